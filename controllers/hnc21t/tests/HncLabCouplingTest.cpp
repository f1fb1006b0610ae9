// The HNC-21T window in the shipped lathe cabinet: its PLC reads the input board (the post's
// station becomes the turret position), every output is off after power-on, the turret motor
// output drives the output board and its relay, and the mode label follows the cabinet's power.
#include "controllers/hnc21t/HNC21Sys.h"

#include "controllers/hnc21t/core/HncOperatorPanel.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"
#include "controllers/hnc21t/tests/HncWindowFixture.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/axes/ServoMotors.h"
#include "lab/devices/contacts/Relays.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/loads/CarriageLD4.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemHNC21T.h"
#include "lab/devices/tests/LabBuilder.h"
#include "lab/model/LabIOBoardSignals.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class HncLabCouplingTest : public HncWindowFixture {
protected:
    void BeforeWindow() override {
        std::filesystem::copy_file(std::string(KT_SOURCE_DIR) + "/data/bin/hnc21mt/HNC21T/iodefine.ini", InData("iodefine.ini"));
    }
    void SetUp() override {
        HncWindowFixture::SetUp();
        CHNC21Sys::RegisterLabFactory();
    }
    void TearDown() override {
        m_lab.reset();
        // The state writes its files into the test's own folder.
        SetAppDirectory(Bin());
        CLabControllerWindow::SetFactory(CLabControllerWindow::kHnc21T, nullptr);
        HncWindowFixture::TearDown();
    }
    void LoadCabinet() {
        m_lab = std::make_unique<CLabBuilder>();
        ASSERT_TRUE(RegisterAxisLabDevices() && RegisterConverterLabDevices() && RegisterLoadLabDevices());
        ASSERT_TRUE(m_lab->model.LoadModel(std::string(KT_DIST_DIR) + "/bin/lab/exp/template/HNC21T/SysParamBackUP.ltl"));
        SetCurrentMachineKind(8);
    }
    int Coil(const char* relay) { return m_lab->As<CEDeviceRelayIDEC_RU2S_D24>(relay)->GetCoilState(); }

    std::unique_ptr<CLabBuilder> m_lab;
};

TEST_F(HncLabCouplingTest, TheCabinetsBoardsReachThePlcAndItsOutputs) {
    m_window->Panel().SetTurretPosition(4);
    LoadCabinet();
    ASSERT_EQ(m_window->GetSystemElement(), m_lab->E("CNC"));
    for (const char* label : {"QS", "QF1", "QF2"}) ASSERT_TRUE(m_lab->Click(m_lab->E(label))) << label;
    m_lab->Evaluate();
    m_lab->Evaluate();
    ASSERT_EQ(m_window->IsPowered(), 1);

    // The post stands at station 1; the board's EXTALLOW is open, so no emergency stop.
    EXPECT_EQ(m_window->Panel().TurretPosition(), 1);
    EXPECT_EQ(m_hnc->m_emergencyStop.load(), 0);
    // Nothing pulls in at power-on: every active-low output is written off.
    EXPECT_EQ(Coil("KA1") + Coil("KA2") + Coil("KA3"), 0);
    EXPECT_EQ(m_window->Io().ReadIo("Y", 0, 0), 0);
    EXPECT_EQ(m_window->Io().ReadIo("Y", 0, 5), 1);  // servo power enable on

    m_window->SwitchOutput(hnc21t::kSigMagCw, true);
    m_lab->Evaluate();
    EXPECT_NEAR(m_lab->Terminal(m_lab->E("XS20"), "N0")->GetRatedValue(), 24.0, 0.01);
    EXPECT_EQ(Coil("KA1"), 1);
    EXPECT_EQ(m_lab->As<CEDeviceCarriageLD4>("TP")->GetDirection(), 1);
    m_window->SwitchOutput(hnc21t::kSigMagCw, false);
    m_lab->Evaluate();
    EXPECT_EQ(Coil("KA1"), 0);
}

