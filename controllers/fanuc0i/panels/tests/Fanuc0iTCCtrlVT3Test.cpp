// The Tarvik board's lathe operator panel over the FANUC 0i T unit: modes with their lamps, texts
// and PMC bits, jogging through the base, the knobs, cycle start, the emergency stop, the spindle
// and machine keys, the signals the board reads and the key pictures by language.
#include "controllers/fanuc0i/panels/Fanuc0iTCCtrlVT3.h"

#include "common/AppGlobals.h"
#include "controllers/fanuc0i/panels/tests/LathePanelFixture.h"
#include "controllers/fanuc0i/panels/tests/RecordingPanelMachine.h"
#include "state/OutputMessageList.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using Panel = CFanuc0iTCCtrlVT3;

class Vt3PanelTest : public LathePanelFixture {
protected:
    void SetUp() override {
        LathePanelFixture::SetUp();
        namespace fs = std::filesystem;
        for (const char* folder : {"Res_vt3", "res_vt3_EN", "fanuc0im/pmc_param"}) {
            fs::create_directories(fs::path(m_root) / "bin" / folder);
            fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        }
        // The unit again, with the PMC signal table the program folder now has.
        unit.reset();
        unit = std::make_unique<CFanuc0iCRT>();
        unit->CreateDlg();
        unit->SetPower(1);
        g_LangMain.SetValue("CTRLPANEL", "TURNONSYS", "TURNONSYS");
        m_previousMachine = CFanucBasePanel::SetMachine(&machine);
        state->SetPowerOn(1);
        panel = std::make_unique<RecordingLathePanel<Panel>>();
        panel->Build();
    }
    void TearDown() override {
        panel.reset();
        CFanucBasePanel::SetMachine(m_previousMachine);
        g_LanguageIndex = 0;
        g_FanucPanelSwitches.handWheelAxis = 0;
        g_FanucPanelSwitches.programProtect = 0;
        g_FanucPanelSwitches.rapidOverride = 0.01;
        LathePanelFixture::TearDown();
    }
    // The stop is engaged after the panel is built; the first press releases it.
    void Release() {
        if (state->m_emergencyStop.load()) panel->OnKey(Panel::kEmergencyStop);
    }
    void ReferenceBoth() { doc->m_referenced[0] = doc->m_referenced[2] = 1; }
    // A click at an angle (degrees, 0 right, 90 up) from a point of the panel.
    void ClickAt(QPointF centre, double angle, double radius = 40.0) {
        const double a = angle * M_PI / 180.0;
        panel->KnobClick(QPoint(int(std::lround(centre.x() + radius * std::cos(a))), int(std::lround(centre.y() - radius * std::sin(a)))));
    }
    QPointF Centre(int id, double dx, double dy) {
        for (QWidget* w : panel->findChildren<QWidget*>())
            if (w->objectName() == QString::number(id)) return QRectF(w->geometry()).center() + QPointF(dx, dy);
        ADD_FAILURE() << id;
        return {};
    }

    RecordingPanelMachine machine;
    IFanucPanelMachine* m_previousMachine = nullptr;
    std::unique_ptr<RecordingLathePanel<Panel>> panel;
};

