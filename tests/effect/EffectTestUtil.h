// Helpers shared by the effect tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorkDir.h"

namespace effect_test {

// The columns of one script line: split at every ',' (a trailing comma gives an empty last
// column), as the CSV reader does for lines without comments.
inline std::vector<std::string> Cols(const std::string& line) {
    std::vector<std::string> columns(1);
    for (char c : line) {
        if (c == ',') {
            columns.emplace_back();
        } else {
            columns.back().push_back(c);
        }
    }
    return columns;
}

// Runs f and returns what it wrote to the error log, one line per entry.
template <class F>
std::string LoggedBy(F&& f) {
    testsupport::LogWatch watch;
    f();
    return watch.Text();
}

}  // namespace effect_test
