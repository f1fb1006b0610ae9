// The manual operations and window helpers of the FANUC operator panel base on a hidden panel
// over the 0i-M unit, with a recording machine and the random source fixed: jog, reference return,
// hand wheel, the held keys' message, spindle keys, override steps, rapid override buttons, the
// single-block switch during a cycle, docking below the unit and dragging it along.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/panels/FanucBasePanel.h"
#include "controllers/fanuc0i/panels/FanucBasePanel_M.h"
#include "machining/document/MachiningDocument.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "machining/gui/LumoHandWheel.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"
#include "controllers/fanuc0i/panels/tests/RecordingPanelMachine.h"
#include "platform/gui/Resources.h"
#include "ui/BitmapButton.h"
#include "ui/CustomButtonST.h"
#include "ui/EkcncJogButton.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>
#include <memory>
#include <tuple>

namespace {

// Stands in for a real panel by overriding the hooks the base calls to show something. Lamp calls
// become a letter plus the value, such as "X1" for the X reference lamp on or "C0" for the cycle
// lamp off, so one vector gives both which lamp changed and in what order. Spindle states go to
// their own vector.
class LampPanel : public CFanucBasePanel {
public:
    std::vector<std::string> lamps;
    std::vector<int> spindle;
    void SetRefLampX(int on) override { lamps.push_back("X" + std::to_string(on)); }
    void SetRefLampY(int on) override { lamps.push_back("Y" + std::to_string(on)); }
    void SetRefLampZ(int on) override { lamps.push_back("Z" + std::to_string(on)); }
    void ShowSpindleState(int s) override { spindle.push_back(s); }
    void SetCycleLamp(int on) override { lamps.push_back("C" + std::to_string(on)); }
};

// Gives each test a panel that is powered on, out of emergency stop and wired to recorders. The
// panel is not handed the state, the machine or the random source. It reaches them through
// process-wide settings, so a test steers it by writing to state, rand and the globals, and
// TearDown has to undo those settings.
class FanucBasePanelManualTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each text is set to its own key, so a recorded box can be compared with a key name
        // whatever language texts exist.
        for (const char* key : {"SWITCHJOG", "TURNONSYS", "ESTOP", "XREF", "YREF", "ZREF"}) g_LangMain.SetValue("CTRLPANEL", key, key);
        m_boxes = std::make_unique<kt::RecordingMessageBoxSink>();
        m_boxSink = kt::SetMessageBoxSink(m_boxes.get());
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        state->SetPowerOn(1);
        SetCurrentMachineKind(MACHINE_FANUC_MC);
        m_previousMachine = CFanucBasePanel::SetMachine(&machine);
        // The lambda reads the member at the time of the draw, so a test sets the next random
        // value simply by assigning rand, even after the panel has been built. It holds a pointer
        // to this fixture, which is why TearDown must put the former source back.
        m_previousRand = kt::SetRandSource([this] { return rand; });
        panel = std::make_unique<LampPanel>();
        g_OutputMessages.Clear();
    }
    void TearDown() override {
        // The panel goes first, while the machine, the random source and the state it works with
        // are still in place. The former machine is then put back because the recorder is a member
        // of this fixture and dies with it.
        panel.reset();
        CFanucBasePanel::SetMachine(m_previousMachine);
        kt::SetRandSource(m_previousRand);
        state.reset();
        kt::SetMessageBoxSink(m_boxSink);
        g_LangMain.Reset();
        g_RunFlag = 0;
        g_OperatingMode = 0;
        g_SpindleState = 0;
        // The switches are global and outlive the test, so a value left here would change how the
        // next one starts. Switches outside this list, such as machineLock, handleRange and
        // programProtect, are put back at the end of the tests that change them.
        FanucPanelSwitches& s = g_FanucPanelSwitches;
        s.rapid = 0, s.singleBlock = 0, s.handWheelAxis = 0;
        s.handWheelStep = 0.001, s.rapidOverride = 0.01;
        g_OutputMessages.Clear();
        SetCurrentMachineKind(MACHINE_NONE);
    }
    size_t Boxes() const { return m_boxes->Shown().size(); }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& b : m_boxes->Shown()) texts.push_back(b.text);
        return texts;
    }

    // The value handed out for a random draw: 0 gives the short end of a jog's range and
    // kt::kRandMax the long end.
    int rand = 0;
    // Records what the panel asks of the machine: jogs as axis and signed thousandths of a
    // millimetre, reference returns by axis, and in pending the callbacks that report the end of a
    // return.
    RecordingPanelMachine machine;
    std::unique_ptr<kt::RecordingMessageBoxSink> m_boxes;
    kt::MessageBoxSink* m_boxSink = nullptr;
    IFanucPanelMachine* m_previousMachine = nullptr;
    std::function<int()> m_previousRand;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<LampPanel> panel;
};

