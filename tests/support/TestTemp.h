// A scratch folder of this test process, ending in '/'. CTest runs every test case as its own
// process, in parallel, so files of one case must never share a path with another case's. The
// folder is removed when the process's tests end.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path TestTempPath() {
    return std::filesystem::path(::testing::TempDir()) / ("pachislot_kit_" + std::to_string(::getpid()));
}

inline std::string TestTemp() {
    static const std::string dir = [] {
        std::filesystem::create_directories(TestTempPath());
        return TestTempPath().string() + "/";
    }();
    return dir;
}

class TestTempEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(TestTempPath(), ec);
    }
};

inline ::testing::Environment* const g_testTempEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestTempEnvironment);
