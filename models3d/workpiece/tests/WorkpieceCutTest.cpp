// Material removal and the contact tests: the tool shapes over the common sweep, the grades and
// colours a cut leaves, the material-cut flag, the edge finder's contact, the cutter types.
#include "WorkpieceFixture.h"

#include <algorithm>
#include <cmath>

namespace {

MillingCutConditions g_conditions;
MillingCutConditions Conditions() { return g_conditions; }

class Cut : public WorkpieceFixture {
protected:
    void SetUp() override {
        WorkpieceFixture::SetUp();
        g_conditions = {};
    }
    // Node height at the position (on a block at 0.5 mm cells).
    double At(double x, double z) const {
        return wp.m_heights[size_t(wp.NodeIndex(int(std::lround(x / wp.m_cellSizeX)), int(std::lround(z / wp.m_cellSizeY))))];
    }
    size_t Node(double x, double z) const {
        return size_t(wp.NodeIndex(int(std::lround(x / wp.m_cellSizeX)), int(std::lround(z / wp.m_cellSizeY))));
    }
    void Mount(int tool, double feed, double speed) {
        g_conditions = {true, tool, feed, speed};
        SetMillingCutConditionsHook(&Conditions);
    }
    bool AnyNaN() const {
        return std::any_of(wp.m_heights.begin(), wp.m_heights.end(), [](double h) { return std::isnan(h); });
    }

