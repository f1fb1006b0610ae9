// The HNC-21T screens' texts and the language files: every text has its key in both languages'
// main files, the Chinese file says what the machine says, the English file says it in ASCII,
// and the text shown follows the file loaded.
#include "controllers/hnc21t/texts/HncScreenText.h"

#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string File(const char* language) { return std::string(KT_DIST_DIR) + "/common/lang/lang_" + language + "_main.ini"; }

std::string WithMarks(std::string text) {
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.replace(at, 1, "\\n");
    return text;
}

// A value's trailing blanks end with its line in the file.
std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

TEST(HncScreenTextTest, EveryTextHasItsKeyInBothLanguageFiles) {
    CIniFile chinese(File("cn")), english(File("en"));
    ASSERT_TRUE(chinese.ReadFile());
    ASSERT_TRUE(english.ReadFile());
    std::set<std::string> keys;
    for (const hnc21t::ScreenTextEntry& e : hnc21t::ScreenTextEntries()) {
        EXPECT_TRUE(keys.insert(e.key).second) << "key twice: " << e.key;
        std::string cn, en;
        ASSERT_TRUE(chinese.FindText(hnc21t::kScreenTextSection, e.key, cn)) << e.key;
        ASSERT_TRUE(english.FindText(hnc21t::kScreenTextSection, e.key, en)) << e.key;
        // The Chinese file as the machine says it.
        EXPECT_EQ(cn, kt::Utf8ToCp936(WithoutTrailingBlanks(WithMarks(e.chinese)))) << e.key;
        EXPECT_FALSE(en.empty()) << e.key;
        for (char c : en) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << e.key << ": " << en;
    }
    // Nothing in the files that no screen asks for.
    for (CIniFile* file : {&chinese, &english}) {
        const int k = file->FindKey(hnc21t::kScreenTextSection);
        ASSERT_GE(k, 0);
        for (int i = 0; i < file->GetNumValues(hnc21t::kScreenTextSection); ++i)
            EXPECT_TRUE(keys.count(file->GetKeyName(k, i))) << "no screen asks for " << file->GetKeyName(k, i);
    }
}

// The text shown is the loaded file's, with its "\n" marks as line breaks; without an entry, the
// machine's Chinese; a text that is no screen's own is kept as a miss, plain ASCII not.
TEST(HncScreenTextTest, TheLoadedFileSaysTheTextAndNamesItsSource) {
    g_LangMain.Reset();
    hnc21t::ClearMissedScreenTexts();
    EXPECT_EQ(hnc21t::ScreenText("自动\n加工\nF1"), kt::Utf8ToCp936("自动\n加工\nF1"));
    g_LangMain.SetValue(hnc21t::kScreenTextSection, "F_AUTORUN", "Auto\\nRun\\nF1");
    EXPECT_EQ(hnc21t::ScreenText("自动\n加工\nF1"), "Auto\nRun\nF1");
    EXPECT_EQ(hnc21t::ScreenTextSource("Auto\nRun\nF1"), "自动\n加工\nF1");
    EXPECT_EQ(hnc21t::ScreenTextSource(kt::Utf8ToCp936("自动\n加工\nF1")), "自动\n加工\nF1");
    EXPECT_EQ(hnc21t::ScreenTextSource("12.500"), "");
    EXPECT_TRUE(hnc21t::MissedScreenTexts().empty());
    EXPECT_EQ(hnc21t::ScreenText("PLC:"), "PLC:");
    EXPECT_TRUE(hnc21t::MissedScreenTexts().empty());
    EXPECT_EQ(hnc21t::ScreenText("没有的"), kt::Utf8ToCp936("没有的"));
    EXPECT_EQ(hnc21t::MissedScreenTexts(), std::vector<std::string>{"没有的"});
    hnc21t::ClearMissedScreenTexts();
    g_LangMain.Reset();
}
