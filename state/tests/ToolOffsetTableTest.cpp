// The SINUMERIK tool offset table: its limits and messages, the lookups and its file form.
#include "common/GlobalIni.h"
#include "platform/DiagnosticLog.h"
#include "platform/TextFormat.h"
#include "state/SIMENS802SOffset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The two language sections that hold the messages of the table.
constexpr const char* kDialog = "802DDLG";
constexpr const char* kCommand = "LUMOCLFCommandSiemens";

// Texts that name their key; the formatted ones show their argument.
class ToolOffsetTable : public ::testing::Test {
protected:
    // Every message is replaced by its own key in angle brackets, so a test can tell exactly which
    // text was chosen without depending on a language file.
    void SetUp() override {
        for (const char* key : {"TIPSAVEONLY15TOOL", "TIPTOOLNOINRANAGE", "TIPTOOLTYPEBEDRILLMILL", "TIPONETOOLONLY9OFS"})
            g_LangMain.SetValue(kDialog, key, std::string("<") + key + ">");
        g_LangMain.SetValue(kDialog, "TIPTOOLEXIST", "<TIPTOOLEXIST %d>");
        g_LangMain.SetValue(kCommand, "TOOLEMPTY", "<TOOLEMPTY>");
        g_LangMain.SetValue(kCommand, "TOOLOFSNUM", "<TOOLOFSNUM %d>");
        g_LangMain.SetValue(kCommand, "TOOLSPYNONE", "<TOOLSPYNONE %d>");
        // The sink captures this, so the previous one has to be put back before the fixture object
        // is destroyed.
        m_previous = kt::SetDiagnosticSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        kt::SetDiagnosticSink(std::move(m_previous));
        g_LangMain.Reset();
    }
    // Fills slots 0 to count - 1 with tools 1 to count and types 101 upwards, so slot 1 holds tool
    // 2 of type 102. It returns void because the ASSERT macros return from the function without a
    // value.
    static void AddTools(CSIMENS802SOffset& table, int count) {
        std::string message;
        for (int i = 1; i <= count; ++i) ASSERT_EQ(table.AddTool(i, 100 + i, message), 1);
    }
    std::vector<std::string> logged;

private:
    kt::DiagnosticSink m_previous;
};

// Every field of the table set to a value of its own.
void Fill(CSIMENS802SOffset& table) {
    table.m_nToolCount = 4;
    for (size_t t = 0; t < 15; ++t) {
        table.m_nToolNumber[t] = int(t) * 7 + 1;
        // Types run from 100 to 282 and edge counts stay within 1 to 9. Both are valid, so reading
        // such a table back needs no correction and logs nothing.
        table.m_nToolType[t] = 100 + int(t) * 13;
        table.m_nEdgeCount[t] = 1 + int(t) % 9;
        for (size_t e = 0; e < 9; ++e) {
            for (size_t c = 0; c < 6; ++c) table.m_dLength[t][e][c] = double(t) * 100 + double(e) * 10 + double(c) + 0.125;
            // Radii count downwards while lengths count upwards, so a mix-up of the two blocks
            // would show. Tool 3, edge 2, component 1 gives -3 - 0.2 - 0.01 = -3.21.
            for (size_t c = 0; c < 2; ++c) table.m_dRadius[t][e][c] = -double(t) - double(e) / 10 - double(c) / 100;
        }
    }
    table.SetGlobalOffset(1, -7.5);
}

// Builds a file image with chosen values, which may be out of range, by writing over a valid one.
// The layout is: count at 8, 15 numbers at 12, 15 types at 72, 15 edge counts at 132, then the
// doubles from 192 up to 8832.
std::string FileWith(int count, int edgeCount, int type, double value) {
    CSIMENS802SOffset table;
    std::string bytes = table.ToFileBytes();
    std::memcpy(&bytes[8], &count, 4);
    for (size_t t = 0; t < 15; ++t) {
        const int32_t number = int32_t(t) + 1;
        std::memcpy(&bytes[12 + 4 * t], &number, 4);
        std::memcpy(&bytes[72 + 4 * t], &type, 4);
        std::memcpy(&bytes[132 + 4 * t], &edgeCount, 4);
    }
    // Covers 1080 doubles: 15 x 9 x 6 lengths, which end at 6672, followed by 15 x 9 x 2 radii.
    for (size_t at = 192; at < 8832; at += 8) std::memcpy(&bytes[at], &value, 8);
    return bytes;
}

}  // namespace

