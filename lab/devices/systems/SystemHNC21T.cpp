/*
 * Connects a lathe controller unit with its window and lets that window switch outputs on a board
 * in the cabinet. Simulate binds the XS sockets, and the XS1 cable alone decides m_powered. A
 * switching request finds the connector by name, follows its one wire to the board and sets the
 * named output there. Window ownership goes through m_panel, so a unit that does not own the
 * window leaves it alone on destruction.
 */
#include "lab/devices/systems/SystemHNC21T.h"
#include "lab/devices/systems/SystemUnitSupply.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/core/LabModelServices.h"
#include "lab/model/LabDeviceRoles.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

#include <vector>

namespace {

using Sock = CEDeviceLinkSocket;

// The position in this table is the slot in m_terms. XS1 must stay at index 15 to agree with kXS1,
// and the table must hold kTermCount names.
const char* const kNames[] = {"XS3",  "XS9",  "XS8",  "XS30", "XS31", "XS32", "XS33", "XS34",
                              "XS35", "XS10", "XS11", "XS12", "XS20", "XS21", "XS22", "XS1"};

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }

}  // namespace

CEDeviceSystemHNC21T::CEDeviceSystemHNC21T() {
    m_hasPanel = 1;
    m_isSystem = 1;
}

CEDeviceSystemHNC21T::~CEDeviceSystemHNC21T() {
    for (auto*& t : m_terms) t = nullptr;
    m_panel.Release(this);
}

void CEDeviceSystemHNC21T::OpenPanel() {
    SetCurrentMachineKind(8);
    // Asked before Take, which would create the window; only a window made just now is switched
    // off below, while an existing one keeps its power state.
    const bool made = m_panel.Window() == nullptr;
    CLabControllerWindow* panel = m_panel.Take(this);
    if (!panel) return;
    if (made) panel->SetPower(0);
    panel->Hide();
}

bool CEDeviceSystemHNC21T::ShowPanel() { return m_panel.Show(this); }

void CEDeviceSystemHNC21T::Simulate() {
    for (Sock* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (Named(s->GetNameRef(), kNames[i])) m_terms[i] = s;
    for (const Sock* t : m_terms) {
        // Returning after the first gap keeps it to one message per call, however many terminals
        // are missing.
        if (t) continue;
        // While a lab is read, the lab shows the text once after the read.
        if (CLabModelServices* lab = CLabModelServices::Active())
            lab->ShowDeviceMessage(g_LangMain.GetValueNoMark("LABMODEL", "HNC21TSOCKETS"));
        return;
    }
}

void CEDeviceSystemHNC21T::UpdatePowerState() {
    m_powered = m_terms[kXS1] && IsConnectorPinLinked(m_terms[kXS1]) ? 1 : 0;
}

int CEDeviceSystemHNC21T::TraceConnectorPins(Sock* from, Sock* socket, CEDevicePLine* cable, int clear, int) {
    // Supply tracing applies to XS1 alone; every other socket reports 0.
    return socket && socket == m_terms[kXS1] ? TraceSupplyPins(from, socket, cable, clear) : 0;
}

int CEDeviceSystemHNC21T::UpdateOutputSocket(Sock* socket) { return UpdateUnitOutput(*this, socket); }

int CEDeviceSystemHNC21T::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    // The HNC-21T keeps no controller data in the lab file.
    return CLibElem::ReadData(section, file, error);
}

int CEDeviceSystemHNC21T::WriteData(const std::string& section, CIniFile& file) {
    return CLibElem::WriteData(section, file);
}

// Switches an output rather than just testing a link. With connector "XS20" and on = 1, the board
// at the far end is asked to set boardTerminal to 24.0 V; with on = 0 it is 0.0 V. The result is 1
// only when the board accepts the terminal name.
int CEDeviceSystemHNC21T::IsConnectorLinked(const std::string& connector, const std::string& boardTerminal, int on) {
    const bool output = Named(connector, "XS20") || Named(connector, "XS21");
    for (Sock* s : GetSockets()) {
        if (!Named(s->GetNameRef(), connector.c_str())) continue;
        // The path must be unambiguous: no wire or more than one ends the search with 0.
        if (s->GetWireCount() != 1) return 0;
        const CEDevicePLine* w = s->GetWire(0);
        std::vector<Sock*> far;
        if (w) w->GetOppositeSockets(far, s);
        // A plain wire has one opposite socket, which replaces the collected list; it may be null,
        // hence the check of front() below.
        if (w && !w->IsCable()) far = {w->FindOppositeSocket(s)};
        if (far.size() != 1 || !far.front() || !far.front()->GetOwner()) return 0;
        CLibElem* board = far.front()->GetOwner();
        if (output && IsDeviceClass(*board, "CEDeviceSinBridgeHC5301_9"))
            if (auto* outputs = dynamic_cast<ILabHncOutputBoard*>(board))
                if (outputs->SetOutputTerminal(boardTerminal, on ? 24.0 : 0.0)) return 1;
    }
    return 0;
}

int CEDeviceSystemHNC21T::GetConnectorIndex(int terminalId) const {
    const Sock* s = FindSocketById(terminalId);
    if (!s) return -1;
    if (Named(s->GetNameRef(), "XS30")) return 0;
    if (Named(s->GetNameRef(), "XS31")) return 2;
    return -1;
}

std::string CEDeviceSystemHNC21T::GetSocketNameById(int terminalId) const {
    const Sock* s = FindSocketById(terminalId);
    return s ? s->GetName() : std::string();
}