TEST_F(Vt3PanelTest, ModeKeysWantPowerTellTheModeAndSetTheirLampsAndPmcBits) {
    state->SetPowerOn(0);
    panel->OnKey(Panel::kJogKey);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"TURNONSYS"});
    EXPECT_EQ(g_OperatingMode.load(), Panel::kRef);
    state->SetPowerOn(1);
    // During the stop only MDI acts: its mode-select bits cleared, no mode text.
    panel->OnKey(Panel::kJogKey);
    EXPECT_EQ(g_OperatingMode.load(), Panel::kRef);
    unit->SetPmcSignal('G', 43, 1, 1);
    ASSERT_EQ(unit->GetPmcSignal('G', 43, 1), 1);
    g_OutputMessages.Clear();
    panel->OnKey(Panel::kMdiKey);
    EXPECT_EQ(g_OperatingMode.load(), Panel::kMdi);
    EXPECT_EQ(unit->GetPmcSignal('G', 43, 1), 0);
    EXPECT_TRUE(Outputs().empty());
    EXPECT_TRUE(panel->KeyLit(Panel::kMdiKey));
    Release();
    panel->OnKey(Panel::kEditKey);
    panel->OnKey(Panel::kJogKey);
    EXPECT_EQ(unit->GetPmcSignal('Y', 1, 6), 1);  // EDIT left
    EXPECT_FALSE(panel->KeyLit(Panel::kEditKey));
    EXPECT_TRUE(panel->KeyLit(Panel::kJogKey));
    g_OutputMessages.Clear();
    panel->OnKey(Panel::kJogKey);
    EXPECT_EQ(Outputs(), std::vector<std::string>{"Mode: FANUC 0iT: JOG"});
    // AUTO compiles only on a change flag or at point 0, and ignores a repeat.
    doc->m_nCurPoint = 5;
    panel->OnKey(Panel::kAutoKey);
    EXPECT_EQ(panel->frames, 0);
    g_OutputMessages.Clear();
    panel->OnKey(Panel::kAutoKey);
    EXPECT_TRUE(Outputs().empty());
    state->SetAllDataChanged(1);
    panel->OnKey(Panel::kRefKey);
    panel->OnKey(Panel::kAutoKey);
    EXPECT_EQ(panel->frames, 1);
    EXPECT_EQ(state->IsAnyDataChanged(), 0);
    // The X wheel key twice: HND with no wheel axis, both wheel keys dark.
    panel->OnKey(Panel::kWheelX);
    EXPECT_EQ(g_FanucPanelSwitches.handWheelAxis.load(), 0);
    EXPECT_TRUE(panel->KeyLit(Panel::kWheelX));
    panel->OnKey(Panel::kWheelX);
    EXPECT_EQ(g_OperatingMode.load(), Panel::kHnd);
    EXPECT_EQ(g_FanucPanelSwitches.handWheelAxis.load(), -1);
    EXPECT_FALSE(panel->KeyLit(Panel::kWheelX));
    EXPECT_FALSE(panel->KeyLit(Panel::kWheelZ));
}

TEST_F(Vt3PanelTest, DirectionKeysJogThroughTheBaseAndReferenceReturnsLightTheirLamps) {
    Release();
    panel->OnKey(Panel::kStep1000);  // rapid override 1.0
    panel->OnKey(Panel::kJogKey);
    struct Case {
        int key;
        bool rapid;
        double feed;
        int random;
        std::pair<int, long> jog;
    };
    for (const Case& c : {Case{Panel::kXPlus, false, 1.0, 0, {0, 1000}}, Case{Panel::kZMinus, false, 1.0, 32767, {2, -2000}},
                         Case{Panel::kZPlus, true, 1.0, 0, {2, 10000}}, Case{Panel::kXMinus, false, 0.0, 500, {0, 0}}}) {
        machine.jogs.clear();
        g_FanucPanelSwitches.rapid = c.rapid;
        state->m_feedOverride = c.feed;
        random = c.random;
        panel->OnJogButtonMessage(c.key, 0);
        ASSERT_EQ(machine.jogs.size(), 1u) << c.key;
        EXPECT_EQ(machine.jogs[0], c.jog) << c.key;
    }
    g_FanucPanelSwitches.rapid = 0;
    // REF: minus nothing; Z+ returns, and the lamp lights once the axis stands at its point.
    panel->OnKey(Panel::kRefKey);
    panel->OnJogButtonMessage(Panel::kXMinus, 0);
    EXPECT_TRUE(machine.references.empty());
    panel->OnJogButtonMessage(Panel::kZPlus, 0);
    ASSERT_EQ(machine.references, std::vector<int>{2});
    EXPECT_EQ(panel->RefLampShown(1), 0);
    machine.pending[0](1);
    EXPECT_EQ(panel->RefLampShown(1), 1);
    EXPECT_EQ(panel->RefLampShown(0), 0);
    // EDIT refuses a jog once.
    panel->OnKey(Panel::kEditKey);
    m_boxes->Clear();
    panel->OnJogButtonMessage(Panel::kXPlus, 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"SWITCHJOG"});
}

