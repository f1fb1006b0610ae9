// The parameter grid over a small page set and device data: loading with skipped numbers and
// bounds, the cursor over value rows and pages across groups, number search, INPUT by data type.
#include "common/IniFile.h"
#include "controllers/fanuc0i/grid/MemoryParamData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <map>

namespace {

using namespace fanuc0i;

using FakeData = CMemoryParamData;

class ParamGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Add(3190, 2, 1, 8, PARAM_BIN);   // bit byte: names row and value row
        data.Add(1320, 3, 3, 1, PARAM_FLOAT); // X, Y, Z
        data.Add(4005, 1, 1, 1, PARAM_INT);
        data.Add(1815, 4, 3, 8, PARAM_BIN);
        data.Add(2000, 2, 1, 8, PARAM_BIN);
        data.Add(3111, 1, 1, 1, PARAM_HEX);
        data.Add(3202, 1, 1, 1, PARAM_STR);
    }
    void Load(const std::string& text, int layout = 0) {
        // One file per process: ctest runs the cases side by side.
        const std::string path = ::testing::TempDir() + "/kt-param-grid-" + std::to_string(getpid()) + ".ini";
        std::ofstream(path) << text;
        CIniFile file(path);
        file.ReadFile();
        ASSERT_TRUE(grid.LoadPageSet(file, layout, data));
        std::remove(path.c_str());
    }
    // Two groups: A with the pages {3190, 1320} and {4005}; B with {1815}. 9999 is not in the
    // table and shifts the items after it.
    void LoadTwoGroups() {
        Load("[GENERAL]\nTYPENUM=2\nTYPE0=A\nTYPE1=B\n"
             "[A]\nNAME=SETTING\nITEMNUM=4\nITEM0=3190\nITEM1=9999\nITEM2=1320\nITEM3=4005\nPAGENUM=2\nPAGEITEM0=0,1\nPAGEITEM1=2,2\n"
             "[B]\nNAME=AXIS\nITEMNUM=1\nITEM0=1815\nPAGENUM=1\nPAGEITEM0=0,0\n");
    }
    FakeData data;
    CParamGrid grid;
};

TEST_F(ParamGridTest, LoadingSkipsUnknownNumbersBoundsRangesAndReplacesEarlierGroups) {
    LoadTwoGroups();
    ASSERT_EQ(grid.Groups().size(), 2u);
    EXPECT_EQ(grid.Groups()[0].items.size(), 3u);
    EXPECT_EQ(grid.Groups()[0].items[1].number, 1320);  // the missing 9999 shifted it
    EXPECT_EQ(grid.GroupName(), "SETTING");
    EXPECT_EQ(grid.Number(), 3190);
    EXPECT_EQ(grid.CursorRow(), 1);  // under its row of bit names
    // A second load gives one set of groups.
    LoadTwoGroups();
    EXPECT_EQ(grid.Groups().size(), 2u);
    // TYPENUM 0: nothing to show, every key ignored.
    Load("[GENERAL]\nTYPENUM=0\n");
    EXPECT_TRUE(grid.Groups().empty());
    grid.NextPage();
    grid.CursorDown();
    EXPECT_EQ(grid.Number(), -1);
    EXPECT_FALSE(grid.InputValue("1", data));
    // Counts beyond the bounds are cut; a page range past the items is dropped.
    Load("[GENERAL]\nTYPENUM=99999\nTYPE0=A\n[A]\nNAME=N\nITEMNUM=2\nITEM0=4005\nITEM1=3202\nPAGENUM=3\nPAGEITEM0=0,1\nPAGEITEM1=1,7\nPAGEITEM2=-1,0\n");
    EXPECT_EQ(grid.Groups().size(), size_t(CParamGrid::kMaxGroups));
    EXPECT_EQ(grid.Groups()[0].pages.size(), 1u);
    // Device data not ready: the groups stay.
    data.ready = false;
    CIniFile none;
    EXPECT_FALSE(grid.LoadPageSet(none, 0, data));
    EXPECT_EQ(grid.Groups().size(), size_t(CParamGrid::kMaxGroups));
}

