/*
 * Turns engine errors into log text and names the script column behind a failed number conversion.
 * Each error class builds its entries in lines(), which report() logs one by one.
 * ReportNumberError instead searches the line that a live ScriptLineColumns publishes through a
 * thread-local pointer.
 */
#include "effect/ErrClass.h"

#include "platform/kit.h"

void IErrClassBase::report() const {
    // LogText takes the text as it is, so a "%" in a name is never read as a format.
    for (const std::string& entry : lines()) kit::LogText(entry.c_str());
}

std::vector<std::string> ErrUndeclaredVar::lines() const {
    return {"Invalid Effect Variable name: \"" + message + "\" has called."};
}

std::vector<std::string> ErrDivideBy0::lines() const {
    return {"Divide by 0 has detected while calcurating user variable."};
}

std::vector<std::string> ErrInternalVarUndeclared::lines() const {
    return {"Internal Variable: \"" + message + "\" was empty or null."};
}

std::vector<std::string> ErrLessCSVDefinition::lines() const {
    std::string lineData = "LineData: ";
    // The separator follows the last column too: "#setVal" and "$x" give "LineData: #setVal, $x,
    // ".
    for (const std::string& column : columns) lineData += column + ", ";
    return {"Less CSV definition - num:" + std::to_string(columns.size()) +
                " / required:" + std::to_string(required),
            lineData};
}

std::vector<std::string> ErrIllegalCSVDefinition::lines() const {
    return {"Illegal CSV definition(Line:" + std::to_string(line) + ") : " + text};
}

namespace {

// Borrowed: the vector must outlive the ScriptLineColumns that set it. Null outside such a scope.
thread_local const std::vector<std::string>* t_columns = nullptr;  // the line being read

}  // namespace

ScriptLineColumns::ScriptLineColumns(const std::vector<std::string>& columns) : outer_(t_columns) {
    t_columns = &columns;
}

// Restoring the outer line lets scopes nest, provided they end in reverse order.
ScriptLineColumns::~ScriptLineColumns() { t_columns = outer_; }

void ReportNumberError(const ScriptNumberError& error) {
    std::string where;
    if (t_columns != nullptr && !t_columns->empty()) {
        const std::vector<std::string>& columns = *t_columns;
        for (size_t i = 1; i < columns.size(); ++i) {
            // Matched by text, so the first equal column is named, even if a later one failed.
            if (columns[i] != error.text) continue;
            where = "column " + std::to_string(i) + " of " + columns[0] + ": ";
            break;
        }
        // No column equals the text: name just the command.
        if (where.empty()) where = columns[0] + ": ";
    }
    kit::LogText((where + "\"" + error.text + "\" is not a decimal integer in the 32-bit range").c_str());
}
