// The 802D tool-offset table: adding tools and edges, deleting with every per-tool value moved,
// and the look-ups with their refusals.
#include "controllers/sinumerik802d/translator/SIMENS802SOffset_802DM.h"

#include "common/GlobalIni.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Table = CSIMENS802SOffset_802DM;

// Each test builds its own table, changes it by tool index and reads it back by tool number,
// checking the answer, the value and the error text. A new table holds T1 alone, and places beyond
// the tool count may carry values without being tools, a difference several checks depend on. The
// fixture loads the English texts before each test, since some messages are compared word for
// word, and resets them afterwards. Error strings are reused between calls, so they are cleared
// before a check that looks at them.
class ToolOffset802D : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangMain.Reset();
        g_LangMain.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_en_main.ini");
        // A failed assertion in SetUp keeps the test body from running, so a missing language file
        // shows up here and not as wrong messages.
        ASSERT_TRUE(g_LangMain.ReadFile());
    }
    void TearDown() override { g_LangMain.Reset(); }
};

// Distinct values for every field of tool index t.
void Fill(Table& table, int t, double base) {
    for (int e = 0; e < Table::kEdges; ++e) {
        // Edge and component both enter the value, so a mixed-up index shows: with base 7, edge 4
        // and k 1 it is 11.1.
        for (int k = 0; k < 6; ++k) table.m_lengths[t][e][k] = base + e + k * 0.1;
        table.m_radii[t][e][0] = base + e;
        // The second radius part is added to the first by GetRadius, which gives 2 + 0.25 = 2.25
        // for base 2 and edge 0.
        table.m_radii[t][e][1] = 0.25;
        for (int k = 0; k < 3; ++k) table.m_baseLengths[t][e][k] = base * 10 + k;
        // The value index comes first in this array, before tool and edge.
        for (int k = 0; k < Table::kEdgeValues; ++k) table.m_edgeValues[k][t][e] = base + k;
    }
    table.m_toolFlags[t] = int(base);
}

TEST_F(ToolOffset802D, AddingToolsAndEdges) {
    Table table;
    std::string error;
    EXPECT_EQ(table.GetToolCount(), 1);
    EXPECT_EQ(table.FindTool(1), 0);
    EXPECT_EQ(table.FindTool(2), -1);  // pre-filled, not in the table
    struct Case {
        int number, type, result;
        std::string error;
    } cases[] = {
        {32001, 1, 0, "TIPTOOLNOINRANAGE"},
        {0, 1, 0, "TIPTOOLNOINRANAGE"},
        {5, 3, 0, "TIPTOOLTYPEBEDRILLMILL"},
        {5, 2, 1, ""},
        {5, 1, 0, "TIPTOOLEXIST"},
        {32000, 1, 1, ""},
    };
    // The rows depend on their order: T5 must be added by the fourth before the fifth can be
    // refused as a duplicate. The error column is compared just for being empty or not, not for
    // its wording.
    for (const Case& c : cases) {
        error.clear();
        EXPECT_EQ(table.AddTool(c.number, c.type, error), c.result) << c.number;
        EXPECT_EQ(error.empty(), c.error.empty()) << c.number << " " << error;
    }
    error.clear();
    table.AddTool(5, 1, error);
    EXPECT_NE(error.find('5'), std::string::npos) << error;
    EXPECT_EQ(table.GetToolCount(), 3);
    EXPECT_EQ(table.GetToolType(1), 2);
    EXPECT_EQ(table.GetToolNumber(2), 32000);
    // Index 7 lies past the three tools, and the answer is then 1.
    EXPECT_EQ(table.GetToolNumber(7), 1);

    // A new tool comes with one edge, so eight additions bring index 1 (T5) to nine.
    for (int n = 2; n <= 9; ++n) EXPECT_EQ(table.AddEdge(1, error), 1);
    EXPECT_EQ(table.GetEdgeCount(1), 9);
    error.clear();
    EXPECT_EQ(table.AddEdge(1, error), 0);
    EXPECT_EQ(error, "A tool can have at most 9 cutting edges (D1 to D9).");
    for (int index : {-1, 3}) {
        error.clear();
        EXPECT_EQ(table.AddEdge(index, error), 0) << index;
        EXPECT_FALSE(error.empty());
    }

    while (table.GetToolCount() < Table::kTools) ASSERT_EQ(table.AddTool(100 + table.GetToolCount(), 1, error), 1);
    error.clear();
    // T999 is in range, unused and of a valid type, so the full table is the one reason left to
    // refuse it.
    EXPECT_EQ(table.AddTool(999, 1, error), 0);
    EXPECT_EQ(error, "Only 15 tools can be kept in the tool offset table.");
}

