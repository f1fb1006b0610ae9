/*
 * Checks how a language switch picks its text files through lantool.ini and what the lookups
 * return afterwards, also when the list, a section or a file name is missing. SwitchLanguage
 * refills global text tables that the lookups read, so a test writes its files first, then
 * switches, then looks up. CLanguageList reads the same lantool.ini into an object of its own, for
 * the languages on offer and their file names. The last test compares the shipped files key by
 * key, with neither the fixture nor a switch.
 */
#include "app/startup/LanguageList.h"
#include "app/startup/LanguageTexts.h"

#include "AppFixture.h"
#include "common/IniFile.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class LanguageTextsTest : public AppFixture {
protected:
    // Language numbers count from 0 but the keys from 1: NAME2 and DIR2 belong to language 1.
    // LAN1=1 and LAN2=0 put language 1 first among those offered. The caller passes the header of
    // the English section, brackets included, so that a test can spell it in a way that is not
    // found.
    void WriteList(const std::string& englishSection) {
        Write("common/lang/lantool.ini",
              "[LANNUMS]\nNAME1=简体中文\nNAME2=English\n"
              "[LANGIND]\nNUM=2\nLAN1=1\nLAN2=0\n"
              "[简体中文]\nFILENAME2=s_cn.ini\nFILENAME3=m_cn.ini\nFILENAME5=l_cn.ini\nFILENAME6=c_cn.ini\n" +
                  englishSection + "\nFILENAME2=s_en.ini\nFILENAME3=m_en.ini\nFILENAME5=l_en.ini\nFILENAME6=c_en.ini\n"
                  "[DOCFOLDER]\nDIR2=doc_en\n");
        // Each file's text names both its kind and its language, so a lookup that reads the wrong
        // file shows up in the comparison.
        for (const char* lang : {"cn", "en"}) {
            std::string l = lang;
            Write("common/lang/s_" + l + ".ini", "[CCCSTARTDLG]\nIDOK=start " + l + "\n");
            Write("common/lang/m_" + l + ".ini", "[APPMSG]\nIDOK=main " + l + "\n");
            // The file gets a backslash and an n, not a line break; the lookup returns the two as
            // a space and a newline, hence "lab cn \nsecond line".
            Write("common/lang/l_" + l + ".ini", "[LABMENU]\nTIP=lab " + l + "\\nsecond line\n");
            Write("common/lang/c_" + l + ".ini", "[CRT]\nPOS=cnc " + l + "\n");
        }
    }
};

TEST_F(LanguageTextsTest, SwitchChangesEveryTextReadAfterwards) {
    WriteList("[ENGLISH]");
    int told = 0;
    std::string seen;
    // The listener holds references to told and seen, so it has to be removed before these locals
    // go out of scope.
    int id = AddLanguageListener([&] {
        ++told;
        seen = GetLabLangText("LABMENU", "TIP");
    });
    SwitchLanguage(0);
    EXPECT_EQ(GetLabLangText("LABMENU", "TIP"), "lab cn \nsecond line");
    EXPECT_EQ(GetMainLangText("APPMSG", "IDOK"), "main cn");
    EXPECT_EQ(GetStartLangText("CCCSTARTDLG", "IDOK"), "start cn");
    SwitchLanguage(1);
    EXPECT_EQ(g_LanguageIndex, 1);
    EXPECT_EQ(GetLabLangText("LABMENU", "TIP"), "lab en \nsecond line");
    EXPECT_EQ(GetMainLangText("APPMSG", "IDOK"), "main en");
    EXPECT_EQ(GetStartLangText("CCCSTARTDLG", "IDOK"), "start en");
    // One call for each of the two switches; adding the listener does not call it.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(seen, "lab en \nsecond line");  // listeners read the new texts
    RemoveLanguageListener(id);
    // The switch still takes place, but the removed listener is not called, so the count stays at
    // 2.
    SwitchLanguage(0);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(GetLabLangText("LABMENU", "MISSING"), "");
}

