#include "platform/Codepage.h"

#include <vector>

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(Codepage, RoundTripsChineseAndAscii) {
    const std::string utf8 = "机床 CNC 0i-Mate 报警";
    std::string cp = kt::Utf8ToCp936(utf8);
    EXPECT_EQ(cp.size(), 2u * 2 + 1 + 3 + 1 + 7 + 1 + 2 * 2);  // two bytes per Chinese character
    EXPECT_EQ(kt::Cp936ToUtf8(cp), utf8);
    EXPECT_EQ(kt::FromCp936(cp), QString::fromUtf8(utf8.c_str()));
    EXPECT_EQ(kt::ToCp936(QString::fromUtf8(utf8.c_str())), cp);
}

TEST(Codepage, InvalidBytesBecomeReplacements) {
    // A lead byte at the end, a lone 0xFF and a lead byte followed by a control character.
    EXPECT_EQ(kt::Cp936ToUtf8("ab\xB2"), "ab\xEF\xBF\xBD");
    EXPECT_EQ(kt::Cp936ToUtf8("\xFFx"), "\xEF\xBF\xBDx");
    std::string mixed = kt::Cp936ToUtf8("\xB2\x01z");
    EXPECT_NE(mixed.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(mixed.back(), 'z');
    // Broken UTF-8 and characters CP936 lacks.
    EXPECT_EQ(kt::Utf8ToCp936("a\xC3"), "a?");
    EXPECT_EQ(kt::Utf8ToCp936("\xF0\x9F\x98\x80!"), "?!");
    EXPECT_EQ(kt::Utf8ToCp936("!\xF0\x9F\x98\x80"), "!?");  // at the very end: one mark
}

TEST(Codepage, LeadBytes) {
    EXPECT_FALSE(kt::IsCp936LeadByte('A'));
    EXPECT_FALSE(kt::IsCp936LeadByte(0x80));
    EXPECT_TRUE(kt::IsCp936LeadByte(0x81));
    EXPECT_TRUE(kt::IsCp936LeadByte(0xFE));
    EXPECT_FALSE(kt::IsCp936LeadByte(0xFF));
}

TEST(Codepage, CutNeverSplitsADoubleByteCharacter) {
    const std::string zhong = "\xD6\xD0";  // one Chinese character
    struct Case { std::string text; size_t max; std::string expected; };
    for (const Case& c : std::vector<Case>{
             {"abcdef", 4, "abcd"},
             {"ab" + zhong, 3, "ab"},
             {"ab" + zhong, 4, "ab" + zhong},
             {"a" + zhong + zhong, 4, "a" + zhong},
             {"ab\xD6", 3, "ab\xD6"},  // a lone lead byte at the end counts as one byte
             {"", 5, ""},
         })
        EXPECT_EQ(kt::Cp936Cut(c.text, c.max), c.expected) << c.text << " " << c.max;
}

TEST(Codepage, CompareNoCaseFoldsAsciiOnly) {
    EXPECT_EQ(kt::Cp936CompareNoCase("Screw_Nut", "sCREW_nUT"), 0);
    EXPECT_NE(kt::Cp936CompareNoCase("screw", "screws"), 0);
    EXPECT_LT(kt::Cp936CompareNoCase("abc", "ABD"), 0);
    // The trail byte 0x41 of a double-byte character is not a letter: 0x81 0x41 differs from 0x81 0x61.
    EXPECT_NE(kt::Cp936CompareNoCase("\x81\x41", "\x81\x61"), 0);
    EXPECT_EQ(kt::Cp936CompareNoCase("\xD6\xD0" "A", "\xD6\xD0" "a"), 0);
}

// A trail byte that looks like a letter ("\x88\x61" has the trail byte 'a', "\x83\x41" the trail
// byte 'A') is part of its double-byte character, never a letter of its own.
TEST(Codepage, TrimUpperAndFindSkipTrailBytes) {
    struct Case {
        const char* text;
        const char* trimmed;
        const char* upper;
    };
    const Case cases[] = {
        {" \t ac \r\n", "ac", " \t AC \r\n"},
        {"\v\f", "", "\v\f"},
        {"\x88\x61x", "\x88\x61x", "\x88\x61X"},
        {" \xD6\xD0 ", "\xD6\xD0", " \xD6\xD0 "},
        {"a\x81", "a\x81", "A\x81"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kt::Cp936Trim(c.text), c.trimmed) << c.text;
        EXPECT_EQ(kt::Cp936Upper(c.text), c.upper) << c.text;
    }
    EXPECT_EQ(kt::Cp936FindChar("\x83\x41", 'A'), std::string::npos);
    EXPECT_EQ(kt::Cp936FindChar("\x83\x41" "A", 'A'), 2u);
    EXPECT_EQ(kt::Cp936FindChar("CxC", 'C', 1), 2u);
    EXPECT_EQ(kt::Cp936FindChar("", 'C'), std::string::npos);
}

}  // namespace
