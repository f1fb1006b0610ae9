// The machine area on the real panel window: positions in MCS and WCS with the tool lengths, feed
// and spindle fields, the reference view, the soft keys into program control, block search and
// the hand wheel, the MDA line fed by the PC keyboard, and the current-block display.
#include "platform/gui/WindowMessage.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "controllers/sinumerik802s/core/SinumerikMdaHook.h"
#include "controllers/sinumerik802s/dialogs/C802SProCtrlDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SWheelSelDlg.h"
#include "controllers/sinumerik802s/dialogs/gui/C802SBlkPrgWnd.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SDGPage.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SMachinePage.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SPRGPage.h"
#include "controllers/sinumerik802s/tests/PanelDataFolder.h"
#include "nc/LumoCFLBuffer.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class MachinePage : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        RegisterSinumerikPages();
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        panel = std::make_unique<CSIEMENS802SCRTDlg>();
        panel->Create();
        panel->ShowFullPanel();
        panel->SetPower(1);
        state->m_machineEnable = 1;
    }
    void TearDown() override {
        SetMdaExecutor(nullptr);
        panel.reset();
        state.reset();
        g_OperatingMode = g_PreviousOperatingMode = 0;
        g_SinumerikJogMode = 0;
        g_SpindleState = 0;
        g_ProgramBuffer.SetText("");
        CSinumerikAreaPage::SetFactory(nullptr);
        CSinumerikScreenDialog::SetFactory(nullptr);
        g_LangMain.Reset();
    }

    void Press(int id) { panel->OnKeyCommand(id); }
    void SoftKey(int key) { Press(6801 + key); }
    void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QApplication::sendEvent(panel.get(), &press);
    }
    CSIEMENS802SMachinePage& Page() {
        return static_cast<CSIEMENS802SMachinePage&>(*panel->Page(CSinumerikAreaPage::kMachine));
    }
    std::string FieldText(int id) { return Page().Field(id)->GetText(); }
    bool FieldShown(int id) { return !Page().Field(id)->isHidden(); }
    std::string Caption(int key) { return panel->Field(sinumerik::kFirstCaptionId + key - 1)->GetText(); }
    std::vector<std::string> Captions() {
        std::vector<std::string> all;
        for (int key = 1; key <= 5; ++key) all.push_back(Caption(key));
        return all;
    }
    bool Shown(int templateId) { return !panel->ScreenDialog(templateId)->isHidden(); }
    static std::string Text(const char* key, const char* section = "802CDLG") {
        return CSIEMENS802SCRTDlg::Text(key, section);
    }
    void EnterMode(int key) { Press(key); }  // 6857 JOG, 6858 REF, 6859 AUTO, 6861 MDA
    static std::string Format3d(int v) {
        char text[16];
        std::snprintf(text, sizeof text, "%3d", v);
        return text;
    }

    PanelDataFolder folder;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802SCRTDlg> panel;
};

TEST_F(MachinePage, AfterPowerOnTheReferenceViewShowsMarksAndNoSoftKeys) {
    ASSERT_EQ(panel->m_nArea, CSinumerikAreaPage::kMachine);
    EXPECT_EQ(FieldText(7001), "");
    EXPECT_EQ(FieldText(7002), Text("TIPREFERENCEPOINT", "802DDLG"));
    EXPECT_EQ(FieldText(7003), "mm");
    for (int id : {7009, 7011, 7014, 7016}) EXPECT_FALSE(FieldShown(id)) << id;
    for (int id : {7008, 7010, 7013, 7015}) EXPECT_EQ(Page().Field(id)->geometry(), QRect(175, Page().Field(id)->y(), 135, 18));
    // The marks stand over the widened value fields.
    const QObjectList& stack = panel->children();
    EXPECT_GT(stack.indexOf(Page().ReferenceMark(0)), stack.indexOf(Page().Field(7008)));
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(Page().ReferenceMark(row)->isHidden()) << row;
        EXPECT_EQ(Page().IsMarkReferenced(row), 0) << row;
    }
    EXPECT_EQ(Captions(), std::vector<std::string>(5, ""));
    EXPECT_TRUE(!Page().BlockDisplay()->isHidden());
    EXPECT_TRUE(Page().MdaInput()->isHidden());

    // Referencing X and Z (the simulation's return reports each axis) quarters their marks; the
    // spindle row never changes.
    kt::SendMessage(panel.get(), CSIEMENS802SCRTDlg::kMsgAxisReferenced, 0);
    kt::SendMessage(panel.get(), CSIEMENS802SCRTDlg::kMsgAxisReferenced, 2);
    EXPECT_EQ(Page().IsMarkReferenced(0), 1);
    EXPECT_EQ(Page().IsMarkReferenced(1), 0);
    EXPECT_EQ(Page().IsMarkReferenced(2), 1);
    EXPECT_EQ(Page().IsMarkReferenced(3), 0);

    // JOG: the normal view with distance to go and narrow positions.
    EnterMode(6857);
    EXPECT_EQ(FieldText(7001), Text("ITEMMCS"));
    EXPECT_EQ(FieldText(7003), Text("LABELREPOS"));
    EXPECT_TRUE(FieldShown(7009));
    EXPECT_TRUE(Page().ReferenceMark(0)->isHidden());
    EXPECT_EQ(Page().Field(7008)->geometry(), QRect(160, 149, 75, 18));
    EXPECT_EQ(Captions(), (std::vector<std::string>{Text("ITEMWHEEL"), "", Text("ITEMAXISFEED"), Text("ITEMWCS"),
                                                     Text("ITEMREALZOOM")}));
    // Power off hides every field and clears the marks.
    panel->SetPower(0);
    EXPECT_FALSE(FieldShown(7008));
    EXPECT_EQ(Page().IsMarkReferenced(0), 0);
}

