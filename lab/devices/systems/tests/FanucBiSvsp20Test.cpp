// The FANUC BiSVSP 20 amplifier and the amplifier fan in builder labs: the amplifier's control
// supply and the axis it tells a motor (its Z jog sits with the BiSVSP 20/20/7.5's); the fan
// turning on the mains and its lab-file entry.
#include "common/IniFile.h"
#include "lab/devices/systems/FanucBiSvsp20.h"
#include "lab/devices/tests/LabBuilder.h"

#include <gtest/gtest.h>

namespace {

using Amplifier = CEDeviceServoAmplifierFanucBiSVSP_20;
using Fan = CEDeviceServoFanFanucA06B_6134_K001_083A;

struct AmpLab : CLabBuilder {
    AmpLab() {
        UseWindow(CLabControllerWindow::kFanuc0iM);
        unit = Place("FANUC0IMATEMC_H");
        amp = Place<Amplifier>("Fanuc_BiSVSP_20");
        supply = Supply24V();
    }
    CEDevicePLine* Feed(CLibElem* device, const char* plug) {
        return CableTo(device, plug, {{Terminal(supply, "+V"), "24V"}, {Terminal(supply, "-V"), "0V"}});
    }
    CLibElem* unit = nullptr;
    Amplifier* amp = nullptr;
    CEDevicePowerS_150_24* supply = nullptr;
};

TEST(FanucBiSvsp20, PoweredByItsControlSupplyCable) {
    enum Feed { kPair, kSwapped, kOneCore, kNone, kLineOff };
    for (Feed feed : {kPair, kSwapped, kOneCore, kNone, kLineOff}) {
        SCOPED_TRACE(feed);
        AmpLab lab;
        if (feed == kPair || feed == kLineOff) lab.Feed(lab.amp, "CXA2C");
        if (feed == kSwapped)
            lab.CableTo(lab.amp, "CXA2C", {{DeviceLab::Terminal(lab.supply, "-V"), "0V"}, {DeviceLab::Terminal(lab.supply, "+V"), "24V"}});
        if (feed == kOneCore) lab.CableTo(lab.amp, "CXA2C", {{DeviceLab::Terminal(lab.supply, "+V"), "24V"}});
        if (feed == kLineOff) lab.SwitchLine(false);
        lab.Evaluate();
        EXPECT_EQ(lab.amp->IsPowered(), feed == kPair || feed == kSwapped ? 1 : 0);
    }
}

TEST(FanucBiSvsp20, MotorAxisByItsTerminals) {
    const struct {
        const char *power, *coder;
        bool linked;
        int axis, matched;
    } rows[] = {{"Y", "JF2", true, 1, 1}, {"Y", "JF1", true, 1, 0}, {"X", "JF3", true, 0, 0},
                {"Z", "JF3", false, -1, 0}, {"JF1", "JF2", true, -1, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.power << "+" << r.coder << " linked " << r.linked);
        AmpLab lab;
        if (r.linked) lab.CableTo(lab.amp, "COP10B", {{DeviceLab::Terminal(lab.unit, "COP10A"), "COP10A"}});
        EXPECT_EQ(lab.amp->IsLinkWired(), r.linked);
        tag_MotorAxisQuery query;
        query.motorEid = DeviceLab::Terminal(lab.amp, r.power)->GetId();
        query.socketId = DeviceLab::Terminal(lab.amp, r.coder)->GetId();
        int matched = -5;
        EXPECT_EQ(lab.amp->GetMotorAxis(query, matched), r.axis);
        EXPECT_EQ(matched, r.matched);
        EXPECT_EQ(lab.amp->IsAxisTerminal(query.motorEid), r.power[0] != 'J');
    }
    // A link to a unit that is not a FANUC controller tells no axis.
    AmpLab lab;
    CLibElem* sdu = lab.Place("Fanuc_SDU1");
    lab.CableTo(lab.amp, "COP10B", {{DeviceLab::Terminal(sdu, "COP10A"), "COP10A"}});
    tag_MotorAxisQuery query;
    query.motorEid = DeviceLab::Terminal(lab.amp, "X")->GetId();
    query.socketId = DeviceLab::Terminal(lab.amp, "JF1")->GetId();
    int matched = -5;
    EXPECT_EQ(lab.amp->GetMotorAxis(query, matched), -1);
    EXPECT_EQ(matched, 0);
}

// The fan turns while its terminals carry 220 V from two lines (or 380 V against 0 V), stands on
// one line, on 24 V and while switched off; its picture steps only while it turns.
TEST(FanucBiSvsp20, FanTurnsOnTheMains) {
    const struct {
        const char *a, *aValue, *b, *bValue;
        int run;
    } rows[] = {{"L1", "220", "N", "220", 1}, {"L1", "380", "N", "0", 1}, {"L1", "220", "L1", "220", 0},
                {"L1", "24", "N", "0", 0},    {"L1", "220", "N", "0", 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.aValue << "/" << r.bValue);
        CLabBuilder lab;
        auto* fan = lab.Place<Fan>("ServoFanFanuc_A06B_6134_K001_083A");
        ASSERT_NE(fan, nullptr);
        lab.Put(DeviceLab::Terminal(fan, "1"), r.aValue, r.a);
        lab.Put(DeviceLab::Terminal(fan, "2"), r.bValue, r.b);
        EXPECT_EQ(fan->IsSupplyOk(), r.run == 1);
        fan->UpdateIndicator(0);
        EXPECT_EQ(fan->GetRun(), r.run);
        fan->UpdateIndicator(1);
        EXPECT_EQ(fan->GetRun(), 0);
        EXPECT_EQ(fan->GetDisplayState(), 1);
    }
    CLabBuilder lab;
    auto* fan = lab.Place<Fan>("ServoFanFanuc_A06B_6134_K001_083A");
    CIniFile file;
    ASSERT_EQ(fan->WriteData("DEVICE0", file), 1);
    EXPECT_EQ(file.GetValue("DEVICE0", "PARAM"), "FanMU1125M_41");
    EXPECT_EQ(fan->GetPicture()->GetFrameCount(), 4);
}

}  // namespace
