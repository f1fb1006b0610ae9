// The lab's motors between the evaluation and the controllers: the spindle state that converters
// and panels report, the servo peers (drive, motor, axis) of the SINUMERIK labs, the motor updates
// after every evaluation, the device timer steps, the switches the HNC-21T screen throws, and the
// power-down of a SINUMERIK lab whose main switch is off.
#include "lab/core/LabShell.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabDeviceRoles.h"
#include "lab/model/LabModelHost.h"

#include <strings.h>

namespace {

// Shared by all models: it holds what the last UpdateSpindleMotors pass found and stands until the
// next pass.
int g_labSpindleValue = 0;

CLabControllerWindow* SinumerikPanel() {
    const int kind = GetCurrentMachineKind();
    return kind == 1 || kind == 2 ? CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S) : nullptr;
}

// The panel while its system device is bound.
CLabControllerWindow* SinumerikPanelWithSystem() {
    CLabControllerWindow* panel = SinumerikPanel();
    return panel && panel->GetSystemElement() ? panel : nullptr;
}

bool IsOneOf(const CLibElem& e, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (IsDeviceClass(e, n)) return true;
    return false;
}

bool IsTecoDrive(const CLibElem& e) {
    return IsOneOf(e, {"CEDeviceServoTSDA30B_TSB102B27H", "CEDeviceServoTSDA15B_TSB301C27H"});
}
// GetMotorOfDrive can also return a GK6040 motor, but that class is not in this group, so the
// functions here pass it no run state.
bool IsTecoMotor(const CLibElem& e) {
    return IsOneOf(e, {"CEDeviceACServoMotorTSB1310B_3NHA", "CEDeviceACServoMotorTSC06401C_2NHA"});
}

// Indexed by peer axis, so the order must match the 0, 1, 2 that SetPeerAxis gives to X, Y and Z.
const char* const kAxisSections[3] = {"AXISXDATA", "AXISYDATA", "AXISZDATA"};

}  // namespace

int GetLabSpindleValue() { return g_labSpindleValue; }

int GetDriveIdOfMotor(const CLibElem* motor) {
    CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    return model ? model->GetDriveIdOfMotor(motor) : -1;
}

CLibElem* GetMotorOfDrive(const tag_DriveOutput& output, int& answer) {
    answer = -2;
    CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    return model ? model->GetMotorOfDrive(output, answer) : nullptr;
}

int GetAxisMotorState(int axis) {
    CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    return model ? model->GetAxisMotorState(axis) : 0;
}

int FindDriveForHSVMotor(int eid, const tag_DriveOutput& output, int& first, int& second) {
    CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    return model ? model->FindDriveForHSVMotor(eid, output, first, second) : 0;
}

void CEDeviceLabModel::SetSpindleDirection(int direction, int reevaluate) {
    // Values above 2 are cut to 2, and a negative value keeps the stored direction, which is then
    // sent out again. So 5 becomes 2, while -1 merely repeats the present state.
    if (direction > 2) m_spindleDirection = 2;
    else if (direction >= 0) m_spindleDirection = direction;
    ApplySpindleDirection(FindSpindleRelay());
    if (reevaluate) Update(1);
}

CLibElem* CEDeviceLabModel::FindSpindleRelay() const {
    for (const auto& e : m_elements)
        if (IsDeviceClass(*e, "CEDeviceRelayXA_350")) return e.get();
    return nullptr;
}

// The relay may be null, as FindSpindleRelay gives null without one; the cast turns that into no
// action. Directions 1 and 2 become two inputs of which at most one is on: 1 gives true and false,
// 2 gives false and true, 0 gives both off.
void CEDeviceLabModel::ApplySpindleDirection(CLibElem* relay) {
    CLabControllerWindow* panel = SinumerikPanel();
    if (CLibElem* system = panel ? panel->GetSystemElement() : nullptr)
        if (auto* s = dynamic_cast<ILabSinumerikSystem*>(system)) s->UpdateSpindleOutput(m_spindleDirection);
    if (auto* r = dynamic_cast<ILabSpindleRelay*>(relay))
        r->ApplySpindleInput(m_spindleDirection == 1, m_spindleDirection == 2, panel ? panel->GetSpindleEnable() : 0);
}

