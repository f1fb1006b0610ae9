// The 802D PROGRAM area: the editor over the shared program buffer writing the program's file at
// every change (and only that file's text), and the levels routing the keys and writing the labels.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DCycleEditor.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgEditorDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgSchInPrgDlg.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "controllers/sinumerik802d/translator/Sinumerik802DMachining.h"
#include "machining/document/MachiningDocument.h"
#include "platform/MessageBox.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "controllers/sinumerik802d/pages/gui/802DProgram.h"
#include "controllers/sinumerik802d/pages/gui/Pages802D.h"
#include "controllers/sinumerik802s/controls/gui/OemText.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "nc/LumoCFLBuffer.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bare \n line ends let the tests compare the file byte for byte. Each block number is three
// characters long, which is why three Rights from a line's start mark exactly "N10".
const char* const kProgram = "N10 G0 X0\nN20 G1 X10\nN30 M30\n";

// Reads in binary mode so line ends arrive unchanged. A file that cannot be opened yields an empty
// string rather than an error, so a comparison with expected text still fails.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test starts with the same short program in a temporary file and in the shared buffer, and
// with a screen standing on the program area. A key goes through the screen to the page, whose
// level decides whether the editor takes it; the editor changes the buffer and writes the file,
// and a sink counts the writes. Buffer, work path, page factory and sinks are process-wide, so
// TearDown puts them back.
class ProgramPage802D : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-802d-program-XXXXXX";
        if (mkdtemp(pattern)) m_root = pattern;
        fs::create_directories(m_root + "/bin");
        SetAppDirectory(m_root + "/bin");
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        state = std::make_unique<CStateParams>();
        SetProgramBuffer(&g_ProgramBuffer);
        m_file = m_root + "/PART.MPF";
        std::ofstream(m_file, std::ios::binary) << kProgram;
        // File, buffer and work path have to agree before the screen is built: the editor writes
        // to the work file only when the buffer holds that file's text.
        // AnotherFilesTextIsNeverWrittenOverTheProgram breaks this agreement on purpose.
        g_ProgramBuffer.SetText(kProgram);
        g_WorkFilePath = m_file;
        writes = 0;
        // The sink is told of successful writes only, so the counter stays at 0 while writes fail.
        // It captures the fixture and is therefore taken out again in TearDown.
        C802DPrgEditorDlg::SetNcFileSavedSink([this] { ++writes; });
        Install802DPages();
        screen = std::make_unique<CSIEMENS802DCRTDlg>();
        screen->Create();
        screen->LayoutControls();
        screen->LoadTexts();
        screen->SetActiveArea(C802DAreaPage::kProgram);
        screen->RefreshArea();
    }
    void TearDown() override {
        // The screen is destroyed before the buffer, state and language table that its pages work
        // with are emptied or released.
        screen.reset();
        C802DAreaPage::SetFactory({});
        C802DPrgEditorDlg::SetNcFileSavedSink({});
        g_ProgramBuffer.SetText("");
        g_WorkFilePath.clear();
        SetProgramBuffer(nullptr);
        state.reset();
        g_LangMain.Reset();
        // Owner rights are restored first, because remove_all cannot empty a folder it may not
        // write to.
        fs::permissions(m_root, fs::perms::owner_all);
        fs::remove_all(m_root);
    }
    C802DProgram& Page() { return static_cast<C802DProgram&>(*screen->Page(C802DAreaPage::kProgram)); }
    C802DPrgEditorDlg& Editor() { return *Page().Editor(); }
    CSIEMENS802SPrgRichEdit& View() { return *Editor().TextWindow(); }
    std::string Label(bool vertical, int n) {
        return (vertical ? screen->VerticalLabel(n) : screen->HorizontalLabel(n))->GetText();
    }
    std::string Text(const char* key) { return g_LangMain.GetValueNoMark("802DDLG", key); }

    std::string m_root, m_file;
    int writes = 0;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802DCRTDlg> screen;
};

TEST_F(ProgramPage802D, EveryChangeWritesTheWholeProgramOnce) {
    ASSERT_NE(dynamic_cast<C802DProgram*>(screen->Page(C802DAreaPage::kProgram)), nullptr);
    EXPECT_EQ(Editor().EditedPath(), m_file) << "the buffer holds the file: it is the one written";
    screen->KeyChar('Z');
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(ReadAll(m_file), std::string("Z") + kProgram);
    screen->KeyBackspace();
    screen->KeyDelete();
    // Backspace removes the Z. Delete then finds nothing before the cursor, yet it writes the file
    // as well, so the count goes from 1 to 3.
    EXPECT_EQ(writes, 3);
    // Delete and Backspace both delete before the cursor: the Z is gone, nothing more.
    EXPECT_EQ(ReadAll(m_file), kProgram);
    screen->KeyInput();
    EXPECT_EQ(ReadAll(m_file), std::string("\n") + kProgram);
    EXPECT_EQ(ReadAll(m_file), g_ProgramBuffer.GetText());
}

