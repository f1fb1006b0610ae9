// Hit tests, region and zone queries, wire routing along the ducts, the straddle test and drawing
// of the cabinet plate.
#include "lab/core/LibElem.h"
#include "lab/core/MachineBoxLayout.h"
#include "lab/view/LabRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

// The same tolerance as in ComputeBounds, which picks the frame ducts that LegToDuct checks with
// it.
bool Near(double a, double b) { return std::fabs(a - b) < 0.001; }

void DrawRect(CLabRenderer& renderer, const LayoutRect& r) {
    renderer.FillPolygon({{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}});
}

// The footprint's outline: each corner, counter-clockwise from (x0, y0), and the points between
// it and the next corner in pieces of the step.
void SampleRect(const LayoutRect& r, int step, std::vector<ThreeDPt1>& samples) {
    samples.clear();
    const double cx[4] = {r.x0, r.x1, r.x1, r.x0};
    const double cy[4] = {r.y0, r.y0, r.y1, r.y1};
    for (int i = 0; i < 4; ++i) {
        double x = cx[i], y = cy[i];
        double dx = cx[(i + 1) % 4] - x, dy = cy[(i + 1) % 4] - y;
        double longest = std::max(std::fabs(dx), std::fabs(dy));
        // Whole pieces only: a side of 23 with step 5 gets 4 pieces of 5.75. A side shorter than
        // the step gives 0 pieces and adds just its corner.
        int pieces = longest < 1e7 ? static_cast<int>(longest) / step : 1000000 / step;
        samples.push_back({x, y, 0.0});
        for (int k = 1; k < pieces; ++k) samples.push_back({x + dx * k / pieces, y + dy * k / pieces, 0.0});
    }
}

// Rectangles that merely touch count as overlapping.
bool Overlap(const LayoutRect& a, const LayoutRect& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

}  // namespace

// The bounds come from the ducts alone. On a plate without ducts ComputeBounds leaves them
// inverted, and no point is inside.
bool CMachineBoxLayout::ContainsPoint(const ThreeDPt1& p, bool withMargin) const {
    double m = withMargin ? 0.1 : 0.0;
    return m_left - m <= p.x && p.x <= m_right + m && m_bottom - m <= p.y && p.y <= m_top + m;
}

bool CMachineBoxLayout::RectCornerInside(const LayoutRect& rect) const {
    auto inside = [&](double x, double y) { return m_left < x && x < m_right && m_bottom < y && y < m_top; };
    // Two opposite corners are looked at, and a corner on the plate's border does not count.
    return inside(rect.x0, rect.y0) || inside(rect.x1, rect.y1);
}

int CMachineBoxLayout::FindEdgeAt(const ThreeDPt1& p) const {
    for (const auto& edge : m_edges)
        if (edge->ContainsPoint(p, false)) return edge->GetId();
    // Ids from LoadLayout start at 1, so -1 cannot name a duct.
    return -1;
}

bool CMachineBoxLayout::IsOnDuct(const ThreeDPt1& p) const {
    return std::any_of(m_edges.begin(), m_edges.end(), [&](const auto& edge) { return edge->ContainsPoint(p, true); });
}

// The areas are asked first; a point in none of them is outside only if it also lies beyond the
// plate's bounds. A point on a duct within the bounds is therefore not outside.
bool CMachineBoxLayout::IsOutside(const ThreeDPt1& p) const {
    for (const auto& container : m_containers)
        if (container->ContainsPoint(p)) return false;
    return !ContainsPoint(p, false);
}

// The ids in nodeIds are written only when a duct is found, so check count before reading them.
void CMachineBoxLayout::EdgeAt(const ThreeDPt1& p, int& edgeId, int nodeIds[2], int& count) const {
    edgeId = -1;
    count = 0;
    for (const auto& edge : m_edges) {
        if (!edge->ContainsPoint(p, false)) continue;
        edgeId = edge->GetId();
        nodeIds[0] = edge->GetFirst()->GetId();
        nodeIds[1] = edge->GetSecond()->GetId();
        count = 2;
        return;
    }
}

