// Deleting a device with the wires on its terminals, and deleting wires.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/core/LabShell.h"
#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabModelHost.h"
#include "lab/model/LabMultiMeter.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/MessageBox.h"
#include "state/StateParams.h"

#include <algorithm>

namespace {

bool Confirmed(CLabModelHost& host, const char* key) {
    return host.ShowMessage(g_LangMain.GetValueNoMark("EDEVICEEDIT", key), "", kt::MB_OKCANCEL) == kt::IDOK;
}

// The controller window of a system device's machine kind, and whether its power goes off.
CLabControllerWindow* ControllerWindowOf(int machineKind, bool& powerOff) {
    powerOff = false;
    switch (machineKind) {
    case MACHINE_802C:
    case MACHINE_802S: return CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S);
    case MACHINE_FANUC_TC:
    case MACHINE_FANUC_TD: powerOff = true; return CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT);
    case MACHINE_FANUC_MC:
    case MACHINE_FANUC_MD: powerOff = true; return CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iM);
    case MACHINE_HNC21T: return CLabControllerWindow::Get(CLabControllerWindow::kHnc21T);
    default: return nullptr;
    }
}

}  // namespace

int CEDeviceLabModel::DeleteSelection() {
    if (m_selKind == 1) return DeleteDevice(m_selId);
    if (m_selKind == 2) return DeleteLink(m_selId);
    return 0;
}

// Removes the line from the list but not from the sockets that hold it: DeleteDevice and
// DeleteLink detach it first. The erase comes last because the line is read until then.
void CEDeviceLabModel::DeleteLine(CEDevicePLine* line) {
    const auto at = std::find_if(m_lines.begin(), m_lines.end(), [line](const auto& l) { return l.get() == line; });
    if (at == m_lines.end()) return;
    Host().RemoveElementItem(line->GetLineId());
    if (m_selLine == line) m_selLine = nullptr;
    // What the wire carried is gone with it: the next evaluation starts afresh, as after a new wire.
    if (line->GetEndA() || line->GetEndB() || line->IsCable()) RequestReset();
    m_lines.erase(at);
}

// Must run while the element still exists, since its sockets supply the ids to compare.
// DeleteDevice calls it shortly before the erase; without it the remembered socket and the peers
// would point to a freed device.
void CEDeviceLabModel::ForgetElement(const CLibElem& element) {
    if (m_rememberedSocket && m_rememberedSocket->GetOwner() == &element) m_rememberedSocket = nullptr;
    if (m_selElement == &element) {
        m_selElement = nullptr;
        m_selKind = m_selId = -1;
    }
    for (const CEDeviceLinkSocket* socket : element.GetSockets()) {
        const int id = socket->GetId();
        if (m_hotSocketId == id) m_hotSocketId = -1;
        for (int& end : m_wireEndSocketIds)
            if (end == id) end = -1;
        for (int n = 0; n < 2; ++n) {
            // Only a positive id can match a probe, and one terminal may hold both probes, so the
            // loop goes through both.
            if (id <= 0 || m_probes[n].socketId != id) continue;
            m_probes[n].Attach(0);
            // The probe on a terminal that goes returns to the meter, where it can be taken again.
            if (g_pMultiMeter && !m_scratchOwner) g_pMultiMeter->SetProbeInHolder(n + 1, 1);
        }
    }
    // A peer goes when either side goes, even if the other device stays in the lab.
    std::erase_if(m_servoPeers, [&](const CMotorServoPeer& p) { return p.drive == &element || p.motor == &element; });
}

