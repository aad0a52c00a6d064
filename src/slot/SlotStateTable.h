// SlotStateTable.h: the one list of the slot state: the fields of the game state record and the
// values derived from the slot core that effects see beside them.
//
// Everything that must agree about the slot state comes from this list:
//  - the fields of CSlotState, their start values and the reset (SlotState.h);
//  - the save file's slot-state block: every field in row order, no count or separator
//    (app/PlayDataFile.cpp);
//  - the internal effect variables: names, start values, declaration order, what is written
//    every frame and what is read back (SlotStateExport.cpp).
// A field added here is therefore kept in the record, reset, saved and published. It changes the
// bytes of the slot-state block, so the save file's version must change with it.
//
// Rows, in record order:
//   SLOT_FIELD(type, name, start, publish)        one field
//   SLOT_LEVEL_FIELD(type, name, start, publish)  name[0] for the outer mode, name[1] for the nested one
//   SLOT_VAR(name, start)                         a variable derived from the slot core
//   SLOT_GROUP_VAR(name, group, start)            derived variables name[0] to name[n - 1]
// type: int32_t, or uint8_t for a flag (0 or 1; one byte in the save file, any non-zero byte
// reads as 1; published as 0 or 1).
// publish: kWritten   the variable of the same name gets the field's value every frame and
//                     starts at 0;
//          kReadBack  the field follows the variable: it is read back every frame, the variable
//                     starts at the field's start value, and the reset leaves the field alone;
//          kHidden    not published.
// A derived variable's value is computed by the export (SlotStateExport.cpp); its start value is
// the one given here.
//
// Declaration order of the variables (also the order in which the save file keeps them): every
// single variable (published fields and SLOT_VARs) in row order; then each group of
// SlotVarGroup in enum order, element by element: for i = 0, 1, ... every row of the group in row
// order, element i: "modeLim[0]" "isGameLim[0]" "nextGame[0]" "dcBonusCount[0]" "modeLim[1]" ...
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Groups of indexed variables, declared in this order.
enum class SlotVarGroup : int32_t {
    kSingle,     // not indexed
    kLevel,      // [0] outer mode, [1] nested mode
    kBonusRate,  // [i] game mode i + 1
    kReel,       // [j] reel j
    kHistory,    // [k] the k-th newest bonus record
    kCount,
};
// Elements of each group.
constexpr int32_t SlotVarGroupSize(SlotVarGroup g) {
    switch (g) {
        case SlotVarGroup::kSingle:
            return 1;
        case SlotVarGroup::kLevel:
            return 2;
        case SlotVarGroup::kBonusRate:
            return 2;
        case SlotVarGroup::kReel:
            return 3;
        case SlotVarGroup::kHistory:
            return 8;
        case SlotVarGroup::kCount:
            break;
    }
    return 0;
}
constexpr int32_t SlotVarMaxGroupSize() {
    int32_t most = 0;
    for (int32_t g = 0; g < static_cast<int32_t>(SlotVarGroup::kCount); ++g) {
        const int32_t size = SlotVarGroupSize(static_cast<SlotVarGroup>(g));
        if (size > most) most = size;
    }
    return most;
}
// The mode levels of the record's level fields: [0] the outer mode, [1] the nested one.
inline constexpr int32_t kSlotLevels = SlotVarGroupSize(SlotVarGroup::kLevel);

enum class SlotPublish : int32_t { kWritten, kReadBack, kHidden };

