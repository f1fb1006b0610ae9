// The 802D screen and key pad: PC keys and pad keys to screen operations, routing by area, the
// label highlights, the program line, folding and layouts, and the set opened and closed as one.
#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/C802DControllerWindows.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/SIEMENS802DKeyboardDlg.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "state/Sinumerik802DState.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/ColorStaticST.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using sinumerik802d::ScreenKey;
using sinumerik802d::ScreenOp;
using sinumerik802d::TranslatePcKey;

// Every operation an area page receives, as "area:op".
std::vector<std::string> g_calls;

// Page that records what the screen asks of it instead of acting on it. All pages write to the one
// shared log, so the log also keeps the order of calls between different areas, which the AreaKeys
// test depends on.
class RecordingPage : public C802DAreaPage {
public:
    explicit RecordingPage(int area) : m_area(area) {}
    void KeyUp() override { Log("up"); }
    void KeyDown() override { Log("down"); }
    void KeyLeft() override { Log("left"); }
    void KeyRight() override { Log("right"); }
    void KeyPageUp() override { Log("pgup"); }
    void KeyPageDown() override { Log("pgdn"); }
    void KeySelect() override { Log("select"); }
    void KeyInput() override { Log("input"); }
    void KeyDelete() override { Log("delete"); }
    void KeyBackspace() override { Log("backspace"); }
    // The code is narrowed to one char and follows a separating space, so a typed space is logged
    // as "char" and two spaces.
    void KeyChar(int ch) override { Log(std::string("char ") + char(ch)); }
    void VerticalSoftKey(int n) override { Log("v" + std::to_string(n)); }
    void HorizontalSoftKey(int n) override { Log("h" + std::to_string(n)); }
    void RefreshPage() override { Log("refresh"); }
    void ResetPage() override { Log("reset"); }
    void MarkProgramLine(int line) override { Log("line " + std::to_string(line)); }
    void SetProgramName(const std::string& name) override { Log("name " + name); }

private:
    // Puts the area number in front, so RefreshPage on area 2 gives "2:refresh".
    void Log(const std::string& what) { g_calls.push_back(std::to_string(m_area) + ":" + what); }
    int m_area;
};

class Screen802D : public ::testing::Test {
protected:
    // The factory has to be in place before Open, so that the screen is built with recording
    // pages. Mapping each title key to its own name lets the tests check which key was looked up,
    // whatever the language. The layout flag is a global that the layout button changes, so it is
    // put back to the narrow pad for each test.
    void SetUp() override {
        C802DAreaPage::SetFactory([](int area, CSIEMENS802DCRTDlg&) { return std::make_unique<RecordingPage>(area); });
        for (const char* key : {"TITLEPRGMANAGE", "TITLEOFSPARAM", "TITLEPROGRAME"}) g_LangMain.SetValue("802DDLG", key, key);
        g802DKeyPadWide = 0;
        C802DControllerWindows::Open(nullptr);
        screen = C802DControllerWindows::Screen();
        pad = C802DControllerWindows::KeyPad();
        ASSERT_TRUE(screen && pad);
        // Drops whatever opening the windows logged, so that a test sees just its own calls.
        g_calls.clear();
    }
    void TearDown() override {
        C802DControllerWindows::Close();
        // The page factory and the file query are static settings that outlast the fixture.
        // Clearing them keeps one test from changing the next, for instance AreaKeys, which first
        // needs the state without a query.
        C802DAreaPage::SetFactory({});
        CSIEMENS802DKeyboardDlg::SetNcFileQuery({});
        Set802DProgramBuffer(nullptr);
    }
    // Returns the log and leaves it empty, so each expectation covers the calls since the previous
    // Take.
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }

    // Borrowed from C802DControllerWindows, which opens and closes both windows. After a Close
    // they no longer point to live windows, so a test that reopens the set must fetch them again.
    CSIEMENS802DCRTDlg* screen = nullptr;
    CSIEMENS802DKeyboardDlg* pad = nullptr;
};

