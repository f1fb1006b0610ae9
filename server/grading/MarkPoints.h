#pragma once
// The measurements of a grading standard as the grading uses them: a point, a segment or an arc
// with its ladder of tolerance bands, and the sample points along its geometry.
#include <memory>
#include <vector>

struct MarkPoint {
    double x = 0, y = 0, z = 0;
};

// One tolerance band: lower and upper deviation per axis, and the marks lost outside it.
struct CMarkPtItem {
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0, zLow = 0, zHigh = 0, mark = 0;
};

struct BandPair {
    double low = 0, high = 0;
};

class CMarkPtInfo {
public:
    static constexpr size_t kDefaultCapacity = 1000000;

    virtual ~CMarkPtInfo() = default;

    // threeAxes 1: milling (X, Y, Z tested); 0: turning (X and Z, the arc in the X-Z plane).
    void InitPoint(const MarkPoint& a, int threeAxes);
    void InitLine(const MarkPoint& a, const MarkPoint& b, int threeAxes);
    // The radius's sign chooses the arc (positive: at most half a turn); direction 1 is clockwise.
    void InitArc(const MarkPoint& a, const MarkPoint& b, double radius, int direction, int threeAxes);
    // 0 point, 1 segment, 2 arc.
    int GetKind() const { return m_kind; }
    int ThreeAxes() const { return m_threeAxes; }

    // Appends a band that contains the last one on every tested axis and costs more; 1 when
    // added, 0 when refused. Three-axis bands must also be ordered (lower <= upper, mark >= 0).
    int AddBand(BandPair x, BandPair y, BandPair z, double mark);
    // The mark of the first band with these bounds (within 0.00001); 0 when none.
    double FindBandMark(BandPair x, BandPair y, BandPair z) const;
    const std::vector<CMarkPtItem>& GetBands() const { return m_bands; }
    // The mark of the widest band; 0 without bands.
    double GetLargestMark() const { return m_bands.empty() ? 0.0 : m_bands.back().mark; }

    // Points along the measurement with the step (1.5 times it on two axes; a negative step gives
    // the end points only). Never more than capacity points: the step widens to stay within it.
    std::vector<MarkPoint> SamplePoints(double step, size_t capacity = kDefaultCapacity) const;

    MarkPoint m_a, m_b;
    int m_kind = 0;
    int m_threeAxes = 0;
    double m_radius = 0;
    int m_direction = 0;

private:
    std::vector<CMarkPtItem> m_bands;
};

// The arc's centre in the X-Z plane and its start angle and sweep (radians, from +X towards +Z);
// false, with the centre the midpoint and the angles unset, when A and B coincide or the chord is
// longer than twice the radius.
bool ComputeArcCentre(const MarkPoint& a, const MarkPoint& b, int clockwise, double radius, double& centreX,
                      double& centreZ, double& start, double& sweep);
// Points along the arc, the last one at B; an arc that does not exist gives A and B. Never more
// than capacity points.
std::vector<MarkPoint> SampleArc(const MarkPoint& a, const MarkPoint& b, int direction, double radius, double step,
                                 size_t capacity = CMarkPtInfo::kDefaultCapacity);
