/*
 * Runs CWordEditor on two kinds of text, the global g_LumoCFLBuffer_M and the MDI text, and then
 * turns MDI programs into tool path points. The editor works at a cursor of line and word and
 * takes the typed characters and the mode from the host, so a test sets text, cursor and key-in
 * before an operation and compares text and cursor after it. A word index equal to the number of
 * words on the line stands for the end of the block. The buffer and the environment hook are
 * global and outlive a test, which is why they are put back at its end.
 */
#include "controllers/fanuc0im/program/MdiTranslation.h"
#include "controllers/fanuc0im/program/ProgramTexts.h"
#include "controllers/fanuc0im/program/WordEditor.h"
#include "nc/FanucMEnvironment.h"
#include "nc/LumoCFLBuffer_M.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace fanuc0im;

namespace {

// Answers the editor's questions from plain fields. `stored` counts the StoreChange calls, which
// tells an edit of the program file that took effect from one that was refused.
struct Host : IWordEditorHost {
    std::string keyIn;
    bool sequence = true, mem = false, edit = true, file = true;
    int stored = 0, messages = 0;
    std::string KeyInText() const override { return keyIn; }
    bool SequenceNumbersOn() const override { return sequence; }
    bool InMemMode() const override { return mem; }
    bool InEditMode() const override { return edit; }
    bool HasProgramFile() override { return file; }
    void NoProgramMessage() override { ++messages; }
    void StoreChange() override { ++stored; }
};

class EditTest : public ::testing::Test {
protected:
    // The buffer is global, so the text of one test would otherwise still be there for the next.
    void TearDown() override { g_LumoCFLBuffer_M.SetText(""); }
    // Changes the text under the one editor of the fixture and returns that same editor; a
    // reference from an earlier call stays good, and a test that needs a certain cursor sets it
    // after this call.
    CWordEditor& Edit(const std::string& program) {
        g_LumoCFLBuffer_M.SetText(program);
        return m_editor;
    }
    std::string Text() const { return g_LumoCFLBuffer_M.GetText(); }
    Host m_host;
    CBufferText m_text{g_LumoCFLBuffer_M};
    // Built from the two members above, which must stay declared before it because members are
    // constructed in that order.
    CWordEditor m_editor{m_text, m_host, false};
};

// The same editor class with its last argument true and a text owned by the fixture, so there is
// no global text to empty afterwards.
class MdiTest : public ::testing::Test {
protected:
    Host m_host;
    CMdiText m_text;
    CWordEditor m_editor{m_text, m_host, true};
};

}  // namespace

TEST_F(EditTest, InsertPlacesTextAndNumbersNextBlock) {
    struct Case {
        const char* program;
        // Where the cursor stands before the insert. In N010G00X0 the words are 0 to 2 and 3 is
        // the end of block: X10 typed at word 1 goes behind G00 on the same line, while at 3 it
        // starts a line of its own.
        int line, word;
        const char* keyIn;
        bool sequence;
        const char* result;
        int cursorLine, cursorWord;
    } cases[] = {
        {"O0001\nN010G00X0\n%", 1, 3, "G01X10;", true, "O0001\nN010G00X0\nG01X10\nN020\n%", 3, 0},
        {"O0001\nN010G00X0\n%", 1, 3, "G01X10;", false, "O0001\nN010G00X0\nG01X10\n%", 2, 2},
        {"", 0, 0, "O0001;", true, "O0001\nN010", 1, 0},
        {"O0001\nN010G00X0\n%", 1, 1, "X10", true, "O0001\nN010G00X10X0\n%", 1, 2},
        {"O0001\nN010G00X0\n%", 1, 3, "X10", true, "O0001\nN010G00X0\nX10\n%", 2, 0},
        {"O0001\nN010G00X0\n%", 2, 0, "X10", true, "O0001\nN010G00X0\nX10\n%", 2, 1},
        {"O0001\nN995G00\n%", 1, 2, "X1;", true, "O0001\nN995G00\nX1\nN1000\n%", 3, 0},
        {"O1\nA\nB\nC\nG00\n%", 4, 1, "X1;", true, "O1\nA\nB\nC\nG00\nX1\nN050\n%", 6, 0},
        {"O1\nN010G00\n%", 1, 2, "N100X1;", true, "O1\nN010G00\nN100X1\n%", 2, 2},
        {"O1\nN010G00\n%", 1, 2, "x1;", true, "O1\nN010G00\n%", 1, 2},
        {"O1\nN010G00\n%", 1, 2, "%", true, "O1\nN010G00\n%", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " + " + c.keyIn);
        CWordEditor& e = Edit(c.program);
        e.SetCursor(c.line, c.word);
        m_host.keyIn = c.keyIn;
        m_host.sequence = c.sequence;
        e.Insert();
        EXPECT_EQ(Text(), c.result);
        EXPECT_EQ(e.CursorLine(), c.cursorLine);
        EXPECT_EQ(e.CursorWord(), c.cursorWord);
    }
}

