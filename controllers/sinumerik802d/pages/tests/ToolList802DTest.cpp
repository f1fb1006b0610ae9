// The 802D tool list over a fixture table: rows and pages, values typed into the table with the
// change flags, the edge operations and their limits, and the shown edges following a deletion.
#include "controllers/sinumerik802d/pages/ToolList802D.h"

#include "common/IniStore.h"
#include "controllers/sinumerik802d/pages/tests/ControllerFolderFixture.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace sinumerik802d;

namespace {

// Exercises the list by cursor moves and keys and compares its rows, the bound fields, the shared
// offset table and the recorded host calls. A tool index is the page times 12 plus the row, and
// each tool's shown edge is kept in the page tables, outside the offset table. Every test first
// calls Make, which creates the state, fills it with tools and binds the list. Typed values go to
// the shown edge of the tool under the cursor.
struct Host : ToolListHost {
    std::string Text(const char*, const char* key) const override { return key; }
    void Message(const std::string& text) override { messages.push_back(text); }
    void Warning(const std::string& text) override { warnings.push_back(text); }
    void ProgramModified() override { ++modified; }
    std::vector<std::string> messages, warnings;
    int modified = 0;
};

class ToolList802DTest : public ::testing::Test {
protected:
    // Tools are numbered from 1, and index 1 is of type 200, the drill. A second call replaces the
    // state and the list, while the host's records and the page tables carry over.
    void Make(int tools) {
        state = std::make_unique<CStateParams>();
        std::string m;
        for (int i = 0; i < tools; ++i) state->m_siemensOffsets.AddTool(i + 1, i == 1 ? 200 : 120, m);
        list = std::make_unique<ToolList802D>(host, state.get(), tables);
        // The column comes first, then the row: fields[1][0] is the radius of the top row.
        std::array<std::array<Field802D*, 12>, 4> f{};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 12; ++r) f[size_t(c)][size_t(r)] = &fields[size_t(c)][size_t(r)];
        list->Bind(f);
    }
    void Type(const std::string& keys) {
        for (char c : keys) list->InsertChar(c);
    }
    CSIMENS802SOffset& Table() { return state->m_siemensOffsets; }

    Host host;
    ToolPageTables tables;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<ToolList802D> list;
    std::array<std::array<Field802D, 12>, 4> fields;
};

TEST_F(ToolList802DTest, RowsAndPagesFollowTheTable) {
    Make(0);
    for (const auto& row : list->Rows()) EXPECT_FALSE(row.shown);
    // One tool more than the 12 rows of a page, so the second page holds just tool number 13.
    Make(13);
    EXPECT_TRUE(list->Rows()[11].shown);
    EXPECT_TRUE(list->Rows()[1].drill);
    EXPECT_FALSE(list->Rows()[0].drill);
    // A row other than 0, to show that turning the page puts the cursor back on the top row.
    list->m_row = 5;
    list->PageDown();
    EXPECT_EQ(list->m_page, 1);
    EXPECT_EQ(list->m_row, 0);
    EXPECT_TRUE(list->Rows()[0].shown);
    EXPECT_EQ(list->Rows()[0].number, 13);
    EXPECT_FALSE(list->Rows()[1].shown);
    list->PageDown();
    EXPECT_EQ(list->m_page, 1);
    list->LineDown();  // the last tool
    EXPECT_EQ(list->ToolIndex(), 12);
    list->PageUp();
    EXPECT_EQ(list->m_page, 0);
    // From the bottom row the cursor rolls over to the top of the next page, index 12, and one
    // line up returns it to index 11 on the page before.
    list->m_row = 11;
    list->LineDown();
    EXPECT_EQ(list->m_page, 1);
    EXPECT_EQ(list->m_row, 0);
    list->LineUp();
    EXPECT_EQ(list->ToolIndex(), 11);
}

TEST_F(ToolList802DTest, TypedValuesAreStoredAtOnceWithTheFlags) {
    Make(2);
    list->ColumnRight();  // untouched field: straight to the radius
    EXPECT_EQ(list->m_column, 1);
    std::vector<double> seen;
    for (char c : std::string("12.5")) {
        list->InsertChar(c);
        // Read after each key, as the value is stored while typing and not on leaving the field.
        // The "." changes nothing, so 12 appears twice and four keys give three modifications.
        seen.push_back(Table().m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY]);
    }
    EXPECT_EQ(seen, (std::vector<double>{1, 12, 12, 12.5}));
    EXPECT_EQ(state->m_updateFlags[1].load(), 1);
    EXPECT_EQ(host.modified, 3);
    list->InsertChar('x');
    // Moving off the row formats the text left behind, "12.5" becoming "12.500"; the ignored "x"
    // has left no trace in it.
    list->LineDown();
    EXPECT_EQ(fields[1][0].m_strText, "12.500");
    // A change of 1e-6 or less sets nothing.
    state->m_updateFlags[1] = 0;
    // The cursor is now on the second tool. Typing 3 over 3.0000005 is a difference of 5e-7, so
    // neither the flag nor the modified count moves.
    Table().m_dRadius[1][0][CSIMENS802SOffset::R_GEOMETRY] = 3.0000005;
    Type("3");
    EXPECT_EQ(state->m_updateFlags[1].load(), 0);
    EXPECT_EQ(host.modified, 3);
}

