// The clamp-crash test: a cutter move against the strap clamps, the board or the vice, quick box
// tests first, then the top edges of each box.
#include "graphics/geometry/LumoGLGeometry.h"
#include "models3d/worktable/Worktable.h"

#include <algorithm>

namespace {

// Tests one cutter move against the current fixture and returns 1 for a hit, 0 for none.
// CheckToolCrash packs the move and picks the test by fixture kind; strap clamps are tested one by
// one in their own frame, board and vice in the fixture's frame, centred on the part with z = 0 on
// the table top. The box tests go from cheap to costly: reject by the move's extents, accept an
// end inside the box, and only then ask EdgeHit about the edges. Nothing is kept between calls.
constexpr int kBallType = 1, kBullType = 2, kLastToolType = 7;
// A position counts as below a top face only when it is at least this far below it.
constexpr double kBelow = 1e-6;

}  // namespace

// One tested move in the frame of the part tested.
struct CWorktable::Move {
    GLPoint3D from, to;
    int type;
    double a, b;

    double MinX() const { return std::min(from.x, to.x); }
    double MaxX() const { return std::max(from.x, to.x); }
    double MinY() const { return std::min(from.y, to.y); }
    double MaxY() const { return std::max(from.y, to.y); }
    // The lowest point of the cutter on the move.
    double Lowest() const {
        // The programmed point of a ball lies a above its lowest point and that of a bull cutter b
        // above it; for other types it is the lowest point itself.
        const double z = std::min(from.z, to.z);
        return type == kBallType ? z - a : type == kBullType ? z - b : z;
    }
};

int CWorktable::EdgeHit(const Move& m, double x1, double y1, double x2, double y2, double z) {
    // Types above 7 have no edge test, so they hit only when an end of the move lies inside a box.
    // Types that are neither ball nor bull are treated as flat.
    if (m.type > kLastToolType) return 0;
    const GLPoint3D e1{x1, y1, z}, e2{x2, y2, z};
    if (m.type == kBallType) return CLumoGLGeometry::BallCutterHitsEdge(e1, e2, m.from, m.to, m.a);
    if (m.type == kBullType) return CLumoGLGeometry::BullCutterHitsEdge(e1, e2, m.from, m.to, m.a, m.b);
    return CLumoGLGeometry::FlatCutterHitsEdge(e1, e2, m.from, m.to, m.a);
}

int CWorktable::CheckToolCrash(const double from[3], const double to[3], int toolType, double a, double b) const {
    const Move m{{from[0], from[1], from[2]}, {to[0], to[1], to[2]}, toolType, a, b};
    switch (m_fixture.kind) {
    case BLOCK: return ClampsHit(m);
    // BoardHit covers the bare board only, so a 0 from it still needs the test of the clamps on
    // top.
    case BOARD: return BoardHit(m) ? 1 : ClampsHit(m);
    case VISE: return ViceHit(m);
    default: return 0;
    }
}

int CWorktable::ClampsHit(const Move& m) const {
    double partX = 0, partY = 0, top = 0;
    if (m_fixture.kind == BLOCK) {
        GetWorkpieceSize(partX, partY, top);
    } else {
        partX = m_fixture.boardLength;
        partY = m_fixture.boardWidth;
        top = m_fixture.boardThickness;
    }
    // A layout without anchors leaves the loop empty and gives 0.
    for (const ClampAnchor& c : ClampAnchors(m_fixture.layout, partX, partY, m_clampUnit)) {
        // Into the clamp's frame: origin at the anchor on the part's top, +x towards the part.
        auto local = [&](const GLPoint3D& p) -> GLPoint3D {
            // The cases are pure quarter turns, so one plate test serves all four sides. On a 100
            // x 100 x 40 part the +y anchor is (0, 50): the point (0, 58, 43) has dy = 8 and
            // becomes (-8, 0, 3).
            const double dx = p.x - c.x, dy = p.y - c.y, z = p.z - top;
            switch (c.side) {
            case Side::MinusX: return {dx, dy, z};
            case Side::PlusX: return {-dx, -dy, z};
            case Side::MinusY: return {dy, -dx, z};
            case Side::PlusY: return {-dy, dx, z};
            }
            return {dx, dy, z};
        };
        if (ClampHit({local(m.from), local(m.to), m.type, m.a, m.b})) return 1;
    }
    return 0;
}

