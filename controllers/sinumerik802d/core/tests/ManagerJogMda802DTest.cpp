// The 802D JOG and MDA menus of the POSITION area without their windows: labels per state, the
// soft keys over states and shared values, base set, the measurements' outcomes, the keys of the
// lower pages and the MDA editor's cursor and editing rules.
#include "controllers/sinumerik802d/core/Manager802DJOG.h"
#include "controllers/sinumerik802d/core/tests/FakePositionWindows.h"
#include "state/ControllerGlobals.h"
#include "state/HandWheelState.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using A = std::array<std::string, 8>;

class Managers802D : public ::testing::Test {
protected:
    void SetUp() override {
        g_OperatingMode = 0;
        g_SinumerikJogMode = 0;
        g_HandWheelAxis = 0;
    }
    void TearDown() override {
        g_OperatingMode = 0;
        g_SinumerikJogMode = 0;
        g_HandWheelAxis = 0;
    }
    std::vector<std::string> Take() { return std::exchange(w.calls, {}); }
    // Tool 5 with edge D1: length 1 (Z) 100, length 2 (X) 4, length 3 (Y) 6.
    void AddTool() {
        std::string message;
        ASSERT_TRUE(state.m_siemensOffsets.AddTool(5, 120, message));
        auto& edge = state.m_siemensOffsets.m_dLength[0][0];
        edge[CSIMENS802SOffset::L1_GEOMETRY] = 100;
        edge[CSIMENS802SOffset::L2_GEOMETRY] = 4;
        edge[CSIMENS802SOffset::L3_GEOMETRY] = 6;
        state.m_currentTool = 5;
        state.m_currentEdge = 1;
    }

    FakeWindows w;
    CStateParams state;
    C802DManagerJOG jog{w, state};
    C802DManagerMDA mda{w, state};
};

TEST_F(Managers802D, JogStatesWriteTheirLabels) {
    const A horizontal{"", "ITEMBASESET", "ITEMMEASUREWP", "ITEMMEASURETOOL", "", "", "", "ITEMSETTING"};
    const std::string back = "  <<\nITEMBACK";
    struct Case {
        int state;
        A vertical;
        int hOn;
    } cases[] = {
        {0, {"ITEMGFUN", "ITEMAUXFUN", "", "ITEMAXISFEED", "", "", "MCS/WCS\nITEMREL", "ITEMHANDWHEEL"}, 0},
        {1, {"X = 0", "Y = 0", "Z = 0", "", "ITEMSETREL", "ITEMDELBASEOFS", "X=Y=Z=0", back}, 2},
        {2, {"", "ITEMZEROOFS", "X", "Y", "Z", "", "  \xA1\xC1\nITEMBREAK", "ITEMCAL"}, 3},
        {3, {"ITEMMANUALMEASURE", "ITEMAUTOMEASURE", "", "", "", "ITEMCHKPROBE", "", back}, 4},
        {4, {"", "ITEMTOOLLIST", "ITEMDIA", "", "", "", "ITEMSETLENGTH", back}, 4},
        {6, {"", "", "", "", "ITEMSWITCH\nmm->inch", "", "", back}, 8},
        {7, {"", "", "", "", "", "ITEMRELTRUEVALUE", "ITEMWCS", "ITEMMCS"}, 0},
        {8, {"ITEMWCS", "X", "Y", "Z", "", "", "", back}, 0},
    };
    for (const Case& c : cases) {
        jog.m_menuState = c.state;
        jog.UpdateLabels();
        EXPECT_EQ(w.h, horizontal) << c.state;
        EXPECT_EQ(w.v, c.vertical) << c.state;
        EXPECT_EQ(w.hOn, c.hOn) << c.state;
    }
    // The diameter mode and the machine coordinates of the hand wheel change their labels.
    w.toolMode = 1;
    jog.m_menuState = 4;
    jog.UpdateLabels();
    EXPECT_EQ(w.v[2], "ITEMLENGT");
    EXPECT_EQ(w.v[6], "ITEMSETDIA");
    w.wheelMachine = 1;
    g_HandWheelAxis = 2;
    jog.m_menuState = 8;
    jog.UpdateLabels();
    EXPECT_EQ(w.v[0], "ITEMMCS");
    EXPECT_EQ(w.vOn, (std::array<int, 8>{0, 0, 0, 1, 0, 0, 0, 0})) << "Z marked";
    w.workpieceAxis = 1;
    jog.m_menuState = 2;
    jog.UpdateLabels();
    EXPECT_EQ(w.vOn, (std::array<int, 8>{0, 0, 0, 1, 0, 0, 0, 0})) << "Y marked";

    // The Ref sub-mode: its own two menus, no horizontal labels, other keys ignored.
    g_SinumerikJogMode = 2;
    jog.UpdateLabels();
    EXPECT_EQ(w.h, A{});
    EXPECT_EQ(w.v, (A{"", "", "", "", "", "", "MCS/WCS\nITEMREL", ""}));
    for (int key : {2, 3, 4, 8}) jog.HorizontalKey(key);
    jog.VerticalKey(1);
    jog.KeyChar('5');
    EXPECT_EQ(jog.m_menuState, 2) << "the JOG state waits for the end of Ref";
    EXPECT_TRUE(Take().empty());
    jog.VerticalKey(7);
    EXPECT_EQ(jog.m_refMenuState, 1);
    jog.UpdateLabels();
    EXPECT_EQ(w.v, (A{"", "", "", "", "", "ITEMRELTRUEVALUE", "ITEMWCS", "ITEMMCS"}));
    jog.VerticalKey(6);
    EXPECT_EQ(w.views[W::kCoordinates], 2);
    EXPECT_EQ(jog.m_refMenuState, 0);
    jog.Reset();
    EXPECT_EQ(jog.m_menuState, 0);
}

