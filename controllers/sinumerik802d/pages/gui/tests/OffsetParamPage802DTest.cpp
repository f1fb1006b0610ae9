// The 802D OFFSET/PARAM page on the screen: the R parameters, setting data, times and working
// area reached by their soft keys with their texts, a new tool added to the table and deleted after
// asking, and measuring
// handed over to the POSITION area's JOG menu (refused outside JOG).
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"
#include "controllers/sinumerik802d/pages/gui/802DManagerViews.h"
#include "controllers/sinumerik802d/pages/gui/802DMeasureDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DOffsetParam.h"
#include "controllers/sinumerik802d/pages/gui/802DOffsetParamDlgs.h"
#include "controllers/sinumerik802d/pages/gui/Pages802D.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SCheckBox.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using S = sinumerik802d::OffsetParam802D;

// Runs each test once per language file. The code under test reads process-wide globals, so SetUp
// stores the mode, sub-mode, language index, data folder and message sink it replaces, and
// TearDown puts them back. The state is made before the screen and destroyed after it.
class OffsetParamPage802D : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        g_LangMain.SetPath(std::string(KT_DIST_DIR "/common/lang/") + GetParam());
        ASSERT_TRUE(g_LangMain.ReadFile());
        state = std::make_unique<CStateParams>();
        // The controller-text file as the program has it before any controller screen: not loaded.
        m_dataDir = GetDataDirectory();
        SetDataDirectory(KT_DIST_DIR "/common");
        m_language = g_LanguageIndex;
        // Derived from the parameter: "lang_en_main.ini" contains "_en_" and gives 1,
        // "lang_cn_main.ini" does not and gives 0. It has to agree with the file read above, or
        // the two text tables would speak different languages.
        g_LanguageIndex = std::string(GetParam()).find("_en_") != std::string::npos ? 1 : 0;
        g_LangCnc.Reset();
        // Message boxes are recorded instead of opened, so a refusal can't block the run. The sink
        // is a member of the fixture, hence the old pointer must be back in place before the
        // fixture dies.
        m_previousBoxes = kt::SetMessageBoxSink(&boxes);
        m_mode = g_OperatingMode.load();
        m_jog = g_SinumerikJogMode.load();
        g_OperatingMode = 0;
        g_SinumerikJogMode = 0;
        // Comes before the screen is built, so that the pages it hands out are the real 802D ones;
        // the casts in Page() and Position() rest on that.
        Install802DPages();
        screen = std::make_unique<CSIEMENS802DCRTDlg>();
        screen->Create();
        screen->LayoutControls();
        screen->LoadTexts();
        screen->SetActiveArea(C802DAreaPage::kOffsetParam);
        screen->ResetPages();
        screen->RefreshArea();
    }
    void TearDown() override {
        // The screen goes first, while the state and the text tables its pages use still exist.
        screen.reset();
        C802DAreaPage::SetFactory({});
        kt::SetMessageBoxSink(m_previousBoxes);
        g_OperatingMode = m_mode;
        g_SinumerikJogMode = m_jog;
        state.reset();
        g_LangMain.Reset();
        g_LangCnc.Reset();
        g_LanguageIndex = m_language;
        SetDataDirectory(m_dataDir);
    }
    // An unchecked cast: the first test asserts the dynamic type of this page, the others rely on
    // it.
    C802DOffsetParam& Page() { return static_cast<C802DOffsetParam&>(*screen->Page(C802DAreaPage::kOffsetParam)); }
    C802DMPostion& Position() { return static_cast<C802DMPostion&>(*screen->Page(C802DAreaPage::kPosition)); }
    std::string Label(bool vertical, int n) {
        return (vertical ? screen->VerticalLabel(n) : screen->HorizontalLabel(n))->GetText();
    }
    // Looks the expected text up in the loaded language file, so one expectation serves both
    // languages. A missing key could make both sides of a comparison empty, which is why some
    // tests also check that the text is not empty.
    std::string Text(const char* key) { return g_LangMain.GetValueNoMark("802DDLG", key); }
    // The screen is never shown in these tests, so isVisible() would be false throughout.
    // isVisibleTo() tells whether the widget would appear if its parent did.
    static bool Shown(QWidget* w) { return w->isVisibleTo(w->parentWidget()); }
    // Sends the characters through the screen one at a time, as the keyboard does; they land in
    // whichever field the active page has current.
    void Type(const std::string& keys) {
        for (char c : keys) screen->KeyChar(c);
    }

    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* m_previousBoxes = nullptr;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802DCRTDlg> screen;
    int m_mode = 0, m_jog = 0, m_language = 0;
    std::string m_dataDir;
};