TEST_F(LanguageTextsTest, LanguageSectionsAreTheNamesInUpperCase) {
    // A section written as the name stands is not the language's section.
    WriteList("[English]");
    SwitchLanguage(1);
    // The switch looks for [ENGLISH], finds no such section and so has no file name to load; the
    // main texts end up empty.
    EXPECT_EQ(GetMainLangText("APPMSG", "IDOK"), "");
    EXPECT_EQ(LanguageSectionOf("English"), "ENGLISH");
    // Trail bytes of double-byte characters stay as they are: 0x81 0x61 is one character.
    EXPECT_EQ(LanguageSectionOf("a\x81" "ab"), "A\x81" "aB");
}

TEST_F(LanguageTextsTest, MissingLabFileNameEmptiesTheLabTexts) {
    // Section [X] names a main file but has no FILENAME5, the key of the lab file.
    Write("common/lang/lantool.ini", "[LANNUMS]\nNAME1=X\n[X]\nFILENAME3=m.ini\n");
    Write("common/lang/m.ini", "[APPMSG]\nIDOK=main\n");
    // An old text is put in first: the switch must clear the lab table even when it has no file to
    // fill it from.
    g_LangLab.SetValue("LABMENU", "TIP", "old", true);
    SwitchLanguage(0);
    EXPECT_EQ(GetMainLangText("APPMSG", "IDOK"), "main");
    EXPECT_EQ(GetLabLangText("LABMENU", "TIP"), "");
}

TEST_F(LanguageTextsTest, MissingListLeavesEveryTextEmpty) {
    // There is no lantool.ini here, and the text set beforehand must still be gone after the
    // switch.
    g_LangMain.SetValue("APPMSG", "IDOK", "old", true);
    SwitchLanguage(1);
    EXPECT_EQ(GetMainLangText("APPMSG", "IDOK"), "");
    CLanguageList list;
    EXPECT_FALSE(list.Read());
    EXPECT_TRUE(list.GetOffered().empty());
}

TEST_F(LanguageTextsTest, ControllerTextsInEnglishWhileTheProgramRunsInChinese) {
    WriteList("[ENGLISH]");
    SwitchLanguage(0);
    // Only the controller's table changes its language; the main texts stay with the language of
    // the last switch.
    LoadControllerLanguageFile(1);
    EXPECT_EQ(g_LangCnc.GetValueNoMark("CRT", "POS"), "cnc en");
    EXPECT_EQ(GetMainLangText("APPMSG", "IDOK"), "main cn");
    LoadControllerLanguageFile(0);
    EXPECT_EQ(g_LangCnc.GetValueNoMark("CRT", "POS"), "cnc cn");
}

TEST_F(LanguageTextsTest, ListOffersTheSignInLanguagesInOrder) {
    WriteList("[ENGLISH]");
    CLanguageList list;
    ASSERT_TRUE(list.Read());
    // The order comes from [LANGIND], not from the NAME keys, so language 1 stands before language
    // 0.
    std::vector<CLanguageList::Offered> offered = list.GetOffered();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].index, 1);
    EXPECT_EQ(offered[0].name, "English");
    EXPECT_EQ(offered[1].index, 0);
    EXPECT_EQ(kt::Cp936ToUtf8(offered[1].name), "简体中文");
    EXPECT_EQ(list.PositionOf(0), 1);
    // The 0 returned for a language that is not offered is also the position of the first entry,
    // so a caller cannot tell the two apart.
    EXPECT_EQ(list.PositionOf(2), 0);  // not offered
    EXPECT_EQ(list.GetFileName(1, "FILENAME5"), "l_en.ini");
    // Language 2 is past the two names, and language 0 has no DIR1; both lookups give an empty
    // string rather than fail.
    EXPECT_EQ(list.GetFileName(2, "FILENAME5"), "");
    EXPECT_EQ(list.GetDocFolder(1), "doc_en");
    EXPECT_EQ(list.GetDocFolder(0), "");
}

TEST_F(LanguageTextsTest, ShippedListLoadsBothLanguages) {
    UseShippedData();
    SwitchLanguage(1);
    EXPECT_EQ(GetMainLangText("COMMON", "PRGBEGIN3"), "The program must end with %");
    SwitchLanguage(0);
    EXPECT_EQ(kt::Cp936ToUtf8(GetMainLangText("COMMON", "PRGBEGIN3")), "程序必须以%结束");
    CLanguageList list;
    ASSERT_TRUE(list.Read());
    ASSERT_EQ(list.GetOffered().size(), 2u);
    for (int index : {0, 1})
        for (const char* key : {"FILENAME2", "FILENAME3", "FILENAME5", "FILENAME6"})
            EXPECT_TRUE(std::filesystem::exists(Common() + "/lang/" + list.GetFileName(index, key))) << index << key;
}

