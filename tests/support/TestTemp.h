// A scratch folder of this test process, ending in '/'. CTest runs every test case as its own
// process, in parallel, so files of one case must never share a path with another case's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::string TestTemp() {
    static const std::string dir = [] {
        const std::filesystem::path path =
            std::filesystem::path(::testing::TempDir()) / ("pachislot_kit_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string() + "/";
    }();
    return dir;
}
