// The list windows of the 802S program page: the program directory over the controller state,
// the cycle directory, the insert list with its cycle choice and the search box.
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/dialogs/C802SProgramLists.h"
#include "platform/Codepage.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One scripted step for the list tests: the move to make and the window position it must lead to.
// The selected entry is top plus row.
struct Move {
    enum Kind { kUp, kDown, kPageUp, kPageDown } kind;
    int top, row;  // expected after the move
};

// The auto parameter makes this a template, so it serves both directory lists without a common
// base class. The argument 0 moves by one row and 1 by a page of eight.
void Apply(auto& list, const Move& m) {
    switch (m.kind) {
    case Move::kUp: list.MoveUp(0); break;
    case Move::kDown: list.MoveDown(0); break;
    case Move::kPageUp: list.MoveUp(1); break;
    case Move::kPageDown: list.MoveDown(1); break;
    }
}

// Builds a state with programs P0.MPF, P1.MPF and so on. The count must not exceed the size of
// m_programNames. The caller owns the state and the list gets a raw pointer, so the tests declare
// the state before the list.
std::unique_ptr<CStateParams> StateWith(int count) {
    auto state = std::make_unique<CStateParams>();
    state->m_programCount = count;
    for (int i = 0; i < count; ++i) state->m_programNames[size_t(i)] = "P" + std::to_string(i) + ".MPF";
    return state;
}

TEST(ProgramDirectoryList, MovesByRowAndPageStayInsideTheList) {
    auto state = StateWith(10);
    C802SPrgListDlg list;
    list.SetState(state.get());
    // Each step starts where the previous one ended, so an added or removed step shifts all later
    // expectations. With ten programs the last index is 9, reached as top 2 plus row 7. A page
    // move that succeeds also puts the row back to 0.
    const Move moves[] = {
        {Move::kPageUp, 0, 0},    // nothing above
        {Move::kUp, 0, 0},
        {Move::kDown, 0, 1},      {Move::kDown, 0, 2}, {Move::kDown, 0, 3},
        {Move::kPageUp, 0, 3},    // top index 0: refused even below row 0
        {Move::kDown, 0, 4},      {Move::kDown, 0, 5}, {Move::kDown, 0, 6}, {Move::kDown, 0, 7},
        {Move::kDown, 1, 7},      // row 7 scrolls: programs 1-8 shown
        {Move::kDown, 2, 7},      {Move::kDown, 2, 7},  // program 9 is the last
        {Move::kPageDown, 2, 7},  // 2 + 8 is not below 10
        {Move::kPageUp, 0, 0},
        {Move::kPageDown, 8, 0},  {Move::kPageDown, 8, 0},
        {Move::kUp, 7, 0},        // row 0 scrolls up
    };
    for (size_t i = 0; i < std::size(moves); ++i) {
        Apply(list, moves[i]);
        EXPECT_EQ(list.m_nTopRow, moves[i].top) << "move " << i;
        EXPECT_EQ(list.m_nCurRow, moves[i].row) << "move " << i;
    }
    EXPECT_EQ(list.SelectedIndex(), 7);
    // The scroll limit is the last program index, 10 - 1, and not the highest top row that would
    // still fill the window.
    EXPECT_EQ(list.ScrollMax(), 9);
    std::string name, type;
    // Rows count from the top of the window, now 7: row 2 is program 9, while row 3 would be
    // program 10 and comes back blank.
    list.RowText(2, name, type);
    EXPECT_EQ(name + "|" + type, "P9|MPF");
    list.RowText(3, name, type);
    EXPECT_EQ(name + "|" + type, "|");
}

TEST(ProgramDirectoryList, AnEmptyListShowsBlankRowsAndDoesNotMove) {
    auto state = StateWith(0);
    C802SPrgListDlg list;
    list.SetState(state.get());
    for (int page : {0, 1}) {
        list.MoveDown(page);
        list.MoveUp(page);
    }
    EXPECT_EQ(list.m_nTopRow + list.m_nCurRow, 0);
    // With no programs the limit is held at 0 and does not become -1.
    EXPECT_EQ(list.ScrollMax(), 0);
    // The strings start filled to show that RowText clears both of them for a blank row and does
    // not just leave them alone.
    std::string name = "x", type = "y";
    list.RowText(0, name, type);
    EXPECT_EQ(name + type, "");
}