TEST_F(EditTest, InsertAndAlterNeedAProgramFile) {
    CWordEditor& e = Edit("O1\nG00\n%");
    m_host.file = false;
    m_host.keyIn = "X1";
    e.Insert();
    e.Alter();
    EXPECT_EQ(m_host.messages, 2);
    EXPECT_EQ(m_host.stored, 0);
    EXPECT_EQ(Text(), "O1\nG00\n%");
}

// At an end of block both operations work on the line break: with the cursor at word 2 of G00X1,
// Alter puts Z3 in its place and gives G00X1Z3Y2, and Delete gives G00X1Y2. A keyed-in N number
// makes Delete take the whole block of that number instead of the word at the cursor, and N0 or a
// bare N takes nothing.
TEST_F(EditTest, AlterAndDeleteTable) {
    struct Case {
        const char* program;
        int line, word;
        const char* keyIn;
        bool alter;
        const char* result;
        int cursorLine;
        int stored;
    } cases[] = {
        {"O1\nG00X1\nY2\n%", 1, 1, "X5", true, "O1\nG00X5\nY2\n%", 1, 1},
        {"O1\nG00X1\nY2\n%", 1, 2, "Z3", true, "O1\nG00X1Z3Y2\n%", 1, 1},
        {"O1\n\nY2\n%", 1, 0, "", false, "O1\nY2\n%", 1, 1},
        {"O1\nG00X1\nY2\n%", 1, 2, "", false, "O1\nG00X1Y2\n%", 1, 1},
        {"O1\nG00X1\nY2\n%", 1, 1, "", false, "O1\nG00\nY2\n%", 1, 1},
        {"O1\nN10G00\nN50X1\n%", 1, 0, "N0", false, "O1\nN10G00\nN50X1\n%", 1, 0},
        {"O1\nN10G00\nN50X1\n%", 1, 0, "N", false, "O1\nN10G00\nN50X1\n%", 1, 0},
        {"O1\nN10G00\nN50X1\n%", 1, 0, "N50", false, "O1\nN10G00\n%", 1, 1},
        // A number beyond any int names no block (wrapped, it named N50).
        {"O1\nN10G00\nN50X1\n%", 1, 0, "N4294967346", false, "O1\nN10G00\nN50X1\n%", 1, 0},
        {"O1\nN10G00\nN50X1\n%", 2, 1, "N50", false, "O1\nN10G00\n%", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " / " + c.keyIn);
        // The host is shared by all cases, so the count starts anew for each.
        m_host.stored = 0;
        CWordEditor& e = Edit(c.program);
        e.SetCursor(c.line, c.word);
        m_host.keyIn = c.keyIn;
        if (c.alter) e.Alter();
        else e.Delete();
        EXPECT_EQ(Text(), c.result);
        EXPECT_EQ(e.CursorLine(), c.cursorLine);
        EXPECT_EQ(m_host.stored, c.stored);
    }
}

TEST_F(EditTest, MovesAtTheProgramsEnds) {
    CWordEditor& e = Edit("");
    e.WordRight();
    e.LineDown();
    e.PageDown();
    EXPECT_EQ(e.CursorLine(), 0);
    EXPECT_EQ(e.CursorWord(), 0);

    // `e` already refers to the editor that now sees this text, so the result is not needed.
    Edit("O1\nG00X1\n%");
    e.SetCursor(1, 1);
    e.WordRight();  // the final block's end-of-block is not entered
    EXPECT_EQ(e.CursorWord(), 1);
    e.LineDown();  // nor the % line
    EXPECT_EQ(e.CursorLine(), 1);

    std::string big = "O1\n";
    for (int i = 0; i < 17; ++i) big += "G0" + std::to_string(i % 4) + "\n";
    big += "%";
    Edit(big);
    e.SetGeometry(9, 290, 8, false);
    e.SetTopLine(3);
    e.SetCursor(3, 0);
    e.PageUp();
    EXPECT_EQ(e.TopLine(), 0);
    EXPECT_EQ(e.CursorLine(), 0);
    e.PageDown();
    EXPECT_EQ(e.TopLine(), 9);
    e.PageDown();
    EXPECT_EQ(e.TopLine(), 17);  // the % line (18) never becomes the cursor line
    EXPECT_EQ(e.CursorLine(), 17);
}

