// The spindle state, the servo peers of the SINUMERIK labs and their motor updates, the switches
// thrown by tip text, and the device hooks that ask about other devices of the lab.
#include "lab/model/tests/LabCouplingTestSupport.h"

#include <gtest/gtest.h>

namespace {

class CFakeSpindleRelay : public CNamedElem, public ILabSpindleRelay {
public:
    CFakeSpindleRelay() : CNamedElem("CEDeviceRelayXA_350") {}
    void ApplySpindleInput(int forward, int reverse, int enable) override {
        inputs.push_back({forward, reverse, enable});
    }
    std::vector<std::vector<int>> inputs;
};

struct SinumerikMotorLab {
    SinumerikMotorLab() {
        SetCurrentMachineKind(1);
        system = Place<CFakeSinumerikSystem>(f.model);
        panel.system = system;
        xDrive = Place<CFakeServoDrive>(f.model);
        zDrive = Place<CFakeServoDrive>(f.model, "CEDeviceServoTSDA15B_TSB301C27H");
        xMotor = Place<CFakeServoMotor>(f.model);
        zMotor = Place<CFakeServoMotor>(f.model, "CEDeviceACServoMotorTSC06401C_2NHA");
        xMotor->wiredTo = xDrive;
        zMotor->wiredTo = zDrive;
        system->axisDrives["X"] = xDrive->GetEID();
        system->axisDrives["Z"] = zDrive->GetEID();
        f.model.Update(1);
    }
    LabFixture f;
    CFakeSinumerikPanel panel;
    CFakeSinumerikSystem* system;
    CFakeServoDrive* xDrive;
    CFakeServoDrive* zDrive;
    CFakeServoMotor* xMotor;
    CFakeServoMotor* zMotor;
};

TEST(LabSpindleCoupling, SpindleDirectionIsClampedAndReachesPanelAndFirstRelay) {
    SinumerikMotorLab lab;
    auto* first = Place<CFakeSpindleRelay>(lab.f.model);
    auto* second = Place<CFakeSpindleRelay>(lab.f.model);
    lab.panel.spindleEnable = 1;
    lab.system->spindle.clear();
    lab.f.model.SetSpindleDirection(5, 0);
    EXPECT_EQ(lab.f.model.GetSpindleDirection(), 2);
    lab.f.model.SetSpindleDirection(-3, 0);
    EXPECT_EQ(lab.f.model.GetSpindleDirection(), 2);
    lab.f.model.SetSpindleDirection(1, 0);
    EXPECT_EQ(lab.system->spindle, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(first->inputs, (std::vector<std::vector<int>>{{0, 1, 1}, {0, 1, 1}, {1, 0, 1}}));
    EXPECT_TRUE(second->inputs.empty());
    const int redraws = lab.f.host.redraws;
    lab.f.model.SetSpindleDirection(0, 1);
    EXPECT_GT(lab.f.host.redraws, redraws);  // evaluated
}

TEST(LabSpindleCoupling, SpindleMotorsTakeTheStateAndReportTheirValue) {
    LabFixture f;
    auto* motor = Place<CFakeSpindleMotor>(f.model);
    auto* pump = Place<CFakeSpindleMotor>(f.model, "CEDevicePumpMotorDB_12A");  // not a spindle motor
    f.model.SetSpindleState(2, 1500.0, 3.0);
    f.model.UpdateSpindleMotors();
    EXPECT_EQ(motor->seen, 2);
    EXPECT_EQ(motor->speed, 1500.0);
    EXPECT_EQ(pump->seen, -1);
    EXPECT_EQ(GetLabSpindleValue(), -1);
    // A SINUMERIK spindle output that is not the real one stops the spindle.
    SinumerikMotorLab lab;
    auto* spindle = Place<CFakeSpindleMotor>(lab.f.model, "CEDeviceSpindleMotorIDS1_100");
    lab.panel.machineData["AXISSPDATA/30130[0]"] = 0;
    lab.f.model.SetSpindleState(1, 100.0, 0.0);
    lab.f.model.UpdateSpindleMotors();
    EXPECT_EQ(spindle->seen, 0);
    EXPECT_EQ(lab.f.model.GetSpindleDirection(), 0);
    EXPECT_EQ(GetLabSpindleValue(), 0);
    // The axis directions of the servo motors go to the 802C panel.
    lab.xMotor->run = 1;
    lab.zMotor->run = -1;
    lab.f.model.UpdateSpindleMotors();
    EXPECT_EQ(lab.panel.axisDirections, (std::vector<int>{1, 0, -1}));
}

TEST(LabServoCoupling, PeersPairDrivesWithMotorsAndAxes) {
    SinumerikMotorLab lab;
    const auto& peers = lab.f.model.GetServoPeers();
    ASSERT_EQ(peers.size(), 2u);
    EXPECT_EQ(peers[0].motor, lab.xMotor);
    EXPECT_EQ(peers[0].axis, 0);
    EXPECT_EQ(peers[1].axis, 2);
    EXPECT_EQ(lab.f.model.GetAxisOfMotor(lab.zMotor), 2);
    EXPECT_EQ(GetDriveIdOfMotor(lab.zMotor), lab.zDrive->GetEID());
    EXPECT_EQ(GetDriveIdOfMotor(lab.xDrive), -1);
    // A new motor for a drive keeps the axis; a null drive is ignored; an unknown id changes nothing.
    auto* spare = Place<CFakeServoMotor>(lab.f.model);
    lab.f.model.AddOrUpdatePeer(lab.xDrive, spare, 2);
    lab.f.model.AddOrUpdatePeer(nullptr, spare, 1);
    lab.f.model.SetPeerAxis(999999, "Y");
    lab.f.model.SetPeerAxis(-1, "Y");
    ASSERT_EQ(peers.size(), 2u);
    EXPECT_EQ(peers[0].motor, spare);
    EXPECT_EQ(peers[0].axis, 0);
    lab.f.model.SetPeerAxis(lab.xDrive->GetEID(), "y");
    EXPECT_EQ(peers[0].axis, 1);
    // The drive-output question goes to the motors in element order.
    tag_DriveOutput out;
    out.drive = lab.zDrive;
    int answer = 7;
    EXPECT_EQ(GetMotorOfDrive(out, answer), lab.zMotor);
    EXPECT_EQ(answer, 0);
    out.drive = lab.system;
    EXPECT_EQ(GetMotorOfDrive(out, answer), nullptr);
    // Axis state and stop.
    lab.zMotor->run = -1;
    EXPECT_EQ(GetAxisMotorState(2), -1);
    EXPECT_EQ(GetAxisMotorState(0), 0);
    lab.f.model.StopAxisMotors(2);
    EXPECT_EQ(lab.zMotor->run, 0);
    EXPECT_EQ(lab.zDrive->stops, 1);
    EXPECT_EQ(lab.xDrive->stops, 0);
    // Peers go with their elements.
    lab.f.model.DeleteDevice(lab.zDrive->GetEID());
    EXPECT_EQ(peers.size(), 1u);
}

TEST(LabServoCoupling, MotorsFollowTheKeypadOrTheLivePanel) {
    SinumerikMotorLab lab;
    // A TSDA15B jogged from its keypad runs its motor exactly like a TSDA30B.
    lab.zDrive->keypad = -1;
    lab.panel.couplingOn = 0;
    const int source[3] = {1, 0, 1};
    lab.f.model.UpdateServoMotors(source);
    EXPECT_EQ(lab.zMotor->run, -1);
    EXPECT_EQ(lab.zMotor->speed, 1000);
    EXPECT_EQ(lab.xMotor->run, 0);  // coupling off
    // Live: a changed direction reaches the motor once.
    lab.zDrive->keypad = 0;
    lab.panel.couplingOn = 1;
    lab.f.model.UpdateServoMotors(source);
    EXPECT_EQ(lab.xMotor->run, 1);
    EXPECT_EQ(lab.zMotor->run, 1);
    EXPECT_EQ(lab.f.model.GetAxisDirection()[0], 1);
    lab.xMotor->run = 5;
    lab.f.model.UpdateServoMotors(source);
    EXPECT_EQ(lab.xMotor->run, 5);
    // An axis whose output is not the real one starts from 0 again.
    lab.panel.machineData["AXISXDATA/30130[0]"] = 0;
    lab.f.model.UpdateServoMotors(source);
    EXPECT_EQ(lab.xMotor->run, 1);
    // The live test asks MD 14510[17] and the controller's power.
    for (auto off : {std::function<void()>([&] { lab.panel.machineData["COMMDATA/14510[17]"] = 0; }),
                     std::function<void()>([&] { lab.panel.powered = 0; })}) {
        off();
        lab.xMotor->run = 9;
        const int back[3] = {-1, 0, -1};
        lab.f.model.UpdateServoMotors(back);
        EXPECT_EQ(lab.xMotor->run, 9);
        lab.panel.machineData.erase("COMMDATA/14510[17]");
        lab.panel.powered = 1;
    }
}

// A key or limit switch that the HNC-21T screen throws by its tip text.
class CFakeToggle : public CNamedElem {
public:
    CFakeToggle(const char* cls, const char* tip, int on) : CNamedElem(cls), on(on) { SetTipText(tip); }
    int GetOnOffState() const override { return on ? 1 : 2; }
    void ToggleControl() override {
        on = !on;
        ++toggles;
    }
    int on;
    int toggles = 0;
};

TEST(LabSwitchCoupling, SwitchesByTipToggleOnlyWhereTheStateDiffers) {
    LabFixture f;
    auto* key = Place<CFakeToggle>(f.model, "CEDeviceSwitchKey", "SB1", 0);
    auto* limit = Place<CFakeToggle>(f.model, "CEDevicePositionSensorLX1_11K", "sb1", 1);
    auto* other = Place<CFakeToggle>(f.model, "CEDeviceButtonAH165_SF", "SB1", 0);
    const int redraws = f.host.redraws;
    f.model.SetSwitchesByTip("SB1", 1);
    EXPECT_EQ(key->toggles, 1);
    EXPECT_EQ(limit->toggles, 0);
    EXPECT_EQ(other->toggles, 0);
    EXPECT_GT(f.host.redraws, redraws);
    const int after = f.host.redraws;
    f.model.SetSwitchesByTip("sb1", 1);  // all already on: no evaluation
    EXPECT_EQ(f.host.redraws, after);
    // Two main switches: the message, nothing toggled.
    Place<CTestMainSwitch>(f.model, 1);
    Place<CTestMainSwitch>(f.model, 1);
    f.model.SetSwitchesByTip("SB1", 0);
    EXPECT_EQ(key->toggles, 1);
    EXPECT_EQ(f.host.messages.size(), 1u);
}

TEST(LabDeviceHooks, SystemTerminalsDrivesAndPositionSwitches) {
    LabFixture f;
    EXPECT_EQ(f.model.HasSiemens802CSystem(), 0);
    auto* system = Place<CFakeSinumerikSystem>(f.model);
    EXPECT_EQ(f.model.HasSiemens802CSystem(), 1);
    EXPECT_EQ(f.model.IsSystemTerminalOnX200(system->x200->GetId()), 1);
    EXPECT_EQ(f.model.IsSystemTerminalOnX200(system->connectors[0]->GetId()), 0);
    // Only a drive terminal in link state 1 trips its drive.
    auto* drive = Place<CFakeServoDrive>(f.model);
    Sock* both = drive->Add("motorfeedback", "B", "B");
    f.model.TripServoDriveByTerminal(both->GetId());
    EXPECT_EQ(drive->IsDamaged(), 0);
    f.model.TripServoDriveByTerminal(drive->out->GetId());
    EXPECT_EQ(drive->IsDamaged(), 1);
}

TEST(LabDeviceHooks, MotorWireEndsSwapOnlyForTheTsda30bAndSwapBack) {
    LabFixture f;
    auto* drive = Place<CFakeServoDrive>(f.model);
    auto* motor = Place<CFakeServoMotor>(f.model);
    auto wire = [&](Sock* from, Sock* to, double y) {
        CEDevicePLine* w = Wire(f.model, from, to);
        const double a[3] = {0.0, y, 0.0}, b[3] = {100.0, y, 0.0};
        w->AddPoint(a, 0, 0);
        w->AddPoint(b, 0, 0);
        return w;
    };
    CEDevicePLine* wu = wire(drive->u, motor->u, 10.0);
    CEDevicePLine* wv = wire(drive->v, motor->v, 20.0);
    f.model.Update(1);
    ASSERT_EQ(motor->u->GetNetId(), drive->u->GetId());
    auto motorEndY = [&](CEDevicePLine* w, Sock* s) {
        double p[3] = {};
        w->GetEndPointFor(p, s);
        return p[1];
    };
    f.model.SwapMotorWireEnds(drive->GetEID(), "u", "V");
    EXPECT_EQ(motorEndY(wu, motor->u), 20.0);
    EXPECT_EQ(motorEndY(wv, motor->v), 10.0);
    EXPECT_EQ(wu->FindOppositeSocket(drive->u), motor->u);  // the wiring stays
    f.model.SwapMotorWireEnds(drive->GetEID(), "U", "V");
    EXPECT_EQ(motorEndY(wu, motor->u), 10.0);
    f.model.SwapMotorWireEnds(drive->GetEID(), "U", "W");  // no such terminal
    f.model.SwapMotorWireEnds(-4, "U", "V");
    EXPECT_EQ(motorEndY(wu, motor->u), 10.0);
    // A TSDA15B drive changes nothing.
    LabFixture g;
    auto* other = Place<CFakeServoDrive>(g.model, "CEDeviceServoTSDA15B_TSB301C27H");
    auto* m2 = Place<CFakeServoMotor>(g.model);
    CEDevicePLine* w2 = Wire(g.model, other->u, m2->u);
    Wire(g.model, other->v, m2->v);
    const double a[3] = {0.0, 5.0, 0.0}, b[3] = {1.0, 5.0, 0.0};
    w2->AddPoint(a, 0, 0);
    w2->AddPoint(b, 0, 0);
    g.model.Update(1);
    g.model.SwapMotorWireEnds(other->GetEID(), "U", "V");
    EXPECT_EQ(motorEndY(w2, m2->u), 5.0);
}

}  // namespace
