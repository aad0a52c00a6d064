// ErrClass.h: the five errors of the effect and image engines.
//
// What other folders may rely on:
//  - An error is thrown by value by the code that finds the problem and caught at a fixed point
//    (a line parser, one command of the frame's run, the sound serving, the save restore).
//  - The catcher calls report(), which writes the error to the kit's error log as plain text
//    ("%" and every other byte pass through unchanged), then decides what happens next.
//    ReportedOr (below) is that catch point for every place that reports and goes on with a
//    fallback; ParsedLine is the one of a line parser that also owns its number conversions.
//  - lines() gives exactly the log entries that report() writes, one string per entry.
//  - Nothing here stops the program or shows anything on screen.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class IErrClassBase {
public:
    virtual ~IErrClassBase() = default;
    // The log entries of this error, in order, without line ends.
    virtual std::vector<std::string> lines() const = 0;
    // Writes every entry of lines() to the error log.
    void report() const;
};

// A variable, timing, screen, colour map or value slot that does not exist, or a malformed
// reference to one. The message says which (the name as written, "Name: <Empty>", "id: 7", ...).
class ErrUndeclaredVar : public IErrClassBase {
public:
    explicit ErrUndeclaredVar(std::string message) : message(std::move(message)) {}
    std::vector<std::string> lines() const override;

    std::string message;
};

// "/" or "%" by zero in a "#setVal" run.
class ErrDivideBy0 : public IErrClassBase {
public:
    std::vector<std::string> lines() const override;
};

// A value the engine needs is missing or out of range ("RandMax : under 0", "mCommonData").
class ErrInternalVarUndeclared : public IErrClassBase {
public:
    explicit ErrInternalVarUndeclared(std::string message) : message(std::move(message)) {}
    std::vector<std::string> lines() const override;

    std::string message;
};

// A script line with fewer columns than its command reads; columns is the whole line.
class ErrLessCSVDefinition : public IErrClassBase {
public:
    ErrLessCSVDefinition(std::vector<std::string> columns, int32_t required)
        : columns(std::move(columns)), required(required) {}
    std::vector<std::string> lines() const override;

    std::vector<std::string> columns;
    int32_t required;
};

// An illegal script line: line is its 1-based number in the script, text its column 0.
class ErrIllegalCSVDefinition : public IErrClassBase {
public:
    ErrIllegalCSVDefinition(int32_t line, std::string text) : line(line), text(std::move(text)) {}
    std::vector<std::string> lines() const override;

    int32_t line;
    std::string text;
};

// A number column of the script that is not a decimal integer in the int32 range. Not one of the
// engine errors above: the script's own texts have no line for it. It ends the script read, or
// the parser that owns the line turns it into an illegal line (ParsedLine); either way
// ReportNumberError first says which text, in which column, did not convert.
class ScriptNumberError : public std::invalid_argument {
public:
    explicit ScriptNumberError(std::string text)
        : std::invalid_argument("not a 32-bit decimal: " + text), text(std::move(text)) {}

    std::string text;  // the column as written
};

// While it lives, a number error names its column among `columns` (the line being read; the
// script reader sets it for each line). Scoped, on the stack, one thread.
class ScriptLineColumns {
public:
    explicit ScriptLineColumns(const std::vector<std::string>& columns);
    ~ScriptLineColumns();
    ScriptLineColumns(const ScriptLineColumns&) = delete;
    ScriptLineColumns& operator=(const ScriptLineColumns&) = delete;

private:
    const std::vector<std::string>* outer_;
};

// One log line for a number column that does not convert: "column 2 of #makeVar: \"abc\" is not
// a decimal integer in the 32-bit range" (its place comes from the reader's line).
void ReportNumberError(const ScriptNumberError& error);

// A catch point: runs step() and returns its result; an engine error it raises is reported and
// gives `failed` instead. Anything else (a ScriptNumberError, a bug's std::out_of_range) passes
// on.
template <class R, class F>
R ReportedOr(R failed, F&& step) {
    try {
        return step();
    } catch (const IErrClassBase& error) {
        error.report();
        return failed;
    }
}

// The catch point of a line parser that owns its numbers: as ReportedOr(false, step), and a
// number column that does not convert makes the line fail too, without a report.
template <class F>
bool ParsedLine(F&& step) {
    try {
        return ReportedOr(false, step);
    } catch (const ScriptNumberError& error) {
        ReportNumberError(error);
        return false;
    }
}
