// The lab-wired operator panel of the Solvane and Rovak boards with a fake board and a fake lab
// wiring: a key acts only when its terminal's value reaches the controller, the emergency stop
// presses when it cannot, the switches turn by the angle of the click, and the board reads the
// switch positions back.
#include "controllers/fanuc0i/panels/BoardPanelLayout.h"
#include "controllers/fanuc0i/panels/Fanuc0iCtrlBQCNC.h"
#include "controllers/fanuc0i/panels/Fanuc0iMTCtrlQRFNC.h"
#include "controllers/fanuc0i/panels/FanucBoardLab.h"
#include "controllers/fanuc0i/panels/tests/MillPanelFixture.h"
#include "controllers/fanuc0i/panels/tests/ModalBoxSink.h"
#include "lab/core/LibElem.h"
#include "ui/BitmapButton.h"
#include "ui/EkcncJogButton.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>

namespace {

namespace bp = boardpanel;
using Panel = CFanuc0iCtrlBQCNC;

// A Solvane board as the panel drives it: contact n toggles on a press (23-27 take the value,
// 9 and 10 close), every key has a terminal.
class FakeBoard : public CLibElem {
public:
    std::array<int, 30> contact{};
    std::vector<int> presses, releases;
    int supply = 1;
    FakeBoard() { contact[0] = contact[13] = 1; }
    void PressKey(int key, int value) override {
        presses.push_back(key);
        if (key >= 23 && key <= 27) contact[size_t(key)] = value;
        else if (key == 9 || key == 10) contact[size_t(key)] = 1;
        else contact[size_t(key)] = contact[size_t(key)] ? 0 : 1;
    }
    void ReleaseKey(int key) override { releases.push_back(key); }
    int GetKeyState(int index) override { return contact[size_t(index)]; }
    int CheckPanelSupply() override { return supply; }
    int GetKeyLink(int key, tag_KeyLinkInfo& info) override {
        info = {key, 100 + key, 7, contact[size_t(key)]};
        return 1;
    }
};

// The wiring: a wired key's contact becomes the controller's input, an unwired one clears it.
class FakeLab : public IFanucBoardLab {
public:
    std::set<int> wired;
    std::array<int, 36> input{};
    int redraws = 0;
    bool SyncKey(CLibElem& board, int key) override {
        if (!wired.count(key)) {
            input[size_t(key)] = 0;
            return false;
        }
        input[size_t(key)] = board.GetKeyState(key);
        return true;
    }
    int GetSignal(int code) override { return input[size_t(code)]; }
    void SetSignal(int code, int value) override { input[size_t(code)] = value; }
    void Redraw() override { ++redraws; }
};

class BoardPanelTest : public MillPanelFixture {
protected:
    void SetUp() override {
        MillPanelFixture::SetUp();
        m_previousLab = IFanucBoardLab::Set(&lab);
    }
    void TearDown() override {
        panel.reset();
        IFanucBoardLab::Set(m_previousLab);
        FanucPanelSwitches& s = g_FanucPanelSwitches;
        s.singleBlock = 0, s.optionalStop = 0, s.machineLock = 0, s.dryRun = 0, s.programProtect = 0;
        MillPanelFixture::TearDown();
    }
    Panel& Make(int skin, int axisKeys = 1) {
        panel = std::make_unique<Panel>();
        panel->SetSkin(skin);
        panel->Build();
        panel->SetOwnerDevice(&board);
        panel->ShowAxisKeys(axisKeys);
        return *panel;
    }
    // A click on a switch at an angle (degrees, dy upward) about its turning centre.
    void Turn(int id, double degrees) {
        static constexpr struct {
            int id;
            double ox, oy;
        } kCentres[] = {{bp::kFeedSwitch, 2.5, 14.5}, {bp::kMultiplier, -12, 17}, {bp::kAxisSwitch, 9.5, 9}};
        double ox = 0, oy = 0;
        for (const auto& c : kCentres)
            if (c.id == id) ox = c.ox, oy = c.oy;
        if (id == bp::kModeSwitch) ox = panel->Skin() ? 6 : 1.5, oy = panel->Skin() ? 17.5 : 14.5;
        const QRect r = panel->Control(id)->geometry();
        const double cx = r.x() + r.width() / 2 - ox, cy = r.y() + r.height() / 2 + oy;
        const double a = degrees * M_PI / 180.0, radius = id == bp::kAxisSwitch ? 8 : 20;
        ASSERT_TRUE(panel->SwitchClick(QPoint(int(std::lround(cx + radius * std::cos(a))), int(std::lround(cy - radius * std::sin(a))))));
    }
    void Wire(std::initializer_list<int> keys) { lab.wired.insert(keys); }

