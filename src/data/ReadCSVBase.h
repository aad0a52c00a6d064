// ReadCSVBase.h: the CSV dialect shared by every data-table reader.
//
// Callers may rely on:
//  - A reader holds the whole text of one file and cuts it into lines and fields on demand,
//    front to back. It is created on the stack, filled once, read, and destroyed.
//  - Lines end at a line feed (or at the 0 byte that LoadFromFile appends). Fields are
//    separated by ','. "//" starts a comment that runs to the end of the line; a single '/' is
//    ordinary text. There is no quoting, no escaping and no trimming: carriage returns, spaces
//    and tabs stay part of the field they are in.
//  - Every line yields at least one field; an empty line or a comment-only line yields one
//    empty field, and a trailing comma yields a final empty field.
//  - Nothing is special about '#': each reader skips lines whose first field it does not know.
//  - A UTF-8 byte-order mark at the start of the file is skipped. A file in UTF-16, or whose
//    lines end in CR alone, is read as the dialect reads it (as nothing useful, or one line),
//    with a diagnostic for the whole file saying how to save it.
//
// Typical use:
//     IReadCSVBase reader;                      // (through a derived reader)
//     reader.LoadFromHandle(dataList.GetHandle(index));
//     std::vector<std::string> fields;
//     while (!reader.IsEnd()) { fields.clear(); reader.SplitLine(fields); ... }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IReadCSVBase {
public:
    IReadCSVBase() = default;
    virtual ~IReadCSVBase() = default;

    // Reads a whole file by path (background loading is switched off first) and appends a 0
    // byte; `file` becomes the path. Logs "CSVファイル"<path>"が読み込めませんでした。" and returns false when the file
    // cannot be opened. Used for the launch lists.
    bool LoadFromFile(const std::string& path);

    // Appends every line of a data file that is already open (a resource-table handle) to the
    // text, each followed by one line feed, after rewinding the file so that several readers
    // can share it. A bad handle, a file still loading or a file at its end adds nothing. `file`
    // becomes the path the handle was opened with, unless it was set before.
    void LoadFromHandle(int32_t handle);

    // Appends the fields of the line starting at readPos to `fields`, moves readPos to the
    // start of the next line and counts the line in linesRead.
    void SplitLine(std::vector<std::string>& fields);

    // The end test made before each SplitLine: true once readPos has reached the last byte of
    // the text (the 0 byte of LoadFromFile, the final line feed of LoadFromHandle).
    bool IsEnd() const;

    // The number rule of the data tables: leading white space skipped, an optional sign and
    // decimal digits, anything after them ignored ("12abc" and "12\r" give 12). A field with
    // nothing but white space leaves `target` unchanged; a field without digits gives 0; values
    // beyond the int32 range give the nearest limit.
    static void StringToInt(const std::string& field, int32_t& target);

    // A problem of this file at `line` (0: the whole file), reported with the file as its place
    // (kit.h, Diagnostics). The readers attach their place here, where they find the problem.
    void Report(int32_t line, const std::string& message) const;

    // Checks a file's bytes before they become the text: a file in UTF-16 or with CR-only line
    // ends is reported (the dialect reads it as one line or as nothing); returns how many bytes
    // of a UTF-8 byte-order mark at the start to skip (0 or 3).
    size_t CheckEncoding(const std::string& bytes) const;

    std::string text;       // the file's bytes (UTF-8, unconverted)
    uint32_t readPos = 0;   // byte position in `text` where the next line starts
    std::string file;       // the path the text was read from; "" when no file was read
    int32_t linesRead = 0;  // lines SplitLine has cut: the number of the last one, from 1
};
