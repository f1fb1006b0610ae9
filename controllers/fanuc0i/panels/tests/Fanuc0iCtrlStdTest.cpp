// The standard lathe panel over the FANUC 0i T unit: silent until the emergency stop is released,
// the mode keys and their lamps, the jog, step and axis keys by mode, cycle start's order against
// a recording run, the spindle keys, and the EDIT key giving the mode the PROG page edits in.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/Fanuc0iPagePrg.h"
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/core/Fanuc0iCrtKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/panels/Fanuc0iCtrlStd.h"
#include "controllers/fanuc0i/panels/tests/LathePanelFixture.h"
#include "controllers/fanuc0i/panels/tests/ModalBoxSink.h"
#include "controllers/fanuc0i/panels/tests/PcKeyboard.h"
#include "machining/document/FanucLatheMachining.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"
#include "machining/gui/LumoHandWheel.h"
#include "ui/EkcncJogButton.h"
#include "ui/HandUnitPanel.h"
#include "ui/Led.h"
#include "ui/PanelToolTips.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Std = CFanuc0iCtrlStd;

namespace {

using RecordingPanel = RecordingLathePanel<CFanuc0iCtrlStd>;

// The hand unit with the machining view's wheel.
struct WheelServices : HandUnitServices {
    CHandWheelControl* CreateHandWheel(QWidget* parent) override { return new CLumoHandWheel(parent); }
};

class StdPanelTest : public LathePanelFixture {
protected:
    void SetUp() override {
        LathePanelFixture::SetUp();
        panel = std::make_unique<RecordingPanel>();
    }
    void TearDown() override {
        panel.reset();
        LathePanelFixture::TearDown();
    }
    // The emergency stop released, the axes X and Z referenced, in `mode`'s key.
    void Ready(int modeKey = 0) {
        panel->OnCommand(Std::kEmergencyStop);
        doc->m_referenced = {1, 0, 1};
        if (modeKey) panel->OnCommand(modeKey);
        g_OutputMessages.Clear();
        m_boxes->Clear();
    }
    // A left-button release at a point of the panel.
    void ReleaseAt(QPointF at) {
        QMouseEvent release(QEvent::MouseButtonRelease, at, panel->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &release);
    }

public:
    std::unique_ptr<RecordingPanel> panel;
};

// HANDLE opens the hand unit beside the panel: its wheel jogs the axis of its switch by its step,
// the jog keys stay quiet, and another mode puts the unit away.
TEST_F(StdPanelTest, HandleOpensTheHandUnitWhoseWheelJogsTheChosenAxis) {
    WheelServices services;
    SetHandUnitServices(&services);
    panel->show();
    Ready(Std::kJogKey);
    EXPECT_EQ(panel->HandUnit(), nullptr);
    panel->OnCommand(Std::kHndlKey);
    CHandUnitPanel* unit = panel->HandUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->isVisible());
    panel->OnCommand(Std::kJogPlus);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(panel->jogs.empty());
    ASSERT_TRUE(unit->SelectAxisAt(60));  // Z
    ASSERT_TRUE(unit->SelectStepAt(90));  // 0.01 mm a pulse
    EXPECT_EQ(g_FanucPanelSwitches.lastJogAxis.load(), 2);
    EXPECT_EQ(panel->LampRecord(1, 10), 1);
    EXPECT_EQ(panel->LampRecord(1, 8), 0);
    EXPECT_EQ(panel->LampRecord(1, 5), 1);
    auto* wheel = dynamic_cast<CLumoHandWheel*>(unit->HandWheel());
    ASSERT_NE(wheel, nullptr);
    // A quarter turn counter-clockwise: 13 pulses down.
    const int cx = wheel->Pulses().CentreX(), cy = wheel->Pulses().CentreY();
    QTest::mousePress(wheel, Qt::LeftButton, {}, QPoint(cx + 20, cy));
    QTest::mouseMove(wheel, QPoint(cx, cy - 20));
    QTest::mouseRelease(wheel, Qt::LeftButton, {}, QPoint(cx, cy - 20));
    long moved = 0;
    for (const auto& [axis, step] : panel->jogs) {
        EXPECT_EQ(axis, 2);
        moved += step;
    }
    EXPECT_EQ(moved, -130);
    panel->OnCommand(Std::kJogKey);
    EXPECT_FALSE(unit->isVisible());
    SetHandUnitServices(nullptr);
}

