/*
 * Decides from the values on a transformer's primaries whether it is supplied, and finds the
 * terminal that shares a winding with another. The base class's UpdatePowerState calls
 * IsInputSupplied, which picks a test by the rule in the model record; the constructors at the end
 * differ only in that record. A missing terminal makes every test answer no. The two-phase and
 * three-phase rules also want different source names, because one phase wired to two terminals
 * shows equal levels but no voltage between them.
 */
#include "lab/devices/general/Transformers.h"

#include "lab/view/EDeviceLinkSocket.h"

#include <cctype>
#include <cmath>
#include <cstring>

using general_devices::PrimaryTerminals;
using general_devices::SameName;

namespace {

constexpr double kSameLevel = 0.0001;

// The -1.0 stands for no value, so a reading that was never filled fails the tests for a level of
// at least 0.
struct Reading {
    std::string source;
    double value = -1.0;
};

// The values of the first `count` of the terminals; false when there are fewer or one carries
// none.
bool ReadFirst(const std::vector<CEDeviceLinkSocket*>& terminals, size_t count, Reading* out) {
    if (terminals.size() < count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!terminals[i]->GetValue(out[i].source, out[i].value)) return false;
    return true;
}

}  // namespace

CEDeviceTransfomer::CEDeviceTransfomer(const tag_TransformerModel& model)
    : CEDeviceOutputSource(model.className, model.param, "TRANSFOMER", model.modelWord), m_model(model) {}

bool CEDeviceTransfomer::IsInputSupplied() {
    switch (m_model.rule) {
    case TransformerRule::TappedPrimary: return IsTappedPrimarySupplied();
    case TransformerRule::ThreePhase: {
        const std::vector<CEDeviceLinkSocket*> primaries = PrimaryTerminals(*this);
        if (primaries.size() < 3) return false;
        CEDeviceLinkSocket* const first[3] = {primaries[0], primaries[1], primaries[2]};
        return IsThreePhaseSupplied(first);
    }
    default: return IsTwoPhaseSupplied();
    }
}

