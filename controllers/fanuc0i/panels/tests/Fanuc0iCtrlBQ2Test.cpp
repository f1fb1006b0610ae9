// The rotary-switch lathe panel over the FANUC 0i T unit with a recording lab board: the three
// switches by click point, the jog keys by mode, cycle start's order, the board's key numbers,
// power off and the emergency stop's release.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/panels/Fanuc0iCtrlBQ2.h"
#include "controllers/fanuc0i/panels/tests/LathePanelFixture.h"
#include "lab/core/LibElem.h"
#include "machining/document/MachiningDocument.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "lab/devices/systems/FanucTerminalBoards.h"
#include "machining/run/ProgramRun.h"
#include "models3d/SelTool.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"
#include "ui/EkcncJogButton.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using Bq2 = CFanuc0iCtrlBQ2;

namespace {

// Writes the calls down as text in the order they come, so one vector comparison checks key, value
// and order together. Neither override passes the call on to CLibElem.
class RecordingBoard : public CLibElem {
public:
    std::vector<std::string> keys;
    void PressKey(int key, int value) override { keys.push_back("press " + std::to_string(key) + "," + std::to_string(value)); }
    void ReleaseKey(int key) override { keys.push_back("release " + std::to_string(key)); }
};

using RecordingRotaryPanel = RecordingLathePanel<CFanuc0iCtrlBQ2>;

// Gives each test a new panel wired to a new recording board, on top of the shared lathe fixture.
class RotaryPanelTest : public LathePanelFixture {
protected:
    void SetUp() override {
        LathePanelFixture::SetUp();
        panel = std::make_unique<RecordingRotaryPanel>();
        panel->SetOwnerDevice(&board);
    }
    void TearDown() override {
        // The panel goes first, while the state and document that the base fixture tears down are
        // still there.
        panel.reset();
        LathePanelFixture::TearDown();
    }
public:
    // A click released at `angle` degrees on a switch, `radius` from its reference point.
    void Turn(int id, double angle, double radius = 30) {
        // The geometry is in the panel's coordinates, which is also what the mouse event below
        // needs. The turning point is not the middle of the control, hence an offset for each
        // switch.
        const QRectF r = panel->Control(id)->geometry();
        QPointF ref = r.center();
        if (id == Bq2::kModeSwitch) ref += QPointF(0, 9);
        if (id == Bq2::kFeedSwitch) ref += QPointF(-2.5, 0);
        if (id == Bq2::kSpindleSwitch) ref += QPointF(-3, -4);
        const double a = angle * M_PI / 180.0;
        // Qt's y grows downward, so the sine is subtracted and angles run counterclockwise from
        // the right. For the mode switch at 90 degrees and radius 30 the click lands at the centre
        // plus (0, 9 - 30), that is 21 pixels above it.
        const QPointF at = ref + QPointF(radius * std::cos(a), -radius * std::sin(a));
        // The release alone is sent, with no press before it, and it goes to the panel itself,
        // which has to find the switch from the position.
        QMouseEvent release(QEvent::MouseButtonRelease, at, panel->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &release);
    }
    void Ready() {
        state->m_emergencyStop = 0;
        // Indexed by axis: X and Z are referenced, Y is not, and the cycle start cases below still
        // run that way.
        doc->m_referenced = {1, 0, 1};
        g_OutputMessages.Clear();
        m_boxes->Clear();
        board.keys.clear();
    }

