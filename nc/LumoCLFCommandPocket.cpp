// LCYC75: a rectangular pocket with rounded corners, parallel to X and Y about a centre, cleared
// level by level from a slot in the middle outward in rectangular rings, and for finishing one
// pass along the wall. Corner arcs are chains of feed moves in 5-degree steps.
#include "nc/LumoCLFCommand.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr char kDecode[] = "LumoCycleDecode";
constexpr int kMaxLevels = 15;
constexpr int kMaxRings = 100;

bool Near(double value, double target) { return std::fabs(value - target) < 1e-6; }

// 1 .. limit whole steps of value (a count below 1 or no number at all is 1, one past the limit
// the limit).
int Count(double value, int limit) {
    if (!(value < limit)) return limit;
    return value < 1 ? 1 : int(value);
}

struct Pocket {
    double cx, cy;       // centre, machine coordinates
    double ex, ey;       // corner centres at cx +- ex, cy +- ey
    bool wide;           // length >= width: rings start at the middle of the -Y side, else of the +X side
    bool clockwise;      // seen from +Z
};

// A closed ring of half-extents a, b about the centre, from its start point round to it again:
// sharp corners, or quarter circles of radius rho about the corner centres.
void Ring(const Pocket& p, double a, double b, bool rounded, double rho, double z, CLumoCLFCommand::CyclePoints& out) {
    // The corners counter-clockwise from the one at +X -Y; clockwise runs them backwards.
    static constexpr int kSigns[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    const int first = p.wide ? (p.clockwise ? 3 : 0) : (p.clockwise ? 0 : 1);
    const int step = p.clockwise ? 3 : 1;
    const CLumoCLFCommand::Point3 start = p.wide ? CLumoCLFCommand::Point3{p.cx, p.cy - b, z}
                                                 : CLumoCLFCommand::Point3{p.cx + a, p.cy, z};
    out.Add(start, 1);
    // From a start on the -Y side the first corner is reached along X.
    bool alongX = p.wide;
    for (int k = 0, c = first; k < 4; ++k, c = (c + step) % 4) {
        const double sx = kSigns[c][0], sy = kSigns[c][1];
        if (!rounded) {
            out.Add({p.cx + sx * a, p.cy + sy * b, z}, 1);
            alongX = !alongX;
            continue;
        }
        // e1 points from the corner centre to where the side meets the arc, e2 to where it leaves.
        const double ux = p.cx + sx * p.ex, uy = p.cy + sy * p.ey;
        const double e1x = alongX ? 0 : sx, e1y = alongX ? sy : 0, e2x = alongX ? sx : 0, e2y = alongX ? 0 : sy;
        out.Add({ux + rho * e1x, uy + rho * e1y, z}, 1);
        for (int d = 0; d <= 90; d += 5) {
            const double c1 = std::cos(d * kDegree), s1 = std::sin(d * kDegree);
            out.Add({ux + rho * (c1 * e1x + s1 * e2x), uy + rho * (c1 * e1y + s1 * e2y), z}, 1);
        }
        alongX = !alongX;
    }
    out.Add(start, 1);
}

}  // namespace

