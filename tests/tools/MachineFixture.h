// A machine folder written by a tools test: launch list, system data, reel file, strip file,
// lottery, casts, the control table file and the control file, laid out as a machine author
// would, so the tools open it exactly as they open the bundled machine.
//
// Launch list: 0 system data, 1 lottery ("flags"), 2 casts ("cast"), 3 reel file ("reelCha"),
// 4 strip file, 5 control file ("control").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/LaunchLists.h"
#include "machinetools/ControlCompiler.h"
#include "machinetools/MachineFolder.h"
#include "support/TestWorkDir.h"

namespace toolstest {

struct MachineFixture {
    std::string dir;
    std::vector<std::vector<int32_t>> strips;  // by reel number
    int32_t pictures = 2;                      // "#C" rows of the reel file
    std::string lottery;
    std::string casts;
    std::string controlTable;
    std::vector<uint8_t> control;  // the control file; empty = none written

    std::string ReelFile() const {
        std::string text = "// reels\n";
        for (size_t r = 0; r < strips.size(); ++r) {
            text += "#O," + std::to_string(r) + ",4," + std::to_string(strips[r].size()) + ",80,300\n";
        }
        for (int32_t k = 0; k < pictures; ++k) text += "#C," + std::to_string(k) + ",99,0,0,100,100\n";
        return text;
    }

    std::string StripBytes() const {
        size_t rows = 0;
        for (const auto& s : strips) rows = std::max(rows, s.size());
        std::string bytes(rows * 3 * 4, '\0');
        for (size_t r = 0; r < strips.size(); ++r) {
            for (size_t j = 0; j < strips[r].size(); ++j) {
                const uint32_t v = static_cast<uint32_t>(strips[r][j]);
                for (size_t b = 0; b < 4; ++b)
                    bytes[(r + 3 * j) * 4 + b] = static_cast<char>(v >> (8 * b) & 0xFF);
            }
        }
        return bytes;
    }

    void Write() const {
        using testsupport::WriteFile;
        WriteFile(
            dir + "/" + launchlist::kGameMainList,
            "#MainFile,3,0,data/sys.csv\n#MainFile,3,0,data/flags.csv\n#MainFile,3,0,data/cast.csv\n"
            "#MainFile,3,0,data/reel.csv\n#MainFile,3,0,data/strip.bin\n#MainFile,3,0,data/control.bin\n");
        WriteFile(dir + "/data/sys.csv",
                  "#sysData,flags,1\n#sysData,cast,2\n#sysData,reelCha,3\n#sysData,control,5\n");
        WriteFile(dir + "/data/flags.csv", lottery);
        WriteFile(dir + "/data/cast.csv", casts);
        WriteFile(dir + "/data/reel.csv", ReelFile());
        WriteFile(dir + "/data/strip.bin", StripBytes());
        if (!control.empty())
            WriteFile(dir + "/data/control.bin", std::string(control.begin(), control.end()));
        WriteFile(dir + "/controlTable.csv", controlTable);
    }

    std::string TablePath() const { return dir + "/controlTable.csv"; }
};

// Everything the compiler works with, opened from a written fixture.
struct OpenedMachine {
    CMachineFolder folder;
    CMachineRules rules;
    ControlAims controlAims;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    // Opens the folder and reads the rules and the control table file; false with `errors`.
    bool Open(const MachineFixture& m) {
        std::string error;
        if (!folder.Open(m.dir, launchlist::kGameMainList, error)) {
            errors.push_back(error);
            return false;
        }
        return rules.Load(folder, 0, errors) && controlAims.Read(m.TablePath(), rules.castTable, errors);
    }

    // All messages, one per line, for substring checks.
    std::string Messages() const {
        std::string text;
        for (const std::string& e : errors) text += e + "\n";
        for (const std::string& w : warnings) text += w + "\n";
        return text;
    }
};

}  // namespace toolstest
