/*
 * Carries signals between the wires on terminal boards and the controller at the far end of their
 * SSet cable. Simulate binds terminals by name, and UpdatePowerState, which needs those bindings,
 * works out the supply and starts the exchange. The FX-50BB-F moves bits both ways, the HC5301-8
 * passes inputs on, the HC5301-9 fetches outputs, and the CE5x boards stop at the supply. The
 * shared base class finds the partner and keeps its name and element in m_connectorName and
 * m_linkedElement.
 */
#include "lab/devices/systems/IOTerminalBoards.h"

#include "common/GlobalIni.h"
#include "lab/core/LabModelServices.h"
#include "lab/devices/systems/FanucIOBoardME1.h"
#include "lab/devices/systems/SystemBoards.h"
#include "lab/devices/systems/SystemUnitSupply.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/model/LabIOBoardSignals.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Sock = CEDeviceLinkSocket;

constexpr double kNone = CEDeviceLinkSocket::kNoValue;

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }

std::string PinName(char side, int n) {
    char text[8];
    // Two digits with a leading zero: side A and pin 3 give "A03".
    std::snprintf(text, sizeof text, "%c%02d", side, n);
    return text;
}

void DriveHigh(Sock* pin) {
    // Colour 1 with 24 V marks a driven pin, and Release sets the opposite. UpdateOutputSocket
    // reads colour 0 as passive when m_activeTest is set.
    pin->SetColorIndex(1);
    pin->SetState(0);
    pin->SetLevelValue(24.0);
}

void Release(Sock* pin) {
    pin->SetColorIndex(0);
    pin->SetLevelValue(0.0);
    pin->SetState(1);
}

// The HNC boards' supply: a 24 V net on 24V1 or 24V2 (one net when both carry it) against a 0 V
// net on GND1 or GND2, fed by one powered 24 V supply.
bool IsHncBoardSupplied(const Sock* v1, const Sock* v2, const Sock* g1s, const Sock* g2s) {
    if (!v1 || !v2 || !g1s || !g2s) return false;
    if (!v1->MatchesExpected() && !v2->MatchesExpected()) return false;
    // -1 stands for a terminal that does not carry the expected voltage. Nets 5 and 5 are
    // accepted, as is 5 with -1; nets 5 and 7 mean two separate supplies and are refused.
    const int a = v1->MatchesExpected() ? v1->GetNetId() : -1;
    const int b = v2->MatchesExpected() ? v2->GetNetId() : -1;
    if (a > 0 && b > 0 && a != b) return false;
    const int s = a >= 0 ? a : b;
    const int g1 = std::fabs(g1s->GetRatedValue()) < 0.0001 ? g1s->GetNetId() : -1;
    const int g2 = std::fabs(g2s->GetRatedValue()) < 0.0001 ? g2s->GetNetId() : -1;
    // With grounds on nets 3 and 8 and the 24 V on net 5, the pair 3 and 5 is asked first and 8
    // and 5 second. The second question is needed only when GND1 and GND2 lie on different nets.
    const int first[2] = {g1 >= 0 ? g1 : g2, s};
    if (IsLabCableLinked(first)) return true;
    const int second[2] = {g2, s};
    return g1 > 0 && g2 > 0 && g1 != g2 && IsLabCableLinked(second);
}

// The HNC boards' connector partner: the one terminal at the far end of SSet's only, intact wire.
int HncConnectorPartner(const Sock* sset, int& element, std::string& connector) {
    // These early returns leave both outputs untouched, so callers start with -1 and an empty
    // name.
    if (!sset || sset->GetWireCount() != 1) return 0;
    const CEDevicePLine* w = sset->GetWire(0);
    if (!w || !w->IsIntact()) return 0;
    connector.clear();
    element = -1;
    std::vector<Sock*> far;
    w->GetOppositeSockets(far, sset);
    if (far.size() != 1 || !far.front()) return 0;
    connector = far.front()->GetName();
    element = far.front()->GetOwnerElem();
    return 1;
}

// The HNC boards' named terminals: `s` into its place among `names` or as SSet; false for neither.
template <size_t N>
bool BindNamed(Sock* s, const char* const (&names)[N], Sock* (&terms)[N], Sock*& sset) {
    // A name's place in `names` is the index under which the board later reads the terminal, so
    // the order of the list must follow the board's index constants. The shared N makes lists of
    // different length fail to compile.
    for (size_t i = 0; i < N; ++i)
        if (Named(s->GetNameRef(), names[i])) {
            terms[i] = s;
            return true;
        }
    if (!Named(s->GetNameRef(), "SSet")) return false;
    sset = s;
    return true;
}