// One walk through the menus: the steps build on each other, because what a vertical key does
// depends on the page opened before it.
TEST_P(OffsetParamPage802D, SoftKeysShowThePagesWithTheirTexts) {
    ASSERT_NE(dynamic_cast<C802DOffsetParam*>(screen->Page(C802DAreaPage::kOffsetParam)), nullptr);
    EXPECT_EQ(Label(false, 1), Text("ITEMTOOLLIST"));
    EXPECT_EQ(Label(false, 6), Text("ITEMRPARAM"));
    EXPECT_EQ(Label(true, 8), Text("ITEMNEWTOOL"));
    EXPECT_FALSE(Text("ITEMRPARAM").empty());

    screen->OnHorizontalSoftKey(6);
    EXPECT_TRUE(Shown(Page().RParamWindow()));
    EXPECT_TRUE(screen->HorizontalHighlighted(6));
    EXPECT_EQ(Page().RParamWindow()->Name(20)->GetText(), " R20");
    // No INPUT key follows: the value is expected in the state straight from the typing.
    Type("2.5");
    EXPECT_EQ(state->m_rParams[0], 2.5);
    EXPECT_EQ(Page().RParamWindow()->Field(0)->m_strText, "2.5");
    // Six pages down from R0 reach R216, that is 36 parameters a page. Cell 34 of this page would
    // be R250, past the last parameter shown, so it must be hidden.
    for (int i = 0; i < 6; ++i) screen->KeyPageDown();
    EXPECT_EQ(Page().RParamWindow()->Name(0)->GetText(), " R216");
    EXPECT_FALSE(Page().RParamWindow()->Field(34)->isVisibleTo(Page().RParamWindow()));

    screen->OnHorizontalSoftKey(7);
    EXPECT_FALSE(Shown(Page().RParamWindow()));
    EXPECT_TRUE(Shown(Page().SetDataWindow()));
    EXPECT_EQ(Label(true, 1), Text("ITEMWORKAREA"));
    screen->OnVerticalSoftKey(1);
    EXPECT_TRUE(Shown(Page().WorkAreaWindow()));
    screen->KeySelect();
    EXPECT_EQ(Page().WorkAreaWindow()->Mark(0)->GetCheck(), 1);
    screen->OnVerticalSoftKey(2);
    EXPECT_EQ(Page().WorkAreaWindow()->Mark(0)->GetCheck(), 0);
    // V8 leaves the working area for the setting data first. Without it the next V2 would clear
    // the mark again instead of opening the times.
    screen->OnVerticalSoftKey(8);
    screen->OnVerticalSoftKey(2);
    EXPECT_TRUE(Shown(Page().TimerWindow()));
    EXPECT_EQ(Page().TimerWindow()->TimeCell(3)->GetText(), "0000 H  00 M");
}

