// The 802D PROGRAM MANAGER area without its windows: the program list's rows and scrolling over a
// store, selection kept through deletions, new-program names, the copy and rename forms, views.
#include "controllers/sinumerik802d/pages/PrgManager802D.h"

#include "nc/LumoCFLBuffer.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "state/tests/StateFixture.h"

#include <gtest/gtest.h>

using namespace sinumerik802d;

namespace {

// Keeps what the manager tells its application, in order. An empty name in names is a message of
// its own: no program is named any more.
struct FakeHost : PrgManagerHost {
    void ProgramNamed(const std::string& name) override { names.push_back(name); }
    void OpenInProgramArea() override { ++opened; }
    void MessageBox(const std::string& text) override { boxes.push_back(text); }
    void ClearNcFileFlags(const std::string& file) override { cleared.push_back(file); }
    void SetProgramModified() override { ++modified; }
    std::vector<std::string> names, boxes, cleared;  // cleared: the main program's file each time
    int opened = 0, modified = 0;
};

// Runs the manager on a real state with program files below the fixture's folder, so the tests can
// check the list, the files on disk and the calls to the host against each other.
class PrgManager802DTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        // The shipped English texts are loaded, and the expectations read them through Lang() from
        // the same table, so new wording does not break a test. They must be read before
        // LoadTexts.
        g_LangMain.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        SetProgramBuffer(&g_ProgramBuffer);
        m_state.SetControllerFolder("802sem");
        m_manager.SetState(&m_state);
        m_manager.LoadTexts();
    }
    void TearDown() override {
        // The buffer, its text and the work file path are globals. Clearing them keeps the next
        // test from starting with this one's program.
        SetProgramBuffer(nullptr);
        g_ProgramBuffer.SetText("");
        g_WorkFilePath.clear();
        StateFixture::TearDown();
    }
    // Names run PAA, PAB and on to PAZ, then PBA: i = 16 gives PAQ. Three capital letters satisfy
    // the naming rules. The programs go straight into the state, so the list must be filled again
    // before it shows them.
    void Add(int count) {
        std::string message;
        for (int i = 0; i < count; ++i) {
            std::string name = "P";
            name += char('A' + i / 26);
            name += char('A' + i % 26);
            ASSERT_EQ(m_state.NewProgram(name, message), 1) << message;
        }
        m_manager.List().FillRows();
    }
    // An empty text stands for an empty message list, so a missing message fails the comparison
    // instead of stopping the test.
    std::string Newest() {
        CEkcncError e;
        return g_OutputMessages.Newest(e) ? e.GetText() : std::string();
    }
    static std::string Lang(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }

    CStateParams m_state;
    FakeHost m_host;
    PrgManager802D m_manager{m_host};
};

// Moving through an empty list must leave the index at 0, not at -1 or past the end, because the
// soft keys use it. Delete then opens no question, and Execute names no program.
TEST_F(PrgManager802DTest, AnEmptyListHasNoCursorAndNothingToDelete) {
    PrgList802D& list = m_manager.List();
    EXPECT_FALSE(list.CursorShown());
    for (const ListRow& row : list.Rows()) EXPECT_TRUE(row.name.empty() && row.type.empty() && row.length.empty());
    list.LineDown();
    list.PageDown();
    list.LineUp();
    EXPECT_EQ(list.SelectedIndex(), 0);
    m_manager.VerticalKey(5);
    EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kList);
    m_manager.VerticalKey(1);
    EXPECT_TRUE(m_host.names.empty());
}

