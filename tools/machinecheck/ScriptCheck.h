// ScriptCheck.h: the name check of the effect script, driven by the command schema
// (render/EffectCommandSchema.h).
//
// Walks the script's lines in file order, follows its declarations as the game's reader does
// ("#makeVar", "#makeScr", "#makeTimer", colour maps stored by "#setColorMap", colour actions
// created when an image pair is completed) and checks every column by its kind:
//  - variables ("$name") of operands, targets, "#IF" items and bounds and "#makeScr" sizes;
//  - timings of "#TIMING", the sound commands and the image blocks, and the user timers of
//    "#actionTimer" and "#resetTimer";
//  - screens ("*name") of "#clearScr", destinations, sources and reel work screens;
//  - colour maps and colour actions that "#applyCM" applies;
//  - the IndexNo of a picture, pixel picture or sound column, when it is a number or a variable
//    that only its "#makeVar" ever sets.
//
// Rules callers rely on:
//  - A name the game looks up while it reads the script must be declared by an earlier line; one
//    looked up in the frame may be declared anywhere in the script (the schema says which).
//  - Only what the game fails on, or what can never work, is reported, each as an error at the
//    script's file and line naming the command and the column.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "machinecheck/MachineCheck.h"
#include "render/EffectCommandSchema.h"

struct ScriptLine {
    int32_t number = 0;  // 1-based, every line counted
    std::vector<std::string> fields;
};

// What the game declares before the script's first line.
struct ScriptBuiltins {
    std::vector<std::string> variables;  // the slot core's variables, without "$"
    std::vector<std::string> timings;    // the built-in timings, without "@" ("reelStop[0]", ...)
};

// Checks that `indexNo`, read from a column of `kind` (a picture, pixel picture or sound), names
// an entry of that kind; reports at `line` otherwise. `what` names the command and column.
using ScriptIndexCheck =
    std::function<void(int32_t indexNo, ColumnKind kind, int32_t line, const std::string& what)>;

// The problems of the script at `path`, in line order. Without `builtins` (nullptr: the reels did
// not load, so the slot core's names are unknown) only the IndexNos are checked.
std::vector<CheckProblem> CheckScriptNames(const std::vector<ScriptLine>& lines, const std::string& path,
                                           const ScriptBuiltins* builtins, const ScriptIndexCheck& checkIndex);
