// The binary form and the marked-value copy of the program's INI class.
#include "common/IniFile.h"
#include "common/tests/IniSharedTests.h"

#include <gtest/gtest.h>

namespace kt_test {
namespace {

using namespace std::string_literals;

// The four-byte length counts every byte of s, zero bytes included: Str("x") gives the bytes 01 00
// 00 00 78.
std::string Str(const std::string& s) { return U32(uint32_t(s.size())) + s; }

class IniBinary : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so tests can reuse a file name without meeting
    // each other's files.
    TempDir dir;
};

TEST_F(IniBinary, SavesCountsAndLengthPrefixedStrings) {
    CIniFile ini(dir.File("out.bin"));
    ini.SetValue("A", "x", "1");
    ini.SetValue("A", "\xd6\xd0", "\xce\xc4");
    // Setting and then deleting its only entry leaves section E in place without entries, so the
    // file must hold its name followed by a count of 0.
    ini.SetValue("E", "gone", "1");
    ini.DeleteValue("E", "gone");
    ini.SetValue("", "", "v");
    ASSERT_TRUE(ini.SaveBinary());
    // The section count comes first, then for each section its name, its entry count and the name
    // and value pairs in stored order. An empty name is a bare length of 0.
    const std::string expected = U32(3) + Str("A") + U32(2) + Str("x") + Str("1") + Str("\xd6\xd0") + Str("\xce\xc4") +
                                 Str("E") + U32(0) + Str("") + U32(1) + Str("") + Str("v");
    EXPECT_EQ(ReadBytes(dir.File("out.bin")), expected);

    // Loading it gives the same entries; the section without entries is not created.
    CIniFile back(dir.File("out.bin"));
    ASSERT_TRUE(back.LoadBinaryFile());
    EXPECT_EQ(Dump(back), "[A]<x>=<1><\xd6\xd0>=<\xce\xc4>[]<>=<v>");
}

TEST_F(IniBinary, LoadingMergesAndCutsStringsAtAZeroByte) {
    // The s suffix matters, because a plain literal would end at its zero byte. "n\0ame"s has 5
    // bytes: the loader must step over all 5 though it keeps only "n". Section A comes twice, and
    // both parts must land in the one section.
    WriteBytes(dir.File("in.bin"), U32(3) + Str("A") + U32(2) + Str("x") + Str("new") + Str("n\0ame"s) + Str("v\0al"s) +
                                       Str("B") + U32(0) + Str("A") + U32(1) + Str("z") + Str("3"));
    CIniFile ini(dir.File("in.bin"));
    ini.SetValue("Old", "o", "1");
    // The file's value replaces this one in its place, so A stays behind Old and x stays the first
    // entry of A.
    ini.SetValue("A", "x", "old");
    ASSERT_TRUE(ini.LoadBinaryFile());
    EXPECT_EQ(Dump(ini), "[Old]<o>=<1>[A]<x>=<new><n>=<v><z>=<3>");
}

// A damaged file is refused whole: false, nothing merged, no error text.
TEST_F(IniBinary, RefusesDamagedFiles) {
    const std::string good = U32(1) + Str("A") + U32(1) + Str("x") + Str("1");
    struct Case {
        const char* what;
        std::string data;
    };
    // The huge counts are positive even as signed numbers, so a check for negative ones alone
    // would let them through; they must fail because only a few bytes follow. In the last case
    // section A is complete and B announces two entries but holds one, so A must not be merged
    // either.
    const Case cases[] = {
        {"empty file", ""},
        {"short count", "\x01\x00"},
        {"cut inside a value", good.substr(0, good.size() - 1)},
        {"negative section count", U32(0xFFFFFFFF)},
        {"negative entry count", U32(1) + Str("A") + U32(0x80000000)},
        {"negative string length", U32(1) + Str("A") + U32(1) + U32(0xFFFFFFFE) + "x"},
        {"string past the end", U32(1) + Str("A") + U32(1) + Str("x") + U32(5) + "1"},
        {"gigabytes of sections", U32(0x7FFFFFFF) + Str("A") + U32(0)},
        {"gigabytes of entries", U32(1) + Str("A") + U32(0x40000000) + Str("x") + Str("1")},
        {"a gigabyte string", U32(1) + Str("A") + U32(1) + U32(0x7FFFFFF0) + "x"},
        {"a good section, then damage",
         U32(2) + Str("A") + U32(1) + Str("x") + Str("1") + Str("B") + U32(2) + Str("y") + Str("2")},
    };
    for (const Case& c : cases) {
        WriteBytes(dir.File("bad.bin"), c.data);
        CIniFile ini(dir.File("bad.bin"));
        // An entry set before the load shows whether a refused file has changed the object.
        ini.SetValue("Old", "o", "1");
        EXPECT_FALSE(ini.LoadBinaryFile()) << c.what;
        EXPECT_EQ(Dump(ini), "[Old]<o>=<1>") << c.what;
        EXPECT_EQ(ini.GetErrorText(), "") << c.what;
    }
}

TEST_F(IniBinary, MissingFilesAndFoldersGiveFalse) {
    CIniFile ini(dir.File("missing.bin"));
    EXPECT_FALSE(ini.LoadBinaryFile());
    std::filesystem::create_directories(dir.File("folder.bin"));
    ini.SetPath(dir.File("folder.bin"));
    EXPECT_FALSE(ini.LoadBinaryFile());
    ini.SetValue("S", "a", "1");
    EXPECT_FALSE(ini.SaveBinary());
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.bin")));
    EXPECT_EQ(ini.GetErrorText(), "");
}

// Export copies the entries whose name ends in a capital D, under the name section::name, so
// "lowd" and the empty name stay behind while "D" alone goes.
TEST(IniMarkedValues, ExportsNamesEndingInDAndImportsIntoExistingEntries) {
    CIniFile source;
    source.SetValue("X", "A1D", "5");
    source.SetValue("X", "B", "6");
    source.SetValue("X", "lowd", "7");
    source.SetValue("Y", "D", "8");
    source.SetValue("Y", "", "9");
    CIniFile lab;
    lab.SetValue("S", "keep", "1");
    EXPECT_TRUE(source.ExportMarkedValues("S", lab));
    EXPECT_EQ(Dump(lab), "[S]<keep>=<1><X::A1D>=<5><Y::D>=<8>");

    lab.SetValue("S", "noSep", "1");
    lab.SetValue("S", "::lead", "2");
    // Import splits at the first "::", so this sets entry "b::c" of section "a". A name without
    // "::" is passed over, even where the target has an entry of that name.
    lab.SetValue("S", "a::b::c", "3");
    CIniFile panel;
    panel.SetValue("X", "A1D", "0");
    panel.SetValue("a", "b::c", "0");
    panel.SetValue("Other", "noSep", "0");
    EXPECT_TRUE(lab.ImportMarkedValues("s", panel));  // the section is found without regard to case
    EXPECT_EQ(Dump(panel), "[X]<A1D>=<5>[a]<b::c>=<3>[Other]<noSep>=<0>");

    CIniFile without;
    without.SetValue("Z", "z", "1");
    EXPECT_TRUE(lab.ImportMarkedValues("S", without));
    // A section that does not exist still gives true and changes nothing.
    EXPECT_TRUE(lab.ImportMarkedValues("none", without));
    EXPECT_EQ(Dump(without), "[Z]<z>=<1>");
}

// The copied names end in "D" themselves: exporting into the object itself must still end.
TEST(IniMarkedValues, ExportIntoItselfCopiesOnce) {
    CIniFile ini;
    ini.SetValue("X", "AD", "5");
    // If the walk reached the new section S, it would copy X::AD again as S::X::AD, and so on
    // without end.
    EXPECT_TRUE(ini.ExportMarkedValues("S", ini));
    EXPECT_EQ(Dump(ini), "[X]<AD>=<5>[S]<X::AD>=<5>");
}

}  // namespace
}  // namespace kt_test
