// MachineCheck.h: the whole-machine check of pachislot-check.
//
// Loads a machine folder the way the slot game loads it - the launch list with every resource it
// names, the system data, the reels and their control tables, the lottery, the casts, the effect
// script, the reach-pattern collection, the menu's resources and an existing save file - with the
// game's own readers, and goes further than the game: it goes on after a problem wherever the
// rest can still be checked, and it checks what the game takes on trust (every IndexNo the data
// name exists and has the right kind, each reel's symbol count fits its strip file, every flag and
// held bonus the lottery can draw has a control table, command words that look misspelt, pictures
// and sounds that take more than 256 MB once decoded).
//
// Rules callers rely on:
//  - Problems come in the order they were found, each with the file (as reached from the folder
//    given), its line (1-based; 0 when the problem concerns the whole file) and a severity.
//  - The game's own log lines are the messages wherever the game writes one: the first illegal
//    line of the effect script gives exactly the lines the game writes, at that line.
//  - Nothing is written to log.txt: the kit's log is collected while the check runs (the kit must
//    be started, any backend). The working directory is not changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/LaunchLists.h"

enum class CheckSeverity { kError, kWarning };

struct CheckProblem {
    std::string file;
    int32_t line = 0;  // 1-based; 0 = the whole file
    CheckSeverity severity = CheckSeverity::kError;
    std::string message;
};

struct MachineCheckReport {
    std::vector<CheckProblem> problems;
    size_t Count(CheckSeverity severity) const;
    bool Clean() const { return Count(CheckSeverity::kError) == 0; }
};

// What a system-data name must point at.
enum class SysDataKind { kDataFile, kPicture, kFont };

struct SysDataName {
    const char* name;
    SysDataKind kind;
    bool required;     // the slot game does not start without it
    const char* role;  // what it is, for the messages and the manual
};

// Every name the game asks the system data for.
const std::vector<SysDataName>& SystemDataNames();

// Checks the machine in folder `dir` whose launch list is `launchList` (relative to `dir`).
MachineCheckReport CheckMachine(const std::string& dir,
                                const std::string& launchList = launchlist::kGameMainList);

// "file:line: error: message" (without ":line" for line 0), as compilers write it.
std::string FormatProblem(const CheckProblem& problem);
// A JSON array with one object per problem: {"file", "line", "severity", "message"}.
std::string FormatProblemsJson(const std::vector<CheckProblem>& problems);

// The known word closest to `word` when `word` is not one of them but looks like a misspelling
// of one (case aside, at most two letters off); empty otherwise.
std::string ClosestWord(const std::string& word, const std::vector<std::string>& known);
