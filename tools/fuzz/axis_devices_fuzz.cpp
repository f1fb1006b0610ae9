// LINK: lab_devices_axes lab_devices_params lab_devices_systems lab_devices_loads lab_devices_general lab_model lab_view lab_core state common platform
// A lab file of the cabinets' axis devices on arbitrary bytes: a 24 V supply, the 802C unit, the
// XA-350 board, both proximity sensors, the three kinds of servo motor, the HSV-16 and TSDA
// drives and the ERN1381 encoder, wired as the file says, with a panel whose PLC outputs and
// machine data come from the file. When it loads, the lab is evaluated under each machine kind with the spindle, axis
// positions and PLC outputs stepped, the board's inputs sent by every layout, the motors run,
// checked and drawn, the drives' alarms refreshed, and the lab saved and read back.
#include "FuzzComponents.h"

#include "common/AppGlobals.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/axes/ProximitySensors.h"
#include "lab/devices/axes/RelayXA350.h"
#include "lab/devices/axes/ServoDriveCheck.h"
#include "lab/devices/axes/ServoDriveHSV16.h"
#include "lab/devices/axes/ServoDrivesTSDA.h"
#include "lab/devices/axes/ServoMotors.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "lab/model/LabSinumerikPlc.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/LabRenderer.h"

#include <memory>
#include <string>