TEST_F(MachinePage, McsAndWcsDifferByTheWorkZeroAndTheToolLengths) {
    std::string message;
    ASSERT_TRUE(state->m_siemensOffsets.AddTool(3, 120, message)) << message;
    const int tool = state->m_siemensOffsets.FindTool(3);
    auto& edge = state->m_siemensOffsets.m_dLength[size_t(tool)][0];
    edge[CSIMENS802SOffset::L1_GEOMETRY] = 100.0;
    edge[CSIMENS802SOffset::L2_GEOMETRY] = 2.0;
    edge[CSIMENS802SOffset::L3_GEOMETRY] = 5.0;
    EnterMode(6857);
    panel->SetCurrentPosition({-400.0, -200.0, -50.0});
    panel->SetWorkPosition({-100.0, 20.0, 30.0});
    panel->m_vecWorkPos2 = {-90.0, 20.0, 40.0};
    struct Case {
        int tool, edge, coordinate;
        const char* x;
        const char* y;
        const char* z;
    };
    const Case cases[] = {
        {3, 1, 0, " -400.000", " -200.000", "  -50.000"},  // MCS ignores the tool
        {3, 1, 1, " -105.000", "   18.000", "  -70.000"},  // WCS: X - L3, Y - L2, Z - L1
        {3, 0, 1, " -100.000", "   20.000", "   30.000"},  // no edge: no lengths
        {7, 1, 1, " -100.000", "   20.000", "   30.000"},  // a tool not in the table
        {3, 10, 1, " -100.000", "   20.000", "   30.000"},  // no edge beyond 9
    };
    for (const Case& c : cases) {
        state->m_currentTool = uint8_t(c.tool);
        state->m_currentEdge = uint8_t(c.edge);
        Page().m_nCoordinate = c.coordinate;
        Page().ShowPage();
        EXPECT_EQ(FieldText(7008), c.x) << c.tool << "/" << c.edge << "/" << c.coordinate;
        EXPECT_EQ(FieldText(7010), c.y) << c.tool << "/" << c.edge << "/" << c.coordinate;
        EXPECT_EQ(FieldText(7013), c.z) << c.tool << "/" << c.edge << "/" << c.coordinate;
        EXPECT_EQ(FieldText(7009), "   10.000");  // distance to go, either system
        EXPECT_EQ(FieldText(7014), "   10.000");
        EXPECT_EQ(FieldText(7016), "0.000");
        EXPECT_EQ(FieldText(7026), Format3d(c.tool));
        EXPECT_EQ(FieldText(7027), c.edge <= 9 ? Format3d(c.edge) : "0");
    }
    // F4 switches the system and names the other one; it does so in the reference view too.
    Page().m_nCoordinate = 0;
    SoftKey(4);
    EXPECT_EQ(Page().m_nCoordinate, 1);
    EXPECT_EQ(FieldText(7001), Text("ITEMWCS"));
    EXPECT_EQ(Caption(4), Text("ITEMMCS"));
    EnterMode(6858);
    SoftKey(4);
    EXPECT_EQ(Page().m_nCoordinate, 0);
}

