// The HNC-21T operator panel's keys against a recording host: guards, modes, jog and reference,
// overrides at their limits, spindle, turret, cycle start, emergency stop and power.
#include "controllers/hnc21t/core/HncOperatorPanel.h"
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"

#include "common/AppGlobals.h"
#include "platform/Codepage.h"
#include "platform/Random.h"
#include "state/ControllerGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace hnc21t;

// Drives HncOperatorPanel against a Host that records its calls in place of the screen, the run
// and the view. The fixture powers a fresh panel up, the tests press keys through Click, Jog and
// Repeat, and the checks read the host's records, the panel's lamps and getters, and the shared
// globals and state. The host also steers the panel: referenced, doorOpen, pointIndex and
// startResult are the answers its guards get. The globals outlive a test, so TearDown resets mode,
// spindle and language. Steps within a test build on what earlier ones left behind.
struct Host : IHncPanelHost {
    void Warn(const std::string& text) override { warnings.push_back(text); }
    void Say(const std::string& text, bool box) override { said.emplace_back(text, box); }
    void SendToTeacher(const std::string& text) override { teacher.push_back(text); }
    void ClearStatusText() override {}
    void ClearRunReport() override { ++reportClears; }
    void SetModeLabel(const std::string& text) override { label = text; }
    void RefreshOverrides() override { ++overrideRefreshes; }
    void LampChanged(int, bool) override {}
    void ShowEmergencyStop(bool pressed) override { estopPicture = pressed; }
    void PostJog(int wParam, long lParam) override { jogs.emplace_back(wParam, lParam); }
    // Completes the return at once: the axis is marked before done(1) runs, so the callback
    // already meets the new state and no test has to wait. The axis indexes the array directly, 0
    // for X and 2 for Z, and must stay within 0 to 2.
    void ReturnReference(int axis, std::function<void(int)> done) override {
        references.push_back(axis);
        referenced[size_t(axis)] = 1;
        done(1);
    }
    int Referenced(int axis) const override { return referenced[size_t(axis)]; }
    // The comma counts the call and then yields 1. Returning the counter itself would hand the
    // panel a result that grows with each compile.
    int Compile() override { return ++compiles, 1; }
    int RunPointIndex() const override { return pointIndex; }
    void ShowExecutingBlock(int line) override { executing = line; }
    void RequestFrame() override { ++frames; }
    // Counts the attempt even when startResult is 0, so starts tells how often the panel asked for
    // a run, not how often one began.
    int StartRun() override { return ++starts, startResult; }
    // Dropping the references here is what makes a cycle start after an emergency stop ask for the
    // X axis again.
    void StopSpindleAndReset() override {
        ++resets;
        referenced = {};
    }
    void ResetParticles() override {}
    void UpdateCuttingSound() override {}
    int AlternateDisplay() const override { return 0; }
    int DoorOpen() const override { return doorOpen; }
    int MdiInputActive() const override { return 0; }
    int RunMdiBlock() override { return 0; }

    std::vector<std::string> warnings, teacher;
    std::vector<std::pair<std::string, bool>> said;
    std::vector<std::pair<int, long>> jogs;
    std::vector<int> references;
    std::array<int, 3> referenced{};
    std::string label;
    // executing begins at -9, a value no test expects, so finding 0 in it proves that
    // ShowExecutingBlock was really called.
    int overrideRefreshes = 0, compiles = 0, pointIndex = 0, executing = -9, frames = 0, starts = 0, startResult = 1;
    int resets = 0, doorOpen = 0, reportClears = 0;
    bool estopPicture = false;
};

