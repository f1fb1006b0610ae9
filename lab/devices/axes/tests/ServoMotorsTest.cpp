// The AC servo motors: the phase check, the run sequences with their hum, the still-running check,
// the wiring codes against a drive, the GK motor's drive through its encoder cable, and the
// turning picture.
#include "lab/devices/axes/ServoMotors.h"
#include "lab/devices/axes/tests/AxisLab.h"
#include "common/IniFile.h"
#include "lab/core/LabShell.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A motor with its three phases fed from sources of their own, PG on ground.
template <class T>
T* FedMotor(AxisLab& lab, const char* type, const char* const values[3], const char* const sources[3]) {
    auto* m = lab.Add<T>(type);
    EXPECT_NE(m, nullptr);
    if (!m) return nullptr;
    const char* const phases[3] = {"U", "V", "W"};
    for (int i = 0; i < 3; ++i) lab.Feed(m, phases[i], sources[i], values[i]);
    lab.Feed(m, "PG", "PE", "0", "G");
    return m;
}

TEST(ServoMotors, PhasesPowerTheMotor) {
    struct Case {
        const char* values[3];
        const char* sources[3];
        int powered;
    };
    const Case cases[] = {
        {{"220", "220", "220"}, {"L1", "L2", "L3"}, 1},
        {{"220", "220", "220"}, {"L1", "l1", "L3"}, 0},  // two phases from one source
        {{"220", "220", "220"}, {"L1", "L1", "L1"}, 0},
        {{"220", "220.5", "221"}, {"L1", "L2", "L3"}, 1},
        {{"220", "220.5", "221.2"}, {"L1", "L2", "L3"}, 0},  // U to W 1.2 V apart
    };
    for (const char* type : {"TSB13102B_3NHA", "TSB13102A_3NHA", "TSC06401C_2NHA"})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << type << " " << c.values[0] << "/" << c.values[1] << "/" << c.values[2] << " "
                                            << c.sources[0] << c.sources[1] << c.sources[2]);
            AxisLab lab;
            auto* m = FedMotor<CEDeviceACServoMotorTSB1310B_3NHA>(lab, type, c.values, c.sources);
            ASSERT_NE(m, nullptr);
            lab.Update(0);
            EXPECT_EQ(m->IsPowered(), c.powered);
            // The encoder output is driven only while the motor is powered.
            EXPECT_EQ(DeviceLab::Terminal(m, "SIGNAL")->MatchesExpected(), c.powered == 1);
        }
}

TEST(ServoMotors, TsbRunSequenceAndHum) {
    AxisLab lab;
    auto* m = lab.Add<CEDeviceACServoMotorTSB1310B_3NHA>("TSB13102B_3NHA");
    ASSERT_NE(m, nullptr);
    m->SetRunState(1, 1000);
    m->SetRunState(1, 1000);
    EXPECT_EQ(lab.sound.starts, 1);
    EXPECT_EQ(lab.sound.playing, 1);
    EXPECT_EQ(m->GetRunState(), 1);
    EXPECT_EQ(m->IsRunning(), 1);
    int axis = 0;
    EXPECT_EQ(m->GetRunState(axis), 1);
    EXPECT_EQ(axis, -1);
    m->SetRunState(-1, 1000);
    EXPECT_EQ(lab.sound.starts, 2);
    EXPECT_EQ(m->GetRunState(), -1);
    m->SetRunState(-1, 500);  // a new speed restarts it in place
    EXPECT_EQ(m->GetSpeed(), 500);
    m->SetRunState(-1, 0);  // the same direction at speed 0 stops it
    EXPECT_EQ(m->GetRunState(), 0);
    EXPECT_EQ(lab.sound.playing, 0);
    EXPECT_EQ(m->IsRunning(), 0);
    m->SetRunState(0, 700);  // stopped: the speed is forgotten
    EXPECT_EQ(m->GetSpeed(), 0);
    m->SetRunState(1, 1000);
    m->Stop();
    EXPECT_EQ(m->GetRunState(), 0);
    EXPECT_EQ(m->IsPowered(), 0);
    EXPECT_EQ(lab.sound.playing, 0);
    EXPECT_EQ(m->GetDisplayState(), 1);
}

// The TSC reports direction 0 while it turns; its hum starts once and stops with it.
TEST(ServoMotors, TscRunSequenceAndHum) {
    AxisLab lab;
    auto* m = lab.Add<CEDeviceACServoMotorTSC06401C_2NHA>("TSC06401C_2NHA");
    ASSERT_NE(m, nullptr);
    CNullRenderer r;
    for (int i = 0; i < 3; ++i) m->SetRunState(1, 1000);
    m->SetRunState(-1, 1000);
    EXPECT_EQ(lab.sound.starts, 1);
    EXPECT_EQ(lab.sound.playing, 1);
    EXPECT_EQ(m->GetRunState(), 0);
    EXPECT_EQ(m->IsRunning(), 1);
    m->Draw(r);
    EXPECT_EQ(m->GetDisplayState(), 1);
    m->SetRunState(0, 1000);
    EXPECT_EQ(lab.sound.playing, 0);
    EXPECT_EQ(m->IsRunning(), 0);
    m->SetRunState(1, 1000);
    EXPECT_EQ(lab.sound.starts, 2);
}