// Follows one tool through its life: number typed, row in the list, length typed, deletion
// refused, then confirmed.
TEST_P(OffsetParamPage802D, ANewMillingToolReachesTheTable) {
    screen->OnVerticalSoftKey(8);
    screen->OnVerticalSoftKey(1);
    EXPECT_TRUE(Shown(Page().NewToolWindow()));
    // The horizontal keys lose their labels while the new-tool strip is open.
    EXPECT_EQ(Label(false, 1), "");
    // The strip's title is the 802S tool table's "new tool" text.
    const std::string title = g_LangCnc.GetValueNoMark("C802SToolTableDlg", "NEWTOOL");
    EXPECT_FALSE(title.empty());
    // The literal pins the English run to the English controller texts; the Chinese run checks
    // that the title is there and matches the strip.
    if (g_LanguageIndex == 1) {
        EXPECT_EQ(title, "New tool");
    }
    EXPECT_EQ(Page().NewToolWindow()->Title()->GetText(), title);
    Type("12");
    screen->OnVerticalSoftKey(8);
    EXPECT_FALSE(Shown(Page().NewToolWindow()));
    // Stops here if the tool was not added, since the next line reads row 0 of the table.
    ASSERT_EQ(state->m_siemensOffsets.GetToolCount(), 1);
    EXPECT_EQ(state->m_siemensOffsets.GetToolNumber(0), 12);
    // The list shows it; its length typed goes into the table.
    EXPECT_TRUE(Shown(Page().ToolListWindow()));
    EXPECT_EQ(Page().ToolListWindow()->Number(0)->GetText(), "12");
    EXPECT_TRUE(Page().ToolListWindow()->Number(0)->isVisibleTo(Page().ToolListWindow()));
    EXPECT_FALSE(Page().ToolListWindow()->Number(1)->isVisibleTo(Page().ToolListWindow()));
    // The indexes of m_dLength are the tool's row, the edge counted from 0 and the kind of length,
    // so the 25 belongs to T12, edge D1. Flag 1 reports changed tool offsets; the zero offsets
    // raise flag 0.
    Type("25");
    EXPECT_EQ(state->m_siemensOffsets.m_dLength[0][0][CSIMENS802SOffset::L1_GEOMETRY], 25);
    EXPECT_EQ(state->m_updateFlags[1].load(), 1);
    // The delete key asks on the screen's own keys: Cancel keeps the tool, OK deletes it.
    C802DDeleteToolDlg* ask = Page().DeleteToolWindow();
    EXPECT_FALSE(Shown(ask));
    screen->OnVerticalSoftKey(3);
    EXPECT_EQ(state->m_siemensOffsets.GetToolCount(), 1);
    ASSERT_TRUE(Shown(ask));
    EXPECT_EQ(ask->Title()->GetText(), Text("TITLEDELTOOL"));
    EXPECT_NE(ask->Question()->GetText().find("T12"), std::string::npos) << ask->Question()->GetText();
    EXPECT_EQ(ask->Answers()->GetText(), Text("TIPDELTOOLKEYS"));
    EXPECT_FALSE(Text("TIPDELTOOLKEYS").empty());
    // While the question is open V8 confirms and H1 is blank, but the tool list stays visible
    // behind it.
    EXPECT_EQ(Label(true, 8), "  \xA1\xCC\n" + Text("ITEMCONFIRM"));
    EXPECT_EQ(Label(false, 1), "");
    EXPECT_TRUE(Shown(Page().ToolListWindow()));
    screen->OnVerticalSoftKey(7);
    EXPECT_FALSE(Shown(ask));
    EXPECT_EQ(state->m_siemensOffsets.GetToolCount(), 1);
    // Cancel has to bring the list's own menu back, otherwise the V3 below would not ask again.
    EXPECT_EQ(Label(true, 3), Text("ITEMDELTOOL"));
    screen->OnVerticalSoftKey(3);
    screen->OnVerticalSoftKey(8);
    EXPECT_FALSE(Shown(ask));
    EXPECT_EQ(state->m_siemensOffsets.GetToolCount(), 0);
    // The whole exchange ran in the page's own window; no message box was raised.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_P(OffsetParamPage802D, ZeroOffsetsAreEditedAndActivated) {
    screen->OnHorizontalSoftKey(5);
    EXPECT_TRUE(Shown(Page().ZeroOffsetsWindow()));
    EXPECT_FALSE(Shown(Page().ToolListWindow()));
    // V5 stays blank until a cell has been changed, and goes blank again once the change is
    // activated.
    EXPECT_EQ(Label(true, 5), "");
    screen->KeyDown();  // G54 X
    Type("7");
    EXPECT_EQ(Label(true, 5), Text("ITEMCHANGEACTIVE"));
    // A vertical key that does not activate keeps the typed cell.
    screen->OnVerticalSoftKey(1);
    // The typed 7 is formatted to three decimals in the cell while the state still holds 0: V5
    // alone carries it over here.
    EXPECT_EQ(Page().ZeroOffsetsWindow()->Cell(1, 0)->m_strText, "7.000");
    EXPECT_EQ(state->m_workCoord.GetF(CLumoWorkCoord::GROUP_G54, 0), 0.0f);
    screen->OnVerticalSoftKey(5);
    EXPECT_EQ(state->m_workCoord.GetF(CLumoWorkCoord::GROUP_G54, 0), 7.0f);
    EXPECT_EQ(Label(true, 5), "");
    EXPECT_EQ(state->m_updateFlags[0].load(), 1);
}

TEST_P(OffsetParamPage802D, MeasuringOpensThePositionAreaOnlyInJog) {
    state->m_currentTool = 12;
    state->m_currentEdge = 1;
    screen->OnVerticalSoftKey(2);
    EXPECT_EQ(screen->ActiveArea(), C802DAreaPage::kPosition);
    // Mode 0 is JOG. The POSITION page must already be in the tool-measuring menu with the current
    // tool, T12, filled in.
    auto* jog = dynamic_cast<C802DJogMenu*>(Position().ManagerOfMode(0));
    ASSERT_NE(jog, nullptr);
    EXPECT_EQ(jog->Get().m_menuState, C802DManagerJOG::kMeasureTool);
    EXPECT_EQ(Position().ToolMeasuring()->Tool(), 12);
    EXPECT_TRUE(boxes.Shown().empty());

    screen->SetActiveArea(C802DAreaPage::kOffsetParam);
    // Same key outside JOG: the area must not change and exactly one message appears.
    g_OperatingMode = 1;
    screen->RefreshArea();
    screen->OnVerticalSoftKey(2);
    EXPECT_EQ(screen->ActiveArea(), C802DAreaPage::kOffsetParam);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, Text("MODEERRSWITCHJOG"));
}