TEST_F(Managers802D, JogSoftKeysMoveTheStatesAndReachThePages) {
    state.m_currentTool = 7;
    state.m_currentEdge = 2;
    g_HandWheelAxis = 1;
    struct Case {
        int state, key;  // key > 0 vertical, < 0 horizontal
        int want;
        std::vector<std::string> calls;
    } cases[] = {
        {0, -2, 1, {}}, {0, -3, 2, {}}, {0, -4, 3, {}}, {0, -8, 6, {}}, {0, -5, 0, {}},
        {0, 7, 7, {}}, {0, 8, 8, {"wheel 1"}}, {0, 4, 0, {"axes"}},
        {1, 8, 0, {}}, {3, 8, 0, {}}, {6, 8, 0, {}}, {8, 8, 0, {}},
        {2, 2, 2, {"offset area 6"}}, {2, 7, 0, {}}, {2, 8, 2, {"measure workpiece", "refresh area"}},
        {3, 1, 4, {"open tool 7 2"}}, {3, 2, 5, {}},
        {4, 2, 4, {"offset area 0"}}, {4, 7, 4, {"measure tool", "tool lists"}}, {4, 8, 3, {}},
        {8, 2, 8, {"wheel 0"}}, {8, 3, 8, {"wheel 1"}}, {8, 4, 8, {"wheel 2"}},
    };
    for (const Case& c : cases) {
        jog.m_menuState = c.state;
        if (c.key > 0) jog.VerticalKey(c.key);
        else jog.HorizontalKey(-c.key);
        EXPECT_EQ(jog.m_menuState, c.want) << c.state << " key " << c.key;
        EXPECT_EQ(Take(), c.calls) << c.state << " key " << c.key;
    }
    // The workpiece axis keys, the tool page's mode, the hand wheel's coordinates, the systems.
    jog.m_menuState = 2;
    for (int key : {3, 4, 5}) {
        jog.VerticalKey(key);
        EXPECT_EQ(w.workpieceAxis, key - 3);
    }
    jog.m_menuState = 4;
    jog.VerticalKey(3);
    EXPECT_EQ(w.toolMode, 1);
    jog.m_menuState = 8;
    jog.VerticalKey(1);
    EXPECT_EQ(w.wheelMachine, 1);
    for (int key : {6, 7, 8}) {
        jog.m_menuState = 7;
        jog.VerticalKey(key);
        EXPECT_EQ(w.views[W::kCoordinates], 8 - key);
        EXPECT_EQ(jog.m_menuState, 0);
    }
    // A shared axis other than X, Y, Z is not handed to the selection.
    g_HandWheelAxis = 5;
    jog.m_menuState = 0;
    jog.VerticalKey(8);
    EXPECT_EQ(jog.m_menuState, 8);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Managers802D, FailedMeasurementsAreReportedAndKeepTheMenu) {
    w.toolResult = -1;
    jog.m_menuState = 4;
    jog.VerticalKey(7);
    EXPECT_EQ(Take(), (std::vector<std::string>{"measure tool", "error no tool"}));
    EXPECT_EQ(jog.m_menuState, 4);
    w.workpieceResult = 0;
    jog.m_menuState = 2;
    jog.VerticalKey(8);
    EXPECT_EQ(Take(), (std::vector<std::string>{"measure workpiece", "error bad offset"}));
    EXPECT_EQ(jog.m_menuState, 2);
}

