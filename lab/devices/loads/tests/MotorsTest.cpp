// The three-phase motors wired to sources of their own and evaluated as the lab evaluates them.
#include "lab/devices/loads/Motors.h"
#include "lab/core/LabShell.h"
#include "lab/devices/loads/tests/LoadLab.h"

#include <gtest/gtest.h>

namespace {

// Source names and levels, index by index for U, V and W. The levels stay text, so a value such as
// "380.00005" reaches the source exactly as written.
struct Feed {
    const char* names[3];
    const char* values[3];
};

// Sources wired to U, V, W in that order; the winding ends linked in star.
template <class M>
M* Wired(LoadLab& lab, const char* type, const Feed& f) {
    M* m = lab.Add<M>(type);
    if (!m) return nullptr;
    const char* phases[3] = {"U", "V", "W"};
    for (int i = 0; i < 3; ++i) lab.Feed(m, phases[i], f.names[i], f.values[i]);
    // Motors without separate winding ends skip this step. Two links are enough for the star,
    // because V2 is in both and joins all three ends.
    if (m->FindSocketByNameNoCase("U2")) {
        lab.Connect(DeviceLab::Terminal(m, "U2"), DeviceLab::Terminal(m, "V2"));
        lab.Connect(DeviceLab::Terminal(m, "V2"), DeviceLab::Terminal(m, "W2"));
    }
    // The direction is settled by this evaluation, so callers can check it as soon as they get the
    // motor.
    lab.Update(0);
    return m;
}

TEST(Motors, DirectionFromThePhaseOrder) {
    struct Case {
        Feed feed;
        int y355, db12a;
    };
    // The two motors judge the same feed differently. Swapping V and W reverses the Y355L2_2 but
    // leaves the DB_12A at 1, and a level off by 0.0005 V stops the first and not the second.
    // Shifting all three phases keeps the direction; one source name on two terminals, or 220 V on
    // W, stops both.
    const Case cases[] = {
        {{{"U", "V", "W"}, {"380", "380", "380"}}, 1, 1},
        {{{"U", "W", "V"}, {"380", "380", "380"}}, -1, 1},
        {{{"V", "W", "U"}, {"380", "380", "380"}}, 1, 1},
        {{{"L1", "L2", "L3"}, {"380", "380", "380"}}, 1, 1},
        {{{"L3", "L1", "L2"}, {"380", "380", "380"}}, 1, 1},
        {{{"U", "U", "W"}, {"380", "380", "380"}}, 0, 0},
        {{{"U", "W", "W"}, {"380", "380", "380"}}, 0, 0},
        {{{"U", "V", "W"}, {"380", "380", "380.00005"}}, 1, 1},
        {{{"U", "V", "W"}, {"380", "380", "380.0005"}}, 0, 1},
        {{{"U", "V", "W"}, {"380", "380", "220"}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feed.names[0]) + c.feed.names[1] + c.feed.names[2] + " " + c.feed.values[2]);
        LoadLab lab;
        auto* y355 = Wired<CThreePhaseMotor>(lab, "Y355L2_2", c.feed);
        auto* db = Wired<CThreePhaseMotor>(lab, "DB_12A", c.feed);
        ASSERT_TRUE(y355 && db);
        EXPECT_EQ(y355->GetRunDirection(), c.y355);
        EXPECT_EQ(db->GetRunDirection(), c.db12a);
        // Reverse counts as running too: the direction -1 must give 1 here.
        EXPECT_EQ(y355->IsRunning(), c.y355 != 0);
    }
}

TEST(Motors, WindingEndsTheToolMotorAndOverload) {
    const Feed uvw{{"U", "V", "W"}, {"380", "380", "380"}};
    LoadLab lab;
    // Open windings: the motor stands.
    auto* open = lab.Add<CEDeviceSpindleMotorY355L2_2>("Y355L2_2");
    // The letter serves as both terminal and source name, so the feed is in supply order and the
    // missing star links alone keep the motor still. Being supplied and turning are thus separate
    // answers.
    for (const char* p : {"U", "V", "W"}) lab.Feed(open, p, p, "380");
    lab.Update(0);
    EXPECT_TRUE(open->IsSupplied());
    EXPECT_EQ(open->GetRunDirection(), 0);
    // The tool-post motor never turns.
    auto* tool = Wired<CThreePhaseMotor>(lab, "Y2_712_2", uvw);
    EXPECT_EQ(tool->GetRunDirection(), 0);
    // Overloaded: still, silent, frame 1.
    auto* m = Wired<CThreePhaseMotor>(lab, "Y355L2_2", uvw);
    // Proves that the motor was turning, so the standstill below is the work of the overload.
    ASSERT_EQ(m->GetRunDirection(), 1);
    m->SetOverloaded(1);
    // The overload is followed by a direct evaluation of the motor; its supply is unchanged and
    // would otherwise let it run.
    m->EvaluateSupply();
    EXPECT_EQ(m->GetRunDirection(), 0);
    EXPECT_EQ(m->GetDisplayState(), 1);
    EXPECT_EQ(m->IsRunning(), 0);
}

// The hum starts when the motor starts or reverses and keeps on through later evaluations.
TEST(Motors, HumStartsOncePerStart) {
    LoadLab lab;
    auto* m = Wired<CThreePhaseMotor>(lab, "Y355L2_2", {{"U", "V", "W"}, {"380", "380", "380"}});
    ASSERT_EQ(m->GetRunDirection(), 1);
    // This start comes from the evaluation inside Wired. The three updates after it find the same
    // direction and must not start the hum again.
    EXPECT_EQ(lab.sound.starts, 1);
    for (int i = 0; i < 3; ++i) lab.Update(0);
    EXPECT_EQ(lab.sound.starts, 1);
    EXPECT_EQ(lab.sound.playing, 1);
    // A reversal without a stop in between counts as a new start, hence 2.
    m->SetRun(-1);
    EXPECT_EQ(lab.sound.starts, 2);
    m->SwitchOff();
    EXPECT_EQ(lab.sound.playing, 0);
    EXPECT_EQ(m->IsPowered(), 0);
}

// A frame a drawing: 2, 3, 4 forward, 5, 6, 7 in reverse, still while a fault file is uploaded.
TEST(Motors, PictureTurnsWithTheDirection) {
    LoadLab lab;
    auto* m = Wired<CThreePhaseMotor>(lab, "Y355L2_2", {{"U", "V", "W"}, {"380", "380", "380"}});
    CNullRenderer r;
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        m->Draw(r);
        frames.push_back(m->GetDisplayState());
    }
    // The picture stands at frame 2 here, and the first drawing in reverse goes straight to 5, the
    // start of the other run of frames.
    m->SetRun(-1);
    for (int i = 0; i < 4; ++i) {
        m->Draw(r);
        frames.push_back(m->GetDisplayState());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 2, 5, 6, 7, 5}));
    // The flag is static in the shell, not part of this lab, so it is cleared before the check;
    // left set, it would hold still the pictures of motors drawn later.
    CLabShell::SetFaultFileUploading(true);
    m->Draw(r);
    CLabShell::SetFaultFileUploading(false);
    EXPECT_EQ(m->GetDisplayState(), 5);
    m->SetRun(0);
    m->Draw(r);
    EXPECT_EQ(m->GetDisplayState(), 1);
}

TEST(Motors, PhaseOffsets) {
    using load_devices::PhaseOffset;
    // The offset is the step from the first phase to the second in the cycle U, V, W, with two
    // steps forward given as -1: U to W. Case and a leading digit don't matter, so "v" to "2U" is
    // one step back. The answer 2 stands for names that can't be related, such as W and L1.
    EXPECT_EQ(PhaseOffset("U", "U"), 0);
    EXPECT_EQ(PhaseOffset("U", "V"), 1);
    EXPECT_EQ(PhaseOffset("U", "W"), -1);
    EXPECT_EQ(PhaseOffset("v", "2U"), -1);
    EXPECT_EQ(PhaseOffset("W", "L1"), 2);
    EXPECT_EQ(PhaseOffset("X", "U"), 2);
}

TEST(Motors, LabFileText) {
    LoadLab lab;
    CLibElem* m = lab.Add("Y355L2_2");
    CIniFile file;
    m->WriteData("E1", file);
    // The stored text names another motor than the type asked for; the mill magazine writes the
    // same one, so it can't serve to tell device types apart.
    EXPECT_EQ(file.GetValue("E1", "PARAM"), "SpindleMotorYVP112M_1");
}

}  // namespace
