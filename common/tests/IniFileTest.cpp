#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "common/tests/IniSharedTests.h"

#include <gtest/gtest.h>

namespace kt_test {
namespace {

struct ProgramIni {
    using Ini = CIniFile;
    static constexpr int kMissingInt = -999999;
    static constexpr bool kWriteReports = true;
    static bool Write(Ini& ini) { return ini.WriteFile(); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Program, IniShared, ProgramIni);

TEST(IniFile, NoMarkTurnsBackslashNIntoABlankAndALineFeed) {
    struct Case {
        std::string value, text;
    };
    const Case cases[] = {
        {"one\\ntwo", "one \ntwo"},
        {"\\n\\n", " \n \n"},
        {"a\\r\\nb", "a\\r \nb"},
        {"c:\\temp\\x \\t", "c:\\temp\\x \\t"},
        {"\\\\n", "\\ \n"},
        {"", ""},
    };
    CIniFile ini;
    for (const Case& c : cases) {
        ini.SetValue("S", "k", c.value);
        EXPECT_EQ(ini.GetValueNoMark("S", "k"), c.text) << c.value;
        EXPECT_EQ(ini.GetValue("S", "k"), c.value);
    }
}

TEST(IniFile, GlobalObjectsStartEmptyAndAreDistinct) {
    CIniFile* globals[] = {&g_LangMain, &g_LangStart, &g_LangLab, &g_LangCnc, &g_LangFanucPages, &g_MeasureIni};
    for (CIniFile* g : globals) {
        EXPECT_EQ(g->GetNumKeys(), 0);
        EXPECT_EQ(g->GetPath(), "");
    }
    g_LangMain.SetValue("S", "k", "v");
    EXPECT_EQ(g_LangStart.GetNumKeys(), 0);
    EXPECT_EQ(g_LangMain.GetValueNoMark("S", "k"), "v");
    g_LangMain.Reset();
}

}  // namespace
}  // namespace kt_test
