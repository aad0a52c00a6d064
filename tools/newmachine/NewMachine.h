// NewMachine.h: a new machine folder made from a template machine (the tutorial's finished step),
// under a name of its own.
//
// Rules callers rely on:
//  - The template is the installed one, <program's folder>/<fromBin> (the program's bin/ folder
//    seen from share/pachislot/template), when that is a machine folder; else the source tree's
//    finished tutorial step, which is what the program in the build tree (with no share/ beside
//    it) copies.
//  - The new folder may exist only when it is empty; nothing in a folder that holds anything is
//    touched. A folder this code made is removed again when the copy fails half-way.
//  - The copy leaves out what playing the template leaves behind (log.txt, *.sav, *.sav.tmp).
//  - The name is the first "#machineName,<name>" line of the new machine's system data
//    (data/sysData.csv), which the game shows in its window title; without such a line one is put
//    first. Every other byte of the template is copied as it is.
//  - A name is one field of the data files' CSV: no ',' and no "//" (they would end it), no
//    control characters, not empty, no blanks at either end (the game trims them away).
#pragma once

#include <filesystem>
#include <string>

namespace newmachine {

// The template folder, or "" when neither the installed nor the source template is a machine
// folder. `program` is the program's own file.
std::filesystem::path FindTemplate(const std::filesystem::path& program, const std::filesystem::path& fromBin,
                                   const std::filesystem::path& sourceTemplate);

// "" when `name` can be a machine's name, else why not (one phrase, e.g. "it holds a ','").
std::string NameProblem(const std::string& name);

// The name a machine in `folder` gets when none is given: the folder's own name.
std::string DefaultName(const std::filesystem::path& folder);

// `sysData` with its first "#machineName" line set to `name` (or such a line put first).
std::string WithMachineName(const std::string& sysData, const std::string& name);

// Why Make failed: the folder cannot hold a new machine (it holds something, it is a file), or
// copying or writing failed.
enum class Failure { kNone, kFolderInUse, kWriteFailed };

struct Result {
    Failure failure = Failure::kNone;
    std::string error;  // one line, without the program's prefix
};

// Copies `templateDir` into `dir` (made when it does not exist) and names the machine `name`
// (NameProblem(name) must be "").
Result Make(const std::filesystem::path& templateDir, const std::filesystem::path& dir, const std::string& name);

}  // namespace newmachine
