// The 802D POSITION page in its screen: the title of the mode, the counting positions by
// coordinate system and view, the reference symbols, the indicators, the G-function list, the keys
// to the manager of the mode, and the hand-wheel selection.
#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/SIEMENS802DMillPanel.h"
#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"
#include "controllers/sinumerik802d/pages/gui/802DPostionDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DBlockPrgDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DMDADlg.h"
#include "controllers/sinumerik802d/pages/gui/802DMeasureDlg.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgBlkSearchDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgSearchDlg.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "nc/LumoCFLBuffer.h"
#include "controllers/sinumerik802d/pages/gui/802DWheelSelDlg.h"
#include "controllers/sinumerik802d/pages/gui/Area802DManager.h"
#include "controllers/sinumerik802d/pages/gui/Pages802D.h"
#include "common/AppGlobals.h"
#include "state/ControllerGlobals.h"
#include "state/HandWheelState.h"
#include "machining/document/MachiningDocument.h"
#include "state/MachiningControllers.h"
#include "state/Sinumerik802DState.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One log for the recording managers together, so a test can check the order of calls across them.
// It outlives a test, hence the clear in SetUp.
std::vector<std::string> g_managerCalls;

// Stands in for a mode's manager and writes "name:call" for what reaches it, such as "jog:v2".
// Keys it does not override, KeyDown among them, leave no entry.
class RecordingManager : public C802DAreaManager {
public:
    explicit RecordingManager(std::string name) : m_name(std::move(name)) {}
    void VerticalKey(int n) override { Log("v" + std::to_string(n)); }
    void HorizontalKey(int n) override { Log("h" + std::to_string(n)); }
    void KeyUp() override { Log("up"); }
    void KeySelect() override { Log("select"); }
    void KeyChar(int ch) override { Log(std::string("char ") + char(ch)); }
    void UpdateWindows() override { Log("windows"); }
    void SetSoftKeys() override { Log("keys"); }
    void ResetMenuState() override { Log("reset"); }

private:
    void Log(const std::string& what) { g_managerCalls.push_back(m_name + ":" + what); }
    std::string m_name;
};

// Runs in English, with a temporary folder as the program's home. Unlike a save-and-restore
// fixture, TearDown sets the modes to fixed start values. Globals it does not touch, such as the
// hand-wheel axis, the program buffers and the repositioning start, are put back by the tests that
// change them.
class PositionPage802D : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // made.
        char pattern[] = "/tmp/kt-802d-position-XXXXXX";
        if (mkdtemp(pattern)) m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin");
        SetAppDirectory(m_root + "/bin");
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        state = std::make_unique<CStateParams>();
        g_OperatingMode = 0;
        g_SinumerikJogMode = 0;
        g_SinumerikSingleBlock = 0;
        Install802DPages();
        screen = std::make_unique<CSIEMENS802DCRTDlg>();
        screen->Create();
        screen->LayoutControls();
        screen->LoadTexts();
        // Published once the screen is completely built, and withdrawn in TearDown before the
        // screen is destroyed, so code that goes through the global never meets a half-made or
        // dead one.
        g802DScreen = screen.get();
        g_managerCalls.clear();
    }
    void TearDown() override {
        g802DScreen = nullptr;
        screen.reset();
        C802DAreaPage::SetFactory({});
        state.reset();
        g_OperatingMode = 0;
        g_SinumerikJogMode = 0;
        g_SinumerikJogIncrement = -1.0;
        g_SinumerikSingleBlock = 0;
        g_LangMain.Reset();
        std::filesystem::remove_all(m_root);
    }
    C802DMPostion& Page() { return static_cast<C802DMPostion&>(*screen->Page(C802DAreaPage::kPosition)); }
    C802DPostionDlg& Display() { return *Page().PositionDisplay(); }
    std::string Field(int id) { return Display().FieldText(id); }
    std::string Title() { return screen->Title()->GetText(); }
    std::string Text(const char* key) { return g_LangMain.GetValueNoMark("802DDLG", key); }
    // Returns the log and leaves it empty, so each check sees just the calls made since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(g_managerCalls, {}); }

    std::string m_root;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802DCRTDlg> screen;
};

TEST_F(PositionPage802D, TheTitleNamesTheModeAndTheHeadersTheirTexts) {
    ASSERT_NE(dynamic_cast<C802DMPostion*>(screen->Page(C802DAreaPage::kPosition)), nullptr);
    // The order of the rows counts: the last one uses mode 2, which writes no title, and passes
    // because the row before it left "JOG". The increment is shown in thousandths: 1.0 gives 1000
    // INC and 0.001 gives 1 INC.
    struct Case {
        int mode, subMode;
        double increment;
        const char* title;
    } cases[] = {
        {1, 2, 0, "AUTOMATIC"},  // the reference sub-mode stays set in AUTO: the title is AUTO's
        {3, 0, 0, "MDA"},
        {0, 2, 0, "JOG REF"},
        {0, 1, 1.0, "JOG 1000 INC"},
        {0, 1, 0.001, "JOG 1 INC"},
        {0, 0, 0, "JOG"},
        {2, 0, 0, "JOG"},  // another mode leaves the title as it was
    };
    for (const Case& c : cases) {
        g_OperatingMode = c.mode;
        g_SinumerikJogMode = c.subMode;
        g_SinumerikJogIncrement = c.increment;
        screen->RefreshArea();
        EXPECT_EQ(Title(), c.title) << c.mode << " " << c.subMode;
    }
    g_OperatingMode = 1;
    screen->RefreshArea();
    EXPECT_EQ(Field(C802DPostionDlg::kSecondHeader), "Position");
    EXPECT_EQ(Field(C802DPostionDlg::kThirdHeader), "Dist-to-go");
    EXPECT_EQ(Field(C802DPostionDlg::kTechHeader), "T,F,S");
    // The third column changes its meaning with the mode: distance to go in AUTO, repositioning
    // offset in JOG. The leading spaces are part of the text.
    g_OperatingMode = 0;
    screen->RefreshArea();
    EXPECT_EQ(Field(C802DPostionDlg::kThirdHeader), "   Repos. offset");
    // In another area the screen writes its own title.
    screen->SetActiveArea(C802DAreaPage::kOffsetParam);
    screen->RefreshArea();
    EXPECT_EQ(Title(), Text("TITLEOFSPARAM"));
}