TEST(ServoMotors, StillRunningNeedsSupply) {
    for (const char* type : {"TSB13102B_3NHA", "TSC06401C_2NHA"}) {
        SCOPED_TRACE(type);
        AxisLab lab;
        const char* values[3] = {"220", "220", "220"};
        const char* sources[3] = {"L1", "L2", "L3"};
        auto* m = FedMotor<CEDeviceACServoMotorTSB1310B_3NHA>(lab, type, values, sources);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->CheckStillRunning(), 1);  // standing
        lab.Update(0);
        m->SetRunState(1, 1000);
        EXPECT_EQ(m->CheckStillRunning(), 1);
        // U loses its supply.
        Sock* u = DeviceLab::Terminal(m, "U");
        ASSERT_EQ(lab.model.DeleteLink(u->GetWires().front()->GetLineId()), 1);
        lab.Update(0);
        EXPECT_EQ(m->IsPowered(), 0);
        EXPECT_EQ(m->CheckStillRunning(), 0);
        EXPECT_EQ(m->IsRunning(), 0);
        EXPECT_EQ(lab.sound.playing, 0);
        EXPECT_EQ(m->GetDisplayState(), 1);
        EXPECT_EQ(m->CheckStillRunning(), 1);
    }
}

// The codes against a drive's net ids, with the motor's own nets as the reference.
TEST(ServoMotors, DriveWiringCodes) {
    struct Case {
        const char* what;
        int ids[4];  // indexes into the motor's nets: 0 U, 1 V, 2 W, 3 PG; 9 another net; -1 none
        int signal;  // 0 the motor's SIGNAL id, 9 another id, -1 none
        int tsb, phaseSet;  // TSB, GK and TSC
    };
    const Case cases[] = {
        {"drive U and V equal", {0, 0, 2, 3}, 0, -2, -2},
        {"drive PG missing", {0, 1, 2, -1}, 0, -2, -2},
        {"drive signal missing", {0, 1, 2, 3}, -1, -3, -3},
        {"all in place", {0, 1, 2, 3}, 0, -1, 0},
        {"in place, another encoder", {0, 1, 2, 3}, 9, 2, 4},
        {"in place, PG elsewhere", {0, 1, 2, 9}, 0, 0, 3},
        {"V and W crossed", {0, 2, 1, 3}, 0, 1, 0},
        {"rotated", {1, 2, 0, 3}, 0, 1, 0},
        {"rotated, PG elsewhere", {1, 2, 0, 9}, 0, -6, 3},
        {"one phase elsewhere", {0, 1, 9, 3}, 0, 1, 5},
    };
    for (const char* type : {"TSB13102B_3NHA", "TSC06401C_2NHA", "GK6040_6"}) {
        AxisLab lab;
        const char* values[3] = {"220", "220", "220"};
        const char* sources[3] = {"L1", "L2", "L3"};
        auto* m = FedMotor<CServoMotorElem>(lab, type, values, sources);
        ASSERT_NE(m, nullptr);
        lab.Update(0);
        int nets[4];
        const char* const names[4] = {"U", "V", "W", "PG"};
        for (int i = 0; i < 4; ++i) {
            nets[i] = DeviceLab::Terminal(m, names[i])->GetNetId();
            ASSERT_GE(nets[i], 0) << names[i];
        }
        const int signalId = DeviceLab::Terminal(m, "SIGNAL")->GetId();
        const bool tsb = std::string(type).rfind("TSB", 0) == 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << type << ": " << c.what);
            int ids[4];
            for (int i = 0; i < 4; ++i) ids[i] = c.ids[i] < 0 ? -1 : c.ids[i] == 9 ? 100000 + i : nets[c.ids[i]];
            const int signal = c.signal < 0 ? -1 : c.signal == 9 ? 200000 : signalId;
            EXPECT_EQ(m->CheckDriveWiring(ids, signal), tsb ? c.tsb : c.phaseSet);
        }
    }
    // Unfed phases have no nets.
    AxisLab lab;
    auto* tsb = lab.Add<CServoMotorElem>("TSB13102B_3NHA");
    auto* tsc = lab.Add<CServoMotorElem>("TSC06401C_2NHA");
    ASSERT_NE(tsb, nullptr);
    ASSERT_NE(tsc, nullptr);
    const int ids[4] = {1, 2, 3, 4};
    EXPECT_EQ(tsb->CheckDriveWiring(ids, 5), -5);
    EXPECT_EQ(tsc->CheckDriveWiring(ids, 5), 1);
    // The lab model hands the drive's sockets; missing ones count as no net.
    tag_DriveOutput output;
    EXPECT_EQ(tsb->MatchDriveOutput(output), -2);
}

