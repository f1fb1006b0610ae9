// Junction blocks, duct runs and mounting areas of the cabinet plate.
#include "lab/core/EDeviceBoxLayoutEdge.h"
#include "lab/core/EDeviceBoxLayoutNode.h"
#include "lab/core/MachineBoxLayoutContainer.h"
#include "lab/view/LabRenderer.h"

#include <algorithm>
#include <cmath>

// ---- junction block -----------------------------------------------------------------------------

LayoutRect CEDeviceBoxLayoutNode::GetBounds() const {
    return {m_centre.x - m_halfWidth, m_centre.y - m_halfHeight, m_centre.x + m_halfWidth, m_centre.y + m_halfHeight};
}

// The slot follows from where the duct's centre lies, so the duct must already know both its
// blocks when it is attached. Left and right are tried before up and down. For a block at (0, 0)
// with half sizes of 20, a duct centred on (100, 0) passes 100 > 20.5 and goes to kRight. A centre
// within half a unit of the block on both axes changes no slot, and a later duct on the same side
// replaces the earlier one.
void CEDeviceBoxLayoutNode::AttachEdge(CEDeviceBoxLayoutEdge* edge) {
    if (!edge) return;
    double ex = 0.0, ey = 0.0;
    edge->GetCentre(ex, ey);
    if (ex > m_centre.x + m_halfWidth + 0.5)
        m_edges[kRight] = edge;
    else if (ex < m_centre.x - m_halfWidth - 0.5)
        m_edges[kLeft] = edge;
    else if (ey > m_centre.y + m_halfHeight + 0.5)
        m_edges[kUp] = edge;
    else if (ey < m_centre.y - m_halfHeight - 0.5)
        m_edges[kDown] = edge;
}

// The comparison is strict: without the margin, a point exactly on the block's side is outside.
bool CEDeviceBoxLayoutNode::ContainsPoint(const ThreeDPt1& p, bool withMargin) const {
    double m = withMargin ? 0.5 : 0.0;
    return std::fabs(p.x - m_centre.x) < m_halfWidth + m && std::fabs(p.y - m_centre.y) < m_halfHeight + m;
}

double CEDeviceBoxLayoutNode::DistanceTo(const ThreeDPt1& p) const {
    return std::hypot(p.x - m_centre.x, p.y - m_centre.y);
}

// Moves p onto the side of the block it faces. The offset is the signed distance from the block's
// centre line; side is 0 for top or bottom, 1 for left or right. For a block at (200, 0) with half
// sizes of 20, p = (100, 5) becomes (180, 5) with offset 5 and side 1. A point diagonal to the
// block faces no side, and all three arguments stay untouched.
bool CEDeviceBoxLayoutNode::ProjectToSide(ThreeDPt1& p, double& offset, int& side) const {
    LayoutRect b = GetBounds();
    // Tried before the y range, so a point inside the block lands on its bottom side.
    if (b.x0 <= p.x && p.x <= b.x1) {
        offset = p.x - m_centre.x;
        side = 0;
        p.y = p.y > b.y1 ? b.y1 : b.y0;
        return true;
    }
    if (b.y0 <= p.y && p.y <= b.y1) {
        offset = p.y - m_centre.y;
        side = 1;
        p.x = p.x > b.x1 ? b.x1 : b.x0;
        return true;
    }
    return false;
}

namespace {
void DrawRect(CLabRenderer& renderer, const LayoutRect& r) {
    renderer.FillPolygon({{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}});
}
}  // namespace

void CEDeviceBoxLayoutNode::Draw(CLabRenderer& renderer) const { DrawRect(renderer, GetBounds()); }

// ---- duct run -----------------------------------------------------------------------------------

CEDeviceBoxLayoutEdge::CEDeviceBoxLayoutEdge(CEDeviceBoxLayoutNode* a, CEDeviceBoxLayoutNode* b, int id) : m_id(id) {
    // Both blocks are read at once, so neither may be null.
    LayoutRect ra = a->GetBounds(), rb = b->GetBounds();
    m_vertical = std::fabs(ra.x0 - rb.x0) < 1.0 ? 1 : 0;
    // Makes m_first the lower or the left block, an order that GetRect and BuildOutline build on.
    // With a at x = 200 and b at x = 0, half widths 20, the test 180 > 20 swaps them.
    bool swap = m_vertical ? rb.y1 < ra.y0 : ra.x0 > rb.x1;
    m_first = swap ? b : a;
    m_second = swap ? a : b;
}

