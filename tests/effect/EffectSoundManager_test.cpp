// Sound requests: "#sndRing", "#sndStop" and "#sndVol" parsed and run, and the serving of the
// queues, checked against the headless backend's record of every sound call.
#include "effect/EffectSoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "EffectTestUtil.h"
#include "data/DataList.h"
#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "support/TestWorkDir.h"

namespace {

using effect_test::Cols;
using effect_test::LoggedBy;

std::string Le16(int v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string Le32(int v) { return Le16(v & 0xFFFF) + Le16((v >> 16) & 0xFFFF); }

// A mono 16-bit PCM WAV file of `ms` milliseconds of a square wave at 48 kHz.
std::string WavBytes(int ms) {
    constexpr int kRate = 48000;
    std::string data;
    for (int i = 0; i < kRate / 1000 * ms; ++i) data += Le16(i % 100 < 50 ? 8000 : -8000);
    return "RIFF" + Le32(36 + static_cast<int>(data.size())) + "WAVE" + "fmt " + Le32(16) + Le16(1) +
           Le16(1) + Le32(kRate) + Le32(kRate * 2) + Le16(2) + Le16(16) + "data" +
           Le32(static_cast<int>(data.size())) + data;
}

//--------------------------------------------------------------------------------------------
// Serving, on the headless backend
//--------------------------------------------------------------------------------------------

// A resource table with two sounds, IndexNo 0 "long" (3 s) and 1 "short" (100 ms), a timing
// store on a clock the test moves, and frames as the slot game runs them: the clock moves, the
// queues are served, the frame is presented (which is what advances the sounds).
class SoundServing : public ::testing::Test {
protected:
    static constexpr int32_t kLong = 0;
    static constexpr int32_t kShort = 1;

    SoundServing() : timings([this] { return counter; }) {}

    void SetUp() override {
        kit::headless::ResetOptions();
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
        const std::string longPath = testsupport::WriteFile("sounds/long.wav", WavBytes(3000));
        const std::string shortPath = testsupport::WriteFile("sounds/short.wav", WavBytes(100));
        ASSERT_TRUE(table.LoadAll({{1, longPath, 0, -1, 0, 0}, {1, shortPath, 0, -1, 0, 0}}));
        names[table.GetHandle(kLong)] = "long";
        names[table.GetHandle(kShort)] = "short";
        timings.init(3);
        timings.tick();
    }

    void TearDown() override {
        table.ReleaseAll();
        kit::KitEnd();
        kit::headless::ResetOptions();
        kit::SelectBackend(kit::Backend::Window);
    }

    // One frame dt ms after the last: the sound calls it made, as "op sound value". Each call
    // must name the IndexNo of its sound (the sound log shows it beside the handle).
    std::vector<std::string> Frame(int32_t dt = 17) {
        counter += dt;
        timings.tick();
        const size_t mark = kit::headless::SoundCalls().size();
        served = sounds.serve(timings, table);
        kit::PresentFrame();
        std::vector<std::string> calls;
        const auto& record = kit::headless::SoundCalls();
        for (size_t i = mark; i < record.size(); ++i) {
            EXPECT_EQ(table.GetHandle(static_cast<uint32_t>(record[i].indexNo)), record[i].handle)
                << record[i].op << " names IndexNo " << record[i].indexNo;
            const auto name = names.find(record[i].handle);
            calls.push_back(record[i].op + " " + (name == names.end() ? "?" : name->second) + " " +
                            std::to_string(record[i].value));
        }
        return calls;
    }

    // Runs frames until one makes calls (at most `limit`); its calls, and in `frames` how many
    // frames it took.
    std::vector<std::string> FramesUntilCalls(int limit, int* frames) {
        for (*frames = 1; *frames <= limit; ++*frames) {
            std::vector<std::string> calls = Frame();
            if (!calls.empty()) return calls;
        }
        return {};
    }

    using Calls = std::vector<std::string>;

    int32_t counter = 1000;
    CEffectTimingManager timings;
    CDataList table;
    CEffectSoundManager sounds;
    std::map<int32_t, std::string> names;  // handle -> sound name
    bool served = false;
};

// '#sndRing,0,@payout,200,200,F': waits for the payout, starts 200 ms into it and is stopped
// when the payout timing is cleared.
TEST_F(SoundServing, ARingStartsAtItsTimeAndStopsWhenItsTimingIsCleared) {
    sounds.queueRing({kLong, "@payout", 200, 200, 0, false});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(500), Calls{}) << "the payout is not running";
    ASSERT_EQ(sounds.ringRequests().size(), 1u);

    timings.fire(kTimingPayout);
    int frames = 0;
    EXPECT_EQ(FramesUntilCalls(30, &frames), (Calls{"stop long 0", "play long 1"}));
    EXPECT_EQ(frames, 12);  // 12 x 17 = 204 ms, the first frame at or past 200
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Frame(), Calls{});
    EXPECT_EQ(kit::IsSoundPlaying(table.GetHandle(kLong)), 1);

