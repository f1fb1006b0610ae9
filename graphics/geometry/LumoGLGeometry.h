#pragma once
// Small plane and space geometry of the OpenGL utility object: normalising, intersections,
// projections, circles through point triples, the kind of a measured polyline and the merging
// of facets. Nothing here keeps state or needs a GL context. Results are int 1 / 0 unless said.
#include "graphics/readers/FacetModelFile.h"

#include <span>

struct GLPoint2D {
    double x = 0.0, y = 0.0;
};

struct GLPoint3D {
    double x = 0.0, y = 0.0, z = 0.0;
};

// A facet: unit normal, colour RGBA and three corners; the record the facet readers fill.
using StlFacet = _stl_triangle;

struct StlQuad {
    double normal[3] = {0.0, 0.0, 0.0};
    float material[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    double vertices[4][3] = {};
};

// C = A x B for row-major doubles: A is m x k, B is k x n, C is m x n (C may not alias A or B).
void MatrixMultiply(const double* a, const double* b, int m, int k, int n, double* c);
// The n x n identity, row-major.
void IdentityMatrix(double* m, int n);
void MatrixIdentity4(double m[16]);

// 1, or 0 when the vector is shorter than 1e-6 (it is then left as it was).
int Normalize3D(GLPoint3D& v);
// Twice the signed area of the triangle, positive when its corners run counter-clockwise.
double TriangleArea2x(double x1, double y1, double x2, double y2, double x3, double y3);
// 1 when the three points turn counter-clockwise (strictly).
int IsLeftTurn(double x1, double y1, double x2, double y2, double x3, double y3);
// 1 when p lies strictly left of every edge of the quadrilateral c[0] c[1] c[2] c[3] (corners
// counter-clockwise); a point on an edge is outside.
int IsPointInConvexQuad(const GLPoint2D c[4], const GLPoint2D& p);
// The crossing of segments AB and CD, solved in the first of the xy, xz and yz projections in
// which they are not parallel: 1 and the point on AB, or 0 (parallel in all three, or the
// crossing beyond an end of either segment).
int IntersectSegments3D(const GLPoint3D& a, const GLPoint3D& b, const GLPoint3D& c, const GLPoint3D& d,
                        GLPoint3D& out);
// The crossing of segment AB with the plane through `onPlane` with normal n: the segment
// parameter t (0 at A, 1 at B), or -1 when the segment lies parallel to the plane or the crossing
// lies beyond an end (out then holds the crossing of the whole line). A segment of no length gives
// 0 with out = A.
double IntersectSegmentPlane(const GLPoint3D& a, const GLPoint3D& b, const GLPoint3D& onPlane, const GLPoint3D& n,
                             GLPoint3D& out);
// Moves p onto the plane through o with the unit normal n.
void ProjectPointOntoPlane(const GLPoint3D& o, const GLPoint3D& n, GLPoint3D& p);
// 1 and the centre of the axis-aligned box of the 8 corners when (x, y) lies within its x and y
// range, else 0.
int BoxCentreAt(const GLPoint3D corners[8], double x, double y, GLPoint3D& centre);
// A zero-filled facet.
inline StlFacet NewStlTriangle() { return StlFacet{}; }

// The routines that the callers reach through the OpenGL utility object.
class CLumoGLGeometry {
public:
    // 1, or 0 when the vector is shorter than 1e-6 (it is then left as it was).
    static int Normalize2D(GLPoint2D& v);
    // The crossing of the line through p at angle a1 with the line through q at angle a2
    // (degrees): 1, or 0 with out = q when the lines are parallel within 1e-5 (sine of the angle
    // between them).
    static int IntersectLinesByAngle(const GLPoint2D& p, double a1, const GLPoint2D& q, double a2, GLPoint2D& out);
    // The foot of p on the line AB when p lies at most maxDistance from it: 1, the foot and its
    // parameter along AB (measured on x, or on y for a nearly vertical line); else 0 with the
    // parameter -1. A line shorter than 0.1 gives 0.
    static int FootOnLine(const GLPoint2D& a, const GLPoint2D& b, const GLPoint2D& p, double maxDistance,
                          GLPoint2D& foot, double& parameter);
    // The circle through three points: 1, or 0 when they are nearly collinear.
    static int CircumCircle(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy,
                            double& radius);
    // The circle that fits a polyline: the mean of the circles through every three consecutive
    // points, when they all turn the same way. 0 for fewer than 3 points, all points collinear, or
    // a bend that changes its sense.
    static int FitArcToPolyline(std::span<const GLPoint2D> points, double& cx, double& cy, double& radius);
    // The kind of a measured polyline: 1 evenly bent or straight, 2 zig-zag, -1 neither (or two
    // consecutive points equal), 0 fewer than 6 points.
    static int ClassifyPolyline(std::span<const GLPoint2D> points);
    // 1 when every coordinate differs by less than 0.001.
    static int PointsEqual3D(const GLPoint3D& a, const GLPoint3D& b);
    // The unit normal (P2 - P1) x (P3 - P2): 1, or 0 when it is degenerate.
    static int PlaneNormal(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                           double z3, GLPoint3D& normal);
    // Two parallel facets of one colour that share an edge as one quadrilateral (t1's corners with
    // t2's other corner put between the shared two): 1 and the quadrilateral, else 0.
    static int MergeStlTriangles(const StlFacet& t1, const StlFacet& t2, StlQuad& quad);

    // ---- a cutter moving from p to q against a fixture point or edge -----------------------
    // Positions are the cutter's reference points, z up, mm: the tip of a flat cutter, the ball
    // centre, and for a bull-nose cutter the centre height of its corner torus. a is the radius,
    // b the corner radius. 1 when the cutter comes more than 0.001 below the point (or the
    // nearest point of the edge) anywhere on the move, else 0. Stateless: safe on any thread.
    static int FlatCutterHitsPoint(const GLPoint3D& c, const GLPoint3D& p, const GLPoint3D& q, double a);
    static int BallCutterHitsPoint(const GLPoint3D& c, const GLPoint3D& p, const GLPoint3D& q, double a);
    static int BullCutterHitsPoint(const GLPoint3D& c, const GLPoint3D& p, const GLPoint3D& q, double a, double b);
    // The edge e1-e2 must be horizontal and of non-zero planar length.
    static int FlatCutterHitsEdge(const GLPoint3D& e1, const GLPoint3D& e2, const GLPoint3D& p, const GLPoint3D& q,
                                  double a);
    static int BallCutterHitsEdge(const GLPoint3D& e1, const GLPoint3D& e2, const GLPoint3D& p, const GLPoint3D& q,
                                  double a);
    static int BullCutterHitsEdge(const GLPoint3D& e1, const GLPoint3D& e2, const GLPoint3D& p, const GLPoint3D& q,
                                  double a, double b);
    // The crossing of the lines AB and CD in the plane: 1 with out.x, out.y set (out.z is left
    // alone), or 0 when they are parallel (determinant within 1e-6).
    static int IntersectLines2D(const GLPoint3D& a, const GLPoint3D& b, const GLPoint3D& c, const GLPoint3D& d,
                                GLPoint3D& out);
};