LayoutRect CEDeviceBoxLayoutEdge::GetRect() const {
    LayoutRect f = m_first->GetBounds(), s = m_second->GetBounds();
    // The strip spans the gap between the facing sides of the blocks: centres (0, 0) and (200, 0)
    // with half sizes of 20 give x from 20 to 180 and y from -20 to 20.
    LayoutRect r = m_vertical ? LayoutRect{f.x0, f.y1, s.x1, s.y0} : LayoutRect{f.x1, f.y0, s.x0, s.y1};
    // Blocks given in an unusual order must not give an inverted strip.
    if (r.x0 > r.x1) std::swap(r.x0, r.x1);
    if (r.y0 > r.y1) std::swap(r.y0, r.y1);
    return r;
}

void CEDeviceBoxLayoutEdge::GetCentre(double& x, double& y) const {
    LayoutRect r = GetRect();
    x = (r.x0 + r.x1) / 2.0;
    y = (r.y0 + r.y1) / 2.0;
}

CEDeviceBoxLayoutNode* CEDeviceBoxLayoutEdge::GetOtherEnd(const CEDeviceBoxLayoutNode* node) const {
    if (!node) return nullptr;
    // A block that is not m_first yields m_first, so the caller has to pass one of the two ends.
    return node == m_first ? m_second : m_first;
}

bool CEDeviceBoxLayoutEdge::IsEndAt(const CEDeviceBoxLayoutNode* node, int atStart) const {
    return atStart ? node == m_first : node == m_second;
}

bool CEDeviceBoxLayoutEdge::ContainsPoint(const ThreeDPt1& p, bool withMargin) const {
    double m = withMargin ? 0.5 : 0.0;
    LayoutRect r = GetRect();
    return r.x0 - m < p.x && p.x < r.x1 + m && r.y0 - m < p.y && p.y < r.y1 + m;
}

// Leads a wire through this duct: p moves to the near end of the strip and q gets the far end. The
// wire must come from beyond an end by more than 0.5; otherwise the result is false and p, offset
// and side keep their values. RouteWire relies on that when the wire already stands at the duct's
// end.
bool CEDeviceBoxLayoutEdge::StepAlong(ThreeDPt1& p, double& offset, ThreeDPt1& q, int& side) const {
    LayoutRect r = GetRect();
    double cx = 0.0, cy = 0.0;
    GetCentre(cx, cy);
    q.z = p.z;
    // Side 0 means the offset was measured in x, as in a vertical duct; side 1 means y, as in a
    // horizontal one. When the duct matches, the wire goes straight on and keeps its lane.
    bool straight = m_vertical ? side == 0 : side == 1;
    if (straight) {
        if (m_vertical) {
            if (p.y > r.y1 + 0.5) {
                p.y = r.y1;
                q.x = p.x, q.y = r.y0;
            } else if (p.y < r.y0 - 0.5) {
                p.y = r.y0;
                q.x = p.x, q.y = r.y1;
            } else {
                return false;
            }
        } else {
            if (p.x > r.x1 + 0.5) {
                p.x = r.x1;
                q.x = r.x0, q.y = p.y;
            } else if (p.x < r.x0 - 0.5) {
                p.x = r.x0;
                q.x = r.x1, q.y = p.y;
            } else {
                return false;
            }
        }
        return true;
    }
    // The wire turns here, so its lane is set anew at the same distance from this duct's centre
    // line. The sign depends on where p came from: with cx = 200 and offset 5, a wire from the
    // left going up gets x = 195, and one going down gets x = 205.
    if (m_vertical) {
        if (p.y > r.y1 + 0.5) {
            p.y = r.y1;
            p.x = p.x > cx ? cx - offset : cx + offset;
            q.x = p.x, q.y = r.y0;
        } else if (p.y < r.y0 - 0.5) {
            p.y = r.y0;
            p.x = p.x > cx ? cx + offset : cx - offset;
            q.x = p.x, q.y = r.y1;
        } else {
            return false;
        }
    } else {
        if (p.x > r.x1 + 0.5) {
            p.x = r.x1;
            p.y = p.y > cy ? cy - offset : cy + offset;
            q.x = r.x0, q.y = p.y;
        } else if (p.x < r.x0 - 0.5) {
            p.x = r.x0;
            p.y = p.y > cy ? cy + offset : cy - offset;
            q.x = r.x1, q.y = p.y;
        } else {
            return false;
        }
    }
    // After a turn the wire runs along the other axis, and the next duct's straight test needs to
    // know it.
    side = side == 0 ? 1 : 0;
    return true;
}

