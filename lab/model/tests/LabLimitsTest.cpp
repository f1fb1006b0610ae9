// Axis limits: machine positions to the switches, the FANUC terminal board to the limit inputs,
// the limit inputs to the controllers, the SINUMERIK limit and commissioning checks (alarms 26140
// and 25000) and the lab power-down.
#include "lab/model/tests/LabCouplingTestSupport.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A controller state for the test's lifetime (it writes its message log into the program folder).
struct StateFixture {
    StateFixture() {
        const auto scratch = std::filesystem::temp_directory_path() / "kt_lab_limits_state";
        std::filesystem::create_directories(scratch);
        SetAppDirectory(scratch.string());
        state = std::make_unique<CStateParams>();
        g_pStateParams = state.get();
    }
    ~StateFixture() {
        g_pStateParams = nullptr;
        state.reset();
        SetAppDirectory(KT_TEST_DATA_DIR "/lab");
    }
    std::vector<int> Inputs() const {
        std::vector<int> v;
        for (int i = 0; i < 9; ++i) v.push_back(state->GetAxisObject(i));
        return v;
    }
    void SetInputs(const std::vector<int>& v) {
        for (int i = 0; i < 9; ++i) state->SetAxisObject(v[size_t(i)], i);
    }
    std::unique_ptr<CStateParams> state;
};

TEST(LabLimits, AxisPositionsReachTheSwitchesOfTheirAxisAndLabel) {
    LabFixture f;
    auto* lxz = Place<CFakeSwitch>(f.model, "CEDevicePositionSensorLXZ1", "y");
    auto* x1 = Place<CFakeSwitch>(f.model, "CEDevicePositionSensorYBLX_JW211Z3", "X+");
    auto* x2 = Place<CFakeSwitch>(f.model, "CEDevicePositionSensorYBLX_JW211Z3", "x+");
    auto* prox = Place<CFakeSwitch>(f.model, "CEDeviceProximitySensorLJ20C5_P", "Z0");
    const int values[9] = {10, 11, 12, 13, 14, 15, 16, 17, 18};
    struct Row {
        int selector;
        bool lxz, x, prox;
    };
    for (const Row& r : {Row{1, false, false, false}, Row{2, false, true, false}, Row{4, true, false, false},
                         Row{5, true, false, false}, Row{6, false, false, true}, Row{-1, true, true, true}}) {
        SCOPED_TRACE(r.selector);
        for (CFakeSwitch* s : {lxz, x1, x2, prox}) s->values.clear();
        EXPECT_EQ(f.model.ApplyAxisPositions(values, r.selector), r.lxz || r.x || r.prox);
        EXPECT_EQ(lxz->values, r.lxz ? std::vector<int>({14, 13, 15}) : std::vector<int>());
        EXPECT_EQ(x1->values, r.x ? std::vector<int>{12} : std::vector<int>());
        EXPECT_EQ(x2->values, x1->values);  // both switches labelled X+
        EXPECT_EQ(prox->values, r.prox ? std::vector<int>{16} : std::vector<int>());
    }
    EXPECT_FALSE(f.model.ApplyAxisPositions(values, -1));  // nothing changed
}