// The list shows 16 rows. The cursor walks down to row 15 first, and from there on the rows move
// under it.
TEST_F(PrgManager802DTest, ScrollingByLineAndPage) {
    Add(17);
    PrgList802D& list = m_manager.List();
    for (int i = 0; i < 15; ++i) list.LineDown();
    EXPECT_EQ(list.CursorRowIndex(), 15);
    list.LineDown();
    EXPECT_EQ(list.CursorRowIndex(), 15);
    // The sixteenth step selects index 16 and shifts the list by one, so row 0 shows index 1, PAB,
    // and row 15 shows PAQ.
    EXPECT_EQ(list.FirstShown(), 1);
    EXPECT_EQ(list.Rows()[0].name, "PAB");
    EXPECT_EQ(list.Rows()[15].name, "PAQ");
    list.LineDown();  // the last program
    EXPECT_EQ(list.SelectedIndex(), 16);

    // A second list on the same state has its own position, so paging is tested from the top
    // without undoing the steps above.
    PrgList802D fresh;
    fresh.SetState(&m_state);
    fresh.FillRows();
    fresh.PageDown();
    // A page is a full 16 rows, even if one program alone remains for it; the rows below are
    // blanked and keep nothing from the previous page.
    EXPECT_EQ(fresh.FirstShown(), 16);
    EXPECT_EQ(fresh.CursorRowIndex(), 0);
    EXPECT_EQ(fresh.Rows()[0].name, "PAQ");
    EXPECT_TRUE(fresh.Rows()[1].name.empty());
    fresh.PageUp();
    EXPECT_EQ(fresh.FirstShown(), 0);

    std::string message;
    // Exactly 16 programs fill one page. Page Down must then stay at the top and not open an empty
    // second page.
    ASSERT_EQ(m_state.DeleteProgram(16, message), 1);
    PrgList802D sixteen;
    sixteen.SetState(&m_state);
    sixteen.FillRows();
    sixteen.PageDown();
    EXPECT_EQ(sixteen.FirstShown(), 0);
}

TEST_F(PrgManager802DTest, RowsSplitNameAndTypeAndShowTheFileSize) {
    // Entries are written into the state's arrays by hand to get a name without an extension,
    // which leaves the type column empty.
    m_state.m_programNames[0] = "DEMO.MPF";
    m_state.m_programPaths[0] = "802sem\\NC\\DEMO.MPF";
    m_state.m_programNames[1] = "AB";
    m_state.m_programPaths[1] = "802sem\\NC\\AB";
    m_state.m_programCount = 2;
    // Six bytes with the line end, hence the length 6. AB gets no file, and its length reads 0
    // instead of causing an error.
    Write(InBin("802sem/NC/DEMO.MPF"), "G0 X1\n");
    m_manager.List().FillRows();
    const auto& rows = m_manager.List().Rows();
    EXPECT_EQ(rows[0].name, "DEMO");
    EXPECT_EQ(rows[0].type, "MPF");
    EXPECT_EQ(rows[0].length, "6");
    EXPECT_EQ(rows[1].name, "AB");
    EXPECT_EQ(rows[1].type, "");
    EXPECT_EQ(rows[1].length, "0");
}

// Key 1 selects the program for running and stays in the area; key 4 also asks the host to show
// the program area. The two leave different messages.
TEST_F(PrgManager802DTest, ExecuteAndOpenLoadTheProgramAndNameIt) {
    Add(2);
    Write(InBin("802sem/NC/PAB.MPF"), "G0 X5\n");
    m_manager.List().LineDown();
    m_manager.VerticalKey(1);
    ASSERT_EQ(m_host.names, std::vector<std::string>{"PAB.MPF"});
    // The comparison stops after five characters, which leaves the line end in the buffer out of
    // it.
    EXPECT_EQ(g_ProgramBuffer.GetText().substr(0, 5), "G0 X5");
    EXPECT_EQ(m_state.m_mainProgram, 1);
    EXPECT_EQ(Newest(), Lang("802DDLG", "TITLEEXECFILE") + " PAB.MPF");
    EXPECT_EQ(m_host.opened, 0);
    m_manager.VerticalKey(4);
    EXPECT_EQ(m_host.opened, 1);
    EXPECT_EQ(Newest(), Lang("802DDLG", "TITLEOPENFILE") + " PAB.MPF");
}

