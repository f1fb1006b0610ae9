// The small reads and writes of the model's state that the lab view, its commands and the fault
// dialogs use one piece at a time.
#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "state/StateParams.h"

#include <strings.h>

#include <cstring>

namespace {

ThreeDPt1 PlanePoint(const double point[3]) { return {point[0], point[1], point[2]}; }

}  // namespace

void CEDeviceLabModel::GetSelection(int& kind, int& id) const {
    kind = m_selKind;
    id = m_selId;
}

// A negative id asks only about the kind: with kind 2 and id 7 selected, (2, -1) and (2, 7) are
// true and (2, 8) is false.
bool CEDeviceLabModel::IsSelected(int kind, int id) const {
    if (m_selKind != kind) return false;
    return id < 0 || id == m_selId;
}

// An end other than 0 or 1 answers true before the array is indexed, so it reads as already noted;
// a negative socketId does the same. NoteHoverSocket fills the ids compared here.
bool CEDeviceLabModel::IsHoverSocketNoted(int end, int socketId) const {
    if (end != 0 && end != 1) return true;
    return socketId < 0 || m_wireEndSocketIds[end] == socketId;
}

std::string CEDeviceLabModel::GetGhostType() const {
    return m_placingElement ? m_placingElement->GetTypeName() : std::string();
}

void CEDeviceLabModel::MoveGhost(const double point[3]) {
    if (m_placingElement) m_placingElement->MoveTo(point);
}

void CEDeviceLabModel::DestroyPendingCable() { m_drawingLine.reset(); }

int CEDeviceLabModel::SetElementTip(int eid, const std::string& text) {
    CLibElem* element = FindElement(eid);
    if (!element) return 0;
    element->SetTipText(text);
    return 1;
}

// Writes text into the line as its number and hands nothing back; an id that no line has is
// ignored.
void CEDeviceLabModel::GetLineNameById(int lineId, const std::string& text) {
    if (CEDevicePLine* line = FindLine(lineId)) line->SetLineNo(text);
}

// Remembers eid even when it matches neither probe, because SetProbePosition takes its target from
// m_probeQueryId. The first probe uses odd display states and the second even ones, so position 2
// is state 3 on the first, (3 + 1) / 2, and state 4 on the second, 4 / 2. When the result is
// false, position is left untouched.
bool CEDeviceLabModel::GetProbePosition(int eid, int& position) {
    m_probeQueryId = eid;
    if (const CLibElem* probe = m_probes[0].element.get(); probe && probe->GetEID() == eid) {
        position = (probe->GetDisplayState() + 1) / 2;
        return true;
    }
    if (const CLibElem* probe = m_probes[1].element.get(); probe && probe->GetEID() == eid) {
        position = probe->GetDisplayState() / 2;
        return true;
    }
    return false;
}

// Call GetProbePosition first: it chooses the probe that is changed here. The formulas are the
// inverse of the ones there, so n = 2 gives state 3 on the first probe and 4 on the second.
void CEDeviceLabModel::SetProbePosition(int n) {
    if (CLibElem* probe = m_probes[0].element.get(); probe && probe->GetEID() == m_probeQueryId)
        probe->SetDisplayState(2 * n - 1);
    if (CLibElem* probe = m_probes[1].element.get(); probe && probe->GetEID() == m_probeQueryId)
        probe->SetDisplayState(2 * n);
}

// Returns the probe's number counted from 1, leaving 0 free to mean that no probe has this eid.
// The probe element stays in its slot.
int CEDeviceLabModel::DetachProbeFromElement(int eid) {
    for (int i = 0; i < 2; ++i) {
        if (m_probes[i].element && m_probes[i].element->GetEID() == eid) {
            m_probes[i].Attach(0);
            return i + 1;
        }
    }
    return 0;
}

