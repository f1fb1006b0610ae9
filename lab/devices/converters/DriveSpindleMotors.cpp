/*
 * Turns a drive's output, or a stored spindle command, into a rotor direction, a speed, a hum and
 * an animated picture. Drive-fed motors go from SetSpindle through UpdateFromDrive to SetRun. The
 * GM7103 first finds its sockets in Simulate, judges them in UpdatePowerState, stores a command in
 * RunPassHook and carries it out in ApplyCommand, which also ends in SetRun. SetRun is the one
 * place that changes m_turning, and Draw picks its frames from that field, so a new way to start
 * or stop a motor has to pass through SetRun.
 */
#include "lab/devices/converters/DriveSpindleMotors.h"

#include "common/IniFile.h"
#include "common/GlobalIni.h"
#include "lab/core/LabCheck.h"
#include "lab/core/LabModelServices.h"
#include "lab/devices/loads/LabSound.h"
#include "lab/devices/loads/LoadElem.h"
#include "lab/devices/loads/Motors.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>

using namespace load_devices;

CDriveSpindleMotor::CDriveSpindleMotor(const char* className, Traits traits)
    : m_className(className), m_traits(traits), m_sound(CLabSound::Create(kHumResource)) {}

CDriveSpindleMotor::~CDriveSpindleMotor() = default;

int CDriveSpindleMotor::IsControlTerminal(int index) {
    // The || binds tighter than the ?:, so either condition alone gives 1.
    return m_traits.allTerminalsControl || IsInputNamed(GetSocket(index), {"U", "V", "W"}) ? 1 : 0;
}

// With frequency 25 and reference 50 the speed is 3000 * 25 / 50 = 1500. A reference between -1
// and 1 gives speed 0 instead of a division by a value near zero.
double CDriveSpindleMotor::UpdateFromDrive(int& state, double frequency, double reference) {
    const SupplyResult supply = TestSupply(*this, 0.0001);
    if (!supply.supplied) {
        if (m_traits.correctsState) state = 0;
        SetRun(0, 0);
        return 0;
    }
    const double speed = std::fabs(reference) < 1 ? 0.0 : m_ratedSpeed * frequency / reference;
    // SetRun gets the speed cut to whole revolutions while the caller gets the fraction too. A
    // speed of 0.7 therefore arrives as 0, which stops a motor without runsAtZeroSpeed.
    const int whole = static_cast<int>(speed);
    if (state == 1 || state == 2) {
        // The asked direction is fixed before the state is turned round. State 1 on swapped phases
        // runs the motor at -1 and, if the motor corrects the state, hands 2 back.
        const int asked = state == 1 ? 1 : -1;
        SetRun(supply.positive ? asked : -asked, whole);
        if (!supply.positive && m_traits.correctsState) state = state == 1 ? 2 : 1;
    }
    return speed;
}

void CDriveSpindleMotor::SetSpindle(int& direction, double speed, double value2) {
    // A motor that does not correct the state works on this copy, so the caller's direction stays
    // as it was.
    int copy = direction;
    UpdateFromDrive(m_traits.correctsState ? direction : copy, speed, value2);
}

// Takes the request first, then cancels it if the motor may not run, and only then moves
// m_turning. The previous state is read from m_turning, not m_runDir, because ResetState and
// SetCommand write m_runDir without touching the rotor or the hum.
void CDriveSpindleMotor::SetRun(int direction, int speed) {
    // For a stop request the speed does not matter, so 0 after 0 counts as a repeat at any speed.
    if (m_traits.keepsSameRun && direction == m_runDir && (direction == 0 || speed == m_speed)) return;
    m_runDir = direction;
    m_speed = speed;
    if (!MayRun() || (speed == 0 && !m_traits.runsAtZeroSpeed)) m_runDir = 0;
    const int before = m_turning;
    m_turning = m_runDir;
    if (m_runDir == 0) {
        m_speed = 0;
        if (before != 0) m_sound->Stop();
        SetDisplayState(1);
        SetRunning(0);
        return;
    }
    // The loop starts when the motor starts or reverses, not on every evaluation.
    if (m_turning != before) m_sound->Play(0, true);
    SetRunning(1);
}