int CEDeviceLabModel::UpdateSpindleMotors() {
    int axes[3] = {0, 0, 0};
    int value = 0;
    CLabControllerWindow* panel = SinumerikPanelWithSystem();
    for (const auto& e : m_elements) {
        if (IsOneOf(*e, {"CEDeviceSpindleMotorYVP112M_1", "CEDeviceSpindleMotorY80M1_2", "CEDeviceSpindleMotorIDS1_100",
                         "CEDeviceSpindleMotorY90S_6"}))
            if (auto* motor = dynamic_cast<ILabSpindleMotor*>(e.get())) {
                // A SINUMERIK spindle output that is not the real one drives no motor.
                if (panel && panel->GetMachineDataValue("30130[0]", "AXISSPDATA") != 1) m_spindleDirection = 0;
                motor->SetSpindle(m_spindleDirection, m_spindleSpeed, m_spindleValue2);
                value = motor->GetSpindleReport();
            }
        if (IsTecoMotor(*e))
            if (auto* motor = dynamic_cast<ILabServoMotor*>(e.get())) {
                const int run = motor->GetRunState();
                const int axis = GetAxisOfMotor(e.get());
                // A motor without a peer, or whose peer has no axis yet, comes back as -1 and is
                // left out, since it would index outside the array.
                if (axis >= 0 && axis <= 2) axes[axis] = run;
            }
    }
    g_labSpindleValue = value;
    // Kind 2 shares the panel but gets no axis directions from here.
    if (GetCurrentMachineKind() == 1)
        if (CLabControllerWindow* p = SinumerikPanel()) p->SetAxisDirections(axes);
    return 1;
}

void CEDeviceLabModel::SetMotorRunState(CLibElem* motor, int direction) {
    if (!motor || !IsTecoMotor(*motor)) return;
    if (auto* m = dynamic_cast<ILabServoMotor*>(motor)) m->SetRunState(direction, 1000);
}

void CEDeviceLabModel::UpdateServoMotors(const int source[3]) {
    CLabControllerWindow* panel = SinumerikPanel();
    const bool live = panel && panel->IsLabCouplingOn() && panel->IsPowered() &&
                      panel->GetMachineDataValue("14510[17]", "COMMDATA") == 1;
    for (CMotorServoPeer& peer : m_servoPeers) {
        auto* drive = peer.drive && IsTecoDrive(*peer.drive) ? dynamic_cast<ILabServoDrive*>(peer.drive) : nullptr;
        // A running keypad on the drive goes before the panel and works even without a live one;
        // m_axisDirection is left as it was.
        if (const int jog = drive ? drive->GetKeypadRunState() : 0) {
            SetMotorRunState(peer.motor, jog);
            continue;
        }
        // While the panel is not live the motor keeps its last state; it is not stopped.
        if (!live) continue;
        const int j = peer.axis;
        // A peer added by RebuildServoPeers has axis -1 until the system names its drive, so its
        // motor is held at rest till then.
        if (j < 0 || j > 2) {
            SetMotorRunState(peer.motor, 0);
            continue;
        }
        if (panel->GetMachineDataValue("30130[0]", kAxisSections[j]) != 1) m_axisDirection[j] = 0;
        // The motor is told only of a change: a stored 1 with a source of 1 sends nothing, while a
        // source of 0 stores 0 and stops the motor.
        if (m_axisDirection[j] != source[j]) {
            m_axisDirection[j] = source[j];
            SetMotorRunState(peer.motor, source[j]);
        }
    }
}

int CEDeviceLabModel::IsAxisDriveReady(int axis) const {
    for (const CMotorServoPeer& peer : m_servoPeers) {
        if (peer.axis != axis || !peer.drive || !peer.motor) continue;
        auto* drive = dynamic_cast<ILabServoDrive*>(peer.drive);
        if (drive && peer.drive->IsPowered() && peer.drive->IsWorking() && drive->GetAlarmCode().empty()) return 1;
    }
    return 0;
}

void CEDeviceLabModel::AddOrUpdatePeer(CLibElem* drive, CLibElem* motor, int axis) {
    if (!drive) return;
    // Each drive has one entry. For a known drive only the motor is replaced and the axis argument
    // is ignored, so a rebuild that passes -1 keeps the axis found earlier.
    for (CMotorServoPeer& peer : m_servoPeers)
        if (peer.drive == drive) {
            peer.motor = motor;
            return;
        }
    m_servoPeers.push_back({drive, motor, axis});
}

int CEDeviceLabModel::GetAxisOfMotor(const CLibElem* motor) const {
    if (!motor) return -1;
    for (const CMotorServoPeer& peer : m_servoPeers)
        if (peer.motor == motor) return peer.axis;
    return -1;
}

void CEDeviceLabModel::SetPeerAxis(int driveId, const std::string& letter) {
    if (driveId < 0) return;
    for (CMotorServoPeer& peer : m_servoPeers) {
        if (!peer.drive || peer.drive->GetEID() != driveId) continue;
        if (strcasecmp(letter.c_str(), "X") == 0) peer.axis = 0;
        else if (strcasecmp(letter.c_str(), "Y") == 0) peer.axis = 1;
        else if (strcasecmp(letter.c_str(), "Z") == 0) peer.axis = 2;
        return;
    }
}