TEST_F(PrgManager802DTest, AFileThatCannotBeReadLeavesEditorAndFilesAlone) {
    Add(2);
    Write(InBin("802sem/NC/PAA.MPF"), "G0 X1\n");
    m_manager.VerticalKey(4);
    ASSERT_EQ(m_host.opened, 1);
    // The second program's file is too large for the buffer: nothing opens, the buffer keeps the
    // first one.
    const std::string large(size_t(2 * CLumoCFLBuffer::kCapacity + 1), 'X');
    // Written after PAA was opened, so the refusal happens with a good program in the buffer that
    // could be lost.
    Write(InBin("802sem/NC/PAB.MPF"), large);
    m_manager.List().LineDown();
    m_manager.VerticalKey(4);
    m_manager.VerticalKey(1);
    EXPECT_EQ(m_host.opened, 1);
    // The one name is PAA's. Neither key may announce PAB, or the screens would name a program
    // that the buffer does not hold.
    EXPECT_EQ(m_host.names.size(), 1u);
    EXPECT_EQ(g_ProgramBuffer.GetText().substr(0, 5), "G0 X1");
    // Both files must be as written: the buffer's text must not end up in the second file, nor a
    // cut-off text in either.
    EXPECT_EQ(Read(InBin("802sem/NC/PAA.MPF")), "G0 X1\n");
    EXPECT_EQ(Read(InBin("802sem/NC/PAB.MPF")), large);
    EXPECT_FALSE(m_host.boxes.empty());
}

// The main program is kept as an index into the state's list, so removing an entry in front of it
// has to move the index down, or it would point to the next program.
TEST_F(PrgManager802DTest, DeletingKeepsTheSelectionOnItsProgram) {
    Add(3);
    m_manager.List().LineDown();
    m_manager.List().LineDown();
    m_manager.VerticalKey(1);  // PAC.MPF for AUTO
    ASSERT_EQ(m_state.m_mainProgram, 2);
    while (m_manager.List().SelectedIndex() > 0) m_manager.List().LineUp();
    m_manager.VerticalKey(5);
    ASSERT_EQ(m_manager.ViewState(), PrgManager802D::kDelete);
    // The question names the cursor's program, PAA, and not the main program PAC.
    EXPECT_EQ(m_manager.DeleteItem1(), "  PAA.MPF");
    m_manager.VerticalKey(8);
    EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kList);
    // PAA had index 0, so PAC moves from index 2 to 1 and remains the main program. Its file was
    // not deleted, so the host gets no ClearNcFileFlags.
    EXPECT_EQ(m_state.m_mainProgram, 1);
    EXPECT_EQ(m_state.ProgramFilePath(m_state.m_mainProgram), m_state.ProgramFilePath(1));
    EXPECT_EQ(m_state.m_programNames[size_t(m_state.m_mainProgram)], "PAC.MPF");
    EXPECT_TRUE(m_host.cleared.empty());
    EXPECT_EQ(m_host.names, std::vector<std::string>{"PAC.MPF"}) << "the screens go on naming PAC";

    // The main program itself: the NC file is no longer there, nor its name anywhere; it was the
    // last row, so the cursor moves up.
    const std::string mainFile = m_state.ProgramFilePath(m_state.m_mainProgram);
    m_manager.List().LineDown();
    m_manager.VerticalKey(5);
    m_manager.VerticalKey(8);
    EXPECT_EQ(g_WorkFilePath, "") << "no editor writes the deleted file back";
    EXPECT_EQ(m_host.names.back(), "") << "the screens name no deleted program";
    EXPECT_EQ(m_host.cleared, std::vector<std::string>{mainFile}) << "the application is told its file";
    EXPECT_EQ(m_state.m_mainProgram, -1);
    EXPECT_EQ(m_manager.List().SelectedIndex(), 0);
    EXPECT_EQ(m_manager.List().Rows()[0].name, "PAB");
}

