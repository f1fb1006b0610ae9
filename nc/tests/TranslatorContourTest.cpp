// Chamfers, roundings, arcs by radius, angle and intermediate point, and cutter-radius
// compensation, against end points worked out by hand. Tool 1, edge D1, radius 1 unless said.
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "nc/tests/NcMessagesFixture.h"
#include "nc/tests/TranslatorRefusal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

NcEnvironment g_env;
double g_radius = 1;

class TranslatorContourTest : public NcMessagesFixture {
protected:
    void SetUp() override {
        NcMessagesFixture::SetUp();
        g_env = NcEnvironment();
        g_env.currentTool = 1;
        g_env.programmedFeed = 100;
        g_radius = 1;
        g_env.toolRadius = [](int tool, int edge) { return tool == 1 && edge == 1 ? g_radius : 0.0; };
        SetNcEnvironmentHook([](NcEnvironment& e) { e = g_env; });
    }
    void TearDown() override {
        SetNcEnvironmentHook(nullptr);
        g_ProgramBuffer.SetText("");
        NcMessagesFixture::TearDown();
    }

    struct Move {
        int line, motion;
        double x, y, i = 0, j = 0;  // plane target; centre offsets for arcs
    };
    // The blocks of the program's lines as the contour passes leave them (the first line of
    // every program here is empty, the start blocks are left out).
    std::vector<Move> Blocks(const std::string& program) {
        EXPECT_EQ(g_ProgramBuffer.SetText(program), 1);
        m_cmd.DeletePoints();
        EXPECT_EQ(m_cmd.TranslateProgram(), 1) << program;
        std::vector<Move> out;
        for (const auto& b : m_cmd.m_aBlocks)
            if (b->m_nLine >= 1) out.push_back({b->m_nLine, b->m_nMotion, b->m_dTarget[0], b->m_dTarget[1],
                                                b->m_dCentre[0], b->m_dCentre[1]});
        m_cmd.BuildToolPath();
        return out;
    }
    void ExpectBlocks(const std::string& program, const std::vector<Move>& expected) {
        SCOPED_TRACE(program);
        const std::vector<Move> got = Blocks(program);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(got[k].line, expected[k].line);
            EXPECT_EQ(got[k].motion, expected[k].motion);
            EXPECT_NEAR(got[k].x, expected[k].x, 1e-6);
            EXPECT_NEAR(got[k].y, expected[k].y, 1e-6);
            if (expected[k].motion == 2 || expected[k].motion == 3) {
                EXPECT_NEAR(got[k].i, expected[k].i, 1e-6);
                EXPECT_NEAR(got[k].j, expected[k].j, 1e-6);
            }
        }
    }
    std::vector<ToolPathPoint> Points(const std::string& program) {
        EXPECT_EQ(g_ProgramBuffer.SetText(program), 1);
        m_cmd.DeletePoints();
        EXPECT_EQ(m_cmd.TranslateProgram(), 1) << program;
        m_cmd.BuildToolPath();
        EXPECT_GE(m_cmd.m_aPoints.size(), 5u);
        return std::vector<ToolPathPoint>(m_cmd.m_aPoints.begin() + 5, m_cmd.m_aPoints.end());
    }

    CLumoCLFCommand m_cmd;
};

const double kR2 = std::sqrt(2.0);

TEST_F(TranslatorContourTest, Chamfers) {
    // A right angle between two 20 mm legs: the chamfer cuts both 2 / sqrt 2 from the corner.
    ExpectBlocks(";\nG1 X0 Y0\nX20 CHF=2\nY20",
                 {{1, 1, 0, 0}, {2, 1, 20 - kR2, 0}, {2, 1, 20, kR2}, {3, 1, 20, 20}});
    // Longer than the 28.28 between the leg ends, on the last block, or before an arc: none.
    ExpectBlocks(";\nG1 X0 Y0\nX20 CHF=30\nY20", {{1, 1, 0, 0}, {2, 1, 20, 0}, {3, 1, 20, 20}});
    ExpectBlocks(";\nG1 X0 Y0\nX20 CHF=2", {{1, 1, 0, 0}, {2, 1, 20, 0}});
    ExpectBlocks(";\nG1 X0 Y0\nX20 CHF=2\nG3 X30 Y10 CR=10",
                 {{1, 1, 0, 0}, {2, 1, 20, 0}, {3, 3, 30, 10, 0, 10}});
    // Legs of different length: measured on the shorter (5 up) and the same distance on the other.
    ExpectBlocks(";\nG1 X0 Y0\nX20 CHF=1\nY5", {{1, 1, 0, 0}, {2, 1, 20 - 1 / kR2, 0}, {2, 1, 20, 1 / kR2}, {3, 1, 20, 5}});
    // In G18 the chamfer lies in Z and X.
    std::vector<ToolPathPoint> p = Points(";\nG18 G1 X0 Z0\nZ20 CHF=2\nX20");
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[1].m_dZ, 20 - kR2, 1e-9);
    EXPECT_NEAR(p[1].m_dX, 0, 1e-9);
    EXPECT_NEAR(p[2].m_dZ, 20, 1e-9);
    EXPECT_NEAR(p[2].m_dX, kR2, 1e-9);
}