namespace {

// The motors that answer the drive-output question, in element order.
std::vector<std::pair<CLibElem*, ILabServoMotor*>> ServoMotors(const std::vector<std::unique_ptr<CLibElem>>& elements) {
    std::vector<std::pair<CLibElem*, ILabServoMotor*>> motors;
    for (const auto& e : elements)
        if (IsTecoMotor(*e) || IsDeviceClass(*e, "CEDeviceACServoMotorGK6040_6"))
            if (auto* motor = dynamic_cast<ILabServoMotor*>(e.get())) motors.emplace_back(e.get(), motor);
    return motors;
}

// Asks the motors in element order and takes the first answer of -1 or more. With answers of -2,
// -1 and 3 the second motor is returned and the answer is -1; -2 is left for the case that none
// matched.
CLibElem* FirstWiredMotor(const std::vector<std::pair<CLibElem*, ILabServoMotor*>>& motors, const tag_DriveOutput& output,
                          int& answer) {
    answer = -2;
    for (const auto& [element, motor] : motors) {
        const int a = motor->MatchDriveOutput(output);
        if (a >= -1) {
            answer = a;
            return element;
        }
    }
    return nullptr;
}

}  // namespace

CLibElem* CEDeviceLabModel::GetMotorOfDrive(const tag_DriveOutput& output, int& answer) {
    return FirstWiredMotor(ServoMotors(m_elements), output, answer);
}

int CEDeviceLabModel::GetDriveIdOfMotor(const CLibElem* motor) const {
    // The null test matters because a peer may hold a null motor: without it, asking for null
    // would return the id of a drive that has no motor.
    for (const CMotorServoPeer& peer : m_servoPeers)
        if (motor && peer.motor == motor) return peer.drive ? peer.drive->GetEID() : -1;
    return -1;
}

int CEDeviceLabModel::GetAxisMotorState(int axis) const {
    for (const CMotorServoPeer& peer : m_servoPeers) {
        if (peer.axis != axis) continue;
        // The first peer on the axis decides; 0 is given both for a motor at rest and for one that
        // cannot be asked.
        if (!peer.drive || !peer.motor || !IsTecoMotor(*peer.motor)) return 0;
        auto* motor = dynamic_cast<ILabServoMotor*>(peer.motor);
        return motor ? motor->GetRunState() : 0;
    }
    return 0;
}

// Goes on after a match, so each peer on the axis stops, with its drive as well as its motor.
// Neither the peer's axis nor m_axisDirection changes.
void CEDeviceLabModel::StopAxisMotors(int axis) {
    for (const CMotorServoPeer& peer : m_servoPeers) {
        if (peer.axis != axis) continue;
        if (peer.motor && IsTecoMotor(*peer.motor))
            if (auto* motor = dynamic_cast<ILabServoMotor*>(peer.motor)) motor->SetRunState(0, 0);
        if (peer.drive && IsTecoDrive(*peer.drive))
            if (auto* drive = dynamic_cast<ILabServoDrive*>(peer.drive)) drive->StopDrive();
    }
}

int CEDeviceLabModel::FindDriveForHSVMotor(int eid, const tag_DriveOutput& output, int& first, int& second) {
    CLibElem* e = FindElement(eid);
    // An unknown id or another device class returns 0 with first and second untouched, so a caller
    // can read them only after checking the result.
    if (!e || !IsDeviceClass(*e, "CEDeviceServoHSV_16_020")) return 0;
    auto* drive = dynamic_cast<ILabHsvDrive*>(e);
    return drive ? drive->FindDriveForMotor(output, first, second) : 0;
}

void CEDeviceLabModel::RebuildServoPeers() {
    CLabControllerWindow* panel = SinumerikPanelWithSystem();
    if (!panel) return;
    // The motors once for all drives of the pass.
    const auto motors = ServoMotors(m_elements);
    for (const auto& e : m_elements) {
        if (!IsTecoDrive(*e)) continue;
        tag_DriveOutput output;
        output.drive = e.get();
        if (auto* drive = dynamic_cast<ILabServoDrive*>(e.get())) drive->GetMotorOutput(output);
        int answer = 0;
        // The -1 takes effect only for a drive new to the list. A drive with no motor on its
        // output is stored with a null motor, which clears a motor unplugged since the last pass.
        AddOrUpdatePeer(e.get(), FirstWiredMotor(motors, output, answer), -1);
    }
    auto* system = dynamic_cast<ILabSinumerikSystem*>(panel->GetSystemElement());
    if (!system) return;
    // Runs after the loop because SetPeerAxis only changes entries that exist. A letter for which
    // the system gives a negative id does nothing.
    for (const char* letter : {"X", "Y", "Z"}) SetPeerAxis(system->GetAxisDriveEid(letter), letter);
}

