/*
 * Keeps the geometry and the tolerance bands of one measurement and turns that geometry into
 * sample points. An Init call has to come first: the kind it stores picks the branch in
 * SamplePoints, and its threeAxes decides whether Y counts when bands are added or looked up. The
 * Init calls leave the band list as it is. Arcs go through SampleArc, which asks ComputeArcCentre
 * for centre, start angle and sweep and falls back to the two end points when there is no such
 * arc.
 */
#include "server/grading/MarkPoints.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool Near(BandPair a, double low, double high) {
    return std::fabs(a.low - low) < 0.00001 && std::fabs(a.high - high) < 0.00001;
}

}  // namespace

void CMarkPtInfo::InitPoint(const MarkPoint& a, int threeAxes) {
    m_kind = 0;
    m_a = a;
    m_threeAxes = threeAxes;
}

void CMarkPtInfo::InitLine(const MarkPoint& a, const MarkPoint& b, int threeAxes) {
    m_kind = 1;
    m_a = a;
    m_b = b;
    m_threeAxes = threeAxes;
}

void CMarkPtInfo::InitArc(const MarkPoint& a, const MarkPoint& b, double radius, int direction, int threeAxes) {
    m_kind = 2;
    m_a = a;
    m_b = b;
    m_radius = radius;
    m_direction = direction;
    m_threeAxes = threeAxes;
}

int CMarkPtInfo::AddBand(BandPair x, BandPair y, BandPair z, double mark) {
    // On two axes nothing checks that a band's bounds are in order, and Y is not looked at at all.
    if (m_threeAxes && (x.high < x.low || y.high < y.low || z.high < z.low || mark < 0)) return 0;
    if (!m_bands.empty()) {
        const CMarkPtItem& last = m_bands.back();
        auto contains = [](BandPair band, double low, double high) { return band.low <= low && band.high >= high; };
        // Containing the last band is enough, since that one already contained those before it.
        // Equal bounds pass, so a wider band may differ on one axis only.
        if (!contains(x, last.xLow, last.xHigh) || !contains(z, last.zLow, last.zHigh)) return 0;
        if (m_threeAxes && !contains(y, last.yLow, last.yHigh)) return 0;
        // Written as a negation so that a NaN mark is refused too. Strictly rising marks make the
        // last band the dearest, which GetLargestMark relies on.
        if (!(mark > last.mark)) return 0;
    }
    CMarkPtItem band;
    band.xLow = x.low;
    band.xHigh = x.high;
    if (m_threeAxes) {
        band.yLow = y.low;
        band.yHigh = y.high;
    }
    band.zLow = z.low;
    band.zHigh = z.high;
    band.mark = mark;
    m_bands.push_back(band);
    return 1;
}

// A band may itself carry the mark 0, so a result of 0 does not prove that no band matched.
double CMarkPtInfo::FindBandMark(BandPair x, BandPair y, BandPair z) const {
    for (const CMarkPtItem& band : m_bands)
        if (Near(x, band.xLow, band.xHigh) && Near(z, band.zLow, band.zHigh) &&
            (!m_threeAxes || Near(y, band.yLow, band.yHigh)))
            return band.mark;
    return 0.0;
}

std::vector<MarkPoint> CMarkPtInfo::SamplePoints(double step, size_t capacity) const {
    if (!m_threeAxes) step *= 1.5;
    capacity = std::max<size_t>(capacity, 2);
    switch (m_kind) {
    case 0:
        return {m_a};
    case 1: {
        if (step < 0) return {m_a, m_b};
        const double dx = m_b.x - m_a.x, dy = m_b.y - m_a.y, dz = m_b.z - m_a.z;
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The added 1 keeps a piece no longer than the step: length 10 at step 3 gives floor(4.33)
        // = 4 pieces of 2.5. Step 0 asks for as many points as the capacity allows.
        double segments = step > 0 ? std::floor(length / step + 1) : double(capacity - 1);
        // A long line at a fine step widens its step to the points the caller can take.
        segments = std::min(segments, double(capacity - 1));
        const size_t n = size_t(std::max(segments, 1.0));
        std::vector<MarkPoint> points;
        points.reserve(n + 1);
        for (size_t i = 0; i < n; ++i) {
            const double t = double(i) / double(n);
            points.push_back({m_a.x + t * dx, m_a.y + t * dy, m_a.z + t * dz});
        }
        // B is appended as given rather than computed at t = 1, so rounding cannot move the end
        // point.
        points.push_back(m_b);
        return points;
    }
    case 2:
        if (step < 0) return {m_a, m_b};
        return SampleArc(m_a, m_b, m_direction, m_radius, step, capacity);
    default:
        return {};
    }
}

