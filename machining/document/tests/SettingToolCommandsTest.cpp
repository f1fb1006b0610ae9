/*
 * Checks the select commands for the stick and the edge finder, and the helpers that pick keys,
 * take over a clamping choice and work out contact. The helpers are called directly with tables of
 * cases. The commands run through FakeCommands: a case sets answers and hits, calls the handler,
 * then reads the recorded messages and the changed tools. What is mounted lives in two globals
 * that outlive each FakeCommands, so those tests use Mounted to clear them.
 */
#include "machining/document/SettingToolCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Dialog answers and test results set by the case; everything shown is recorded as section/key.
struct FakeCommands : CSettingToolCommands {
    CMillingRefStick stick;
    CMillingInsertBlock feeler;
    CMillEdgeFinder finder;
    int stickAnswer = 1, chosenStick = 2, chosenFeeler = 4;
    int finderAnswer = 1, chosenFinder = 1;
    bool cutter = false;
    int stickHit = 0, finderHit = 0, side = 2, fit = 1;
    std::vector<std::string> outputs, boxes, status;
    int redraws = 0;

    // The base is constructed before these members, so here they can only be bound or have their
    // address taken, not read.
    FakeCommands() : CSettingToolCommands(stick, feeler, finder) {}
    // Both choices are written before the answer is returned, so a refused dialog (answer 0) still
    // hands back numbers.
    int ChooseStick(int& s, int& f) override { return s = chosenStick, f = chosenFeeler, stickAnswer; }
    int ChooseEdgeFinder(int& i) override { return i = chosenFinder, finderAnswer; }
    bool CutterInSpindle() const override { return cutter; }
    int TestStick() override { return stickHit; }
    int TestFinder() override { return finderHit; }
    int StickSide() override { return side; }
    int FeelerFit(int) override { return fit; }
    void Output(int kind, int level, const std::string& t) override {
        outputs.push_back(std::to_string(kind) + ":" + std::to_string(level) + ":" + t);
    }
    void Box(const std::string& t) override { boxes.push_back(t); }
    void Status(const std::string& t) override { status.push_back(t); }
    void Redraw() override { ++redraws; }
    std::string Text(const char* s, const char* k) const override { return std::string(s) + "/" + k; }
};

struct Mounted : ::testing::Test {
    // A flag left set would turn the next select into an unmount or a refusal.
    void SetUp() override { g_RefStickMounted = 0, g_EdgeFinderMounted = 0; }
    void TearDown() override { SetUp(); }
};

TEST(SettingTools, ConcentricityKeysAtTheirBounds) {
    // Each bound belongs to the range above it: 0.0199 still gives X1, 0.02 gives X10. After a
    // jump, 0.004 keeps its key and 0.005 gives EDGEDISCONCEN.
    struct Case { double e; bool jumped; const char* key; } cases[] = {
        {0.0049, false, "EDGECONCEN"}, {0.005, false, "EDGECONCENX1"}, {0.0199, false, "EDGECONCENX1"},
        {0.02, false, "EDGECONCENX10"}, {0.2, false, "EDGECONCENX100"}, {0.999, false, "EDGECONCENX100"},
        {1.0, false, "EDGECONCENX1000"}, {0.004, true, "EDGECONCEN"}, {0.005, true, "EDGEDISCONCEN"},
    };
    for (const auto& c : cases) EXPECT_STREQ(EdgeConcentricityKey(c.e, c.jumped), c.key) << c.e << " " << c.jumped;
}

TEST(SettingTools, ClampingOkKeepsWhatTheKindUses) {
    // All fields differ between the two setups, so each expectation tells taken from kept. Kind 2
    // takes the offsets but not the arrangement, kind 1 the arrangement and plate height but not
    // the vertical offset, kind 0 the arrangement but not the plate length.
    const ClampSetup before{0, 3, 10, 11, 12, 1, 2};
    ClampSetup chosen{2, 4, 50, 60, 70, 8, 9};
    ClampSetup s = before;
    TakeClampResult(s, chosen);
    EXPECT_EQ(s.kind, 2);
    EXPECT_EQ(s.arrangement, 3);
    EXPECT_EQ(s.plateLength, 10);
    EXPECT_EQ(s.offsetVertical, 8);
    EXPECT_EQ(s.offsetHorizontal, 9);
    // s starts over, or values taken in the round before would show up where the old ones are
    // expected.
    s = before, chosen.kind = 1;
    TakeClampResult(s, chosen);
    EXPECT_EQ(s.arrangement, 4);
    EXPECT_EQ(s.plateHeight, 70);
    EXPECT_EQ(s.offsetVertical, 1);
    s = before, chosen.kind = 0;
    TakeClampResult(s, chosen);
    EXPECT_EQ(s.arrangement, 4);
    EXPECT_EQ(s.plateLength, 10);
}

