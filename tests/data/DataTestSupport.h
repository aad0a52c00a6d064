// Helpers shared by the data-layer tests: a private working directory per test process (so that
// log.txt and relative data paths land there) and a reader for what was logged since a mark.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace datatest {

// The test process's working directory, created on first use.
std::string WorkDir();

// Writes `bytes` to `name` under the working directory and returns the relative path.
std::string WriteFile(const std::string& name, const std::string& bytes);

// Everything written to log.txt after its construction.
class LogWatch {
public:
    LogWatch();
    std::string Text() const;

private:
    std::streamoff start_ = 0;
};

}  // namespace datatest