TEST_F(ProgramPage802D, MarkCopyPasteAndDelete) {
    // The clipboard is seeded so that a copy without a mark can be seen to leave it alone; an
    // empty clipboard could not tell this from copying nothing.
    View().m_strClipboard = "KEEP";
    screen->OnVerticalSoftKey(3);  // copy without a mark
    EXPECT_EQ(View().m_strClipboard, "KEEP");
    screen->OnVerticalSoftKey(2);  // mark on
    for (int i = 0; i < 3; ++i) screen->KeyRight();
    const int line = View().m_nCursorLine, column = View().m_nCursorColumn;
    screen->OnVerticalSoftKey(4);  // paste while marking: nothing
    EXPECT_EQ(View().m_nCursorColumn, column);
    EXPECT_EQ(writes, 0);
    screen->OnVerticalSoftKey(3);  // copy the mark
    EXPECT_EQ(View().m_strClipboard, "N10");
    EXPECT_EQ(View().m_bMark, 0);
    screen->KeyDown();
    // Down keeps column 3, so the paste goes between N20 and the blank behind it and gives "N20N10
    // G1 X10".
    const int before = View().m_nCursorColumn;
    screen->OnVerticalSoftKey(4);
    EXPECT_EQ(View().m_nCursorLine, line + 1);
    EXPECT_EQ(View().m_nCursorColumn, before) << "the cursor stays where the text went in";
    EXPECT_EQ(ReadAll(m_file), "N10 G0 X0\nN20N10 G1 X10\nN30 M30\n");
    // Since the paste left the cursor in front of the pasted text, a new mark and three Rights
    // cover exactly that N10. Deleting it brings the starting program back.
    screen->OnVerticalSoftKey(2);
    for (int i = 0; i < 3; ++i) screen->KeyRight();
    screen->OnVerticalSoftKey(5);  // delete the mark
    EXPECT_EQ(ReadAll(m_file), "N10 G0 X0\nN20 G1 X10\nN30 M30\n");
    // The reset puts the cursor on line 0 and writes the file again.
    const int written = writes;
    Editor().ResetEditor();
    EXPECT_EQ(View().m_nCursorLine, 0);
    EXPECT_EQ(View().m_nCursorColumn, 0);
    EXPECT_EQ(writes, written + 1);
    // Renumber writes without renumbering.
    screen->OnVerticalSoftKey(7);
    EXPECT_EQ(writes, written + 2);
    EXPECT_EQ(ReadAll(m_file), kProgram);
}

// A program whose load failed leaves the previous text in the buffer: the new file is never
// written with it.
TEST_F(ProgramPage802D, AnotherFilesTextIsNeverWrittenOverTheProgram) {
    const std::string other = m_root + "/OTHER.MPF";
    std::ofstream(other, std::ios::binary) << "N1 G0 Z100\r\n";
    // Only the work path moves on; the buffer still holds PART's text. The refresh gives the
    // editor the chance to notice, after which typing must reach neither file.
    g_WorkFilePath = other;
    screen->RefreshArea();
    for (char c : std::string("ABC")) screen->KeyChar(c);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(ReadAll(other), "N1 G0 Z100\r\n");
    EXPECT_EQ(ReadAll(m_file), kProgram);
}

// A file that cannot be written is told once, until a write succeeds; the application is told of
// each failed write with the edited text, so that it can offer the program for saving.
TEST_F(ProgramPage802D, AFailedWriteIsToldOnceAndTheTextHandedOn) {
    fs::remove(m_file);
    // A directory in the file's place makes every attempt to open it for writing fail, even for a
    // user whom permission bits would not stop.
    fs::create_directory(m_file);
    std::vector<std::pair<std::string, std::string>> unwritten;
    // The text arrives as a function and is called only for failed writes, so each entry holds the
    // program as it stood at that moment. The lambda refers to a local vector, so the sink is
    // cleared as soon as the typing is done.
    SetProgramWriteSink([&](const std::string& path, bool written, std::function<std::string()> text) {
        if (!written) unwritten.emplace_back(path, text ? text() : std::string());
    });
    const size_t before = g_OutputMessages.Snapshot().size();
    for (char c : std::string("ABCD")) screen->KeyChar(c);
    SetProgramWriteSink(nullptr);
    const auto messages = g_OutputMessages.Snapshot();
    // Four characters mean four failed writes: the operator gets one message for all of them,
    // while the sink is called each time. The last text handed on therefore contains the whole of
    // ABCD.
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_NE(messages.back().GetText().find(m_file), std::string::npos) << messages.back().GetText();
    EXPECT_EQ(writes, 0);
    ASSERT_EQ(unwritten.size(), 4u);
    EXPECT_EQ(unwritten.back().first, m_file);
    EXPECT_EQ(unwritten.back().second, g_ProgramBuffer.GetText());
    EXPECT_NE(unwritten.back().second.find("ABCD"), std::string::npos) << unwritten.back().second;
}