// The screen refreshes the page while the machine moves: a value being typed stays as typed, and a
// value changed elsewhere shows and is replaced by the next key.
TEST_F(ToolList802DTest, ARefreshWhileTypingKeepsWhatIsTyped) {
    Make(1);
    list->ColumnRight();
    for (char c : std::string("0.05")) {
        list->InsertChar(c);
        list->Refresh();
    }
    EXPECT_EQ(fields[1][0].m_strText, "0.05");
    EXPECT_DOUBLE_EQ(Table().m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY], 0.05);
    // The table no longer holds the typed 0.05, so the refresh must give up the typed text. The
    // next key then starts a new number: 7, not something appended to "3.000".
    Table().m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY] = 3;  // measured
    list->Refresh();
    EXPECT_EQ(fields[1][0].m_strText, "3.000");
    Type("7");
    EXPECT_DOUBLE_EQ(Table().m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY], 7);
}

// A KTMAC ended by a signal never writes the table at its end: each change is on disk at once.
TEST_F(ToolList802DTest, EveryChangeOfTheTableIsOnDiskAtOnce) {
    Make(1);
    const ControllerFolder802D folder(*state);
    // Reads the file into a table of its own, so a value found there can only have come from the
    // disk and not from the list's memory. It uses EXPECT because a fatal ASSERT needs a function
    // returning void.
    auto onDisk = [&] {
        CSIMENS802SOffset table;
        std::string bytes;
        EXPECT_TRUE(kt::ReadWholeFile(folder.File("offsetdat.lib"), bytes));
        EXPECT_TRUE(table.ReadFileBytes(bytes));
        return table;
    };
    list->ColumnRight();
    Type("12.5");
    EXPECT_DOUBLE_EQ(onDisk().m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY], 12.5);
    // The reset and the new edge are checked separately, since each has to write the file without
    // a typed key to trigger it.
    list->ResetEdgeRadii();
    EXPECT_DOUBLE_EQ(onDisk().m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY], 0);
    list->NewEdge();
    EXPECT_EQ(onDisk().m_nEdgeCount[0], 2);
}

TEST_F(ToolList802DTest, EdgesAreSteppedAddedAndReset) {
    Make(1);
    // At nine edges a new one is refused with a warning; the count is then set to 2 to test
    // stepping.
    Table().m_nEdgeCount[0] = 9;
    list->NewEdge();
    EXPECT_EQ(host.warnings, (std::vector<std::string>{"TIPMAXTOOLEDGE"}));
    Table().m_nEdgeCount[0] = 2;
    list->NextEdge();
    EXPECT_EQ(list->EdgeTitle(), "2.ITEMEDGE");
    // Already on the last edge: the step is refused with a message that carries the edge count, 2.
    list->NextEdge();
    EXPECT_EQ(host.messages, (std::vector<std::string>{"TIPMAXTOOLNO 2"}));
    // Steps back to index 0 first, so the new edge at index 2 proves that it goes to the end and
    // not behind the shown edge.
    list->PreviousEdge();
    list->NewEdge();  // after the last edge, shown
    EXPECT_EQ(Table().m_nEdgeCount[0], 3);
    EXPECT_EQ(tables.displayedEdge[0], 2);
    // References into the table, taken once the new edge exists, so the checks after the reset
    // read the live values.
    auto& l = Table().m_dLength[0][2];
    auto& r = Table().m_dRadius[0][2];
    l[CSIMENS802SOffset::L1_GEOMETRY] = 5;
    l[CSIMENS802SOffset::L1_WEAR] = 0.5;
    // Radius geometry and wear. Both must be cleared, while the lengths set above stay.
    r = {4, 0.25};
    list->ResetEdgeRadii();
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(l[CSIMENS802SOffset::L1_GEOMETRY], 5);
    EXPECT_EQ(l[CSIMENS802SOffset::L1_WEAR], 0.5);
}

TEST_F(ToolList802DTest, ShownEdgesFollowTheirToolsOnDelete) {
    Make(3);
    tables.displayedEdge = {};
    tables.displayedEdge[2] = 4;
    std::string m;
    // The table closes the gap itself, but the shown edges are moved only by ToolDeleted with the
    // same index: the 4 goes from slot 2 to 1 and slot 2 falls back to 0.
    Table().DeleteTool(1, m);
    tables.ToolDeleted(1);
    EXPECT_EQ(tables.displayedEdge[1], 4);
    EXPECT_EQ(tables.displayedEdge[2], 0);
    // A stale entry in the slot the next tool will take; ToolAdded resets it so that the tool
    // opens on its first edge.
    tables.displayedEdge[2] = 6;
    tables.ToolAdded(2);
    EXPECT_EQ(tables.displayedEdge[2], 0);
}

}  // namespace
