// The compound cycles: the roughing paths of G71, G72 and G73 from an outline, the contour read
// for them from the program, and the finishing contour of G70.
#include "controllers/hnc21t/translator/tests/TranslatorFixture.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

using Translator = CLumoCLFCommand_HNC21T;

// x is a radius, so X50 in a program is 25 here. kind is 0 for a rapid move and 1 for a feed move,
// the same numbers a block holds in m_nMotionG.
struct PathPoint {
    double x, z;
    int kind;
};

// Points and kinds are parallel arrays, and both sizes are asserted before the loop indexes them.
// A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectPath(const Translator::CyclePath& path, const std::vector<PathPoint>& want, const char* name) {
    ASSERT_EQ(path.points.size(), want.size()) << name;
    ASSERT_EQ(path.kinds.size(), want.size()) << name;
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(path.points[k].x, want[k].x, 1e-9) << name << " point " << k;
        EXPECT_NEAR(path.points[k].z, want[k].z, 1e-9) << name << " point " << k;
        EXPECT_EQ(path.kinds[k], want[k].kind) << name << " point " << k;
    }
}

// The first point is the start of the cycle and the rest is the contour. Tests work on a copy, so
// nothing done to an outline reaches the next test.
const Translator::Outline kTurning = {{25, 2}, {10, 2}, {10, -10}, {20, -10}, {20, -30}, {25, -30}};

TEST(RoughPathTest, WorkedExamplesPointForPoint) {
    {
        Translator::Outline outline = kTurning;
        Translator::CyclePath path;
        // The argument after the path is the index of the last outline point, 5 for six points.
        // From radius 25 to 10 there are 15 to remove, three steps of 5: levels 20 and 15 are cut
        // to the wall at z -10 and retract by 1 in x and z, to (21, -9) and (16, -9). Level 10 is
        // left to the pass along the outline that ends the path.
        ASSERT_TRUE(Translator::RoughTurningPath(outline, path, 5, 0, 1, 0, 0, 5));
        ExpectPath(path,
                   {{25, 2, 0}, {20, 2, 0}, {20, -10, 1}, {21, -9, 0}, {21, 2, 0}, {15, 2, 0}, {15, -10, 1},
                    {16, -9, 0}, {16, 2, 0}, {10, 2, 1}, {10, -10, 1}, {20, -10, 1}, {20, -30, 1}, {25, -30, 1},
                    {25, 2, 0}},
                   "G71");
    }
    {
        Translator::Outline outline = {{25, 2}, {25, -6}, {10, -6}, {10, 0}, {0, 0}};
        Translator::CyclePath path;
        // The 8 between z 2 and z -6 is taken in two equal steps of 4, at -2 and -6. Each cut runs
        // towards smaller x up to 10, backs off by 1 in both axes and returns to x 25; then the
        // outline is followed once and the path ends at the start.
        ASSERT_TRUE(Translator::RoughFacingPath(outline, path, 4, 0, 1, 0, 3));
        ExpectPath(path,
                   {{25, 2, 0}, {25, -2, 0}, {10, -2, 1}, {9, -1, 0}, {25, -1, 0}, {25, -6, 0}, {10, -6, 1},
                    {9, -5, 0}, {25, -5, 0}, {25, 2, 0}, {25, -6, 1}, {10, -6, 1}, {10, 0, 1}, {0, 0, 1},
                    {25, 2, 0}},
                   "G72");
    }
    {
        Translator::Outline outline = {{25, 2}, {10, 2}, {10, -10}, {20, -10}};
        Translator::CyclePath path;
        // Three passes share the offset of 6 in steps of 6 / (3 - 1) = 3, so the whole outline is
        // shifted by 6, 3 and 0. Each pass is reached by a rapid move to its shifted first point,
        // and a last rapid move goes back to the start.
        ASSERT_TRUE(Translator::PatternRepeatPath(outline, path, 3, 6, 0, 3, 0, 0));
        ExpectPath(path,
                   {{31, 2, 0}, {16, 2, 1}, {16, -10, 1}, {26, -10, 1}, {28, 2, 0}, {13, 2, 1}, {13, -10, 1},
                    {23, -10, 1}, {25, 2, 0}, {10, 2, 1}, {10, -10, 1}, {20, -10, 1}, {25, 2, 0}},
                   "G73");
    }
}