    FakeBoard board;
    FakeLab lab;
    IFanucBoardLab* m_previousLab = nullptr;
    std::unique_ptr<Panel> panel;
};

TEST_F(BoardPanelTest, OpeningSetsJogFeedOneAndReleasesTheStop) {
    g_OperatingMode = Panel::kMem;
    state->m_feedOverride = 0.3;
    state->m_emergencyStop = 1;
    for (int skin : {0, 1}) {
        Panel& p = Make(skin);
        EXPECT_EQ(state->m_emergencyStop.load(), 0);
        EXPECT_EQ(g_OperatingMode.load(), Panel::kJog);
        EXPECT_DOUBLE_EQ(state->m_feedOverride.load(), 1.0);
        EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), 0.0);
        EXPECT_EQ(p.ModeIndex(), 4);
        EXPECT_EQ(p.FeedIndex(), 10);
        EXPECT_EQ(p.MultiplierIndex(), 3);
        // Sized to its background, every key with a picture.
        EXPECT_EQ(p.size(), QSize(bp::kWidth[skin], bp::kHeight[skin]));
        for (const bp::Place& place : bp::kPlaces) {
            auto* key = qobject_cast<CBitmapButton*>(p.Control(place.id));
            if (key) {
                EXPECT_FALSE(key->StateBitmap(CBitmapButton::kNormal).isNull()) << skin << " " << place.id;
            }
        }
        for (int id : {bp::kModeSwitch, bp::kFeedSwitch, bp::kMultiplier, bp::kAxisSwitch})
            EXPECT_FALSE(qobject_cast<QLabel*>(p.Control(id))->pixmap().isNull()) << skin << " " << id;
        state->m_emergencyStop = 1;
    }
}

TEST_F(BoardPanelTest, WithNothingWiredOnlyTheLabFreeKeysReact) {
    for (int skin : {0, 1}) {
        Panel& p = Make(skin);
        g_OperatingMode = Panel::kJog;
        for (int id : {bp::kPlusX, bp::kMinusZ, bp::kPlusY}) {
            p.OnJogPress(id);
            p.OnJogRelease(id);
        }
        p.OnKey(bp::kRapid);
        p.OnKey(bp::kCycleStart);
        EXPECT_TRUE(machine.jogs.empty()) << skin;
        EXPECT_EQ(g_FanucPanelSwitches.rapid.load(), 0);
        EXPECT_EQ(g_RunFlag.load(), 0);
        // The lab-free toggles and the lock key.
        p.OnKey(bp::kSingleBlock);
        p.OnKey(bp::kOptionalStop);
        p.OnKey(bp::kMachineLock);
        EXPECT_EQ(g_FanucPanelSwitches.singleBlock.load(), 1);
        EXPECT_EQ(g_FanucPanelSwitches.optionalStop.load(), 1);
        EXPECT_EQ(g_FanucPanelSwitches.machineLock.load(), 1);
        p.OnKey(bp::kLock);
        EXPECT_EQ(p.LockKeyState(), 0);
        // The mode switch turns but the mode stays, except that the folder skin's only turns.
        Turn(bp::kModeSwitch, skin ? 165.0 : -157.5);
        EXPECT_EQ(p.ModeIndex(), 0);
        EXPECT_EQ(g_OperatingMode.load(), Panel::kJog);
        // The axis selector: the folder skin's takes the axis at once.
        Turn(bp::kAxisSwitch, 45.0);
        EXPECT_EQ(p.AxisIndex(), 2);
        EXPECT_EQ(g_FanucPanelSwitches.lastJogAxis.load(), skin ? 2 : 0);
        // The stop presses, and a second press keeps it pressed.
        p.OnKey(bp::kEmergencyStop);
        EXPECT_EQ(state->m_emergencyStop.load(), 1);
        p.OnKey(bp::kEmergencyStop);
        EXPECT_EQ(state->m_emergencyStop.load(), 1);
        // The next skin from the rest state.
        board.contact = {};
        board.contact[0] = board.contact[13] = 1;
        FanucPanelSwitches& s = g_FanucPanelSwitches;
        s.singleBlock = 0, s.optionalStop = 0, s.machineLock = 0, s.lastJogAxis = 0;
    }
}