bool IsHncOutputName(const std::string& name) {
    if (name.empty()) return false;
    const char c = char(toupper(static_cast<unsigned char>(name[0])));
    if (c == 'P') return true;
    // "P12" and "N3" are outputs, "NC" is not.
    return c == 'N' && !(name.size() >= 2 && toupper(static_cast<unsigned char>(name[1])) == 'C');
}

}  // namespace

// ---- shared slots ------------------------------------------------------------------------------

Sock* CTerminalBoardElem::GetPartnerSocket(Sock* socket) {
    if (!socket) return nullptr;
    // Takes the first terminal with another name, which on a board with two terminals is the
    // opposite one.
    for (Sock* s : GetSockets())
        if (!Named(s->GetNameRef(), socket->GetNameRef().c_str())) return s;
    return nullptr;
}

int CTerminalBoardElem::GetContactGroup(Sock* socket, int& index) {
    // Terminals "1" and "2" are the two ends of contact 0. For other names the result is 0 and
    // `index` is left as it was.
    if (!socket || !(socket->GetNameRef() == "1" || socket->GetNameRef() == "2")) return 0;
    index = 0;
    return m_statusFeets[0];
}

int CTerminalBoardElem::UpdateOutputSocket(Sock* socket) {
    if (!socket || !socket->IsLinkState1() || (m_activeTest && socket->GetColorIndex() == 0)) return 0;
    return UpdateUnitOutput(*this, socket);
}

int CTerminalBoardElem::IsControlTerminal(int index) {
    // This comes before the lookup, so such a board answers 1 for an index without a terminal too.
    if (m_everyControl) return 1;
    const Sock* s = GetSocket(index);
    if (!s) return 0;
    for (const char* name : {"P24", "M", "X3", "X4", "X5", "X10", "X100", "X101"})
        if (Named(s->GetNameRef(), name)) return 1;
    return 0;
}

void CTerminalBoardElem::ResetState() {
    // Only the link that was read is forgotten; the bound m_sset stays, and the next
    // ReadConnectorLink can fill both fields again.
    m_connectorName.clear();
    m_linkedElement = -1;
}

Sock* CTerminalBoardElem::FindTerminal(const std::string& name) const {
    for (Sock* s : GetSockets())
        if (Named(s->GetNameRef(), name.c_str())) return s;
    return nullptr;
}

Sock* CTerminalBoardElem::GetCablePartnerSocket() const {
    if (!m_sset) return nullptr;
    for (CEDevicePLine* w : m_sset->GetWires()) {
        if (!w || !w->IsCable() || !w->IsIntact()) continue;
        std::vector<Sock*> far;
        w->GetOppositeSockets(far, m_sset);
        // The first intact cable decides: if it does not end in exactly one terminal the answer is
        // null, and later cables are not tried.
        return far.size() == 1 ? far.front() : nullptr;
    }
    return nullptr;
}

CLibElem* CTerminalBoardElem::GetConnectorPartnerElement() const {
    for (Sock* s : GetSockets()) {
        if (!s->IsConnector()) continue;
        // The first connector in the list settles the answer; when it has no single intact wire,
        // the remaining connectors are not searched.
        if (s->GetWireCount() != 1 || !s->GetWire(0)->IsIntact()) return nullptr;
        std::vector<Sock*> far;
        s->GetWire(0)->GetOppositeSockets(far, s);
        return far.empty() || !far.front() ? nullptr : far.front()->GetOwner();
    }
    return nullptr;
}

Sock* CTerminalBoardElem::ReadConnectorLink(bool needPinSlot, bool needNet) {
    // Both fields are cleared before any test, so each failure leaves an empty name and -1.
    // CCE5xTerminalBoard::UpdatePowerState relies on this instead of on the returned terminal.
    m_connectorName.clear();
    m_linkedElement = -1;
    const Sock* sset = m_sset;
    if (!sset || sset->GetWireCount() != 1) return nullptr;
    if (needPinSlot && sset->GetPinSlot(0) < 0) return nullptr;
    if (needNet && sset->GetNetId() < 0) return nullptr;
    const CEDevicePLine* w = sset->GetWire(0);
    // A broken cable links nothing.
    if (!w || !w->IsIntact()) return nullptr;
    std::vector<Sock*> far;
    w->GetOppositeSockets(far, sset);
    if (far.size() != 1 || !far.front()) return nullptr;
    m_connectorName = far.front()->GetName();
    m_linkedElement = far.front()->GetOwnerElem();
    return far.front();
}

