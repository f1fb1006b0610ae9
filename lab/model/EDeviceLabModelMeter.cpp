// The multimeter reading from the two probed terminals, and the continuity search.
#include "common/GlobalIni.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "lab/model/LabMultiMeter.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"

#include <cmath>
#include <strings.h>
#include <unordered_set>
#include <vector>

namespace {

bool SameNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

constexpr double kSqrt3 = 1.732;

bool IsKind(const CEDeviceLinkSocket* s, int a, int b) { return s->GetKind() == a || s->GetKind() == b; }

bool Carries(const CEDeviceLinkSocket* s) { return s->GetRatedValue() > CEDeviceLinkSocket::kNoneLimit; }

// The terminals joined to `start` by intact wires and closed contacts, `start` first; the walk
// stops early when `stop` accepts one.
template <class Stop>
CEDeviceLinkSocket* WalkNet(CEDeviceLinkSocket* start, Stop stop) {
    std::vector<CEDeviceLinkSocket*> stack{start};
    std::unordered_set<const CEDeviceLinkSocket*> seen{start};
    while (!stack.empty()) {
        CEDeviceLinkSocket* x = stack.back();
        stack.pop_back();
        if (stop(x)) return x;
        for (CEDevicePLine* w : x->GetWires()) {
            if (!w->IsIntact() || w->IsCable()) continue;
            CEDeviceLinkSocket* far = w->FindOppositeSocket(x);
            if (far && seen.insert(far).second) stack.push_back(far);
        }
        CLibElem* owner = x->GetOwner();
        CEDeviceLinkSocket* p = owner ? owner->GetPartnerSocket(x) : nullptr;
        if (p && owner->AreSocketsJoined(x, p) && owner->AreSocketsJoined(p, x) && seen.insert(p).second) stack.push_back(p);
    }
    return nullptr;
}

// A terminal carrying nothing whose net reaches a load (a coil, a lamp) with a potential on its
// far side: no current flows through the load, so the far side's terminal stands for this one.
CEDeviceLinkSocket* AcrossIdleLoad(CEDeviceLinkSocket* t) {
    if (Carries(t)) return t;
    CEDeviceLinkSocket* far = nullptr;
    WalkNet(t, [&far](CEDeviceLinkSocket* x) {
        CLibElem* owner = x->GetOwner();
        CEDeviceLinkSocket* q = owner ? owner->GetLoadPartner(x) : nullptr;
        if (q && Carries(q)) far = q;
        return far != nullptr;
    });
    return far ? far : t;
}

// The output carries a transformer winding's value and neither end of that winding is tied to a
// ground terminal: against PE it has no potential.
bool IsFloatingWinding(const CEDeviceLabModel& model, const CEDeviceLinkSocket* t) {
    CEDeviceLinkSocket* root = model.FindSocket(t->GetNetId());
    CLibElem* owner = root ? root->GetOwner() : nullptr;
    CEDeviceLinkSocket* other = owner ? owner->GetWindingPartner(root) : nullptr;
    // Two ends only: a three-phase secondary keeps its phases' values against PE.
    if (!other || !root->IsLinkState1() || owner->GetWindingPartner(other) != root) return false;
    for (CEDeviceLinkSocket* end : {root, other})
        if (WalkNet(end, [](CEDeviceLinkSocket* x) { return x->IsSignalKind5(); })) return false;
    return true;
}

// What an output puts on its conductor: a DC level, or the marked potential of a winding's end
// ("220V-0" on the 0 V end, "220V" on the other); NaN where it has none to compare.
double OutputPotential(const CEDeviceLinkSocket& s) {
    if (s.GetSignalKind() == CEDeviceLinkSocket::KIND_DC) return s.GetLevel(0);
    const std::string& label = s.GetLabel();
    if (label.size() > 2 && label.compare(label.size() - 2, 2, "-0") == 0) return 0.0;
    double volts = 0.0;
    return kt::ParseDoublePrefix(label, volts) > 0 ? volts : std::nan("");
}

// An AC terminal on the neutral conductor (0 V).
bool IsNeutral(const CEDeviceLinkSocket* s) { return s->GetKind() == 0 && std::fabs(s->GetRatedValue()) < 0.01; }

}  // namespace