TEST_F(ParamGridTest, CursorWalksValueRowsAndPagesWrapOverGroups) {
    LoadTwoGroups();
    grid.CursorDown();  // 1320 X
    EXPECT_EQ(grid.Number(), 1320);
    EXPECT_EQ(grid.CursorRow(), 2);
    grid.CursorDown();
    grid.CursorDown();
    EXPECT_EQ(grid.ValueRow(), 2);
    grid.CursorDown();  // past the page: the next page
    EXPECT_EQ(grid.Page(), 1);
    EXPECT_EQ(grid.Number(), 4005);
    grid.CursorUp();  // back to 1320 Z on the last row
    EXPECT_EQ(grid.Page(), 0);
    EXPECT_EQ(grid.Number(), 1320);
    EXPECT_EQ(grid.ValueRow(), 2);
    EXPECT_EQ(grid.CursorRow(), 4);
    grid.CursorUp();
    grid.CursorUp();
    grid.CursorUp();
    EXPECT_EQ(grid.Number(), 3190);
    EXPECT_EQ(grid.CursorRow(), 1);
    // PREV from the first page of the first group: the last page of the last group, last row.
    grid.PrevPage();
    EXPECT_EQ(grid.Group(), 1);
    EXPECT_EQ(grid.Number(), 1815);
    EXPECT_EQ(grid.ValueRow(), 2);
    EXPECT_EQ(grid.CursorRow(), 3);
    // NEXT from the last page of the last group: group 0, page 0.
    grid.NextPage();
    EXPECT_EQ(grid.Group(), 0);
    EXPECT_EQ(grid.Page(), 0);
    grid.MoveLeft();
    EXPECT_EQ(grid.Slot(), 7);
    for (int i = 0; i < 9; ++i) grid.MoveRight();
    EXPECT_EQ(grid.Slot(), 8);
}

TEST_F(ParamGridTest, SearchFindsTheRowAndInputStoresByDataType) {
    LoadTwoGroups();
    EXPECT_FALSE(grid.SearchNumber(1234));
    ASSERT_TRUE(grid.SearchNumber(4005));
    EXPECT_EQ(grid.Page(), 1);
    EXPECT_EQ(grid.CursorRow(), 0);
    // INT: 0 over a default 5 is stored; the same value again is not.
    data.values["4005D"] = "5";
    EXPECT_TRUE(grid.InputValue("0", data));
    EXPECT_EQ(data.values["4005U"], "0");
    EXPECT_FALSE(grid.InputValue("0", data));
    EXPECT_FALSE(grid.InputValue("1.5", data));
    // BIN in layout 0: one bit at the slot or the whole byte; other texts refused.
    LoadTwoGroups();  // the cursor on 3190
    data.values["3190D"] = "00000000";
    grid.MoveLeft();  // slot 7: bit #1
    EXPECT_TRUE(grid.InputValue("1", data));
    EXPECT_EQ(data.values["3190U"], "00000010");
    EXPECT_TRUE(grid.InputValue("01010101", data));
    for (const char* bad : {"2", "101", ""}) EXPECT_FALSE(grid.InputValue(bad, data)) << bad;
    EXPECT_EQ(data.values["3190U"], "01010101");
    // FLOAT on a per-axis value.
    grid.CursorDown();
    grid.CursorDown();
    ASSERT_EQ(grid.Number(), 1320);
    EXPECT_TRUE(grid.InputValue("12.5", data));
    EXPECT_EQ(data.values["1320[Y]U"], "12.5");
    EXPECT_FALSE(grid.InputValue("12.5001", data));
}

