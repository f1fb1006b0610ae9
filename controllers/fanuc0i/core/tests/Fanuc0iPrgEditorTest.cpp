// The program display's word editing on a buffer of its own: INSERT with automatic block numbers,
// DELETE, ALTER, replace, the cursor keys around a final "%", and each edit saved to the file.
// Words are split where a letter follows a number, as the program screens type them.
#include "controllers/fanuc0i/core/Fanuc0iPrgEditor.h"

#include "common/GlobalIni.h"
#include "nc/LumoCFLBuffer.h"
#include "state/ProgramLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Host : public IFanuc0iPrgEditorHost {
public:
    std::string path, keyIn;
    bool numbers = false;
    std::vector<std::string> warnings;
    std::vector<int> prompts;
    int alarms = 0;
    std::string ProgramPath() const override { return path; }
    std::string KeyInText() const override { return keyIn; }
    bool SequenceNumbersOn() const override { return numbers; }
    void ShowPrompt(int index) override { prompts.push_back(index); }
    void PostSearchAlarm() override { ++alarms; }
    void Warn(const std::string& text) override { warnings.push_back(text); }
};

class PrgEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-prgeditor-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_dir = pattern;
        host.path = m_dir + "/O0001.cnc";
        SetProgramBuffer(&buffer);
        g_bProgramModified = 1;
        g_LangCnc.SetValue("FILE", "REGISTEROFILE", "Create or open a program first.");
        g_LangMain.SetValue("FILE", "SAVEPRGFAIL", "The program file could not be saved.");
    }
    void TearDown() override {
        SetProgramBuffer(nullptr);
        g_LangCnc.Reset();
        g_LangMain.Reset();
        fs::remove_all(m_dir);
    }
    std::string Saved() const {
        std::ifstream in(host.path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    CLumoCFLBuffer buffer;
    Host host;
    CFanuc0iPrgEditor editor{buffer, host};
    std::string m_dir;
};

TEST_F(PrgEditorTest, InsertPlacesTheKeyInAndNumbersTheNextBlock) {
    struct Case {
        const char* text;
        int line, word;
        const char* keyIn;
        bool numbers;
        const char* after;
        int cursorLine, cursorWord;
    };
    const Case cases[] = {
        // Behind the cursor word; the number opens the text that follows.
        {"N010G00X0\nX5", 0, 1, "G01X1;", true, "N010G00G01X1\nN020X0\nX5", 1, 0},
        {"N010 G00 X0\nX5", 0, 1, "G01 X1;", true, "N010 G00G01 X1\nN020 X0\nX5", 1, 0},
        // On the end-of-block position: a block of its own.
        {"N010G00X0\nX5", 0, 3, "G01X1;", true, "N010G00X0\nG01X1\nN020X5", 2, 0},
        {"N010G00X0\nX5", 0, 3, "G01X1;", false, "N010G00X0\nG01X1\nX5", 1, 2},
        {"N010 G00 X0\nX5", 0, 3, "G01 X1;", false, "N010 G00 X0\nG01 X1\nX5", 1, 2},
        {"", 0, 0, "O0001;", true, "O0001\nN010", 1, 0},
        // The block goes before a final "%"; a key-in opening with a small letter is refused.
        {"O1\n%", 1, 0, "G00;", false, "O1\nG00\n%", 1, 1},
        {"N010G00X0", 0, 1, "x1", false, "N010G00X0", 0, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buffer.SetText(c.text));
        editor.ResetCursor();
        editor.SetCursor(c.line, c.word);
        host.keyIn = c.keyIn;
        host.numbers = c.numbers;
        editor.InsertKeyIn();
        EXPECT_EQ(buffer.GetText(), c.after) << c.text << " | " << c.keyIn;
        EXPECT_EQ(editor.CursorLine(), c.cursorLine) << c.text << " | " << c.keyIn;
        EXPECT_EQ(editor.CursorWord(), c.cursorWord) << c.text << " | " << c.keyIn;
    }
    EXPECT_EQ(Saved(), "O1\nG00\n%");
    EXPECT_EQ(g_bProgramModified, 0);
    // Without a program file nothing goes in.
    host.path.clear();
    host.keyIn = "G01;";
    editor.InsertKeyIn();
    EXPECT_EQ(buffer.GetText(), "N010G00X0");
    EXPECT_EQ(host.warnings, std::vector<std::string>{"Create or open a program first."});
}

TEST_F(PrgEditorTest, DeleteAlterAndReplace) {
    ASSERT_TRUE(buffer.SetText("N10G00X0\nN20G01X1\nN30G01Z2\n%"));
    editor.SetCursor(0, 1);
    host.keyIn = "N0";
    editor.DeleteAtCursor();
    EXPECT_EQ(buffer.GetText(), "N10G00X0\nN20G01X1\nN30G01Z2\n%");
    host.keyIn = "N";
    editor.DeleteAtCursor();
    EXPECT_EQ(buffer.GetText(), "N10X0\nN20G01X1\nN30G01Z2\n%");
    host.keyIn = "N20";
    editor.DeleteAtCursor();
    EXPECT_EQ(buffer.GetText(), "N10X0\nN30G01Z2\n%");
    EXPECT_EQ(Saved(), buffer.GetText());
    // DELETE on the end-of-block position joins the next block.
    host.keyIn.clear();
    editor.SetCursor(0, 2);
    editor.DeleteAtCursor();
    EXPECT_EQ(buffer.GetText(), "N10X0N30G01Z2\n%");
    // ALTER replaces the cursor word and leaves the cursor.
    editor.SetCursor(0, 1);
    host.keyIn = "X12.5";
    editor.AlterKeyIn();
    EXPECT_EQ(buffer.GetText(), "N10X12.5N30G01Z2\n%");
    EXPECT_EQ(editor.CursorWord(), 1);
    // Replace: twice in a line, with a longer word; an AFTER holding BEFORE ends.
    ASSERT_TRUE(buffer.SetText("G01X1G01Z2\nG00G01\n%"));
    editor.ReplaceWord("G01", "G001", 2);
    EXPECT_EQ(buffer.GetText(), "G001X1G001Z2\nG00G01\n%");
    editor.ReplaceWord("G01", "G01G01", 1);
    EXPECT_EQ(buffer.GetText(), "G001X1G001Z2\nG00G01G01\n%");
    EXPECT_EQ(Saved(), buffer.GetText());
}

TEST_F(PrgEditorTest, AFailedSaveKeepsTheEditUnsaved) {
    ASSERT_TRUE(buffer.SetText("G00X0"));
    fs::create_directories(host.path);  // a folder where the file should be
    editor.SetCursor(0, 0);
    g_bProgramModified = 0;
    host.keyIn = "G01";
    editor.AlterKeyIn();
    EXPECT_EQ(buffer.GetText(), "G01X0");
    EXPECT_EQ(g_bProgramModified, 1);
    EXPECT_EQ(host.warnings, std::vector<std::string>{"The program file could not be saved."});
    // DELETE without a program file edits the buffer, unsaved, silently.
    host.path.clear();
    host.warnings.clear();
    host.keyIn.clear();
    g_bProgramModified = 0;
    editor.DeleteAtCursor();
    EXPECT_EQ(buffer.GetText(), "X0");
    EXPECT_EQ(g_bProgramModified, 1);
    EXPECT_TRUE(host.warnings.empty());
}

// The application keeps a program that could not be written for the save selection: it is told
// of every write, with the text the editor holds.
TEST_F(PrgEditorTest, EachWriteIsReportedWithTheEditedText) {
    struct Write {
        std::string path;
        bool written;
        std::string text;
    };
    std::vector<Write> writes;
    SetProgramWriteSink([&](const std::string& path, bool written, std::function<std::string()> text) {
        writes.push_back({path, written, text ? text() : std::string()});
    });
    ASSERT_TRUE(buffer.SetText("G00X0"));
    editor.SetCursor(0, 0);
    host.keyIn = "G01";
    editor.AlterKeyIn();
    fs::create_directories(host.path + ".d");
    const std::string good = host.path;
    host.path += ".d";  // a folder where the file should be
    host.keyIn = "G02";
    editor.AlterKeyIn();
    SetProgramWriteSink(nullptr);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].path, good);
    EXPECT_TRUE(writes[0].written);
    EXPECT_EQ(writes[1].path, host.path);
    EXPECT_FALSE(writes[1].written);
    EXPECT_EQ(writes[1].text, "G02X0");
}

