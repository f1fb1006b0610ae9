// The QRF operator panel over the 0i-M unit with the shipped pictures and a recording machine:
// its keys and lamps as built in both layouts, the mode keys, jog keys by mode, the knobs'
// detents, the reference sequence of cycle start in REF, and the panel following its unit.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/panels/Fanuc0iMTCtrlQRFNC.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "lab/core/LibElem.h"
#include "machining/gui/LumoHandWheel.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "controllers/fanuc0i/panels/tests/MillPanelFixture.h"
#include "controllers/fanuc0i/panels/tests/ModalBoxSink.h"
#include "controllers/fanuc0i/panels/tests/PanelRecords.h"
#include "controllers/fanuc0i/panels/tests/PcKeyboard.h"
#include "ui/BitmapButton.h"
#include "ui/EkcncJogButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

namespace {

using Qrf = CFanuc0iMTCtrlQRFNC;

// A QRF board as the panel sees it: its key presses in order, key 0 (the emergency stop) toggling.
class RecordingBoard : public CLibElem {
public:
    std::vector<std::string> keys;
    int stopReleased = 1;
    void PressKey(int key, int value) override {
        keys.push_back("press " + std::to_string(key) + "," + std::to_string(value));
        if (key == 0) stopReleased = !stopReleased;
    }
    void ReleaseKey(int key) override { keys.push_back("release " + std::to_string(key)); }
    int GetKeyState(int index) override { return index == 0 ? stopReleased : 0; }
};

class Fanuc0iMTCtrlQRFNCTest : public MillPanelFixture {
protected:
    void TearDown() override {
        panel.reset();
        MillPanelFixture::TearDown();
    }
    Qrf& Make(int threeAxis) {
        panel = std::make_unique<Qrf>();
        panel->SetThreeAxisLayout(threeAxis);
        panel->Build();
        return *panel;
    }
    CBitmapButton* FindKey(int id) const {
        for (CBitmapButton* b : panel->findChildren<CBitmapButton*>())
            if (b->GetDlgCtrlID() == id) return b;
        return nullptr;
    }
    int LitLamps() const {
        int n = 0;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 10; ++c) n += panel->Lamp(r, c);
        return n;
    }
    // A click on a knob at an angle (degrees, 0 right, 90 up) from its centre.
    void ClickKnob(int id, double degrees) {
        QWidget* knob = nullptr;
        for (QWidget* w : panel->findChildren<QWidget*>())
            if (w->geometry().topLeft() == (id == Qrf::kFeedKnob ? QPoint(410, 235) : QPoint(280, 235))) knob = w;
        ASSERT_NE(knob, nullptr);
        const QPointF c = QRectF(knob->geometry()).center();
        const double a = degrees * M_PI / 180.0;
        panel->KnobClick(QPoint(int(std::lround(c.x() + 20 * std::cos(a))), int(std::lround(c.y() - 20 * std::sin(a)))));
    }

    std::unique_ptr<Qrf> panel;
};

