// The devices that only carry terminals, and the tool magazine's air picture.
#include "common/IniFile.h"
#include "lab/devices/loads/DrivePassives.h"
#include "lab/devices/loads/tests/LoadLab.h"

namespace {

// A lab of its own for each row keeps one device's wiring and state out of the next. The param
// column can't be derived from the type: Magazine_Mill writes "SpindleMotorYVP112M_1", so a
// changed text shows up here.
TEST(DrivePassives, ClassesControlTerminalsAndParamTexts) {
    struct Case {
        const char* type;
        const char* className;
        int control;
        const char* param;
    };
    const Case cases[] = {
        {"WZM_3F075M", "CEDeviceStepperDriverWZM_3F075M", 1, "StepperDriverWZM_3F075M"},
        {"WZM_3H110MS", "CEDeviceStepperDriverWZM_3H110MS", 0, "StepperDriverWZM_3H110MS"},
        {"J10BYG3501", "CEDeviceStepperMotorJ10BYG3501", 0, "StepperMotorJ10BYG3501"},
        {"GYG152_T2E", "CEDeviceSpindleMotorGYG152_T2E", 0, "SpindleMotorGYG152_T2E"},
        {"IDS6_50", "CEDeviceSpindleMotorIDS6_50", 0, "SpindleMotorIDS6_50"},
        {"LDB4_0630", "CEDeviceToolTurretLDB4_0630", 0, "ToolTurretLDB4_0630"},
        {"LDB4_6140", "CEDeviceToolTurretLDB4_6140", 0, "ToolTurretLDB4_6140"},
        {"Magazine_Mill", "CEDeviceMagazineFanuc0iMCMill", 1, "SpindleMotorYVP112M_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        LoadLab lab;
        CLibElem* e = lab.Add(c.type);
        ASSERT_TRUE(e);
        EXPECT_STREQ(e->GetRuntimeClass(), c.className);
        ASSERT_GT(e->GetSocketCount(), 0);
        // Only socket 0 is asked, which is why the socket count is asserted first.
        EXPECT_EQ(e->IsControlTerminal(0), c.control);
        CIniFile file("unused.ini");
        e->WriteData("E1", file);
        EXPECT_EQ(file.GetValue("E1", "PARAM"), c.param);
        // A second device of the same type reads the section straight from the CIniFile object it
        // was written to, so writing and reading must agree on the format.
        CLibElem* back = lab.Add(c.type);
        EXPECT_TRUE(back->ReadData("E1", file));
        // Evaluated, it stays as it was: powered and in its one frame.
        lab.Update(0);
        EXPECT_EQ(e->IsPowered(), 1);
        EXPECT_EQ(e->GetDisplayState(), 1);
    }
}

TEST(DrivePassives, MagazineShowsAirWhileItsInletIsFed) {
    struct Case {
        const char* name;
        bool fed, damaged;
        int frame;
    };
    const Case cases[] = {{"fed", true, false, 2}, {"not fed", false, false, 1}, {"fed but damaged", true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadLab lab;
        auto* m = lab.Add<CEDeviceMagazineFanuc0iMCMill>("Magazine_Mill");
        ASSERT_TRUE(m);
        CLibElem* air = lab.Add("AirCompressor");
        // A null pipe marks the unfed case; the check before the breaking step relies on it.
        CEDevicePLine* pipe = c.fed ? lab.Connect(DeviceLab::Terminal(air, "AIR"), DeviceLab::Terminal(m, "PIPE1")) : nullptr;
        lab.Update(0);
        // Damage comes after the evaluation, with the air already connected, so the idle frame
        // must come from the damage and not from a missing feed.
        if (c.damaged) m->SetDamaged(1);
        CNullRenderer renderer;
        m->Draw(renderer);
        EXPECT_EQ(m->GetDisplayState(), c.frame);
        if (!pipe || c.damaged) continue;
        // The pipe broken: idle after the next evaluation.
        pipe->SetBroken(1);
        // Breaking the pipe is followed by a reset request, an evaluation and a redraw before the
        // frame is read again.
        lab.model.RequestReset();
        lab.Update(0);
        m->Draw(renderer);
        EXPECT_EQ(m->GetDisplayState(), 1);
    }
}

}  // namespace