// Offers the socket to the elements in turn and stops at the first that accepts it. The id is
// stored only then, so a failed call keeps the one noted before.
int CEDeviceLabModel::NoteHoverSocket(int end, int socketId) {
    if (end != 0 && end != 1) return 0;
    for (const auto& element : m_elements) {
        if (element->SetSelectedSocket(socketId)) {
            m_wireEndSocketIds[end] = socketId;
            return 1;
        }
    }
    return 0;
}

// The noted ids go back to -1 even if no element had a selected socket; the result only tells
// whether one did.
int CEDeviceLabModel::ClearSocketHighlights() {
    int any = 0;
    for (const auto& element : m_elements) {
        if (!element->HasSelectedSocket()) continue;
        element->FindSocketClearSelection(-1);
        any = 1;
    }
    m_hotSocketId = -1;
    m_wireEndSocketIds[0] = m_wireEndSocketIds[1] = -1;
    return any;
}

// ---- cabinet layout ----------------------------------------------------------------------------

void CEDeviceLabModel::DrawLayout(CLabRenderer& renderer) const {
    if (m_layout) m_layout->Draw(renderer);
}

void CEDeviceLabModel::SelectLayoutFrame(int flag) {
    if (m_layout) m_layout->SelectFrame(flag);
}

// Without a layout the negative questions, this one and IsOutsideLayout, answer true, while
// IsOnLayoutDuct and IsOnLayout answer false.
bool CEDeviceLabModel::HasNoActiveContainer() const { return !m_layout || !m_layout->GetActiveContainer(); }

bool CEDeviceLabModel::IsOutsideLayout(const double point[3]) const {
    return !m_layout || m_layout->IsOutside(PlanePoint(point));
}

bool CEDeviceLabModel::IsOnLayoutDuct(const double point[3]) const {
    return m_layout && m_layout->IsOnDuct(PlanePoint(point));
}

bool CEDeviceLabModel::IsOnLayout(const double point[3]) const {
    return m_layout && m_layout->ContainsPoint(PlanePoint(point), true);
}

// ---- fault counts, spindle, limit switches -----------------------------------------------------

void CEDeviceLabModel::SetSpindleStateAndUpdate(int direction, double value1, double value2) {
    SetSpindleState(direction, value1, value2);
    Update(1);
}

bool CEDeviceLabModel::SetSensorState(const std::string& label, int state) {
    bool changed = false;
    for (const auto& e : m_elements) {
        const bool sensor = std::strcmp(e->GetRuntimeClass(), "CEDevicePositionSensorLX1_11K") == 0;
        const bool key = std::strcmp(e->GetRuntimeClass(), "CEDeviceSwitchKey") == 0;
        // The class must match exactly, the name in any letter case. The loop does not stop at a
        // match, so several elements sharing a label are all brought to the state.
        if ((!sensor && !key) || strcasecmp(e->GetName().c_str(), label.c_str()) != 0) continue;
        // The sensor shows 2 while actuated, the key answers 1 while on.
        const int now = sensor ? (e->GetDisplayState() == 2 ? 1 : 0) : (e->GetOnOffState() == 1 ? 1 : 0);
        // ToggleControl takes no target state, so an element already in the wanted one must be
        // skipped or it would be flipped away from it. Any nonzero state counts as 1.
        if (now == (state ? 1 : 0)) continue;
        e->ToggleControl();
        changed = true;
    }
    // One update after the loop covers all the toggled elements, and none runs if nothing changed.
    if (changed) Update(1);
    return changed;
}

void CEDeviceLabModel::SetWireMaterial(unsigned colour, int lineId) {
    // A negative lineId stands for the current line; SetWireRadius follows the same rule.
    const int id = lineId < 0 ? m_curLineId : lineId;
    for (const auto& line : m_lines)
        if (line->GetLineId() == id) line->SetColorRGB(colour);
}

void CEDeviceLabModel::SetWireRadius(double radius, int lineId) {
    const int id = lineId < 0 ? m_curLineId : lineId;
    for (const auto& line : m_lines)
        if (line->GetLineId() == id) line->SetRadius(radius);
}