// Every pair is compared: 380 three times from L1, L2 and L3 passes, while L1, L2, L1 fails at the
// pair 0 and 2. As the levels are equal by then, the sign of the first reading stands for all
// three.
bool CEDeviceTransfomer::IsThreePhaseSupplied(CEDeviceLinkSocket* const primaries[3]) {
    Reading r[3];
    for (int i = 0; i < 3; ++i)
        if (!primaries[i]->GetValue(r[i].source, r[i].value)) return false;
    for (auto [i, j] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
        if (std::fabs(r[i].value - r[j].value) > kSameLevel || SameName(r[i].source, r[j].source)) return false;
    return r[0].value >= 0.0;
}

bool CEDeviceTransfomer::IsTappedPrimarySupplied() const {
    CEDeviceLinkSocket* taps[3] = {nullptr, nullptr, nullptr};
    for (CEDeviceLinkSocket* s : PrimaryTerminals(*this))
        for (int k = 0; k < 3; ++k)
            if (!taps[k] && SameName(s->GetNameRef(), std::string(1, char('0' + k)))) taps[k] = s;
    if (!taps[0] || !taps[1] || !taps[2]) return false;
    // With 380 on "0", no value (say -1) on "1" and 0 on "2" the device is supplied: 380 * -1 is
    // negative and 380 + 0 is within 30 of 380. Two live phases fail, as 380 + 380 = 760. With
    // exactly 0 on "0" neither product can be negative, so the live conductor has to sit there.
    const double u0 = taps[0]->GetRatedValue(), u1 = taps[1]->GetRatedValue(), u2 = taps[2]->GetRatedValue();
    // The live conductor on "0" and one tap open (negative: no value).
    if (!(u0 >= 0.0 && (u0 * u1 < 0.0 || u0 * u2 < 0.0))) return false;
    if (u1 < 0.0 && std::fabs(u0 + u2 - 380.0) < 30.0 && (std::fabs(u0 - 380.0) < 30.0 || std::fabs(u2 - 380.0) < 30.0))
        return true;
    // The same for the 220 V tap with a tolerance of 20: 220 on "0", 0 on "1" and "2" open.
    return u2 < 0.0 && std::fabs(u0 + u1 - 220.0) < 20.0 && (std::fabs(u0 - 220.0) < 20.0 || std::fabs(u1 - 220.0) < 20.0);
}

bool CEDeviceTransfomer::IsTwoPhaseSupplied() const {
    std::vector<CEDeviceLinkSocket*> primaries = PrimaryTerminals(*this);
    // Filtering keeps the terminal order and drops other primaries, so a tap listed earlier is not
    // taken for one of the two phases. Both names must be set in the model, since a null one
    // cannot become a std::string.
    if (m_model.rule == TransformerRule::Named380) {
        std::erase_if(primaries, [this](const CEDeviceLinkSocket* s) {
            return !SameName(s->GetNameRef(), m_model.names[0]) && !SameName(s->GetNameRef(), m_model.names[1]);
        });
    }
    Reading r[2];
    if (!ReadFirst(primaries, 2, r)) return false;
    const double a = r[0].value, b = r[1].value;
    if (SameName(r[0].source, r[1].source)) return false;
    switch (m_model.rule) {
    // No sign test is needed here, as anything within 30 of 380 is positive: two phases at 400
    // pass, two at 220 fail.
    case TransformerRule::TwoPhases380: return std::fabs(a - b) <= kSameLevel && std::fabs(a - 380.0) < 30.0;
    case TransformerRule::TwoPhases: return std::fabs(a - b) <= kSameLevel && a >= 0.0;
    case TransformerRule::TwoPhasesExact: return std::fabs(a - b) < kSameLevel && a >= 0.0;
    case TransformerRule::Named380:
        return std::fabs(a - b) <= 0.01 && std::fabs(a) >= 0.001 && std::fabs(b) >= 0.001 && std::fabs(a - 380.0) < 0.001;
    default: return false;
    }
}

CEDeviceLinkSocket* CEDeviceTransfomer::GetWindingPartner(CEDeviceLinkSocket* socket) {
    if (!socket || socket->GetOwner() != this) return nullptr;
    const std::string& n = socket->GetNameRef();
    if (socket->IsLinkState1()) {
        std::string other = n;
        if (n.size() >= 3 && (n[n.size() - 2] == 'V' || n[n.size() - 2] == 'v') && (n.back() == '1' || n.back() == '2')) {
            other.back() = n.back() == '1' ? '2' : '1';
            return FindSocketByNameNoCase(other);
        }
        // A three-phase secondary "<volts>U", "<volts>V", "<volts>W": its phases in a ring.
        static constexpr char kPhases[] = "UVW";
        // strchr also finds the terminating zero, hence the test of *phase that follows. The cast
        // keeps toupper defined for characters above 127.
        const char* phase = n.size() >= 2 ? std::strchr(kPhases, std::toupper(static_cast<unsigned char>(n.back()))) : nullptr;
        if (!phase || !*phase) return nullptr;
        // Starts at the phase after the socket's own: "200W" tries "200U", then "200V". The second
        // try serves a secondary that lacks one phase.
        for (int k = 1; k < 3; ++k) {
            other.back() = kPhases[(phase - kPhases + k) % 3];
            CEDeviceLinkSocket* s = FindSocketByNameNoCase(other);
            if (s && s->IsLinkState1()) return s;
        }
        return nullptr;
    }
    if (!socket->IsLinkState0() || socket->IsSignalKind5()) return nullptr;
    const std::vector<CEDeviceLinkSocket*> primaries = PrimaryTerminals(*this);
    if (primaries.size() < 2) return nullptr;
    // The modulo closes the ring: of three primaries the last leads to the first, and of two each
    // leads to the other. A single primary would lead to itself, which the size test above rules
    // out.
    for (size_t i = 0; i < primaries.size(); ++i)
        if (primaries[i] == socket) return primaries[(i + 1) % primaries.size()];
    return nullptr;
}

// ---- the classes --------------------------------------------------------------------------------

using R = TransformerRule;

CEDeviceTransfomerBK50::CEDeviceTransfomerBK50()
    : CEDeviceTransfomer({"CEDeviceTransfomerBK50", R::TappedPrimary, nullptr, " BK50 "}) {}
CEDeviceTransfomerGA85::CEDeviceTransfomerGA85()
    : CEDeviceTransfomer({"CEDeviceTransfomerGA85", R::ThreePhase, "TransfomerGA85", " GA85 "}) {}
// Writes the same "PARAM" as JBK3: stored lab files carry it.
CEDeviceTransfomerJBK100VA::CEDeviceTransfomerJBK100VA()
    : CEDeviceTransfomer({"CEDeviceTransfomerJBK100VA", R::TwoPhases380, "TransfomerJBK3", " JBK100VA "}) {}
CEDeviceTransfomerJBK3::CEDeviceTransfomerJBK3()
    : CEDeviceTransfomer({"CEDeviceTransfomerJBK3", R::TwoPhases380, "TransfomerJBK3", " JBK3 "}) {}
CEDeviceTransfomerJBK3_400::CEDeviceTransfomerJBK3_400()
    : CEDeviceTransfomer({"CEDeviceTransfomerJBK3_400", R::TwoPhases, "CEDeviceTransfomerJBK3_400", " JBK3_400 "}) {}
CEDeviceTransfomerJBK3_630::CEDeviceTransfomerJBK3_630()
    : CEDeviceTransfomer({"CEDeviceTransfomerJBK3_630", R::TwoPhases, nullptr, " JBK3_630 "}) {}
CEDeviceTransfomerJBK3_630_630VA::CEDeviceTransfomerJBK3_630_630VA()
    : CEDeviceTransfomer({"CEDeviceTransfomerJBK3_630_630VA", R::TwoPhases, nullptr, " JBK3_630_630VA "}) {}
CEDeviceTransfomerJBK4::CEDeviceTransfomerJBK4()
    : CEDeviceTransfomer({"CEDeviceTransfomerJBK4", R::TwoPhasesExact, "TransfomerJBK4", " JBK4 "}) {}
CEDeviceTransfomerJBK5_1000::CEDeviceTransfomerJBK5_1000()
    : CEDeviceTransfomer({"CEDeviceTransfomerJBK5_1000", R::Named380, "CEDeviceTransfomerJBK5_1000", nullptr, {"0V", "380V"}}) {}
CEDeviceTransfomerSG_200_4KVA::CEDeviceTransfomerSG_200_4KVA()
    : CEDeviceTransfomer({"CEDeviceTransfomerSG_200_4KVA", R::TwoPhases, nullptr, nullptr}) {}
CEDeviceTransfomerJBK5_1000VA::CEDeviceTransfomerJBK5_1000VA()
    : CEDeviceTransfomer({"CEDeviceTransfomerJBK5_1000VA", R::Named380, "CEDeviceTransfomerJBK5_1000VA", nullptr, {"0V", "380V"}}) {}
CEDeviceTransfomerSG_1P5::CEDeviceTransfomerSG_1P5()
    : CEDeviceTransfomer({"CEDeviceTransfomerSG_1P5", R::Named380, "CEDeviceTransfomerSG_1P5", nullptr, {"0V", "380V"}}) {}
CEDeviceTransfomerSG_2P5::CEDeviceTransfomerSG_2P5()
    : CEDeviceTransfomer({"CEDeviceTransfomerSG_2P5", R::Named380, "CEDeviceTransfomerSG_2P5", nullptr, {"0V", "380V"}}) {}
CEDeviceTransfomerJBK5_400::CEDeviceTransfomerJBK5_400()
    : CEDeviceTransfomer({"CEDeviceTransfomerJBK5_400", R::Named380, "CEDeviceTransfomerJBK5_400", nullptr, {"1", "2"}}) {}
CEDeviceTransfomerSG_1P5_200::CEDeviceTransfomerSG_1P5_200()
    : CEDeviceTransfomer({"CEDeviceTransfomerSG_1P5_200", R::ThreePhase, "CEDeviceTransfomerSG_1P5_200", nullptr}) {}
CEDeviceTransfomerSG_3P5_200::CEDeviceTransfomerSG_3P5_200()
    : CEDeviceTransfomer({"CEDeviceTransfomerSG_3P5_200", R::ThreePhase, "CEDeviceTransfomerSG_3P5_200", nullptr}) {}
// The rule given here is what GetRule reports; the class's own IsInputSupplied does not consult
// it.
CEDeviceTransfomerSSG_3P5_200::CEDeviceTransfomerSSG_3P5_200()
    : CEDeviceTransfomer({"CEDeviceTransfomerSSG_3P5_200", R::ThreePhase, nullptr, nullptr}) {}

// Has to run before the device can be powered, since IsInputSupplied reads the pointers stored
// here and they start null. If a name occurs twice, the last terminal wins.
void CEDeviceTransfomerSSG_3P5_200::Simulate() {
    for (CEDeviceLinkSocket* s : GetSockets()) {
        if (SameName(s->GetNameRef(), "380U")) m_pSock380U = s;
        if (SameName(s->GetNameRef(), "380V")) m_pSock380V = s;
        if (SameName(s->GetNameRef(), "380W")) m_pSock380W = s;
    }
}

// Uses the named terminals wherever they stand in the terminal order, unlike the base rule, which
// takes the first three primaries.
bool CEDeviceTransfomerSSG_3P5_200::IsInputSupplied() {
    if (!m_pSock380U || !m_pSock380V || !m_pSock380W) return false;
    CEDeviceLinkSocket* const phases[3] = {m_pSock380U, m_pSock380V, m_pSock380W};
    return IsThreePhaseSupplied(phases);
}