TEST_F(TranslatorContourTest, Roundings) {
    // RND=5 on a right angle: from 5 before the corner to 5 after it about (15, 5), in 6 degree steps.
    std::vector<Move> b = Blocks(";\nG1 X0 Y0\nX20 RND=5\nY20");
    ASSERT_EQ(b.size(), 18u);
    for (int n = 0; n <= 15; ++n) {
        const double a = (-90.0 + 6.0 * n) * 3.141592653589793 / 180;
        EXPECT_EQ(b[size_t(n + 1)].line, 2);
        EXPECT_NEAR(b[size_t(n + 1)].x, 15 + 5 * std::cos(a), 1e-9) << n;
        EXPECT_NEAR(b[size_t(n + 1)].y, 5 + 5 * std::sin(a), 1e-9) << n;
    }
    EXPECT_NEAR(b[17].y, 20, 1e-12);
    // Legs nearly in line (|cos| above 0.99) or folded back: nothing to round.
    for (const char* program : {";\nG1 X0 Y0\nX20 RND=5\nX40 Y0.1", ";\nG1 X0 Y0\nX20 RND=5\nX0 Y0.1"})
        EXPECT_EQ(Blocks(program).size(), 3u) << program;
    // A fillet longer than a leg would leave the corner sharp: refused, whichever leg is short,
    // also where its centre would lie far off.
    const struct {
        const char* program;
        const char* shown;
    } tooLong[] = {
        {";\nG1 X0 Y0\nX20 RND=50\nY20", "Line 3: the rounding RND=50.000 does not fit the corner: it needs 50.000 mm of "
                                         "each straight move, and the shorter one is 20.000 mm long."},
        {";\nG1 X0 Y0\nX20 RND=5\nY4", "Line 3: the rounding RND=5.000 does not fit the corner: it needs 5.000 mm of each "
                                       "straight move, and the shorter one is 4.000 mm long."},
        {";\nG1 X0 Y0\nX3 RND=5\nY20\nX0", "Line 3: the rounding RND=5.000 does not fit the corner: it needs 5.000 mm of "
                                            "each straight move, and the shorter one is 3.000 mm long."},
        {";\nG1 X0 Y0\nX20 RND=2000\nY20", "Line 3: the rounding RND=2000.000 does not fit the corner: it needs 2000.000 mm "
                                           "of each straight move, and the shorter one is 20.000 mm long."},
    };
    for (const auto& c : tooLong) ExpectRefused(m_cmd, m_boxes, c.program, c.shown);
    // A chamfer and a rounding in one program.
    EXPECT_EQ(Blocks(";\nG1 X0 Y0\nX20 CHF=2\nY20 RND=2\nX0").size(), 5u + 16u - 1u);
}