// The host is declared before the panel that is built on it, so it also outlives the panel if a
// test ends early.
class HncOperatorPanelTest : public Hnc21tFixture {
protected:
    void SetUp() override {
        Hnc21tFixture::SetUp();
        m_state = std::make_unique<CStateParams_HNC21T>();
        // The tests compare whole English messages, so the language must be fixed before the panel
        // is built; the Chinese test switches to language 0 by itself.
        ASSERT_TRUE(UseLanguage(1));
        // With the state forced off first, the SetNcPower(1) made through the panel below is a
        // real change from off to on.
        m_state->SetNcPower(0);
        m_panel = std::make_unique<HncOperatorPanel>(m_host);
        m_panel->SetNcPower(1);
        // Jog lengths contain a random factor, and m_rand makes them exact. The lambda captures
        // this, so the former source is kept and must be put back before the fixture goes.
        m_previousRand = kt::SetRandSource([this] { return m_rand; });
    }
    void TearDown() override {
        kt::SetRandSource(m_previousRand);
        // The reverse of SetUp: the state is still there while the panel is being destroyed.
        m_panel.reset();
        m_state.reset();
        g_OperatingMode = 0;
        g_PreviousOperatingMode = 0;
        g_SpindleState = 0;
        g_LanguageIndex = 0;
        Hnc21tFixture::TearDown();
    }
    // Gives an empty string when nothing was warned, so a missing warning fails the comparison
    // instead of calling back() on an empty vector.
    std::string Warned() const { return m_host.warnings.empty() ? std::string() : m_host.warnings.back(); }

    Host m_host;
    std::unique_ptr<CStateParams_HNC21T> m_state;
    std::unique_ptr<HncOperatorPanel> m_panel;
    int m_rand = 0;
    std::function<int()> m_previousRand;
};

TEST_F(HncOperatorPanelTest, PowerEntersReferenceModeAndPowerOffPutsTheLampsOut) {
    EXPECT_EQ(g_OperatingMode.load(), kModeRef);
    EXPECT_TRUE(m_panel->Lamp(kKeyRef));
    EXPECT_TRUE(m_panel->Lamp(kKeyInc1));
    // The overrides stand at 100 % at power-on: their lamps say so; a changed one is dark after
    // the next power-on too.
    for (int key : {kKeySpindle100, kKeyRapid100, kKeyFeed100}) EXPECT_TRUE(m_panel->Lamp(key)) << key;
    m_panel->Click(kKeyFeedPlus);
    EXPECT_FALSE(m_panel->Lamp(kKeyFeed100));
    m_panel->SetNcPower(0);
    m_panel->SetNcPower(1);
    EXPECT_FALSE(m_panel->Lamp(kKeyFeed100));
    EXPECT_TRUE(m_panel->Lamp(kKeySpindle100) && m_panel->Lamp(kKeyRapid100));
    m_panel->Click(kKeyCoolant);
    m_panel->Click(kKeyRapid);
    m_panel->SetNcPower(0);
    // Walks the whole key table: the spindle stop is the one lamp that may be lit without power,
    // and coolant and rapid, pressed just before, must be dark.
    for (const PanelKeyInfo& k : PanelKeys()) EXPECT_EQ(m_panel->Lamp(k.id), k.id == kKeySpindleStop) << k.caption;
    EXPECT_EQ(m_panel->Rapid(), 0);
    // Unpowered: a mode key says so, the spindle stop still acts in JOG.
    m_panel->Click(kKeyAuto);
    EXPECT_EQ(Warned(), "Switch the NC system on!");
    // Written straight to the global, because a mode key is refused while the power is off.
    g_OperatingMode = kModeJog;
    g_SpindleState = 1;
    m_panel->Click(kKeySpindleStop);
    EXPECT_EQ(g_SpindleState.load(), 0);
}

TEST_F(HncOperatorPanelTest, ModesLightTheirKeyAndTellTheOutputList) {
    m_panel->Click(kKeyAuto);
    EXPECT_EQ(g_OperatingMode.load(), kModeAuto);
    EXPECT_TRUE(m_panel->Lamp(kKeyAuto));
    EXPECT_FALSE(m_panel->Lamp(kKeyRef));
    EXPECT_EQ(m_host.compiles, 1);  // point index 0: AUTO compiles
    EXPECT_EQ(m_host.executing, 0);
    // Exactly one entry also shows that entering reference mode at power-on, in SetUp, announced
    // nothing.
    ASSERT_EQ(m_host.said.size(), 1u);
    EXPECT_EQ(m_host.said.back().first, "Mode changed to HNC21T: AUTO");
    EXPECT_EQ(m_host.label, "Mode: AUTO");
    // AUTO again does nothing at all.
    m_panel->Click(kKeyAuto);
    EXPECT_EQ(m_host.said.size(), 1u);
    EXPECT_EQ(m_host.compiles, 1);
    m_panel->Click(kKeyInc);
    // The INC key is announced as MPG, so the notice cannot be derived from the key's name.
    EXPECT_EQ(m_host.said.back().first, "Mode changed to HNC21T: MPG");
    EXPECT_TRUE(m_panel->Lamp(kKeyInc));
    EXPECT_FALSE(m_panel->Lamp(kKeyAuto));
}

