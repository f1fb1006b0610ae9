// The functional instructions of the ladder screens from SelectEle.ini.
#include "controllers/fanuc0i/ladder/FunctionElementList.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(FunctionElementList, NamesTheirFirstWordNumbersAndBounds) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("SelectEle.ini").toStdString();
    // The count is 3 although four sections follow, so CTR in ELE3 must not be read. The other
    // names cover a plain word, leading blanks with several words, and 700 characters against the
    // length limit.
    std::ofstream(path, std::ios::binary) << "[count]\r\nacount=3\r\n[ELE0]\r\nNAME=END1\r\nINDEX=1\r\n"
                                             "[ELE1]\r\nNAME=  TMR timer box\r\nINDEX=3\r\n[ELE2]\r\nNAME=" +
                                                 std::string(700, 'N') + "\r\n[ELE3]\r\nNAME=CTR\r\nINDEX=5\r\n";
    ladder::CFunctionElementList list;
    ASSERT_TRUE(list.Load(path));
    ASSERT_EQ(list.Entries().size(), 3u);
    EXPECT_EQ(list.Entries()[0].name, "END1");
    EXPECT_EQ(list.Entries()[0].number, 1);
    EXPECT_EQ(list.Entries()[1].name, "TMR");
    EXPECT_EQ(list.Entries()[1].number, 3);
    EXPECT_EQ(list.Entries()[2].name.size(), ladder::CFunctionElementList::kMaxName);
    EXPECT_EQ(list.Entries()[2].number, 0);  // no INDEX
    EXPECT_FALSE(list.Load(dir.filePath("none.ini").toStdString()));
    EXPECT_EQ(list.Entries().size(), 3u);  // kept
    // The file holds a huge count and no entries. The list still loads and is cut to kMaxEntries,
    // so its size is bounded by the constant and not by the file.
    std::ofstream(path, std::ios::binary) << "[count]\nacount=2000000000\n";
    ASSERT_TRUE(list.Load(path));
    EXPECT_EQ(list.Entries().size(), size_t(ladder::CFunctionElementList::kMaxEntries));
}

TEST(FunctionElementList, TheShippedListFitsTheLadderScreensList) {
    ladder::CFunctionElementList list;
    // Reads the data file from the source tree, so adding or removing an instruction there means
    // changing the 60 below.
    ASSERT_TRUE(list.Load(KT_SOURCE_DIR "/data/bin/fanuc0im/SelectEle.ini"));
    ASSERT_EQ(list.Entries().size(), 60u);
    EXPECT_EQ(list.Entries()[0].name, "END1");
    EXPECT_EQ(list.Entries()[0].number, 1);
}

}  // namespace
