// The order of the NC START checks: each row sets up one situation and names the first check
// that must stop it.
#include "controllers/sinumerik802s/core/SinumerikCycleStart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The baseline in which no check fails: Auto mode, all three axes referenced and a program loaded.
// The fields not set here keep the defaults of CycleStartConditions, and the rows count on those
// not stopping the start.
CycleStartConditions ReadyAuto() {
    CycleStartConditions c;
    c.powerOn = true;
    c.machineEnabled = true;
    c.mode = 1;
    c.referenced = {1, 1, 1};
    c.hasProgram = true;
    return c;
}

// One situation: change alters the ready conditions in place, and what is the text printed when
// the row fails.
struct Row {
    const char* what;
    std::function<void(CycleStartConditions&)> change;
    CycleStartStep expected;
};

// Many rows break two conditions at once, which is what pins the order. With both the probe and
// the edge finder mounted the answer must be ProbeMounted, so swapping those two checks fails that
// row. Rows with a single change show that the check works by itself.
TEST(CycleStart, TheFirstFailedCheckDecides) {
    using S = CycleStartStep;
    // In the rows mode 0 is Jog, 1 is Auto and 3 is MDA; referenced holds X, Y and Z in that
    // order.
    const Row rows[] = {
        {"ready in Auto", [](auto&) {}, S::StartAuto},
        {"power off beats everything", [](auto& c) { c.powerOn = false, c.running = true, c.mode = 0; }, S::PowerOff},
        {"a run going only empties the pane", [](auto& c) { c.running = true, c.staticDisplay = true; }, S::Running},
        {"display mode before the probe", [](auto& c) { c.staticDisplay = true, c.probeMounted = true; }, S::DisplayMode},
        {"probe before the edge finder", [](auto& c) { c.probeMounted = true, c.edgeFinderMounted = true; }, S::ProbeMounted},
        {"edge finder before the enable", [](auto& c) { c.edgeFinderMounted = true, c.machineEnabled = false; }, S::EdgeFinder},
        {"no enable is silent, before the mode", [](auto& c) { c.machineEnabled = false, c.mode = 0; }, S::NotEnabled},
        {"Jog asks for Auto or MDA", [](auto& c) { c.mode = 0; }, S::WrongMode},
        {"X missing", [](auto& c) { c.referenced = {0, 0, 0}; }, S::XNotReferenced},
        {"X ok, Y missing", [](auto& c) { c.referenced = {1, 0, 0}; }, S::YNotReferenced},
        {"only Z missing", [](auto& c) { c.referenced = {1, 1, 0}; }, S::ZNotReferenced},
        {"MDA needs no reference", [](auto& c) { c.mode = 3, c.referenced = {0, 0, 0}; }, S::RunMda},
        {"Auto without a program", [](auto& c) { c.hasProgram = false, c.doorOpen = c.doorCheck = true; }, S::NoProgram},
        {"reference before the program", [](auto& c) { c.hasProgram = false, c.referenced = {1, 1, 0}; }, S::ZNotReferenced},
        {"MDA needs no program", [](auto& c) { c.mode = 3, c.hasProgram = false; }, S::RunMda},
        {"door open with the check on", [](auto& c) { c.doorOpen = true, c.doorCheck = true; }, S::DoorOpen},
        {"door open, single block on, starts", [](auto& c) { c.doorOpen = c.doorCheck = c.singleBlock = true; }, S::StartAuto},
        {"door open without the check starts", [](auto& c) { c.doorOpen = true; }, S::StartAuto},
        {"reference before the door", [](auto& c) { c.doorOpen = c.doorCheck = true, c.referenced = {1, 0, 1}; },
         S::YNotReferenced},
    };
    // The rows don't depend on each other, and EXPECT lets the remaining ones run after a failure.
    for (const Row& row : rows) {
        // Built anew for each row, so that no change carries over into the next.
        CycleStartConditions c = ReadyAuto();
        row.change(c);
        // Compared as int, so a failure prints the numbers of the two steps beside the row's text.
        EXPECT_EQ(int(DecideCycleStart(c)), int(row.expected)) << row.what;
    }
}

}  // namespace
