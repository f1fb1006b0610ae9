// The shared library's INI class, seen through the library's exports only.
#include "sharedlib/core/IniFile.h"
#include "common/tests/IniSharedTests.h"

#include <gtest/gtest.h>

namespace kt_test {
namespace {

using namespace std::string_literals;

struct LibraryIni {
    using Ini = lumo::CIniFile;
    static constexpr int kMissingInt = -1;
    static constexpr bool kWriteReports = false;
    static bool Write(Ini& ini) {
        ini.WriteFile();
        return true;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Library, IniShared, LibraryIni);

std::string Record(const std::string& line) { return U32(uint32_t(line.size())) + line; }

TEST(LumoIniFile, NoMarkTurnsMarksIntoCrLfAndLineFeeds) {
    struct Case {
        std::string value, text;
    };
    const Case cases[] = {
        {"one\\ntwo", "one\ntwo"},
        {"one\\r\\ntwo", "one\r\ntwo"},
        {"\\r\\n\\n\\r", "\r\n\n\\r"},
        {"c:\\temp\\x \\t", "c:\\temp\\x \\t"},
        {"", ""},
    };
    lumo::CIniFile ini;
    for (const Case& c : cases) {
        ini.SetValue("S", "k", c.value);
        EXPECT_EQ(ini.GetValueNoMark("S", "k"), c.text) << c.value;
    }
}

TEST(LumoIniFile, ColourWithAFoundFlag) {
    lumo::CIniFile ini;
    ini.SetValue("S", "c", "255 128 0");
    bool found = false;
    EXPECT_EQ(ini.GetValueRGB("S", "c", found), 0x000080FFu);
    EXPECT_TRUE(found);
    ini.SetLang(1);
    EXPECT_EQ(ini.GetValueRGB("S", "none", found), 0u);
    EXPECT_FALSE(found);
    EXPECT_EQ(ini.GetErrorText(), kEnValue);
    found = true;
    EXPECT_EQ(ini.GetValueRGB("T", "c", found), 0u);
    EXPECT_FALSE(found);
    EXPECT_EQ(ini.GetErrorText(), kEnKey);
}

class LumoRecords : public ::testing::Test {
protected:
    TempDir dir;
};

// Any path ending in ".dat" is kept as records: the lines of the text form without empty lines.
TEST_F(LumoRecords, WritesAndReadsTheRecordForm) {
    lumo::CIniFile ini;
    ini.SetValue("A", "x", "1");
    ini.SetValue("A", "\xd6\xd0", "\xce\xc4");
    ini.SetValue("E", "gone", "1");
    ini.DeleteValue("E", "gone");
    ini.SetValue("", "", "v");
    ini.SetPath(dir.File("data.DAT"));
    ini.WriteFile();
    const std::string records = Record("[A]") + Record("x=1") + Record("\xd6\xd0=\xce\xc4") + Record("[]") + Record("=v");
    EXPECT_EQ(ReadBytes(dir.File("data.dat")), records);
    EXPECT_FALSE(std::filesystem::exists(dir.File("data.DAT")));

    for (const char* name : {"data.dat", "DATA.Dat"}) {
        lumo::CIniFile back(dir.File(name));
        ASSERT_TRUE(back.ReadFile()) << name;
        EXPECT_EQ(Dump(back), "[A]<x>=<1><\xd6\xd0>=<\xce\xc4>[]<>=<v>") << name;
    }

    // Other names keep the text form.
    ini.SetPath(dir.File("data.dat.ini"));
    ini.WriteFile();
    EXPECT_EQ(ReadBytes(dir.File("data.dat.ini")), "[A]\r\nx=1\r\n\xd6\xd0=\xce\xc4\r\n\r\n[]\r\n=v\r\n\r\n");
}

TEST_F(LumoRecords, ReadsRecordsLikeTextLines) {
    struct Case {
        const char* what;
        std::string data;
        std::string content;
    };
    const std::string a1021(1021, 'a');
    const Case cases[] = {
        {"trimmed, comments skipped, merged", Record("[S]") + Record(" a=1 \r\n") + Record(";c=2") + Record(" \t") +
                                                  Record("b") + Record("[S]") + Record("a=3"),
         "[S]<a>=<3><>=<>"},
        {"a record of length 0 ends the data", Record("[S]") + Record("a=1") + U32(0) + Record("b=2"), "[S]<a>=<1>"},
        {"a long record keeps 1023 bytes", Record("[S]") + Record("k=" + a1021 + "zzz") + Record("n=1"),
         "[S]<k>=<" + a1021 + "><n>=<1>"},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) {
        WriteBytes(dir.File("in.dat"), c.data);
        lumo::CIniFile ini(dir.File("in.dat"));
        EXPECT_TRUE(ini.ReadFile()) << c.what;
        EXPECT_EQ(Dump(ini), c.content) << c.what;
    }
}

// Damaged records are refused whole, as a file that cannot be opened.
TEST_F(LumoRecords, RefusesDamagedRecords) {
    struct Case {
        const char* what;
        std::string data;
    };
    const std::string good = Record("[S]") + Record("a=1");
    const Case cases[] = {
        {"a count cut short", good + "\x03\x00"},
        {"a record past the end", good + U32(10) + "b=2"},
        {"a negative count", good + U32(0xFFFFFFFF) + "b=2"},
        {"a count claiming gigabytes", good + U32(0x7FFFFFF0) + "b=2"},
        {"a zero byte in a record", good + Record("b=\0"s)},
    };
    for (const Case& c : cases) {
        WriteBytes(dir.File("bad.dat"), c.data);
        lumo::CIniFile ini(dir.File("bad.dat"));
        ini.SetValue("Old", "o", "1");
        EXPECT_FALSE(ini.ReadFile()) << c.what;
        EXPECT_EQ(Dump(ini), "[Old]<o>=<1>") << c.what;
        EXPECT_EQ(ini.GetErrorText(), kCannotOpen) << c.what;
    }
}

TEST_F(LumoRecords, AFailedRecordWriteLeavesTheFolder) {
    std::filesystem::create_directories(dir.File("folder.dat/inside"));
    lumo::CIniFile ini(dir.File("folder.dat"));
    ini.SetValue("S", "a", "1");
    ini.WriteFile();
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.dat/inside")));
}

}  // namespace
}  // namespace kt_test