void CDriveSpindleMotor::SwitchOff() {
    // Clearing the power flag also keeps a GM7103 stopped if ApplyCommand runs before the next
    // UpdatePowerState.
    m_powered = 0;
    SetRun(0, 0);
}

void CDriveSpindleMotor::Draw(CLabRenderer& renderer) {
    if (!IsFaultFileUploading()) {
        const int state = GetDisplayState();
        // Each draw moves one frame. Forward goes 1, 2, 3, 4 and back to 2; in reverse any frame
        // outside 4 to 6 leads to 5, then 6, 7 and 5 again.
        if (m_turning > 0) SetDisplayState(state >= 4 ? 2 : state + 1);
        else if (m_turning < 0) SetDisplayState((state < 4 || state > 6 ? 4 : state) + 1);
    }
    CLibElem::Draw(renderer);
}

int CDriveSpindleMotor::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    if (m_traits.param) file.GetValue(section, "PARAM");
    return 1;
}

int CDriveSpindleMotor::WriteData(const std::string& section, CIniFile& file) {
    return WriteWithParam(*this, section, file, m_traits.param);
}

// ---- the four motors ---------------------------------------------------------------------------

CEDeviceSpindleMotorYVP112M_1::CEDeviceSpindleMotorYVP112M_1(int connectionFlag)
    : CDriveSpindleMotor("CEDeviceSpindleMotorYVP112M_1", {true, true, false, true, nullptr}),
      m_connectionFlag(connectionFlag) {}

int CEDeviceSpindleMotorYVP112M_1::GetLegalGroup() const { return kLegalSpindleMotor; }

// Calls CLibElem directly; the shared PARAM step would do nothing here, since this motor's param
// is null.
int CEDeviceSpindleMotorYVP112M_1::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    // Missing (or negative): the type string's form stands.
    const int flag = file.GetValueI(section, "B380");
    if (flag >= 0) m_connectionFlag = flag;
    return 1;
}

// Saves under the same key that ReadData uses, so the connection flag survives a save and reload.
int CEDeviceSpindleMotorYVP112M_1::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    file.SetValue(section, "B380", std::to_string(m_connectionFlag), true);
    return 1;
}

// With the first two flags false, the caller's drive state is left alone and a repeated request
// runs through SetRun in full.
CEDeviceSpindleMotorY90S_6::CEDeviceSpindleMotorY90S_6()
    : CDriveSpindleMotor("CEDeviceSpindleMotorY90S_6", {false, false, false, true, "SpindleMotorYVP112M_1"}) {}

// The third flag lets it turn at zero speed: state 1 with frequency 0 ends in SetRun(1, 0), which
// keeps direction 1.
CEDeviceSpindleMotorIDS1_100::CEDeviceSpindleMotorIDS1_100()
    : CDriveSpindleMotor("CEDeviceSpindleMotorIDS1_100", {false, false, true, false, "SpindleMotorIDS1_100"}) {}

int CEDeviceSpindleMotorIDS1_100::GetLegalGroup() const { return kLegalSpindleMotor; }

CEDeviceSpindleMotorGM7103_4SB61::CEDeviceSpindleMotorGM7103_4SB61()
    : CDriveSpindleMotor("CEDeviceSpindleMotorGM7103_4SB61", {false, false, true, false, "SpindleMotorYVP112M_1"}) {}

