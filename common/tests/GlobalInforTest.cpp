/*
 * Runs CGlobalInfor against a config.ini in a temporary program folder. The constructor reads the
 * file and the destructor saves it, so tests that look at the saved text end the object's scope
 * first and then read the file. The language travels through the global g_LanguageIndex and not
 * through a getter, so SetUp gives it a known value and TearDown puts it back to 0. The last tests
 * cover the model catalogue and the way from a locale name to a language index.
 */
#include "common/AppGlobals.h"
#include "common/GlobalInfor.h"
#include "common/IniFile.h"
#include "common/IniStore.h"
#include "common/UILanguage.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Red is the low byte: Rgb(1, 2, 3) is 0x030201.
constexpr unsigned Rgb(int r, int g, int b) { return unsigned(r) | unsigned(g) << 8 | unsigned(b) << 16; }

// The names count from 1 and the language indexes from 0, so cn is index 0 and en is index 1.
const char* const kLanguageList =
    "[LANNUMS]\r\nNUM=2\r\nNAME1=cn\r\nNAME2=en\r\n\r\n";

// A program folder "bin" beside a data folder "common", the process pointed at it, and a fixed
// user language.
class GlobalInforTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder.Write("common/lang/LanTool.ini", kLanguageList);
        // Makes the program folder exist even for tests that start without a config.ini.
        m_folder.Write("bin/.keep", "");
        SetAppDirectory(m_folder.File("bin"));
        SetLocale("zh_CN.UTF-8");
        // The zh_CN locale stands for index 0, so starting from 1 shows whether an object left the
        // language alone or chose it anew.
        g_LanguageIndex = 1;
    }
    void TearDown() override {
        SetAppDirectory("");
        // A variable that was not set before is removed again instead of being left empty.
        if (m_hadLcAll) setenv("LC_ALL", m_lcAll.c_str(), 1); else unsetenv("LC_ALL");
        g_LanguageIndex = 0;
    }
    void SetLocale(const char* name) {
        // Only the first call saves the old value; a second call in a test would otherwise save
        // the zh_CN that SetUp has put there.
        if (!m_saved) {
            const char* old = std::getenv("LC_ALL");
            m_hadLcAll = old != nullptr;
            // Copied, because the setenv below may invalidate the pointer from getenv.
            if (old) m_lcAll = old;
            m_saved = true;
        }
        setenv("LC_ALL", name, 1);
    }
    void WriteConfig(const std::string& text) { m_folder.Write("bin/config.ini", text); }
    void ReadConfig(CIniFile& ini) {
        ini.SetPath(m_folder.File("bin/config.ini"));
        EXPECT_TRUE(ini.ReadFile());
    }

    TestFolder m_folder;
    bool m_saved = false, m_hadLcAll = false;
    std::string m_lcAll;
};

// No file at all differs from a file without the keys: here the construction values stay, in the
// next test the missing-key values replace them.
TEST_F(GlobalInforTest, MissingFileKeepsConstructionValuesAndLanguage) {
    CGlobalInfor infor;
    unsigned top, bottom;
    infor.GetViewColors(top, bottom, 0, CGlobalInfor::PAIR_VIEW1);
    EXPECT_EQ(top, Rgb(188, 220, 255));
    EXPECT_EQ(bottom, Rgb(80, 112, 122));
    int load, tips;
    infor.GetInitOptions(load, tips, 0);
    EXPECT_EQ(load, 1);
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(g_LanguageIndex, 1);
}

