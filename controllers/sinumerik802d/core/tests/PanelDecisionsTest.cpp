// The 802D NC START checks in their order and what a jog key event does.
#include "controllers/sinumerik802d/core/Panel802DDecisions.h"

#include <gtest/gtest.h>

namespace {

using Step = Cycle802DStep;

// The cases start from conditions that pass all the checks, so the named change alone decides the
// result. Rows that raise two conditions at once pin which check comes first: with a probe mounted
// and the static display on, the answer must be DisplayMode.
TEST(Cycle802DStart, ChecksInTheirOrder) {
    Cycle802DConditions ready;
    // The baseline is AUTO (mode 1) with X, Y and Z referenced, and the "ready" row proves that it
    // reaches StartAuto. If a new condition blocked it by default, rows expecting StartAuto would
    // fail first.
    ready.mode = 1;
    ready.referenced = {1, 1, 1};
    struct {
        const char* name;
        // A lambda without captures converts to a plain function pointer, which lets the table
        // hold the changes directly. A lambda that captures something would not compile here.
        void (*change)(Cycle802DConditions&);
        Step step;
    } cases[] = {
        {"ready", [](Cycle802DConditions&) {}, Step::StartAuto},
        {"running first", [](Cycle802DConditions& c) { c.running = c.staticDisplay = c.probeMounted = true; }, Step::Running},
        {"display before probe", [](Cycle802DConditions& c) { c.staticDisplay = c.probeMounted = true; }, Step::DisplayMode},
        {"probe before edge finder", [](Cycle802DConditions& c) { c.probeMounted = c.edgeFinderMounted = true; }, Step::ProbeMounted},
        {"edge finder before references", [](Cycle802DConditions& c) { c.edgeFinderMounted = true; c.referenced = {}; }, Step::EdgeFinder},
        {"X", [](Cycle802DConditions& c) { c.referenced = {0, 0, 0}; }, Step::XNotReferenced},
        {"only Y", [](Cycle802DConditions& c) { c.referenced = {1, 0, 1}; }, Step::YNotReferenced},
        {"Z", [](Cycle802DConditions& c) { c.referenced = {1, 1, 0}; }, Step::ZNotReferenced},
        {"JOG", [](Cycle802DConditions& c) { c.mode = 0; }, Step::WrongMode},
        {"MDA needs no references", [](Cycle802DConditions& c) { c.mode = 3; c.referenced = {}; c.machineLocked = c.doorOpen = true; }, Step::RunMda},
        {"locked", [](Cycle802DConditions& c) { c.machineLocked = c.doorOpen = true; }, Step::MachineLocked},
        {"door open", [](Cycle802DConditions& c) { c.doorOpen = true; }, Step::DoorOpen},
        {"door open, single block", [](Cycle802DConditions& c) { c.doorOpen = c.singleBlock = true; }, Step::StartAuto},
        {"door open, check off", [](Cycle802DConditions& c) { c.doorOpen = c.doorOverride = true; }, Step::StartAuto},
        {"door before the program", [](Cycle802DConditions& c) { c.doorOpen = c.noProgram = true; }, Step::DoorOpen},
        {"no program", [](Cycle802DConditions& c) { c.noProgram = true; }, Step::NoProgram},
        {"MDA needs no program", [](Cycle802DConditions& c) { c.mode = 3; c.noProgram = true; }, Step::RunMda},
    };
    for (const auto& c : cases) {
        // A fresh copy per row keeps one row's change from leaking into the next.
        Cycle802DConditions conditions = ready;
        c.change(conditions);
        EXPECT_EQ(Decide802DCycleStart(conditions), c.step) << c.name;
    }
}

// Distances are expected in thousandths of the 0.5 and 0.1 passed below, so a plain jog is 500 and
// an increment 100. The random value stretches a plain jog between one and two distances: 16383 of
// 32767 gives 500 + 249.99, truncated to 749, and direction 1 makes it negative.
TEST(Jog802D, StepsIncrementsAndReferenceReturns) {
    using A = Jog802DAction;
    struct {
        int direction, axis, mode, subMode;
        bool rapid;
        int random;
        bool blocked;
        A::Kind kind;
        int distance;
    } cases[] = {
        {0, 0, 0, 0, false, 0, false, A::Move, 500},          // one jog distance (0.5 mm)
        {0, 0, 0, 0, false, 32767, false, A::Move, 1000},     // two
        {1, 1, 0, 0, false, 16383, false, A::Move, -749},     // truncated, not rounded
        {0, 2, 0, 0, true, 0, false, A::Move, 5000},          // rapid: ten times
        {1, 2, 0, 0, true, 0, false, A::Move, -5000},
        {0, 0, 0, 1, true, 0, false, A::Move, 100},           // VAR: the increment, rapid or not
        {1, 0, 0, 1, false, 0, false, A::Move, -100},
        {0, 1, 0, 2, false, 0, false, A::Reference, 0},       // Ref plus: reference return
        {1, 1, 0, 2, false, 0, false, A::Move, -500},         // Ref minus jogs
        {0, 4, 0, 2, false, 0, false, A::None, 0},
        {0, 0, 1, 0, false, 0, false, A::WrongMode, 0},
        {1, 0, 3, 0, false, 0, false, A::WrongMode, 0},
        {0, 0, 0, 0, false, 0, true, A::None, 0},             // emergency stop or locked
        {2, 0, 0, 0, false, 0, false, A::None, 0},
    };
    for (const auto& c : cases) {
        const A a = Decide802DJog(c.direction, c.axis, c.mode, c.subMode, c.rapid, 0.5, 0.1, c.random, c.blocked);
        EXPECT_EQ(a.kind, c.kind) << c.direction << " " << c.axis << " mode " << c.mode << "/" << c.subMode;
        // The distance counts only for a move. The zeros in the other rows are fillers and are not
        // compared.
        if (c.kind == A::Move) {
            EXPECT_EQ(a.distance, c.distance) << c.direction << " " << c.axis;
        }
        // None and WrongMode rows leave the axis unchecked, since no axis is to be moved.
        if (c.kind == A::Move || c.kind == A::Reference) {
            EXPECT_EQ(a.axis, c.axis);
        }
    }
}

TEST(Jog802D, KeysToDirectionAndAxis) {
    // Each pair is direction (0 plus, 1 minus) and axis. Keys 0 to 5 name their axis themselves,
    // while 6 and 7 take the selected axis, here 1, so they expect {0, 1} and {1, 1}.
    const int want[8][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}, {0, 1}, {1, 1}};
    for (int key = 0; key < 8; ++key) {
        // Starting from -1, which no expected pair contains, exposes an output that was left
        // unwritten.
        int direction = -1, axis = -1;
        ASSERT_TRUE(JogKeyMove(key, 1, direction, axis)) << key;
        EXPECT_EQ(direction, want[key][0]) << key;
        EXPECT_EQ(axis, want[key][1]) << key;
    }
    int direction = 0, axis = 0;
    EXPECT_FALSE(JogKeyMove(6, 5, direction, axis)) << "only X, Y, Z can be the selected axis";
    // Key 8 is just past the last jog key and is refused even though axis 0 could be selected.
    EXPECT_FALSE(JogKeyMove(8, 0, direction, axis));
}

}  // namespace
