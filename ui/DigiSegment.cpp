/*
 * Turns a segment outline on the design grid into a painter path for a box in pixels. Path scales
 * the points, draws line points directly and hands each run of curve points to FitCubicBezier.
 * That function searches for control points by trial steps, judging each by CubicFitError, which
 * adds up the squared distance from every inner point to the curve. Nothing is cached, so each
 * call of Path fits its curves again.
 */
#include "ui/DigiSegment.h"

#include <cmath>

DigiSegment::DigiSegment(std::initializer_list<std::pair<int, int>> pts, std::initializer_list<std::uint8_t> kindList)
    : points(pts), kinds(kindList) {
    // Missing kinds become lines and surplus ones are cut, so Path can index both lists with the
    // same number.
    kinds.resize(points.size(), kLine);
}

// Point order and kinds stay as they are, so curve runs remain valid. A point at column 4 goes to
// 44 - 4 = 40.
DigiSegment DigiSegment::Mirrored(bool inX, bool inY) const {
    DigiSegment m = *this;
    for (auto& p : m.points) {
        if (inX) p.first = 2 * kMirrorColumn - p.first;
        if (inY) p.second = 2 * kMirrorRow - p.second;
    }
    return m;
}

QPainterPath DigiSegment::Path(const QRectF& box, int designWidth) const {
    std::vector<QPointF> device;
    device.reserve(points.size());
    for (auto [px, py] : points) {
        // Adding 0.5 and truncating rounds to whole pixels: in a box 90 wide from 0 with design
        // width 45, column 4 gives 8.5 and so 8.
        double x = box.left() + box.width() / designWidth * px + 0.5;
        double y = box.top() + box.height() / kDesignHeight * py + 0.5;
        device.emplace_back(std::trunc(x), std::trunc(y));
    }
    QPainterPath path;
    const size_t n = device.size();
    for (size_t i = 0; i < n;) {
        if (kinds[i] == kStart) {
            if (path.elementCount() > 0) path.closeSubpath();
            path.moveTo(device[i]);
            ++i;
        } else if (kinds[i] == kCurve && i > 0) {
            size_t end = i;
            while (end < n && kinds[end] == kCurve) ++end;
            if (end >= n) {  // a run without an end point: straight lines
                for (; i < n; ++i) path.lineTo(device[i]);
                break;
            }
            // The run takes in the point before it and the one after: curve points 2 to 6 give
            // points 1 to 7. The end point is used up here whatever its kind, so a start point
            // directly after a run opens no new figure.
            std::vector<QPointF> run(device.begin() + long(i) - 1, device.begin() + long(end) + 1);
            QPointF c1, c2;
            FitCubicBezier(run, c1, c2);
            path.cubicTo(c1, c2, device[end]);
            i = end + 1;
        } else {
            path.lineTo(device[i]);
            ++i;
        }
    }
    if (path.elementCount() > 0) path.closeSubpath();
    return path;
}