// ---- FX-50BB-F ---------------------------------------------------------------------------------

void CEDeviceSinBridgeFX_50BB_F::Simulate() {
    for (Sock* s : GetSockets()) {
        const std::string& name = s->GetNameRef();
        if (Named(name, "SSet")) {
            m_sset = s;
            continue;
        }
        // A14 is the board's 0 V return, never a signal pin.
        if (Named(name, "A14")) continue;
        for (int n = 1; n <= 25; ++n) {
            if (Named(name, PinName('A', n).c_str())) {
                // Pin numbers start at 1 and the arrays at 0: "A01" goes to m_a[0], "B25" to
                // m_b[24].
                m_a[n - 1] = s;
                break;
            }
            if (Named(name, PinName('B', n).c_str())) {
                m_b[n - 1] = s;
                break;
            }
        }
    }
}

void CEDeviceSinBridgeFX_50BB_F::UpdatePowerState() {
    m_powered = 0;
    // Only the mould branch below can set this again. Behind an ME1 board the pins can have power,
    // but neither ExchangeFanucSignals nor SetOutputPin moves a bit. Without a partner both casts
    // give null and the board stays unpowered.
    m_systemLinked = 0;
    // The connector units mark the board's pin slots only now and then: the cable decides.
    const Sock* far = ReadConnectorLink(false, false);
    CLibElem* owner = far ? far->GetOwner() : nullptr;
    if (auto* me1 = dynamic_cast<CEDeviceIOBoardFanucME1*>(owner)) {
        m_powered = me1->IsLinkedToSystem() && IsFanucPowerOn() ? 1 : 0;
    } else if (auto* mould = dynamic_cast<CEDeviceIOFanucMould*>(owner)) {
        m_powered = mould->IsPowered() ? 1 : 0;
        if (m_powered) m_systemLinked = mould->IsLinkedToSystem();
    }
    if (m_powered && m_systemLinked) ExchangeFanucSignals();
}

int CEDeviceSinBridgeFX_50BB_F::ExchangeFanucSignals() {
    if (!m_powered) return 0;
    const int number = GetEID();
    // Indexes are one below the pin numbers: m_a[1] is A02 and m_a[11] is A12. An input is active
    // at 0 V, so a wired pin at 0 V gives 1 and one at 24 V gives 0; pins without wires are not
    // reported.
    Sock* const inputs[] = {m_a[1], m_b[1], m_a[2], m_b[2], m_a[3], m_a[4], m_a[5],
                            m_a[6], m_a[7], m_a[8], m_a[9], m_a[10], m_a[11]};
    for (Sock* pin : inputs) {
        if (!pin || !pin->HasWires()) continue;
        // No value (kNone) is far from 0 V: the bit is 0.
        SetFanucInputFromLab(number, pin->GetName(), std::fabs(pin->GetRatedValue()) < 1.0 ? 1 : 0);
    }
    for (Sock* const* side : {m_a, m_b})
        for (int i = 14; i <= 22; ++i) {
            Sock* pin = side[i];
            if (!pin) continue;
            const double u = pin->GetRatedValue();
            if (GetFanucOutputForLab(number, pin->GetName())) {
                // A pin is written only when it is not yet at its level: with the bit on, 0 V is
                // raised to 24 V, while 23.5 V is left as it is.
                if (std::fabs(u - 24.0) >= 1.0) DriveHigh(pin);
            } else if (std::fabs(u) >= 1.0) {
                Release(pin);
            }
        }
    // One refresh after all pins, so the controller sees the whole set of inputs together.
    RefreshControllerFromLab();
    return 1;
}

void CEDeviceSinBridgeFX_50BB_F::SetOutputPin(const std::string& name, int on) {
    if (!m_systemLinked || !m_powered) return;
    for (int i = 0; i < 25; ++i) {
        Sock* pin = m_a[i] && Named(m_a[i]->GetNameRef(), name.c_str()) ? m_a[i]
                    : m_b[i] && Named(m_b[i]->GetNameRef(), name.c_str()) ? m_b[i]
                                                                          : nullptr;
        if (!pin) continue;
        // Only a pin within 1 V of 0 V or of 24 V is switched. One at any other level, say 12 V,
        // ends the call unchanged.
        const double u = pin->GetRatedValue();
        if (std::fabs(u) < 1.0) {
            if (!on) continue;
            pin->SetColorIndex(1);
            pin->SetLevelValue(24.0);
            pin->SetState(0);
            return;
        }
        if (std::fabs(u - 24.0) < 1.0) {
            if (on == 1) continue;
            Release(pin);
        }
        return;
    }
}

