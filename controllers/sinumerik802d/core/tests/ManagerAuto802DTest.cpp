// The 802D AUTOMATIC menu of the POSITION area without its windows: labels and highlights per
// state, the soft keys over states and shared flags, the keys of the block search and its search,
// and which windows each state shows.
#include "controllers/sinumerik802d/core/Manager802DAUTO.h"
#include "controllers/sinumerik802d/core/tests/FakePositionWindows.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the menu object against a fake that keeps what it is told, so a test can put the menu in
// a state, press a key or refresh, and read back the result. Actions arrive as strings in the
// fake's call list, while labels, highlights, views and shown windows stay in its arrays until
// overwritten. The menu also reads and writes the shared state and two process-wide globals, which
// the fixture sets around each test. Most tests walk a table on one menu object, so values left by
// one row are still there for the next unless the loop presets them.
class ManagerAuto802D : public ::testing::Test {
protected:
    // Mode 1 is the AUTOMATIC mode that ShowWindows checks for. The options are cleared here so
    // that the expected highlights of 0 do not depend on what the state starts with.
    void SetUp() override {
        g_SinumerikSingleBlock = 0;
        g_OperatingMode = 1;
        for (auto& option : state.m_programOptions) option = 0;
    }
    // The globals outlive the fixture, so they go back to 0 for the tests that follow in the same
    // process.
    void TearDown() override {
        g_SinumerikSingleBlock = 0;
        g_OperatingMode = 0;
    }
    // Hands over the recorded calls and leaves the list empty, so an expectation sees just the
    // calls made since the last Take.
    std::vector<std::string> Take() { return std::exchange(w.calls, {}); }

    FakeWindows w;
    CStateParams state;
    // Declared after the fake and the state because members are built in that order and the menu
    // is constructed from both.
    C802DManagerAUTO m{w, state};
};

// hOn counts the horizontal keys from 1, so 4 marks ITEMPRGCTRL at index 3 of the row, and 0 marks
// none. State 6 keeps 5, the block search key, because its search was opened from state 2.
TEST_F(ManagerAuto802D, EachStateWritesItsLabelsAndHighlights) {
    using A = std::array<std::string, 8>;
    const A horizontal{"", "", "", "ITEMPRGCTRL", "ITEMBLKSEARCH", "", "ITEMSIMU", "ITEMPRGMODIFY"};
    struct Case {
        int state;
        A vertical;
        int hOn;
    } cases[] = {
        {0, {"ITEMGFUN", "ITEMAUXFUN", "", "ITEMAXISFEED", "", "", "MCS/WCS\nITEMREL", "ITEMEXPRG"}, 0},
        {1, {"ITEMPRGTEST", "ITEMDRYRUNFEED", "ITEMCONSTOP", "ITEMSKIP", "ITEMSBK", "ITEMROV", "", "  <<\nITEMBACK"}, 4},
        {2, {"ITEMCALCONTOUR", "ITEMSTARTSEARCH", "ITEMWITHOUTCAL", "ITEMSEARCHBREAK", "ITEMSEARCH", "", "", "  <<\nITEMBACK"}, 5},
        {4, {"", "", "", "", "", "", "", "  <<\nITEMBACK"}, 8},
        {5, {"", "", "", "", "", "ITEMRELTRUEVALUE", "ITEMWCS", "ITEMMCS"}, -1},  // horizontal unchanged
        {6, {"", "", "", "", "", "", "  \xA1\xC1\nITEMBREAK", "  \xA1\xCC\nITEMCONFIRM"}, 5},
    };
    for (const Case& c : cases) {
        // Both presets are values the refresh has to replace, so a result left by the previous row
        // cannot pass. State 5 is the exception: its expected -1 shows that the horizontal
        // highlight is not written there.
        w.hOn = -1;
        w.vOn.fill(1);
        m.m_menuState = c.state;
        m.UpdateLabels();
        EXPECT_EQ(w.h, horizontal) << c.state;
        EXPECT_EQ(w.v, c.vertical) << c.state;
        EXPECT_EQ(w.hOn, c.hOn) << c.state;
        EXPECT_EQ(w.vOn, (std::array<int, 8>{})) << c.state;
    }
    // A state without labels writes the horizontal row alone.
    w.v.fill("kept");
    m.m_menuState = 3;
    m.UpdateLabels();
    EXPECT_EQ(w.v[0], "kept");
    EXPECT_EQ(w.h[3], "ITEMPRGCTRL");
}