TEST_F(HncOperatorPanelTest, JogKeysPostTheirMoves) {
    // INC at 0.01: press and release move one increment each, a repeat one more.
    m_panel->Click(kKeyInc);
    m_panel->Click(kKeyInc001);
    m_panel->Jog(kKeyXMinus, 1);
    m_panel->Repeat(kKeyXMinus);
    m_panel->Jog(kKeyXMinus, 0);
    // One move each for the press, the repeat and the release. The amount counts thousandths, 0.01
    // giving 10, with the direction in its sign; wParam 10 is 10 plus axis 0 for X.
    EXPECT_EQ(m_host.jogs, (std::vector<std::pair<int, long>>{{10, -10}, {10, -10}, {10, -10}}));
    // JOG with rapid at 50 %: wParam 12, lParam 5000 .. 10000 by the random factor.
    m_host.jogs.clear();
    m_panel->Click(kKeyJog);
    m_panel->Click(kKeyRapid);
    m_state->m_rapidOverride = 0.5;
    for (int r : {0, kt::kRandMax / 2, kt::kRandMax}) {
        m_rand = r;
        m_panel->Jog(kKeyZPlus, 1);
    }
    // 0.5 x (1 + r) x 10000 gives 5000 for r = 0 and 10000 for r = 1. The middle value is 7499 and
    // not 7500, since the integer half of kRandMax falls just short of 0.5 and the product is cut
    // off. wParam 12 is 10 plus axis 2 for Z.
    EXPECT_EQ(m_host.jogs, (std::vector<std::pair<int, long>>{{12, 5000}, {12, 7499}, {12, 10000}}));
    // While Z plus is held the direction of axis 2 reads -1, the opposite sign to the posted move;
    // the release sets it back to 0.
    EXPECT_EQ(m_panel->LabDirection(2), -1);
    m_panel->Jog(kKeyZPlus, 0);
    EXPECT_EQ(m_panel->LabDirection(2), 0);
    // Without rapid the feed override: 100 % x (1 + r) x 1000.
    m_panel->Click(kKeyRapid);
    m_host.jogs.clear();
    m_rand = 0;
    m_panel->Jog(kKeyXPlus, 1);
    // 1.0 x (1 + 0) x 1000 = 1000. The second press of the rapid key switched rapid off, and
    // wParam loses its extra 10 with it, leaving plain axis 0.
    EXPECT_EQ(m_host.jogs, (std::vector<std::pair<int, long>>{{0, 1000}}));
    // REF: the plus keys return their axis, the minus keys do nothing.
    m_panel->Click(kKeyRef);
    m_panel->Jog(kKeyXMinus, 1);
    m_panel->Jog(kKeyZPlus, 1);
    EXPECT_EQ(m_host.references, (std::vector<int>{2}));
    // ReturnReference calls done inside Jog, so the state's own flag can be read straight away,
    // with no event loop in between.
    EXPECT_EQ(m_state->m_zReferenced, 1);
    EXPECT_EQ(m_state->m_xReferenced, 0);
    EXPECT_EQ(m_panel->LabDirection(2), 0);
}