TEST_F(MachinePage, FeedAndSpindleFieldsFollowTheOverridesAndTheSpindle) {
    EnterMode(6857);
    state->m_programmedFeed = 200.0f;
    state->m_programmedSpeed = 1000.0f;
    state->m_feedOverride = 0.995;
    state->m_spindleOverride = 80;
    g_SpindleState = 0;
    Page().ShowPage();
    EXPECT_EQ(FieldText(7023), "99%    ");
    EXPECT_EQ(FieldText(7029), "80%");
    EXPECT_EQ(FieldText(7018), " 1000.000");
    EXPECT_EQ(FieldText(7017), "0.000") << "a stopped spindle shows 0 whatever S";
    EXPECT_EQ(FieldText(7022), "  200.000");
    // A mill starts in feed per minute: F x override, in the unit of the positions.
    EXPECT_EQ(FieldText(7021), "  199.000");
    EXPECT_EQ(FieldText(7004), "F: mm/min");
    state->m_unitSystem = 1;
    Page().ShowPage();
    EXPECT_EQ(FieldText(7004), "F: inch/min");
    state->m_unitSystem = 0;
    g_SpindleState = 1;
    Page().ShowPage();
    EXPECT_EQ(FieldText(7017), "  800.000");
    std::string shown;
    EXPECT_TRUE(panel->Page(CSinumerikAreaPage::kMachine)->GetSpindleSpeedText(0, shown));
    EXPECT_EQ(shown, "  800.000");
    // The program test stops the feed; the spindle position comes from the panel.
    state->m_programOptions[CStateParams::OPT_PRT] = 1;
    Page().ShowPage();
    EXPECT_EQ(FieldText(7021), "    0.000");
    panel->m_dSpindleAngle = 123.4567;
    panel->ShowSpindleAngle();
    EXPECT_EQ(FieldText(7015), "  123.457");
}

TEST_F(MachinePage, ProgramControlConfirmsIntoTheSharedFlagsAndRecallRestores) {
    EnterMode(6859);  // AUTO
    ASSERT_EQ(g_OperatingMode.load(), 1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{Text("ITEMPRGCONTROL"), Text("ITEMLANGZOOM"), Text("ITEMSEARCH"),
                                                     Text("ITEMWCS"), Text("ITEMREALZOOM")}));
    SoftKey(1);
    EXPECT_EQ(Page().m_nSubScreen, CSIEMENS802SMachinePage::kProgramControl);
    EXPECT_TRUE(Shown(C802SProCtrlDlg::kTemplateId));
    EXPECT_FALSE(FieldShown(7008));
    EXPECT_EQ(Caption(5), Text("OK", "C802SProCtrlDlg"));
    EXPECT_TRUE(panel->Control(sinumerik::kRecallIndicatorId)->isVisible());
    // SELECT toggles SKP under the focus, cursor down moves to DRY.
    Press(6848);
    Press(6845);
    Press(6848);
    for (auto& flag : state->m_updateFlags) flag = 0;
    SoftKey(5);
    EXPECT_EQ(Page().m_nSubScreen, CSIEMENS802SMachinePage::kMainView);
    EXPECT_FALSE(Shown(C802SProCtrlDlg::kTemplateId));
    const int expected[5] = {1, 1, 1, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(state->m_programOptions[size_t(i)].load(), expected[i]) << i;
    EXPECT_EQ(state->m_updateFlags[2].load(), 1) << "SKP changed: the program translates again";
    EXPECT_EQ(state->m_updateFlags[3].load(), 1);
    EXPECT_EQ(panel->Field(6241)->GetText(), "SKP");
    EXPECT_FALSE(panel->Control(sinumerik::kRecallIndicatorId)->isVisible());

    // Changes left by RECALL are dropped: the boxes show the flags again.
    SoftKey(1);
    Press(6848);  // DRY off
    Press(6801);
    EXPECT_EQ(Page().m_nSubScreen, CSIEMENS802SMachinePage::kMainView);
    EXPECT_EQ(panel->ProgramControl().m_checks[1], 1);
    EXPECT_EQ(state->m_programOptions[CStateParams::OPT_DRY].load(), 1);
}

TEST_F(MachinePage, ExtendedRowSilencesF1AndF3InEveryMode) {
    for (int mode : {6857, 6859, 6861}) {
        EnterMode(mode);
        Press(6807);  // ETC
        SoftKey(1);
        SoftKey(3);
        EXPECT_EQ(Page().m_nSubScreen, CSIEMENS802SMachinePage::kMainView) << mode;
        Press(6807);
    }
    EnterMode(6859);
    Press(6807);
    EXPECT_EQ(Captions(), (std::vector<std::string>{Text("ITEMAXISFEED"), "", Text("ITEMGFUNZOOM"), "", Text("ITEMMFUNZOOM")}));
    // The machine area key clears the extension.
    Press(6800);
    EXPECT_EQ(Page().m_bExtend, 0);
}

