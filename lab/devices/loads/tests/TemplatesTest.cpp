// The general lab's exercise templates as the installation holds them: each loads whole, takes the
// reference wiring of its guide page's circuit and runs the exercise, clicked as the lab view takes
// clicks, its timers doubled.
#include "lab/devices/contacts/Contactors.h"
#include "lab/devices/contacts/TimeRelays.h"
#include "lab/devices/loads/Motors.h"
#include "lab/devices/loads/PositionSensors.h"
#include "lab/devices/loads/tests/LatheCircuit.h"
#include "lab/devices/loads/tests/LoadLab.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {


// The main circuit from the switch through the breaker to contactor `km`, its thermal relay and
// the motor; the control circuit between L1 and L2 behind the breaker.
const Wiring kMains = {
    {"QS.U", "QF.1.1"}, {"QS.V", "QF.2.1"}, {"QS.W", "QF.3.1"},
    {"FR.1T1", "M.U"}, {"FR.2T2", "M.V"}, {"FR.3T3", "M.W"}, {"QF.1.2", "FR.NC51"},
};
Wiring Through(const std::string& k) {
    auto t = [&](const char* name) { return k + "." + name; };
    return {{"QF.1.2", t("1L1")}, {"QF.2.2", t("3L2")}, {"QF.3.2", t("5L3")}, {t("2T1"), "FR.1L1"},
            {t("4T2"), "FR.2L2"}, {t("6T3"), "FR.3L3"}, {t("AA4"), "QF.2.2"}};
}

struct Exercise {
    explicit Exercise(const char* topic) {
        const std::string path = std::string(KT_DIST_DIR) + "/bin/lab/exp/template/normal/" + topic + ".ltl";
        loaded = lab.model.LoadModel(path);
        EXPECT_TRUE(loaded) << path;
    }
    CLibElem* E(const std::string& label) {
        for (const auto& e : lab.model.GetElements())
            if (e->GetTipText() == label) return e.get();
        ADD_FAILURE() << "no " << label;
        return nullptr;
    }
    // "KM.A1": the element labelled KM, its terminal A1.
    Sock* T(const std::string& at) {
        const size_t dot = at.find('.');
        return DeviceLab::Terminal(E(at.substr(0, dot)), at.substr(dot + 1));
    }
    void Wire(const Wiring& wiring) {
        for (const auto& [a, b] : wiring) lab.Connect(T(a), T(b));
    }
    bool Click(const char* label) { return lab.Click(E(label)); }
    // Main switch and breaker on.
    void PowerOn(bool breaker = true) {
        EXPECT_TRUE(Click("QS"));
        if (breaker) {
            EXPECT_TRUE(Click("QF"));
        }
    }
    int In(const char* km) {
        auto* k = dynamic_cast<CEDeviceContactor*>(E(km));
        return k ? k->GetCoilState() : -1;
    }
    int Turning(const char* m = "M") {
        auto* motor = dynamic_cast<CThreePhaseMotor*>(E(m));
        return motor ? motor->GetRunDirection() : -9;
    }
    void At(long long ms) { lab.host.RunUntil(ms); }

    LoadLab lab;
    bool loaded = false;
};

TEST(Templates, EveryTemplateLoadsWhole) {
    const struct {
        const char* topic;
        size_t devices;
        size_t lines;
    } all[] = {{"CA6140Lathe", 17, 2}, {"JOG", 6, 2}, {"JOGLock", 7, 2}, {"StartToTri", 10, 0}, {"TravelAuto", 11, 2}, {"CwCCW", 9, 2}};
    for (const auto& t : all) {
        SCOPED_TRACE(t.topic);
        Exercise x(t.topic);
        ASSERT_TRUE(x.loaded);
        EXPECT_EQ(x.lab.model.GetElements().size(), t.devices);
        EXPECT_EQ(x.lab.model.GetLines().size(), t.lines);
        EXPECT_TRUE(x.lab.model.HasLayout());
        for (const auto& e : x.lab.model.GetElements()) EXPECT_FALSE(e->GetTipText().empty()) << e->GetTypeName();
    }
}

TEST(Templates, JogRunsOnlyWhilePressed) {
    Exercise x("JOG");
    ASSERT_TRUE(x.loaded);
    x.Wire(kMains);
    x.Wire(Through("KM"));
    x.Wire({{"FR.NC61", "SB.2.3"}, {"SB.2.4", "KM.A1"}});
    x.PowerOn();
    EXPECT_EQ(x.Turning(), 0);
    ASSERT_TRUE(x.Click("SB"));
    EXPECT_EQ(x.In("KM"), 1);
    EXPECT_EQ(x.Turning(), 1);
    x.At(6000);
    EXPECT_EQ(x.In("KM"), 0);
    EXPECT_EQ(x.Turning(), 0);
}