    CMillingWorkpiece wp;
};

TEST_F(Cut, AStandingBallLowersTheNodesUnderIt) {
    WpNodeRect changed;
    EXPECT_EQ(wp.CutBall({50, 38, 50}, {50, 38, 50}, 5, &changed), 1);
    EXPECT_DOUBLE_EQ(At(50, 50), 33.0);
    EXPECT_NEAR(At(54.5, 50), 38 - std::sqrt(25 - 4.5 * 4.5), 1e-12);
    EXPECT_EQ(At(55, 50), 40.0);  // 5 mm away
    EXPECT_EQ(At(50, 44.5), 40.0);
    EXPECT_EQ(g_MaterialCutFlag.load(), 1);
    // What changed: the nodes within 5 mm.
    EXPECT_EQ(changed.i0, 91);
    EXPECT_EQ(changed.i1, 109);
    EXPECT_EQ(changed.j0, 91);
    EXPECT_EQ(changed.j1, 109);
    EXPECT_EQ(wp.TouchBall({50, 38, 50}, {50, 38, 50}, 5), 0);  // nothing more to take
    EXPECT_EQ(wp.TouchBall({50, 37, 50}, {50, 37, 50}, 5), 1);
}

TEST_F(Cut, ToolsAboveTheBlankOrBesideItChangeNothing) {
    struct Case {
        GLPoint3D p, q;
    } cases[] = {
        {{50, 45.1, 50}, {60, 45.1, 50}},     // ball centre more than r above the top
        {{-20, 30, 50}, {-10, 30, 50}},       // left of the blank
        {{20, 30, 120}, {80, 30, 120}},       // beyond its far side
    };
    for (const Case& c : cases) {
        WpNodeRect changed;
        wp.CutBall(c.p, c.q, 5, &changed);
        EXPECT_TRUE(changed.Empty());
        EXPECT_EQ(wp.TouchBall(c.p, c.q, 5), 0);
    }
    EXPECT_EQ(g_MaterialCutFlag.load(), 0);
    EXPECT_TRUE(std::all_of(wp.m_heights.begin(), wp.m_heights.end(), [](double h) { return h == 40.0; }));
}

TEST_F(Cut, AFlatToolAtTheNodeHeightCutsNothing) {
    WpNodeRect changed;
    wp.CutFlat({20, 40, 50}, {80, 40, 50}, 5, &changed);
    EXPECT_TRUE(changed.Empty());
    EXPECT_EQ(g_MaterialCutFlag.load(), 0);
    EXPECT_EQ(wp.TouchFlat({20, 40, 50}, {80, 40, 50}, 5), 0);
    EXPECT_EQ(wp.TouchFlat({20, 39.5, 50}, {80, 39.5, 50}, 5), 1);
}

TEST_F(Cut, AFlatMoveBelowTheBottomStopsAtZero) {
    const GLPoint3D p{20, -1, 50}, q{80, -1, 50};
    const int test = wp.TouchFlat(p, q, 5);
    EXPECT_TRUE(test == 2 || test == 1) << test;
    wp.CutFlat(p, q, 5);
    EXPECT_EQ(At(50, 50), 0.0);
    EXPECT_EQ(At(20, 50), 0.0);
    EXPECT_EQ(At(50, 54.5), 0.0);
    EXPECT_EQ(At(50, 55.5), 40.0);
    // Cut through: no grade or colour of its own, but material was cut.
    EXPECT_EQ(wp.m_roughness[Node(50, 50)], 5.0);
    EXPECT_EQ(g_MaterialCutFlag.load(), 1);
    EXPECT_EQ(wp.TouchFlat(p, q, 5), 2);
}

TEST_F(Cut, AFlatPassLeavesItsDepthAcrossThePath) {
    Mount(1, 100, 1000);
    WpNodeRect changed;
    wp.CutFlat({20, 36, 50}, {80, 36, 50}, 5, &changed);
    for (double x : {15.5, 20.0, 50.0, 84.5}) EXPECT_EQ(At(x, 50), 36.0) << x;
    EXPECT_EQ(At(50, 45.5), 36.0);
    EXPECT_EQ(At(50, 55), 36.0);  // exactly r from the path
    EXPECT_EQ(At(50, 55.5), 40.0);
    EXPECT_EQ(At(85, 50), 40.0);
    EXPECT_EQ(changed.i0, 31);
    EXPECT_EQ(changed.i1, 169);
    // Feed 100 and speed 1000 each give 2; depth 4 gives 12 / 5.5; less one for the flat end.
    EXPECT_NEAR(wp.m_roughness[Node(50, 50)], std::clamp((12 / 5.5 + 2 + 2) / 3 - 1, 2.8, 7.5), 1e-12);
}

TEST_F(Cut, GradesNeedAMountedToolAndATurningSpindle) {
    struct Case {
        bool mounted;
        double feed, speed, grade;
    } cases[] = {
        {false, 100, 1000, 5.0},
        {true, 100, 0, 5.0},  // spindle stopped: heights lowered, grades kept
        {true, 0, 1000, 5.0},
        {true, 100, 1000, 2.8},  // depth 5, feed and speed all give 2: (2 + 2 + 2) / 3 up to the least grade
        {true, 20, 100, 6.0},    // (2 + 8 + 8) / 3
    };
    for (const Case& c : cases) {
        CMillingWorkpiece fresh;
        g_MaterialCutFlag = 0;
        g_conditions = {c.mounted, 2, c.feed, c.speed};
        SetMillingCutConditionsHook(&Conditions);
        fresh.CutBall({50, 40, 50}, {50, 40, 50}, 5);
        const size_t centre = size_t(fresh.NodeIndex(100, 100));
        EXPECT_EQ(fresh.m_heights[centre], 35.0);
        EXPECT_EQ(g_MaterialCutFlag.load(), 1);
        EXPECT_NEAR(fresh.m_roughness[centre], c.grade, 1e-12) << c.feed << " " << c.speed;
    }
}

TEST_F(Cut, ACutTakesTheColourOfTheMountedTool) {
    g_ToolColourTable[2][1][0] = 0.25f;
    g_ToolColourTable[2][1][1] = 0.75f;
    g_ToolColourTable[2][1][2] = 0.125f;
    g_ToolColourTable[2][1][3] = 0.9f;
    wp.CutBall({30, 38, 50}, {30, 38, 50}, 3);  // no tool mounted
    const WpColour own = {0.5f, 0.1f, 0.5f, 0.5f};
    EXPECT_EQ(wp.m_colours[Node(30, 50)], own);
    Mount(3, 100, 1000);
    wp.CutBall({60, 38, 50}, {60, 38, 50}, 3);
    const WpColour tool = {0.25f, 0.75f, 0.125f, 0.5f};  // alpha stays
    EXPECT_EQ(wp.m_colours[Node(60, 50)], tool);
    EXPECT_EQ(wp.m_colours[Node(80, 50)], wp.m_blankColour);
    Mount(26, 100, 1000);
    wp.CutBall({45, 38, 20}, {45, 38, 20}, 3);
    EXPECT_EQ(wp.m_colours[Node(45, 20)], own);
    g_ToolColourTable[2][1][0] = 0.5f;
    g_ToolColourTable[2][1][1] = 0.1f;
    g_ToolColourTable[2][1][2] = 0.5f;
    g_ToolColourTable[2][1][3] = 0.5f;
}

TEST_F(Cut, TheConeSlopesAtFortyFiveDegreesBesideItsPath) {
    Mount(1, 100, 1000);
    wp.CutCone({20, 40, 50}, {80, 40, 50}, 5);  // rim at 40, point at 35
    EXPECT_NEAR(At(50, 50), 35.0, 1e-12);
    for (double off : {0.5, 1.0, 2.0, 4.5}) {
        EXPECT_NEAR(At(50, 50 + off), 35.0 + off, 1e-12) << off;
        EXPECT_NEAR(At(50, 50 - off), 35.0 + off, 1e-12) << off;
    }
    EXPECT_NEAR(At(82, 50), 37.0, 1e-12);  // beyond the end, round the point
    EXPECT_EQ(wp.m_roughness[Node(50, 50)], 3.0);  // 5 deep
    EXPECT_EQ(wp.m_roughness[Node(50, 54)], 4.0);  // 1 deep
}

TEST_F(Cut, ARampInterpolatesTheHeightAlongThePath) {
    wp.CutFlat({20, 40, 50}, {80, 34, 50}, 3);
    EXPECT_NEAR(At(50, 50), 37.0, 1e-9);
    EXPECT_NEAR(At(50, 52), 37.0, 1e-9);
    EXPECT_NEAR(At(80, 50), 34.0, 1e-9);
    wp.CutBall({50, 30, 10}, {50, 20, 90}, 5);  // along z
    EXPECT_NEAR(At(50, 50), 20.0, 1e-9);
}

TEST_F(Cut, ShapesOfTheCornerAndChamferedTools) {
    // Corner radius 2 on radius 5: flat out to 3, then the torus; the reference is the torus centre.
    wp.CutBullNose({50, 32, 50}, {50, 32, 50}, 5, 2);
    EXPECT_EQ(At(50, 50), 30.0);
    EXPECT_EQ(At(52.5, 50), 30.0);
    EXPECT_NEAR(At(54, 50), 32 - std::sqrt(4 - 1), 1e-12);
    EXPECT_NEAR(At(54.5, 50), 32 - std::sqrt(4 - 1.5 * 1.5), 1e-12);
    // A small corner (beyond twice the corner radius the routine's own formula had no value).
    wp.CutBullNose({20, 31, 20}, {60, 31, 20}, 5, 1);
    EXPECT_EQ(At(40, 20), 30.0);
    EXPECT_NEAR(At(40, 24.5), 31 - std::sqrt(1 - 0.25), 1e-12);
    EXPECT_FALSE(AnyNaN());
    // A corner as large as the radius is a ball.
    wp.CutBullNose({80, 35, 80}, {80, 35, 80}, 5, 4.95);
    EXPECT_EQ(At(80, 80), 30.0);
    EXPECT_NEAR(At(83, 80), 35 - 4.0, 1e-12);
    EXPECT_EQ(wp.TouchBullNose({80, 35, 80}, {80, 35, 80}, 5, 4.95), 0);

    // Chamfer 2 on radius 5: flat to 5 - 2 cos 45, then rising at 45 degrees.
    const double w = 5 - 2 * std::cos(M_PI / 4);
    wp.CutChamfered({20, 30, 80}, {20, 30, 80}, 5, 2);
    EXPECT_EQ(At(20, 80), 30.0);
    EXPECT_NEAR(At(24.5, 80), 30 + (4.5 - w), 1e-12);
    EXPECT_EQ(wp.TouchChamfered({20, 30, 80}, {20, 30, 80}, 5, 2), 0);
    // A chamfer as wide as the tool leaves nothing to cut with.
    WpNodeRect changed;
    wp.CutChamfered({60, 30, 40}, {60, 30, 40}, 5, 8, &changed);
    EXPECT_TRUE(changed.Empty());
    EXPECT_EQ(wp.TouchChamfered({60, 30, 40}, {60, 30, 40}, 5, 8), 0);
}

TEST_F(Cut, EachCutterTypeCutsFromItsTip) {
    struct Case {
        int type;
        double corner;
        double atAxis, at4;  // below the tip on the axis and 4 mm from it
    } cases[] = {
        {MillingCutterShape::FLAT, 0, 0, 0},
        {MillingCutterShape::BORING, 0, 0, 0},
        {MillingCutterShape::TAPPING, 0, 0, 0},
        {MillingCutterShape::SHOULDER, 0, 0, 0},
        {MillingCutterShape::BALL, 5, 0, 5 - 3},
        {MillingCutterShape::BULL, 2, 0, 2 - std::sqrt(3.0)},
        {MillingCutterShape::BULL, 9, 0, 5 - 3},  // corner radius beyond the radius: a ball
        {MillingCutterShape::DRILL, 0, 0, 4},
        {MillingCutterShape::FACE, 0, 0, 4 - (5 - 6 * std::cos(M_PI / 4))},
    };
    for (const Case& c : cases) {
        CMillingWorkpiece fresh;
        const MillingCutterShape cutter{c.type, 10.0, c.corner};
        WpNodeRect changed;
        EXPECT_EQ(fresh.CutMove(cutter, {50, 30, 50}, {50, 30, 50}, &changed), 1);
        EXPECT_FALSE(changed.Empty());
        EXPECT_NEAR(fresh.m_heights[size_t(fresh.NodeIndex(100, 100))], 30.0 + c.atAxis, 1e-12) << c.type;
        EXPECT_NEAR(fresh.m_heights[size_t(fresh.NodeIndex(108, 100))], 30.0 + c.at4, 1e-12) << c.type;
    }
    // The face mill's 6 mm inserts on a 20 mm cutter: flat to 10 - 6 cos 45.
    CMillingWorkpiece face;
    face.CutMove({MillingCutterShape::FACE, 20.0, 0}, {50, 30, 50}, {50, 30, 50});
    EXPECT_NEAR(face.m_heights[size_t(face.NodeIndex(118, 100))], 30 + 9 - (10 - 6 * std::cos(M_PI / 4)), 1e-12);
}

TEST_F(Cut, CutsOnARoundBlankFollowTheMappedNodes) {
    wp.SetBlank(1, 100, 100, 40);
    // The grid's corner node lies on the circle at 45 degrees.
    wp.CutBall({85.36, 38, 85.36}, {85.36, 38, 85.36}, 1);
    EXPECT_NEAR(wp.m_heights[size_t(wp.NodeIndex(200, 200))], 37.0, 0.01);
    EXPECT_EQ(wp.m_heights[size_t(wp.NodeIndex(170, 170))], 40.0);
    EXPECT_EQ(wp.TouchBall({99, 36, 99}, {99, 36, 99}, 1), 0);  // outside the disc
}

TEST_F(Cut, TheEdgeFinderFindsTheEdgeBesideIt) {
    // Material from x = 50 on; the probe stands left of it.
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j <= 200; ++j) wp.m_heights[size_t(wp.NodeIndex(i, j))] = 0.0;
    double distance = -1, angle = -1;
    EXPECT_EQ(wp.EdgeContact({47, 20, 50}, {47, 20, 50}, 5, distance, angle), -1);
    EXPECT_NEAR(distance, 3.0, 1e-12);
    EXPECT_NEAR(std::cos(angle), -1.0, 1e-12);  // from the edge towards the probe
    EXPECT_EQ(wp.EdgeContact({53, 20, 50}, {53, 20, 50}, 5, distance, angle), -1);
    EXPECT_NEAR(distance, 0.0, 1e-12);

    struct Case {
        GLPoint3D q;
        double r;
        int result;
    } cases[] = {
        {{40, 20, 50}, 5, 0},    // the edge beyond reach
        {{47, 45, 50}, 5, 0},    // above the blank
        {{47, -1, 50}, 5, 2},    // below its bottom
        {{-10, 20, 50}, 5, 0},   // beside the blank
    };
    for (const Case& c : cases) EXPECT_EQ(wp.EdgeContact(c.q, c.q, c.r, distance, angle), c.result) << c.q.x;

    // Only one material node within the probe: no contact.
    CMillingWorkpiece single;
    std::fill(single.m_heights.begin(), single.m_heights.end(), 0.0);
    single.m_heights[size_t(single.NodeIndex(100, 100))] = 40.0;
    EXPECT_EQ(single.EdgeContact({50.2, 20, 50}, {50.2, 20, 50}, 2, distance, angle), 0);
}

}  // namespace
