#include "lab/devices/contacts/Passives.h"

#include "lab/devices/general/OutputSource.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/Numbers.h"

using namespace contact_devices;

Sock* CEDeviceReactorA81L_0001_0155::PartnerOf(Sock* socket) {
    const int number = kt::AtoI(socket->GetNameRef());
    if (number < 1 || number > 6) return nullptr;
    // 1 with 2, 3 with 4, 5 with 6.
    return Named(std::to_string(number % 2 ? number + 1 : number - 1));
}

// The winding: (number - 1) / 2, truncated, so that a name without a number falls into the first.
int CEDeviceReactorA81L_0001_0155::GroupOf(const std::string& name) const {
    return static_cast<int>((static_cast<long long>(kt::AtoI(name)) - 1) / 2);
}

Sock* CEDeviceResistanceR1J::PartnerOf(Sock* socket) {
    return FirstOther(socket, [](const Sock&) { return true; });
}

int CEDeviceResistanceR1J::AreSocketsJoined(Sock* a, Sock* b) { return a == b || IsWorking() ? 1 : 0; }