TEST_F(MachinePage, HandWheelTakesItsAxisOnlyOnOk) {
    EnterMode(6857);
    panel->m_nHandWheelAxis = 1;
    SoftKey(1);
    ASSERT_EQ(Page().m_nSubScreen, CSIEMENS802SMachinePage::kHandWheel);
    EXPECT_TRUE(Shown(C802SWheelSelDlg::kTemplateId));
    EXPECT_EQ(panel->HandWheelChoice().m_nAxis, 1) << "pre-selected from the hand wheel";
    EXPECT_EQ(Captions(), (std::vector<std::string>{Text("ITEMWCSBREAK"), "X", "Y", "Z", Text("BTNOK")}));
    SoftKey(4);
    Press(6801);  // RECALL: not stored
    EXPECT_EQ(panel->m_nHandWheelAxis, 1);
    EXPECT_FALSE(Shown(C802SWheelSelDlg::kTemplateId));
    SoftKey(1);
    SoftKey(4);
    SoftKey(5);
    EXPECT_EQ(panel->m_nHandWheelAxis, 2);
    EXPECT_EQ(Page().m_nSubScreen, CSIEMENS802SMachinePage::kMainView);
    // Not from the reference sub-mode.
    EnterMode(6858);
    SoftKey(1);
    EXPECT_EQ(Page().m_nSubScreen, CSIEMENS802SMachinePage::kMainView);
}

TEST_F(MachinePage, MdaLineTakesThePcKeyboardAndEmptiesWhenTheTextRuns) {
    std::vector<std::string> executed;
    int answer = 0;
    SetMdaExecutor([&](const std::string& text) {
        executed.push_back(text);
        return answer;
    });
    EnterMode(6861);
    ASSERT_EQ(g_OperatingMode.load(), 3);
    EXPECT_FALSE(Page().MdaInput()->isHidden());
    EXPECT_TRUE(Page().BlockDisplay()->isHidden());
    Key(Qt::Key_G);
    Key(Qt::Key_0);
    Key(Qt::Key_Space);
    Key(Qt::Key_X, Qt::ShiftModifier);
    Key(Qt::Key_1);
    Key(Qt::Key_0);
    Key(Qt::Key_F5);  // nothing
    EXPECT_EQ(Page().MdaInput()->m_strText, "G0 X10");
    // Refused: the line stays.
    state->m_machineEnable = 1;
    EXPECT_EQ(panel->OnCycleStart(), 0);
    ASSERT_EQ(executed.size(), 1u);
    EXPECT_EQ(executed[0], "G0 X10");
    EXPECT_EQ(Page().MdaInput()->m_strText, "G0 X10");
    answer = 1;
    panel->OnCycleStart();
    EXPECT_EQ(Page().MdaInput()->m_strText, "");
    EXPECT_EQ(g_RunFlag.load(), 0);
    // With the area menu open the block display stands in the MDA line's place.
    Press(6808);
    EXPECT_TRUE(Page().MdaInput()->isHidden());
    EXPECT_FALSE(Page().BlockDisplay()->isHidden());
}

// RESET, and AUTO with a changed program, put the program editor back on its first line and
// empty the MDA line; AUTO with nothing changed leaves both.
TEST_F(MachinePage, ResetAndAutoAfterAChangeTakeTheProgramCursorBackToTheStart) {
    auto& editor = *static_cast<CSIEMENS802SPRGPage&>(*panel->Page(CSinumerikAreaPage::kProgram)).Editor();
    const auto moveCursor = [&] {
        editor.m_nCursorLine = 12;
        editor.m_nCursorColumn = 3;
        editor.m_nTopLine = 7;
    };
    const auto atStart = [&] { return editor.m_nCursorLine == 0 && editor.m_nCursorColumn == 0 && editor.m_nTopLine == 0; };
    EnterMode(6861);
    Key(Qt::Key_G);
    Key(Qt::Key_1);
    moveCursor();
    panel->OnResetKey();
    EXPECT_TRUE(atStart());
    EXPECT_EQ(Page().MdaInput()->m_strText, "");

    for (auto& flag : state->m_updateFlags) flag = 0;
    moveCursor();
    EnterMode(6859);
    EXPECT_FALSE(atStart());
    EnterMode(6861);
    state->m_updateFlags[0] = 1;
    EnterMode(6859);
    EXPECT_TRUE(atStart());
    EXPECT_EQ(state->m_updateFlags[0].load(), 0);
}

