// The spindle, coolant and override keys of the machine control panel with their lamps, and the
// over-travel reports and position refresh of the panel.
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/tests/PanelDataFolder.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"
#include "ui/LedButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the panel through its key commands and direct calls, then reads the result back from
// three places: the shared CStateParams object, the process-wide globals and the lamps. SetUp
// builds the state and a powered, enabled panel for each test, and TearDown undoes both. Message
// boxes go to a recording sink, so a test can count them without anyone closing a dialog. The
// tests are mostly tables of start value, key or code, and expected result, and several set a
// value by hand first so that an unchanged result means something.
class SpindleAndOverrideKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // Each text is set to its own key, so a test can name the expected message by its key
        // whatever the real wording is.
        g_LangMain.SetValue("CTRLPANEL", "SWITCHJOGMODE", "SWITCHJOGMODE");
        for (const char* key : {"TIPMACHINEXPLUSOVERLIMIT", "TIPMACHINEYPLUSOVERLIMIT", "TIPMACHINEZPLUSOVERLIMIT",
                                "TIPMACHINEXMINSOVERLIMIT", "TIPMACHINEYMINSOVERLIMIT", "TIPMACHINEZMINSOVERLIMIT"})
            g_LangMain.SetValue("802CDLG", key, key);
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        panel = std::make_unique<CSIEMENS802SCRTDlg>();
        panel->Create();
        // The spindle keys, the coolant key and the real spindle output all allowed.
        for (auto [key, value] : {std::pair{"14512[4]", "00000111"}, {"14512[6]", "00000000"}, {"14512[11]", "00001001"},
                                  {"14512[1]", "00000010"}, {"14512[16]", "00000100"}, {"14512[2]", "10000000"}})
            ASSERT_TRUE(panel->WriteMachineData("COMMDATA", key, value)) << key;
        ASSERT_TRUE(panel->WriteMachineData("AXISSPDATA", "30130[0]", "1"));
        panel->PowerOn();
        // The spindle keys and the plus key of the spindle override act only with this enable, so
        // tests that need it off clear it themselves.
        state->m_machineEnable = 1;
        // Emptied last, so that messages from creating and powering the panel are not counted by a
        // test.
        g_OutputMessages.Clear();
    }
    // The panel goes before the state it worked with, the reverse of SetUp. The globals outlive
    // the fixture, so a mode or spindle state left here would leak into the next test.
    void TearDown() override {
        panel.reset();
        state.reset();
        g_LangMain.Reset();
        g_OperatingMode = g_PreviousOperatingMode = 0;
        g_SinumerikJogMode = 0;
        g_SpindleState = 0;
        g_OutputMessages.Clear();
    }
    void Press(int id) { panel->OnKeyCommand(id); }
    // The cast is unchecked, so the id must belong to a CLedButton. The result is 0 for lit and 1
    // for dark.
    int Lamp(int id) { return static_cast<CLedButton*>(panel->Control(id))->State(); }
    std::vector<std::string> Reported() {
        std::vector<std::string> texts;
        for (const CEkcncError& m : g_OutputMessages.Snapshot()) texts.push_back(m.GetText());
        return texts;
    }

    PanelDataFolder folder;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802SCRTDlg> panel;
    kt::RecordingMessageBoxSink boxes;
    // Holds a pointer to boxes, so it must stay declared after it: members are destroyed in
    // reverse order and the sink goes first.
    kt::ScopedMessageBoxSink boxSink{&boxes};
};

// The override is a factor moved in steps of 0.05 between 0 and 1.2. Plus is lit above 1.0, minus
// below it, and both are dark at exactly 1.0. A value off the steps, such as 0.33, stays as it is.
// The feed is the product with the programmed feed: 200 at 0.95 gives 190.
TEST_F(SpindleAndOverrideKeys, FeedOverrideStepsWithItsLampsAndTheActualFeed) {
    struct Case {
        double from;
        int key;  // 6961 +, 6963 -, 6962 100 %
        double to;
        int plusLamp, minusLamp;  // 0 lit, 1 dark
    };
    const Case cases[] = {
        {1.0, 6963, 0.95, 1, 0}, {0.0, 6963, 0.0, 1, 0}, {1.2, 6961, 1.2, 0, 1},
        {0.95, 6961, 1.0, 1, 1}, {0.5, 6962, 1.0, 1, 1}, {0.33, 6961, 0.33, 1, 0},
    };
    state->m_programmedFeed = 200.0f;
    for (const Case& c : cases) {
        state->m_feedOverride = c.from;
        Press(c.key);
        EXPECT_NEAR(state->m_feedOverride.load(), c.to, 1e-9) << c.from << " " << c.key;
        EXPECT_EQ(Lamp(6961), c.plusLamp) << c.from << " " << c.key;
        EXPECT_EQ(Lamp(6963), c.minusLamp) << c.from << " " << c.key;
        EXPECT_EQ(panel->m_nActualFeed, int(200.0 * c.to)) << c.from;
    }
    // A product between 0 and 1 feeds at 1.
    state->m_programmedFeed = 10.0f;
    // 10 times 0.02 is 0.2, which truncation alone would turn into 0.
    state->m_feedOverride = 0.02;
    Press(6963);
    EXPECT_EQ(panel->m_nActualFeed, 1);
    // Off, the keys do nothing.
    panel->PowerOff();
    state->m_feedOverride = 1.0;
    Press(6961);
    EXPECT_NEAR(state->m_feedOverride.load(), 1.0, 1e-9);
}