// Runs one table through OnJogKey and compares the return value with what reached the machine. The
// result says whether the key was accepted, not whether something moved: minus in REF returns 1
// with no motion, while a refused mode and an unknown direction return 0.
TEST_F(FanucBasePanelManualTest, JogKeysMoveReferenceOrSelectByMode) {
    struct Case {
        int mode, rapid;
        double feedOverride, rapidOverride;
        // r is the random draw for this case; direction 0 is plus and 1 is minus.
        int r, direction, axis;
        int result;
        std::vector<std::pair<int, long>> jogs;
        std::vector<int> references;
        int handWheelAxis;
        size_t boxes;
    };
    // A plain jog is (1 + r / kRandMax) mm times the feed override. Half of kRandMax in whole
    // numbers falls just short of one half, so with override 0.5 the third case gives about
    // 0.74999 mm, which is cut to 749 and not rounded to 750. With rapid on the base distance is
    // 10 mm times the rapid override, so 0.25 starts at 2500.
    const Case cases[] = {
        // JOG, rapid off, override 1.0: 1 to 2 mm.
        {CFanucBasePanel::kJog, 0, 1.0, 0.01, 0, 0, 0, 1, {{0, 1000}}, {}, 0, 0},
        {CFanucBasePanel::kJog, 0, 1.0, 0.01, kt::kRandMax, 1, 2, 1, {{2, -2000}}, {}, 0, 0},
        {CFanucBasePanel::kJog, 0, 0.5, 0.01, kt::kRandMax / 2, 0, 1, 1, {{1, 749}}, {}, 0, 0},
        // Rapid on with 0.25: 2.5 to 5 mm, the feed override left out.
        {CFanucBasePanel::kJog, 1, 0.1, 0.25, 0, 0, 1, 1, {{1, 2500}}, {}, 0, 0},
        {CFanucBasePanel::kJog, 1, 0.1, 0.25, kt::kRandMax, 1, 0, 1, {{0, -5000}}, {}, 0, 0},
        // REF: plus returns the axis, minus does nothing.
        {CFanucBasePanel::kRef, 0, 1.0, 0.01, 0, 0, 2, 1, {}, {2}, 0, 0},
        {CFanucBasePanel::kRef, 0, 1.0, 0.01, 0, 1, 2, 1, {}, {}, 0, 0},
        // HND selects the wheel's axis.
        {CFanucBasePanel::kHnd, 0, 1.0, 0.01, 0, 1, 2, 1, {}, {}, 2, 0},
        // RJOG moves the hand-wheel axis (0 here) by its step, whatever the key's axis.
        {CFanucBasePanel::kRjog, 0, 1.0, 0.01, kt::kRandMax, 1, 2, 1, {{0, -100}}, {}, 0, 0},
        // Any other mode is refused once, and says so.
        {CFanucBasePanel::kMem, 0, 1.0, 0.01, 0, 0, 0, 0, {}, {}, 0, 1},
        {CFanucBasePanel::kEdit, 0, 1.0, 0.01, 0, 0, 0, 0, {}, {}, 0, 1},
        // A direction that is neither plus nor minus does nothing.
        {CFanucBasePanel::kJog, 0, 1.0, 0.01, 0, 2, 0, 0, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " rapid " << c.rapid << " dir " << c.direction);
        // A fresh value is assigned into the same object. The pointer given to SetMachine in SetUp
        // therefore stays valid, and the records of the previous case are gone.
        machine = RecordingPanelMachine{};
        m_boxes->Clear();
        g_OperatingMode = c.mode;
        g_FanucPanelSwitches.rapid = c.rapid;
        g_FanucPanelSwitches.rapidOverride = c.rapidOverride;
        // The HND case writes axis 2 here. Without this reset the RJOG case after it would jog
        // axis 2 instead of the 0 it expects.
        g_FanucPanelSwitches.handWheelAxis = 0;
        // With a step of 0.1 mm the RJOG case must give exactly 100 thousandths, although its
        // random draw is at the maximum: the wheel step takes no random part.
        g_FanucPanelSwitches.handWheelStep = 0.1;
        state->m_feedOverride = c.feedOverride;
        rand = c.r;
        EXPECT_EQ(panel->OnJogKey(c.direction, c.axis), c.result);
        EXPECT_EQ(machine.jogs, c.jogs);
        EXPECT_EQ(machine.references, c.references);
        EXPECT_EQ(g_FanucPanelSwitches.handWheelAxis.load(), c.handWheelAxis);
        EXPECT_EQ(Boxes(), c.boxes);
    }
}

TEST_F(FanucBasePanelManualTest, AReferenceReturnLightsItsAxisLampOnceItArrives) {
    g_OperatingMode = CFanucBasePanel::kRef;
    const char* lamp[3] = {"X1", "Y1", "Z1"};
    for (int axis = 0; axis < 3; ++axis) {
        panel->lamps.clear();
        // This must hold before pending.back() is used below, since back() on an empty vector is
        // undefined. The key press itself lights nothing; it only hands the machine a callback.
        ASSERT_EQ(panel->OnJogKey(0, axis), 1);
        EXPECT_TRUE(panel->lamps.empty());
        // The callback's argument tells whether the axis arrived. With 0 the lamp stays dark; with
        // 1 the hook of that same axis is called, once.
        machine.pending.back()(0);
        EXPECT_TRUE(panel->lamps.empty());
        machine.pending.back()(1);
        EXPECT_EQ(panel->lamps, std::vector<std::string>{lamp[axis]});
    }
}

TEST_F(FanucBasePanelManualTest, HeldKeysActByTheirTableEntryAndRefuseOncePerPress) {
    // The position in this list decides what a held key does, and the number is just the control's
    // id. Positions 0 to 5 are minus and plus of axes 0, 1 and 2, so id 13 at position 2 jogs axis
    // 1 in minus.
    panel->SetJogButtonIds({11, 12, 13, 14, 15, 16, 0, 0, 0, 0, 20, 21});
    g_OperatingMode = CFanucBasePanel::kJog;
    const std::pair<int, std::pair<int, long>> jogs[] = {{11, {0, -1000}}, {12, {0, 1000}}, {13, {1, -1000}},
                                                        {14, {1, 1000}}, {15, {2, -1000}}, {16, {2, 1000}}};
    for (const auto& [id, jog] : jogs) {
        // The random draw stays at 0 and the feed override is left as it was created, so each held
        // key moves exactly 1000.
        machine.jogs.clear();
        EXPECT_EQ(panel->OnJogButtonMessage(kt::WPARAM(id), 0), 0);
        EXPECT_EQ(machine.jogs, (std::vector<std::pair<int, long>>{jog})) << id;
    }
    machine.jogs.clear();
    panel->OnJogButtonMessage(20, 0);
    panel->OnJogButtonMessage(21, 0);
    // Id 99 stands in no table entry. The three calls together make one magazine step and no jog.
    panel->OnJogButtonMessage(99, 0);
    EXPECT_EQ(machine.magazineSteps, 1);
    EXPECT_TRUE(machine.jogs.empty());
    // Held in MEM: one warning and box for the press, the repeats silent; a new press tells again.
    g_OperatingMode = CFanucBasePanel::kMem;
    g_OutputMessages.Clear();
    // A held key sends its message again and again, so the first refusal must silence those that
    // follow, or the operator would get a box for each repeat.
    for (int i = 0; i < 5; ++i) panel->OnJogButtonMessage(12, 0);
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(g_OutputMessages.Snapshot().size(), 1u);
    // A new press arms the warning again. The magazine key is then refused in MEM with a second
    // box, and its step count stays at 1.
    panel->OnJogButtonPressed();
    panel->OnJogButtonMessage(20, 0);
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_EQ(machine.magazineSteps, 1);
    // A key pressed by itself is never silenced.
    panel->OnJogKey(0, 0);
    // The box count runs on from 2, so two direct calls bring it to 4. The silence belongs to the
    // held-key message and does not reach OnJogKey.
    panel->OnJogKey(0, 0);
    EXPECT_EQ(Boxes(), 4u);
}

