// The SINUMERIK panel window over pages that record what reaches them: areas and soft keys, the
// key pad's routing, power, the status line, the alarm field, the mode texts and the display
// variants.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelKey.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/gui/Resources.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"
#include "ui/LedButton.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the real panel window through its key and command methods and checks three things: field
// texts and visibility, the state kept outside the panel, and the calls that reach the area pages.
// The fixture installs a page factory before it creates the panel, so the pages are recorders that
// append to this one shared list. Tests clear the list just before the action they look at.
// Operating mode, jog mode, increment and single block are globals that outlive the panel, so the
// teardown sets them back for the next test.
std::vector<std::string> g_calls;

class CRecordingPage : public CSinumerikAreaPage {
public:
    explicit CRecordingPage(int area) : m_area(area) {}
    void UpdateSoftKeys() override { Note("captions"); }
    void Reset() override { Note("reset"); }
    void OnSoftKey(int key) override { Note("F" + std::to_string(key)); }
    void CursorUp() override { Note("up"); }
    void CursorDown() override { Note("down"); }
    void CursorLeft() override { Note("left"); }
    void CursorRight() override { Note("right"); }
    void Delete() override { Note("del"); }
    void TypeChar(char c) override { Note(std::string("char ") + c); }
    void Select() override { Note("select"); }
    void Input() override { Note("input"); }
    void Extend() override { Note("extend"); }
    void Recall() override { Note("recall"); }
    void VerticalMenu() override { Note("menu"); }
    void UpdateCommissioningHint() override { Note("hint"); }
    void SetActive(int active) override { Note("active " + std::to_string(active)); }

private:
    // Entries read "<area> <call>": TypeChar('X') on the page of area 2 gives "2 char X". The
    // tables compare these strings exactly, so a typed space shows up as "3 char  " with two
    // blanks at the end.
    void Note(const std::string& what) { g_calls.push_back(std::to_string(m_area) + " " + what); }
    int m_area;
};

// Counts magazine steps and answers the rest of the interface with neutral values, so a test can
// tell whether a key press moved the magazine.
class CMagazine : public IMillingDocument {
public:
    double GetWorkX() const override { return 0; }
    double GetWorkY() const override { return 0; }
    double GetWorkZ() const override { return 0; }
    double GetMirrorX() const override { return 0; }
    double GetMirrorZ() const override { return 0; }
    bool LocateBlock(int, int*) override { return false; }
    void LoadRunProgram(int) override {}
    void IndexMagazineOneStep() override { ++steps; }
    int steps = 0;
};

std::vector<std::pair<std::string, int>> g_sent;
// Copies the text into a string, because a string_view does not own its characters and may not be
// valid once the call has returned.
void RecordSent(std::string_view text, int type) { g_sent.emplace_back(std::string(text), type); }

class PanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-802s-panel-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin/Infor");
        SetAppDirectory(m_root + "/bin");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        // The sink that was installed before is kept and put back in TearDown. The lambda holds
        // this fixture's address, so it must not stay installed after the fixture is gone.
        m_sink = kt::SetDiagnosticSink([this](const std::string& line) { logged.push_back(line); });
        // Fixes the texts the tests expect, independent of a language file. The first entry spells
        // out std::pair so that the list's element type can be deduced; the other braces convert
        // to it.
        for (auto [key, text] : {std::pair{"TIPJOG", "Jog"}, {"TIPJOGREF", "Jog/Ref"}, {"TIPAUTO", "Auto"},
                                 {"TIPMILLING", "MA"}, {"TIPPARAM", "PA"}, {"TIPPROGRAM", "PR"}, {"TIPRESET", "Reset"},
                                 {"ITEMMACHINE", "Machine"}, {"ITEMPARAM", "Parameter"}, {"ITEMPROGRAM", "Program"},
                                 {"ITEMCOMMUNT", "Services"}, {"ITEMDIAGN", "Diagnosis"}})
            g_LangMain.SetValue("802CDLG", key, text);
        g_LangMain.SetValue("MAINGLVIEW", "MODERESET", "Reset");
        // Must come before the panel is created, or its pages would not be recorders. The panel
        // reference is ignored because a recorder needs only its area number.
        CSinumerikAreaPage::SetFactory([](int area, CSIEMENS802SCRTDlg&) { return std::make_unique<CRecordingPage>(area); });
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        panel = std::make_unique<CSIEMENS802SCRTDlg>();
        panel->Create();
        // Drops whatever the pages recorded while the panel was being created.
        g_calls.clear();
    }
    void TearDown() override {
        // The panel goes first, while the state object, the resource folder and the language texts
        // it was built with are still in place.
        panel.reset();
        state.reset();
        CSinumerikAreaPage::SetFactory(nullptr);
        SetMillingDocument(nullptr);
        SetClassroomSendHook(nullptr);
        g_sent.clear();
        g_LangMain.Reset();
        g_OperatingMode = g_PreviousOperatingMode = 0;
        g_SinumerikJogMode = 0;
        g_SinumerikJogIncrement = -1.0;
        g_SinumerikSingleBlock = 0;
        kt::ResourceRegistry::Instance().SetFolder("");
        kt::SetDiagnosticSink(std::move(m_sink));
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }

    std::string FieldText(int id) { return panel->Field(id)->GetText(); }
    // Uses isHidden rather than isVisible: a child of a window that has not been shown is not
    // visible, yet it is hidden only if it was hidden explicitly. The tests can therefore ask
    // about single controls without showing the panel.
    bool Shown(int id) { return !panel->Control(id)->isHidden(); }
    void Press(int id) { panel->OnKeyCommand(id); }

    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802SCRTDlg> panel;
    std::vector<std::string> logged;
    std::string m_root;
    kt::DiagnosticSink m_sink;
};

