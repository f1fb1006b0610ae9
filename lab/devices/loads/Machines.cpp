/*
 * Works out for the cabinet devices whether their inputs feed them, what their outputs carry and
 * which frame they show. The cylinder and the valve store the supply result in m_powered, and
 * their UpdateOutputSocket relies on it, so the power pass must come first. The lamps and the fan
 * read their inputs directly when they are drawn or their indicator is updated, and animate by
 * moving one frame on per redraw. The wiring check of the valve looks at the pairing list and
 * needs no voltages.
 */
#include "lab/devices/loads/Machines.h"

#include "lab/core/LabCheck.h"
#include "lab/core/LabModelServices.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>

using namespace load_devices;

namespace {

int ControlNamed(const CLibElem& e, int index, std::initializer_list<const char*> names) {
    return IsInputNamed(e.GetSocket(index), names) ? 1 : 0;
}

// The last terminal of the name (case ignored), or none.
Sock* LastNamed(const CLibElem& e, const char* name) {
    Sock* found = nullptr;
    for (Sock* s : e.GetSockets())
        if (SameName(s->GetNameRef(), name)) found = s;
    return found;
}

}  // namespace

// ---- compressor and arc eliminator ------------------------------------------------------------

int CEDeviceAirCompressor001::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    if (!socket->IsLinkState1()) return 0;
    if (IsWorking()) return socket->Initialize();
    socket->Reset(0);
    return 0;
}

int CEDeviceAirCompressor001::IsControlTerminal(int index) { return ControlNamed(*this, index, {"380U", "380V", "380W"}); }

int CEDeviceArcEliminator3TX1_31A03::IsControlTerminal(int index) { return ControlNamed(*this, index, {"1", "2", "3"}); }

// ---- alarm lamps ------------------------------------------------------------------------------

void CEDeviceAlarmLamp::SetAlarm(int on) {
    // A broken lamp keeps its stored alarm value and only goes dark. A working lamp that is
    // switched on returns before the dark frame is set, so Draw can carry on from the current one.
    if (IsWorking()) {
        m_alarm = on;
        CLibElem::SetRunning(on);
        if (on) return;
    }
    SetDisplayState(1);
}

bool CEDeviceAlarmLamp::IsSupplied() const {
    InputPair p;
    // Unlike for the pumps, a lamp at exactly 350 or 410 V is not supplied.
    return ReadTwoInputs(*this, p) && IsMainsSupplied(p, false);
}

int CEDeviceAlarmLamp::GetLegalGroup() const { return kLegalAlarmLamp; }

int CEDeviceAlarmLamp::IsControlTerminal(int index) { return ControlNamed(*this, index, {"220U", "220W"}); }

void CEDeviceAlarmLamp::Draw(CLabRenderer& renderer) {
    if (!IsFaultFileUploading()) {
        // The alarm value is left alone when the supply is lost, so the lamp flashes again by
        // itself once the voltage is back.
        if (m_alarm && IsSupplied()) {
            NextDisplayState();
        } else {
            CLibElem::SetRunning(0);
            SetDisplayState(1);
        }
    }
    CLibElem::Draw(renderer);
}

void CEDeviceAlarmJSL_3D::UpdatePowerState() {
    m_powered = 0;
    double v[2] = {};
    std::string src[2];
    int count = 0;
    for (const Sock* s : GetSockets()) {
        if (!s->IsSignalKind0or1()) continue;
        // Only the first two values fit the arrays, but counting goes on, so that a third power
        // terminal makes the final test fail.
        if (count < 2) s->GetValue(src[count], v[count]);
        ++count;
    }
    // Readings of 220 and 220.5 V from two sources power the lamp; the same readings from one
    // source do not.
    if (count == 2 && std::fabs(v[0] - v[1]) <= 1 && v[0] >= 0 && !SameName(src[0], src[1])) m_powered = 1;
}

// ---- fan --------------------------------------------------------------------------------------

bool CEDeviceFanMU1125M_41::IsSupplied() const {
    InputPair p;
    // A negative reading on either input means no supply, so the tests below deal only with levels
    // from 0 V up.
    if (!ReadTwoInputs(*this, p) || p.a < 0 || p.b < 0) return false;
    const double d = std::fabs(p.a - p.b);
    // Equal levels must lie strictly between 200 and 240 V, which also rejects two inputs at 0 V.
    if (d < kSameLevel) return Within(p.a, 220, 20) && !SameName(p.sourceA, p.sourceB);
    // Two different levels above 0 V never count: 220 against 230 V stops here although each is a
    // mains level.
    if (p.a > 0 && p.b > 0) return false;
    // One input at 0 V: the other must be a mains phase.
    return std::fabs(d - 220) <= 20 || std::fabs(d - 380) <= 30;
}