TEST_F(Fanuc0iMTCtrlQRFNCTest, ThePanelIsBuiltFromItsPicturesInBothLayouts) {
    g_OperatingMode = Qrf::kMem;
    Qrf& p = Make(1);
    EXPECT_EQ(g_OperatingMode.load(), Qrf::kRef);
    EXPECT_EQ(g_PreviousOperatingMode.load(), Qrf::kRef);
    EXPECT_EQ(p.size(), QSize(650, 330));
    for (int id : {101, 102, 103, 121, 122, 123, 124, 104, 105, 106, 107, 108, 109, 127, 128, 129, 131, 132, 133, 134, 135,
                   136, 137, 138, 139, 140, 233, 234, 235, 236, 243, 244}) {
        CBitmapButton* key = FindKey(id);
        ASSERT_NE(key, nullptr) << id;
        EXPECT_FALSE(key->isHidden()) << id;
        EXPECT_FALSE(key->StateBitmap(CBitmapButton::kNormal).isNull()) << id;
    }
    EXPECT_EQ(p.JogButtonIds()[0], 140);
    EXPECT_EQ(p.JogButtonIds()[3], 135);
    EXPECT_EQ(p.JogButtonIds()[5], 134);
    EXPECT_EQ(LitLamps(), 0);
    EXPECT_EQ(p.FeedKnobPicture(), 18);
    EXPECT_EQ(p.SpindleKnobPicture(), 6);
    // Power on lights the mode's lamp: REF above key 122 (row 0, column 4); DNC and HND none.
    p.ShowPowerState(1);
    EXPECT_EQ(p.Lamp(0, 4), 1);
    EXPECT_EQ(LitLamps(), 1);
    for (int mode : {int(Qrf::kDnc), int(Qrf::kHnd)}) {
        g_OperatingMode = mode;
        p.ShowPowerState(1);
        EXPECT_EQ(LitLamps(), 0) << mode;
    }
    // The lathe's two axes: no Y keys, 0 in their table entries, a Y lamp changes nothing.
    Qrf& lathe = Make(0);
    EXPECT_EQ(FindKey(135), nullptr);
    EXPECT_EQ(FindKey(139), nullptr);
    EXPECT_EQ(lathe.JogButtonIds()[2], 0);
    EXPECT_EQ(lathe.JogButtonIds()[3], 0);
    lathe.SetAxisLamp(1, 1);
    EXPECT_EQ(LitLamps(), 0);
    lathe.SetAxisLamp(0, 1);
    EXPECT_EQ(lathe.Lamp(3, 8), 1);  // plus X is key 136 at the bottom middle in this layout
}

TEST_F(Fanuc0iMTCtrlQRFNCTest, ModeStepAndSwitchKeysSetTheStateAndTheirLamps) {
    Qrf& p = Make(1);
    p.OnKey(Qrf::kJogKey);
    EXPECT_EQ(g_OperatingMode.load(), Qrf::kJog);
    EXPECT_EQ(p.Lamp(0, 5), 1);
    // A step key outside INC and HND does nothing.
    p.OnKey(Qrf::kStep10);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), 0.01);
    EXPECT_EQ(p.Lamp(0, 8), 0);
    // HND: its lamp, the step lamp and the selected axis' plus lamp.
    p.OnKey(Qrf::kHand);
    EXPECT_EQ(g_OperatingMode.load(), Qrf::kHnd);
    EXPECT_EQ(p.Lamp(0, 6), 1);
    EXPECT_EQ(p.Lamp(0, 5), 0);
    EXPECT_EQ(p.Lamp(0, 8), 1);     // x10 = 0.01
    EXPECT_EQ(p.Lamp(2, 7), 1);     // plus X
    p.OnKey(Qrf::kStep100);
    EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), 0.1);
    EXPECT_EQ(p.Lamp(0, 8), 0);
    EXPECT_EQ(p.Lamp(0, 9), 1);
    // Switches light their lamps; RAPID refused in MEM darkens its lamp.
    p.OnKey(Qrf::kRapid);
    EXPECT_EQ(p.Lamp(2, 8), 1);
    p.OnKey(Qrf::kSbk);
    EXPECT_EQ(g_FanucPanelSwitches.singleBlock.load(), 1);
    EXPECT_EQ(p.Lamp(1, 0), 1);
    p.OnKey(Qrf::kSbk);
    p.OnKey(Qrf::kAuto);
    EXPECT_EQ(g_OperatingMode.load(), Qrf::kMem);
    const int previous = g_PreviousOperatingMode.load();
    p.OnKey(Qrf::kAuto);  // again: nothing
    EXPECT_EQ(g_PreviousOperatingMode.load(), previous);
    p.OnKey(Qrf::kRapid);
    EXPECT_EQ(p.Lamp(2, 8), 0);
    EXPECT_EQ(g_FanucPanelSwitches.rapid.load(), 1);
    EXPECT_EQ(m_boxes->Shown().size(), 1u);
    p.OnKey(Qrf::kProtect);
    EXPECT_EQ(g_FanucPanelSwitches.programProtect.load(), 1);
    p.OnKey(Qrf::kProtect);
    g_FanucPanelSwitches.singleBlock = 0;
}

