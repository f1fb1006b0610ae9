// What POCKET3 mills: the floor the tool's disc sweeps at the final depth against the pocket of
// the drawing, a rectangle with corners of radius CRAD (less the allowance FAL when roughing).
#include "controllers/sinumerik802d/translator/tests/MillingCycles802DFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace millingcycles802d;

struct Pt {
    double x, y;
};

double ToSegment(Pt p, Pt a, Pt b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The tool centre's way at the deepest level as straight pieces, arcs (G2 clockwise, G3
// counter-clockwise about the start plus I, J) in steps of three degrees.
std::vector<std::pair<Pt, Pt>> FloorPath(const std::vector<const Block*>& b) {
    double floor = 1e9;
    for (const Block* k : b) floor = std::min(floor, k->m_endZ);
    std::vector<std::pair<Pt, Pt>> out;
    for (size_t i = 1; i < b.size(); ++i) {
        const Block& k = *b[i];
        if (std::fabs(k.m_endZ - floor) > 1e-9) continue;
        const Pt s{b[i - 1]->m_endX, b[i - 1]->m_endY}, e{k.m_endX, k.m_endY};
        if (k.m_motion != 2 && k.m_motion != 3) {
            out.push_back({s, e});
            continue;
        }
        const Pt c{s.x + k.m_i, s.y + k.m_j};
        const double r = std::hypot(k.m_i, k.m_j), a0 = std::atan2(s.y - c.y, s.x - c.x);
        double sweep = std::atan2(e.y - c.y, e.x - c.x) - a0;
        if (k.m_motion == 3) {
            while (sweep <= 1e-12) sweep += 2 * kPi;
        } else {
            while (sweep >= -1e-12) sweep -= 2 * kPi;
        }
        const int n = std::max(1, int(std::ceil(std::fabs(sweep) / (kPi / 60))));
        Pt from = s;
        for (int j = 1; j <= n; ++j) {
            const double a = a0 + sweep * j / n;
            const Pt to = j == n ? e : Pt{c.x + r * std::cos(a), c.y + r * std::sin(a)};
            out.push_back({from, to});
            from = to;
        }
    }
    return out;
}

// The signed distance of p from a rectangle about (cx, cy) of half sides hx, hy with corners of
// radius c: below 0 inside.
double FromRoundedRectangle(Pt p, double cx, double cy, double hx, double hy, double c) {
    const double qx = std::fabs(p.x - cx) - (hx - c), qy = std::fabs(p.y - cy) - (hy - c);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - c;
}

// RTP 10, RFP 0, SDIS 2, DP -10, then LENG, WID, CRAD, PA 0, PO 0, STA, MID 15, FAL, FALD 0, FFP1
// 100, FFD 100, CDIR, VARI, MIDA 0 (80 % of the tool's diameter).
TEST_F(MillingCycles802D, Pocket3MillsThePocketOfItsCornerRadius) {
    struct Case {
        const char* what;
        double leng, wid, crad, sta, fal;
        int cdir, vari;
    } const cases[] = {
        {"60 x 40, CRAD 8, finishing", 60, 40, 8, 0, 0, 0, 2},
        {"counter-clockwise", 60, 40, 8, 0, 0, 3, 2},
        {"wider than long: rings grow in X", 40, 60, 10, 0, 0, 0, 2},
        {"roughing leaves FAL at the walls and corners", 60, 40, 8, 0, 1, 0, 1},
        {"turned by STA 30", 60, 40, 8, 30, 0, 0, 2},
    };
    const double r = g_toolRadius, tolerance = 0.02;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> p = {10, 0, 2, -10, c.leng, c.wid, c.crad, 0, 0, c.sta, 15, c.fal, 0, 100, 100,
                                       double(c.cdir), double(c.vari), 0};
        ASSERT_EQ(Blocks(Program(Call("POCKET3", p))), 1) << Shown();
        const std::vector<std::pair<Pt, Pt>> path = FloorPath(Of());
        ASSERT_FALSE(path.empty());
        // The pocket's corner is the reference point (0, 0); STA turns it about that point.
        const double turn = c.sta * kPi / 180, cosT = std::cos(turn), sinT = std::sin(turn);
        int uncut = 0, overcut = 0;
        double worstLeft = 0, worstOver = 0;
        for (double u = -2; u <= c.leng + 2; u += 0.5) {
            for (double v = -2; v <= c.wid + 2; v += 0.5) {
                const Pt node{u * cosT - v * sinT, u * sinT + v * cosT};
                const double inside =
                    FromRoundedRectangle({u, v}, c.leng / 2, c.wid / 2, c.leng / 2, c.wid / 2, c.crad) + c.fal;
                double nearest = 1e9;
                for (const auto& [a, b] : path) nearest = std::min(nearest, ToSegment(node, a, b));
                if (inside < -tolerance && nearest > r + 1e-6) {
                    ++uncut;
                    worstLeft = std::max(worstLeft, nearest - r);
                }
                if (inside > tolerance && nearest < r - 1e-6) {
                    ++overcut;
                    worstOver = std::max(worstOver, r - nearest);
                }
            }
        }
        EXPECT_EQ(uncut, 0) << "stock left up to " << worstLeft << " mm";
        EXPECT_EQ(overcut, 0) << "cut beyond the wall up to " << worstOver << " mm";
    }
}

}  // namespace