// This override is a whole percentage, unlike the feed's factor, and moves by 5: 95 becomes 100,
// while 120 and 50 hold at their ends. The lamps compare the new value with 100.
TEST_F(SpindleAndOverrideKeys, SpindleOverrideStaysWithin50And120) {
    struct Case {
        int from, key, to, plusLamp, minusLamp;
    };
    const Case cases[] = {
        {95, 6964, 100, 1, 1}, {120, 6964, 120, 0, 1}, {50, 6966, 50, 1, 0},
        {100, 6966, 95, 1, 0}, {110, 6965, 100, 1, 1}, {100, 6964, 105, 0, 1},
    };
    for (const Case& c : cases) {
        state->m_spindleOverride = c.from;
        Press(c.key);
        EXPECT_EQ(state->m_spindleOverride.load(), c.to) << c.from << " " << c.key;
        EXPECT_EQ(Lamp(6964), c.plusLamp) << c.from << " " << c.key;
        EXPECT_EQ(Lamp(6966), c.minusLamp) << c.from << " " << c.key;
    }
    // Plus and minus need the machine enable; 100 % only the power.
    state->m_machineEnable = 0;
    // 80 lies well inside the range, so an unchanged value shows the key was refused and not held
    // by a limit.
    state->m_spindleOverride = 80;
    Press(6964);
    EXPECT_EQ(state->m_spindleOverride.load(), 80);
    Press(6965);
    EXPECT_EQ(state->m_spindleOverride.load(), 100);
}

TEST_F(SpindleAndOverrideKeys, SpindleKeysTurnOnlyInJogUnlessTheProgramAsks) {
    // A speed must be programmed first, since a key turns nothing at speed 0.
    state->m_programmedSpeed = 500.0f;
    g_OperatingMode = 0;
    Press(6875);
    EXPECT_EQ(g_SpindleState.load(), 1);
    Press(6862);
    EXPECT_EQ(g_SpindleState.load(), 0);
    Press(6876);
    EXPECT_EQ(g_SpindleState.load(), 2);
    EXPECT_TRUE(Reported().empty());

    // In Auto a key warns once, with a box, and the spindle stops.
    g_OperatingMode = 1;
    // The spindle still runs in state 2 from the last Jog key, so reading 0 proves a real stop.
    Press(6875);
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_EQ(Reported(), std::vector<std::string>{"SWITCHJOGMODE"});
    // The boxes are not cleared in this test, so one box also means the Jog presses showed none.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    // The program's M03 and M05 pass in any mode.
    g_OutputMessages.Clear();
    panel->SpindleCwFromProgram();
    EXPECT_EQ(g_SpindleState.load(), 1);
    panel->SpindleStopFromProgram();
    EXPECT_EQ(g_SpindleState.load(), 0);
    EXPECT_TRUE(Reported().empty());

    // Without S the key turns nothing; without the enable it stops the spindle.
    g_OperatingMode = 0;
    state->m_programmedSpeed = 0.0f;
    Press(6875);
    EXPECT_EQ(g_SpindleState.load(), 0);
    state->m_programmedSpeed = 500.0f;
    // Set running by hand, with the speed restored, so that only the missing enable can explain
    // the stop.
    g_SpindleState = 2;
    state->m_machineEnable = 0;
    Press(6875);
    EXPECT_EQ(g_SpindleState.load(), 0);
}

