// The 802D panel's mode keys: what each does to the mode, sub-mode and running flag, what it tells
// the screen and the machining view, and what emergency stop and a run refuse.
#include "controllers/sinumerik802d/core/Panel802DModes.h"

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

// Turns the panel's calls into strings in one list, so a test can compare which calls were made
// and in what order. CurrentPointIndex is a query and leaves no entry.
class RecordingHost : public I802DPanelHost {
public:
    void ResetPages() override { calls.push_back("reset"); }
    void RunStateChanged() override { calls.push_back("1027"); }
    void UpdateStatusIndicators() override { calls.push_back("indicators"); }
    void CompileProgram() override { calls.push_back("compile"); }
    int CurrentPointIndex() const override { return pointIndex; }
    void RedrawMachining() override { calls.push_back("1029"); }
    void AddOutputMessage(const std::string& text) override { calls.push_back("msg " + text); }
    void SendToTeacher(const std::string& text) override { calls.push_back("teacher " + text); }
    void ShowHint(const std::string& text) override { calls.push_back("hint " + text); }

    std::vector<std::string> calls;
    // A value above 0 means the run is past its first point. Setting it to 0 makes SelectAuto
    // compile even without a change flag.
    int pointIndex = 5;
};

using Calls = std::vector<std::string>;

// The modes under test live in process-wide globals, so a test would inherit what the previous one
// left. SetUp therefore puts them all back to JOG with no run before building the panel object.
class PanelModes : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kt-802d-modes-XXXXXX";
        if (mkdtemp(pattern)) m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin");
        // The directory is set before the state object is constructed, and TearDown resets it only
        // after that object is gone.
        SetAppDirectory(m_root + "/bin");
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        // With no axis flag set, SelectAuto has no pending change to compile. Tests that want a
        // compile raise the flags themselves.
        state->SetAllAxisFlags(0);
        g_OperatingMode = C802DPanelModes::kJog;
        g_PreviousOperatingMode = C802DPanelModes::kJog;
        g_SinumerikJogMode = 0;
        g_SinumerikSingleBlock = 0;
        g_RunFlag = 0;
        modes = std::make_unique<C802DPanelModes>(*state, host);
    }
    void TearDown() override {
        // The panel object was built on *state and goes first, so it never outlives the state it
        // was given.
        modes.reset();
        state.reset();
        g_RunFlag = 0;
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }
    // Hands over the recorded calls and leaves the list empty, so an expectation covers only what
    // happened since the previous Take.
    Calls Take() { return std::exchange(host.calls, {}); }

    std::string m_root;
    std::unique_ptr<CStateParams> state;
    RecordingHost host;
    std::unique_ptr<C802DPanelModes> modes;
};

TEST_F(PanelModes, JogAndMdaStopARunAndSwitch) {
    g_RunFlag = 1;
    EXPECT_EQ(modes->SelectMda(), 1);
    EXPECT_EQ(g_RunFlag, 0);
    EXPECT_EQ(g_OperatingMode, C802DPanelModes::kMda);
    EXPECT_EQ(g_PreviousOperatingMode, C802DPanelModes::kJog);
    EXPECT_EQ(Take(), (Calls{"reset", "msg SINUMERIK: MDA", "1027"}));
    // The run flag and the Ref sub-mode are both raised again to show that SelectJog clears them
    // together.
    g_RunFlag = 1;
    g_SinumerikJogMode = 2;
    EXPECT_EQ(modes->SelectJog(), 1);
    EXPECT_EQ(g_RunFlag, 0);
    EXPECT_EQ(g_SinumerikJogMode, 0);
    EXPECT_EQ(Take(), (Calls{"reset", "msg SINUMERIK: Jog", "1027"}));
    EXPECT_EQ(modes->SelectJog(), 1) << "again in JOG: no reset, still told";
    EXPECT_EQ(Take(), (Calls{"msg SINUMERIK: Jog", "1027"}));
}