// A highlight index is the key number less one: the G function view lights key 1 and the axis
// feeds key 4.
TEST_F(ManagerAuto802D, HighlightsFollowTheViewsAndTheProgramControlFlags) {
    w.views[W::kGFunctions] = 1;
    w.views[W::kAxisFeeds] = 1;
    m.UpdateLabels();
    EXPECT_EQ(w.vOn, (std::array<int, 8>{1, 0, 0, 1, 0, 0, 0, 0}));
    state.m_programOptions[CStateParams::OPT_PRT] = 1;
    state.m_programOptions[CStateParams::OPT_ROV] = 1;
    g_SinumerikSingleBlock = 1;
    m.m_menuState = 1;
    m.UpdateLabels();
    // The two views are still open here, yet index 3 is 0, since in state 1 key 4 shows the skip
    // option instead. Index 4 comes from the single block global, the others from the program
    // options.
    EXPECT_EQ(w.vOn, (std::array<int, 8>{1, 0, 0, 0, 1, 1, 0, 0}));
}

// State 2 has two keys with the same call: key 2 starts the search and returns to the main menu,
// key 3 starts it and stays. Key 5 opens state 6, and both ways out of it lead back to state 2.
TEST_F(ManagerAuto802D, SoftKeysMoveTheStatesAndSwitchTheirValues) {
    struct Case {
        int state, key;  // key > 0 vertical, < 0 horizontal
        int wantState;
        // Compared exactly, so an empty list demands that the key made no recorded call.
        std::vector<std::string> calls;
    } cases[] = {
        {0, -4, 1, {}},
        {0, -5, 2, {}},
        {0, -8, 4, {}},
        {0, -1, 0, {}},
        {0, -7, 0, {}},
        {2, -4, 1, {}},
        {0, 4, 0, {"axes"}},
        {0, 3, 0, {}},
        {0, 7, 5, {}},
        {0, 8, 0, {}},
        {1, 7, 1, {}},
        {1, 8, 0, {}},
        {2, 1, 2, {}},
        {2, 2, 0, {"start search"}},
        {2, 3, 2, {"start search"}},
        {2, 4, 2, {"restore"}},
        {2, 5, 6, {}},
        {2, 8, 0, {}},
        {4, 1, 4, {}},
        {4, 8, 0, {}},
        {5, 1, 5, {}},
        {6, 7, 2, {"cancel"}},
        {6, 8, 2, {"confirm"}},
        {6, 5, 6, {}},
    };
    for (const Case& c : cases) {
        m.m_menuState = c.state;
        if (c.key > 0) m.VerticalKey(c.key);
        else m.HorizontalKey(-c.key);
        EXPECT_EQ(m.m_menuState, c.wantState) << c.state << " key " << c.key;
        EXPECT_EQ(Take(), c.calls) << c.state << " key " << c.key;
    }
    // A confirmed search that found nothing to do (line "0") keeps the search open.
    w.confirms = false;
    m.m_menuState = 6;
    m.VerticalKey(8);
    EXPECT_EQ(m.m_menuState, 6);
    // Reset leads to the main menu from the open search too, without a confirm or cancel key.
    m.Reset();
    EXPECT_EQ(m.m_menuState, 0);
}

TEST_F(ManagerAuto802D, TheCoordinateKeysChooseTheSystemAndTheViewKeysTheLists) {
    for (int key : {6, 7, 8}) {
        m.m_menuState = 5;
        m.VerticalKey(key);
        EXPECT_EQ(w.views[W::kCoordinates], 8 - key) << key;  // REL 2, WCS 1, MCS 0
        EXPECT_EQ(m.m_menuState, 0);
    }
    // The loop above ended in state 0, so these keys now switch the views of the main menu. A
    // second press of key 2 closes its list again.
    m.VerticalKey(1);
    EXPECT_EQ(w.views[W::kGFunctions], 1);
    m.VerticalKey(2);
    EXPECT_EQ(w.views[W::kAuxFunctions], 1);
    EXPECT_EQ(w.views[W::kGFunctions], 0) << "one list at a time";
    m.VerticalKey(2);
    EXPECT_EQ(w.views[W::kAuxFunctions], 0);
    m.VerticalKey(4);
    EXPECT_EQ(w.views[W::kAxisFeeds], 1);
}

TEST_F(ManagerAuto802D, ProgramControlKeysInvertTheirFlags) {
    struct Case {
        int key;
        // Points at the live value, because five of the flags are in the shared state and single
        // block is a global.
        std::atomic<int>* flag;
    } cases[] = {
        {1, &state.m_programOptions[CStateParams::OPT_PRT]}, {2, &state.m_programOptions[CStateParams::OPT_DRY]},
        {3, &state.m_programOptions[CStateParams::OPT_M01]}, {4, &state.m_programOptions[CStateParams::OPT_SKP]},
        {5, &g_SinumerikSingleBlock},                        {6, &state.m_programOptions[CStateParams::OPT_ROV]},
    };
    m.m_menuState = 1;
    for (const Case& c : cases) {
        // Cleared for each row, since key 4 raises it and the check for key 5 would otherwise
        // still see 1.
        state.m_updateFlags[2] = 0;
        m.VerticalKey(c.key);
        EXPECT_EQ(c.flag->load(), 1) << c.key;
        EXPECT_EQ(Take(), std::vector<std::string>{"indicators"}) << c.key;
        // Only skipping changes what the run translates.
        EXPECT_EQ(state.m_updateFlags[2].load(), c.key == 4 ? 1 : 0) << c.key;
        // The second press must bring the flag back to 0. Its recorded call is dropped by the Take
        // below so that it does not reach the next row.
        m.VerticalKey(c.key);
        EXPECT_EQ(c.flag->load(), 0) << c.key;
        Take();
    }
    EXPECT_EQ(m.m_menuState, 1);
}