TEST_F(StdPanelTest, OpensInRefWithTheEmergencyStopAndOnlyThreeControlsAct) {
    EXPECT_EQ(g_OperatingMode.load(), Std::kRef);
    EXPECT_EQ(g_PreviousOperatingMode.load(), Std::kRef);
    EXPECT_EQ(state->m_emergencyStop.load(), 1);
    EXPECT_EQ(panel->LampRecord(0, 4), 1);
    EXPECT_EQ(panel->LampRecord(4, 9), 1);
    EXPECT_EQ(panel->LampRecord(1, 8), 2);
    EXPECT_TRUE(panel->Lamp(1, 10)->BlinkActive());
    // The guarded keys are silent, without a message.
    for (int id : {Std::kAuto, Std::kJogKey, Std::kCool, Std::kAxisX, Std::kJogPlus, Std::kNcStart, Std::kProgramReset})
        panel->OnCommand(id);
    EXPECT_EQ(g_OperatingMode.load(), Std::kRef);
    EXPECT_EQ(g_FanucPanelSwitches.coolant.load(), 0);
    EXPECT_TRUE(panel->references.empty());
    EXPECT_TRUE(panel->jogs.empty());
    EXPECT_EQ(panel->runs, 0);
    EXPECT_TRUE(Boxes().empty());
    // NC STOP, the protect key and the emergency stop act.
    g_RunFlag = 1;
    panel->OnCommand(Std::kNcStop);
    EXPECT_EQ(g_RunFlag.load(), 0);
    const int protect = state->m_programProtect;
    panel->OnCommand(Std::kProtectKey);
    EXPECT_EQ(state->m_programProtect, protect ? 0 : 1);
    panel->OnCommand(Std::kEmergencyStop);
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    panel->OnCommand(Std::kJogKey);
    EXPECT_EQ(g_OperatingMode.load(), Std::kJog);
    EXPECT_EQ(Outputs(), std::vector<std::string>{"Mode: FANUC 0iT: JOG"});
    // Pressed again: spindle stopped, axis lamps dark in REF, the keys silent again.
    panel->OnCommand(Std::kRefKey);
    panel->OnCommand(Std::kEmergencyStop);
    EXPECT_EQ(state->m_emergencyStop.load(), 1);
    EXPECT_EQ(panel->LampRecord(1, 8), 0);
    EXPECT_EQ(panel->LampRecord(4, 9), 1);
    panel->OnCommand(Std::kJogKey);
    EXPECT_EQ(g_OperatingMode.load(), Std::kRef);
}

// The unit is switched on before its panel is made: opened after the mill unit left EDIT and a
// released emergency stop, its status line and page follow the REF mode and the pressed
// emergency stop the new panel sets.
TEST_F(StdPanelTest, ANewPanelShowsItsModeAndEmergencyStopOnThePoweredUnit) {
    panel.reset();
    state->m_emergencyStop = 0;
    unit->ShowEmergencyState(0);
    g_OperatingMode = 25;
    unit->OnMachineStateChanged();
    unit->OnKey(fanuc0i::kKeyPos);
    ASSERT_EQ(unit->StatusLine()->ItemText(0), "EDIT");
    panel = std::make_unique<RecordingPanel>();
    EXPECT_EQ(g_OperatingMode.load(), Std::kRef);
    EXPECT_EQ(unit->StatusLine()->ItemText(0), "REF");
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "- -EMG- -");
    EXPECT_EQ(unit->ActivePage(), CFanuc0iCrtKeys::kAlarm);
    // Released, the unit drops the indication as with any press of the button.
    panel->OnCommand(Std::kEmergencyStop);
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "***");
}