TEST_F(BoardPanelTest, TheModeSwitchSelectsOnlyWhenItsCodeArrives) {
    Panel& p = Make(0);
    Wire({25, 26});
    Turn(bp::kModeSwitch, -157.5);  // EDIT: MD1 unwired
    EXPECT_EQ(p.ModeIndex(), 0);
    EXPECT_EQ(g_OperatingMode.load(), Panel::kJog);
    Wire({27});
    const struct {
        double angle;
        int index, mode, zrn;
    } positions[] = {{-157.5, 0, Panel::kEdit, 0}, {157.5, 1, Panel::kMem, 0}, {112.5, 2, Panel::kMdi, 0},
                     {67.5, 3, Panel::kHnd, 0},    {22.5, 4, Panel::kJog, 0},  {-22.5, 5, Panel::kRef, 1}};
    for (const auto& c : positions) {
        Turn(bp::kModeSwitch, c.angle);
        EXPECT_EQ(p.ModeIndex(), c.index) << c.angle;
        EXPECT_EQ(g_OperatingMode.load(), c.mode) << c.angle;
        EXPECT_EQ(lab.input[28], c.zrn) << c.angle;
        // The board reads the operating mode's code back on 25-28.
        EXPECT_EQ(p.GetKeyState(25), lab.input[25]) << c.angle;
        EXPECT_EQ(p.GetKeyState(26), lab.input[26]) << c.angle;
        EXPECT_EQ(p.GetKeyState(27), lab.input[27]) << c.angle;
        EXPECT_EQ(p.GetKeyState(28), c.zrn) << c.angle;
    }
    // Between two positions nothing turns.
    Turn(bp::kModeSwitch, 135.0);
    EXPECT_EQ(p.ModeIndex(), 5);
}

TEST_F(BoardPanelTest, TheKeyStatesTheBoardReads) {
    Panel& p = Make(0);
    const struct {
        int mode, md4, md2, md1, zrn;
    } codes[] = {{Panel::kMdi, 0, 0, 0, 0}, {Panel::kMem, 0, 0, 1, 0}, {Panel::kEdit, 0, 1, 1, 0},
                 {Panel::kHnd, 1, 0, 0, 0}, {Panel::kJog, 1, 0, 1, 0}, {Panel::kRef, 1, 0, 1, 1}};
    for (const auto& c : codes) {
        g_OperatingMode = c.mode;
        EXPECT_EQ(p.GetKeyState(25), c.md4) << c.mode;
        EXPECT_EQ(p.GetKeyState(26), c.md2) << c.mode;
        EXPECT_EQ(p.GetKeyState(27), c.md1) << c.mode;
        EXPECT_EQ(p.GetKeyState(28), c.zrn) << c.mode;
    }
    state->m_emergencyStop = 0;
    EXPECT_EQ(p.GetKeyState(0), 1);
    state->m_emergencyStop = 1;
    EXPECT_EQ(p.GetKeyState(0), 0);
    EXPECT_EQ(p.GetKeyState(1), 1);
    g_FanucPanelSwitches.programProtect = 1;
    EXPECT_EQ(p.GetKeyState(5), 1);
    // The axis code on 23 and 24: X 1 0, Y 0 1, Z 1 1.
    Wire({23, 24});
    const std::pair<double, std::pair<int, int>> axes[] = {{135.0, {1, 0}}, {90.0, {0, 1}}, {45.0, {1, 1}}};
    for (const auto& [angle, code] : axes) {
        Turn(bp::kAxisSwitch, angle);
        EXPECT_EQ(p.GetKeyState(23), code.first) << angle;
        EXPECT_EQ(p.GetKeyState(24), code.second) << angle;
        EXPECT_EQ(g_FanucPanelSwitches.lastJogAxis.load(), p.AxisIndex()) << angle;
    }
    for (int other : {2, 3, 29, -1}) EXPECT_EQ(p.GetKeyState(other), 0) << other;
}

