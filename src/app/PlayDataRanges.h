// PlayDataRanges.h: the range check of a loaded save file.
//
// The save file is whatever is on disk: a file with a valid check byte may still hold values
// this machine could never have written, and the menu and the counters do arithmetic on them
// (a stop position times the symbol height, a game count plus one). The check runs after the
// blocks have been read and accepts only what play on this machine can produce:
//  - reels: a position index within the reel's strip, a position at the last press within the
//    strip's length;
//  - stop history: at most 30 records; each with at most one stop position per reel, each -1
//    (no stop) or within that reel's strip, slips within the strip, a bet of 0 to 3 medals, a
//    first-stopped reel of -1 or a reel of the machine;
//  - data counter: game counts from 0 to below the int32 maximum (one more game must fit), a
//    graph countdown of 1 to 10, at most 100000 graph samples, bonus records whose stops, bet
//    and first-stopped reel obey the stop-history rules, mode counts below the int32 maximum.
// Values with no such limit (medal balances, bonus types, variables) are not checked.
#pragma once

#include <string>

class CSlotMachine;

// The first field out of range, described for the log ("停止履歴の3件目のリール1の停止位置
// （1073741844）"), or "" when every value is one the machine can produce.
std::string FindOutOfRangeField(const CSlotMachine& core);