using Calls = std::vector<std::string>;

TEST(PcKeys802D, TranslateToScreenOperations) {
    // A shifted key can arrive as the digit or as its symbol, and both must give the same result:
    // Key_1 and Key_Exclam with Shift both type '!', Key_6 and Key_AsciiCircum both type '6'.
    // Keypad digits ignore Shift, while the keypad's plus, asterisk and slash do nothing.
    struct {
        int key;
        bool shift, keypad;
        ScreenOp op;
        char ch;
        // Number of times the character is typed; Tab is the one case above 1, standing for four
        // spaces.
        int times;
    } cases[] = {
        {Qt::Key_A, false, false, ScreenOp::Char, 'A', 1},        {Qt::Key_Z, true, false, ScreenOp::Char, 'Z', 1},
        {Qt::Key_1, true, false, ScreenOp::Char, '!', 1},         {Qt::Key_Exclam, true, false, ScreenOp::Char, '!', 1},
        {Qt::Key_6, true, false, ScreenOp::Char, '6', 1},         {Qt::Key_AsciiCircum, true, false, ScreenOp::Char, '6', 1},
        {Qt::Key_0, true, false, ScreenOp::Char, ')', 1},         {Qt::Key_8, true, false, ScreenOp::Char, '*', 1},
        {Qt::Key_7, false, true, ScreenOp::Char, '7', 1},         {Qt::Key_7, true, true, ScreenOp::Char, '7', 1},
        {Qt::Key_Minus, false, true, ScreenOp::Char, '-', 1},     {Qt::Key_Period, false, true, ScreenOp::Char, '.', 1},
        {Qt::Key_Plus, false, true, ScreenOp::None, 0, 1},        {Qt::Key_Asterisk, false, true, ScreenOp::None, 0, 1},
        {Qt::Key_Slash, false, true, ScreenOp::None, 0, 1},       {Qt::Key_Tab, false, false, ScreenOp::Char, ' ', 4},
        {Qt::Key_Return, false, false, ScreenOp::Input, 0, 1},    {Qt::Key_Enter, false, true, ScreenOp::Input, 0, 1},
        {Qt::Key_Space, false, false, ScreenOp::Char, ' ', 1},    {Qt::Key_Semicolon, true, false, ScreenOp::Char, ':', 1},
        {Qt::Key_Equal, true, false, ScreenOp::Char, '+', 1},     {Qt::Key_Comma, true, false, ScreenOp::Char, '<', 1},
        {Qt::Key_Minus, true, false, ScreenOp::Char, '_', 1},     {Qt::Key_Period, true, false, ScreenOp::Char, '>', 1},
        {Qt::Key_Question, true, false, ScreenOp::Char, '/', 1},  {Qt::Key_BraceLeft, true, false, ScreenOp::Char, '[', 1},
        {Qt::Key_Backslash, true, false, ScreenOp::Char, '|', 1}, {Qt::Key_Apostrophe, false, false, ScreenOp::None, 0, 1},
        {Qt::Key_QuoteDbl, true, false, ScreenOp::Char, '"', 1},  {Qt::Key_PageUp, false, false, ScreenOp::PageUp, 0, 1},
        {Qt::Key_Left, false, false, ScreenOp::Left, 0, 1},       {Qt::Key_Delete, false, false, ScreenOp::Delete, 0, 1},
        {Qt::Key_Backspace, false, false, ScreenOp::Backspace, 0, 1}, {Qt::Key_F1, false, false, ScreenOp::None, 0, 1},
        {Qt::Key_Insert, false, false, ScreenOp::None, 0, 1},     {Qt::Key_Shift, true, false, ScreenOp::None, 0, 1},
    };
    for (const auto& c : cases) {
        const ScreenKey k = TranslatePcKey(c.key, c.shift, c.keypad);
        EXPECT_EQ(k.op, c.op) << std::hex << c.key << " shift " << c.shift << " pad " << c.keypad;
        // Character and repeat count are compared for Char alone; the other operations make no
        // promise about them here.
        if (c.op == ScreenOp::Char) {
            EXPECT_EQ(k.ch, c.ch) << std::hex << c.key;
            EXPECT_EQ(k.times, c.times) << std::hex << c.key;
        }
    }
}