TEST_F(ProgramPage802D, LevelsRouteTheKeysAndWriteTheLabels) {
    EXPECT_EQ(Label(false, 1), Text("ITEMEDIT"));
    EXPECT_EQ(Label(true, 2), Text("ITEMMARKBLOCK"));
    EXPECT_TRUE(screen->HorizontalHighlighted(1));
    EXPECT_NE(Editor().TitleText().find(Text("TITLEPARTPRGEDIT")), std::string::npos);
    EXPECT_EQ(Editor().MarkCellText(), Text("LABUNSELECTED"));
    // Horizontal keys 3, 4, 7 and 1 lead to levels 1, 2, 8 and 0. editorKeys tells whether a
    // character typed at that level reaches the editor, which shows as one more write.
    struct Case {
        int horizontalKey, level;
        bool editorKeys;
    } cases[] = {{3, 1, true}, {4, 2, true}, {7, 8, false}, {1, 0, true}};
    for (const Case& c : cases) {
        screen->OnHorizontalSoftKey(c.horizontalKey);
        EXPECT_EQ(Page().Level(), c.level);
        const int written = writes;
        screen->KeyChar('Q');
        EXPECT_EQ(writes - written, c.editorKeys ? 1 : 0) << c.level;
        // Takes the Q out again so that the program does not grow from case to case.
        if (c.editorKeys) screen->KeyBackspace();
    }
    screen->OnHorizontalSoftKey(7);
    EXPECT_EQ(Label(true, 1), Text("ITEMSIMU"));
    EXPECT_TRUE(screen->HorizontalHighlighted(7));
    EXPECT_FALSE(Editor().isVisibleTo(&Page())) << "no child at the simulation level";
    // The level is set directly this time, without the horizontal key, to show that blocking the
    // keys depends on the level itself and not on how it was reached.
    Page().SetLevel(8);
    screen->RefreshArea();
    const int written = writes;
    screen->KeyChar('Q');
    EXPECT_EQ(writes, written) << "the simulation level, whose editor is hidden, takes no editing key";
    // The search level: horizontal keys ignored, the editor stays under it.
    Page().SetLevel(0);
    // Vertical key 6 opens the search as level 9. The horizontal keys lose their labels and their
    // effect there, and vertical key 7 leads back to level 0.
    screen->OnVerticalSoftKey(6);
    EXPECT_EQ(Page().Level(), 9);
    EXPECT_TRUE(Editor().isVisibleTo(&Page()));
    EXPECT_EQ(Label(false, 1), "");
    EXPECT_EQ(Label(true, 4), Text("ITEMTEXT"));
    EXPECT_TRUE(screen->VerticalHighlighted(4));
    screen->OnHorizontalSoftKey(1);
    EXPECT_EQ(Page().Level(), 9);
    screen->OnVerticalSoftKey(7);
    EXPECT_EQ(Page().Level(), 0);
    // Another area active: the labels stay, the children still follow the level.
    screen->SetActiveArea(C802DAreaPage::kPosition);
    // A foreign text is put on a soft key while another area is active. If the page's Refresh
    // wrote its labels regardless, it would overwrite "other".
    screen->VerticalLabel(2)->SetText("other");
    Page().SetLevel(8);
    Page().Refresh();
    EXPECT_EQ(Label(true, 2), "other");
    EXPECT_FALSE(Editor().isVisibleTo(&Page()));
}