// Follows the spindle through the direct keys, then the preselected code and its switch, and last
// the direction setter. The steps build on each other: the speed of 800 set early on is still what
// lets the switch start the spindle later.
TEST_F(FanucBasePanelManualTest, SpindleKeysTurnStopAndPreselect) {
    g_OperatingMode = CFanucBasePanel::kJog;
    // No commanded speed: nothing changes, no box, and no success.
    state->SetSpindleSpeed(0.0);
    EXPECT_EQ(panel->StartSpindle1(), 0);
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_EQ(Boxes(), 0u);
    state->SetSpindleSpeed(800.0);
    EXPECT_EQ(panel->StartSpindle1(), 1);
    EXPECT_EQ(g_SpindleState.load(), 1);
    EXPECT_EQ(panel->StartSpindle1(), 0);  // already turning that way
    // This base reverses straight from state 1 to state 2, with no stop in between.
    EXPECT_EQ(panel->StartSpindle2(), 1);
    EXPECT_EQ(g_SpindleState.load(), 2);
    EXPECT_EQ(panel->StopSpindle(), 1);
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_EQ(machine.particleResets, 1);
    EXPECT_EQ(panel->spindle, (std::vector<int>{1, 2, 0}));
    // The three accepted changes gave three frames and three lamp calls. The refused starts, at
    // zero speed or in the direction already turning, gave none.
    EXPECT_EQ(machine.frames, 3);
    // Outside the manual modes: refused with its reason.
    g_OperatingMode = CFanucBasePanel::kMem;
    EXPECT_EQ(panel->StartSpindle1(), 0);
    EXPECT_EQ(panel->StopSpindle(), 0);
    // One box for the refused start and one for the refused stop, unlike the start without a
    // speed, which was refused silently.
    EXPECT_EQ(Boxes(), 2u);
    // Preselection only while stopped, outside MEM, MDI and EDIT.
    for (int mode : {CFanucBasePanel::kMem, CFanucBasePanel::kMdi, CFanucBasePanel::kEdit}) {
        g_OperatingMode = mode;
        EXPECT_EQ(panel->PreselectSpindle(2), 0);
    }
    // Back in JOG with the spindle stopped, which are the conditions preselection needs. The code
    // chosen next stays stored until the switch uses it.
    g_OperatingMode = CFanucBasePanel::kJog;
    EXPECT_EQ(panel->PreselectSpindle(2), 1);
    // The switch starts the preselected code: 2 turns the spindle state-1 way.
    EXPECT_EQ(panel->SpindleSwitch(1), 2);
    EXPECT_EQ(panel->SpindleSwitchFlag(), 1);
    EXPECT_EQ(g_SpindleState.load(), 1);
    // The spindle is turning now, so the preselected code can no longer be changed.
    EXPECT_EQ(panel->PreselectSpindle(1), 0);
    // The switch's result tells four cases apart: 2 it started the spindle, 3 it was on already, 1
    // it stopped it, 0 the mode refused it.
    EXPECT_EQ(panel->SpindleSwitch(1), 3);
    EXPECT_EQ(panel->SpindleSwitch(0), 1);
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_EQ(panel->SpindleSwitchFlag(), 0);
    EXPECT_EQ(panel->SetSpindleDirection(1), 2);
    EXPECT_EQ(g_SpindleState.load(), 2);
    // In MDI neither the direction setter nor the switch acts, even to stop, so the spindle keeps
    // state 2 until TearDown clears it.
    g_OperatingMode = CFanucBasePanel::kMdi;
    EXPECT_EQ(panel->SetSpindleDirection(0), 0);
    EXPECT_EQ(panel->SpindleSwitch(0), 0);
    EXPECT_EQ(g_SpindleState.load(), 2);
}

TEST_F(FanucBasePanelManualTest, OverridesStepThroughTheirTables) {
    struct Case {
        // A pointer to the member function to call, so that one table can mix up, down and reset.
        // The from and to values are double to serve both overrides: whole percent for the spindle
        // and a factor for the feed, where 1.0 is 100 percent.
        void (CFanucBasePanel::*step)();
        double from, to;
    };
    // A value between two entries is first taken up to the entry above and then stepped, so 7
    // counts as 10 and goes to 20. Both ends hold: 150 stays at 150 and 5 at 5. The value 160 lies
    // above the table, and stepping down leaves it alone.
    const Case spindle[] = {{&CFanucBasePanel::SpindleOverrideUp, 7, 20},     {&CFanucBasePanel::SpindleOverrideUp, 5, 10},
                            {&CFanucBasePanel::SpindleOverrideUp, 130, 140},  {&CFanucBasePanel::SpindleOverrideUp, 140, 150},
                            {&CFanucBasePanel::SpindleOverrideUp, 150, 150},  {&CFanucBasePanel::SpindleOverrideDown, 10, 5},
                            {&CFanucBasePanel::SpindleOverrideDown, 5, 5},    {&CFanucBasePanel::SpindleOverrideDown, 150, 140},
                            {&CFanucBasePanel::SpindleOverrideDown, 160, 160}, {&CFanucBasePanel::SpindleOverrideReset, 40, 100}};
    for (const Case& c : spindle) {
        state->m_spindleOverride = int(c.from);
        (panel.get()->*c.step)();
        EXPECT_EQ(state->m_spindleOverride.load(), int(c.to)) << c.from;
    }
    // The feed table treats values between its entries differently from the spindle's: 0.15 does
    // not move at all. The lowest entry is 0.01 and not 0, so stepping down from 0.1 ends there.
    const Case feed[] = {{&CFanucBasePanel::FeedOverrideUp, 0.01, 0.1},  {&CFanucBasePanel::FeedOverrideUp, 0.15, 0.15},
                         {&CFanucBasePanel::FeedOverrideUp, 1.4, 1.5},   {&CFanucBasePanel::FeedOverrideUp, 1.5, 1.5},
                         {&CFanucBasePanel::FeedOverrideDown, 1.5, 1.4}, {&CFanucBasePanel::FeedOverrideDown, 0.1, 0.01},
                         {&CFanucBasePanel::FeedOverrideDown, 0.01, 0.01}, {&CFanucBasePanel::FeedOverrideReset, 0.3, 1.0}};
    for (const Case& c : feed) {
        state->m_feedOverride = c.from;
        (panel.get()->*c.step)();
        // The comparison allows a tiny difference because decimals such as 1.4 have no exact
        // binary form.
        EXPECT_NEAR(state->m_feedOverride.load(), c.to, 1e-9) << c.from;
    }
}