TEST_F(PositionPage802D, ThePositionsCountAsTheScreenGetsThem) {
    g_OperatingMode = 1;
    // Values are right-aligned in nine characters with three decimals, so -400 reads " -400.000".
    // The distance to go is the target less the current position: X 20 - 12.5 = 7.5 and Z 35 - 40
    // = -5.
    screen->SetMachinePosition({-400, -200, -10});
    screen->SetCurrentPosition({12.5, -3, 40});
    screen->SetWorkPosition({20, -3, 35});
    screen->RefreshArea();
    EXPECT_EQ(Field(C802DPostionDlg::kSystemHeader), "MCS");
    EXPECT_EQ(Field(C802DPostionDlg::kFirstName), "X1");
    EXPECT_EQ(Field(C802DPostionDlg::kFirstValue), " -400.000");
    EXPECT_EQ(Field(C802DPostionDlg::kFirstValue + 2), "  -10.000");
    EXPECT_EQ(Field(C802DPostionDlg::kFirstSecondValue), "    7.500") << "distance to go";
    EXPECT_EQ(Field(C802DPostionDlg::kFirstSecondValue + 2), "   -5.000");
    // WCS with a tool of lengths L1 100, L2 2, L3 5 for edge D1.
    std::string message;
    ASSERT_TRUE(state->m_siemensOffsets.AddTool(3, 120, message)) << message;
    // FindTool gives the row of T3; the second index is the edge counted from 0, so 0 stands for
    // D1. The reference writes straight into the state's table.
    auto& edge = state->m_siemensOffsets.m_dLength[size_t(state->m_siemensOffsets.FindTool(3))][0];
    edge[CSIMENS802SOffset::L1_GEOMETRY] = 100.0;
    edge[CSIMENS802SOffset::L2_GEOMETRY] = 2.0;
    edge[CSIMENS802SOffset::L3_GEOMETRY] = 5.0;
    state->m_currentTool = 3;
    state->m_currentEdge = 1;
    Display().m_coordinateSystem = sinumerik802d::kWcs;
    // The lengths are taken off per axis, L2 from X, L3 from Y and L1 from Z: 10 - 2 = 8, 20 - 5 =
    // 15 and 150 - 100 = 50.
    screen->SetCurrentPosition({10, 20, 150});
    screen->RefreshArea();
    EXPECT_EQ(Field(C802DPostionDlg::kFirstName), "X");
    EXPECT_EQ(Field(C802DPostionDlg::kFirstValue), "    8.000");
    EXPECT_EQ(Field(C802DPostionDlg::kFirstValue + 1), "   15.000");
    EXPECT_EQ(Field(C802DPostionDlg::kFirstValue + 2), "   50.000");
    EXPECT_EQ(Field(C802DPostionDlg::kToolNumber), "3");
    EXPECT_EQ(Field(C802DPostionDlg::kEdgeNumber), "1");
    // A tool the table lacks counts as length 0.
    state->m_currentTool = 9;
    screen->RefreshArea();
    EXPECT_EQ(Field(C802DPostionDlg::kFirstValue + 2), "  150.000");
}

// JOG's repositioning offset counts the jogs since a run was held within its program, and reads 0
// while there is none to return to: before any run, after its end or a RESET.
TEST_F(PositionPage802D, TheRepositioningOffsetCountsOnlyFromAHeldRun) {
    // A bare document that loads nothing. It is never handed to the screen, so the display has to
    // find it by itself; keep it alive for as long as offsets() is called.
    struct Document : CMachiningDocument {
        void LoadRunProgram(int) override {}
    } doc;
    // The start point is a global that TearDown does not reset, so the test keeps the old value
    // and restores it at the end.
    const auto kept = g802DRepositionStart;
    g_OperatingMode = 0;
    g_SinumerikJogMode = 0;
    // Refreshes first, then joins X, Y and Z into one string, so a single comparison covers the
    // three axes.
    auto offsets = [&] {
        screen->RefreshArea();
        return Field(C802DPostionDlg::kFirstSecondValue) + "|" + Field(C802DPostionDlg::kFirstSecondValue + 1) + "|" +
               Field(C802DPostionDlg::kFirstSecondValue + 2);
    };
    const std::string none = "    0.000|    0.000|    0.000";
    g802DRepositionStart = {0, 0, 0};
    // Far from the start point of 0, 0, 0 on purpose: a plain difference would show -400 here, but
    // without a held run the fields must read 0.
    doc.m_translator.m_ptCurrent = {-400, -200, -100};
    EXPECT_EQ(offsets(), none) << "before any run";
    // Held at block 12 at (-10, -20, -30), then X jogged 5 and Z 2 away.
    g802DRepositionStart = {-10, -20, -30};
    doc.m_nCurPoint = 12;
    // The offset is the current position less the held one: -5 - (-10) = 5, -20 - (-20) = 0 and
    // -28 - (-30) = 2.
    doc.m_translator.m_ptCurrent = {-5, -20, -28};
    EXPECT_EQ(offsets(), "    5.000|    0.000|    2.000");
    // The run ended (or RESET): the later jogs count for nothing.
    doc.m_nCurPoint = 0;
    doc.m_translator.m_ptCurrent = {40, -20, -28};
    EXPECT_EQ(offsets(), none);
    g802DRepositionStart = kept;
}

// The JOG headers stand apart: the repositioning offset's text ends before "T,F,S" begins.
TEST_F(PositionPage802D, TheJogHeadersDoNotRunIntoEachOther) {
    g_OperatingMode = 0;
    screen->RefreshArea();
    C802DPostionDlg& display = Display();
    // Draws the display off screen and keeps just its top 14 pixel rows, the strip with the
    // headers.
    const QImage row = display.grab(QRect(0, 0, display.width(), 14)).toImage();
    const CColorStaticST* tech = display.Field(C802DPostionDlg::kTechHeader);
    ASSERT_NE(tech, nullptr);
    // The background colour is sampled two pixels inside the right end of the "T,F,S" field. This
    // counts on that text not reaching so far; a longer header would need another place to sample.
    const QRgb background = row.pixel(tech->x() + tech->width() - 2, 1);
    // A column of background only between the third header's text and the tech header's.
    bool gap = false;
    // Looks at seven columns, from three pixels left of the tech header to three right of its
    // edge, and stops at the first one that is background from top to bottom. One such column is
    // enough to part the two texts.
    for (int x = tech->x() - 3; x < tech->x() + 4 && !gap; ++x) {
        bool clear = true;
        for (int y = 0; y < row.height(); ++y) clear = clear && row.pixel(x, y) == background;
        gap = clear;
    }
    EXPECT_TRUE(gap);
}

