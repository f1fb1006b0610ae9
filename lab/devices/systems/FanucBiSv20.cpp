/*
 * Turns the feed on one socket, CXA19B, into both a power test and a place in the chain. The pin
 * test wants a single intact cable and decides by its name: the supply cable goes through the base
 * class's pin test and gives axis 0, the chain cable takes over the power state of the unit at its
 * far end and counts on from that unit's axis. The axis is rewritten by this test and merely read
 * elsewhere, so a chain settles from the supply end outwards.
 */
#include "lab/devices/systems/FanucBiSv20.h"

#include "lab/devices/systems/SystemUnitSupply.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }

// CXA19B, CXA19A, CX29 and CX30 play the parts of the BiSVSP's CXA2C, CXA2A, CX3 and CX4; UVW is
// the one motor output.
const char* const kBiSvNames[] = {"CXA19B", "CXA19A", "CX29", "CX30", "COP10B", "COP10A",
                                  "UVW",    nullptr,  nullptr, "JF1", "JF5",    nullptr};

}  // namespace

CEdeviceServoAmplifierFanucBISV_20::CEdeviceServoAmplifierFanucBISV_20()
    : CEDeviceServoAmplifierFanucBiSVSP_20_7P5(kBiSvNames) {}

int CEdeviceServoAmplifierFanucBISV_20::IsConnectorPinLinked(Sock* socket) {
    // Cleared before the first check, so that a failed test leaves no axis from earlier wiring for
    // the next amplifier to count on from.
    m_axis = -1;
    if (!socket || socket != m_terms[kCXA2C] || socket->GetWireCount() != 1) return 0;
    const CEDevicePLine* w = socket->GetWire(0);
    if (!w || !w->IsCable() || !w->IsIntact()) return 0;
    if (Named(w->GetCableName(), "FANUC_SVM_CX19B")) {
        if (!CLibElem::IsConnectorPinLinked(socket)) return 0;
        m_axis = 0;
        return 1;
    }
    if (!Named(w->GetCableName(), "FANUC_SVM_CX19A")) return 0;
    const Sock* far = SingleCableEnd(socket);
    CLibElem* feeder = far && Named(far->GetNameRef(), "CXA19A") ? far->GetOwner() : nullptr;
    // Rejecting itself as feeder keeps a cable looped from CXA19A to CXA19B from letting the
    // amplifier power itself. Behind a feeder on axis 0 this one gets 1 and the next 2; behind a
    // feeder at -1 it stays at -1, though powered.
    if (!feeder || feeder == this || !feeder->IsPowered()) return 0;
    // Another kind of unit on the chain powers the amplifier without giving it an axis.
    if (const auto* previous = dynamic_cast<const CEdeviceServoAmplifierFanucBISV_20*>(feeder))
        if (previous->m_axis != -1) m_axis = previous->m_axis + 1;
    return 1;
}

int CEdeviceServoAmplifierFanucBISV_20::IsControlTerminal(int index) {
    const Sock* s = GetSocket(index);
    if (!s || !s->IsLinkState0()) return 0;
    for (const char* name : {"CXA19B", "L1", "L2", "L3"})
        if (Named(s->GetNameRef(), name)) return 1;
    return 0;
}

int CEdeviceServoAmplifierFanucBISV_20::GetMotorAxis(const tag_MotorAxisQuery&, int&) { return m_axis; }

bool CEdeviceServoAmplifierFanucBISV_20::IsReleasedOutput(const Sock* socket) const {
    // The null test comes first because an unbound entry of m_terms is null too and would match a
    // null socket.
    return socket && (socket == m_terms[kX] || socket == m_terms[kCOP10A] || socket == m_terms[kCXA2A] ||
                      socket == m_terms[kCXA2C]);
}

bool RegisterFanucBiSv20() {
    return RegisterPlainDevice<CEdeviceServoAmplifierFanucBISV_20>("CEdeviceServoAmplifierFanucBISV_20");
}