// The lookup stands for a running program's call of L12. Deleting the program it found has to be
// reported as a change, once. L12.SPF was created first and is therefore under the cursor.
TEST_F(PrgManager802DTest, DeletingACalledSubprogramMarksTheProgramChanged) {
    std::string message;
    ASSERT_EQ(m_state.NewProgram("L12.SPF", message), 1);
    ASSERT_EQ(m_state.NewProgram("MAIN", message), 1);
    int index = -1, repeat = 0;
    std::string name;
    ASSERT_EQ(m_state.FindSubprogramCall("L12", index, name, repeat), 1);
    m_manager.List().FillRows();
    m_manager.VerticalKey(5);
    m_manager.VerticalKey(8);
    EXPECT_EQ(m_host.modified, 1);
    EXPECT_EQ(m_state.m_programCount, 1);
}

TEST_F(PrgManager802DTest, DeleteAllReturnsToTheTop) {
    Add(20);
    m_manager.VerticalKey(1);  // PAA.MPF for AUTO
    // Kept for the check below, since the entry is gone once everything is deleted.
    const std::string mainFile = m_state.ProgramFilePath(0);
    ASSERT_FALSE(mainFile.empty());
    // Scrolls to index 16, so that the return to the first row has something to undo.
    m_manager.List().PageDown();
    m_manager.VerticalKey(5);
    // While the question is open, Up and Down switch between deleting the one program, 0, and all
    // of them, 1. They do not move the list.
    m_manager.KeyDown();
    EXPECT_EQ(m_manager.DeleteChoice(), 1);
    m_manager.KeyUp();
    EXPECT_EQ(m_manager.DeleteChoice(), 0);
    m_manager.KeyDown();
    m_manager.VerticalKey(8);
    EXPECT_EQ(m_state.m_programCount, 0);
    ASSERT_FALSE(m_host.names.empty());
    EXPECT_EQ(m_host.names.back(), "");
    EXPECT_EQ(m_host.cleared, std::vector<std::string>{mainFile});
    EXPECT_EQ(Newest(), Lang("802DDLG", "LABDELALLFILE") + "!");
    EXPECT_EQ(m_manager.List().FirstShown(), 0);
    std::string message;
    // With the old scroll position the new program, at index 0, would lie above the visible rows.
    // It has to appear in row 0.
    ASSERT_EQ(m_state.NewProgram("NEW", message), 1);
    m_manager.List().FillRows();
    EXPECT_EQ(m_manager.List().Rows()[0].name, "NEW");
}

struct NameCase {
    const char* name;
    // A key in the Siemens802C section of the language file; the message box must show that
    // section's text.
    const char* error;  // null: accepted
};

// Accepted are a single letter or names starting with two capitals, eight characters at most, and
// L with digits for .SPF. Each case opens the form anew, so a rejected name cannot leak into the
// next.
TEST_F(PrgManager802DTest, NewProgramNames) {
    std::string message;
    ASSERT_EQ(m_state.NewProgram("OLD", message), 1);
    m_manager.List().FillRows();
    const NameCase cases[] = {
        {"TEST1", nullptr},         {"L12.SPF", nullptr},        {"A", nullptr},
        {"OLD", "ERRPRGEXIST"},     {"AB C", "ERRPRGBLKCHAR"},   {"ABCDEFGHI", "ERRPRGNAMEOVER8"},
        {"1AB", "ERRBEG2CHAR"},     {"A1", "ERRBEG2CHAR"},       {"test1", "ERRBEG2CHAR"},
        {"LA.SPF", "ERRSUBPRGINT"}, {"L1A.SPF", "ERRSUBPRGINT"}, {"PART.TXT", "ERRMPRGEXTMPF"},
        {"A/B", "ERRPRGBLKCHAR"},
    };
    for (const NameCase& c : cases) {
        m_manager.VerticalKey(2);
        ASSERT_EQ(m_manager.ViewState(), PrgManager802D::kNew);
        EXPECT_EQ(m_manager.NewLabel(), Lang("802DDLG", "TITLEPLSNEWPRGNAME")) << "the prompt on every use";
        // Remembered for each case, because an accepted name adds one opening to the count of
        // those before it.
        const int opened = m_host.opened;
        for (const char* p = c.name; *p; ++p) m_manager.KeyChar(*p);
        m_manager.VerticalKey(8);
        if (!c.error) {
            EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kList) << c.name;
            EXPECT_EQ(m_host.opened, opened + 1) << c.name;
            // The host gets the full name with the extension, so TEST1 is announced as TEST1.MPF
            // and not as it was typed.
            EXPECT_EQ(m_host.names.back(), m_state.GetCurrentProgramName());
            EXPECT_EQ(Newest(), Lang("CSIEMENS802SPRGPage", "CREATFILE") + " " + m_state.GetCurrentProgramName());
            EXPECT_TRUE(m_manager.NewField().m_strText.empty());
        } else {
            EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kNew) << c.name;
            EXPECT_EQ(m_host.boxes.back(), Lang("Siemens802C", c.error)) << c.name;
            // A refused name stays in the field for correction. Cancel, key 7, is what empties it.
            EXPECT_EQ(m_manager.NewField().m_strText, c.name);
            m_manager.VerticalKey(7);
            EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kList);
            EXPECT_TRUE(m_manager.NewField().m_strText.empty());
        }
    }
    // The last accepted name: the ten refused ones after it did not change the current program.
    EXPECT_EQ(m_state.GetCurrentProgramName(), "A.MPF");
    EXPECT_TRUE(std::filesystem::exists(InBin("802sem/NC/L12.SPF")));
    // The slash in A/B must not be taken as a path, so no B.MPF may turn up outside the program
    // folder.
    EXPECT_FALSE(std::filesystem::exists(m_root + "/B.MPF"));
}