    timings.clear(kTimingPayout);
    EXPECT_EQ(Frame(), Calls{"stop long 0"});
    EXPECT_TRUE(sounds.ringRequests().empty());
    EXPECT_TRUE(served);
}

TEST_F(SoundServing, ARingWhoseTimingIsPastItsStartPlaysAtOnce) {
    timings.fire(kTimingPayout);
    Frame(5000);
    sounds.queueRing({kLong, "payout", 200, 200, 0, false});  // "@" is optional
    EXPECT_EQ(Frame(), (Calls{"stop long 0", "play long 1"}));
}

// '#sndRing,0,@payout,0,300,F': stopped 300 ms into the payout while it still plays.
TEST_F(SoundServing, ARingIsStoppedAtItsEndTime) {
    timings.fire(kTimingPayout);
    sounds.queueRing({kLong, "@payout", 0, 300, 0, false});
    EXPECT_EQ(Frame(), (Calls{"stop long 0", "play long 1"}));
    int frames = 0;
    EXPECT_EQ(FramesUntilCalls(30, &frames), Calls{"stop long 0"});
    EXPECT_EQ(timings.elapsed(kTimingPayout), 306);  // the first frame at or past 300
    EXPECT_TRUE(sounds.ringRequests().empty());
}

// With end = start a sound plays to its own end; its request is dropped then, without a stop.
TEST_F(SoundServing, ARingWithoutEndTimePlaysToItsEnd) {
    sounds.queueRing({kShort, "@general", 0, 0, 0, false});
    EXPECT_EQ(Frame(), (Calls{"stop short 0", "play short 1"}));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Frame(), Calls{});
    EXPECT_EQ(kit::IsSoundPlaying(table.GetHandle(kShort)), 0);
    EXPECT_TRUE(sounds.ringRequests().empty());
}

// '#sndRing,0,@general,0,0,T,1500': loops from 1500 ms for as long as its timing runs.
TEST_F(SoundServing, ALoopingRingSetsItsLoopStartAndKeepsPlaying) {
    sounds.queueRing({kLong, "@general", 0, 0, 1500, true});
    EXPECT_EQ(Frame(), (Calls{"stop long 0", "loopStart long 1500", "play long 3"}));
    for (int i = 0; i < 300; ++i) ASSERT_EQ(Frame(), Calls{}) << "frame " << i;  // 5 s, past the 3 s sound
    EXPECT_EQ(kit::IsSoundPlaying(table.GetHandle(kLong)), 1);
    EXPECT_EQ(sounds.ringRequests().size(), 1u);
}

// '#sndVol,0,@payout,100,5000,-10000': at 100 ms into the payout, volume 5000 and full left.
TEST_F(SoundServing, AVolumeRequestWaitsForItsTimeAndSetsPanThenVolume) {
    sounds.queueVolume({kLong, "@payout", 100, 5000, -10000});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), Calls{});
    timings.fire(kTimingPayout);
    int frames = 0;
    EXPECT_EQ(FramesUntilCalls(30, &frames), (Calls{"pan long -10000", "volume long 5000"}));
    EXPECT_EQ(frames, 6);  // 102 ms
    EXPECT_TRUE(sounds.volumeRequests().empty());
}

// Stops first, then rings, then volumes, each queue oldest first.
TEST_F(SoundServing, QueuesAreServedStopsRingsVolumes) {
    sounds.queueVolume({kShort, "@general", 0, 7000, 0});
    sounds.queueRing({kLong, "@general", 0, 0, 0, false});
    sounds.queueRing({kShort, "@general", 0, 0, 0, false});
    sounds.queueStop(kShort);
    sounds.queueStop(kLong);
    EXPECT_EQ(Frame(), (Calls{"stop short 0", "stop long 0", "stop long 0", "play long 1", "stop short 0",
                              "play short 1", "pan short 0", "volume short 7000"}));
    EXPECT_TRUE(sounds.stopRequests().empty());
    EXPECT_TRUE(sounds.volumeRequests().empty());
    EXPECT_EQ(sounds.ringRequests().size(), 2u);
}