TEST_F(PositionPage802D, TheReferenceViewShowsTheSymbolsAndTheMarks) {
    g_OperatingMode = 0;
    // Sub-mode 2 is the reference approach: the second column gives way to the symbols, and the
    // list lines show their numbers without a G function.
    g_SinumerikJogMode = 2;
    screen->RefreshArea();
    EXPECT_EQ(Field(C802DPostionDlg::kSecondHeader), Text("TIPREFERENCEPOINT"));
    EXPECT_FALSE(Display().IsShownHere(C802DPostionDlg::kFirstSecondValue));
    EXPECT_EQ(Field(C802DPostionDlg::kFirstListLine), "  1:") << "bare labels";
    // One mark comes in through the screen and one directly at the page. Both must end in the same
    // symbols, counted X 0, Y 1, Z 2, SP 3.
    screen->OnReferenceMark(1);
    Page().OnReferenceMark(7);
    EXPECT_EQ(Display().SymbolReferenced(0), 0);
    EXPECT_EQ(Display().SymbolReferenced(1), 1);
    EXPECT_EQ(Display().SymbolReferenced(2), 1) << "any other axis marks Z";
    EXPECT_EQ(Display().SymbolReferenced(3), 0) << "SP is never marked";
    screen->ClearReferenceMarks();
    // The sum is 0 only if both marks are gone, as a symbol reports 0 or 1.
    EXPECT_EQ(Display().SymbolReferenced(1) + Display().SymbolReferenced(2), 0);
    // AUTO brings the distance to go back.
    g_OperatingMode = 1;
    screen->RefreshArea();
    EXPECT_TRUE(Display().IsShownHere(C802DPostionDlg::kFirstSecondValue));
    EXPECT_EQ(Field(C802DPostionDlg::kFirstListLine), "  1: G1");
}

TEST_F(PositionPage802D, TheFunctionListPagesOnlyWhileShown) {
    C802DPostionDlg& d = Display();
    d.FunctionListPageDown();
    EXPECT_EQ(d.FunctionListPage(), 0) << "paging does nothing while the list is not shown";
    d.ShowGFunctions(1);
    EXPECT_EQ(Field(C802DPostionDlg::kTechHeader), Text("TITLEGFUNACTIVE"));
    EXPECT_TRUE(d.IsShownHere(C802DPostionDlg::kFirstListLine));
    EXPECT_FALSE(d.IsShownHere(C802DPostionDlg::kToolNumber));
    // Three steps down from page 0 stop at page 2, the last one.
    for (int i = 0; i < 3; ++i) d.FunctionListPageDown();
    EXPECT_EQ(d.FunctionListPage(), 2);
    EXPECT_EQ(Field(C802DPostionDlg::kFirstListLine + 2), " 43:G140");
    d.FunctionListPageUp();
    d.FunctionListPageUp();
    EXPECT_EQ(Field(C802DPostionDlg::kFirstListLine + 3), "  4:");
    EXPECT_EQ(Field(C802DPostionDlg::kFirstListLine + 19), " 20:");
    // Switches straight from the G list to the auxiliary box without closing the list first; the
    // list lines must disappear by themselves.
    d.ShowAuxFunctions(1);
    EXPECT_EQ(Field(C802DPostionDlg::kTechHeader), Text("TITLEMHFUNACTIVE"));
    EXPECT_TRUE(d.IsShownHere(C802DPostionDlg::kAuxBox));
    EXPECT_FALSE(d.IsShownHere(C802DPostionDlg::kFirstListLine));
    state->m_modalMCode = 3;
    d.RefreshAuxFunction();
    EXPECT_EQ(Field(C802DPostionDlg::kAuxBox), "M03");
    // -1 means no M code at the moment; the box keeps the last one rather than going blank.
    state->m_modalMCode = -1;
    d.RefreshAuxFunction();
    EXPECT_EQ(Field(C802DPostionDlg::kAuxBox), "M03");
    d.ShowAuxFunctions(0);
    EXPECT_EQ(Field(C802DPostionDlg::kTechHeader), "T,F,S");
    EXPECT_TRUE(d.IsShownHere(C802DPostionDlg::kToolNumber));
}

TEST_F(PositionPage802D, FeedSpindleAndIndicators) {
    // 0.995 is a factor and shows as 99%, so the percentage is cut off and not rounded. The feed
    // itself uses the full factor: 1000 x 0.995 = 995.
    state->m_feedOverride = 0.995;
    state->m_programmedFeed = 1000.0f;
    state->m_spindleOverride = 80;
    state->m_programmedSpeed = 1200.0f;
    g_OperatingMode = 1;
    screen->SetCurrentPosition({0, 0, 0});
    screen->SetCurrentPosition({0, 0, 0});
    // The way still to go is 3 along X and nothing along Y, so the whole path feed of 995 falls to
    // X and Y shows 0.
    screen->SetWorkPosition({3, 0, 0});
    Display().m_axisFeeds = 1;
    screen->RefreshArea();
    EXPECT_EQ(Field(C802DPostionDlg::kFeedOverride), "99%");
    EXPECT_EQ(Field(C802DPostionDlg::kFeedLine1), "995.000");
    EXPECT_EQ(Field(C802DPostionDlg::kFirstAxisFeed), "  995.000");
    EXPECT_EQ(Field(C802DPostionDlg::kFirstAxisFeed + 1), "    0.000");
    EXPECT_TRUE(Display().IsShownHere(C802DPostionDlg::kFeedHeader));
    // The spindle override is held as a percentage, unlike the feed's factor. The first line shows
    // the programmed 1200 without applying the 80%, which would give 960.
    EXPECT_EQ(Field(C802DPostionDlg::kSpindleOverride), "80%");
    EXPECT_EQ(Field(C802DPostionDlg::kSpindleLine1), "1200.0");
    EXPECT_EQ(Field(C802DPostionDlg::kSpindleLine2), "0.0") << "the spindle stands";
    const kt::COLORREF white = kt::RGB(255, 255, 255), grey = kt::RGB(192, 192, 192);
    // The program options are cleared first, so that the six indicators start grey and the
    // single-block switch is the one thing that can light any.
    for (auto& option : state->m_programOptions) option = 0;
    screen->UpdateStatusIndicators();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Page().Indicator(i)->CurrentBkColor(), grey) << i;
    g_SinumerikSingleBlock = 1;
    screen->UpdateStatusIndicators();
    // Single block lights the last indicator, number 5, and must leave the other five alone.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Page().Indicator(i)->CurrentBkColor(), i == 5 ? white : grey) << i;
    screen->SetRunState("RUN", 1);
    EXPECT_EQ(Page().RunStateField()->GetText(), "RUN");
}