TEST_F(Vt3PanelTest, KnobsSnapStrictlyWithinTheirDetents) {
    const QPointF feed = Centre(Panel::kFeedKnob, -4.5, -9.5), spindle = Centre(Panel::kSpindleKnob, 4.0, -2.0);
    struct Case {
        double angle;
        double feed;  // the override after the click, from 0.5
        int picture;
    };
    for (const Case& c : {Case{-175, 0.06, 5}, Case{-100, 0.5, 12}, Case{-90, 0.5, 12}, Case{0, 0.95, 17}}) {
        state->m_feedOverride = 0.5;
        ClickAt(QPointF(feed.x(), feed.y()), 75);  // picture 12
        state->m_feedOverride = 0.5;
        ClickAt(feed, c.angle);
        EXPECT_DOUBLE_EQ(state->m_feedOverride.load(), c.feed) << c.angle;
        EXPECT_EQ(panel->FeedKnobPicture(), c.picture) << c.angle;
    }
    ClickAt(spindle, -168);
    EXPECT_EQ(state->m_spindleOverride.load(), 70);
    EXPECT_EQ(panel->SpindleKnobPicture(), 3);
    // The turning cursor over a dial, the hand over the keys.
    for (const auto& [at, cursor] : {std::pair{spindle.toPoint(), 172}, std::pair{QPoint(5, 330), 0}}) {
        QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &move);
        EXPECT_EQ(panel->property("ktCursorId").toInt(), cursor);
    }
    int hands = 0;
    for (QAbstractButton* key : panel->findChildren<QAbstractButton*>()) hands += key->property("ktCursorId").toInt() == 3013;
    EXPECT_EQ(hands, 42);
}

TEST_F(Vt3PanelTest, CycleStartRefusesInOrderRunsAutoAndRunsTheMdiProgramAfterTheTurret) {
    state->SetPowerOn(0);
    panel->OnKey(Panel::kCycleStart);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"TURNONSYS"});
    state->SetPowerOn(1);
    m_boxes->Clear();
    panel->OnKey(Panel::kCycleStart);  // the stop engaged: silent
    EXPECT_TRUE(Boxes().empty());
    Release();
    panel->OnKey(Panel::kAutoKey);
    g_StaticDisplay = 1;
    panel->OnKey(Panel::kCycleStart);
    g_StaticDisplay = 0;
    panel->OnKey(Panel::kCycleStart);
    doc->m_referenced[0] = 1;
    panel->OnKey(Panel::kCycleStart);
    doc->m_referenced[2] = 1;
    MachiningSettings settings = doc->Settings();
    settings.doorCheck = 1;
    doc->ApplyMachineSettings(settings);
    doc->m_machine.m_doorClosed = 0;
    panel->OnKey(Panel::kCycleStart);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"DSPMODE", "XREF", "ZREF", "CLOSEDOOR"}));
    EXPECT_EQ(panel->runs, 0);
    // Single block lets it start with the door open; the keys light. The cycle times itself
    // from its start, and the run time keeps the last cycle's seconds once.
    state->AddRunTime(20.0);
    panel->OnKey(Panel::kSingleBlock);
    panel->OnKey(Panel::kCycleStart);
    EXPECT_EQ(panel->runs, 1);
    EXPECT_DOUBLE_EQ(state->GetCycleTime(), 0.0);
    EXPECT_DOUBLE_EQ(state->GetTotalRunTime(), 20.0);
    EXPECT_EQ(panel->KeyPicture(Panel::kCycleStart), "Res_vt3/Gbtn_on_UP");
    panel->OnKey(Panel::kFeedHold);
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(panel->KeyPicture(Panel::kCycleStart), "Res_vt3/Gbtn_off_UP");
    // MDI turns the turret and runs the typed program.
    panel->OnKey(Panel::kMdiKey);
    panel->OnKey(Panel::kCycleStart);
    EXPECT_EQ(panel->mdiRuns, 1);
    EXPECT_EQ(g_RunFlag.load(), 1);
    g_RunFlag = 0;
    // JOG cannot run.
    m_boxes->Clear();
    panel->OnKey(Panel::kJogKey);
    panel->OnKey(Panel::kCycleStart);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"SWITCHMODE"});
}