// Ducts go before blocks: a point on a duct gives the duct and the nearer of its two blocks, a
// point on a block gives the block alone. When neither is hit nodeId keeps its old value, so the
// caller has to preset it.
void CMachineBoxLayout::NearestNodeOrEdge(const ThreeDPt1& p, int& nodeId, int& edgeId) const {
    edgeId = -1;
    for (const auto& edge : m_edges) {
        // The margin matters after ClampToFrame, which puts points exactly on the border, where
        // the strict test would miss the duct.
        if (!edge->ContainsPoint(p, true)) continue;
        edgeId = edge->GetId();
        bool secondNearer = edge->GetSecond()->DistanceTo(p) < edge->GetFirst()->DistanceTo(p);
        nodeId = (secondNearer ? edge->GetSecond() : edge->GetFirst())->GetId();
        return;
    }
    for (const auto& edge : m_edges) {
        if (edge->GetFirst()->ContainsPoint(p, true)) {
            nodeId = edge->GetFirst()->GetId();
            return;
        }
        if (edge->GetSecond()->ContainsPoint(p, true)) {
            nodeId = edge->GetSecond()->GetId();
            return;
        }
    }
}

// The border zones are as wide and high as the first block of the first frame duct. With bounds
// from (-20, -20) to (220, 120) and blocks of 40 by 40, the point (250, 60) has x > 180 and y
// between 20 and 80, which gives kRightSide. Without frame ducts the zones have no depth, and only
// points beyond the bounds get one.
int CMachineBoxLayout::ClassifyZone(const ThreeDPt1& p) const {
    double dx = 0.0, dy = 0.0;
    if (!m_frameEdgeIds.empty()) {
        if (const CEDeviceBoxLayoutEdge* edge = FindEdge(m_frameEdgeIds.front())) {
            dx = 2.0 * edge->GetFirst()->GetHalfWidth();
            dy = 2.0 * edge->GetFirst()->GetHalfHeight();
        }
    }
    bool high = p.y > m_top - dy, low = p.y < m_bottom + dy;
    if (p.x < m_left + dx) return high ? kUpperLeft : low ? kLowerLeft : kLeftSide;
    if (p.x > m_right - dx) return high ? kUpperRight : low ? kLowerRight : kRightSide;
    if (high) return kTopSide;
    if (low) return kBottomSide;
    return kNoZone;
}

void CMachineBoxLayout::ClampToFrame(int zone, ThreeDPt1& p, int& nodeId, int& edgeId) const {
    // Only coordinates the zone names are changed: (250, 60) in kRightSide becomes (220, 60). A
    // point within the bounds stays where it is.
    if (!ContainsPoint(p, false)) {
        switch (zone) {
        case kLowerRight: p.x = m_right, p.y = m_bottom; break;
        case kBottomSide: p.y = m_bottom; break;
        case kLowerLeft: p.x = m_left, p.y = m_bottom; break;
        case kRightSide: p.x = m_right; break;
        case kLeftSide: p.x = m_left; break;
        case kUpperRight: p.x = m_right, p.y = m_top; break;
        case kTopSide: p.y = m_top; break;
        case kUpperLeft: p.x = m_left, p.y = m_top; break;
        default: break;
        }
    }
    NearestNodeOrEdge(p, nodeId, edgeId);
}

bool CMachineBoxLayout::LegToDuct(const ThreeDPt1& p, double out[4], bool insideFrame) const {
    if (!m_activeContainer && !m_frameSelected) return false;
    // Inside the frame the active area answers; outside it, the ducts along the plate's border do.
    if (insideFrame) return m_activeContainer ? m_activeContainer->LegFromSide(p, out) : false;
    if (!m_frameSelected) return false;
    const CEDeviceBoxLayoutEdge* edge = nullptr;
    for (int id : m_frameEdgeIds) {
        const CEDeviceBoxLayoutEdge* e = FindEdge(id);
        if (e && e->ContainsPoint(p, false)) {
            edge = e;
            break;
        }
    }
    if (!edge) return false;
    LayoutRect r = edge->GetRect();
    // The leg starts on the plate's border and ends at p: with m_right = 220 and a duct from x =
    // 180 to 220, p = (200, 50) gives (220, 50) to (200, 50).
    if (edge->IsVertical()) {
        if (Near(r.x1, m_right)) out[0] = m_right;
        if (Near(r.x0, m_left)) out[0] = m_left;
        out[1] = p.y, out[2] = p.x, out[3] = p.y;
    } else {
        if (Near(r.y1, m_top)) out[1] = m_top;
        if (Near(r.y0, m_bottom)) out[1] = m_bottom;
        out[0] = p.x, out[2] = p.x, out[3] = p.y;
    }
    return true;
}

