/*
 * Models an amplifier and a fan that share nothing but this registration. The amplifier binds its
 * connectors by name in Simulate, and the supply tracing, the power test and the axis answer then
 * work on those pointers, so binding has to come first. The fan keeps one run flag: the indicator
 * pass compares it with the state of the mains, SetRun carries a change into the running and
 * display states, and drawing advances the picture while the flag is set.
 */
#include "lab/devices/systems/FanucBiSvsp20.h"

#include "common/IniFile.h"
#include "lab/devices/loads/LoadElem.h"
#include "lab/devices/systems/FanucServoAmplifier.h"
#include "lab/devices/systems/SystemUnitSupply.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }

}  // namespace

// Binds by name without regard to case; if two terminals share a name, the later one in the list
// is kept. A connector that is not found stays null, which the other methods read as not wired.
void CEDeviceServoAmplifierFanucBiSVSP_20::Simulate() {
    for (Sock* s : GetSockets()) {
        if (Named(s->GetNameRef(), "CXA2C")) m_cxa2c = s;
        else if (Named(s->GetNameRef(), "CX3")) m_cx3 = s;
        else if (Named(s->GetNameRef(), "COP10B")) m_cop10b = s;
    }
}

void CEDeviceServoAmplifierFanucBiSVSP_20::UpdatePowerState() {
    // Naming CLibElem calls the general pin test directly. It reads the pins that
    // TraceConnectorPins filled, so the trace has to precede this update.
    m_powered = m_cxa2c && CLibElem::IsConnectorPinLinked(m_cxa2c) ? 1 : 0;
}

int CEDeviceServoAmplifierFanucBiSVSP_20::TraceConnectorPins(Sock* from, Sock* socket, CEDevicePLine* cable, int clear,
                                                             int force) {
    // The supply cable's cores fill CXA2C's pins, which the power test reads.
    if (socket && socket == m_cxa2c) return TraceSupplyPins(from, socket, cable, clear);
    return CLibElem::TraceConnectorPins(from, socket, cable, clear, force);
}

int CEDeviceServoAmplifierFanucBiSVSP_20::UpdateOutputSocket(Sock* socket) { return UpdateUnitOutput(*this, socket); }

int CEDeviceServoAmplifierFanucBiSVSP_20::GetMotorAxis(const tag_MotorAxisQuery& query, int& matched) {
    return FanucAmplifierMotorAxis(*this, m_cop10b, query, matched);
}

bool CEDeviceServoAmplifierFanucBiSVSP_20::IsLinkWired() const {
    // The count of exactly one is checked before GetWire(0), so an empty connector is never
    // indexed.
    return m_cop10b && m_cop10b->GetWireCount() == 1 && m_cop10b->GetWire(0)->IsIntact();
}

bool CEDeviceServoAmplifierFanucBiSVSP_20::IsAxisTerminal(int terminalId) const {
    // The id picks the terminal and its name must then be X, Y or Z; a matching id under another
    // name is no motor output.
    for (const Sock* s : GetSockets())
        if (s->GetId() == terminalId && (Named(s->GetNameRef(), "X") || Named(s->GetNameRef(), "Y") || Named(s->GetNameRef(), "Z")))
            return true;
    return false;
}

// ---- the fan -------------------------------------------------------------------------------------

void CEDeviceServoFanFanucA06B_6134_K001_083A::CheckTerminalPairs() { load_devices::CheckTwoSupplyPartners(*this); }

int CEDeviceServoFanFanucA06B_6134_K001_083A::IsControlTerminal(int index) {
    const Sock* s = GetSocket(index);
    return s && !s->IsConnector() && (Named(s->GetNameRef(), "1") || Named(s->GetNameRef(), "2")) ? 1 : 0;
}

void CEDeviceServoFanFanucA06B_6134_K001_083A::Draw(CLabRenderer& renderer) {
    // One display step per drawn frame makes the blades turn; the picture holds still while a
    // fault file is uploading.
    if (m_run && !load_devices::IsFaultFileUploading()) NextDisplayState();
    CLibElem::Draw(renderer);
}

void CEDeviceServoFanFanucA06B_6134_K001_083A::SetRun(int run) {
    // A fan that is not working ignores a stop as well as a start, so m_run keeps its last value.
    if (!IsWorking()) return;
    m_run = run;
    SetRunning(run);
    // Stopping goes back to display state 1, whichever step the animation had reached.
    if (!run) SetDisplayState(1);
}

bool CEDeviceServoFanFanucA06B_6134_K001_083A::IsSupplyOk() const {
    load_devices::InputPair pair;
    // The pair is filled by ReadTwoInputs, so the mains test is reached only after that read
    // succeeds.
    return load_devices::ReadTwoInputs(*this, pair) && load_devices::IsMainsSupplied(pair, true);
}

void CEDeviceServoFanFanucA06B_6134_K001_083A::UpdateIndicator(int allOff) {
    const int run = !allOff && IsSupplyOk() ? 1 : 0;
    // Acting on a change alone keeps a steadily fed fan from being restarted in each pass. With
    // allOff set, run is 0 whatever the terminals carry.
    if (run != m_run) SetRun(run);
}

int CEDeviceServoFanFanucA06B_6134_K001_083A::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    // PARAM is written for stored labs and means nothing here.
    return CLibElem::ReadData(section, file, error);
}

int CEDeviceServoFanFanucA06B_6134_K001_083A::WriteData(const std::string& section, CIniFile& file) {
    return load_devices::WriteWithParam(*this, section, file, "FanMU1125M_41");
}

bool RegisterFanucBiSvsp20() {
    bool ok = RegisterPlainDevice<CEDeviceServoAmplifierFanucBiSVSP_20>("CEDeviceServoAmplifierFanucBiSVSP_20");
    // The call stands before ok, so the fan is registered even when the amplifier was refused.
    return RegisterPlainDevice<CEDeviceServoFanFanucA06B_6134_K001_083A>("CEDeviceServoFanFanucA06B_6134_K001_083A") && ok;
}
