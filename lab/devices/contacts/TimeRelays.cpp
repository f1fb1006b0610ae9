/*
 * Each pass through SetOverloaded tests the coil and then releases the relay, starts the view's
 * timer or, once the delay is marked as elapsed, switches the contacts over. The timer's expiry
 * returns through DeviceTimerStep, which marks the delay and runs that same step again, so a coil
 * lost in the meantime still releases. Apart from ResetState, the contact states are written only
 * in SetSwitched, and Release clears the delay and the timer before it lets the contacts fall
 * back.
 */
#include "lab/devices/contacts/TimeRelays.h"

#include "lab/devices/general/OutputSource.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>

using namespace contact_devices;

CEDeviceTimeRelay::CEDeviceTimeRelay(const char* className, const char* param) : m_className(className), m_param(param) {
    m_passive = 1;
}

void CEDeviceTimeRelay::BindNamed() {
    int n = 0;
    for (Sock* s : GetSockets())
        if (s->IsLinkState0() && n < 2) m_coil[n++] = s;
}

Sock* CEDeviceTimeRelay::PartnerOf(Sock* socket) {
    const std::string& n = socket->GetNameRef();
    // Contact names have three characters and pair by the first two: "NO1" finds "NO2", while a
    // coil name such as "A1" gets no partner.
    if (n.size() != 3) return nullptr;
    return FirstOther(socket, [&](const Sock& s) {
        const std::string& o = s.GetNameRef();
        return o.size() == 3 && o != n && SameName(o.substr(0, 2), n.substr(0, 2));
    });
}

int CEDeviceTimeRelay::GroupOf(const std::string& name) const {
    if (Has(name, "NO")) return 0;
    if (Has(name, "NC")) return 1;
    return -1;
}

CContactElem::Pair CEDeviceTimeRelay::PairOf(int index) {
    const char* key = index == 0 ? "NO" : "NC";
    return FirstTwo([key](const Sock& s) { return s.IsLinkState2() && Has(s.GetNameRef(), key); });
}

int CEDeviceTimeRelay::GetContactGroup(Sock* socket, int& index) { return BoundGroupState(socket, index); }

void CEDeviceTimeRelay::SetSwitched(int switched) {
    m_switched = switched;
    const bool working = IsWorking();
    m_statusFeets[0] = working && switched ? 1 : 0;
    m_statusFeets[1] = working && !switched ? 1 : 0;
    SetDisplayState(working && switched ? 2 : 1);
    ConnectContacts(2);
}

void CEDeviceTimeRelay::Release() {
    m_delayElapsed = 0;
    // The stop request (-1) goes out only while a timer runs, as Release is called on every pass
    // without a fed coil.
    if (m_timing) {
        RunLabViewCommand(m_eid, 1, -1);
        m_timing = 0;
    }
    SetSwitched(0);
}

void CEDeviceTimeRelay::SetOverloaded(int flag) {
    CLibElem::SetOverloaded(flag);
    if (!IsWorking()) {
        Release();
        return;
    }
    Bind();
    // Tested first because 220 against 0 would fail the whole-volt comparison below.
    if (!IsAcrossZeroVolts()) {
        if (!m_coil[0] || !m_coil[1] || !m_coil[0]->IsSignalMatched() || !m_coil[1]->IsSignalMatched()) {
            Release();
            return;
        }
        // Whole volts: 220.4 and 220.9 are the same level.
        if (std::trunc(m_coil[0]->GetRatedValue()) != std::trunc(m_coil[1]->GetRatedValue())) {
            Release();
            return;
        }
        if (SameName(m_coil[0]->GetExpectedName(), m_coil[1]->GetExpectedName())) {
            // Both coil ends on one conductor: tripped until a pass no longer finds it so.
            m_overloaded = 1;
            // Released after the flag is set, so that SetSwitched finds the relay not working and
            // opens both contacts.
            Release();
            return;
        }
    }
    if (m_delayElapsed) {
        SetSwitched(1);
        return;
    }
    // Asked for once per delay; later passes must not start it again.
    if (!m_timing) {
        RunLabViewCommand(m_eid, 1, kDelayMs);
        m_timing = 1;
    }
    SetSwitched(0);
}

bool CEDeviceTimeRelay::IsAcrossZeroVolts() const {
    // The coil's ratings, 380 V and 220 V.
    static const std::vector<Window> kRatings = {{220, 20}, {380, 30}};
    if (!m_coil[0] || !m_coil[1]) return false;
    const double a = m_coil[0]->GetRatedValue(), b = m_coil[1]->GetRatedValue();
    const Sock* live = a > b ? m_coil[0] : m_coil[1];
    return live->IsSignalMatched() && AcrossZeroVolts(a, b, kRatings);
}

void CEDeviceTimeRelay::OnDelayElapsed() {
    // The view's timer has run out and is gone.
    m_timing = 0;
    // Must precede the step below, which switches over on it or, with the coil no longer fed,
    // clears it again.
    m_delayElapsed = 1;
    SetOverloaded(0);
}

int CEDeviceTimeRelay::IsCoilEnergized() {
    Bind();
    if (IsAcrossZeroVolts()) return 1;
    if (!m_coil[0] || !m_coil[1] || !m_coil[0]->IsSignalMatched() || !m_coil[1]->IsSignalMatched()) return 0;
    const double a = m_coil[0]->GetRatedValue(), b = m_coil[1]->GetRatedValue();
    // The product rules out two ends at 0 V, which the difference alone would accept.
    return a * b > 0 && a >= 0 && b >= 0 && std::fabs(a - b) <= 1 ? 1 : 0;
}

int CEDeviceTimeRelay::DeviceTimerStep() {
    OnDelayElapsed();
    return IsCoilEnergized() ? kShowThenUpdate : 0;
}

void CEDeviceTimeRelay::RestoreState(int displayState) { SetSwitched(displayState != 1 ? 1 : 0); }

void CEDeviceTimeRelay::ResetState() {
    m_statusFeets[0] = 0;
    m_statusFeets[1] = 1;
}