TEST_F(PanelWindow, PowerOnShowsTheJogRefScreenOnceAndPowerOffDarkensIt) {
    EXPECT_FALSE(Shown(sinumerik::kAreaNameId));
    EXPECT_EQ(panel->Field(sinumerik::kScreenBackgroundId)->CurrentBkColor(), kt::RGB(18, 18, 25));

    panel->PowerOn();
    EXPECT_EQ(state->IsPowerOn(), 1);
    EXPECT_EQ(panel->m_nArea, 1);
    EXPECT_EQ(g_SinumerikJogMode, 2);
    EXPECT_EQ(panel->Field(sinumerik::kScreenBackgroundId)->CurrentBkColor(), kt::RGB(48, 100, 150));
    EXPECT_EQ(FieldText(sinumerik::kModeLineId), "Jog/Ref");
    EXPECT_EQ(FieldText(sinumerik::kAreaNameId), "MA");
    for (int id : {sinumerik::kAreaNameId, sinumerik::kChannelStateId, sinumerik::kModeLineId, sinumerik::kIncrementId})
        EXPECT_TRUE(Shown(id)) << id;
    EXPECT_FALSE(Shown(sinumerik::kAlarmFieldId));
    EXPECT_TRUE(panel->LampKey(1)->isEnabled());
    EXPECT_EQ(panel->m_nOverTravelCount, (std::array<int, 3>{0, 0, 0}));

    // A second power-on changes nothing.
    panel->m_nArea = 2;
    // The area was moved to 2 by hand. A power-on that ran its start sequence again would put it
    // back to 1, as the first one did.
    panel->PowerOn();
    EXPECT_EQ(panel->m_nArea, 2);
    EXPECT_EQ(panel->m_nOverTravelCount, (std::array<int, 3>{0, 0, 0}));

    // Enable and spindle are set by hand so that the zeros checked after PowerOff come from
    // PowerOff and not from their starting values.
    state->m_machineEnable = 1;
    g_SpindleState = 1;
    panel->PowerOff();
    EXPECT_EQ(state->IsPowerOn(), 0);
    EXPECT_EQ(state->m_machineEnable, 0);
    EXPECT_EQ(g_SpindleState, 0);
    EXPECT_EQ(panel->Field(sinumerik::kScreenBackgroundId)->CurrentBkColor(), kt::RGB(18, 18, 25));
    EXPECT_FALSE(Shown(sinumerik::kAreaNameId));
    EXPECT_FALSE(panel->LampKey(1)->isEnabled());
    EXPECT_EQ(panel->m_nOverTravelCount, (std::array<int, 3>{1, 1, 1}));
}

TEST_F(PanelWindow, PowerOffPutsAnOverTravelledAxisBackAtARandomPlace) {
    // Keeps the machine in memory: PlaceAxis stores what the panel asks for, and
    // GetMachinePosition hands the stored place back, so the positions worked out after the move
    // can be checked too.
    struct Axes : ISinumerikMachineAxes {
        void GetMachinePosition(double xyz[3]) const override { std::copy(machine, machine + 3, xyz); }
        void GetWorkZero(double xyz[3]) const override { xyz[0] = 10, xyz[1] = 20, xyz[2] = 30; }
        double GetHalfTravel(int axis) const override { return axis == 0 ? 250.0 : 200.0; }
        void PlaceAxis(int axis, double at, double offset) override {
            machine[axis] = at;
            offsets[axis] = offset;
        }
        double machine[3] = {-600, -100, -20};
        double offsets[3] = {0, 0, 0};
    } axes;
    panel->SetMachineAxes(&axes);
    // A fixed number makes the place predictable. 32767 is the top of the range and gives the
    // factor 1.
    panel->SetRandomSource([] { return 32767; });  // r = 1
    panel->PowerOn();
    panel->m_bOverTravel[2] = 1;  // X plus limit
    panel->PowerOff();
    EXPECT_DOUBLE_EQ(axes.machine[0], 5.0 - 250.0);
    // X starts at -600 with a half travel of 250. The factor 1 puts it at 5 - 250 = -245, which is
    // 5 short of the full half travel, so the offset is -5.
    EXPECT_DOUBLE_EQ(axes.offsets[0], -(250.0 - 245.0));
    EXPECT_DOUBLE_EQ(axes.machine[1], -100);  // not over-travelled: kept
    // The work position is the machine position less the work zero: -245 - 10 = -255 for X, taken
    // after the move. Z was not moved and still gets its value, -20 - 30 = -50.
    EXPECT_DOUBLE_EQ(panel->m_vecWorkPos[0], -245.0 - 10.0);
    EXPECT_DOUBLE_EQ(panel->m_vecWorkPos[2], -20.0 - 30.0);
    EXPECT_EQ(panel->m_bOverTravel[2], 0);
}