TEST_F(FanucBasePanelManualTest, RapidOverrideButtonsPickTheStepAtOrAboveTheValue) {
    // Gives each of the four buttons four distinct picture numbers; button 2, slot 3 gets 100 + 20
    // + 3 = 123.
    for (int b = 0; b < 4; ++b)
        for (int slot = 0; slot < 4; ++slot) panel->SetRapidButtonBitmap(b, slot, 100 + 10 * b + slot);
    std::array<std::unique_ptr<CBitmapButton>, 4> owned;
    std::array<CBitmapButton*, 4> buttons{};
    // The unique pointers own the buttons, while the array of plain pointers is the form the panel
    // takes. Both live to the end of the test, longer than the calls that use them.
    for (int b = 0; b < 4; ++b) owned[size_t(b)] = std::make_unique<CBitmapButton>(), buttons[size_t(b)] = owned[size_t(b)].get();
    const std::pair<double, double> cases[] = {{0.005, 0.01}, {0.01, 0.01}, {0.2, 0.25}, {0.3, 0.5}, {1.0, 1.0}};
    for (const auto& [value, step] : cases) {
        panel->SelectRapidOverrideButtons(buttons, value);
        EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.rapidOverride.load(), step) << value;
    }
    // The loop left 1.0 behind. Starting from 0.5 makes it visible that 1.2, above the highest
    // step, changes nothing and is not pulled down to 1.0.
    g_FanucPanelSwitches.rapidOverride = 0.5;
    panel->SelectRapidOverrideButtons(buttons, 1.2);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.rapidOverride.load(), 0.5);
    // In the JOG mode with rapid on the plain setter takes the step; elsewhere nothing.
    g_OperatingMode = CFanucBasePanel::kJog;
    // Refused although the mode is right, because rapid is still off. The same call succeeds once
    // ToggleRapid has switched it on.
    EXPECT_EQ(panel->SetRapidOverride(0.25), 0);
    EXPECT_EQ(panel->ToggleRapid(), 1);
    EXPECT_EQ(panel->SetRapidOverride(0.25), 1);
    g_OperatingMode = CFanucBasePanel::kMem;
    EXPECT_EQ(panel->ToggleRapid(), 0);
    // The refused toggle in MEM must leave rapid as it was, so its 0 means "not done" here and not
    // "now off".
    EXPECT_EQ(g_FanucPanelSwitches.rapid.load(), 1);
    EXPECT_EQ(panel->SetHandWheelStep(0.1), 0);
    g_OperatingMode = CFanucBasePanel::kHnd;
    EXPECT_EQ(panel->SetHandWheelStep(0.1), 1);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), 0.1);
}

// Switching single block on clears the run flag and puts out the cycle lamp through its hook.
// Switching it off leaves a running cycle alone, which is why the flag is set again before the
// second toggle.
TEST_F(FanucBasePanelManualTest, SingleBlockOnDuringACycleEndsItAndTheDoorAnswersItsState) {
    CBitmapButton button;
    const CFanucBasePanel::BitmapPair pair{1, 2, 3, 4};
    g_RunFlag = 1;
    EXPECT_EQ(panel->ToggleSingleBlockButton(&button, pair), 1);
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(panel->lamps, std::vector<std::string>{"C0"});
    g_RunFlag = 1;
    EXPECT_EQ(panel->ToggleSingleBlockButton(&button, pair), 0);
    EXPECT_EQ(g_RunFlag.load(), 1);
    EXPECT_EQ(panel->CloseDoor(), 1);
    EXPECT_EQ(panel->OpenDoor(), 0);
    EXPECT_EQ(panel->IsAnyOvertravel(), 0);
    // One entry of the overtravel array is enough for the answer to turn to 1.
    state->m_overTravel[4] = 1;
    EXPECT_EQ(panel->IsAnyOvertravel(), 1);
}

// The panel and the unit as two top-level windows, as the geometry of the screen has them.
TEST_F(FanucBasePanelManualTest, ThePanelDocksBelowTheUnitAndDragsItAlong) {
    CFanuc0iMCRT unit;
    unit.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // At 100, 50 with a size of 640 by 480, the unit's edges are left 100, top 50, right 740 and
    // bottom 530, the four numbers given to MoveBeside below. Both windows are frameless, so no
    // title bar shifts these positions.
    unit.setGeometry(100, 50, 640, 480);
    unit.show();
    panel->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    panel->resize(640, 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&unit));
    panel->MoveBeside(100, 50, 740, 530);
    EXPECT_EQ(panel->pos(), QPoint(100, 530));
    panel->SetDockLeft(1);
    panel->MoveBeside(100, 50, 740, 530);
    // Docked on the left, the panel's right edge meets the unit's left one: 100 - 640 = -540. The
    // top sits one pixel below the unit's, 50 + 1 = 51.
    EXPECT_EQ(panel->pos(), QPoint(-540, 51));
    panel->SetDockLeft(0);
    panel->DockToCRT();
    // QRect::bottom() is the last row inside the rectangle, so one more gives the first row below
    // the unit.
    EXPECT_EQ(panel->pos(), QPoint(unit.frameGeometry().left(), unit.frameGeometry().bottom() + 1));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    // Dragged by its body with docking on, the unit rides on top of it.
    panel->OnWindowMessage(kt::WM_COMMAND, CCNCBaseDialog::kCmdDockMode, 0);
    // Docking is a setting of the dialog class and not of one panel, and the command toggles it.
    // The same command is therefore sent again at the end of the test, or later tests would start
    // with docking on.
    ASSERT_TRUE(CCNCBaseDialog::DockMode());
    const QPoint grab(20, 20);
    // The real cursor is put where the simulated press lands, and later where the grabbed point
    // will be after the move, so that cursor and window position agree throughout the drag.
    QCursor::setPos(panel->mapToGlobal(grab));
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, grab);
    QCursor::setPos(QPoint(300, 700) + grab);
    panel->move(300, 700);
    QApplication::processEvents();
    // The unit's right edge lines up with the panel's and its bottom rests on the panel's top.
    // With both 640 wide, the unit spans 300 to 940 and ends at row 700.
    EXPECT_EQ(unit.frameGeometry().bottomRight() + QPoint(1, 1), QPoint(300 + panel->width(), 700));
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, grab);
    // Let go, a move leaves the unit where it is.
    const QPoint unitAt = unit.pos();
    // Docking is still on here. The unit stays because the button was released, so a move counts
    // as a drag only while the panel is held.
    panel->move(200, 650);
    QApplication::processEvents();
    EXPECT_EQ(unit.pos(), unitAt);
    panel->OnWindowMessage(kt::WM_COMMAND, CCNCBaseDialog::kCmdDockMode, 0);
}