// Picks a chain of blocks first, then turns it into bend points. The start itself is not stored;
// the target, moved onto the plate, comes last. On the ring of blocks (0, 0), (200, 0), (200, 100)
// and (0, 100), half sizes 20, start (100, 5) and end (250, 60) give (180, 5), (195, 20), (195,
// 60) and (220, 60).
void CMachineBoxLayout::RouteWire(const ThreeDPt1& end, const ThreeDPt1& start, std::vector<ThreeDPt1>& points) const {
    points.clear();
    ThreeDPt1 target = end;
    // A target on neither duct nor block leaves targetNode at -1. No block has that id, so the
    // walk below runs out of blocks and the result stays empty.
    int targetNode = -1, targetEdge = -1;
    ClampToFrame(ClassifyZone(end), target, targetNode, targetEdge);

    int startEdgeId = -1, ends[2] = {0, 0}, count = 0;
    EdgeAt(start, startEdgeId, ends, count);
    const CEDeviceBoxLayoutEdge* startEdge = FindEdge(startEdgeId);
    if (!startEdge) return;
    CEDeviceBoxLayoutNode* startNode = startEdge->GetFirst();
    if (startEdge->GetSecond()->DistanceTo(target) < startNode->DistanceTo(target)) startNode = startEdge->GetSecond();

    // Greedy walk over the blocks towards the target, never back to a block already passed.
    std::vector<CEDeviceBoxLayoutNode*> path{startNode};
    // Each round adds a block not yet in the path, so the loop ends. It does not backtrack: a dead
    // end returns with no points.
    while (path.back()->GetId() != targetNode) {
        CEDeviceBoxLayoutNode* best = nullptr;
        double bestDistance = 999999999.0;
        for (int slot = 0; slot < 4; ++slot) {
            const CEDeviceBoxLayoutEdge* edge = path.back()->GetEdge(slot);
            if (!edge) continue;
            CEDeviceBoxLayoutNode* next = edge->GetOtherEnd(path.back());
            if (!next || std::find(path.begin(), path.end(), next) != path.end()) continue;
            double distance = next->DistanceTo(target);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = next;
            }
        }
        if (!best) return;
        path.push_back(best);
    }
    // If the walk left through the start duct itself, the first block would send the wire back
    // past its start, so the path begins at the other end.
    if (path.size() >= 2 && (path[1] == startEdge->GetFirst() || path[1] == startEdge->GetSecond())) path.erase(path.begin());

    ThreeDPt1 p = start;
    double offset = 0.0;
    int side = 0;
    if (!path.front()->ProjectToSide(p, offset, side)) return;
    points.push_back(p);
    for (size_t i = 1; i < path.size(); ++i) {
        const CEDeviceBoxLayoutEdge* edge = FindEdgeBetween(path[i - 1]->GetId(), path[i]->GetId());
        ThreeDPt1 q;
        // p stays at the near end of the duct just passed, not at q. StepAlong reads from it the
        // direction the wire comes from.
        if (!edge || !edge->StepAlong(p, offset, q, side)) {
            points.clear();
            return;
        }
        points.push_back(p);
        points.push_back(q);
    }
    const CEDeviceBoxLayoutEdge* last = nullptr;
    if (targetEdge != -1) {
        last = FindEdge(targetEdge);
        if (!last) return;
        ThreeDPt1 q;
        // Fails when the path has already gone through the target's duct, because p then stands at
        // its near end; the last point is in that case the duct's far end.
        if (last->StepAlong(p, offset, q, side)) points.push_back(p);
        ThreeDPt1& L = points.back();
        if (last->ContainsPoint(L, true)) {
            bool beforeInside = points.size() >= 2 && last->ContainsPoint(points[points.size() - 2], true);
            // The wire already runs inside the target's duct, so its last point is pulled back
            // level with the target: (195, 80) becomes (195, 60) for the target (220, 60).
            if (last->ContainsPoint(start, false) || beforeInside) {
                if (last->IsVertical()) L.y = target.y;
                else L.x = target.x;
            } else if (points.size() >= 2) {
                // The wire has just entered the duct: the entry point stays and a corner is added.
                // The corner is built before push_back, which may move the storage L refers to.
                ThreeDPt1 corner = last->IsVertical() ? ThreeDPt1{L.x, target.y, L.z} : ThreeDPt1{target.x, L.y, L.z};
                points.push_back(corner);
            }
        }
    }
    points.push_back(target);
}

