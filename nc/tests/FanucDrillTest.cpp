// The drilling cycles of the FANUC-M executor, in the step form the block loop uses and in the
// point-list form: the worked example, pecking, repetitions, return levels, tapping
// directions and the bounds. Unless said: G90, modal Z 10 (the tool at Z 10 over the work zero),
// R 2, Z -5, step-repeat count 5.
#include "nc/tests/FanucExecutorFixture.h"

#include <cmath>

namespace {

using Step = CLumoCLFCommand_M::DrillStep;
using Steps = CLumoCLFCommand_M::DrillSteps;

// Consecutive steps at one place with one motion: one vertex, held.
struct Vertex {
    double x, y, z;
    int motion;
    int count;
    int spindleIn;      // while moving there
    int spindleLast;    // of its last copy
    bool dwellsOnLast;
    bool dwellsBefore;  // a copy before the last dwells
};

template <typename List, typename Read>
std::vector<Vertex> VerticesOf(const List& steps, Read read) {
    std::vector<Vertex> v;
    for (const auto& s : steps) {
        double x, y, z;
        int motion, spindle;
        bool dwell;
        read(s, x, y, z, motion, spindle, dwell);
        if (!v.empty() && v.back().x == x && v.back().y == y && v.back().z == z && v.back().motion == motion) {
            Vertex& last = v.back();
            last.dwellsBefore = last.dwellsBefore || last.dwellsOnLast;
            ++last.count;
            last.spindleLast = spindle;
            last.dwellsOnLast = dwell;
            continue;
        }
        v.push_back({x, y, z, motion, 1, spindle, spindle, dwell, false});
    }
    return v;
}

std::vector<Vertex> Vertices(const Steps& steps) {
    return VerticesOf(steps, [](const Step& s, double& x, double& y, double& z, int& m, int& sp, bool& d) {
        x = s.position[0];
        y = s.position[1];
        z = s.position[2];
        m = s.motion;
        sp = s.spindle;
        d = s.group0 == 4;
    });
}

std::vector<Vertex> Vertices(const CLumoCLFCommand_M::PointList& points) {
    using P = CLumoCLFCommand_M::point;
    return VerticesOf(points, [](const P& p, double& x, double& y, double& z, int& m, int& sp, bool& d) {
        x = p.m_dX;
        y = p.m_dY;
        z = p.m_dZ;
        m = p.m_anModal[P::MOTION];
        sp = p.m_nSpindle;
        d = p.m_anModal[P::NON_MODAL] == 4 && p.m_dDwell > 0;
    });
}

std::vector<double> Heights(const std::vector<Vertex>& v) {
    std::vector<double> z;
    for (const Vertex& p : v) z.push_back(p.z);
    return z;
}

class FanucDrillTest : public FanucExecutorTest {
protected:
    // The cycle block as the block loop hands it over (the work origin at zero).
    FanucCodeClass_M Cycle(const std::string& line) {
        FanucCodeClass_M b;
        b.ResetBlock();
        EXPECT_EQ(b.CheckBlock(line, m_vars), 1) << line;
        return b;
    }
    // The steps of a line started at (x, y, 10), the first of its series.
    Steps Expand(FanucCodeClass_M& b, bool g7x, CLumoCLFCommand_M::Point3 start = {0, 0, 10}, int first = 1) {
        Steps steps;
        const int done = g7x ? m_cmd.ExpandDrillCycleG7x(0, b, start, first, steps)
                             : m_cmd.ExpandDrillCycleG8x(0, b, start, first, steps);
        EXPECT_EQ(done, 1) << Texts();
        return steps;
    }
    Steps Expand(const std::string& line, bool g7x = false) {
        FanucCodeClass_M b = Cycle(line);
        return Expand(b, g7x);
    }
    // The vertices of a cycle line started at (0, 0, 10), the first of its series, in the step
    // form or the point-list form.
    std::vector<Vertex> CycleVertices(const std::string& line, bool g7x, bool points) {
        FanucCodeClass_M b = Cycle(line);
        m_cmd.ClearAll();
        if (!points) return Vertices(Expand(b, g7x));
        const int done =
            g7x ? m_cmd.AppendDrillCycleG7x(0, b, {0, 0, 10}, 1) : m_cmd.AppendDrillCycleG8x(0, b, {0, 0, 10}, 1);
        EXPECT_EQ(done, 1) << line << "\n" << Texts();
        return Vertices(m_cmd.m_aPoints);
    }
    void SetStepRepeat(int count) {
        g_fanucTestEnv.stepRepeatCount = count;
        m_cmd.RefreshEnvironment();
    }

