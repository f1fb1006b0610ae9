// The HNC-21T tool-compensation menu against a recording window: the three tables opened, their
// keys routed, the standard tool's mark, the column moves, the message for a value that is not a
// number, the display-switch submenus and the way back.
#include "controllers/hnc21t/menus/HNC21MngMDI.h"

#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"
#include "controllers/hnc21t/menus/tests/RecordingScreen.h"
#include "controllers/hnc21t/pages/HncCoordPage.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/pages/tests/RecordingZeroPoints.h"
#include "controllers/hnc21t/pages/HncToolTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace hnc21t;

namespace {

// Builds the real state, tables and pages of the tool-compensation menu around a recording window,
// so that a check can look at both the stored values and what the window was told.
class HNC21MngMDITest : public Hnc21tFixture {
protected:
    void SetUp() override {
        Hnc21tFixture::SetUp();
        // The expected titles, labels and messages are the texts of language 0.
        g_LanguageIndex = 0;
        m_state = std::make_unique<CStateParams_HNC21T>();
        m_lib = std::make_unique<CHNC21PageToolLib>(*m_state);
        m_offsets = std::make_unique<CHNC21PageToolOffset>(*m_state, nullptr);
        m_comp = std::make_unique<CHNC21PageToolCompensate>(*m_state);
        // Emptied before the coordinate page is built with it, so zero points recorded by an
        // earlier case do not carry over.
        m_zero = RecordingZeroPoints{};
        m_coord = std::make_unique<CHNC21PageCoord>(*m_state, m_zero);
        m_mdi = std::make_unique<CHNC21PageMDIRun>(*m_state);
        // Built last, because it takes the five pages by dereferencing their pointers, which must
        // be set by then.
        m_mng = std::make_unique<CHNC21MngMDI>(s, *m_lib, *m_offsets, *m_comp, *m_coord, *m_mdi);
    }
    void TearDown() override {
        // The manager goes before the state, the reverse of the order in which SetUp made them.
        m_mng.reset();
        m_state.reset();
        Hnc21tFixture::TearDown();
    }

public:
    // Public because the checks reach these members through a HNC21MngMDITest&. The test body is a
    // class derived from the fixture, and protected members could not be read through a reference
    // to the base.
    RecordingScreen s;
    std::unique_ptr<CStateParams_HNC21T> m_state;
    std::unique_ptr<CHNC21PageToolLib> m_lib;
    std::unique_ptr<CHNC21PageToolOffset> m_offsets;
    std::unique_ptr<CHNC21PageToolCompensate> m_comp;
    RecordingZeroPoints m_zero;
    std::unique_ptr<CHNC21PageCoord> m_coord;
    std::unique_ptr<CHNC21PageMDIRun> m_mdi;
    std::unique_ptr<CHNC21MngMDI> m_mng;
};

}  // namespace