// A data id without a sound writes the error line in every frame; the failing request stays
// queued, and so do the requests behind it and in the later queues.
TEST_F(SoundServing, AMissingSoundIsReportedEveryFrameAndHoldsUpTheQueues) {
    struct Case {
        const char* name;
        std::function<void(CEffectSoundManager&)> queue;
        std::string log;
    };
    const std::vector<Case> cases = {
        {"stop", [](CEffectSoundManager& s) { s.queueStop(999); },
         "Sound Error - DataID: 999 / handle: -1\n"},
        {"ring",
         [](CEffectSoundManager& s) {
             s.queueRing({999, "@general", 0, 0, 0, false});
         },
         "Sound Error - DataID: 999 / handle: -1\n"},
        {"negative id",
         [](CEffectSoundManager& s) {
             s.queueRing({-1, "@general", 0, 0, 0, false});
         },
         "Sound Error - DataID: -1 / handle: -1\n"},
        {"volume",
         [](CEffectSoundManager& s) {
             s.queueVolume({999, "@general", 0, 5000, 0});
         },
         "Sound Error - DataID: 999 / handle: -1\n"},
        {"unknown timing",
         [](CEffectSoundManager& s) {
             s.queueRing({kLong, "@nosuch", 0, 0, 0, false});
         },
         "Invalid Effect Variable name: \"Time: @nosuch\" has called.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds = CEffectSoundManager{};
        c.queue(sounds);
        sounds.queueVolume({kShort, "@general", 0, 100, 0});  // behind it
        for (int i = 0; i < 3; ++i) {
            Calls calls;
            EXPECT_EQ(LoggedBy([&] { calls = Frame(); }), c.log);
            EXPECT_EQ(calls, Calls{});
            EXPECT_FALSE(served);
        }
        EXPECT_FALSE(sounds.volumeRequests().empty());
    }
}

// The stop list is emptied only when every stop in it was served: a failing stop keeps the ones
// before it queued, and they are made again in the next frame.
TEST_F(SoundServing, AFailingStopKeepsTheStopsServedBeforeIt) {
    sounds.queueStop(kLong);
    sounds.queueStop(999);
    for (int i = 0; i < 2; ++i) {
        Calls calls;
        EXPECT_EQ(LoggedBy([&] { calls = Frame(); }), "Sound Error - DataID: 999 / handle: -1\n");
        EXPECT_EQ(calls, Calls{"stop long 0"});
        EXPECT_EQ(sounds.stopRequests(), (std::vector<int32_t>{kLong, 999}));
    }
}

// The IndexNo is named only while a request is served: a sound call made afterwards names none.
TEST_F(SoundServing, CallsOutsideTheServingNameNoIndexNo) {
    sounds.queueRing({kShort, "@general", 0, 0, 0, false});
    ASSERT_EQ(Frame(), (Calls{"stop short 0", "play short 1"}));
    kit::StopSound(table.GetHandle(kShort));
    ASSERT_FALSE(kit::headless::SoundCalls().empty());
    EXPECT_EQ(kit::headless::SoundCalls().back().op, "stop");
    EXPECT_EQ(kit::headless::SoundCalls().back().indexNo, -1);
}

// A ring whose timing never runs waits indefinitely.
TEST_F(SoundServing, ARequestWaitsForATimingThatNeverRuns) {
    sounds.queueRing({kLong, "@payout", 0, 0, 0, false});
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Frame(100), Calls{});
    EXPECT_EQ(sounds.ringRequests().size(), 1u);
    EXPECT_TRUE(served);
}

//--------------------------------------------------------------------------------------------
// The commands
//--------------------------------------------------------------------------------------------
class SoundCommands : public ::testing::Test {
protected:
    SoundCommands() : vars(1u) {
        vars.makeVariable("id", 12);
        vars.makeVariable("s", 200);
    }

    CEffectVarManager vars;
    CEffectSoundManager sounds;
};

// Operands are read when the command fires, not when the request is served.
TEST_F(SoundCommands, RunCapturesTheOperandsWhenTheCommandFires) {
    SoundRingCommand ring;
    ASSERT_TRUE(ring.parse(Cols("#sndRing,$id,@payout,$s,1200,T,$s"), vars));
    SoundVolumeCommand volume;
    ASSERT_TRUE(volume.parse(Cols("#sndVol,$id,payout,$s,5000,-10000"), vars));
    SoundStopCommand stop;
    ASSERT_TRUE(stop.parse(Cols("#sndStop,$id"), vars));
    EXPECT_TRUE(ring.run(vars, sounds));
    EXPECT_TRUE(volume.run(vars, sounds));
    EXPECT_TRUE(stop.run(vars, sounds));
    vars.setVariable("id", 13);
    vars.setVariable("s", 300);
    EXPECT_TRUE(ring.run(vars, sounds));

    ASSERT_EQ(sounds.ringRequests().size(), 2u);
    const SoundRingRequest& first = sounds.ringRequests().front();
    EXPECT_EQ(first.dataId, 12);
    EXPECT_EQ(first.timingName, "@payout");
    EXPECT_EQ(first.start, 200);
    EXPECT_EQ(first.end, 1200);
    EXPECT_EQ(first.loopStart, 200);
    EXPECT_TRUE(first.loop);
    EXPECT_FALSE(first.started);
    EXPECT_EQ(sounds.ringRequests().back().dataId, 13);
    EXPECT_EQ(sounds.ringRequests().back().start, 300);

    ASSERT_EQ(sounds.volumeRequests().size(), 1u);
    const SoundVolumeRequest& v = sounds.volumeRequests().front();
    EXPECT_EQ(v.dataId, 12);
    EXPECT_EQ(v.timingName, "payout");
    EXPECT_EQ(v.start, 200);
    EXPECT_EQ(v.volume, 5000);
    EXPECT_EQ(v.pan, -10000);
    EXPECT_EQ(sounds.stopRequests(), std::vector<int32_t>{12});
}

