// The model's side of the lab view's mouse gestures on elements: dragging, turning, operating.
#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <cmath>

namespace {

// A quarter turn of the direction from the element's origin to the point, in degrees.
double QuarterTurnTowards(const double* origin, const double point[3], double current) {
    const double dx = point[0] - origin[0], dy = point[1] - origin[1];
    // A point on the origin gives no direction, so the current angle comes back and
    // DragSelectedElement takes it as no change.
    if (std::hypot(dx, dy) < 1e-9) return current;
    const double degrees = std::atan2(dy, dx) * 180.0 / M_PI;
    // atan2 yields -180 to 180, so a rounded negative angle is lifted by a full turn. A point
    // straight below the origin, dx 0 and dy -5, gives -90 and returns 270; one at 50 degrees
    // rounds to 90.
    double snapped = std::round(degrees / 90.0) * 90.0;
    if (snapped < 0) snapped += 360.0;
    return snapped;
}

}  // namespace

// Tries the new pose on the element itself, then takes it back if it overlaps the layout or
// another element. The result is true only when the pose changed and was kept, so after a refusal
// the element still stands where the last accepted drag left it.
bool CEDeviceLabModel::DragSelectedElement(const double point[3], int turn, int finishing) {
    (void)finishing;
    if (m_selKind != 1) return false;
    CLibElem* element = FindElement(m_selId);
    if (!element) return false;
    const double* position = element->GetPosition();
    // Position and axis are copied by value because the undo below needs them after MoveTo and
    // SetRotation have changed the element.
    const double old[3] = {position[0], position[1], position[2]};
    const double oldAngle = element->GetRotAngle();
    const double* axis = element->GetRotAxis();
    const double oldAxis[3] = {axis[0], axis[1], axis[2]};
    if (turn) {
        const double angle = QuarterTurnTowards(old, point, oldAngle);
        if (angle == oldAngle) return false;
        // A turn replaces the rotation axis with z as well as the angle, which is why the undo
        // restores the old axis too.
        const double zAxis[3] = {0.0, 0.0, 1.0};
        element->SetRotation(angle, zAxis);
        element->MoveTo(old);  // the wire ends follow the turned terminals
    } else {
        // Dragging works in the plane: the element keeps its own height whatever z the pointer
        // has.
        const double target[3] = {point[0], point[1], old[2]};
        if (target[0] == old[0] && target[1] == old[1]) return false;
        element->MoveTo(target);
    }
    // The overlap tests take the element as it now stands, so they have to run after the move.
    bool refused = m_layout && m_layout->OverlapsElement(*element);
    for (const auto& other : m_elements)
        if (other.get() != element && other->Overlaps(element)) refused = true;
    if (refused) {
        // Rotation goes back before position, in the same order as the turn above, so that MoveTo
        // again brings the wire ends to the terminals as they are now turned.
        element->SetRotation(oldAngle, oldAxis);
        element->MoveTo(old);
        return false;
    }
    // Meter probes go along with the terminal they sit on. The moved element is asked for the
    // place of the probe's socket; a probe for which it gives none stays where it is.
    for (MeterProbe& probe : m_probes) {
        double at[3];
        if (probe.element && probe.socketId > 0 && element->GetSocketPosition(probe.socketId, at))
            probe.element->MoveTo(at);
    }
    SetNeedsRedraw(1);
    return true;
}

// Distance from the element's origin to the grabbed point, in x and y; z stays 0, as a drag keeps
// the height. Grabbing at (120, 80) an element that stands at (100, 50) gives (20, 30, 0). The
// offset is zeroed first, so a false result still leaves defined values.
bool CEDeviceLabModel::GetGrabOffset(const double point[3], int kind, int id, double offset[3]) const {
    offset[0] = offset[1] = offset[2] = 0.0;
    if (kind != 1) return false;
    const CLibElem* element = FindElement(id);
    if (!element) return false;
    const double* position = element->GetPosition();
    offset[0] = point[0] - position[0];
    offset[1] = point[1] - position[1];
    return true;
}

// Phase 0 tests the selected element's own control, with the point taken relative to its origin.
// Other phases go through HitElementControl with the point as given. Both outputs start at -1,
// which stands for nothing to report.
bool CEDeviceLabModel::OperateSelectedElement(const double point[3], int& eid, int& periodMs, int phase) {
    eid = periodMs = -1;
    if (m_selKind != 1) return false;
    CLibElem* element = FindElement(m_selId);
    if (!element) return false;
    const double* position = element->GetPosition();
    const double local[3] = {point[0] - position[0], point[1] - position[1], point[2] - position[2]};
    if (phase == 0) {
        const bool hit = element->HitTestControl(local, eid, periodMs, 0) != 0;
        // Only a push button reports its id and period. Other controls still return the hit, but
        // with both outputs at -1.
        if (element->GetControlKind() != CLibElem::ControlKind::PushButton) eid = periodMs = -1;
        return hit;
    }
    // The id and duration found here go into locals, so the caller sees -1 for both outside phase
    // 0.
    int id = -1, duration = -1;
    return HitElementControl(point, id, duration, 1) != 0;
}

