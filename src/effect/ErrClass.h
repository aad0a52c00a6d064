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
// engine errors above: it writes nothing. It ends the script read without a line of its own,
// unless the parser that owns the line turns it into an illegal line (ParsedLine).
class ScriptNumberError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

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
    } catch (const ScriptNumberError&) {
        return false;
    }
}