    // Declared before the panel and so destroyed after it, since the panel holds a pointer to the
    // board.
    RecordingBoard board;
    std::unique_ptr<RecordingRotaryPanel> panel;
};

TEST_F(RotaryPanelTest, SwitchesTurnByTheirClickAngle) {
    Ready();
    EXPECT_EQ(g_OperatingMode.load(), 11);
    struct Case {
        double angle;
        int mode;
        const char* text;  // nullptr: nothing logged
    };
    // The cases build on each other, as each starts in the mode the one before left. 5 and -90
    // degrees change nothing and log nothing, while 60 logs on both of its turns: a message shows
    // that a position was hit, not that the mode changed.
    for (const Case c : {Case{5, 11, nullptr}, Case{180, 25, "Mode: FANUC 0iT:EDIT"}, Case{165, 13, "Mode: FANUC 0iT: MDI"},
                         Case{90, 20, "Mode: FANUC 0iT: HND"}, Case{60, 22, "Mode: FANUC 0iT: HND"},
                         Case{60, 22, "Mode: FANUC 0iT: HND"}, Case{-90, 22, nullptr}, Case{30, 16, "Mode: FANUC 0iT:AUTO"},
                         Case{-14, 11, "Mode: FANUC 0iT: REF"}}) {
        g_OutputMessages.Clear();
        Turn(Bq2::kModeSwitch, c.angle);
        EXPECT_EQ(g_OperatingMode.load(), c.mode) << c.angle;
        EXPECT_EQ(OutputTexts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{}) << c.angle;
    }
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), 1.0);
    // Feed: 0, 0.01 and 0.02 overlap, the later winning; between positions only the speed again.
    MachiningSettings s = doc->Settings();
    // The expected speeds follow from 50 times the ratio, cut to a whole number but at least 1
    // unless the ratio is 0: 1.05 gives 52.5 and so 52, 0.01 gives 0.5 and so 1, and 0 stays 0.
    s.simulationSpeed = 50;
    doc->ApplyMachineSettings(s);
    struct Feed {
        double angle, ratio;
        int speed;
    };
    for (const Feed c : {Feed{-140, 0, 0}, Feed{-150, 0.01, 1}, Feed{-160, 0.02, 1}, Feed{0, 1.05, 52}, Feed{-90, 1.05, 52}}) {
        // A value no case expects, so the last case proves that the speed is written again even
        // though its ratio stays at 1.05.
        g_PointsPerFrame = 99;
        Turn(Bq2::kFeedSwitch, c.angle);
        EXPECT_DOUBLE_EQ(state->m_feedOverride.load(), c.ratio) << c.angle;
        EXPECT_EQ(g_PointsPerFrame.load(), c.speed) << c.angle;
    }
    // The spindle switch is not drawn, but a click in its place turns it.
    EXPECT_FALSE(panel->Control(Bq2::kSpindleSwitch)->isVisible());
    Turn(Bq2::kSpindleSwitch, 135);
    // The spindle override is a whole number, unlike the feed override, which is a ratio such as
    // 1.05.
    EXPECT_EQ(state->m_spindleOverride.load(), 70);
}

TEST_F(RotaryPanelTest, JogKeysByMode) {
    Ready();
    // The JOG step of 1000 expected below goes with this override.
    state->m_feedOverride = 1.0;
    // REF: the plus keys return to the reference point, the minus keys refuse.
    panel->OnCommand(Bq2::kJogXPlus);
    panel->OnCommand(Bq2::kJogZMinus);
    EXPECT_EQ(panel->references, std::vector<int>{0});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"SWITCHJOG"});
    // The refused Z key still leaves its axis here, although no reference return was sent for it.
    EXPECT_EQ(g_FanucPanelSwitches.lastJogAxis.load(), 2);
    Turn(Bq2::kModeSwitch, 135);  // JOG
    panel->OnCommand(Bq2::kJogXMinus);
    g_FanucPanelSwitches.rapid = 1;
    panel->OnCommand(Bq2::kJogZPlus);
    Turn(Bq2::kModeSwitch, 90);  // x100
    panel->OnCommand(Bq2::kJogZMinus);
    // Steps are in 0.001 mm. Plain JOG sends axis 0 and 1000; rapid sends Z as 2 + 10 = 12 with
    // ten times the step; the hand-wheel position sends 100, which is 0.1 mm, also on axis 12.
    EXPECT_EQ(panel->jogs, (std::vector<std::pair<int, long>>{{0, -1000}, {12, 10000}, {12, -100}}));
    // Off: TURNONSYS and nothing else.
    state->SetPowerOn(0);
    // The SWITCHJOG box from the refused minus key is still recorded and would spoil the next
    // comparison.
    m_boxes->Clear();
    panel->OnCommand(Bq2::kJogXPlus);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"TURNONSYS"});
    EXPECT_EQ(panel->jogs.size(), 3u);
}