// The in-program search: a line number or a text, from the cursor or from the start; every
// confirm or cancel ends the search level.
TEST_F(ProgramPage802D, SearchByLineNumberOrText) {
    const int last = g_ProgramBuffer.m_nLineCount - 1;
    // Runs one complete search by line number: place the cursor, open the search, switch to line
    // mode with key 5, type, confirm with key 8. It returns the cursor's line, which counts from
    // 0, while the typed number counts from 1, so "2" gives 1.
    auto byLine = [&](const std::string& typed, int from) {
        View().SetCursorLine(from);
        screen->OnVerticalSoftKey(6);
        screen->OnVerticalSoftKey(5);
        for (char c : typed) screen->KeyChar(c);
        screen->OnVerticalSoftKey(8);
        EXPECT_EQ(Page().Level(), 0) << "\"" << typed << "\" closes";
        return View().m_nCursorLine;
    };
    EXPECT_EQ(byLine("2", 0), 1);
    EXPECT_EQ(byLine("1", 2), 0);
    EXPECT_EQ(byLine("0", 0), last) << "0 goes to the last line";
    // An empty field behaves like a typed 0 and goes to the last line.
    EXPECT_EQ(byLine("", 0), last);
    EXPECT_EQ(byLine("-3", 1), 1) << "below 0: no move";
    EXPECT_EQ(byLine("99", 1), 1) << "past the end: no move";

    C802DPrgSchInPrgDlg& search = *Page().Search();
    // The last search went by line number, yet the form must open in text mode again, which the
    // highlight on key 4 shows.
    screen->OnVerticalSoftKey(6);
    EXPECT_TRUE(search.isVisibleTo(&Page()));
    EXPECT_TRUE(Editor().isVisibleTo(&Page())) << "the editor stays under the search";
    EXPECT_TRUE(screen->VerticalHighlighted(4));
    screen->OnVerticalSoftKey(5);
    EXPECT_TRUE(screen->VerticalHighlighted(5));
    EXPECT_EQ(search.TitleText(), " " + g_LangMain.GetValueNoMark("C802SPrgSearchDlg", "CURSORLINEPOS"));
    screen->KeyChar('1');
    screen->KeyChar('2');
    // Left comes first to give the caret room: behind the last digit, Right would have nowhere to
    // go.
    screen->KeyLeft();
    const int caret = search.LineField()->m_nCursor;
    screen->KeyRight();
    EXPECT_EQ(search.LineField()->m_nCursor, caret + 1) << "Right moves the line field's caret";
    screen->OnVerticalSoftKey(4);
    EXPECT_EQ(search.GetMode(), C802DPrgSchInPrgDlg::kTextMode);
    screen->OnHorizontalSoftKey(1);
    EXPECT_EQ(Page().Level(), 9) << "horizontal keys wait while searching";
    screen->OnVerticalSoftKey(7);
    EXPECT_EQ(Page().Level(), 0);

    // A text from the cursor; one not found leaves the cursor and still closes.
    View().SetCursorLine(0);
    screen->OnVerticalSoftKey(6);
    for (char c : std::string("M30")) screen->KeyChar(c);
    screen->OnVerticalSoftKey(8);
    EXPECT_EQ(View().m_nCursorLine, 2);
    screen->OnVerticalSoftKey(6);
    for (char c : std::string("ZZZ")) screen->KeyChar(c);
    screen->OnVerticalSoftKey(8);
    EXPECT_EQ(View().m_nCursorLine, 2);
    EXPECT_EQ(Page().Level(), 0);
    // From the start, the text trimmed.
    screen->OnVerticalSoftKey(6);
    // Down moves from the text field to the choice of where to start. Three Selects take it from 0
    // to 1, back to 0 and to 1 again, and Up returns to the text field for typing.
    screen->KeyDown();
    screen->KeySelect();
    EXPECT_EQ(search.StartChoice()->GetCurSel(), 1);
    screen->KeySelect();
    EXPECT_EQ(search.StartChoice()->GetCurSel(), 0) << "after the last item, the first";
    screen->KeySelect();
    screen->KeyUp();
    for (char c : std::string(" N20 ")) screen->KeyChar(c);
    screen->OnVerticalSoftKey(8);
    EXPECT_EQ(View().m_nCursorLine, 1);
    EXPECT_EQ(search.StartChoice()->GetCurSel(), 0) << "the next search starts from the cursor again";
    EXPECT_EQ(writes, 0) << "searching changes no text";
}

