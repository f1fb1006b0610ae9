#pragma once
// The contour geometry every SINUMERIK translator computes the same way: arc centres from a
// radius or an opening angle, the end of an arc turned by an angle, circles through three points,
// and the points of a chamfer or a rounding at a corner. (u, v) are the working plane's
// coordinates: G17 (X, Y), G18 (Z, X), G19 (Y, Z). Directions are the motion codes, 2 clockwise
// and 3 counter-clockwise; opening angles are in degrees.
#include <array>
#include <vector>

namespace siemens {

using Point3 = std::array<double, 3>;

// The axis indexes of the plane; false for a code other than 17, 18, 19.
bool PlaneAxes(int plane, int& u, int& v);

// The centre of the arc of radius cr (negative: the arc over 180 degrees) from s to e. false with
// the chord midpoint as the centre when start and end coincide (closer than tolU, tolV) or the
// radius is short of half the chord (strictChord: by less than 1e-6 already).
bool CentreFromRadius(double cr, int direction, double su, double sv, double eu, double ev, double tolU, double tolV,
                      double& cu, double& cv, bool strictChord);
// The opening angles the arcs accept: up to kMaxOpeningAngle, and from kMinChordAngle when the
// arc's end point is given (below it the centre of a chord lies too far off to be found).
constexpr double kMaxOpeningAngle = 359.999;
constexpr double kMinChordAngle = 0.1;

// The point s turned about c by ar: 0 for ar below 0 or above 359.999.
int ArcEndFromAngle(double su, double sv, double cu, double cv, double ar, int direction, double& eu, double& ev,
                    double& radius);
// 0 for ar below 0.1 or above 359.999.
int RadiusFromChordAndAngle(double su, double sv, double eu, double ev, double ar, double& radius);
// 0 for ar below 0.001 or above 359.999 or a direction other than 2 and 3.
int ArcCentreFromAngle(double su, double sv, double eu, double ev, double ar, int direction, double& cu, double& cv);
// The direction 2 or 3 of the arc from s through m to e.
int ArcDirectionOfThreePoints(double su, double sv, double eu, double ev, double mu, double mv);
// The direction, or 0 for (nearly) collinear points, when nothing is written.
int CircleThroughThreePoints(double su, double sv, double eu, double ev, double mu, double mv, double& cu, double& cv,
                             double& radius);

// The chamfer a-b of length `length` across the corner c between p0 -> c and c -> p2, in the
// plane's coordinates (a and b are c elsewhere): 1, or 0 when none fits.
int ChamferPoints(const Point3& p0, const Point3& c, const Point3& p2, double length, int plane, Point3& a, Point3& b);
// Why a fillet did not fit a corner it could round: the length it takes of each leg, measured from
// the corner, and the shorter leg's length.
struct RoundingMisfit {
    double needed = 0, shorterLeg = 0;
};
// The fillet of the radius across that corner: 16 points appended and 1, or 0 when none fits.
// misfit, when given, is filled when the fillet is longer than a leg (and left alone otherwise).
int RoundingPoints(const Point3& p0, const Point3& c, const Point3& p2, double radius, int plane,
                   std::vector<Point3>& out, RoundingMisfit* misfit = nullptr);

}  // namespace siemens