void CEDeviceFanMU1125M_41::SetRunning(int on) {
    if (!IsWorking()) return;
    m_fanRunning = on;
    CLibElem::SetRunning(on);
    if (!on) SetDisplayState(1);
}

int CEDeviceFanMU1125M_41::IsControlTerminal(int index) { return ControlNamed(*this, index, {"1", "2"}); }

void CEDeviceFanMU1125M_41::Draw(CLabRenderer& renderer) {
    // The supply is not tested here; SetRunning has already settled whether the fan turns, and a
    // redraw only moves the picture on.
    if (!IsFaultFileUploading() && m_fanRunning) NextDisplayState();
    CLibElem::Draw(renderer);
}

// ---- cylinder ---------------------------------------------------------------------------------

void CEDeviceCylinderCA50_20::UpdatePowerState() {
    m_powered = 0;
    double v[3] = {};
    std::string src[3];
    int count = 0;
    for (const Sock* s : GetSockets()) {
        if (!s->IsLinkState0() || s->IsSignalKind5()) continue;
        // One unreadable phase ends the pass with the cylinder unpowered. The stop at three below
        // keeps the index inside the arrays.
        if (!s->GetValue(src[count], v[count])) return;
        if (++count == 3) break;
    }
    if (count < 3) return;
    for (int i = 0; i < 3; ++i) {
        // The neighbour index wraps round, giving the pairs 0-1, 1-2 and 2-0, so each phase is
        // compared with both others in level and source.
        const int j = (i + 1) % 3;
        if (std::fabs(v[i] - v[j]) >= kSameLevel || SameName(src[i], src[j])) return;
    }
    // The three levels are equal by now, so the sign of the first stands for all of them.
    if (v[0] >= 0) m_powered = 1;
}

int CEDeviceCylinderCA50_20::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    if (!socket->IsLinkState1()) return 0;
    return DriveOutput(*this, socket, m_powered != 0);
}

int CEDeviceCylinderCA50_20::IsControlTerminal(int index) { return ControlNamed(*this, index, {"380U", "380V", "380W"}); }

// ---- valve ------------------------------------------------------------------------------------

int CEDeviceValve4V210_08::HasSupplyAir() const {
    for (const Sock* s : GetSockets())
        if (SameName(s->GetNameRef(), "PIPEIN")) return s->GetNetId() >= 0 ? 1 : 0;
    return 0;
}

void CEDeviceValve4V210_08::UpdatePowerState() {
    m_powered = 0;
    const Sock* plus = LastNamed(*this, "24V");
    const Sock* zero = LastNamed(*this, "0V");
    // Each coil end must carry its expected value, and only then is the pair of nets, 24 V first,
    // tested for a common supply.
    if (!plus || !zero || !plus->MatchesExpected() || !zero->MatchesExpected()) return;
    const int nets[2] = {plus->GetNetId(), zero->GetNetId()};
    m_powered = IsLabCableLinked(nets);
}

int CEDeviceValve4V210_08::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    if (!socket->IsLinkState1()) return 0;
    if (IsWorking() && m_powered && HasSupplyAir()) {
        const char* selected = m_position == 1 ? "PIPE1" : "PIPE2";
        // The outlet that is not selected is left as it is here, since Toggle has vented it when
        // the spool moved.
        return SameName(socket->GetNameRef(), selected) ? socket->Initialize() : 0;
    }
    // Without air, coil supply or a working valve both outlets lose the level the valve gave them.
    return DriveOutput(*this, socket, false);
}

int CEDeviceValve4V210_08::IsControlTerminal(int index) { return ControlNamed(*this, index, {"24V", "0V"}); }

void CEDeviceValve4V210_08::ResetState() {
    m_position = 0;
    SetDisplayState(1);
}

void CEDeviceValve4V210_08::Toggle() {
    m_position = 1 - m_position;
    // Position 0 shows frame 1 and position 1 shows frame 2. Going from 0 to 1 selects "PIPE1", so
    // "PIPE2" is the one vented.
    SetDisplayState(m_position + 1);
    // The outlet that loses the air is vented at once.
    Sock* vented = FindSocketByNameNoCase(m_position == 0 ? "PIPE1" : "PIPE2");
    if (vented) PropagateSocket(vented, 1, 0);
}

void CEDeviceValve4V210_08::CheckTerminalPairs() {
    std::vector<const Sock*> partners;
    for (const tag_SourcePair& p : PowerInputPairs(*this))
        if (p.partner) partners.push_back(p.partner);
    // Unwired inputs were skipped, so a coil with one wire ends as a fault, as does one whose
    // first two wires lead to different devices.
    if (partners.size() >= 2 && partners[0]->GetOwner() == partners[1]->GetOwner()) return;
    MarkLinkFault(*this);
}