TEST(ProgramDirectoryList, NamesSplitIntoNameAndTypeWithoutCuttingShortOnes) {
    const struct {
        const char* entry;
        const char* name;
        const char* type;
    } cases[] = {{"ABC.SPF", "ABC", "SPF"}, {"L10.SPF", "L10", "SPF"}, {"DEMO1.MPF", "DEMO1", "MPF"},
                 {"ABCD", "ABCD", ""},      {"A.MP", "A.MP", ""},      {"", "", ""},
                 {"LONGNAME", "LONGNAME", ""}};
    for (const auto& c : cases) {
        std::string name, type;
        C802SPrgListDlg::Split(c.entry, name, type);
        EXPECT_EQ(name, c.name) << c.entry;
        EXPECT_EQ(type, c.type) << c.entry;
    }
}

TEST(CycleDirectoryList, ElevenFixedEntriesMoveByRowAndPage) {
    C802SCycleListDlg list;
    EXPECT_EQ(list.RowName(0) + "." + list.RowType(0), "COV.COM");
    EXPECT_EQ(list.RowName(7) + "." + list.RowType(7), "LCYC840.SPF");
    // The last entry is index 10, so with top 8 the row stops at 2. Going up from row 0 scrolls
    // the window to top 7 and keeps the row at 0.
    const Move moves[] = {
        {Move::kUp, 0, 0},       {Move::kPageUp, 0, 0},
        {Move::kPageDown, 8, 0}, // entries 8-10 and five blank rows
        {Move::kPageDown, 8, 0}, // 8 + 8 is beyond 10
        {Move::kDown, 8, 1},     {Move::kDown, 8, 2},    {Move::kDown, 8, 2},
        {Move::kUp, 8, 1},       {Move::kUp, 8, 0},      {Move::kUp, 7, 0},
        {Move::kPageUp, 0, 0},
    };
    for (size_t i = 0; i < std::size(moves); ++i) {
        Apply(list, moves[i]);
        EXPECT_EQ(list.m_nTopRow, moves[i].top) << "move " << i;
        EXPECT_EQ(list.m_nCurRow, moves[i].row) << "move " << i;
    }
    // From top 3 a full page up would lead to -5. The top stops at 0 instead, and the row goes
    // back from 2 to 0.
    list.m_nTopRow = 3;
    list.m_nCurRow = 2;
    list.MoveUp(1);
    EXPECT_EQ(list.m_nTopRow, 0);
    EXPECT_EQ(list.m_nCurRow, 0);
    // Top 8 plus row 2 is entry 10, the last one. Row 3 is past the end, so name and type are both
    // empty.
    list.m_nTopRow = 8;
    EXPECT_EQ(list.RowName(2), "LCYC97");
    EXPECT_EQ(list.RowName(3), "");
    EXPECT_EQ(list.RowType(3), "");
}

// The dialogs take their captions from the global g_LangMain, so the expected texts hold only with
// the English file loaded. TearDown resets it so that it does not carry over into other tests.
class InsertAndSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // KT_SOURCE_DIR has to be defined by the build as a string literal, because it is joined
        // to the path at compile time.
        g_LangMain.SetPath(KT_SOURCE_DIR "/data/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
    }
    void TearDown() override { g_LangMain.Reset(); }
};

