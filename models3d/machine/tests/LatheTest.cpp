// The machining centre's sizes, spec.ini, travel limits, pockets and doors.
#include "models3d/machine/Lathe.h"
#include "models3d/machine/tests/TempFolder.h"

#include "common/AppGlobals.h"
#include "platform/DiagnosticLog.h"
#include "state/ControllerGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A machine that reads spec.ini from a test folder.
struct SpecMachine {
    // The spec is written before the folder is handed to the machine and the size is chosen, so it
    // is in place whichever of those calls reads it. With a null spec the folder stays without
    // one.
    explicit SpecMachine(const TempFolder& folder, const char* spec = nullptr) {
        if (spec) folder.File("Model/spec.ini", spec);
        machine.SetProgramFolder(folder.Path());
        // Index 3 is the size the cases below take as their base: without a spec it gives 800 x
        // 400 x 350.
        machine.SetMachineSize(3);
    }
    CLathe machine;
};

}  // namespace

TEST(LatheSizes, SpecIni) {
    std::vector<std::string> log;
    const kt::DiagnosticSink saved = kt::SetDiagnosticSink([&](const std::string& line) { log.push_back(line); });
    const struct {
        const char* spec;  // null: no file
        double size[3], xMin, xMax, refX;
    } cases[] = {
        {nullptr, {800, 400, 350}, -780, 20, 0},
        {"[GENERAL]\nXSIZE=500\n", {500, 400, 350}, -780, 20, 0},
        {"[GENERAL]\nORGX=100\nREFX=5\n", {800, 400, 350}, -680, 120, 105},
        {"[GENERAL]\nXSIZE=600\nYSIZE=abc\nZSIZE= 300 \n", {600, 400, 300}, -780, 20, 0},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        SpecMachine m(folder, c.spec);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m.machine.m_size[i], c.size[i]) << (c.spec ? c.spec : "none");
        // ORGX moves both limits and the reference together: with 100, -780 becomes -680, 20
        // becomes 120 and REFX=5 ends at 105. XSIZE alone leaves the travel where it was.
        EXPECT_EQ(m.machine.m_travelMin[0], c.xMin);
        EXPECT_EQ(m.machine.m_travelMax[0], c.xMax);
        EXPECT_EQ(m.machine.m_reference[0], c.refX);
        // The hose thickness follows the Y size, here 400 / 40 = 10, so a change to that size also
        // reaches the hose.
        EXPECT_FLOAT_EQ(m.machine.m_hose1.m_segmentRadius, float(c.size[1] / 40.0));
    }
    // One line for four machines: the absent file, the absent keys and the blanks around 300 pass
    // silently, and just the value that is no number is reported.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("YSIZE=abc"), std::string::npos);
    kt::SetDiagnosticSink(saved);
}

TEST(LatheSizes, SizeIndexIsKeptAndSetsTheTable) {
    TempFolder folder;
    CLathe machine;
    machine.SetProgramFolder(folder.Path());
    machine.SetMachineSize(1);
    EXPECT_EQ(machine.m_machineSizeIndex, 1);
    EXPECT_EQ(machine.m_size[0], 450);
    EXPECT_EQ(machine.m_worktable.m_tableLength, 450);
    // Index 9 is refused as a whole. Index, size and the values derived from them stay those of
    // index 1, so they keep matching each other.
    machine.SetMachineSize(9);
    EXPECT_EQ(machine.m_machineSizeIndex, 1);
    EXPECT_EQ(machine.m_size[0], 450);
    EXPECT_EQ(machine.m_armSpan, 385);
    EXPECT_EQ(machine.m_carouselX, 360);
}

