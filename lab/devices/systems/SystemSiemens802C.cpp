/*
 * Ties a SINUMERIK controller unit to its window, its supply and its axis and spindle terminals,
 * and registers this group of lab devices. Simulate fills m_terms by name, and the queries read
 * wiring state from those sockets, mostly as net ids or a match with the expected link. Ownership
 * of the window is asked from the window itself. Controller data read from a lab file waits in
 * m_pendingData until this unit has the window.
 */
#include "lab/devices/systems/SystemSiemens802C.h"

#include "lab/devices/systems/FanucBiSv20.h"
#include "lab/devices/systems/FanucBiSvsp20.h"
#include "lab/devices/systems/FanucIOBoardME1.h"
#include "lab/devices/systems/FanucIOUnits.h"
#include "lab/devices/systems/FanucOperatorPanels.h"
#include "lab/devices/systems/FanucServoAmplifier.h"
#include "lab/devices/systems/FanucServoMotor.h"
#include "lab/devices/systems/FanucTerminalBoards.h"
#include "lab/devices/systems/FanucSpindleMotor.h"
#include "lab/devices/systems/IOTerminalBoards.h"
#include "lab/devices/systems/SystemBoards.h"
#include "lab/devices/systems/SystemFanuc0iMate.h"
#include "lab/devices/systems/SystemHNC21T.h"
#include "lab/devices/systems/SystemUnitSupply.h"

#include "common/AppGlobals.h"
#include "lab/core/LabModelServices.h"
#include "lab/core/LabShell.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <strings.h>

#include <memory>

namespace {

// Simulate stores a socket in m_terms under its index here, so this order must match the terminal
// enum. X3, X4, X5 and the three X7 outputs must stay consecutive in X, Y, Z order, because the
// axis methods add 0, 1 or 2 to the first of each.
const char* const kTermNames[] = {"P24",  "M",    "X3",      "X4",      "X5",      "X10",     "X100",
                                  "X101", "X200", "X7.XOUT", "X7.YOUT", "X7.ZOUT", "X7.4.56", "X7.4.14"};

// The FANUC units take the machine kind of their type (MC 6, MD 7, TC 4, TD 5).
template <class T>
bool RegisterByKind(const char* className) {
    // The kind is read from the device type at each creation, so one class can serve several unit
    // types.
    return CLabDeviceRegistry::Register(className, [](const tag_LabDeviceType& type) { return std::make_unique<T>(type.machineKind); });
}

CLabControllerWindow* Panel() { return CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S); }

}  // namespace

CEDeviceSystemSIEMENS802C::CEDeviceSystemSIEMENS802C() {
    m_hasPanel = 1;
    m_isSystem = 1;
}

CEDeviceSystemSIEMENS802C::~CEDeviceSystemSIEMENS802C() {
    for (auto*& t : m_terms) t = nullptr;
    // When another unit has taken the window over, OwnedPanel is null and the window stays
    // untouched.
    if (CLabControllerWindow* panel = OwnedPanel()) {
        panel->SetPower(0);
        panel->Hide();
        panel->SetOwnerDevice(nullptr);
    }
}

CLabControllerWindow* CEDeviceSystemSIEMENS802C::OwnedPanel() const {
    CLabControllerWindow* panel = Panel();
    // The window's own element pointer decides, so the answer changes as soon as another unit
    // becomes its owner.
    return panel && panel->GetSystemElement() == this ? panel : nullptr;
}

void CEDeviceSystemSIEMENS802C::OpenPanel() {
    SetCurrentMachineKind(1);
    CLabControllerWindow* panel = CLabControllerWindow::GetOrCreate(CLabControllerWindow::kSiemens802S);
    // The factory may set its own kind; the unit is an 802C machine whatever its type string.
    SetCurrentMachineKind(1);
    if (!panel) return;
    // Only an accepted unit gets here, and a lab holds one: it takes the window over also from
    // the unit of a lab being replaced, which goes after the new one is accepted.
    panel->SetOwnerDevice(nullptr);
    panel->SetOwnerDevice(this);
    // Must follow the ownership change only in that the window now serves this unit; data already
    // handed over is not loaded again.
    m_pendingData.HandTo(panel);
    panel->Hide();
}

bool CEDeviceSystemSIEMENS802C::ShowPanel() {
    // The user may have closed (and so destroyed) the window since the unit was placed.
    if (!Panel()) OpenPanel();
    CLabControllerWindow* panel = OwnedPanel();
    if (!panel) return false;
    panel->Open();
    return true;
}