TEST_F(PanelWindow, AreaAndSoftKeysFollowTheTable) {
    panel->PowerOn();
    struct Case {
        int area, prev, key;  // key: 1..5 soft keys, 6 machine area key, 7 area menu key
        int area2, prev2;
        const char* call;  // what the page of the starting area gets ("" nothing)
    };
    // From the menu (area 0) soft key n opens area n and the previous area becomes 0. Inside an
    // area the key goes to its page; in these rows F2 and F4 also make the current area the
    // previous one, while F1, F3 and F5 leave it. The menu key goes from area 3 to 0 and remembers
    // 3; pressed in the menu it returns to the remembered area, so {0, 4} ends in 4 and {0, 0}
    // stays.
    const Case cases[] = {
        {0, 1, 1, 1, 0, ""},   {0, 1, 2, 2, 0, ""},  {0, 1, 3, 3, 0, ""},   {0, 4, 4, 4, 0, ""},
        {0, 1, 5, 5, 0, ""},   {2, 1, 1, 2, 1, "F1"}, {2, 1, 2, 2, 2, "F2"}, {3, 1, 3, 3, 1, "F3"},
        {4, 1, 4, 4, 4, "F4"}, {3, 1, 5, 3, 1, "F5"}, {3, 2, 6, 1, 3, ""},   {3, 2, 7, 0, 3, ""},
        {0, 4, 7, 4, 4, ""},   {0, 0, 7, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Both fields are set directly, so no row depends on where the row before it ended.
        panel->m_nArea = c.area;
        panel->m_nPrevArea = c.prev;
        g_calls.clear();
        if (c.key <= 5) panel->OnSoftKey(c.key);
        else if (c.key == 6) panel->OnMachineAreaKey();
        else panel->OnAreaMenuKey();
        EXPECT_EQ(panel->m_nArea, c.area2) << c.area << " key " << c.key;
        EXPECT_EQ(panel->m_nPrevArea, c.prev2) << c.area << " key " << c.key;
        const std::string expected = std::to_string(c.area) + " " + c.call;
        // Searches the whole list because a change of area may record other calls around the
        // wanted one. For a row with "" the wanted string is just the area and a blank, which no
        // recorder writes, so the search must fail.
        const bool called = std::find(g_calls.begin(), g_calls.end(), expected) != g_calls.end();
        EXPECT_EQ(called, *c.call != 0) << c.area << " key " << c.key;
    }

    // F3 from the menu: the continue mark instead of the recall mark.
    panel->m_nArea = 0;
    // Lit beforehand, since finding the recall mark hidden after F3 would otherwise prove nothing.
    panel->ShowRecallIndicator(1);
    panel->OnSoftKey(3);
    EXPECT_FALSE(Shown(sinumerik::kRecallIndicatorId));
    EXPECT_TRUE(Shown(sinumerik::kContinueIndicatorId));

    // The menu shows the five area captions; an area's page writes its own.
    panel->OnAreaMenuKey();
    EXPECT_EQ(panel->m_nArea, 0);
    EXPECT_EQ(FieldText(6224), "Machine");
    EXPECT_EQ(FieldText(6228), "Diagnosis");
    g_calls.clear();
    // The first press left area 3 as the previous one, so this press returns there. Page 3 writes
    // its captions again, and page 5 gets a reset although it is not the area being entered.
    panel->OnAreaMenuKey();
    EXPECT_EQ(panel->m_nArea, 3);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "3 captions"), g_calls.end());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "5 reset"), g_calls.end());

    // F4 and F5 in the diagnosis area update the commissioning hint; F5 everywhere.
    for (int key : {4, 5}) {
        panel->m_nArea = 5;
        g_calls.clear();
        panel->OnSoftKey(key);
        EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "5 hint"), g_calls.end()) << key;
    }
    panel->m_nArea = 1;
    g_calls.clear();
    // Area 1 is in front, yet the hint goes to page 5: F5 addresses the diagnosis page directly
    // and not the current one.
    panel->OnSoftKey(5);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "5 hint"), g_calls.end());
}

