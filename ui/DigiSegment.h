#pragma once
// One segment of a LED character: an outline on the character's design grid (x right, y down;
// design height 83), made of figures of straight lines and fitted curves.
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

struct DigiSegment {
    enum PointKind : std::uint8_t { kStart = 6, kLine = 2, kCurve = 4 };
    static constexpr int kDesignHeight = 83;
    static constexpr int kMirrorColumn = 22;
    static constexpr int kMirrorRow = 41;

    DigiSegment() = default;
    DigiSegment(std::initializer_list<std::pair<int, int>> pts, std::initializer_list<std::uint8_t> kindList);

    // x -> 2*22 - x, y -> 2*41 - y, or both.
    DigiSegment Mirrored(bool inX, bool inY) const;
    int Count() const { return int(points.size()); }

    // The outline mapped into the box (design width w across it, the design height down it): each
    // point to the pixel it falls in; a run of curve points becomes one cubic from the point
    // before the run to the point after it, fitted to all of them. Figures are closed.
    QPainterPath Path(const QRectF& box, int designWidth) const;

    std::vector<std::pair<int, int>> points;
    std::vector<std::uint8_t> kinds;
};

// Control points c1, c2 of a cubic from q.front() to q.back() that passes close to the points in
// between (at least three points).
void FitCubicBezier(const std::vector<QPointF>& q, QPointF& c1, QPointF& c2);
// Sum of the squared distances of the inner points to the cubic (p0, c1, c2, p3).
double CubicFitError(const std::vector<QPointF>& q, QPointF c1, QPointF c2);
