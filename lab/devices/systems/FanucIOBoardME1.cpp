/*
 * Adds named I/O-link connectors to the MES1A board: Simulate binds them, and the link getters and
 * the upstream search then read the bound pointers.
 */
#include "lab/devices/systems/FanucIOBoardME1.h"

#include "lab/model/LabDeviceRegistry.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

#include <vector>

namespace {

using Sock = CEDeviceLinkSocket;

// Indexed by Term, so the order must match that enum; a swapped pair would bind JD1A as JD1B.
constexpr const char* kNames[] = {"CE56", "CE57", "JD1B", "JD1A", "JA3", "POWER"};

}  // namespace

void CEDeviceIOBoardFanucME1::Simulate() {
    // The base binds its own pointer to POWER here, and its power test depends on it.
    CEDeviceIOBoardFanucMES1A::Simulate();
    for (Sock* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (strcasecmp(s->GetNameRef().c_str(), kNames[i]) == 0) m_terms[i] = s;
}

Sock* CEDeviceIOBoardFanucME1::GetUpstreamJD1A() const {
    const Sock* jd1b = m_terms[kJD1B];
    if (!jd1b) return nullptr;
    for (CEDevicePLine* w : jd1b->GetWires()) {
        // A damaged wire is passed over, and a cable ending on another name lets the search go on
        // to the next wire.
        if (!w || !w->IsCable() || !w->IsIntact()) continue;
        std::vector<Sock*> far;
        w->GetOppositeSockets(far, jd1b);
        if (far.size() != 1 || !far.front()) return nullptr;
        if (strcasecmp(far.front()->GetNameRef().c_str(), "JD1A") == 0) return far.front();
    }
    return nullptr;
}

bool RegisterFanucIOBoardME1() { return RegisterPlainDevice<CEDeviceIOBoardFanucME1>("CEDeviceIOBoardFanucME1"); }