// The same kind of recorder for the milling base, with just the two hooks that the tests below
// look at.
class MillPanel : public CFanucBasePanel_M {
public:
    std::vector<std::string> lamps;
    std::vector<int> spindle;
    void SetRefLampX(int on) override { lamps.push_back("X" + std::to_string(on)); }
    void ShowSpindleState(int s) override { spindle.push_back(s); }
};

// Loading the run program is emptied, so a cycle start can be tested without a program.
class PlainDocument : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

// Sends six different operations through the same interlocks. In the first round both reasons to
// refuse are present and the box names the power, which proves the order of the tests. In the
// second the power is on and the emergency stop is named.
TEST_F(FanucBasePanelManualTest, TheMillingBaseRefusesWhileOffThenWhileInEmergency) {
    MillPanel mill;
    using Op = std::function<int()>;
    const std::vector<Op> ops = {[&] { return mill.OnJogKey(0, 0); }, [&] { return mill.StartSpindle1(); },
                                 [&] { return mill.MagazineStepKey(); }, [&] { return mill.CycleStart(); },
                                 [&] { return mill.ResetKey(); }, [&] { return mill.ToggleFeedSubstitution(); }};
    // JOG and a commanded speed meet what the jog and spindle keys otherwise need, so the refusals
    // come from the interlocks.
    g_OperatingMode = CFanucBasePanel::kJog;
    state->SetSpindleSpeed(500.0);
    for (const auto& [power, estop, key] : {std::tuple{0, 1, "TURNONSYS"}, std::tuple{1, 1, "ESTOP"}}) {
        state->SetPowerOn(power);
        state->m_emergencyStop = estop;
        for (size_t i = 0; i < ops.size(); ++i) {
            m_boxes->Clear();
            EXPECT_EQ(ops[i](), 0) << key << " " << i;
            // Exactly one box: the first interlock that fails ends the operation.
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{key}) << i;
        }
    }
    // A refusal must also come before any effect, so no jog, magazine step or reset request may
    // have been left behind.
    EXPECT_TRUE(machine.jogs.empty());
    EXPECT_EQ(machine.magazineSteps, 0);
    EXPECT_EQ(state->m_resetRequest.load(), 0);
    EXPECT_EQ(mill.SelectHandleRange(), -1);
}

TEST_F(FanucBasePanelManualTest, TheMillingBaseWantsEveryAxisReferencedBeforeARun) {
    PlainDocument doc;
    // Creating the document makes it the current one, and that is how CycleStart finds the
    // reference flags set below.
    ASSERT_EQ(CMachiningDocument::Current(), &doc);
    MillPanel mill;
    g_OperatingMode = CFanucBasePanel::kMem;
    // The axes are tested in the order X, Y, Z and the first one missing is reported alone: with
    // none referenced the box names X, not all three.
    const std::pair<std::array<int, 3>, const char*> cases[] = {
        {{0, 0, 0}, "XREF"}, {{1, 0, 1}, "YREF"}, {{1, 1, 0}, "ZREF"}};
    for (const auto& [referenced, key] : cases) {
        m_boxes->Clear();
        doc.m_referenced = referenced;
        EXPECT_EQ(mill.CycleStart(), 0);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{key});
    }
    // DNC skips the test.
    g_OperatingMode = CFanucBasePanel::kDnc;
    // The last case left X and Y referenced. With the flags cleared again, DNC is shown to run
    // with no axis at its reference.
    doc.m_referenced = {0, 0, 0};
    m_boxes->Clear();
    EXPECT_EQ(mill.CycleStart(), 1);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(FanucBasePanelManualTest, TheMillingBasesJogKeys) {
    MillPanel mill;
    mill.SetJogButtonIds({11, 12, 13, 14, 15, 16, 0, 0, 18, 19, 20, 21});
    rand = 0;
    // HND moves like JOG.
    g_OperatingMode = CFanucBasePanel::kHnd;
    // This is the first entry of the jog list checked further down, axis 2 by -1000. The plain
    // base would have selected the wheel's axis in HND instead of moving.
    EXPECT_EQ(mill.OnJogKey(1, 2), 1);
    // REF: plus nothing, minus of axis 1 nothing without the jog-in-REF flag, minus X with the
    // X-reference flag returns X and lights its lamp.
    g_OperatingMode = CFanucBasePanel::kRef;
    mill.OnJogKey(0, 1);
    mill.OnJogKey(1, 1);
    EXPECT_EQ(mill.JogInRefFlag(), 0);
    EXPECT_TRUE(machine.references.empty());
    // Up to here minus in REF did nothing. The flag opens the return for X, and the lamp again
    // waits for the callback to report arrival.
    mill.SetXReferenceFlag(1);
    mill.OnJogKey(1, 0);
    ASSERT_EQ(machine.references, std::vector<int>{0});
    machine.pending.back()(1);
    EXPECT_EQ(mill.lamps, std::vector<std::string>{"X1"});
    // RJOG: the key's own axis by the wheel's step; the held keys' entries do nothing there.
    g_OperatingMode = CFanucBasePanel::kRjog;
    g_FanucPanelSwitches.handWheelStep = 0.01;
    mill.OnJogKey(0, 1);
    mill.OnJogButtonMessage(12, 0);
    mill.OnJogButtonMessage(18, 0);
    // Entries 8 and 9 jog the wheel's axis plus and minus.
    g_OperatingMode = CFanucBasePanel::kJog;
    // The wheel's axis is set to 2, apart from the axes of the keys used before, so the two
    // entries that follow it can be recognised.
    g_FanucPanelSwitches.handWheelAxis = 2;
    mill.OnJogButtonMessage(18, 0);
    mill.OnJogButtonMessage(19, 0);
    // The list was not cleared on the way, so it holds the whole test: HND gave {2, -1000}, the
    // RJOG key {1, 10} from the 0.01 step, and ids 18 and 19 the last two. The REF keys and the
    // held keys in RJOG added nothing.
    EXPECT_EQ(machine.jogs, (std::vector<std::pair<int, long>>{{2, -1000}, {1, 10}, {2, 1000}, {2, -1000}}));
    // Machine lock stops every jog.
    g_FanucPanelSwitches.machineLock = 1;
    EXPECT_EQ(mill.OnJogKey(0, 0), 0);
    g_FanucPanelSwitches.machineLock = 0;
    // The spindle keys show the run state and leave the spindle as it is.
    state->SetSpindleSpeed(500.0);
    EXPECT_EQ(mill.StartSpindle1(), 1);
    EXPECT_EQ(mill.StartSpindle2(), 1);
    EXPECT_EQ(mill.StopSpindle(), 1);
    EXPECT_EQ(g_SpindleState.load(), 0);
    // The three keys report success, yet the hook gets 0 each time, because it is given the run
    // state and that has not changed.
    EXPECT_EQ(mill.spindle, (std::vector<int>{0, 0, 0}));
}