void CEDeviceSystemSIEMENS802C::Simulate() {
    // Upper and lower case are equal in the comparison, and the last socket with a given name
    // wins.
    for (CEDeviceLinkSocket* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (strcasecmp(s->GetName().c_str(), kTermNames[i]) == 0) m_terms[i] = s;
}

void CEDeviceSystemSIEMENS802C::UpdatePowerState() {
    // Starts from unpowered, so a missing terminal or one not linked as expected leaves 0. The net
    // ids are passed with P24 first and M second.
    m_powered = 0;
    CEDeviceLinkSocket* p24 = m_terms[kP24];
    CEDeviceLinkSocket* m = m_terms[kM];
    if (!p24 || !m || !p24->MatchesExpected() || !m->MatchesExpected()) return;
    const int nets[2] = {p24->GetNetId(), m->GetNetId()};
    m_powered = IsLabCableLinked(nets);
}

int CEDeviceSystemSIEMENS802C::UpdateOutputSocket(CEDeviceLinkSocket* socket) { return UpdateUnitOutput(*this, socket); }

int CEDeviceSystemSIEMENS802C::IsControlTerminal(int index) {
    CEDeviceLinkSocket* s = GetSocket(index);
    // Only a socket in link state 0 qualifies, and then only by name; X200 and the X7 outputs give
    // 0.
    if (!s || !s->IsLinkState0()) return 0;
    for (const char* name : {"P24", "M", "X3", "X4", "X5", "X10", "X100", "X101"})
        if (strcasecmp(s->GetName().c_str(), name) == 0) return 1;
    return 0;
}

int CEDeviceSystemSIEMENS802C::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    // A unit being read gets its panel only when its lab is taken over; the unit always ends
    // at kind 1.
    m_pendingData.Keep(section, file);
    // Without a window of its own the unit keeps the data pending for OpenPanel.
    m_pendingData.HandTo(OwnedPanel());
    return 1;
}

int CEDeviceSystemSIEMENS802C::WriteData(const std::string& section, CIniFile& file) {
    if (!CLibElem::WriteData(section, file)) return 0;
    // The unit's panel holds its lab's data even while another controller's screen has changed
    // the machine kind.
    if (CLabControllerWindow* panel = GetCurrentMachineKind() == 1 ? Panel() : OwnedPanel())
        panel->SaveControllerData(section, file);
    return 1;
}

// Sets the analog spindle output and spreads it through the wiring. Direction 0 gives 0 V, and so
// does a missing window or one that supplies no speeds. Returns 0 only when the spindle terminal
// is not bound.
int CEDeviceSystemSIEMENS802C::DriveSpindleOutput(int direction) {
    CEDeviceLinkSocket* out = m_terms[kSpindle];
    if (!out) return 0;
    double level = 0.0;
    if (direction != 0) {
        CLabControllerWindow* panel = Panel();
        int mode = 0;
        // The output goes negative only for direction 2 in polarity mode 2. The polarity call has
        // to come before the test of mode, since it fills it in.
        const double fullScale = panel && panel->GetSpindleOutputPolarity(mode) && mode == 2 && direction == 2 ? -10.0 : 10.0;
        double actual = 0.0, maximum = 0.0;
        if (panel && panel->GetSpindleOutputSpeeds(actual, maximum))
            level = actual < maximum ? fullScale * actual / maximum : fullScale;
    }
    out->SetLevelValue(level);
    PropagateSocket(out, 0, 1);
    return 1;
}

int CEDeviceSystemSIEMENS802C::GetX100X101State() const {
    if (!m_terms[kX100] || !m_terms[kX101]) return -1;
    const bool a = m_terms[kX100]->MatchesExpected(), b = m_terms[kX101]->MatchesExpected();
    // Encodes which cables are linked as expected: 2 for both, 1 for X101 alone, 0 for X100 alone,
    // -1 for neither. Since 0 is a valid partial state, callers must not read it as failure.
    return a && b ? 2 : b ? 1 : a ? 0 : -1;
}

int CEDeviceSystemSIEMENS802C::IsX200PairLinked(int terminalId, int netA, int netB) const {
    const CEDeviceLinkSocket *x100 = m_terms[kX100], *x101 = m_terms[kX101], *x200 = m_terms[kX200];
    if (!x100 || !x101 || !x200 || x200->GetId() != terminalId) return 0;
    const int a = x100->GetNetId(), b = x101->GetNetId();
    // The two nets may be given in either order. X200 serves only to confirm the terminal id; its
    // own net is not compared.
    return (a == netA && b == netB) || (a == netB && b == netA) ? 1 : 0;
}

