// The 802D tool edge data page over a fixture table: the tool opened on its list's edge, the
// field moves between the two columns, a typed value stored in its own field only, new edges
// after the last one, the reset of the shown edge alone, and the page's values following their
// tool when an earlier one is deleted.
#include "controllers/sinumerik802d/pages/ToolEdge802D.h"

#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace sinumerik802d;

namespace {

// Drives the page through its public moves and keys, then checks three places: the bound fields
// for what is shown, the offset table in the state together with the page tables for what is
// stored, and the host for what was reported. Fields are addressed by number: 0 to 11 form the
// left column and 12 to 22 the right. Tool and edge indices count from 0, while titles and labels
// count from 1. Standard offsets lie in the state's table and the remaining values in the page
// tables, so a test often has to prepare both before it calls ShowTool.
struct Host : ToolListHost {
    // Returning the key itself keeps the expected strings independent of any language file, hence
    // titles such as "3.ITEMEDGE".
    std::string Text(const char*, const char* key) const override { return key; }
    void Error(const std::string& text) override { errors.push_back(text); }
    void Warning(const std::string& text) override { warnings.push_back(text); }
    void ProgramModified() override { ++modified; }
    std::vector<std::string> errors, warnings;
    int modified = 0;
};

class ToolEdge802DTest : public ::testing::Test {
protected:
    // Builds three tools numbered 1 to 3 at indices 0 to 2. Only index 1 has type 200, the one the
    // page reports as a drill; the others have type 120.
    void SetUp() override {
        state = std::make_unique<CStateParams>();
        std::string m;
        for (int i = 0; i < 3; ++i) Table().AddTool(i + 1, i == 1 ? 200 : 120, m);
        page = std::make_unique<ToolEdge802D>(host, state.get(), tables);
        std::array<Field802D*, ToolEdge802D::kFields> f{};
        for (int n = 0; n < ToolEdge802D::kFields; ++n) f[size_t(n)] = &fields[size_t(n)];
        page->Bind(f);
    }
    CSIMENS802SOffset& Table() { return state->m_siemensOffsets; }