TEST_F(FanucBasePanelManualTest, TheMillingBasesSelectorIndexesAndPictures) {
    MillPanel mill;
    // The index is that of the first step at or above the value, from 0.01, 0.25, 0.5 and 1.0. So
    // 0.7 gives 3, and 1.2 is beyond the last step and gives -1.
    const std::pair<double, int> rapid[] = {{0.01, 0}, {0.2, 1}, {0.25, 1}, {0.5, 2}, {0.7, 3}, {1.2, -1}};
    for (const auto& [value, index] : rapid) {
        g_FanucPanelSwitches.rapidOverride = value;
        EXPECT_EQ(CFanucBasePanel_M::RapidOverrideIndex(), index) << value;
    }
    // The wheel's steps are 0.001, 0.01, 0.1 and 1.0, so 0.05 gives index 2.
    const std::pair<double, int> wheel[] = {{0.001, 0}, {0.01, 1}, {0.05, 2}, {1.0, 3}, {2.0, -1}};
    for (const auto& [value, index] : wheel) {
        g_FanucPanelSwitches.handWheelStep = value;
        EXPECT_EQ(CFanucBasePanel_M::HandWheelStepIndex(), index) << value;
    }
    g_OperatingMode = CFanucBasePanel::kJog;
    g_FanucPanelSwitches.handleRange = 0;
    // The result is not the new range. Going from 0 to 1 returns 2, from 1 to 0 returns 0 and from
    // 2 to 1 returns 1, so callers must read handleRange itself for the range.
    EXPECT_EQ(mill.StepHandleRange(), 2);   // 0 -> 1
    EXPECT_EQ(mill.StepHandleRange(), 0);   // 1 -> 0
    EXPECT_EQ(mill.SelectHandleRange(), 2);
    // Range 2 is selected already, so there is nothing to change and the answer is -1, the same as
    // for a refusal.
    EXPECT_EQ(mill.SelectHandleRange(), -1);
    EXPECT_EQ(mill.StepHandleRange(), 1);   // 2 -> 1
    g_OperatingMode = CFanucBasePanel::kMem;
    EXPECT_EQ(mill.StepHandleRange(), -1);
    g_FanucPanelSwitches.handleRange = 0;
    // Always below the unit, one pixel lower than its bottom.
    mill.resize(640, 200);
    mill.MoveBeside(100, 50, 740, 530);
    EXPECT_EQ(mill.pos(), QPoint(100, 531));
    // Magenta is left out of a drawn bitmap.
    QImage bitmap(4, 1, QImage::Format_RGB32);
    // The last pixel is one step of blue away from magenta. It must be drawn, since just the exact
    // colour counts as transparent.
    bitmap.setPixel(0, 0, qRgb(255, 0, 255)), bitmap.setPixel(1, 0, qRgb(10, 20, 30));
    bitmap.setPixel(2, 0, qRgb(255, 0, 255)), bitmap.setPixel(3, 0, qRgb(255, 0, 254));
    QImage target(8, 1, QImage::Format_RGB32);
    target.fill(qRgb(1, 1, 1));
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&target);
        CFanucBasePanel_M::DrawTransparentBitmap(p, 0, 0, 8, bitmap, 4, 1);
    }
    // The 4 pixel bitmap is centred in the width of 8, so it starts at (8 - 4) / 2 = 2. Source
    // pixels 0 to 3 land on 2 to 5, and the grey at 2 and 4 is the untouched background under
    // magenta.
    EXPECT_EQ(target.pixel(2, 0), qRgb(1, 1, 1));
    EXPECT_EQ(target.pixel(3, 0), qRgb(10, 20, 30));
    EXPECT_EQ(target.pixel(4, 0), qRgb(1, 1, 1));
    EXPECT_EQ(target.pixel(5, 0), qRgb(255, 0, 254));
}

