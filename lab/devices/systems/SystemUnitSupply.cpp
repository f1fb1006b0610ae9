/*
 * Stateless helpers that act only on the sockets, cable or unit passed in. Three follow a cable
 * from one terminal to the terminals at its far end; the other drives or resets a single output
 * terminal.
 */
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
    // Cores and terminals pair up by index; a `from` that is not the second terminal takes the
    // first core.
    const std::string& core = from == list[1] ? cores[1] : cores[0];
    // Case is ignored, so "0v" also gives pin 0, while "24V" gives pin 1.
    const int pin = strcasecmp(core.c_str(), "0V") == 0 ? 0 : 1;
    return clear ? supply->FindLink(-1, pin, 0) : supply->SetPinSlot(from->GetNetId(), pin);
}

int UpdateUnitOutput(const CLibElem& unit, CEDeviceLinkSocket* socket) {
    if (!socket || !socket->IsLinkState1()) return 0;
    if (unit.IsWorking() && unit.IsPowered()) return socket->Initialize();
    // Only a working unit gets this exemption; a broken one resets the terminal whatever it holds.
    if (unit.IsWorking() && !socket->MatchesExpected()) return 0;
    socket->Reset(0);
    return 0;
}

CEDeviceLinkSocket* SingleCableEnd(const CEDeviceLinkSocket* socket) {
    if (!socket || socket->GetWireCount() != 1) return nullptr;
    const CEDevicePLine* w = socket->GetWire(0);
    if (!w || !w->IsIntact() || !w->IsCable()) return nullptr;
    std::vector<CEDeviceLinkSocket*> far;
    w->GetOppositeSockets(far, socket);
    // A cable fanning out to two terminals has no single end and gives null.
    return far.size() == 1 ? far.front() : nullptr;
}

int ServeCableEnds(CEDeviceLinkSocket* connector, int mark) {
    const CEDevicePLine* w = connector->HasWires() ? connector->GetWire(0) : nullptr;
    if (!w || !w->IsIntact() || !w->IsCable()) return 0;
    constexpr double kNone = CEDeviceLinkSocket::kNoValue;
    std::vector<CEDeviceLinkSocket*> far;
    w->GetOppositeSockets(far, connector);
    int count = 0;
    for (CEDeviceLinkSocket* f : far) {
        if (!f) continue;
        if (f->IsConnector()) {
            if (!f->IsUnconstrained() || !f->SetValue(connector, 0, 0, kNone)) continue;
            ++count;
            // With mark 2, a change at the second far terminal is still recorded on the first.
            CEDeviceLinkSocket* marked = mark == 1 ? f : mark == 2 ? far.front() : nullptr;
            if (marked) marked->SetPinSlot(connector->GetId(), 0);
        } else if (f->SetValue(connector, 0, 0, kNone)) {
            // One for the terminal itself plus whatever its owner passes on.
            count += 1 + (f->GetOwner() ? f->GetOwner()->PropagateFrom(connector, f, 0, 0) : 0);
        }
    }
    return count;
}