TEST_F(Fanuc0iMTCtrlQRFNCTest, JogKeysActByMode) {
    Qrf& p = Make(1);
    // JOG: (1 + r) x feed override x 1000, the lamp lit while held; the same second, the same move.
    p.OnKey(Qrf::kJogKey);
    rand = kt::kRandMax / 2;
    state->m_feedOverride = 1.0;
    p.OnJogPress(Qrf::kMinusY);
    EXPECT_EQ(p.Lamp(3, 8), 1);
    p.OnJogRelease(Qrf::kMinusY);
    EXPECT_EQ(p.Lamp(3, 8), 0);
    p.OnJogPress(Qrf::kMinusY);
    EXPECT_EQ(machine.jogs, (std::vector<std::pair<int, long>>{{1, -1499}, {1, -1499}}));
    // HND: minus keys keep the wheel's axis, plus keys select theirs.
    p.OnKey(Qrf::kHand);
    machine.jogs.clear();
    p.OnJogPress(Qrf::kMinusX);
    EXPECT_EQ(g_FanucPanelSwitches.handWheelAxis.load(), 1);
    p.OnJogPress(Qrf::kPlusX);
    EXPECT_EQ(g_FanucPanelSwitches.handWheelAxis.load(), 0);
    EXPECT_EQ(p.Lamp(2, 7), 1);
    EXPECT_EQ(p.Lamp(1, 8), 0);
    EXPECT_TRUE(machine.jogs.empty());
    // REF: minus refused with its reason, plus returns the axis with its lamp lit until it stands.
    p.OnKey(Qrf::kRefKey);
    p.OnJogPress(Qrf::kMinusY);
    EXPECT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_TRUE(machine.references.empty());
    p.OnJogPress(Qrf::kPlusY);
    EXPECT_EQ(machine.references, std::vector<int>{1});
    EXPECT_EQ(p.Lamp(1, 8), 1);
    machine.pending.back()(1);
    EXPECT_EQ(p.Lamp(1, 8), 0);
}

// A minus key refused in REF: its box takes the release, and the key is let go with it, so it
// does not stay held behind the box and jog the axis by itself once the mode is JOG.
TEST_F(Fanuc0iMTCtrlQRFNCTest, AJogKeyRefusedOnItsPressIsLetGoWithTheBox) {
    Qrf& p = Make(1);
    p.show();
    p.OnKey(Qrf::kRefKey);
    ModalBoxSink sink;
    kt::ScopedMessageBoxSink scoped(&sink);
    auto* key = qobject_cast<CEkcncJogButton*>(FindKey(Qrf::kMinusX));
    ASSERT_NE(key, nullptr);
    QTest::mousePress(key, Qt::LeftButton, {}, key->rect().center());
    EXPECT_EQ(sink.texts, std::vector<std::string>{"SWITCHJOG"});
    EXPECT_FALSE(key->Repeating());
    EXPECT_FALSE(key->isDown());
    p.OnKey(Qrf::kJogKey);
    QTest::qWait(350);
    EXPECT_TRUE(machine.jogs.empty());
    key->setDown(false);
}

// In HND the wheel steps the axis of the plus key pressed by the step of the X1/X10/X100 key lit.
TEST_F(Fanuc0iMTCtrlQRFNCTest, TheHandWheelStepsTheSelectedAxisByTheSelectedStep) {
    Qrf& p = Make(1);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    CLumoHandWheel* wheel = p.findChild<CLumoHandWheel*>();
    ASSERT_NE(wheel, nullptr);
    std::vector<std::pair<int, long>> steps;
    wheel->SetStepSink([&steps](int axis, long um) { steps.emplace_back(axis, um); });
    p.OnKey(Qrf::kHand);
    const struct {
        int axisKey, stepKey, axis;
        long total;
    } cases[] = {{Qrf::kPlusZ, Qrf::kStep100, 2, -1300}, {Qrf::kPlusY, Qrf::kStep10, 1, -130}, {Qrf::kPlusX, Qrf::kStep1, 0, -13}};
    const QPoint c(wheel->Pulses().CentreX(), wheel->Pulses().CentreY());
    for (const auto& k : cases) {
        p.OnJogPress(k.axisKey);
        p.OnJogRelease(k.axisKey);
        p.OnKey(k.stepKey);
        steps.clear();
        // A quarter turn counter-clockwise in one move: 13 pulses in the minus direction.
        QTest::mousePress(wheel, Qt::LeftButton, {}, c + QPoint(40, 0));
        QTest::mouseMove(wheel, c + QPoint(0, -40));
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, c + QPoint(0, -40));
        long total = 0;
        for (const auto& [axis, um] : steps) {
            EXPECT_EQ(axis, k.axis);
            total += um;
        }
        EXPECT_EQ(total, k.total) << k.axis;
    }
}

