/*
 * Switches the 7200CX between off and powered by its three-phase supply, and leaves its operation
 * to a keypad built by one maker shared by all 7200CX objects. Simulate stores the supply sockets
 * that UpdatePowerState reads later. The VEICH part only tells control terminals from the rest.
 */
#include "lab/devices/converters/Converter7200CX.h"

#include "common/IniFile.h"
#include "lab/devices/converters/ConverterRules.h"
#include "lab/view/EDeviceLinkSocket.h"

using namespace converter_rules;

namespace {

CEDeviceConverter7200CX::KeypadMaker& Maker() {
    static CEDeviceConverter7200CX::KeypadMaker maker;
    return maker;
}

}  // namespace

void CEDeviceConverter7200CX::SetKeypadMaker(KeypadMaker maker) { Maker() = std::move(maker); }

CEDeviceConverter7200CX::CEDeviceConverter7200CX() { m_hasPanel = 1; }

CEDeviceConverter7200CX::~CEDeviceConverter7200CX() = default;

void CEDeviceConverter7200CX::OpenPanel() {
    // The keypad is built on the first opening and kept for later ones. With no maker installed
    // m_keypad stays null, and ShowKeypadAt then returns false.
    if (!m_keypad && Maker()) m_keypad = Maker()();
    if (m_keypad) m_keypad->Hide();
}

bool CEDeviceConverter7200CX::ShowKeypadAt(int x, int y) {
    OpenPanel();
    if (!m_keypad) return false;
    m_keypad->ShowAt(x, y);
    return true;
}

void CEDeviceConverter7200CX::Simulate() {
    const char* const names[] = {"R/L1", "S/L2", "T/L3"};
    for (int i = 0; i < 3; ++i) m_supply[i] = FindNamed(*this, names[i]);
}

void CEDeviceConverter7200CX::UpdatePowerState() {
    // Powered as the 7200MA is: no converter runs without its supply.
    m_powered = ThreePhaseFed(m_supply[0], m_supply[1], m_supply[2], 1.0) ? 1 : 0;
    SetDisplayState(m_powered ? 2 : 1);
}

int CEDeviceConverter7200CX::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    // Read and not used: the keypad keeps its own values.
    (void)file.GetValue(section, "PARAM");
    return 1;
}

int CEDeviceConverter7200CX::WriteData(const std::string& section, CIniFile& file) {
    if (!CLibElem::WriteData(section, file)) return 0;
    // A fixed text goes into the lab file, so values changed on the keypad are not saved.
    file.SetValue(section, "PARAM", "Converter7200CX");
    return 1;
}

int CEDeviceConverterVEICH::IsControlTerminal(int index) {
    const CEDeviceLinkSocket* s = GetSocket(index);
    // Matching the name is not enough: a socket whose IsLinkState0 is false is not counted.
    if (!s || !s->IsLinkState0()) return 0;
    for (const char* name : {"P24", "M", "X3", "X4", "X5", "X10", "X100", "X101"})
        if (SameName(s->GetNameRef(), name)) return 1;
    return 0;
}