TEST_F(SoundCommands, TheLoopStartIsZeroUnlessTheLoopColumnIsT) {
    SoundRingCommand ring;
    ASSERT_TRUE(ring.parse(Cols("#sndRing,12,@payout,0,0,t,500"), vars));
    EXPECT_FALSE(ring.loop);
    EXPECT_TRUE(ring.run(vars, sounds));
    EXPECT_EQ(sounds.ringRequests().front().loopStart, 0);
    EXPECT_FALSE(sounds.ringRequests().front().loop);
}

TEST_F(SoundCommands, IllegalLines) {
    struct Case {
        std::string line;
        std::string log;
    };
    const std::vector<Case> cases = {
        {"#sndRing,12,@payout,0,0", ""},
        {"#sndRing,12,@payout,0,0,T", ""},
        {"#sndRing,$nosuch,@payout,0,0,F", "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
        {"#sndRing,12,@payout,x,0,F",
         "Invalid Effect Variable name: \"Variable Updating - x\" has called.\n"},
        {"#sndRing,12,@payout,0,,F", "Invalid Effect Variable name: \"Variable Updating - \" has called.\n"},
        {"#sndRing,12,@payout,0,0,T,-", "\"-\" is not a decimal integer in the 32-bit range\n"},  // its own parser catches it
        {"#sndRing,12,@payout,0,99999999999,F", "\"99999999999\" is not a decimal integer in the 32-bit range\n"},
        {"#sndStop", ""},
        {"#sndStop,$nosuch", "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
        {"#sndVol,12,@payout,0,5000", ""},
        {"#sndVol,12,@payout,0,$nosuch,0", "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<std::string> columns = Cols(c.line);
        bool ok = true;
        EXPECT_EQ(LoggedBy([&] {
                      if (columns[0] == "#sndRing") ok = SoundRingCommand{}.parse(columns, vars);
                      if (columns[0] == "#sndStop") ok = SoundStopCommand{}.parse(columns, vars);
                      if (columns[0] == "#sndVol") ok = SoundVolumeCommand{}.parse(columns, vars);
                  }),
                  c.log);
        EXPECT_FALSE(ok);
    }
}

// "#sndStop" and "#sndVol" leave a literal that is not a 32-bit decimal to the reader.
TEST_F(SoundCommands, StopAndVolumeLeaveBadNumbersToTheReader) {
    EXPECT_THROW(SoundStopCommand{}.parse(Cols("#sndStop,-"), vars), std::logic_error);
    EXPECT_THROW(SoundVolumeCommand{}.parse(Cols("#sndVol,12,@payout,0,5000,99999999999"), vars),
                 std::logic_error);
}

TEST_F(SoundCommands, ABadSlotIsReportedAndQueuesNothing) {
    SoundRingCommand ring;
    ASSERT_TRUE(ring.parse(Cols("#sndRing,12,@payout,0,0,F"), vars));
    ring.end = 9999;
    SoundVolumeCommand volume;
    ASSERT_TRUE(volume.parse(Cols("#sndVol,12,@payout,0,5000,0"), vars));
    volume.pan = 9999;
    SoundStopCommand stop;
    stop.dataId = -1;
    const std::string log = "Invalid Effect Variable name: \"id: 9999\" has called.\n";
    EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(ring.run(vars, sounds)); }), log);
    EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(volume.run(vars, sounds)); }), log);
    EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(stop.run(vars, sounds)); }),
              "Invalid Effect Variable name: \"id: -1\" has called.\n");
    EXPECT_TRUE(sounds.ringRequests().empty());
    EXPECT_TRUE(sounds.volumeRequests().empty());
    EXPECT_TRUE(sounds.stopRequests().empty());
}

}  // namespace