TEST_F(Fanuc0iMTCtrlQRFNCTest, KnobsSnapToTheirDetents) {
    Qrf& p = Make(1);
    const std::pair<double, int> feed[] = {{0.0, 17}, {-118.0, 1}, {-60.0, 21}, {180.0, 5}, {-179.0, 5}, {-90.0, 5}, {150.0, 7}};
    for (const auto& [angle, picture] : feed) {
        ClickKnob(Qrf::kFeedKnob, angle);
        EXPECT_EQ(p.FeedKnobPicture(), picture) << angle;  // the bottom gap keeps the last
    }
    const std::pair<double, int> spindle[] = {{170.0, 3}, {30.0, 8}, {-60.0, 8}, {-125.0, 1}, {-90.0, 1}, {-178.0, 3}};
    for (const auto& [angle, picture] : spindle) {
        ClickKnob(Qrf::kSpindleKnob, angle);
        EXPECT_EQ(p.SpindleKnobPicture(), picture) << angle;
    }
    // The detents set the overrides by their tables: feed picture 10 is 0.3, 21 is 1.2; spindle
    // picture 1 is 50 %, 8 is 120 %.
    const std::tuple<int, double, double> overrides[] = {{Qrf::kFeedKnob, -120.0 - 15.0 * 9, 0.3}, {Qrf::kFeedKnob, -60.0, 1.2},
                                                         {Qrf::kSpindleKnob, -120.0, 50.0}, {Qrf::kSpindleKnob, 30.0, 120.0}};
    for (const auto& [id, angle, value] : overrides) {
        ClickKnob(id, angle);
        if (id == Qrf::kFeedKnob) EXPECT_DOUBLE_EQ(state->m_feedOverride.load(), value) << angle;
        else EXPECT_DOUBLE_EQ(double(state->m_spindleOverride.load()), value) << angle;
    }
}

TEST_F(Fanuc0iMTCtrlQRFNCTest, CycleStartInRefReturnsZThenXThenY) {
    Qrf& p = Make(1);
    ASSERT_EQ(g_OperatingMode.load(), Qrf::kRef);
    p.OnKey(Qrf::kCycleStart);
    ASSERT_EQ(machine.references, std::vector<int>{2});
    machine.pending.back()(1);
    ASSERT_EQ(machine.references, (std::vector<int>{2, 0}));
    // A return that does not arrive ends the sequence.
    machine.pending.back()(0);
    EXPECT_EQ(machine.references, (std::vector<int>{2, 0}));
    EXPECT_EQ(g_RunFlag.load(), 0);
}

TEST_F(Fanuc0iMTCtrlQRFNCTest, TheMillUnitsPanelDocksBelowItAndFollowsIt) {
    QWidget room;
    room.resize(1400, 900);
    unit->setParent(&room);
    unit->move(0, 0);
    room.show();
    unit->show();
    Qrf* p = Qrf::OpenForMillUnit(&room);
    ASSERT_NE(p, nullptr);
    panel.reset(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->geometry().top(), unit->geometry().bottom() + 1);
    EXPECT_EQ(p->geometry().right(), unit->geometry().right());
    unit->hide();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(Qrf::OpenForMillUnit(&room), p);
    EXPECT_TRUE(p->isVisible());
    panel->setParent(nullptr);
    unit->setParent(nullptr);
}