TEST_F(PanelWindow, KeyPadRoutesToTheCurrentAreasPage) {
    panel->PowerOn();
    struct Case {
        int area;
        bool shift;
        int key;
        const char* call;  // "" nothing reaches any page
    };
    // The same key differs by area and SHIFT. 6814 types X unshifted and nothing shifted, 6823
    // types $ when shifted, and 6837 types a blank both ways. SELECT reaches page 1 but not page
    // 3, INPUT page 3 but not page 2, and the menu, area 0, takes none of the keys tried here.
    const Case cases[] = {
        {2, false, 6814, "2 char X"}, {2, true, 6814, ""},        {2, true, 6823, "2 char $"},  {3, false, 6837, "3 char  "},
        {3, true, 6837, "3 char  "},  {1, true, 6826, "1 char -"}, {4, true, 6840, "4 char \""}, {0, false, 6814, ""},
        {0, false, 6846, ""},         {5, false, 6846, "5 up"},    {5, false, 6845, "5 down"},   {1, false, 6843, "1 left"},
        {1, false, 6844, "1 right"},  {2, false, 6838, "2 del"},   {3, false, 6801, "3 recall"}, {4, false, 6807, "4 extend"},
        {0, false, 6807, ""},         {3, false, 6849, "3 menu"},  {1, false, 6849, ""},         {1, false, 6847, ""},
        {1, false, 6848, "1 select"}, {3, false, 6848, ""},        {3, false, 6842, "3 input"},  {2, false, 6842, ""},
    };
    for (const Case& c : cases) {
        panel->m_nArea = c.area;
        panel->m_bShiftKey = c.shift;
        g_calls.clear();
        Press(c.key);
        std::vector<std::string> routed;
        // Caption updates are left out because they are redrawing, not routing. What remains is
        // compared as a whole list, so a second call or one to a wrong page fails as well.
        for (const std::string& call : g_calls)
            if (call.find("captions") == std::string::npos) routed.push_back(call);
        if (*c.call) EXPECT_EQ(routed, std::vector<std::string>{c.call}) << c.key << " in area " << c.area;
        else EXPECT_TRUE(routed.empty()) << c.key << " in area " << c.area;
        // SHIFT is a latch: typing a character does not use it up, and it holds until SHIFT is
        // pressed again.
        EXPECT_EQ(panel->m_bShiftKey, c.shift ? 1 : 0);
    }

    // SHIFT latches and shows its latched picture.
    panel->m_bShiftKey = 0;
    Press(6828);
    EXPECT_EQ(panel->m_bShiftKey, 1);
    EXPECT_EQ(panel->Key(6828)->ReleasedBitmap(), sinumerik::kShiftLatchedPicture);
    Press(6828);
    EXPECT_EQ(panel->Key(6828)->ReleasedBitmap(), sinumerik::kShiftPicture);

    // While the NC is off nothing of the key pad acts.
    panel->PowerOff();
    // Set after PowerOff, which clears it. With the enable present, only the missing power can be
    // what blocks the keys.
    state->m_machineEnable = 1;
    panel->m_nArea = 2;
    g_calls.clear();
    // SHIFT (6828) and RAPID (6867) are in the list as well, which is why both latches are checked
    // below besides the calls and the area.
    for (int key : {6814, 6823, 6846, 6838, 6801, 6807, 6848, 6842, 6828, 6867, 6802, 6808, 6800}) Press(key);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(panel->m_bShiftKey, 0);
    EXPECT_EQ(panel->m_bRapid, 0);
    EXPECT_EQ(panel->m_nArea, 2);
}

TEST_F(PanelWindow, RapidAndTheUserKeysNeedPowerAndEnable) {
    CMagazine magazine;
    SetMillingDocument(&magazine);
    panel->PowerOn();

    // Power is on but the enable is not, so the press must leave both the latch and the picture as
    // they were.
    Press(6867);  // RAPID without machine enable
    EXPECT_EQ(panel->m_bRapid, 0);
    EXPECT_EQ(panel->Key(6867)->ReleasedBitmap(), sinumerik::kRapidPicture);
    state->m_machineEnable = 1;
    Press(6867);
    EXPECT_EQ(panel->m_bRapid, 1);
    EXPECT_EQ(panel->Key(6867)->ReleasedBitmap(), sinumerik::kRapidLatchedPicture);

    g_OperatingMode = 1;  // Auto: the lamp flashes, the magazine stays
    Press(6943);
    EXPECT_TRUE(panel->LampKey(4)->PulseActive());
    EXPECT_EQ(magazine.steps, 0);
    for (int mode : {0, 3}) {
        g_OperatingMode = mode;
        Press(6943);
    }
    // One step for mode 0 and one for mode 3; the press in mode 1 added none.
    EXPECT_EQ(magazine.steps, 2);

    Press(6944);
    // The latch reads 1 while the lamp key's state reads 0, so the one number cannot be taken for
    // the other.
    EXPECT_EQ(state->m_k5Latch, 1);
    EXPECT_EQ(panel->LampKey(5)->State(), 0);
    Press(6950);
    EXPECT_EQ(panel->LampKey(12)->State(), 0);
    Press(6950);
    EXPECT_EQ(panel->LampKey(12)->State(), 1);
    panel->PowerOff();
    EXPECT_EQ(state->m_k5Latch, 0);
}

