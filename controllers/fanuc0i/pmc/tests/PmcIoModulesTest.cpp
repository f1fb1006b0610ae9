// The PMC I/O module assignments: records of the file, pages of nine, INPUT and SEARCH.
#include "controllers/fanuc0i/pmc/PmcIoModules.h"

#include <gtest/gtest.h>

#include <string>

using fanuc0i::CPmcIoModules;

namespace {

// The ends are not included, so xEnd is the number of X records and also the index of Y000.
std::string Blocks(int xEnd, int yEnd) {
    return "title\r\n1\r\nX\r\n0-" + std::to_string(xEnd) + "\r\n-\r\n2\r\nY\r\n0-" + std::to_string(yEnd) + "\r\n-\r\n";
}

TEST(PmcIoModules, RecordsOfTheBlocks) {
    CPmcIoModules m;
    // 4 X and 12 Y records make the 16; "5-5" is empty and "7" has no end, so R and F add none.
    m.ParseModules(Blocks(4, 12) + "3\r\nR\r\n5-5\r\n-\r\n4\r\nF\r\n7\r\n");
    ASSERT_EQ(m.Records().size(), 16u);
    EXPECT_EQ(m.Records()[0].text1, "X000");
    EXPECT_EQ(m.Records()[3].text1, "X003");
    EXPECT_EQ(m.Records()[4].text1, "Y000");
    // Y008 follows the 4 X records and Y000 to Y007, hence index 12. It is assigned by the parser,
    // while Y001 below shows blanks.
    const auto y8 = CPmcIoModules::CellTexts(m.Records()[12]);
    EXPECT_EQ(y8, (std::array<std::string, 5>{"Y008", "0", "0", "1", "OC02I"}));
    EXPECT_EQ(CPmcIoModules::CellTexts(m.Records()[5]), (std::array<std::string, 5>{"Y001", " ", " ", " ", " "}));
    fanuc0i::PmcIoRecord slotOnly;
    slotOnly.text1 = "X050";
    slotOnly.value1 = 1;
    slotOnly.value3 = 4;
    EXPECT_EQ(CPmcIoModules::CellTexts(slotOnly)[3], " ");  // no base: no slot shown
    // Two billion addresses are asked for and the list stops at kMaxRecords.
    m.ParseModules("title\nhuge\nX\n0-2000000000\n-\n");
    EXPECT_EQ(m.Records().size(), size_t(CPmcIoModules::kMaxRecords));
}

TEST(PmcIoModules, PagesOfNineWithAReachableLastPart) {
    struct Case {
        int records, pageCount, lastRows;  // rows of page pageCount + 1, the title row included
    };
    // 27 records fill three pages exactly, so page 4 has no rows, not even the title. 28 leave one
    // record for page 4, which with the title makes two rows.
    for (const Case c : {Case{27, 3, 0}, Case{28, 3, 2}}) {
        CPmcIoModules m;
        m.ParseModules("t\n1\nX\n0-" + std::to_string(c.records) + "\n-\n");
        m.Start();
        EXPECT_EQ(m.PageCount(), c.pageCount) << c.records;
        // Ten presses are more than either case has pages, so the page must stop by itself at
        // pageCount + 1.
        for (int i = 0; i < 10; ++i) m.OnPageDown();
        EXPECT_EQ(m.Page(), c.pageCount + 1) << c.records;
        EXPECT_EQ(m.PageRows().size(), size_t(c.lastRows)) << c.records;
    }
    CPmcIoModules m;
    // 128 X records come first, so Y000 is record 128 and Start opens page 15.
    m.ParseModules(Blocks(128, 128));
    m.Start();
    EXPECT_EQ(m.Page(), 128 / 9 + 1);  // the page of Y000
    m.MoveRowUp();                     // row 1: row 9 of the page before
    EXPECT_EQ(m.CursorRow(), 9);
    EXPECT_EQ(m.Page(), 128 / 9);
    m.MoveRowDown();
    EXPECT_EQ(m.CursorRow(), 1);
    EXPECT_EQ(m.Page(), 128 / 9 + 1);
}

TEST(PmcIoModules, InputSetsTheCursorRowsRecordAndSearchFindsItsPage) {
    CPmcIoModules m;
    m.ParseModules(Blocks(128, 128));
    m.Start();
    // No number after the letter counts as 0 and finds X000.
    m.OnSearch("X");
    EXPECT_EQ(m.Page(), 1);
    m.OnSearch("Y8");
    const int y8 = m.FindRecord("Y008");
    // Y008 is record 128 + 8 = 136, which is on page 136 / 9 + 1 = 16.
    EXPECT_EQ(m.Page(), y8 / 9 + 1);
    m.OnSearch("X10");
    EXPECT_EQ(m.Page(), 2);
    // The searches left the cursor on row 1 from Start, so one step down is enough.
    m.MoveRowDown();  // row 2 of page 2: X010
    // Only two points, so the input is refused and the record stays unassigned.
    EXPECT_FALSE(m.OnInputModule("0.0.2"));
    EXPECT_TRUE(m.OnInputModule("0.0.2.OC02I"));
    const auto& x10 = m.Records()[10];
    EXPECT_EQ(x10.text1, "X010");
    EXPECT_EQ(CPmcIoModules::CellTexts(x10), (std::array<std::string, 5>{"X010", "0", "0", "2", "OC02I"}));
    // Q005 is in no block, so the search falls back to page 1.
    m.OnSearch("Q5");
    EXPECT_EQ(m.Page(), 1);
}

TEST(PmcIoModules, TheShippedModulesListXAndY) {
    CPmcIoModules m;
    // Reads the data file from the source tree, so the counts here must follow any change to that
    // file.
    ASSERT_TRUE(m.LoadModules(KT_SOURCE_DIR "/data/bin/fanuc0im/pmc_param/pmc_io.ini"));
    ASSERT_EQ(m.Records().size(), 256u);
    EXPECT_EQ(m.Records()[m.FindRecord("Y008")].text2, "OC02I");
    // The failed load must also drop the 256 records read before it.
    EXPECT_FALSE(m.LoadModules(KT_SOURCE_DIR "/data/bin/fanuc0im/pmc_param/none.ini"));
    EXPECT_TRUE(m.Records().empty());
}

}  // namespace