TEST_F(EditTest, ExecutingBlockMarks) {
    CWordEditor& e = Edit("O1\nG00\nG01\n%");
    m_host.mem = true;
    e.SetExecutingBlock(2);
    EXPECT_EQ(e.MarkedLine(), 2);
    EXPECT_EQ(e.CursorLine(), 2);
    // The text has four lines, yet a first number past the end is kept as the mark; the reset
    // comes when the next one is past the end too.
    e.SetExecutingBlock(9);
    EXPECT_EQ(e.MarkedLine(), 9);
    e.SetExecutingBlock(12);  // marked and asked beyond the end: everything reset, no mark
    EXPECT_EQ(e.MarkedLine(), -1);
    EXPECT_EQ(e.CursorLine(), 0);
    e.SetExecutingBlock(2);
    e.SetExecutingBlock(-1);
    EXPECT_EQ(e.MarkedLine(), -1);
    e.SetExecutingBlock(-3);
    EXPECT_EQ(e.MarkedLine(), 2);
    // Outside MEM mode a valid line is not marked either, and the old mark goes.
    m_host.mem = false;
    e.SetExecutingBlock(1);
    EXPECT_EQ(e.MarkedLine(), -1);
}

TEST_F(EditTest, SearchesMatchWholeWords) {
    CWordEditor& e = Edit("O1\nN100G00\nN120X1\nN130\nN120Y2\n%");
    e.SetCursor(3, 0);
    m_host.keyIn = "N120";
    EXPECT_EQ(e.SearchSequenceNumber(), 1);
    EXPECT_EQ(e.CursorLine(), 4);
    EXPECT_EQ(e.SearchSequenceNumber(), 1);  // nothing further on: backward
    EXPECT_EQ(e.CursorLine(), 2);
    m_host.keyIn = "N12A";
    EXPECT_EQ(e.SearchSequenceNumber(), 0);
    EXPECT_EQ(e.CursorLine(), 2);

    Edit("O1\nG01X10Y5X10\n%");
    // The words are G01, X10, Y5 and X10, numbered 0 to 3. The word under the cursor is not a hit
    // itself, so the search from 1 goes on to 3.
    e.SetCursor(1, 1);
    m_host.keyIn = "X10";
    EXPECT_EQ(e.SearchForward(), 1);
    EXPECT_EQ(e.CursorWord(), 3);
    EXPECT_EQ(e.SearchBackward(), 1);
    EXPECT_EQ(e.CursorWord(), 1);
}

TEST_F(EditTest, WrappedLinesShortenThePage) {
    std::string program = "O1\n";
    // 23 characters and the end of block do not fit into 20 columns. Nine rows thus hold O1 and
    // four of these blocks.
    for (int i = 0; i < 12; ++i) program += "G01X100.Y200.Z-30.F1000\n";
    program += "%";
    CWordEditor& e = Edit(program);
    e.SetGeometry(9, 160, 8, true);  // 20 columns: each block takes two rows
    EXPECT_LT(e.LinesOnPage(), 9);
    e.PageDown();
    EXPECT_EQ(e.TopLine(), e.CursorLine());
    EXPECT_LT(e.TopLine(), 9);
    e.SetGeometry(9, 160, 8, false);
    EXPECT_EQ(e.LinesOnPage(), 9);
}

TEST_F(EditTest, LayoutHighlightsWordInEditAndLineElsewhere) {
    CWordEditor& e = Edit("O1\nG01X10\n%");
    e.SetCursor(1, 1);
    std::string cursor;
    auto cells = e.Layout(&cursor);
    EXPECT_EQ(cursor, "X10");
    int highlighted = 0;
    for (const auto& c : cells) highlighted += c.highlight;
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(cells.back().text, "%");  // no ";" after the final %
    // Outside EDIT mode the whole cursor line is marked, its end of block included, instead of the
    // one word.
    m_host.edit = false;
    cells = e.Layout();
    highlighted = 0;
    for (const auto& c : cells) highlighted += c.highlight;
    EXPECT_EQ(highlighted, 3);  // G01, X10 and the ;
    // Lower case and a blank before the digits are accepted, but a decimal part gives -1 and not
    // 54.
    EXPECT_EQ(CWordEditor::GWordCode("g 01"), 1);
    EXPECT_EQ(CWordEditor::GWordCode("G54.1"), -1);
}