// The panel's keys in the cabinet: a held "+ X" in JOG runs the X drive's motor; TOOL after two
// TLSEL starts the post's motor, which the turret timer stops.
TEST_F(HncLabCouplingTest, ThePanelJogsTheDrivesAndTurnsThePost) {
    LoadCabinet();
    for (const char* label : {"QS", "QF1", "QF2"}) ASSERT_TRUE(m_lab->Click(m_lab->E(label))) << label;
    m_lab->Evaluate();
    ASSERT_EQ(m_window->IsPowered(), 1);
    auto* mx = m_lab->As<CEDeviceACServoMotorGK6040_6>("MX");
    auto* mz = m_lab->As<CEDeviceACServoMotorGK6040_6>("MZ");
    ASSERT_TRUE(mx && mz);

    m_window->ClickPanelKey(hnc21t::kKeyJog);
    m_window->Panel().Jog(hnc21t::kKeyXPlus, 1);
    m_lab->Evaluate();
    EXPECT_NE(mx->GetDirection(), 0);
    EXPECT_EQ(mz->GetDirection(), 0);
    m_window->Panel().Jog(hnc21t::kKeyXPlus, 0);
    m_lab->Evaluate();
    EXPECT_EQ(mx->GetDirection(), 0);

    m_window->ClickPanelKey(hnc21t::kKeyToolSelect);
    m_window->ClickPanelKey(hnc21t::kKeyToolSelect);
    m_window->ClickPanelKey(hnc21t::kKeyTool);
    m_lab->Evaluate();
    EXPECT_EQ(m_window->Panel().RequestedTool(), 3);
    EXPECT_EQ(m_window->Panel().ToolChangeRunning(), 1);
    EXPECT_EQ(Coil("KA1"), 1);
    EXPECT_EQ(m_lab->As<CEDeviceCarriageLD4>("TP")->GetDirection(), 1);
    m_window->OnTurretTimeout();
    m_lab->Evaluate();
    EXPECT_EQ(m_window->Panel().ToolChangeRunning(), 0);
    EXPECT_EQ(Coil("KA1"), 0);
}

// The boards' bridge: only the window's own unit is heard, |U| >= 0.01 V sets an input, and
// another controller kind reaches nothing.
TEST_F(HncLabCouplingTest, TheBridgeTakesOnlyTheUnitsOwnPinsAndVoltages) {
    LoadCabinet();
    const int unit = m_lab->E("CNC")->GetEID();
    int bit = -1;
    EXPECT_TRUE(GetHncOutputForLab("XS20", unit, "N0", bit));
    EXPECT_FALSE(GetHncOutputForLab("XS20", unit + 1, "N0", bit));
    EXPECT_FALSE(GetHncOutputForLab("XS20", unit, "N9", bit));

    const struct {
        int element;
        double volts;
        int kind, bit;
    } rows[] = {{unit, 24.0, 8, 1}, {unit, 0.005, 8, 0}, {unit, -0.02, 8, 1}, {unit + 1, 0.0, 8, 1}, {unit, 0.0, 4, 1}};
    for (const auto& r : rows) {
        SetCurrentMachineKind(r.kind);
        SetHncInputFromLab(r.element, "XS10", "P13", r.volts);
        EXPECT_EQ(m_window->Io().ReadSignal(hnc21t::kSigSpindleWarning), r.bit) << r.element << " " << r.volts;
    }
    SetCurrentMachineKind(8);
}

// The summary's mode label says the mode the panel's lamps say: after every mode key, and after
// the cabinet's QS takes the power away in AUTO and gives it back (the unit comes up in REF).
TEST_F(HncLabCouplingTest, TheModeLabelShowsThePanelsModeOverEveryKeyAndAfterLabPowerOn) {
    LoadCabinet();
    for (const char* label : {"QS", "QF1", "QF2"}) ASSERT_TRUE(m_lab->Click(m_lab->E(label))) << label;
    m_lab->Evaluate();
    ASSERT_EQ(m_window->IsPowered(), 1);
    const auto label = [this] { return m_window->SummaryPanel()->Mode()->GetText(); };
    EXPECT_EQ(label(), hnc21t::ModeLabel(hnc21t::kModeRef));
    const struct {
        int key, mode;
    } keys[] = {{hnc21t::kKeyAuto, hnc21t::kModeAuto}, {hnc21t::kKeyJog, hnc21t::kModeJog},
                {hnc21t::kKeyInc, hnc21t::kModeInc},   {hnc21t::kKeySingleBlock, hnc21t::kModeSingleBlock},
                {hnc21t::kKeyRef, hnc21t::kModeRef},   {hnc21t::kKeyAuto, hnc21t::kModeAuto}};
    for (const auto& k : keys) {
        m_window->ClickPanelKey(k.key);
        EXPECT_EQ(g_OperatingMode.load(), k.mode) << k.key;
        EXPECT_EQ(label(), hnc21t::ModeLabel(k.mode)) << k.key;
        EXPECT_TRUE(m_window->Panel().Lamp(k.key)) << k.key;
    }
    ASSERT_TRUE(m_lab->Click(m_lab->E("QS")));
    m_lab->Evaluate();
    ASSERT_EQ(m_window->IsPowered(), 0);
    ASSERT_TRUE(m_lab->Click(m_lab->E("QS")));
    m_lab->Evaluate();
    m_lab->Evaluate();
    ASSERT_EQ(m_window->IsPowered(), 1);
    EXPECT_TRUE(m_window->Panel().Lamp(hnc21t::kKeyRef));
    EXPECT_FALSE(m_window->Panel().Lamp(hnc21t::kKeyAuto));
    EXPECT_EQ(label(), hnc21t::ModeLabel(hnc21t::kModeRef));
}

}  // namespace
