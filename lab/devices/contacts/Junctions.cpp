/*
 * Decides which terminals of a strip or winding conduct to each other, by comparing group numbers
 * taken from terminal names.
 */
#include "lab/devices/contacts/Junctions.h"

#include "lab/devices/general/OutputSource.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/Numbers.h"

using namespace contact_devices;

int CEDeviceGroupJoint::GetContactGroup(Sock* socket, int& index) {
    WorkingGroupState(socket, index);
    return IsWorking();
}

int CEDeviceGroupJoint::AreSocketsJoined(Sock* a, Sock* b) {
    int ia = -1, ib = -1;
    GetContactGroup(a, ia);
    GetContactGroup(b, ib);
    // Two terminals without a group both hold -1, so equality alone would count them as joined.
    return ia >= 0 && ia == ib ? 1 : 0;
}

Sock* CEDeviceJunctionNumbered::PartnerOf(Sock* socket) { return PartnerBeforeDot(socket); }

int CEDeviceJunctionNumbered::GroupOf(const std::string& n) const { return GroupBeforeDot(n); }

Sock* CEDeviceJunctionUK_35N::PartnerOf(Sock* socket) {
    return FirstOther(socket, [&](const Sock& s) { return !SameName(s.GetNameRef(), socket->GetNameRef()); });
}
