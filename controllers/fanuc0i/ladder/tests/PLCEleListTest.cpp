// The ladder sheet of the PMC projects: element group templates and the project file.
#include "controllers/fanuc0i/ladder/PLCEleList.h"

#include "common/IniFile.h"
#include "platform/MessageBox.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Drives the ladder sheet without painting it: parsing templates, placing and deleting groups,
// moving the view, and saving and loading projects. The sheet holds the whole ladder in rows of
// eight cells, and the window shows 56 of them starting at TopRow. cursorIndex counts within the
// window, so the sheet index is TopRow times 8 plus the cursor. This fixture works in an empty
// temporary directory, while PLCEleSheetTest uses the shipped templates. Message boxes go to a
// recorder, so tests can count them and read their text.
class PLCEleListTest : public ::testing::Test {
protected:
    PLCEleListTest() : m_sink(&m_boxes), m_list(m_dir.filePath("plcele.txt").toStdString()) {
        // The directory has no plcele.txt, so building m_list has already reported a missing file.
        // Clearing lets tests count from zero.
        m_boxes.Clear();
        static const int page = 0;
        m_list.InitPanel(&page, 80, 30, 23, 8, 30000, 0, 0);
    }
    std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    // Members are built in this order: the directory gives m_list its path, and the sink must be
    // in place before m_list reports the missing file.
    QTemporaryDir m_dir;
    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_sink;
    CPLCEleList m_list;
};

TEST_F(PLCEleListTest, TemplatesByGroupWithTheirItems) {
    struct Case {
        const char* what;
        std::string text;
        size_t groups;
    };
    // The fields are column, row position, column position, text, editable flag, code and content
    // unit. The second line thus gives column 2, T, C, SUB, editable, 1001 and 2.
    const std::string six = "1#T#L#EMPTY#FALSE#1000#2\n2#T#C#SUB#TRUE#1001#2\n3#T#R#EMPTY#FALSE#1002#2\n"
                            "1#M#L#EMPTY#FALSE#1003#2\n2#M#C#END1#FALSE#1004#2\n3#M#R#EMPTY#FALSE#1005#2\n";
    std::string many;
    // All 64 item lines are supplied, so the 8 x 8 group fails for its size against the 56 window
    // cells and not for missing lines.
    for (int i = 0; i < 64; ++i) many += "1#T#L#EMPTY#FALSE#1000#2\n";
    // A group header is id, rows and columns, followed by rows times columns item lines. Group 9
    // promises two items but the file has one, so it is dropped while the complete group 7 before
    // it stays.
    const Case cases[] = {
        {"title and remarks only", "ladder elements\n* remark\n*\n", 0},
        {"one group of 2 x 3", "title\n* END1\n7#2#3\n" + six, 1},
        {"a header that is not three numbers", "title\n7#2\n8#x#3\n" + six, 0},
        {"a group the file ends inside", "title\n7#2#3\n" + six + "9#1#2\n1#T#L#A#FALSE#5#1\n", 1},
        {"more cells than the window", "title\n7#8#8\n" + many, 0},
    };
    for (const Case& c : cases) {
        // The same list is parsed again each time, so these counts also show that a parse replaces
        // the earlier groups.
        m_list.ParseElementGroups(c.text);
        EXPECT_EQ(m_list.Groups().size(), c.groups) << c.what;
    }
    m_list.ParseElementGroups("title\r\n7#2#3\r\n" + six);
    ASSERT_EQ(m_list.Groups().size(), 1u);
    const auto& g = m_list.Groups()[0];
    EXPECT_EQ(g.id, 7);
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g.columns, 3);
    ASSERT_EQ(g.items.size(), 6u);
    // Items are stored row by row: index 1 is the top middle cell and index 5 the bottom right.
    EXPECT_EQ(g.items[1].textinfo, "SUB");
    EXPECT_EQ(g.items[1].isedit, 1);
    EXPECT_EQ(g.items[5].lcrpos, "R");  // the line end is not part of it

    const CPLCEleList::TemplateItem item = CPLCEleList::ParseTemplateItem("3#T#L#EMPTY#FALSE#1000#2");
    EXPECT_EQ(item.colindex, 3);
    EXPECT_EQ(item.tmrpos, "T");
    EXPECT_EQ(item.lcrpos, "L");
    // The word EMPTY stands for no text and is not stored as such.
    EXPECT_EQ(item.textinfo, "");
    EXPECT_EQ(item.isedit, 0);
    EXPECT_EQ(item.code, 1000);
    EXPECT_EQ(item.contentunit, 2);
}