TEST_F(StdPanelTest, ModeKeysLightTheirLampAndOnlyDncAndHndlRepeat) {
    Ready();
    struct Case {
        int key;
        int mode;
        const char* text;  // nullptr: nothing logged
        int ncStopLamp;
    };
    // EDIT gives the edit mode the PROG page and the editors know (25).
    for (const Case c : {Case{Std::kAuto, Std::kMem, "Mode: FANUC 0iT:AUTO", 1}, Case{Std::kAuto, Std::kMem, nullptr, 1},
                         Case{Std::kEditKey, Std::kEdit, "Mode: FANUC 0iT:EDIT", 0}, Case{Std::kMdiKey, Std::kMdi, "Mode: FANUC 0iT: MDI", 1},
                         Case{Std::kDncKey, Std::kDnc, "Mode: FANUC 0iT: DNC", 0}, Case{Std::kDncKey, Std::kDnc, "Mode: FANUC 0iT: DNC", 0},
                         Case{Std::kIncKey, Std::kInc, "Mode: FANUC 0iT: INC", 0}, Case{Std::kIncKey, Std::kInc, nullptr, 0},
                         Case{Std::kHndlKey, Std::kHnd, "Mode: FANUC 0iT: HND", 0}, Case{Std::kHndlKey, Std::kHnd, "Mode: FANUC 0iT: HND", 0},
                         Case{Std::kJogKey, Std::kJog, "Mode: FANUC 0iT: JOG", 0}, Case{Std::kRefKey, Std::kRef, "Mode: FANUC 0iT: REF", 0}}) {
        g_OutputMessages.Clear();
        panel->OnCommand(c.key);
        EXPECT_EQ(g_OperatingMode.load(), c.mode) << c.key;
        EXPECT_EQ(Outputs(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{}) << c.key;
        int column = 0;
        for (int id : {Std::kAuto, Std::kEditKey, Std::kMdiKey, Std::kDncKey, Std::kRefKey, Std::kJogKey, Std::kIncKey, Std::kHndlKey}) {
            EXPECT_EQ(panel->LampRecord(0, column), id == c.key ? 1 : 0) << c.key << " lamp " << column;
            ++column;
        }
        EXPECT_EQ(panel->LampRecord(4, 0), c.ncStopLamp) << c.key;
    }
    // In REF X (referenced) is lit, the fourth axis blinks; a running program is held by a mode key.
    EXPECT_EQ(panel->LampRecord(1, 8), 1);
    EXPECT_EQ(panel->LampRecord(2, 8), 2);
    g_RunFlag = 1;
    panel->OnCommand(Std::kDncKey);
    EXPECT_EQ(g_RunFlag.load(), 0);
    // INC and HNDL light the lamp of the step in force, none for another step.
    g_FanucPanelSwitches.handWheelStep = 0.1;
    panel->OnCommand(Std::kIncKey);
    EXPECT_EQ(panel->LampRecord(1, 6), 1);
    EXPECT_EQ(panel->LampRecord(1, 5), 0);
}

TEST_F(StdPanelTest, JogStepAndAxisKeysByMode) {
    Ready(Std::kJogKey);
    // JOG: the random factor times the feed override, rapid ten times that; to the last jog axis.
    random = 32767;
    state->m_feedOverride = 0.5;
    panel->OnCommand(Std::kJogPlus);
    panel->OnCommand(Std::kRapid);
    panel->OnCommand(Std::kJogMinus);
    panel->OnCommand(Std::kAxisZ);
    random = 0;
    panel->OnCommand(Std::kRapid);
    panel->OnCommand(Std::kJogPlus);
    EXPECT_EQ(panel->jogs, (std::vector<std::pair<int, long>>{{0, 1000}, {0, -10000}, {2, 500}}));
    EXPECT_EQ(panel->LampRecord(1, 10), 1);
    EXPECT_EQ(panel->LampRecord(1, 8), 0);
    // Step keys act only in INC and HND; INC jogs by exactly the step.
    panel->OnCommand(Std::kStep100);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), 0.001);
    panel->OnCommand(Std::kIncKey);
    panel->OnCommand(Std::kStep100);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), 0.1);
    EXPECT_EQ(panel->LampRecord(1, 6), 1);
    panel->jogs.clear();
    random = 20000;
    panel->OnCommand(Std::kJogMinus);
    EXPECT_EQ(panel->jogs, (std::vector<std::pair<int, long>>{{2, -100}}));
    // REF refuses jogs, HND leaves them to its hand wheel; in REF the axis keys return to the
    // reference point.
    panel->jogs.clear();
    for (int mode : {Std::kHndlKey, Std::kRefKey}) {
        panel->OnCommand(mode);
        m_boxes->Clear();
        panel->OnCommand(Std::kJogPlus);
        EXPECT_EQ(Boxes(), mode == Std::kRefKey ? std::vector<std::string>{"SWITCHJOG"} : std::vector<std::string>{}) << mode;
    }
    EXPECT_TRUE(panel->jogs.empty());
    panel->OnCommand(Std::kAxisX);
    panel->OnCommand(Std::kAxis4);
    EXPECT_EQ(panel->references, (std::vector<int>{0, 3}));
    EXPECT_EQ(g_FanucPanelSwitches.lastJogAxis.load(), 3);
    // Outside REF the fourth-axis key does nothing; X in MDI refuses.
    panel->OnCommand(Std::kMdiKey);
    m_boxes->Clear();
    panel->OnCommand(Std::kAxis4);
    panel->OnCommand(Std::kAxisX);
    EXPECT_EQ(panel->references, (std::vector<int>{0, 3}));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"SWITCHREF"});
}