// ---- mounting area ------------------------------------------------------------------------------

int CMachineBoxLayoutContainer::AddEdge(CEDeviceBoxLayoutEdge* edge) {
    // BuildOutline takes neighbours in this list as neighbours in the ring, so the order of the
    // calls matters.
    if (std::find(m_edges.begin(), m_edges.end(), edge) != m_edges.end()) return 0;
    m_edges.push_back(edge);
    return 1;
}

// Walks the ring with the area on its left and collects the corners of the inner sides. Blocks at
// (0, 0), (200, 0), (200, 100) and (0, 100) with half sizes of 20, listed as bottom, right, top
// and left duct, give (180, 20), (180, 80), (20, 80) and (20, 20).
void CMachineBoxLayoutContainer::BuildOutline() {
    m_ringNodes.clear();
    m_outline.clear();
    m_outlineBounds = {1.0, 1.0, -1.0, -1.0};
    if (m_edges.empty() || m_edges.front()->IsVertical()) return;
    LayoutRect r0 = m_edges.front()->GetRect();
    m_outline.push_back({r0.x1, r0.y1, 40.0});
    m_ringNodes.push_back(m_edges.front()->GetFirst());
    m_ringNodes.push_back(m_edges.front()->GetSecond());
    for (size_t i = 1; i < m_edges.size(); ++i) {
        const CEDeviceBoxLayoutEdge* prev = m_edges[i - 1];
        const CEDeviceBoxLayoutEdge* cur = m_edges[i];
        CEDeviceBoxLayoutNode* g = m_ringNodes.back();
        // P points into m_outline, and add may move that storage. Each branch therefore reads or
        // changes P before its first add.
        ThreeDPt1& P = m_outline.back();
        const double z = P.z;
        LayoutRect R = cur->GetRect();
        // h tells that the previous duct was walked from first to second, that is right or up; l
        // tells the same of the current duct. Together they give the direction of the turn.
        bool h = prev->IsEndAt(g, 0);
        bool l = cur->IsEndAt(g, 1);
        CEDeviceBoxLayoutNode* first = cur->GetFirst();
        CEDeviceBoxLayoutNode* second = cur->GetSecond();
        auto add = [&](double x, double y) { m_outline.push_back({x, y, z}); };
        if (prev->IsVertical() && cur->IsVertical()) {
            double px = P.x;
            m_ringNodes.push_back(h ? second : first);
            if (h) add(px, R.y0), add(px, R.y1);
            else add(px, R.y1), add(px, R.y0);
        } else if (!prev->IsVertical() && !cur->IsVertical()) {
            double py = P.y;
            m_ringNodes.push_back(h ? second : first);
            if (h) add(R.x0, py), add(R.x1, py);
            else add(R.x1, py), add(R.x0, py);
        } else if (prev->IsVertical()) {  // vertical, then horizontal
            double py = P.y;
            if (h && !l) {
                m_ringNodes.push_back(first);
                add(R.x0, py);
            } else if (h && l) {
                m_ringNodes.push_back(second);
                // Up and then right turns away from the area, whose border is now the top of the
                // horizontal duct. The last corner is stretched across the block to that height
                // before the duct's end is added.
                P.y = R.y1;
                add(R.x1, R.y1);
            } else if (!h && l) {
                m_ringNodes.push_back(second);
                add(R.x1, py);
            } else {
                m_ringNodes.push_back(first);
                P.y = R.y0;
                add(R.x0, R.y0);
            }
        } else {  // horizontal, then vertical
            double px = P.x;
            if (!h && l) {
                m_ringNodes.push_back(second);
                // Left and then up also turns away from the area, so the last corner moves across
                // to the left side of the vertical duct.
                P.x = R.x0;
                add(R.x0, R.y1);
            } else if (!h && !l) {
                m_ringNodes.push_back(first);
                add(R.x1, R.y0);
            } else if (h && l) {
                m_ringNodes.push_back(second);
                add(px, R.y1);
            } else {
                m_ringNodes.push_back(first);
                P.x = R.x1;
                add(R.x1, R.y0);
            }
        }
    }
    // In a closed ring the last duct leads back to the first block, which would otherwise be
    // listed twice.
    m_ringNodes.pop_back();
    // Covers the outline both as given and with its corners truncated to integers.
    for (const ThreeDPt1& v : m_outline) {
        // The inverted start value marks an extent that holds no corner yet, so the first corner
        // replaces it.
        if (m_outlineBounds.x0 > m_outlineBounds.x1) {
            m_outlineBounds = {std::floor(v.x), std::floor(v.y), std::ceil(v.x), std::ceil(v.y)};
        } else {
            m_outlineBounds.x0 = std::min(m_outlineBounds.x0, std::floor(v.x));
            m_outlineBounds.y0 = std::min(m_outlineBounds.y0, std::floor(v.y));
            m_outlineBounds.x1 = std::max(m_outlineBounds.x1, std::ceil(v.x));
            m_outlineBounds.y1 = std::max(m_outlineBounds.y1, std::ceil(v.y));
        }
    }
}