bool CEDeviceLabModel::CarriesSamePotential(const CEDeviceLinkSocket& s) const {
    const CEDeviceLinkSocket* root = FindSocket(s.GetNetId());
    if (!root || root == &s || !s.IsLinkState1() || !root->IsLinkState1() || root->GetSignalKind() != s.GetSignalKind() ||
        s.GetKind() != s.GetSignalKind())
        return false;
    return std::fabs(OutputPotential(*root) - OutputPotential(s)) < 0.001;
}

int CEDeviceLabModel::CheckPowerOffForContinuity(int mode) {
    CLabMultiMeter* meter = g_pMultiMeter;
    if (!meter || meter->GetFunction() != CLabMultiMeter::kContinuity || !meter->IsPowerOn()) return 1;
    if (m_probes[0].socketId <= 0 && m_probes[1].socketId <= 0) return 1;
    // Measuring (0) needs the power off; switching (1) is refused when it would turn it on.
    const int on = GetMainSwitchState();
    if (mode == 0 ? !on : on) return 1;
    Host().ShowMessage(g_LangMain.GetValueNoMark("LABMODEL", "WARNINGTURNOFFPOWER"), std::string(), kt::MB_OK);
    return 0;
}

int CEDeviceLabModel::GetMultimeterReading() {
    CLabMultiMeter* meter = g_pMultiMeter;
    if (!meter) return 1;
    if (!m_probes[0].element || !m_probes[1].element) {
        meter->SetReading(0.0);
        return 1;
    }
    if (!CheckPowerOffForContinuity(0)) return 1;
    // Terminal ids start at 1: a probe on 0 or below touches nothing.
    CEDeviceLinkSocket* a = m_probes[0].socketId > 0 ? FindSocket(m_probes[0].socketId) : nullptr;
    CEDeviceLinkSocket* b = m_probes[1].socketId > 0 ? FindSocket(m_probes[1].socketId) : nullptr;
    if (!a || !b) {
        meter->SetReading(0.0);
        return 1;
    }
    if (meter->GetFunction() == CLabMultiMeter::kContinuity) {
        // Both ways: a device's join answer may look at its first terminal's contact only.
        meter->SetReading(IsConnectedThrough(a, b, 0, 1) && IsConnectedThrough(b, a, 0, 1) ? 7.0 : 0.0);
        return 1;
    }
    a = AcrossIdleLoad(a);
    b = AcrossIdleLoad(b);
    if (IsKind(a, 0, 1) && IsKind(b, 0, 1) && (IsKind(a, 1, 2) != IsKind(b, 1, 2))) {
        meter->SetReading(0.0);
        return 0;
    }
    // An output tied to another of the same potential is read at its own drive's value.
    const bool ownA = CarriesSamePotential(*a), ownB = CarriesSamePotential(*b);
    const double va = ownA ? a->GetLevel(0) : a->GetRatedValue();
    const double vb = ownB ? b->GetLevel(0) : b->GetRatedValue();
    std::string na = ownA ? a->GetName() : a->GetExpectedName();
    std::string nb = ownB ? b->GetName() : b->GetExpectedName();
    for (char& c : na) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : nb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    double reading = 0.0;
    // A supply's line and phase voltages alternate; DC power and signal levels do not.
    bool alternating = false;
    if (va < -999.0 || vb < -999.0) {
        reading = 0.0;
    } else if (IsKind(a, 1, 2) || IsKind(b, 1, 2)) {
        if (a->IsSignalKind5()) reading = 0.0 - vb;
        else if (b->IsSignalKind5()) reading = va;
        else reading = va - vb;
    } else if (a->GetKind() == 0 || b->GetKind() == 0) {
        alternating = true;
        if (a->IsSignalKind5()) {
            reading = IsFloatingWinding(*this, b) ? 0.0 : (0.0 - vb) / kSqrt3;
        } else if (b->IsSignalKind5()) {
            reading = IsFloatingWinding(*this, a) ? 0.0 : va / kSqrt3;
        } else if (IsNeutral(a) != IsNeutral(b) && a->GetKind() == b->GetKind()) {
            // A phase against the neutral: the phase voltage.
            reading = IsNeutral(a) ? (0.0 - vb) / kSqrt3 : va / kSqrt3;
        } else if (SameNoCase(na, nb)) {
            reading = 0.0;
        } else if (std::fabs(va - vb) < 0.01 && !na.empty() && !nb.empty() && na.back() != nb.back() &&
                   SameNoCase(na.substr(0, na.size() - 1), nb.substr(0, nb.size() - 1))) {
            // Two phases of one system: the line voltage.
            reading = va;
        }
    } else if (na.empty() || nb.empty()) {
        // Terminals of other kinds carry no source name: the name comparison below would take any
        // two of them for one source and read 0. Without names one net reads 0 and two nets read
        // their difference.
        // Levels put on by the pins of one connector (a spindle command on its two cores) share
        // the connector's net and still differ.
        const bool pins = a->GetKind() == 6 && b->GetKind() == 6;
        reading = (a->GetNetId() == b->GetNetId() && !pins) || va == -1.0 || vb == -1.0 ? 0.0 : va - vb;
    } else {
        bool found = false;
        for (double level : {380.0, 220.0, 200.0}) {
            if (va != level && vb != level) continue;
            found = true;
            alternating = true;
            if (SameNoCase(na, nb)) reading = 0.0;
            else if (va == vb) reading = level;
            else if (level == 380.0) reading = 380.0 / std::sqrt(3.0);
            else return 1;  // the display keeps what it shows
            break;
        }
        if (!found) reading = va == -1.0 || vb == -1.0 ? 0.0 : va - vb;
    }
    // A DC range reads nothing of an alternating voltage, an AC range nothing of a steady one.
    const CLabMultiMeter::Part part = meter->MeasuredPart();
    if (part != CLabMultiMeter::Part::Any && (part == CLabMultiMeter::Part::Ac) != alternating) reading = 0.0;
    meter->SetReading(reading);
    return 1;
}