TEST_F(StdPanelTest, AHeldJogKeyJogsAgainWhileHeld) {
    Ready(Std::kJogKey);
    random = 0;
    state->m_feedOverride = 1.0;
    HoldJogKey(*panel, panel->Control(Std::kJogMinus), {0, -1000});
}

// The refusal's box is modal and takes the key's release: behind it the held key stops
// repeating, so the student gets one box, not a box for every 100 ms.
TEST_F(StdPanelTest, AHeldJogKeyRefusedInRefBringsUpOneBox) {
    Ready(Std::kRefKey);
    ModalBoxSink sink;
    kt::ScopedMessageBoxSink scoped(&sink);
    auto* jog = qobject_cast<CEkcncJogButton*>(panel->Control(Std::kJogPlus));
    ASSERT_NE(jog, nullptr);
    QTest::mousePress(jog, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::qWait(700);
    EXPECT_FALSE(jog->Repeating());
    EXPECT_EQ(sink.texts, std::vector<std::string>{"SWITCHJOG"});
    EXPECT_TRUE(panel->jogs.empty());
    EXPECT_FALSE(jog->isDown()) << "the key is drawn up again, not left looking held";
    jog->setDown(false);
}

TEST_F(StdPanelTest, CycleStartRefusesInOrderAndStartsTheRunOrTheMdiProgram) {
    struct Case {
        const char* name;
        std::function<void(StdPanelTest&)> set;
        const char* box;  // nullptr: silent
        int runs, mdiRuns;
        int running;
    };
    const Case cases[] = {
        {"off", [](StdPanelTest& t) { t.state->SetPowerOn(0); }, nullptr, 0, 0, 0},
        {"emergency stop", [](StdPanelTest& t) { t.state->m_emergencyStop = 1; }, nullptr, 0, 0, 0},
        {"running", [](StdPanelTest&) { g_RunFlag = 1; }, nullptr, 0, 0, 1},
        {"measuring", [](StdPanelTest&) { g_StaticDisplay = 1; }, "DSPMODE", 0, 0, 0},
        {"jog mode", [](StdPanelTest& t) { t.panel->OnCommand(Std::kJogKey); }, "SWITCHMODE", 0, 0, 0},
        {"dnc", [](StdPanelTest& t) { t.panel->OnCommand(Std::kDncKey); }, nullptr, 0, 0, 0},
        {"no X reference", [](StdPanelTest& t) { t.doc->m_referenced[0] = 0; }, "XREF", 0, 0, 0},
        {"no Z reference", [](StdPanelTest& t) { t.doc->m_referenced[2] = 0; }, "ZREF", 0, 0, 0},
        {"door open", [](StdPanelTest& t) {
             MachiningSettings s = t.doc->Settings();
             s.doorCheck = 1;
             t.doc->ApplyMachineSettings(s);
             t.doc->m_machine.m_doorClosed = 0;
         }, "CLOSEDOOR", 0, 0, 0},
        {"door open, single block", [](StdPanelTest& t) {
             MachiningSettings s = t.doc->Settings();
             s.doorCheck = 1;
             t.doc->ApplyMachineSettings(s);
             t.doc->m_machine.m_doorClosed = 0;
             g_FanucPanelSwitches.singleBlock = 1;
         }, nullptr, 1, 0, 1},
        {"mem", [](StdPanelTest&) {}, nullptr, 1, 0, 1},
        {"mem, run refused", [](StdPanelTest& t) { t.panel->runAnswer = 0; }, nullptr, 1, 0, 0},
        {"mdi", [](StdPanelTest& t) { t.panel->OnCommand(Std::kMdiKey); }, nullptr, 0, 1, 1},
        {"mdi refused", [](StdPanelTest& t) {
             t.panel->OnCommand(Std::kMdiKey);
             t.panel->mdiAnswer = 0;
         }, nullptr, 0, 1, 0},
    };
    for (const Case& c : cases) {
        panel = std::make_unique<RecordingPanel>();
        state->SetPowerOn(1);
        g_RunFlag = 0;
        g_StaticDisplay = 0;
        g_FanucPanelSwitches.singleBlock = 0;
        doc->m_machine.m_doorClosed = 1;
        Ready(Std::kAuto);
        c.set(*this);
        m_boxes->Clear();
        panel->OnCommand(Std::kNcStart);
        EXPECT_EQ(Boxes(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(panel->runs, c.runs) << c.name;
        EXPECT_EQ(panel->mdiRuns, c.mdiRuns) << c.name;
        EXPECT_EQ(g_RunFlag.load(), c.running) << c.name;
        if (c.runs + c.mdiRuns && c.running) {
            EXPECT_EQ(panel->LampRecord(4, 1), 1) << c.name;
            EXPECT_EQ(panel->LampRecord(4, 0), 0) << c.name;
            // The lamp stays on when the program ends, until feed hold.
            g_RunFlag = 0;
            EXPECT_EQ(panel->LampRecord(4, 1), 1) << c.name;
            panel->OnCommand(Std::kNcStop);
            EXPECT_EQ(panel->LampRecord(4, 1), 0) << c.name;
        }
    }
}

// CYCLE TIME starts again at each cycle start; RUN TIME counts each second of the runs once.
TEST_F(StdPanelTest, EachCycleStartTimesItsCycleAndTheRunTimeCountsOnce) {
    Ready(Std::kAuto);
    double total = 0.0;
    for (double seconds : {30.0, 12.0}) {
        panel->OnCommand(Std::kNcStart);
        EXPECT_EQ(g_RunFlag.load(), 1);
        EXPECT_DOUBLE_EQ(state->GetCycleTime(), 0.0) << seconds;
        EXPECT_DOUBLE_EQ(state->GetTotalRunTime(), total) << seconds;
        state->AddRunTime(seconds);  // the run's moves
        total += seconds;
        g_RunFlag = 0;  // the program's end
        EXPECT_DOUBLE_EQ(state->GetCycleTime(), seconds);
    }
    EXPECT_EQ(panel->runs, 2);
    EXPECT_DOUBLE_EQ(state->GetTotalRunTime(), 42.0);
}

TEST_F(StdPanelTest, SpindleTogglesAndKnobs) {
    Ready(Std::kJogKey);
    // With S = 0 the direction keys only switch their lamps.
    panel->OnCommand(Std::kSpindleCw);
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_EQ(panel->LampRecord(4, 8), 1);
    EXPECT_EQ(panel->LampRecord(4, 9), 0);
    state->m_spindleSpeed = 500.0;
    panel->OnCommand(Std::kSpindleCcw);
    EXPECT_EQ(g_SpindleState.load(), 2);
    EXPECT_EQ(panel->LampRecord(4, 10), 1);
    EXPECT_EQ(panel->LampRecord(4, 8), 0);
    panel->OnCommand(Std::kSpindleStop);
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_EQ(panel->frames, 1);
    panel->OnCommand(Std::kMdiKey);
    m_boxes->Clear();
    panel->OnCommand(Std::kSpindleCw);
    panel->OnCommand(Std::kTool);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"SWITCHJOG", "SWITCHJOG"}));
    // Single block holds a running program first; each toggle shows its flag on its lamp.
    g_RunFlag = 1;
    panel->OnCommand(Std::kSingleBlock);
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(g_FanucPanelSwitches.singleBlock.load(), 1);
    EXPECT_EQ(panel->LampRecord(1, 0), 1);
    panel->OnCommand(Std::kDryRun);
    panel->OnCommand(Std::kDryRun);
    EXPECT_EQ(g_FanucPanelSwitches.dryRun.load(), 0);
    EXPECT_EQ(panel->LampRecord(2, 2), 0);
    // The feed knob: a click at 177 degrees gives 0.04, between positions nothing changes but the
    // effective speed is worked out again.
    MachiningSettings s = doc->Settings();
    s.simulationSpeed = 50;
    doc->ApplyMachineSettings(s);
    const QRectF feed = panel->Control(Std::kFeedKnob)->geometry();
    const QPointF c = feed.center() + QPointF(-3.5, -0.5);
    const double a = 177.0 * M_PI / 180.0;
    ReleaseAt(c + QPointF(40 * std::cos(a), -40 * std::sin(a)));
    EXPECT_DOUBLE_EQ(state->m_feedOverride.load(), 0.04);
    EXPECT_EQ(g_PointsPerFrame.load(), 2);
    g_PointsPerFrame = 7;
    ReleaseAt(c + QPointF(0, 40));  // straight down: between 0 and 1.2
    EXPECT_DOUBLE_EQ(state->m_feedOverride.load(), 0.04);
    EXPECT_EQ(g_PointsPerFrame.load(), 2);
    const QRectF spindle = panel->Control(Std::kSpindleKnob)->geometry();
    ReleaseAt(spindle.center() + QPointF(4, -2) + QPointF(-40, 0));
    EXPECT_EQ(state->m_spindleOverride.load(), 70);
    // The knobs work whatever the emergency stop.
    panel->OnCommand(Std::kEmergencyStop);
    ReleaseAt(spindle.center() + QPointF(4, -2) + QPointF(0, -40));
    EXPECT_EQ(state->m_spindleOverride.load(), 100);
}

