// The model's side of the lab view's mouse gestures on elements: dragging, turning, operating.
#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"

#include <cmath>

namespace {

// A quarter turn of the direction from the element's origin to the point, in degrees.
double QuarterTurnTowards(const double* origin, const double point[3], double current) {
    const double dx = point[0] - origin[0], dy = point[1] - origin[1];
    if (std::hypot(dx, dy) < 1e-9) return current;
    const double degrees = std::atan2(dy, dx) * 180.0 / M_PI;
    double snapped = std::round(degrees / 90.0) * 90.0;
    if (snapped < 0) snapped += 360.0;
    return snapped;
}

}  // namespace

bool CEDeviceLabModel::DragSelectedElement(const double point[3], int turn, int finishing) {
    (void)finishing;
    if (m_selKind != 1) return false;
    CLibElem* element = FindElement(m_selId);
    if (!element) return false;
    const double* position = element->GetPosition();
    const double old[3] = {position[0], position[1], position[2]};
    const double oldAngle = element->GetRotAngle();
    const double* axis = element->GetRotAxis();
    const double oldAxis[3] = {axis[0], axis[1], axis[2]};
    if (turn) {
        const double angle = QuarterTurnTowards(old, point, oldAngle);
        if (angle == oldAngle) return false;
        const double zAxis[3] = {0.0, 0.0, 1.0};
        element->SetRotation(angle, zAxis);
        element->MoveTo(old);  // the wire ends follow the turned terminals
    } else {
        const double target[3] = {point[0], point[1], old[2]};
        if (target[0] == old[0] && target[1] == old[1]) return false;
        element->MoveTo(target);
    }
    bool refused = m_layout && m_layout->OverlapsElement(*element);
    for (const auto& other : m_elements)
        if (other.get() != element && other->Overlaps(element)) refused = true;
    if (refused) {
        element->SetRotation(oldAngle, oldAxis);
        element->MoveTo(old);
        return false;
    }
    for (MeterProbe& probe : m_probes) {
        double at[3];
        if (probe.element && probe.socketId > 0 && element->GetSocketPosition(probe.socketId, at))
            probe.element->MoveTo(at);
    }
    SetNeedsRedraw(1);
    return true;
}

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

bool CEDeviceLabModel::OperateSelectedElement(const double point[3], int& eid, int& periodMs, int phase) {
    eid = periodMs = -1;
    if (m_selKind != 1) return false;
    CLibElem* element = FindElement(m_selId);
    if (!element) return false;
    const double* position = element->GetPosition();
    const double local[3] = {point[0] - position[0], point[1] - position[1], point[2] - position[2]};
    if (phase == 0) {
        const bool hit = element->HitTestControl(local, eid, periodMs, 0) != 0;
        if (element->GetControlKind() != CLibElem::ControlKind::PushButton) eid = periodMs = -1;
        return hit;
    }
    std::string message;
    if (!CheckMainSwitchCount(message)) {
        Host().ShowMessage(message, std::string(), 0);
        return false;
    }
    int id = -1, duration = -1;
    if (!element->HitTestControl(local, id, duration, 1)) return false;
    Update(1);
    return true;
}