TEST(Templates, JogLockHoldsUntilStop) {
    Exercise x("JOGLock");
    ASSERT_TRUE(x.loaded);
    x.Wire(kMains);
    x.Wire(Through("KM"));
    x.Wire({{"FR.NC61", "SB1.1.1"}, {"SB1.1.2", "SB2.2.3"}, {"SB2.2.4", "KM.A1"}, {"KM.13NO", "SB2.2.3"},
            {"KM.14NO", "SB2.2.4"}});
    x.PowerOn();
    ASSERT_TRUE(x.Click("SB2"));
    x.At(6000);
    EXPECT_EQ(x.In("KM"), 1);
    EXPECT_EQ(x.Turning(), 1);
    ASSERT_TRUE(x.Click("SB1"));
    EXPECT_EQ(x.In("KM"), 0);
    EXPECT_EQ(x.Turning(), 0);
}

// Forward and reverse: KM2 swaps L1 and L3; each coil runs through the other's NC contact.
const Wiring kReversing = {
    {"QF.3.2", "KM2.1L1"}, {"QF.2.2", "KM2.3L2"}, {"QF.1.2", "KM2.5L3"}, {"KM2.2T1", "FR.1L1"},
    {"KM2.4T2", "FR.2L2"}, {"KM2.6T3", "FR.3L3"}, {"KM2.AA4", "QF.2.2"}, {"FR.NC61", "SB1.1.1"},
    {"SB1.1.2", "SB2.2.3"}, {"KM1.13NO", "SB2.2.3"}, {"KM1.14NO", "SB2.2.4"}, {"KM2.62NC", "KM1.A1"},
    {"SB1.1.2", "SB3.2.3"}, {"KM2.13NO", "SB3.2.3"}, {"KM2.14NO", "SB3.2.4"}, {"KM1.62NC", "KM2.A1"},
};

TEST(Templates, ForwardAndReverseAreInterlocked) {
    Exercise x("CwCCW");
    ASSERT_TRUE(x.loaded);
    x.Wire(kMains);
    x.Wire(Through("KM1"));
    x.Wire(kReversing);
    x.Wire({{"SB2.2.4", "KM2.61NC"}, {"SB3.2.4", "KM1.61NC"}});
    x.PowerOn();
    ASSERT_TRUE(x.Click("SB2"));
    x.At(6000);
    EXPECT_EQ(x.Turning(), 1);
    // Reverse pressed while forward runs: the interlock holds KM2 out.
    ASSERT_TRUE(x.Click("SB3"));
    EXPECT_EQ(x.In("KM2"), 0);
    EXPECT_EQ(x.Turning(), 1);
    x.At(12000);
    ASSERT_TRUE(x.Click("SB1"));
    EXPECT_EQ(x.Turning(), 0);
    x.At(18000);
    ASSERT_TRUE(x.Click("SB3"));
    EXPECT_EQ(x.In("KM1"), 0);
    EXPECT_EQ(x.In("KM2"), 1);
    EXPECT_EQ(x.Turning(), -1);
}

TEST(Templates, TravelSwitchesReverseTheDrive) {
    Exercise x("TravelAuto");
    ASSERT_TRUE(x.loaded);
    x.Wire(kMains);
    x.Wire(Through("KM1"));
    x.Wire(kReversing);
    x.Wire({{"SB2.2.4", "SQ2.1.1"}, {"SQ2.1.2", "KM2.61NC"}, {"SQ1.2.3", "SB2.2.3"}, {"SQ1.2.4", "SB2.2.4"},
            {"SB3.2.4", "SQ1.1.1"}, {"SQ1.1.2", "KM1.61NC"}, {"SQ2.2.3", "SB3.2.3"}, {"SQ2.2.4", "SB3.2.4"}});
    x.PowerOn();
    ASSERT_TRUE(x.Click("SB2"));
    x.At(6000);
    EXPECT_EQ(x.Turning(), 1);
    // The table reaches SQ2 and leaves it again: reversed, and it stays so.
    ASSERT_TRUE(x.Click("SQ2"));
    EXPECT_EQ(x.In("KM1"), 0);
    EXPECT_EQ(x.In("KM2"), 1);
    EXPECT_EQ(x.Turning(), -1);
    ASSERT_TRUE(x.Click("SQ2"));
    EXPECT_EQ(x.Turning(), -1);
    // At SQ1 it turns forward again.
    ASSERT_TRUE(x.Click("SQ1"));
    EXPECT_EQ(x.In("KM2"), 0);
    EXPECT_EQ(x.In("KM1"), 1);
    EXPECT_EQ(x.Turning(), 1);
}