TEST_F(StdPanelTest, TheEditKeysModeIsThePagesEditMode) {
    const std::string file = m_root + "/O0001.cnc";
    state->m_selectedProgram = 0;
    state->m_programPaths[0] = file;
    ASSERT_TRUE(g_ProgramBuffer.SetText("O0001\n%"));
    Ready(Std::kEditKey);
    ASSERT_EQ(g_OperatingMode.load(), 25);
    unit->OnKey(fanuc0i::kKeyProg);
    auto* page = static_cast<CFanuc0iPagePrg*>(unit->Page(CFanuc0iCrtKeys::kProg));
    page->ProgramText().Editor().SetCursor(0, 0);
    for (int key : {fanuc0i::kKeyG, fanuc0i::kKey0, fanuc0i::kKey1, fanuc0i::kKeyEOB}) unit->OnKey(key);
    unit->OnKey(fanuc0i::kKeyInsert);
    std::ifstream in(file, std::ios::binary);
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_NE(saved.str().find("G01"), std::string::npos) << saved.str();
    EXPECT_EQ(saved.str(), g_ProgramBuffer.GetText());
    g_ProgramBuffer.SetText("");
}

// BDT on the panel skips the program's "/" blocks when AUTO translates it; off, they run.
TEST_F(StdPanelTest, BlockSkipLeavesTheSlashBlocksOutOfTheTranslatedProgram) {
    RegisterFanucLatheMachining();
    state->m_selectedProgram = 0;
    ASSERT_TRUE(g_ProgramBuffer.SetText("O0001\nG00 X40. Z10.\n/G00 X10.\nM30\n%"));
    Ready(Std::kEditKey);
    auto reaches = [this] {
        for (const ToolPathPoint& p : doc->m_translator.m_aPoints)
            if (std::fabs(p.m_dX - (doc->m_vWorkOrigin[0] + 5.0)) < 1e-9) return true;
        return false;
    };
    for (int skip : {1, 0}) {
        SCOPED_TRACE(skip);
        panel->OnCommand(Std::kBlockSkip);
        ASSERT_EQ(g_FanucPanelSwitches.blockSkip.load(), skip);
        panel->OnCommand(Std::kAuto);
        ASSERT_GT(doc->m_translator.m_aPoints.size(), 3u);
        EXPECT_EQ(reaches(), skip == 0);
        panel->OnCommand(Std::kEditKey);
    }
    SetKindTranslator(MACHINE_FANUC_TC, nullptr);
    g_ProgramBuffer.SetText("");
}

}  // namespace

