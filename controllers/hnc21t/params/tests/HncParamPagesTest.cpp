/*
 * Checks the rows and paging behind the parameter and PLC pages without building a widget. The
 * first test writes an INI file, reads it back and turns its sections into rows; the others step
 * small state objects through key presses and compare page, row and text. Each test makes its own
 * objects, but within a test the steps build on each other, so their order matters.
 */
#include "controllers/hnc21t/params/HncParamPages.h"

#include "common/IniFile.h"
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"

using namespace hnc21t;

namespace {

class HncParamPagesTest : public Hnc21tFixture {};

TEST_F(HncParamPagesTest, AGroupShowsItsSectionsRowsAndNothingOutsideIt) {
    Write(InData("machine.ini"), "[MACHINE]\nNUM=3\nNAME1=diameter\nVALUE1=1\nNAME2=metric\nVALUE2=1\nNAME3=keep\n"
                                 "[SERVO2]\nNUM=16\nNAME16=gain\nVALUE16=3000\n");
    CIniFile ini(MachineParamPath());
    // The read must succeed before anything else: the checks for empty rows could pass on an
    // unread file too.
    ASSERT_TRUE(ini.ReadFile());
    auto rows = MachineParamRows(ini, 0, 0);
    EXPECT_EQ(rows[0].name, "diameter");
    EXPECT_EQ(rows[2].name, "keep");
    EXPECT_EQ(rows[2].value, "");  // a missing key shows empty
    for (int r = 3; r < kParamRows; ++r) EXPECT_EQ(rows[size_t(r)].name, "") << r;
    EXPECT_EQ(ParamGroupSection(6), "SERVO2");  // servo parameters of axis 2
    EXPECT_EQ(MachineParamRows(ini, 6, 1)[0].value, "3000");  // page 1 starts at parameter 16
    EXPECT_EQ(MachineParamRows(ini, 0, 1)[0].name, "");       // NUM 3 is below 15
    // Only [MACHINE] and [SERVO2] are in the file, so group 3 tests a missing section; all three
    // groups must give empty rows.
    for (int group : {-1, 14, 3}) EXPECT_EQ(MachineParamRows(ini, group, 0)[0].name, "") << group;
}

TEST_F(HncParamPagesTest, TheLoadListsRowsAndMoves) {
    std::vector<tag_hncbackfile> backups;
    // Thirty entries at 13 a page fill pages 0 and 1 and leave four on page 2. Sizes are cut, not
    // rounded: 1000 / 1024 shows as 0K.
    for (int i = 0; i < 30; ++i) backups.push_back({"B" + std::to_string(i), i == 0 ? 19456 : 1000, "2026-12-28", ""});
    ParamLoadList list;
    auto rows = list.Rows(backups);
    EXPECT_EQ(rows[0].size, "19K");
    EXPECT_EQ(rows[1].size, "0K");
    EXPECT_EQ(rows[1].date, "2026-12-28");

    list.MoveSelectionUp();  // row 0 of the first page stays
    EXPECT_EQ(list.SelectedRow(), 0);
    // Twelve moves reach row 12, the thirteenth turns to row 0 of page 1, which is entry 1 * 13 +
    // 0.
    for (int i = 0; i < 13; ++i) list.MoveSelectionDown(int(backups.size()));
    EXPECT_EQ(list.Page(), 1);
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_EQ(list.Rows(backups)[0].name, "B13");
    list.MoveSelectionUp();
    EXPECT_EQ(list.Page(), 0);
    EXPECT_EQ(list.SelectedRow(), 12);

    // The last page holds B26-B29: neither key goes past it.
    list.NextPage(30);
    list.NextPage(30);
    list.NextPage(30);
    EXPECT_EQ(list.Page(), 2);
    EXPECT_EQ(list.Rows(backups)[4].name, "");
    list.PreviousPage();
    EXPECT_EQ(list.Page(), 1);

    // DNC and floppy hide the list, and the list keys do nothing there.
    list.NextMemory();
    list.NextMemory();
    list.NextMemory();
    EXPECT_EQ(list.Memory(), 2);
    EXPECT_FALSE(list.ShowsList());
    // The list still stands on page 1, row 12; if these keys worked here, they would give page 0
    // or row 11.
    list.PreviousPage();
    list.MoveSelectionUp();
    EXPECT_EQ(list.Page(), 1);
    EXPECT_EQ(list.SelectedRow(), 12);
    for (int i = 0; i < 4; ++i) list.PreviousMemory();
    EXPECT_EQ(list.Memory(), 0);
}

TEST_F(HncParamPagesTest, TheIoPagesStopAtTheLastByteAndNeverDivideByNoRows) {
    PlcStatusPaging paging;
    EXPECT_FALSE(paging.PreviousPage());
    EXPECT_EQ(paging.Page(), 0);
    // At 40 rows the pages start at bytes 0, 40, 80 and 120; a fourth step would start at 160, so
    // it returns false.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(paging.NextPage(40));
    EXPECT_FALSE(paging.NextPage(40));  // page 3 shows bytes 120-127
    EXPECT_EQ(paging.Page(), 3);
    EXPECT_TRUE(paging.PreviousPage());
    EXPECT_EQ(paging.Page(), 2);

    PlcStatusPaging early;  // a grid not yet laid out reports no rows
    EXPECT_TRUE(early.NextPage(0));
    EXPECT_EQ(early.RowsPerPage(), 1);
}

TEST_F(HncParamPagesTest, TheRegisterTableCountsBytesByKind) {
    RegisterTable table;
    struct Case {
        int kind, count;
    } cases[] = {{0, 128}, {1, 128}, {2, 256}, {3, 256}, {4, 768}, {5, 100}, {6, 256}, {9, 256}};
    for (const Case& c : cases) {
        table.SetRegister(c.kind, 0);
        EXPECT_EQ(table.Count(), c.count) << c.kind;
    }
    table.SetRegister(5, 0);
    // Page 2 starts at byte 2 * 42 = 84, which leaves 16 of the 100 bytes, in rows 0 to 15.
    table.SetPage(2);
    auto rows = table.Rows([](int kind, int byte) { return kind * 1000 + byte; });
    EXPECT_EQ(rows[0].first, "[84]");
    EXPECT_EQ(rows[0].second, "5084");
    EXPECT_EQ(rows[15].first, "[99]");
    EXPECT_EQ(rows[16].first, "");  // past the hundred bytes of P
}

}  // namespace