TEST_F(PanelWindow, StatusLineFollowsTheModeAndTheOptions) {
    panel->PowerOn();
    struct Case {
        int mode, jog;
        double increment;
        int skp, sbl;
        const char* line;
        const char* increments;
        bool options;
    };
    // The increment is shown in thousandths: 0.1 gives "100  INC" and 0.001 gives "1  INC", with
    // two blanks. It appears with jog mode 1 only; the row with jog mode 2 has 0.1 set as well and
    // shows nothing.
    const Case cases[] = {
        {0, 0, -1.0, 0, 0, "Jog", "", false},       {0, 1, 0.1, 0, 0, "Jog", "100  INC", false},
        {0, 1, 0.001, 0, 0, "Jog", "1  INC", false}, {0, 2, 0.1, 0, 0, "Jog/Ref", "", false},
        {1, 0, 0.1, 1, 0, "Auto", "", true},        {3, 0, 0.1, 0, 1, "MDA", "", true},
    };
    for (const Case& c : cases) {
        g_OperatingMode = c.mode;
        g_SinumerikJogMode = c.jog;
        g_SinumerikJogIncrement = c.increment;
        state->m_programOptions[CStateParams::OPT_SKP] = c.skp;
        g_SinumerikSingleBlock = c.sbl;
        panel->RefreshStatusLine();
        EXPECT_EQ(FieldText(sinumerik::kModeLineId), c.line) << c.mode << " " << c.jog;
        // The increment text is checked in mode 0 only, so that column has no effect in the rows
        // for modes 1 and 3.
        if (c.mode == 0) {
            EXPECT_EQ(FieldText(sinumerik::kIncrementId), c.increments) << c.jog;
        }
        EXPECT_EQ(Shown(6241), c.options);
        if (c.options) {
            // In modes 1 and 3 an option that is off keeps its cell shown but empty; in mode 0 the
            // cell itself is hidden.
            EXPECT_EQ(FieldText(6241), c.skp ? "SKP" : "");
            EXPECT_EQ(FieldText(6246), c.sbl ? "SBL" : "");
        }
    }
}

TEST_F(PanelWindow, ScreenTextsFollowTheLanguageAndTheOptionNamesStandApart) {
    panel->PowerOn();
    EXPECT_EQ(FieldText(sinumerik::kChannelStateId), "Reset");
    // A language switch reaches the panel as the toolkit's event: the channel state follows.
    g_LangMain.SetValue("802CDLG", "TIPRESET", "复位");
    g_LangMain.SetValue("802CDLG", "TIPJOGREF", "手动/回参考点");
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the texts can be checked at once without
    // running an event loop.
    QCoreApplication::sendEvent(panel.get(), &change);
    EXPECT_EQ(FieldText(sinumerik::kChannelStateId), "复位");
    EXPECT_EQ(FieldText(sinumerik::kModeLineId), "手动/回参考点");
    // Every option lit: each name fits its cell with room to spare (centred, at least three
    // pixels between neighbours), so none runs into the next.
    g_OperatingMode = 1;
    // Five program options and single block together fill the six cells 6241 to 6246.
    for (int i = 0; i < 5; ++i) state->m_programOptions[size_t(i)] = 1;
    g_SinumerikSingleBlock = 1;
    panel->RefreshStatusLine();
    for (int id = 6241; id <= 6246; ++id) {
        CColorStaticST* cell = panel->Field(id);
        // Converted first so that the width is measured over characters and not over the bytes of
        // the code page.
        const QString name = kt::FromCp936(cell->GetText());
        // An empty name has no width and would pass the fit check without showing anything.
        ASSERT_FALSE(name.isEmpty()) << id;
        // The spare three pixels are split by centring, 1.5 on either side, so two neighbouring
        // cells that touch still leave three between their names.
        EXPECT_LE(QFontMetrics(cell->font()).horizontalAdvance(name) + 3, cell->width()) << name.toStdString();
    }
}

