#include "TestSupport.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/HelpViewer.h"

#include <QTextBrowser>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using lumotest::TempDir;
using lumotest::WriteFile;

namespace {

template <typename F>
void ExitWith(F& body) {
    std::exit(body() ? 0 : 1);
}

// A data folder with a language list of three languages; the third has no files of its own.
class LumoSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(data / "lang/LanTool.ini",
            "[LANNUMS]\nNUM=3\nICON1=cn\nCHARSET1=GB2312\nICON2=en\nCHARSET2=ISO-8859-1\nICON3=kr\n");
        WriteFile(data / "lang/lang_cn_dll.ini", "[GLOBALS]\nIDOK=cn-ok\n");
        WriteFile(data / "lang/lang_en_dll.ini", "[GLOBALS]\nIDOK=OK\nMULTI=a\\nb\n");
        WriteFile(data / "lang/lang_en.ini", "");
        SetLanIniPath(data.Str().c_str());
    }
    void TearDown() override {
        SetLanIniPath("");
        SetLUMODllUnit(0);
        SetLUMODllLanguage(0);
    }
    TempDir data;
};

TEST_F(LumoSetupTest, DataFolderKeepsOneTrailingSeparator) {
    EXPECT_EQ(SetLanIniPath("/opt/app"), 9);
    EXPECT_EQ(lumo::GetBaseFolder(), "/opt/app/");
    EXPECT_EQ(lumo::DataPath("lang/lang_en_dll.ini"), "/opt/app/lang/lang_en_dll.ini");
}

TEST_F(LumoSetupTest, LanguageIndexChoosesTheTextTableByCode) {
    SetLUMODllLanguage(1);
    EXPECT_EQ(lumo::GetLanguageIndex(), 1);
    EXPECT_EQ(lumo::LangText("GLOBALS", "IDOK"), "OK");
    EXPECT_EQ(lumo::LangText("GLOBALS", "MULTI"), "a\nb");
    SetLUMODllLanguage(0);
    EXPECT_EQ(lumo::LangText("GLOBALS", "IDOK"), "cn-ok");
    // No file of its own and no fallback: every text is empty.
    SetLUMODllLanguage(2);
    EXPECT_EQ(lumo::LangText("GLOBALS", "IDOK"), "");
    SetLUMODllLanguage(5);
    EXPECT_EQ(lumo::GetLangTable().GetNumKeys(), 0);
}

TEST_F(LumoSetupTest, LangFileNameFallsBackToEnglish) {
    std::string pattern = data / "lang/lang_%s.ini";
    std::string out = "unchanged";
    EXPECT_EQ(GetLangFileName(pattern, out, 1), 1);
    EXPECT_EQ(out, data / "lang/lang_en.ini");
    EXPECT_EQ(GetLangFileName(pattern, out, 0), 1);  // no lang_cn.ini
    EXPECT_EQ(out, data / "lang/lang_en.ini");
    EXPECT_EQ(GetLangFileName(data / "lang/lang_%s_server.ini", out, 0), 0);
    EXPECT_EQ(out, data / "lang/lang_en_server.ini");

    SetLanIniPath((data / "nowhere").c_str());
    out = "unchanged";
    EXPECT_EQ(GetLangFileName(pattern, out, 1), 0);
    EXPECT_EQ(out, "unchanged");
}

TEST_F(LumoSetupTest, CharsetName) {
    std::string out = "x";
    EXPECT_EQ(GetCharsetName(out, 0), 1);
    EXPECT_EQ(out, "GB2312");
    EXPECT_EQ(GetCharsetName(out, 2), 1);
    EXPECT_EQ(out, "");
    SetLanIniPath((data / "nowhere").c_str());
    out = "x";
    EXPECT_EQ(GetCharsetName(out, 0), 0);
    EXPECT_EQ(out, "x");
}

TEST(LumoUnits, RoundingAndConversion) {
    struct Case { double in, out; } cases[] = {
        {2.34567, 2.3457}, {-2.34567, -2.3457}, {0.00001234, 0.0}, {0.000000001, 0.0},
        {0.00005, 0.0001}, {-0.00005, -0.0001}, {0.00004, 0.0}, {12.0, 12.0}};
    for (const Case& c : cases) {
        double v = c.in;
        lumo::RoundTo4Decimals(v);
        EXPECT_DOUBLE_EQ(v, c.out) << c.in;
    }
    SetLUMODllUnit(0);
    EXPECT_TRUE(lumo::IsMetricUnit());
    EXPECT_EQ(lumo::GetUnitToMmFactor(), 1.0);
    EXPECT_EQ(lumo::GetMmToUnitFactor(), 1.0);
    double mm = 2.34567;
    lumo::ConvertMmToUnit(mm);
    EXPECT_DOUBLE_EQ(mm, 2.3457);

    EXPECT_EQ(SetLUMODllUnit(2), 2);  // any value but 0 is inch
    EXPECT_FALSE(lumo::IsMetricUnit());
    EXPECT_EQ(lumo::GetUnitToMmFactor(), 25.400000025908);
    double inch = 25.4;
    lumo::ConvertMmToUnit(inch);
    EXPECT_DOUBLE_EQ(inch, 1.0);
    SetLUMODllUnit(0);
}