// ---- HC5301-8 ----------------------------------------------------------------------------------

void CEDeviceSinBridgeHC5301_8::Simulate() {
    // The order has to match k24V1, k24V2, kGND1 and kGND2, which UpdatePowerState uses as
    // indexes.
    static const char* const kSupply[kTermCount] = {"24V1", "24V2", "GND1", "GND2"};
    for (Sock* s : GetSockets()) {
        const std::string& name = s->GetNameRef();
        bool bound = BindNamed(s, kSupply, m_supply, m_sset);
        for (int k = 0; k < 20 && !bound; ++k) {
            // These numbers have no leading zero: "N0" to "N19" and "P0" to "P19", unlike the pins
            // of the FX-50BB-F.
            if (Named(name, ("N" + std::to_string(k)).c_str())) m_n[k] = s, bound = true;
            else if (Named(name, ("P" + std::to_string(k)).c_str())) m_p[k] = s, bound = true;
        }
    }
}

int CEDeviceSinBridgeHC5301_8::GetConnectorPartner(int& element, std::string& connector) const {
    return HncConnectorPartner(m_sset, element, connector);
}

void CEDeviceSinBridgeHC5301_8::UpdatePowerState() {
    m_powered = IsHncBoardSupplied(m_supply[k24V1], m_supply[k24V2], m_supply[kGND1], m_supply[kGND2]) ? 1 : 0;
    // Inputs travel only while the board is supplied; without supply nothing is sent to the
    // controller.
    if (m_powered) PassInputsToHnc();
}

int CEDeviceSinBridgeHC5301_8::PassInputsToHnc() {
    int element = -1;
    std::string connector;
    if (!GetConnectorPartner(element, connector)) return 0;
    for (int k = 0; k < 20; ++k) {
        const bool n = m_n[k] && m_n[k]->HasWires(), p = m_p[k] && m_p[k]->HasWires();
        // An input counts when exactly one of its two pins is wired. With wires on N3 alone, N3's
        // voltage is passed under its own name; with wires on both N3 and P3, or on neither, input
        // 3 is skipped.
        if (n == p) continue;
        const Sock* pin = n ? m_n[k] : m_p[k];
        // A wired pin that carries nothing is an open input: 0 V, not the no-value mark.
        const double u = pin->GetRatedValue() == kNone ? 0.0 : pin->GetRatedValue();
        SetHncInputFromLab(element, connector, pin->GetName(), u);
    }
    RefreshControllerFromLab();
    return 1;
}

// ---- HC5301-9 ----------------------------------------------------------------------------------

void CEDeviceSinBridgeHC5301_9::Simulate() {
    static const char* const kNames[kTermCount] = {"24V1", "24V2", "GND1", "GND2", "ES1", "ES3", "OT1", "OT2"};
    for (Sock* s : GetSockets()) {
        const std::string& name = s->GetNameRef();
        // Skipping empty names here is what allows name[0] to be read below.
        if (BindNamed(s, kNames, m_terms, m_sset) || name.empty()) continue;
        const char c = char(toupper(static_cast<unsigned char>(name[0])));
        // Outputs stay passive until the poll drives them.
        if (c == 'N' || c == 'P') s->SetColorIndex(0);
    }
}

int CEDeviceSinBridgeHC5301_9::GetConnectorPartner(int& element, std::string& connector) const {
    return HncConnectorPartner(m_sset, element, connector);
}

void CEDeviceSinBridgeHC5301_9::UpdatePowerState() {
    m_powered = IsHncBoardSupplied(m_terms[k24V1], m_terms[k24V2], m_terms[kGND1], m_terms[kGND2]) ? 1 : 0;
    if (m_powered) PollOutputs();
}