TEST_F(PLCEleListTest, AMissingTemplateFileIsTold) {
    EXPECT_TRUE(m_list.Groups().empty());
    CPLCEleList other(Path("none.txt"));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, Path("none.txt") + "\xB2\xBB\xB4\xE6\xD4\xDA!");
}

TEST_F(PLCEleListTest, APanelWithoutAPageIsRefused) {
    m_boxes.Clear();
    EXPECT_FALSE(m_list.InitPanel(nullptr, 80, 30, 23, 8, 30000, 0, 0));
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
    // The refused call leaves the panel that the fixture set up: 100 rows of 8 in the sheet and 7
    // rows of 8 in the window.
    EXPECT_EQ(m_list.SheetCells().size(), 800u);
    EXPECT_EQ(m_list.WindowCells().size(), 56u);
    // Cell 9 is in the second row, one cell height of 23 down; cell 15 ends that row.
    EXPECT_EQ(m_list.WindowCells()[9].y, 23);
    EXPECT_EQ(m_list.WindowCells()[15].positionFlag, 2);
    EXPECT_EQ(m_list.PaletteEntries()[4].code, 1);
    EXPECT_EQ(m_list.FindPaletteCode(2), 2);
    EXPECT_EQ(m_list.FindPaletteCode(7), 1);
}

TEST_F(PLCEleListTest, AProjectLoadsAsItWasSaved) {
    m_list.ClearAll();
    ASSERT_TRUE(m_list.SaveProjectFile(Path("empty.plc")));
    CIniFile empty(Path("empty.plc"));
    ASSERT_TRUE(empty.ReadFile());
    // Empty cells get no section, which keeps the file short and matters on loading, where a cell
    // without a section is left alone.
    EXPECT_EQ(empty.GetNumKeys(), 1);  // only "count"
    EXPECT_EQ(empty.GetValueI("count", "acount"), 56);

    // Index 61 is row 7, column 5, just below the 56 window cells, so saving must cover the sheet
    // and not only the window.
    CPLCEleImage& cell = m_list.SheetCells()[61];
    cell.owner = 12;
    cell.placedCode = 7;
    cell.cellNumber = 61;
    cell.isedit = 1;
    cell.selected = 1;
    // The values follow the declaration order of the record's fields. The six leading numbers all
    // differ, so two fields swapped on saving or loading show up below.
    cell.record = {1, 3, 2, 4, 5, 7, "X0010.1", 1001, "C", "T"};
    m_list.SheetCells()[3].record.code = 1000;
    ASSERT_TRUE(m_list.SaveProjectFile(Path("3.plc")));
    CIniFile saved(Path("3.plc"));
    ASSERT_TRUE(saved.ReadFile());
    EXPECT_EQ(saved.GetValue("ELE#61", "iscurselet"), "true");
    EXPECT_EQ(saved.GetKeyName(saved.FindKey("ELE#61"), 0), "belong");

    // A second list starts without these cells, so what is read back can only come from the file.
    CPLCEleList loaded(Path("plcele.txt"));
    static const int page = 0;
    loaded.InitPanel(&page, 80, 30, 23, 8, 30000, 0, 0);
    // Cell 100 has no section in the file. Loading lays the sections over the sheet and does not
    // empty it first.
    loaded.SheetCells()[100].record.textinfo = "kept";
    ASSERT_TRUE(loaded.LoadProjectFile(Path("3.plc")));
    const CPLCEleImage& back = loaded.SheetCells()[61];
    EXPECT_EQ(back.owner, 12);
    EXPECT_EQ(back.placedCode, 7);
    EXPECT_EQ(back.cellNumber, 61);
    EXPECT_EQ(back.isedit, 1);
    // The selection was 1 when saved but does not come back; record.currentElement does.
    EXPECT_EQ(back.selected, 0);
    EXPECT_EQ(back.record.currentElement, 1);
    EXPECT_EQ(back.record.linkMarks, 3);
    EXPECT_EQ(back.record.contentunit, 2);
    EXPECT_EQ(back.record.lastElementType, 4);
    EXPECT_EQ(back.record.colindex, 5);
    EXPECT_EQ(back.record.rowindex, 7);
    EXPECT_EQ(back.record.textinfo, "X0010.1");
    EXPECT_EQ(back.record.code, 1001);
    EXPECT_EQ(back.record.lcrpos, "C");
    EXPECT_EQ(back.record.tmrpos, "T");
    EXPECT_EQ(loaded.SheetCells()[100].record.textinfo, "kept");  // no section: left as it was
    EXPECT_EQ(loaded.WindowCells()[3].record.code, 1000);       // the window shows the sheet's top
    EXPECT_FALSE(loaded.LoadProjectFile(Path("none.plc")));
    // A load that fails leaves the sheet as it was.
    EXPECT_EQ(loaded.SheetCells()[61].record.code, 1001);

    // A flag stored as 1 reads as set; texts are held to 511 bytes.
    std::ofstream(Path("4.plc"), std::ios::binary) << "[ELE#2]\r\niscurselet=1\r\ndir=5\r\ntextinfo=" << std::string(800, 't') << "\r\n";
    // This file has no count section and still loads.
    ASSERT_TRUE(loaded.LoadProjectFile(Path("4.plc")));
    EXPECT_EQ(loaded.SheetCells()[2].record.currentElement, 1);
    EXPECT_EQ(loaded.SheetCells()[2].record.textinfo.size(), CPLCEleList::kMaxText);
}

}  // namespace

