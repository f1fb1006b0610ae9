// The MDI program's keys: INSERT with and without sequence numbers, ALTER, DELETE by word and by
// block number, the page keys, and a key-in that does not fit.
#include "controllers/fanuc0i/core/Fanuc0iMdiModal.h"
#include "controllers/fanuc0i/core/Fanuc0iMdiProgram.h"

#include <gtest/gtest.h>

namespace {

// The program reads the key-in and the numbering switch through callbacks, so a test changes
// either one by setting a field between two keys. The callbacks hold this object's address: use an
// Mdi where it was made, since a copy's program would still read the first object's fields.
struct Mdi {
    std::string keyIn;
    bool numbers = true;
    CFanuc0iMdiProgram program{[this] { return keyIn; }, [this] { return numbers; }};
    void Insert(const std::string& k) {
        keyIn = k;
        program.InsertKeyIn();
    }
};

TEST(Fanuc0iMdiProgram, InsertNumbersTheBlocks) {
    Mdi m;
    EXPECT_EQ(m.program.Text(), "O0000\n%");
    m.Insert("G00X10;");
    // The words join the line under the cursor and the ";" opens the next one, which gets its
    // sequence number at once. The cursor moves to that new line, so the next key-in lands behind
    // N010 and opens N020.
    EXPECT_EQ(m.program.Text(), "O0000G00X10\nN010\n%");
    EXPECT_EQ(m.program.CursorLine(), 1);
    EXPECT_EQ(m.program.CursorWord(), 0);
    m.Insert("G01Z-5;");
    EXPECT_EQ(m.program.Text(), "O0000G00X10\nN010G01Z-5\nN020\n%");
    EXPECT_EQ(m.program.CursorLine(), 2);

    Mdi plain;
    plain.numbers = false;
    plain.Insert("G00X10;");
    // Without sequence numbers the ";" opens an empty line.
    EXPECT_EQ(plain.program.Text(), "O0000G00X10\n\n%");
    plain.program.Reset();
    plain.Insert("X");
    // An address letter without a value is no word and inserts nothing, while the ";" alone below
    // still opens a line.
    EXPECT_EQ(plain.program.Text(), "O0000\n%");
    plain.Insert(";");
    EXPECT_EQ(plain.program.Text(), "O0000\n\n%");
}

TEST(Fanuc0iMdiProgram, AlterAndDelete) {
    Mdi m;
    m.keyIn = "O1234";
    m.program.AlterKeyIn();
    EXPECT_EQ(m.program.Text(), "O0000\n%") << "the program number stays";
    m.Insert("G00X10;");
    m.Insert("G01Z-5;");
    const std::string three = m.program.Text();
    // A number beyond any int names no block (wrapped, N4294967306 named N10).
    for (const char* key : {"N0", "N99", "N4294967306"}) {
        m.keyIn = key;
        m.program.DeleteAtCursor();
        EXPECT_EQ(m.program.Text(), three) << key;
    }
    // Blocks are matched by number, not by spelling: "N20" finds the line "N020".
    m.keyIn = "N20";
    m.program.DeleteAtCursor();
    EXPECT_EQ(m.program.Text(), "O0000G00X10\nN010G01Z-5\n%");
    // "N" alone deletes the word under the cursor.
    m.program.SetCursorLine(1);
    // One step right goes from N010 to G01, the word that the delete then takes out.
    m.program.CursorRight();
    m.keyIn = "N";
    m.program.DeleteAtCursor();
    EXPECT_EQ(m.program.Text(), "O0000G00X10\nN010Z-5\n%");
    m.keyIn = "X20.";
    m.program.SetCursorLine(0);
    // Two steps right from O0000 pass G00 and reach X10, which ALTER replaces as a whole.
    m.program.CursorRight();
    m.program.CursorRight();
    m.program.AlterKeyIn();
    EXPECT_EQ(m.program.Text(), "O0000G00X20.\nN010Z-5\n%");
}

TEST(Fanuc0iMdiProgram, PageDownOfThreeLinesAndAKeyInThatDoesNotFit) {
    Mdi m;
    m.Insert("G00X10;");
    // The text has three lines, "O0000G00X10", "N010" and "%", so they all stay in view and the
    // top line remains 0.
    m.program.PageDown();
    EXPECT_EQ(m.program.CursorLine(), 1);
    EXPECT_EQ(m.program.TopLine(), 0);
    m.numbers = false;
    const std::string word(40, 'X');
    while (m.program.Text().size() + 60 < CFanuc0iMdiProgram::kMaxChars) m.Insert("G01" + word + ";");
    const std::string full = m.program.Text();
    // This key-in has 92 characters, while the loop above stops with at most 60 free. Its first
    // words would still fit, so an insertion that went word by word would leave a part of it
    // behind; the text must stay as it was.
    m.keyIn = "G01Z-5.X10." + std::string(80, '1') + ";";
    EXPECT_FALSE(m.program.InsertKeyIn());
    EXPECT_EQ(m.program.Text(), full) << "no half word is left";
    EXPECT_LE(m.program.Text().size(), CFanuc0iMdiProgram::kMaxChars);
}

}  // namespace