TEST_F(RotaryPanelTest, AHeldJogKeyJogsAgainWhileHeld) {
    Ready();
    state->m_feedOverride = 1.0;
    Turn(Bq2::kModeSwitch, 135);  // JOG
    // The expected pair is the one a single press sends in JOG without rapid: axis 0, step -1000.
    HoldJogKey(*panel, panel->Control(Bq2::kJogXMinus), {0, -1000});
}

TEST_F(RotaryPanelTest, CycleStartRefusesInOrderAndStartsTheRunOrTheMdiProgram) {
    struct Case {
        const char* name;
        // Takes the fixture by its own type, so whatever a case touches has to be public there:
        // the class TEST_F derives from it may not reach protected members through a
        // RotaryPanelTest reference.
        std::function<void(RotaryPanelTest&)> set;
        const char* box;
        int runs, mdiRuns;
    };
    // Each case disturbs a machine that is otherwise ready in AUTO. A null box with no run, as for
    // the emergency stop, means a silent refusal.
    const Case cases[] = {
        {"off", [](RotaryPanelTest& t) { t.state->SetPowerOn(0); }, "TURNONSYS", 0, 0},
        {"emergency stop", [](RotaryPanelTest& t) { t.state->m_emergencyStop = 1; }, nullptr, 0, 0},
        {"measuring", [](RotaryPanelTest&) { g_StaticDisplay = 1; }, "DSPMODE", 0, 0},
        {"ref", [](RotaryPanelTest& t) { t.Turn(Bq2::kModeSwitch, 0); }, "SWITCHMODE", 0, 0},
        {"no Z reference", [](RotaryPanelTest& t) { t.doc->m_referenced[2] = 0; }, "ZREF", 0, 0},
        {"door open", [](RotaryPanelTest& t) {
             MachiningSettings s = t.doc->Settings();
             s.doorCheck = 1;
             t.doc->ApplyMachineSettings(s);
             t.doc->m_machine.m_doorClosed = 0;
         }, "CLOSEDOOR", 0, 0},
        {"door open, single block", [](RotaryPanelTest& t) {
             MachiningSettings s = t.doc->Settings();
             s.doorCheck = 1;
             t.doc->ApplyMachineSettings(s);
             t.doc->m_machine.m_doorClosed = 0;
             // The door is as open as in the case before, yet the program starts: single block
             // lifts the door refusal.
             g_FanucPanelSwitches.singleBlock = 1;
         }, nullptr, 1, 0},
        {"auto", [](RotaryPanelTest&) {}, nullptr, 1, 0},
        {"mdi", [](RotaryPanelTest& t) { t.Turn(Bq2::kModeSwitch, 150); }, nullptr, 0, 1},
    };
    for (const Case& c : cases) {
        // A new panel brings the run counters back to zero. It is not given the board, so no keys
        // are recorded in this test.
        panel = std::make_unique<RecordingRotaryPanel>();
        state->SetPowerOn(1);
        g_RunFlag = 0;
        g_StaticDisplay = 0;
        g_FanucPanelSwitches.singleBlock = 0;
        // The loop does not take doorCheck back after the door cases, so the closed door is what
        // lets the later auto and mdi cases start.
        doc->m_machine.m_doorClosed = 1;
        Ready();
        Turn(Bq2::kModeSwitch, 15);  // AUTO-2
        c.set(*this);
        // Cleared after the case's own set-up, so what is compared comes from the start key alone.
        m_boxes->Clear();
        panel->OnCommand(Bq2::kNcStart);
        EXPECT_EQ(Boxes(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(panel->runs, c.runs) << c.name;
        EXPECT_EQ(panel->mdiRuns, c.mdiRuns) << c.name;
        // The flag is up exactly when one of the two starts was sent, and stays 0 after a refusal.
        EXPECT_EQ(g_RunFlag.load(), c.runs + c.mdiRuns) << c.name;
    }
}

TEST_F(RotaryPanelTest, TheBoardHearsItsKeysAndPowerOffStopsEverything) {
    Ready();
    Turn(Bq2::kModeSwitch, 135);  // JOG
    for (int id : {Bq2::kSpindleCw, Bq2::kCoolant, Bq2::kSingleBlock, Bq2::kRapid, Bq2::kMachineLock, Bq2::kTool,
                   Bq2::kDryRun, Bq2::kReset, Bq2::kNcStop})
        panel->OnCommand(id);
    // Nine keys were pressed but six reach the board, each with value 1 and without a release.
    EXPECT_EQ(board.keys, (std::vector<std::string>{"press 8,1", "press 22,1", "press 4,1", "press 20,1", "press 1,1", "press 21,1"}));
    EXPECT_TRUE(panel->IsLit(Bq2::kSpindleCw));
    EXPECT_FALSE(panel->IsLit(Bq2::kSpindleStop));
    EXPECT_EQ(g_FanucPanelSwitches.coolant.load(), 1);
    EXPECT_EQ(g_FanucPanelSwitches.dryRun.load(), 1);
    // Power off: key 13 pressed and released, the switches cleared, the emergency stop set.
    board.keys.clear();
    panel->OnCommand(Bq2::kPowerOn);
    EXPECT_TRUE(panel->IsLit(Bq2::kPowerOn));
    // Set by hand in place of a running program, so that power off has a flag to clear.
    g_RunFlag = 1;
    panel->OnCommand(Bq2::kPowerOff);
    // Key 12 comes from the power-on above and has no release, whereas key 13 is pressed and let
    // go in one command.
    EXPECT_EQ(board.keys, (std::vector<std::string>{"press 12,1", "press 13,1", "release 13"}));
    EXPECT_FALSE(panel->IsLit(Bq2::kPowerOn));
    EXPECT_FALSE(panel->IsLit(Bq2::kSingleBlock));
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(state->m_emergencyStop.load(), 1);
    EXPECT_FALSE(unit->IsPowered());
    for (int flag : {g_FanucPanelSwitches.coolant.load(), g_FanucPanelSwitches.singleBlock.load(),
                     g_FanucPanelSwitches.dryRun.load(), g_FanucPanelSwitches.rapid.load()})
        EXPECT_EQ(flag, 0);
    // Releasing the emergency stop always ends with TOHOME.
    state->SetPowerOn(1);
    m_boxes->Clear();
    board.keys.clear();
    // The stop is still pressed from the power off, so this press of the key releases it.
    panel->OnCommand(Bq2::kEmergencyStop);
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"TOHOME"});
    EXPECT_EQ(board.keys, std::vector<std::string>{"press 0,1"});
}

