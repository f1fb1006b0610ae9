// The PMC signal table: its file, the ranges it refuses, and bit access by address.
#include "controllers/fanuc0i/pmc/PlcSignalTable.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using fanuc0i::CPlcSignalTable;

namespace {

TEST(PlcSignalTable, BitsByLetterByteAndBit) {
    CPlcSignalTable t;
    // Three blocks after the title: X 0-127, X 1000-1011 and Y 0-127. Two ranges share a letter,
    // so a lookup has to check the bytes as well.
    t.ParseSignalTable("PMC addresses\r\nin\r\nX\r\n0-127\r\n-\r\nextra\r\nX\r\n1000-1011\r\n-\r\nout\r\nY\r\n0-127\r\n-\r\n");
    ASSERT_EQ(t.Ranges().size(), 3u);
    EXPECT_TRUE(t.SetSignal("x", 1005, 3, 1));  // the second X range; the letter without case
    EXPECT_EQ(t.GetSignal("X", 1005, 3), 1);
    // Byte 1005 is entry 1005 - 1000 = 5 of the second range, and bit 3 is 0x08.
    EXPECT_EQ(t.Ranges()[1].values[5], 0x08);
    // The last byte and highest bit of the first range, both still inside.
    EXPECT_TRUE(t.SetSignal("X", 127, 7, 1));
    EXPECT_EQ(t.Ranges()[0].values[127], 0x80);
    // In turn: two bytes in the gap between the X ranges, bits just above and below 0-7, a letter
    // text of two characters and of none, and a letter without a range.
    for (auto [letter, byte, bit] : {std::tuple{"X", 500, 0}, {"X", 128, 0}, {"X", 4, 8}, {"X", 4, -1}, {"XX", 4, 0}, {"", 4, 0}, {"G", 4, 0}}) {
        EXPECT_FALSE(t.SetSignal(letter, byte, bit, 1)) << letter << byte << "." << bit;
        EXPECT_EQ(t.GetSignal(letter, byte, bit), 0) << letter << byte << "." << bit;
    }
    EXPECT_TRUE(t.SetSignal("X", 1005, 3, 0));
    EXPECT_EQ(t.GetSignal("X", 1005, 3), 0);
    // Setting bits leaves the symbols blank: 128 bytes of 8 symbols with 5 characters each.
    EXPECT_EQ(t.Ranges()[0].symbols, std::string(128 * 40, ' '));
    EXPECT_EQ(t.Ranges()[0].comments.size(), 128u * 6);
}

TEST(PlcSignalTable, ABadBlockIsSkippedAndTheRestRead) {
    // 300 characters are well under kMaxLine, so this name line is kept and its block G is read
    // normally.
    const std::string longLine(300, 'x');
    CPlcSignalTable t;
    // A reversed range, then a block whose name line is 300 characters long, then a range far
    // too large, then a block cut after its range line.
    t.ParseSignalTable("title\nback\nR\n9-2\n-\n" + longLine + "\nG\n0-255\n-\nhuge\nF\n0-2000000000\n-\nlast\nY\n3-4\n");
    // R counts 2 - 9 + 1 = -6 bytes and F 2000000001, so both are refused; G and Y remain.
    ASSERT_EQ(t.Ranges().size(), 2u);
    EXPECT_EQ(t.Ranges()[0].letter, 'G');
    EXPECT_EQ(t.Ranges()[0].values.size(), 256u);
    EXPECT_EQ(t.Ranges()[1].letter, 'Y');
    EXPECT_EQ(t.Ranges()[1].first, 3);
    EXPECT_FALSE(t.SetSignal("R", 5, 0, 1));
}

TEST(PlcSignalTable, ALineBeyondTheBoundIsSkippedWhole) {
    CPlcSignalTable t;
    t.ParseSignalTable("title\n" + std::string(5000, 'n') + "\nname\nX\n0-7\n-\n");
    ASSERT_EQ(t.Ranges().size(), 1u);
    // With the 5000-character line gone, "name" becomes the block's first line. Had it been kept,
    // "name" would stand in the letter's place and the range would be called n.
    EXPECT_EQ(t.Ranges()[0].letter, 'X');
}

TEST(PlcSignalTable, AtMostTheBoundOfRanges) {
    std::string text = "title\n";
    // 300 valid ranges of one byte each, so only the bound of 256 can stop the table from growing.
    for (int i = 0; i < 300; ++i) text += "n\nR\n" + std::to_string(i) + "-" + std::to_string(i) + "\n-\n";
    CPlcSignalTable t;
    t.ParseSignalTable(text);
    EXPECT_EQ(t.Ranges().size(), size_t(CPlcSignalTable::kMaxRanges));
}

TEST(PlcSignalTable, AMissingFileLeavesTheTableEmptyAndWritesCallTheCellHook) {
    CPlcSignalTable t;
    // Filled first, so that the empty table below shows that a failed load clears old ranges.
    t.ParseSignalTable("t\nn\nX\n0-1\n-\n");
    EXPECT_FALSE(t.LoadSignalTable("/nonexistent/pmc_status_addr.ini"));
    EXPECT_TRUE(t.Ranges().empty());
    t.ParseSignalTable("t\nn\nG\n0-9\n-\n");
    std::string cells;
    t.SetRefreshSignalCell([&](char letter, int byte, int bit) { cells += letter + std::to_string(byte) + "." + std::to_string(bit) + " "; });
    t.SetSignal("g", 8, 4, 1);
    t.SetSignal("G", 80, 4, 1);
    // The write to "g" is reported with the table's letter G; byte 80 lies outside 0-9, so that
    // write never reaches the hook.
    EXPECT_EQ(cells, "G8.4 ");
}

}  // namespace
