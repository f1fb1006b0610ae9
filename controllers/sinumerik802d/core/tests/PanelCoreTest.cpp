// The 802D panel's mode keys: what each does to the mode, sub-mode and running flag, what it tells
// the screen and the machining view, and what emergency stop and a run refuse.
#include "controllers/sinumerik802d/core/Panel802DCore.h"

#include "common/AppGlobals.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns what the panel tells its surroundings into strings in one list, so the tests can check the
// order of the notifications as well as their content. A key method reads and changes the global
// mode and run flags and the shared state, then calls this host. Answers travel the other way
// through the conditions, the point index and the start result, which a test sets before it
// presses the key. The fixture builds the state before the panel that refers to it, and Take
// empties the list between steps.
class RecordingHost : public I802DPanelHost {
public:
    void ResetPages() override { calls.push_back("reset"); }
    // Appears in the expectations as 1027, just as RedrawMachining appears as 1029.
    void RunStateChanged() override { calls.push_back("1027"); }
    void UpdateStatusIndicators() override { calls.push_back("indicators"); }
    void CompileProgram() override { calls.push_back("compile"); }
    // A query, so it leaves no entry in the list. The default 5 lets SelectAuto skip compiling; a
    // test sets 0 to force it.
    int CurrentPointIndex() const override { return pointIndex; }
    void RedrawMachining() override { calls.push_back("1029"); }
    void AddOutputMessage(const std::string& text) override { calls.push_back("msg " + text); }
    void SendToTeacher(const std::string& text) override { calls.push_back("teacher " + text); }
    void ShowHint(const std::string& text) override { calls.push_back("hint " + text); }
    void Report(const std::string& text, int kind, int level) override {
        calls.push_back("report " + text + " " + std::to_string(kind) + "/" + std::to_string(level));
    }
    void SetRunState(const std::string& text, int state) override {
        calls.push_back("runstate " + text + " " + std::to_string(state));
    }
    void ResetMdaCursor() override { calls.push_back("mda cursor"); }
    void MarkProgramStart() override { calls.push_back("first line"); }
    void ShowEmergencyStop(bool pressed) override { calls.push_back(pressed ? "estop pressed" : "estop released"); }
    void StopSpindleAndReset() override { calls.push_back("stop spindle"); }
    void JogAxis(int axis, int distance) override {
        calls.push_back("jog " + std::to_string(axis) + " " + std::to_string(distance));
    }
    void ReturnReference(int axis) override { calls.push_back("ref " + std::to_string(axis)); }
    void ReloadProgramBuffer() override { calls.push_back("reload"); }
    Cycle802DConditions CycleConditions() const override { return conditions; }
    void RunMdaText() override { calls.push_back("mda run"); }
    // The flag is read at the moment of the call, so "start (running)" proves that the panel
    // raised it before asking for the run. A negative start point adds nothing to the text, while
    // 42 adds " at 42".
    bool StartRun(int startPoint) override {
        calls.push_back(std::string(g_RunFlag ? "start (running)" : "start") +
                        (startPoint >= 0 ? " at " + std::to_string(startPoint) : ""));
        return runStarts;
    }
    // Reaches JogAxis multiplied by 1000, so a plain jog of 0.5 is recorded as 500.
    double JogDistance() const override { return 0.5; }
    // A fixed answer keeps the results the same from run to run.
    int Random() override { return 0; }

    // Read by CycleStart: the tests mark three axes as referenced, then open the door to get a
    // refusal.
    Cycle802DConditions conditions;
    bool runStarts = true;

    std::vector<std::string> calls;
    int pointIndex = 5;
};

using Calls = std::vector<std::string>;

class PanelCore : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the unique name into it in place.
        char pattern[] = "/tmp/kt-802d-panel-XXXXXX";
        if (mkdtemp(pattern)) m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin");
        // Set before the state is created, so that paths built from the application directory
        // point into the temporary tree.
        SetAppDirectory(m_root + "/bin");
        state = std::make_unique<CStateParams>();
        // A pressed emergency stop would make the keys below do nothing, and a set axis flag would
        // make SelectAuto compile.
        state->m_emergencyStop = 0;
        state->SetAllAxisFlags(0);
        g_OperatingMode = C802DPanelCore::kJog;
        g_PreviousOperatingMode = C802DPanelCore::kJog;
        g_SinumerikJogMode = 0;
        g_SinumerikSingleBlock = 0;
        g_RunFlag = 0;
        // Built last, since it works on the same state and host that the tests change afterwards.
        panel = std::make_unique<C802DPanelCore>(*state, host);
    }
    void TearDown() override {
        // The panel goes before the state it refers to, and the temporary tree goes after both.
        panel.reset();
        state.reset();
        g_RunFlag = 0;
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }
    Calls Take() { return std::exchange(host.calls, {}); }

    std::string m_root;
    std::unique_ptr<CStateParams> state;
    RecordingHost host;
    std::unique_ptr<C802DPanelCore> panel;
};

