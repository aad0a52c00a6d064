// The control-table compiler on a machine small enough to work the right slips out by hand, its
// exhaustive check, and its messages for input it cannot compile.
//
// The tiny machine: every reel is blank (symbol 1) but for one seven (symbol 0), at strip index
// 5, 12 and 18. One pay line, the middle row, bet 1 only. Flag 1 aims at seven-seven-seven; flag
// 0 must never show it. A reel stopped at s shows index s + 1 in the middle row, so its seven
// sits there at stop x - 1, which a press at p reaches with a slip of (p - (x - 1)) mod 21 when
// that is at most 4.
#include <gtest/gtest.h>

#include "MachineFixture.h"
#include "machinetools/ControlVerifier.h"
#include "slot/ReelController.h"
#include "slot/StopOrder.h"

namespace {

using toolstest::MachineFixture;
using toolstest::OpenedMachine;

constexpr int32_t kSevens[3] = {5, 12, 18};

MachineFixture TinyMachine(const std::string& name) {
    MachineFixture m;
    m.dir = "tiny_" + name;
    for (int32_t r = 0; r < 3; ++r) {
        std::vector<int32_t> strip(21, 1);
        strip[static_cast<size_t>(kSevens[r])] = 0;
        m.strips.push_back(strip);
    }
    m.lottery = "F,0,0,0,1,Miss\nF,1,0,0,2,Seven\nT,1,-1,-1,-1,-1,4,3,1\nB,0,1\n";
    m.casts = "L,1,15,111,-\nO,0,0,0,0,10,10,10,1,-1,,,-1,-1,,,1,Seven\n";
    m.controlTable = "#maxSlip,4\n#table,0,0,,,Miss\n#table,1,0,Seven,Seven,Seven\n";
    return m;
}

// The slip that brings reel r's seven into the middle row from press p, or 0 when it is out of reach.
int32_t SlipToSeven(int32_t r, int32_t p) {
    const int32_t d = ((p - (kSevens[r] - 1)) % 21 + 21) % 21;
    return d <= 4 ? d : 0;
}

struct Compiled {
    OpenedMachine machine;
    std::unique_ptr<CLineUpCache> lineUps;
    std::unique_ptr<CControlCompiler> compiler;
    bool ok = false;
};

void Compile(const MachineFixture& m, Compiled& c) {
    m.Write();
    if (!c.machine.Open(m)) return;
    c.lineUps = std::make_unique<CLineUpCache>(c.machine.rules);
    c.compiler = std::make_unique<CControlCompiler>(c.machine.rules, *c.lineUps);
    c.ok = c.compiler->Compile(c.machine.controlAims, c.machine.errors, c.machine.warnings);
}

TEST(ControlCompiler, TinyMachineGetsTheSlipsWorkedOutByHand) {
    Compiled c;
    Compile(TinyMachine("hand"), c);
    ASSERT_TRUE(c.ok) << c.machine.Messages();
    const std::vector<CompiledControl>& tables = c.compiler->Tables();
    ASSERT_EQ(tables.size(), 2u);

    // Seven: each reel aims at its own seven whatever was stopped before, so the three
    // first-stop words of a type-4 table say it all.
    const CompiledControl& seven = tables[1];
    ASSERT_EQ(seven.table.type, 4);
    ASSERT_EQ(seven.table.body.words.size(), 3u);
    for (int32_t r = 0; r < 3; ++r) {
        std::array<uint8_t, 21> slips{};
        for (int32_t p = 0; p < 21; ++p)
            slips[static_cast<size_t>(p)] = static_cast<uint8_t>(SlipToSeven(r, p));
        EXPECT_EQ(seven.table.body.words[static_cast<size_t>(r)], CControlFileWriter::SlipWord(slips))
            << "reel " << r;
    }

    // Miss: nothing slips but the last reel stopped, which kicks its seven out of the middle row
    // whenever it is pressed right on it, one symbol further. That is needed only when the other
    // two show their sevens, but a slip that is as good in every state is taken in every state,
    // so each stop order needs one word for the second stop and one for the third.
    const CompiledControl& miss = tables[0];
    EXPECT_EQ(miss.table.type, 2);
    EXPECT_EQ(miss.table.body.keys.size(), 12u);
    EXPECT_EQ(miss.bytes, 5u + 3 * 8 + 12 * (2 + 8));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(c.compiler->Bytes(bytes));
    CReelController control;
    ASSERT_TRUE(control.LoadFromBytes(bytes.data(), bytes.size(), 3));
    int32_t slipped = 0;
    for (int32_t code = 0; code < 6; ++code) {
        const StopOrder& order = StopOrderOfCode(code);
        for (int32_t p1 = 0; p1 < 21; ++p1) {
            for (int32_t p2 = 0; p2 < 21; ++p2) {
                for (int32_t p3 = 0; p3 < 21; ++p3) {
                    const int32_t press[3] = {p1, p2, p3};
                    control.ResetPresses();
                    for (int32_t i = 0; i < 3; ++i) {
                        const int32_t stop =
                            control.ComputeStop(0, 0, order[static_cast<size_t>(i)], press[i]);
                        const bool kick = i == 2 && p3 == kSevens[order[2]] - 1;
                        ASSERT_EQ(stop, kick ? press[i] - 1 : press[i])
                            << "order code " << code << ", press " << i;
                        slipped += kick;
                    }
                }
            }
        }
    }
    EXPECT_EQ(slipped, 6 * 21 * 21);
}

TEST(ControlVerifier, ReportsPullInAndFindsAPlantedForbiddenLineUp) {
    Compiled c;
    Compile(TinyMachine("planted"), c);
    ASSERT_TRUE(c.ok) << c.machine.Messages();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(c.compiler->Bytes(bytes));

    CReelController clean;
    ASSERT_TRUE(clean.LoadFromBytes(bytes.data(), bytes.size(), 3));
    const ControlCheckReport good = VerifyControl(clean, c.machine.rules, *c.lineUps, c.machine.controlAims);
    EXPECT_TRUE(good.Clean());
    ASSERT_EQ(good.cases.size(), 2u);
    const ControlCaseCheck& seven = good.cases[1];
    ASSERT_EQ(seven.aims.size(), 1u);
    EXPECT_EQ(seven.games, 6 * 9261);
    EXPECT_EQ(seven.aims[0].lined, 6 * 5 * 5 * 5);  // each reel reaches its seven from 5 of 21 presses

    // The miss table replaced by one that never slips: seven-seven-seven then lines up once per
    // stop order, when every reel is pressed right on its seven.
    CControlFileWriter planted;
    planted.BeginTable(0, 0, 4);
    for (int32_t r = 0; r < 3; ++r) planted.AddWord(CControlFileWriter::UniformSlipWord(0));
    planted.AddTable(c.compiler->Tables()[1].table);
    std::vector<uint8_t> bad;
    ASSERT_TRUE(planted.Bytes(bad));
    CReelController control;
    ASSERT_TRUE(control.LoadFromBytes(bad.data(), bad.size(), 3));
    const ControlCheckReport report =
        VerifyControl(control, c.machine.rules, *c.lineUps, c.machine.controlAims);
    EXPECT_FALSE(report.Clean());
    EXPECT_EQ(report.forbidden, 6);
    EXPECT_EQ(report.cases[0].forbidden, 6);
    EXPECT_NE(report.cases[0].example.find("stops 4/11/17: \"Seven\" on line 111 at bet 1 in mode 0"),
              std::string::npos)
        << report.cases[0].example;
    EXPECT_EQ(report.cases[1].forbidden, 0);
}

// Input the compiler cannot work with gets a message naming the file and line.
TEST(ControlCompiler, BadInputIsNamedByFileAndLine) {
    struct Case {
        const char* name;
        void (*change)(MachineFixture&);
        const char* message;  // expected after the machine folder's name
    };
    const Case cases[] = {
        {"long_strip", [](MachineFixture& m) { m.strips[1].resize(24, 1); },
         "/data/reel.csv:3: reel 1 has 24 symbols; the reel control describes strips of exactly 21"},
        {"big_symbol", [](MachineFixture& m) { m.strips[0][3] = 12; },
         "/data/strip.bin: reel 0 (tiny_big_symbol/data/reel.csv:2), strip index 3 holds symbol 12; symbols "
         "must be 0 "
         "to 9"},
        {"cast_symbol",
         [](MachineFixture& m) { m.casts = "L,1,15,111,-\nO,0,0,0A,0,10,10,10,1,-1,,,-1,-1,,,1,Seven\n"; },
         "/data/cast.csv:2: cast \"Seven\", reel 1: \"0A\" - each symbol is one digit 0 to 9"},
        {"uncovered_flag", [](MachineFixture& m) { m.controlTable = "#maxSlip,4\n#table,0,0,,,Miss\n"; },
         "/data/flags.csv:2: flag 1 (\"Seven\") with held bonus 0 (drawn in game mode 0) has no \"#table\""},
        {"unknown_cast",
         [](MachineFixture& m) { m.controlTable = "#table,0,0,,,Miss\n#table,1,0,Sevn,,Seven\n"; },
         "/controlTable.csv:2: no cast is named \"Sevn\" in the cast file"},
        {"no_safe_stop",
         [](MachineFixture& m) {
             m.controlTable = "#maxSlip,0\n#table,0,0,,,Miss\n#table,1,0,Seven,Seven,\n";
         },
         "/controlTable.csv:2: flag 0, held bonus 0: with the left reel stopped first at press position 4, "
         "no slip of 0 "
         "to 0 keeps every later press safe; for example, stopping left at 4, then centre at 11, and "
         "pressing right "
         "at 17 lines up \"Seven\" (line 111, bet 1, mode 0) on every slip"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MachineFixture m = TinyMachine(k.name);
        k.change(m);
        Compiled c;
        Compile(m, c);
        EXPECT_FALSE(c.ok);
        EXPECT_NE(c.machine.Messages().find(m.dir + k.message), std::string::npos) << c.machine.Messages();
    }
}

}  // namespace
