/*
 * Adapts the 7200MA's behaviour to a drive whose speed comes from the machining simulation, and
 * adds a second drive that checks its supply but takes no run command. In both, Simulate caches
 * terminals by name and UpdatePowerState reads them, so it must run first. For the Omron,
 * PreparePower combines the S1/S2 direction with the simulated spindle speed, and
 * UpdateOutputSocket uses the resulting m_running.
 */
#include "lab/devices/converters/ConverterOmronV10.h"

#include "common/IniFile.h"
#include "lab/devices/converters/ConverterRules.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "state/StateParams.h"

#include <cmath>

using namespace converter_rules;

namespace {

// One index serves this list and m_omron, so a name that moves here must move in the terminal enum
// as well.
const char* const kOmronNames[] = {"R/L1", "S/L2", "T/L3", "U/T1", "V/T2", "W/T3", "SC", "S1", "S2", "S4", "A1", "AC"};

// The machining simulation's spindle speed, 0 before a controller set one.
int SimulationSpindleSpeed() { return g_pStateParams ? int(g_pStateParams->m_spindleSpeed) : 0; }

}  // namespace

void CEDeviceConverterOmron3G3JZA2007::Simulate() {
    // The base class keeps its terminals in a private array, so this class fills one of its own
    // after the base has done its pass.
    CEDeviceConverter7200MA::Simulate();
    for (auto*& t : m_omron) t = nullptr;
    // A later terminal of the same name takes the place.
    for (CEDeviceLinkSocket* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (SameName(s->GetNameRef(), kOmronNames[i])) m_omron[i] = s;
}

void CEDeviceConverterOmron3G3JZA2007::UpdatePowerState() {
    m_powered = 0;
    double v = -1;
    // 220 V on all three phases is accepted, 380 V is above the limit, and phases that agree at 0
    // V do not count as fed.
    const bool fed = ThreePhaseFed(m_omron[kR], m_omron[kS], m_omron[kT], 1.0, &v) && std::fabs(v) >= 0.01 && v <= 240.0;
    SetDisplayState(fed ? 2 : 1);
    if (!fed) {
        if (CTeco7200MAKeypadMachine* k = GetKeypad()) k->SetPowerSource(0);
        RefreshWindow();
        return;
    }
    PowerKeypad();
    m_powered = 1;
    RefreshWindow();
}

int CEDeviceConverterOmron3G3JZA2007::GetTerminalDirection() const {
    const CEDeviceLinkSocket* sc = m_omron[kSC];
    if (!sc) return 0;
    // An input counts as closed when its net id equals the socket id of SC: with SC's id 7, S1 on
    // net 7 gives 1. S1 is tested before S2 and wins if both are closed.
    if (m_omron[kS1] && m_omron[kS1]->GetNetId() == sc->GetId()) return 1;
    if (m_omron[kS2] && m_omron[kS2]->GetNetId() == sc->GetId()) return 2;
    return 0;
}

void CEDeviceConverterOmron3G3JZA2007::PreparePower() {
    m_running = 0;
    if (!IsPowered()) return;
    const int d = GetTerminalDirection();
    const int rpm = SimulationSpindleSpeed();
    // Sent for direction 0 too, so opening both inputs also reaches the spindle state. The speed
    // plays no part in m_running, which follows the direction alone.
    SetLabSpindleState(d, SpeedAsFrequency(rpm), 50.0);
    m_running = d != 0 ? 1 : 0;
}

int CEDeviceConverterOmron3G3JZA2007::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    // Outputs of signal kind 1 are live as soon as there is power; those of kind 0 also need a run
    // command.
    const bool live = IsPowered() && (socket->IsSignalKind1() || (socket->GetSignalKind() == 0 && m_running));
    return DriveOutput(*this, socket, live);
}

int CEDeviceConverterOmron3G3JZA2007::IsControlTerminal(int index) {
    const CEDeviceLinkSocket* s = GetSocket(index);
    if (!s || !s->IsLinkState0()) return 0;
    // S1 and S2 are not in this list, so they return 0 although they give the direction.
    for (const char* name : {"R/L1", "S/L2", "T/L3", "A1", "AC"})
        if (SameName(s->GetNameRef(), name)) return 1;
    return 0;
}

void CEDeviceConverterOmron3G3JZA2007::ResetState() {
    for (std::string& name : m_outputNames) name.clear();
}

void CEDeviceConverterSINAMICSV10::CheckTerminalPairs() { CheckThreePhasePairs(*this); }

void CEDeviceConverterSINAMICSV10::Simulate() {
    const char* const names[] = {"L1", "L2", "L3"};
    for (int i = 0; i < 3; ++i) m_supply[i] = nullptr;
    for (CEDeviceLinkSocket* s : GetSockets())
        for (int i = 0; i < 3; ++i)
            if (SameName(s->GetNameRef(), names[i])) m_supply[i] = s;
}

void CEDeviceConverterSINAMICSV10::UpdatePowerState() {
    double v = -1;
    // ThreePhaseFed has to stand on the left: it fills v, which Is220Or380 then reads, and &&
    // guarantees that order.
    m_powered = ThreePhaseFed(m_supply[0], m_supply[1], m_supply[2], 10.0, &v) && Is220Or380(v) ? 1 : 0;
    SetDisplayState(m_powered ? 2 : 1);
}

int CEDeviceConverterSINAMICSV10::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    // Nothing gives it a run command: only its signal outputs are driven.
    return DriveOutput(*this, socket, false);
}

int CEDeviceConverterSINAMICSV10::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    m_labFile = file.GetPath();
    m_section = section;
    return 1;
}
