/*
 * Models servo drives whose outputs depend on mains, I/O supply, a parameter, the axis state and
 * an optional keypad. Simulate binds the terminals, each drive type judges its own mains in
 * UpdatePowerState, and PreparePower gathers the remaining conditions that UpdateOutputSocket
 * combines. UpdateIndicator then chooses the alarm code from the evaluated wiring and shows it on
 * the keypad. The keypad is created on demand, shares the drive's parameter table and calls back
 * into the drive when its jog changes.
 */
#include "lab/devices/axes/ServoDrivesTSDA.h"

#include "common/IniFile.h"
#include "lab/core/LabModelServices.h"
#include "lab/devices/axes/ServoDriveCheck.h"
#include "lab/devices/axes/TecoTsdaKeypad.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabSinumerikPlc.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>
#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;

// Indexed by Term, in which V stands before U; both lists must change together.
const char* const kTermNames[] = {"CN1.INX7", "CN1.OUT", "R", "S", "T", "CN1.0V", "CN1.24V", "CN2", "V", "U", "W", "FG"};

constexpr double kEqual = 0.0001;

bool Differ(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) != 0; }

bool Named(const Sock* s, const char* name) { return strcasecmp(s->GetNameRef().c_str(), name) == 0; }

}  // namespace

CTecoServoDrive::CTecoServoDrive(const char* className, const char* param, bool threePhase)
    : m_className(className), m_param(param), m_threePhase(threePhase) {}

// Defined here because unique_ptr needs the complete CTecoTsdaKeypad type to delete it, and the
// header only declares that type.
CTecoServoDrive::~CTecoServoDrive() {
    // The window refers to the keypad.
    m_window.reset();
}

namespace {

CTecoServoDrive::WindowMaker& Maker() {
    // One maker serves all drives. As a local static it is built on first use, so it can be
    // installed during static initialization of another source file.
    static CTecoServoDrive::WindowMaker maker;
    return maker;
}

}  // namespace

void CTecoServoDrive::SetWindowMaker(WindowMaker maker) { Maker() = std::move(maker); }

CTecoTsdaKeypad& CTecoServoDrive::OpenKeypad() {
    if (!m_keypad) {
        m_keypad = std::make_unique<CTecoTsdaKeypad>();
        // The maker is asked only when the keypad is created, so one installed later gives no
        // window to a drive whose keypad already exists.
        if (Maker()) m_window = Maker()(*m_keypad);
        // The keypad gets a pointer to m_params and a handler holding this; both stay valid
        // because the drive owns the keypad and m_params is declared before it.
        m_keypad->SetParamTable(&m_params);
        m_keypad->SetJogHandler([this] { OnKeypadJog(); });
    }
    RefreshKeypad();
    return *m_keypad;
}

bool CTecoServoDrive::ShowKeypadAt(int x, int y) {
    OpenKeypad();
    if (m_window) m_window->ShowAt(x, y);
    return true;
}

void CTecoServoDrive::RefreshKeypad() {
    if (!m_keypad) return;
    m_keypad->SetServoOn(m_powered && IsWorking() ? 1 : 0);
    m_keypad->SetDisplayText(m_alarm);
    // Comes last, so that the window redraws with the servo state and text just set.
    if (m_window) m_window->Refresh();
}

void CTecoServoDrive::OnKeypadJog() {
    CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    if (!model) return;
    const int still[3] = {0, 0, 0};
    // Passes zeros for the three axes, so this update brings no controller movement of its own.
    model->UpdateServoMotors(still);
    // A jog that ended stops the motor also while the controller does not drive the axes.
    if (m_keypad && m_keypad->GetJogDirection() == 0)
        for (const CMotorServoPeer& peer : model->GetServoPeers())
            if (peer.drive == this) model->SetMotorRunState(peer.motor, 0);
    // Follows the stop above, so that the flag reflects a motor that has just been halted.
    model->UpdateRunningFlag();
    RedrawActiveLabView();
}

int CTecoServoDrive::RunPassHook(int, int& modified) {
    SetServoOn(1);
    // Only ever set, never cleared, so a change already marked by the caller survives.
    if (m_keypad && m_keypad->IsPanelChanged()) modified = 1;
    return 0;
}