int CEDeviceSystemSIEMENS802C::GetAxisTerminals(int outputs[3], int drives[3], int driveNets[3]) const {
    // All six terminals are checked before anything is written, so a return of 0 leaves the
    // caller's arrays unchanged.
    for (int k = 0; k < 3; ++k)
        if (!m_terms[kXOut + k] || !m_terms[kX3 + k]) return 0;
    for (int k = 0; k < 3; ++k) {
        outputs[k] = m_terms[kXOut + k]->GetId();
        drives[k] = m_terms[kX3 + k]->GetId();
        driveNets[k] = m_terms[kX3 + k]->GetNetId();
    }
    return 1;
}

// Finds the element wired to an axis connector. For "Y", k is 1, so X4 and X7.YOUT are examined
// and the element that owns X4's net is returned. Letters are case-sensitive, and -1 stands for an
// unknown axis, an unbound terminal or unexpected wiring.
int CEDeviceSystemSIEMENS802C::GetAxisElementIndex(const std::string& letter) const {
    int k = -1;
    if (letter == "X") k = 0;
    else if (letter == "Y") k = 1;
    else if (letter == "Z") k = 2;
    if (k < 0) return -1;
    const CEDeviceLinkSocket *drive = m_terms[kX3 + k], *output = m_terms[kXOut + k];
    if (!drive || !output) return -1;
    // Outside the exam screen a second wire on either terminal makes the axis invalid; on the exam
    // screen this count is not applied.
    if (!CLabShell::Get().IsExamScreen() && (output->GetWireCount() > 1 || drive->GetWireCount() >= 2)) return -1;
    if (!drive->MatchesExpected()) return -1;
    return FindElementIdBySocketId(drive->GetNetId());
}

int CEDeviceSystemSIEMENS802C::GetAxisDriveEid(const std::string& letter) const { return GetAxisElementIndex(letter); }

int CEDeviceSystemSIEMENS802C::IsAxisConnectorWired(CEDeviceLinkSocket* connector) const {
    // The owner test rejects a connector of another element, even one that is correctly linked
    // itself.
    return connector && connector->GetOwner() == this && connector->MatchesExpected() ? 1 : 0;
}

int CEDeviceSystemSIEMENS802C::IsAxisInputOk(const std::string& name) const {
    // Accepts X3, X4 or X5 in either case; other names give 0.
    for (int k = 0; k < 3; ++k)
        if (strcasecmp(name.c_str(), kTermNames[kX3 + k]) == 0) return m_terms[kX3 + k] && m_terms[kX3 + k]->MatchesExpected() ? 1 : 0;
    return 0;
}

bool RegisterSystemLabDevices() {
    bool ok = RegisterPlainDevice<CEDeviceSystemSIEMENS802C>("CEDeviceSystemSIEMENS802C");
    // The registration call stands left of && so that it runs even when an earlier one failed.
    // With the operands swapped, one failure would leave the remaining devices unregistered. The
    // result is true only if all succeeded.
    ok = RegisterByKind<CEDeviceSystemFanuc0iMateMC>("CEDeviceSystemFanuc0iMateMC") && ok;
    ok = RegisterByKind<CEDeviceSystemFanuc0iMateTC>("CEDeviceSystemFanuc0iMateTC") && ok;
    ok = RegisterPlainDevice<CEDeviceSystemHNC21T>("CEDeviceSystemHNC21T") && ok;
    ok = RegisterPlainDevice<CEDeviceRelayTS_40>("CEDeviceRelayTS_40") && ok;
    ok = RegisterPlainDevice<CEDeviceSinBridgeSolvane_HB217121>("CEDeviceSinBridgeSolvane_HB217121") && ok;
    ok = RegisterFanucIOUnits() && ok;
    ok = RegisterFanucServoMotor() && ok;
    ok = RegisterFanucServoAmplifier() && ok;
    ok = RegisterFanucOperatorPanels() && ok;
    ok = RegisterFanucBiSvsp20() && ok;
    ok = RegisterFanucBiSv20() && ok;
    ok = RegisterFanucSpindleMotor() && ok;
    ok = RegisterFanucIOBoardME1() && ok;
    ok = RegisterIOTerminalBoards() && ok;
    ok = RegisterFanucTerminalBoards() && ok;
    return ok;
}