// The custom-button forms of the milling base: the checks first where the base asks its hooks,
// the new state shown held down; rapid checks nothing.
TEST_F(FanucBasePanelManualTest, TheMillingBasesCustomButtonsShowTheirSwitchHeldDown) {
    MillPanel mill;
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    using Toggle = int (CFanucBasePanel_M::*)(CCustomButtonST*);
    // The inner lambda refers to the switch itself and not to a copy, so each call reads the value
    // of that moment.
    const auto word = [](const std::atomic<int>& w) { return [&w] { return w.load(); }; };
    const std::pair<Toggle, std::function<int()>> cases[] = {
        {&CFanucBasePanel_M::ToggleCoolantButton, word(s.coolant)},
        {&CFanucBasePanel_M::ToggleSingleBlockButton, word(s.singleBlock)},
        {&CFanucBasePanel_M::ToggleOptionalStopButton, word(s.optionalStop)},
        {&CFanucBasePanel_M::ToggleBlockSkipButton, word(s.blockSkip)},
        {&CFanucBasePanel_M::ToggleDryRunButton, word(s.dryRun)},
        {&CFanucBasePanel_M::ToggleMachineLockButton, word(s.machineLock)},
        {&CFanucBasePanel_M::ToggleOutputSwitchButton, [this] { return state->GetOutputSwitch(); }},
    };
    for (const auto& [toggle, flag] : cases) {
        CCustomButtonST button;
        state->SetPowerOn(0);
        m_boxes->Clear();
        // A refusal and a switch turned off both return 0. The box and the unchanged flag are what
        // tell the two apart.
        EXPECT_EQ((mill.*toggle)(&button), 0);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"TURNONSYS"});
        EXPECT_EQ(flag(), 0);
        state->SetPowerOn(1);
        EXPECT_EQ((mill.*toggle)(&button), 1);
        EXPECT_EQ(flag(), 1);
        EXPECT_TRUE(button.IsHeld());
        EXPECT_EQ((mill.*toggle)(&button), 0);
        EXPECT_FALSE(button.IsHeld());
    }
    // Single block on during a cycle ends it.
    CCustomButtonST single;
    g_RunFlag = 1;
    EXPECT_EQ(mill.ToggleSingleBlockButton(&single), 1);
    EXPECT_EQ(g_RunFlag.load(), 0);
    // The switch is cleared so that the 0 expected from the plain toggle below can mean a refusal;
    // starting from 1, a successful toggle would return 0 too.
    s.singleBlock = 0;
    // The plain toggles of single block, optional stop and machine lock check too; block skip and
    // dry run do not.
    state->SetPowerOn(0);
    EXPECT_EQ(mill.ToggleSingleBlock(), 0);
    EXPECT_EQ(mill.ToggleOptionalStop(), 0);
    EXPECT_EQ(mill.ToggleMachineLock(), 0);
    EXPECT_EQ(mill.ToggleBlockSkip(), 1);
    EXPECT_EQ(mill.ToggleDryRun(), 1);
    EXPECT_EQ(mill.ToggleOutputSwitch(), 1);
    EXPECT_EQ(state->GetOutputSwitch(), 1);
    // Rapid: JOG, HND or mode 10, whatever the power.
    CCustomButtonST rapid;
    g_OperatingMode = CFanucBasePanel::kMem;
    // The power is still off from the block above, so the success in JOG that follows shows that
    // rapid depends on the mode alone.
    EXPECT_EQ(mill.ToggleRapidButton(&rapid), 0);
    EXPECT_FALSE(rapid.IsHeld());
    g_OperatingMode = CFanucBasePanel::kJog;
    EXPECT_EQ(mill.ToggleRapidButton(&rapid), 1);
    EXPECT_TRUE(rapid.IsHeld());
    // These switches are not cleared by TearDown. A machine lock left on, for one, would stop the
    // jogs of later milling tests.
    s.coolant = s.optionalStop = s.blockSkip = s.dryRun = s.machineLock = 0;
}

// Four custom buttons pick the step at or above the value: rapid with the rapid switch on, the
// hand-wheel step in RJOG only.
TEST_F(FanucBasePanelManualTest, TheMillingBasesStepButtonsHoldTheChosenStep) {
    MillPanel mill;
    std::array<CCustomButtonST, 4> keys;
    const std::array<CCustomButtonST*, 4> buttons{&keys[0], &keys[1], &keys[2], &keys[3]};
    // Lists the positions of the buttons held down, so one comparison shows both that the chosen
    // one is held and that the others are released.
    auto held = [&] {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            if (keys[size_t(i)].IsHeld()) out.push_back(i);
        return out;
    };
    mill.SelectRapidOverrideButtons(buttons, 0.3);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.rapidOverride.load(), 0.01);
    EXPECT_TRUE(held().empty());
    g_FanucPanelSwitches.rapid = 1;
    mill.SelectRapidOverrideButtons(buttons, 0.3);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.rapidOverride.load(), 0.5);
    EXPECT_EQ(held(), std::vector<int>{2});
    // No step reaches 1.5, so the earlier choice stays, with its button still held.
    mill.SelectRapidOverrideButtons(buttons, 1.5);
    EXPECT_EQ(held(), std::vector<int>{2});

    g_OperatingMode = CFanucBasePanel::kJog;
    mill.SelectHandWheelStepButtons(buttons, 0.005);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), 0.001);
    g_OperatingMode = CFanucBasePanel::kRjog;
    mill.SelectHandWheelStepButtons(buttons, 0.005);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), 0.01);
    // Button 2 was held for the rapid step and is now released: choosing a step sets the whole
    // group, not just the new button.
    EXPECT_EQ(held(), std::vector<int>{1});
    state->m_emergencyStop = 1;
    m_boxes->Clear();
    mill.SelectHandWheelStepButtons(buttons, 1.0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ESTOP"});
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), 0.01);
}

