// The Omron 3G3JZ and SINAMICS V10 converters in a lab: supply windows, the run from S1/S2 at the
// simulation's spindle speed, the 7200MA keypad and parameter faults on the Omron.
#include "lab/devices/converters/tests/CabinetConverterLab.h"

#include "lab/devices/converters/ConverterOmronV10.h"
#include "lab/model/FaultScoreSheets.h"
#include "state/StateParams.h"

namespace {

using Omron = CEDeviceConverterOmron3G3JZA2007;
using G = CTeco7200MAKeypadMachine;
using Spin = std::tuple<int, double, double>;

TEST_F(D700PanelTest, OmronSupplyUpTo240Volts) {
    struct Case {
        const char *a, *b, *c;
        int powered;
    };
    // Balanced phases pass up to 240 V and fail at 240.5 V. In the last row each phase is below
    // 240 V, but they lie 1.5 V apart from lowest to highest, and that imbalance alone refuses the
    // supply.
    const Case cases[] = {{"220", "220", "220", 1}, {"240", "240", "240", 1}, {"240.5", "240.5", "240.5", 0},
                          {"380", "380", "380", 0}, {"220", "220.8", "221.5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b + "/" + c.c);
        CabinetLab lab;
        auto* d = lab.Add<Omron>("Omron3G3JZA2007");
        ASSERT_TRUE(d && d->GetKeypad());
        lab.Phases(d, {"R/L1", "S/L2", "T/L3"}, c.a, c.b, c.c);
        lab.Update(0);
        EXPECT_EQ(d->IsPowered(), c.powered);
        // The keypad is there as soon as the converter is added, unlike the D700's panel, and its
        // power has to follow the converter's in the same pass.
        EXPECT_EQ(d->GetKeypad()->IsPowered(), c.powered);
    }
}

TEST_F(D700PanelTest, OmronRunsAtTheSimulationSpindleSpeed) {
    CStateParams state;
    CStateParams* previous = g_pStateParams;
    // The converter reads its commanded speed from the simulation's global state, so the pointer
    // is switched to a local object before a lab runs. The former pointer is kept to be put back.
    g_pStateParams = &state;
    state.SetSpindleSpeed(1500);
    struct Case {
        const char* name;
        const char* input;  // bridged to SC, null for none
        int running;
        Spin spindle;
    };
    // The spindle tuple is direction, speed and a second value. The speed is the commanded 1500
    // divided by 60, which is 25. S1 gives direction 1 and S2 direction 2; with neither input the
    // direction is 0 but the speed is still reported.
    const Case cases[] = {{"S1", "S1", 1, Spin(1, 25, 50)}, {"S2", "S2", 1, Spin(2, 25, 50)}, {"neither", nullptr, 0, Spin(0, 25, 50)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CabinetLab lab;
        auto* d = lab.Add<Omron>("Omron3G3JZA2007");
        ASSERT_TRUE(d);
        lab.Mains(d, "R/L1", "S/L2", "T/L3", "220");
        auto* m = lab.TecoMotor(d);
        ASSERT_TRUE(m);
        if (c.input) lab.Connect(DeviceLab::Terminal(d, "SC"), DeviceLab::Terminal(d, c.input));
        lab.Update(0);
        EXPECT_EQ(d->IsRunning(), c.running);
        EXPECT_EQ(lab.Spindle(), c.spindle);
        // AC outputs only while running; the motor turns at the commanded speed.
        EXPECT_EQ(DeviceLab::Terminal(d, "U/T1")->GetRatedValue() > 0, c.running == 1);
        if (c.running) {
            EXPECT_EQ(m->GetSpeed(), 1500);
        }
    }
    // A damaged converter loses its power and its keypad goes dark every pass.
    CabinetLab lab;
    auto* d = lab.Add<Omron>("Omron3G3JZA2007");
    lab.Mains(d, "R/L1", "S/L2", "T/L3", "220");
    lab.Update(0);
    ASSERT_EQ(d->IsPowered(), 1);
    // SetFault marks the damage, and the next Update takes the power away. The pass before it
    // shows that the same wiring did power the converter.
    d->SetFault();
    lab.Update(0);
    EXPECT_EQ(d->IsPowered(), 0);
    EXPECT_EQ(d->GetKeypad()->IsPowered(), 0);
    // The local state ends with this test, so later tests must not find the global pointer still
    // aimed at it.
    g_pStateParams = previous;
}

TEST_F(D700PanelTest, OmronParameterFaultsOnItsKeypad) {
    CabinetLab lab;
    auto* d = lab.Add<Omron>("Omron3G3JZA2007");
    ASSERT_TRUE(d && d->GetKeypad());
    ConverterParamTable& cn = d->GetKeypad()->Table(G::kCn);
    // Indexes are one below the parameter numbers: 1 is Cn-02, 3 is Cn-04 and 4 is Cn-05. The
    // converter has no supply here, so planting and checking a fault do not depend on power.
    cn.SetValue(1, 600);
    cn.SetValue(3, 600);
    cn.SetValue(4, 30);
    d->ApplyParamFault("4", "CN");
    EXPECT_EQ(cn.GetRawValue(1), 600);
    // The fault moves Cn-04 to 601, one raw step above the 600 in Cn-02, and leaves Cn-02 alone.
    // CheckParam gives 0 for the faulty value and 1 again once 600 is restored.
    EXPECT_EQ(cn.GetRawValue(3), 601);
    EXPECT_EQ(d->CheckParam("CN04", 0), 0);
    cn.SetValue(3, 600);
    EXPECT_EQ(d->CheckParam("CN04", 0), 1);
    EXPECT_EQ(d->CheckParam("CN12", 0), 1);
}

TEST_F(D700PanelTest, V10SupplyWindowsAndNoRun) {
    struct Case {
        const char *a, *b, *c;
        int powered;
    };
    // There are two windows: 220 passes and 231 fails, 380 and 395 pass and 400 fails. In the last
    // row 391 is not too high in itself, as 395 passes when balanced; the 11 V between the phases
    // is what refuses it.
    const Case cases[] = {{"220", "220", "220", 1}, {"380", "380", "380", 1}, {"395", "395", "395", 1},
                          {"400", "400", "400", 0}, {"231", "231", "231", 0}, {"380", "385", "391", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b + "/" + c.c);
        CabinetLab lab;
        auto* d = lab.Add<CEDeviceConverterSINAMICSV10>("SINAMICS_V10");
        ASSERT_TRUE(d);
        lab.Phases(d, {"L1", "L2", "L3"}, c.a, c.b, c.c);
        ASSERT_TRUE(lab.Motor(d, true));
        lab.Update(0);
        EXPECT_EQ(d->IsPowered(), c.powered);
        // Even in the powered rows, with a motor connected, no direction is reported and the U
        // output carries no voltage.
        EXPECT_EQ(lab.Direction(), 0);
        EXPECT_FALSE(DeviceLab::Terminal(d, "U")->GetRatedValue() > 0);
    }
}

}  // namespace

namespace {

// The shipped library's inverter faults planted by the lab and repaired on the keypads.
TEST_F(D700PanelTest, LabPlantsAndChecksCn09OnTecoAndOmron) {
    CabinetLab lab;
    auto* teco = lab.Teco(false);
    auto* omron = lab.Add<Omron>("Omron3G3JZA2007");
    ASSERT_TRUE(teco && omron && omron->GetKeypad());
    omron->GetKeypad()->Table(G::kCn).SetValue(8, 90);
    // Every shipped parameter has a standard value the checks can use.
    int inverterFaults = 0;
    for (const auto& p : lab.model.GetFaultLibrary().GetFaultParams()) {
        const bool controller = p->GetSystemName() == "SIEMENS802C";
        const std::string section = p->IsAxis(0) ? "AXISXDATA" : p->IsAxis(1) ? "AXISYDATA" : p->IsAxis(2) ? "AXISZDATA" : "COMMDATA";
        // Controller parameters are looked up by number within an axis or common section. The
        // inverter parameters of both makes share the 7200MA standards and are looked up by name,
        // with no section.
        const std::string standard = controller ? lab.model.GetParamStandardValue("SIEMENS802C", section, p->GetNumber())
                                                : lab.model.GetParamStandardValue("7200MA", p->GetName(), "");
        EXPECT_FALSE(standard.empty()) << p->GetName();
        if (p->GetName() == "CN09" && !controller) {
            // The entry ties the library fault to the converter of its own system. The 5 is the
            // score, which comes back in the solved row at the end.
            lab.model.GetFaultParamList().push_back({p->GetSystemName() == "7200MA" ? teco->GetEID() : omron->GetEID(),
                                                     p->GetId(), 0, 5, 1});
            ++inverterFaults;
        }
    }
    ASSERT_EQ(inverterFaults, 2);
    CEDeviceConverter7200MA* const both[] = {teco, omron};
    // Listing a fault does not change a value yet: both converters still hold the standard until
    // ApplyParamFaults runs.
    for (auto* d : both) EXPECT_EQ(lab.model.IsParamStandard(d->GetEID(), 0, "CN09"), 1);

    lab.model.ApplyParamFaults();
    lab.model.UpdateParamRepairFlags();
    for (auto* d : both) {
        EXPECT_EQ(lab.model.IsParamStandard(d->GetEID(), 0, "CN09"), 0);
        std::string current, standard;
        // Starting at -1, which is neither result, makes sure that the 0 checked below was really
        // written by the call.
        int equal = -1;
        lab.model.GetParamValueText(d->GetEID(), "CN09", current, equal, standard);
        EXPECT_EQ(current, "   0.8");
        EXPECT_EQ(standard, "   9.0");
        EXPECT_EQ(equal, 0);
    }
    for (const tag_ParamStruct& e : lab.model.GetFaultParamList()) EXPECT_EQ(e.repaired, 0);

    // The exam loads the planted lab: the two CN09 rows are faulty with their points.
    lab.model.RebuildParamList(1);
    // The value texts are refilled on each call because the rows are built from them. The
    // translator returns its key unchanged, so the status can be compared without a language file.
    // Cell 0 is the parameter name, 3 the status and 5 the points.
    auto statusOf = [&](CLibElem* d) {
        FillParamValueTexts(lab.model);
        for (const tag_FaultSheetRow& row : FaultCheckParamRows(lab.model, d->GetEID(), [](const char* k) { return std::string(k); }))
            if (row.cells[0] == "CN09") return row.cells[3] + " " + row.cells[5];
        return std::string("none");
    };
    for (auto* d : both) EXPECT_EQ(statusOf(d), "LABELTIPUNSOLVED1 0");

    // Raw 90 is the standard 9.0. The repair counts after UpdateParamRepairFlags has compared the
    // values again, and the row then turns from 0 points to the full 5.
    for (auto* d : both) d->GetKeypad()->Table(G::kCn).SetValue(8, 90);
    lab.model.UpdateParamRepairFlags();
    for (const tag_ParamStruct& e : lab.model.GetFaultParamList()) EXPECT_EQ(e.repaired, 1);
    for (auto* d : both) EXPECT_EQ(statusOf(d), "LABELTIPSOLVED 5");
}

}  // namespace