TEST_F(TranslatorContourTest, ArcsByRadiusAngleAndIntermediatePoint) {
    const struct {
        const char* arc;
        double cx, cy;
        int motion;
    } cases[] = {
        {"G3 X10 Y0 CR=10", 5, std::sqrt(75.0), 3},   // at most half a turn
        {"G3 X10 Y0 CR=-10", 5, -std::sqrt(75.0), 3},  // the longer way
        {"G2 X10 Y0 CR=10", 5, -std::sqrt(75.0), 2},
        {"G2 X10 Y0 CR=-10", 5, std::sqrt(75.0), 2},
        {"G3 X10 Y0 AR=90", 5, 5, 3},
        {"G2 X10 Y0 AR=270", 5, 5, 2},   // the long way round, clockwise
        {"G5 X10 Y0 IX=5 JY=5", 5, 0, 2},  // over the top: clockwise
        {"G5 X10 Y0 IX=5 JY=-5", 5, 0, 3},
    };
    for (const auto& c : cases) {
        const std::vector<ToolPathPoint> p = Points(std::string(";\nG1 X0 Y0\n") + c.arc);
        ASSERT_GT(p.size(), 3u) << c.arc;
        const double r = std::hypot(c.cx, c.cy);
        for (size_t k = 1; k < p.size(); ++k) {
            EXPECT_NEAR(std::hypot(p[k].m_dX - c.cx, p[k].m_dY - c.cy), r, 1e-6) << c.arc << " point " << k;
            EXPECT_EQ(p[k].m_nMotion, c.motion) << c.arc;
        }
        EXPECT_NEAR(p.back().m_dX, 10, 1e-6) << c.arc;
    }
    // Three points on one line: a straight feed move to the end.
    const std::vector<ToolPathPoint> p = Points(";\nG1 X0 Y0\nG5 X10 Y0 IX=5 JY=0");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].m_nMotion, 1);
    EXPECT_NEAR(p[1].m_dX, 10, 1e-12);
}

// A 20 mm square counter-clockwise from (0, 0), approached from and left to (-10, -10).
const char* kSquare = "G0 X-10 Y-10 D1\n%s G1 X0 Y0\nX20\nY20\nX0\nY0\nG40 X-10 Y-10\n";

std::string Square(const char* code) {
    char text[200];
    std::snprintf(text, sizeof text, kSquare, code);
    return std::string(";\n") + text;
}

TEST_F(TranslatorContourTest, CompensatedLines) {
    // G41 runs inside the square: every corner is where the offset lines cross; the approach ends
    // at the offset start of the first side, the last side ends offset before the cancel.
    ExpectBlocks(Square("G41"), {{1, 0, -10, -10}, {2, 1, 0, 1}, {3, 1, 19, 1}, {4, 1, 19, 19}, {5, 1, 1, 19},
                                 {6, 1, 1, 0}, {7, 1, -10, -10}});
    // G42 outside: the offsets part, the corners are where their lines meet, no arcs.
    ExpectBlocks(Square("G42"), {{1, 0, -10, -10}, {2, 1, 0, -1}, {3, 1, 21, -1}, {4, 1, 21, 21}, {5, 1, -1, 21},
                                 {6, 1, -1, 0}, {7, 1, -10, -10}});
    // The radius of the edge programmed: D1 of tool 1.
    g_radius = 2.5;
    ExpectBlocks(Square("G41"), {{1, 0, -10, -10}, {2, 1, 0, 2.5}, {3, 1, 17.5, 2.5}, {4, 1, 17.5, 17.5},
                                 {5, 1, 2.5, 17.5}, {6, 1, 2.5, 0}, {7, 1, -10, -10}});
    // A Z move between two sides stays at the compensated corner; the points follow the blocks,
    // the axis not written included.
    g_radius = 1;
    const std::vector<ToolPathPoint> p =
        Points(";\nG0 X-10 Y-10 D1\nG41 G1 X0 Y0\nX20\nZ-5\nY20\nG40 X30 Y30\n");
    ASSERT_EQ(p.size(), 6u);
    const double expected[][3] = {{-10, -10, 0}, {0, 1, 0}, {19, 1, 0}, {19, 1, -5}, {19, 20, -5}, {30, 30, -5}};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(p[k].m_dX, expected[k][0], 1e-9) << k;
        EXPECT_NEAR(p[k].m_dY, expected[k][1], 1e-9) << k;
        EXPECT_NEAR(p[k].m_dZ, expected[k][2], 1e-9) << k;
    }
}