TEST(LabLimits, SwitchLabelsActuateOnlyTheFirstSwitchOfALabel) {
    LabFixture f;
    EXPECT_FALSE(ApplySwitchLabels(std::vector<int>(9, 1).data()));  // no YBLX switch
    auto* first = Place<CFakeSwitch>(f.model, "CEDevicePositionSensorYBLX_JW211Z3");
    auto* second = Place<CFakeSwitch>(f.model, "CEDevicePositionSensorYBLX_JW211Z3");
    auto* prox = Place<CFakeSwitch>(f.model, "CEDeviceProximitySensorLJ20C5_P");
    for (CFakeSwitch* s : {first, second, prox}) s->actuator = "x+";
    int values[9] = {0, 0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(ApplySwitchLabels(values));
    EXPECT_EQ(first->actuated, 1);
    EXPECT_EQ(first->GetDisplayState(), 2);
    EXPECT_EQ(second->actuated, 0);
    EXPECT_EQ(prox->actuated, 0);
    EXPECT_FALSE(f.model.ApplySwitchLabels(values));  // already so: nothing changes
    EXPECT_EQ(f.model.SetPositionSwitchActuated("X+", 1), 0);
    EXPECT_EQ(f.model.SetPositionSwitchActuated("Y0", 1), 0);
}

TEST(LabLimits, BoardTerminalsGiveTheLimitInputsPerKind) {
    StateFixture s;
    struct Row {
        int kind;
        const char* system;
        double b03, a03;
        std::vector<int> expected;
    };
    // Board terminals with 24 V: B02 (X+), A05 (Z+), A06 (X ref.); B03 and A03 as given.
    const Row rows[] = {
        {6, "CEDeviceSystemFanuc0iMateMC", 24.0, 23.995, {1, 0, 1, 0, 1, 1, 0, 0, 1}},
        {7, "CEDeviceSystemFanuc0iMateMC", 24.0, 23.98, {1, 0, 1, 0, 0, 1, 0, 0, 1}},
        // The lathes keep their Y inputs (preset to 7 here) and take the chain to their own system.
        {4, "CEDeviceSystemFanuc0iMateTC", 24.0, 24.0, {1, 0, 1, 7, 7, 7, 0, 0, 1}},
        {5, "CEDeviceSystemFanuc0iMateTC", 0.0, 0.0, {1, 0, 1, 7, 7, 7, 0, 0, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        IOLinkLab lab(r.kind, r.system);
        s.SetInputs({7, 7, 7, 7, 7, 7, 7, 7, 7});
        for (const char* t : {"B02", "A05", "A06"}) lab.bridge->terminals[t]->SetVoltage(24.0);
        lab.bridge->terminals["B03"]->SetVoltage(r.b03);
        lab.bridge->terminals["A03"]->SetVoltage(r.a03);
        lab.f.model.UpdateLimitInputs();
        EXPECT_EQ(s.Inputs(), r.expected);
        // The chain broken: every input cleared, lathe or not.
        lab.link->SetFault();
        lab.f.model.UpdateLimitInputs();
        EXPECT_EQ(s.Inputs(), std::vector<int>(9, 0));
    }
    // A board cabled elsewhere, and the other kinds, leave the inputs alone.
    IOLinkLab lab(6);
    lab.bridge->farName = "CE57";
    s.SetInputs({7, 7, 7, 7, 7, 7, 7, 7, 7});
    lab.f.model.UpdateLimitInputs();
    lab.bridge->farName = "ce56";
    SetCurrentMachineKind(8);
    lab.f.model.UpdateLimitInputs();
    EXPECT_EQ(s.Inputs(), std::vector<int>(9, 7));
}

// The milling cabinets' sensors sit on a TRAUB board on CE57, their panel keys on the CE56 board:
// a mill reads the TRAUB board alone (same terminals), a lathe the CE56 board as before; after an
// evaluation the milling unit gets the inputs when they, or its over-travel signals, differ.
TEST(LabLimits, AMillTakesItsLimitInputsFromTheTraubBoardAndHandsThemToTheUnit) {
    StateFixture s;
    IOLinkLab lab(6);
    auto* traub = Place<CFakeBridge>(lab.f.model, "CEDeviceSinBridgeTRAUB_TRZJ1_50");
    traub->farName = "CE57";
    Cable(lab.f.model, {traub->connector}, {lab.board->ce57});
    lab.bridge->terminals["B02"]->SetVoltage(24.0);  // X+ on the panel's board
    traub->terminals["A02"]->SetVoltage(24.0);       // X- on the sensors' board
    s.SetInputs(std::vector<int>(9, 0));
    EXPECT_TRUE(lab.f.model.UpdateLimitInputs());
    EXPECT_EQ(s.Inputs(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(lab.f.model.UpdateLimitInputs());  // nothing changed
    // Cabled to CE56 it is not the sensors' board: the FX board is read.
    traub->farName = "CE56";
    EXPECT_TRUE(lab.f.model.UpdateLimitInputs());
    EXPECT_EQ(s.Inputs(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
    traub->farName = "CE57";
    // A lathe keeps to the CE56 board.
    SetCurrentMachineKind(4);
    s.SetInputs(std::vector<int>(9, 0));
    lab.f.model.UpdateLimitInputs();
    EXPECT_EQ(s.Inputs(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
    {
        CFakeCrt lathe(CLabControllerWindow::kFanuc0iT);
        lab.f.model.PassLimitInputsToMill();
        EXPECT_TRUE(lathe.keyWrites.empty());
    }
    SetCurrentMachineKind(6);
    s.SetInputs(std::vector<int>(9, 0));
    lab.f.model.PassLimitInputsToMill();  // no unit: nothing read
    EXPECT_EQ(s.Inputs(), std::vector<int>(9, 0));
    const std::vector<std::pair<int, int>> writes = {{30, 0}, {33, 1}, {31, 0}, {34, 0}, {32, 0}, {35, 0}};
    {
        CFakeCrt crt(CLabControllerWindow::kFanuc0iM);
        lab.f.model.PassLimitInputsToMill();
        EXPECT_EQ(crt.keyWrites, writes);
        EXPECT_EQ(s.Inputs(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
        crt.keyWrites.clear();
        lab.f.model.PassLimitInputsToMill();  // inputs and signals agree
        EXPECT_TRUE(crt.keyWrites.empty());
        crt.SetPanelKey(33, 0);  // forced off on the unit
        crt.keyWrites.clear();
        lab.f.model.PassLimitInputsToMill();
        EXPECT_EQ(crt.keyWrites, writes);
    }
    // A unit made after the inputs were read still gets them.
    CFakeCrt later(CLabControllerWindow::kFanuc0iM);
    lab.f.model.PassLimitInputsToMill();
    EXPECT_EQ(later.keyWrites, writes);
}

TEST(LabLimits, FanucLimitInputsSetOverTravelSignalsAndStopTheAxis) {
    StateFixture s;
    LabFixture f;
    auto* x = Place<CFakeFanucMotor>(f.model, 0);
    auto* y = Place<CFakeFanucMotor>(f.model, 1);
    auto* z = Place<CFakeFanucMotor>(f.model, 2);
    struct Row {
        int kind;
        int selector;
        std::vector<int> inputs;
        std::vector<std::pair<int, int>> writes;
        std::vector<int> stops;  // X, Y, Z
        bool result;
    };
    const Row rows[] = {
        {4, 2, {0, 0, 1, 0, 0, 0, 0, 0, 0}, {{30, 1}}, {1, 0, 0}, false},
        {7, -1, {0, 0, 0, 0, 0, 0, 0, 1, 0}, {{30, 0}, {33, 0}, {31, 0}, {34, 0}, {32, 0}, {35, 1}}, {0, 0, 1}, true},
        {6, -1, {0, 1, 0, 0, 0, 1, 0, 0, 0}, {{30, 0}, {33, 1}, {31, 1}, {34, 0}, {32, 0}, {35, 0}}, {1, 1, 0}, false},
        {5, -1, {0, 0, 0, 0, 1, 1, 0, 0, 1}, {{30, 0}, {33, 0}, {32, 1}, {35, 0}}, {0, 0, 1}, true},
        {6, 4, {0, 0, 0, 0, 1, 0, 0, 1, 0}, {{34, 1}}, {0, 1, 0}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        SetCurrentMachineKind(r.kind);
        CFakeCrt crt(r.kind <= 5 ? CLabControllerWindow::kFanuc0iT : CLabControllerWindow::kFanuc0iM);
        for (CFakeFanucMotor* m : {x, y, z}) m->stops = 0;
        s.SetInputs(r.inputs);
        EXPECT_EQ(f.model.ApplyLimitInputs(r.selector), r.result);
        EXPECT_EQ(crt.keyWrites, r.writes);
        EXPECT_EQ((std::vector<int>{x->stops, y->stops, z->stops}), r.stops);
    }
    SetCurrentMachineKind(8);
    EXPECT_FALSE(f.model.ApplyLimitInputs(-1));
    SetCurrentMachineKind(6);  // no CRT
    EXPECT_FALSE(f.model.ApplyLimitInputs(-1));
}

TEST(LabLimits, SinumerikLimitInputsRaiseAlarm26140) {
    StateFixture s;
    LabFixture f;
    CFakeSinumerikPanel panel;
    struct Row {
        int selector;
        std::vector<int> inputs;
        bool result;
    };
    for (const Row& r : {Row{-1, {0, 1, 0, 0, 0, 1, 0, 0, 0}, true}, Row{1, {0, 1, 0, 0, 0, 0, 0, 0, 0}, true},
                         Row{2, {0, 1, 0, 0, 0, 0, 0, 0, 0}, false}, Row{-1, {1, 0, 0, 1, 0, 0, 1, 0, 0}, false}}) {
        for (int kind : {1, 2}) {
            SetCurrentMachineKind(kind);
            panel.alarms.clear();
            s.SetInputs(r.inputs);
            EXPECT_EQ(f.model.ApplyLimitInputs(r.selector), r.result) << r.selector;
            EXPECT_EQ(panel.alarms, r.result ? std::vector<int>{26140} : std::vector<int>());
        }
    }
}

TEST(LabLimits, LimitDistancesOfTheSinumerikMachine) {
    LabFixture f;
    EXPECT_EQ(GetTravelLimitDistance(1), 0.0);  // no panel
    CFakeSinumerikPanel panel;
    panel.limitsMm[1][0] = -200.0, panel.limitsMm[1][1] = 300.0, panel.limitsMm[1][2] = -210.0,
    panel.limitsMm[1][3] = 310.0;
    panel.positionMm[1] = 50.0;
    SetCurrentMachineKind(2);
    EXPECT_EQ(GetTravelLimitDistance(4), -250.0);
    EXPECT_EQ(GetTravelLimitDistance(5), 250.0);
    EXPECT_EQ(GetOuterLimitDistance(4), -260.0);
    EXPECT_EQ(GetOuterLimitDistance(5), 260.0);
    for (int index : {0, 3, 6, 9, -1}) EXPECT_EQ(GetTravelLimitDistance(index), 0.0) << index;
    SetCurrentMachineKind(6);
    EXPECT_EQ(GetOuterLimitDistance(5), 0.0);
}

// A SINUMERIK 802C lab whose drive serves X and whose encoder feeds the spindle.
struct SinumerikLab {
    SinumerikLab() {
        SetCurrentMachineKind(1);
        system = Place<CFakeSinumerikSystem>(f.model);
        panel.system = system;
        drive = Place<CFakeServoDrive>(f.model);
        motor = Place<CFakeServoMotor>(f.model);
        motor->wiredTo = drive;
        system->axisDrives["X"] = drive->GetEID();
        encoder = Place<CNamedElem>(f.model, "CEDeviceRotaryEncoderERN1381");
        encoderOut = encoder->Add("A", "B", "O");
        feedback = system->Add("X6", "S", "I", "", "encoderfeedback");
        Wire(f.model, encoderOut, feedback);
        lamp = Place<CTestLamp>(f.model);
        lamp->alarmLamp = 1;
        // X3 on the drive's CN1.OUT net, X7.XOUT the root of the drive's setpoint net.
        Wire(f.model, drive->out, system->connectors[0]);
        Wire(f.model, system->setpoints[0], drive->in);
        f.model.Update(1);
    }
    LabFixture f;
    CFakeSinumerikPanel panel;
    CFakeSinumerikSystem* system;
    CFakeServoDrive* drive;
    CFakeServoMotor* motor;
    CNamedElem* encoder;
    Sock* encoderOut;
    Sock* feedback;
    CTestLamp* lamp;
};

TEST(LabLimits, SinumerikOverTravelSetsThePanelSignalsAndAlarmLamps) {
    SinumerikLab lab;
    ASSERT_EQ(lab.f.model.GetServoPeers().size(), 1u);
    lab.panel.alarms.clear();
    lab.panel.signals.clear();
    lab.f.model.CheckSiemensLimits();
    EXPECT_TRUE(lab.panel.alarms.empty());  // nothing to raise, nothing of its own to take off
    using Signals = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(lab.panel.signals, (Signals{{"ZAXISP", 0}, {"YAXISP", 0}, {"XAXISP", 0}, {"ZAXISM", 0}, {"YAXISM", 0}, {"XAXISM", 0}}));
    lab.panel.overTravel = 1;
    lab.panel.limits[1] = 1;  // X-
    lab.panel.limits[5] = 1;  // Y+
    lab.panel.signals.clear();
    lab.panel.alarms.clear();
    lab.f.model.CheckSiemensLimits();
    EXPECT_EQ(lab.panel.signals, (Signals{{"XAXISM", 1}, {"YAXISP", 1}, {"ZAXISM", 0}, {"ZAXISP", 0}}));
    EXPECT_EQ(lab.panel.alarms, (std::vector<int>{26140, 26140}));  // the drive checks wait
    EXPECT_EQ(lab.lamp->lit, 1);
    // No active axis: Y clears plus first, and the pass takes its 26140 off.
    lab.panel.limits[1] = lab.panel.limits[5] = 0;
    lab.panel.signals.clear();
    lab.panel.alarms.clear();
    lab.f.model.CheckSiemensLimits();
    EXPECT_EQ(lab.panel.signals,
              (Signals{{"XAXISM", 0}, {"XAXISP", 0}, {"YAXISP", 0}, {"YAXISM", 0}, {"ZAXISM", 0}, {"ZAXISP", 0}}));
    EXPECT_EQ(lab.panel.alarms, (std::vector<int>{0}));
    // A commissioning alarm stops the encoder and drive checks.
    lab.panel.commissioningAlarm = 4060;
    lab.drive->alarm = "05";
    lab.panel.alarms.clear();
    lab.f.model.CheckSiemensLimits();
    EXPECT_EQ(lab.panel.alarms, (std::vector<int>{4060}));
}

// Another alarm on the panel's line (10620, a software limit) stays through a limits pass that
// finds the axes inside their switches and the wiring sound; the pass takes off only what it
// raises itself, and raises its own over it when their cause holds.
TEST(LabLimits, ALimitsPassKeepsAnAlarmItDidNotRaise) {
    const struct {
        const char* what;
        int shown;  // on the line before the pass
        std::function<void(SinumerikLab&)> fault;
        int after;
    } cases[] = {
        {"software limit, all sound", 10620, [](SinumerikLab&) {}, 10620},
        {"software limit, MD 30200 of X wrong", 10620, [](SinumerikLab& l) { l.panel.machineData["AXISXDATA/30200"] = 2; }, 25000},
        {"software limit, X+ on its switch", 10620,
         [](SinumerikLab& l) {
             l.panel.overTravel = 1;
             l.panel.limits[2] = 1;
         },
         26140},
        {"its own limit alarm, the axis back inside", 26140, [](SinumerikLab&) {}, 0},
        {"its own wiring alarm, the wiring mended", 25000, [](SinumerikLab&) {}, 0},
        {"machine not enabled, now enabled", 700016, [](SinumerikLab&) {}, 0},
        {"machine still not enabled", 700016, [](SinumerikLab& l) { l.panel.commissioningAlarm = 700016; }, 700016},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SinumerikLab lab;
        c.fault(lab);
        lab.f.model.Update(1);
        lab.panel.ShowAlarmNumber(c.shown);
        lab.f.model.CheckSiemensLimits();
        EXPECT_EQ(lab.panel.shown, c.after);
        // A later pass with nothing changed leaves the line as it is.
        lab.f.model.CheckSiemensLimits();
        EXPECT_EQ(lab.panel.shown, c.after);
    }
}

TEST(LabLimits, DriveAndEncoderWiringFaultsRaiseAlarm25000) {
    struct Row {
        const char* fault;
        std::function<void(SinumerikLab&)> apply;
        int alarm;  // what the line shows after CheckSiemensLimits
    };
    const Row rows[] = {
        {"none", [](SinumerikLab&) {}, 0},
        {"MD 30200 of Y is 2", [](SinumerikLab& l) { l.panel.machineData["AXISYDATA/30200"] = 2; }, 25000},
        {"axis connector miswired", [](SinumerikLab& l) { l.system->connectorWired = 0; }, 25000},
        {"drive shows 05", [](SinumerikLab& l) { l.drive->alarm = "05"; }, 25000},
        {"drive shows lower-case code", [](SinumerikLab& l) { l.drive->alarm = "5"; }, 0},
        {"setpoint from another output",
         [](SinumerikLab& l) {
             l.f.model.DeleteAllLines();
             Wire(l.f.model, l.drive->out, l.system->connectors[0]);
             Wire(l.f.model, l.system->setpoints[1], l.drive->in);
             Wire(l.f.model, l.encoderOut, l.feedback);
         },
         25000},
        {"encoder not wired", [](SinumerikLab& l) { l.encoderOut->GetWires()[0]->SetFault(); }, 25000},
        {"encoder not wired, no spindle encoder in MD",
         [](SinumerikLab& l) {
             l.encoderOut->GetWires()[0]->SetFault();
             l.panel.machineData["AXISSPDATA/30130[0]"] = 0;
         },
         0},
        {"TSDA15B showing 05 serves no axis",
         [](SinumerikLab& l) {
             auto* other = Place<CFakeServoDrive>(l.f.model, "CEDeviceServoTSDA15B_TSB301C27H");
             other->alarm = "05";
             l.f.model.Update(1);
         },
         25000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fault);
        SinumerikLab lab;
        // The drive serves X: its CN1.OUT roots the net of X3.
        ASSERT_EQ(lab.system->connectors[0]->GetNetId(), lab.drive->out->GetId());
        ASSERT_EQ(lab.drive->in->GetNetId(), lab.system->setpoints[0]->GetId());
        r.apply(lab);
        lab.f.model.Update(1);
        lab.f.model.CheckSiemensLimits();
        EXPECT_EQ(lab.panel.shown, r.alarm);
    }
}

TEST(LabLimits, EncoderTargetNameIsComparedWithoutCase) {
    SinumerikLab lab;
    lab.f.model.DeleteAllLines();
    Sock* upper = lab.system->Add("X6B", "S", "I", "", "EncoderFeedBack");
    Wire(lab.f.model, lab.encoderOut, upper);
    lab.panel.ShowAlarmNumber(25000);
    lab.f.model.CheckSpindleEncoder();
    EXPECT_EQ(lab.panel.shown, 0);
    // Found, it takes off its own alarm only.
    lab.panel.ShowAlarmNumber(4711);
    lab.f.model.CheckSpindleEncoder();
    EXPECT_EQ(lab.panel.shown, 4711);
    // MD 30130[0] = 0: the line keeps what it shows.
    lab.panel.ShowAlarmNumber(4711);
    lab.panel.machineData["AXISSPDATA/30130[0]"] = 0;
    lab.f.model.CheckSpindleEncoder();
    EXPECT_EQ(lab.panel.shown, 4711);
}

TEST(LabLimits, PowerDownSwitchesEveryDeviceOff) {
    SinumerikLab lab;
    auto* spindle = Place<CFakeSpindleMotor>(lab.f.model, "CEDeviceSpindleMotorY355L2_2");
    auto* yblx = Place<CFakeSwitch>(lab.f.model, "CEDevicePositionSensorYBLX_JW211Z3");
    auto* lxz = Place<CFakeSwitch>(lab.f.model, "CEDevicePositionSensorLXZ1");
    auto* light = Place<CNamedElem>(lab.f.model, "CEDeviceLightAD11B_22_41Y");
    yblx->actuator = "X+";
    lxz->values = {1, 2, 3};
    light->SetDisplayState(2);
    lab.motor->run = 1;
    lab.f.model.SetSpindleState(2, 100.0, 0.0);
    lab.f.model.PowerDownLab();
    EXPECT_EQ(lab.drive->servoOn, 0);
    EXPECT_EQ(lab.motor->run, 0);
    EXPECT_EQ(spindle->stops, 1);
    EXPECT_EQ(yblx->actuator, "");
    EXPECT_EQ(lxz->values, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(light->GetDisplayState(), 1);
    EXPECT_EQ(lab.panel.powerOffs, 1);
    EXPECT_EQ(lab.f.model.GetSpindleDirection(), 0);
    // Without a panel: the same, no error.
    LabFixture bare;
    auto* motor = Place<CFakeServoMotor>(bare.model);
    motor->run = -1;
    bare.model.SetSpindleState(1, 10.0, 0.0);
    bare.model.PowerDownLab();
    EXPECT_EQ(motor->run, 0);
    EXPECT_EQ(bare.model.GetSpindleDirection(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bare.model.GetAxisDirection()[i], 0);
}

}  // namespace
