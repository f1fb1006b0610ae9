#include "controllers/hnc21t/core/HncBackupList.h"

#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"

namespace {

class HncBackupListTest : public Hnc21tFixture {};

TEST_F(HncBackupListTest, TheFilesEntriesInOrderAndTheTypedBackups) {
    const std::string path = InData("backfile.ini");
    // FILE2 is missing: it still counts, with empty keys; the count ends the list.
    Write(path, "[GENERAL]\nNUM=3\n[FILE1]\nNAME=para1.bap\nDATA=2024-05-06\nPATH=c:\\bak\nSIZE=512\n"
                "[FILE3]\nNAME=para3.BAP\n[FILE4]\nNAME=beyond\n");
    CHncBackupList list;
    list.Load(path);
    ASSERT_EQ(list.Entries().size(), 3u);
    EXPECT_EQ(list.Entries()[0].name, "para1.bap");
    EXPECT_EQ(list.Entries()[0].data, "2024-05-06");
    EXPECT_EQ(list.Entries()[0].path, "c:\\bak");
    EXPECT_EQ(list.Entries()[0].size, 512);
    EXPECT_EQ(list.Entries()[1].name, "");
    EXPECT_EQ(list.Entries()[1].size, 0);
    EXPECT_EQ(list.Entries()[2].name, "para3.BAP");

    struct Case {
        const char* typed;
        int added;
        const char* name;  // of the last entry afterwards
    } cases[] = {
        {"abc  ", 1, "abc.BAP"},     // trailing blanks cut, ".BAP" added
        {"  x.bap", 1, "  x.bap"},   // leading blanks stay, a ".bap" end is kept
        {"   ", 0, "  x.bap"},       // blanks only
        {"ABC.BAP", 0, "  x.bap"},   // abc.BAP, whatever the case
        {"PARA1.BAP", 0, "  x.bap"}, // the file's entry
        {"abc", 1, "abc.BAP"},       // compared as typed, before ".BAP" is added
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.AddFromInput(c.typed, "2026-12-28"), c.added) << c.typed;
        EXPECT_EQ(list.Entries().back().name, c.name) << c.typed;
    }
    EXPECT_EQ(list.Entries().back().size, 19456);
    EXPECT_EQ(list.Entries().back().data, "2026-12-28");
    EXPECT_EQ(list.Entries().back().path, "");
    EXPECT_EQ(list.Add("d:\\", "abc.bAp", "today", 1), 0);
    EXPECT_EQ(list.Add("d:\\", "new.bap", "today", 1), 1);

    // Written and read back whole; a missing file empties the list.
    ASSERT_TRUE(list.Save(path));
    CHncBackupList again;
    again.Load(path);
    ASSERT_EQ(again.Entries().size(), list.Entries().size());
    EXPECT_EQ(again.Entries()[1].name, "");
    EXPECT_EQ(again.Entries().back().path, "d:\\");
    again.Load(path + ".missing");
    EXPECT_TRUE(again.Entries().empty());
}

// A damaged count names sections the file does not hold: the list stops at the last one present.
TEST_F(HncBackupListTest, AHugeCountMakesNoEmptyRowsBeyondTheFile) {
    const std::string path = InData("backfile.ini");
    Write(path, "[GENERAL]\nNUM=2000000000\n[FILE2]\nNAME=two\n");
    CHncBackupList list;
    list.Load(path);
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Entries()[1].name, "two");
    Write(path, "[GENERAL]\nNUM=-4\n[FILE1]\nNAME=one\n");
    list.Load(path);
    EXPECT_TRUE(list.Entries().empty());
}

}  // namespace
