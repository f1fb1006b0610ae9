// The proximity sensors in a lab: supply, the axis signal named by the tip text, the SINUMERIK
// lab's constant target, damage, and the marker in the lab file.
#include "lab/devices/axes/ProximitySensors.h"
#include "lab/devices/axes/tests/AxisLab.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Axis signal indexes: X0 X- X+ Y0 Y- Y+ Z0 Z- Z+.
constexpr int kNone = -1;

struct SensorCase {
    const char* type;
    const char* tip;
    int signal;  // the axis signal set, kNone for none
    int kind;    // machine kind
    bool supplied, damaged;
    bool output;
    int frame;
};

TEST(ProximitySensors, OutputAndPictureFollowSupplyTargetAndDamage) {
    const SensorCase cases[] = {
        {"LJ20C5_P", nullptr, 0, 0, true, false, true, 2},    // default tip X0 at the reference
        {"LJ20C5_P", nullptr, kNone, 0, true, false, false, 1},
        {"LJ20C5_P", nullptr, 1, 0, true, false, false, 1},   // X- is not X0
        {"LJ20C5_P", nullptr, kNone, 1, true, false, true, 2},  // a SINUMERIK lab always detects
        {"LJ20C5_P", nullptr, kNone, 2, true, false, true, 2},
        {"LJ20C5_P", "y+", 5, 0, true, false, true, 2},
        {"LJ20C5_P", "y+", 2, 0, true, false, false, 1},
        {"LJ20C5_P", "Z-", 7, 0, false, false, false, 1},
        {"LJ20C5_P", nullptr, 0, 0, true, true, false, 1},
        {"LJ20C5_P", nullptr, kNone, 1, false, false, false, 1},
        {"BI10_30M50_P4", nullptr, kNone, 0, true, false, true, 1},
        {"BI10_30M50_P4", nullptr, 0, 1, true, false, true, 1},
        {"BI10_30M50_P4", nullptr, kNone, 0, false, false, false, 1},
        {"BI10_30M50_P4", nullptr, kNone, 0, true, true, false, 1},
    };
    for (const SensorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " tip " << (c.tip ? c.tip : "X0") << " signal " << c.signal << " kind "
                                        << c.kind << " supplied " << c.supplied << " damaged " << c.damaged);
        AxisLab lab;
        auto* sensor = lab.Add<CProximitySensorElem>(c.type);
        ASSERT_NE(sensor, nullptr);
        EXPECT_EQ(sensor->GetTipText(), "X0");
        if (c.tip) sensor->SetTipText(c.tip);
        if (c.supplied) {
            lab.Feed(sensor, "BN", "+24", "24", "PD");
            lab.Feed(sensor, "BU", "0V", "0", "PD");
        }
        Sock* out = DeviceLab::Terminal(sensor, "BK");
        sensor->SetDamaged(c.damaged ? 1 : 0);
        SetCurrentMachineKind(c.kind);
        int values[9] = {};
        if (c.signal >= 0) values[c.signal] = 1;
        lab.model.ApplyAxisPositions(values, -1);
        lab.Update(0);
        EXPECT_EQ(AxisLab::Carries24(out), c.output) << AxisLab::Level(out);
        EXPECT_EQ(sensor->GetDisplayState(), c.frame);
    }
}

// The output drops and the LED goes out as soon as the axis leaves the sensor.
TEST(ProximitySensors, OutputDropsWhenTheAxisLeaves) {
    AxisLab lab;
    auto* sensor = lab.Add<CEDeviceProximitySensorLJ20C5_P>("LJ20C5_P");
    ASSERT_NE(sensor, nullptr);
    sensor->SetTipText("z-");
    lab.Feed(sensor, "BN", "+24", "24", "PD");
    lab.Feed(sensor, "BU", "0V", "0", "PD");
    Sock* out = DeviceLab::Terminal(sensor, "BK");
    int values[9] = {};
    values[7] = 1;
    EXPECT_TRUE(lab.model.ApplyAxisPositions(values, -1));
    EXPECT_EQ(sensor->GetDisplayState(), 1);  // not fed before its first evaluation
    lab.Update(0);
    EXPECT_TRUE(AxisLab::Carries24(out));
    EXPECT_EQ(sensor->GetDisplayState(), 2);
    EXPECT_FALSE(lab.model.ApplyAxisPositions(values, -1));
    values[7] = 0;
    EXPECT_TRUE(lab.model.ApplyAxisPositions(values, -1));
    EXPECT_EQ(sensor->GetDisplayState(), 1);
    lab.Update(0);
    EXPECT_FALSE(AxisLab::Carries24(out));
    EXPECT_EQ(sensor->GetDisplayState(), 1);
    EXPECT_EQ(sensor->GetSensorWeight(), 1);
}

// Both classes write the LJ20C5-P's marker; reading ignores it and keeps the tip.
TEST(ProximitySensors, LabFileMarker) {
    const std::string path = testing::TempDir() + "proximity_sensors_lab.ini";
    {
        AxisLab lab;
        auto* a = lab.Add("LJ20C5_P");
        auto* b = lab.Add("BI10_30M50_P4");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        a->SetTipText("Y-");
        dynamic_cast<CProximitySensorElem*>(a)->SetActuator("I0.4");
        ASSERT_TRUE(lab.model.SaveModel(path));
        CIniFile file(path);
        ASSERT_TRUE(file.ReadFile());
        for (const char* section : {"DEVICE0", "DEVICE1"}) EXPECT_EQ(file.GetValue(section, "PARAM"), "ProximitySensorLJ20C5_P");
    }
    AxisLab lab;
    std::string error;
    ASSERT_TRUE(lab.model.LoadModel(path, &error)) << error;
    ASSERT_EQ(lab.model.GetElements().size(), 2u);
    auto* a = dynamic_cast<CEDeviceProximitySensorLJ20C5_P*>(lab.model.GetElements()[0].get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTipText(), "Y-");
    EXPECT_EQ(a->GetActuator(), "");
    EXPECT_NE(dynamic_cast<CEDeviceProximitySensorBI10_30M50_P4*>(lab.model.GetElements()[1].get()), nullptr);
    std::remove(path.c_str());
}

}  // namespace