TEST_F(HncOperatorPanelTest, OverridesStopAtTheirLimits) {
    m_state->m_config.rateStep = 2;
    m_state->m_config.rapidRateMin = 0;
    m_state->m_rapidOverride = 0.02;
    m_panel->Click(kKeyRapidMinus);
    // Two percent less a step of two would be 0, but the rapid override stops at 0.01 even with a
    // minimum of 0.
    EXPECT_DOUBLE_EQ(m_state->m_rapidOverride.load(), 0.01);
    m_panel->Click(kKeyRapidPlus);
    // From the bottom value one press leads to 0.02, not to 0.03, so up and down meet the same
    // values.
    EXPECT_DOUBLE_EQ(m_state->m_rapidOverride.load(), 0.02);
    m_panel->Click(kKeyRapid100);
    EXPECT_TRUE(m_panel->Lamp(kKeyRapid100));
    // The file-missing limits: spindle 0 .. 200, feed 0 .. 200, in steps of 10 from a fresh state.
    const struct {
        int key, presses;
        int spindle;
        double feed;
    } cases[] = {{kKeySpindlePlus, 15, 200, 1.0}, {kKeySpindleMinus, 25, 0, 1.0}, {kKeyFeedPlus, 15, 100, 2.0}, {kKeyFeedMinus, 25, 100, 0.0}};
    for (const auto& c : cases) {
        // Default settings undo the rateStep and rapidRateMin set above. Both overrides start at
        // 100 % in each row, so the one whose key is not pressed can be seen to stay put.
        m_state->m_config = Hnc21tSettings{};
        m_state->m_spindleOverride = 100;
        m_state->m_feedOverride = 1.0;
        // More presses than the way needs: ten steps of 10 already lead from 100 to 200 or to 0,
        // and the remaining 5 or 15 prove that the value holds at its limit.
        for (int i = 0; i < c.presses; ++i) m_panel->Repeat(c.key);
        EXPECT_EQ(m_state->m_spindleOverride.load(), c.spindle) << c.key;
        // The spindle override is a whole percentage but the feed override a fraction, whose
        // repeated steps gather rounding error; hence the tolerance.
        EXPECT_NEAR(m_state->m_feedOverride.load(), c.feed, 1e-9) << c.key;
        EXPECT_FALSE(m_panel->Lamp(c.key == kKeyFeedPlus || c.key == kKeyFeedMinus ? kKeyFeed100 : kKeySpindle100));
    }
    // A feed below one that is not zero still feeds.
    m_state->m_programmedFeed = 100;
    m_state->m_feedOverride = 0.1;
    m_panel->Click(kKeyFeedMinus);
    // One step down takes the override from 0.1 to 0, and 100 x 0 is a true zero, which stays 0.
    EXPECT_EQ(m_panel->EffectiveFeed(), 0);
    m_state->m_programmedFeed = 5;
    m_state->m_feedOverride = 0.0;
    m_panel->Click(kKeyFeedPlus);
    // 5 x 0.1 = 0.5 is below one but not zero, so it is raised to 1 instead of being cut to 0.
    EXPECT_EQ(m_panel->EffectiveFeed(), 1);
}

TEST_F(HncOperatorPanelTest, TheTurretIndexesBySelectedSteps) {
    m_panel->Click(kKeyJog);
    m_panel->SetTurretPosition(3);
    m_panel->Click(kKeyToolSelect);
    m_panel->Click(kKeyToolSelect);
    m_panel->Click(kKeyTool);
    // Two steps on from position 3 run past 4 and come round to 1. The turn also uses up the
    // selected steps.
    EXPECT_EQ(m_panel->RequestedTool(), 1);
    EXPECT_EQ(m_panel->ToolSelectCount(), 0);
    for (int i = 0; i < 5; ++i) m_panel->Click(kKeyToolSelect);
    // The count wraps at four: the presses give 1, 2, 3, 0, 1.
    EXPECT_EQ(m_panel->ToolSelectCount(), 1);
    // Position 1 is the requested tool, so the report matches; any other position, such as 2
    // below, gives 0.
    EXPECT_EQ(m_panel->NotifyTurretPosition(1), 1);
    EXPECT_EQ(m_panel->NotifyTurretPosition(2), 0);
    // Outside JOG and INC the turret keys do nothing.
    m_panel->Click(kKeyAuto);
    m_panel->Click(kKeyToolSelect);
    EXPECT_EQ(m_panel->ToolSelectCount(), 1);
}