    std::vector<double> m_vars = std::vector<double>(8000, 0.0);
};

TEST_F(FanucDrillTest, TheWorkedExamples) {
    m_cmd.RefreshEnvironment();
    // G81: start and 3 copies; R level, bottom, R level, initial level, each with 6 copies.
    const Steps g81 = Expand("G90 G98 G81 X0 Y0 R2. Z-5. F100");
    EXPECT_EQ(g81.size(), 32u);
    const auto v81 = Vertices(g81);
    EXPECT_EQ(Heights(v81), (std::vector<double>{10, 2, -5, 2, 10}));
    const int counts81[] = {4, 7, 7, 7, 7}, motions81[] = {0, 0, 1, 0, 0};
    for (size_t k = 0; k < v81.size(); ++k) {
        EXPECT_EQ(v81[k].count, counts81[k]) << k;
        EXPECT_EQ(v81[k].motion, motions81[k]) << k;
        EXPECT_FALSE(v81[k].dwellsOnLast) << k;
    }
    // G83 Q3: two pecks of 3 from the R level, each dwelling on its last copy, then the full depth.
    const auto v83 = Vertices(Expand("G90 G98 G83 X0 Y0 R2. Z-5. Q3. F100"));
    EXPECT_EQ(Heights(v83), (std::vector<double>{10, 2, -1, 2, -4, 2, -5, 2, 10}));
    const int motions83[] = {0, 0, 1, 0, 1, 0, 1, 0, 0};
    for (size_t k = 0; k < v83.size(); ++k) {
        EXPECT_EQ(v83[k].motion, motions83[k]) << k;
        EXPECT_EQ(v83[k].dwellsOnLast, k == 2 || k == 4) << k;
        EXPECT_FALSE(v83[k].dwellsBefore) << k;
    }
}

TEST_F(FanucDrillTest, RepetitionsPecksAndHolds) {
    m_cmd.RefreshEnvironment();
    // Feed moves down.
    auto bottoms = [](const Steps& steps) {
        const auto v = Vertices(steps);
        int n = 0;
        for (size_t k = 1; k < v.size(); ++k) n += v[k].motion == 1 && v[k].z < v[k - 1].z;
        return n;
    };
    struct Case {
        const char* line;
        bool g7x;
        int k;        // the block's K afterwards
        int bottoms;
        double deepest;
    };
    const Case cases[] = {
        {"G90 G98 G81 X0 Y0 R2. Z-5. K0 F100", false, 1, 1, -5},
        {"G90 G98 G81 X0 Y0 R2. Z-5. K60 F100", false, 50, 50, -5},
        {"G90 G98 G83 X0 Y0 R2. Z-5. Q3. K60 F100", false, 60, 180, -5},  // G83 keeps its K
        {"G90 G98 G76 X0 Y0 R2. Z-5. Q1. K60 F100", true, 50, 50, -5},
        {"G90 G98 G73 X0 Y0 R2. Z-5. Q10. F100", true, 1, 1, -5},   // a peck of 10 stops at the bottom
        {"G90 G98 G83 X0 Y0 R2. Z-5. Q0 F100", false, 1, 1, -5},    // a peck of 0, then the depth
        {"G90 G98 G83 X0 Y0 R2. Z-5. Q0.1 F100", false, 1, 51, -5}, // at most 50 pecks
    };
    for (const Case& c : cases) {
        FanucCodeClass_M b = Cycle(c.line);
        const Steps steps = Expand(b, c.g7x);
        EXPECT_EQ(b.m_repeatK, c.k) << c.line;
        EXPECT_EQ(bottoms(steps), c.bottoms) << c.line;
        const auto heights = Heights(Vertices(steps));
        EXPECT_DOUBLE_EQ(*std::min_element(heights.begin(), heights.end()), c.deepest) << c.line;
    }
    // Without extra copies every vertex and the start stand once more.
    SetStepRepeat(0);
    EXPECT_EQ(Expand("G90 G98 G81 X0 Y0 R2. Z-5. F100").size(), 10u);
}

// A peck cycle whose last peck reaches the bottom cuts that depth once; a bottom between two
// pecks still gets its final feed; no peck goes below the bottom. Both forms.
TEST_F(FanucDrillTest, PeckCyclesCutTheirFullDepthOnce) {
    m_cmd.RefreshEnvironment();
    const struct {
        const char* line;
        bool g7x;
        std::vector<double> heights;
    } cases[] = {
        {"G90 G98 G73 X0 Y0 R2. Z-7. Q3. F100", true, {10, 2, -1, 2, -4, 2, -7, 2, 10}},
        {"G90 G98 G83 X0 Y0 R2. Z-7. Q3. F100", false, {10, 2, -1, 2, -4, 2, -7, 2, 10}},
        {"G90 G99 G73 X0 Y0 R2. Z-7. Q3. F100", true, {10, 2, -1, 2, -4, 2, -7, 2}},
        {"G90 G98 G73 X0 Y0 R2. Z-8. Q3. F100", true, {10, 2, -1, 2, -4, 2, -7, 2, -8, 2, 10}},
        {"G90 G98 G83 X0 Y0 R2. Z-8. Q3. F100", false, {10, 2, -1, 2, -4, 2, -7, 2, -8, 2, 10}},
        // A peck longer than the hole stops at its bottom.
        {"G90 G98 G73 X0 Y0 R2. Z-5. Q10. F100", true, {10, 2, -5, 2, 10}},
        {"G90 G98 G83 X0 Y0 R2. Z-5. Q10. F100", false, {10, 2, -5, 2, 10}},
    };
    for (const auto& c : cases) {
        for (bool points : {false, true}) {
            SCOPED_TRACE(std::string(c.line) + (points ? " (points)" : " (steps)"));
            const std::vector<Vertex> v = CycleVertices(c.line, c.g7x, points);
            EXPECT_EQ(Heights(v), c.heights);
            // Down from R at feed; the approach and every way up at rapid.
            for (size_t k = 1; k < v.size(); ++k)
                EXPECT_EQ(v[k].motion, v[k].z < v[k - 1].z && v[k].z < 2 ? 1 : 0) << k;
        }
    }
}

TEST_F(FanucDrillTest, ReturnLevelsAndHoleShifts) {
    m_cmd.RefreshEnvironment();
    using Hole = std::vector<std::array<double, 4>>;  // x, z, motion (and y 0)
    auto path = [](const Steps& steps) {
        Hole h;
        for (const Vertex& v : Vertices(steps)) h.push_back({v.x, v.y, v.z, double(v.motion)});
        return h;
    };
    // G99: one approach, the holes at +10, +20, +30 from the R level.
    EXPECT_EQ(path(Expand("G91 G99 G81 X10. R-8. Z-7. K3 F100")),
              (Hole{{10, 0, 10, 0}, {10, 0, 2, 0}, {10, 0, -5, 1}, {10, 0, 2, 0}, {20, 0, 2, 1}, {20, 0, -5, 1},
                    {20, 0, 2, 0}, {30, 0, 2, 1}, {30, 0, -5, 1}, {30, 0, 2, 0}}));
    // G98: every hole from and back to the initial level.
    EXPECT_EQ(path(Expand("G91 G98 G81 X10. R-8. Z-7. K3 F100")),
              (Hole{{10, 0, 10, 0}, {10, 0, 2, 0}, {10, 0, -5, 1}, {10, 0, 2, 0}, {10, 0, 10, 0},
                    {20, 0, 10, 1}, {20, 0, 2, 0}, {20, 0, -5, 1}, {20, 0, 2, 0}, {20, 0, 10, 0},
                    {30, 0, 10, 1}, {30, 0, 2, 0}, {30, 0, -5, 1}, {30, 0, 2, 0}, {30, 0, 10, 0}}));
    // G74 starts where it stands and shifts before every hole.
    const Hole g74 = path(Expand("G91 G99 G74 X10. R-8. Z-7. K3 F100", true));
    ASSERT_GE(g74.size(), 2u);
    EXPECT_EQ(g74[0], (std::array<double, 4>{0, 0, 10, 0}));
    EXPECT_EQ(g74[1], (std::array<double, 4>{10, 0, 10, 1}));
    EXPECT_DOUBLE_EQ(g74.back()[0], 30);
    // The point-list form drills at the start first.
    FanucCodeClass_M b = Cycle("G91 G99 G81 X10. R-8. Z-7. K3 F100");
    ASSERT_EQ(m_cmd.AppendDrillCycleG8x(0, b, {0, 0, 10}, 1), 1) << Texts();
    std::vector<double> holes;
    for (const Vertex& v : Vertices(m_cmd.m_aPoints))
        if (v.z < -4) holes.push_back(v.x);
    EXPECT_EQ(holes, (std::vector<double>{0, 10, 20}));
    // ... and bounds no K but by its steps: K80 is 80 holes.
    m_cmd.ClearAll();
    FanucCodeClass_M many = Cycle("G91 G99 G81 X1. R-8. Z-7. K80 F100");
    ASSERT_EQ(m_cmd.AppendDrillCycleG8x(0, many, {0, 0, 10}, 1), 1);
    int bottoms = 0;
    for (const Vertex& v : Vertices(m_cmd.m_aPoints)) bottoms += v.z < -4;
    EXPECT_EQ(bottoms, 80);
    EXPECT_EQ(m_cmd.m_nPointCount, int(m_cmd.m_aPoints.size()));
}

// G84 turns clockwise into the hole and counter-clockwise out; G74 the other way round; both
// leave the spindle as the block had it.
TEST_F(FanucDrillTest, TappingDirections) {
    m_cmd.RefreshEnvironment();
    struct Case {
        const char* line;
        bool g7x;
        int in, out, after;
    };
    const Case cases[] = {
        {"G90 G98 G84 X0 Y0 R2. Z-5. F100 M03", false, 1, 2, 1},
        {"G90 G98 G74 X0 Y0 R2. Z-5. F100 M04", true, 2, 1, 2},
    };
    for (const Case& c : cases) {
        for (bool points : {false, true}) {
            const std::string what = std::string(c.line) + (points ? " (points)" : " (steps)");
            const std::vector<Vertex> v = CycleVertices(c.line, c.g7x, points);
            ASSERT_EQ(Heights(v), (std::vector<double>{10, 2, -5, 2, 10})) << what;
            EXPECT_EQ(v[2].motion, 1) << what;
            EXPECT_EQ(v[3].motion, 1) << what;  // feeding out as well
            EXPECT_EQ(v[2].spindleIn, c.in) << what;
            EXPECT_EQ(v[3].spindleIn, c.out) << what;
            EXPECT_EQ(v.back().spindleLast, c.after) << what;
        }
    }
}

TEST_F(FanucDrillTest, Refusals) {
    m_cmd.RefreshEnvironment();
    // Too many steps: refused in both forms with the reason, nothing written.
    FanucCodeClass_M b = Cycle("G90 G98 G83 X0 Y0 R2. Z-5. Q0.1 K1000 F100");
    Steps steps;
    EXPECT_EQ(m_cmd.ExpandDrillCycleG8x(4, b, {0, 0, 10}, 1, steps), 0);
    EXPECT_TRUE(steps.empty());
    EXPECT_NE(Texts().find("drilling cycle of line 5 needs more than 25000 steps"), std::string::npos) << Texts();
    m_boxes.Clear();
    EXPECT_EQ(m_cmd.AppendDrillCycleG8x(4, b, {0, 0, 10}, 1), 0);
    EXPECT_TRUE(m_cmd.m_aPoints.empty());
    EXPECT_EQ(Boxes(), 1u);
    // A code the expansion does not take: the step form says so, the point form is silent.
    FanucCodeClass_M other = Cycle("G90 G98 G81 X0 Y0 R2. Z-5. F100");
    m_boxes.Clear();
    EXPECT_EQ(m_cmd.ExpandDrillCycleG7x(2, other, {0, 0, 10}, 1, steps), 0);
    EXPECT_NE(Texts().find("line 3 is not available"), std::string::npos) << Texts();
    EXPECT_EQ(m_cmd.AppendDrillCycleG7x(2, other, {0, 0, 10}, 1), 0);
    EXPECT_EQ(Boxes(), 1u);
    // In a program the refusal ends the run.
    EXPECT_EQ(Execute("G90 G00 Z10.\nG98 G83 X0 Y0 R2. Z-5. Q0.1 K1000 F100\n"), 0);
}

TEST_F(FanucDrillTest, CyclesInAProgram) {
    // G98 then G99 holes: the second starts at the R level and approaches no more.
    const auto& points = Points(
        "G90 G00 X0 Y0 Z10.\nG98 G81 X10. Y5. R2. Z-5. F100\nG99 G82 X20. P500\nX30.\nG80 G00 Z20.\nM30\n");
    std::vector<Vertex> v = Vertices(points);
    std::vector<std::array<double, 3>> path;
    for (const Vertex& p : v) path.push_back({p.x, p.y, p.z});
    const std::vector<std::array<double, 3>> expected = {
        {0, 0, 10}, {10, 5, 10}, {10, 5, 2}, {10, 5, -5}, {10, 5, 2}, {10, 5, 10},
        {20, 5, 10}, {20, 5, 2}, {20, 5, -5}, {20, 5, 2}, {30, 5, 2}, {30, 5, -5}, {30, 5, 2}, {30, 5, 20}};
    ASSERT_EQ(path.size(), expected.size() + 1) << "with the start block";
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(path[k + 1], expected[k]) << k;
    // The G82 bottoms dwell half a second, on their last copy only.
    int dwells = 0;
    for (const auto& p : points)
        if (p.m_dDwell > 0) {
            ++dwells;
            EXPECT_DOUBLE_EQ(p.m_dDwell, 0.5);
            EXPECT_DOUBLE_EQ(p.m_dZ, -5);
        }
    EXPECT_EQ(dwells, 2);
    // The line's blocks: the 32 steps of the worked example.
    ASSERT_EQ(Execute("G90 G00 X0 Y0 Z10.\nG98 G81 X10. Y5. R2. Z-5. F100\nG80\n"), 1);
    int steps = 0;
    for (const auto& b : m_cmd.m_aBlocks) steps += b->m_lineIndex == 1;
    EXPECT_EQ(steps, 32);
}

// Under G91 R counts from the initial level and Z from the R level, in whichever order the words
// stand and whatever Z was programmed before.
TEST_F(FanucDrillTest, IncrementalLevelsInAProgram) {
    struct Case {
        const char* program;
        std::vector<double> heights;  // initial level, R level, bottom, R level, initial level
    };
    const Case cases[] = {
        {"G90 G00 X0 Y0 Z20.\nG91 G98 G81 X10. R-18. Z-7. F100\n", {20, 2, -5, 2, 20}},
        {"G90 G00 X0 Y0 Z20.\nG91 G98 G81 X10. Z-7. R-18. F100\n", {20, 2, -5, 2, 20}},
        {"G90 G00 X0 Y0 Z20.\nG91 G00 Z-5.\nG98 G85 X10. Z-7. R-3. F100\n", {15, 12, 5, 12, 15}},
    };
    for (const Case& c : cases) {
        std::vector<double> heights;
        for (const Vertex& v : Vertices(Points(std::string(c.program) + "G80\nM30\n")))
            if (v.x == 10 && (heights.empty() || heights.back() != v.z)) heights.push_back(v.z);
        EXPECT_EQ(heights, c.heights) << c.program;
    }
}

}  // namespace
