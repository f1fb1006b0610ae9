/*
 * Decides whether the drive has a usable supply, which way it is told to turn and how fast, and
 * feeds its outputs from that. Simulate caches the terminals by name, and the supply, direction
 * and speed checks read that cache, so it has to run before them. PreparePower turns direction and
 * speed input into m_running, which UpdateOutputSocket combines with the power state.
 */
#include "lab/devices/converters/ConverterLGiS5.h"

#include "common/GlobalIni.h"
#include "lab/devices/converters/ConverterRules.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/core/LabModelServices.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <algorithm>
#include <cmath>

using namespace converter_rules;

namespace {

// The order must follow the Term enum, since Simulate uses one index for both the name and its
// slot in m_terms.
const char* const kTermNames[] = {"V1", "5G", "R",   "S",   "T",   "U",  "V",  "W",  "FX", "RX",
                                  "CM1", "CM2", "B1", "B2", "AXA", "AXC", "30A", "30B", "30C"};

// The name of the signal arriving on a signal terminal, the source of a power value.
std::string ValueTag(const CEDeviceLinkSocket* s) { return s->IsSignalKind2or3() ? s->GetSignalName() : s->GetExpectedName(); }

bool HasValue(const CEDeviceLinkSocket* s) {
    return s && s->GetRatedValue() > CEDeviceLinkSocket::kNoValue + 0.0001;
}

}  // namespace

void CEDeviceConverterLG_iS5::CheckTerminalPairs() { CheckThreePhasePairs(*this); }

void CEDeviceConverterLG_iS5::Simulate() {
    for (auto*& t : m_terms) t = nullptr;
    // The first socket with a given name keeps the slot; later duplicates are ignored.
    for (CEDeviceLinkSocket* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (!m_terms[i] && SameName(s->GetNameRef(), kTermNames[i])) m_terms[i] = s;
    for (const CEDeviceLinkSocket* t : m_terms) {
        if (t) continue;
        // The lab shows each text once while a file loads.
        if (CLabModelServices* lab = CLabModelServices::Active())
            lab->ShowDeviceMessage(g_LangMain.GetValueNoMark("LABMODEL", "IS5TERMINALS"));
        return;
    }
}

void CEDeviceConverterLG_iS5::UpdatePowerState() {
    m_powered = 0;
    SetDisplayState(1);
    double v = -1;
    if (!ThreePhaseFed(m_terms[kR], m_terms[kS], m_terms[kT], 10.0, &v)) return;
    // Three good phases are not enough: at a level that is neither 220 nor 380 V the drive stays
    // unpowered with display state 1.
    if (Is220Or380(v)) {
        m_powered = 1;
        SetDisplayState(2);
    }
}

int CEDeviceConverterLG_iS5::GetRunDirection() const {
    const CEDeviceLinkSocket *a = m_terms[kCM1], *b = m_terms[kCM2];
    if (!a || !b) return 0;
    const std::string ta = ValueTag(a), tb = ValueTag(b);
    // STF is tested on both terminals before STR, so forward wins when both signals arrive.
    if (SameName(ta, "STF") || SameName(tb, "STF")) return 1;
    if (SameName(ta, "STR") || SameName(tb, "STR")) return 2;
    return 0;
}

void CEDeviceConverterLG_iS5::SetAnalogReference(double volts) {
    m_analogRef = volts;
    if (CEDeviceLinkSocket* v1 = FindNamed(*this, "V1")) v1->SetVoltage(volts);
}

double CEDeviceConverterLG_iS5::GetSpeedInput() const {
    const CEDeviceLinkSocket *v1 = m_terms[kV1], *g = m_terms[k5G];
    if (!HasValue(v1)) return m_analogRef;
    // With V1 at 8 V and 5G at 2 V the input is 6 V; a 5G without a value counts as 0 V.
    return std::fabs(v1->GetRatedValue() - (HasValue(g) ? g->GetRatedValue() : 0.0));
}

void CEDeviceConverterLG_iS5::PreparePower() {
    // Cleared first, so that every early return below leaves the drive stopped.
    m_running = 0;
    m_speed = 0;
    const int d = GetRunDirection();
    if (d == 0) return;
    double x = GetSpeedInput();
    if (x < 0.0001) return;
    x = std::min(x, 10.0);
    if (!m_terms[kU] || !m_terms[kV] || !m_terms[kW]) return;
    for (int i = 0; i < 3; ++i) m_outputNames[i] = m_terms[kU + i]->GetNameRef();
    // Truncates to whole hertz: 7.3 V gives 36.5 and so 36, and the cap at 10 V keeps the result
    // at 50 or less.
    m_speed = int(x * 50 / 10);
    SetLabSpindleState(d, m_speed, 50);
    m_running = 1;
}

int CEDeviceConverterLG_iS5::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    return DriveOutput(*this, socket, IsPowered() && m_running);
}

void CEDeviceConverterLG_iS5::ResetState() {
    for (std::string& name : m_outputNames) name.clear();
}