TEST_F(PanelWindow, TheLineUnderTheScreenNamesThePlacedController) {
    // Compares images because QImage has an equality over its pixels and QPixmap has none. The
    // cast relies on this control being a QLabel.
    auto shown = [this] { return static_cast<QLabel*>(panel->Control(sinumerik::kBaseLineId))->pixmap().toImage(); };
    for (const auto& [kind, picture] : {std::pair{MACHINE_802S, sinumerik::kBaseLine802SPicture}, std::pair{MACHINE_802C, sinumerik::kBaseLinePicture}}) {
        SetCurrentMachineKind(kind);
        // One panel serves both rounds, so the picture has to be chosen when the panel opens and
        // not once at its creation.
        panel->Open();
        ASSERT_FALSE(shown().isNull()) << kind;
        EXPECT_EQ(shown(), kt::LoadBitmapResource(picture).toImage()) << kind;
    }
    // If the two pictures were alike, the checks above could not tell one controller from the
    // other.
    EXPECT_NE(kt::LoadBitmapResource(sinumerik::kBaseLine802SPicture).toImage(), kt::LoadBitmapResource(sinumerik::kBaseLinePicture).toImage());
    // The controller list names the 802S while the machine kind says 802C.
    panel->NameController(MACHINE_802S);
    EXPECT_EQ(shown(), kt::LoadBitmapResource(sinumerik::kBaseLine802SPicture).toImage());
    // The machine kind is global and TearDown does not touch it, so the test puts it back itself.
    SetCurrentMachineKind(MACHINE_NONE);
}

TEST_F(PanelWindow, AlarmFieldSharesItsPlaceWithTheIncrement) {
    // Off: clearing hides the alarm field and leaves the increment hidden.
    panel->ShowAlarmNumber(0);
    EXPECT_FALSE(Shown(sinumerik::kAlarmFieldId));
    EXPECT_FALSE(Shown(sinumerik::kIncrementId));

    panel->PowerOn();
    panel->ShowAlarmNumber(700016);
    // The two leading blanks are part of the field's text.
    EXPECT_EQ(FieldText(sinumerik::kAlarmFieldId), "  700016");
    EXPECT_TRUE(Shown(sinumerik::kAlarmFieldId));
    EXPECT_FALSE(Shown(sinumerik::kIncrementId));
    EXPECT_EQ(panel->m_bAlarmShown, 1);

    // Commissioning alarms are not shown once the machine data are activated.
    panel->ShowAlarmNumber(0);
    panel->MachineData().GetMachineDataFile().SetValue("GENERAL", "ACTIVED", "1");
    // With ACTIVED at 1 the number 700003 is held back while 700016 still shows, so the flag
    // filters by number and does not switch the field off.
    panel->ShowAlarmNumber(700003);
    EXPECT_FALSE(Shown(sinumerik::kAlarmFieldId));
    EXPECT_EQ(FieldText(sinumerik::kAlarmFieldId), "");
    panel->ShowAlarmNumber(700016);
    EXPECT_TRUE(Shown(sinumerik::kAlarmFieldId));
    panel->MachineData().GetMachineDataFile().SetValue("GENERAL", "ACTIVED", "0");
    // The flag is looked at on each call: the number held back a moment ago now appears, on the
    // same panel, and replaces 700016.
    panel->ShowAlarmNumber(700003);
    EXPECT_EQ(FieldText(sinumerik::kAlarmFieldId), "  700003");
}

TEST_F(PanelWindow, ModeTextsGoToTheOutputListAndInClassToTheTeacher) {
    SetClassroomSendHook(&RecordSent);
    struct Case {
        int mode, jog, sbl;
        const char* text;
    };
    // Mode 0 takes its text from the jog mode, and mode 2 from the single block switch. Mode 7 has
    // no text, but the empty line is still listed and, in class, sent.
    const Case cases[] = {
        {0, 0, 0, "SINUMERIK 802Se: Jog"}, {0, 1, 0, "SINUMERIK: VAR"}, {0, 2, 0, "SINUMERIK 802Se: Ref"},
        {1, 0, 0, "SINUMERIK 802Se: Auto"}, {2, 0, 1, "SINUMERIK 802Se:Single Block-On"},
        {2, 0, 0, "SINUMERIK 802Se:Single Block-Off"}, {3, 0, 0, "SINUMERIK 802Se: MDA"}, {7, 0, 0, ""},
    };
    // Run mode 2 must send nothing and run mode 1 must send one message of type 1. The output list
    // gets the text in both.
    for (int runMode : {2, 1}) {
        state->m_runMode = runMode;
        for (const Case& c : cases) {
            g_SinumerikJogMode = c.jog;
            g_SinumerikSingleBlock = c.sbl;
            g_sent.clear();
            panel->SendModeText(c.mode);
            if (runMode == 1) EXPECT_EQ(g_sent, (std::vector<std::pair<std::string, int>>{{c.text, 1}})) << c.mode;
            else EXPECT_TRUE(g_sent.empty());
            EXPECT_EQ(g_OutputMessages.Snapshot().back().GetText(), c.text);
        }
    }
}

