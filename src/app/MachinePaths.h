// MachinePaths.h: which machine a program plays, where its data is read from and where its play
// data (every file the game writes: log.txt, playData.sav and any other file kept for the machine) goes.
//
// Rules callers rely on:
//  - A machine folder is a folder holding data/launchData/gameMain.act. The game runs with it as
//    its working directory and reads every data file relative to it.
//  - Installed machines lie in <prefix>/share/pachislot/machines/<name>/, <prefix> being the
//    folder above the program's own bin/ folder (found through /proc/self/exe), so an unpacked
//    package works wherever it lies. The bundled one is "lantern-tide".
//  - The player's data folder is --data-dir DIR when given, else $XDG_DATA_HOME/pachislot, else
//    $HOME/.local/share/pachislot (relative XDG_DATA_HOME values are ignored, as XDG says; without
//    HOME, the home folder of the password database, app/HomeFolder.h). It holds the player's own
//    machines in machines/<name>/, machines unpacked from archives in archives/<archive
//    name>-<hash>/, and one play data folder per machine, <name>/.
//  - An installed machine, a machine in the player's machines/, a machine from an archive and
//    any machine started with --data-dir writes its play data to <data folder>/<name>/, <name>
//    being the machine folder's name (for an archive, its file name without ".zip" or the tar
//    ending). Any other machine folder (one under development) writes beside its data, as the
//    program's working directory.
//  - Which machine: --machine names a machine folder, an archive file, or the name of a machine
//    --list shows (the player's before the installed ones). Without it: the working directory
//    when it is a machine folder or no machine is installed, else the installed bundled machine.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace machinepaths {

inline constexpr const char* kBundledMachine = "lantern-tide";

// The folders machines are looked up in. Either may be empty (not installed; no home).
struct Roots {
    std::filesystem::path installed;  // <prefix>/share/pachislot/machines
    std::filesystem::path data;       // the player's data folder
};

// The roots from the program's own path and the environment (XDG_DATA_HOME, HOME); `dataDir`
// is the --data-dir option ("" when not given).
Roots FindRoots(const std::string& dataDir);
// The same from given values, for tests: `program` is the program's own file; `xdgDataHome` and
// `home` may be null.
Roots RootsFrom(const std::filesystem::path& program, const char* xdgDataHome, const char* home,
                const std::string& dataDir);

bool IsMachineFolder(const std::filesystem::path& folder);

// Why `name` cannot name a play data folder in the player's data folder, or "" when it can: it
// must not be empty, ".", "..", start with "." (folders being unpacked) or be one of the data
// folder's own folders ("machines", "archives"); it must hold no "/" and no control character.
// A machine from an archive or in the player's data folder with such a name is refused.
std::string PlayDataNameProblem(const std::string& name);

// What the program plays: `machine` is read from, `playData` written to (equal to `machine` for
// a machine under development). Both absolute.
struct Location {
    std::filesystem::path machine;
    std::filesystem::path playData;
    std::string name;
};

struct Request {
    std::string machine;  // --machine, "" when not given
    std::string dataDir;  // --data-dir, "" when not given (Roots::data is then its folder)
};

// Finds the machine of `request` (an archive is unpacked into <data>/archives/ first). False
// with `error` set to one line saying why when there is none.
bool Resolve(const Roots& roots, const Request& request, const std::filesystem::path& workingDir,
             Location* out, std::string* error);

enum class Source { kPlayer, kInstalled, kArchive };

struct Listed {
    std::string name;
    Source source;
    std::filesystem::path folder;
};

// The machines --list shows: the player's, those unpacked from archives, then the installed
// ones; each group sorted by name. Folders that are not machine folders are left out.
std::vector<Listed> List(const Roots& roots);
// One line per machine: "<name>  <where from>  <folder>", or a line saying there are none.
std::string FormatList(const std::vector<Listed>& machines);

// Creates the play data folder when it is not the machine folder, enters the machine folder and
// points the kit's play data folder there. False with `error` set when a folder cannot be made
// or entered.
bool Enter(const Location& location, std::string* error);

// The whole start of a program: the roots, the machine of `request`, and Enter. False with
// `error` set to one line.
bool FindAndEnter(const Request& request, std::string* error);

}  // namespace machinepaths