TEST(RoughPathTest, TurningPassesDepthsAndAllowances) {
    // No depth of cut: the start, the finishing pass, the start.
    {
        Translator::Outline outline = kTurning;
        Translator::CyclePath path;
        ASSERT_TRUE(Translator::RoughTurningPath(outline, path, 5, 0, 1, 0, 0, 0));
        ExpectPath(path,
                   {{25, 2, 0}, {10, 2, 1}, {10, -10, 1}, {20, -10, 1}, {20, -30, 1}, {25, -30, 1}, {25, 2, 0}},
                   "no depth");
    }
    // H = 15: a depth of 0.06 would be 250 passes (at most 100, step 0.15), 15/1.3 gives 2 (step 7.5).
    struct Case {
        // firstLevel is the start radius less one step: 25 - 0.15 = 24.85 and 25 - 7.5 = 17.5. The
        // step is the height divided by the number of passes, not the depth asked for.
        double depth, firstLevel;
    } const passes[] = {{0.06, 24.85}, {15.0 / 1.3, 17.5}};
    for (const Case& c : passes) {
        Translator::Outline outline = kTurning;
        Translator::CyclePath path;
        ASSERT_TRUE(Translator::RoughTurningPath(outline, path, 5, 0, 1, 0, 0, c.depth));
        ASSERT_GT(path.points.size(), 2u);
        EXPECT_NEAR(path.points[1].x, c.firstLevel, 1e-9) << c.depth;
    }
    // E moves the outline 0.3 outward and the finishing allowances no longer count.
    {
        Translator::Outline outline = kTurning;
        Translator::CyclePath path;
        // The 2 and the 1 are the allowances that 0.3 overrides. Only x moves, 10 to 10.3 and 25
        // to 25.3, while the start and the return stay at 25.
        ASSERT_TRUE(Translator::RoughTurningPath(outline, path, 5, 2, 1, 0.3, 1, 0));
        ExpectPath(path,
                   {{25, 2, 0}, {10.3, 2, 1}, {10.3, -10, 1}, {20.3, -10, 1}, {20.3, -30, 1}, {25.3, -30, 1},
                    {25, 2, 0}},
                   "E");
    }
    // A level meeting the outline three times retracts beyond the highest x it followed, by R.
    {
        // The ridge at radius 22 between z -5 and -10 makes level 20 cross the outline at z -5,
        // -10 and -15. The retract goes to 22 + 1 = 23, clear of the ridge, before the tool runs
        // back to z 2.
        Translator::Outline outline = {{25, 2}, {10, 2}, {10, -5}, {22, -5}, {22, -10}, {15, -10}, {15, -15},
                                       {25, -15}};
        Translator::CyclePath path;
        ASSERT_TRUE(Translator::RoughTurningPath(outline, path, 7, 0, 1, 0, 0, 5));
        ASSERT_GT(path.points.size(), 8u);
        // The start and the whole of level 20 are the first eight points; the lower levels after
        // them are not compared. Points and kinds are cut to the same length, as ExpectPath
        // requires.
        ExpectPath({{path.points.begin(), path.points.begin() + 8}, {path.kinds.begin(), path.kinds.begin() + 8}},
                   {{25, 2, 0}, {20, 2, 0}, {20, -5, 1}, {22, -5, 1}, {20, -10, 1}, {20, -15, 1}, {23, -15, 0},
                    {23, 2, 0}},
                   "groove");
    }
}

TEST(RoughPathTest, PathsStopAtTheirBound) {
    Translator::Outline outline = {{25, 2}, {10, 2}, {10, -10}};
    Translator::CyclePath path;
    // Two thousand million passes would never fit, so the function gives up and returns false. The
    // path then still holds the points made so far, within the bound and with one kind per point,
    // so callers have to look at the result and not at whether the path is empty.
    EXPECT_FALSE(Translator::PatternRepeatPath(outline, path, 2, 6, 0, 2000000000, 0, 0));
    EXPECT_LE(path.points.size(), Translator::kMaxCyclePoints);
    EXPECT_EQ(path.points.size(), path.kinds.size());
}

