// MachineCopy.h: a private copy of the bundled machine as the working directory of a benchmark
// (the game writes its log and save file there). The copy starts without a save file, whatever a
// game played in machine/ left there, so every run plays the same session; it is removed, and the
// previous working directory restored, when the object goes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

class MachineCopy {
public:
    // `name` tells the benchmarks' copies apart in the temporary directory.
    explicit MachineCopy(const std::string& name) : previous_(std::filesystem::current_path()) {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("pachislot_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::copy(fs::path(PACHISLOT_SOURCE_DIR) / "machine", dir_, fs::copy_options::recursive);
        fs::remove(dir_ / "playData.sav");
        fs::current_path(dir_);
    }
    ~MachineCopy() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    MachineCopy(const MachineCopy&) = delete;
    MachineCopy& operator=(const MachineCopy&) = delete;

private:
    std::filesystem::path previous_, dir_;
};