void CMachineBoxLayoutContainer::GetOutline(std::vector<Point2>& points, double step) const {
    points.clear();
    if (step <= 0.0) {
        for (const ThreeDPt1& v : m_outline) points.push_back({v.x, v.y});
        return;
    }
    const size_t n = m_outline.size();
    for (size_t i = 0; i < n; ++i) {
        const ThreeDPt1& a = m_outline[i];
        const ThreeDPt1& b = m_outline[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y;
        // The longer axis sets the number of pieces, rounded down: a side of 12 with step 5 gets 2
        // pieces of 6. A side shorter than the step adds just its two ends.
        double pieces = std::max(std::fabs(dx / step), std::fabs(dy / step));
        // A side longer than any plate is a damaged outline, not one to sample point by point.
        int g = pieces < 1e6 ? static_cast<int>(pieces) : 1000000;
        points.push_back({a.x, a.y});
        for (int k = 1; k < g; ++k) points.push_back({a.x + dx * k / g, a.y + dy * k / g});
        points.push_back({b.x, b.y});
    }
}

bool CMachineBoxLayoutContainer::ContainsPoint(const ThreeDPt1& p) const {
    if (m_outline.size() < 3) return false;
    const double px = std::trunc(p.x), py = std::trunc(p.y);
    if (px < m_outlineBounds.x0 || px > m_outlineBounds.x1 || py < m_outlineBounds.y0 || py > m_outlineBounds.y1)
        return false;
    bool inside = false;
    const size_t n = m_outline.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        double xi = std::trunc(m_outline[i].x), yi = std::trunc(m_outline[i].y);
        double xj = std::trunc(m_outline[j].x), yj = std::trunc(m_outline[j].y);
        // A side counts when its ends lie on different sides of py, which also skips level sides
        // and so avoids a division by zero. For the area from (20, 20) to (180, 80), the point
        // (100, 50) meets one side to its right, at 180, and is inside.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

bool CMachineBoxLayoutContainer::LegFromSide(const ThreeDPt1& p, double out[4]) const {
    const CEDeviceBoxLayoutEdge* edge = nullptr;
    for (const CEDeviceBoxLayoutEdge* e : m_edges) {
        if (e->ContainsPoint(p, false)) {
            edge = e;
            break;
        }
    }
    if (!edge) return false;
    LayoutRect r = edge->GetRect();
    // A corner of the outline on one of the duct's long sides shows which side faces the area. For
    // a vertical duct from x = 180 to 220 and a corner at x = 180, p = (200, 50) gives the leg
    // (180, 50) to (200, 50).
    for (const ThreeDPt1& v : m_outline) {
        if (edge->IsVertical()) {
            bool nearX0 = std::fabs(v.x - r.x0) < 0.1;
            if (!nearX0 && std::fabs(v.x - r.x1) >= 0.1) continue;
            out[0] = nearX0 ? r.x0 : r.x1, out[1] = p.y, out[2] = p.x, out[3] = p.y;
        } else {
            bool nearY0 = std::fabs(v.y - r.y0) < 0.1;
            if (!nearY0 && std::fabs(v.y - r.y1) >= 0.1) continue;
            out[0] = p.x, out[1] = nearY0 ? r.y0 : r.y1, out[2] = p.x, out[3] = p.y;
        }
        break;
    }
    return true;
}