// Without [GENERAL] the colours and init options become 0, while the speeds and the two assembly
// switches become 1. The section the program does not use has to survive the save.
TEST_F(GlobalInforTest, FileWithoutGeneralGivesMissingKeyValues) {
    WriteConfig("[OTHER]\r\nKEY=keep me\r\n\r\n");
    {
        // Ends before the file is read back, since the destructor does the saving.
        CGlobalInfor infor;
        for (int pair = 0; pair < 3; ++pair) {
            unsigned top = 1, bottom = 1;
            infor.GetViewColors(top, bottom, 0, pair);
            EXPECT_EQ(top, 0u);
            EXPECT_EQ(bottom, 0u);
        }
        unsigned n = 1, w = 1, e = 1;
        infor.GetMessageColors(n, w, e, 0);
        EXPECT_EQ(n | w | e, 0u);
        int a, b, c, d;
        infor.GetAssemblySpeeds(a, b, c, d, 0);
        // Four speeds of 1 add up to 4.
        EXPECT_EQ(a + b + c + d, 4);
        int load, tips;
        infor.GetInitOptions(load, tips, 0);
        EXPECT_EQ(load, 0);
        EXPECT_EQ(tips, 0);
        EXPECT_EQ(infor.GetAnimInAssembly(0), 1);
        EXPECT_EQ(infor.GetShowToolInAssembly(0), 1);
        EXPECT_EQ(g_LanguageIndex, 0);  // the system language
        unsigned top, bottom;
        infor.SetViewColors(Rgb(1, 2, 3), Rgb(4, 5, 6), CGlobalInfor::PAIR_VIEW2);
        // With 1 as the third argument the getter gives colours other than the ones just set. The
        // set ones still reach the file, as FVIEWCOLORU below shows.
        infor.GetViewColors(top, bottom, 1, CGlobalInfor::PAIR_VIEW2);
        EXPECT_EQ(top, Rgb(40, 56, 56));
        EXPECT_EQ(bottom, Rgb(124, 159, 159));
    }
    CIniFile saved;
    ReadConfig(saved);
    EXPECT_EQ(saved.GetValue("OTHER", "KEY"), "keep me");
    EXPECT_EQ(saved.GetValue("GENERAL", "LANG"), "0");
    // Colour parts are saved as three decimal digits, red first.
    EXPECT_EQ(saved.GetValue("GENERAL", "FVIEWCOLORU"), "001 002 003");
}

TEST_F(GlobalInforTest, RoundTripsEverySetting) {
    {
        CGlobalInfor infor;
        infor.SetViewColors(Rgb(10, 20, 30), Rgb(40, 50, 60), CGlobalInfor::PAIR_BACKGROUND);
        infor.SetMessageColors(Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3));
        // 0 and 10 are still accepted as they are; in the next test 11 and -1 both turn into 1.
        infor.SetAssemblySpeeds(0, 10, 5, 7);
        infor.SetInitOptions(0, 1);
        infor.SetAnimInAssembly(0);
        infor.SetShowToolInAssembly(0);
        // Changed after the last setter and still read back below, so the language is picked up
        // when the object ends.
        g_LanguageIndex = 1;
    }
    // Cleared so that the 1 expected at the end has to come from the file; the locale would give
    // 0.
    g_LanguageIndex = 0;
    CGlobalInfor infor;
    unsigned top, bottom, n, w, e;
    infor.GetViewColors(top, bottom, 0, CGlobalInfor::PAIR_BACKGROUND);
    EXPECT_EQ(top, Rgb(10, 20, 30));
    EXPECT_EQ(bottom, Rgb(40, 50, 60));
    infor.GetMessageColors(n, w, e, 0);
    EXPECT_EQ(e, Rgb(3, 3, 3));
    int a, b, c, d, load, tips;
    infor.GetAssemblySpeeds(a, b, c, d, 0);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 10, 5, 7}));
    infor.GetInitOptions(load, tips, 0);
    EXPECT_EQ(load, 0);
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(infor.GetAnimInAssembly(0), 0);
    EXPECT_EQ(infor.GetShowToolInAssembly(0), 0);
    EXPECT_EQ(g_LanguageIndex, 1);
}

TEST_F(GlobalInforTest, DamagedValuesFallBack) {
    // 300 and -1 lie outside 0 to 255 and cost the whole colour, not one part of it: "300 0 0"
    // gives 188, 220, 255. A leading zero does not mean octal, so 010 in MSGERROR is ten.
    WriteConfig(
        "[GENERAL]\r\nEVIEWCOLORU=300 0 0\r\nEVIEWCOLORD=-1 5 5\r\nMSGERROR=010 020 030\r\n"
        "PARTASM=11\r\nPARTDISASM=-1\r\nCOMPASM=0\r\nCOMPDISASM=10\r\nLANG=57\r\n\r\n");
    // The second locale call of this test, after the one in SetUp; TearDown still restores the
    // value saved by the first.
    SetLocale("en_GB");
    CGlobalInfor infor;
    unsigned top, bottom, n, w, e;
    infor.GetViewColors(top, bottom, 0, CGlobalInfor::PAIR_VIEW1);
    EXPECT_EQ(top, Rgb(188, 220, 255));
    EXPECT_EQ(bottom, Rgb(80, 112, 122));
    infor.GetMessageColors(n, w, e, 0);
    EXPECT_EQ(e, Rgb(10, 20, 30));
    int a, b, c, d;
    infor.GetAssemblySpeeds(a, b, c, d, 0);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 1, 0, 10}));
    EXPECT_EQ(g_LanguageIndex, 1);  // 57 is not in the language list
}