TEST(LatheLimits, TravelChecksByMachineKind) {
    TempFolder folder;
    SpecMachine m(folder);
    // The machine kind is shared by the whole process, so it is put back before later tests can
    // see it.
    const int savedKind = GetCurrentMachineKind();
    const struct {
        int kind;
        double p;
        int result, flag, hncFlag;
    } cases[] = {
        {6, 20.00005, 0, 0, 0}, {6, 20.0002, 1, 1, 0}, {1, -780.0002, -1, 1, 0},
        {8, 20.0002, 1, 0, 1},  {4, 5000.0, 0, 0, 0},  {0, -5000.0, 0, 0, 0},
    };
    // The result names the side passed: 1 above 20, -1 below -780. 20.00005 still passes and
    // 20.0002 does not, so a tiny overshoot is tolerated. Kind 8 raises its own flag in place of
    // the common one, and kinds 4 and 0 accept even 5000 on X.
    for (const auto& c : cases) {
        SetCurrentMachineKind(c.kind);
        // Both flags start at zero, so a flag seen below was raised by this case and not left by
        // the one before.
        g_OverTravel = 0;
        g_HncOverTravel = 0;
        EXPECT_EQ(m.machine.CheckTravelX(c.p), c.result) << c.kind << " " << c.p;
        EXPECT_EQ(g_OverTravel.load(), c.flag);
        EXPECT_EQ(g_HncOverTravel.load(), c.hncFlag);
    }
    // Kind 4 was not limited on X above, yet Z is still checked for it.
    SetCurrentMachineKind(4);
    EXPECT_EQ(m.machine.CheckTravelZ(-330.001), -1);
    EXPECT_EQ(g_OverTravel.load(), 1);
    EXPECT_EQ(m.machine.CheckTravelY(0), 0);
    // A check that passes clears the flag again, so it tells the outcome of the latest check and
    // not that of an earlier one.
    EXPECT_EQ(g_OverTravel.load(), 0);
    SetCurrentMachineKind(savedKind);
    // The second argument selects the limit: 2 trips at 70.001 and 7 at -380.001, while 3 does not
    // trip even at -1e9.
    EXPECT_TRUE(m.machine.IsOverOuterLimit(70.001, 2));
    EXPECT_TRUE(m.machine.IsOverOuterLimit(-380.001, 7));
    EXPECT_FALSE(m.machine.IsOverOuterLimit(-1e9, 3));
    EXPECT_TRUE(m.machine.IsBelowTableBottom(-350.001));
    double p[3] = {0, 0, 0};
    // Machine zero lies half the X size (800 / 2 = 400) and the full Z size (350) from the table's
    // origin. Both conversions overwrite the array, so the second call starts from the result of
    // the first.
    m.machine.MachineToTable(p);
    EXPECT_EQ(p[0], 400);
    EXPECT_EQ(p[2], 350);
    m.machine.TableToMachine(p);
    EXPECT_EQ(p[0], 0);
}

TEST(LatheMagazine, PocketPlaces) {
    EXPECT_EQ(CLathe::PocketPlace(23, 1.0, 0), 23.0);
    EXPECT_EQ(CLathe::PocketPlace(0, 1.0, 0), 0.0);
    // Going from 1.0 to 2.0 in the second argument moves pocket 0 back by one place. It wraps to
    // 23 or to 11, depending on the last argument, which fits 24 and 12 places.
    EXPECT_EQ(CLathe::PocketPlace(0, 2.0, 0), 23.0);
    EXPECT_EQ(CLathe::PocketPlace(0, 2.0, 1), 11.0);
    TempFolder folder;
    SpecMachine m(folder);
    // The pocket at the change position, lowered all the way, stands upright under the carousel.
    CLathe::PocketPose pose = m.machine.PocketPlacement(0, 1.0, 4, 0);
    EXPECT_EQ(pose.centre[0], 410);
    EXPECT_EQ(pose.centre[1], 750);
    EXPECT_EQ(pose.offset[1], -360);
    EXPECT_EQ(pose.turn, 0);
    // With 24 places 15 degrees apart, pocket 6 is the one at 6 x 15 = 90 degrees.
    pose = m.machine.PocketPlacement(6, 1.0, 4, 0);  // 90 degrees round: lying, not lowered
    EXPECT_NEAR(pose.offset[1], 0, 1e-9);
    EXPECT_NEAR(pose.offset[2], -360, 1e-9);
    EXPECT_EQ(pose.turn, 90);
    pose = m.machine.PocketPlacement(3, 1.0, 0, 1);
    EXPECT_NEAR(pose.offset[0], -223, 1e-9);
    EXPECT_EQ(pose.centre[0], -780);
}

TEST(LatheDoors, StepsBothWays) {
    CLathe m;
    EXPECT_EQ(m.m_doorOpening, 1);
    // A braced list is evaluated from left to right, so the entries are the first and the second
    // step. The door starts fully open at 1 and needs two steps; true means that the end is
    // reached.
    const std::vector<bool> closing = {m.CloseDoorStep(), m.CloseDoorStep()};
    EXPECT_EQ(closing, (std::vector<bool>{false, true}));
    EXPECT_EQ(m.m_doorOpening, 0);
    EXPECT_EQ(m.m_doorClosed, 1);
    // One more step on a closed door answers true again and does not push the opening below 0: two
    // steps still open it fully.
    EXPECT_TRUE(m.CloseDoorStep());
    const std::vector<bool> opening = {m.OpenDoorStep(), m.OpenDoorStep()};
    EXPECT_EQ(opening, (std::vector<bool>{false, true}));
    EXPECT_EQ(m.m_doorOpening, 1);
    EXPECT_EQ(m.m_doorClosed, 0);
}