TEST_F(PrgManager802DTest, CopyAndRenameForms) {
    Add(1);
    Write(InBin("802sem/NC/PAA.MPF"), "G0\n");
    m_manager.VerticalKey(3);
    ASSERT_EQ(m_manager.ViewState(), PrgManager802D::kCopy);
    for (char c : std::string("NEW")) m_manager.KeyChar(c);
    // The line under the form follows the typing, before anything is confirmed.
    EXPECT_EQ(m_manager.CopyForm().asLine, Lang("802DDLG", "TIPAS") + ":NEW");
    m_manager.VerticalKey(8);
    EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kList);
    EXPECT_EQ(m_manager.List().Rows()[1].name, "NEW");
    EXPECT_EQ(Read(InBin("802sem/NC/NEW.MPF")), "G0\n");

    // A failing copy keeps the form and its text, and the list as it was.
    m_manager.VerticalKey(3);
    for (char c : std::string("NEW")) m_manager.KeyChar(c);
    // Puts an entry into the state without refilling the list. NEW exists already, so the copy
    // fails; had the list been refilled all the same, LATE would show in row 2.
    m_state.m_programNames[2] = "LATE.MPF";
    ++m_state.m_programCount;
    m_manager.VerticalKey(8);
    EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kCopy);
    EXPECT_EQ(m_manager.CopyForm().field->m_strText, "NEW");
    EXPECT_TRUE(m_manager.List().Rows()[2].name.empty());
    m_manager.VerticalKey(7);
    // Takes the planted entry out again, so that the rename below works on the two real programs.
    --m_state.m_programCount;
    m_state.m_programNames[2].clear();

    m_manager.VerticalKey(6);
    ASSERT_EQ(m_manager.ViewState(), PrgManager802D::kRename);
    for (char c : std::string("REN")) m_manager.KeyChar(c);
    // The rename form shares its field with the copy form but shows no word in front of the colon.
    EXPECT_EQ(m_manager.CopyForm().asLine, ":REN");
    m_manager.VerticalKey(8);
    EXPECT_EQ(m_manager.List().Rows()[0].name, "REN");
    EXPECT_TRUE(std::filesystem::exists(InBin("802sem/NC/REN.MPF")));
    EXPECT_FALSE(std::filesystem::exists(InBin("802sem/NC/PAA.MPF")));
    EXPECT_TRUE(m_host.names.empty()) << "no program was selected";

    // The selected program renamed: the screens name it by its new name.
    m_manager.VerticalKey(1);
    ASSERT_EQ(m_host.names.back(), "REN.MPF");
    // Renaming the main program makes the manager name it to the host again. The earlier rename of
    // PAA did not, as no program had been selected then.
    m_manager.VerticalKey(6);
    for (char c : std::string("RUN")) m_manager.KeyChar(c);
    m_manager.VerticalKey(8);
    EXPECT_EQ(m_host.names.back(), "RUN.MPF");
}