namespace {

// Per axis B(u) = k0 + k1 u + k2 u^2 + k3 u^3 for u in [-1, 1].
struct Cubic {
    double k[2][4];
    // Changes the Bezier form to powers of u, with u = -1 at p0 and u = 1 at p3. On one axis, 0,
    // 1, 2, 3 gives k0 = k1 = 1.5 and k2 = k3 = 0.
    Cubic(QPointF p0, QPointF c1, QPointF c2, QPointF p3) {
        const double a0[2] = {p0.x(), p0.y()}, a1[2] = {c1.x(), c1.y()}, a2[2] = {c2.x(), c2.y()},
                     a3[2] = {p3.x(), p3.y()};
        for (int d = 0; d < 2; ++d) {
            double k3 = (a3[d] - a0[d] + 3 * (a1[d] - a2[d])) / 8;
            double k2 = 3 * (a0[d] + a3[d] - a1[d] - a2[d]) / 8;
            double k1 = (a3[d] - a0[d]) / 2 - k3;
            double k0 = (a0[d] + a3[d]) / 2 - k2;
            k[d][0] = k0, k[d][1] = k1, k[d][2] = k2, k[d][3] = k3;
        }
    }
    double At(int d, double u) const { return k[d][0] + u * (k[d][1] + u * (k[d][2] + u * k[d][3])); }
    double Slope(int d, double u) const { return k[d][1] + u * (2 * k[d][2] + u * 3 * k[d][3]); }
    double Dist2(double u, QPointF q) const {
        double dx = At(0, u) - q.x(), dy = At(1, u) - q.y();
        return dx * dx + dy * dy;
    }
    // Half the derivative of Dist2, so it is zero where the distance to q is stationary.
    double G(double u, QPointF q) const {
        return (At(0, u) - q.x()) * Slope(0, u) + (At(1, u) - q.y()) * Slope(1, u);
    }
};

// Finds the squared distance in two stages: samples at steps of 1/n pick a starting parameter,
// then the secant method looks for a zero of G near it.
double PointDistance2(const Cubic& b, QPointF q, int n) {
    const double h = 1.0 / n;
    double bestU = -1, best = b.Dist2(-1, q);
    // The limit is a little over 1 so that rounding in the repeated addition does not lose the
    // sample at the end of the curve.
    for (double u = -1; u <= 1.01; u += h) {
        double d = b.Dist2(u, q);
        if (d < best) best = d, bestU = u;
        if (d == 0) return 0;
    }
    if (best == 0) return 0;
    // The second starting value is the next sample, or one step back from the end: with n = 5 and
    // the best at 1 it is 0.8.
    double u0 = bestU, u1 = bestU + h > 1 ? 1 - h : bestU + h;
    double g0 = b.G(u0, q), g1 = b.G(u1, q);
    double d = b.Dist2(u1, q);
    // Equal slopes would divide by zero below, and a zero slope or distance leaves nothing to
    // improve.
    for (int iteration = 0; iteration < 64 && d != 0 && g1 != 0 && g1 != g0; ++iteration) {
        double u2 = std::clamp(u1 - g1 * (u1 - u0) / (g1 - g0), -1.0, 1.0);
        double step = std::fabs(u2 - u1);
        u0 = u1, g0 = g1;
        u1 = u2, g1 = b.G(u1, q);
        d = b.Dist2(u1, q);
        if (step < 0.001) break;
    }
    return d;
}

}  // namespace

double CubicFitError(const std::vector<QPointF>& q, QPointF c1, QPointF c2) {
    const Cubic b(q.front(), c1, c2, q.back());
    double e = 0;
    // The end points are left out because the cubic passes through them.
    for (size_t i = 1; i + 1 < q.size(); ++i) e += PointDistance2(b, q[i], int(q.size()));
    return e;
}

void FitCubicBezier(const std::vector<QPointF>& q, QPointF& c1, QPointF& c2) {
    const size_t n = q.size();
    if (n < 3) {
        c1 = q.front();
        c2 = q.back();
        return;
    }
    // Makes q[1] the midpoint between q[0] and c1, so the curve sets out towards it: (0, 0) and
    // (2, 1) give c1 = (4, 2). The other end is treated alike.
    c1 = 2 * q[1] - q[0];
    c2 = 2 * q[n - 2] - q[n - 1];
    double best = CubicFitError(q, c1, c2);
    // Improves one coordinate at a time, c1.x, c1.y, c2.x, c2.y, and goes round twice because each
    // depends on the others.
    for (int pass = 0; pass < 2; ++pass) {
        for (int coordinate = 0; coordinate < 4; ++coordinate) {
            QPointF& c = coordinate < 2 ? c1 : c2;
            const QPointF& anchor = coordinate < 2 ? q.front() : q.back();
            const bool isX = coordinate % 2 == 0;
            double& v = isX ? c.rx() : c.ry();
            const double a = isX ? anchor.x() : anchor.y();
            double s = 0.5;
            for (int tries = 0; tries < 200 && std::fabs(s) >= 0.01; ++tries) {
                const double kept = v;
                // The step is a share of the distance from the end point, so a coordinate level
                // with its end point never moves. That keeps a horizontal or vertical start of the
                // curve as it is.
                v = kept + s * (kept - a);
                const double e = CubicFitError(q, c1, c2);
                if (e == best) {
                    v = kept;
                    break;
                }
                if (e > best) {
                    v = kept;
                    // A worse try turns round with a third of the step: 0.5, -0.167, 0.056,
                    // -0.019, then below 0.01 and done. A better try keeps the same step.
                    s /= -3;
                } else {
                    best = e;
                }
            }
        }
    }
}