TEST_F(Screen802D, EveryKeyStaysInTheScreen) {
    // Four keys are sent but one call is expected: Return becomes input, while Esc, F1 and Insert
    // reach no page.
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_F1, Qt::Key_Insert}) QTest::keyClick(screen, Qt::Key(key));
    EXPECT_TRUE(screen->isVisible()) << "Enter and Esc never close it";
    EXPECT_EQ(Take(), (Calls{"0:input"}));
    // Qt normally uses Tab to move the focus, so four logged spaces show that the screen took the
    // key itself.
    QTest::keyClick(screen, Qt::Key_Tab);
    EXPECT_EQ(Take(), (Calls{"0:char  ", "0:char  ", "0:char  ", "0:char  "}));
}

TEST_F(Screen802D, PcKeysTypedWhileThePadHasTheFocusReachThePage) {
    // After a click on a pad key the focus is the pad's: what is typed next still counts.
    QTest::keyClicks(pad, "G54 x0");
    for (int key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Return})
        QTest::keyClick(pad, Qt::Key(key));
    // The 'x' was typed in lower case and arrives as 'X'.
    EXPECT_EQ(Take(), (Calls{"0:char G", "0:char 5", "0:char 4", "0:char  ", "0:char X", "0:char 0", "0:backspace",
                             "0:delete", "0:pgup", "0:left", "0:input"}));
}

TEST_F(Screen802D, RoutesByArea) {
    for (int area = 0; area < 4; ++area) {
        // The exact comparison below also proves that switching the area this way logs nothing on
        // the pages, unlike the pad's area keys, which reset and refresh.
        screen->SetActiveArea(area);
        const std::string a = std::to_string(area);
        screen->KeySelect();
        screen->KeyUp();
        screen->KeyChar('G');
        screen->OnVerticalSoftKey(2);
        screen->OnHorizontalSoftKey(5);
        Calls want;
        // The program manager does not receive Select; the other three areas do.
        if (area != C802DAreaPage::kProgramManager) want.push_back(a + ":select");
        // One refresh is expected between the two soft keys and none after the horizontal one.
        for (const char* op : {":up", ":char G", ":v2", ":refresh", ":h5"}) want.push_back(a + op);
        EXPECT_EQ(Take(), want) << "area " << area;
    }
    screen->SetActiveArea(C802DAreaPage::kOffsetParam);
    screen->RefreshArea();
    EXPECT_EQ(screen->Title()->GetText(), "TITLEOFSPARAM");
    // isVisibleTo asks whether the page would show if the screen did, so the result does not
    // depend on the screen window itself being visible.
    EXPECT_TRUE(screen->Page(2)->isVisibleTo(screen));
    EXPECT_FALSE(screen->Page(0)->isVisibleTo(screen));
    screen->OnRunStateChanged();
    EXPECT_EQ(screen->ActiveArea(), C802DAreaPage::kPosition) << "1027 goes back to POSITION";
    EXPECT_TRUE(screen->Page(0)->isVisibleTo(screen));
}