TEST_F(ParamGridTest, HexAndTextValuesAndTheDiagnosisLayoutsSingleBit) {
    Load("[GENERAL]\nTYPENUM=1\nTYPE0=D\n[D]\nNAME=DG\nITEMNUM=3\nITEM0=3111\nITEM1=3202\nITEM2=2000#2\n2000#2=INITIAL&BITS\nPAGENUM=1\nPAGEITEM0=2\n",
         1);
    EXPECT_TRUE(grid.InputValue("1f", data));
    EXPECT_EQ(data.values["3111U"], "1F");
    for (const char* bad : {"1G", "123456789"}) EXPECT_FALSE(grid.InputValue(bad, data)) << bad;
    grid.CursorDown();
    EXPECT_TRUE(grid.InputValue("Abc", data));
    EXPECT_FALSE(grid.InputValue("ABC", data));
    grid.CursorDown();  // 2000#2: one framed cell, bit 2 whatever the slot
    const ParamItem* item = grid.CurrentItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->sub, 2);
    EXPECT_EQ(item->description, "INITIAL&BITS");
    EXPECT_EQ(grid.SpanOf(*item), 1);
    data.values["2000D"] = "00000000";
    grid.MoveLeft();
    EXPECT_TRUE(grid.InputValue("1", data));
    EXPECT_EQ(data.values["2000U"], "00000100");
    EXPECT_FALSE(grid.InputValue("00000000", data));  // layout 1 takes one character
    EXPECT_EQ(BitNames("A, #,C"), (std::vector<std::string>{"A", "", "C", "", "", "", "", ""}));
}

}  // namespace

namespace {

using namespace fanuc0i;

TEST_F(ParamGridTest, RowsShowLabelsNamesValuesAndBitsByDisplayKind) {
    data.values["3190T"] = "A,B,C,D,E,F,LAN,#";
    data.values["3190D"] = "01000000";
    data.values["1320T"] = "STROKE";
    data.values["1320[Y]D"] = "99.5";
    data.values["4005D"] = "5";
    LoadTwoGroups();
    std::vector<GridRow> rows = PageRows(grid, data);
    ASSERT_EQ(rows.size(), 5u);  // 3190 names and bits, 1320 X Y Z
    EXPECT_EQ(rows[0].label, "3190");
    EXPECT_EQ(rows[0].bitNames[6], "LAN");
    EXPECT_EQ(rows[0].bitNames[7], "");
    EXPECT_EQ(rows[1].bits, "01000000");
    EXPECT_EQ(rows[1].cursor, GridRow::kBits);
    EXPECT_EQ(rows[2].name, "STROKE");
    EXPECT_EQ(rows[3].axis, "Y");
    EXPECT_EQ(rows[3].value, "99.5");
    EXPECT_EQ(rows[3].valueRow, 1);
    // 4005 without a name is the spindle's S1.
    grid.NextPage();
    rows = PageRows(grid, data);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "S1");
    EXPECT_EQ(rows[0].value, "5");
    data.ready = false;
    EXPECT_TRUE(PageRows(grid, data).empty());
}

TEST_F(ParamGridTest, TheDiagnosisLayoutShowsOneFramedBitAndTheCursorItemsDescription) {
    data.values["2000T"] = "A,B,C,D,E,PLC01,G,H";
    data.values["2000D"] = "00000100";
    Load("[GENERAL]\nTYPENUM=1\nTYPE0=D\n[D]\nNAME=DG\nITEMNUM=2\nITEM0=2000#2\nITEM1=4005\n2000#2=INITIAL & BITS\nPAGENUM=1\nPAGEITEM0=0,1\n", 1);
    std::vector<GridRow> rows = PageRows(grid, data);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].label, "2000#2");
    EXPECT_EQ(rows[0].name, "PLC01");  // the name over bit #2
    EXPECT_EQ(rows[0].bit, "1");
    EXPECT_EQ(rows[0].cursor, GridRow::kFramed);
    EXPECT_EQ(DescriptionLines(grid, rows), (std::array<std::string, 3>{"INITIAL", "BITS", ""}));
    // A cursor row without an item shows no description.
    grid.ResetCursor();
    grid.CursorDown();  // row 2, past the page's two rows
    EXPECT_EQ(grid.CursorRow(), 2);
    EXPECT_EQ(DescriptionLines(grid, rows), (std::array<std::string, 3>{}));
}

}  // namespace
