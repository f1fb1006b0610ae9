// The Y80M1-2 motor handed the lab's spindle state over its three phases.
#include "lab/devices/converters/tests/ConverterLab.h"

namespace {

// ApplySpindleState takes the direction by reference and may rewrite it. With swapped phases, 1
// gives run direction -1 and leaves 2. Tags without phase letters (L1 to L3) count as in order, so
// 2 simply gives -1. A doubled source or a missing earth sets the direction to 0, while a damaged
// motor or a second value of 0.5 stands still and leaves it at 1.
TEST_F(D700PanelTest, MotorFollowsThePhaseOrderAndTheSpindleState) {
    struct Case {
        const char* name;
        const char* tags[3];
        int direction;
        double value2;
        bool damaged, earthed;
        int runDir, speed, directionAfter;
    };
    const Case cases[] = {
        {"in order", {"U/T1", "V/T2", "W/T3"}, 1, 50, false, true, 1, 3000, 1},
        {"V and W swapped", {"U/T1", "W/T3", "V/T2"}, 1, 50, false, true, -1, 3000, 2},
        {"swapped, reverse asked", {"U/T1", "W/T3", "V/T2"}, 2, 50, false, true, 1, 3000, 1},
        {"no phase letters", {"L1", "L2", "L3"}, 2, 50, false, true, -1, 3000, 2},
        {"second value 0.5", {"U", "V", "W"}, 1, 0.5, false, true, 0, 0, 1},
        {"two inputs from one source", {"U", "U", "W"}, 1, 50, false, true, 0, 0, 0},
        {"stop state keeps it still", {"U", "V", "W"}, 0, 50, false, true, 0, 0, 0},
        {"damaged", {"U", "V", "W"}, 1, 50, true, true, 0, 0, 1},
        {"PE not earthed", {"U", "V", "W"}, 1, 50, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConverterLab lab;
        auto* m = lab.Add<CEDeviceSpindleMotorY80M1_2>("Y80M1_2_S");
        ASSERT_TRUE(m);
        EXPECT_EQ(m->GetConnectForm(), 0);
        const char* phases[] = {"U", "V", "W"};
        Sock* shared = nullptr;
        for (int i = 0; i < 3; ++i) {
            // Equal tags share one source.
            if (i == 1 && std::string(c.tags[1]) == c.tags[0]) {
                // The second input hangs on the first one's source, so two terminals carry the
                // same phase and the motor counts as unsupplied.
                lab.Connect(shared, DeviceLab::Terminal(m, phases[i]));
                continue;
            }
            Sock* s = lab.Source(c.tags[i], "220");
            if (i == 0) shared = s;
            lab.Connect(s, DeviceLab::Terminal(m, phases[i]));
        }
        if (c.earthed) lab.Connect(DeviceLab::Terminal(lab.Add("GROUND"), "PE1"), DeviceLab::Terminal(m, "PE"));
        if (c.damaged) m->SetDamaged(1);
        lab.Update(0);
        // The call may change the direction, so it works on a copy and the table row stays const.
        int d = c.direction;
        m->ApplySpindleState(d, 50, c.value2);
        EXPECT_EQ(m->GetRunDirection(), c.runDir);
        EXPECT_EQ(m->GetSpeed(), c.speed);
        EXPECT_EQ(d, c.directionAfter);
        EXPECT_EQ(m->IsRunning(), c.runDir != 0);
        if (c.runDir) {
            // The picture turns through its frames of the direction.
            CNullRenderer renderer;
            std::vector<int> frames;
            for (int i = 0; i < 4; ++i) {
                m->Draw(renderer);
                frames.push_back(m->GetDisplayState());
            }
            // Four draws show the whole cycle: three frames per direction, 2 to 4 forward and 5 to
            // 7 in reverse, then the first one again.
            EXPECT_EQ(frames, c.runDir > 0 ? (std::vector<int>{2, 3, 4, 2}) : (std::vector<int>{5, 6, 7, 5}));
        }
    }
}

TEST_F(D700PanelTest, MotorStopsOnPowerDownAndStoresItsParam) {
    ConverterLab lab;
    auto* m = lab.Add<CEDeviceSpindleMotorY80M1_2>("Y80M1_2_Y");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetConnectForm(), 1);
    // SetRunState turns the motor without any wiring, so the hum that StopMotor must end is
    // started here directly.
    m->SetRunState(1, 1500);
    EXPECT_EQ(lab.sound.playing, 1);
    m->StopMotor();
    EXPECT_EQ(m->GetRunDirection(), 0);
    EXPECT_EQ(m->GetSpeed(), 0);
    EXPECT_EQ(m->IsPowered(), 0);
    // Display state 1 is the still picture, outside both turning cycles.
    EXPECT_EQ(m->GetDisplayState(), 1);
    EXPECT_EQ(lab.sound.playing, 0);
    CIniFile file("unused.ini");
    m->WriteData("DEVICE0", file);
    EXPECT_EQ(file.GetValue("DEVICE0", "PARAM"), "SpindleMotorYVP112M_1");
}

}  // namespace