// Every case starts at the top level with new objects. Keys are separated by spaces, and a leading
// apostrophe marks text that is typed character by character.
TEST_F(HNC21MngMDITest, KeySequences) {
    const struct {
        const char* keys;
        std::function<void(HNC21MngMDITest&)> check;
    } cases[] = {
        // F5, F7 and F8 of the top level do nothing.
        {"F5 F7 F8", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kTop);
             EXPECT_EQ(t.s.labels[0], Cp("刀库\n表\nF1"));
             EXPECT_EQ(t.s.labels[5], Cp("MDI\n运行\nF6"));
             // A key without a function here carries two line breaks, not an empty string, so a
             // comparison with "" would fail.
             EXPECT_EQ(t.s.labels[4], "\n\n");
             EXPECT_TRUE(t.s.pages[kMonitorPage]);
         }},
        {"F1", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kToolLib);
             EXPECT_EQ(t.s.title, Cp("刀库表编辑:"));
             EXPECT_TRUE(t.s.pages[kToolLibraryPage]);
             EXPECT_FALSE(t.s.pages[kMonitorPage]);
             EXPECT_EQ(t.s.labels[0], "\n\n");
             EXPECT_EQ(t.s.labels[9], Cp("返回\n\nF10"));
         }},
        // Right stops at the library's second column.
        {"F1 Right Right", [](HNC21MngMDITest& t) { EXPECT_EQ(t.m_lib->Column(), 1); }},
        {"F1 Right Right Left Left Left", [](HNC21MngMDITest& t) { EXPECT_EQ(t.m_lib->Column(), 0); }},
        {"F1 Down PgDn Enter '12 Enter", [](HNC21MngMDITest& t) {
             // Down goes to row 1 and PgDn keeps that row on the second page. With 13 rows a page
             // this is entry 13 + 1 = 14, shown in row 1 of the page.
             EXPECT_EQ(t.m_state->m_toolNumber[14], 12);
             EXPECT_EQ(t.m_lib->CellText(1, 1), "12");
         }},
        {"F1 Enter '12 Esc", [](HNC21MngMDITest& t) {
             // The first Esc ends the edit alone: the typed 12 is dropped and the table stays
             // open. It takes a second Esc to leave, as the next case shows.
             EXPECT_EQ(t.m_state->m_toolNumber[0], 0);
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kToolLib);
         }},
        {"F1 Enter '12 Esc Esc", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kTop);
             EXPECT_TRUE(t.s.pages[kMonitorPage]);
         }},
        // A value that is not a number: the old one stays and the message says so.
        {"F3 Enter Bs '1-2 Enter", [](HNC21MngMDITest& t) {
             // The edit starts with "0.000000" and the cursor at its end. One Backspace and the
             // typed text give "0.000001-2", which is refused as a whole and not cut down to its
             // numeric start.
             EXPECT_EQ(t.s.message, Cp("数据格式不正确!"));
             EXPECT_EQ(t.m_comp->CellText(1, 0), "0.000000");
         }},
        {"F3 Enter Bs Bs Bs Bs Bs Bs Bs Bs '0.4 Enter", [](HNC21MngMDITest& t) {
             // Eight Backspaces remove the eight characters of "0.000000", so just 0.4 is left to
             // store.
             EXPECT_DOUBLE_EQ(t.m_state->m_noseRadius[0], 0.4);
             EXPECT_EQ(t.s.message, "");
         }},
        // The refusal speaks of the value refused: the next value stored takes it away.
        {"F3 Enter Bs '1-2 Enter Enter Bs Bs Bs Bs Bs Bs Bs Bs '0.4 Enter", [](HNC21MngMDITest& t) {
             // The second Enter opens a new edit with the old text. Had the refused "0.000001-2"
             // stayed, eight Backspaces would leave "0." and the result would be "0.0.4", another
             // refusal.
             EXPECT_DOUBLE_EQ(t.m_state->m_noseRadius[0], 0.4);
             EXPECT_EQ(t.s.message, "");
         }},
        {"F3 F10", [](HNC21MngMDITest& t) {
             // The title after F10 depends on the table left: "MDI:" after this one, the tool
             // compensation title after the tool library in the next case.
             EXPECT_EQ(t.s.title, "MDI:");
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kTop);
         }},
        {"F1 F10", [](HNC21MngMDITest& t) { EXPECT_EQ(t.s.title, Cp("刀具补偿:")); }},
        // F10 during an edit keeps the edit for the next visit.
        {"F2 Enter F10", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kTop);
             EXPECT_EQ(t.m_offsets->Editing(), 1);
         }},
        // Entry 0 is the standard tool at start: F5 clears the mark, F5 again marks the current
        // entry.
        {"F2", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_offsets->StandardTool(), 0);
             EXPECT_EQ(t.s.labels[4], Cp("标刀\n选择\nF5"));
             EXPECT_EQ(t.s.labels[0], Cp("X轴\n置零\nF1"));
             EXPECT_TRUE(t.s.pages[kToolOffsetPage]);
         }},
        {"F2 F5", [](HNC21MngMDITest& t) { EXPECT_EQ(t.m_state->m_standardTool, -1); }},
        {"F2 F5 Down Down F5", [](HNC21MngMDITest& t) {
             // The first F5 removes the mark from entry 0, two Downs reach entry 2, and the second
             // F5 marks it. Without the first F5 this would not show that marking works from the
             // unmarked state, -1.
             EXPECT_EQ(t.m_state->m_standardTool, 2);
             EXPECT_EQ(t.m_offsets->Look(3, 2), CellLook::Standard);
         }},
        // F1 to F3 of the offset table do nothing.
        {"F2 F1 F2 F3", [](HNC21MngMDITest& t) {
             // F1 has a label on this page, yet the three keys change neither the state nor the
             // standard tool.
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kToolOffset);
             EXPECT_EQ(t.m_state->m_standardTool, 0);
         }},
        {"F2 Right Right Right Right Right Right", [](HNC21MngMDITest& t) { EXPECT_EQ(t.m_offsets->Column(), 5); }},
        {"F2 PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn", [](HNC21MngMDITest& t) { EXPECT_EQ(t.m_offsets->Page(), 7); }},
        // The coordinate page: its input line, eight pages, Esc back with "MDI:".
        {"F4", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kCoordinates);
             EXPECT_EQ(t.s.title, Cp("坐标系:"));
             EXPECT_TRUE(t.s.inputShown);
             // The input line is open as soon as the page is, so values can be typed without
             // pressing Enter first, unlike in the tool tables.
             EXPECT_EQ(t.s.inputEnabled, 1);
             EXPECT_TRUE(t.s.pages[kCoordinatePage]);
             EXPECT_FALSE(t.s.pages[kMonitorPage]);
             EXPECT_EQ(t.s.labels[3], "\n\n");
             EXPECT_EQ(t.s.labels[9], Cp("返回\n\nF10"));
         }},
        {"F4 PgDn PgDn PgDn PgDn PgDn PgDn PgDn", [](HNC21MngMDITest& t) {
             // Pages count from 0, so seven PgDn from the first page reach the eighth and last
             // one.
             EXPECT_EQ(t.m_coord->Page(), 7);
             EXPECT_EQ(t.m_coord->Title(), Cp("当前相对值零点"));
         }},
        {"F4 PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgUp", [](HNC21MngMDITest& t) { EXPECT_EQ(t.m_coord->Page(), 6); }},
        {"F4 PgUp Up Down", [](HNC21MngMDITest& t) { EXPECT_EQ(t.m_coord->Page(), 0); }},
        {"F4 'x100z-20.5 Enter", [](HNC21MngMDITest& t) {
             // One line may set several axes, and lower-case letters are accepted. The page that
             // F4 opens writes to index 1 of the systems, with X at axis 0 and Z at axis 2.
             EXPECT_DOUBLE_EQ(t.m_state->m_workCoord.m_systems[1][0], 100.0);
             EXPECT_DOUBLE_EQ(t.m_state->m_workCoord.m_systems[1][2], -20.5);
             EXPECT_EQ(t.s.input.Text(), "");
             // After a value is stored the line is emptied but stays enabled, ready for the next
             // one.
             EXPECT_EQ(t.s.inputEnabled, 1);
         }},
        // Left, Backspace and Delete edit the input line.
        {"F4 'X12 Left Left Del Bs '9", [](HNC21MngMDITest& t) { EXPECT_EQ(t.s.input.Text(), "92"); }},
        // The refusal's message stands in place of the input line until the next key types.
        {"F4 'X5 Enter 'X. Enter", [](HNC21MngMDITest& t) {
             // "X." has a letter but no number. The 5 stored by the first Enter must survive the
             // refusal.
             EXPECT_DOUBLE_EQ(t.m_state->m_workCoord.m_systems[1][0], 5.0);
             EXPECT_EQ(t.s.message, Cp("数据格式不正确!"));
             EXPECT_FALSE(t.s.inputShown);
         }},
        {"F4 'X. Enter '1", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.s.message, "");
             EXPECT_TRUE(t.s.inputShown);
             // The refused "X." is gone: typing starts a new line, so the text is "1" and not
             // "X.1".
             EXPECT_EQ(t.s.input.Text(), "1");
         }},
        {"F4 'X1 Esc", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kTop);
             EXPECT_EQ(t.s.title, "MDI:");
             EXPECT_FALSE(t.s.inputShown);
             // Leaving drops the unfinished text, so it cannot turn up in the next input line.
             EXPECT_EQ(t.s.input.Text(), "");
             EXPECT_TRUE(t.s.pages[kMonitorPage]);
         }},
        {"F4 F10", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kTop);
             EXPECT_EQ(t.s.title, "MDI:");
         }},
        // The MDI run page: its labels follow the empty flag; Esc empties the input and stays.
        {"F6", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kMdiRun);
             EXPECT_EQ(t.s.title, Cp("MDI运行:"));
             EXPECT_TRUE(t.s.pages[kMdiRunPage]);
             // On this page the unused F1 is an empty string, while F7 below holds two line breaks
             // as long as there is nothing to clear.
             EXPECT_EQ(t.s.labels[0], "");
             EXPECT_EQ(t.s.labels[3], Cp("返回\n断点\nF4"));
             EXPECT_EQ(t.s.labels[4], Cp("重新\n对刀\nF5"));
             EXPECT_EQ(t.s.labels[6], "\n\n");
             EXPECT_EQ(t.s.labels[8], Cp("显示\n切换\nF9"));
         }},
        {"F6 'g1x20 Enter F1", [](HNC21MngMDITest& t) {
             // Enter splits "g1x20" into its words and shows the number as typed, "20" and not
             // "20.000". F1 afterwards changes nothing.
             EXPECT_EQ(t.m_mdi->GetField(CHNC21PageMDIRun::kX).text, "20");
             // The clear label appears because the page is no longer empty; the labels have to be
             // set again after each entry.
             EXPECT_EQ(t.s.labels[6], Cp("MDI\n清除\nF7"));
             EXPECT_EQ(t.s.input.Text(), "");
         }},
        {"F6 'g1x20 Enter F7", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mdi->GetField(CHNC21PageMDIRun::kX).text, "");
             // Both the field and the empty flag are checked, as the F7 label follows the flag.
             EXPECT_EQ(t.m_mdi->IsEmpty(), 1);
             EXPECT_EQ(t.s.labels[6], "\n\n");
         }},
        {"F6 'x20 Enter F5", [](HNC21MngMDITest& t) {
             // F5 replaces the entered 20 with 0.000 and also fills Z, for which nothing was
             // typed.
             EXPECT_EQ(t.m_mdi->GetField(CHNC21PageMDIRun::kX).text, "0.000");
             EXPECT_TRUE(t.m_mdi->GetField(CHNC21PageMDIRun::kXDistance).visible);
             EXPECT_EQ(t.m_mdi->GetField(CHNC21PageMDIRun::kZ).text, "0.000");
         }},
        {"F6 'X20 Esc", [](HNC21MngMDITest& t) {
             // Unlike on the coordinate page, Esc does not leave here. The text had not been
             // entered, so the X field stays empty.
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kMdiRun);
             EXPECT_EQ(t.s.input.Text(), "");
             EXPECT_EQ(t.m_mdi->GetField(CHNC21PageMDIRun::kX).text, "");
         }},
        {"F6 F10", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kTop);
             EXPECT_EQ(t.s.title, "MDI:");
         }},
        // F9 on the MDI run page opens the display switch over the page.
        {"F6 F9", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kSwitch);
             EXPECT_TRUE(t.s.submenuShown);
             // The state is now that of the submenu, but the page underneath must stay visible.
             EXPECT_TRUE(t.s.pages[kMdiRunPage]);
         }},
        {"F9", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kSwitch);
             EXPECT_TRUE(t.s.submenuShown);
             // Soft keys count from 0, so 8 is F9.
             EXPECT_EQ(t.s.submenuKey, 8);
             // F9 sets the MDI run title even when pressed at the top level.
             EXPECT_EQ(t.s.title, Cp("MDI运行:"));
         }},
        {"F9 F2 F2", [](HNC21MngMDITest& t) {
             // The first F2 opens the display values; the second takes row 1 there, the actual
             // position.
             EXPECT_EQ(t.s.displayValue, 1);
             EXPECT_FALSE(t.s.submenuShown);
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kTop);
         }},
        {"F9 Down Down Enter Down Enter", [](HNC21MngMDITest& t) { EXPECT_EQ(t.s.coordSystem, 1); }},
        {"F9 F1 Esc", [](HNC21MngMDITest& t) {
             EXPECT_FALSE(t.s.submenuShown);
             EXPECT_EQ(t.m_mng->State(), CHNC21MngMDI::kTop);
         }},
        {"F10", [](HNC21MngMDITest& t) {
             EXPECT_EQ(t.s.active, kMainMenu);
             EXPECT_EQ(t.s.title, Cp("主菜单:"));
         }},
    };
    for (const auto& c : cases) {
        // The framework has already called SetUp once for this test, so each round takes down
        // first. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // SetUp leaves the window alone, so its record is renewed here. It is assigned in place,
        // which keeps the object the manager was built with.
        s = RecordingScreen{};
        Press(*m_mng, c.keys);
        SCOPED_TRACE(c.keys);
        c.check(*this);
    }
}

// Pages while switched off stay hidden; the display submenus leave the pages as they are.
TEST_F(HNC21MngMDITest, PagesFollowThePowerAndTheState) {
    // The power is read when the pages are set: F2 still enters the offset table, but its page is
    // not shown.
    s.powered = 0;
    Press(*m_mng, "F2");
    EXPECT_FALSE(s.pages[kToolOffsetPage]);
    s.powered = 1;
    // F10 leaves the offset table, which was entered without power, and F3 then shows its own page
    // now that the power is on.
    Press(*m_mng, "F10 F3");
    EXPECT_TRUE(s.pages[kToolCompensationPage]);
    EXPECT_FALSE(s.pages[kToolOffsetPage]);
    Press(*m_mng, "F10");
    // Set by hand, as no table is open at the top level. If F9 set the pages again, this one would
    // be hidden and the check below would fail.
    s.pages[kToolCompensationPage] = true;
    Press(*m_mng, "F9");
    EXPECT_TRUE(s.pages[kToolCompensationPage]);
}