// The cycle menus: every vertical key of levels 1..7 leads to a level or opens its cycle's form,
// which closes back into the cycle's family; confirming inserts the call and writes the program.
TEST_F(ProgramPage802D, CycleMenuKeysLeadToLevelsAndForms) {
    // One row per key press. Level 10 means that a cycle form has taken the editor's place. A null
    // label is not checked, while an empty one demands that the soft key be blank.
    struct Case {
        int level, key;
        int to;     // the level afterwards
        int cycle;  // the form opened (0: none)
        const char* label;
    };
    // For example, {1, 4, 3, 0, ...} says that key 4 in the drilling menu leads to the boring menu
    // at level 3 without opening a form. {1, 6, 1, 0, ...} is a key that has a label but changes
    // nothing. Key 8 leads back from levels 3, 4 and 5 to level 1, and from 6 and 7 to level 2.
    const Case cases[] = {
        {1, 1, 10, 81, "ITEMCENTERDRILL"}, {1, 2, 10, 82, "ITEMCOUNTERBORE"}, {1, 3, 10, 83, "ITEMDEEPHOLE"},
        {1, 4, 3, 0, "ITEMBORING"}, {1, 5, 4, 0, "ITEMTAPPING"}, {1, 6, 1, 0, "ITEMCANMODAL"},
        {1, 7, 5, 0, "ITEMHOLEMODE"}, {1, 8, 1, 0, ""},
        {2, 1, 2, 0, ""}, {2, 2, 10, 71, "ITEMFACEMILLING"}, {2, 3, 10, 72, "ITEMCOUNTERMILLING"},
        {2, 5, 6, 0, "ITEMSTDPOCKET"}, {2, 6, 7, 0, "ITEMSLOT"}, {2, 7, 10, 90, "ITEMTHREADMILLING"},
        {3, 1, 10, 85, nullptr}, {3, 2, 10, 86, "ITEMBORING"}, {3, 3, 10, 87, nullptr}, {3, 4, 10, 88, nullptr},
        {3, 5, 10, 89, nullptr}, {3, 8, 1, 0, nullptr},
        {4, 3, 10, 84, "ITEMRAPIDTAPPING"}, {4, 4, 10, 840, "ITEMWITHCOMPCHUCK"}, {4, 8, 1, 0, nullptr},
        {5, 2, 10, 100001, "ITEMLINEHOLE"}, {5, 3, 10, 100002, "ITEMCIRCLEHOLE"}, {5, 8, 1, 0, nullptr},
        {6, 4, 10, 100013, "ITEMRECTPOCKET"}, {6, 5, 10, 100014, "ITEMCIRCLEPOCKET"}, {6, 8, 2, 0, nullptr},
        {7, 2, 10, 100041, "ITEMMILLLONGHOLE"}, {7, 3, 10, 100023, "ITEMMILLARCSLOT"},
        {7, 4, 10, 100034, "ITEMMILLCIRCUMFER"}, {7, 8, 2, 0, nullptr},
    };
    C802DCycleEditor& form = *Page().CycleEditor();
    for (const Case& c : cases) {
        // The level is set directly for each row, so no case depends on where the one before it
        // ended.
        Page().SetLevel(c.level);
        screen->RefreshArea();
        if (c.label) {
            EXPECT_EQ(Label(true, c.key), *c.label ? Text(c.label) : "") << c.level << "/" << c.key;
        }
        screen->OnVerticalSoftKey(c.key);
        EXPECT_EQ(Page().Level(), c.to) << c.level << "/" << c.key;
        EXPECT_EQ(form.isVisibleTo(&Page()), c.to == 10) << c.level << "/" << c.key;
        EXPECT_EQ(Editor().isVisibleTo(&Page()), c.to != 10) << c.level << "/" << c.key;
        if (!c.cycle) continue;
        EXPECT_EQ(form.m_nCycle, c.cycle);
        EXPECT_EQ(Label(true, 8), "  \xA1\xCC\n" + Text("ITEMCONFIRM"));
        screen->OnVerticalSoftKey(7);  // cancel: back to the family, nothing written
        // The two top menus are told apart by cycle number: 81 to 83 return to level 1, the other
        // forms opened there to level 2. A form from a deeper menu returns to that menu, so 85,
        // opened at level 3, comes back to 3.
        EXPECT_EQ(Page().Level(), c.level == 1 || c.level == 2 ? (c.cycle >= 81 && c.cycle <= 83 ? 1 : 2) : c.level)
            << c.cycle;
    }
    // Opening and cancelling every form must leave no trace in the file.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(ReadAll(m_file), kProgram);
    EXPECT_TRUE(screen->HorizontalHighlighted(4));
    Page().SetLevel(7);
    screen->RefreshArea();
    EXPECT_EQ(Label(true, 8), "  <<\n" + Text("ITEMBACK"));
    // The search level keeps the drilling and milling keys from changing it.
    Page().SetLevel(9);
    screen->OnHorizontalSoftKey(3);
    screen->OnHorizontalSoftKey(4);
    EXPECT_EQ(Page().Level(), 9);
}