// The folder of the user's data is cached for the process, so these run in a child process each.
TEST(LumoUserFolders, AppDataFolderIsMadeAndCached) {
    TempDir home;
    auto body = [&] {
        setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
        char first[LUMO_MAX_PATH] = "", second[LUMO_MAX_PATH] = "";
        bool ok = GetAppDataDirPath(first) && std::string(first) == home / "share/QELVO" &&
                  std::filesystem::is_directory(first);
        std::filesystem::remove_all(home / "share");
        ok = ok && GetAppDataDirPath(second) && std::string(first) == second;
        char answer[LUMO_MAX_PATH];
        GetAnsweredPaperDirPath(answer);
        ok = ok && std::string(answer) == home / "share/QELVO/Answer" && std::filesystem::is_directory(answer);
        return ok;
    };
    EXPECT_EXIT(ExitWith(body), ::testing::ExitedWithCode(0), "");
}

TEST(LumoUserFolders, WithoutUserFolderTheDataFolderServes) {
    TempDir home;
    WriteFile(home / "file", "");
    auto body = [&] {
        setenv("XDG_DATA_HOME", (home / "file/share").c_str(), 1);
        SetLanIniPath(home.Str().c_str());
        char buffer[LUMO_MAX_PATH] = "untouched";
        bool ok = !GetAppDataDirPath(buffer) && std::string(buffer) == "untouched";
        GetUploadedWPDirPath(buffer);
        ok = ok && std::string(buffer) == home / "UploadedWP";
        // A folder that cannot be made (a file is in the way): the data folder itself.
        WriteFile(home / "Answer", "");
        GetAnsweredPaperDirPath(buffer);
        ok = ok && std::string(buffer) == home.Str() + "/";
        // A path that does not fit the caller's buffer is never written in part.
        SetLanIniPath(std::string(300, 'a').c_str());
        GetAnsweredPaperDirPath(buffer);
        ok = ok && buffer[0] == '\0';
        return ok;
    };
    EXPECT_EXIT(ExitWith(body), ::testing::ExitedWithCode(0), "");
}

TEST(LumoUserFolders, LogLinesCarryTheLocalTime) {
    TempDir home;
    auto body = [&] {
        setenv("XDG_DATA_HOME", home.Str().c_str(), 1);
        WriteLogFile("first");
        WriteLogFile("second");
        std::string log = lumotest::ReadFile(home / "QELVO/korvelsoftLog.txt");
        // "YYYY-MM-DD hh:mm:ss->first\n"
        bool ok = log.size() == 2 * 19 + 2 * 2 + 5 + 6 + 2 && log.substr(19, 8) == "->first\n" &&
                  log[4] == '-' && log[13] == ':' && log.substr(46) == "->second\n";
        std::string opened;
        lumo::SetShellOpener([&](const std::string& path) { opened = path; return true; });
        OpenLogFile();
        ok = ok && opened == home / "QELVO/korvelsoftLog.txt";
        return ok;
    };
    EXPECT_EXIT(ExitWith(body), ::testing::ExitedWithCode(0), "");
}

TEST_F(LumoSetupTest, MissingHelpIsReported) {
    lumotest::BoxRecorder boxes;
    bool opened = false;
    lumo::ShellOpener previous = lumo::SetShellOpener([&](const std::string&) { return opened = true; });
    SetLUMODllLanguage(1);
    OnOpenChmHelp();
    lumo::SetShellOpener(previous);
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "The help file cannot be found.");
}

}  // namespace

namespace {

// With no opener of the desktop's, the HTML help still shows: in the program's own window, which
// a second call reuses.
TEST(LumoHelpWindow, HtmlHelpShowsInTheProgramsOwnWindow) {
    TempDir folder;
    WriteFile(folder / "help/a.htm", "<html><head><title>Help A</title></head><body><p>first page</p></body></html>");
    WriteFile(folder / "help/b.html", "<html><head><title>Help B</title></head><body><p>second page</p></body></html>");
    const lumo::ShellOpener previous = lumo::SetShellOpener(nullptr);
    ASSERT_TRUE(lumo::ShellOpen(folder / "help/a.htm"));
    QWidget* window = lumo::HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Help A");
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("first page"));
    ASSERT_TRUE(lumo::ShellOpen(folder / "help/b.html"));
    EXPECT_EQ(lumo::HelpWindow(), window);
    EXPECT_EQ(window->windowTitle(), "Help B");
    EXPECT_TRUE(browser->toPlainText().contains("second page"));
    lumo::SetShellOpener(previous);
    delete window;
}

}  // namespace