TEST_F(Mounted, StickMountsAndShowsTheFeelerFit) {
    // Sides 1, 2 and 4 show the text for the fit: fit 0 gives FEELER1, fit 2 FEELER3. Side 3 with
    // fit 3 writes one empty status, while side 5 writes none at all.
    struct Case { int side, fit; std::vector<std::string> status; } cases[] = {
        {2, 0, {"TOOL/FEELER1"}}, {1, 1, {"TOOL/FEELER2"}}, {4, 2, {"TOOL/FEELER3"}}, {3, 3, {""}}, {5, 1, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        FakeCommands f;
        f.side = c.side, f.fit = c.fit;
        f.OnRefStickSelect();
        EXPECT_EQ(g_RefStickMounted, 1);
        EXPECT_EQ(f.status, c.status) << c.side;
        EXPECT_EQ(f.stick.m_length, 150);
        EXPECT_EQ(f.feeler.m_thickness, 2.0);
        EXPECT_EQ(f.redraws, 1);
    }
    FakeCommands f;
    // With the stick already mounted, the same command takes it off and empties the status line.
    g_RefStickMounted = 1;
    f.OnRefStickSelect();
    EXPECT_EQ(g_RefStickMounted, 0);
    EXPECT_EQ(f.status, std::vector<std::string>{""});
    EXPECT_EQ(f.redraws, 1);
}

TEST_F(Mounted, StickCrashPutsThePreviousKindsBack) {
    const char* keys[] = {"TOOL/CRASHSTICK", "TOOL/CRASHSTICKWORKTABLE", "TOOL/CRASHSTICKCLAMP"};
    // The rounds need no reset, since a crash must leave the flag at 0. Length 100 and thickness
    // 1.0 show that the dialog's choice was undone.
    for (int hit = 1; hit <= 3; ++hit) {
        FakeCommands f;
        f.stickHit = hit;
        f.OnRefStickSelect();
        EXPECT_EQ(g_RefStickMounted, 0);
        EXPECT_EQ(f.outputs, std::vector<std::string>{std::string("2:2:") + keys[hit - 1]});
        EXPECT_EQ(f.boxes.size(), 1u);
        EXPECT_EQ(f.stick.m_length, 100);
        EXPECT_EQ(f.feeler.m_thickness, 1.0);
        EXPECT_EQ(f.redraws, 0);
    }
}

TEST_F(Mounted, RefusalsChangeNothing) {
    {
        FakeCommands f;
        g_EdgeFinderMounted = 2;
        f.OnRefStickSelect();
        EXPECT_EQ(f.outputs, std::vector<std::string>{"1:2:EDGEFINDER/UNMOUNT"});
        EXPECT_EQ(g_RefStickMounted, 0);
        EXPECT_EQ(g_EdgeFinderMounted, 2);
    }
    SetUp();
    {
        FakeCommands f;
        g_RefStickMounted = 1;
        f.OnEdgeFinderSelect();
        EXPECT_EQ(f.outputs, std::vector<std::string>{"1:2:PROBE/UNMOUNT"});
        EXPECT_EQ(g_EdgeFinderMounted, 0);
    }
    SetUp();
    for (int finder = 0; finder < 2; ++finder) {
        FakeCommands f;
        f.cutter = true;
        finder ? f.OnEdgeFinderSelect() : f.OnRefStickSelect();
        EXPECT_EQ(f.outputs, std::vector<std::string>{"1:0:SPINDLE/UNMOUNTTOOL"});
        EXPECT_EQ(f.boxes.size(), 1u);
        EXPECT_EQ(g_RefStickMounted + g_EdgeFinderMounted, 0);
    }
    FakeCommands f;
    // The fake still hands back stick 2, so length 100 proves that the handler drops the choice
    // when the answer is 0.
    f.stickAnswer = 0, f.finderAnswer = 0;
    f.OnRefStickSelect();
    f.OnEdgeFinderSelect();
    EXPECT_EQ(g_RefStickMounted + g_EdgeFinderMounted, 0);
    EXPECT_EQ(f.stick.m_length, 100);
}

TEST_F(Mounted, EdgeFinderMountsOrReportsItsMisuse) {
    // Hits 2 to 4 take the finder off again and report through Output alone; lower hits leave it
    // mounted and set one status text. The type index is 1 either way: unlike the stick after a
    // crash, the chosen type stays.
    struct Case { int hit; int mounted; const char* output; } cases[] = {
        {0, 2, nullptr}, {-1, 2, nullptr}, {1, 2, nullptr},
        {2, 0, "0:0:TOOL/EDGEWORKTABLE"}, {3, 0, "0:0:TOOL/EDGECLAMP"}, {4, 0, "0:0:TOOL/EDGEUSAGE"},
    };
    for (const auto& c : cases) {
        SetUp();
        FakeCommands f;
        f.finderHit = c.hit;
        f.OnEdgeFinderSelect();
        EXPECT_EQ(g_EdgeFinderMounted, c.mounted) << c.hit;
        EXPECT_EQ(f.finder.m_typeIndex, 1);
        if (c.output) {
            EXPECT_EQ(f.outputs, std::vector<std::string>{c.output});
            EXPECT_TRUE(f.status.empty());
        } else {
            EXPECT_TRUE(f.outputs.empty());
            ASSERT_EQ(f.status.size(), 1u);
            EXPECT_EQ(f.status[0].rfind("TOOL/EDGE", 0), 0u);
        }
    }
    FakeCommands f;
    g_EdgeFinderMounted = 2;
    f.OnEdgeFinderSelect();
    EXPECT_EQ(g_EdgeFinderMounted, 0);
    EXPECT_EQ(f.status, std::vector<std::string>{""});
}

// A finder of three cylinders of radius 5 at deflection 0.1, largest 2.5; each case names what the
// workpiece test gives per cylinder at its own radius and at the radius plus the deflection.
TEST(SettingTools, EdgeFinderContactCylinderByCylinder) {
    // The deflection is the tested radius minus the hit's second number. 5 - 4.7 = 0.3 is within
    // 2.5 and gives -1; 5 - 2.0 = 3 is beyond it and gives 1, with the old 0.1 kept. At the
    // enlarged radius 5.1 - 5.05 leaves 0.05.
    struct Case {
        const char* name;
        int spindle, jumped;
        CylinderHit atR[3], atRe[3];
        int result;
        double deflection;
    } cases[] = {
        {"nothing touches", 1, 0, {}, {}, 0, 0.0},
        {"first cylinder on the table", 1, 0, {{2}}, {}, 2, 0.1},
        {"stopped spindle touching", 0, 0, {{}, {1}}, {}, 4, 0.1},
        {"overlap deflects", 1, 0, {{}, {-1, 4.7, 0.0}}, {}, -1, 0.3},
        {"beyond the largest deflection", 1, 0, {{}, {-1, 2.0, 0.0}}, {}, 1, 0.1},
        {"within r + e", 1, 0, {}, {{}, {-1, 5.05, 0.0}}, -1, 0.05},
        {"within r + e on the table", 1, 0, {}, {{}, {}, {2}}, 2, 0.1},
        {"jumped, workpiece", 1, 1, {{}, {}, {1}}, {}, 1, 0.1},
    };
    for (const auto& c : cases) {
        CMillEdgeFinder f;
        f.m_sectionCount = 3;
        for (int i = 0; i < 3; ++i) f.m_radii[i] = 5.0;
        f.m_offset = 0.1, f.m_maxOffset = 2.5, f.m_contact = c.jumped;
        double d = -9, a = -9;
        // Comparing with exactly 5.0 works because the stored radius is passed unchanged; the
        // enlarged one arrives as 5.1 and reads the other table.
        const int r = EdgeFinderContact(
            f, c.spindle, 0.0, [](int, double) { return false; },
            [&](int i, double radius) { return radius == 5.0 ? c.atR[i] : c.atRe[i]; }, d, a);
        EXPECT_EQ(r, c.result) << c.name;
        // 5 - 4.7 is not exactly 0.3 in a double, hence the tolerance.
        EXPECT_NEAR(f.m_offset, c.result == 0 ? 0.0 : c.deflection, 1e-12) << c.name;
    }
    CMillEdgeFinder f;
    // The first callback sees each radius plus the deflection, 5 + 0.5 and 3 + 0.5, and its hit on
    // the second cylinder gives 3.
    f.m_sectionCount = 2, f.m_radii[0] = 5, f.m_radii[1] = 3, f.m_offset = 0.5;
    std::vector<double> radii;
    double d = 0, a = 0;
    EXPECT_EQ(EdgeFinderContact(
                  f, 1, 0.0, [&](int i, double r) { return radii.push_back(r), i == 1; },
                  [](int, double) { return CylinderHit{}; }, d, a),
              3);
    EXPECT_EQ(radii, (std::vector<double>{5.5, 3.5}));
}

}  // namespace