TEST_F(BoardPanelTest, AJogKeyMovesOnlyWhenItsSignalArrivesAndHeldOnlyInTheProgramsSkin) {
    Panel& p = Make(0);
    g_OperatingMode = Panel::kJog;
    Wire({14});
    p.OnJogPress(bp::kPlusX);
    ASSERT_EQ(machine.jogs.size(), 1u);
    EXPECT_EQ(machine.jogs[0].first, 0);
    EXPECT_GT(machine.jogs[0].second, 0);
    EXPECT_EQ(lab.input[14], 1);
    // The held key repeats; the release drops the signal.
    p.OnJogButtonMessage(bp::kPlusX, 0);
    EXPECT_EQ(machine.jogs.size(), 2u);
    p.OnJogRelease(bp::kPlusX);
    EXPECT_EQ(lab.input[14], 0);
    p.OnJogButtonMessage(bp::kPlusX, 0);
    EXPECT_EQ(machine.jogs.size(), 2u);
    // An unwired key neither moves on its press nor while held.
    p.OnJogPress(bp::kMinusX);
    p.OnJogButtonMessage(bp::kMinusX, 0);
    EXPECT_EQ(machine.jogs.size(), 2u);
    p.OnJogRelease(bp::kMinusX);

    Panel& folder = Make(1);
    g_OperatingMode = Panel::kJog;
    folder.OnJogPress(bp::kPlusX);
    folder.OnJogButtonMessage(bp::kPlusX, 0);
    EXPECT_EQ(machine.jogs.size(), 3u) << "the folder skin's key moves once per press";
}

// A wired key refused on its press (MEM): its box takes the release, and the key is let go with
// it, its signal dropped, so it does not stay held behind the box and jog once the mode is JOG.
TEST_F(BoardPanelTest, AJogKeyRefusedOnItsPressIsLetGoWithTheBox) {
    Panel& p = Make(0);
    p.show();
    g_OperatingMode = Panel::kMem;
    Wire({14});
    ModalBoxSink sink;
    kt::ScopedMessageBoxSink scoped(&sink);
    auto* key = qobject_cast<CEkcncJogButton*>(p.Control(bp::kPlusX));
    ASSERT_NE(key, nullptr);
    QTest::mousePress(key, Qt::LeftButton, {}, key->rect().center());
    EXPECT_EQ(sink.texts, std::vector<std::string>{"SWITCHJOG"});
    EXPECT_FALSE(key->Repeating());
    EXPECT_FALSE(key->isDown());
    EXPECT_EQ(lab.input[14], 0);
    g_OperatingMode = Panel::kJog;
    QTest::qWait(350);
    EXPECT_TRUE(machine.jogs.empty());
    key->setDown(false);
}

TEST_F(BoardPanelTest, TheEmergencyStopTogglesOnlyThroughALiveInput) {
    Panel& p = Make(0);
    Wire({0});
    lab.input[8] = 1;
    p.OnKey(bp::kEmergencyStop);  // the contact opens: the input drops
    EXPECT_EQ(state->m_emergencyStop.load(), 1);
    EXPECT_EQ(p.ShownPicture(bp::kEmergencyStop), Panel::kStopPressed);
    EXPECT_EQ(lab.input[8], 0) << "the spindle signals go with the stop";
    p.OnKey(bp::kEmergencyStop);  // closed again: released
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    EXPECT_EQ(p.ShownPicture(bp::kEmergencyStop), Panel::kStopReleased);
}

TEST_F(BoardPanelTest, PowerAndLockKeysGoThroughTheBoard) {
    Panel& p = Make(0);
    state->SetPowerOn(0);
    p.OnKey(bp::kPowerOn);
    EXPECT_TRUE(board.presses.empty()) << "the lock key is not turned";
    p.OnKey(bp::kLock);
    board.supply = 0;
    p.OnKey(bp::kPowerOn);
    EXPECT_EQ(board.presses, std::vector<int>{1});
    board.supply = 1;
    p.OnKey(bp::kPowerOn);
    EXPECT_EQ(board.presses, (std::vector<int>{1, 12}));
    EXPECT_EQ(board.releases, std::vector<int>{12});
    EXPECT_EQ(p.ShownPicture(bp::kPowerOn), Panel::kGreenOn);
    state->SetPowerOn(1);
    p.OnKey(bp::kPowerOff);
    EXPECT_EQ(board.presses.back(), 13);
    EXPECT_EQ(p.ShownPicture(bp::kPowerOn), Panel::kGreenOff);
    // Turning the lock back darkens the big keys.
    p.SetCycleLamp(1);
    p.OnKey(bp::kLock);
    EXPECT_EQ(p.LockKeyState(), 1);
    EXPECT_EQ(p.ShownPicture(bp::kCycleStart), Panel::kGreenOff);
}