TEST_F(PositionPage802D, KeysGoToTheManagerOfTheMode) {
    // Replaces the page's own managers; the page owns the new ones from here on. Modes 0, 1 and 3
    // are JOG, AUTO and MDA, and mode 2 gets none.
    Page().SetManager(0, std::make_unique<RecordingManager>("jog"));
    Page().SetManager(1, std::make_unique<RecordingManager>("auto"));
    Page().SetManager(3, std::make_unique<RecordingManager>("mda"));
    g_OperatingMode = 0;
    screen->KeyUp();
    screen->KeyChar('A');
    EXPECT_EQ(Take(), (std::vector<std::string>{"jog:up", "jog:char A"}));
    // The mode is changed without a refresh in between, so the page has to look at the global when
    // a key arrives and can't keep a manager it picked earlier.
    g_OperatingMode = 3;
    screen->KeySelect();
    EXPECT_TRUE(Take().empty()) << "SELECT does nothing in MDA";
    screen->OnVerticalSoftKey(2);
    // The order matters: the key goes to the manager of the mode, then the three managers update
    // their windows, and at the end the manager of the mode writes the soft keys, so the labels
    // match the menu the key led to.
    EXPECT_EQ(Take(), (std::vector<std::string>{"mda:v2", "jog:windows", "mda:windows", "auto:windows", "mda:keys"}));
    g_OperatingMode = 2;
    screen->OnHorizontalSoftKey(4);
    EXPECT_EQ(Take(), (std::vector<std::string>{"jog:windows", "mda:windows", "auto:windows"}))
        << "no manager for the mode; the page still refreshes";
    // A reset reaches the three managers whatever the mode, even in mode 2, which has none of its
    // own.
    screen->ResetPages();
    EXPECT_EQ(Take(), (std::vector<std::string>{"jog:reset", "mda:reset", "auto:reset"}));
}

TEST_F(PositionPage802D, TheHandWheelSelectionMarksTheAxisAndNamesItsSystem) {
    C802DWheelSelDlg& wheel = *Page().WheelSelection();
    EXPECT_FALSE(wheel.isVisibleTo(&Page())) << "made hidden";
    EXPECT_EQ(wheel.FieldText(C802DWheelSelDlg::kTitle), " Handwheel");
    EXPECT_EQ(wheel.FieldText(C802DWheelSelDlg::kHeader), Text("TITLEWORKPIECE"));
    // Start from X, so that the change to 1 below is one SelectAxis() made.
    g_HandWheelAxis = 0;
    wheel.SelectAxis(1);
    EXPECT_EQ(wheel.Marker()->y(), 68);
    EXPECT_EQ(g_HandWheelAxis.load(), 1);
    wheel.SelectAxis(5);
    EXPECT_EQ(wheel.Marker()->y(), 90) << "any other axis: the Z row";
    // The marker falls back to the Z row, but the global keeps the number it was given and is not
    // brought into range.
    EXPECT_EQ(g_HandWheelAxis.load(), 5);
    wheel.ToggleCoordinates();
    EXPECT_EQ(wheel.FieldText(C802DWheelSelDlg::kHeader), Text("TITLEMACHINE"));
    // Loading the texts again must keep the system chosen, not return to the workpiece heading.
    wheel.LoadTexts();
    EXPECT_EQ(wheel.FieldText(C802DWheelSelDlg::kHeader), Text("TITLEMACHINE"));
    wheel.ToggleCoordinates();
    EXPECT_EQ(wheel.FieldText(C802DWheelSelDlg::kHeader), Text("TITLEWORKPIECE"));
    g_HandWheelAxis = 0;
}

// The block-search view picks the line the next run starts from and comes back to it.
TEST_F(PositionPage802D, TheBlockSearchViewRequestsItsLineAndReturnsToIt) {
    g_ProgramBuffer.SetText("N10 G0 X0\nN20 G1 X10\nN30 G1 Y10\nN40 M30\n");
    C802DPrgBlkSearchDlg& search = *Page().BlockSearch();
    EXPECT_FALSE(search.isVisibleTo(&Page())) << "made hidden";
    search.LineDown();
    search.LineDown();
    search.StartBlockSearch();
    EXPECT_EQ(state->m_blockSearch.load(), 1);
    EXPECT_EQ(state->m_blockNumber.load(), 2);
    search.LineUp();
    EXPECT_EQ(search.View()->m_nCursorLine, 1);
    search.RestoreCursor();
    EXPECT_EQ(search.View()->m_nCursorLine, 2);
    screen->ResetProgramCursors();
    EXPECT_EQ(search.View()->m_nCursorLine, 0);
    // The program buffer is a global that TearDown leaves alone, so it is emptied here.
    g_ProgramBuffer.SetText("");
}

