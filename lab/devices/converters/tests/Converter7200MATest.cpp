// The TECO 7200MA in a lab: its supply, the run from its keypad or terminals, the run permission,
// its keypad made at placement, its values in the lab file and the parameter faults.
#include "lab/devices/converters/tests/CabinetConverterLab.h"

#include "common/IniFile.h"
#include "lab/devices/converters/ConverterMitsubishiS500.h"
#include "lab/devices/converters/ConverterRules.h"

#include <filesystem>

namespace {

using G = CTeco7200MAKeypadMachine;
using Spin = std::tuple<int, double, double>;

TEST_F(D700PanelTest, TecoSupplyIsThreePhasesWithinOneVolt) {
    struct Case {
        const char *a, *b, *c;
        bool sameSource;
        int powered;
    };
    // The rule is about phases agreeing and not about their level: 0 V on all three counts as
    // powered, 380.8 beside 380 passes, 381.5 does not, and negative levels are refused. In the
    // fifth row the levels agree, but two phases come from the same source.
    const Case cases[] = {{"380", "380", "380", false, 1}, {"0", "0", "0", false, 1},     {"380", "381.5", "380", false, 0},
                          {"380", "380.8", "380", false, 1}, {"380", "380", "380", true, 0}, {"-5", "-5", "-5", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b + "/" + c.c + (c.sameSource ? " one source" : ""));
        CabinetLab lab;
        // The set-up without mains, because this test wires the phases itself.
        auto* d = lab.Teco(false);
        ASSERT_TRUE(d);
        lab.Feed(d, "R/L1", "L1", c.a);
        lab.Feed(d, "S/L2", c.sameSource ? "L3" : "L2", c.b);
        lab.Feed(d, "T/L3", "L3", c.c);
        lab.Update(0);
        EXPECT_EQ(d->IsPowered(), c.powered);
        // The keypad has to follow the converter's supply in both directions.
        EXPECT_EQ(d->GetKeypad()->IsPowered(), c.powered);
    }
    // An unwired phase is no supply.
    CabinetLab lab;
    auto* d = lab.Teco(false);
    lab.Feed(d, "R/L1", "L1", "380");
    lab.Feed(d, "S/L2", "L2", "380");
    lab.Update(0);
    EXPECT_EQ(d->IsPowered(), 0);
}

TEST_F(D700PanelTest, TecoRunsFromItsTerminals) {
    struct Case {
        const char* name;
        bool fwd, rev;
        const char* vin;
        bool bothGrounds;
        int running;
        Spin spindle;
    };
    // Ten volts stand for Cn-04, here 60 Hz, so 5 V gives 5 / 10 * 60 = 30, and 12 V is cut to 10
    // V and gives 60. Unlike the S500, both run inputs together still run, with direction 0.
    const Case cases[] = {
        {"forward at 5 V", true, false, "5", false, 1, Spin(1, 30, 60)},
        {"reverse at 5 V", false, true, "5", false, 1, Spin(2, 30, 60)},
        {"12 V held to 10", true, false, "12", false, 1, Spin(1, 60, 60)},
        {"both inputs: direction 0", true, true, "5", false, 1, Spin(0, 30, 60)},
        {"both grounds: no speed input", true, false, "5", true, 0, Spin(0, 0, 0)},
        {"no voltage", true, false, "0", false, 0, Spin(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CabinetLab lab;
        auto* d = lab.Teco();
        ASSERT_TRUE(d);
        ASSERT_TRUE(lab.TecoMotor(d));
        CabinetLab::Table(d, G::kSn).SetValue(4, 1);
        // Raw 600 is 60.0 Hz, the last number of every running row.
        CabinetLab::Table(d, G::kCn).SetValue(3, 600);
        if (c.fwd) lab.Connect(DeviceLab::Terminal(d, "24VG"), DeviceLab::Terminal(d, "1"));
        if (c.rev) lab.Connect(DeviceLab::Terminal(d, "24VG"), DeviceLab::Terminal(d, "2"));
        lab.Feed(d, "VIN", "VIN", c.vin, "PD");
        lab.Feed(d, "GND1", "GND", "0", "PD");
        // With GND2 wired beside GND1 the 5 V no longer counts as a speed input, so the forward
        // input alone starts nothing.
        if (c.bothGrounds) lab.Feed(d, "GND2", "GND2", "0", "PD");
        lab.Update(0);
        EXPECT_EQ(d->GetRunSource(), 0);
        EXPECT_EQ(d->IsRunning(), c.running);
        // The rows that stand still leave the spindle report unchecked; their zeros are
        // placeholders.
        if (c.running) {
            EXPECT_EQ(lab.Spindle(), c.spindle);
        }
    }
}

TEST_F(D700PanelTest, TecoRunsFromItsKeypadAndTurnsTheMotor) {
    CabinetLab lab;
    auto* d = lab.Teco();
    ASSERT_TRUE(d);
    auto* m = lab.TecoMotor(d);
    ASSERT_TRUE(d->GetKeypad() && m);
    lab.Update(0);
    ASSERT_EQ(d->IsPowered(), 1);
    // The run source reads 1 for the keypad and 0 for the terminals, and it does so before
    // anything runs.
    EXPECT_EQ(d->GetRunSource(), 1);
    EXPECT_EQ(d->IsRunning(), 0);
    G& keypad = *d->GetKeypad();
    // The command counts hundredths of a hertz, so 5000 is 50.00 Hz.
    TypeTecoFrequency(keypad, 5000);
    // No window drives the timers here, so the accept pause is ended by hand before RUN is
    // pressed.
    keypad.OnTimer(G::kAcceptTimer);
    keypad.PressKey(G::kRun);
    lab.Update(0);
    EXPECT_EQ(d->IsRunning(), 1);
    EXPECT_EQ(lab.Spindle(), Spin(1, 50, 60));
    // The motor follows the frequency the converter puts out: 50 Hz turns it at 2500.
    EXPECT_EQ(m->GetSpeed(), 2500);
    keypad.PressKey(G::kFwdRev);
    lab.Update(0);
    EXPECT_EQ(lab.Spindle(), Spin(2, 50, 60));
    // Program mode: no run whatever the inputs.
    keypad.PressKey(G::kPrgmDrive);
    lab.Update(0);
    EXPECT_EQ(d->IsRunning(), 0);
    // The key toggles, so the second press is back in drive mode. RUN is then pressed anew before
    // the next update.
    keypad.PressKey(G::kPrgmDrive);
    keypad.PressKey(G::kRun);
    lab.Update(0);
    ASSERT_EQ(d->IsRunning(), 1);
    // A wrong motor current stops it with the keypad's message.
    keypad.Table(G::kCn).SetValue(8, 91);
    lab.Update(0);
    EXPECT_EQ(d->IsRunning(), 0);
    // The keypad holds CP936 bytes, so the text is converted before it is compared.
    EXPECT_EQ(kt::Cp936ToUtf8(keypad.GetShownText()), "Inverter overload");
}

TEST_F(D700PanelTest, RunPermissionWithoutKeypad) {
    using converter_rules::TablesPermitRun;
    ConverterParamTable t[4];
    for (int g = 0; g < 4; ++g) t[g] = SetUpGroup(g == 0 ? 17 : g == 1 ? 39 : g == 2 ? 61 : 67);
    // The catalogue's motor current and deceleration time are not the exercise's.
    EXPECT_FALSE(TablesPermitRun(t[1], t[2]));
    // Raw 90 goes into Cn-09 and raw 30 into Bn-02; with both in place the rules permit the run.
    t[2].SetValue(8, 90);
    t[1].SetValue(1, 30);
    EXPECT_TRUE(TablesPermitRun(t[1], t[2]));
    // Cn-05 at Cn-04 breaks the curve.
    t[2].SetValue(4, t[2].GetRawValue(3));
    EXPECT_FALSE(TablesPermitRun(t[1], t[2]));
}

TEST_F(D700PanelTest, TecoKeepsItsValuesInTheLabFile) {
    const std::string path = (std::filesystem::temp_directory_path() / "teco7200ma_values.ini").string();
    {
        CabinetLab lab;
        auto* d = lab.Teco(false);
        // The change goes into the table the converter reads, which is the keypad's when there is
        // one, so writing has to take the value from there.
        CabinetLab::Table(d, G::kCn).SetValue(8, 77);
        CIniFile out(path);
        ASSERT_EQ(d->WriteData("DEVICE1", out), 1);
        ASSERT_TRUE(out.WriteFile());
    }
    // A second lab with fresh set-up values; the 77 can reach it only through the file.
    CabinetLab lab;
    auto* d = lab.Teco(false);
    CIniFile in(path);
    ASSERT_TRUE(in.ReadFile());
    ASSERT_EQ(d->ReadData("DEVICE1", in), 1);
    EXPECT_EQ(CabinetLab::Table(d, G::kCn).GetRawValue(8), 77);
    // Reading fills the converter's own table as well as the keypad's.
    EXPECT_EQ(d->OwnTable(G::kCn).GetRawValue(8), 77);
    std::filesystem::remove(path);
}

TEST_F(D700PanelTest, TecoParameterFaults) {
    CabinetLab lab;
    auto* d = lab.Teco(false);
    ConverterParamTable& cn = CabinetLab::Table(d, G::kCn);
    // CN 2 on the defaults: Cn-02 takes Cn-04, Cn-04 one above the old Cn-02.
    d->ApplyParamFault("2", "CN");
    // Both values start at 600, so Cn-02 stays at 600 while Cn-04 becomes 601.
    EXPECT_EQ(cn.GetRawValue(1), 600);
    EXPECT_EQ(cn.GetRawValue(3), 601);
    EXPECT_EQ(d->OwnTable(G::kCn).GetRawValue(3), 601);
    // Both codes fail together, since Cn-02 at 600 is now below Cn-04 at 601 and the fault belongs
    // to the pair.
    EXPECT_EQ(d->CheckParam("CN02", 0), 0);
    EXPECT_EQ(d->CheckParam("CN04", 0), 0);
    // Putting Cn-04 back to 600 restores the order, as Cn-02 may equal it.
    d->SetParamKeepingCurve("4", "CN", 600);
    EXPECT_EQ(d->CheckParam("CN04", 0), 1);
    // CN 9 and its repair.
    d->ApplyParamFault("9", "CN");
    EXPECT_EQ(cn.GetRawValue(8), 8);
    // The second argument is the value Cn-09 should hold: 8 fails against 90, and storing 90
    // repairs it.
    EXPECT_EQ(d->CheckParam("CN09", 90), 0);
    cn.SetValue(8, 90);
    EXPECT_EQ(d->CheckParam("CN09", 90), 1);
    // CN 5 := 700 moves Cn-04 above it and leaves Cn-07.
    const int cn07 = cn.GetRawValue(6);
    // Cn-04 stands at 600 and would fall below the new 700, so it is lifted to 701, one above.
    // Cn-07 is already below Cn-05 and needs no change.
    d->SetParamKeepingCurve("5", "CN", 700);
    EXPECT_EQ(cn.GetRawValue(4), 700);
    EXPECT_EQ(cn.GetRawValue(3), 701);
    EXPECT_EQ(cn.GetRawValue(6), cn07);
    // Bn-02 in the keypad alone.
    d->ApplyParamFault("2", "BN");
    EXPECT_EQ(CabinetLab::Table(d, G::kBn).GetRawValue(1), 21);
    // The own table keeps 30, whereas the Cn-04 change above reached both tables.
    EXPECT_EQ(d->OwnTable(G::kBn).GetRawValue(1), 30);
    // A, S and unknown items change nothing; checks without a rule pass.
    const ConverterParamTable an = CabinetLab::Table(d, G::kAn), sn = CabinetLab::Table(d, G::kSn);
    d->ApplyParamFault("1", "AN");
    d->ApplyParamFault("5", "SN");
    EXPECT_TRUE(CabinetLab::Table(d, G::kAn) == an && CabinetLab::Table(d, G::kSn) == sn);
    for (const char* code : {"CN10", "XX01", "CN", "CN-02", ""}) EXPECT_EQ(d->CheckParam(code, 0), 1) << code;
    // Both start at -1, so a result of 0 proves that the call wrote it.
    int raw = -1, decimals = -1;
    d->GetParamValue("CN12", raw, decimals);
    // Raw 2735 with 3 decimals is shown as 2.735.
    EXPECT_EQ(raw, 2735);
    EXPECT_EQ(decimals, 3);
    d->GetParamValue("CN-1", raw, decimals);
    EXPECT_EQ(raw, 0);
    EXPECT_EQ(decimals, 0);
}

}  // namespace

namespace {

// Returns the first element that is a T or derived from it, in the model's order, or null when
// there is none. The model keeps ownership.
template <class T>
T* FindIn(CEDeviceLabModel& model) {
    for (const auto& e : model.GetElements())
        if (auto* t = dynamic_cast<T*>(e.get())) return t;
    return nullptr;
}

CLibElem* MainSwitch(CEDeviceLabModel& model) {
    // The switch is found by its type name, so these labs are expected to hold one HR_31 that
    // matters.
    for (const auto& e : model.GetElements())
        if (e->GetTypeName() == "HR_31") return e.get();
    return nullptr;
}

// The 7200MA spindle lab the build writes: main switch on, 50.00 Hz on the keypad, run both ways,
// and a wrong motor current stops it.
TEST_F(D700PanelTest, TecoSpindleLabRunsOnItsKeypad) {
    CabinetLab lab;
    ASSERT_TRUE(lab.model.LoadModel(KT_BINARY_DIR "/fixtures/Teco7200MASpindle.ltl"))
        << (lab.host.messages.empty() ? "" : lab.host.messages.back());
    auto* d = FindIn<CEDeviceConverter7200MA>(lab.model);
    auto* motor = FindIn<CEDeviceSpindleMotorY80M1_2>(lab.model);
    CLibElem* qs = MainSwitch(lab.model);
    ASSERT_TRUE(d && motor && qs && d->GetKeypad());
    lab.Update(0);
    // The lab is loaded with the main switch open.
    EXPECT_EQ(d->IsPowered(), 0);
    ASSERT_TRUE(lab.Click(qs));
    // No update is called after the click; the click itself has to bring the supply through.
    ASSERT_EQ(d->IsPowered(), 1);
    G& keypad = *d->GetKeypad();
    EXPECT_EQ(keypad.Table(G::kCn).GetRawValue(8), 90);
    TypeTecoFrequency(keypad, 5000);
    keypad.OnTimer(G::kAcceptTimer);
    keypad.PressKey(G::kRun);
    lab.Update(0);
    EXPECT_EQ(motor->GetRunDirection(), 1);
    EXPECT_EQ(motor->GetSpeed(), 2500);
    keypad.PressKey(G::kFwdRev);
    lab.Update(0);
    // The motor reports reverse as -1, while the lab's spindle state uses 2 for it.
    EXPECT_EQ(motor->GetRunDirection(), -1);
    // Any current other than the expected 90 would do; the next update stops converter and motor
    // together.
    keypad.Table(G::kCn).SetValue(8, 80);
    lab.Update(0);
    EXPECT_EQ(d->IsRunning(), 0);
    EXPECT_EQ(motor->GetRunDirection(), 0);
}

// The S500 lab: powered by the main switch, its run input bridged; it waits for a speed input.
TEST_F(D700PanelTest, S500SpindleLabWaitsForItsSpeedInput) {
    CabinetLab lab;
    ASSERT_TRUE(lab.model.LoadModel(KT_BINARY_DIR "/fixtures/S500Spindle.ltl"))
        << (lab.host.messages.empty() ? "" : lab.host.messages.back());
    auto* d = FindIn<CEDeviceConverterMitsubishi_S500>(lab.model);
    CLibElem* qs = MainSwitch(lab.model);
    ASSERT_TRUE(d && qs);
    ASSERT_TRUE(lab.Click(qs));
    EXPECT_EQ(d->IsPowered(), 1);
    // Powered and with its run input bridged, the converter still stands, because VIN carries no
    // voltage yet.
    EXPECT_EQ(d->IsRunning(), 0);
    // Ten volts against GND1 complete the run conditions and ask for the full 50 Hz; nothing else
    // is touched.
    lab.Feed(d, "VIN", "VIN", "10", "PD");
    lab.Feed(d, "GND1", "GND", "0", "PD");
    lab.Update(0);
    EXPECT_EQ(d->IsRunning(), 1);
    EXPECT_EQ(lab.Spindle(), Spin(1, 50, 50));
}

}  // namespace