int CWorktable::ClampHit(const Move& m) const {
    // With a unit of 10 the plate spans x -15 .. 5, y -7.5 .. 7.5 and ends at z = 5. DrawClamp
    // draws the same box, so change both together.
    const double s = m_clampUnit, x0 = -1.5 * s, x1 = 0.5 * s, y0 = -0.75 * s, y1 = 0.75 * s, top = s / 2;
    const double lowest = m.Lowest();
    // Touching a side or the top exactly is no hit.
    if (m.MaxX() + m.a <= x0 || m.MinX() - m.a >= x1 || m.MaxY() + m.a <= y0 || m.MinY() - m.a >= y1 || lowest >= top)
        return 0;
    auto overPlate = [&](const GLPoint3D& p) { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; };
    if (lowest < top - kBelow && (overPlate(m.from) || overPlate(m.to))) return 1;
    // Both ends may lie outside the plate while the cutter crosses it or brushes its rim; the
    // edges find these moves.
    return EdgeHit(m, x0, y1, x0, y0, top) || EdgeHit(m, x1, y1, x1, y0, top) || EdgeHit(m, x0, y1, x1, y1, top) ||
                   EdgeHit(m, x0, y0, x1, y0, top)
               ? 1
               : 0;
}

int CWorktable::BoardHit(const Move& m) const {
    const double hl = m_fixture.boardLength / 2, hw = m_fixture.boardWidth / 2, t = m_fixture.boardThickness;
    const double s = m_clampUnit, lowest = m.Lowest();
    const double loX = m.MinX() - m.a, hiX = m.MaxX() + m.a, loY = m.MinY() - m.a, hiY = m.MaxY() + m.a;
    // The limits include the clamps' reach: a board of 150 with a unit of 10 gives 75 + 15 = 90
    // sideways and 15 + 5 = 20 in height.
    if (loX >= hl + 1.5 * s || hiX <= -hl - 1.5 * s || loY >= hw + 1.5 * s || hiY <= -hw - 1.5 * s || lowest >= t + s / 2)
        return 0;
    // Above the board and inside its clamps.
    auto inside = [](double lo, double hi, double half) { return lo > -half && lo < half && hi > -half && hi < half; };
    // Saves the edge tests for common moves over the workpiece. With x ends at -60 and 60 and a =
    // 5 the span is -65 .. 65, inside 75 - 5 = 70.
    if (lowest >= t && (inside(loX, hiX, hl - s / 2) || inside(loY, hiY, hw - s / 2))) return 0;
    auto overBoard = [&](const GLPoint3D& p) { return p.x > -hl && p.x < hl && p.y > -hw && p.y < hw; };
    if (lowest < t - kBelow && (overBoard(m.from) || overBoard(m.to))) return 1;
    return EdgeHit(m, -hl, hw, -hl, -hw, t) || EdgeHit(m, hl, hw, hl, -hw, t) || EdgeHit(m, -hl, hw, hl, hw, t) ||
                   EdgeHit(m, -hl, -hw, hl, -hw, t)
               ? 1
               : 0;
}

int CWorktable::ViceHit(const Move& m) const {
    double w = 0, l = 0, h = 0;
    GetWorkpieceSize(w, l, h);
    // The jaws close on the workpiece along x, so its width places them. A width of 100 and a jaw
    // length of 150 put the fixed jaw at -162.5 .. -50 and the moving one at 50 .. 87.5, as
    // DrawVice draws them.
    const double hw = w / 2, j = m_fixture.viceJawLength, hv = m_fixture.viceWidth / 2, top = m_fixture.viceHeight;
    const double fixedOuter = -hw - 3 * j / 4, movingOuter = hw + j / 4;
    if (m.MinX() - m.a >= movingOuter || m.MaxX() + m.a <= fixedOuter || m.MinY() - m.a >= hv ||
        m.MaxY() + m.a <= -hv || m.Lowest() >= top)
        return 0;
    // An end of the move in a jaw (its own reference height, not the cutter's lowest point).
    auto inJaw = [&](const GLPoint3D& p) {
        const bool overJaw = (p.x > fixedOuter && p.x < -hw) || (p.x > hw && p.x < movingOuter);
        return overJaw && p.y > -hv && p.y < hv && p.z < top - kBelow;
    };
    if (inJaw(m.from) || inJaw(m.to)) return 1;
    constexpr double kBaseTop = 20.0;
    // The base between the jaws gives only its two outer edges, since its other ends meet the
    // jaws; then come the four top edges of the fixed jaw and the four of the moving one.
    return EdgeHit(m, -hw, -hv, hw, -hv, kBaseTop) || EdgeHit(m, -hw, hv, hw, hv, kBaseTop) ||
                   EdgeHit(m, fixedOuter, -hv, -hw, -hv, top) || EdgeHit(m, fixedOuter, hv, -hw, hv, top) ||
                   EdgeHit(m, fixedOuter, -hv, fixedOuter, hv, top) || EdgeHit(m, -hw, -hv, -hw, hv, top) ||
                   EdgeHit(m, hw, hv, movingOuter, hv, top) || EdgeHit(m, hw, -hv, movingOuter, -hv, top) ||
                   EdgeHit(m, hw, hv, hw, -hv, top) || EdgeHit(m, movingOuter, hv, movingOuter, -hv, top)
               ? 1
               : 0;
}