// Unlike the delete question, the copy form opens on an empty list too. The missing selection is
// noticed on confirming, and the form stays open.
TEST_F(PrgManager802DTest, CopyOnAnEmptyRowFailsWithTheSelectionError) {
    m_manager.VerticalKey(3);
    ASSERT_EQ(m_manager.ViewState(), PrgManager802D::kCopy);
    m_manager.KeyChar('X');
    m_manager.VerticalKey(8);
    EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kCopy);
    EXPECT_EQ(m_host.boxes.back(), Lang("Siemens802C", "ERRSELECTPRG"));
}

TEST_F(PrgManager802DTest, ViewsAndTheCyclesDirectory) {
    Add(1);
    m_manager.HorizontalKey(2);
    ASSERT_EQ(m_manager.ViewState(), PrgManager802D::kCycles);
    // The cycles are a fixed directory: none of the eight vertical keys may run, delete or rename
    // an entry or leave the view.
    for (int n = 1; n <= 8; ++n) m_manager.VerticalKey(n);
    EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kCycles);
    EXPECT_TRUE(m_host.names.empty());
    CycList802D& cycles = m_manager.Cycles();
    for (int i = 0; i < 15; ++i) m_manager.KeyDown();
    EXPECT_STREQ(cycles.Line(cycles.CursorRowIndex())->name, "CYCLE83");
    // Scrolls like the program list: the step past row 15 shifts the first line to entry 1 and
    // puts entry 16, CYCLE84, under the cursor.
    m_manager.KeyDown();
    EXPECT_STREQ(cycles.Line(0)->name, "CYCLE328");
    EXPECT_STREQ(cycles.Line(cycles.CursorRowIndex())->name, "CYCLE84");
    m_manager.HorizontalKey(1);
    EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kList);

    CycList802D fresh;
    fresh.PageDown();
    EXPECT_STREQ(fresh.Line(0)->name, "CYCLE84");
    // Entry 16 + 10 = 26 is the last of the 27. A line behind it gives a null pointer, which the
    // caller has to check before using the name.
    EXPECT_STREQ(fresh.Line(10)->name, "STEIGUNG");
    EXPECT_EQ(fresh.Line(11), nullptr);
    fresh.PageDown();
    // A second Page Down stays where it is, since a page starting at 32 would be empty.
    EXPECT_EQ(fresh.FirstShown(), 16);
    for (int i = 0; i < 10; ++i) fresh.LineDown();
    fresh.LineDown();
    EXPECT_EQ(fresh.Selected(), 26);
    CycList802D top;
    top.LineUp();
    EXPECT_EQ(top.Selected(), 0);
    for (int i = 0; i < 5; ++i) top.LineDown();
    // First entry 3, cursor on line 5.
    for (int i = 0; i < 13; ++i) top.LineDown();
    while (top.CursorRowIndex() > 5) top.LineUp();
    // 18 steps down put the cursor on entry 18 in row 15, so the first line is 18 - 15 = 3; ten
    // steps up move the cursor and leave the first line alone.
    ASSERT_EQ(top.FirstShown(), 3);
    top.PageUp();
    // Less than a page lies above entry 3, so Page Up goes to the very top and moves the cursor to
    // row 0 instead of keeping row 5.
    EXPECT_EQ(top.Selected(), 0);
    EXPECT_EQ(top.CursorRowIndex(), 0);

    // Up and Down do nothing in the forms with fields.
    m_manager.VerticalKey(2);
    // Opened from the list view after the visit to the cycles, so the keys must change neither the
    // form nor the list's selection behind it.
    m_manager.KeyDown();
    m_manager.KeyPageDown();
    EXPECT_EQ(m_manager.ViewState(), PrgManager802D::kNew);
    EXPECT_EQ(m_manager.List().SelectedIndex(), 0);
}

}  // namespace
