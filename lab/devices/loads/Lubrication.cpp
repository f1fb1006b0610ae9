/*
 * Decides when the oil pumps' motors run and when the plunger's coil pulls in, both from the
 * voltages and nets on the wired terminals. The pumps read their inputs afresh at each query,
 * while the plunger stores its result in m_powered, which the output and picture steps then read,
 * so UpdatePowerState has to run before them. The pair check works on the wiring list instead and
 * reports a fault through MarkLinkFault.
 */
#include "lab/devices/loads/Lubrication.h"

#include "common/GlobalIni.h"
#include "lab/core/LabCheck.h"
#include "lab/core/LabModelServices.h"
#include "lab/view/EDeviceLinkSocket.h"

using namespace load_devices;

bool CEDeviceOilPump::IsMotorOn() const {
    // A failed read, or fewer than two inputs, leaves the motor off; the limits 350 and 410 V
    // themselves still count as supplied.
    InputPair p;
    return ReadTwoInputs(*this, p) && IsMainsSupplied(p, true);
}

void CEDeviceOilAP822::Simulate() {
    // The order fixes the role numbers that GetBound takes, so role 1 is "OL" and role 3 is "V".
    static const char* const kRoles[4] = {"24V", "OL", "U", "V"};
    // Old bindings go first, so a terminal that no longer exists cannot stay bound; of two
    // terminals with one name the later wins.
    for (auto*& b : m_bound) b = nullptr;
    for (Sock* s : GetSockets())
        for (int r = 0; r < 4; ++r)
            if (SameName(s->GetNameRef(), kRoles[r])) m_bound[r] = s;
    for (const Sock* b : m_bound) {
        if (b) continue;
        if (CLabModelServices* lab = CLabModelServices::Active())
            lab->ShowDeviceMessage(g_LangMain.GetValueNoMark("LABMODEL", "AP822TERMINALS"));
        // One message is enough however many terminals are missing.
        return;
    }
}

int CEDeviceOilMLZ_15_1_5::IsControlTerminal(int index) { return IsInputNamed(GetSocket(index), {"1", "2"}) ? 1 : 0; }

// ---- plunger ----------------------------------------------------------------------------------

void CEDevicePlungerSY_45::SwitchOff() {
    m_powered = 0;
    SetDisplayState(1);
}

void CEDevicePlungerSY_45::UpdatePowerState() {
    m_powered = 0;
    const Sock *a = nullptr, *b = nullptr;
    for (const Sock* s : GetSockets()) {
        if (!a && SameName(s->GetNameRef(), "001")) a = s;
        if (!b && SameName(s->GetNameRef(), "002")) b = s;
        if (a && b) break;
    }
    // Both coil ends must carry their expected values before the nets are compared; the nets go in
    // the order "001", "002".
    if (!a || !b || !a->MatchesExpected() || !b->MatchesExpected()) return;
    const int nets[2] = {a->GetNetId(), b->GetNetId()};
    if (IsLabCableLinked(nets)) m_powered = 1;
}

int CEDevicePlungerSY_45::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    if (!socket->IsLinkState1()) return 0;
    return DriveOutput(*this, socket, m_powered != 0);
}

int CEDevicePlungerSY_45::IsControlTerminal(int index) {
    return IsInputNamed(GetSocket(index), {"24V1", "24V2", "002", "001"}) ? 1 : 0;
}

int CEDevicePlungerSY_45::GetLegalGroup() const { return kLegalPlunger; }

void CEDevicePlungerSY_45::CheckTerminalPairs() {
    std::vector<tag_SourcePair*> coil;
    tag_SourcePair *supply1 = nullptr, *supply2 = nullptr;
    // Taken by reference, because the last step changes the entries of the list itself.
    for (tag_SourcePair& p : m_sourcePairs) {
        if (!p.source || !p.source->IsLinkState0() || !p.source->IsSignalKind0or1()) continue;
        const std::string& n = p.source->GetNameRef();
        // "00" is found in both "001" and "002", so the two coil ends are collected in list order.
        if (n.find("00") != std::string::npos) coil.push_back(&p);
        else if (n.find("24V1") != std::string::npos) supply1 = &p;
        else if (n.find("24V2") != std::string::npos) supply2 = &p;
    }
    for (const tag_SourcePair* p : coil)
        if (!p->partner) {
            MarkLinkFault(*this);
            return;
        }
    if (coil.size() < 2) return;
    // Both coil ends must lead to the same device; wires to two separate supplies count as a link
    // fault.
    if (coil[0]->partner->GetOwner() != coil[1]->partner->GetOwner()) {
        MarkLinkFault(*this);
        return;
    }
    if (supply1 && supply2) supply1->partner = supply2->partner = nullptr;
}