TEST_F(PrgEditorTest, CursorNeverReachesAFinalPercent) {
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "N" + std::to_string(i * 10) + "X" + std::to_string(i) + "\n";
    ASSERT_TRUE(buffer.SetText(text + "%"));
    editor.SetVisibleRows(9);
    editor.PageDown();
    EXPECT_EQ(editor.TopLine(), 9);
    editor.PageDown();  // 18 is past the end
    EXPECT_EQ(editor.CursorLine(), 9);
    for (int i = 0; i < 10; ++i) editor.CursorDown();
    EXPECT_EQ(editor.CursorLine(), 11);
    for (int i = 0; i < 10; ++i) editor.CursorRight();
    EXPECT_EQ(editor.CursorLine(), 11);
    EXPECT_EQ(editor.CursorWord(), 1);  // its last word, not the end-of-block position
    EXPECT_EQ(editor.FormatSequenceNumber(), "N00120");
    editor.CursorLeft();
    editor.CursorLeft();
    EXPECT_EQ(editor.CursorLine(), 10);
    EXPECT_EQ(editor.CursorWord(), 2);
    editor.ShowBlock(-2);
    EXPECT_EQ(editor.CursorLine(), 0);
    EXPECT_EQ(editor.TopLine(), 0);
    // Nine lines: the last page ends before the "%".
    ASSERT_TRUE(buffer.SetText("N1\nN2\nN3\nN4\nN5\nN6\nN7\nN8\nN9\n%"));
    editor.ResetCursor();
    editor.PageDown();
    EXPECT_EQ(editor.CursorLine(), 8);
    int g = -1;
    EXPECT_EQ(CFanuc0iPrgEditor::ParseGWord(" g 01", g), 1);
    EXPECT_EQ(g, 1);
    EXPECT_EQ(CFanuc0iPrgEditor::ParseGWord("G", g), 0);
    EXPECT_EQ(CFanuc0iPrgEditor::ParseGWord("G1A", g), 0);
}

