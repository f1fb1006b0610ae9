// The multimeter reading from the two probed terminals, and the continuity search.
#include "common/GlobalIni.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "lab/model/LabMultiMeter.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/MessageBox.h"

#include <cmath>
#include <strings.h>
#include <vector>

namespace {

bool SameNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

constexpr double kSqrt3 = 1.732;

bool IsKind(const CEDeviceLinkSocket* s, int a, int b) { return s->GetKind() == a || s->GetKind() == b; }

}  // namespace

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
        meter->SetReading(IsConnectedThrough(a, b, 0, 1) ? 7.0 : 0.0);
        return 1;
    }
    if (IsKind(a, 0, 1) && IsKind(b, 0, 1) && (IsKind(a, 1, 2) != IsKind(b, 1, 2))) {
        meter->SetReading(0.0);
        return 0;
    }
    const double va = a->GetRatedValue();
    const double vb = b->GetRatedValue();
    std::string na = a->GetExpectedName();
    std::string nb = b->GetExpectedName();
    for (char& c : na) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : nb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    double reading = 0.0;
    if (va < -999.0 || vb < -999.0) {
        reading = 0.0;
    } else if (IsKind(a, 1, 2) || IsKind(b, 1, 2)) {
        if (a->IsSignalKind5()) reading = 0.0 - vb;
        else if (b->IsSignalKind5()) reading = va;
        else reading = va - vb;
    } else if (a->GetKind() == 0 || b->GetKind() == 0) {
        if (a->IsSignalKind5()) {
            reading = (0.0 - vb) / kSqrt3;
        } else if (b->IsSignalKind5()) {
            reading = va / kSqrt3;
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
        reading = a->GetNetId() == b->GetNetId() || va == -1.0 || vb == -1.0 ? 0.0 : va - vb;
    } else {
        bool found = false;
        for (double level : {380.0, 220.0, 200.0}) {
            if (va != level && vb != level) continue;
            found = true;
            if (SameNoCase(na, nb)) reading = 0.0;
            else if (va == vb) reading = level;
            else if (level == 380.0) reading = 380.0 / std::sqrt(3.0);
            else return 1;  // the display keeps what it shows
            break;
        }
        if (!found) reading = va == -1.0 || vb == -1.0 ? 0.0 : va - vb;
    }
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
            if (owner->AreSocketsJoined(x, to)) return success();
            CEDeviceLinkSocket* p = owner->GetPartnerSocket(x);
            if (p && owner->AreSocketsJoined(x, p) && to->AddLinkedId(p->GetId())) next.push_back(p);
        }
        stack.insert(stack.end(), next.rbegin(), next.rend());
    }
    (void)depth;
    return 0;
}