bool ComputeArcCentre(const MarkPoint& a, const MarkPoint& b, int clockwise, double radius, double& centreX,
                      double& centreZ, double& start, double& sweep) {
    const double midX = (a.x + b.x) / 2, midZ = (a.z + b.z) / 2;
    centreX = midX;
    centreZ = midZ;
    if (std::fabs(b.x - a.x) < 0.00001 && std::fabs(b.z - a.z) < 0.0000001) return false;
    const double chord = std::hypot(b.x - a.x, b.z - a.z);
    if (chord / 2 - std::fabs(radius) > 0.000001) return false;
    double h = radius * radius - (chord / 2) * (chord / 2);
    // The chord test above lets a half chord exceed the radius slightly, which makes h negative
    // here; it is held at 0 so the root never becomes NaN.
    h = std::fabs(h) < 0.000001 ? 0.0 : std::sqrt(std::max(h, 0.0));
    const double theta = std::atan2(b.z - a.z, b.x - a.x) + kPi / 2;
    auto angles = [&](double cx, double cz) {
        const double alpha = std::atan2(a.z - cz, a.x - cx);
        const double beta = std::atan2(b.z - cz, b.x - cx);
        if (clockwise) {
            // Lifting the start angle by a full turn keeps the clockwise sweep positive; the other
            // branch lifts the end angle for the same reason.
            const double from = alpha <= beta + 0.000001 ? alpha + 2 * kPi : alpha;
            sweep = from - beta;
            start = alpha;
        } else {
            const double end = beta < alpha + 0.000001 ? beta + 2 * kPi : beta;
            sweep = end - alpha;
            start = alpha;
        }
    };
    centreX = midX + h * std::cos(theta);
    centreZ = midZ + h * std::sin(theta);
    angles(centreX, centreZ);
    // The two possible centres mirror each other across the chord, so changing sides turns the
    // sweep into the rest of the circle. From (1,0) to (0,1) in X and Z, counter-clockwise with
    // radius 1, the first centre is (0,0) with a quarter turn; radius -1 moves it to (1,1) with
    // three quarters.
    if ((sweep > kPi && radius > 0) || (sweep < kPi && radius < 0)) {
        centreX = midX - h * std::cos(theta);
        centreZ = midZ - h * std::sin(theta);
        start = std::atan2(a.z - centreZ, a.x - centreX);
        sweep = 2 * kPi - sweep;
    }
    return true;
}

std::vector<MarkPoint> SampleArc(const MarkPoint& a, const MarkPoint& b, int direction, double radius, double step,
                                 size_t capacity) {
    double cx = 0, cz = 0, start = 0, sweep = 0;
    if (!ComputeArcCentre(a, b, direction, radius, cx, cz, start, sweep)) return {a, b};
    capacity = std::max<size_t>(capacity, 2);
    const double r = std::fabs(radius);
    // An arc with a radius below the step would shrink to a few chords, so its step becomes a 36th
    // of its own length.
    if (r < step) step = r * sweep / 36;
    // No piece turns through more than 10 degrees, however coarse the step. A quarter turn of
    // radius 10 at step 1 is 15.7 long and gets floor(16.7) = 16 pieces.
    const double segment = std::min(step, r * 2 * kPi / 36);
    double segments = segment > 0 ? std::floor(r * sweep / segment + 1) : 1.0;
    segments = std::clamp(segments, 1.0, double(capacity - 1));
    const size_t n = size_t(segments);
    const double d = direction == 1 ? -1.0 : 1.0;
    std::vector<MarkPoint> points;
    points.reserve(n + 1);
    points.push_back({cx + r * std::cos(start), 0.0, cz + r * std::sin(start)});
    for (size_t k = 1; k <= n; ++k) {
        const double angle = start + d * double(k) * sweep / double(n);
        points.push_back({cx + r * std::cos(angle), 0.0, cz + r * std::sin(angle)});
    }
    return points;
}
