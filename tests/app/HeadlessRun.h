// Runs of the headless driver on a copy of a machine folder, for the tests of the whole program:
// the input script, screenshots read back pixel by pixel, the sound record and the log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit.h"
#include "support/Spawn.h"
#include "support/TestWorkDir.h"

namespace headlessrun {

namespace fs = std::filesystem;

inline const std::string kDriver = std::string(PACHISLOT_BINARY_DIR) + "/apps/pachislot-headless";
inline const fs::path kFixtureMachine = fs::path(PACHISLOT_SOURCE_DIR) / "tests/fixtures/game";

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A screenshot's pixels as 0xRRGGBB.
class Shot {
public:
    explicit Shot(const fs::path& png) : image_(kit::LoadPixelImage(png.string().c_str())) {}
    ~Shot() { kit::DeletePixelImage(image_); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool Exists() const { return image_ > 0; }
    uint32_t At(int32_t x, int32_t y) const {
        int32_t r = 0, g = 0, b = 0, a = 0;
        if (kit::GetPixel(image_, x, y, &r, &g, &b, &a) != 0) return 0xDEADBEEF;
        return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
    // True when every pixel of the rectangle [x1, x2) x [y1, y2) equals that of `other`.
    bool SameRegion(const Shot& other, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
        for (int32_t y = y1; y < y2; ++y) {
            for (int32_t x = x1; x < x2; ++x) {
                if (At(x, y) != other.At(x, y)) return false;
            }
        }
        return true;
    }

private:
    int32_t image_ = -1;
};

// Channels within `tolerance` of each other.
inline ::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%06X, expected 0x%06X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// One test's copy of the fixture machine and the runs of the driver on it.
class MachineRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(testsupport::WorkDir()) / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(root);
        machine = root / "machine";
        fs::create_directories(root);
        fs::copy(kFixtureMachine, machine, fs::copy_options::recursive);
    }

    // Runs the driver for `frames` frames with `script` as input, a screenshot of every frame in
    // `shots`, and the sound record. Returns the exit code (0-255), or -1 when it did not run.
    int Run(int frames, const std::string& script, const std::vector<int>& shots = {}) {
        ++runs_;
        Write(root / "input.txt", script);
        std::vector<std::string> argv = {kDriver,
                                         "--machine",
                                         machine.string(),
                                         "--frames",
                                         std::to_string(frames),
                                         "--seed",
                                         seed,
                                         "--input",
                                         (root / "input.txt").string(),
                                         "--sound-log",
                                         (root / "sound.txt").string()};
        for (int frame : shots) {
            fs::remove(ShotPath(frame));
            argv.insert(argv.end(), {"--screenshot", std::to_string(frame) + ":" + ShotPath(frame).string()});
        }
        return testsupport::RunProgram(std::move(argv));
    }

    fs::path ShotPath(int frame) const {
        return root / ("run" + std::to_string(runs_) + "_frame" + std::to_string(frame) + ".png");
    }
    std::string Log() const { return ReadText(machine / "log.txt"); }

    // The frames in which a sound was played, by the IndexNo of the sound in the launch list,
    // from the last run's sound record ("frame ms op handle indexNo value").
    std::map<int32_t, std::vector<int64_t>> Plays() const {
        std::map<int32_t, std::vector<int64_t>> plays;
        std::istringstream in(ReadText(root / "sound.txt"));
        int64_t frame = 0, ms = 0;
        std::string op, indexNo;
        int32_t handle = 0, value = 0;
        while (in >> frame >> ms >> op >> handle >> indexNo >> value) {
            if (op == "play") plays[indexNo == "-" ? -1 : std::stoi(indexNo)].push_back(frame);
        }
        return plays;
    }

    fs::path root, machine;
    std::string seed = "1";  // the driver's --seed

private:
    int runs_ = 0;
};

}  // namespace headlessrun
