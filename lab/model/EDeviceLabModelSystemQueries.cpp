// The lab's answers to the SINUMERIK panel's lab access: the system device's X100, X101 and X200
// terminals and the servo drives of the 802C machine.
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cstring>

namespace {

// The runtime class name must match exactly, case included, while the terminal names below are
// looked up without regard to case.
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

// Every system device in the lab is tried, so the terminal may be the X200 of any one of them.
int CEDeviceLabModel::IsSystemTerminalOnX200(int terminalId) const {
    for (const auto& e : m_elements)
        if (IsSinumerikSystem(*e) && HasX200(*e, terminalId)) return 1;
    return 0;
}

// The first system device settles the answer: without X100 or X101, or when terminalId is not its
// X200, the result is 0 and later devices are not tried. The order of the nets is free: X100 on
// net 4 and X101 on net 7 match both {4, 7} and {7, 4}.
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
    // One terminal must meet all three conditions; a matching net id on a terminal without wires
    // does not count.
    for (const CEDeviceLinkSocket* s : drive->GetSockets())
        if (s->GetWireCount() > 0 && s->GetNetId() == net && s->IsKind3()) return 1;
    return 0;
}

// At most one drive is damaged per call. A drive that lacks the terminal, or has it in another
// link state, does not end the search.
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