// The controller list's panel has no board: its emergency stop switches the unit's input itself
// (X8.4 and G8.4 on while released), from the moment the panel opens.
TEST_F(Fanuc0iMTCtrlQRFNCTest, TheMillUnitsPanelsEmergencyStopSwitchesTheUnitsInput) {
    state->m_emergencyStop = 0;
    Qrf* p = Qrf::OpenForMillUnit(nullptr);
    ASSERT_NE(p, nullptr);
    panel.reset(p);
    for (int pressed : {0, 1, 0}) {
        if (pressed != state->m_emergencyStop.load()) p->OnKey(Qrf::kEmergencyStop);
        EXPECT_EQ(state->m_emergencyStop.load(), pressed);
        EXPECT_EQ(unit->GetPmcBit('X', 8, 4), 1 - pressed);
        EXPECT_EQ(unit->GetPanelKey(0), 1 - pressed);
    }
}

TEST_F(Fanuc0iMTCtrlQRFNCTest, OnALabBoardTheKeysPressTheBoardsKeys) {
    RecordingBoard board;
    Qrf& p = Make(1);
    p.SetOwnerDevice(&board);
    p.OnKey(Qrf::kJogKey);
    state->SetSpindleSpeed(500.0);
    // A jog key presses its board key on press and again on release (the contact toggles).
    p.OnJogPress(Qrf::kMinusY);
    p.OnJogRelease(Qrf::kMinusY);
    p.OnKey(Qrf::kSpindleCw);
    p.OnKey(Qrf::kSpindleStop);
    p.OnKey(Qrf::kSpindleCcw);
    p.OnKey(Qrf::kPowerOn);
    p.OnKey(Qrf::kPowerOff);
    EXPECT_EQ(board.keys, (std::vector<std::string>{"press 18,1", "press 18,1", "press 8,1", "press 7,1", "press 6,1",
                                                    "press 12,1", "release 12", "press 13,1", "release 13"}));
    // The emergency-stop key presses board key 0 and shows the board's key.
    board.keys.clear();
    state->m_emergencyStop = 0;
    p.OnKey(Qrf::kEmergencyStop);
    EXPECT_EQ(board.keys, std::vector<std::string>{"press 0,1"});
    EXPECT_EQ(state->m_emergencyStop.load(), 1);
    EXPECT_EQ(board.stopReleased, 0);
    EXPECT_EQ(unit->GetPmcBit('X', 8, 4), 0);
    p.OnKey(Qrf::kEmergencyStop);
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    EXPECT_EQ(board.stopReleased, 1);
    // The key writes the unit's emergency-stop input on a milling lab only.
    EXPECT_EQ(unit->GetPmcBit('X', 8, 4), 1);
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    p.OnKey(Qrf::kEmergencyStop);
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    EXPECT_EQ(unit->GetPmcBit('X', 8, 4), 1);
    p.OnKey(Qrf::kEmergencyStop);
    // Without a board the power keys act on the controller itself, as the controller list's panel.
    p.SetOwnerDevice(nullptr);
    board.keys.clear();
    p.OnKey(Qrf::kPowerOn);
    EXPECT_TRUE(board.keys.empty());
    g_SpindleState = 0;
}

TEST_F(Fanuc0iMTCtrlQRFNCTest, HeldKeysRepeatAndReleaseAsPressed) {
    Qrf& p = Make(1);
    // INC: the press moves one step, its repeat nothing and without a box.
    g_OperatingMode = Qrf::kInc;
    p.OnJogPress(Qrf::kPlusX);
    p.OnJogButtonMessage(Qrf::kPlusX, 0);
    EXPECT_EQ(machine.jogs.size(), 1u);
    EXPECT_TRUE(m_boxes->Shown().empty());
    // JOG: the repeat keeps moving.
    p.OnKey(Qrf::kJogKey);
    p.OnJogButtonMessage(Qrf::kPlusX, 0);
    EXPECT_EQ(machine.jogs.size(), 2u);
    // CW pressed and let go over STOP starts the spindle clockwise: the release is CW's.
    state->SetSpindleSpeed(500.0);
    p.show();
    CBitmapButton* cw = FindKey(Qrf::kSpindleCw);
    CBitmapButton* stop = FindKey(Qrf::kSpindleStop);
    ASSERT_TRUE(cw && stop);
    const QPoint overStop = cw->mapFromGlobal(stop->mapToGlobal(stop->rect().center()));
    QTest::mousePress(cw, Qt::LeftButton, {}, cw->rect().center());
    QTest::mouseRelease(cw, Qt::LeftButton, {}, overStop);
    EXPECT_EQ(p.Lamp(3, 3), 1);
    EXPECT_EQ(p.Lamp(3, 4), 0);
    EXPECT_EQ(g_SpindleState.load(), 1);
    g_SpindleState = 0;
}

