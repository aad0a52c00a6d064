// The reel-control test state on the tiny machine of ControlTestMachine.h: the case table, the
// pattern table and reach counts, the keys, the search with its pages, the screen, and the
// machines it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ControlTestMachine.h"
#include "slot/ReelController.h"

namespace {

using controltest::kSymbols;
using controltest::TinyMachine;
using Positions = std::vector<int32_t>;

class ControlTest : public TinyMachine {};

// Flag positions in the flag list of the tiny machine.
constexpr int32_t kMiss = 0, kBell = 1, kBig = 2, kOrphan = 3;

// The stop order with order index k: the k-th permutation of 0, 1, 2 in lexicographic order.
Positions OrderOfIndex(int32_t k) {
    Positions order = {0, 1, 2};
    for (int32_t i = 0; i < k; ++i) std::next_permutation(order.begin(), order.end());
    return order;
}

// The screen the state draws now, as a pixel image (delete it with kit::DeletePixelImage).
int32_t Screenshot(CGameState_ControlTestMain& state, CDataList& table) {
    const std::string shot = testsupport::WorkDir() + "/controltest.png";
    kit::headless::ResetOptions();
    kit::headless::AddScreenshot(kit::headless::FrameCount(), shot);
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::ClearDrawTarget();
    EXPECT_TRUE(state.Draw(table));
    kit::PresentFrame();
    return kit::LoadPixelImage(shot.c_str());
}

uint32_t PixelAt(int32_t image, int32_t x, int32_t y) {
    int32_t r = 0, g = 0, b = 0, a = 0;
    kit::GetPixel(image, x, y, &r, &g, &b, &a);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

int32_t WhitePixels(int32_t image, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int32_t n = 0;
    for (int32_t y = y1; y < y2; ++y) {
        for (int32_t x = x1; x < x2; ++x) n += PixelAt(image, x, y) == 0xFFFFFF;
    }
    return n;
}

TEST_F(ControlTest, InitTestsOnlyTheMarkedFlagsAndComputesEveryCase) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(state->FlagList(), (Positions{0, 1, 3, 5}));  // "Untested" (0) and "Negative" (-3) left out
    EXPECT_EQ(state->Results().size(), size_t{6 * 4 * 216});
    EXPECT_EQ(state->FlagName(kOrphan), "Orphan");
    EXPECT_EQ(state->FlagName(4), "");
    EXPECT_EQ(state->CaseNumber(2, 1, {3, 4, 5}), 2 * 4 * 216 + 216 + 3 * 36 + 4 * 6 + 5);
    EXPECT_EQ(state->StopOrder(), (Positions{0, 1, 2}));  // stepped back after the computation
    EXPECT_EQ(state->SelectedReel(), -1);
}

// Cases worked out from the control tables by hand.
TEST_F(ControlTest, ChosenCasesEndWhereTheControlTablesSay) {
    ASSERT_TRUE(Start());
    struct Case {
        int32_t order, flag;
        Positions press, result;
        bool noTable;
    };
    const Case cases[] = {
        {0, kMiss, {5, 5, 5}, {4, 5, 5}, false},  // left first: reel 0 slides off 5
        {2, kMiss, {5, 5, 5}, {4, 5, 5}, false},  // centre first: the key of reel 1 keeps it off 5
        {4, kMiss, {5, 5, 5}, {5, 5, 5}, false},  // right first: reel 0 may rest at 5
        {5, kMiss, {5, 3, 1}, {5, 3, 1}, false},
        {0, kBell, {5, 3, 1}, {0, 0, 0}, false},
        {3, kBell, {2, 4, 0}, {0, 0, 0}, false},
        {1, kBig, {5, 1, 2}, {5, 1, 2}, false},    // the bonus-1 table, not the decoy for bonus 2
        {0, kOrphan, {4, 2, 5}, {4, 2, 5}, true},  // no table: stopped where pressed, and marked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " flag " << c.flag);
        const uint16_t result = state->Results()[state->CaseNumber(c.order, c.flag, c.press)];
        EXPECT_EQ(CGameState_ControlTestMain::Unpack(result), c.result);
        EXPECT_EQ((result & CGameState_ControlTestMain::kNoTableMark) != 0, c.noTable);
    }
}

// Every case against a reel controller of its own that is asked directly, press by press in the
// stop order of the case.
TEST_F(ControlTest, EveryResultIsWhatComputeStopGives) {
    ASSERT_TRUE(Start());
    const std::vector<uint8_t> bytes = controltest::ControlBytes();
    CReelController reference;
    ASSERT_TRUE(reference.LoadFromBytes(bytes.data(), bytes.size(), 3));
    const std::vector<LotteryFlag>& flags = state->Core().randomizer.Flags();
    int32_t mismatches = 0;
    for (int32_t k = 0; k < 6; ++k) {
        const Positions order = OrderOfIndex(k);
        for (int32_t q = 0; q < state->TestedFlagCount(); ++q) {
            const LotteryFlag& flag = flags[state->FlagList()[q]];
            for (int32_t c = 0; c < 216; ++c) {
                const Positions press = {c / 36, c / 6 % 6, c % 6};
                reference.ResetPresses();
                Positions expected(3);
                bool noTable = false;
                for (const int32_t r : order) {
                    const int32_t s = reference.ComputeStop(flag.flagNumber, flag.bonusNumber, r, press[r]);
                    noTable |= s < 0;
                    expected[r] = s < 0 ? press[r] : s % kSymbols;
                }
                const uint16_t result = state->Results()[state->CaseNumber(k, q, press)];
                if (CGameState_ControlTestMain::Unpack(result) != expected ||
                    ((result & CGameState_ControlTestMain::kNoTableMark) != 0) != noTable) {
                    ++mismatches;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Miss keeps reel 0 off 5 unless reel 2 is stopped first; Bell ends only at 0-0-0; BIG and
// Orphan end everywhere. So with reel 0 or 1 first, the 36 patterns with reel 0 at 5 come only
// from BIG and Orphan (4 | 8): reach patterns. With reel 2 first there are none.
TEST_F(ControlTest, PatternTableAndReachCountsOfAMachineWorkedOutByHand) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(state->ReachCounts(), (Positions{36, 36, 0}));
    EXPECT_EQ(state->PatternByte(0, {5, 2, 3}), 4 | 8);
    EXPECT_EQ(state->PatternByte(1, {5, 0, 4}), 4 | 8);
    EXPECT_EQ(state->PatternByte(2, {5, 2, 3}), 1 | 4 | 8);
    EXPECT_EQ(state->PatternByte(0, {1, 2, 3}), 1 | 4 | 8);
    for (int32_t first = 0; first < 3; ++first) EXPECT_EQ(state->PatternByte(first, {0, 0, 0}), 15);
}

TEST_F(ControlTest, KeysMoveTheSelectionAndWrap) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame(), kStateStay);
    EXPECT_EQ(state->SelectedReel(), 0);

    Frame(kit::KEY_UP);  // 0 -> N - 1
    EXPECT_EQ(state->PressPositions(), (Positions{5, 0, 0}));
    EXPECT_EQ(state->ResultPositions(), (Positions{4, 0, 0}));  // Miss slides reel 0 off 5
    Frame(kit::KEY_DOWN);                                       // N - 1 -> 0
    EXPECT_EQ(state->PressPositions(), (Positions{0, 0, 0}));

    Frame(kit::KEY_LEFT);
    EXPECT_EQ(state->SelectedReel(), 2);
    Frame(kit::KEY_DOWN);
    EXPECT_EQ(state->PressPositions(), (Positions{0, 0, 1}));
    Frame(kit::KEY_RIGHT);
    EXPECT_EQ(state->SelectedReel(), 0);

    Frame(kit::KEY_S);  // flag position 0 -> L - 1
    EXPECT_EQ(state->FlagPosition(), kOrphan);
    Frame(kit::KEY_W);
    EXPECT_EQ(state->FlagPosition(), kMiss);
    Frame(kit::KEY_W);
    EXPECT_EQ(state->FlagPosition(), kBell);
    EXPECT_EQ(state->ResultPositions(), (Positions{0, 0, 0}));

    // Q steps through the six stop orders in lexicographic order and wraps; A steps back.
    for (int32_t k = 1; k <= 6; ++k) {
        Frame(kit::KEY_Q);
        EXPECT_EQ(state->OrderIndex(), k % 6);
        EXPECT_EQ(state->StopOrder(), OrderOfIndex(k % 6));
    }
    Frame(kit::KEY_A);
    EXPECT_EQ(state->OrderIndex(), 5);
    EXPECT_EQ(state->StopOrder(), (Positions{2, 1, 0}));

    EXPECT_EQ(Frame(kit::KEY_ESCAPE), kStateQuit);
}

// Searching by press positions finds the cases whose final pattern is the press positions;
// with Shift, the cases that end like the chosen case. A change of the case empties the list.
TEST_F(ControlTest, SearchByPressOrResultPositionsWithPages) {
    ASSERT_TRUE(Start());
    Frame();
    // 0-0-0 in the first stop order: Miss at 0-0-0, Bell from all 216 presses, BIG, Orphan.
    Frame(kit::KEY_P);
    ASSERT_EQ(state->SearchResults().size(), size_t{219});
    EXPECT_EQ(state->SearchResults()[0], 0);
    EXPECT_EQ(state->SearchResults()[1], 216);
    EXPECT_EQ(state->SearchResults()[217], 2 * 216);
    EXPECT_EQ(state->SearchResults()[218], 3 * 216);
    EXPECT_EQ(state->SearchMode(), 0);

    // 219 results make 11 pages of 20: E wraps from the last to the first, D the other way.
    Frame(kit::KEY_D);
    EXPECT_EQ(state->ResultPage(), 10);
    Frame(kit::KEY_E);
    EXPECT_EQ(state->ResultPage(), 0);
    Frame(kit::KEY_E);
    EXPECT_EQ(state->ResultPage(), 1);
    Frame(kit::KEY_P);  // the list is not empty: no new search
    EXPECT_EQ(state->ResultPage(), 1);

    // Miss pressed at 5-0-0 ends at 4-0-0, like Miss from 4-0-0, BIG and Orphan from 4-0-0.
    Frame(kit::KEY_UP);
    EXPECT_TRUE(state->SearchResults().empty());
    EXPECT_EQ(state->ResultPage(), 0);
    Frame(kit::KEY_P, true);
    EXPECT_EQ(state->SearchMode(), 1);
    EXPECT_EQ(state->SearchResults(), (Positions{4 * 36, 5 * 36, 2 * 216 + 4 * 36, 3 * 216 + 4 * 36}));

    // By press positions 5-0-0: only BIG and Orphan pressed there end there.
    Frame(kit::KEY_W);
    Frame(kit::KEY_S);
    Frame(kit::KEY_P);
    EXPECT_EQ(state->SearchResults(), (Positions{2 * 216 + 5 * 36, 3 * 216 + 5 * 36}));
}

TEST_F(ControlTest, TheScreenShowsTheMapOfTheChosenCaseAndTheSearch) {
    ASSERT_TRUE(Start());
    Frame();
    Frame(kit::KEY_UP);  // reel 0 pressed at 5
    Frame(kit::KEY_W);
    Frame(kit::KEY_W);  // BIG: rests at 5-0-0, whose patterns only BIG and Orphan reach
    const int32_t before = Screenshot(*state, *table);
    EXPECT_EQ(PixelAt(before, 172 + 16 * 3 + 8, 135 + 16 * 4 + 8),
              0xC00000u);                                                   // 4 | 8: a bonus kind and more
    EXPECT_EQ(PixelAt(before, 172 + 16 * 3, 135 + 16 * 4 + 8), 0x808080u);  // the cell's outline
    EXPECT_EQ(PixelAt(before, 171, 134), 0x808080u);                        // the map's frame
    EXPECT_EQ(PixelAt(before, 172 + 16 * 2 + 8, 135),
              0xFFFF00u);                                   // reel 2's result row (0), over its press row
    EXPECT_EQ(WhitePixels(before, 512, 105, 700, 435), 0);  // no search list yet
    Frame(kit::KEY_P, true);
    const int32_t after = Screenshot(*state, *table);
    EXPECT_GT(WhitePixels(after, 512, 105, 700, 435), 100);
    kit::DeletePixelImage(before);
    kit::DeletePixelImage(after);
}

// The map's columns are the positions of the lower-numbered of the two reels not stopped first,
// its rows those of the higher-numbered one. With reel 1 stopped first they are reel 0 across and
// reel 2 down, and the map is not symmetric: Miss never leaves reel 0 at 5, so column 5 holds
// only BIG and Orphan (4 | 8, red) while row 5 has Miss too (1 | 4 | 8, blue).
TEST_F(ControlTest, ThePatternMapHasTheLowerReelAcrossAndTheHigherReelDown) {
    ASSERT_TRUE(Start());
    Frame();
    Frame(kit::KEY_Q);
    Frame(kit::KEY_Q);  // stop order 1, 0, 2
    ASSERT_EQ(state->StopOrder(), (Positions{1, 0, 2}));
    const int32_t s1 = state->ResultPositions()[1];
    EXPECT_EQ(state->PatternByte(1, {5, s1, 2}), 4 | 8);
    EXPECT_EQ(state->PatternByte(1, {2, s1, 5}), 1 | 4 | 8);
    const int32_t image = Screenshot(*state, *table);
    EXPECT_EQ(PixelAt(image, 172 + 16 * 5 + 8, 135 + 16 * 2 + 8), 0xC00000u);
    EXPECT_EQ(PixelAt(image, 172 + 16 * 2 + 8, 135 + 16 * 5 + 8), 0x0000C0u);
    kit::DeletePixelImage(image);
}

TEST_F(ControlTest, MachinesOutsideTheTestsLimitsAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::vector<int32_t> symbols;
        int32_t stripLength;
        const char* lottery;
        const char* message;
    };
    const Case cases[] = {
        {"four reels",
         {6, 6, 6, 6},
         6,
         controltest::kLottery,
         "制御テストはリールが3本のマシン専用です（\"reelCha\"のリールは4本です）。\n"},
        {"two reels",
         {6, 6},
         6,
         controltest::kLottery,
         "制御テストはリールが3本のマシン専用です（\"reelCha\"のリールは2本です）。\n"},
        {"a strip of 33",
         {6, 33, 6},
         33,
         controltest::kLottery,
         "制御テストのリールは32コマまでです（リール1は33コマです）。\n"},
        {"strips of different lengths",
         {6, 6, 5},
         6,
         controltest::kLottery,
         "制御テストでは3本のリールのコマ数がそろっている必要があります（リール0は6コマ、リール2は5コマです）"
         "。\n"},
        {"no tested flag",
         {6, 6, 6},
         6,
         "F,0,0,0,0,Miss\nT,0,-1,-1,-1,-1,1,1\n",
         "制御テストの対象フラグがありません（\"flags\"のF行の5列目に1以上の値を書いたフラグが試されます）。"
         "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.reset();
        if (table) table->ReleaseAll();
        table.reset();
        Write(controltest::ReelFile(c.symbols), controltest::StripBytes(c.stripLength), c.lottery);
        testsupport::Diagnostics log;  // the texts; the reel file is their place
        EXPECT_FALSE(Start());
        EXPECT_EQ(log.Text(), c.message);
    }
}

}  // namespace