namespace {

TEST(PLCEleListData, TheShippedTemplatesAreFunctionBoxesOfTwoByThree) {
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink sink(&boxes);
    CPLCEleList list(KT_SOURCE_DIR "/data/bin/fanuc0im/plcele.txt");
    EXPECT_TRUE(boxes.Shown().empty());
    // Must stop the test if it fails, since the first group is indexed below.
    ASSERT_GE(list.Groups().size(), 4u);
    for (const auto& g : list.Groups()) {
        EXPECT_EQ(g.rows, 2) << g.id;
        EXPECT_EQ(g.columns, 3) << g.id;
        EXPECT_EQ(g.items[0].lcrpos, "L");
        EXPECT_EQ(g.items[5].tmrpos, "M");
        EXPECT_EQ(g.items[5].lcrpos, "R");
    }
    EXPECT_EQ(list.Groups()[0].items[1].textinfo, "END1");
}

}  // namespace

namespace {

// A sheet with the shipped templates, for tests that place real groups by their id.
class PLCEleSheetTest : public ::testing::Test {
protected:
    PLCEleSheetTest() : m_sink(&m_boxes), m_list(KT_SOURCE_DIR "/data/bin/fanuc0im/plcele.txt") {
        static const int page = 0;
        m_list.InitPanel(&page, 80, 30, 23, 8, 30000, 0, 0);
    }
    // Takes an index into the sheet, not the window; the two agree only while TopRow is 0.
    int Code(int sheetIndex) { return m_list.SheetCells()[size_t(sheetIndex)].record.code; }

    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_sink;
    CPLCEleList m_list;
};

TEST_F(PLCEleSheetTest, GroupsArePlacedWhereTheyFitAndDeletedWhole) {
    // Starting at column 6, a width of three would need column 8, one past the last.
    m_list.cursorIndex = 6;  // column 6: three columns do not fit
    m_list.PlaceElement(0, 3, 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "\xC3\xBB\xD3\xD0\xD7\xE3\xB9\xBB\xBF\xD5\xBC\xE4\xB7\xC5\xD6\xC3\xBF\xD8\xBC\xFE!");
    EXPECT_EQ(m_list.elementCode, 1100);
    // The refusal comes before anything is written, so no part of the group is left behind.
    EXPECT_EQ(Code(6), 0);
    m_list.cursorIndex = 2;
    m_list.PlaceElement(0, 3, 0);  // TMR
    // Two rows of three from cell 2: 2 to 4, and the same columns eight cells further on.
    for (int i : {2, 3, 4, 10, 11, 12}) EXPECT_NE(Code(i), 0) << i;
    EXPECT_EQ(m_list.SheetCells()[3].record.textinfo, "TMR");
    EXPECT_EQ(m_list.SheetCells()[12].record.lcrpos, "R");
    // Cells of a group remember its id, and deletion uses it to find the group's size.
    EXPECT_EQ(m_list.SheetCells()[12].placedCode, 3);
    EXPECT_EQ(m_list.WindowCells()[11].record.code, Code(11));
    // A group in the last window row scrolls the window until both rows fit.
    m_list.cursorIndex = 48;
    // Cell 48 begins the last of the seven window rows. The second row of the group needs sheet
    // row 7, so the window moves down by one; cell 58 is the group's bottom right.
    m_list.PlaceElement(0, 1, 0);
    EXPECT_EQ(m_list.TopRow(), 1);
    EXPECT_NE(Code(48), 0);
    EXPECT_NE(Code(58), 0);
    // Deleting from the group's middle cell clears its rows from the cell to the left; the group
    // is found by its id wherever it stands in the list.
    m_list.ParseElementGroups("title\n3#2#3\n" + std::string(6, '\n'));
    // Group 3 is now the first and only entry, so a lookup by position in the list would miss it.
    // Six blank lines still count as its six items.
    ASSERT_EQ(m_list.Groups().size(), 1u);
    // Back to top row 0, so that cursor 3 means sheet cell 3 again.
    m_list.ScrollUp();
    m_list.cursorIndex = 3;
    m_list.DeleteElement();
    for (int i : {2, 3, 4, 5, 10, 11, 12}) EXPECT_EQ(Code(i), 0) << i;
    EXPECT_NE(Code(48), 0);
    // A cell that holds a code ends the placement.
    m_list.LoadElementGroups(KT_SOURCE_DIR "/data/bin/fanuc0im/plcele.txt");
    m_list.cursorIndex = 20;
    m_list.PlaceElement(0, 1001, 0);
    m_list.cursorIndex = 19;
    m_list.PlaceElement(0, 3, 0);
    // Cells are written one after another without undoing: 19 is filled, the contact at 20 stops
    // the placement, and 21 and the lower row stay empty.
    EXPECT_NE(Code(19), 0);
    EXPECT_EQ(Code(20), 1001);
    EXPECT_EQ(Code(21), 0);
    EXPECT_EQ(Code(27), 0);
}

TEST_F(PLCEleSheetTest, TextsRowsAndScrolling) {
    m_list.keyInText = "X0001.0";
    m_list.cursorIndex = 9;
    m_list.PlaceElement(0, 1001, 0);  // a contact
    // The text is taken from keyInText; the code of the cell stays as it was.
    m_list.SetCellText(9, 1001);
    EXPECT_EQ(m_list.SheetCells()[9].record.textinfo, "X0001.0");
    EXPECT_EQ(Code(9), 1001);
    m_list.cursorIndex = 0;
    m_list.InsertRow();  // the contact moves a row down
    // A row is eight cells, so the contact goes from 9 to 17 and the sheet grows from 800 to 808.
    EXPECT_EQ(Code(17), 1001);
    EXPECT_EQ(Code(9), 0);
    EXPECT_EQ(m_list.SheetCells().size(), 808u);
    EXPECT_EQ(m_list.WindowCells()[17].record.textinfo, "X0001.0");
    m_list.DeleteRow();
    EXPECT_EQ(Code(9), 1001);
    EXPECT_EQ(m_list.SheetCells().size(), 800u);
    // Up from the top row keeps the sheet's first row in view; down past the bottom scrolls.
    m_list.CursorUp();
    EXPECT_EQ(m_list.TopRow(), 0);
    EXPECT_EQ(m_list.cursorIndex, 0);
    for (int i = 0; i < 7; ++i) m_list.CursorDown();
    // Six steps reach the last window row at index 48. The seventh scrolls instead, giving sheet
    // index 8 + 48 = 56.
    EXPECT_EQ(m_list.cursorIndex, 48);
    EXPECT_EQ(m_list.TopRow(), 1);
    EXPECT_EQ(m_list.absoluteIndex, 56);
    // At the end of the sheet it grows before it scrolls on.
    for (int i = 0; i < 100; ++i) m_list.ScrollDown();
    EXPECT_GT(m_list.SheetCells().size(), 800u);
    // The window must end inside the sheet. With 800 cells the highest top row is 93, so 100 more
    // steps cannot succeed without adding rows.
    EXPECT_LE(size_t(m_list.TopRow() * 8 + 56), m_list.SheetCells().size());
}

}  // namespace

namespace {

TEST(PLCEleListData, TheShippedProjectLoads) {
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink sink(&boxes);
    CPLCEleList sheet(KT_SOURCE_DIR "/data/bin/fanuc0im/plcele.txt");
    static const int page = 0;
    sheet.InitPanel(&page, 80, 30, 23, 8, 30000, 0, 0);
    ASSERT_TRUE(sheet.LoadProjectFile(KT_DIST_DIR "/bin/fanuc0im/PLC_PROJECT/test.plc"));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(sheet.SheetCells()[0].record.code, 1001);
    EXPECT_EQ(sheet.SheetCells()[0].record.textinfo, "X0008.4");
    EXPECT_EQ(sheet.SheetCells()[7].record.code, 1003);
    EXPECT_EQ(sheet.SheetCells()[18].record.textinfo, "TMR");
    // The TMR text sits in the top middle cell, 18, so the group covers 17 to 19 and 25 to 27, and
    // cell 27 is its bottom right.
    EXPECT_EQ(sheet.SheetCells()[27].placedCode, 3);
    // Window cell 23 equals sheet cell 23 here because the view starts at the top row.
    EXPECT_EQ(sheet.WindowCells()[23].record.textinfo, "R0100.0");
}

}  // namespace