int CEDeviceLabModel::IsConnectedThrough(CEDeviceLinkSocket* from, CEDeviceLinkSocket* to, int depth, int start) {
    if (!from || !to) return 0;
    if (start) {
        to->ClearLinkedIds();
        to->AddLinkedId(from->GetId());
        to->ClearLinkedIds2();
    }
    auto success = [to] {
        to->ClearLinkedIds();
        to->ClearLinkedIds2();
        return 1;
    };
    // The visited lists on `to` bound the walk; the stack replaces the recursion.
    std::vector<CEDeviceLinkSocket*> stack{from};
    while (!stack.empty()) {
        CEDeviceLinkSocket* x = stack.back();
        stack.pop_back();
        if (x == to) return success();
        CLibElem* owner = x->GetOwner();
        if (owner && owner == to->GetOwner()) {
            if (owner->IsSocketReachable(x, to, nullptr)) return success();
            // Round a winding's terminals: the partners of its taps (or phases) form a ring.
            CEDeviceLinkSocket* w = owner->GetWindingPartner(x);
            for (size_t n = owner->GetSockets().size(); w && w != x && n > 0; --n, w = owner->GetWindingPartner(w))
                if (w == to) return success();
            continue;
        }
        std::vector<CEDeviceLinkSocket*> next;
        for (CEDevicePLine* w : x->GetWires()) {
            if (!w->IsIntact() || !to->AddLinkedId2(w->GetLineId())) continue;
            CEDeviceLinkSocket* far = w->FindOppositeSocket(x);
            if (!far) continue;
            if (far == to) return success();
            if (to->AddLinkedId(far->GetId())) next.push_back(far);
        }
        if (owner) {
            // A device answers only for two terminals of its own (`to` is on another device here):
            // the walk crosses it to the partner, over a closed contact or a transformer winding.
            CEDeviceLinkSocket* p = owner->GetPartnerSocket(x);
            if (p && owner->AreSocketsJoined(x, p) && to->AddLinkedId(p->GetId())) next.push_back(p);
            CEDeviceLinkSocket* w = owner->GetWindingPartner(x);
            if (w == to) return success();
            if (w && to->AddLinkedId(w->GetId())) next.push_back(w);
        }
        stack.insert(stack.end(), next.rbegin(), next.rend());
    }
    (void)depth;
    return 0;
}