// ---- laying a plain wire ----------------------------------------------------------------------

int CEDeviceLabModel::NewWire(unsigned colour, double radius) {
    auto wire = std::make_unique<CEDevicePLine>();
    wire->SetColorRGB(colour);
    wire->SetRadius(radius);
    // Every new wire lies a little above the ones before it.
    AddDrawHeight(5);
    // The model takes ownership of the wire. Its id stays in m_curLineId so that
    // DiscardPendingWire can find the wire while it is being laid.
    m_curLineId = AddLine(std::move(wire))->GetLineId();
    SetNeedsRedraw(1);
    return m_curLineId;
}

bool CEDeviceLabModel::AddWirePoint(int lineId, const double point[3], int join, int snap) {
    CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    if (!line) return false;
    // Snapping needs both the caller's request and the global orthogonal wiring switch.
    line->AddPoint(point, snap && g_orthoWiring, join);
    return true;
}

bool CEDeviceLabModel::MoveActivePoint(int lineId, const double point[3], int snap) {
    CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    // With two points or fewer the moving end follows the pointer freely; snapping starts from the
    // third point.
    return line && line->MoveActivePoint(point, snap && line->GetPointCount() > 2);
}

bool CEDeviceLabModel::FinishWire(int lineId, const double point[3], int keep) {
    CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    if (!line || !line->MoveLastPoint(point, 0)) return false;
    SetNeedsRedraw(1);
    // With keep set, the active point and m_curLineId remain, so the wire still counts as pending
    // and DiscardPendingWire can reach it.
    if (!keep) {
        line->ClearActivePoint();
        if (m_curLineId == lineId) m_curLineId = -1;
    }
    return true;
}

bool CEDeviceLabModel::LinkWireSockets(int lineId, int firstSocketId, int secondSocketId) {
    CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    CEDeviceLinkSocket* first = FindSocket(firstSocketId);
    CEDeviceLinkSocket* second = FindSocket(secondSocketId);
    // Wire and both terminals are looked up before anything is linked, so a missing one cannot
    // leave the wire tied at one end.
    if (!line || !first || !second) return false;
    ConnectLine(line, first, second);
    line->MarkAdded();
    return true;
}

// Moves the end that sits on the remembered socket over to another socket. The checks all come
// before the first change, so a result of 0 leaves wire and sockets as they were.
int CEDeviceLabModel::ReselectWireEnd(int lineId, int socketId) {
    CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    CEDeviceLinkSocket* from = m_rememberedSocket;
    CEDeviceLinkSocket* to = FindSocket(socketId);
    if (!line || line->IsCable() || !from || !to || to->IsConnector()) return 0;
    const bool first = from == line->GetEndA();
    if (!first && from != line->GetEndB()) return 0;
    // A target that already holds either end is refused: it would be no move at all, or would put
    // both ends on one terminal.
    if (to == line->GetEndA() || to == line->GetEndB()) return 0;
    double end[3], at[3];
    if (!(first ? line->GetFirstPoint(end) : line->GetLastPoint(end)) || !GetSocketPosition(socketId, at)) return 0;
    // The end keeps its height among the wires.
    end[0] = at[0], end[1] = at[1];
    first ? line->SetFirstPoint(end) : line->SetLastPoint(end);
    // The link is recorded on both sides, so the wire's end, the old socket's list and the new
    // socket's list have to change together.
    line->ReleaseEnd(first);
    from->RemoveWire(line);
    to->AddWire(line);
    if (!m_scratchOwner) AddLinkRowOf(*line);
    RequestReset();
    SetNeedsRedraw(1);
    return 1;
}

// Returns true only when the wire was deleted. The pending id is cleared in every case, even if
// the wire no longer exists.
bool CEDeviceLabModel::DiscardPendingWire() {
    CEDevicePLine* line = m_curLineId < 0 ? nullptr : FindLine(m_curLineId);
    m_curLineId = -1;
    if (!line) return false;
    if (line->GetEndA() && line->GetEndB()) {
        // Already linked to both terminals (left open for routing): it stays as it is.
        line->ClearActivePoint();
        SelectLayoutFrame(0);
        return false;
    }
    // Sockets hold plain pointers to their wires, so each must drop this one before DeleteLine;
    // the selection is reset for the same reason.
    for (const auto& element : m_elements) element->RemoveWireFromSockets(line);
    if (m_selKind == 2 && m_selId == line->GetLineId()) m_selKind = m_selId = -1;
    DeleteLine(line);
    return true;
}