class CompoundCycleTest : public TranslatingFixture {
protected:
    void SetUp() override {
        TranslatingFixture::SetUp();
        // The positions expected below are written without any shift, so it is zeroed, and after
        // the base SetUp so that the base cannot overwrite it.
        m_state->m_g92 = {0, 0, 0};
    }
    // The blocks of one program line.
    std::vector<const FanucCodeClass_HNC21T*> LineBlocks(int line) const {
        // Line numbers count from 0 with the %1 line as 0, so the cycle line of these programs is
        // 2. The pointers belong to the translator's block list; fetch them again after each
        // Translate.
        std::vector<const FanucCodeClass_HNC21T*> out;
        for (const auto& b : m_translator->m_arBlocks)
            if (b->m_nLineId == line) out.push_back(b.get());
        return out;
    }
};

// Start at (25, 2) radius; the contour is the worked example's.
const char* const kContour =
    "N10 G01 X20 Z2\n"
    "X20 Z-10\n"
    "X40\n"
    "Z-30\n"
    "N20 X50\n";

TEST_F(CompoundCycleTest, RoughingDriverChecksItsWords) {
    const std::string cycleError = kt::FormatText(HncText(HncTextId::CycleError), {3, 71});
    struct Case {
        const char* name;
        std::string program;
        // A depth of 0.0005 for G71 and a negative one for G72 are refused with a message of their
        // own, while G73 accepts U0 because it is a distance to shift, not a depth. Bad P and Q
        // words and contours that cannot be read share the general cycle error.
        std::string error;  // empty: accepted
    } const cases[] = {
        {"G71 depth", std::string("%1\nG00 X50 Z2\nG71 U0.0005 R1 P10 Q20 F100\n") + kContour,
         HncText(HncTextId::G71DepthSmall)},
        {"G72 depth", std::string("%1\nG00 X50 Z2\nG72 W-1 R1 P10 Q20 F100\n") + kContour,
         HncText(HncTextId::G72DepthSmall)},
        {"G73 U0", std::string("%1\nG00 X50 Z2\nG73 U0 R1 P10 Q20 F100\n") + kContour, ""},
        {"P0", std::string("%1\nG00 X50 Z2\nG71 U5 R1 P0 Q20 F100\n") + kContour, cycleError},
        {"no Q line", std::string("%1\nG00 X50 Z2\nG71 U5 R1 P10 Q30 F100\n") + kContour, cycleError},
        {"cycle inside", "%1\nG00 X50 Z2\nG71 U5 R1 P10 Q20 F100\nN10 G01 X20 Z2\nG71 U1 P10 Q20\nN20 X50\n",
         cycleError},
        {"M30 inside", "%1\nG00 X50 Z2\nG71 U5 R1 P10 Q20 F100\nN10 G01 X20 Z2\nM30\nN20 X50\n", cycleError},
    };
    for (const Case& c : cases) {
        const int result = Translate(c.program);
        if (c.error.empty()) {
            EXPECT_EQ(result, 1) << c.name << Shown();
            EXPECT_TRUE(m_boxes.Shown().empty()) << c.name;
        } else {
            EXPECT_EQ(result, 0) << c.name;
            // Compares all the text shown, so a second message would fail the test too.
            EXPECT_EQ(Shown(), c.error) << c.name;
        }
    }
}

