/*
 * Gives grounds and the hand wheel their few own behaviours: output state, saved parameters and
 * legal group.
 */
#include "lab/devices/general/Grounds.h"

#include "lab/core/LabCheck.h"
#include "lab/devices/general/OutputSource.h"
#include "lab/view/EDeviceLinkSocket.h"

// The socket is initialized only when the ground is powered, working and the socket is in link
// state 1; otherwise the result is 0.
int CEDeviceGround::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    return IsPowered() && IsWorking() && socket->IsLinkState1() ? socket->Initialize() : 0;
}

int CEDeviceGround::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    general_devices::WriteParam(section, file, "Ground");
    return 1;
}

int CEDeviceHandwheelZSSY1468::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    general_devices::WriteParam(section, file, "HandwheelZSSY1468");
    return 1;
}

int CEDeviceHandwheelZSSY1468::GetLegalGroup() const { return kLegalHandwheel; }