TEST_F(Screen802D, LabelHighlights) {
    auto highlighted = [this](bool vertical) {
        std::string marks;
        // Soft keys count from 1, so key 3 is the third character of the string: "00100000" means
        // that key 3 alone is lit.
        for (int n = 1; n <= 8; ++n) marks += (vertical ? screen->VerticalHighlighted(n) : screen->HorizontalHighlighted(n)) ? '1' : '0';
        return marks;
    };
    // With clear at 0 a key joins those already lit: 3 added to "10000000" gives "10100000". With
    // clear at 1 the others go out first: "10000001" becomes "00100000". Key 0 puts out all eight,
    // even with on set to 1.
    struct {
        int n, on, clear;
        const char* before;
        const char* after;
    } vertical[] = {
        {3, 1, 0, "10000000", "10100000"}, {3, 1, 1, "10000001", "00100000"}, {3, 0, 1, "00100000", "00000000"},
        {3, 0, 0, "10100000", "10000000"}, {0, 1, 0, "11111111", "00000000"},
    };
    for (const auto& c : vertical) {
        // Starts each case from dark labels, then lights the wanted ones with clear at 0 so that
        // they add up instead of replacing each other.
        screen->HighlightVerticalSoftKey(0, 0, 0);
        for (int n = 1; n <= 8; ++n)
            if (c.before[n - 1] == '1') screen->HighlightVerticalSoftKey(n, 1, 0);
        screen->HighlightVerticalSoftKey(c.n, c.on, c.clear);
        EXPECT_EQ(highlighted(true), c.after) << c.n << "," << c.on << "," << c.clear << " from " << c.before;
    }
    screen->HighlightHorizontalSoftKey(4);
    EXPECT_EQ(highlighted(false), "00010000");
    // The colour is checked besides the flag, because a highlight that is stored but not painted
    // would pass the flag test.
    EXPECT_EQ(screen->HorizontalLabel(4)->CurrentBkColor(), kt::RGB(30, 80, 130));
    screen->HighlightHorizontalSoftKey(0);
    EXPECT_EQ(highlighted(false), "00000000");
    EXPECT_EQ(screen->HorizontalLabel(4)->CurrentBkColor(), kt::RGB(192, 192, 192));
}

TEST_F(Screen802D, ProgramLineStaysWithinTheBuffer) {
    screen->SetProgramLine(3);
    EXPECT_EQ(Take(), (Calls{"0:line 0"})) << "no buffer";
    CLumoCFLBuffer_802DM buffer;
    Set802DProgramBuffer(&buffer);
    screen->SetProgramLine(3);
    EXPECT_EQ(Take(), (Calls{"0:line 0"})) << "no lines counted";
    // The cases below count on these four lines, with indexes 0 to 3, so a failed load must end
    // the test here.
    ASSERT_EQ(buffer.SetText("G1\nG2\nG3\nM30"), 1);
    // Indexes past the end stop at the last line, so 4 and 99 both give 3, and -5 gives 0. INT_MAX
    // gives 0 and not 3, so a plain clamp to the last line would break this case.
    for (const auto& [n, line] : {std::pair{INT_MAX, 0}, {-5, 0}, {2, 2}, {4, 3}, {99, 3}}) {
        screen->SetProgramLine(n);
        EXPECT_EQ(Take(), (Calls{"0:line " + std::to_string(line)})) << n;
    }
}

TEST_F(Screen802D, PadKeysWithAndWithoutShift) {
    std::string plain, shifted;
    // Turns the log into readable text: "0:char G" loses its seven-character prefix and becomes
    // "G", while "0:delete" becomes "{delete}". It empties the log, so the plain and shifted runs
    // stay apart.
    auto typed = [] {
        std::string text;
        for (const std::string& call : std::exchange(g_calls, {}))
            text += call.rfind("0:char ", 0) == 0 ? call.substr(7) : "{" + call.substr(2) + "}";
        return text;
    };
    // Keys are pressed in table order, so reordering kPadKeys changes the expected strings. Area
    // keys are left out because they would switch pages and log resets, and Shift because it would
    // change the meaning of the keys after it.
    for (const auto& key : sinumerik802d::kPadKeys)
        if (key.action != sinumerik802d::PadAction::Area && key.action != sinumerik802d::PadAction::Shift)
            pad->PressKey(key.id);
    plain = typed();
    // Shift latches: one press holds for the whole second run, until the press at the end releases
    // it.
    pad->PressKey(17328);
    EXPECT_TRUE(pad->Shift());
    for (const auto& key : sinumerik802d::kPadKeys)
        if (key.action != sinumerik802d::PadAction::Area && key.action != sinumerik802d::PadAction::Shift)
            pad->PressKey(key.id);
    shifted = typed();
    EXPECT_EQ(plain, "0123456789ONGPXYZCIJKRMSTLFDHB -./+={backspace}{delete}{input}{pgup}{pgdn}{up}{down}{left}{right}{select}");
    // Shorter than the plain string, as some keys type nothing with Shift. The editing, paging and
    // arrow keys do the same in both runs.
    EXPECT_EQ(shifted, ")!@#$%&(;:E\\UVWQ_A\",<*[]|>?{backspace}{delete}{input}{pgup}{pgdn}{up}{down}{left}{right}{select}");
    pad->PressKey(17328);
    EXPECT_FALSE(pad->Shift());
}