// Two tests are needed for each area. Outline points inside the footprint reveal an area that the
// footprint covers whole, where no sample would fall; the samples reveal a small footprint that
// passes between two outline points.
bool CMachineBoxLayout::FootprintCrosses(const LayoutRect& footprint) const {
    std::vector<ThreeDPt1> samples;
    SampleRect(footprint, 5, samples);
    std::vector<CMachineBoxLayoutContainer::Point2> outline;
    int plateAnswer = -1;  // the same for every area: worked out once
    for (const auto& container : m_containers) {
        // An area whose outline lies wholly apart from the footprint (by more than the integer
        // truncation of its test) holds no sample and no outline point of it.
        const LayoutRect& b = container->GetOutlineBounds();
        bool near = b.x0 <= b.x1 && Overlap({b.x0 - 1.0, b.y0 - 1.0, b.x1 + 1.0, b.y1 + 1.0}, footprint);
        if (near) {
            container->GetOutline(outline, 5.0);
            for (const auto& v : outline)
                if (footprint.x0 < v[0] && v[0] < footprint.x1 && footprint.y0 < v[1] && v[1] < footprint.y1) return true;
            bool first = container->ContainsPoint(samples.front());
            bool allInside = first;
            for (const ThreeDPt1& s : samples) {
                if (container->ContainsPoint(s) != first) return true;
            }
            // A footprint wholly within one area is clear of the ducts, so the other areas need no
            // look.
            if (allInside) return false;
        }
        // Every sample lies outside this area (an area far from the footprint holds none of them).
        if (plateAnswer < 0) {
            plateAnswer = 0;
            bool first = ContainsPoint(samples.front(), false);
            for (const ThreeDPt1& s : samples) {
                // Samples on both sides of the plate's bounds mean the footprint straddles the
                // border.
                if (ContainsPoint(s, false) != first) {
                    plateAnswer = 1;
                    break;
                }
            }
        }
        if (plateAnswer == 1) return true;
    }
    return false;
}

bool CMachineBoxLayout::OverlapsElement(const CLibElem& element) const {
    if (m_containers.empty()) return false;
    double f[4];
    if (!element.GetFootprint(f)) return false;
    // The tests that follow rely on x0 <= x1 and y0 <= y1, so the corners are put in order first.
    LayoutRect footprint{std::min(f[0], f[2]), std::min(f[1], f[3]), std::max(f[0], f[2]), std::max(f[1], f[3])};
    if (m_right < footprint.x0 || m_left > footprint.x1 || m_top < footprint.y0 || m_bottom > footprint.y1) return false;
    return FootprintCrosses(footprint);
}

void CMachineBoxLayout::Draw(CLabRenderer& renderer) const {
    if (!m_edges.empty()) {
        renderer.SetMaterial(m_ductColor);
        for (const auto& edge : m_edges) DrawRect(renderer, edge->GetRect());
        // Highlighted ducts are painted a second time over the plain ones, so this pass has to
        // come after the first. An active area takes precedence over the selected frame.
        renderer.SetMaterial(m_highlightColor);
        if (m_activeContainer) {
            for (const CEDeviceBoxLayoutEdge* edge : m_activeContainer->GetEdges()) DrawRect(renderer, edge->GetRect());
        } else if (m_frameSelected) {
            for (int id : m_frameEdgeIds)
                if (const CEDeviceBoxLayoutEdge* edge = FindEdge(id)) DrawRect(renderer, edge->GetRect());
        }
    }
    if (!m_nodes.empty()) {
        // The highlight colour may still be set from the ducts, so the plain one is chosen again
        // for the blocks.
        renderer.SetMaterial(m_ductColor);
        for (const auto& node : m_nodes) node->Draw(renderer);
    }
}
