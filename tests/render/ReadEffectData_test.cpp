// The effect script reader: the line loop, the order in which commands are stored, the condition
// snapshots, the block rules and their failures, the read-time commands, the load from the
// resource table; and the author's check of a whole machine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "data/DataList.h"
#include "effect/ErrClass.h"
#include "platform/kit.h"
#include "render/EffectData.h"
#include "render/EffectScriptCheck.h"
#include "render/ImageDestinationReel.h"
#include "render/ReadEffectDataFromCSV.h"
#include "slot/SlotMachine.h"

namespace {

using render_test::LoggedBy;

// The last column names a colour action and "-" names none, which is why the pair built from this
// line in ActionsAndColourMaps adds no action.
const std::string kImgSrc = "#imgSrc,0,0,0,0,10,10,1,1,N,@general,0,-";
const std::string kImgDst = "#imgDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,1,0,0,";
const std::string kReelSrc = "#reelSrc,0,0,0,0,8,50,1,5,N,@general,0,-";
// Needs the screen *work, which the fixture makes before any script is read; the stored
// destination keeps that screen's number in mWorkScreen.
const std::string kReelDst =
    "#reelDst,*mainScr,-,0,0,8,30,255,Nearest,PMAAlpha,@general,-1,*work,0,0,0,20,8,30,0,8,2,-1,0";
// The last column is the name the finished map gets, "tint". A later keyframe line may stop after
// 13 columns, without timing and name.
const std::string kColorMap = "#imgColorMap,0,0,0,0,5,1,1,1,N,N,F,1,@general,0,tint";

// Joins lines into a script, one line feed after each, as the resource table delivers it.
std::string Script(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Holds the stores a script is read into. They live as long as the test, so commands, variables,
// screens and timers of one Read are still there at the next one; tests that read several scripts
// and compare the commands clear data.commands in between.
class Reader : public render_test::EffectStores {
protected:
    Reader() : data(vars) {
        // Declared without the "$" that scripts put in front of the name, so "$a" is usable in
        // every script of these tests.
        vars.makeVariable("a", 0);
        // This screen counts towards the screen memory limit, so
        // ScreensPastTheMemoryLimitEndTheRead has to add its size.
        vars.parseMakeScreen(render_test::Cols("#makeScr,*work,8,80,T"));
    }

    // Makes a new reader for each script, so line number, next index, number failure and open
    // conditions start afresh, while the stores carry over. The text is set directly, which lets
    // read() run without a resource table.
    bool Read(const std::vector<std::string>& lines) {
        reader = std::make_unique<CReadEffectDataFromCSV>();
        reader->text = Script(lines);
        return reader->read(data, vars, timings, core);
    }

    // Besides collecting the kinds it checks that each command's index equals its position in the
    // list. A mismatch fails the test but still returns the list, so the comparison of the kinds
    // is reported too.
    std::vector<EffectCommandKind> Kinds() const {
        std::vector<EffectCommandKind> kinds;
        for (size_t i = 0; i < data.commands.size(); ++i) {
            EXPECT_EQ(data.commands[i].index, int32_t(i));
            kinds.push_back(data.commands[i].kind);
        }
        return kinds;
    }

    // Turns the exception of a failed lookup into false; any other exception passes through to the
    // test. The failure tests ask for "$after", declared on a line behind the illegal one, to
    // prove that the read stopped before it.
    bool Declared(const std::string& name) const {
        try {
            vars.findVariable(name);
            return true;
        } catch (const ErrUndeclaredVar&) {
            return false;
        }
    }

    // Declared before data so that it is destroyed after it: stored reel destinations refer to
    // this machine's reels.
    CSlotMachine core;
    CEffectData data;
    // Null until the first Read, then kept so that a test can look at the state the reader ended
    // in.
    std::unique_ptr<CReadEffectDataFromCSV> reader;
};

using K = EffectCommandKind;

// Command words must match exactly: a different case, a leading or trailing blank, or an extra
// letter makes the line an unknown word, which is skipped without a log line and without failing
// the read.
TEST_F(Reader, CommentsAndUnknownWordsLoadAnEmptyList) {
    EXPECT_EQ(LoggedBy([&] {
                  EXPECT_TRUE(Read(
                      {";#IF,0", "", "#imgsrc,1", "hello,#IF,0", " #IF,0", "//#IF,0", "#IF ,0", "#ENDIFS"}));
              }),
              "");
    EXPECT_TRUE(data.commands.empty());
    // No group is open, so none of the lines resembling "#IF" was taken for one.
    EXPECT_TRUE(reader->context.groups.empty());
}

// A source and destination pair is stored when a later line completes it, not where its own lines
// stand. "#clearScr" therefore gets index 0 although it follows the image lines, and the image
// gets index 1, just ahead of the "#setVal" that completes it.
TEST_F(Reader, GuardedCommandsAreStoredInScriptOrder) {
    ASSERT_TRUE(Read({
        "#makeScr,*s,16,16,T", kImgSrc, kImgDst,
        "#clearScr,*s",   // stands after the destination lines but does not complete the pair
        "#setVal,$a,1,",  // completes the pair first
        "#applyCM,glow,F,0", "#role,100,$a", "#role,100,1", "#endRole", "#sndRing,1,@payout,0,0,F",
        "#sndVol,1,@payout,0,5000,0", "#sndStop,1", "#makeTimer,@t", "#actionTimer,@t,0", "#resetTimer,@t",
        kReelSrc, kReelDst,  // completed at the end of the script
    }));
    // Seventeen lines give eleven commands: "#makeScr" and "#makeTimer" act while reading and
    // store nothing, the three role lines become one command, and each source and destination pair
    // becomes one image.
    EXPECT_EQ(Kinds(),
              (std::vector<K>{K::clearScreen, K::image, K::setValue, K::applyColorMap, K::role, K::soundRing,
                              K::soundVolume, K::soundStop, K::actionTimer, K::resetTimer, K::image}));
    // The next free index equals the number of commands stored, because indexes start at 0 and
    // have no gaps.
    EXPECT_EQ(reader->nextIndex, 11);
    ASSERT_NE(data.commands[0].as<ClearScreenCommand>(), nullptr);
    EXPECT_EQ(data.commands[0].as<ClearScreenCommand>()->screenName, "*s");
    const EffectImagePair* reelPair = data.commands[10].as<EffectImagePair>();
    ASSERT_NE(reelPair, nullptr);
    // Both pairs have the kind image; only the type of the destination tells a reel from a plain
    // image.
    const auto* reelDst = dynamic_cast<const CImageDestinationReel*>(reelPair->destination.get());
    ASSERT_NE(reelDst, nullptr);
    // Addresses are compared, not contents: the destination has to refer to the machine's own
    // reels, since a copy would not follow them.
    EXPECT_EQ(&reelDst->mReels, &core.reels);
    EXPECT_EQ(reelDst->mWorkScreen, vars.findScreen("*work"));
}

// A command takes a copy of the open groups and the timing at the moment it is stored. Later
// "#ENDIF", "#CLEARIF" or "#TIMINGCLR" lines change the reader's state but not the commands
// already in the list.
TEST_F(Reader, EachCommandKeepsTheConditionsInForceWhereItWasStored) {
    ASSERT_TRUE(Read({
        "#IF,1,$a,1,1,F",
        kImgSrc,
        kImgDst,
        "#ENDIF",         // after destination lines: the pair is stored under the "#IF" above
        "#setVal,$a,1,",  // no group
        "#TIMING,@payout,500",
        "#IF,1,$a,0,0,F",
        "#IF,2,$a,5,5,T,$a,6,6,F",
        "#sndStop,1",
        "#ENDIF",      // the timing stays
        "#sndStop,2",  //
        "#CLEARIF",    // groups and timing go
        "#sndStop,3",  //
        "#TIMING,@betWait,0",
        "#TIMINGCLR",
        "#sndStop,4",
    }));
    // One image, one "#setVal" and four "#sndStop"; an assertion, because the checks below index
    // up to c[5].
    ASSERT_EQ(data.commands.size(), 6u);
    const auto& c = data.commands;
    EXPECT_EQ(c[0].kind, K::image);
    // The "#ENDIF" completes the pair first and closes its group afterwards. In the other order
    // the image would lose its condition.
    ASSERT_EQ(c[0].condition.groups.size(), 1u);
    EXPECT_EQ(c[0].condition.groups[0][0].variable, "$a");
    EXPECT_TRUE(c[1].condition.groups.empty());
    // Nested "#IF" lines stack as separate groups. The second line announces two conditions, so
    // its group holds two entries.
    EXPECT_EQ(c[2].condition.groups.size(), 2u);
    EXPECT_EQ(c[2].condition.groups[1].size(), 2u);
    EXPECT_EQ(c[2].condition.timingName, "@payout");
    // The time is kept as a handle that getValue resolves, not as the number 500 itself.
    EXPECT_EQ(vars.getValue(c[2].condition.timeValue), 500);
    // "#ENDIF" removed the inner group only, so the outer one still applies to "#sndStop,2".
    EXPECT_EQ(c[3].condition.groups.size(), 1u);
    EXPECT_EQ(c[3].condition.timingName, "@payout");
    // "#CLEARIF" drops the outer group as well, although no "#ENDIF" closed it. An empty name and
    // -1 stand for no timing.
    EXPECT_TRUE(c[4].condition.groups.empty());
    EXPECT_EQ(c[4].condition.timingName, "");
    EXPECT_EQ(c[4].condition.timeValue, -1);
    EXPECT_EQ(c[5].condition.timingName, "");
    for (const CEffectCommand& command : c) {  // fresh run-time state
        EXPECT_FALSE(command.condition.fired);
        EXPECT_FALSE(command.condition.reached);
        EXPECT_EQ(command.condition.lastElapsed, CEffectCondition::kNoElapsed);
    }
}

// Each script ends in one illegal line, and the whole log is compared, so an extra or missing
// message fails too. Where a parser reports details, its message comes before the line that names
// the illegal command.
TEST_F(Reader, IllegalLinesEndTheReadWithTheirLineNumber) {
    struct Case {
        std::vector<std::string> lines;  // the last one is illegal
        std::string log;                 // everything logged
    };
    // Nine columns counting the command word, one fewer than a destination line needs.
    const std::string dst9 = "#imgDst,*mainScr,-,0,0,10,10,255,Nearest";
    const std::vector<Case> cases = {
        {{kReelSrc, kImgDst}, "Illegal CSV definition(Line:2) : #imgDst\n"},
        {{kImgSrc, kReelDst}, "Illegal CSV definition(Line:2) : #reelDst\n"},
        {{kImgSrc, kImgDst, kReelDst}, "Illegal CSV definition(Line:3) : #reelDst\n"},
        {{kReelSrc, kReelDst, kImgDst}, "Illegal CSV definition(Line:3) : #imgDst\n"},
        {{kImgSrc, "#numSrc,0,0,0,0,10,10,1,1,N"}, "Illegal CSV definition(Line:2) : #numSrc\n"},
        {{kImgSrc, "#setVal,$a,1,"}, "Illegal CSV definition(Line:2) : #setVal\n"},
        {{kImgSrc, "#IF,0"}, "Illegal CSV definition(Line:2) : #IF\n"},
        {{kImgSrc, "#role,100,$a"}, "Illegal CSV definition(Line:2) : #role\n"},
        {{kColorMap, kImgSrc}, "Illegal CSV definition(Line:2) : #imgSrc\n"},
        {{kColorMap, kImgDst}, "Illegal CSV definition(Line:2) : #imgDst\n"},
        {{kColorMap, "#endRole"}, "Illegal CSV definition(Line:2) : #endRole\n"},
        {{"#role,100,$a", "#IF,1,$a,0,1,F"}, "Illegal CSV definition(Line:2) : #IF\n"},
        {{"#role,100,$a", kImgSrc}, "Illegal CSV definition(Line:2) : #imgSrc\n"},
        {{"#role,100,$a", "#role,60,1", "#role,39,2", "#endRole"},
         "Illegal CSV definition(Line:4) : #endRole\n"},
        {{"#endRole"}, "Illegal CSV definition(Line:1) : #endRole\n"},
        {{"#makeVar,$x"}, "Illegal CSV definition(Line:1) : #makeVar\n"},
        {{";comment", "", "#ENDIF"}, "Illegal CSV definition(Line:3) : #ENDIF\n"},  // no group open
        {{"#makeTimer,@t", "#makeTimer,t"}, "Illegal CSV definition(Line:2) : #makeTimer\n"},
        {{"#makeTimer"}, "Illegal CSV definition(Line:1) : #makeTimer\n"},
        {{"#clearScr"}, "Illegal CSV definition(Line:1) : #clearScr\n"},
        {{"#applyCM,glow,F,2,red"}, "Illegal CSV definition(Line:1) : #applyCM\n"},
        {{"#setVal,$x,1,"},
         "Invalid Effect Variable name: \"$x\" has called.\nIllegal CSV definition(Line:1) : #setVal\n"},
        {{"#setVal,$a,99999999999,"},  // its parser catches it
         "column 2 of #setVal: \"99999999999\" is not a decimal integer in the 32-bit range\n"
         "Illegal CSV definition(Line:1) : #setVal\n"},
        {{"#role,abc,$a"},
         "column 1 of #role: \"abc\" is not a decimal integer in the 32-bit range\n"
         "Illegal CSV definition(Line:1) : #role\n"},
        {{"#IF,2,$a,0,1,F"},
         "Less CSV definition - num:6 / required:10\nLineData: #IF, 2, $a, 0, 1, F, \n"
         "Illegal CSV definition(Line:1) : #IF\n"},
        {{"#TIMING,payout,500"},
         "Invalid Effect Variable name: \"Undefined Condition timeName: payout\" has called.\n"
         "Illegal CSV definition(Line:1) : #TIMING\n"},
        {{kImgSrc, dst9},
         "Less CSV definition - num:9 / required:10\nLineData: #imgDst, *mainScr, -, 0, 0, 10, 10, 255, "
         "Nearest, \n"
         "Illegal CSV definition(Line:2) : #imgDst\n"},
        {{"#imgSrc,0,0,0,0,10,10,1,1,N,@nosuch,0,-"},
         "Invalid Effect Variable name: \"Time: @nosuch\" has called.\nIllegal CSV definition(Line:1) : "
         "#imgSrc\n"},
        {{"#imgColorMap,0,0,0,0,5,1,1,1,N,N,F"},
         "Less CSV definition - num:12 / required:13\nLineData: #imgColorMap, 0, 0, 0, 0, 5, 1, 1, 1, N, N, "
         "F, \n"
         "Illegal CSV definition(Line:1) : #imgColorMap\n"},
        {{"#sndRing,1,@payout,0,0,T"}, "Illegal CSV definition(Line:1) : #sndRing\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        // data outlives the cases, so commands stored by the previous case are removed here.
        data.commands.clear();
        std::vector<std::string> lines = c.lines;
        lines.push_back("#makeVar,$after,1");  // never read
        // Starts as the opposite of the expected result, so the check cannot pass unless Read
        // assigned it.
        bool ok = true;
        EXPECT_EQ(LoggedBy([&] { ok = Read(lines); }), c.log);
        EXPECT_FALSE(ok);
        // Stays false even for the "#setVal" and "#role" cases with bad numbers: their parsers
        // report the column and reject the line themselves. The flag is for the failures in
        // NumbersThatDoNotConvertEndTheReadNamingTheirColumn.
        EXPECT_FALSE(reader->numberFailed);
        // The illegal line is the last one of the case, so the reader must have stopped exactly
        // there and not on the line appended after it.
        EXPECT_EQ(reader->lineNumber, int32_t(c.lines.size()));
        EXPECT_FALSE(Declared("$after"));
    }
}

// Every row of the block rules against every state the previous lines can leave: which lines
// may follow which ('.') and which are illegal ('x').
TEST_F(Reader, BlockRulesForEveryState) {
    // The order of these scripts fixes the meaning of each position in Row::legal; a new state
    // needs a new character in every row.
    const std::vector<std::string> leaves[] = {
        {},                  // idle
        {kImgSrc},           // source
        {kColorMap},         // colour map
        {kImgSrc, kImgDst},  // destination
        {"#role,100,$a"},    // role
    };
    struct Row {
        std::string line;
        const char* legal;  // by the states above
    };
    // Read ".xx.x" for "#sndStop,1" as legal when idle and after a destination, illegal after a
    // source, a colour map line or inside a role. A colour map line is refused only after a
    // source, while "#setColorMap" and "#clearScr" are accepted in all five states.
    const Row rows[] = {
        {"#sndStop,1", ".xx.x"},      {"#role,100,$a", ".xx.."}, {kImgSrc, "..x.x"},
        {kColorMap, ".x..."},         {"#setColorMap", "....."}, {kImgDst, "..x.x"},
        {"#clearScr,*work", "....."},
    };
    for (const Row& row : rows) {
        for (size_t state = 0; state < std::size(leaves); ++state) {
            SCOPED_TRACE(row.line + " in state " + std::to_string(state));
            std::vector<std::string> lines = leaves[state];
            lines.push_back(row.line);
            bool ok = false;
            // The log is caught and dropped, since only acceptance matters here; the messages are
            // compared in IllegalLinesEndTheReadWithTheirLineNumber.
            LoggedBy([&] { ok = Read(lines); });
            EXPECT_EQ(ok, row.legal[state] == '.');
        }
    }
}

// A number that fails to convert ends the read in its own way: numberFailed is set and the single
// message names the column, with no "Illegal CSV definition" line after it.
TEST_F(Reader, NumbersThatDoNotConvertEndTheReadNamingTheirColumn) {
    struct Case {
        std::vector<std::string> lines;
        std::string column;  // the start of the one log line
    };
    // Columns count from 0, the command word, so "abc" in "#makeVar,$x,abc" is column 2. The value
    // 99999999999 is made of digits only but exceeds 2147483647, and is refused just like letters.
    const std::vector<Case> cases = {
        {{"#makeVar,$x,abc"}, "column 2 of #makeVar: \"abc\""},
        {{"#makeVar,$x,99999999999"}, "column 2 of #makeVar: \"99999999999\""},
        {{"#IF,1,$a,x,3,F"}, "column 3 of #IF: \"x\""},
        {{"#TIMING,@payout,99999999999"}, "column 2 of #TIMING: \"99999999999\""},
        {{"#makeScr,*s,abc,10,F"}, "column 2 of #makeScr: \"abc\""},
        {{"#sndStop,99999999999"}, "column 1 of #sndStop: \"99999999999\""},
        {{"#sndVol,1,@payout,0,99999999999,0"}, "column 4 of #sndVol: \"99999999999\""},
        {{"#makeTimer,@t", "#actionTimer,@t,99999999999"}, "column 2 of #actionTimer: \"99999999999\""},
        {{kImgSrc, "#imgDst,*mainScr,-,abc,0,10,10,255,Nearest,None,@payout,-1,1,0,0,"},
         "column 3 of #imgDst: \"abc\""},
        {{"#imgSrc,0,0,0,0,10,10,1,1,N,@general,-abc,-"}, "column 11 of #imgSrc: \"-abc\""},
        {{"#imgColorMap,abc,0,0,0,5,1,1,1,N,N,F,1,@general,0,tint"}, "column 1 of #imgColorMap: \"abc\""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string>& lines = c.lines;
        SCOPED_TRACE(lines.back());
        std::vector<std::string> script = lines;
        script.push_back("#makeVar,$after,1");
        bool ok = true;
        // Compared as a whole, so a second log line would fail the case.
        EXPECT_EQ(LoggedBy([&] { ok = Read(script); }), c.column + " is not a decimal integer in the 32-bit range\n");
        EXPECT_FALSE(ok);
        EXPECT_TRUE(reader->numberFailed);
        EXPECT_EQ(reader->lineNumber, int32_t(lines.size()));
        EXPECT_FALSE(Declared("$after"));
    }
}

// The screens a script makes share one memory limit (1 GiB in the game, lowered here): the screen
// that would pass it is not made and its line ends the read.
TEST_F(Reader, ScreensPastTheMemoryLimitEndTheRead) {
    const int64_t work = CEffectVarManager::ScreenBytes(8, 80);  // made by the fixture
    // Leaves room for exactly two more 64 x 64 screens. At four bytes a pixel that is 2560 + 2 *
    // 16384 = 35328, the figure in the expected message.
    vars.setScreenMemoryLimit(work + 2 * CEffectVarManager::ScreenBytes(64, 64));
    bool ok = true;
    const std::string log = LoggedBy([&] {
        // *a and *b fill the limit to the last byte, which is still allowed. *none has width 0; it
        // takes no memory and does not end the read. The single pixel of *c is then too much, and
        // its line is the fourth.
        ok = Read({"#makeScr,*a,64,64,T", "#makeScr,*none,0,64,T", "#makeScr,*b,64,64,F", "#makeScr,*c,1,1,T",
                   "#makeVar,$after,1"});
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(log,
              "\"#makeScr\": スクリーン\"c\"（1 x 1）を作るとスクリーンの合計が35328バイトを超えます。\n"
              "Illegal CSV definition(Line:4) : #makeScr\n");
    // Screens made before the failing line stay in the store; the failed read does not undo them.
    EXPECT_GT(vars.findScreen("*b"), 0);
    EXPECT_THROW(vars.findScreen("*c"), ErrUndeclaredVar);
    EXPECT_FALSE(Declared("$after"));
}

// Rows may add up to the range exactly, here 30 + 70 = 100, and each gives a value per target,
// either a number or a variable. The surplus column "extra" is ignored. After the header with
// range -1 the next "#role" line is still read as a header, which is where the two targets come
// from.
TEST_F(Reader, RoleBlocks) {
    ASSERT_TRUE(Read({"#makeVar,$b,0", "#role,-1,$a", "#role,100,$a,$b", "#makeScr,*inRole,4,4,T",
                      "#role,30,1,$a", "#role,70,2,3,extra", "#endRole"}));
    ASSERT_EQ(Kinds(), (std::vector<K>{K::role}));
    const RoleCommand* role = data.commands[0].as<RoleCommand>();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->range, 100) << "a header with a negative range leaves the role without a header";
    EXPECT_EQ(role->targets.size(), 2u);
    EXPECT_EQ(role->rows.size(), 2u);
    EXPECT_GT(vars.findScreen("*inRole"), 0) << "#makeScr acts inside a role";

    // Removes the role stored above, so that the empty list below speaks for the second script
    // alone.
    data.commands.clear();
    EXPECT_EQ(LoggedBy([&] { EXPECT_TRUE(Read({"#role,100,$a", "#role,100,1"})); }), "");
    EXPECT_TRUE(data.commands.empty()) << "a script ending inside a role drops the role";
}

// Follows a pair through the lines that complete it, leave it pending or drop it. Halves without a
// partner vanish silently: the read succeeds and logs nothing.
TEST_F(Reader, ImagePairs) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<K> kinds;
        std::vector<size_t> sourceKeys;  // keyframes of the stored sources, in order
    };
    // A later keyframe at time 100; it may leave out the timing and action columns that the first
    // source line carries.
    const std::string imgSrc2 = "#imgSrc,100,0,0,0,10,10,1,1,N";
    // After "#setColorMap" a pending pair is no longer completed by ordinary commands, so in the
    // fifth case both commands are stored first and the image follows at the end of the script.
    // Another destination line, as in the sixth case, makes it completable again, and the image
    // comes before the "#setVal". Repeating an identical source line still adds a keyframe, hence
    // the 2 in the fourth case.
    const std::vector<Case> cases = {
        {"a destination without a source is dropped", {kImgDst, "#setVal,$a,1,"}, {K::setValue}, {}},
        {"a source without a destination is dropped",
         {kImgSrc, "#setColorMap", "#setVal,$a,1,"},
         {K::setValue},
         {}},
        {"a source left pending by #setColorMap takes the next source lines",
         {kImgSrc, "#setColorMap", imgSrc2, kImgDst},
         {K::image},
         {2}},
        {"a pair left pending by #setColorMap takes the next source and destination lines",
         {kImgSrc, kImgDst, "#setColorMap", kImgSrc, kImgDst},
         {K::image},
         {2}},
        {"a pair left pending by #setColorMap is not completed by the next command",
         {kImgSrc, kImgDst, "#setColorMap", "#setVal,$a,1,", "#sndStop,1"},
         {K::setValue, K::soundStop, K::image},
         {1}},
        {"a completing line after a later destination line stores it",
         {kImgSrc, kImgDst, "#setColorMap", kImgDst, "#setVal,$a,1,"},
         {K::image, K::setValue},
         {1}},
        {"a colour map line completes the pair",
         {kImgSrc, kImgDst, kColorMap, "#setColorMap"},
         {K::image},
         {1}},
        {"#applyCM does not complete the pair",
         {kImgSrc, kImgDst, "#applyCM,glow,T,0", kImgDst, "#sndStop,1"},
         {K::applyColorMap, K::image, K::soundStop},
         {1}},
        {"a number source with an image destination",
         {"#makeVar,$v,3", "#numSrc,0,0,0,0,100,10,10,1,N,@general,0,-,$v,R,F,F", kImgDst},
         {K::image},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.commands.clear();
        EXPECT_EQ(LoggedBy([&] { EXPECT_TRUE(Read(c.lines)); }), "");
        EXPECT_EQ(Kinds(), c.kinds);
        std::vector<size_t> keys;
        for (const CEffectCommand& command : data.commands) {
            // Commands that are not images yield null and are passed over, so keys ends up with
            // one entry per stored image.
            if (const EffectImagePair* pair = command.as<EffectImagePair>()) {
                keys.push_back(pair->source->mCommonData.size());
                EXPECT_NE(pair->destination, nullptr);
            }
        }
        EXPECT_EQ(keys, c.sourceKeys);
    }
}

// Two map lines closed by "#setColorMap" form one map with two keyframes. Three pairs follow; the
// final colour map line completes the third and then opens a map that nothing closes.
TEST_F(Reader, ActionsAndColourMaps) {
    ASSERT_TRUE(Read({kColorMap, "#imgColorMap,100,0,0,0,5,1,1,1,N,N,F,1", "#setColorMap",
                      "#imgSrc,0,0,0,0,10,10,1,1,N,@general,0,glow", kImgDst, kImgSrc, kImgDst,
                      "#imgSrc,0,0,0,0,10,10,1,1,N,@general,0,glow", kImgDst, kColorMap}));
    ASSERT_EQ(data.colors.colorData.size(), 1u) << "the map still open at the end is dropped";
    EXPECT_EQ(data.colors.colorData[0].mName, "tint");
    EXPECT_EQ(data.colors.colorData[0].mCommonData.size(), 2u);
    // The first and third pair name "glow", the second names none. Both entries are kept although
    // the names are equal.
    ASSERT_EQ(data.colors.actionData.size(), 2u) << "one action per stored pair whose source names one";
    EXPECT_EQ(data.colors.actionData[0].name, "glow");
    EXPECT_EQ(data.colors.actionData[1].name, "glow");
}

// These commands act on the stores during the read and leave the command list empty. A "#makeScr"
// with too few columns or an empty name is skipped without a message.
TEST_F(Reader, ReadTimeCommands) {
    EXPECT_EQ(LoggedBy([&] {
                  EXPECT_TRUE(Read({"#makeVar,$v,5", "#makeVar,v,7", "#makeScr,*tooFew,100",
                                    "#makeScr,,10,10,T", "#makeTimer,@t"}));
              }),
              "");
    EXPECT_TRUE(data.commands.empty());
    // "$v" and "v" declare the same name; the lookup finds the first one, so the value is 5 and
    // not 7.
    EXPECT_EQ(vars.getValue(vars.findVariable("$v")), 5) << "a second declaration is never found";
    EXPECT_THROW(vars.findScreen("*tooFew"), ErrUndeclaredVar) << "too few columns: ignored";
    // The first timer of a script gets the index right behind the built-in timings. It is looked
    // up without the "@".
    EXPECT_EQ(timings.findTiming("t"), timings.builtinCount());
}

TEST_F(Reader, LoadsFromTheResourceTable) {
    // Uses $credit, which neither the fixture nor the script declares, so the line is legal only
    // if load() declares the machine's internal variables before reading.
    const std::string good = testsupport::WriteFile("reader/effect.csv", "#setVal,$credit,$a,+,1,\n");
    const std::string empty = testsupport::WriteFile("reader/empty.csv", "");
    CDataList table;
    ASSERT_TRUE(table.LoadAll({{3, good, 0, -1, 0, 0}, {3, empty, 0, -1, 0, 0}}));
    // Both loads fail by their return value alone, with nothing logged, and come before the good
    // one; the single command checked afterwards shows that they left none behind.
    EXPECT_EQ(LoggedBy([&] {
                  EXPECT_FALSE(data.load(table, 1, timings, core)) << "an empty script";
                  EXPECT_FALSE(data.load(table, 7, timings, core)) << "no such entry";
              }),
              "");
    EXPECT_TRUE(data.load(table, 0, timings, core)) << "the internal variables are declared first";
    EXPECT_EQ(Kinds(), (std::vector<K>{K::setValue}));
    EXPECT_TRUE(core.stateExport.IsDeclared());
    table.ReleaseAll();
}

// A script that yields no command loads and draws nothing; the load says so at the script, once.
TEST_F(Reader, AScriptWithoutCommandsLoadsWithALineAtTheScript) {
    const struct {
        const char* what;
        std::string script;
        bool said;
    } kCases[] = {
        {"comments and unknown words", "; nothing yet\n#imgsrc,1\nhello\n", true},
        {"declarations only", "#makeVar,$x,0\n#makeScr,*w,8,8,T\n", true},
        {"one command", "#setVal,$credit,1,\n", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string path = testsupport::WriteFile("reader/quiet.csv", c.script);
        CDataList table;
        ASSERT_TRUE(table.LoadAll({{3, path, 0, -1, 0, 0}}));
        // A new machine and new effect data for each script, so neither commands nor variables of
        // the previous pass can influence the count.
        CSlotMachine machine;
        CEffectData loaded(machine.variables);
        // Collects the diagnostics themselves, so that the script's path can be checked as the
        // place of the message.
        kit::DiagnosticCollector log;
        EXPECT_TRUE(loaded.load(table, 0, timings, machine));
        const std::vector<kit::Diagnostic> said = log.Take();
        if (c.said) {
            // An assertion, because the next check reads said[0].
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(kit::FormatDiagnostic(said[0]),
                      path + ": 演出スクリプトからコマンドがひとつも読み込まれませんでした。画面には何も描かれません。");
        } else {
            EXPECT_TRUE(said.empty());
        }
        table.ReleaseAll();
    }
}

//--------------------------------------------------------------------------------------------
// The author's check of a machine
//--------------------------------------------------------------------------------------------
class EffectCheck : public ::testing::Test {
protected:
    // A one-reel machine in check/: reel file, strip, symbols and the given effect script.
    static std::string Machine(const std::string& script) {
        // "effect,4" is the position of effect.csv among the "#MainFile" lines of gameMain.act,
        // counted from 0. Reordering that list means changing the numbers in these files as well.
        testsupport::WriteFile("check/sys.csv", "#sysData,reelCha,1\n#sysData,effect,4\n");
        testsupport::WriteFile("check/reel.csv",
                               "#O,0,3,5,60,100\n#C,0,2,0,0,8,10\n#C,1,2,0,10,8,10\n#C,2,2,0,20,8,10\n"
                               "#C,3,2,0,30,8,10\n#C,4,2,0,40,8,10\n");
        render_test::WriteTga("check/symbols.tga", 8, 50, [](int, int y) { return uint32_t(y) * 0x050505; });
        // Sixty bytes, all zero except for the symbol numbers 0 to 4 at offsets 0, 12, 24, 36 and
        // 48.
        std::string strip(15 * 4, '\0');
        for (int j = 0; j < 5; ++j) strip[size_t(12 * j)] = char(j);
        testsupport::WriteFile("check/strip.bin", strip);
        testsupport::WriteFile("check/effect.csv", script);
        // Returns the path of the resource list, which is what CheckEffectScript takes; the other
        // files are reached through it.
        return testsupport::WriteFile("check/gameMain.act",
                                      "#MainFile,3,0,check/sys.csv\n#MainFile,3,0,check/reel.csv\n"
                                      "#MainFile,0,0,check/symbols.tga\n#MainFile,3,0,check/strip.bin\n"
                                      "#MainFile,3,0,check/effect.csv\n");
    }
};

// The check reports through its result and leaves the log empty, for good scripts and for faulty
// ones alike.
TEST_F(EffectCheck, AGoodScriptSaysWhatItHolds) {
    const std::string list = Machine(
        "#makeScr,*work,8,80,T\n#setVal,$credit,$credit,+,1,\n#TIMING,@reelStop[0],0\n#sndStop,1\n#"
        "TIMINGCLR\n" +
        kReelSrc +
        "\n#reelDst,*mainScr,-,0,0,8,30,255,Nearest,PMAAlpha,@general,-1,*work,0,0,0,20,8,30,0,8,2,-1,0\n");
    EffectScriptCheckResult result;
    EXPECT_EQ(LoggedBy([&] { result = CheckEffectScript(list); }), "");
    EXPECT_TRUE(result.diagnostics.empty());
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.resourcesOk);
    EXPECT_EQ(result.commandCount, 3u);
    // The script stores the image last, when it ends, yet the summary names it first: the kinds
    // are not listed in script order.
    EXPECT_EQ(result.summary, "ok: 3 commands (1 image, 1 setValue, 1 soundStop), 0 colour maps");
}

// The check collects what the game would log, each line at its place, and writes nothing.
TEST_F(EffectCheck, AnIllegalLineIsNamed) {
    struct Case {
        std::string script;
        std::string log;  // the diagnostics, as log.txt would have them
        std::string summary;
    };
    const std::vector<Case> cases = {
        {"#setVal,$credit,1,\n;comment\n#reelSrc,0,0,0,0,8,50,1,5,N,@general,0,-\n" + kImgDst + "\n",
         "check/effect.csv:4: Illegal CSV definition(Line:4) : #imgDst\n", "line 4 (#imgDst) is illegal"},
        {"#TIMING,@reelStop[1],0\n", "",
         "ok: 0 commands, 0 colour maps"},  // timings are looked up in the game
        {"\n#makeVar,$x,abc\n",
         "check/effect.csv:2: column 2 of #makeVar: \"abc\" is not a decimal integer in the 32-bit range\n",
         "line 2 (#makeVar) is illegal: a number column there is not a decimal integer in the 32-bit range"},
        {"", "check/gameMain.act:5: IndexNo: 4, Name: \"check/effect.csv\"が空か見つかりません。\n",
         "the effect script (IndexNo 4) is missing or empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string list = Machine(c.script);
        EffectScriptCheckResult result;
        EXPECT_EQ(LoggedBy([&] { result = CheckEffectScript(list); }), "");
        std::string log;
        for (const kit::Diagnostic& d : result.diagnostics) log += kit::FormatDiagnostic(d) + "\n";
        EXPECT_EQ(result.summary, c.summary);
        EXPECT_EQ(log, c.log);
        // The expected flag is derived from the summary: rfind with start 0 tests whether the text
        // begins with "ok".
        EXPECT_EQ(result.ok, c.summary.rfind("ok", 0) == 0);
    }
}

}  // namespace
