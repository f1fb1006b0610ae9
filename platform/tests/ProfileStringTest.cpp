#include "platform/ProfileString.h"

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ProfileString : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        ::mkdir((root + "/Lib").c_str(), 0755);
        std::ofstream(root + "/Lib/Lib_U.ini") << "; comment\r\n[Element]\r\nNum = 7 \r\nName1=Switch\r\n"
                                                  "Big=99999999999\r\nNeg=-3x\r\nWord=abc\r\n[other]\r\nNum=1\r\n";
    }
    QTemporaryDir dir;
    std::string root;
};

TEST_F(ProfileString, IgnoresCaseOfFileSectionAndKey) {
    // The data names the system writes in mixed case find the file as it is on disk.
    const std::string path = root + "\\lib\\lib_u.INI";
    EXPECT_EQ(kt::GetPrivateProfileString("ELEMENT", "name1", "-", 261, path), "Switch");
    EXPECT_EQ(kt::GetPrivateProfileString("element", "NAME2", "-", 261, path), "-");
    EXPECT_EQ(kt::GetPrivateProfileString("none", "NAME1", "dflt", 261, root + "/missing.ini"), "dflt");
    EXPECT_EQ(kt::GetPrivateProfileString("ELEMENT", "NAME1", "", 4, path), "Swi");
    EXPECT_EQ(kt::GetPrivateProfileString("ELEMENT", "NAME1", "", 0, path), "");
}

TEST_F(ProfileString, ReadsNumbersAsTheDecimalConversionDoes) {
    const std::string path = root + "/LIB/LIB_U.INI";
    const struct {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"ELEMENT", "NUM", 7},  {"Other", "num", 1},     {"ELEMENT", "NEG", -3},
        {"ELEMENT", "WORD", 0}, {"ELEMENT", "NAME9", 42}, {"ELEMENT", "BIG", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kt::GetPrivateProfileInt(c.section, c.key, 42, path), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(kt::GetPrivateProfileInt("ELEMENT", "NUM", 5, root + "/nothing.ini"), 5);
}

}  // namespace

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ProfileString, WritesCreateFileSectionAndKeyAndKeepTheFilesSpelling) {
    // An existing key keeps its spelling and place; a new key ends its section.
    ASSERT_TRUE(kt::WritePrivateProfileString("element", "num", "8", root + "/lib/lib_u.ini"));
    ASSERT_TRUE(kt::WritePrivateProfileString("ELEMENT", "Fresh", "x", root + "/LIB/LIB_U.INI"));
    EXPECT_EQ(Contents(root + "/Lib/Lib_U.ini"),
              "; comment\r\n[Element]\r\nNum=8\r\nName1=Switch\r\nBig=99999999999\r\nNeg=-3x\r\nWord=abc\r\nFresh=x\r\n"
              "[other]\r\nNum=1\r\n");
    // A missing file and section are made.
    ASSERT_TRUE(kt::WritePrivateProfileString("New", "Key", "v", root + "/made.ini"));
    ASSERT_TRUE(kt::WritePrivateProfileString("new", "KEY2", "w", root + "/made.ini"));
    EXPECT_EQ(Contents(root + "/made.ini"), "[New]\r\nKey=v\r\nKEY2=w\r\n");
    EXPECT_FALSE(kt::WritePrivateProfileString("s", "k", "v", root + "/no/such/folder/f.ini"));
}

}  // namespace

namespace {

TEST_F(ProfileString, AZeroByteEndsTheValueReadAndTheLinesStayWholeWhenWritten) {
    // A damaged file: a value with a zero byte in it, and a line that starts with one.
    const std::string damaged("[S]\r\nA=-0.02\0\0\x1f\r\n\0junk\r\n[T]\r\nB=1\r\n", 34);
    std::ofstream(root + "/damaged.ini", std::ios::binary) << damaged;
    EXPECT_EQ(kt::GetPrivateProfileString("S", "A", "", 128, root + "/damaged.ini"), "-0.02");
    // What is read is written back as read, and nothing else of the file changes.
    ASSERT_TRUE(kt::WritePrivateProfileString("T", "C", "2", root + "/damaged.ini"));
    EXPECT_EQ(Contents(root + "/damaged.ini"), damaged + "C=2\r\n");
    EXPECT_EQ(kt::GetPrivateProfileString("T", "B", "", 128, root + "/damaged.ini"), "1");
}

}  // namespace
