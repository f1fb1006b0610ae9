// The 802D contour geometry: chamfers, roundings, arc centres from AR, CR and CIP, the pole, a
// zero-offset change and the frame pass; where the 802S translator has the same rule, its result
// is the same.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "nc/LumoCLFCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Translator = CLumoCLFCommand_802DM;
using Block = Translator::Block;
using P = Translator::Point3;

// Z is left out, so a wrong Z would not show in the checks that use this distance.
double Distance(const P& a, const P& b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

// PrepareNextBlock runs first, so the values set below replace whatever it leaves. Only X and Y
// are flagged as programmed; Z gets an end value but no flag.
std::unique_ptr<Block> Move(int motion, double x, double y, double z = 0) {
    auto b = std::make_unique<Block>();
    b->PrepareNextBlock();
    b->m_motion = uint8_t(motion);
    b->m_endX = x, b->m_endY = y, b->m_endZ = z;
    b->m_xProgrammed = b->m_yProgrammed = 1;
    return b;
}

TEST(ContourGeometry802D, ChamfersAndRoundingsAtACorner) {
    const P p0{0, 0, 0}, corner{10, 0, 0}, p2{10, 10, 0};
    // A positive value is the length of the chamfer itself: at this right angle, 2 cuts each leg 2
    // / (2 sin 45°) = 1.414 from the corner. A negative value is the distance along each leg, so
    // -2 cuts at 2. Result 0 covers cuts longer than the 10 long legs (30 needs 21.2, -11 needs
    // 11) and a value as tiny as 1e-7.
    struct Case {
        double value;
        int result;
        double fromCorner;
    } chamfers[] = {{2, 1, std::sqrt(2.0)}, {-2, 1, 2}, {30, 0, 0}, {-11, 0, 0}, {1e-7, 0, 0}};
    for (const Case& c : chamfers) {
        P q1{}, q2{};
        EXPECT_EQ(Translator::ComputeChamfer(p0, corner, p2, c.value, 17, q1, q2), c.result) << c.value;
        if (!c.result) continue;
        EXPECT_NEAR(Distance(q1, corner), c.fromCorner, 1e-9) << c.value;
        EXPECT_NEAR(Distance(q2, corner), c.fromCorner, 1e-9) << c.value;
        EXPECT_NEAR(q1[1], 0, 1e-12);
        EXPECT_NEAR(q2[0], 10, 1e-12);
        // Only positive values are compared with the 802S function, and the points must match
        // exactly, not within a tolerance.
        if (c.value > 0) {
            P a{}, b{};
            ASSERT_EQ(CLumoCLFCommand::ChamferPoints(p0, corner, p2, c.value, 17, a, b), 1);
            EXPECT_EQ(a, q1);
            EXPECT_EQ(b, q2);
        }
    }

    std::vector<P> fillet, nc;
    ASSERT_EQ(Translator::ComputeRounding(p0, corner, p2, 2, 17, fillet), 1);
    ASSERT_EQ(fillet.size(), 16u);
    // The fillet's centre lies one radius inside both legs: 10 - 2 in X and 0 + 2 in Y. The arc
    // touches the legs at (8, 0) and (10, 2), each 2 from the corner.
    const P centre{8, 2, 0};
    EXPECT_NEAR(Distance(centre, corner), 2 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(Distance(fillet.front(), corner), 2, 1e-9);
    EXPECT_NEAR(Distance(fillet.back(), corner), 2, 1e-9);
    for (const P& p : fillet) EXPECT_NEAR(Distance(p, centre), 2, 1e-9);
    // The short way round, a step of (pi/2)/15.
    const double step = std::atan2(fillet[1][1] - 2, fillet[1][0] - 8) - std::atan2(fillet[0][1] - 2, fillet[0][0] - 8);
    EXPECT_NEAR(step, (M_PI / 2) / 15, 1e-9);
    ASSERT_EQ(CLumoCLFCommand::RoundingPoints(p0, corner, p2, 2, 17, nc), 1);
    EXPECT_EQ(nc, fillet);
    fillet.clear();
    // The path bends by only about 0.005 rad at this corner, so it counts as straight and gets no
    // fillet, though both legs are long enough.
    EXPECT_EQ(Translator::ComputeRounding(p0, corner, {20, 0.05, 0}, 2, 17, fillet), 0);
}

TEST(ContourGeometry802D, TheListPassesInsertTheCornerBlocks) {
    Translator t;
    Translator::BlockList list;
    list.push_back(Move(1, 0, 0));
    list.push_back(Move(1, 10, 0));
    list.back()->m_chamfer = 2;
    list.push_back(Move(1, 10, 10));
    list.back()->m_rounding = 2;
    list.push_back(Move(1, 0, 10));
    // The chamfer pulls block 1 back to X 8.586 and inserts one block ending at (10, 1.414), so 4
    // blocks become 5 and the rounded corner moves from index 2 to 3.
    t.ApplyChamfers(list);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_NEAR(list[1]->m_endX, 10 - std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(list[2]->m_endY, std::sqrt(2.0), 1e-9);
    EXPECT_DOUBLE_EQ(list[2]->m_chamfer, 0);
    t.ApplyRoundings(list);
    // The fillet has 16 points. The corner block takes the first, (10, 8), and 15 new blocks carry
    // the rest up to (8, 10) at index 18, giving 5 + 15 = 20.
    ASSERT_EQ(list.size(), 20u);
    EXPECT_NEAR(list[3]->m_endY, 8, 1e-9);
    EXPECT_NEAR(list[18]->m_endX, 8, 1e-9);
    EXPECT_DOUBLE_EQ(list[18]->m_rounding, -1);
    EXPECT_DOUBLE_EQ(list[19]->m_endX, 0);
}

TEST(ContourGeometry802D, ArcCentresFromOpeningRadiusAndIntermediatePoint) {
    struct Case {
        int motion;
        double ar, cr;  // ar 0: not given
        P cip;
        bool cip_given;
        int motion_after;
        // The expected centre is measured from the arc's start. With AR 90 over a chord of 10 it
        // lies 5 / tan 45° = 5 from the chord's middle, to the left for G3 and to the right for
        // G2. With CR 5 or -5 the chord is the diameter, so the sign changes nothing.
        double i, j;
    } cases[] = {
        {3, 90, Block::kNotProgrammed, {}, false, 3, 5, 5},
        {2, 90, Block::kNotProgrammed, {}, false, 2, 5, -5},
        {2, 0, -5, {}, false, 2, 5, 0},
        {3, 0, -5, {}, false, 3, 5, 0},
        {3, 0, 5, {}, false, 3, 5, 0},
        {5, 0, Block::kNotProgrammed, {5, 5, 0}, true, 2, 5, 0},
        {5, 0, Block::kNotProgrammed, {5, 0, 0}, true, 1, 0, 0},  // collinear: a feed move
    };
    CLumoCLFCommand nc;
    for (const Case& c : cases) {
        Translator t;
        // The arc starts at the end of the block before it, so the list needs this block first.
        t.blocks.push_back(Move(0, 0, 0));
        auto arc = Move(c.motion, 10, 0);
        arc->m_radius = c.cr;
        // The 99s prove that the pass writes both offsets, also for the collinear points, where
        // they must become 0.
        arc->m_i = arc->m_j = 99;
        if (c.ar) {
            arc->m_openingAngle = c.ar;
            arc->m_arProgrammed = 1;
        }
        arc->m_cipX = c.cip[0], arc->m_cipY = c.cip[1];
        t.blocks.push_back(std::move(arc));
        t.ResolveArcCentres();
        const Block& b = *t.blocks[1];
        EXPECT_EQ(b.m_motion, c.motion_after) << c.motion << " " << c.ar << " " << c.cr;
        EXPECT_NEAR(b.m_i, c.i, 1e-6) << c.motion << " " << c.ar << " " << c.cr;
        EXPECT_NEAR(b.m_j, c.j, 1e-6) << c.motion << " " << c.ar << " " << c.cr;
        // The radius is cleared once the centre is known, whichever way the arc was given.
        EXPECT_DOUBLE_EQ(b.m_radius, Block::kNotProgrammed);
        // The same centre from the 802S translator's functions.
        double cu = 0, cv = 0;
        if (c.ar) {
            ASSERT_EQ(nc.ArcCentreFromAngle(0, 0, 10, 0, c.ar, c.motion, cu, cv), 1);
        } else if (c.cip_given) {
            double r = 0;
            // For collinear points the 802S function finds no circle, so there is no centre to
            // compare.
            if (!nc.CircleThroughThreePoints(0, 0, 10, 0, c.cip[0], c.cip[1], cu, cv, r)) continue;
        } else {
            SiemensCodeClass s;
            s.m_dRadius = c.cr;
            s.m_nMotion = uint8_t(c.motion);
            s.m_dTarget[0] = 10;
            s.m_dTarget[1] = 0;
            nc.CentreFromRadiusXY(s, {0, 0, 0}, cu, cv);
        }
        // The start is at the origin, so the 802S centre and the block's offsets from the start
        // are the same numbers.
        EXPECT_DOUBLE_EQ(cu, b.m_i);
        EXPECT_DOUBLE_EQ(cv, b.m_j);
    }
    double radius = 0, eu = 0, ev = 0;
    ASSERT_EQ(Translator::RadiusFromOpening(0, 0, 10, 0, 90, radius), 1);
    EXPECT_NEAR(radius, 7.0710678, 1e-6);
    ASSERT_EQ(Translator::RotateAboutCentre(10, 0, 0, 0, 90, 3, eu, ev, radius), 1);
    EXPECT_NEAR(eu, 0, 1e-6);
    EXPECT_NEAR(ev, 10, 1e-6);
    // A full turn would end on its start point and is refused.
    EXPECT_EQ(Translator::RotateAboutCentre(10, 0, 0, 0, 360, 3, eu, ev, radius), 0);
    // The last pair is a point on the arc: one left of the chord means clockwise (2), one right of
    // it counter-clockwise (3).
    EXPECT_EQ(Translator::ArcSide(0, 0, 10, 0, 5, 5), 2);
    EXPECT_EQ(Translator::ArcSide(0, 0, 10, 0, 5, -5), 3);
}

TEST(ContourGeometry802D, PolesAndZeroOffsets) {
    Translator t;
    t.m_env.offsetBase = {100, 200, 300};
    t.m_env.settableOffsets[0] = {1, 2, 3};
    t.m_env.settableOffsets[1] = {10, 20, 30};
    Block b;
    // One block object plays successive blocks: PrepareNextBlock drops the axis words, while the
    // pole and the active offset carry over.
    b.PrepareNextBlock();
    b.m_limitOrPole = 111;
    b.m_x = 10, b.m_y = 20;
    b.m_xProgrammed = b.m_yProgrammed = 1;
    t.ApplyZeroOffsets(b);
    EXPECT_DOUBLE_EQ(b.m_aux[0], 10);
    EXPECT_DOUBLE_EQ(b.m_aux[1], 20);
    EXPECT_DOUBLE_EQ(b.m_aux[2], 0);

    // Without axis words or AP the pole stays, whatever RP holds.
    b.PrepareNextBlock();
    b.m_limitOrPole = 112;
    b.m_polarRadius = 5;
    t.ApplyZeroOffsets(b);
    EXPECT_DOUBLE_EQ(b.m_aux[0], 10);
    EXPECT_DOUBLE_EQ(b.m_aux[1], 20);
    b.PrepareNextBlock();
    b.m_limitOrPole = 112;
    // 112 counts from the last pole: (10, 20) plus radius 5 at 90° gives (10, 25).
    b.m_polarAngle = 90;
    b.m_polarRadius = 5;
    t.ApplyZeroOffsets(b);
    EXPECT_NEAR(b.m_aux[0], 10, 1e-12);
    EXPECT_NEAR(b.m_aux[1], 25, 1e-12);

    // G54 then G55 in a block that programs X only: Y and Z keep their machine place.
    b.PrepareNextBlock();
    b.m_zeroOffset = 54;
    b.m_zeroOffsetProgrammed = 1;
    t.ApplyZeroOffsets(b);
    EXPECT_DOUBLE_EQ(b.m_originY, 202);
    b.PrepareNextBlock();
    b.m_zeroOffset = 55;
    b.m_zeroOffsetProgrammed = 1;
    b.m_x = 1, b.m_y = 4, b.m_z = 5;
    b.m_xProgrammed = 1;
    t.ApplyZeroOffsets(b);
    // This pass runs after ApplyZeroOffsets has set the new origin. Y moves by the difference of
    // the offsets, 20 - 2 = 18, so its machine place stays 202 + 4 = 220 - 14 = 206. X was
    // programmed and keeps its value.
    t.ApplyOffsetChange(b);
    EXPECT_DOUBLE_EQ(b.m_originX, 110);
    EXPECT_DOUBLE_EQ(b.m_x, 1);
    EXPECT_DOUBLE_EQ(b.m_y, 4 - 18);
    EXPECT_DOUBLE_EQ(b.m_z, 5 - 27);
    // The field that held the pole's Y above now holds the new origin's Y, 200 + 20.
    EXPECT_DOUBLE_EQ(b.m_aux[1], 220);
}

TEST(ContourGeometry802D, FramesTurnEndsAndCentresAndMirrorsSwapArcs) {
    Translator t;
    t.blocks.push_back(Move(0, 0, 0));
    auto arc = Move(2, 10, 0);
    arc->m_i = 5, arc->m_j = 0;
    arc->m_arcSense = -1;
    // A quarter turn counter-clockwise with a shift of 1 in X: row vectors times the matrix.
    arc->m_frameMatrix = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    t.blocks.push_back(std::move(arc));
    auto mirrored = Move(3, 0, 0);
    // This value makes the pass mirror the arc: G3 becomes G2, and the sign of m_arcSense must
    // flip with it.
    mirrored->m_auxInt2 = 2;
    mirrored->m_arcSense = 1;
    t.blocks.push_back(std::move(mirrored));
    auto frame = Move(0, 50, 50);
    frame->m_frameProgrammed = 1;
    t.blocks.push_back(std::move(frame));
    t.ApplyFrames();
    const Block& b = *t.blocks[1];
    // (10, 0) turns to (0, 10), then the shift adds 1 in X.
    EXPECT_DOUBLE_EQ(b.m_endX, 1);
    EXPECT_DOUBLE_EQ(b.m_endY, 10);
    // The centre is an offset from the start, so it is turned but not shifted: (5, 0) becomes (0,
    // 5).
    EXPECT_DOUBLE_EQ(b.m_i, 0);
    EXPECT_DOUBLE_EQ(b.m_j, 5);
    EXPECT_EQ(b.m_motion, 2);
    EXPECT_EQ(t.blocks[2]->m_motion, 2);
    EXPECT_EQ(t.blocks[2]->m_arcSense, -1);
    EXPECT_DOUBLE_EQ(t.blocks[3]->m_endX, 0);  // a frame block keeps the end before it
}

}  // namespace