void CEDeviceLabModel::OnDeviceTimer(int eid) {
    CLibElem* element = FindElement(eid);
    if (!element) return;
    if (element->DeviceTimerStep() == CLibElem::kShowThenUpdate) {
        // The new picture first; the evaluation follows from a timer, never from a wait that
        // would freeze the window.
        element->SetDisplayState(2);
        Host().Redraw();
        // Returning here leaves the evaluation to the scheduled timer; if none could be set,
        // control falls through to the immediate one so that it is not lost.
        if (Host().ScheduleLabUpdate(kTimerPauseMs)) return;
    }
    Update(1);
}

void CEDeviceLabModel::SetSwitchesByTip(const std::string& tip, int state) {
    std::string message;
    // The check precedes any toggle, so a lab that fails it shows the message and keeps its
    // switches as they are.
    if (!CheckMainSwitchCount(message)) {
        Host().ShowMessage(message, std::string(), 0);
        return;
    }
    bool toggled = false;
    for (const auto& e : m_elements) {
        if (strcasecmp(e->GetTipText().c_str(), tip.c_str()) != 0) continue;
        if (!IsOneOf(*e, {"CEDevicePositionSensorLX1_11K", "CEDeviceSwitchKey"})) continue;
        // Both sides are reduced to 0 or 1 before the comparison, as ToggleControl only flips: a
        // state of 5 counts as 1, and a switch already on is left alone.
        const int position = e->GetOnOffState() == 1 ? 1 : 0;
        if (position == (state ? 1 : 0)) continue;
        e->ToggleControl();
        toggled = true;
    }
    if (toggled) Update(1);
}

// ---- power-down --------------------------------------------------------------------------------

void CEDeviceLabModel::PowerDownLab() {
    // On the exam screen the overload marks survive the power-down; elsewhere they are cleared.
    const bool exam = CLabShell::Get().IsExamScreen();
    for (const auto& e : m_elements) {
        e->ResetAllSockets();
        if (!exam) e->SetOverloaded(0);
    }
    for (const auto& owned : m_elements) {
        CLibElem& e = *owned;
        if (IsOneOf(e, {"CEDeviceLight", "CEDeviceLightAD11B_22_41Y", "CEDeviceLightWH00351", "CEDeviceLightME_2CA",
                        "CEDeviceLightAD38_16A", "CEDeviceOilMLZ_15_1_5", "CEDeviceOilAP822"})) {
            e.SetDisplayState(1);
        } else if (IsOneOf(e, {"CEDeviceFanMU1125M_41", "CEDeviceConverter7200MA", "CEDeviceConverterOmron3G3JZA2007",
                               "CEDeviceConverterLG_iS5", "CEDevicePlungerSY_45"})) {
            if (auto* role = dynamic_cast<ILabPowerDown*>(&e)) role->OnLabPowerDown();
        } else if (IsTecoDrive(e)) {
            if (auto* drive = dynamic_cast<ILabServoDrive*>(&e)) drive->SetServoOn(0);
        } else if (IsOneOf(e, {"CEDeviceSpindleMotorIDS1_100", "CEDeviceSpindleMotorYVP112M_1",
                               "CEDeviceSpindleMotorY80M1_2", "CEDeviceSpindleMotorY355L2_2", "CEDevicePumpMotorDB_12A"})) {
            if (auto* motor = dynamic_cast<ILabSpindleMotor*>(&e)) motor->StopMotor();
        } else if (IsTecoMotor(e)) {
            if (auto* motor = dynamic_cast<ILabServoMotor*>(&e)) motor->SetRunState(0, 0);
        } else if (IsOneOf(e, {"CEDevicePositionSensorYBLX_JW211Z3", "CEDeviceProximitySensorLJ20C5_P",
                               "CEDeviceProximitySensorBI10_30M50_P4"})) {
            if (auto* sw = dynamic_cast<ILabPositionSwitch*>(&e)) sw->SetActuatorName(std::string());
        } else if (IsDeviceClass(e, "CEDevicePositionSensorLXZ1")) {
            if (auto* sw = dynamic_cast<ILabPositionSwitch*>(&e)) sw->ClearLimitValues();
        }
    }
    // The window is fetched by family rather than through SinumerikPanel, so it is powered off
    // whatever the current machine kind is.
    if (CLabControllerWindow* panel = CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S)) panel->PowerOff();
    m_spindleDirection = 0;
    // UpdateServoMotors acts only on a difference, so a direction left at 1 here would keep a
    // motor stopped when the panel again asks for 1. With 0 stored, that request counts as a
    // change and starts it.
    for (int& d : m_axisDirection) d = 0;
}