// The steps build on each other: the text one leaves is what the next one starts from.
TEST_F(MdiTest, EditingTheMdiProgram) {
    EXPECT_EQ(m_text.Text(), "O0000\n%");
    m_host.sequence = false;
    m_editor.WordRight();  // onto O0000's end of block, where a new block goes
    EXPECT_EQ(m_editor.CursorWord(), 1);
    m_host.keyIn = "G01X10;";
    m_editor.Insert();
    EXPECT_EQ(m_text.Text(), "O0000\nG01X10\n%");
    EXPECT_EQ(m_editor.CursorLine(), 1);
    EXPECT_EQ(m_editor.CursorWord(), 2);
    // The insert changed the MDI text without a StoreChange call.
    EXPECT_EQ(m_host.stored, 0);

    // On the program number's word neither Alter nor Delete has an effect, so O0000 stays at the
    // head.
    m_editor.SetCursor(0, 0);
    m_host.keyIn = "O1234";
    m_editor.Alter();
    m_editor.Delete();
    EXPECT_EQ(m_text.Text(), "O0000\nG01X10\n%");

    m_editor.SetCursor(1, 2);  // the last block's end: nothing
    m_host.keyIn = "";
    m_editor.Delete();
    EXPECT_EQ(m_text.Text(), "O0000\nG01X10\n%");

    // An address letter without a number is not inserted.
    m_host.keyIn = "X";
    m_editor.Insert();
    EXPECT_EQ(m_text.Text(), "O0000\nG01X10\n%");
    // A lone ";" at the end of O0000 puts in an empty block.
    m_editor.SetCursor(0, 1);
    m_host.keyIn = ";";
    m_editor.Insert();
    EXPECT_EQ(m_text.Text(), "O0000\n\nG01X10\n%");
    m_host.keyIn = "N20X5";
    m_editor.SetCursor(1, 0);
    m_editor.Alter();  // an empty line joins the next one
    EXPECT_EQ(m_text.Text(), "O0000\nN20X5G01X10\n%");
    m_host.keyIn = "N20";
    m_editor.Delete();
    EXPECT_EQ(m_text.Text(), "O0000\n%");

    m_text.Reset();
    m_editor.SetCursor(0, 1);
    // So long an input brings the text to kLimit + 1 characters; from there a further insert
    // changes nothing.
    m_host.keyIn = std::string(6000, 'X');
    m_editor.Insert();
    EXPECT_EQ(int(m_text.Text().size()), CMdiText::kLimit + 1);
    const std::string full = m_text.Text();
    m_host.keyIn = "G01;";
    m_editor.Insert();
    EXPECT_EQ(m_text.Text(), full);
}

TEST(MdiTranslationTest, ATypedBlockGivesPointsAnEmptyProgramNone) {
    SetFanucMEnvironmentHook([](FanucMEnvironment& e) {
        // Starting from a default environment keeps values set elsewhere out of the result.
        e = FanucMEnvironment();
        e.machinePosition = {5.0, 6.0, 7.0};
    });
    ToolPathPointStore points;
    EXPECT_EQ(TranslateMdiProgram("O0000\nG91G01X10.F100\n%", points), 1);
    ASSERT_GT(points.size(), 0u);
    // From where the machine stands, 10 along X.
    bool moved = false;
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].m_dY, 6.0, 1e-6);
        moved |= points[i].m_nLine == 1 && std::abs(points[i].m_dX - 15.0) < 1e-6;
    }
    EXPECT_TRUE(moved);
    // An empty program also clears the points that the call before left in the store.
    EXPECT_EQ(TranslateMdiProgram("O0000\n%", points), 0);
    EXPECT_EQ(points.size(), 0u);
    SetFanucMEnvironmentHook(nullptr);
}