TEST_F(ProgramPage802D, AConfirmedFormStandsInTheProgramAndItsFile) {
    C802DCycleEditor& form = *Page().CycleEditor();
    // The cursor is put at the start of the N20 line, where the call is to be inserted; N20 must
    // then follow it undamaged.
    View().m_nCursorLine = 1;
    View().m_nCursorColumn = 0;
    screen->OnHorizontalSoftKey(3);
    screen->OnVerticalSoftKey(1);  // CYCLE81
    EXPECT_EQ(form.HelpField()->GetText(), g_LangMain.GetValueNoMark("C802SCycleEditor", "RETRACTPLANEABS"));
    EXPECT_FALSE(form.HelpField()->GetText().empty());
    EXPECT_EQ(form.m_nPicture, 16954) << "the drilling picture";
    // The form opens on row 0, so three Downs reach row 3, the field that receives the 10.
    for (int i = 0; i < 3; ++i) screen->KeyDown();
    screen->KeyChar('1');
    screen->KeyChar('0');
    EXPECT_EQ(form.NumberField(3)->m_strText, "10");
    EXPECT_EQ(writes, 0) << "typing into a form writes nothing";
    screen->OnVerticalSoftKey(8);
    EXPECT_EQ(Page().Level(), 1);
    EXPECT_FALSE(form.isVisibleTo(&Page()));
    EXPECT_EQ(Label(true, 1), Text("ITEMCENTERDRILL"));
    const std::string expected = std::string("N10 G0 X0\nCYCLE81 ( ,  ,  , 10,\n     )\nN20 G1 X10\nN30 M30\n");
    EXPECT_EQ(g_ProgramBuffer.GetText(), expected);
    EXPECT_EQ(ReadAll(m_file), expected);
    EXPECT_EQ(View().m_nCursorLine, 3);
    // A form without a call writes the file all the same and inserts nothing.
    screen->OnVerticalSoftKey(7);
    screen->OnVerticalSoftKey(2);  // HOLES1
    screen->OnVerticalSoftKey(8);
    EXPECT_EQ(Page().Level(), 5);
    EXPECT_EQ(ReadAll(m_file), expected);
    // One write came from the CYCLE81 form and one from the form that had no call to insert.
    EXPECT_EQ(writes, 2);
    // Milling, pockets, POCKET3: scrolling past row 15, a horizontal key hides the form unwritten.
    screen->OnHorizontalSoftKey(4);
    screen->OnVerticalSoftKey(5);
    screen->OnVerticalSoftKey(4);
    ASSERT_EQ(form.m_nCycle, 100013);
    // Sixteen Downs lead from row 0 to row 16, so the form has to scroll: the first label
    // disappears and the choice in row 16 comes into view. The scroll bar's position follows the
    // current row, hence 16.
    for (int i = 0; i < 16; ++i) screen->KeyDown();
    EXPECT_FALSE(form.LabelField(0)->isVisibleTo(&form));
    EXPECT_TRUE(form.ChoiceField(16)->isVisibleTo(&form));
    EXPECT_EQ(form.ChoiceField(16)->geometry().y(), 260);
    EXPECT_TRUE(form.ScrollBar()->isVisibleTo(&form));
    EXPECT_EQ(form.ScrollBar()->Pos(), 16);
    screen->KeySelect();
    EXPECT_EQ(form.ChoiceField(16)->GetCurText(), "12");
    // Leaving by a horizontal key drops the form, including the choice just changed, and opens the
    // milling menu. Only the confirming key inserts a call.
    screen->OnHorizontalSoftKey(4);
    EXPECT_EQ(Page().Level(), 2);
    EXPECT_FALSE(form.isVisibleTo(&Page()));
    EXPECT_EQ(ReadAll(m_file), expected);
}

// The editor shows the lines its window has room for, and its line cell the cursor's line.
TEST_F(ProgramPage802D, TheEditorShowsTheLinesThatFitAndTheCursorsLine) {
    std::string text;
    // Forty lines, N10 to N400, are more than the window can show, so both scrolling and paging
    // have room.
    for (int n = 1; n <= 40; ++n) text += "N" + std::to_string(n * 10) + " G1 X" + std::to_string(n) + "\n";
    std::ofstream(m_file, std::ios::binary) << text;
    // File and buffer receive the same text, which keeps them in agreement for the editor; the
    // reset then puts the cursor on the first line.
    g_ProgramBuffer.SetText(text);
    Editor().ResetEditor();
    const int shown = View().VisibleLines();
    // Integer division leaves out a last line that would be only partly visible.
    EXPECT_EQ(shown, 271 / sinumerik::OemFontMetrics().lineHeight);
    EXPECT_GE(shown, 15) << "room for sixteen lines, not eight";
    // The drawing holds that many lines of text.
    const auto m = sinumerik::OemFontMetrics();
    // All forty lines differ, so a set of the painted texts counts the lines drawn, however often
    // one of them is painted.
    std::set<std::string> lines;
    for (const auto& item : View().Paint(m.charWidth, m.lineHeight))
        if (item.kind == sinumerik::SinumerikProgramView::PaintItem::kText) lines.insert(item.text);
    EXPECT_EQ(int(lines.size()), shown);
    auto lineCell = [&] { return Editor().LineCellText(); };
    EXPECT_EQ(lineCell(), "1");
    // The cursor counts from 0 and the line cell from 1. If 16 lines fit, fifteen Downs reach
    // index 15, the cell says 16 and the top line is still 0; the next Down scrolls by one.
    for (int i = 0; i < shown - 1; ++i) screen->KeyDown();
    EXPECT_EQ(View().m_nTopLine, 0) << "the last shown line is reached without scrolling";
    EXPECT_EQ(lineCell(), std::to_string(shown));
    screen->KeyDown();
    EXPECT_EQ(View().m_nTopLine, 1);
    EXPECT_EQ(lineCell(), std::to_string(shown + 1));
    // Page Down moves the top line by a full window and puts the cursor on the new top line. With
    // 16 lines shown, the top goes from 1 to 17 and the cell, counting from 1, says 18.
    screen->KeyPageDown();
    EXPECT_EQ(View().m_nTopLine, 1 + shown);
    EXPECT_EQ(lineCell(), std::to_string(2 + shown));
    // A search that moves the cursor shows its line too.
    screen->OnVerticalSoftKey(6);
    for (char c : std::string("N400 ")) screen->KeyChar(c);
    View().SetCursorLine(0);
    screen->OnVerticalSoftKey(8);
    EXPECT_EQ(View().m_nCursorLine, 39);
    EXPECT_EQ(lineCell(), "40");
}