TEST(Templates, StarDeltaChangesOverAfterTheDelay) {
    Exercise x("StartToTri");
    ASSERT_TRUE(x.loaded);
    x.Wire(kMains);
    x.Wire(Through("KM"));
    x.Wire({
        {"FR.NC61", "SB1.1.1"}, {"SB1.1.2", "SB2.2.3"}, {"SB2.2.4", "KM.A1"}, {"KM.13NO", "SB2.2.3"},
        {"KM.14NO", "SB2.2.4"}, {"SB2.2.4", "KT.A1"}, {"KT.A2", "QF.2.2"},
        // Star: KMY through the delayed NC and KMD's NC; delta: KMD through the delayed NO and KMY's NC.
        {"SB2.2.4", "KT.NC1"}, {"KT.NC2", "KMD.61NC"}, {"KMD.62NC", "KMY.A1"}, {"KMY.AA4", "QF.2.2"},
        {"SB2.2.4", "KT.NO1"}, {"KT.NO2", "KMY.61NC"}, {"KMY.62NC", "KMD.A1"}, {"KMD.AA4", "QF.2.2"},
        {"KMD.13NO", "KT.NO1"}, {"KMD.14NO", "KT.NO2"},
        // The star point on KMY, the delta on KMD.
        {"M.U2", "KMY.1L1"}, {"M.V2", "KMY.3L2"}, {"M.W2", "KMY.5L3"}, {"KMY.2T1", "KMY.4T2"}, {"KMY.4T2", "KMY.6T3"},
        {"FR.1T1", "KMD.1L1"}, {"KMD.2T1", "M.W2"}, {"FR.2T2", "KMD.3L2"}, {"KMD.4T2", "M.U2"},
        {"FR.3T3", "KMD.5L3"}, {"KMD.6T3", "M.V2"},
    });
    x.PowerOn();
    ASSERT_TRUE(x.Click("SB2"));
    EXPECT_EQ(x.In("KM"), 1);
    EXPECT_EQ(x.In("KMY"), 1);
    EXPECT_EQ(x.In("KMD"), 0);
    EXPECT_EQ(x.Turning(), 1);
    x.At(4500);
    EXPECT_EQ(x.In("KMY"), 1);
    x.At(6100);
    EXPECT_EQ(x.In("KMY"), 0);
    EXPECT_EQ(x.In("KMD"), 1);
    EXPECT_EQ(x.Turning(), 1);
    ASSERT_TRUE(x.Click("SB1"));
    EXPECT_EQ(x.In("KMD"), 0);
    EXPECT_EQ(x.Turning(), 0);
}

TEST(Templates, LatheLampsAndMotorsFollow) {
    Exercise x("CA6140Lathe");
    ASSERT_TRUE(x.loaded);
    x.Wire(LatheWiring());
    x.PowerOn(false);
    EXPECT_EQ(x.E("HL")->GetDisplayState(), 2);
    EXPECT_EQ(x.E("EL")->GetDisplayState(), 1);
    ASSERT_TRUE(x.Click("SA2"));
    EXPECT_EQ(x.E("EL")->GetDisplayState(), 2);
    ASSERT_TRUE(x.Click("SB2"));
    x.At(6000);
    EXPECT_EQ(x.Turning("M1"), 1);
    EXPECT_EQ(x.Turning("M2"), 0);
    ASSERT_TRUE(x.Click("SA1"));
    EXPECT_EQ(x.Turning("M2"), 1);
    ASSERT_TRUE(x.Click("SB3"));
    EXPECT_EQ(x.Turning("M3"), 1);
    x.At(12000);
    EXPECT_EQ(x.Turning("M3"), 0);
    ASSERT_TRUE(x.Click("SB1"));
    EXPECT_EQ(x.Turning("M1"), 0);
    EXPECT_EQ(x.Turning("M2"), 0);
    EXPECT_EQ(x.E("HL")->GetDisplayState(), 2);
}

// An opened template is evaluated at once: its devices stand as any evaluation leaves them
// (powered, contacts handed over), not as the file read left them.
TEST(Templates, AnOpenedTemplateIsEvaluatedAtOnce) {
    LoadLab lab;
    const int checks = CEDeviceLabModel::GetSiemensCheckCount();
    ASSERT_TRUE(lab.model.LoadModel(std::string(KT_DIST_DIR) + "/bin/lab/exp/template/normal/CA6140Lathe.ltl"));
    EXPECT_EQ(CEDeviceLabModel::GetSiemensCheckCount(), checks + 1);
    EXPECT_GT(lab.model.GetLastPassCount(), 0);
    for (const auto& e : lab.model.GetElements()) {
        if (e->GetTipText() == "KM") {
            EXPECT_EQ(e->IsPowered(), 1);
        }
    }
}

}  // namespace