// Texts the program formats into a box: a key that neither file has gives an empty box.
TEST_F(LanguageTextsTest, ShippedTextsOfTheBoxesAreThereInBothLanguages) {
    UseShippedData();
    const std::pair<const char*, const char*> keys[] = {
        {"FILE", "DELFILEERR"}, {"APPMSG", "HNCEDITSAVE"}, {"CLASSROOM", "LOSTSAVEDEXAM"}, {"FILE", "FILECHANGESAVE"}};
    for (int language : {0, 1}) {
        SwitchLanguage(language);
        for (const auto& [section, key] : keys) EXPECT_FALSE(GetMainLangText(section, key).empty()) << language << section << key;
    }
    // The loop ends on language 1 and the language is global, so the test sets 0 before it leaves.
    SwitchLanguage(0);
}

}  // namespace

// Every text the program looks up in one language is there in the other: a key missing from one
// file shows as an empty caption, tip or message in that language only.
TEST(ShippedLanguageFiles, BothLanguagesHoldTheSameKeys) {
    struct Pair {
        const char* chinese;
        const char* english;
    } pairs[] = {
        {"common/lang/lang_cn_main.ini", "common/lang/lang_en_main.ini"},
        {"common/lang/lang_cn_lab.ini", "common/lang/lang_en_lab.ini"},
        {"common/lang/lang_cn_start.ini", "common/lang/lang_en_start.ini"},
        {"common/lang/lang_cn_cnc.ini", "common/lang/lang_en_cnc.ini"},
        {"common/lang/lang_cn_dll.ini", "common/lang/lang_en_dll.ini"},
        {"common/lang/lang_cn_server.ini", "common/lang/lang_en_server.ini"},
        {"common/lang/lang_cn.ini", "common/lang/lang_en.ini"},
        {"bin/lang/fanuc0im_lan_cn.ini", "bin/lang/fanuc0im_lan_en.ini"},
        {"bin/lang/fanuc0it_lan_cn.ini", "bin/lang/fanuc0it_lan_en.ini"},
    };
    // The Chinese education lists offer three more school levels than the English ones.
    auto onlyChinese = [](const std::string& key) { return key == "EDU9" || key == "EDU10" || key == "EDU11"; };
    // A failed read is reported here but does not stop the test. Without this check, two files
    // that both came out empty would compare as equal.
    auto read = [](CIniFile& file, const char* name) {
        file.SetPath(std::string(KT_DIST_DIR) + "/" + name);
        EXPECT_TRUE(file.ReadFile()) << name;
    };
    // The keys of `from` that `to` lacks, as "[section] key".
    auto missing = [](const CIniFile& from, const CIniFile& to, const std::function<bool(const std::string&)>& allowed) {
        std::vector<std::string> keys;
        for (int s = 0; s < from.GetNumKeys(); ++s) {
            const std::string section = from.GetSectionName(s);
            const int other = to.FindKey(section);
            for (int e = 0; e < from.GetNumValues(section); ++e) {
                const std::string key = from.GetKeyName(s, e);
                // The section is tested first, so FindValue is never asked about section -1. When
                // the whole section is absent, each of its keys is listed.
                if ((other < 0 || to.FindValue(other, key) < 0) && !allowed(key)) keys.push_back("[" + section + "] " + key);
            }
        }
        return keys;
    };
    for (const Pair& pair : pairs) {
        CIniFile chinese, english;
        read(chinese, pair.chinese);
        read(english, pair.english);
        // Each pair is compared both ways, since one pass sees only the keys its first file has.
        // The exception holds in one direction: EDU9 found only in the Chinese file passes, found
        // only in the English file it fails.
        EXPECT_EQ(missing(chinese, english, onlyChinese), std::vector<std::string>{}) << "missing from " << pair.english;
        EXPECT_EQ(missing(english, chinese, [](const std::string&) { return false; }), std::vector<std::string>{})
            << "missing from " << pair.chinese;
    }
}