// Under every cycle menu the editor is on view and takes what is typed: after a form was inserted
// its menu stays open, and the next lines go into the program.
TEST_F(ProgramPage802D, KeysTypedUnderACycleMenuReachTheEditor) {
    screen->OnHorizontalSoftKey(4);
    screen->OnVerticalSoftKey(5);
    screen->OnVerticalSoftKey(4);  // POCKET3
    screen->OnVerticalSoftKey(8);
    ASSERT_EQ(Page().Level(), 6) << "back in the pockets menu";
    // Taken after the form has inserted its call, because that moves the cursor; the typed line
    // has to start from there.
    const int line = View().m_nCursorLine;
    for (char c : std::string("G0Z50")) screen->KeyChar(c);
    screen->KeyInput();
    EXPECT_EQ(View().m_nCursorLine, line + 1);
    EXPECT_NE(ReadAll(m_file).find("G0Z50\n"), std::string::npos);
    // Every menu level 1..7 takes a character and its deletion alike.
    for (int level = 1; level <= 7; ++level) {
        Page().SetLevel(level);
        screen->RefreshArea();
        EXPECT_TRUE(Editor().isVisibleTo(&Page())) << level;
        const int written = writes;
        screen->KeyChar('Q');
        screen->KeyLeft();
        screen->KeyRight();
        screen->KeyBackspace();
        // The character and its deletion write once each; the two cursor moves between them write
        // nothing and cancel each other, so Backspace hits the Q.
        EXPECT_EQ(writes, written + 2) << level;
    }
    EXPECT_EQ(ReadAll(m_file).find('Q'), std::string::npos);
}