namespace {

// The component folder is written on the first call only. Later calls return the same path, so the
// lab file, the read-back copy and the component descriptions stay under one directory for the
// whole process.
const std::string& Folder() {
    // These lines are shared by the three motors and by the drives, so a change here alters
    // several components at once. Both arrays stand before dir because its initializer copies from
    // them.
    static const std::string motor[] = {"U P I - 220 U", "V P I - 220 V", "W P I - 220 W", "PG G I - 0 PG"};
    static const std::string motorOut[] = {"U P O - 220 U", "V P O - 220 V", "W P O - 220 W"};
    static const std::string dir = WriteFuzzComponents("kt_axis_devices_fuzz", {
        {"S_150_24", {"L P I - 220/380/0 L", "N P I - 0/220/380 N", "PE G I - 0 PE", "-V PD O - 0 -V", "+V PD O - 24 +V"}},
        {"SIEMENS802C", {"P24 PD I - 24 P24", "M PD I - 0 M", "X3 S B X3 0 X3", "X100 S B X100 0 X100",
                         "X101 S B X101 0 X101", "X200 S O X200 0 X200", "X7.4.56 PD O - 0/10/-10 4.56"}},
        {"XA_350", {"Q0.C PD B - 24/0 C", "Q0.NO PD B - 24/0 NO", "Q0.NC PD B - 24/0 NC", "Q9.C PD B - 24/0 C",
                    "Q9.NO PD B - 24/0 NO", "Q9.NC PD B - 24/0 NC", "I0.0 PD I - 24 I0.0", "I0.4 PD I - 24 I0.4",
                    "I1.3 PD I - 24 I1.3", "24V PD I - 24 24V", "0V PD I - 0 0V", "SIGNALIN1 S O X100 0 IN1",
                    "SIGNALIN2 S O X101 0 IN2", "SIGNALOUT1 S I X200 0 OUT1"}},
        {"LJ20C5_P", {"BN PD I - 24 BN", "BU PD I - 0 BU", "BK PD O - 24 BK"}},
        {"BI10_30M50_P4", {"BN PD I - 24 BN", "BU PD I - 0 BU", "BK PD O - 24 BK"}},
        {"TSB13102B_3NHA", {motor[0], motor[1], motor[2], motor[3], "SIGNAL S O ENCODER 5 SIGNAL"}},
        {"TSC06401C_2NHA", {motor[0], motor[1], motor[2], motor[3], "SIGNAL S O ENCODER 5 SIGNAL"}},
        {"GK6040_6", {motor[0], motor[1], motor[2], motor[3], "Signal CB O XS2 0 Signal"}},
        {"TSDA30B_TSB102B27H", {"R P I - 220/380/0 R", "S P I - 220/380/0 S", "T P I - 220/380/0 T", motorOut[0],
                                motorOut[1], motorOut[2], "FG PD O - 0 FG", "CN1.24V PD I - 24 24V", "CN1.0V PD I - 0 0V",
                                "CN1.INX7 S I XOUT 0 INX7", "CN1.OUT S O X3 0 OUT", "CN2 S I ENCODER 5 CN2"}},
        {"TSDA15B_TSB301C27H", {"R P I - 220/380/0 R", "S P I - 220/380/0 S", motorOut[0], motorOut[1], motorOut[2],
                                "FG PD O - 0 FG", "CN1.24V PD I - 24 24V", "CN1.0V PD I - 0 0V",
                                "CN1.INX7 S I XOUT 0 INX7", "CN1.OUT S O X3 0 OUT", "CN2 S I ENCODER 5 CN2"}},
        {"HSV_16_020", {"AC380R P I - 220 R", "AC380S P I - 220 S", "AC380T P I - 220 T", "PE1 G I - 0 PE1",
                        "AC220V1 P I - 220/0 A1", "AC220V2 P I - 220/0 A2", "U P O - 220 U", "V P O - 220 V",
                        "W P O - 220 W", "PE2 G O - 0 PE2", "XS2 CB O XS2 0 XS2", "XS3 CB B XS3 0 XS3",
                        "XS4.1 PD I - 0 1", "XS4.2 PD I - 24 2", "XS4.7 PD I - 24/0 7", "XS4.8 PD I - 24/0 8",
                        "XS4.9 PD B - 24/0 9", "XS4.10 PD B - 24/0 10", "XS4.15 PD I - 24/0 15", "XS4.16 PD I - 24/0 16"}},
        {"ERN1381", {"Signal CB M1/O Signal 0 Signal"}},
    });
    return dir;
}

// Stands in for the controller panel as window and as PLC at once. One word, bits, answers both
// the PLC outputs and the machine data, so a single assignment per round sets them all.
class CFuzzPanel : public CLabControllerWindow, public ILabSinumerikPlc {
public:
    CFuzzPanel() { Set(kSiemens802S, this); }
    ~CFuzzPanel() override {
        // The slot is cleared only while it still holds this panel. When the factory replaces a
        // panel, the new one is built and enters the slot before the old one is destroyed; without
        // the test the old destructor would empty the slot of its successor.
        if (CLabControllerWindow::Get(kSiemens802S) == this) Set(kSiemens802S, nullptr);
    }
    int SetOwnerDevice(CLibElem* device) override {
        owner = device;
        return 1;
    }
    CLibElem* GetSystemElement() const override { return owner; }
    // The mask keeps the shift within 0 to 15 for whatever number a device asks, negative ones
    // included: output 16 reads bit 0 and output -1 reads bit 15.
    int GetPlcOutput(int n) const override { return (bits >> (n & 15)) & 1; }
    void SetPlcInputs(const int in[9]) override {
        for (int i = 0; i < 9; ++i) inputs[i] = in[i];
    }
    // Shares bit 0 with PLC output 0, as the next method shares bit 1 with output 1, so machine
    // data and outputs do not vary independently. With bits = 2 this returns 0 and the other
    // returns 1.
    int IsMD14512Item4Set() const override { return bits & 1; }
    int IsMD14512Item6Clear() const override { return (bits >> 1) & 1; }
    // Borrowed, not owned. It must be null again once the device's lab is destroyed, which the end
    // of each run checks.
    CLibElem* owner = nullptr;
    unsigned bits = 0;
    int inputs[9] = {};
};

// Lets the motors' drawing code run through its own calculations without a window or a graphics
// context.
class CNullRenderer final : public CLabRenderer {
public:
    void SetMaterial(const float[4]) override {}
    void PushTranslate(double, double, double) override {}
    void PopFrame() override {}
    void FillPolygon(const std::vector<Point2>&) override {}
    void LineLoop(const std::vector<Point2>&, float) override {}
};

// Takes a loaded lab through four rounds, one per machine kind, with every choice derived from
// seed, so the same input repeats the same steps. The panel may be null, as it exists only once
// the factory has been called.
void Exercise(CEDeviceLabModel& model, CFuzzPanel* panel, unsigned seed) {
    CNullRenderer renderer;
    for (int kind : {1, 0, 8, 2}) {
        SetCurrentMachineKind(kind);
        // The shift gives each kind another part of the seed: 0x300 under kind 8 leaves 3, so
        // outputs 0 and 1 are on. The kinds must stay below 32 for the shift to be defined.
        if (panel) panel->bits = seed >> kind;
        int values[9];
        for (int i = 0; i < 9; ++i) values[i] = (seed >> i) & 1;
        model.ApplyAxisPositions(values, kind == 0 ? 7 : -1);
        model.SetSpindleDirection(int(seed % 4), 1);
        for (int layout = -1; layout < 3; ++layout) {
            SendRelayBoardInputs(model, layout);
            SendRelayBoardLimitInputs(model, layout);
        }
        // The type tests are independent rather than an else chain, so an element that matches a
        // general motor type and a specific one goes through both blocks.
        for (const auto& e : model.GetElements()) {
            if (auto* board = dynamic_cast<CEDeviceRelayXA_350*>(e.get())) {
                int flags[CEDeviceRelayXA_350::kInputs];
                board->GetPlcInputs(flags);
                board->HasActiveLimitInput(int(seed % 3));
                board->IsSignalOutWired();
                board->OnTimerTick();
            }
            if (auto* sensor = dynamic_cast<CEDeviceProximitySensorLJ20C5_P*>(e.get())) sensor->SetTargetPresent(int(seed & 1));
            if (auto* motor = dynamic_cast<CServoMotorElem*>(e.get())) {
                // The motor is matched against its own sockets, in their own order, so the
                // matching runs even when the file wires no drive to it.
                tag_DriveOutput output;
                for (CEDeviceLinkSocket* s : e->GetSockets()) output.terminals.push_back(s);
                motor->MatchDriveOutput(output);
                // The state runs over -1, 0 and 1: seed 3 gives -1, 4 gives 0 and 5 gives 1.
                motor->SetRunState(int(seed % 3) - 1, 1000);
                motor->Draw(renderer);
            }
            if (auto* teco = dynamic_cast<CEDeviceACServoMotorTSB1310B_3NHA*>(e.get())) {
                teco->CheckStillRunning();
                teco->Stop();
            }
            if (auto* gk = dynamic_cast<CEDeviceACServoMotorGK6040_6*>(e.get())) gk->UpdateRunState();
            if (auto* hsv = dynamic_cast<CEDeviceServoHSV_16_020*>(e.get())) {
                hsv->CheckTerminalPairs();
                std::vector<std::string> names;
                servo_drives::ListUnwiredDriveTerminals(*hsv, names);
                int ids[4], value = 0, direction = 0;
                // The ids have no initial value, so they are passed on only when the call before
                // reports that it filled them.
                if (hsv->GetMotorTerminalIds(ids)) hsv->GetMotorCommand(ids, value, direction);
                hsv->IsFeedbackLinkComplete();
            }
            if (auto* tsda = dynamic_cast<CTecoServoDrive*>(e.get())) {
                tsda->Params().SetValue(int(seed % 30), 10);
                // Bit 2 of the seed decides, so the display is refreshed both with and without an
                // alarm just raised; raising must come first for the refresh to meet it.
                if (seed & 4) tsda->RaiseAxisAlarm();
                tsda->UpdateAlarmDisplay();
                int ids[4], encoder = 0, inx7 = 0;
                tsda->GetMotorLinkIds(ids, encoder);
                tsda->IsCommandOutputId(int(seed % 50), inx7);
                tsda->IsMotorLinkComplete();
                tsda->CheckTerminalPairs();
            }
        }
        // Evaluated after the element loop, so that what the motors, sensors and drives were just
        // set to takes part.
        model.Update(0);
        // Unsigned arithmetic wraps, so this is defined for every seed. An empty input starts at
        // 0, and its second round, kind 0, gets 12345, which turns on outputs 0, 3, 4, 5, 12 and
        // 13.
        seed = seed * 1103515245u + 12345u;
    }
    // The kind outlives the model, so it is put back for the read-back and for the next input,
    // which would otherwise load under the last kind used here.
    SetCurrentMachineKind(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<CFuzzPanel> panel;
    static const bool ready = [] {
        PrepareFuzzLab(Folder());
        CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, [] {
            panel = std::make_unique<CFuzzPanel>();
            return panel.get();
        });
        return RegisterGeneralLabDevices() && RegisterSystemLabDevices() && RegisterAxisLabDevices();
    }();
    (void)ready;

    unsigned seed = 0;
    // Only the first eight bytes count, and they are also the start of the lab file: bytes 1 and 2
    // give 1 * 131 + 2 = 133.
    for (size_t i = 0; i < size && i < 8; ++i) seed = seed * 131u + data[i];
    const std::string path = WriteFuzzLab(Folder(), data, size);
    // Declared outside the block so that it outlives the model, which is given its address.
    CLabModelHost host;
    {
        CEDeviceLabModel model;
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        if (model.LoadModel(path)) {
            // The panel is read only after loading, since the factory may have made or replaced it
            // by then.
            Exercise(model, panel.get(), seed);
            const std::string again = Folder() + "/again.ltl";
            if (model.SaveModel(again)) model.LoadModel(again);
        }
        // The active model is a local object, so the global pointer is cleared before the block
        // ends and leaves it dangling.
        CEDeviceLabModel::SetActive(nullptr);
    }
    // The model and its elements are gone here, so an owner still set would point to a destroyed
    // device. The trap makes the fuzzer report that input.
    if (panel && panel->owner) __builtin_trap();
    return 0;
}