// In AUTO the block-search menu shows the program; its search moves the view's cursor by text or
// line, and the search started there marks the line in the block display of the main menu.
TEST_F(PositionPage802D, TheAutoMenuSearchesTheProgramAndStartsTheRunAtTheChosenBlock) {
    const std::string program = "N10 G0 X0\nN20 G1 X10\nN30 G1 Y10\nN40 G1 Z-1\nN50 M30\n";
    g_ProgramBuffer.SetText(program);
    // Two buffers hold the same text: the search view reads g_ProgramBuffer, the block display the
    // 802DM one. Their lines have to agree, because the line picked in the view is marked in the
    // display by its number.
    CLumoCFLBuffer_802DM buffer;
    buffer.SetText(program);
    buffer.IndexLines();
    // The screen gets a pointer to a local object, so it must be taken back before the test
    // returns. IndexLines() comes first, as the display works by line.
    Set802DProgramBuffer(&buffer);
    g_OperatingMode = 1;
    screen->RefreshArea();
    C802DPrgBlkSearchDlg& view = *Page().BlockSearch();
    C802DPrgSearchDlg& search = *Page().SearchDialog();
    C802DBlockPrgDlg& blocks = *Page().BlockDisplay();
    // Asks about visibility as seen from the page and not from the direct parent, so a window
    // inside a hidden container counts as hidden too.
    auto shown = [this](QWidget* w) { return w->isVisibleTo(&Page()); };
    EXPECT_TRUE(shown(&blocks));
    EXPECT_TRUE(shown(Page().PositionDisplay()));
    EXPECT_EQ(screen->HorizontalLabel(5)->GetText(), Text("ITEMBLKSEARCH"));

    screen->OnHorizontalSoftKey(5);
    EXPECT_TRUE(shown(&view));
    EXPECT_FALSE(shown(Page().PositionDisplay()));
    EXPECT_FALSE(shown(&blocks));
    EXPECT_EQ(screen->VerticalLabel(2)->GetText(), Text("ITEMSTARTSEARCH"));
    screen->OnVerticalSoftKey(5);
    EXPECT_TRUE(shown(&search));
    EXPECT_EQ(search.TitleText(), " " + g_LangMain.GetValueNoMark("C802SPrgSearchDlg", "SEARCHTXT1"));

    // By text from the view's cursor.
    for (char c : std::string("N40")) screen->KeyChar(c);
    screen->OnVerticalSoftKey(8);
    EXPECT_EQ(view.View()->m_nCursorLine, 3);
    EXPECT_FALSE(shown(&search)) << "back to the block search";
    EXPECT_EQ(search.TextField()->m_strText, "N40") << "the text stays";

    // By line number: "0" keeps the dialog and the cursor, 2 goes to the second line.
    screen->OnVerticalSoftKey(5);
    // Down moves from the text to the choice and SELECT switches it to line number. Up returns to
    // the text, where three Backspaces remove the "N40" kept from the last search.
    screen->KeyDown();
    screen->KeySelect();
    EXPECT_EQ(search.Choice()->GetCurSel(), C802DPrgSearchDlg::kByLine);
    screen->KeyUp();
    for (int i = 0; i < 3; ++i) screen->KeyBackspace();
    screen->KeyChar('0');
    screen->OnVerticalSoftKey(8);
    EXPECT_TRUE(shown(&search));
    EXPECT_EQ(view.View()->m_nCursorLine, 3);
    screen->KeyBackspace();
    // Typed line numbers count from 1 and the cursor from 0, so 2 puts the cursor on index 1.
    screen->KeyChar('2');
    screen->OnVerticalSoftKey(8);
    EXPECT_EQ(view.View()->m_nCursorLine, 1);

    // Cancel empties the text and searches by text again.
    screen->OnVerticalSoftKey(5);
    screen->OnVerticalSoftKey(7);
    EXPECT_EQ(search.TextField()->m_strText, "");
    EXPECT_EQ(search.Choice()->GetCurSel(), C802DPrgSearchDlg::kByText);
    EXPECT_FALSE(shown(&search));

    // Start the search at line 3: requested for the run, marked in the block display.
    screen->KeyDown();
    screen->OnVerticalSoftKey(2);
    EXPECT_EQ(state->m_blockSearch.load(), 1);
    EXPECT_EQ(state->m_blockNumber.load(), 2);
    EXPECT_EQ(blocks.Window()->Lines().current, 2);
    EXPECT_TRUE(shown(&blocks)) << "back in the main menu";
    EXPECT_FALSE(shown(&view));

    // Another mode hides the AUTO windows.
    g_OperatingMode = 0;
    screen->RefreshArea();
    EXPECT_FALSE(shown(&blocks));
    // Take the pointer back before the local buffer goes out of scope.
    Set802DProgramBuffer(nullptr);
    g_ProgramBuffer.SetText("");
}

// The block display: five lines from the first shown, the current one on the bar, the program's
// name and the run time.
TEST_F(PositionPage802D, TheBlockDisplayShowsTheLinesAroundTheRunningBlock) {
    CLumoCFLBuffer_802DM buffer;
    std::string program;
    // Line i, counted from 1, reads "N" i x 10 " X" i, so a line's text tells its place: index 7
    // is "N80 G1 X8".
    for (int i = 1; i <= 20; ++i) program += "N" + std::to_string(i * 10) + " G1 X" + std::to_string(i) + "\n";
    buffer.SetText(program);
    buffer.IndexLines();
    Set802DProgramBuffer(&buffer);
    C802DBlockPrgDlg& blocks = *Page().BlockDisplay();
    screen->SetProgramLine(7);
    int bar = -1;
    std::vector<std::string> lines = blocks.Window()->ShownLines(40, &bar);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "N80 G1 X8");
    EXPECT_EQ(lines[4], "N120 G1 X12");
    EXPECT_EQ(bar, 0);
    screen->SetProgramLine(9);
    blocks.Window()->ShownLines(40, &bar);
    EXPECT_EQ(bar, 2);
    // Both the current line and the first line shown go back to 0; resetting the current one alone
    // would leave the program scrolled away.
    screen->ResetProgramCursors();
    EXPECT_EQ(blocks.Window()->Lines().current, 0);
    EXPECT_EQ(blocks.Window()->Lines().first, 0);

    // One call has to reach two places, the block display and the name field of the page.
    screen->SetProgramName("DEMO1.MPF");
    EXPECT_EQ(blocks.Field(C802DBlockPrgDlg::kProgramName)->GetText(), "DEMO1.MPF");
    EXPECT_EQ(Page().ProgramNameField()->GetText(), "DEMO1.MPF");
    // 3725.4 s are 1 h, 2 min and 5 s; the fraction is dropped. In the expected text 78 spaces
    // stand before the title, so a change of the padding breaks this check.
    state->AddRunTime(3725.4);
    blocks.RefreshRunTime();
    EXPECT_EQ(blocks.Field(C802DBlockPrgDlg::kRunTime)->GetText(),
              std::string(78, ' ') + Text("TITLECYCLETIME") + ": 0001 H  02 M  05 S");

    // A cycle start's translation indexes the buffer again on its worker: meanwhile the display
    // shows the lines it drew last.
    {
        // A document with a stub translator for kind 3 that just returns 1, which is also the
        // result expected from CompileProgram(). No real translation is needed to see what the
        // display does meanwhile.
        struct : CMachiningDocument {
            void LoadRunProgram(int) override {}
        } doc;
        const int kind = GetCurrentMachineKind();
        // The setters return what was registered before, and these tables belong to the whole
        // process, so the old translator, preparer and machine kind are put back at the end of the
        // block.
        SetCurrentMachineKind(3);
        const KindTranslator before = SetKindTranslator(3, [](CMachiningDocument&) { return 1; });
        const KindPreparer preparer = SetKindPreparer(3, nullptr);
        // Asking for the lines now also gives the display the picture it has to repeat while the
        // translation runs.
        const std::vector<std::string> drawn = blocks.Window()->ShownLines(40, &bar);
        std::vector<std::string> during;
        // The function passed in is called in place of the plain translation and gets the
        // translation as its argument. It changes and indexes the buffer, asks for the lines at
        // that moment, and then lets the translation run, so "during" is taken while the compile
        // is still under way.
        EXPECT_EQ(doc.CompileProgram([&](const std::function<int()>& translate) {
            buffer.SetText("N1 G0 X0\n");
            buffer.IndexLines();
            during = blocks.Window()->ShownLines(40);
            return translate();
        }), 1);
        EXPECT_EQ(during, drawn);
        EXPECT_EQ(blocks.Window()->ShownLines(40).front(), "N1 G0 X0") << "the new text after the translation";
        SetKindPreparer(3, preparer);
        SetKindTranslator(3, before);
        SetCurrentMachineKind(kind);
    }
    buffer.SetText("");
    buffer.IndexLines();
    // An empty program may come back as no lines or as an empty first one; both are accepted. The
    // bar has to be -1 in either case, which callers must check before using it as an index.
    lines = blocks.Window()->ShownLines(40, &bar);
    EXPECT_TRUE(lines.empty() || lines[0].empty());
    EXPECT_EQ(bar, -1) << "no bar over an empty program";
    Set802DProgramBuffer(nullptr);
}

