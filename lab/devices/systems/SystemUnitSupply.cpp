#include "lab/devices/systems/SystemUnitSupply.h"

#include "lab/core/LibElem.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

#include <string>
#include <vector>

int TraceSupplyPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* supply, CEDevicePLine* cable, int clear) {
    if (!from || !supply || !cable) return 0;
    std::vector<CEDeviceLinkSocket*> list;
    std::vector<std::string> cores;
    cable->CollectLinkedSockets(list, cores, supply);
    if (list.size() != 2 || cores.size() != 2) return 0;
    const std::string& core = from == list[1] ? cores[1] : cores[0];
    const int pin = strcasecmp(core.c_str(), "0V") == 0 ? 0 : 1;
    return clear ? supply->FindLink(-1, pin, 0) : supply->SetPinSlot(from->GetNetId(), pin);
}

int UpdateUnitOutput(const CLibElem& unit, CEDeviceLinkSocket* socket) {
    if (!socket || !socket->IsLinkState1()) return 0;
    if (unit.IsWorking() && unit.IsPowered()) return socket->Initialize();
    if (unit.IsWorking() && !socket->MatchesExpected()) return 0;
    socket->Reset(0);
    return 0;
}