TEST_F(HncOperatorPanelTest, CycleStartWantsAutoBothReferencesAndAClosedDoor) {
    m_panel->Click(kKeyJog);
    m_panel->CycleStart();
    EXPECT_EQ(Warned(), "Switch to AUTO, SBK or DNC mode!");
    m_panel->Click(kKeyAuto);
    // With neither axis returned it is X that is named first. The last row starts although the
    // middle entry is 0, so the axis between X and Z needs no return.
    const struct {
        std::array<int, 3> referenced;
        int door;
        const char* warning;  // none: started
    } cases[] = {{{0, 0, 0}, 0, "Return the X axis to its reference point"},
                 {{1, 0, 0}, 0, "Return the Z axis to its reference point"},
                 {{1, 0, 1}, 1,
                  "Close the machine door: the Door button at the foot of the machining view's tool bar on the left "
                  "opens and closes it."},
                 {{1, 0, 1}, 0, nullptr}};
    for (const auto& c : cases) {
        m_host.warnings.clear();
        m_host.referenced = c.referenced;
        m_host.doorOpen = c.door;
        g_RunFlag = 0;
        m_panel->CycleStart();
        if (c.warning) {
            EXPECT_EQ(Warned(), c.warning);
            EXPECT_EQ(g_RunFlag.load(), 0);
        } else {
            EXPECT_TRUE(m_host.warnings.empty());
            // The loop never resets starts, so 1 here also proves that none of the refused presses
            // reached StartRun.
            EXPECT_EQ(m_host.starts, 1);
            EXPECT_EQ(g_RunFlag.load(), 1);
            EXPECT_TRUE(m_panel->Lamp(kKeyCycleStart));
        }
    }
    m_panel->RunEnded();
    EXPECT_FALSE(m_panel->Lamp(kKeyCycleStart));
    EXPECT_TRUE(m_panel->Lamp(kKeyFeedHold));
    // A run that does not start leaves no cycle lit.
    m_host.startResult = 0;
    m_panel->CycleStart();
    EXPECT_FALSE(m_panel->Lamp(kKeyCycleStart));
    EXPECT_EQ(g_RunFlag.load(), 0);
    // After an emergency stop (the view's reset) both returns are needed again.
    m_host.startResult = 1;
    // The key toggles: the first call engages the stop and runs the host's reset, which zeroes
    // referenced, and the second releases it. Only then can the missing reference be what holds
    // the start back.
    m_panel->EmergencyStop();
    m_panel->EmergencyStop();
    m_host.warnings.clear();
    m_panel->CycleStart();
    EXPECT_EQ(Warned(), "Return the X axis to its reference point");
    // DNC runs nothing.
    g_OperatingMode = kModeDnc;
    g_RunFlag = 0;
    // Both returns are given back and the door is still closed from the last row, so the DNC mode
    // alone is left to prevent a start.
    m_host.referenced = {1, 0, 1};
    // Compared with its own earlier value, because the attempt made with startResult 0 was counted
    // as well.
    const int starts = m_host.starts;
    m_panel->CycleStart();
    EXPECT_EQ(m_host.starts, starts);
    EXPECT_EQ(g_RunFlag.load(), 0);
}