// After RESET the next run starts at the first line: the block display's bar goes back there,
// whether the reset came while idle or stopped a run.
TEST_F(PositionPage802D, ResetPutsTheBlockDisplayBackOnTheFirstLine) {
    const std::string path = m_root + "/TEST.MPF";
    {
        // The braces close the file, so its text is on disk before LoadProgram() reads it.
        std::ofstream file(path);
        for (int i = 1; i <= 12; ++i) file << "N" << i * 10 << " G1 X" << i << "\n";
    }
    const std::string kept = g_WorkFilePath;
    // LoadProgram() is not given a path; the file comes from this global, so it has to be set
    // first. The old path is restored at the end.
    g_WorkFilePath = path;
    CLumoCFLBuffer_802DM buffer;
    ASSERT_TRUE(buffer.LoadProgram(0, {}));
    Set802DProgramBuffer(&buffer);
    state->m_emergencyStop = 0;
    state->SetPowerOn(1);
    // The panel is not told about the screen either; its keys have to find the one under test by
    // themselves.
    CSIEMENS802DMillPanel panel;
    const C802DBlkPrgWnd& blocks = *Page().BlockDisplay()->Window();
    // Gives the text of the line under the bar, which is easier to read in a failure than an
    // index. "(none)" covers a bar of -1 as well as one past the lines returned.
    auto bar = [&blocks] {
        int at = -1;
        const std::vector<std::string> lines = blocks.ShownLines(40, &at);
        return at >= 0 && size_t(at) < lines.size() ? lines[size_t(at)] : std::string("(none)");
    };

    screen->SetProgramLine(8);
    ASSERT_EQ(bar(), "N90 G1 X9");
    panel.PressKey(sinumerik802d::MillKey::Reset);
    EXPECT_EQ(bar(), "N10 G1 X1") << "idle reset";

    // Moves the bar away again, since the idle reset above has already put it on the first line
    // and the second check would otherwise prove nothing.
    screen->SetProgramLine(8);
    // The calls of a reset that stops a run, made directly on the hub: no run is needed and no key
    // is pressed.
    panel.Hub()->ResetCursor();
    panel.Hub()->SetProgramLine(0);
    EXPECT_EQ(bar(), "N10 G1 X1") << "reset during a run";

    Set802DProgramBuffer(nullptr);
    g_WorkFilePath = kept;
}

// MDA: the characters typed go into the MDA page's editor, the run takes its text, V5 empties it.
TEST_F(PositionPage802D, MdaTypesIntoTheMdaPage) {
    g_OperatingMode = 3;
    screen->RefreshArea();
    C802DMDADlg& mda = *Page().MdaPage();
    EXPECT_TRUE(mda.isVisibleTo(&Page()));
    EXPECT_EQ(mda.TitleText(), " MDA -- " + Text("LABBLOCK"));
    EXPECT_EQ(screen->VerticalLabel(5)->GetText(), Text("ITEMDELMDAPRG"));
    for (char c : std::string("G1X5")) screen->KeyChar(c);
    // INPUT ends the block and starts a new line, which is the line break in the text the run
    // gets.
    screen->KeyInput();
    for (char c : std::string("M30")) screen->KeyChar(c);
    EXPECT_EQ(Page().MdaText(), "G1X5\nM30");
    // Block lines count from 0: 1 is the "M30" line. There are just two, so 7 is out of range and
    // the cursor goes to the first.
    screen->SetBlockLine(1);
    EXPECT_EQ(mda.Editor()->m_cursorLine, 1);
    screen->SetBlockLine(7);
    EXPECT_EQ(mda.Editor()->m_cursorLine, 0) << "past the blocks: the first";
    screen->OnHorizontalSoftKey(2);
    EXPECT_FALSE(mda.isVisibleTo(&Page())) << "base set hides the editor";
    // V8 leaves the base-set menu first; V5 empties the program in the MDA main menu, not in the
    // one H2 opened.
    screen->OnVerticalSoftKey(8);
    screen->OnVerticalSoftKey(5);
    EXPECT_EQ(Page().MdaText(), "");
    // Leaving MDA must hide its editor even though no key was pressed.
    g_OperatingMode = 0;
    screen->RefreshArea();
    EXPECT_FALSE(mda.isVisibleTo(&Page()));
}