// An HSV-16 double that commands its axis and accepts any motor.
class CHsvDouble : public CTestElem, public ILabHsvDrive {
public:
    CHsvDouble() { xs2 = Add("XS2", "CB", "I"); }
    const char* GetRuntimeClass() const override { return "CEDeviceServoHSV_16_020"; }
    int FindDriveForMotor(const tag_DriveOutput& output, int& first, int& second) override {
        ++asked;
        first = direction;
        second = 1000;
        return output.terminals.size() == 4 && accepts ? 1 : 0;
    }
    Sock* xs2;
    int direction = 0, accepts = 1, asked = 0;
};

TEST(ServoMotors, GkTurnsWithItsDrive) {
    AxisLab lab;
    const char* values[3] = {"220", "220", "220"};
    const char* sources[3] = {"L1", "L2", "L3"};
    auto* m = FedMotor<CEDeviceACServoMotorGK6040_6>(lab, "GK6040_6", values, sources);
    ASSERT_NE(m, nullptr);
    lab.Update(0);
    EXPECT_EQ(m->IsPowered(), 0);  // no drive on its encoder cable
    auto* drive = Place<CHsvDouble>(lab.model);
    drive->SetEID(500);
    Cable(lab.model, {DeviceLab::Terminal(m, "SIGNAL")}, {drive->xs2});
    SetCurrentMachineKind(8);
    drive->direction = 1;
    lab.Update(0);
    EXPECT_GT(drive->asked, 0);
    EXPECT_EQ(m->IsPowered(), 1);
    EXPECT_EQ(m->GetDirection(), 1);
    EXPECT_EQ(lab.sound.starts, 1);
    EXPECT_EQ(m->UpdateRunState(), 0);
    drive->direction = -1;
    lab.Update(0);
    EXPECT_EQ(m->GetDirection(), -1);
    EXPECT_EQ(lab.sound.starts, 2);
    drive->accepts = 0;  // the drive does not own the motor's nets
    lab.Update(0);
    EXPECT_EQ(m->IsPowered(), 0);
    EXPECT_EQ(m->GetDirection(), 0);
    EXPECT_EQ(lab.sound.playing, 0);
    // A second wire on the encoder terminal cuts the drive off.
    drive->accepts = 1;
    lab.Connect(DeviceLab::Terminal(m, "SIGNAL"), lab.Source("X", "0", "CB"));
    lab.Update(0);
    EXPECT_EQ(m->IsPowered(), 0);
    SetCurrentMachineKind(0);
}

// A frame a drawing: 2, 3, 4 forward, 5, 6, 7 in reverse, still while a fault file is uploaded.
TEST(ServoMotors, PictureTurnsWithTheDirection) {
    AxisLab lab;
    auto* m = lab.Add<CEDeviceACServoMotorTSB1310B_3NHA>("TSB13102B_3NHA");
    ASSERT_NE(m, nullptr);
    CNullRenderer r;
    std::vector<int> frames;
    m->SetRunState(1, 1000);
    for (int i = 0; i < 4; ++i) {
        m->Draw(r);
        frames.push_back(m->GetDisplayState());
    }
    m->SetRunState(-1, 1000);
    for (int i = 0; i < 4; ++i) {
        m->Draw(r);
        frames.push_back(m->GetDisplayState());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 2, 5, 6, 7, 5}));
    CLabShell::SetFaultFileUploading(true);
    m->Draw(r);
    CLabShell::SetFaultFileUploading(false);
    EXPECT_EQ(m->GetDisplayState(), 5);
    m->SetRunState(0, 0);
    m->Draw(r);
    EXPECT_EQ(m->GetDisplayState(), 1);
}

TEST(ServoMotors, LabFileMarker) {
    const std::string path = testing::TempDir() + "servo_motors_lab.ini";
    {
        AxisLab lab;
        for (const char* type : {"TSB13102B_3NHA", "TSC06401C_2NHA", "GK6040_6"}) ASSERT_NE(lab.Add(type), nullptr);
        ASSERT_TRUE(lab.model.SaveModel(path));
    }
    CIniFile file(path);
    ASSERT_TRUE(file.ReadFile());
    EXPECT_EQ(file.GetValue("DEVICE0", "PARAM"), "ACServoMotorTSB131OB_3NHA");
    EXPECT_EQ(file.GetValue("DEVICE1", "PARAM"), "ACServoMotorTSB131OB_3NHA");
    EXPECT_EQ(file.GetValue("DEVICE2", "PARAM"), "");
    AxisLab lab;
    std::string error;
    ASSERT_TRUE(lab.model.LoadModel(path, &error)) << error;
    ASSERT_EQ(lab.model.GetElements().size(), 3u);
    std::remove(path.c_str());
}

}  // namespace
