// TestWorkDir.h: what tests of the layers above the kit share. Each test process works in a
// private directory of its own (made when the tests start), so that log.txt and relative data
// paths land there, and LogWatch reads what was logged since a mark.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace testsupport {

// The test process's working directory, made and entered on first use.
inline std::string WorkDir() {
    static const std::string dir = [] {
        const std::filesystem::path p =
            std::filesystem::path(::testing::TempDir()) / ("pachislot_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::filesystem::current_path(p);
        kit::LogText("tests start");  // opens log.txt here
        return p.string();
    }();
    return dir;
}

// Makes the working directory before the first test and removes it after the last.
class WorkDirEnvironment : public ::testing::Environment {
public:
    void SetUp() override { WorkDir(); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::current_path(::testing::TempDir(), ec);
        std::filesystem::remove_all(WorkDir(), ec);
    }
};

inline ::testing::Environment* const g_workDirEnvironment =
    ::testing::AddGlobalTestEnvironment(new WorkDirEnvironment);

// Writes `bytes` to `name` (relative to the working directory, folders made) and returns `name`.
inline std::string WriteFile(const std::string& name, const std::string& bytes) {
    WorkDir();
    const std::filesystem::path p(name);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
    return name;
}

// Everything written to log.txt after construction.
class LogWatch {
public:
    LogWatch() : start_(Size()) {}
    std::string Text() const {
        std::ifstream in("log.txt", std::ios::binary);
        in.seekg(start_);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    static std::streamoff Size() {
        WorkDir();
        std::ifstream in("log.txt", std::ios::binary | std::ios::ate);
        return in ? static_cast<std::streamoff>(in.tellg()) : 0;
    }
    std::streamoff start_;
};

// Every diagnostic reported while it lives, instead of log.txt: Text() has the texts alone, one
// line each, as log.txt would hold them without their places; Placed() the lines log.txt would
// hold.
class Diagnostics {
public:
    std::string Text() { return Joined(false); }
    std::string Placed() { return Joined(true); }

private:
    std::string Joined(bool placed) {
        for (kit::Diagnostic& d : collector_.Take()) seen_.push_back(std::move(d));
        std::string text;
        for (const kit::Diagnostic& d : seen_) text += (placed ? kit::FormatDiagnostic(d) : d.text) + "\n";
        return text;
    }
    kit::DiagnosticCollector collector_;
    std::vector<kit::Diagnostic> seen_;
};

}  // namespace testsupport