TEST_F(PanelModes, AutoRefusedDuringARunAndCompilesWhenNeeded) {
    // Unlike JOG and MDA, AUTO does not end a run: it returns 0, keeps the mode and tells the host
    // nothing.
    g_RunFlag = 1;
    EXPECT_EQ(modes->SelectAuto(), 0);
    EXPECT_EQ(g_OperatingMode, C802DPanelModes::kJog);
    EXPECT_EQ(Take(), Calls{});
    g_RunFlag = 0;

    EXPECT_EQ(modes->SelectAuto(), 1) << "no change flag, the run past its first point";
    EXPECT_EQ(Take(), (Calls{"reset", "msg SINUMERIK: Auto", "1027"}));
    // The panel is already in AUTO here, so "reset" is absent from the calls, and the set flags
    // alone cause the compile and the redraw.
    state->SetAllAxisFlags(1);
    EXPECT_EQ(modes->SelectAuto(), 1);
    EXPECT_EQ(Take(), (Calls{"compile", "1029", "msg SINUMERIK: Auto", "1027"}));
    EXPECT_FALSE(state->IsAnyAxisFlagSet()) << "the flags cleared";
    // The flags were cleared by the previous compile, so this one can come only from the point
    // index being 0.
    host.pointIndex = 0;
    EXPECT_EQ(modes->SelectAuto(), 1);
    EXPECT_EQ(Take(), (Calls{"compile", "1029", "msg SINUMERIK: Auto", "1027"}));
}

TEST_F(PanelModes, RefOnlyInJog) {
    g_OperatingMode = C802DPanelModes::kAuto;
    g_RunFlag = 1;
    EXPECT_EQ(modes->SelectRef(), 0);
    EXPECT_EQ(g_RunFlag, 0) << "cleared before the mode is checked";
    EXPECT_EQ(Take(), (Calls{"hint TIPSWITCHJOGFIRST"})) << "a hint, not in the output list";
    g_OperatingMode = C802DPanelModes::kJog;
    g_PreviousOperatingMode = C802DPanelModes::kMda;
    EXPECT_EQ(modes->SelectRef(), 1);
    EXPECT_EQ(g_SinumerikJogMode, 2);
    EXPECT_EQ(g_OperatingMode, C802DPanelModes::kJog);
    EXPECT_EQ(g_PreviousOperatingMode, C802DPanelModes::kMda) << "mode and previous mode stay";
    EXPECT_EQ(Take(), (Calls{"reset", "msg SINUMERIK: Ref", "1027"}));
}

// The run flag must still be 1 after all the keys. SelectRef clears it even when it refuses a
// wrong mode, so this also proves that the emergency stop is tested before anything is changed.
TEST_F(PanelModes, EmergencyStopBlocksEveryKey) {
    state->m_emergencyStop = 1;
    g_RunFlag = 1;
    EXPECT_EQ(modes->SelectJog(), 0);
    EXPECT_EQ(modes->SelectAuto(), 0);
    EXPECT_EQ(modes->SelectMda(), 0);
    EXPECT_EQ(modes->SelectRef(), 0);
    modes->ToggleSingleBlock();
    modes->ToggleRapid();
    EXPECT_EQ(g_RunFlag, 1);
    EXPECT_EQ(g_SinumerikSingleBlock, 0);
    EXPECT_FALSE(modes->RapidJog());
    EXPECT_EQ(Take(), Calls{});
    // The same key works once the stop is released, and toggling single block then ends the run as
    // well.
    state->m_emergencyStop = 0;
    modes->ToggleSingleBlock();
    EXPECT_EQ(g_SinumerikSingleBlock, 1);
    EXPECT_EQ(g_RunFlag, 0);
    EXPECT_EQ(Take(), (Calls{"1027", "indicators"}));
}

// Lamps are listed only where ModeLamps reports a change. VAR and the single block texts have none
// of their own, and MDA ignores the sub-mode, which the row {3, 2, 0} shows.
TEST_F(PanelModes, TextsLampsAndTheClassroom) {
    struct {
        int mode, subMode, singleBlock;
        const char* text;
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
        EXPECT_EQ(C802DPanelModes::ModeText(c.mode, c.subMode, c.singleBlock), c.text) << c.mode << "/" << c.subMode;
        std::array<bool, 4> lamps{};
        EXPECT_EQ(C802DPanelModes::ModeLamps(c.mode, c.subMode, lamps), c.lampsChange) << c.mode << "/" << c.subMode;
        // After a false return the array has no agreed content, so it is not compared.
        if (c.lampsChange) EXPECT_EQ(lamps, c.lamps) << c.mode << "/" << c.subMode;
    }
    // With run mode 1 the text goes to the teacher first and then to the local output list.
    state->m_runMode = 1;
    modes->ShowModeText(C802DPanelModes::kAuto);
    EXPECT_EQ(Take(), (Calls{"teacher SINUMERIK: Auto", "msg SINUMERIK: Auto"}));
}

}  // namespace