TEST_F(TranslatorContourTest, CompensatedArcs) {
    const double s120 = std::sqrt(120.0), s355 = std::sqrt(35.5);
    // Up to (10, 0), a quarter circle counter-clockwise about (10, 10), then up again.
    const char* lineArc = ";\nG0 X10 Y-10 D1\n%s G1 X10 Y-5\nY0\nG3 X20 Y10 I0 J10\nG1 Y30\nG40 X30 Y30\n";
    char text[200];
    // G41: the arc turns away from the tool; at the corner the offsets part and an arc about the
    // corner, clockwise, joins the line's end (9, 0) to the arc's offset start (10, 1).
    std::snprintf(text, sizeof text, lineArc, "G41");
    ExpectBlocks(text, {{1, 0, 10, -10}, {2, 1, 9, -5}, {3, 1, 9, 0}, {3, 2, 10, 1, 1, 0}, {4, 3, 19, 10, 0, 9},
                        {5, 1, 19, 30}, {6, 1, 30, 30}});
    // G42: the line's offset x = 11 crosses the arc's offset circle of radius 11.
    std::snprintf(text, sizeof text, lineArc, "G42");
    ExpectBlocks(text, {{1, 0, 10, -10}, {2, 1, 11, -5}, {3, 1, 11, 10 - s120}, {4, 3, 21, 10, -1, s120},
                        {5, 1, 21, 30}, {6, 1, 30, 30}});
    // Two clockwise quarter circles meeting at (10, 10): with G41 both offsets grow to 11 and
    // cross; with G42 they shrink to 9, part, and a counter-clockwise corner arc joins them.
    const char* arcArc = ";\nG0 X-5 Y0 D1\n%s G1 X0 Y0\nG2 X10 Y10 I10 J0\nX20 Y20 I10 J0\nG1 X30\nG40 X40\n";
    std::snprintf(text, sizeof text, arcArc, "G41");
    ExpectBlocks(text, {{1, 0, -5, 0}, {2, 1, -1, 0}, {3, 2, 15 - s355, 5 + s355, 11, 0},
                        {4, 2, 20, 21, 5 + s355, 5 - s355}, {5, 1, 30, 21}, {6, 1, 40, 20}});
    std::snprintf(text, sizeof text, arcArc, "G42");
    ExpectBlocks(text, {{1, 0, -5, 0}, {2, 1, 1, 0}, {3, 2, 10, 9, 9, 0}, {3, 3, 11, 10, 0, 1}, {4, 2, 20, 19, 9, 0},
                        {5, 1, 30, 19}, {6, 1, 40, 20}});
    // A straight reversal turns round the end on the tool's side: clockwise with G41.
    ExpectBlocks(";\nG0 X-10 Y0 D1\nG41 G1 X0 Y0\nX10\nX0\nG40 X0 Y-10\n",
                 {{1, 0, -10, 0}, {2, 1, 0, 1}, {3, 1, 10, 1}, {3, 2, 10, -1, 0, -1}, {4, 1, 0, -1}, {5, 1, 0, -10}});
}

TEST_F(TranslatorContourTest, CompensationAfterAFullCircle) {
    // Tool radius 5, G41: a full clockwise circle about (20, 0) from (0, 0), cut outside at radius
    // 25 from (-5, 0), where its tangent points +Y; then the next element joins its end point.
    g_radius = 5;
    const double c = 20 - std::sqrt(600.0);
    const char* program = ";\nG0 X-20 Y0 D1\n%s G1 X0 Y0\n%s X0 Y0 I20 J0\nG1 %s\nG40 X-30 Y-30\n";
    const struct {
        const char *side, *circle, *next;
        std::vector<Move> expected;
    } cases[] = {
        // Towards +X a convex corner: an arc about (0, 0) to the line's offset start.
        {"G41", "G2", "X15",
         {{1, 0, -20, 0}, {2, 1, -5, 0}, {3, 2, -5, 0, 25, 0}, {3, 2, 0, 5, 5, 0}, {4, 1, 15, 5}, {5, 1, -30, -30}}},
        // Towards -X concave: the circle ends where its offset meets the line's, y = -5.
        {"G41", "G2", "X-15", {{1, 0, -20, 0}, {2, 1, -5, 0}, {3, 2, c, -5, 25, 0}, {4, 1, -15, -5}, {5, 1, -30, -30}}},
        // Back down -Y, long enough to meet the offset circle at (5, -20).
        {"G41", "G2", "Y-30", {{1, 0, -20, 0}, {2, 1, -5, 0}, {3, 2, 5, -20, 25, 0}, {4, 1, 5, -30}, {5, 1, -30, -30}}},
        // The mirror image with G42 on a counter-clockwise circle: convex, round (0, 0) the other way.
        {"G42", "G3", "X15",
         {{1, 0, -20, 0}, {2, 1, -5, 0}, {3, 3, -5, 0, 25, 0}, {3, 3, 0, -5, 5, 0}, {4, 1, 15, -5}, {5, 1, -30, -30}}},
    };
    char text[200];
    for (const auto& k : cases) {
        std::snprintf(text, sizeof text, program, k.side, k.circle, k.next);
        ExpectBlocks(text, k.expected);
    }
    // Back down -Y but short of (5, -20): no position of the tool avoids cutting into the circle.
    std::snprintf(text, sizeof text, program, "G41", "G2", "Y-10");
    ExpectRefused(m_cmd, m_boxes, text,
                  "The tool cannot reach the corner at the end of line 4 without cutting into the contour");
}