// An absolute word ends at machine zero plus work offset plus the word: X-100. gives 1 - 300 - 100
// = -399. Without a G54 to G57 word the first offset applies, and G55 takes the second. An axis
// not named keeps its machine position, such as Z 7 in the first case.
TEST(MdiTranslationTest, AbsoluteWordsAreWorkCoordinatesAxesWithoutAWordStay) {
    SetFanucMEnvironmentHook([](FanucMEnvironment& e) {
        e = FanucMEnvironment();
        e.machinePosition = {5.0, 6.0, 7.0};
        e.machineZero = {1.0, 2.0, 3.0};
        e.work.g54to57[0] = {-300.0f, -200.0f, -100.0f};
        e.work.g54to57[1] = {-250.0f, -150.0f, -50.0f};
    });
    struct Case {
        const char* text;
        double x, y, z;  // machine coordinates of the last point
    } cases[] = {
        {"O0000\nG00X-100.Y-50.\n%", 1 - 300 - 100, 2 - 200 - 50, 7},
        {"O0000\nG00Z0\n%", 5, 6, 3 - 100},
        {"O0000\nG55G00X0\n%", 1 - 250, 6, 7},
        {"O0000\nG91G00X10.\nG90Y0\n%", 15, 2 - 200, 7},
        // A block inserted with the cursor on O0000 stands on the number's line.
        {"O0000G91G00X10.\nG90Y0\n%", 15, 2 - 200, 7},
        {"O0000G91G00X10.\n%", 15, 6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ToolPathPointStore points;
        ASSERT_EQ(TranslateMdiProgram(c.text, points), 1);
        ASSERT_GT(points.size(), 0u);
        // Only the end of the way is compared, so the points before it may lie anywhere.
        const auto& last = points[points.size() - 1];
        EXPECT_NEAR(last.m_dX, c.x, 1e-4);
        EXPECT_NEAR(last.m_dY, c.y, 1e-4);
        EXPECT_NEAR(last.m_dZ, c.z, 1e-4);
    }
    SetFanucMEnvironmentHook(nullptr);
}

TEST_F(MdiTest, CharacterLayoutColoursLettersNumbersEndsAndTheCursorWord) {
    // Each row as its characters and their kinds (L letter, O other, E end of block, C cursor);
    // a cursor glyph covers what was drawn in its column.
    auto rows = [this](int columns, std::string* cursor) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const CWordEditor::Glyph& g : m_editor.CharacterLayout(columns, cursor)) {
            // Rows and columns grow as glyphs arrive, with blanks in the gaps, so no order of the
            // glyphs is assumed except that a later one replaces an earlier one in the same place.
            if (size_t(g.row) >= out.size()) out.resize(size_t(g.row) + 1);
            auto& [text, kinds] = out[size_t(g.row)];
            if (size_t(g.column) >= text.size()) text.resize(size_t(g.column) + 1, ' '), kinds.resize(size_t(g.column) + 1, ' ');
            text[size_t(g.column)] = g.c;
            // The kind is the index into this string, so the letters must follow the order of the
            // kind values.
            kinds[size_t(g.column)] = "LOEC"[g.kind];
        }
        return out;
    };
    using Rows = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* text;
        // In five columns the cursor word X12345 would start at column 3 and run past the edge. It
        // is moved back to column 0, covers G01 and shows its first five characters, while the
        // cursor string still holds all six.
        int line, word, columns;
        Rows expected;
        const char* cursorWord;
    } cases[] = {
        {"O0000\nG01X10\nM03\n%", 1, 1, 20, {{"O0000;", "LOOOOE"}, {"G01X10;", "LOOCCCE"}, {"M03", "LOO"}, {"%", "O"}}, "X10"},
        // The cursor's end of block is drawn, also on the block before the "%".
        {"O0000\nG01X10\nM03\n%", 0, 1, 20, {{"O0000;", "LOOOOC"}, {"G01X10;", "LOOLOOE"}, {"M03", "LOO"}, {"%", "O"}}, ""},
        {"O0000\nM03\n%", 1, 1, 20, {{"O0000;", "LOOOOE"}, {"M03;", "LOOC"}, {"%", "O"}}, ""},
        // Lines cut to the row; a cursor word ending past it is drawn at the row's end.
        {"O0000\nG01X12345\n%", 1, 1, 5, {{"O0000", "LOOOO"}, {"X1234", "CCCCC"}, {"%", "O"}}, "X12345"},
        {"O0000\nG01X12345\n%", 1, 0, 6, {{"O0000;", "LOOOOE"}, {"G01X12", "CCCLOO"}, {"%", "O"}}, "G01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" @") + std::to_string(c.line) + "," + std::to_string(c.word));
        m_text.SetWholeText(c.text);
        m_editor.SetCursor(c.line, c.word);
        std::string cursor;
        EXPECT_EQ(rows(c.columns, &cursor), c.expected);
        EXPECT_EQ(cursor, c.cursorWord);
    }
}