// The numbers passed on belong to the receiving window, not to the key: KeyUp is 2 for the block
// search view but 0 for the search. In the main menu the page keys scroll the list and the arrows
// do nothing.
TEST_F(ManagerAuto802D, KeysGoToTheWindowOfTheState) {
    struct Case {
        int state;
        void (C802DManagerAUTO::*key)();
        std::vector<std::string> calls;
    } cases[] = {
        {0, &C802DManagerAUTO::KeyPageUp, {"list up"}},
        {0, &C802DManagerAUTO::KeyPageDown, {"list down"}},
        {0, &C802DManagerAUTO::KeyUp, {}},
        {0, &C802DManagerAUTO::KeyBackspace, {}},
        {2, &C802DManagerAUTO::KeyPageUp, {"view 0"}},
        {2, &C802DManagerAUTO::KeyPageDown, {"view 1"}},
        {2, &C802DManagerAUTO::KeyUp, {"view 2"}},
        {2, &C802DManagerAUTO::KeyDown, {"view 3"}},
        {2, &C802DManagerAUTO::KeyLeft, {"view 4"}},
        {2, &C802DManagerAUTO::KeyRight, {"view 5"}},
        {2, &C802DManagerAUTO::KeySelect, {}},
        {2, &C802DManagerAUTO::KeyDelete, {}},
        {6, &C802DManagerAUTO::KeyPageUp, {}},
        {6, &C802DManagerAUTO::KeyUp, {"search 0"}},
        {6, &C802DManagerAUTO::KeyDown, {"search 1"}},
        {6, &C802DManagerAUTO::KeyLeft, {"search 2"}},
        {6, &C802DManagerAUTO::KeyRight, {"search 3"}},
        {6, &C802DManagerAUTO::KeySelect, {"search 4"}},
        {6, &C802DManagerAUTO::KeyBackspace, {"search 5"}},
        {6, &C802DManagerAUTO::KeyDelete, {"search 6"}},
        {6, &C802DManagerAUTO::KeyInput, {}},
        {1, &C802DManagerAUTO::KeyPageUp, {}},
    };
    for (const Case& c : cases) {
        m.m_menuState = c.state;
        (m.*c.key)();
        EXPECT_EQ(Take(), c.calls) << c.state;
    }
    m.m_menuState = 6;
    m.KeyChar('N');
    // A typed character goes out as code 7 followed by the character itself. The block search view
    // in state 2 takes no characters, so the same key is dropped there.
    EXPECT_EQ(Take(), std::vector<std::string>{"search 7N"});
    m.m_menuState = 2;
    m.KeyChar('N');
    EXPECT_TRUE(Take().empty());
}

TEST_F(ManagerAuto802D, EachStateShowsItsWindows) {
    using A = std::array<int, 4>;  // position display, block display, block search, search
    struct Case {
        int state;
        bool inAuto;
        A shown;
    } cases[] = {
        {0, true, {1, 1, 0, 0}},  {1, true, {1, 1, 0, 0}},   {2, true, {0, 0, 1, 0}},
        {4, true, {-1, 0, 0, 0}}, {5, true, {-1, 0, 0, 0}},  {6, true, {0, 0, 1, 1}},
        {2, false, {-1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // -1 stands for a window that was not touched, which differs from 0, hidden. States 4 and
        // 5 leave the position display as it is and hide the other three, and so does state 2
        // outside AUTOMATIC.
        w.shown.fill(-1);
        m.m_menuState = c.state;
        g_OperatingMode = c.inAuto ? 1 : 0;
        m.ShowWindows();
        EXPECT_EQ((A{w.shown[0], w.shown[1], w.shown[2], w.shown[3]}), c.shown) << c.state << " " << c.inAuto;
        const auto calls = Take();
        // The run time has to be the first call exactly in the states that show the block display.
        // State 2 in AUTOMATIC gives false on the right side, so there it must not come first.
        EXPECT_EQ(!calls.empty() && calls[0] == "run time", c.inAuto && c.state <= 1) << c.state;
    }
}

}  // namespace