int CLumoCLFCommand::Cycle75(const SiemensCodeClass& b, CyclePoints& out) {
    const SiemensRParams& R = b.m_dR;
    const double length = R[118], width = R[119], corner = R[120], wall = R[124], floor = R[125];
    if (!Near(R[126], 2) && !Near(R[126], 3)) return RefuseCycle(b, kDecode, "CYC75ERRMILLDIR");
    if (!Near(R[127], 1) && !Near(R[127], 2)) return RefuseCycle(b, kDecode, "CYC75ERRMILLTYPE");
    if (width < 1e-6) return RefuseCycle(b, kDecode, "CYC75ERRWIDTH");
    if (length < 1e-6) return RefuseCycle(b, kDecode, "CYC75ERRLENGTH");
    if (corner < -1e-6) return RefuseCycle(b, kDecode, "CYC75ERRRADIUS");
    double r = m_env.ToolRadius(b.m_nTool, b.m_nEdge);
    if (!(r >= 1e-6)) return RefuseCycle(b, kDecode, "CYC75ERRTOOLOFS");
    r = std::max(r, 1.0);
    if (length - 2 * wall - 2 * r < 0) return RefuseCycle(b, kDecode, "CYC75ERRLENSMALL");
    if (width - 2 * wall - 2 * r < 0) return RefuseCycle(b, kDecode, "CYC75ERRWIDSMALL");
    // Without an infeed depth the pocket depth is the infeed; without either there is no level.
    const double infeed = R[121] < 1e-6 ? R[104] : R[121];
    if (std::fabs(infeed) < 1e-6) return RefuseCycle(b, kDecode, "CYC75ERRINFEED");
    if (wall < -1e-6) return RefuseCycle(b, kDecode, "CYC75ERRFACEALL");
    if (floor < -1e-6) return RefuseCycle(b, kDecode, "CYC75ERRDEPTHALL");
    if (corner < 0 || 2 * corner > width || 2 * corner > length) return RefuseCycle(b, kDecode, "CYC75ERRRADIUS");
    if (corner - wall < r) return RefuseCycle(b, kDecode, "CYC75ERRTOOLBIG");

    const bool roughing = Near(R[127], 1), clockwise = Near(R[126], 2);
    const double shift = b.m_dZeroOffset[2] + b.m_dProgOffset[2];
    Pocket p;
    p.cx = b.m_dProgOffset[0] + b.m_dZeroOffset[0] + R[116];
    p.cy = b.m_dProgOffset[1] + b.m_dZeroOffset[1] + R[117];
    p.ex = length / 2 - corner;
    p.ey = width / 2 - corner;
    p.wide = length >= width;
    p.clockwise = clockwise;
    const double m = std::min(length, width);
    const double hx = p.wide ? (length - width) / 2 : 0, hy = p.wide ? 0 : (width - length) / 2;
    const double reference = R[103] + shift;
    auto centre = [&](double z) { return Point3{p.cx, p.cy, z}; };

    const double depth = R[103] - R[104] - floor;
    const int levels = roughing ? Count(std::fabs(depth / infeed) + 1, kMaxLevels) : 1;
    const double levelStep = depth / levels;
    const int rings = Count((m / 2 - wall) / r, kMaxRings);
    const double ringStep = (m / 2 - wall - r) / rings;
    // Roughing runs the slot to its + end first when milling clockwise, finishing the other way.
    const double toPlus = (clockwise == roughing) ? 1 : -1;

    out.Add({b.m_dTarget[0], b.m_dTarget[1], b.m_dTarget[2]}, 0);
    out.Add(centre(R[101] + shift), 0, -1, 5);
    out.Add(centre(R[103] + std::fabs(R[102]) + shift), 0, -1, 5);
    out.Add(centre(reference), 1);
    for (int i = 1; i <= levels && !out.Failed(); ++i) {
        const double z = (roughing ? R[103] - i * levelStep : R[104]) + shift;
        out.Add(centre(z), 1);
        out.Add({p.cx + toPlus * hx, p.cy + toPlus * hy, z}, 1);
        out.Add({p.cx - toPlus * hx, p.cy - toPlus * hy, z}, 1);
        out.Add(centre(z), 1);
        for (int j = 1; j <= rings; ++j) {
            const double t = j * ringStep;
            const bool rounded = !(corner < m / 2 - t);
            Ring(p, hx + t, hy + t, rounded, t - (m / 2 - corner), z, out);
        }
        out.Add(centre(reference), 1, -1, 5);
    }
    if (!roughing) {
        const double z = R[104] + shift;
        out.Add(centre(z), 0, -1, 5);
        Ring(p, length / 2 - r, width / 2 - r, true, corner - r, z, out);
    }
    out.Add(centre(reference), 0, -1, 5);
    return CheckCyclePoints(b, out);
}