// The page reset is sent when the mode or sub-mode changes. Going from MDA to JOG sends it, a
// second JOG key does not, but the message and 1027 come each time.
TEST_F(PanelCore, JogAndMdaStopARunAndSwitch) {
    g_RunFlag = 1;
    EXPECT_EQ(panel->SelectMda(), 1);
    EXPECT_EQ(g_RunFlag, 0);
    EXPECT_EQ(g_OperatingMode, C802DPanelCore::kMda);
    EXPECT_EQ(g_PreviousOperatingMode, C802DPanelCore::kJog);
    EXPECT_EQ(Take(), (Calls{"reset", "msg SINUMERIK: MDA", "1027"}));
    g_RunFlag = 1;
    // Sub-mode 2 is Ref; the JOG key has to take it back to 0.
    g_SinumerikJogMode = 2;
    EXPECT_EQ(panel->SelectJog(), 1);
    EXPECT_EQ(g_RunFlag, 0);
    EXPECT_EQ(g_SinumerikJogMode, 0);
    EXPECT_EQ(Take(), (Calls{"reset", "msg SINUMERIK: Jog", "1027"}));
    EXPECT_EQ(panel->SelectJog(), 1) << "again in JOG: no reset, still told";
    EXPECT_EQ(Take(), (Calls{"msg SINUMERIK: Jog", "1027"}));
}

// JOG and MDA end a run, but AUTO is refused during one and leaves both the mode and the list
// untouched.
TEST_F(PanelCore, AutoRefusedDuringARunAndCompilesWhenNeeded) {
    g_RunFlag = 1;
    EXPECT_EQ(panel->SelectAuto(), 0);
    EXPECT_EQ(g_OperatingMode, C802DPanelCore::kJog);
    EXPECT_EQ(Take(), Calls{});
    g_RunFlag = 0;

    EXPECT_EQ(panel->SelectAuto(), 1) << "no change flag, the run past its first point";
    EXPECT_EQ(Take(), (Calls{"reset", "msg SINUMERIK: Auto", "1027"}));
    // Either a set axis flag or a point index of 0 makes AUTO compile. The compile and the redraw
    // come before the message, and no page reset follows because the mode was AUTO already.
    state->SetAllAxisFlags(1);
    EXPECT_EQ(panel->SelectAuto(), 1);
    EXPECT_EQ(Take(), (Calls{"compile", "1029", "msg SINUMERIK: Auto", "1027"}));
    EXPECT_FALSE(state->IsAnyAxisFlagSet()) << "the flags cleared";
    // The flags were cleared by the compile before, so this one is caused by the index alone.
    host.pointIndex = 0;
    EXPECT_EQ(panel->SelectAuto(), 1);
    EXPECT_EQ(Take(), (Calls{"compile", "1029", "msg SINUMERIK: Auto", "1027"}));
}

TEST_F(PanelCore, RefOnlyInJog) {
    g_OperatingMode = C802DPanelCore::kAuto;
    g_RunFlag = 1;
    EXPECT_EQ(panel->SelectRef(), 0);
    EXPECT_EQ(g_RunFlag, 0) << "cleared before the mode is checked";
    EXPECT_EQ(Take(), (Calls{"hint TIPSWITCHJOGFIRST"})) << "a hint, not in the output list";
    g_OperatingMode = C802DPanelCore::kJog;
    // Differs from the current mode, so an overwritten previous mode would show.
    g_PreviousOperatingMode = C802DPanelCore::kMda;
    EXPECT_EQ(panel->SelectRef(), 1);
    EXPECT_EQ(g_SinumerikJogMode, 2);
    EXPECT_EQ(g_OperatingMode, C802DPanelCore::kJog);
    EXPECT_EQ(g_PreviousOperatingMode, C802DPanelCore::kMda) << "mode and previous mode stay";
    EXPECT_EQ(Take(), (Calls{"reset", "msg SINUMERIK: Ref", "1027"}));
}

// The stop is checked before anything else is changed, so the running flag stays 1. That differs
// from Ref in the wrong mode, which clears it first.
TEST_F(PanelCore, EmergencyStopBlocksEveryKey) {
    state->m_emergencyStop = 1;
    g_RunFlag = 1;
    EXPECT_EQ(panel->SelectJog(), 0);
    EXPECT_EQ(panel->SelectAuto(), 0);
    EXPECT_EQ(panel->SelectMda(), 0);
    EXPECT_EQ(panel->SelectRef(), 0);
    panel->ToggleSingleBlock();
    panel->ToggleRapid();
    EXPECT_EQ(g_RunFlag, 1);
    EXPECT_EQ(g_SinumerikSingleBlock, 0);
    // ToggleRapid was refused too, so rapid is still off.
    EXPECT_FALSE(panel->RapidJog());
    EXPECT_EQ(Take(), Calls{});
    state->m_emergencyStop = 0;
    // With the stop released the same key works, and switching single block also ends the run.
    panel->ToggleSingleBlock();
    EXPECT_EQ(g_SinumerikSingleBlock, 1);
    EXPECT_EQ(g_RunFlag, 0);
    EXPECT_EQ(Take(), (Calls{"1027", "indicators"}));
}