TEST_F(BoardPanelTest, SwitchesTurnByTheAngleOfTheClick) {
    Panel& p = Make(0, 0);
    const std::pair<double, int> feeds[] = {{-157.5, 0}, {-172.5, 1}, {172.5, 2}, {7.5, 13}, {-22.5, 15}, {-30.0, 15}};
    for (const auto& [angle, index] : feeds) {
        Turn(bp::kFeedSwitch, angle);
        EXPECT_EQ(p.FeedIndex(), index) << angle;
        EXPECT_NEAR(state->m_feedOverride.load(), index / 10.0, 1e-9) << angle;
    }
    const struct {
        double angle, step, factor;
        int index;
    } steps[] = {{60, 1.0, 1.0, 3}, {90, 0.1, 0.5, 2}, {120, 0.01, 0.25, 1}, {150, 0.001, 0.05, 0}};
    for (const auto& s : steps) {
        Turn(bp::kMultiplier, s.angle);
        EXPECT_DOUBLE_EQ(g_FanucPanelSwitches.handWheelStep.load(), s.step) << s.angle;
        EXPECT_DOUBLE_EQ(p.JogFeedFactor(), s.factor) << s.angle;
        EXPECT_EQ(p.MultiplierIndex(), s.index) << s.angle;
    }
    // The turning board has no Y: its position is ignored.
    Wire({23, 24});
    Turn(bp::kAxisSwitch, 45.0);
    Turn(bp::kAxisSwitch, 90.0);
    EXPECT_EQ(p.AxisIndex(), 2);
    EXPECT_EQ(g_FanucPanelSwitches.lastJogAxis.load(), 2);
    EXPECT_TRUE(p.Control(bp::kPlusY)->isHidden());
    EXPECT_TRUE(p.Control(bp::kLabelY)->isHidden());
}

TEST_F(BoardPanelTest, TheDryRunKeyStaysLitAndRapidFollowsItsInput) {
    Panel& p = Make(0);
    p.OnKey(bp::kDryRun);
    p.OnKey(bp::kDryRun);
    EXPECT_EQ(p.ShownPicture(bp::kDryRun), Panel::kWhiteOn);
    EXPECT_EQ(g_FanucPanelSwitches.dryRun.load(), 0);
    Wire({20});
    g_OperatingMode = Panel::kJog;
    p.OnKey(bp::kRapid);
    EXPECT_EQ(g_FanucPanelSwitches.rapid.load(), 1);
    Panel& folder = Make(1);
    folder.OnKey(bp::kDryRun);
    EXPECT_EQ(folder.ShownFile(bp::kDryRun), "dry_on_u");
    folder.OnKey(bp::kSingleBlock);
    EXPECT_EQ(folder.ShownFile(bp::kSingleBlock), "sbk_on_u");
}

// The QRF panel reads its board's stop the same way: an unwired or open contact presses the stop
// and drops the input; a wired, closed one releases it; an unwired key lock sets input 5.
TEST_F(BoardPanelTest, TheQrfPanelReadsItsBoardsStopIntoTheLab) {
    CFanuc0iMTCtrlQRFNC qrf;
    qrf.SetThreeAxisLayout(0);
    qrf.Build();
    qrf.SetOwnerDevice(&board);
    state->m_emergencyStop = 0;
    lab.input[0] = 1;
    qrf.SyncEmergencyStopFromLab();
    EXPECT_EQ(state->m_emergencyStop.load(), 1);
    EXPECT_EQ(lab.input[0], 0);
    EXPECT_EQ(lab.input[5], 1);
    Wire({0, 5});
    qrf.SyncEmergencyStopFromLab();
    EXPECT_EQ(state->m_emergencyStop.load(), 0);
    EXPECT_EQ(lab.input[0], 1);
    EXPECT_EQ(lab.input[5], 0) << "the wired key lock's own value";
    board.contact[0] = 0;
    qrf.SyncEmergencyStopFromLab();
    EXPECT_EQ(state->m_emergencyStop.load(), 1);
    EXPECT_EQ(lab.input[0], 0);
}

}  // namespace