// AddTool checks in a fixed order: full table, number from 1 to 32000, type from 100 to 299, then
// duplicate. Cases with two reasons for refusal pin which message comes first, so reordering the
// checks breaks them.
TEST_F(ToolOffsetTable, AddToolLimitsInTheirOrder) {
    struct Case {
        const char* what;
        int toolsBefore;  // tools 1, 2, ... already in the table
        int number, type;
        int result;
        const char* message;
    };
    const Case cases[] = {
        {"16th tool", 15, 16, 100, 0, "<TIPSAVEONLY15TOOL>"},
        {"full before a bad number", 15, 0, 99, 0, "<TIPSAVEONLY15TOOL>"},
        {"number 0", 0, 0, 100, 0, "<TIPTOOLNOINRANAGE>"},
        {"number 32001", 0, 32001, 100, 0, "<TIPTOOLNOINRANAGE>"},
        {"bad number before a bad type", 0, -3, 99, 0, "<TIPTOOLNOINRANAGE>"},
        {"number 1", 0, 1, 100, 1, ""},
        {"number 32000", 0, 32000, 100, 1, ""},
        {"type 99", 0, 5, 99, 0, "<TIPTOOLTYPEBEDRILLMILL>"},
        {"type 300", 0, 5, 300, 0, "<TIPTOOLTYPEBEDRILLMILL>"},
        {"bad type before a duplicate", 3, 2, 300, 0, "<TIPTOOLTYPEBEDRILLMILL>"},
        {"type 100", 0, 5, 100, 1, ""},
        {"type 299", 0, 5, 299, 1, ""},
        {"duplicate", 3, 2, 150, 0, "<TIPTOOLEXIST 2>"},
        {"15th tool", 14, 15, 120, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSIMENS802SOffset table;
        AddTools(table, c.toolsBefore);
        // A successful call must not write to the message, so for those cases it starts with a
        // marker text that has to survive.
        std::string message = c.result ? "untouched" : "";
        EXPECT_EQ(table.AddTool(c.number, c.type, message), c.result);
        EXPECT_EQ(message, c.result ? "untouched" : c.message);
        // The result is 1 or 0 and therefore doubles as the expected growth of the count.
        EXPECT_EQ(table.GetToolCount(), c.toolsBefore + c.result);
        if (c.result) {
            // A new tool goes behind the existing ones, so its slot equals the earlier count. It
            // starts with one edge.
            const int slot = c.toolsBefore;
            EXPECT_EQ(table.FindTool(c.number), slot);
            EXPECT_EQ(table.GetToolNumber(slot), c.number);
            EXPECT_EQ(table.GetToolType(slot), c.type);
            EXPECT_EQ(table.m_nEdgeCount[size_t(slot)], 1);
        }
    }
}

TEST_F(ToolOffsetTable, FullTableTextFallsBackToTheFixedText) {
    // Removes the text that SetUp installed, which leaves the table to use its built-in wording.
    g_LangMain.DeleteValue(kDialog, "TIPSAVEONLY15TOOL");
    CSIMENS802SOffset table;
    AddTools(table, 15);
    std::string message;
    EXPECT_EQ(table.AddTool(99, 100, message), 0);
    EXPECT_EQ(message, "Only 15 tool compensation datas can be saved!");
}

TEST_F(ToolOffsetTable, NineEdgesPerTool) {
    CSIMENS802SOffset table;
    AddTools(table, 2);
    std::string message;
    // A tool is created with one edge, so eight more reach the limit of nine and the next is
    // refused. The other tool must keep its single edge.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(table.AddEdge(1, message), 1);
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(table.AddEdge(1, message), 0);
    EXPECT_EQ(message, "<TIPONETOOLONLY9OFS>");
    EXPECT_EQ(table.m_nEdgeCount[1], 9);
    EXPECT_EQ(table.m_nEdgeCount[0], 1);
    // An index that is not a tool of the table is refused, never indexed.
    for (int index : {2, -1, 15, 1 << 30}) {
        // Index 2 is the first slot behind the two tools and 15 the first behind the arrays. Both
        // get the same refusal as a negative or huge index.
        message.clear();
        EXPECT_EQ(table.AddEdge(index, message), 0) << index;
        EXPECT_EQ(message, "<TOOLOFSNUM 15>");
    }
}

TEST_F(ToolOffsetTable, DeleteMovesTheLaterToolsDown) {
    CSIMENS802SOffset table;
    std::string message;
    // An empty table has its own message, which comes before the complaint about the index.
    EXPECT_EQ(table.DeleteTool(0, message), 0);
    EXPECT_EQ(message, "<TOOLEMPTY>");

    AddTools(table, 3);
    // Gives the tool in slot 2 a second edge, so the test can see the edge count move down
    // together with the numbers and offsets.
    table.AddEdge(2, message);
    table.m_dLength[1][0][CSIMENS802SOffset::L2_WEAR] = 0.5;
    table.m_dRadius[2][1][CSIMENS802SOffset::R_GEOMETRY] = 4.0;
    message.clear();
    // Index 3 equals the count and is therefore one past the last tool. The table must stay as it
    // was.
    EXPECT_EQ(table.DeleteTool(3, message), 0);
    EXPECT_EQ(message, "<TOOLOFSNUM 15>");
    EXPECT_EQ(table.GetToolCount(), 3);

    message.clear();
    // Removing slot 0 shifts slot 1 to 0 and slot 2 to 1, with type, edges, lengths and radii
    // moving together. A field left out of the shift would attach one tool's offsets to another.
    EXPECT_EQ(table.DeleteTool(0, message), 1);
    EXPECT_TRUE(message.empty());
    ASSERT_EQ(table.GetToolCount(), 2);
    EXPECT_EQ(table.GetToolNumber(0), 2);
    EXPECT_EQ(table.GetToolType(0), 102);
    EXPECT_EQ(table.m_dLength[0][0][CSIMENS802SOffset::L2_WEAR], 0.5);
    EXPECT_EQ(table.GetToolNumber(1), 3);
    EXPECT_EQ(table.m_nEdgeCount[1], 2);
    EXPECT_EQ(table.m_dRadius[1][1][CSIMENS802SOffset::R_GEOMETRY], 4.0);
    // The slot that became free holds nothing.
    EXPECT_EQ(table.m_nToolNumber[2], -1);
    EXPECT_EQ(table.m_dRadius[2][1][CSIMENS802SOffset::R_GEOMETRY], 0.0);
    EXPECT_EQ(table.GetToolType(2), 100);
    // The accessors do not hand out the raw contents of a slot behind the count: the array holds
    // -1 here, but GetToolNumber answers the default 1.
    EXPECT_EQ(table.GetToolNumber(2), 1);

    // The last tool removed is no longer found.
    EXPECT_EQ(table.DeleteTool(1, message), 1);
    double value = -1;
    message.clear();
    // An unknown tool still returns 1 with value 0, so the message is the only sign that it was
    // not found. CStateParams differs and returns 0 for this.
    EXPECT_EQ(table.GetToolLength1(3, 0, value, message), 1);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(message, "<TOOLSPYNONE 3>");
}

TEST_F(ToolOffsetTable, LookupsAddGeometryAndWear) {
    CSIMENS802SOffset table;
    std::string message;
    // The tool number is 12 but its slot is 0: lookups take the number, while the arrays below are
    // indexed by slot.
    ASSERT_EQ(table.AddTool(12, 120, message), 1);
    double value = -1;
    // The edge is counted from 0 in the table's own lookups, unlike those of CStateParams.
    EXPECT_EQ(table.GetToolLength1(12, 0, value, message), 1);
    EXPECT_EQ(value, 0.0);
    // The tool offset screen writes geometry and wear.
    table.m_dLength[0][0][CSIMENS802SOffset::L1_GEOMETRY] = 20.0;
    table.m_dLength[0][0][CSIMENS802SOffset::L1_WEAR] = 0.05;
    table.m_dLength[0][0][CSIMENS802SOffset::L2_GEOMETRY] = 3.0;
    table.m_dLength[0][0][CSIMENS802SOffset::L3_WEAR] = -1.5;
    table.m_dRadius[0][0][CSIMENS802SOffset::R_GEOMETRY] = 5.0;
    table.m_dRadius[0][0][CSIMENS802SOffset::R_WEAR] = -0.25;
    // An edge the tool never got still reads what it holds: the edge count is not compared.
    table.m_dLength[0][8][CSIMENS802SOffset::L1_GEOMETRY] = 7.0;
    // Pointers to member functions let all four lookups share one loop. Geometry and wear are
    // summed with their signs, as in 5.0 - 0.25 = 4.75. Edges 9 and -1 lie outside the array and
    // give 0 without a message.
    struct Case {
        int (CSIMENS802SOffset::*lookup)(int, int, double&, std::string&) const;
        int edge;
        double value;
    };
    const Case cases[] = {
        {&CSIMENS802SOffset::GetToolLength1, 0, 20.05}, {&CSIMENS802SOffset::GetToolLength2, 0, 3.0},
        {&CSIMENS802SOffset::GetToolLength3, 0, -1.5},  {&CSIMENS802SOffset::GetToolRadius, 0, 4.75},
        {&CSIMENS802SOffset::GetToolLength1, 8, 7.0},   {&CSIMENS802SOffset::GetToolLength1, 1, 0.0},
        {&CSIMENS802SOffset::GetToolLength1, 9, 0.0},   {&CSIMENS802SOffset::GetToolRadius, -1, 0.0},
    };
    for (const Case& c : cases) {
        // Starts at -1, so an expected 0 proves that the lookup wrote the value.
        value = -1;
        message.clear();
        EXPECT_EQ((table.*c.lookup)(12, c.edge, value, message), 1);
        EXPECT_DOUBLE_EQ(value, c.value) << c.edge;
        EXPECT_TRUE(message.empty());
    }
    // Only the tools of the table count: a number left in a free slot is not a tool.
    table.m_nToolNumber[5] = 44;
    // The table holds one tool, so the search ends before slot 5.
    EXPECT_EQ(table.FindTool(44), -1);
    EXPECT_EQ(table.GetToolRadius(44, 0, value, message), 1);
    EXPECT_EQ(message, "<TOOLSPYNONE 44>");
}

// A count an editor left outside 0..15 is taken as far as the slots go.
TEST_F(ToolOffsetTable, CountOutsideTheSlotsIsNeverIndexed) {
    // Positive counts above 15 act as 15 and negative ones as 0. Each expectation below therefore
    // has one result for the full table and one for the empty table.
    for (int count : {-3, 16, 1 << 30}) {
        SCOPED_TRACE(count);
        CSIMENS802SOffset table;
        table.m_nToolCount = count;
        std::string message;
        double value = 0;
        // Free slots hold -1. With a count taken as 15, searching for -1 matches slot 0 at once;
        // with a count taken as 0 no slot is searched.
        EXPECT_EQ(table.FindTool(-1), count > 0 ? 0 : -1);
        table.GetToolLength2(-1, 0, value, message);
        EXPECT_EQ(table.AddTool(7, 100, message), count > 0 ? 0 : 1);
        // Slot 14 is the last of the 15 and can be deleted, leaving 14. After -3 the table holds
        // just the tool added above, so 14 is refused and the count stays 1.
        EXPECT_EQ(table.DeleteTool(14, message), count > 0 ? 1 : 0);
        EXPECT_EQ(table.GetToolCount(), count > 0 ? 14 : 1);
    }
}

TEST_F(ToolOffsetTable, EditableTextsAreFormattedSafely) {
    // Language texts can be edited, so they may hold any conversion. Handed to printf, %s and %n
    // would take the integer argument for a pointer.
    g_LangMain.SetValue(kDialog, "TIPTOOLEXIST", "%s %d %n %");
    CSIMENS802SOffset table;
    AddTools(table, 1);
    std::string message;
    EXPECT_EQ(table.AddTool(1, 100, message), 0);
    EXPECT_EQ(message, kt::FormatText("%s %d %n %", {1}));
    EXPECT_NE(message.find("%d"), std::string::npos);  // the conversion without an argument stays
}

TEST_F(ToolOffsetTable, FileRoundTripKeepsEveryField) {
    CSIMENS802SOffset table;
    Fill(table);
    const std::string bytes = table.ToFileBytes();
    ASSERT_EQ(bytes.size(), CSIMENS802SOffset::kImageSize);
    // The leading eight bytes are written as zero.
    EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\0'));
    int32_t word = 0;
    std::memcpy(&word, &bytes[8], 4);
    EXPECT_EQ(word, 4);
    // Type of slot 2: 100 + 2 x 13 = 126.
    std::memcpy(&word, &bytes[72 + 4 * 2], 4);
    EXPECT_EQ(word, 126);
    double d = 0;
    // Radii are stored by tool, then edge, then component. Tool 3, edge 2, component 1 is element
    // (3 x 9 + 2) x 2 + 1 = 59 of the block at 6672, which is byte 7144.
    std::memcpy(&d, &bytes[6672 + ((3 * 9 + 2) * 2 + 1) * 8], 8);
    EXPECT_DOUBLE_EQ(d, -3.21);

    std::string edited = bytes;
    edited[0] = '\x7f';  // the type word carries no table data
    // This byte lies far behind the table data. Reading keeps it and writing gives it back, so
    // contents the table does not interpret survive a round trip.
    edited[43590] = '\x42';
    CSIMENS802SOffset read;
    ASSERT_TRUE(read.ReadFileBytes(edited));
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(read.m_nToolCount, 4);
    EXPECT_EQ(read.m_nToolNumber, table.m_nToolNumber);
    EXPECT_EQ(read.m_nToolType, table.m_nToolType);
    EXPECT_EQ(read.m_nEdgeCount, table.m_nEdgeCount);
    EXPECT_EQ(read.m_dLength, table.m_dLength);
    EXPECT_EQ(read.m_dRadius, table.m_dRadius);
    EXPECT_EQ(read.GetGlobalOffset(1), -7.5);
    std::string again = read.ToFileBytes();
    EXPECT_EQ(again[43590], '\x42');
    // Only this byte is put back before the comparison. The images then match, which shows that
    // the changed first byte was not carried over but written as zero again.
    again[43590] = bytes[43590];
    EXPECT_EQ(again, bytes);
}

TEST_F(ToolOffsetTable, DamagedFieldsAreBroughtIntoRange) {
    // The first four fields go into the file, the want fields are what the table holds after
    // reading, and lines is the number of log entries.
    struct Case {
        int count, edges, type;
        double value;
        int wantCount, wantEdges, wantType;
        size_t lines;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Count, edge count and type go to the nearest limit: 99 becomes 15, 10 edges become 9, type
    // 300 becomes 299. All 15 slots are damaged, yet four lines are expected, so each kind of
    // field is reported once and not once per slot.
    const Case cases[] = {
        {99, 0, 0, nan, 15, 1, 100, 4},
        {-4, 10, 300, inf, 0, 9, 299, 4},
        {1 << 31, -1, 1 << 31, -inf, 0, 1, 100, 4},
        {7, 3, 250, 1.5, 7, 3, 250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        logged.clear();
        CSIMENS802SOffset table;
        // Damaged values do not make the read fail; they are corrected and logged.
        ASSERT_TRUE(table.ReadFileBytes(FileWith(c.count, c.edges, c.type, c.value)));
        EXPECT_EQ(table.GetToolCount(), c.wantCount);
        EXPECT_EQ(logged.size(), c.lines);
        for (size_t t = 0; t < 15; ++t) {
            EXPECT_EQ(table.m_nEdgeCount[t], c.wantEdges);
            EXPECT_EQ(table.m_nToolType[t], c.wantType);
            // The last edge and component of each tool, so the check reaches the end of every
            // tool's radius block.
            EXPECT_TRUE(std::isfinite(table.m_dRadius[t][8][1]));
        }
        // Every operation stays inside the table.
        std::string message;
        double value = 0;
        // Runs from one below the first slot to one past the last. GetToolLength3 takes the value
        // as a tool number, AddEdge as a slot index.
        for (int tool = -1; tool <= 15; ++tool) {
            table.GetToolLength3(tool, 8, value, message);
            table.AddEdge(tool, message);
        }
        while (table.GetToolCount() > 0) ASSERT_EQ(table.DeleteTool(table.GetToolCount() - 1, message), 1);
    }
}

TEST_F(ToolOffsetTable, ShortFileLeavesTheTable) {
    CSIMENS802SOffset table;
    Fill(table);
    const std::string before = table.ToFileBytes();
    // One byte less than a full record is refused as a whole.
    EXPECT_FALSE(table.ReadFileBytes(FileWith(3, 2, 150, 1.0).substr(0, CSIMENS802SOffset::kRecordSize - 1)));
    EXPECT_FALSE(table.ReadFileBytes(""));
    // Comparing the complete image shows that a refused read changes nothing, not even part of the
    // fields. Each refusal logs one line.
    EXPECT_EQ(table.ToFileBytes(), before);
    EXPECT_EQ(logged.size(), 2u);
    // The table alone is enough; the rest keeps what it held.
    ASSERT_TRUE(table.ReadFileBytes(FileWith(3, 2, 150, 1.0).substr(0, CSIMENS802SOffset::kRecordSize)));
    EXPECT_EQ(table.GetToolCount(), 3);
    // The global offset is not part of the shortened data, so the -7.5 from Fill has to remain.
    EXPECT_EQ(table.GetGlobalOffset(1), -7.5);
}

// Both languages carry every text of the table, with the conversions the table fills.
TEST(ToolOffsetTexts, ShippedLanguagesHaveEveryKey) {
    // The conversion count is what the table supplies for that text: 1 where a tool number or
    // limit is inserted, otherwise 0.
    struct Key {
        const char* section;
        const char* key;
        int conversions;
    };
    const Key keys[] = {{kDialog, "TIPSAVEONLY15TOOL", 0}, {kDialog, "TIPTOOLNOINRANAGE", 0},
                        {kDialog, "TIPTOOLTYPEBEDRILLMILL", 0}, {kDialog, "TIPTOOLEXIST", 1},
                        {kDialog, "TIPONETOOLONLY9OFS", 0}, {kCommand, "TOOLEMPTY", 0},
                        {kCommand, "TOOLOFSNUM", 1}, {kCommand, "TOOLSPYNONE", 1}};
    for (const char* language : {"en", "cn"}) {
        // Reads the language files from the source tree through a path macro set by the build,
        // independent of g_LangMain.
        CIniFile file(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_" + language + "_main.ini");
        ASSERT_TRUE(file.ReadFile()) << language;
        for (const Key& k : keys) {
            const std::string text = file.GetValueNoMark(k.section, k.key);
            EXPECT_FALSE(text.empty()) << language << " " << k.key;
            // A translation without its conversion would lose the number, and an extra one would
            // stay in the message as raw text.
            EXPECT_EQ(kt::CountConversions(text), k.conversions) << language << " " << k.key;
        }
    }
}