TEST_F(CompoundCycleTest, RoughingRoughsThenTheContourIsTranslatedAgain) {
    ASSERT_EQ(Translate(std::string("%1\nG00 X50 Z2\nG71 U5 R1 P10 Q20 X0 Z0 F100\n") + kContour + "M30\n"), 1)
        << Shown();
    const auto cycle = LineBlocks(2);
    // Guards the nine points indexed below and requires at least one more block after them.
    ASSERT_GT(cycle.size(), 9u);
    // The first points of the G71 worked example, now reached from a program whose X words are
    // diameters: X20 becomes radius 10.
    const PathPoint head[] = {{25, 2, 0}, {20, 2, 0}, {20, -10, 1}, {21, -9, 0}, {21, 2, 0},
                              {15, 2, 0}, {15, -10, 1}, {16, -9, 0}, {16, 2, 0}};
    for (size_t k = 0; k < std::size(head); ++k) {
        EXPECT_NEAR(cycle[k]->m_dX, head[k].x, 1e-9) << k;
        EXPECT_NEAR(cycle[k]->m_dZ, head[k].z, 1e-9) << k;
        EXPECT_EQ(cycle[k]->m_nKind, 1) << k;
        EXPECT_EQ(cycle[k]->m_nMotionG, head[k].kind) << k;
        // The cycle line's F is the feed of its moves.
        EXPECT_DOUBLE_EQ(cycle[k]->m_dF, 100.0) << k;
    }
    // The last move of the cycle returns to where it began, X50 Z2 as a radius.
    EXPECT_NEAR(cycle.back()->m_dX, 25, 1e-9);
    EXPECT_NEAR(cycle.back()->m_dZ, 2, 1e-9);
    // The contour's lines follow as blocks of their own.
    const auto last = LineBlocks(7);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_NEAR(last[0]->m_dX, 25, 1e-9);
    EXPECT_NEAR(last[0]->m_dZ, -30, 1e-9);
}

TEST_F(CompoundCycleTest, OutlineIsDensifiedPastItsFirstSegment) {
    // G73 with one pass shows the outline: the 15 mm approach whole, 3.2 mm in 7 pieces, 0.5 mm whole.
    ASSERT_EQ(Translate("%1\nG00 X50 Z2\nG73 U0 R1 P10 Q20 F100\nN10 G01 X20 Z2\nZ-1.2\nN20 Z-1.7\n"), 1) << Shown();
    const auto cycle = LineBlocks(2);
    // Start, approach point, seven points down to z -1.2, one at -1.7 and the return: 1 + 1 + 7 +
    // 1 + 1 = 11.
    ASSERT_EQ(cycle.size(), 11u);
    EXPECT_NEAR(cycle[1]->m_dX, 10, 1e-9);
    EXPECT_NEAR(cycle[1]->m_dZ, 2, 1e-9);
    // The six inner points of the divided segment, 3.2 / 7 or about 0.457 apart, from about 1.543
    // downwards; the seventh piece ends on the programmed point checked next.
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(cycle[size_t(1 + i)]->m_dZ, 2 - i * 3.2 / 7, 1e-9) << i;
    EXPECT_NEAR(cycle[8]->m_dZ, -1.2, 1e-9);
    EXPECT_NEAR(cycle[9]->m_dZ, -1.7, 1e-9);
    // A one-line contour is too short for a cycle: no moves, the line follows as a block.
    ASSERT_EQ(Translate("%1\nG00 X50 Z2\nG71 U1 R1 P10 Q10 F100\nN10 G01 X20 Z2\n"), 1) << Shown();
    // The cycle still succeeds, so an empty result for its line is not an error.
    EXPECT_TRUE(LineBlocks(2).empty());
    EXPECT_EQ(LineBlocks(3).size(), 1u);
}

TEST_F(CompoundCycleTest, PatternRepeatTakesWAsItsZAllowance) {
    ASSERT_EQ(Translate("%1\nG00 X50 Z2\nG73 U6 W2 R3 P10 Q20 F100\nN10 G01 X20 Z2\nX20 Z-1\nN20 X30\n"), 1)
        << Shown();
    std::vector<double> starts;
    // A pass opens with the only rapid move it has, so the rapid moves mark the pass starts, plus
    // the final return.
    for (const auto* b : LineBlocks(2))
        if (b->m_nMotionG == 0) starts.push_back(b->m_dZ);
    // Three passes from the start offset by W, W/2, 0, then back to the start itself.
    ASSERT_EQ(starts.size(), 4u);
    // W2 is added to the start at z 2: 2 + 2 = 4, then 2 + 1 = 3, then 2 + 0 = 2.
    EXPECT_NEAR(starts[0], 4, 1e-9);
    EXPECT_NEAR(starts[1], 3, 1e-9);
    EXPECT_NEAR(starts[2], 2, 1e-9);
    EXPECT_NEAR(starts[3], 2, 1e-9);
}