TEST_F(PrgEditorTest, SearchAfterTheCursorOrAlarm71) {
    ASSERT_TRUE(buffer.SetText("N10G00X0\nN20G01X1\nN30G01Z2"));
    editor.SetCursor(0, 0);
    host.keyIn = "G01";
    EXPECT_EQ(editor.SearchForward(), 1);
    EXPECT_EQ(editor.CursorLine(), 1);
    EXPECT_EQ(editor.CursorWord(), 1);
    EXPECT_EQ(editor.SearchForward(), 1);
    EXPECT_EQ(editor.CursorLine(), 2);
    EXPECT_EQ(editor.SearchForwardOrAlarm(""), 0);
    EXPECT_EQ(host.alarms, 1);
    EXPECT_EQ(editor.SearchBackward(), 1);
    EXPECT_EQ(editor.CursorLine(), 1);
    // UP and DOWN search with a key-in, and leave the cursor where nothing is found.
    host.keyIn = "Z2";
    EXPECT_EQ(editor.CursorUpOrSearch(), 0);
    EXPECT_EQ(editor.CursorLine(), 1);
    EXPECT_EQ(editor.CursorDownOrSearch(), 1);
    EXPECT_EQ(editor.CursorLine(), 2);
    host.keyIn.clear();
    editor.CursorUpOrSearch();
    EXPECT_EQ(editor.CursorLine(), 1);
    editor.CursorDownOrSearch();
    EXPECT_EQ(editor.CursorLine(), 2);
}

TEST(PrgEditorWords, BlanksPartWordsOutsideBrackets) {
    struct Case {
        const char* line;
        int count;
        std::vector<std::pair<int, int>> ranges;  // word 0, 1, ...; then the end-of-block position
    };
    const Case cases[] = {
        {"N010 G00 X0", 3, {{0, 3}, {5, 7}, {9, 10}, {11, 11}}},
        {"N010G00X0", 3, {{0, 3}, {4, 6}, {7, 8}, {9, 9}}},
        {"  G01   X1.5 ", 2, {{2, 4}, {8, 11}, {13, 13}}},
        {"G00 (ROUGH PASS) X1", 3, {{0, 2}, {4, 15}, {17, 18}, {19, 19}}},
        {"O0001 (A B)", 2, {{0, 4}, {6, 10}, {11, 11}}},
        {"G01 (X1", 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFanuc0iPrgEditor::WordCount(c.line), c.count) << c.line;
        for (size_t n = 0; n < c.ranges.size(); ++n) {
            int s = -1, e = -1;
            EXPECT_EQ(CFanuc0iPrgEditor::WordRange(c.line, int(n), s, e), 1) << c.line << " " << n;
            EXPECT_EQ(std::make_pair(s, e), c.ranges[n]) << c.line << " " << n;
        }
        int s = 0, e = 0;
        if (c.count > 0) {
            EXPECT_EQ(CFanuc0iPrgEditor::WordRange(c.line, c.count + 1, s, e), 0) << c.line;
        }
    }
    int s = -1, e = -1;
    EXPECT_EQ(CFanuc0iPrgEditor::WordRange("   ", 0, s, e), 2);
}

TEST_F(PrgEditorTest, CursorWordPositionMarksItsPlaceInTheText) {
    ASSERT_TRUE(buffer.SetText("O0001\nN10G00X0\n\nN20G01X1\n%"));
    struct Case {
        int line, word;
        bool found;
        int column, offset;
        const char* text;
    } cases[] = {
        {0, 0, true, 0, 0, "O0001"},
        {1, 2, true, 6, 12, "X0"},
        {1, 3, true, 8, 14, ""},   // the end-of-block position
        {2, 0, true, 0, 15, ""},   // an empty line
        {3, 1, true, 3, 19, "G01"},
        {1, 7, false, 0, 0, ""},   // no such word
        {9, 0, false, 0, 0, ""},   // no such line
    };
    for (const Case& c : cases) {
        editor.SetCursor(c.line, c.word);
        const auto at = editor.GetCursorWordPosition();
        ASSERT_EQ(at.has_value(), c.found) << c.line << "," << c.word;
        if (!at) continue;
        EXPECT_EQ(at->line, c.line);
        EXPECT_EQ(at->word, c.word);
        EXPECT_EQ(at->column, c.column) << c.line << "," << c.word;
        EXPECT_EQ(at->offset, c.offset) << c.line << "," << c.word;
        EXPECT_EQ(at->text, c.text) << c.line << "," << c.word;
        if (!at->text.empty()) {
            EXPECT_EQ(std::string(buffer.Text() + at->offset, at->text.size()), at->text);
        }
    }
}

}  // namespace
