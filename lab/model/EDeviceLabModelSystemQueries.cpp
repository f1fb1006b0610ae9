// The lab's answers to the SINUMERIK panel's lab access: the system device's X100, X101 and X200
// terminals and the servo drives of the 802C machine.
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRoles.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cstring>
#include <strings.h>

namespace {

bool IsSinumerikSystem(const CLibElem& e) { return std::strcmp(e.GetRuntimeClass(), "CEDeviceSystemSIEMENS802C") == 0; }

bool IsServoDrive(const CLibElem& e) {
    const char* name = e.GetRuntimeClass();
    return std::strcmp(name, "CEDeviceServoTSDA30B_TSB102B27H") == 0 || std::strcmp(name, "CEDeviceServoTSDA15B_TSB301C27H") == 0;
}

bool HasX200(const CLibElem& e, int terminalId) {
    const CEDeviceLinkSocket* x200 = e.FindSocketByNameNoCase("X200");
    return x200 && x200->GetId() == terminalId;
}

}  // namespace

int CEDeviceLabModel::IsSystemTerminalOnX200(int terminalId) const {
    for (const auto& e : m_elements)
        if (IsSinumerikSystem(*e) && HasX200(*e, terminalId)) return 1;
    return 0;
}

int CEDeviceLabModel::IsSystemTerminalPairWired(int terminalId, const int nets[2]) const {
    for (const auto& e : m_elements) {
        if (!IsSinumerikSystem(*e)) continue;
        const CEDeviceLinkSocket* x100 = e->FindSocketByNameNoCase("X100");
        const CEDeviceLinkSocket* x101 = e->FindSocketByNameNoCase("X101");
        if (!x100 || !x101 || !HasX200(*e, terminalId)) return 0;
        const int a = x100->GetNetId(), b = x101->GetNetId();
        return (a == nets[0] && b == nets[1]) || (a == nets[1] && b == nets[0]) ? 1 : 0;
    }
    return 0;
}

int CEDeviceLabModel::IsServoDriveOnNet(int eid, int net) const {
    const CLibElem* drive = FindElement(eid);
    if (!drive || !IsServoDrive(*drive)) return 0;
    for (const CEDeviceLinkSocket* s : drive->GetSockets())
        if (s->GetWireCount() > 0 && s->GetNetId() == net && s->IsKind3()) return 1;
    return 0;
}

void CEDeviceLabModel::TripServoDriveByTerminal(int terminalId) {
    for (const auto& e : m_elements) {
        if (!IsServoDrive(*e)) continue;
        const CEDeviceLinkSocket* s = e->FindSocketById(terminalId);
        if (s && s->IsLinkState1()) {
            e->SetDamaged(1);
            return;
        }
    }
}

int CEDeviceLabModel::HasSiemens802CSystem() const {
    for (const auto& e : m_elements)
        if (IsSinumerikSystem(*e)) return 1;
    return 0;
}

namespace {

bool SameNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The first plain wire at the motor terminal that leads to another element on the same net.
CEDevicePLine* PhaseWire(const CEDeviceLinkSocket* motorTerminal) {
    for (CEDevicePLine* w : motorTerminal->GetWires()) {
        if (w->IsCable()) continue;
        const CEDeviceLinkSocket* other = w->FindOppositeSocket(motorTerminal);
        if (other && other->GetOwner() != motorTerminal->GetOwner() && other->GetNetId() == motorTerminal->GetNetId())
            return w;
    }
    return nullptr;
}

}  // namespace

void CEDeviceLabModel::SwapMotorWireEnds(int driveEid, const std::string& first, const std::string& second) {
    CLibElem* drive = FindElement(driveEid);
    if (!drive) return;
    const CEDeviceLinkSocket* t1 = nullptr;
    const CEDeviceLinkSocket* t2 = nullptr;
    for (const CEDeviceLinkSocket* s : drive->GetSockets()) {
        if (t1 && t2) break;
        if (!t1 && SameNoCase(s->GetName(), first)) t1 = s;
        else if (!t2 && SameNoCase(s->GetName(), second)) t2 = s;
    }
    if (!t1 || !t2 || std::strcmp(drive->GetRuntimeClass(), "CEDeviceServoTSDA30B_TSB102B27H") != 0) return;
    CEDeviceLinkSocket* m1 = nullptr;
    CEDeviceLinkSocket* m2 = nullptr;
    for (const auto& e : m_elements) {
        if (m1 && m2) break;
        if (std::strcmp(e->GetRuntimeClass(), "CEDeviceACServoMotorTSB1310B_3NHA") != 0) continue;
        for (CEDeviceLinkSocket* s : e->GetSockets()) {
            if (m1 && m2) break;
            if (!m1 && s->GetNetId() == t1->GetId()) m1 = s;
            else if (!m2 && s->GetNetId() == t2->GetId()) m2 = s;
        }
    }
    if (!m1 || !m2) return;
    CEDevicePLine* w1 = PhaseWire(m1);
    CEDevicePLine* w2 = PhaseWire(m2);
    if (!w1 || !w2) return;
    double p1[3] = {0.0, 0.0, 0.0}, p2[3] = {0.0, 0.0, 0.0};
    if (!w1->GetEndPointFor(p1, m1) || !w2->GetEndPointFor(p2, m2)) return;
    w1->SetEndPointFor(p2, m1);
    w2->SetEndPointFor(p1, m2);
}

int CEDeviceLabModel::SetPositionSwitchActuated(const std::string& actuator, int state) {
    for (const auto& e : m_elements) {
        if (std::strcmp(e->GetRuntimeClass(), "CEDevicePositionSensorYBLX_JW211Z3") != 0) continue;
        auto* sw = dynamic_cast<ILabPositionSwitch*>(e.get());
        if (!sw || !SameNoCase(sw->GetActuatorName(), actuator)) continue;
        if (sw->GetActuatedState() == state) return 0;
        sw->SetActuatedState(state);
        return 1;
    }
    return 0;
}