// clang-format off
#define SLOT_STATE_TABLE(SLOT_FIELD, SLOT_LEVEL_FIELD, SLOT_VAR, SLOT_GROUP_VAR)                            \
    SLOT_FIELD(int32_t, set, 3, kWritten)                /* machine setting; a key of the lottery tables */ \
    SLOT_FIELD(int32_t, flagID, 0, kWritten)             /* flag drawn for the current game */              \
    SLOT_FIELD(int32_t, bonusID, 0, kWritten)            /* bonus held until a mode starts; 0 = none */     \
    SLOT_FIELD(int32_t, gameMode, 0, kWritten)           /* current game mode; 0 = normal play */           \
    SLOT_LEVEL_FIELD(int32_t, modeLim, -1, kWritten)     /* limit of the mode; -1 = none */                 \
    SLOT_LEVEL_FIELD(uint8_t, isGameLim, 0, kWritten)    /* the limit counts games and wins, else medals */ \
    SLOT_FIELD(uint8_t, countOnlyJac, 0, kWritten)       /* the outer mode counts ended nested modes */     \
    SLOT_LEVEL_FIELD(int32_t, nextGame, -1, kWritten)    /* mode to return to when the mode ends */         \
    SLOT_FIELD(int32_t, nowRTMode, 0, kWritten)          /* current replay-time (RT) mode */                \
    SLOT_FIELD(int32_t, nowRTLimit, -1, kWritten)        /* limit given with it; -1 = none */               \
    SLOT_FIELD(int32_t, nextRTMode, -1, kWritten)        /* RT mode announced by a mode-starting win */     \
    SLOT_FIELD(int32_t, nextRTLimit, -1, kWritten)       /* limit announced with it */                      \
    SLOT_FIELD(uint8_t, canOverwriteRT, 1, kWritten)     /* an ordinary win may replace the RT mode */      \
    SLOT_FIELD(int32_t, betNum, 0, kWritten)             /* medals bet in the current game */               \
    SLOT_FIELD(int32_t, inCount, 0, kWritten)            /* medals bet in all games so far */               \
    SLOT_FIELD(int32_t, outCount, 0, kWritten)           /* medals paid so far, replays included */         \
    SLOT_VAR(nowMedalCount, 0)                           /* outCount - inCount */                           \
    SLOT_FIELD(uint8_t, isReplay, 0, kWritten)           /* the next game is a replay: free, bet by itself */ \
    SLOT_FIELD(int32_t, credit, 0, kWritten)             /* medals in the credit, 0 to 50 */                \
    SLOT_FIELD(int32_t, payout, 0, kWritten)             /* medals paid in the current game */              \
    SLOT_VAR(gameStatus, 0)                              /* the scripts' own: never written */              \
    SLOT_FIELD(int32_t, payoutFreeze, 0, kReadBack)      /* extra wait before the payout, ms */             \
    SLOT_VAR(payoutEffect, 0)                            /* payout effect of the current hits */            \
    SLOT_VAR(payoutLine, 0)                              /* bit k: line k hit */                            \
    SLOT_VAR(reachSound, -1)                             /* reach level of the cast table */                \
    SLOT_FIELD(int32_t, betFreeze, 50, kReadBack)        /* ms at the start of the bet phase without bets */ \
    SLOT_VAR(dcTotalG, 0)                                /* data counter: total games */                    \
    SLOT_VAR(dcStartG, 0)                                /* games since the last bonus */                   \
    SLOT_VAR(dcPayoutX10, 0)                             /* payout rate x 10 */                             \
    SLOT_VAR(collectionFlag, 1)                          /* read back: the collection records when not 0 */ \
    SLOT_VAR(isScreenExtend, 0)                          /* the slot-game state's screen-extend byte */     \
    SLOT_FIELD(uint8_t, betFromCredit, 0, kHidden)       /* the last medal bet came from the credit */      \
    SLOT_LEVEL_FIELD(uint8_t, limitJustSet, 0, kHidden)  /* the limit was set in this game: not counted */  \
    SLOT_GROUP_VAR(dcBonusCount, kLevel, 0)              /* entries of game mode i + 1 from normal play */  \
    SLOT_GROUP_VAR(dcBonusRateX10, kBonusRate, 1000)     /* dcTotalG x 10 / dcBonusCount[i] */              \
    SLOT_GROUP_VAR(reelDetailPos, kReel, 0)              /* where the stop took effect, 1/16 symbol */      \
    SLOT_GROUP_VAR(lastStopPos, kReel, 0)                /* newest stop record: stop position */            \
    SLOT_GROUP_VAR(lastSlipComa, kReel, 0)               /* newest stop record: slip */                     \
    SLOT_GROUP_VAR(dcHistGame, kHistory, -1)             /* bonus record: games before the bonus */         \
    SLOT_GROUP_VAR(dcHistType, kHistory, -1)             /* bonus record: bonus type */                     \
    SLOT_GROUP_VAR(dcHistGet, kHistory, -1)              /* bonus record: medals gained once ended */
// clang-format on

// Every row by name, in row order.
// clang-format off
enum class SlotStateRow : int32_t {
#define SLOT_ROW_FIELD(type, name, start, publish) name,
#define SLOT_ROW_VAR(name, start) name,
#define SLOT_ROW_GROUP_VAR(name, group, start) name,
    SLOT_STATE_TABLE(SLOT_ROW_FIELD, SLOT_ROW_FIELD, SLOT_ROW_VAR, SLOT_ROW_GROUP_VAR)
#undef SLOT_ROW_FIELD
#undef SLOT_ROW_VAR
#undef SLOT_ROW_GROUP_VAR
    kCount,
};
// clang-format on
inline constexpr size_t kSlotStateRowCount = static_cast<size_t>(SlotStateRow::kCount);

// What the export needs of a row.
struct SlotStateRowInfo {
    const char* name;
    SlotVarGroup group;
    bool isField;  // a CSlotState field (else a derived variable)
    SlotPublish publish;
    int32_t variableStart;
};

inline constexpr std::array<SlotStateRowInfo, kSlotStateRowCount> kSlotStateRows = {{
#define SLOT_INFO_FIELD(type, name, start, publish)            \
    {#name, SlotVarGroup::kSingle, true, SlotPublish::publish, \
     SlotPublish::publish == SlotPublish::kReadBack ? (start) : 0},
#define SLOT_INFO_LEVEL_FIELD(type, name, start, publish)     \
    {#name, SlotVarGroup::kLevel, true, SlotPublish::publish, \
     SlotPublish::publish == SlotPublish::kReadBack ? (start) : 0},
#define SLOT_INFO_VAR(name, start) {#name, SlotVarGroup::kSingle, false, SlotPublish::kWritten, (start)},
#define SLOT_INFO_GROUP_VAR(name, group, start) \
    {#name, SlotVarGroup::group, false, SlotPublish::kWritten, (start)},
    SLOT_STATE_TABLE(SLOT_INFO_FIELD, SLOT_INFO_LEVEL_FIELD, SLOT_INFO_VAR, SLOT_INFO_GROUP_VAR)
#undef SLOT_INFO_FIELD
#undef SLOT_INFO_LEVEL_FIELD
#undef SLOT_INFO_VAR
#undef SLOT_INFO_GROUP_VAR
}};