// The sub-mode counts in JOG alone: mode 3 with sub-mode 2 is still MDA. Ref lights its own lamp
// and the JOG lamp together. Mode 2 stands for the single block message, whose text follows the
// third value, and it leaves the lamps as they are.
TEST_F(PanelCore, TextsLampsAndTheClassroom) {
    struct {
        int mode, subMode, singleBlock;
        const char* text;
        // When false, ModeLamps returns false and the array is not compared.
        bool lampsChange;
        std::array<bool, 4> lamps;  // AUTO, MDA, JOG, REF
    } cases[] = {
        {0, 0, 0, "SINUMERIK: Jog", true, {false, false, true, false}},
        {0, 1, 0, "SINUMERIK: VAR", false, {}},
        {0, 2, 0, "SINUMERIK: Ref", true, {false, false, true, true}},
        {1, 0, 0, "SINUMERIK: Auto", true, {true, false, false, false}},
        {2, 0, 1, "SINUMERIK:Single Block-On", false, {}},
        {2, 0, 0, "SINUMERIK:Single Block-Off", false, {}},
        {3, 2, 0, "SINUMERIK: MDA", true, {false, true, false, false}},
        {7, 0, 0, "", false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(C802DPanelCore::ModeText(c.mode, c.subMode, c.singleBlock), c.text) << c.mode << "/" << c.subMode;
        std::array<bool, 4> lamps{};
        EXPECT_EQ(C802DPanelCore::ModeLamps(c.mode, c.subMode, lamps), c.lampsChange) << c.mode << "/" << c.subMode;
        if (c.lampsChange) {
            EXPECT_EQ(lamps, c.lamps) << c.mode << "/" << c.subMode;
        }
    }
    // With this set to 1 the text goes to the teacher first and then to the output list. The mode
    // tests above leave it alone and expect the message only.
    state->m_runMode = 1;
    panel->ShowModeText(C802DPanelCore::kAuto);
    EXPECT_EQ(Take(), (Calls{"teacher SINUMERIK: Auto", "msg SINUMERIK: Auto"}));
}

// The running flag goes up before the run is asked for and comes down again if the host answers
// false. A wrong mode is refused before 1027 is sent, an open door after it.
TEST_F(PanelCore, CycleStartRunsOrRefusesAndNeverLeavesTheFlagWithoutARun) {
    host.conditions.referenced = {1, 1, 1};
    g_OperatingMode = C802DPanelCore::kJog;
    EXPECT_EQ(panel->CycleStart(), 0);
    EXPECT_EQ(Take(), (Calls{"report SWITCHAUTOMDAMODE 1/2"}));
    g_OperatingMode = C802DPanelCore::kMda;
    EXPECT_EQ(panel->CycleStart(), 1);
    EXPECT_EQ(Take(), (Calls{"1027", "mda run"})) << "MDA runs the editor's text, no program run";
    EXPECT_EQ(g_RunFlag, 0);
    g_OperatingMode = C802DPanelCore::kAuto;
    EXPECT_EQ(panel->CycleStart(), 1);
    EXPECT_EQ(Take(), (Calls{"1027", "start (running)"}));
    EXPECT_EQ(g_RunFlag, 1);
    // The flag is still 1 from the start above, and that alone refuses the key.
    EXPECT_EQ(panel->CycleStart(), 0) << "running";
    g_RunFlag = 0;
    host.runStarts = false;
    EXPECT_EQ(panel->CycleStart(), 0);
    EXPECT_EQ(g_RunFlag, 0) << "no run, no running flag";
    // Drops the calls of the two refused starts, so that the door check begins with an empty list.
    Take();
    host.conditions.doorOpen = true;
    EXPECT_EQ(panel->CycleStart(), 0);
    EXPECT_EQ(Take(), (Calls{"1027", "report CLOSEDOOR 0/0"}));
}

// A block search's find is where the next run starts; a start that did not happen keeps the request.
TEST_F(PanelCore, CycleStartStartsAtTheBlockSearchPointAndUsesTheRequestUp) {
    host.conditions.referenced = {1, 1, 1};
    g_OperatingMode = C802DPanelCore::kAuto;
    state->m_blockSearch = 1;
    state->m_foundPoint = 42;
    // The point is handed over even though the start fails, and the request must stay at 1 for the
    // next attempt.
    host.runStarts = false;
    EXPECT_EQ(panel->CycleStart(), 0);
    EXPECT_EQ(state->m_blockSearch.load(), 1);
    host.runStarts = true;
    EXPECT_EQ(panel->CycleStart(), 1);
    // Two equal pairs: the failed start and the successful one both ask for point 42.
    EXPECT_EQ(Take(), (Calls{"1027", "start (running) at 42", "1027", "start (running) at 42"}));
    EXPECT_EQ(state->m_blockSearch.load(), 0);
    // Cleared because CycleStart refuses while a run is on; the request is already used up, so
    // this start passes no point.
    g_RunFlag = 0;
    EXPECT_EQ(panel->CycleStart(), 1);
    EXPECT_EQ(Take(), (Calls{"1027", "start (running)"})) << "the next start goes on where the run stands";
}

// The first argument is the key, the second the selected axis, which key 7 uses: with 1 it moves
// Y. Key 3 moves Y whatever is selected.
TEST_F(PanelCore, JogKeys) {
    panel->OnJogKey(3, 0);  // Y+
    EXPECT_EQ(Take(), (Calls{"jog 1 500"}));
    // Rapid stays on for the rest of the test, so the later jog is 5000 as well.
    panel->ToggleRapid();
    panel->OnJogKey(0, 0);  // X-
    EXPECT_EQ(Take(), (Calls{"jog 0 -5000"}));
    // In this sub-mode key 3 starts the reference return of Y instead of a jog, while key 7 still
    // jogs.
    g_SinumerikJogMode = C802DPanelCore::kJogReference;
    panel->OnJogKey(3, 0);
    panel->OnJogKey(7, 1);  // selected axis - (Y) moves in Ref
    EXPECT_EQ(Take(), (Calls{"ref 1", "jog 1 -5000"})) << "the mark comes with the return's end";
    g_OperatingMode = C802DPanelCore::kAuto;
    // The third argument is true for the first press and false for repeats. Outside JOG only the
    // first one reports.
    panel->OnJogKey(1, 0, true);
    panel->OnJogKey(1, 0, false);
    panel->OnJogKey(1, 0, false);
    EXPECT_EQ(Take(), (Calls{"report SWITCHJOGHNDMODE 0/0"})) << "once a press, not at every repeat";
    state->m_emergencyStop = 1;
    g_OperatingMode = C802DPanelCore::kJog;
    panel->OnJogKey(1, 0);
    EXPECT_EQ(Take(), Calls{});
}

// The first press clears the run and the coolant, and the last coolant code goes from 8 to 9. The
// second press compiles before it tells the screen that the stop is released.
TEST_F(PanelCore, EmergencyStopTwiceRecompiles) {
    state->m_coolantOn = 1;
    state->m_lastCoolantCode = 8;
    g_RunFlag = 1;
    panel->ToggleEmergencyStop();
    EXPECT_EQ(state->m_emergencyStop, 1);
    EXPECT_EQ(g_RunFlag, 0);
    EXPECT_EQ(state->m_coolantOn, 0);
    EXPECT_EQ(state->m_lastCoolantCode, 9);
    EXPECT_EQ(Take(), (Calls{"stop spindle", "estop pressed", "1029"}));
    panel->ToggleEmergencyStop();
    EXPECT_EQ(state->m_emergencyStop, 0);
    EXPECT_EQ(Take(), (Calls{"compile", "estop released", "1029"}));
}

// Reset does nothing until the power is on. During a run it only asks the run to stop, moves the
// MDA cursor and redraws; the full reset needs a second press with no run on.
TEST_F(PanelCore, ResetWhileRunningAndIdle) {
    panel->PanelReset();
    EXPECT_EQ(Take(), Calls{}) << "the controller is off";
    state->SetPowerOn(1);
    g_RunFlag = 1;
    panel->PanelReset();
    EXPECT_EQ(g_RunFlag, 0);
    EXPECT_EQ(state->m_resetRequest, 1) << "the run stops";
    EXPECT_EQ(Take(), (Calls{"mda cursor", "1029"}));
    // Set up so that the idle reset has something to clear; the reset request of the press before
    // is still 1 as well.
    state->SetAllAxisFlags(1);
    state->m_blockSearch = 1;
    panel->PanelReset();
    // The buffer is reloaded before the compile, so the compile works on the reloaded program. The
    // last two calls are the same as in the reset during a run.
    EXPECT_EQ(Take(), (Calls{"reload", "compile", "reset", "first line", "runstate MODERESET 2", "mda cursor", "1029"}));
    EXPECT_FALSE(state->IsAnyAxisFlagSet());
    EXPECT_EQ(state->m_blockSearch, 0);
    EXPECT_EQ(state->m_resetRequest, 0);
}

}  // namespace