TEST_F(PanelWindow, DisplayVariantsMoveTheMachinePanelOnce) {
    panel->ShowFullPanel();
    const int startX = panel->Key(6872)->x();
    const int lampX = panel->LampKey(1)->x();
    const int k10X = panel->LampKey(10)->x();
    EXPECT_EQ(panel->width(), sinumerik::kPanelWidth);

    // Called twice because the move is relative: a second shift would put the start key at startX
    // - 1000 instead of startX - 500.
    for (int i = 0; i < 2; ++i) panel->SetScreenVisible(0);
    EXPECT_EQ(panel->Key(6872)->x(), startX - 500);
    EXPECT_EQ(panel->LampKey(1)->x(), lampX - 500);
    // This lamp key keeps its place while lamp key 1 moves, so the shift does not cover the whole
    // row of lamp keys.
    EXPECT_EQ(panel->LampKey(10)->x(), k10X);
    EXPECT_EQ(panel->width(), sinumerik::kMachinePanelWidth);
    EXPECT_FALSE(Shown(6809));
    EXPECT_FALSE(Shown(sinumerik::kScreenFrameId));

    // Off: the frame, the key pad and the soft keys come back, no text field.
    panel->SetScreenVisible(1);
    // Coming back has to undo the shift exactly, or the keys would drift with each change of
    // display.
    EXPECT_EQ(panel->Key(6872)->x(), startX);
    EXPECT_EQ(panel->width(), sinumerik::kPanelWidth);
    EXPECT_TRUE(Shown(6809));
    EXPECT_TRUE(Shown(6802));
    EXPECT_TRUE(Shown(sinumerik::kScreenFrameId));
    // The panel has not been switched on in this test, so the screen's text fields stay hidden
    // although the frame is back.
    EXPECT_FALSE(Shown(sinumerik::kModeLineId));
    EXPECT_FALSE(Shown(6224));

    panel->ShowScreenAndKeys();
    EXPECT_EQ(panel->m_bScreenShown, 1);
    EXPECT_EQ(panel->width(), sinumerik::kScreenAndKeysWidth);
    // Setting 2 takes the screen away, 0 brings back the full width, and 7 hides the whole window.
    panel->ApplyDisplaySetting(2);
    EXPECT_EQ(panel->m_bScreenShown, 0);
    panel->ApplyDisplaySetting(0);
    EXPECT_EQ(panel->m_bScreenShown, 1);
    EXPECT_EQ(panel->width(), sinumerik::kPanelWidth);
    panel->ApplyDisplaySetting(7);
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(PanelWindow, CloseButtonHidesAndEnterOrEscapeNeverClose) {
    panel->ShowFullPanel();
    // Opened here so that its being hidden after the close button is an effect of the button.
    panel->ScreenDialog(3404)->show();
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &press);
        EXPECT_FALSE(panel->isHidden()) << key;
    }
    panel->OnCloseButton();
    // Closing only hides the window; the object lives on, which is what lets Open show it again
    // below.
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(panel->ScreenDialog(3404)->isHidden());
    EXPECT_TRUE(panel->ScreenDialog(30052)->isHidden());
    // Nothing went: the panel shows again as it was.
    panel->Open();
    EXPECT_FALSE(panel->isHidden());
}

TEST_F(PanelWindow, EveryKeyHasItsDrawnPictures) {
    for (const sinumerik::KeySpec& spec : sinumerik::kKeys) {
        // An ASSERT, because the next line dereferences the key.
        ASSERT_NE(panel->Key(spec.id), nullptr) << spec.id;
        EXPECT_TRUE(panel->Key(spec.id)->HasPicture()) << spec.id;
    }
    // The sink has collected since before the panel was created, so a line logged while loading a
    // picture would be here. The message with front() is evaluated only on failure, when the list
    // is not empty.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(PanelWindow, MissingPicturesGiveAPlainKeyNotAFailure) {
    panel.reset();
    // This folder is not created, so no picture can be found. The old panel is gone by now and the
    // new one is built entirely without pictures.
    kt::ResourceRegistry::Instance().SetFolder(m_root + "/nothing");
    // Cleared so that the later check sees only what the new panel logs.
    logged.clear();
    panel = std::make_unique<CSIEMENS802SCRTDlg>();
    ASSERT_TRUE(panel->Create());
    EXPECT_FALSE(panel->Key(6809)->HasPicture());
    EXPECT_FALSE(logged.empty());
    panel->PowerOn();
    panel->m_nArea = 2;
    g_calls.clear();
    Press(6809);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "2 char N"), g_calls.end());
}