TEST_F(InsertAndSearch, TheInsertListGivesFunctionCodesAndOneLevelDownTheCycles) {
    C802SPrgInsertDlg insert;
    insert.BackToFunctions();
    EXPECT_EQ(insert.m_functions.m_strHeader, " Paste: LCYC...");
    insert.MoveUp();
    EXPECT_EQ(insert.m_functions.m_nSel, 0);
    const int expected[7] = {1, 2, 3, 4, 5, 6, 7};
    // Row 0 is left out because Select there opens the cycle list, after which the moves would no
    // longer reach the functions. The other rows return row + 1.
    for (int row = 1; row < 7; ++row) {
        insert.MoveDown();
        EXPECT_EQ(insert.Select(), expected[row]) << row;
    }
    insert.MoveDown();
    EXPECT_EQ(insert.m_functions.m_nSel, 6);
    EXPECT_EQ(insert.m_functions.m_strHeader, " Paste: GOTOB");
    insert.m_functions.Reset();
    for (int i = 0; i < 4; ++i) insert.MoveDown();
    EXPECT_EQ(insert.m_functions.m_strHeader, " Paste: SQRT()");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The printed numbers count from 1, which makes row 4 number 5.
    EXPECT_EQ(C802SPrgFunInsertDlg::RowText(4).rfind(" 5.SQRT", 0), 0u);
    // The row text is in code page 936 while this source is UTF-8, so the literal is converted
    // before the comparison.
    EXPECT_EQ(C802SPrgFunInsertDlg::RowText(6), kt::Utf8ToCp936(" 7.GOTOB 转到后面<标号>"));

    // Row 0 opens the cycles; cycle row 3 is LCYC60.
    insert.m_functions.Reset();
    // Select returns 1 here and also switches the dialog to the cycle list. From now on MoveDown
    // and Select act on the cycles, so the same call next returns 82.
    EXPECT_EQ(insert.Select(), 1);
    EXPECT_EQ(insert.m_bCycleListActive, 1);
    const int codes[5] = {82, 83, 84, 60, 75};
    EXPECT_EQ(insert.Select(), codes[0]);
    for (int row = 1; row < 5; ++row) {
        insert.MoveDown();
        EXPECT_EQ(insert.Select(), codes[row]) << row;
    }
    insert.MoveDown();
    EXPECT_EQ(insert.m_cycles.m_nSel, 4);
    // Going back also resets the cycle selection from 4 to 0, so the next visit starts at the
    // first cycle.
    insert.BackToFunctions();
    EXPECT_EQ(insert.m_bCycleListActive, 0);
    EXPECT_EQ(insert.m_cycles.m_nSel, 0);
}

TEST_F(InsertAndSearch, TheSearchKeyIsTrimmedAndLineModeTakesDigitsOnly) {
    C802SPrgSearchDlg search;
    search.SetMode(1);
    EXPECT_EQ(search.m_strTitle, "  Position cursor");
    for (char c : std::string("1A2 b")) search.InputChar(c);
    EXPECT_EQ(search.m_input.m_strText, "12");
    EXPECT_EQ(search.TakeKey(), "12");
    // TakeKey leaves the key in m_strKey as well. Line numbers count from 1 and indexes from 0, so
    // 12 becomes 11.
    EXPECT_EQ(C802SPrgSearchDlg::LineIndexOf(search.m_strKey, 40), 11);

    // The next key is expected to be empty, so nothing of the 12 may remain in the input.
    search.ClearKey();
    search.SetMode(0);
    EXPECT_EQ(search.m_strLabel, " Enter search text");
    for (char c : std::string("   ")) search.InputChar(c);
    EXPECT_EQ(search.TakeKey(), "");
    // Only the outer spaces are trimmed; the one between G1 and X5 belongs to the search text.
    for (char c : std::string("G1 X5 ")) search.InputChar(c);
    EXPECT_EQ(search.TakeKey(), "G1 X5");
    // An unknown mode number is not stored; the box is in text mode, 0, afterwards.
    search.SetMode(7);
    EXPECT_EQ(search.m_nMode, 0);
}

TEST(GoToLine, KeysOutsideTheProgramGoToItsFirstOrLastLine) {
    const struct {
        const char* key;
        int lines;
        int index;
    } cases[] = {{"12", 40, 11}, {"1", 40, 0},   {"0", 40, 0},   {"41", 40, 39}, {"99999999999999", 40, 39},
                 {"", 40, -1},   {"7", 0, -1},   {"000003", 5, 2}};
    for (const auto& c : cases) EXPECT_EQ(C802SPrgSearchDlg::LineIndexOf(c.key, c.lines), c.index) << c.key;
}

}  // namespace
