// The SINUMERIK 802C/802S unit in a lab: its hidden panel window and who owns it, power from the
// P24/M pair pass by pass, the analog spindle output and the controller data in the lab file.
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/devices/general/PowerSupply.h"
#include "lab/devices/tests/ControllerWindowDouble.h"
#include "lab/devices/tests/DeviceLab.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// The lab's SINUMERIK panel, recorded; the factory makes one when the lab asks. It keeps one
// machine datum and answers the spindle-output reads.
class CPanelDouble : public CControllerWindowDouble {
public:
    CPanelDouble() : CControllerWindowDouble(kSiemens802S) { data = "00000100"; }
    int SaveControllerData(const std::string& section, CIniFile& file) override {
        file.SetValue(section, "COMMDATA::14512[16]D", data);
        return 1;
    }
    int LoadControllerData(const std::string& section, CIniFile& file) override {
        data = file.GetValue(section, "COMMDATA::14512[16]D");
        return 1;
    }
    int GetSpindleOutputPolarity(int& m) override {
        if (!ready) return 0;
        m = mode;
        return 1;
    }
    int GetSpindleOutputSpeeds(double& a, double& m) override {
        if (!ready) return 0;
        a = actual;
        m = maximum;
        return 1;
    }
    bool ready = true;
    int mode = 1;
    double actual = 0.0, maximum = 1000.0;
};

struct SiemensLab : DeviceLab {
    SiemensLab() {
        EXPECT_TRUE(RegisterSystemLabDevices());
        CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, [this] {
            made = std::make_unique<CPanelDouble>();
            return made.get();
        });
    }
    ~SiemensLab() {
        model.ClearElements();
        CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, nullptr);
    }
    std::unique_ptr<CPanelDouble> made;
};

TEST(SystemSiemens802C, PlacingMakesTheHiddenPanelAndTheSecondUnitIsRefused) {
    for (const char* type : {"SIEMENS802C", "SIEMENS802S"}) {
        SCOPED_TRACE(type);
        SiemensLab lab;
        auto* unit = lab.Add<CEDeviceSystemSIEMENS802C>(type);
        ASSERT_NE(unit, nullptr);
        // Only kind 1 keeps the machine data, and the unit makes every 802 lab kind 1.
        EXPECT_EQ(GetCurrentMachineKind(), 1);
        ASSERT_NE(lab.made, nullptr);
        EXPECT_EQ(lab.made->owner, unit);
        EXPECT_FALSE(lab.made->shown);
        EXPECT_TRUE(unit->ShowPanel());
        EXPECT_TRUE(lab.made->shown);

        EXPECT_EQ(lab.Add("SIEMENS802C"), nullptr);
        ASSERT_FALSE(lab.host.messages.empty());
        EXPECT_EQ(lab.host.messages.back(), g_LangMain.GetValueNoMark("CEDeviceLabModel", "TOOMUCHSYSTEM"));
        EXPECT_EQ(lab.made->owner, unit);
        EXPECT_TRUE(lab.made->shown);
    }
}

// A preview or a refused unit goes without touching the window; the unit in the lab leaves it
// without an owner, and the next unit placed owns it.
TEST(SystemSiemens802C, OnlyTheOwnerReleasesThePanel) {
    SiemensLab lab;
    auto* unit = lab.Add<CEDeviceSystemSIEMENS802C>("SIEMENS802C");
    ASSERT_NE(unit, nullptr);
    unit->ShowPanel();
    const double at[3] = {2000, 2000, 0};
    ASSERT_EQ(lab.model.AddEDevice(at, "SIEMENS802S", 1), 1);
    lab.model.DestroyGhost();
    EXPECT_EQ(lab.made->owner, unit);
    EXPECT_TRUE(lab.made->shown);

    ASSERT_EQ(lab.model.DeleteDevice(unit->GetEID()), 1);
    EXPECT_EQ(lab.made->owner, nullptr);
    EXPECT_FALSE(lab.made->shown);
    auto* next = lab.Add<CEDeviceSystemSIEMENS802C>("SIEMENS802C");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(lab.made->owner, next);
    EXPECT_TRUE(next->ShowPanel());
    // A window the user closed for good is made again by the open command.
    lab.made.reset();
    EXPECT_TRUE(next->ShowPanel());
    ASSERT_NE(lab.made, nullptr);
    EXPECT_EQ(lab.made->owner, next);
    EXPECT_TRUE(lab.made->shown);
}