TEST_F(CompoundCycleTest, FinishingFollowsTheContourAndReturns) {
    ASSERT_EQ(Translate(std::string("%1\nG00 X50 Z2\nG71 U5 R1 P10 Q20 X1 Z0.5 F100\n") + kContour +
                        "G00 X50 Z2\nG70 P10 Q20\nM30\n"),
              1)
        << Shown();
    const auto finish = LineBlocks(9);
    // The allowances X1 and Z0.5 of the G71 line leave no trace here: finishing runs on the
    // programmed contour itself. The return to the start is a feed move as well, unlike the rapid
    // return that ends roughing.
    const PathPoint want[] = {{10, 2, 1}, {10, -10, 1}, {20, -10, 1}, {20, -30, 1}, {25, -30, 1}, {25, 2, 0}};
    ASSERT_EQ(finish.size(), std::size(want));
    for (size_t k = 0; k < std::size(want); ++k) {
        EXPECT_NEAR(finish[k]->m_dX, want[k].x, 1e-9) << k;
        EXPECT_NEAR(finish[k]->m_dZ, want[k].z, 1e-9) << k;
        EXPECT_EQ(finish[k]->m_nMotionG, want[k].kind) << k;
    }
}

TEST_F(CompoundCycleTest, FinishingContourCases) {
    struct Case {
        const char* name;
        std::string program;  // the G70 line is line 2
        // The same G70 line as in the program but without blanks, read into the block directly
        // because this test calls FinishingContour without translating.
        const char* g70;
        std::string error;
        // A refused contour leaves the outline empty. A one-line contour gives two points, the
        // start and its own end.
        size_t points;
    } const cases[] = {
        {"P0", "%1\nG00 X50 Z2\nG70 P0 Q20\n", "G70P0Q20", kt::FormatText(HncText(HncTextId::G70PQ), {3}), 0},
        {"G71 inside", "%1\nG00 X50 Z2\nG70 P10 Q20\nN10 G01 X20\nG71 U1 P10 Q20\nN20 X50\n", "G70P10Q20",
         kt::FormatText(HncText(HncTextId::G70Inside), {5}), 0},
        {"Q missing", "%1\nG00 X50 Z2\nG70 P10 Q20\nN10 G01 X20\n", "G70P10Q20",
         kt::FormatText(HncText(HncTextId::G70NotReached), {5}), 0},
        {"one line", "%1\nG00 X50 Z2\nG70 P10 Q10\nN10 G01 X20\n", "G70P10Q10", "", 2},
    };
    for (const Case& c : cases) {
        g_HncRunBuffer.SetText(c.program);
        m_boxes.Clear();
        FanucCodeClass_HNC21T block;
        // P and Q are taken from the block, so the line has to be read into it before the contour
        // is looked for.
        ASSERT_TRUE(block.CheckBlock(c.g70, m_vars)) << c.name;
        Translator::Outline outline;
        const bool ok = T().FinishingContour(2, g_HncRunBuffer.Text(), block, 25, 2, m_vars, outline);
        EXPECT_EQ(ok, c.error.empty()) << c.name;
        EXPECT_EQ(Shown(), c.error) << c.name;
        ASSERT_EQ(outline.size(), c.points) << c.name;
        if (c.points == 2) {
            EXPECT_NEAR(outline[0].x, 25, 1e-9);
            // X20 is a diameter, hence 10; the line has no Z, so the 2 of the start position
            // stays.
            EXPECT_NEAR(outline[1].x, 10, 1e-9);
            EXPECT_NEAR(outline[1].z, 2, 1e-9);
        }
    }
}

}  // namespace