TEST_F(Managers802D, BaseSetTakesTheToolLengthOrTheRelativeZero) {
    w.tool = {10, 20, 150};
    // No tool data: length 0, the base offset is the tool's position.
    jog.m_menuState = 1;
    jog.VerticalKey(3);
    EXPECT_DOUBLE_EQ(w.base[2], 150);
    EXPECT_DOUBLE_EQ(w.screen[2], 0);
    AddTool();
    jog.VerticalKey(7);  // X, Y and Z
    EXPECT_EQ(w.base, (std::array<double, 3>{6, 14, 50}));
    EXPECT_EQ(w.screen, (std::array<double, 3>{4, 6, 100}));
    EXPECT_EQ(w.rel, (std::array<double, 3>{}));
    // On REL only the relative zero point moves in JOG; MDA sets the base as always.
    w.base = {};
    w.views[W::kCoordinates] = 2;
    jog.VerticalKey(1);
    EXPECT_DOUBLE_EQ(w.rel[0], 10);
    EXPECT_DOUBLE_EQ(w.base[0], 0);
    g_OperatingMode = 3;
    mda.m_menuState = 1;
    mda.VerticalKey(1);
    EXPECT_DOUBLE_EQ(w.base[0], 6);
    // Deleting the base offset: the screen shows the tool's position, base and relative zero 0.
    mda.VerticalKey(6);
    EXPECT_DOUBLE_EQ(w.base[0], 6) << "not in MDA";
    jog.VerticalKey(6);
    EXPECT_EQ(w.base, (std::array<double, 3>{}));
    EXPECT_EQ(w.rel, (std::array<double, 3>{}));
    EXPECT_EQ(w.screen, w.tool);
    EXPECT_EQ(jog.m_menuState, 1);
}

TEST_F(Managers802D, JogKeysGoToThePageOfTheState) {
    struct Case {
        int state;
        void (C802DManagerJOG::*key)();
        std::vector<std::string> calls;
    } cases[] = {
        {0, &C802DManagerJOG::KeyPageUp, {"list up"}},
        {0, &C802DManagerJOG::KeyUp, {}},
        {1, &C802DManagerJOG::KeyPageDown, {}},
        {6, &C802DManagerJOG::KeyDown, {"page 5 key 1"}},
        {6, &C802DManagerJOG::KeySelect, {"page 5 key 4"}},
        {6, &C802DManagerJOG::KeyInput, {}},
        {4, &C802DManagerJOG::KeyUp, {"page 6 key 0"}},
        {4, &C802DManagerJOG::KeyBackspace, {"page 6 key 5"}},
        {2, &C802DManagerJOG::KeyRight, {"page 7 key 3"}},
        {2, &C802DManagerJOG::KeyDelete, {"page 7 key 6"}},
        {8, &C802DManagerJOG::KeyLeft, {}},
    };
    for (const Case& c : cases) {
        jog.m_menuState = c.state;
        (jog.*c.key)();
        EXPECT_EQ(Take(), c.calls) << c.state;
    }
    jog.m_menuState = 4;
    jog.KeyChar('3');
    EXPECT_EQ(Take(), std::vector<std::string>{"page 6 key 73"});
}