// JOG: the settings form from H8 with its field moves and formatting, the hand wheel from V8.
TEST_F(PositionPage802D, JogOpensTheSettingsAndTheHandWheel) {
    g_OperatingMode = 0;
    screen->RefreshArea();
    EXPECT_EQ(screen->HorizontalLabel(8)->GetText(), Text("ITEMSETTING"));
    C802DJOGSettingDlg& form = *Page().JogSettings();
    screen->OnHorizontalSoftKey(8);
    EXPECT_TRUE(form.isVisibleTo(&Page()));
    screen->KeyUp();
    EXPECT_EQ(form.CurrentField(), 0) << "Up on the first field";
    for (char c : std::string("12.5")) screen->KeyChar(c);
    // Leaving a field is what formats it: "12.5" becomes "12.500".
    screen->KeyDown();
    EXPECT_EQ(form.Field(0)->m_strText, "12.500");
    EXPECT_EQ(form.CurrentField(), 1);
    // Letters end as 0.000 and not as an error, whether the field refuses them or reads them as
    // zero.
    for (char c : std::string("abc")) screen->KeyChar(c);
    screen->KeyDown();
    EXPECT_EQ(form.Field(1)->m_strText, "0.000");
    // The current field is 2 here. Two more steps pass field 3 and end on the rotation choice,
    // where a further Down has no effect.
    screen->KeyDown();
    screen->KeyDown();
    EXPECT_EQ(form.CurrentField(), C802DJOGSettingDlg::kRotation);
    screen->KeyDown();
    EXPECT_EQ(form.CurrentField(), C802DJOGSettingDlg::kRotation) << "Down on the choice";
    screen->KeySelect();
    EXPECT_EQ(form.Rotation()->GetCurSel(), 1);
    screen->KeySelect();
    EXPECT_EQ(form.Rotation()->GetCurSel(), 0) << "M3 again";
    screen->KeyUp();
    EXPECT_EQ(form.CurrentField(), 3);
    // The same key twice with two meanings: in the settings menu V8 closes the form, in the JOG
    // main menu it opens the hand wheel.
    screen->OnVerticalSoftKey(8);
    EXPECT_FALSE(form.isVisibleTo(&Page()));
    screen->OnVerticalSoftKey(8);
    EXPECT_TRUE(Page().WheelSelection()->isVisibleTo(&Page()));
    // V4 selects axis 2, counted from 0, and stays highlighted. The global is set back below
    // because TearDown leaves it.
    screen->OnVerticalSoftKey(4);
    EXPECT_EQ(g_HandWheelAxis.load(), 2);
    EXPECT_TRUE(screen->VerticalHighlighted(4));
    g_HandWheelAxis = 0;
}

// JOG tool measuring: the places the keys move through in both modes, the characters each
// takes, and the measurement stored in the tool table or refused with its message.
TEST_F(PositionPage802D, ToolMeasuringMovesTakesAndStores) {
    kt::RecordingMessageBoxSink boxes;
    // The recorder is a local, so the old sink has to be restored before the test ends, on the
    // last line.
    kt::MessageBoxSink* previous = kt::SetMessageBoxSink(&boxes);
    std::string message;
    ASSERT_TRUE(state->m_siemensOffsets.AddTool(3, 120, message));
    state->m_currentTool = 3;
    state->m_currentEdge = 1;
    g_OperatingMode = 0;
    screen->RefreshArea();
    screen->OnHorizontalSoftKey(4);
    screen->OnVerticalSoftKey(1);
    C802DMeasureToolDlg& tool = *Page().ToolMeasuring();
    ASSERT_TRUE(tool.isVisibleTo(&Page()));
    EXPECT_EQ(tool.Edit(C802DMeasureToolDlg::kTool)->m_strText, "3");
    EXPECT_EQ(screen->VerticalLabel(7)->GetText(), Text("ITEMSETLENGTH"));

    // Length mode: Down from value 1 stays, Up from value 1 goes to T; Right past T's end to D.
    using F = C802DMeasureToolDlg;
    // A chain, not separate cases: a row starts on the field where the row before it ended. The
    // key is a pointer to a member of the screen, so the move takes the same way as a real key
    // press. A new row has to fit between its neighbours.
    struct Move {
        int mode, from;
        void (CSIEMENS802DCRTDlg::*key)();
        int to;
    } moves[] = {
        {0, F::kTool, &CSIEMENS802DCRTDlg::KeyDown, F::kValue1},  {0, F::kValue1, &CSIEMENS802DCRTDlg::KeyDown, F::kValue1},
        {0, F::kValue1, &CSIEMENS802DCRTDlg::KeyUp, F::kTool},    {0, F::kTool, &CSIEMENS802DCRTDlg::KeyUp, F::kTool},
        {1, F::kTool, &CSIEMENS802DCRTDlg::KeyDown, F::kValue1},  {1, F::kValue1, &CSIEMENS802DCRTDlg::KeyDown, F::kValue2},
        {1, F::kValue2, &CSIEMENS802DCRTDlg::KeyUp, F::kValue1},  {1, F::kValue1, &CSIEMENS802DCRTDlg::KeyRight, F::kChoice1},
        {1, F::kChoice1, &CSIEMENS802DCRTDlg::KeyDown, F::kChoice2}, {1, F::kChoice2, &CSIEMENS802DCRTDlg::KeyLeft, F::kValue2},
        {1, F::kValue2, &CSIEMENS802DCRTDlg::KeyUp, F::kValue1},  {1, F::kValue1, &CSIEMENS802DCRTDlg::KeyUp, F::kTool},
        {1, F::kTool, &CSIEMENS802DCRTDlg::KeyRight, F::kEdge},   {1, F::kEdge, &CSIEMENS802DCRTDlg::KeyDown, F::kChoice1},
        {1, F::kChoice1, &CSIEMENS802DCRTDlg::KeyUp, F::kEdge},   {1, F::kEdge, &CSIEMENS802DCRTDlg::KeyLeft, F::kTool},
    };
    for (const Move& m : moves) {
        // V3 switches between length (0) and the other mode (1), which adds value 2 and the
        // choices. It also returns the cursor to T, where the first row of mode 1 starts.
        if (tool.Mode() != m.mode) screen->OnVerticalSoftKey(3);
        // Fatal, because once the chain is off its path the later rows would report nothing
        // useful.
        ASSERT_EQ(tool.CurrentField(), m.from) << m.mode << " " << m.from;
        (screen.get()->*m.key)();
        EXPECT_EQ(tool.CurrentField(), m.to) << m.mode << " " << m.from;
    }
    screen->OnVerticalSoftKey(3);  // back to length, the tool number takes the keys
    ASSERT_EQ(tool.Mode(), 0);
    ASSERT_EQ(tool.CurrentField(), F::kTool);

    // "0" is refused in T; T follows Backspace; D holds one digit.
    screen->KeyChar('0');
    screen->KeyChar('7');
    screen->KeyChar('2');
    EXPECT_EQ(tool.Tool(), 72);
    screen->KeyBackspace();
    EXPECT_EQ(tool.Tool(), 7);
    // The refusal puts the number of the tool into the message text, and the measuring menu stays
    // open so the number can be corrected.
    screen->OnVerticalSoftKey(7);
    ASSERT_EQ(boxes.Shown().size(), 1u) << "tool 7 is not in the table";
    EXPECT_EQ(boxes.Shown()[0].text, kt::FormatText(g_LangMain.GetValueNoMark("TOOL", "NOTOOL"), {7}));
    EXPECT_TRUE(screen->VerticalLabel(7)->GetText() == Text("ITEMSETLENGTH")) << "the menu stays";
    screen->KeyBackspace();
    screen->KeyChar('3');
    screen->KeyRight();
    ASSERT_EQ(tool.CurrentField(), F::kEdge);
    // Three digits typed in turn leave a single 1, so a new digit takes the place of the old one
    // and is not appended.
    screen->KeyChar('2');
    screen->KeyChar('0');
    screen->KeyChar('1');
    EXPECT_EQ(tool.Edge(), 1);
    EXPECT_EQ(tool.Edit(F::kEdge)->m_strText, "1");

    // Machine Z 250, Z0 50: length 200 into T3 D1, the tool offsets changed.
    screen->SetMachinePosition({0, 0, 250});
    screen->KeyLeft();
    screen->KeyDown();
    for (char c : std::string("50")) screen->KeyChar(c);
    // Flags may be set from earlier steps. Clearing them shows that flag 1 is raised by this
    // measurement.
    for (auto& flag : state->m_updateFlags) flag = 0;
    screen->OnVerticalSoftKey(7);
    EXPECT_EQ(tool.ResultText(), "  200.000");
    EXPECT_DOUBLE_EQ(state->m_siemensOffsets.m_dLength[0][0][CSIMENS802SOffset::L1_GEOMETRY], 200.0);
    EXPECT_EQ(state->m_updateFlags[1].load(), 1);
    // Still the one message from the missing tool: a stored measurement raises none.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    // An edge the tool does not have.
    tool.Open(3, 4);
    screen->OnVerticalSoftKey(7);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, Text("TIPMEASUREEDGE"));
    kt::SetMessageBoxSink(previous);
}

