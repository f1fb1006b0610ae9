/*
 * Switches a sensor's output and picture from its supply and its target, with the target test left
 * to virtual methods so that both sensors share the paths.
 */
#include "lab/devices/axes/ProximitySensors.h"

#include "common/AppGlobals.h"
#include "lab/view/EDeviceLinkSocket.h"

// Both sensors write the LJ20C5-P's marker; stored labs carry it so.
CProximitySensorElem::CProximitySensorElem(const char* className) : CAxisSwitchElem(className, "ProximitySensorLJ20C5_P") {
    SetTipText("X0");
    SetShowTip(1);
}

void CProximitySensorElem::UpdateState() {
    SetDisplayState(IsTargetPresent() && IsWorking() && IsPowered() ? 2 : 1);
}

int CProximitySensorElem::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    if (!socket->IsLinkState1()) return 0;
    return load_devices::DriveOutput(*this, socket, m_powered && SwitchesOutput());
}

int CEDeviceProximitySensorLJ20C5_P::IsTargetPresent() const {
    // Machine kinds 1 and 2 override the stored flag, which GetActuatedState still reports as it
    // is.
    const int kind = GetCurrentMachineKind();
    return kind == 1 || kind == 2 ? 1 : m_targetPresent;
}

int CEDeviceProximitySensorLJ20C5_P::SetTargetPresent(int present) {
    // An unchanged value returns early, without redrawing.
    if (present == m_targetPresent) return 0;
    m_targetPresent = present;
    UpdateState();
    return 1;
}