int CEDeviceLabModel::DeleteDevice(int eid) {
    if (eid < 0) return 0;
    const auto at = std::find_if(m_elements.rbegin(), m_elements.rend(), [eid](const auto& e) { return e->GetEID() == eid; });
    if (at == m_elements.rend()) return 0;
    CLibElem* element = at->get();
    // A faulty device would take the teacher's fault and its points with it; a student replaces it.
    if (element->HasFault() && CLabShell::Get().IsStudentFaultExercise()) {
        Host().ShowMessage(g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "DELFAULTDEVICE"), "", kt::MB_OK);
        return 0;
    }
    if (!Confirmed(Host(), element->HasWiredSocket() ? "DELETEDEVICEWITHLINK" : "DELETEDEVICE")) return 0;

    const SocketList& sockets = element->GetSockets();
    for (auto socket = sockets.rbegin(); socket != sockets.rend(); ++socket) {
        // The list is copied because RemoveWire changes the socket's own list during the loop. A
        // wire joining two terminals of this device is detached from both at once, so the second
        // terminal no longer offers it.
        const std::vector<CEDevicePLine*> wires((*socket)->GetWires().begin(), (*socket)->GetWires().end());
        for (auto wire = wires.rbegin(); wire != wires.rend(); ++wire) {
            CEDevicePLine* line = *wire;
            if (line->IsCable()) {
                // A cable can have several sockets on each side, so both sides are gathered in
                // full before it is removed.
                for (int side : {0, 1}) {
                    std::vector<CEDeviceLinkSocket*> ends;
                    line->GetEndSockets(ends, side);
                    for (CEDeviceLinkSocket* end : ends)
                        if (end) end->RemoveWire(line);
                }
            } else {
                if (line->GetEndA()) line->GetEndA()->RemoveWire(line);
                if (line->GetEndB()) line->GetEndB()->RemoveWire(line);
            }
            // The ids are cleared before DeleteLine, because the line cannot be asked for its id
            // afterwards.
            if (m_curLineId == line->GetLineId()) m_curLineId = -1;
            if (m_selKind == 2 && m_selId == line->GetLineId()) m_selKind = m_selId = -1;
            DeleteLine(line);
        }
    }

    if (const int kind = element->GetSystemKind(); kind != 0) {
        bool powerOff = false;
        CLabControllerWindow* window = ControllerWindowOf(kind, powerOff);
        if (powerOff && g_pStateParams) g_pStateParams->SetPowerOn(0);
        if (window) window->Hide();
        SetCurrentMachineKind(MACHINE_NONE);
    }
    ForgetElement(*element);
    Host().RemoveElementRows(element->GetEID());
    // A reverse iterator refers to the element before its base, so the base of the next one is the
    // element itself: for index 3 of 5, at.base() is index 4 and std::next(at).base() is index 3.
    m_elements.erase(std::next(at).base());
    SetNeedsRedraw(1);
    return 1;
}

int CEDeviceLabModel::DeleteLink(int lineId) {
    if (lineId < 0) return 0;
    bool group = false;
    // A highlighted target stands for its group: all highlighted wires go with it. Otherwise only
    // the wire with this id goes.
    for (const auto& line : m_lines)
        if (line->GetLineId() == lineId && line->IsHighlighted()) {
            group = true;
            break;
        }
    bool deleted = false;
    // Running down from the end keeps the indexes still to visit valid after each erase.
    for (size_t i = m_lines.size(); i-- > 0;) {
        if (i >= m_lines.size()) continue;
        CEDevicePLine* line = m_lines[i].get();
        if (line->GetLineId() != lineId && !(group && line->IsHighlighted())) continue;
        if (m_curLineId == line->GetLineId()) m_curLineId = -1;
        if (m_selKind == 2 && m_selId == line->GetLineId()) m_selKind = m_selId = -1;
        // Each wire is asked for separately; a refusal ends the pass and returns 0.
        if (!Confirmed(Host(), "DELETELINK")) {
            // The wires confirmed before stay deleted, so the lab still changed.
            if (deleted) SetNeedsRedraw(1);
            return 0;
        }
        // Every device is asked to drop the wire, because DeleteLine erases it without touching
        // sockets, which would otherwise hold a dead pointer.
        for (const auto& element : m_elements) element->RemoveWireFromSockets(line);
        DeleteLine(line);
        deleted = true;
    }
    SetNeedsRedraw(1);
    return 1;
}