TEST_F(MachinePage, BlockSearchStartsAtTheCursorLine) {
    g_ProgramBuffer.SetText("N10 G0 X0\nN20 G1 X10 F100\nN30 X20\nN40 M30\n");
    EnterMode(6859);
    SoftKey(3);
    ASSERT_EQ(Page().m_nSubScreen, CSIEMENS802SMachinePage::kBlockSearch);
    EXPECT_FALSE(Page().ProgramView()->isHidden());
    EXPECT_TRUE(Page().SearchInput()->isHidden());
    // F1: the text entry; typed text becomes the search text.
    SoftKey(1);
    EXPECT_FALSE(Page().SearchInput()->isHidden());
    EXPECT_EQ(Caption(5), Text("BTNOK"));
    Press(6809);  // N
    Key(Qt::Key_3);
    Key(Qt::Key_0);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_0);
    EXPECT_EQ(Page().m_strSearchText, "N30");
    SoftKey(5);  // OK: search
    EXPECT_EQ(Page().m_nSearchState, 0);
    EXPECT_EQ(Page().ProgramView()->m_nCursorLine, 2);
    SoftKey(5);  // start the search here
    EXPECT_EQ(state->m_blockSearch.load(), 1);
    EXPECT_EQ(state->m_blockNumber.load(), 2);
    EXPECT_EQ(panel->m_nProgramLine, 2);
    EXPECT_EQ(Page().BlockDisplay()->m_nCurLine, 2);
    EXPECT_EQ(Page().m_nSubScreen, CSIEMENS802SMachinePage::kMainView);
}

}  // namespace

namespace {

TEST_F(MachinePage, RunLinesStepTheCurrentBlockDisplay) {
    g_ProgramBuffer.SetText("N10 G0 X0\nN20 X1\nN30 X2\nN40 X3\nN50 X4\nN60 M30\n");
    EnterMode(6859);
    IRunHub* hub = panel->RunHub();
    ASSERT_NE(hub, nullptr);
    struct Step {
        int line, top, current;
    };
    for (const Step& s : {Step{1, 0, 1}, Step{2, 2, 2}, Step{3, 2, 3}, Step{5, 5, 5}}) {
        hub->SetProgramLine(s.line);
        hub->UpdateAxes();
        EXPECT_EQ(Page().BlockDisplay()->m_nTopLine, s.top) << s.line;
        EXPECT_EQ(Page().BlockDisplay()->m_nCurLine, s.current) << s.line;
    }
    // MDA leaves the display where the program stood.
    EnterMode(6861);
    hub->SetProgramLine(0);
    hub->UpdateAxes();
    EXPECT_EQ(Page().BlockDisplay()->m_nCurLine, 5);
}

// During a run the page follows the run's reports alone: positions, distance to go, T/D and
// the executing block repaint at the next frame, without another key.
TEST_F(MachinePage, TheRunsDisplayUpdatesRepaintThePageAtTheNextFrame) {
    g_ProgramBuffer.SetText("N10 G0 X0\nN20 X1\nN30 X2\nN40 X3\nN50 X4\nN60 M30\n");
    EnterMode(6859);
    Page().ShowPage();
    IMachiningController* display = GetMachiningController(WINDOW_SINUMERIK);
    ASSERT_NE(display, nullptr);
    const std::string before = FieldText(7008);
    state->m_currentTool = 5;
    state->m_currentEdge = 1;
    // Many reports within one frame, as the run sends them; the last one counts.
    for (int k = 0; k <= 10; ++k) {
        display->SetMachinePosition(-400.0 + k, -200.0, -100.0);
        display->SetCurrentPosition(-400.0 + k, -200.0, -100.0);
        display->SetWorkPosition(-380.0, -200.0, -100.0);
        display->SetExecutingBlock(3);
    }
    // Not at once: at the next frame.
    EXPECT_EQ(FieldText(7008), before);
    (void)QTest::qWaitFor([this] { return FieldText(7008) == " -390.000"; }, 10000);
    EXPECT_EQ(FieldText(7008), " -390.000");
    EXPECT_EQ(FieldText(7009), "   10.000");  // distance to go
    EXPECT_EQ(FieldText(7026), Format3d(5));
    EXPECT_EQ(FieldText(7027), Format3d(1));
    EXPECT_EQ(Page().BlockDisplay()->m_nCurLine, 3);
}

}  // namespace
