/*
 * Decides from terminal voltages and source names whether each lamp is lit, and turns the answer
 * into a picture. The two-input lamps share one rule with a variant for the voltage class, while
 * the other two read their terminals in their own way. In each rule a negative voltage keeps the
 * lamp dark.
 */
#include "lab/devices/loads/Lights.h"

#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>

using namespace load_devices;

CEDeviceLampElem::CEDeviceLampElem(const char* className, bool litOnlyWorking, bool startsOff)
    : CLoadElem(className, "Light"), m_litOnlyWorking(litOnlyWorking) {
    if (startsOff) SetLit(false);
}

void CEDeviceLampElem::SetLit(bool lit) { SetDisplayState(lit && (!m_litOnlyWorking || IsWorking()) ? 2 : 1); }

int CEDeviceLampElem::IsControlTerminal(int index) {
    const Sock* s = GetSocket(index);
    return s && s->IsLinkState0() && (SameName(s->GetNameRef(), "1") || SameName(s->GetNameRef(), "2")) ? 1 : 0;
}

// Only the first two inputs count: either one returns the other, and any further socket returns
// null, as does a lamp with fewer than two inputs.
CEDeviceLinkSocket* CEDeviceLampElem::GetLoadPartner(CEDeviceLinkSocket* socket) {
    Sock* inputs[2] = {nullptr, nullptr};
    int n = 0;
    for (Sock* s : GetSockets())
        if (s->IsLinkState0() && n < 2) inputs[n++] = s;
    if (n < 2) return nullptr;
    return socket == inputs[0] ? inputs[1] : socket == inputs[1] ? inputs[0] : nullptr;
}

bool CEDeviceTwoInputLamp::IsLit() const {
    InputPair p;
    if (!ReadTwoInputs(*this, p)) return false;
    const double a = p.a, b = p.b;
    if (a < 0 || b < 0) return false;
    if (std::fabs(a - b) < kSameLevel) {
        // Both mains lamps light on one 220 V potential from two sources; the 380 V lamp also
        // between two phases of a 380 V network, where it is wired.
        if (SameName(p.sourceA, p.sourceB)) return false;
        // A failed 380 V test falls through to the 220 V one, so this variant lights at either
        // level; 380 V on both terminals leaves the 220 V variant dark.
        if (m_variant == Variant::Mains380 && Within(a, 380, 30)) return true;
        const double centre = m_variant == Variant::LowVoltage ? m_nominal : 220.0;
        const double tolerance = m_variant == Variant::LowVoltage ? m_tolerance : 20.0;
        return Within(a, centre, tolerance);
    }
    // Past this line at least one terminal is at exactly 0, so the sums below equal the live
    // voltage. For the 380 V variant, 0 and 360 are 20 off and light it; 0 and 220 do not.
    if (a > 0 && b > 0) return false;
    switch (m_variant) {
    case Variant::Mains220:
        return (Within(a, 220, 20) && Within(b, 0, 1)) || (Within(a, 0, 1) && Within(b, 220, 20)) ||
               (Within(a, 0, 1) && Within(b, 380, 30)) || (Within(a, 380, 30) && Within(b, 0, 1));
    case Variant::Mains380:
        return !Within(a, 220, 20) && !Within(b, 220, 20) && std::fabs(a + b - 380) <= 30;
    case Variant::LowVoltage:
        return (Within(a, m_nominal, m_tolerance) || Within(b, m_nominal, m_tolerance)) &&
               Within(a + b, m_nominal, m_tolerance);
    }
    return false;
}

// The scan ends at the second successful read. An unreadable terminal before that point keeps the
// lamp dark even if two others carry power; one after it is not looked at.
bool CEDeviceLightME_2CA::IsLit() const {
    double v[2] = {};
    std::string src[2];
    int read = 0;
    bool failed = false;
    for (const Sock* s : GetSockets()) {
        if (!s->IsKind0or1()) continue;
        if (!s->GetValue(src[read], v[read])) {
            failed = true;
            continue;
        }
        if (++read == 2) break;
    }
    if (failed || read < 2 || std::fabs(v[0] - v[1]) < kSameLevel || v[0] < 0 || v[1] < 0) return false;
    return !src[0].empty() && !src[1].empty() && !SameName(src[0], src[1]);
}

// Uses rated values and expected names instead of a live read, so the final check that both
// terminals match their expectation is what ties the result to the circuit.
bool CEDeviceLightXB6E::IsLit() const {
    if (GetSocketCount() < 2) return false;
    const Sock* first = GetSockets().front();
    const Sock* last = GetSockets().back();
    const double a = first->GetRatedValue(), b = last->GetRatedValue();
    if (std::fabs(a - b) < kSameLevel || a < 0 || b < 0) return false;
    const std::string sa = first->GetExpectedName(), sb = last->GetExpectedName();
    if (sa.empty() || sb.empty() || SameName(sa, sb)) return false;
    return first->MatchesExpected() && last->MatchesExpected();
}