    Host host;
    ToolPageTables tables;
    // Declared before the page so that it is destroyed after it: the page was handed this object
    // as a raw pointer.
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<ToolEdge802D> page;
    std::array<Field802D, ToolEdge802D::kFields> fields;
};

TEST_F(ToolEdge802DTest, ShowToolOpensTheEdgeItsListShows) {
    Table().m_nEdgeCount[1] = 5;
    tables.displayedEdge[1] = 2;
    // One value goes into the offset table and one into the page tables, both at edge index 2, so
    // a page reading the wrong edge or only one source shows zeros in field 13 or 22.
    Table().m_dLength[1][2][CSIMENS802SOffset::L2_WEAR] = 1.25;
    tables.extension[1][2].technology[1] = -7;
    page->ShowTool(1);
    EXPECT_EQ(page->EdgeTitle(), "3.ITEMEDGE");
    EXPECT_EQ(page->ToolLabel(), "T: 2");
    EXPECT_EQ(page->EdgeCountLabel(), "D\xA1\xC6: 5");
    EXPECT_TRUE(page->Drill());
    EXPECT_EQ(fields[13].m_strText, "1.250");
    EXPECT_EQ(fields[22].m_strText, "-7.000");
    EXPECT_EQ(fields[0].m_strText, "0.000");
}

TEST_F(ToolEdge802DTest, FieldsMoveWithinAndBetweenTheColumns) {
    struct Case {
        int from;
        void (ToolEdge802D::*move)();
        int to;
    };
    // Right adds 12 and left subtracts 12: 8 goes to 20 and 16 to 4. From 11 there is no partner,
    // as 23 lies past the last field, so the cursor stays. Up and down run through the numbers, so
    // 11 leads on to 12 in the other column, and both ends stop without wrapping.
    const Case cases[] = {
        {8, &ToolEdge802D::FieldRight, 20},  {10, &ToolEdge802D::FieldRight, 22}, {11, &ToolEdge802D::FieldRight, 11},
        {16, &ToolEdge802D::FieldLeft, 4},   {4, &ToolEdge802D::FieldLeft, 4},    {21, &ToolEdge802D::FieldUp, 20},
        {22, &ToolEdge802D::FieldUp, 21},    {0, &ToolEdge802D::FieldUp, 0},      {11, &ToolEdge802D::FieldDown, 12},
        {22, &ToolEdge802D::FieldDown, 22},
    };
    // The cursor is walked to its start with the page's own moves, so the field states travel with
    // it and the check that exactly one field is active stays meaningful.
    for (const Case& c : cases) {
        while (page->m_field > c.from) page->FieldUp();
        while (page->m_field < c.from) page->FieldDown();
        (page.get()->*c.move)();
        EXPECT_EQ(page->m_field, c.to) << "from " << c.from;
        for (int n = 0; n < ToolEdge802D::kFields; ++n) EXPECT_EQ(fields[size_t(n)].m_nState != Field802D::kInactive, n == c.to) << n;
    }
}

TEST_F(ToolEdge802DTest, TypingStoresOnlyTheCurrentField) {
    page->ShowTool(0);
    // A non-zero neighbour, so that a key which stored more than its own field would be noticed
    // here.
    Table().m_dLength[0][0][CSIMENS802SOffset::L1_GEOMETRY] = 4;
    page->Refresh();
    page->FieldDown();
    page->FieldDown();  // length 3 geometry
    for (char c : std::string("2x.5")) page->InsertChar(c);
    EXPECT_EQ(Table().m_dLength[0][0][CSIMENS802SOffset::L3_GEOMETRY], 2.5);
    EXPECT_EQ(Table().m_dLength[0][0][CSIMENS802SOffset::L1_GEOMETRY], 4);
    EXPECT_EQ(state->m_updateFlags[1].load(), 1);
    // Four keys, two changes: "2" stores 2, "x" is ignored, "." leaves the value at 2, and "5"
    // stores 2.5. The flag above is set, not counted, so it still reads 1.
    EXPECT_EQ(host.modified, 2);
    // Leaving the field replaces the typed text "2.5" by the three-decimal form.
    page->FieldDown();
    EXPECT_EQ(fields[2].m_strText, "2.500");
    // DP9 lives in the page's own table.
    for (int i = 0; i < 3; ++i) page->FieldDown();
    page->InsertChar('3');
    EXPECT_EQ(tables.extension[0][0].geometry[2], 3);
    // A change of 1e-6 or less sets nothing.
    state->m_updateFlags[1] = 0;
    // Set before the cursor arrives on field 7. The typed 1 differs from it by 4e-7, under the
    // threshold, so the modified count stays at the 3 reached with the previous key.
    tables.extension[0][0].geometry[3] = 1.0000004;
    page->FieldDown();
    page->InsertChar('1');
    EXPECT_EQ(state->m_updateFlags[1].load(), 0);
    EXPECT_EQ(host.modified, 3);
}

// A refresh of the screen between the keys keeps the value being typed.
TEST_F(ToolEdge802DTest, ARefreshWhileTypingKeepsWhatIsTyped) {
    page->ShowTool(0);
    // After "0", "0." and "0.0" the value is still 0; a refresh that formatted it again would put
    // "0.000" in place of the unfinished text.
    for (char c : std::string("0.05")) {
        page->InsertChar(c);
        page->Refresh();
    }
    EXPECT_EQ(fields[0].m_strText, "0.05");
    EXPECT_DOUBLE_EQ(Table().m_dLength[0][0][CSIMENS802SOffset::L1_GEOMETRY], 0.05);
}

TEST_F(ToolEdge802DTest, EdgesAreSteppedAndANewOneGoesAfterTheLast) {
    Table().m_nEdgeCount[0] = 5;
    tables.displayedEdge[0] = 1;
    page->ShowTool(0);
    // Shown is index 1 of five edges. The new edge becomes index 5, behind all the others, and not
    // index 2 behind the shown one.
    page->NewEdge();
    EXPECT_EQ(Table().m_nEdgeCount[0], 6);
    EXPECT_EQ(page->m_edge, 5);
    page->NextEdge();
    EXPECT_EQ(host.errors, (std::vector<std::string>{"TIPMAXTOOLNO 6"}));
    page->PreviousEdge();
    EXPECT_EQ(page->EdgeTitle(), "5.ITEMEDGE");
    EXPECT_EQ(tables.displayedEdge[0], 1);  // the list keeps its own edge
    // Nine edges are the limit: the request ends in a warning and the count stays as it was.
    Table().m_nEdgeCount[0] = 9;
    page->NewEdge();
    EXPECT_EQ(host.warnings, (std::vector<std::string>{"TIPMAXTOOLEDGE"}));
    EXPECT_EQ(Table().m_nEdgeCount[0], 9);
}

TEST_F(ToolEdge802DTest, ResetClearsTheShownEdgeOnly) {
    Table().m_nEdgeCount[0] = 2;
    tables.displayedEdge[0] = 1;
    // Each group gets non-zero numbers on both edges, so a field the reset misses, or one it
    // clears on the wrong edge, shows up in the loops below.
    for (int e : {0, 1}) {
        Table().m_dLength[0][size_t(e)].fill(1);
        Table().m_dRadius[0][size_t(e)].fill(2);
        tables.extension[0][size_t(e)] = {{3, 3, 3, 3, 3}, {4, 4, 4, 4, 4}, {5, 5}, {6, 6, 6}};
    }
    page->ShowTool(0);
    page->ResetEdge();
    for (int n = 0; n < ToolEdge802D::kFields; ++n) {
        EXPECT_EQ(page->Value(n), 0) << n;
        EXPECT_EQ(fields[size_t(n)].m_strText, "0.000");
    }
    EXPECT_EQ(state->m_updateFlags[1].load(), 1);
    // Back on edge index 0, where every field must still hold its non-zero number.
    page->PreviousEdge();
    for (int n = 0; n < ToolEdge802D::kFields; ++n) EXPECT_NE(page->Value(n), 0) << n;
    EXPECT_EQ(Table().m_dLength[0][0][5], 1);
}

TEST_F(ToolEdge802DTest, ValuesFollowTheirToolOnDelete) {
    tables.displayedEdge[2] = 3;
    tables.extension[2][3].adapter[0] = 9;
    std::string m;
    // The offset table and the page tables are separate, so both have to be told of the deletion
    // with the same index. The tool at index 2 then moves to 1, and its edge 3 and adapter value
    // must move with it.
    Table().DeleteTool(1, m);
    tables.ToolDeleted(1);
    page->ShowTool(1);
    EXPECT_EQ(page->m_edge, 3);
    EXPECT_EQ(page->Value(9), 9);
    // The slot left behind by the move is zeroed, so its old values do not appear twice.
    EXPECT_EQ(tables.extension[2][3].adapter[0], 0);
    // A leftover in the slot of a tool about to be added: ToolAdded has to clear it, or the new
    // tool would start with a wear of 1.
    tables.extension[2][0].wear[0] = 1;
    tables.ToolAdded(2);
    EXPECT_EQ(tables.extension[2][0].wear[0], 0);
}

}  // namespace