// The lab board's mode switch through the base's selectors: the base's modes and names; nothing
// while the lathe unit is hidden.
TEST_F(RotaryPanelTest, TheBoardsModeSwitchTakesTheBaseSelectors) {
    Ready();
    using W = IFanucBoardWindow;
    struct Case {
        int position, mode;
        const char* text;
    };
    // The texts are compared exactly, and they differ from those of the panel's own switch: a
    // space before EDIT and AUTO, and WHEEL in place of HND. AUTO, MDI and the hand wheel also get
    // other mode numbers, such as 1 instead of 16 for AUTO.
    for (const Case c : {Case{W::kEdit, 25, "Mode: FANUC 0iT: EDIT"}, Case{W::kMem, 1, "Mode: FANUC 0iT: AUTO"},
                         Case{W::kMdi, 7, "Mode: FANUC 0iT: MDI"}, Case{W::kHnd, 9, "Mode: FANUC 0iT: WHEEL"},
                         Case{W::kJog, 0, "Mode: FANUC 0iT: JOG"}, Case{W::kRef, 11, "Mode: FANUC 0iT: REF"}}) {
        g_OutputMessages.Clear();
        // No case selects 24, so every turn is a real change and 24 must turn up as the previous
        // mode.
        g_OperatingMode = 24;
        // Forced: the board's switch stands where it stands, interlocks or not.
        EXPECT_EQ(panel->SelectBoardMode(c.position), 1) << c.position;
        EXPECT_EQ(g_OperatingMode.load(), c.mode) << c.position;
        EXPECT_EQ(g_PreviousOperatingMode.load(), 24) << c.position;
        EXPECT_EQ(OutputTexts(), std::vector<std::string>{c.text}) << c.position;
    }
    // One past the last position is refused with 0.
    EXPECT_EQ(panel->SelectBoardMode(W::kRef + 1), 0);
    unit->hide();
    EXPECT_EQ(panel->SelectBoardMode(W::kEdit), 0);
    // Still REF from the last case of the loop, so neither refused call changed the mode.
    EXPECT_EQ(g_OperatingMode.load(), 11);
}