namespace {

TEST(Fanuc0iMdiModal, FieldsFromThePlayedPoint) {
    // With no played point the G cells show defaults and the other fields stay blank, even though
    // an offset number is passed.
    MdiModalTexts none = MdiModalTextsOf(nullptr, 7);
    EXPECT_EQ(none.g[0], "G00");
    EXPECT_EQ(none.f, "");
    EXPECT_EQ(none.h, "");

    ToolPathPoint p;
    p.m_bFanucSpecial = 2;
    p.m_abFanucCodes[8] = 0;
    // Feed and speed are cut to whole numbers, not rounded: 0.2 shows as "0" and 150.9 as "150".
    p.feed = 0.2f;
    p.speed = 150.9f;
    p.m_nFanucWord1 = 1;
    struct Case {
        int m;
        int offset;
        const char* mText;
        const char* hText;
    };
    // M code -1 leaves the field blank and 3 is padded to "03". The offset number shows in both H
    // and D when it is 7, but 0 and 100 leave both blank.
    for (const Case& c : {Case{-1, 0, "", ""}, Case{3, 100, "03", ""}, Case{30, 7, "30", "7"}}) {
        p.m_nMCode = c.m;
        const MdiModalTexts t = MdiModalTextsOf(&p, c.offset);
        EXPECT_EQ(t.g[0], "G02");
        EXPECT_EQ(t.g[6], "G00") << "no work coordinate system yet";
        EXPECT_EQ(t.f, "0");
        EXPECT_EQ(t.s, "150");
        EXPECT_EQ(t.m, c.mText);
        EXPECT_EQ(t.h, c.hText);
        EXPECT_EQ(t.d, c.hText);
        EXPECT_EQ(t.t, "1");
    }
}

}  // namespace

TEST(Fanuc0iMdiModal, CheckCellsTakeTheirGroupsFromThePlayedPoint) {
    const CheckModalTexts none = CheckModalTextsOf(nullptr, 5);
    EXPECT_EQ(none.g, (std::array<std::string, 12>{"G00", "G21", "G80", "G97", "G40", "G67", "G69", "G25", "G00", "G99",
                                                   "G22", "G64"}));
    EXPECT_EQ(none.h, "");
    ToolPathPoint p;
    p.m_bFanucSpecial = 3;
    // The codes differ from one another so that a cell reading the wrong index shows up. For
    // example, codes[3] = 20 must appear in cell 1 and codes[7] = 83 in cell 2. Cell 0 comes from
    // m_bFanucSpecial instead, codes[0] and codes[9] appear in no cell, and G67, G69 and G64 are
    // the same as without a point.
    const uint8_t codes[10] = {0, 96, 98, 20, 42, 26, 23, 83, 55, 18};
    std::copy(codes, codes + 10, p.m_abFanucCodes);
    p.m_nMCode = 8;
    const CheckModalTexts t = CheckModalTextsOf(&p, 5);
    EXPECT_EQ(t.g, (std::array<std::string, 12>{"G03", "G20", "G83", "G96", "G42", "G67", "G69", "G26", "G55", "G98",
                                                "G23", "G64"}));
    EXPECT_EQ(t.m, "08");
    EXPECT_EQ(t.h, "5");
    EXPECT_EQ(t.d, "5");
}