// The unit is powered while a switched-on 24 V supply feeds P24 and M, and the panel follows it in
// every pass.
TEST(SystemSiemens802C, PowerFollowsTheSupplyPair) {
    SiemensLab lab;
    auto* unit = lab.Add<CEDeviceSystemSIEMENS802C>("SIEMENS802C");
    auto* supply = lab.Add<CEDevicePowerS_150_24>("S_150_24");
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(supply, nullptr);
    auto* line = Place<CTestSource>(lab.model, "P", "220", "L1");
    lab.Connect(line->out, DeviceLab::Terminal(supply, "L"));
    lab.Connect(lab.Source("N", "0"), DeviceLab::Terminal(supply, "N"));
    lab.Connect(DeviceLab::Terminal(supply, "+V"), DeviceLab::Terminal(unit, "P24"));
    CEDevicePLine* minus = lab.Connect(DeviceLab::Terminal(supply, "-V"), DeviceLab::Terminal(unit, "M"));
    lab.Update(0);
    EXPECT_EQ(unit->IsPowered(), 1);
    ASSERT_FALSE(lab.made->power.empty());
    EXPECT_EQ(lab.made->power.back(), 1);

    line->supplyOn = 0;
    lab.Update(0);
    EXPECT_EQ(unit->IsPowered(), 0);
    EXPECT_EQ(lab.made->power.back(), 0);

    line->supplyOn = 1;
    lab.Update(0);
    EXPECT_EQ(unit->IsPowered(), 1);
    ASSERT_EQ(lab.model.DeleteLink(minus->GetLineId()), 1);
    lab.Update(0);
    EXPECT_EQ(unit->IsPowered(), 0);
    EXPECT_EQ(lab.made->power.back(), 0);
}

TEST(SystemSiemens802C, SpindleOutput) {
    struct Case {
        int direction;
        int mode;  // 1: 14512[16] bit 2 set
        double actual;
        bool ready;
        double volts;
    };
    const Case cases[] = {
        {0, 1, 500, true, 0.0},    {1, 1, 500, true, 5.0},    {1, 1, 1000, true, 10.0},  {1, 1, 1500, true, 10.0},
        {2, 1, 500, true, 5.0},    {2, 2, 500, true, -5.0},   {1, 2, 500, true, 5.0},    {2, 2, 1000, true, -10.0},
        {1, 1, 500, false, 0.0},   {2, 2, 500, false, 0.0},   {1, 1, 0, true, 0.0},
    };
    SiemensLab lab;
    auto* unit = lab.Add<CEDeviceSystemSIEMENS802C>("SIEMENS802C");
    ASSERT_NE(unit, nullptr);
    Sock* out = DeviceLab::Terminal(unit, "X7.4.56");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " mode " << c.mode << " speed " << c.actual << " ready " << c.ready);
        lab.made->mode = c.mode;
        lab.made->actual = c.actual;
        lab.made->ready = c.ready;
        EXPECT_EQ(unit->DriveSpindleOutput(c.direction), 1);
        EXPECT_NEAR(out->GetLevel(0), c.volts, 1e-9);
    }
}

// The machine data travel in the unit's section and come back when the lab is read.
TEST(SystemSiemens802C, ControllerDataInTheLabFile) {
    const std::string path = testing::TempDir() + "siemens802c_lab.ini";
    {
        SiemensLab lab;
        ASSERT_NE(lab.Add<CEDeviceSystemSIEMENS802C>("SIEMENS802C"), nullptr);
        lab.made->data = "00000000";
        // Saved while the student is on another controller's screen, which has set its kind.
        SetCurrentMachineKind(MACHINE_FANUC_MC);
        ASSERT_TRUE(lab.model.SaveModel(path));
        SetCurrentMachineKind(MACHINE_802C);
        CIniFile saved(path);
        ASSERT_TRUE(saved.ReadFile());
        EXPECT_EQ(saved.GetValue("DEVICE0", "COMMDATA::14512[16]D"), "00000000");
    }
    SiemensLab lab;
    ASSERT_NE(lab.Add<CEDeviceSystemSIEMENS802C>("SIEMENS802C"), nullptr);
    lab.made->data = "11111111";
    std::string error;
    ASSERT_TRUE(lab.model.LoadModel(path, &error)) << error;
    ASSERT_EQ(lab.model.GetElements().size(), 1u);
    auto* loaded = dynamic_cast<CEDeviceSystemSIEMENS802C*>(lab.model.GetElements().front().get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(lab.made->data, "00000000");
    EXPECT_EQ(lab.made->owner, loaded);
    std::remove(path.c_str());
}

}  // namespace
