// The compensation geometry on corners worked out by hand: tool radius 1, the tool left of the
// path (G41) unless said.
#include "nc/CutCompElement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CutCompPoint P(double x, double y, int kind = 0, double cx = 0, double cy = 0) {
    CutCompPoint p;
    p.kind = int8_t(kind);
    p.x = x;
    p.y = y;
    p.cx = cx;
    p.cy = cy;
    return p;
}

CutCompElement Left(double radius = 1.0) {
    CutCompElement e;
    e.Init();
    e.SetSideAndRadius(41, radius);
    return e;
}

TEST(CutCompElementTest, Corners) {
    struct Case {
        const char* what;
        CutCompPoint p0, p1, p2;
        int result;
        double x, y;  // out1
    };
    const Case cases[] = {
        // Up, then left: the tool is inside the turn, where the two offsets cross.
        {"inside corner", P(0, 0), P(0, 10), P(-10, 10), CutCompElement::JOINED, -1, 9},
        // Up, then right: the offsets part; the corner is where their lines meet.
        {"outside corner", P(0, 0), P(0, 10), P(10, 10), CutCompElement::EXTENDED, -1, 11},
        {"straight on", P(0, 0), P(0, 10), P(0, 20), CutCompElement::JOINED, -1, 10},
        // Right, then a half circle that sets off downwards (counter-clockwise about (10, 10)):
        // the offsets never meet, a corner arc joins them.
        {"line into an arc, outside", P(-10, 10), P(0, 10), P(20, 10, 1, 10, 10), CutCompElement::CORNER_ARC, 0, 11},
        // A full circle about (5, 0), then on along the same circle: they meet at its offset end.
        {"full circle, then an arc", P(0, 0), P(0, 0, 1, 5, 0), P(5, 5, 1, 5, 0), CutCompElement::JOINED, 1, 0},
        // Up and straight back down: the offsets are parallel; the tool turns round the end.
        {"reversal", P(0, 0), P(0, 10), P(0, 0), CutCompElement::CORNER_ARC, -1, 10},
    };
    for (const Case& c : cases) {
        CutCompElement e = Left();
        CutCompResult out1, out2;
        EXPECT_EQ(e.JoinElements(c.p0, c.p1, c.p2, out1, out2), c.result) << c.what;
        EXPECT_NEAR(out1.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(out1.y, c.y, 1e-9) << c.what;
    }
    // The corner arc runs about the corner with the tool radius, the shorter way; round a
    // reversal it passes the far side of the turning point: clockwise with the tool on the left,
    // counter-clockwise on the right.
    for (int code : {41, 42}) {
        CutCompElement e = Left();
        e.SetSideAndRadius(code, 1.0);
        CutCompResult out1, out2;
        ASSERT_EQ(e.JoinElements(P(0, 0), P(0, 10), P(0, 0), out1, out2), CutCompElement::CORNER_ARC);
        EXPECT_NEAR(out1.x, code == 41 ? -1 : 1, 1e-12);
        EXPECT_NEAR(out2.x, code == 41 ? 1 : -1, 1e-12);
        EXPECT_NEAR(out2.y, 10, 1e-12);
        EXPECT_EQ(out2.kind, code == 41 ? -1 : 1);
        EXPECT_EQ(out2.cx, 0);
        EXPECT_EQ(out2.cy, 10);
    }
    CutCompElement e = Left();
    CutCompResult out1, out2;
    ASSERT_EQ(e.JoinElements(P(-10, 10), P(0, 10), P(20, 10, 1, 10, 10), out1, out2), CutCompElement::CORNER_ARC);
    EXPECT_NEAR(out2.x, 1, 1e-9);
    EXPECT_NEAR(out2.y, 10, 1e-9);
    EXPECT_NEAR(out2.cx, 0, 1e-12);
    EXPECT_NEAR(out2.cy, 10, 1e-12);
    EXPECT_EQ(out2.kind, -1);
}

TEST(CutCompElementTest, OffsetsOfArcsAndEnds) {
    // G41 on a counter-clockwise arc moves it towards the centre; on a clockwise one away.
    CutCompPoint start, end;
    CutCompElement e = Left();
    e.OffsetArc(P(10, 0), P(0, 10, 1, 0, 0), start, end);
    EXPECT_NEAR(std::hypot(end.x, end.y), 9, 1e-9);
    e.OffsetArc(P(10, 0), P(0, -10, -1, 0, 0), start, end);
    EXPECT_NEAR(std::hypot(end.x, end.y), 11, 1e-9);
    e.SetSideAndRadius(42, 1);
    e.OffsetArc(P(10, 0), P(0, 10, 1, 0, 0), start, end);
    EXPECT_NEAR(std::hypot(end.x, end.y), 11, 1e-9);
    // A clockwise full circle smaller than the tool: the offset end turns counter-clockwise.
    CutCompElement big = Left(5.0);
    big.OffsetArc(P(2, 0), P(2, 0, -1, 0, 0), start, end);
    EXPECT_EQ(big.m_bSmallArc, 1);
    EXPECT_EQ(end.kind, 1);
    // Code 40 changes the radius only.
    e.SetSideAndRadius(40, 3);
    EXPECT_EQ(e.m_nSide, 1);
    EXPECT_EQ(e.m_dRadius, 3);

    // The approach ends at the offset start of the contour, the last element at its offset end.
    CutCompElement left = Left();
    CutCompResult out;
    EXPECT_EQ(left.OffsetStartOfElement(P(-10, 0), P(0, 0), P(0, 10), out), 0);
    EXPECT_NEAR(out.x, -1, 1e-12);
    EXPECT_NEAR(out.y, 0, 1e-12);
    EXPECT_EQ(left.OffsetEndOfElement(P(0, 0), P(10, 0), P(10, 0), out), 0);
    EXPECT_NEAR(out.x, 10, 1e-12);
    EXPECT_NEAR(out.y, 1, 1e-12);
    EXPECT_EQ(left.OffsetEndOfElement(P(0, 0), P(0, 0, 1, 5, 0), P(0, 0), out), 2);
}

TEST(CutCompElementTest, GeometryHelpers) {
    EXPECT_DOUBLE_EQ(cutcomp::SafeAtan2(0, 0), -1.5707963267948966);
    EXPECT_DOUBLE_EQ(cutcomp::SafeAtan2(1, 1e-7), 1.5707963267948966);
    // A full circle (start equals end) holds every point of it.
    const CutCompArc circle{1, 0, 0, 5, 5, 0, 5, 0};
    EXPECT_EQ(cutcomp::IsPointOnArc(circle, -5, 0), 1);
    EXPECT_EQ(cutcomp::IsPointOnArc(circle, 0, -5), 1);
    const CutCompArc quarter{1, 0, 0, 5, 5, 0, 0, 5};
    EXPECT_EQ(cutcomp::IsPointOnArc(quarter, -5, 0), -1);
    // Concentric arcs meet only at the first one's start.
    double x1, y1, x2, y2;
    const CutCompArc inner{1, 0, 0, 5, 0, 5, 5, 0}, touching{1, 0, 0, 5, 0, 5, -5, 0};
    EXPECT_EQ(cutcomp::IntersectArcArc(inner, touching, x1, y1, x2, y2), 1);
    const CutCompArc apart{1, 0, 0, 5, -5, 0, 0, -5};
    EXPECT_EQ(cutcomp::IntersectArcArc(inner, apart, x1, y1, x2, y2), -1);
    // Two lines cross off their segments: 0, the crossing all the same.
    double x, y;
    EXPECT_EQ(cutcomp::IntersectLineLine({0, 0, 1, 0}, {5, -1, 5, 1}, x, y), 0);
    EXPECT_NEAR(x, 5, 1e-12);
    EXPECT_EQ(cutcomp::IntersectLineLine({0, 0, 1, 0}, {0, 1, 1, 1}, x, y), -1);
    // The centre of an arc of radius 5 from (0, 0) to (10, 0): a half circle either way round.
    EXPECT_EQ(cutcomp::ArcCentreFromRadius(0, 0, 10, 0, 1, 5, x, y), 1);
    EXPECT_NEAR(x, 5, 1e-6);
    EXPECT_NEAR(y, 0, 1e-3);
    EXPECT_EQ(cutcomp::ArcCentreFromRadius(0, 0, 30, 0, 1, 5, x, y), -1);
}

}  // namespace