TEST_F(GlobalInforTest, MissingFileIsCreatedWithGeneralAlone) {
    { CGlobalInfor infor; }
    CIniFile saved;
    ReadConfig(saved);
    // The keys counted here are sections, and GENERAL is the one there is.
    EXPECT_EQ(saved.GetNumKeys(), 1);
    EXPECT_EQ(saved.GetValue("GENERAL", "EVIEWCOLORU"), "188 220 255");
    EXPECT_EQ(saved.GetValue("GENERAL", "MSGWARING"), "000 000 255");
    EXPECT_EQ(saved.GetValue("GENERAL", "LANG"), "1");
}

TEST_F(GlobalInforTest, UnreadableFileIsNotWrittenOver) {
    // The explicit length, 16 + 22 + 3 = 41, keeps the zero byte, where a plain C string would
    // end. That byte makes the file unreadable, and saving over it would lose the library path.
    const std::string damaged("[EXAMPLATFORM]\r\nLIBRARY=/opt/exam.so\r\n\0\r\n", 41);
    WriteConfig(damaged);
    { CGlobalInfor infor; }
    std::string data;
    ASSERT_TRUE(kt::ReadWholeFile(m_folder.File("bin/config.ini"), data));
    EXPECT_EQ(data, damaged);
}

TEST_F(GlobalInforTest, ModelCatalogue) {
    // Loading "lathe" takes the files of that model's folder together with tools.ini from the
    // tools folder beside it.
    m_folder.Write("common/model/lathe/library.ini", "[GENERAL]\r\nNUM=0\r\n");
    m_folder.Write("common/model/lathe/model.ini",
                   "[GENERAL]\r\nNUMMODEL=2\r\nCOMPONENTNUM=3\r\n"
                   "[MODEL1]\r\nID=ABC*1\r\n[MODEL2]\r\nID=abc*2\r\n"
                   "[COMP1]\r\nID=*abc\r\n[COMP2]\r\nID=ABC*1\r\n[COMP3]\r\nID=ABC\r\n");
    m_folder.Write("common/model/tools/tools.ini", "[GENERAL]\r\nNUM=4\r\n");
    // Announces two billion models and holds none, so after the merge a search has to end at the
    // entries it finds and not at the count.
    m_folder.Write("common/model/bad/model.ini", "[GENERAL]\r\nNUMMODEL=2000000000\r\n");
    m_folder.Write("common/model/bad/library.ini", "[GENERAL]\r\nNUM=0\r\n");
    CGlobalInfor infor;
    EXPECT_FALSE(infor.LoadModelCatalogue("missing"));
    ASSERT_TRUE(infor.LoadModelCatalogue("lathe"));
    EXPECT_EQ(infor.ToolCatalogue().GetValueI("GENERAL", "NUM"), 4);
    // Names compare without regard to case and up to the star.
    EXPECT_EQ(infor.CountModelEntries("abc", false), 2);  // ABC*1 and abc*2
    EXPECT_EQ(infor.CountModelEntries("abc", true), 1);   // "*abc" is compared whole; ABC ends the search
    EXPECT_EQ(infor.CountModelEntries("*ABC", true), 1);
    EXPECT_EQ(infor.CountModelEntries("xyz", false), 0);
    ASSERT_TRUE(infor.LoadModelCatalogue("bad"));  // merges, with a damaged model count
    EXPECT_EQ(infor.CountModelEntries("abc", false), 2);
}

TEST(UILanguageTest, LocaleNamesGiveLanguageIndexes) {
    // What follows "." or "@" does not count, so de_DE.UTF-8@euro gives 0407. The index goes by
    // the primary language: 0416 and 0816 have the same low ten bits and both give 4. A language
    // outside the list, such as 0407, gets 1, the index of English.
    const struct {
        const char* locale;
        unsigned id;
        int index;
    } cases[] = {
        {"zh_CN.UTF-8", 0x0804, 0}, {"zh_TW.Big5", 0x0404, 0}, {"zh_HK", 0x0C04, 0}, {"zh_SG", 0x1004, 0},
        {"en_US.UTF-8", 0x0409, 1}, {"en_GB", 0x0809, 1}, {"C", 0x0409, 1}, {"", 0x0409, 1},
        {"ko_KR.UTF-8", 0x0412, 2}, {"pl_PL", 0x0415, 3}, {"pt_BR", 0x0416, 4}, {"pt_PT", 0x0816, 4},
        {"tr_TR", 0x041F, 5}, {"hu_HU", 0x040E, 6}, {"de_DE.UTF-8@euro", 0x0407, 1},
        {"es_ES", 3082, 1},  // an id of no listed language
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LangIdFromLocaleName(c.locale), c.id) << c.locale;
        EXPECT_EQ(LanguageIndexFromLangId(c.id), c.index) << c.locale;
    }
}

}  // namespace