namespace {

TEST_F(StdPanelTest, TipsAreComposedPerKeyAndShownWhileTheSettingAndTheTeacherAllow) {
    g_LangMain.SetValue("CFanuc0iCtrlBQ2", "TIPFEED", "Jog:");
    g_LangMain.SetValue("CFanuc0iCtrlBQ2", "TIPEDIT", "Edit");
    g_LangMain.SetValue("Fanuc0iCtrlStd", "AXIS", "-axis");
    g_LangMain.SetValue("Fanuc0iCtrlStd", "ORD", "No.");
    g_LangMain.SetValue("Fanuc0iCtrlStd", "TIPPRGSTOP", "(stop)");
    g_LangMain.SetValue("Fanuc0iCtrlStd", "TIPFEEDRATE", "x");
    panel = std::make_unique<RecordingPanel>();
    auto* tips = panel->findChild<CPanelToolTips*>();
    ASSERT_NE(tips, nullptr);
    struct Case {
        int id;
        const char* text;
    };
    for (const Case c : {Case{Std::kAxisX, "Jog:X-axis"}, Case{Std::kAxis4, "Jog:No.4-axis"}, Case{Std::kProgramStop, "M00(stop)"},
                         Case{Std::kEditKey, "Edit\nEDIT"}, Case{Std::kJogKey, "Jog:\nJOG"}, Case{Std::kStep1000, "x1000"}})
        EXPECT_EQ(tips->Text(panel->KeyById(c.id)).toStdString(), c.text) << c.id;
    EXPECT_TRUE(tips->Text(panel->Key(3, 0)).isEmpty());
    state->m_controlTip = 0;
    EXPECT_FALSE(tips->Shown());
    state->m_controlTip = 1;
    EXPECT_TRUE(tips->Shown());
    bool allowed = false;
    CPanelToolTips::SetPermission([&allowed] { return allowed; });
    EXPECT_FALSE(tips->Shown());
    allowed = true;
    EXPECT_TRUE(tips->Shown());
    CPanelToolTips::SetPermission(nullptr);
}

// A student's minute on the controller list's lathe with PROG showing no program: JOG with the
// jog keys held, HANDLE with the hand unit's wheel, MDI blocks typed on the PC keyboard and
// inserted with a held Enter, cycle start and the run's end, POS and PROG in turn, the screens'
// timers running. None of it asks for a program. Enter on the program text does, once however
// long it is held, though X gives its repeats as new presses.
TEST_F(StdPanelTest, AMinuteOfJogHandleAndMdiWithoutAProgramPostsNoWarning) {
    WheelServices services;
    SetHandUnitServices(&services);
    panel->show();
    Ready(Std::kJogKey);
    auto padKey = [this](int id) {
        auto* key = qobject_cast<QAbstractButton*>(unit->Control(id));
        ASSERT_NE(key, nullptr) << id;
        key->click();
    };
    PcKeyboard keyboard(unit.get());
    using namespace fanuc0i;
    for (int second = 0; second < 60; ++second) {
        const int phase = second % 20;
        if (phase == 0) panel->OnCommand(Std::kJogKey);
        if (phase == 6) {
            panel->OnCommand(Std::kHndlKey);
            ASSERT_NE(panel->HandUnit(), nullptr);
            ASSERT_TRUE(panel->HandUnit()->SelectAxisAt(60));
        }
        if (phase == 12) {
            panel->OnCommand(Std::kMdiKey);
            padKey(kKeyProg);
            padKey(kSoft1 + 1);  // the MDI program
        }
        if (phase < 6) {
            panel->OnCommand(phase % 2 ? Std::kAxisX : Std::kAxisZ);
            auto* jog = qobject_cast<CEkcncJogButton*>(panel->Control(phase % 2 ? Std::kJogPlus : Std::kJogMinus));
            QTest::mousePress(jog, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::qWait(120);
            QTest::mouseRelease(jog, Qt::LeftButton, {}, QPoint(5, 5));
            padKey(phase % 2 ? kKeyPos : kKeyProg);
        } else if (phase < 12) {
            auto* wheel = dynamic_cast<CLumoHandWheel*>(panel->HandUnit()->HandWheel());
            ASSERT_NE(wheel, nullptr);
            const QPoint c(wheel->Pulses().CentreX(), wheel->Pulses().CentreY());
            QTest::mousePress(wheel, Qt::LeftButton, {}, c + QPoint(20, 0));
            QTest::mouseMove(wheel, c + QPoint(0, -20));
            QTest::mouseRelease(wheel, Qt::LeftButton, {}, c + QPoint(0, -20));
        } else {
            keyboard.Type("G01U-1.F0.2;");
            keyboard.Hold(Qt::Key_Return, 10);
            if (phase == 12) {
                EXPECT_NE(unit->Page(CFanuc0iCrtKeys::kProg)->MdiProgramText().find("G01U-1.F0.2"), std::string::npos);
            }
            panel->OnCommand(Std::kNcStart);
            g_RunFlag = 0;
            CMachiningDocument::GetWindowRunHub(WINDOW_FANUC_T)->RunStopped();
        }
        QTest::qWait(30);
    }
    EXPECT_FALSE(panel->jogs.empty());
    EXPECT_GT(panel->mdiRuns, 0);
    EXPECT_EQ(WarningCount(), 0) << testing::PrintToString(Outputs());
    EXPECT_TRUE(Boxes().empty());
    // The program text of PROG in MDI: Enter held for two seconds asks for a program once.
    padKey(kKeyProg);
    keyboard.Hold(Qt::Key_Return, 40);
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_EQ(Boxes().size(), 1u);
    SetHandUnitServices(nullptr);
}

}  // namespace