TEST_F(SpindleAndOverrideKeys, K6TogglesTheCoolantAndItsLamp) {
    Press(6945);
    EXPECT_EQ(state->m_lastCoolantCode.load(), 8);
    EXPECT_EQ(state->m_coolantOn.load(), 1);
    EXPECT_EQ(panel->LampKey(6)->State(), 0);
    Press(6945);
    EXPECT_EQ(state->m_lastCoolantCode.load(), 9);
    EXPECT_EQ(state->m_coolantOn.load(), 0);
    EXPECT_EQ(panel->LampKey(6)->State(), 1);
    // Not under the emergency stop.
    state->m_emergencyStop = 1;
    // The last code is 9, so a press that worked would have made it 8.
    Press(6945);
    EXPECT_EQ(state->m_lastCoolantCode.load(), 9);
}

// The flag that is reported need not be the one just raised. With flag 1 already set, code 7
// reports X minus; with flag 7 set, code 5 reports Y plus. Either way there is one message, one
// box and one pane text.
TEST_F(SpindleAndOverrideKeys, OverTravelReportsTheFirstFlagInItsOrder) {
    struct Case {
        std::vector<int> set;  // flags set before
        int code;
        const char* text;
    };
    const Case cases[] = {
        {{}, 2, "TIPMACHINEXPLUSOVERLIMIT"}, {{}, 4, "TIPMACHINEYMINSOVERLIMIT"}, {{}, 8, "TIPMACHINEZPLUSOVERLIMIT"},
        {{1}, 7, "TIPMACHINEXMINSOVERLIMIT"}, {{7}, 5, "TIPMACHINEYPLUSOVERLIMIT"},
    };
    std::vector<std::string> order;
    CSIEMENS802SCRTDlg::SetStatusPaneSink([&order](int pane, const std::string& text) {
        if (pane == 2) order.push_back("pane " + text);
    });
    for (const Case& c : cases) {
        panel->m_bOverTravel = {};
        for (int flag : c.set) panel->m_bOverTravel[size_t(flag)] = 1;
        g_OutputMessages.Clear();
        boxes.Clear();
        order.clear();
        panel->ReportOverTravel(c.code, 1);
        EXPECT_EQ(panel->m_bOverTravel[size_t(c.code)], 1);
        EXPECT_EQ(Reported(), std::vector<std::string>{c.text}) << c.code;
        ASSERT_EQ(boxes.Shown().size(), 1u) << c.code;
        EXPECT_EQ(order, std::vector<std::string>{std::string("pane ") + c.text}) << c.code;
    }
    CSIEMENS802SCRTDlg::SetStatusPaneSink(nullptr);
    // Codes of the reference cams set nothing.
    panel->m_bOverTravel = {};
    panel->ReportOverTravel(3, 1);
    EXPECT_EQ(panel->m_bOverTravel[3], 0);
}

// Flags and directions share one numbering: 1 and 2 are X minus and plus, 4 and 5 Y, 7 and 8 Z.
// Motion stops only when the held direction's own flag is set, so with flag 1 direction 2 may
// leave the limit while direction 1 stops. A direction of -1 means no key is held.
TEST_F(SpindleAndOverrideKeys, AJogAwayFromItsOverTravelIsAllowedOnEveryAxis) {
    // The counters after power on.
    for (int axis = 0; axis < 3; ++axis) ASSERT_EQ(panel->m_nOverTravelCount[size_t(axis)], 0);
    struct Case {
        int overTravel;  // flag set
        int direction;   // the held key's limit index
        int stops;
    };
    const Case cases[] = {
        {1, 2, 0}, {1, 1, 1}, {4, 5, 0}, {4, 4, 1}, {8, 7, 0}, {8, 8, 1}, {-1, 2, 0}, {-1, -1, 0},
    };
    for (const Case& c : cases) {
        panel->m_bOverTravel = {};
        // -1 stands for no flag and must not reach the index, where the cast would make it a huge
        // number.
        if (c.overTravel >= 0) panel->m_bOverTravel[size_t(c.overTravel)] = 1;
        panel->m_nJogDirection = c.direction;
        EXPECT_EQ(panel->UpdateAxisPositions(), c.stops) << c.overTravel << " " << c.direction;
    }
    // The limit switch itself stops the motion.
    panel->m_bOverTravel = {};
    // All flags were just cleared, so the stop can come only from this switch, which has the same
    // index as the direction.
    panel->m_bLabSwitch[5] = 1;
    panel->m_nJogDirection = 5;
    EXPECT_EQ(panel->UpdateAxisPositions(), 1);
}

}  // namespace