TEST_F(TranslatorContourTest, CompensationInOtherPlanes) {
    // G18 works in (Z, X): the same square in those axes, G41 inside.
    const std::vector<ToolPathPoint> p = Points(";\nG18 G0 X-10 Z-10 D1\nG41 G1 X0 Z0\nZ20\nX20\nG40 X30 Z30\n");
    ASSERT_EQ(p.size(), 5u);
    // Along +Z the left (seen from +Y) is +X.
    const double expected[][2] = {{-10, -10}, {1, 0}, {1, 19}, {20, 19}, {30, 30}};  // (X, Z)
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(p[k].m_dX, expected[k][0], 1e-9) << k;
        EXPECT_NEAR(p[k].m_dZ, expected[k][1], 1e-9) << k;
        EXPECT_NEAR(p[k].m_dY, 20, 1e-9) << k;
    }
}

TEST_F(TranslatorContourTest, CompensationRefusals) {
    const struct {
        const char* program;
        const char* shown;
    } cases[] = {
        {";\nG0 X-10 Y-10 D1\nG41 G1 X0 Y0\nX0 Y0\nX20\n",
         "Cutter radius compensation cannot start in line 3: the next move does not leave the point in the plane"},
        {";\nG0 X-10 Y-10 D1\nG41 G1 X0 Y0\nX20\nG40 G2 X30 Y10 CR=10\n",
         "Cutter radius compensation cannot start or end on an arc (line 4)"},
        {";\nG0 X-10 Y-10 D1\nG41 G2 X0 Y0 CR=20\nG1 X20\n", "Cutter radius compensation cannot start on an arc (line 3)"},
        {";\nG0 X-10 Y-10 D1\nG41 G1 X0 Y0\nX20\nG18 X30\nG40 X40\n",
         "The plane cannot change while cutter radius compensation is on (line 5)"},
        // G41 on a counter-clockwise arc of radius 1 with a tool of radius 1: towards the centre.
        {";\nG0 X-10 Y0 D1\nG41 G1 X0 Y0\nX10\nG3 X10 Y2 CR=1\nG1 X0\nG40 X-10\n",
         "The arc in line 5 is too small for the tool radius on the side of its centre"},
    };
    for (const auto& c : cases) ExpectRefused(m_cmd, m_boxes, c.program, c.shown);
    // Outside the arc the same radius is fine.
    EXPECT_FALSE(Blocks(";\nG0 X-10 Y0 D1\nG42 G1 X0 Y0\nX10\nG3 X10 Y2 CR=1\nG1 X0\nG40 X-10\n").empty());
}

TEST_F(TranslatorContourTest, CompensationRegister) {
    ToolPathPoint p;
    const struct {
        int code, number, edge, result;
    } cases[] = {{41, 3, 3, 1}, {42, 3, 103, 1}, {40, 3, 0, 1}, {41, 0, 77, 1}, {42, 12, 77, 0}};
    for (const auto& c : cases) {
        p.m_nEdge = 77;
        m_boxes.Clear();
        EXPECT_EQ(m_cmd.CheckCompensationRegister(c.code, c.number, p), c.result) << c.code << " " << c.number;
        EXPECT_EQ(p.m_nEdge, c.edge) << c.code << " " << c.number;
        EXPECT_EQ(m_boxes.Shown().size(), c.result ? 0u : 1u);
    }
}

}  // namespace