// Has to run before UpdatePowerState, which works on the pointers kept here and counts a null one
// as a phase that carries nothing.
void CEDeviceSpindleMotorGM7103_4SB61::Simulate() {
    for (CEDeviceLinkSocket* s : GetSockets()) {
        if (SameName(s->GetNameRef(), "U")) m_u = s;
        else if (SameName(s->GetNameRef(), "V")) m_v = s;
        else if (SameName(s->GetNameRef(), "W")) m_w = s;
    }
    if (HasAllPhases()) return;
    // While a lab is read, the lab shows the text once after the read.
    if (CLabModelServices* lab = CLabModelServices::Active())
        lab->ShowDeviceMessage(g_LangMain.GetValueNoMark("LABMODEL", "IS5TERMINALS"));
}

void CEDeviceSpindleMotorGM7103_4SB61::UpdatePowerState() {
    // Cleared first, so each early return below leaves the motor unpowered.
    m_powered = 0;
    CEDeviceLinkSocket* phases[3] = {m_u, m_v, m_w};
    double values[3] = {};
    std::string sources[3];
    int carried = 0;
    for (int i = 0; i < 3; ++i) {
        if (!phases[i] || !phases[i]->GetValue(sources[i], values[i])) continue;
        // An offset is refreshed only when its phase carries a value. m_powered needs all three,
        // so ApplyCommand compares offsets from the same pass.
        m_offsets[i] = PhaseOffset(phases[i]->GetNameRef(), sources[i]);
        ++carried;
    }
    if (carried < 3) return;
    // Each pair must agree in level within 0.0001 and come from different sources; one source
    // feeding two terminals is no three-phase supply.
    for (auto [a, b] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
        if (std::fabs(values[a] - values[b]) > 0.0001 || SameName(sources[a], sources[b])) return;
    // The levels are nearly equal by now, so the sign of the first stands for all three.
    if (values[0] < 0) return;
    m_powered = 1;
}

int CEDeviceSpindleMotorGM7103_4SB61::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    return socket && socket->IsLinkState2() && m_powered ? socket->Initialize() : 0;
}

// Only stores the command, at a fixed speed of 100; nothing turns until ApplyCommand runs. The
// result is 0 either way and the second argument is left untouched.
int CEDeviceSpindleMotorGM7103_4SB61::RunPassHook(int check, int&) {
    if (check != kLabCheckHNC21T) return 0;
    if (CEDeviceLabModel* model = CEDeviceLabModel::GetActive()) SetCommand(model->GetSpindleDirection(), 100);
    return 0;
}

// Here m_runDir holds the command code 0, 1 or 2, not the 0, +1 or -1 that SetRun leaves in it.
// ApplyCommand translates: 2 becomes -1 with phases in order and +1 with two swapped.
void CEDeviceSpindleMotorGM7103_4SB61::SetCommand(int state, int speed) {
    m_runDir = state;
    m_speed = speed;
}

namespace {

void ReportHncSpindleSpeed(double speed) {
    if (CLabControllerWindow* hnc = CLabControllerWindow::Get(CLabControllerWindow::kHnc21T))
        hnc->SetCommandedSpindleSpeed(speed);
}

}  // namespace

void CEDeviceSpindleMotorGM7103_4SB61::ApplyCommand() {
    if (!m_powered || m_runDir == 0) {
        m_runDir = 0;
        m_speed = 0;
        SetRun(0, 0);
        ReportHncSpindleSpeed(0.0);
        return;
    }
    // Equal offsets mean that all three phases are shifted alike, which keeps their order; a
    // swapped pair makes the offsets differ.
    const bool positive = m_offsets[0] == m_offsets[1] && m_offsets[1] == m_offsets[2];
    // Copied because SetRun overwrites m_speed, with 0 if the motor may not run, while the report
    // below needs the commanded value.
    const int speed = m_speed;
    // A run direction left by an earlier run is held until the next command.
    if (m_runDir == 1) SetRun(positive ? 1 : -1, speed);
    else if (m_runDir == 2) SetRun(positive ? -1 : 1, speed);
    ReportHncSpindleSpeed(double(speed));
}