TEST_F(Screen802D, AreaKeys) {
    pad->PressKey(17351);  // POSITION while POSITION is shown
    EXPECT_EQ(Take(), (Calls{"0:refresh"})) << "no reset without a change";
    pad->PressKey(17353);  // OFFSET PARAM
    // A real change of area resets all four pages, in this order, before the new page alone is
    // refreshed.
    EXPECT_EQ(Take(), (Calls{"2:reset", "1:reset", "0:reset", "3:reset", "2:refresh"}));
    // No file query is set at this point, so the key falls back to the program manager. Once the
    // query answers true, the same key opens the program area.
    pad->PressKey(17352);  // PROGRAM without a program file
    EXPECT_EQ(screen->ActiveArea(), C802DAreaPage::kProgramManager);
    // Discards the calls of the fallback switch, which are not checked here.
    Take();
    CSIEMENS802DKeyboardDlg::SetNcFileQuery([] { return true; });
    pad->PressKey(17352);
    EXPECT_EQ(screen->ActiveArea(), C802DAreaPage::kProgram);
    EXPECT_EQ(screen->Title()->GetText(), "TITLEPROGRAME");
}

TEST_F(Screen802D, FoldUnfoldAndLayouts) {
    EXPECT_EQ(pad->size(), QSize(340, 645));
    const QPoint at = pad->pos();
    pad->OnFoldButton();
    EXPECT_EQ(pad->size(), QSize(70, 30));
    EXPECT_EQ(pad->FoldButton()->text(), ">>");
    pad->OnFoldButton();
    EXPECT_EQ(pad->size(), QSize(340, 645));
    EXPECT_EQ(pad->pos(), at) << "folding keeps the place";
    // Switches the layout and records it in the global flag, which is what a pad created later
    // reads.
    pad->OnLayoutButton();
    EXPECT_EQ(g802DKeyPadWide, 1);
    EXPECT_EQ(pad->size(), QSize(700, 350));
    EXPECT_EQ(pad->Key(17343)->pos(), QPoint(503, 30));
    EXPECT_EQ(pad->LayoutButton()->text(), "||");
    pad->OnFoldButton();
    pad->OnFoldButton();
    EXPECT_EQ(pad->size(), QSize(700, 350)) << "unfolding gives the layout in force";

    // A second pad, built while the flag is 1, must place its keys and label its button for the
    // wide layout without any press. One press then brings it to the narrow positions.
    CSIEMENS802DKeyboardDlg later;
    EXPECT_EQ(later.Key(17343)->pos(), QPoint(503, 30)) << "a later pad starts wide";
    EXPECT_EQ(later.LayoutButton()->text(), "||");
    later.OnLayoutButton();
    EXPECT_EQ(later.Key(17343)->pos(), QPoint(15, 435));
    EXPECT_EQ(later.size(), QSize(340, 645));
}