TEST_F(PanelWindow, AnAreaWithoutItsPageShowsBlankSoftKeys) {
    panel.reset();
    // With no factory the new panel gets no pages. The one from SetUp had its recorders already,
    // so it had to be replaced.
    CSinumerikAreaPage::SetFactory(nullptr);
    panel = std::make_unique<CSIEMENS802SCRTDlg>();
    panel->Create();
    panel->PowerOn();
    panel->OnAreaMenuKey();
    // The menu's captions come from the language texts and not from a page, so they appear even
    // now.
    EXPECT_EQ(FieldText(6226), "Program");
    panel->OnSoftKey(3);
    EXPECT_EQ(FieldText(sinumerik::kAreaNameId), "PR");
    // An area's captions are written by its page; without one the menu's captions must be wiped
    // and not left standing.
    for (int id = 6224; id <= 6228; ++id) EXPECT_EQ(FieldText(id), "") << id;
    Press(6809);  // nothing to type into, nothing breaks
}

TEST_F(PanelWindow, TheLabsFactoryMakesTheOnePanel) {
    // The fixture's panel has to go first, so that the one found through Instance below is the one
    // the factory made.
    panel.reset();
    CSIEMENS802SCRTDlg::RegisterLabFactory();
    SetCurrentMachineKind(MACHINE_NONE);
    CLabControllerWindow* window = CLabControllerWindow::GetOrCreate(CLabControllerWindow::kSiemens802S);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, CSIEMENS802SCRTDlg::Instance());
    // The kind was set to none above, so making the window is what sets it to 1.
    EXPECT_EQ(GetCurrentMachineKind(), 1);
    EXPECT_EQ(CLabControllerWindow::GetOrCreate(CLabControllerWindow::kSiemens802S), window);
    // Making the window does not show it; that is left to Open.
    EXPECT_TRUE(CSIEMENS802SCRTDlg::Instance()->isHidden());
    window->Open();
    EXPECT_FALSE(CSIEMENS802SCRTDlg::Instance()->isHidden());
    EXPECT_EQ(state->GetControllerFolder(), "802sem");
    // The fixture's pointer is empty here, so the test deletes the panel itself. The registry must
    // then return null and not the old address.
    delete CSIEMENS802SCRTDlg::Instance();
    EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S), nullptr);
    // The registered factory would outlast this test, so it is taken out again.
    CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, nullptr);
    SetCurrentMachineKind(MACHINE_NONE);
}

}  // namespace

namespace {

// Dragged by its body, the docked panel stays whole in the document area; in an area too small
// for it, it may go out on the near side only as far as brings its far keys into reach.
TEST_F(PanelWindow, ADraggedPanelKeepsItsKeysInsideTheDocumentArea) {
    using sinumerik::kPanelHeight;
    using sinumerik::kPanelWidth;
    struct Row {
        const char* what;
        QSize area;
        QPoint by;
        QPoint at;
    };
    // The panel starts at (2, 2), so a drag by (30, 40) ends at (32, 42). In the large area the
    // position is held between 0 and the area's size less the panel's: down by 900 stops at 800 -
    // kPanelHeight, and up and left by 500 stops at 0. An area 500 high is lower than the panel,
    // so the limits change places: y runs from the negative 500 - kPanelHeight up to 0.
    const Row rows[] = {
        {"down", {1000, 800}, {0, 900}, {2, 800 - kPanelHeight}},
        {"right", {1000, 800}, {900, 0}, {1000 - kPanelWidth, 2}},
        {"up and left", {1000, 800}, {-500, -500}, {0, 0}},
        {"a little", {1000, 800}, {30, 40}, {32, 42}},
        {"short area, up", {1000, 500}, {0, -900}, {2, 500 - kPanelHeight}},
        {"short area, down", {1000, 500}, {0, 900}, {2, 0}},
    };
    for (const Row& row : rows) {
        // The panel of the round before must be gone before a new one is made under the new area.
        panel.reset();
        QWidget area;
        area.resize(row.area);
        panel = std::make_unique<CSIEMENS802SCRTDlg>(&area);
        panel->Create();
        panel->ShowFullPanel();
        // The expected places in the table are worked out from this starting point.
        ASSERT_EQ(panel->pos(), QPoint(2, 2)) << row.what;
        // The events go straight to the panel and not through a child under the point, so the drag
        // begins on its body. Local and global positions are kept in step, as they would be with a
        // real mouse.
        const QPointF inside(400, 590), start = QPointF(panel->mapToGlobal(inside.toPoint()));
        QMouseEvent press(QEvent::MouseButtonPress, inside, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &press);
        // A move names no button of its own; that the left one is still held is told by the second
        // argument. The whole distance comes in one step, so the limit has to hold for a large
        // jump as well.
        QMouseEvent move(QEvent::MouseMove, inside + QPointF(row.by), start + QPointF(row.by), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, inside + QPointF(row.by), start + QPointF(row.by),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &release);
        EXPECT_EQ(panel->pos(), row.at) << row.what;
        // The panel is the area's child: it goes before the area does.
        panel.reset();
    }
}

}  // namespace
