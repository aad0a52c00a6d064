// The reel-control test reads its keys itself; the key table of the app (app/KeyTable.h) lists
// them for the machine author. Each row's keys do what its text says, in its order ("next /
// previous": the first key steps forward).
#include <gtest/gtest.h>

#include <functional>

#include "ControlTestMachine.h"
#include "app/KeyTable.h"

namespace {

using controltest::TinyMachine;

class ControlTestKeys : public TinyMachine {};

TEST_F(ControlTestKeys, EveryRowOfTheTableDoesWhatItSays) {
    ASSERT_TRUE(Start());
    Frame();
    using Getter = std::function<int32_t()>;
    const Getter reel = [&] { return state->SelectedReel(); };
    const Getter press = [&] { return state->PressPositions()[static_cast<size_t>(state->SelectedReel())]; };
    const Getter order = [&] { return state->OrderIndex(); };
    const Getter flag = [&] { return state->FlagPosition(); };
    const struct {
        KeyAction action;
        Getter value;
        int32_t firstStep;  // what the first key adds; the second key takes it back
    } rows[] = {
        {KeyAction::kTestReel, reel, -1},
        {KeyAction::kTestPress, press, -1},
        {KeyAction::kTestOrder, order, +1},
        {KeyAction::kTestFlag, flag, +1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(KeyRowOf(row.action).does);
        Frame(KeyRowOf(row.action).keys[1]);  // away from 0, so that the first key's step does not wrap
        Frame(KeyRowOf(row.action).keys[1]);
        const int32_t before = row.value();
        Frame(KeyRowOf(row.action).keys[0]);
        EXPECT_EQ(row.value(), before + row.firstStep);
        Frame(KeyRowOf(row.action).keys[1]);
        EXPECT_EQ(row.value(), before);
    }
    EXPECT_EQ(Frame(KeyOf(KeyAction::kTestQuit)), kStateQuit);
}

}  // namespace