// A student's minute on the controller list's mill with PROG showing no program: JOG with the jog
// keys held, HANDLE with the wheel, MDI blocks typed on the PC keyboard and inserted with a held
// Enter, cycle start, the run's end, POS and PROG in turn, the screens' timers running. None of
// it asks for a program. Enter on the program text does, once however long it is held, though X
// gives its repeats as new presses.
TEST_F(Fanuc0iMTCtrlQRFNCTest, AMinuteOfJogHandleAndMdiWithoutAProgramPostsNoWarning) {
    g_WorkFilePath.clear();
    state->m_emergencyStop = 0;
    unit->LoadLanguageTexts();
    unit->show();
    Qrf* p = Qrf::OpenForMillUnit(nullptr);
    ASSERT_NE(p, nullptr);
    panel.reset(p);
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    auto padKey = [this](int id) {
        auto* key = unit->findChild<QAbstractButton*>(QStringLiteral("key%1").arg(id));
        ASSERT_NE(key, nullptr) << id;
        key->click();
    };
    CLumoHandWheel* wheel = p->findChild<CLumoHandWheel*>();
    ASSERT_NE(wheel, nullptr);
    const QPoint c(wheel->Pulses().CentreX(), wheel->Pulses().CentreY());
    PcKeyboard keyboard(unit.get());
    g_OutputMessages.Clear();
    for (int second = 0; second < 60; ++second) {
        const int phase = second % 20;
        if (phase == 0) p->OnKey(Qrf::kJogKey);
        if (phase == 6) p->OnKey(Qrf::kHand);
        if (phase == 12) {
            p->OnKey(Qrf::kMdiKey);
            padKey(CFanuc0iMCRT::kKeyProg);
            padKey(CFanuc0iMCRT::kSoft2);  // the MDI program
        }
        if (phase < 6) {
            CBitmapButton* jog = FindKey(phase % 2 ? Qrf::kPlusX : Qrf::kMinusZ);
            QTest::mousePress(jog, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::qWait(120);
            QTest::mouseRelease(jog, Qt::LeftButton, {}, QPoint(5, 5));
            padKey(phase % 2 ? CFanuc0iMCRT::kKeyPos : CFanuc0iMCRT::kKeyProg);
        } else if (phase < 12) {
            QTest::mousePress(wheel, Qt::LeftButton, {}, c + QPoint(40, 0));
            QTest::mouseMove(wheel, c + QPoint(0, -40));
            QTest::mouseRelease(wheel, Qt::LeftButton, {}, c + QPoint(0, -40));
        } else {
            keyboard.Type("G91G01X1.F100;");
            keyboard.Hold(Qt::Key_Return, 10);
            if (phase == 12) {
                EXPECT_NE(unit->MdiPage().Text().Text().find("G91G01X1.F100"), std::string::npos);
            }
            p->OnKey(Qrf::kCycleStart);
            unit->RunHub().RunStopped();
        }
        QTest::qWait(30);
    }
    EXPECT_FALSE(machine.jogs.empty());
    EXPECT_EQ(WarningCount(), 0) << testing::PrintToString(OutputTexts());
    EXPECT_TRUE(m_boxes->Shown().empty());
    // The program text of PROG in MDI: Enter held for two seconds asks for a program once.
    padKey(CFanuc0iMCRT::kKeyProg);
    keyboard.Hold(Qt::Key_Return, 40);
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_EQ(m_boxes->Shown().size(), 1u);
}

}  // namespace