TEST_P(OffsetParamPage802D, TheEdgeDataPageShowsTheListsToolAndTakesItsKeys) {
    std::string m;
    // T3 takes row 0 and T7 row 1. T7 gets a second edge, so the count label has something other
    // than 1 to show.
    state->m_siemensOffsets.AddTool(3, 120, m);
    state->m_siemensOffsets.AddTool(7, 200, m);
    state->m_siemensOffsets.m_nEdgeCount[1] = 2;
    // These tables are shared by the tool pages and don't belong to the fixture, so a selection
    // from an earlier test could survive. They are emptied before the refresh.
    sinumerik802d::SharedToolPageTables() = {};
    screen->RefreshArea();
    screen->KeyDown();
    screen->OnVerticalSoftKey(4);
    C802DTTableExtDlg* page = Page().ToolEdgeWindow();
    EXPECT_TRUE(Shown(page));
    EXPECT_FALSE(Shown(Page().ToolListWindow()));
    EXPECT_EQ(page->EdgeTitle()->GetText(), "1." + Text("ITEMEDGE"));
    EXPECT_EQ(page->ToolLabel()->GetText(), "T: 7");
    EXPECT_EQ(page->EdgeCountLabel()->GetText(), "D\xA1\xC6: 2");
    EXPECT_EQ(Label(true, 3), Text("ITEMNEWEDGE"));
    // Length 1 geometry, then across to length 1 wear.
    Type("4.5");
    screen->KeyRight();
    Type("1");
    const auto& lengths = state->m_siemensOffsets.m_dLength[1][0];
    EXPECT_EQ(lengths[CSIMENS802SOffset::L1_GEOMETRY], 4.5);
    EXPECT_EQ(lengths[CSIMENS802SOffset::L1_WEAR], 1);
    EXPECT_EQ(page->Field(0)->m_strText, "4.500");
    screen->OnVerticalSoftKey(3);  // a new edge after the last
    EXPECT_EQ(state->m_siemensOffsets.m_nEdgeCount[1], 3);
    EXPECT_EQ(page->EdgeTitle()->GetText(), "3." + Text("ITEMEDGE"));
    EXPECT_EQ(page->EdgeCountLabel()->GetText(), "D\xA1\xC6: 3");
    EXPECT_EQ(page->Field(0)->m_strText, "0.000");
    // Optional: with the variable set, a picture per language file is saved there. Nothing is
    // asserted about it.
    if (const char* folder = std::getenv("KT_SCREENSHOT_DIR"))
        screen->grab().save(QString("%1/edge-%2.png").arg(folder).arg(GetParam()));
    screen->OnVerticalSoftKey(8);
    EXPECT_TRUE(Shown(Page().ToolListWindow()));
    EXPECT_FALSE(Shown(page));
    // The second index is the row, so this is T7. The list shows the 4.5 of edge D1 although the
    // edge page was left on the new edge 3.
    EXPECT_EQ(Page().ToolListWindow()->Field(0, 1)->m_strText, "4.500");
}

TEST_P(OffsetParamPage802D, AMeasuredToolShowsInTheToolPages) {
    std::string m;
    state->m_siemensOffsets.AddTool(1, 120, m);
    sinumerik802d::SharedToolPageTables() = {};
    screen->RefreshArea();
    screen->OnVerticalSoftKey(4);
    screen->SetActiveArea(C802DAreaPage::kPosition);
    // The length is written straight into the state with POSITION active, as a measurement would
    // leave it. Both tool pages, neither in the active area, must show it after
    // RefreshToolLists().
    state->m_siemensOffsets.m_dLength[0][0][CSIMENS802SOffset::L1_GEOMETRY] = 123.25;
    C802DPositionWindows(Position(), *screen).RefreshToolLists();
    EXPECT_EQ(Page().ToolListWindow()->Field(0, 0)->m_strText, "123.250");
    EXPECT_EQ(Page().ToolEdgeWindow()->Field(0)->m_strText, "123.250");
}

INSTANTIATE_TEST_SUITE_P(Languages, OffsetParamPage802D, ::testing::Values("lang_en_main.ini", "lang_cn_main.ini"));

}  // namespace