void CTecoServoDrive::Simulate() {
    for (Sock* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if ((i != kT || m_threePhase) && Named(s, kTermNames[i])) m_terms[i] = s;
}

void CTecoServoDrive::CheckTerminalPairs() { servo_drives::CheckDriveTerminalPairs(*this); }

bool CTecoServoDrive::Read(const Sock* s, double& value, std::string& source) {
    // Set before the null test, so a caller that ignores the result still finds -1 and an empty
    // source.
    value = -1.0;
    source.clear();
    if (!s) return false;
    s->GetValue(source, value);
    return value >= 0.0;
}

void CEDeviceServoTSDA15B_TSB301C27H::UpdatePowerState() {
    m_powered = 0;
    double a, b;
    std::string sa, sb;
    if (!Read(m_terms[kR], a, sa) || !Read(m_terms[kS], b, sb)) return;
    if (std::fabs(a - b) < kEqual) {
        // 220 and 220 from two sources give power; from a single source they do not, as no voltage
        // lies between the lines.
        m_powered = std::fabs(a - 220.0) < 20.0 && Differ(sa, sb) ? 1 : 0;
        return;
    }
    // 380 against 0 adds up to 380 and passes; 220 against 0 adds up to 220 and fails.
    m_powered = (a <= 0.0 || b <= 0.0) && std::fabs(a - 220.0) >= 20.0 && std::fabs(b - 220.0) >= 20.0 &&
                        std::fabs(a + b - 380.0) <= 30.0
                    ? 1
                    : 0;
}

void CEDeviceServoTSDA30B_TSB102B27H::UpdatePowerState() {
    m_powered = 0;
    double v[3];
    std::string src[3];
    // Relies on kR, kS and kT being adjacent in Term.
    for (int i = 0; i < 3; ++i)
        if (!m_terms[kR + i]) return;
    for (int i = 0; i < 3; ++i) Read(m_terms[kR + i], v[i], src[i]);
    // Testing the first value is enough: with 220, -1, 220 the comparison below finds a difference
    // of 221 and leaves the drive unpowered. Three values of -1 would compare equal, hence this
    // test.
    if (v[0] < 0.0) return;
    for (int i = 0; i < 3; ++i) {
        // Wraps round to compare R with S, S with T and T with R, so all three sources must differ
        // from each other.
        const int j = (i + 1) % 3;
        if (std::fabs(v[i] - v[j]) > kEqual || !Differ(src[i], src[j])) return;
    }
    m_powered = 1;
}

void CTecoServoDrive::PreparePower() {
    m_ioSupply = 0;
    const Sock *zero = m_terms[kZeroV], *plus = m_terms[k24V];
    if (zero && plus && zero->MatchesExpected() && plus->MatchesExpected()) {
        const int nets[2] = {zero->GetNetId(), plus->GetNetId()};
        m_ioSupply = IsLabCableLinked(nets) ? 1 : 0;
    }
    // The servo pairing gives the drive the axis of its peer.
    m_axis = -1;
    if (CEDeviceLabModel* model = CEDeviceLabModel::GetActive())
        for (const CMotorServoPeer& peer : model->GetServoPeers())
            if (peer.drive == this) m_axis = peer.axis;
    // Recomputed on each pass, which also ends the block set by RaiseAxisAlarm unless the panel
    // still reports the axis.
    m_axisAlarm = 0;
    // The range check protects the three-element array, as m_axis is -1 without a pairing. Axis 1
    // is over travel when axes[1] holds 1.
    if (m_axis >= 0 && m_axis <= 2)
        if (const ILabSinumerikPlc* panel = ILabSinumerikPlc::Active()) {
            int axes[3];
            panel->GetOverTravelAxes(axes);
            m_axisAlarm = axes[m_axis] == m_axis ? 1 : 0;
        }
    // Judged by the last decimal digit: 20 permits the servo, 21 does not.
    m_servoPermitted = m_params.GetValue(10) % 10 == 0 ? 1 : 0;
}

tag_DriveOutput CTecoServoDrive::MotorOutput() const {
    tag_DriveOutput output;
    // The cast is needed because const checks such as IsMotorLinkComplete build this record, while
    // its drive field takes a non-const pointer.
    output.drive = const_cast<CTecoServoDrive*>(this);
    output.terminals = {m_terms[kU], m_terms[kV], m_terms[kW], m_terms[kFG], m_terms[kCN2]};
    return output;
}

void CTecoServoDrive::GetMotorOutput(tag_DriveOutput& output) { output = MotorOutput(); }

int CTecoServoDrive::IsMotorLinkComplete() const {
    for (Term t : {kCN2, kU, kV, kW, kFG, kInx7})
        if (!m_terms[t]) return 0;
    if (!m_powered) return 0;
    int answer = -2;
    return GetMotorOfDrive(MotorOutput(), answer) && m_terms[kInx7]->MatchesExpected() ? 1 : 0;
}

int CTecoServoDrive::UpdateOutputSocket(Sock* socket) {
    if (!socket->IsLinkState1()) return 0;
    if (!IsWorking()) {
        socket->Reset(0);
        return 0;
    }
    // Feedback outputs follow the motor link alone; the I/O supply, the parameter, the axis alarm
    // and the keypad do not hold them back.
    if (strcasecmp(socket->GetTargetName().c_str(), "feedback") == 0) {
        if (IsMotorLinkComplete()) return socket->Initialize();
        socket->Reset(0);
        return 0;
    }
    // A keypad busy with another item than the jog holds the motor.
    if (m_powered && m_servoPermitted && m_ioSupply && !m_axisAlarm && (!m_keypad || m_keypad->IsRunAllowed()))
        return socket->Initialize();
    if (socket->MatchesExpected()) socket->Reset(0);
    return 0;
}

int CTecoServoDrive::IsControlTerminal(int index) {
    const Sock* s = GetSocket(index);
    if (!s || !s->IsLinkState0()) return 0;
    for (const char* name : {"CN1.24V", "CN1.INX7", "CN1.0V", "CN2", "R", "S", "T"})
        if (Named(s, name)) return 1;
    return 0;
}

void CTecoServoDrive::UpdateAlarmDisplay() {
    // Returning here or on the next test keeps the previous alarm text, since no code has been
    // chosen.
    for (Term t : {kCN2, kU, kV, kW, kFG, kInx7})
        if (!m_terms[t]) return;
    if (!m_powered || !IsWorking()) return;
    std::string code;
    // The first failing condition wins, so a missing INX7 signal shows "15" even when the I/O
    // supply is missing as well.
    if (!m_terms[kInx7]->MatchesExpected()) {
        code = "15";
    } else if (!m_ioSupply) {
        code = "14";
    } else if (m_keypad && !m_keypad->IsRunAllowed()) {
        // The keypad holds the outputs: the motor-side checks wait until it lets them go.
        code = m_alarm;
    } else if (!m_terms[kU]->MatchesExpected() || !m_terms[kV]->MatchesExpected() || !m_terms[kW]->MatchesExpected() ||
               !m_terms[kFG]->MatchesExpected()) {
        code = "11";
    } else {
        int answer = -2;
        static const char* const kByWiring[] = {"05", "10", "11", "14", "15"};
        // The answer indexes the table, so 2 gives "11". An answer outside 0 to 4 leaves the code
        // empty, which clears the display unless "03" is kept.
        if (GetMotorOfDrive(MotorOutput(), answer) && answer >= 0 && answer <= 4) code = kByWiring[answer];
        if (m_alarm == "03") code = "03";
    }
    SetAlarmText(code);
}

void CTecoServoDrive::RaiseAxisAlarm() {
    // The text must be set before the flag: the TSDA30B override of SetAlarmText refuses any text
    // once m_axisAlarm is set, so the reverse order would lose the "03".
    SetAlarmText("03");
    m_axisAlarm = 1;
}

void CTecoServoDrive::SetServoOn(int on) {
    // Can only take power away; switching on leaves the verdict of UpdatePowerState as it is.
    if (!on) m_powered = 0;
}

int CTecoServoDrive::GetJogDirection(int& direction) const {
    direction = m_keypad ? m_keypad->GetJogDirection() : 0;
    // Tells whether a keypad exists, so a direction of 0 with result 1 means an idle keypad and
    // not a missing one.
    return m_keypad ? 1 : 0;
}

int CTecoServoDrive::GetKeypadRunState() const {
    int direction = 0;
    return GetJogDirection(direction) ? direction : 0;
}

void CTecoServoDrive::GetMotorLinkIds(int ids[4], int& encoder) const {
    const Term terms[4] = {kU, kV, kW, kFG};
    for (int i = 0; i < 4; ++i) ids[i] = m_terms[terms[i]] ? m_terms[terms[i]]->GetNetId() : -1;
    encoder = m_terms[kCN2] ? m_terms[kCN2]->GetNetId() : -1;
}

int CTecoServoDrive::IsCommandOutputId(int id, int& inx7Net) const {
    if (!m_terms[kOut] || !m_terms[kInx7]) return 0;
    // Written for any id once both terminals are bound; otherwise the caller's variable is left
    // untouched.
    inx7Net = m_terms[kInx7]->GetNetId();
    return id == m_terms[kOut]->GetId() ? 1 : 0;
}

void CTecoServoDrive::UpdateIndicator(int allOff) {
    // Clears the text directly instead of through SetAlarmText, so even an override that holds on
    // to its text cannot keep it.
    if (allOff) ClearAlarmText();
    else UpdateAlarmDisplay();
    RefreshKeypad();
}

int CTecoServoDrive::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    // Loaded only after the base class has read the section, so a failed read leaves the parameter
    // table unchanged.
    m_params.LoadDriveParamValues(section, file);
    m_section = section;
    m_labFile = file.GetPath();
    return 1;
}

int CTecoServoDrive::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    file.SetValue(section, "PARAM", m_param, true);
    m_params.SaveDriveParamValues(section, file);
    return 1;
}