TEST_F(Managers802D, EachModeShowsItsPages) {
    using S = std::array<int, W::kWindowCount>;
    struct Case {
        int mode, subMode, state;
        S shown;  // position, block, block search, search, MDA, settings, tool, workpiece, wheel
    } cases[] = {
        {0, 0, 0, {1, -1, -1, -1, -1, 0, 0, 0, 0}},
        {0, 0, 2, {1, -1, -1, -1, -1, 0, 0, 1, 0}},
        {0, 0, 4, {1, -1, -1, -1, -1, 0, 1, 0, 0}},
        {0, 0, 6, {1, -1, -1, -1, -1, 1, 0, 0, 0}},
        {0, 0, 8, {1, -1, -1, -1, -1, 0, 0, 0, 1}},
        {0, 2, 8, {1, -1, -1, -1, -1, 0, 0, 0, -1}},  // Ref leaves the hand wheel as it is
        {1, 0, 8, {-1, -1, -1, -1, -1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        w.shown.fill(-1);
        g_OperatingMode = c.mode;
        g_SinumerikJogMode = c.subMode;
        jog.m_menuState = c.state;
        jog.ShowWindows();
        EXPECT_EQ(w.shown, c.shown) << c.mode << " " << c.subMode << " " << c.state;
    }
    for (int state : {0, 1, 4}) {
        w.shown.fill(-1);
        g_OperatingMode = 3;
        mda.m_menuState = state;
        mda.ShowWindows();
        EXPECT_EQ(w.shown[W::kMda], state == 0 ? 1 : 0);
        EXPECT_EQ(w.shown[W::kPositionDisplay], 1);
    }
    g_OperatingMode = 0;
    mda.ShowWindows();
    EXPECT_EQ(w.shown[W::kMda], 0);
}

TEST_F(Managers802D, MdaStatesAndSoftKeys) {
    g_OperatingMode = 3;
    const A horizontal{"", "ITEMBASESET", "", "", "", "", "ITEMFACEMILL", "ITEMSETTING"};
    struct Case {
        int state;
        A vertical;
    } labels[] = {
        {0, {"ITEMGFUN", "ITEMAUXFUN", "", "ITEMAXISFEED", "ITEMDELMDAPRG", "", "MCS/WCS\nITEMREL", ""}},
        {1, {"X=0", "Y=0", "Z=0", "", "ITEMSETREL", "ITEMDELBASEOFS", "X=Y=Z=0", "  <<\nITEMBACK"}},
        {4, {"", "", "", "", "", "ITEMRELTRUEVALUE", "ITEMWCS", "ITEMMCS"}},
    };
    for (const Case& c : labels) {
        mda.m_menuState = c.state;
        mda.UpdateLabels();
        EXPECT_EQ(w.h, horizontal) << c.state;
        EXPECT_EQ(w.v, c.vertical) << c.state;
    }
    struct Key {
        int state, key, want;
    } keys[] = {{0, -2, 1}, {0, -7, 0}, {0, 7, 4}, {1, 8, 0}, {1, 6, 1}, {4, 8, 0}, {4, 6, 0}, {0, 8, 0}};
    for (const Key& k : keys) {
        mda.m_menuState = k.state;
        if (k.key > 0) mda.VerticalKey(k.key);
        else mda.HorizontalKey(-k.key);
        EXPECT_EQ(mda.m_menuState, k.want) << k.state << " key " << k.key;
    }
    mda.m_menuState = 1;
    mda.VerticalKey(5);
    EXPECT_EQ(w.views[W::kCoordinates], 1);
    // V5 in the main menu empties the MDA program.
    for (char c : std::string("G1 X5")) mda.KeyChar(c);
    mda.m_menuState = 0;
    mda.VerticalKey(5);
    EXPECT_EQ(w.mda.Text(), "");
    EXPECT_EQ(w.mda.m_cursorColumn, 0);
}

TEST_F(Managers802D, MdaKeysEditByLineAndColumn) {
    g_OperatingMode = 3;
    sinumerik::MdaText& e = w.mda;
    mda.KeyBackspace();
    mda.KeyUp();
    EXPECT_EQ(e.Text(), "");
    EXPECT_EQ(e.m_cursorLine, 0);
    for (char c : std::string("G1X5")) mda.KeyChar(c);
    mda.KeyLeft();
    mda.KeyLeft();
    mda.KeyInput();  // splits before "X5"
    EXPECT_EQ(e.Text(), "G1\nX5");
    EXPECT_EQ(e.m_cursorLine, 1);
    EXPECT_EQ(e.m_cursorColumn, 0);
    mda.KeyBackspace();  // joins with the line before, the cursor at the join
    EXPECT_EQ(e.Text(), "G1X5");
    EXPECT_EQ(e.m_cursorLine, 0);
    EXPECT_EQ(e.m_cursorColumn, 2);
    mda.KeyInput();
    mda.KeyUp();
    mda.KeyRight();
    mda.KeyRight();
    EXPECT_EQ(e.m_cursorColumn, 2);
    mda.KeyRight();  // past the end of the line: the start of the next
    EXPECT_EQ(e.m_cursorLine, 1);
    EXPECT_EQ(e.m_cursorColumn, 0);
    mda.KeyDelete();
    EXPECT_EQ(e.Text(), "G1\n5");
    mda.KeyRight();
    mda.KeyRight();  // at the end of the last line: nothing
    EXPECT_EQ(e.m_cursorColumn, 1);
    mda.KeyDown();
    EXPECT_EQ(e.m_cursorLine, 1);
    mda.KeyLeft();
    mda.KeyLeft();  // at column 0: the end of the line before
    EXPECT_EQ(e.m_cursorLine, 0);
    EXPECT_EQ(e.m_cursorColumn, 2);
    // The view follows the cursor past its last shown line.
    e.Reset(false);
    e.m_visibleLines = 2;
    for (char c : std::string("A")) mda.KeyChar(c);
    mda.KeyInput();
    mda.KeyInput();
    EXPECT_EQ(e.m_cursorLine, 2);
    EXPECT_EQ(e.m_firstVisible, 1);
    mda.KeyUp();
    mda.KeyUp();
    EXPECT_EQ(e.m_firstVisible, 0);
}

}  // namespace
