// GameState_ControlTestMain.h: the reel-control test, the main state of the test mode.
//
// It lets a machine author check the reel-stop control tables without playing. Init builds the
// reels and control tables as the slot game does, reads the lottery, and computes where the
// reels come to rest in every case: every order of stopping the three reels, every flag that the
// lottery file marks for testing (an F row whose column 4 is above 0) and every combination of
// press positions. From those results it builds the pattern table (which flag kinds can end in
// which final pattern, per first-stopped reel) and the reach counts. After that nothing is
// computed again: Update moves the selection and searches, Draw shows the chosen case, the
// pattern map of its first-stopped reel and the search results.
//
// Case numbers: with N symbols per strip, L tested flags and the order index k (0 to 5, the
// lexicographic rank of the stop order), the case of flag position q and press positions
// p0, p1, p2 is  j = k x L x N^3 + q x N^3 + p0 x N^2 + p1 x N + p2.
// A result packs the three final strip indexes into 5 bits each: reel 0 in bits 10-14, reel 1 in
// bits 5-9, reel 2 in bits 0-4. Bit 15 marks a case in which at least one press found no
// control table; the game then stops that reel where it was pressed, and so does this table.
//
// Keys (pressed this frame): Up / Down move the press position of the selected reel, Right /
// Left select the reel, Q / A step the stop order, W / S step the flag, E / D turn the result
// page, P searches (Shift + P by result positions, else by press positions) while the search
// list is empty, Escape quits (StateHandle 3). F5 is the mode's: it switches to the slot game.
//
// Rules callers rely on:
//  - The machine must have exactly 3 reels with strips of the same length, at most 32 symbols;
//    any other machine, a lottery without a tested flag, or a control file that cannot be read
//    makes Init fail with a log line that says why.
//  - Init computes everything before it returns; Update and Draw never fail (Draw returns true).
//  - Keys are read through the ISlotInput given to the constructor; without one every key is up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/GameStateBase.h"
#include "slot/SlotInput.h"
#include "slot/SlotMachine.h"
#include "slot/StopOrder.h"

class CGameState_ControlTestMain : public IGameStateBase {
public:
    static constexpr int32_t kReels = 3;
    static constexpr int32_t kMaxSymbols = 32;  // stop positions are packed in 5 bits
    static constexpr int32_t kResultsPerPage = 20;
    static constexpr uint16_t kNoTableMark = 0x8000;  // result bit: a press found no control table

    explicit CGameState_ControlTestMain(const ISlotInput* input = nullptr) : input_(input) {}

    bool Init(CDataList& dataList) override;
    StateHandle Update(CDataList& dataList, uint8_t screenExtend) override;
    bool Draw(CDataList& dataList) override;

    // The case number of a stop order, flag position and press positions (see above).
    int64_t CaseNumber(int32_t orderIndex, int32_t flagPosition, const std::vector<int32_t>& press) const;
    // The three strip indexes packed in a result, by reel number.
    static std::vector<int32_t> Unpack(uint16_t result);

    // What the screen shows, for tests and tools.
    int32_t SymbolCount() const { return symbols_; }                                    // N
    int32_t TestedFlagCount() const { return static_cast<int32_t>(flagList_.size()); }  // L
    const std::vector<int32_t>& FlagList() const { return flagList_; }
    const std::vector<uint16_t>& Results() const { return results_; }
    const std::vector<int32_t>& PressPositions() const { return pressPositions_; }
    const std::vector<int32_t>& StopOrder() const { return stopOrder_; }
    const std::vector<int32_t>& ResultPositions() const { return resultPositions_; }
    const std::vector<int32_t>& ReachCounts() const { return reachCounts_; }
    const std::vector<int32_t>& SearchResults() const { return searchResults_; }
    int32_t SelectedReel() const { return selectedReel_; }
    int32_t FlagPosition() const { return flagPosition_; }
    int32_t OrderIndex() const { return orderIndex_; }
    int32_t ResultPage() const { return resultPage_; }
    uint8_t SearchMode() const { return searchMode_; }
    // The pattern byte (the OR of the kind masks of every flag that can end there) of the final
    // strip indexes s (by reel number) when reel `first` is stopped first.
    uint8_t PatternByte(int32_t first, const std::vector<int32_t>& s) const;
    // The name of the tested flag at a flag position; "" when there is none.
    std::string FlagName(int32_t flagPosition) const;
    const CSlotMachine& Core() const { return core_; }

private:
    // [SECTION] Init
    bool CheckReelFile(const CDataList& table, CGetSysDataFromCSV& sysData) const;
    bool CheckReels();
    // The stop order of order index k (0 to 5): the k-th in lexicographic order.
    void SetStopOrder(int32_t orderIndex);
    bool CollectTestedFlags();
    bool ComputeResults();
    bool ComputeCase(int64_t j, const std::vector<int32_t>& press);
    void BuildPatternTable();
    void CountReaches();
    // [SECTION] Update
    bool ActOnKeys(bool& changed);
    void Search();
    void Recompute();
    void NextPage();
    void PreviousPage();
    bool Pressed(int32_t key) const { return input_ != nullptr && input_->KeyCount(key) == 1; }
    bool Held(int32_t key) const { return input_ != nullptr && input_->KeyCount(key) > 0; }
    // [SECTION] Draw
    void DrawStrips(const CDataList& table) const;
    void DrawPatternMap() const;
    void DrawCrosshair() const;
    void DrawReelColumns(const CDataList& table) const;
    void DrawTexts() const;
    void DrawSearchResults() const;
    int32_t PatternIndex(int32_t sFirst, int32_t sLow, int32_t sHigh) const;
    int32_t RightColumnShift() const;

    // The reel-and-control block, built like the slot core: the reels, the reel work screen,
    // the reel controller with the control flag and bonus, the stop positions, slips, bet and
    // first-stopped reel of the game being computed, and the lottery with its flag rows.
    CSlotMachine core_;
    std::vector<int32_t> pressPositions_;   // by reel number: the press positions chosen on screen
    std::vector<int32_t> stopOrder_;        // reel numbers; element 0 is stopped first
    std::vector<int32_t> flagList_;         // indexes of the tested F rows, in file order
    std::vector<uint16_t> results_;         // one per case number
    std::vector<int32_t> resultPositions_;  // by reel number: the final strip indexes of the chosen case
    std::vector<int32_t> reachCounts_;      // by first-stopped reel
    int32_t selectedReel_ = -1;             // -1 until the first Update
    int32_t flagPosition_ = 0;              // index into the flag list
    int32_t orderIndex_ = 0;                // 0 to 3! - 1
    int32_t stopOrderCount_ = 0;            // 3! = 6
    std::vector<std::vector<uint8_t>> patternTable_;  // by first-stopped reel: N x N x N bytes
    std::vector<int32_t> searchResults_;              // case numbers within one stop order's block
    int32_t resultPage_ = 0;                          // 20 search results per page
    uint8_t searchMode_ = 0;                          // 0 by press positions, 1 by result positions

    int32_t symbols_ = 0;  // N, the strip length of every reel
    const ISlotInput* input_ = nullptr;
};