// Hit area is a square around the terminal with its edges included, and height is ignored. A
// socket of size 10 at x 100 takes 95 to 105. Where squares overlap, the first in element order
// wins.
int CEDeviceLabModel::FindSocketAtPoint(const double point[3]) const {
    for (const auto& element : m_elements) {
        for (const CEDeviceLinkSocket* socket : element->GetSockets()) {
            double at[3];
            if (!element->GetSocketPosition(socket->GetId(), at)) continue;
            const double half = socket->GetSize() / 2;
            if (std::fabs(point[0] - at[0]) <= half && std::fabs(point[1] - at[1]) <= half) return socket->GetId();
        }
    }
    return -1;
}

bool CEDeviceLabModel::GetSocketPosition(int socketId, double position[3]) const {
    for (const auto& element : m_elements)
        if (element->FindSocketById(socketId)) return element->GetSocketPosition(socketId, position) != 0;
    return false;
}

bool CEDeviceLabModel::GetWireFirstPoint(int lineId, double point[3]) const {
    const CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    return line && line->GetFirstPoint(point);
}

bool CEDeviceLabModel::GetWireLastPoint(int lineId, double point[3]) const {
    const CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    return line && line->GetLastPoint(point);
}

// Clears the mark on every element, but resets the selection only if it is an element; a selected
// wire stays selected.
void CEDeviceLabModel::DeselectElements() {
    for (const auto& element : m_elements) element->SetModified(0);
    if (m_selKind == 1) {
        m_selKind = m_selId = -1;
        m_selElement = nullptr;
    }
}

// ---- wire queries of the context menus and the quick selection ---------------------------------

bool CEDeviceLabModel::HitWireKnot(const double point[3], int endsOnly) {
    CEDevicePLine* line = m_selKind == 2 ? FindLine(m_selId) : nullptr;
    return line && line->HitTestPoint(point, endsOnly) != 0;
}

bool CEDeviceLabModel::GetWireEndTexts(int lineId, std::string& first, std::string& second) const {
    const CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    return line && line->GetEndNames(first, second) != 0;
}

bool CEDeviceLabModel::IsWireCable(int lineId) const {
    const CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    return line && line->IsCable();
}

bool CEDeviceLabModel::RemoveLastBend(int lineId) {
    CEDevicePLine* line = lineId < 0 ? nullptr : FindLine(lineId);
    if (!line) return false;
    auto& points = line->GetPoints();
    const int n = int(points.size());
    // The first point sits on the start terminal and the last one follows the pointer: only the
    // bend group just before the moving end goes.
    if (n < 3) return false;
    const int group = points[n - 2].id;
    // One bend may consist of several points with the same id. With ids 0, 1, 2, 2, 3 the walk
    // goes from index 3 back to 2, both go, and 0, 1, 3 remain. Stopping at index 1 protects the
    // first point.
    int from = n - 2;
    while (from > 1 && points[from - 1].id == group) --from;
    points.erase(points.begin() + from, points.end() - 1);
    // The erase shifted the indices, so the moving end is made active again under its new one.
    line->SetActivePoint(int(points.size()) - 1);
    SetNeedsRedraw(1);
    return true;
}

// ---- editing the selected wire's bend points -----------------------------------------------------

bool CEDeviceLabModel::InsertWireKnot(const double point[3], int lineId, int keepUnselected, int beforeLast) {
    CEDevicePLine* line = lineId < 0 ? (m_selKind == 2 ? FindLine(m_selId) : nullptr) : FindLine(lineId);
    // The selected wire takes a bend where it is clicked; a wire being laid one near its end.
    if (!line || !line->InsertPoint(point, lineId < 0 ? -1 : 0, keepUnselected, beforeLast)) return false;
    SetNeedsRedraw(1);
    return true;
}

bool CEDeviceLabModel::GetActiveKnot(double point[3]) const {
    const CEDevicePLine* line = m_selKind == 2 ? FindLine(m_selId) : nullptr;
    return line && line->GetHoverPoint(point);
}

bool CEDeviceLabModel::MoveSelectedKnot(const double point[3], int finishing) {
    CEDevicePLine* line = m_selKind == 2 ? FindLine(m_selId) : nullptr;
    if (!line || !line->DragHoverPoint(point, finishing)) return false;
    SetNeedsRedraw(1);
    return true;
}