TEST_F(HncOperatorPanelTest, TheEmergencyStopBlocksTheKeysAndKeepsTheTailstock) {
    m_panel->Click(kKeyJog);
    m_panel->Click(kKeyTailstock);
    m_panel->Click(kKeyCoolant);
    g_SpindleState = 1;
    m_panel->EmergencyStop();
    EXPECT_TRUE(m_host.estopPicture);
    EXPECT_EQ(m_host.resets, 1);
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_FALSE(m_panel->Lamp(kKeyTailstock));
    EXPECT_FALSE(m_panel->Lamp(kKeyCoolant));
    // Lamp and flag part here: the stop darkens the lamp but leaves the flag at 1, and the code
    // that reads one must not assume the other.
    EXPECT_EQ(m_panel->Tailstock(), 1);
    // Blocked: a jog posts nothing, a mode key does nothing.
    m_panel->Jog(kKeyXPlus, 1);
    m_panel->Click(kKeyAuto);
    EXPECT_TRUE(m_host.jogs.empty());
    EXPECT_EQ(g_OperatingMode.load(), kModeJog);
    m_panel->EmergencyStop();
    EXPECT_FALSE(m_host.estopPicture);
    ASSERT_FALSE(m_host.said.empty());
    // The true is the box argument of Say: the reminder is asked for as a box.
    EXPECT_EQ(m_host.said.back(), (std::pair<std::string, bool>{"Return the machine to its reference point!", true}));
    // The next TAILFIX clears the flag with its lamp off.
    m_panel->Click(kKeyTailstock);
    EXPECT_EQ(m_panel->Tailstock(), 0);
    EXPECT_FALSE(m_panel->Lamp(kKeyTailstock));
}

// A run's over-travel or crash text stays on the status bar until the student starts afresh: a
// mode key, cycle start, the emergency stop either way and the reference return take it away; a
// jog or an override key keeps it.
TEST_F(HncOperatorPanelTest, StartingAfreshTakesTheRunsReportAway) {
    // Without both returns the cycle start row would end at the X axis warning and not start a
    // run.
    m_host.referenced = {1, 0, 1};
    // The rows form one session and depend on their order: AUTO comes before the cycle start, the
    // stop before its release, and REF before the Z plus key, which returns the axis in that mode
    // but merely jogs in JOG.
    const struct {
        const char* what;
        std::function<void(HncOperatorPanel&)> act;
        int clears;
    } cases[] = {
        {"JOG", [](HncOperatorPanel& p) { p.Click(kKeyJog); }, 1},
        {"jog", [](HncOperatorPanel& p) { p.Jog(kKeyXPlus, 1), p.Jog(kKeyXPlus, 0); }, 0},
        {"override", [](HncOperatorPanel& p) { p.Click(kKeyFeedPlus); }, 0},
        {"AUTO", [](HncOperatorPanel& p) { p.Click(kKeyAuto); }, 1},
        {"cycle start", [](HncOperatorPanel& p) { p.CycleStart(); }, 1},
        {"emergency stop", [](HncOperatorPanel& p) { p.EmergencyStop(); }, 1},
        {"its release", [](HncOperatorPanel& p) { p.EmergencyStop(); }, 1},
        {"REF", [](HncOperatorPanel& p) { p.Click(kKeyRef); }, 1},
        {"reference return", [](HncOperatorPanel& p) { p.Jog(kKeyZPlus, 1); }, 1},
    };
    for (const auto& c : cases) {
        // Reset for each row, so clears is what that one action adds. The run flag goes back to 0
        // as well, since the cycle start row sets it and the later keys are tried with no run
        // going.
        m_host.reportClears = 0;
        g_RunFlag = 0;
        c.act(*m_panel);
        EXPECT_EQ(m_host.reportClears, c.clears) << c.what;
    }
}

// The panel's texts and mode labels are the language file's, Chinese in the screen's code page.
TEST_F(HncOperatorPanelTest, ChineseTextsComeInTheScreensCodePage) {
    EXPECT_EQ(PanelTextOf(PanelText::SwitchOn), "Switch the NC system on!");
    EXPECT_EQ(ModeLabel(kModeRef), "REF");
    ASSERT_TRUE(UseLanguage(0));
    // The literal is UTF-8 while the panel delivers code page 936, so the expected text is
    // converted before the bytes are compared.
    EXPECT_EQ(PanelTextOf(PanelText::SwitchOn), kt::Utf8ToCp936("请启动NC系统!"));
    EXPECT_EQ(ModeLabel(kModeRef), kt::Utf8ToCp936("回零"));
    // The AUTO notice reads the same in language 0, unlike the mode label above.
    EXPECT_EQ(ModeNotice(kModeAuto), "HNC21T: AUTO");
}

}  // namespace
