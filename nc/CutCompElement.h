#pragma once
// Plane geometry of cutter-radius compensation (G41 tool left of the path, G42 right, G40 off).
// A compensation pass hands three consecutive programmed points at a time (the start of an
// element, its end, which is the corner, and the end of the next element) and gets back the
// compensated corner, or a corner arc to insert. Everything works in the two coordinates of the
// plane; z is carried through. Points closer than 1e-6 count as one.
//
// The offsets divide by the length of a straight element and by the radius of an arc: callers
// do not pass a straight element of zero length; an arc of radius 0 is left where it is.
#include <cstdint>

// One programmed element, given by its end; it runs from the previous point's (x, y).
struct CutCompPoint {
    int8_t kind = 0;  // 0 line, +1 counter-clockwise arc, -1 clockwise arc
    double x = 0.0, y = 0.0;
    double z = 0.0;           // carried through, never read
    double cx = 0.0, cy = 0.0;  // centre of an arc
};

// A compensated point: w carries the z of the corner point.
struct CutCompResult : CutCompPoint {
    double w = 0.0;
};

struct CutCompLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct CutCompArc {
    int direction = 1;  // -1 clockwise, +1 counter-clockwise
    double cx = 0, cy = 0, r = 0;
    double sx = 0, sy = 0, ex = 0, ey = 0;
};

namespace cutcomp {

// atan2; for |dx| < 1e-6 +pi/2 when dy > 0, else -pi/2.
double SafeAtan2(double dy, double dx);
// For a point on the segment's line: +1 inside the segment (ends included), else -1.
int IsPointOnSegment(const CutCompLine& line, double px, double py);
int IsPointOnBothSegments(const CutCompLine& a, const CutCompLine& b, double px, double py);
// a x + b y + c = 0 twice: 1 with the solution, -1 (x = y = 0) when singular.
int SolveLinearPair(double a1, double b1, double c1, double a2, double b2, double c2, double& x, double& y);
// -1 parallel; 1 the crossing lies on both segments; 0 it does not (the point is still the
// crossing of the two lines).
int IntersectLineLine(const CutCompLine& a, const CutCompLine& b, double& x, double& y);
int IsPointOnArc(const CutCompArc& arc, double px, double py);
// The line against the arc's whole circle: -1 apart, 1 tangent, 2 two points.
int IntersectLineCircle(double a, double b, double c, const CutCompArc& arc, double& x1, double& y1, double& x2,
                        double& y2);
// The length of arc left from q to the arc's end, in the arc's own direction.
double ArcLengthToEnd(int direction, double ex, double ey, double cx, double cy, double qx, double qy);
// -1 none; 0 candidates off the elements; 1 or 2 valid points, the first the nearer to the end of
// the segment (or, with byArc, to the end of the arc).
int IntersectLineArc(const CutCompLine& line, const CutCompArc& arc, bool byArc, double& x1, double& y1, double& x2,
                     double& y2);
int IntersectArcArc(const CutCompArc& a, const CutCompArc& b, double& x1, double& y1, double& x2, double& y2);
// +1 when the corner arc from a to b about b's centre turns counter-clockwise the shorter way.
int ArcDirectionOfCorner(const CutCompResult& a, const CutCompResult& b);
// The counter-clockwise angle from a to b (direction 1) or from b to a, in 0 ... 2 pi.
double ArcSweepAngle(int direction, double cx, double cy, double ax, double ay, double bx, double by);
// The centre of the arc of signed radius r from a to b: 1, or -1 when none fits.
int ArcCentreFromRadius(double ax, double ay, double bx, double by, int direction, double r, double& x, double& y);

}  // namespace cutcomp

class CutCompElement {
public:
    // Results of JoinElements.
    // GOUGES: the offsets of a concave corner with an arc do not meet; no position of the tool
    // reaches the corner without cutting into one of the elements.
    enum Join { JOINED = 0, CORNER_ARC = 1, STAYS = 2, FULL_CIRCLE = 3, EXTENDED = 4, GOUGES = 5 };

    void Init();
    // 41 puts the tool left (-1), 42 right (+1); other codes keep the side. The radius is kept.
    void SetSideAndRadius(int compCode, double radius);
    int OffsetLine(const CutCompPoint& p0, const CutCompPoint& p1, CutCompPoint& start, CutCompPoint& end);
    int OffsetArc(const CutCompPoint& p0, const CutCompPoint& p1, CutCompPoint& start, CutCompPoint& end);
    int IntersectElements(const CutCompPoint& s1, const CutCompPoint& e1, const CutCompPoint& s2,
                          const CutCompPoint& e2, CutCompPoint& x1, CutCompPoint& x2);
    // p0 start of the first element, p1 its end (the corner, with the first element's kind and
    // centre), p2 the end of the second. out1 ends the first element; with CORNER_ARC out2 is the
    // end of the arc to insert about the corner (also for a straight reversal, the half circle
    // about the turning point on the tool's side). A full circle (p0 at p1) joins the next
    // element at its end point like any arc.
    int JoinElements(const CutCompPoint& p0, const CutCompPoint& p1, const CutCompPoint& p2, CutCompResult& out1,
                     CutCompResult& out2);
    // Where the approach move p0 -> p1 ends so that the contour p1 -> p2 starts compensated: 0, or
    // 2 when it stays at p1 moved along the radius of a full circle that follows.
    int OffsetStartOfElement(const CutCompPoint& p0, const CutCompPoint& p1, const CutCompPoint& p2,
                             CutCompResult& out);
    // The compensated end of the last element p0 -> p1 before the cancel: 0, or 2 when the element
    // has no length and is an arc (the end stays at the block before).
    int OffsetEndOfElement(const CutCompPoint& p0, const CutCompPoint& p1, const CutCompPoint& unused,
                           CutCompResult& out);

    int m_nSide = 1;
    int m_bSmallArc = 0;
    double m_dRadius = 0.0;

private:
    // Whether the tool, on its side, goes round the outside of the corner at p1.
    bool ConvexCorner(const CutCompPoint& p0, const CutCompPoint& p1, const CutCompPoint& p2) const;
    int OffsetElement(const CutCompPoint& p0, const CutCompPoint& p1, CutCompPoint& start, CutCompPoint& end);
    // p1 moved by the tool radius along the radius of the full circle p2 that follows it.
    void OntoFullCircle(const CutCompPoint& p1, const CutCompPoint& p2, CutCompResult& out) const;
};
