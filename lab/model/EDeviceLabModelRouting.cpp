// Laying a plain wire on a lab with a cabinet layout: the wire's legs run from a mounting area to
// the side of its duct and along the ducts to the area of the end terminal.
#include "lab/core/MachineBoxLayout.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDevicePLine.h"

#include <vector>

namespace {

ThreeDPt1 Plane(const double p[3]) { return {p[0], p[1], p[2]}; }

}  // namespace

int CEDeviceLabModel::SelectLayoutRegion(const double point[3], const double rect[4]) {
    if (!m_layout) return 0;
    const int inside = m_layout->RectCornerInside({rect[0], rect[1], rect[2], rect[3]}) ? 1 : 0;
    for (const auto& container : m_layout->GetContainers()) {
        if (container->ContainsPoint(Plane(point))) {
            m_layout->SetActiveContainer(container.get());
            return 1;
        }
    }
    m_layout->SelectFrame(1);
    return inside;
}

int CEDeviceLabModel::GetLayoutLeg(int lineId, const double point[3], double segment[4]) const {
    if (!m_layout) return -1;
    const CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    double last[3];
    if (!line || !line->GetLastPoint(last)) return 0;
    return m_layout->LegToDuct(Plane(point), segment, m_layout->ContainsPoint(Plane(last), false)) ? 1 : 0;
}

bool CEDeviceLabModel::LayoutClaims(const double point[3]) const {
    return m_layout && (m_layout->GetActiveContainer() ||
                        (m_layout->IsFrameSelected() && m_layout->ContainsPoint(Plane(point), false)));
}

bool CEDeviceLabModel::GetElementFootprint(int socketId, double rect[4]) const {
    int eid = -1;
    for (const auto& element : m_elements)
        if (element->FindSocketById(socketId)) {
            eid = element->GetEID();
            break;
        }
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (eid < 0 || !GetElementBounds(eid, minX, maxX, minY, maxY)) return false;
    rect[0] = minX, rect[1] = minY, rect[2] = maxX, rect[3] = maxY;
    return true;
}

bool CEDeviceLabModel::IsWireLinked(int lineId) const {
    const CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    return line && line->GetEndA() && line->GetEndB();
}

int CEDeviceLabModel::RouteWireLeg(int lineId, const double to[3], const double from[3], bool insert) {
    CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    if (!m_layout || !line) return 0;
    std::vector<ThreeDPt1> route;
    m_layout->RouteWire(Plane(to), Plane(from), route);
    if (route.empty()) return 0;
    const double first[3] = {route[0].x, route[0].y, 0.0};
    line->MoveActivePoint(first, 0);
    // Laying on, the route's points follow one another; a finished wire takes them before its end.
    const size_t count = insert ? route.size() - 1 : route.size();
    for (size_t i = 1; i < count; ++i) {
        const double at[3] = {route[i].x, route[i].y, 0.0};
        if (insert) line->InsertPoint(at, 0, 0, 0);
        else line->AddPoint(at, 0, 0);
    }
    SetNeedsRedraw(1);
    return int(route.size());
}

int CEDeviceLabModel::FinishWireAt(int lineId, int socketId, const double click[3]) {
    double at[3], first[3], last[3];
    if (!GetSocketPosition(socketId, at) || !GetWireFirstPoint(lineId, first) || !GetWireLastPoint(lineId, last))
        return 0;
    // The moving end has snapped onto the terminal: both ends lie on terminals.
    const int from = FindSocketAtPoint(first), to = FindSocketAtPoint(last);
    if (from <= 0 || to <= 0) return 0;
    const double span[4] = {first[0], first[1], last[0], last[1]};
    if (SelectLayoutRegion(at, span) && !IsOutsideLayout(click)) {
        // In a mounting area the wire stays open for its last leg along the ducts.
        FinishWire(lineId, at, 1);
        LinkWireSockets(lineId, from, to);
        InsertWireKnot(click, lineId, 0, 0);
        return 2;
    }
    FinishWire(lineId, at, 0);
    LinkWireSockets(lineId, from, to);
    SelectLayoutFrame(0);
    return 1;
}

int CEDeviceLabModel::AddWireBend(int lineId, const double click[3]) {
    CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    if (!line) return 0;
    double p[3] = {click[0], click[1], 0.0};
    double segment[4];
    const int leg = GetLayoutLeg(lineId, p, segment);
    double first[3], last[3];
    const bool onTerminals = line->GetFirstPoint(first) && line->GetLastPoint(last) && FindSocketAtPoint(first) > 0 &&
                             FindSocketAtPoint(last) > 0;
    if (leg == 1 && onTerminals) {
        // The last leg of a wire already on its end terminal: routed through the ducts, then from
        // the duct's side into the end terminal's area.
        SelectLayoutFrame(0);
        if (m_curLineId == lineId) m_curLineId = -1;
        double before[3];
        if (line->GetPointBeforeActive(before)) RouteWireLeg(lineId, p, before, true);
        const double side[3] = {segment[0], segment[1], 0.0};
        line->InsertPoint(side, 0, 1, 0);
        p[0] = segment[0], p[1] = segment[1];
    } else if (leg == 1 && LayoutClaims(p)) {
        // Out of the mounting area to the side of the duct, then into it.
        SelectLayoutFrame(0);
        const double side[3] = {segment[0], segment[1], 0.0}, into[3] = {segment[2], segment[3], 0.0};
        line->MoveActivePoint(side, 0);
        line->AddPoint(into, 0, 1);
        line->AddPoint(into, 0, 1);
        p[0] = segment[2], p[1] = segment[3];
    }
    if (leg >= 0 && !(HasNoActiveContainer() && IsOutsideLayout(p))) {
        SetNeedsRedraw(1);
        return 1;
    }
    if (IsWireLinked(lineId)) {
        if (m_layout && m_layout->IsFrameSelected()) {
            line->InsertPoint(p, 0, 0, 0);
        } else {
            line->AddPoint(p, 0, 1);
            line->SetSecondLastPoint(p, line->GetPointCount() - 1);
            line->AddPoint(p, 0, 0);
            SelectLayoutFrame(0);
        }
    } else {
        double previous[3];
        if (m_layout && line->GetSecondLastPoint(previous) && m_layout->FindEdgeAt(Plane(previous)) > 0)
            RouteWireLeg(lineId, p, previous, false);
        if (m_layout) SelectLayoutFrame(1);
        line->AddPoint(p, g_orthoWiring, 0);
    }
    SetNeedsRedraw(1);
    return 1;
}