TEST_F(Screen802D, DragsByTheBodyOnly) {
    auto drag = [](QWidget* target, QPoint from, QPoint to) {
        // Both global points are taken before the press, because the window moves during the drag
        // and mapToGlobal would then give shifted values.
        const QPoint g0 = target->mapToGlobal(from), g1 = target->mapToGlobal(to);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(g0), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &press);
        // A move event names no button of its own but reports the left one as held, as Qt does in
        // a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(g1), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(g1), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(target, &release);
    };
    const QPoint padAt = pad->pos();
    // The point at height 600 lies on the pad only in the narrow layout, 645 high; the wide one is
    // 350 high. The drag from (5, 600) to (25, 630) must move the window by (20, 30).
    drag(pad, QPoint(5, 600), QPoint(25, 630));
    EXPECT_EQ(pad->pos(), padAt + QPoint(20, 30)) << "the background drags";
    drag(pad->Key(17296), QPoint(5, 5), QPoint(25, 35));
    EXPECT_EQ(pad->pos(), padAt + QPoint(20, 30)) << "a key does not";
    const QPoint screenAt = screen->pos();
    // Ends left of the window's edge, so a negative local coordinate must still give a move of
    // (-10, 10).
    drag(screen, QPoint(5, 600), QPoint(-5, 610));
    EXPECT_EQ(screen->pos(), screenAt + QPoint(-10, 10));
}

TEST_F(Screen802D, OpenedAndClosedAsOneSet) {
    C802DControllerWindows::Open(nullptr);
    EXPECT_EQ(C802DControllerWindows::Screen(), screen) << "a second open shows the same screen";
    EXPECT_EQ(g802DScreen, screen);

    // The screen goes under the key pad (its document area destroyed first).
    QPointer<CSIEMENS802DKeyboardDlg> keyPad = pad;
    delete screen;
    EXPECT_EQ(g802DScreen, nullptr);
    // With the screen gone, a character key and an area key must be harmless. There is nothing to
    // compare; getting past these two lines is the check.
    pad->PressKey(17296);
    pad->PressKey(17351);
    C802DControllerWindows::Close();
    EXPECT_TRUE(keyPad.isNull());
    EXPECT_FALSE(C802DControllerWindows::IsOpen());

    // The set must open again after one window was deleted from outside, and then close
    // completely.
    C802DControllerWindows::Open(nullptr);
    keyPad = C802DControllerWindows::KeyPad();
    C802DControllerWindows::Close();
    EXPECT_TRUE(keyPad.isNull());
    EXPECT_EQ(g802DScreen, nullptr);
    EXPECT_EQ(C802DControllerWindows::Screen(), nullptr);
}

// A screen opened over a selected program names it in every title at once.
TEST_F(Screen802D, OpeningNamesTheSelectedProgram) {
    // SetUp already opened the set without a program. The name is passed on during opening, so the
    // set is closed and the log emptied before the state is prepared.
    C802DControllerWindows::Close();
    g_calls.clear();
    auto state = std::make_unique<CStateParams>();
    state->SetControllerFolder("802sem");
    state->m_programNames[0] = "DEMO1.MPF";
    state->m_programPaths[0] = "802sem/NC/DEMO1.MPF";
    state->m_programCount = 1;
    state->m_selectedProgram = 0;
    // The global only borrows the state owned by this test. It is set back to null after Close and
    // before the state is destroyed.
    g_pStateParams = state.get();
    C802DControllerWindows::Open(nullptr);
    const Calls calls = Take();
    C802DControllerWindows::Close();
    g_pStateParams = nullptr;
    // Opening logs other calls too, so each name is searched for instead of comparing the whole
    // list. Areas 0, 1 and 3 are checked, not area 2.
    for (const char* page : {"0:name DEMO1.MPF", "1:name DEMO1.MPF", "3:name DEMO1.MPF"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), page), calls.end()) << page;
    // Reopens the set, now without a state, so that the fixture's pointers are valid again and
    // TearDown finds an open set.
    C802DControllerWindows::Open(nullptr);
    screen = C802DControllerWindows::Screen();
    pad = C802DControllerWindows::KeyPad();
}

}  // namespace
