// The multimeter probes in the lab: taken from the meter they follow the pointer until they are
// put on a terminal or dropped back into the meter.
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"

bool CEDeviceLabModel::HoldProbe(int n) {
    if (n != 1 && n != 2) return false;
    if (!CreateMeterProbes()) return false;
    // A probe in the hand leaves no half-made placement or wire behind.
    DestroyGhost();
    DestroyPendingCable();
    DiscardPendingWire();
    m_probes[n - 1].held = 1;
    m_probes[2 - n].held = 0;
    return true;
}

bool CEDeviceLabModel::MoveHeldProbe(const double point[3]) {
    for (MeterProbe& probe : m_probes) {
        if (!probe.held || !probe.element) continue;
        const double at[3] = {point[0], point[1], 0.0};
        probe.element->MoveTo(at);
        return true;
    }
    return false;
}

bool CEDeviceLabModel::PutProbeOnSocket(int n, int socketId) {
    if (n != 1 && n != 2) return false;
    MeterProbe& probe = m_probes[n - 1];
    const CEDeviceLinkSocket* socket = FindSocket(socketId);
    double at[3];
    if (!probe.element || !socket || socket->IsConnector() || !GetSocketPosition(socketId, at)) return false;
    probe.Attach(socketId);
    probe.element->MoveTo(at);
    probe.held = 0;
    return true;
}

void CEDeviceLabModel::DropProbe(int n) {
    if (n != 1 && n != 2) return;
    m_probes[n - 1].Attach(0);
    m_probes[n - 1].held = 0;
}