// Each change of the run state in JOG hands the tool-measuring page the tool and edge in the
// spindle, not only when the page opens; in AUTO and MDA the page keeps what it has.
TEST_F(PositionPage802D, TheRunStateChangeInJogHandsTheMeasuringPageTAndD) {
    C802DMeasureToolDlg& tool = *Page().ToolMeasuring();
    // The rows depend on their order: the AUTO and MDA rows expect the 7 and 2 taken over in the
    // first JOG row, although 9 and 3 are in the spindle by then. The last row, JOG again, takes
    // those.
    struct Case {
        int mode, t, d;
        int shownT, shownD;
    } cases[] = {{0, 7, 2, 7, 2}, {1, 9, 3, 7, 2}, {3, 9, 3, 7, 2}, {0, 9, 3, 9, 3}};
    for (const Case& c : cases) {
        g_OperatingMode = c.mode;
        state->m_currentTool = uint8_t(c.t);
        state->m_currentEdge = uint8_t(c.d);
        // Moves away from POSITION before each change, so finding it active afterwards shows that
        // OnRunStateChanged() brought it up.
        screen->SetActiveArea(C802DAreaPage::kOffsetParam);
        screen->OnRunStateChanged();
        EXPECT_EQ(screen->ActiveArea(), C802DAreaPage::kPosition);
        EXPECT_EQ(tool.Tool(), c.shownT) << c.mode;
        EXPECT_EQ(tool.Edge(), c.shownD) << c.mode;
        // The edit fields are checked besides the numbers, as either could be left behind when the
        // other is updated.
        EXPECT_EQ(tool.Edit(C802DMeasureToolDlg::kTool)->m_strText, std::to_string(c.shownT));
        EXPECT_EQ(tool.Edit(C802DMeasureToolDlg::kEdge)->m_strText, std::to_string(c.shownD));
    }
}

// JOG workpiece measuring: X with the plus direction stores machine - position in G54, Z skips
// the direction.
TEST_F(PositionPage802D, WorkpieceMeasuringStoresTheOffset) {
    g_OperatingMode = 0;
    screen->RefreshArea();
    screen->OnHorizontalSoftKey(3);
    C802DMeasureWPDlg& wp = *Page().WorkpieceMeasuring();
    ASSERT_TRUE(wp.isVisibleTo(&Page()));
    EXPECT_TRUE(screen->VerticalHighlighted(3)) << "X";
    EXPECT_EQ(wp.SetPositionLabel(), Text("LABSETPOSAT") + "  X0");
    // X 300 and Z -40 are the machine positions used in the three sums below; Y stays 0 and is not
    // measured.
    screen->SetMachinePosition({300, 0, -40});
    screen->KeySelect();  // G54
    screen->KeyDown();
    EXPECT_EQ(wp.CurrentField(), C802DMeasureWPDlg::kDirection);
    // From the direction down to the position, which takes the digits.
    screen->KeyDown();
    for (char c : std::string("10")) screen->KeyChar(c);
    for (auto& flag : state->m_updateFlags) flag = 0;
    // With the plus direction the offset is the machine position less the typed one: 300 - 10 =
    // 290. Index 0 is X, and flag 0 reports the changed zero offsets.
    screen->OnVerticalSoftKey(8);
    EXPECT_EQ(wp.ResultText(), "  290.000 mm");
    EXPECT_FLOAT_EQ(state->GetSettableOffset(0), 290.0f);
    EXPECT_EQ(state->m_updateFlags[0].load(), 1);
    // Up returns to the direction, where SELECT turns it to minus. The typed value is then added:
    // 300 + 10 = 310, which replaces the 290.
    screen->KeyUp();
    screen->KeySelect();  // minus
    screen->KeyDown();
    screen->OnVerticalSoftKey(8);
    EXPECT_FLOAT_EQ(state->GetSettableOffset(0), 310.0f);
    // Z: the direction is hidden and skipped.
    screen->OnVerticalSoftKey(5);
    EXPECT_EQ(wp.Axis(), 2);
    // Changing the axis sends the cursor back to the first field. With the direction hidden, one
    // Down must go straight to the position, or the keys would act on a field nobody sees.
    EXPECT_EQ(wp.CurrentField(), C802DMeasureWPDlg::kStoredIn);
    EXPECT_FALSE(wp.Direction()->isVisibleTo(&wp));
    screen->KeyDown();
    EXPECT_EQ(wp.CurrentField(), C802DMeasureWPDlg::kPosition);
    EXPECT_EQ(wp.PositionField()->m_strText, "10.000") << "formatted when the axis changed";
    // The minus chosen for X is still set but must not count for Z: -40 - 10 = -50, where the
    // minus direction would give -30.
    screen->OnVerticalSoftKey(8);
    EXPECT_FLOAT_EQ(state->GetSettableOffset(2), -50.0f);
}

}  // namespace