// The key pictures of the emergency stop and the program-protect key: the picture of the new
// state on both faces. The base's forms work on the lathe unit only and leave the spindle lamp;
// the milling base's on the milling unit.
TEST_F(FanucBasePanelManualTest, EmergencyStopAndProtectKeysShowTheirNewState) {
    kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
    // One id has a picture in this folder and the other has none. Whether a face holds a bitmap
    // therefore tells which of the two ids was applied.
    constexpr int kShown = 16203, kNone = 1;
    CFanuc0iMCRT unit;
    unit.SetPower(1);
    CCustomButtonST key;
    // Coolant is switched on first so that the stop can be seen to clear it.
    g_FanucPanelSwitches.coolant = 1;
    EXPECT_EQ(panel->ToggleEmergencyStopButton(&key, kNone, kShown), 1);
    EXPECT_TRUE(key.HasBitmap(0) && key.HasBitmap(1));
    EXPECT_EQ(g_FanucPanelSwitches.coolant.load(), 0);
    EXPECT_EQ(g_FanucPanelSwitches.coolantCode.load(), 9);
    EXPECT_TRUE(panel->spindle.empty());
    // The current unit is the milling one, so the plain base's form raises no alarm 2001 here, and
    // the spindle hook above was not called either.
    EXPECT_FALSE(state->IsActiveAlarm(2001, -1));
    EXPECT_EQ(panel->ToggleEmergencyStopButton(&key, kNone, kShown), 0);
    EXPECT_FALSE(key.HasBitmap(0));
    CBitmapButton bitmap;
    // The pictures are swapped against the calls above: engaged now takes the one that does not
    // exist and leaves the face empty, and released brings the picture back.
    EXPECT_EQ(panel->ToggleEmergencyStopBitmapButton(&bitmap, kShown, kNone), 1);
    EXPECT_TRUE(bitmap.StateBitmap(CBitmapButton::kNormal).isNull());
    EXPECT_EQ(panel->ToggleEmergencyStopBitmapButton(&bitmap, kShown, kNone), 0);
    EXPECT_FALSE(bitmap.StateBitmap(CBitmapButton::kNormal).isNull());
    EXPECT_FALSE(bitmap.StateBitmap(CBitmapButton::kSelected).isNull());
    // No interlocks for the program-protect key.
    state->SetPowerOn(0);
    // The ids are in the opposite order to the stop key's. Here the first one belongs to the new
    // state 1, so protection on shows kNone and the face is empty, while for the stop key the last
    // id is the engaged one.
    EXPECT_EQ(panel->ToggleProgramProtectButton(&bitmap, kNone, kShown), 1);
    EXPECT_TRUE(bitmap.StateBitmap(CBitmapButton::kSelected).isNull());
    EXPECT_EQ(panel->ToggleProgramProtectButton(&bitmap, kNone, kShown), 0);
    EXPECT_FALSE(bitmap.StateBitmap(CBitmapButton::kSelected).isNull());

    MillPanel mill;
    CCustomButtonST protect;
    EXPECT_EQ(mill.ToggleProgramProtectButton(&protect, kShown, kNone), 1);
    EXPECT_TRUE(protect.HasBitmap(1));
    EXPECT_EQ(mill.ToggleEmergencyStopButton(&key, kNone, kShown), 1);
    EXPECT_TRUE(key.HasBitmap(0));
    // The milling form does call the spindle hook, with 0, when the stop is engaged.
    EXPECT_EQ(mill.spindle, std::vector<int>{0});
    EXPECT_EQ(mill.ToggleEmergencyStopButton(&key, kNone, kShown), 0);
    EXPECT_FALSE(key.HasBitmap(0));
    g_FanucPanelSwitches.programProtect = 0;
    kt::ResourceRegistry::Instance().SetFolder("");
}

// The base's cursors by its two lists; the milling base has one list and the key cursor for all.
// Its bitmap arrays go to five, shown on a picture static when one is given.
TEST_F(FanucBasePanelManualTest, CursorsAndBitmapArraysOfBothBases) {
    kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
    MillPanel mill;
    // Owns the buttons of both panels. It is declared after the milling panel, so they are
    // destroyed before it.
    std::vector<std::unique_ptr<CBitmapButton>> keys;
    for (CFanucBasePanel* p : {static_cast<CFanucBasePanel*>(panel.get()), static_cast<CFanucBasePanel*>(&mill)})
        for (int id = 1; id <= 4; ++id) {
            keys.push_back(std::make_unique<CBitmapButton>(p));
            p->AttachButton(keys.back().get(), 16202, 16203, id);
        }
    panel->SetCursorIdList({1, 2});
    panel->SetCursorIdList2({3});
    mill.SetCursorIdList({1, 2});
    auto cursor = [](CFanucBasePanel& p, int id) { return p.Button(id)->property("ktCursorId").toInt(); };
    // Id 2 gets a cursor of its own although it shares the first list with id 1, while id 3 from
    // the second list has the same one as id 1. Id 4 is in neither list and gets 3010.
    EXPECT_EQ((std::vector<int>{cursor(*panel, 1), cursor(*panel, 2), cursor(*panel, 3), cursor(*panel, 4)}),
              (std::vector<int>{3013, 3008, 3013, 3010}));
    EXPECT_EQ((std::vector<int>{cursor(mill, 1), cursor(mill, 2), cursor(mill, 3), cursor(mill, 4)}),
              (std::vector<int>{3010, 3010, 3010, 3010}));

    QLabel shown;
    mill.LoadResourceBitmaps(5, 16202, 3, &shown, 1);
    ASSERT_EQ(mill.Bitmaps(5).size(), 3u);
    // Equal cache keys mean the label shares the very pixmap at index 1 of the array, the index
    // given as the last argument, and not just one that looks alike.
    EXPECT_EQ(shown.pixmap().cacheKey(), mill.Bitmaps(5)[1].cacheKey());
    // A count of 0 loads nothing and leaves the three bitmaps of the array in place.
    mill.LoadResourceBitmaps(5, 16300, 0);
    EXPECT_EQ(mill.Bitmaps(5).size(), 3u);
    panel->LoadResourceBitmaps(5, 16202, 3);
    // The plain base has no array 5, so the call is ignored and the answer is empty.
    EXPECT_TRUE(panel->Bitmaps(5).empty());
    // The hand wheel centred on its knob picture (40 x 30), or on the milling base's control.
    CLumoHandWheel wheel;
    wheel.resize(100, 80);
    // Half the picture less the offsets gives 40 / 2 - 5 = 15 and 30 / 2 - 6 = 9, and half the
    // width less 7 gives the size 13. The milling base does the same with the 100 by 80 control:
    // 50 - 5 = 45, 40 - 6 = 34 and 50 - 7 = 43.
    panel->SetupHandWheelCentred(&wheel, 16202, 5, 6, 7);
    EXPECT_EQ((std::array<int, 3>{wheel.Pulses().CentreX(), wheel.Pulses().CentreY(), wheel.Pulses().Size()}),
              (std::array<int, 3>{15, 9, 13}));
    mill.SetupHandWheelCentred(&wheel, 16202, 5, 6, 7);
    EXPECT_EQ((std::array<int, 3>{wheel.Pulses().CentreX(), wheel.Pulses().CentreY(), wheel.Pulses().Size()}),
              (std::array<int, 3>{45, 34, 43}));
    EXPECT_EQ(wheel.size(), QSize(100, 80));
    kt::ResourceRegistry::Instance().SetFolder("");
}

}  // namespace