TEST_F(Vt3PanelTest, EmergencyStopMachineReadyToolKeyAndTheBoardsSignals) {
    EXPECT_EQ(panel->QuerySignal(0), 0);
    panel->OnKey(Panel::kEmergencyStop);
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    EXPECT_EQ(panel->KeyPicture(Panel::kEmergencyStop), "Res_vt3/estop_u");
    EXPECT_EQ(panel->QuerySignal(0), 1);
    panel->OnKey(Panel::kEmergencyStop);
    EXPECT_EQ(state->m_machineReady.load(), 0);
    EXPECT_FALSE(panel->KeyLit(Panel::kTool));
    EXPECT_EQ(panel->KeyPicture(Panel::kEmergencyStop), "Res_vt3/estop_d");
    // Releasing it makes the machine ready again and lights the tool key.
    panel->OnKey(Panel::kEmergencyStop);
    EXPECT_EQ(state->m_machineReady.load(), 1);
    EXPECT_TRUE(panel->KeyLit(Panel::kTool));
    panel->OnKey(Panel::kMachineLock);
    panel->OnKey(Panel::kKeySwitch);
    EXPECT_EQ(panel->QuerySignal(1), 1);
    EXPECT_EQ(panel->QuerySignal(5), 1);
    struct Case {
        int key, mode26, mode27;
    };
    for (const Case& c : {Case{Panel::kAutoKey, 0, 1}, Case{Panel::kEditKey, 1, 1}, Case{Panel::kMdiKey, 0, 0}}) {
        panel->OnKey(c.key);
        EXPECT_EQ(panel->QuerySignal(26), c.mode26) << c.key;
        EXPECT_EQ(panel->QuerySignal(27), c.mode27) << c.key;
    }
}

TEST_F(Vt3PanelTest, SpindleKeysNeedStopBetweenDirectionsAndHydraulicsHoldTheChuck) {
    Release();
    panel->OnKey(Panel::kJogKey);
    panel->OnKey(Panel::kSpindleCw);
    EXPECT_EQ(g_SpindleState.load(), 2);
    EXPECT_TRUE(panel->KeyLit(Panel::kSpindleCw));
    panel->OnKey(Panel::kSpindleCcw);
    EXPECT_EQ(g_SpindleState.load(), 2);
    panel->OnKey(Panel::kSpindleStop);
    panel->OnKey(Panel::kSpindleCcw);
    EXPECT_EQ(g_SpindleState.load(), 1);
    panel->OnKey(Panel::kSpindleStop);
    // The swap option exchanges the directions.
    state->m_configIni.SetValue("GENERAL", "CTRLVTAXISREV", "1");
    panel->OnKey(Panel::kSpindleCw);
    EXPECT_EQ(g_SpindleState.load(), 1);
    EXPECT_TRUE(panel->KeyLit(Panel::kSpindleCcw));
    panel->OnKey(Panel::kSpindleStop);
    // The chuck follows the hydraulics; the quill keeps its lamp.
    panel->OnKey(Panel::kChuck);
    EXPECT_FALSE(panel->KeyLit(Panel::kChuck));
    panel->OnKey(Panel::kHydraulic);
    panel->OnKey(Panel::kChuck);
    panel->OnKey(Panel::kQuill);
    panel->OnKey(Panel::kHydraulic);
    EXPECT_FALSE(panel->KeyLit(Panel::kChuck));
    EXPECT_TRUE(panel->KeyLit(Panel::kQuill));
}

TEST_F(Vt3PanelTest, DockedBottomRightInTheWindowItStandsIn) {
    QWidget area;
    area.resize(1000, 800);
    auto* inside = new Panel(&area);
    inside->Build();
    inside->DockBottomRight();
    EXPECT_EQ(inside->geometry(), QRect(335, 460, 665, 340));
    EXPECT_TRUE(inside->isVisibleTo(&area));
}

TEST_F(Vt3PanelTest, KeyPicturesFollowTheLanguageWithTheirLamps) {
    Release();
    panel->OnKey(Panel::kJogKey);
    panel->OnKey(Panel::kStep10);
    EXPECT_EQ(panel->KeyPicture(Panel::kJogKey), "Res_vt3/jog_ON_U");
    g_LanguageIndex = 1;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(panel.get(), &change);
    EXPECT_EQ(panel->KeyPicture(Panel::kJogKey), "res_vt3_EN/jog_en_on_u");
    EXPECT_EQ(panel->KeyPicture(Panel::kEditKey), "res_vt3_EN/edit_en_u");
    // Step keys stay in Res_vt3; rapid has no lit English pictures.
    EXPECT_EQ(panel->KeyPicture(Panel::kStep10), "Res_vt3/pulse10_ON_U");
    panel->OnKey(Panel::kRapid);
    EXPECT_EQ(g_FanucPanelSwitches.rapid.load(), 1);
    EXPECT_EQ(panel->KeyPicture(Panel::kRapid), "res_vt3_EN/rapid_en_u");
}

}  // namespace