TEST_F(ToolOffset802D, DeletingMovesEveryValueOfTheLaterTools) {
    Table table;
    std::string error;
    ASSERT_EQ(table.AddTool(2, 1, error), 1);
    ASSERT_EQ(table.AddTool(3, 2, error), 1);
    // T3 gets a second edge so that its edge count differs from that of a new tool and can be
    // followed through the move.
    table.AddEdge(2, error);
    Fill(table, 2, 7);
    double before[4];
    // The values are read by tool number, which stays 3 while the index goes from 2 to 1. Equal
    // results before and after therefore mean that the stored parts moved along with the tool.
    table.GetLength1(3, 4, before[0], error);
    table.GetLength2(3, 4, before[1], error);
    table.GetLength3(3, 4, before[2], error);
    table.GetRadius(3, 4, before[3], error);

    ASSERT_EQ(table.DeleteTool(1, error), 1);
    EXPECT_EQ(table.GetToolCount(), 2);
    EXPECT_EQ(table.FindTool(3), 1);
    EXPECT_EQ(table.GetToolType(1), 2);
    EXPECT_EQ(table.GetEdgeCount(1), 2);
    EXPECT_EQ(table.m_toolFlags[1], 7);
    // The last edge is checked although T3 has just two: places of unused edges move too. Fill put
    // 7 + 11 = 18 there.
    EXPECT_DOUBLE_EQ(table.m_edgeValues[11][1][8], 18);
    double after[4];
    error.clear();
    table.GetLength1(3, 4, after[0], error);
    table.GetLength2(3, 4, after[1], error);
    table.GetLength3(3, 4, after[2], error);
    table.GetRadius(3, 4, after[3], error);
    EXPECT_TRUE(error.empty()) << error;
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(after[k], before[k]) << k;
    // Length 1 is a sum of three stored parts: 11 and 11.1 from m_lengths and 70 from
    // m_baseLengths, together 92.1.
    EXPECT_DOUBLE_EQ(after[0], 7 + 4 + 7 + 4.1 + 70);
    // The freed place is cleared.
    EXPECT_DOUBLE_EQ(table.m_lengths[2][4][0], 0);
    EXPECT_DOUBLE_EQ(table.m_edgeValues[0][2][0], 0);

    // With two tools left the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int index : {-1, 2, 40}) {
        error.clear();
        EXPECT_EQ(table.DeleteTool(index, error), 0) << index;
        EXPECT_NE(error.find("32"), std::string::npos) << error;
    }
    EXPECT_EQ(table.GetToolCount(), 2);
    // Index 0 works twice because the later tool moves down into it. The last tool can be deleted
    // as well.
    ASSERT_EQ(table.DeleteTool(0, error), 1);
    ASSERT_EQ(table.DeleteTool(0, error), 1);
    error.clear();
    EXPECT_EQ(table.DeleteTool(0, error), 0);
    EXPECT_EQ(error, "The tool table is empty: there is no tool to delete.");
}

TEST_F(ToolOffset802D, LookUpsOfAbsentToolsAndEdges) {
    Table table;
    std::string error;
    Fill(table, 0, 2);
    // The start value -1 shows that a result of 0 was written by the call.
    double value = -1;
    EXPECT_EQ(table.GetRadius(1, 0, value, error), 1);
    EXPECT_DOUBLE_EQ(value, 2.25);
    EXPECT_TRUE(error.empty());
    // Edge indexes outside 0 .. 8 give 0 without a text.
    for (int edge : {9, -1}) {
        value = -1;
        EXPECT_EQ(table.GetLength1(1, edge, value, error), 1);
        EXPECT_DOUBLE_EQ(value, 0) << edge;
        EXPECT_TRUE(error.empty()) << edge;
    }
    // A pre-filled place is no tool of the table.
    Fill(table, 4, 9);
    value = -1;
    // The answer is 1 even for an absent tool, so a caller has to look at the error text. Reading
    // place 4 would have given 9 + 9.1 + 90 = 108.1.
    EXPECT_EQ(table.GetLength1(5, 0, value, error), 1);
    EXPECT_DOUBLE_EQ(value, 0);
    EXPECT_EQ(error, "Tool T5 is not in the tool table.");
}

}  // namespace
