// The section profiles: break points, segments and run kinds, moving the section, picking
// segments and break points, the circle fit and the keys' wrap-around.
#include "WorkpieceFixture.h"

#include <cmath>
#include <functional>

namespace {

using Sections = WorkpieceFixture;

// The default 100 x 100 x 40 block at display step 2: 100 display cells of 1 mm.
struct Block {
    CMillingWorkpiece wp;
    Block() { wp.SetDisplayStep(2); }
    // Every node's height as a function of its z (the Y profile varies, the X profile not).
    void ShapeAlongZ(const std::function<double(double)>& h) {
        for (int i = 0; i <= wp.m_cellsX; ++i)
            for (int j = 0; j <= wp.m_cellsY; ++j) wp.m_heights[size_t(wp.NodeIndex(i, j))] = h(j * wp.m_cellSizeY);
    }
    void ShapeAlongX(const std::function<double(double)>& h) {
        for (int i = 0; i <= wp.m_cellsX; ++i)
            for (int j = 0; j <= wp.m_cellsY; ++j) wp.m_heights[size_t(wp.NodeIndex(i, j))] = h(i * wp.m_cellSizeX);
    }
    // Plan coordinates to the measuring views' centred frame.
    double A(double x) const { return x - (wp.m_xSize / 2 - wp.m_height / 2 - 10); }
    double B(double y) const { return y - (wp.m_ySize / 2 - wp.m_height / 2 - 10); }
};

double Step10(double v) { return v < 50.0 ? 40.0 : 30.0; }
// A groove of radius 20 whose bottom lies 5 mm under the top, centred at 50.
double Groove(double v) {
    const double d = v - 50.0, lowest = 35.0, r = 20.0;
    const double h = lowest + r - std::sqrt(std::max(0.0, r * r - d * d));
    return std::min(40.0, h);
}

std::vector<int> Kinds(const WpSectionProfile& p) {
    std::vector<int> k;
    for (const WpSegment& s : p.segments) k.push_back(s.kind);
    return k;
}

TEST_F(Sections, ProfilesOfPlainSteppedAndGroovedBlanks) {
    {
        Block b;
        b.wp.ComputeSections();
        for (const WpSectionProfile* p : {&b.wp.m_sections.y, &b.wp.m_sections.x}) {
            EXPECT_EQ(p->breakPoints, (std::vector<int>{0, 100}));
            ASSERT_EQ(p->segments.size(), 1u);
            EXPECT_EQ(p->segments[0].first, 0);
            EXPECT_EQ(p->segments[0].last, 1);
            EXPECT_EQ(p->segments[0].kind, 0);
        }
    }
    {
        Block b;
        b.ShapeAlongZ(Step10);
        b.wp.ComputeSections();
        EXPECT_EQ(b.wp.m_sections.y.breakPoints, (std::vector<int>{0, 49, 50, 100}));
        EXPECT_EQ(Kinds(b.wp.m_sections.y), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(b.wp.m_sections.x.breakPoints, (std::vector<int>{0, 100})) << "the X profile runs along the plateau";
    }
    {
        Block b;
        b.ShapeAlongZ(Groove);
        b.wp.ComputeSections();
        const WpSectionProfile& y = b.wp.m_sections.y;
        ASSERT_EQ(y.segments.size(), 3u);
        EXPECT_EQ(Kinds(y), (std::vector<int>{0, 1, 0}));
        EXPECT_LT(y.segments[1].last - y.segments[1].first, int(y.breakPoints.size()));
        for (size_t k = 1; k < y.segments.size(); ++k) EXPECT_LE(y.segments[k - 1].first, y.segments[k].first);
    }
}

TEST_F(Sections, EveryBreakPointOfAFineSerratedProfileIsKept) {
    CMillingWorkpiece wp;
    wp.SetQuality(3);
    wp.SetDisplayStep(1);
    for (int i = 0; i <= wp.m_cellsX; ++i)
        for (int j = 0; j <= wp.m_cellsY; ++j) wp.m_heights[size_t(wp.NodeIndex(i, j))] = 40.0 - 0.05 * (j % 2);
    wp.ComputeSections();
    // Every node but the one before the end (the walk closes on the last node).
    const std::vector<int>& b = wp.m_sections.y.breakPoints;
    ASSERT_EQ(b.size(), 1000u);
    EXPECT_EQ(b[998], 998);
    EXPECT_EQ(b.back(), 1000);
    EXPECT_TRUE(wp.m_sections.y.segments.empty()) << "a run open at the end is not classified";
    EXPECT_EQ(wp.m_sections.x.breakPoints.size(), 2u);
}

TEST_F(Sections, PickingTheGrooveFitsItsRadius) {
    Block b;
    b.ShapeAlongZ(Groove);
    b.wp.ComputeSections();
    // The Y profile is drawn at (-h - 20, Y size - z); pick between z = 50 and 51.
    const double x = -(Groove(50.5)) - 20, y = 100 - 50.5;
    b.wp.PickSegmentAt(b.A(x), b.B(y));
    const WpSectionProfile& p = b.wp.m_sections.y;
    EXPECT_EQ(p.selected, 1);
    EXPECT_EQ(p.breakPoints[size_t(p.picked)], 50);
    EXPECT_NEAR(p.curvature, 0.05, 0.002);

    // Between the plan and the Y profile nothing is there to pick.
    b.wp.m_sections.y.selected = 2;
    b.wp.m_sections.y.curvature = 0.5;
    b.wp.PickSegmentAt(b.A(-10), b.B(50));
    EXPECT_EQ(b.wp.m_sections.y.selected, 2);
    EXPECT_EQ(b.wp.m_sections.y.curvature, 0.5);
}

TEST_F(Sections, ArrowKeysWrapAround) {
    Block b;
    b.ShapeAlongX(Step10);
    b.wp.ComputeSections();
    WpSections& s = b.wp.m_sections;
    ASSERT_EQ(s.x.segments.size(), 3u);
    b.wp.PrevSegmentX();
    EXPECT_EQ(s.x.selected, 2);
    b.wp.NextSegmentX();
    EXPECT_EQ(s.x.selected, 0);
    b.wp.NextSegmentX();
    EXPECT_EQ(s.x.selected, 1);
    b.wp.NextSegmentY();  // one segment only
    EXPECT_EQ(s.y.selected, 0);
    b.wp.PrevSegmentY();
    EXPECT_EQ(s.y.selected, 0);
}

TEST_F(Sections, ClicksMoveTheSectionInsideARectangularBlankOnly) {
    Block b;
    struct Case {
        double x, y;
        int taken;
    } cases[] = {{30, 70, 1}, {0, 0, 1}, {100, 100, 1}, {-1, 50, 0}, {50, 100.5, 0}};
    for (const Case& c : cases) {
        b.wp.m_sectionX = b.wp.m_sectionY = 50;
        EXPECT_EQ(b.wp.SetSectionAt(b.A(c.x), b.B(c.y)), c.taken) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(b.wp.m_sectionX, c.taken ? c.x : 50) << c.x;
        EXPECT_DOUBLE_EQ(b.wp.m_sectionY, c.taken ? c.y : 50) << c.y;
    }
    b.wp.m_sectionX = 30, b.wp.m_sectionY = 70;
    b.wp.ComputeSections();
    EXPECT_EQ(b.wp.m_sections.column, 30);
    EXPECT_EQ(b.wp.m_sections.row, 30);

    // A typed point outside is still the picked point, but the section stays.
    EXPECT_EQ(b.wp.SetPickPoint(120, 20), 0);
    EXPECT_EQ(b.wp.m_pickX, 120);
    EXPECT_EQ(b.wp.m_sectionX, 30);
    EXPECT_EQ(b.wp.SetPickPoint(20, 10), 1);
    EXPECT_EQ(b.wp.m_sectionY, 10);

    b.wp.SetBlank(1, 80, 80, 30);
    const double sx = b.wp.m_sectionX, sy = b.wp.m_sectionY;
    EXPECT_EQ(b.wp.SetSectionAt(b.A(10), b.B(10)), 0);
    EXPECT_EQ(b.wp.SetPickPoint(10, 10), 0);
    EXPECT_EQ(b.wp.m_sectionX, sx);
    EXPECT_EQ(b.wp.m_sectionY, sy);
}

TEST_F(Sections, BreakPointsArePickedNearTheirDrawnPlace) {
    Block b;
    b.ShapeAlongZ(Step10);
    b.wp.ComputeSections();
    // The lower end of the step on the Y profile: z = 50, height 30.
    b.wp.PickBreakPointAtClick(b.A(-30 - 20 + 1), b.B(100 - 50 - 1));
    EXPECT_EQ(b.wp.m_sections.selectedAxis, 0);
    EXPECT_EQ(b.wp.m_sections.selectedNode, 50);
    // The right end of the X profile: x = 100, height 30 past the step (drawn at y = -50).
    b.wp.PickBreakPointAt(99, -49);
    EXPECT_EQ(b.wp.m_sections.selectedAxis, 1);
    EXPECT_EQ(b.wp.m_sections.selectedNode, 100);
    // Far from every end nothing changes.
    b.wp.PickBreakPointAt(50, -50);
    EXPECT_EQ(b.wp.m_sections.selectedNode, 100);
}

}  // namespace
