// Arcs of the FANUC-M executor into points, worked out by hand: chord step acos(1 - t / r), the
// points of a quarter circle, full circles, small sweeps, helices and the centre of R arcs.
#include "nc/tests/FanucExecutorFixture.h"

#include <cmath>

namespace {

using Point3 = CLumoCLFCommand_M::Point3;
using PointList = CLumoCLFCommand_M::PointList;

constexpr double kPi = 3.141592653589793;

// (h, v, n) of a plane as X, Y, Z.
Point3 InPlane(int plane, double h, double v, double n) {
    switch (plane) {
    case 18: return {v, n, h};  // h Z, v X, n Y
    case 19: return {n, h, v};  // h Y, v Z, n X
    default: return {h, v, n};
    }
}
void PlaneOf(int plane, const CLumoCLFCommand_M::point& p, double& h, double& v, double& n) {
    switch (plane) {
    case 18: h = p.m_dZ, v = p.m_dX, n = p.m_dY; break;
    case 19: h = p.m_dY, v = p.m_dZ, n = p.m_dX; break;
    default: h = p.m_dX, v = p.m_dY, n = p.m_dZ; break;
    }
}

FanucCodeClass_M ArcBlock(int plane, int motion, double r = FanucCodeClass_M::kNoR) {
    FanucCodeClass_M b;
    b.ResetBlock();
    b.m_planeG = plane;
    b.m_motionG = motion;
    b.m_blockKind = 1;
    b.m_hasX = b.m_hasY = b.m_hasZ = true;
    b.m_r = r;
    b.m_f = 100;
    return b;
}

enum class Form { Centre, CentreCopy, Radius, RadiusCopy };

class FanucArcTest : public FanucExecutorTest {
protected:
    // One arc through the operation of its plane and form; the points it appended.
    PointList Arc(Form form, const FanucCodeClass_M& b, const Point3& s, const Point3& e, double first, double second) {
        PointList copy;
        const size_t before = m_cmd.m_aPoints.size();
        const int plane = b.m_planeG;
        const double x = e[0], y = e[1], z = e[2];
        switch (form) {
        case Form::Centre:
            if (plane == 17) m_cmd.ArcByCentreXY(7, b, s, x, y, z, first, second);
            else if (plane == 18) m_cmd.ArcByCentreZX(7, b, s, x, y, z, first, second);
            else m_cmd.ArcByCentreYZ(7, b, s, x, y, z, first, second);
            break;
        case Form::CentreCopy:
            if (plane == 17) m_cmd.ArcByCentreXYCopy(7, b, s, x, y, z, first, second, copy);
            else if (plane == 18) m_cmd.ArcByCentreZXCopy(7, b, s, x, y, z, first, second, copy);
            else m_cmd.ArcByCentreYZCopy(7, b, s, x, y, z, first, second, copy);
            break;
        case Form::Radius:
            if (plane == 17) m_cmd.ArcByRadiusXY(7, b, s, x, y, z);
            else if (plane == 18) m_cmd.ArcByRadiusZX(7, b, s, x, y, z);
            else m_cmd.ArcByRadiusYZ(7, b, s, x, y, z);
            break;
        case Form::RadiusCopy:
            if (plane == 17) m_cmd.ArcByRadiusXYCopy(7, b, s, x, y, z, copy);
            else if (plane == 18) m_cmd.ArcByRadiusZXCopy(7, b, s, x, y, z, copy);
            else m_cmd.ArcByRadiusYZCopy(7, b, s, x, y, z, copy);
            break;
        }
        const bool copying = form == Form::CentreCopy || form == Form::RadiusCopy;
        if (copying) {
            EXPECT_EQ(m_cmd.m_aPoints.size(), before) << "a copying form leaves the executor's list alone";
            return copy;
        }
        return PointList(m_cmd.m_aPoints.begin() + long(before), m_cmd.m_aPoints.end());
    }
};

// G02 from (0, 10) to (10, 0) about (0, 0), radius 10: step acos(0.995) = 0.1000417 rad, so
// trunc((pi / 2) / step) = 15 points at 0.1 rad intervals, then the end. The normal axis climbs
// from 0 to 5 in the centre form (a helix) and stands at 5 in the radius form.
TEST_F(FanucArcTest, QuarterCircleInEveryPlaneAndForm) {
    const double step = std::acos(0.995);
    for (int plane : {17, 18, 19}) {
        for (Form form : {Form::Centre, Form::CentreCopy, Form::Radius, Form::RadiusCopy}) {
            const bool byRadius = form == Form::Radius || form == Form::RadiusCopy;
            const FanucCodeClass_M b = ArcBlock(plane, 2, byRadius ? 10.0 : FanucCodeClass_M::kNoR);
            m_cmd.m_aPoints.clear();
            m_cmd.m_dArcRadius = 0;
            const PointList points = Arc(form, b, InPlane(plane, 0, 10, 0), InPlane(plane, 10, 0, 5), 0, -10);
            const std::string what = "G" + std::to_string(plane) + " form " + std::to_string(int(form));
            ASSERT_EQ(points.size(), 16u) << what;
            EXPECT_DOUBLE_EQ(m_cmd.m_dArcRadius, 10) << what;
            for (int i = 1; i <= 15; ++i) {
                double h, v, n;
                PlaneOf(plane, points[size_t(i - 1)], h, v, n);
                const double angle = kPi / 2 - i * step;
                EXPECT_NEAR(h, 10 * std::cos(angle), 1e-9) << what << " point " << i;
                EXPECT_NEAR(v, 10 * std::sin(angle), 1e-9) << what << " point " << i;
                EXPECT_NEAR(n, byRadius ? 5.0 : 5.0 * i / 15, 1e-9) << what << " point " << i;
                EXPECT_EQ(points[size_t(i - 1)].m_nLine, 7);
                EXPECT_EQ(points[size_t(i - 1)].m_nArcDir, -1);
            }
            ExpectAt(points.back(), {InPlane(plane, 10, 0, 5)[0], InPlane(plane, 10, 0, 5)[1], InPlane(plane, 10, 0, 5)[2]},
                     what + " end");
        }
    }
}

TEST_F(FanucArcTest, SweepsFullCirclesAndDirections) {
    const double step = std::acos(0.995);
    struct Case {
        const char* what;
        int motion;
        double startAngle, endAngle;  // radius 10 about (0, 0)
        size_t points;
    };
    const Case cases[] = {
        // End equal to start: one full turn, trunc(2 pi / step) = 62 points and the end.
        {"full circle G02", 2, 0.0, 0.0, 63},
        {"full circle G03", 3, 1.0, 1.0, 63},
        // Less than one step: the middle of the arc and the end.
        {"small G02", 2, 0.05, 0.0, 2},
        {"small G03", 3, 0.0, 0.05, 2},
        // A few microradians stay a small arc, not an extra turn.
        {"tiny G02", 2, 5e-5, 0.0, 2},
        {"tiny G03", 3, 0.0, 5e-5, 2},
        // The long way round: G03 from 0 to -pi/2 sweeps 3 pi / 2.
        {"G03 three quarters", 3, 0.0, -kPi / 2, size_t(3 * kPi / 2 / step) + 1},
    };
    for (const Case& c : cases) {
        m_cmd.m_aPoints.clear();
        const FanucCodeClass_M b = ArcBlock(17, c.motion);
        const Point3 s = {10 * std::cos(c.startAngle), 10 * std::sin(c.startAngle), 0};
        const Point3 e = {10 * std::cos(c.endAngle), 10 * std::sin(c.endAngle), 0};
        const PointList points = Arc(Form::Centre, b, s, e, -s[0], -s[1]);
        ASSERT_EQ(points.size(), c.points) << c.what;
        for (const auto& p : points) EXPECT_NEAR(std::hypot(p.m_dX, p.m_dY), 10, 1e-9) << c.what;
        if (c.points == 2) {
            const double middle = (c.startAngle + c.endAngle) / 2;
            EXPECT_NEAR(points[0].m_dX, 10 * std::cos(middle), 1e-9) << c.what;
            EXPECT_NEAR(points[0].m_dY, 10 * std::sin(middle), 1e-9) << c.what;
        }
    }
    // The first point of a counter-clockwise arc lies one step further on.
    m_cmd.m_aPoints.clear();
    const PointList ccw = Arc(Form::Centre, ArcBlock(17, 3), {10, 0, 0}, {0, 10, 0}, -10, 0);
    EXPECT_NEAR(std::atan2(ccw[0].m_dY, ccw[0].m_dX), step, 1e-9);
    EXPECT_EQ(ccw[0].m_nArcDir, 1);
}

// R 10 from (0, 0) to (10, 10), clockwise: centre (10, 0) for R 10 (a quarter), (0, 10) for
// R -10 (three quarters).
TEST_F(FanucArcTest, RadiusSignChoosesTheCentre) {
    struct Case {
        double r;
        Xyz centre;
        double sweep;
    };
    const double step = std::acos(0.995);
    for (const Case& c : {Case{10, {10, 0, 0}, kPi / 2}, Case{-10, {0, 10, 0}, 3 * kPi / 2}}) {
        m_cmd.m_aPoints.clear();
        const PointList points = Arc(Form::Radius, ArcBlock(17, 2, c.r), {0, 0, 0}, {10, 10, 0}, 0, 0);
        ASSERT_EQ(points.size(), size_t(c.sweep / step) + 1) << c.r;
        for (const auto& p : points)
            EXPECT_NEAR(std::hypot(p.m_dX - c.centre.x, p.m_dY - c.centre.y), 10, 1e-9) << c.r;
    }
}

TEST_F(FanucArcTest, ArcsThatAppendNothingOrTheirChord) {
    struct Case {
        const char* what;
        Form form;
        int motion;
        double r;
        Point3 start, end;
        double i, j;
        size_t points;
        double radius;  // stored (not for G01)
    };
    const Case cases[] = {
        {"R arc ending where it starts", Form::Radius, 2, 5, {1, 1, 0}, {1, 1, 3}, 0, 0, 0, 5},
        {"R too small for the chord", Form::Radius, 3, 10, {0, 0, 0}, {25, 0, 0}, 0, 0, 0, 10},
        {"R arc of G01", Form::Radius, 1, 10, {0, 0, 0}, {10, 0, 0}, 0, 0, 0, 10},
        {"centre arc of G01", Form::Centre, 1, 0, {0, 0, 0}, {10, 0, 0}, 5, 0, 0, 0},
        // Radius 0.01 is below half the chord tolerance: the arc is its chord.
        {"radius below the tolerance", Form::Centre, 2, 0, {0, 0, 0}, {0.02, 0, 0}, 0.01, 0, 1, 0.01},
        {"zero radius", Form::Centre, 3, 0, {0, 0, 0}, {0, 0, 0}, 0, 0, 1, 0},
        // Start and end at one angle of a huge circle: no chord step of 0 (a division 0 / 0).
        {"huge radius, no sweep", Form::Centre, 2, 0, {0, 0, 0}, {1e-5, 0, 0}, -1e15, 0, 2, 1e15},
    };
    for (const Case& c : cases) {
        m_cmd.m_aPoints.clear();
        m_cmd.m_dArcRadius = -1;
        const PointList points = Arc(c.form, ArcBlock(17, c.motion, c.r), c.start, c.end, c.i, c.j);
        EXPECT_EQ(points.size(), c.points) << c.what;
        if (c.motion != 1) {
            EXPECT_NEAR(m_cmd.m_dArcRadius, c.radius, 1e-12) << c.what;
        }
        if (!points.empty()) ExpectAt(points.back(), {c.end[0], c.end[1], c.end[2]}, c.what);
    }
}

}  // namespace