// NcStop clears the run flag and nothing else: a run stops at its next point; the DNC lamp's
// clicks do nothing at all. The panel's free area is its dark background.
TEST_F(RotaryPanelTest, NcStopEndsTheRunAtItsNextPointAndTheDncLampDoesNothing) {
    Ready();
    // Stands in for the view without an event loop: a requested frame is reported drawn before the
    // request returns, and a posted call is run on the spot.
    struct Window : IRunWindow {
        CProgramRun* run = nullptr;
        std::function<void()> onFrame;
        void RequestFrame(int) override {
            if (onFrame) onFrame();
            run->FrameDrawn();
        }
        void Post(std::function<void()> call) override { call(); }
    } window;
    // Paired with DeleteSelTool once the run is over.
    ReplaceSelTool();
    auto& tr = doc->m_translator;
    // A straight path of 40 points, 1 mm apart along X from -450 to -411.
    for (int i = 0; i < 40; ++i) {
        ToolPathPoint p;
        p.m_nLine = i;
        p.m_dX = -450 + i, p.m_dY = -200, p.m_dZ = -100;
        p.tool = 25, p.feed = 1000, p.m_nSpindle = 1;
        tr.m_aPoints.push_back(p);
    }
    // The points were pushed straight into the vector, so the count has to be set by hand to
    // match.
    tr.m_nPointCount = 40;
    // At 10 points a frame the first frame comes well before the end of the 40, which leaves the
    // stop something to cut off.
    g_PointsPerFrame = 10;
    CProgramRun run(*doc, window);
    // The run takes the window in its constructor, so the way back can be set only now. It must be
    // there before the run starts, as RequestFrame uses it unchecked.
    window.run = &run;
    // With no run the key changes nothing.
    panel->OnCommand(Bq2::kNcStop);
    EXPECT_EQ(g_RunFlag.load(), 0);
    int frames = 0;
    window.onFrame = [&] {
        // Presses the key from inside the first frame, in the middle of the run. The counter goes
        // on for later frames, so a final count of 1 proves that none followed.
        if (++frames == 1) panel->OnCommand(Bq2::kNcStop);
    };
    g_RunFlag = 1;
    doc->m_nCurPoint = 1;
    // Called directly, so the run takes place on the test's own thread and is over when the call
    // returns.
    run.RunThreadProc();
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(frames, 1);
    EXPECT_GT(doc->m_nCurPoint, 1);
    // Together with the check above this says that the run moved on from its start and stopped
    // short of the end, without fixing the exact point.
    EXPECT_LT(doc->m_nCurPoint, 40);
    DeleteSelTool();

    // Drops whatever the run logged, so the empty list below speaks for the lamp alone.
    g_OutputMessages.Clear();
    const int mode = g_OperatingMode.load();
    const QPoint dnc = panel->Control(Bq2::kStaticArea)->geometry().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // In Qt the button being released is no longer among the held buttons, so the press passes
        // the left button there and the release none.
        QMouseEvent click(type, dnc, panel->mapToGlobal(dnc), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &click);
    }
    // The command is also sent directly, so the lamp's handler is covered apart from the mouse.
    panel->OnCommand(Bq2::kStaticArea);
    EXPECT_EQ(g_OperatingMode.load(), mode);
    EXPECT_TRUE(board.keys.empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(OutputTexts().empty());
    // grab() renders the panel even when it is not on screen.
    EXPECT_EQ(panel->grab().toImage().pixelColor(330, 290), QColor(50, 50, 60));
}

}  // namespace