// Every form that writes a call, opened from its menu, filled as it opens plus its depth (and what
// its cycle cannot do without), confirmed: the call stands in the program and the 802D translates
// it. The translator still refuses two depths that disagree.
TEST_F(ProgramPage802D, EveryFormsCallWithItsDepthIsTranslated) {
    // LoadRunProgram is overridden to do nothing, leaving the result of the compile as the only
    // thing this document is used for.
    struct Document : CMachiningDocument {
        void LoadRunProgram(int) override {}
    } doc;
    CLumoCFLBuffer_802DM buffer;
    // The translator is handed a buffer that lives on this test's stack, so the pointer has to be
    // taken back before the test returns. The translator registered for machine kind 3 is removed
    // there too.
    Set802DProgramBuffer(&buffer);
    Register802DMachining();
    SetCurrentMachineKind(3);
    std::string message;
    // The head of every program selects this tool with T1 D1; the next line gives it a radius of
    // 3.
    ASSERT_TRUE(state->m_siemensOffsets.AddTool(1, 120, message)) << message;
    state->m_siemensOffsets.m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY] = 3;
    kt::RecordingMessageBoxSink boxes;
    // Catches the message boxes for the length of this test, so a refusal can be read as text
    // instead of waiting for an answer.
    kt::ScopedMessageBoxSink scope(&boxes);
    using Rows = std::map<int, std::string>;
    // Retraction plane -215, reference plane -235, safety distance 2, depth -240.
    const Rows planes = {{0, "-215"}, {1, "-235"}, {2, "2"}, {3, "-240"}};
    struct Case {
        int horizontal;               // drilling 3, milling 4
        std::vector<int> keys;        // vertical keys to the form
        int id;
        Rows more;                    // rows beyond the planes and DP: row -> keys
    };
    // Rows that are not listed stay as the form opens them. None of the cases fills row 4 of a
    // drilling form, so there the depth in row 3 stands alone and cannot contradict a second one.
    const Case cases[] = {
        {3, {1}, 81, {}},
        {3, {2}, 82, {}},
        {3, {3}, 83, {{5, "-237"}, {7, "1"}}},                       // FDEP, DAM
        {3, {4, 1}, 85, {{6, "100"}, {7, "200"}}},                   // FFR, RFF
        {3, {4, 2}, 86, {{7, "0"}, {8, "0"}, {9, "0"}}},             // RPA, RPO, RPAP
        {3, {4, 3}, 87, {}},
        {3, {4, 4}, 88, {}},
        {3, {4, 5}, 89, {}},
        {3, {5, 3}, 84, {{8, "1"}}},                                 // PIT
        {3, {5, 4}, 840, {{10, "1"}}},                               // PIT
        {4, {2}, 71, {{4, "-390"}, {5, "-205"}, {6, "14"}, {7, "10"}, {8, "0"}, {9, "2"}, {10, "4"}, {11, "2"},
                      {12, "0"}, {13, "300"}, {15, "2"}}},
        {4, {5, 4}, sinumerik::kPocket3, {{4, "20"}, {5, "14"}, {6, "4"}, {7, "-383"}, {8, "-200"}, {9, "0"},
                                          {10, "2"}, {11, "0"}, {12, "0"}, {13, "300"}, {14, "100"}}},
        {4, {5, 5}, sinumerik::kPocket4, {{4, "10"}, {5, "-383"}, {6, "-200"}, {7, "2"}, {8, "0"}, {9, "0"},
                                          {10, "300"}, {11, "100"}}},
        {4, {6, 2}, sinumerik::kLongHole, {{5, "2"}, {6, "12"}, {7, "-390"}, {8, "-200"}, {9, "5"}, {10, "0"},
                                           {11, "90"}, {12, "100"}, {13, "300"}, {14, "2"}}},
        {4, {6, 3}, sinumerik::kSlot1, {{5, "2"}, {6, "12"}, {7, "8"}, {8, "-390"}, {9, "-200"}, {10, "6"},
                                        {11, "0"}, {12, "90"}, {13, "100"}, {14, "300"}, {15, "2"}, {17, "0"}}},
        {4, {6, 4}, sinumerik::kSlot2, {{5, "2"}, {6, "40"}, {7, "8"}, {8, "-390"}, {9, "-200"}, {10, "10"},
                                        {11, "0"}, {12, "180"}, {13, "100"}, {14, "300"}, {15, "2"}, {17, "0"}, {19, "2"}}},
    };
    const std::string head = "G54 G90 G17 G71 G94\nT1 D1\nS300 M03\nF400\nG0 X-383 Y-200 Z-215\n";
    C802DCycleEditor& form = *Page().CycleEditor();
    for (const Case& c : cases) {
        g_ProgramBuffer.SetText(head + "G0 Z-150\nM05\nM02\n");
        View().SetCursorLine(5);
        screen->OnHorizontalSoftKey(c.horizontal);
        for (int key : c.keys) screen->OnVerticalSoftKey(key);
        // Stops here if the keys led to another form, since the values below would then be typed
        // into the wrong rows.
        ASSERT_EQ(form.m_nCycle, c.id);
        Rows typed = planes;
        // insert does not replace existing keys, which is no loss because the extra rows begin at
        // 4 and the planes end at 3. The map hands the rows out in ascending order, as needed by a
        // loop that only moves down.
        typed.insert(c.more.begin(), c.more.end());
        for (const auto& [row, keys] : typed) {
            while (form.m_nCurrentRow < row) screen->KeyDown();
            for (char k : keys) screen->KeyChar(k);
        }
        screen->OnVerticalSoftKey(8);
        const std::string program = ReadAll(m_file);
        SCOPED_TRACE(program);
        // rfind from position 0 is a starts-with test: the head must still stand unchanged in
        // front of the inserted call.
        ASSERT_EQ(program.rfind(head, 0), 0u);
        EXPECT_NE(program.find(form.Title() + " ("), std::string::npos);
        // Emptied before each compile, so that a message shown with a failure belongs to this
        // cycle and not to an earlier one.
        boxes.Clear();
        EXPECT_EQ(doc.CompileProgram(), 1) << (boxes.Shown().empty() ? "" : boxes.Shown()[0].text);
    }
    // Both depths given and apart: refused as before.
    std::ofstream(m_file, std::ios::binary) << head << "CYCLE81(-215, -235, 2, -240, 10)\nM02\n";
    boxes.Clear();
    EXPECT_EQ(doc.CompileProgram(), 0);
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown()[0].text, g_LangMain.GetValueNoMark("COMMAND802DM", "CYC81DEPTHERR"));
    // Takes the translator and the local buffer out of the process-wide registration before the
    // buffer goes out of scope.
    SetKindTranslator(3, nullptr);
    Set802DProgramBuffer(nullptr);
}

}  // namespace