void CEDeviceSinBridgeHC5301_9::PollOutputs() {
    int element = -1;
    std::string connector;
    if (!GetConnectorPartner(element, connector)) return;
    for (Sock* s : GetSockets()) {
        if (!IsHncOutputName(s->GetNameRef())) continue;
        int bit = 0;
        // This case comes before the state test, so a pin without a controller output also loses a
        // level set through SetOutputTerminal. Its state returns to 0, and the poll can drive it
        // once an output exists.
        if (!GetHncOutputForLab(connector, element, s->GetName(), bit)) {
            s->SetColorIndex(0);
            s->SetState(0);
            s->SetLevelValue(0.0);
            continue;
        }
        // Set by the unit directly: the poll keeps out.
        if (s->GetState() != 0) continue;
        // Every pin follows its bit, also one that sits at the other level already.
        const double level = bit ? 24.0 : 0.0;
        if (s->GetColorIndex() == 0) s->SetColorIndex(1);
        // Both the pin's own level and its rated value are compared. A difference in either one
        // leads to a write, and a pin already right in both is not written again.
        if (std::fabs(s->GetLevel(0) - level) > 0.001 || std::fabs(s->GetRatedValue() - level) > 0.001) s->SetLevelValue(level);
        s->SetState(0);
    }
}

int CEDeviceSinBridgeHC5301_9::SetOutputTerminal(const std::string& name, double volts) {
    int element = -1;
    std::string connector;
    if (!GetConnectorPartner(element, connector)) return 0;
    Sock* s = FindTerminal(name);
    // 1 is returned only for a real change. A terminal already at `volts` keeps its state, and so
    // remains under the poll if it was before.
    if (!s || std::fabs(s->GetRatedValue() - volts) < 0.001) return 0;
    // A negative voltage releases the terminal: -1 gives colour 0 and 0 V, while 24 gives colour 1
    // and 24 V.
    if (volts < 0) {
        s->SetColorIndex(0);
        s->SetLevelValue(0.0);
    } else {
        s->SetColorIndex(1);
        s->SetLevelValue(volts);
    }
    // State 1 makes PollOutputs pass over this terminal as long as the controller has an output
    // for it.
    s->SetState(1);
    return 1;
}

// ---- Halden, TRAUB -----------------------------------------------------------------------------

void CCE5xTerminalBoard::Simulate() {
    // The order has to match kSSet, kB01, kA01, kB14 and kA14.
    static const char* const kNames[kTermCount] = {"SSet", "B01", "A01", "B14", "A14"};
    for (Sock* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (Named(s->GetNameRef(), kNames[i])) m_terms[i] = s;
    // The shared link functions look at m_sset, not at m_terms, so it has to be set here even when
    // the board reports nothing.
    m_sset = m_terms[kSSet];
    if (!m_reportMissing) return;
    // The loop ends at the first missing terminal, so several missing ones still give one message.
    for (const Sock* t : m_terms) {
        if (t) continue;
        // While a lab is read, the lab shows the text once after the read.
        if (CLabModelServices* lab = CLabModelServices::Active())
            lab->ShowDeviceMessage(g_LangMain.GetValueNoMark("LABMODEL", "TRAUBTERMINALS"));
        return;
    }
}

void CCE5xTerminalBoard::UpdatePowerState() {
    m_powered = 0;
    // A terminal without a net counts as not linked here, which the FX-50BB-F does not ask for.
    ReadConnectorLink(false, true);
    if (m_connectorName.empty() || m_linkedElement < 0) return;
    // The terminals go in as A01, B01, A14, B14, which is not their order in m_terms, hence the
    // access by name.
    m_powered = IsCE5xBoardSupplied(m_connectorName, m_terms[kA01], m_terms[kB01], m_terms[kA14], m_terms[kB14]) ? 1 : 0;
}

bool RegisterIOTerminalBoards() {
    bool ok = RegisterPlainDevice<CEDeviceSinBridgeFX_50BB_F>("CEDeviceSinBridgeFX_50BB_F");
    // Each call stands before `&& ok`, so every board is registered even after one has failed.
    ok = RegisterPlainDevice<CEDeviceSinBridgeHC5301_8>("CEDeviceSinBridgeHC5301_8") && ok;
    ok = RegisterPlainDevice<CEDeviceSinBridgeHC5301_9>("CEDeviceSinBridgeHC5301_9") && ok;
    ok = RegisterPlainDevice<CEDeviceSinBridgeSolvane_1>("CEDeviceSinBridgeSolvane_1") && ok;
    ok = RegisterPlainDevice<CEDeviceSinBridgeTRAUB_TRZJ1_50>("CEDeviceSinBridgeTRAUB_TRZJ1_50") && ok;
    return ok;
}
