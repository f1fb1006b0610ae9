// The converters without a keypad of their own in a lab: the Mitsubishi S500, the LG iS5, the
// TECO 7200CX and the VEICH converter.
#include "lab/devices/converters/tests/CabinetConverterLab.h"

#include "common/IniFile.h"
#include "lab/devices/converters/Converter7200CX.h"
#include "lab/devices/converters/ConverterLGiS5.h"
#include "lab/devices/converters/ConverterMitsubishiS500.h"

#include "lab/model/LabDeviceRegistry.h"

#include <algorithm>
#include <filesystem>

namespace {

using S500 = CEDeviceConverterMitsubishi_S500;
using Spin = std::tuple<int, double, double>;

// An S500 with the exercise's values.
S500* AddS500(CabinetLab& lab, int sn05) {
    auto* d = lab.Add<S500>("Mitsubishi_S500");
    if (!d) return nullptr;
    SetUpTables(d->OwnTable(S500::kAn), d->OwnTable(S500::kBn), d->OwnTable(S500::kCn), d->OwnTable(S500::kSn));
    // Indices run from 0: 9 is Cn-10, 11 is Bn-12 and 4 is Sn-05, where 0 leaves the frequency to
    // the keypad and 1 takes it from the terminals.
    d->OwnTable(S500::kCn).SetValue(9, 30);
    d->OwnTable(S500::kBn).SetValue(11, 1);
    d->OwnTable(S500::kSn).SetValue(4, sn05);
    return d;
}

TEST_F(D700PanelTest, S500SupplyIsTheFirstThreePowerInputs) {
    struct Case {
        const char *a, *b, *c, *kindC;
        int powered;
    };
    // A difference of 0.5 V between phases still counts as a supply, 2 V does not. The last row
    // has equal levels, so the kind of the third source alone keeps the converter off.
    const Case cases[] = {{"400", "400", "399.5", "P", 1}, {"400", "400", "398", "P", 0}, {"400", "400", "400", "PD", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b + "/" + c.c + " " + c.kindC);
        CabinetLab lab;
        S500* d = AddS500(lab, 0);
        ASSERT_TRUE(d);
        lab.Feed(d, "R", "L1", c.a);
        lab.Feed(d, "S", "L2", c.b);
        lab.Feed(d, "T", "L3", c.c, c.kindC);
        lab.Update(0);
        EXPECT_EQ(d->IsPowered(), c.powered);
    }
}

TEST_F(D700PanelTest, S500RunsAtFiftyHertzFromItsTerminals) {
    struct Case {
        const char* name;
        int sn05;
        bool fwd, rev;
        const char* vin;
        int running;
        Spin spindle;
    };
    // Ten volts stand for 50 Hz, so 4 V gives 4 / 10 * 50 = 20. The first row has no run input,
    // yet 50 Hz is reported with state 0.
    const Case cases[] = {
        {"keypad source: reported still", 0, false, false, nullptr, 0, Spin(0, 50, 50)},
        {"10 V on GND2", 1, true, false, "10", 1, Spin(1, 50, 50)},
        {"4 V", 1, true, false, "4", 1, Spin(1, 20, 50)},
        {"reverse", 1, false, true, "4", 1, Spin(2, 20, 50)},
        {"both inputs: forward", 1, true, true, "4", 1, Spin(1, 20, 50)},
        {"no input", 1, false, false, "4", 0, Spin(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a lab of its own, so no wire or run state carries over from the row
        // before.
        CabinetLab lab;
        S500* d = AddS500(lab, c.sn05);
        ASSERT_TRUE(d);
        lab.Mains(d, "R", "S", "T");
        ASSERT_TRUE(lab.Motor(d, true));
        // A run input is switched on by bridging it to the 24VG terminal: 1 is forward, 2 is
        // reverse.
        if (c.fwd) lab.Connect(DeviceLab::Terminal(d, "24VG"), DeviceLab::Terminal(d, "1"));
        if (c.rev) lab.Connect(DeviceLab::Terminal(d, "24VG"), DeviceLab::Terminal(d, "2"));
        if (c.vin) {
            lab.Feed(d, "VIN", "VIN", c.vin, "PD");
            lab.Feed(d, "GND1", "GND", "0", "PD");
        }
        lab.Update(0);
        EXPECT_EQ(d->IsRunning(), c.running);
        EXPECT_EQ(lab.Spindle(), c.spindle);
        if (c.running) {
            EXPECT_EQ(d->GetOutputNames()[0], "U");
        }
    }
    // Without the exercise's motor current it never runs.
    CabinetLab lab;
    S500* d = AddS500(lab, 1);
    // Index 8 is Cn-09, the motor current. The supply, the forward input and 5 V are all present,
    // so the wrong current is what holds the run back.
    d->OwnTable(S500::kCn).SetValue(8, 73);
    lab.Mains(d, "R", "S", "T");
    lab.Connect(DeviceLab::Terminal(d, "24VG"), DeviceLab::Terminal(d, "1"));
    lab.Feed(d, "VIN", "VIN", "5", "PD");
    lab.Feed(d, "GND1", "GND", "0", "PD");
    lab.Update(0);
    EXPECT_EQ(d->IsRunning(), 0);
}

// A device sending the named signal at 24 V, wired to the terminal.
void SendSignal(CabinetLab& lab, CLibElem* e, const char* terminal, const char* signal) {
    // The receiver tells these signals apart by their name, so the sender's socket carries it
    // along with the level.
    auto* sender = Place<CTestElem>(lab.model);
    Sock* out = sender->Add("OUT", "S", "O", "24", signal);
    sender->drives = 1;
    lab.Connect(out, DeviceLab::Terminal(e, terminal));
}

TEST_F(D700PanelTest, IS5SupplyLevels) {
    struct Case {
        const char *a, *b, *c;
        int powered;
    };
    // The rows probe two bands. Around 220 V, 225 passes and 231 fails; around 380 V, 365 and 389
    // pass while 391 and 400 fail. Phases need not be equal: 380, 385 and 389 together still power
    // it, but a single phase at 391 is enough to refuse the supply.
    const Case cases[] = {{"220", "220", "220", 1}, {"225", "225", "225", 1}, {"231", "231", "231", 0},
                          {"365", "365", "365", 1}, {"400", "400", "400", 0}, {"380", "385", "389", 1},
                          {"380", "391", "380", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b + "/" + c.c);
        CabinetLab lab;
        auto* d = lab.Add<CEDeviceConverterLG_iS5>("LG_iS5");
        ASSERT_TRUE(d);
        lab.Phases(d, {"R", "S", "T"}, c.a, c.b, c.c);
        lab.Update(0);
        EXPECT_EQ(d->IsPowered(), c.powered);
    }
}

TEST_F(D700PanelTest, IS5RunsFromTheRunSignalsAndItsSpeedInput) {
    struct Case {
        const char* name;
        const char *cm1, *cm2;  // the signals arriving, null for none
        const char* v1;         // null: the stored reference of 5 V
        int direction, speed;
    };
    // Each volt is worth 5 Hz: the 5 V reference gives 25, 8 V gives 40, and 12 V is cut to 10 V
    // and gives 50. The direction follows the signal's name and not the terminal it arrives on.
    const Case cases[] = {
        {"STR on CM1, reference 5 V", "STR", nullptr, nullptr, 2, 25},
        {"STF on CM2 wins over STR on CM1", "STR", "STF", nullptr, 1, 25},
        {"8 V on V1", "STF", nullptr, "8", 1, 40},
        {"12 V on V1 held to 10", "STF", nullptr, "12", 1, 50},
        {"no run signal", nullptr, nullptr, "8", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CabinetLab lab;
        auto* d = lab.Add<CEDeviceConverterLG_iS5>("LG_iS5");
        ASSERT_TRUE(d);
        lab.Mains(d, "R", "S", "T");
        ASSERT_TRUE(lab.Motor(d, true));
        if (c.cm1) SendSignal(lab, d, "CM1", c.cm1);
        if (c.cm2) SendSignal(lab, d, "CM2", c.cm2);
        if (c.v1) {
            lab.Feed(d, "V1", "V1", c.v1, "PD");
            lab.Feed(d, "5G", "5G", "0", "PD");
        } else {
            // With V1 unwired the stored reference sets the speed; it has to be in place before
            // the update that evaluates it.
            d->SetAnalogReference(5.0);
        }
        lab.Update(0);
        EXPECT_EQ(d->GetRunDirection(), c.direction);
        EXPECT_EQ(d->IsRunning(), c.direction ? 1 : 0);
        // The row without a run signal checks the direction and the run flag, but not what the lab
        // was told.
        if (c.direction) {
            EXPECT_EQ(lab.Spindle(), Spin(c.direction, c.speed, 50));
        }
    }
}

// An iS5 whose terminal list lacks 30C.
class CIS5Without30C final : public CEDeviceConverterLG_iS5 {
public:
    void Simulate() override {
        // The rename comes before the base call, so the base evaluation already runs without the
        // terminal.
        if (CEDeviceLinkSocket* s = FindSocketByNameNoCase("30C")) s->SetLabel("30X");
        CEDeviceConverterLG_iS5::Simulate();
    }
};

// Reading a lab with two of them says so once, after the read; placing one says so at once.
TEST_F(D700PanelTest, IS5WithoutATerminalSaysSoOnce) {
    CabinetLab lab;
    const std::string text = "Wrong configuration: a terminal is missing";
    // These two are of the normal type and raise no message; they serve to put two iS5 records
    // into the file.
    lab.Add("LG_iS5");
    lab.Add("LG_iS5");
    EXPECT_TRUE(lab.host.messages.empty());
    const std::string path = ::testing::TempDir() + "two_is5.ltl";
    ASSERT_TRUE(lab.model.SaveModel(path));
    // From here on the type name makes the subclass, so loading the saved lab builds two devices
    // that lack the terminal.
    ASSERT_TRUE(CLabDeviceRegistry::Register("CEDeviceConverterLG_iS5", [](const tag_LabDeviceType&) {
        return std::make_unique<CIS5Without30C>();
    }));
    EXPECT_TRUE(lab.model.LoadModel(path));
    EXPECT_EQ(std::count(lab.host.messages.begin(), lab.host.messages.end(), text), 1);
    auto* d = lab.Add<CEDeviceConverterLG_iS5>("LG_iS5");
    // The count goes from 1 to 2 without an update in between.
    EXPECT_EQ(std::count(lab.host.messages.begin(), lab.host.messages.end(), text), 2);
    // It still works with the terminals it has.
    lab.Mains(d, "R", "S", "T");
    lab.Update(0);
    EXPECT_EQ(d->IsPowered(), 1);
    // The registry is shared by the whole process, so the normal makers are put back for the tests
    // that follow.
    EXPECT_TRUE(RegisterConverterLabDevices());
    std::filesystem::remove(path);
}

TEST_F(D700PanelTest, Teco7200CXNeedsItsSupplyAndKeepsNoParameters) {
    CabinetLab lab;
    auto* d = lab.Add<CEDeviceConverter7200CX>("7200CX");
    ASSERT_TRUE(d);
    lab.Update(0);
    EXPECT_EQ(d->IsPowered(), 0);
    lab.Mains(d, "R/L1", "S/L2", "T/L3", "220");
    lab.Update(0);
    EXPECT_EQ(d->IsPowered(), 1);
    // No keypad maker here: the open command has nothing to show.
    EXPECT_FALSE(d->ShowKeypadAt(10, 10));
    // Nothing is planted, so nothing is left to repair.
    d->ApplyParamFault("9", "CN");
    // On a converter with tables the same fault leaves 8 in Cn-09 and this check returns 0; here
    // it passes because there is no value to compare.
    EXPECT_EQ(d->CheckParam("CN09", 90), 1);
    const std::string path = (std::filesystem::temp_directory_path() / "teco7200cx_values.ini").string();
    CIniFile out(path);
    ASSERT_EQ(d->WriteData("DEVICE1", out), 1);
    EXPECT_EQ(out.GetValue("DEVICE1", "PARAM"), "Converter7200CX");
    // The stored text is replaced to show that reading succeeds whatever it says. The round trip
    // stays in memory, as the file is never written.
    out.SetValue("DEVICE1", "PARAM", "anything");
    EXPECT_EQ(d->ReadData("DEVICE1", out), 1);
}

TEST_F(D700PanelTest, VeichIsNeverPoweredAndMarksItsControlInputs) {
    CabinetLab lab;
    auto* d = lab.Add<CEDeviceConverterVEICH>("VEICH");
    ASSERT_TRUE(d);
    // Three equal phases at 380 V, which do power the S500, the iS5 and the 7200MA.
    lab.Mains(d, "R", "S", "T");
    lab.Update(0);
    EXPECT_EQ(d->IsPowered(), 0);
    // Every socket is checked, so a mains or motor terminal wrongly marked as control fails as
    // well. Control means P24, M or a name that starts with X.
    for (int i = 0; i < int(d->GetSockets().size()); ++i) {
        const std::string& name = d->GetSocket(i)->GetNameRef();
        const bool control = name == "P24" || name == "M" || name[0] == 'X';
        EXPECT_EQ(d->IsControlTerminal(i), control ? 1 : 0) << name;
    }
}

}  // namespace
