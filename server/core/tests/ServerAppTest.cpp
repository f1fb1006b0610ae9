#include "server/core/ServerApp.h"

#include "server/core/ServerLanguage.h"
#include "server/core/ServerPaths.h"
#include "server/core/tests/ServerFixture.h"

namespace {

using ServerAppTest = ServerFixture;

TEST_F(ServerAppTest, BroadcastDelayIsClampedToTenSteps) {
    struct Case {
        const char* line;
        int delay;
    } cases[] = {{"BROADCASTDELAY=-3\n", 0}, {"BROADCASTDELAY=25\n", 10}, {"", 0}, {"BROADCASTDELAY=7\n", 7}};
    for (const Case& c : cases) {
        Write(InProgram("config.ini"), std::string("[GENERAL]\nLANG=1\n") + c.line);
        CServerApp app;
        EXPECT_EQ(app.m_nBroadcastDelay, c.delay) << c.line;
    }
}

TEST_F(ServerAppTest, PortsComeFromConfigWithinTheirRange) {
    struct Case {
        const char* lines;
        int classroom, ftp, http;
    } cases[] = {{"", 9121, 8082, 8083},
                 {"PORT=41000\nFTPPORT=41001\nHTTPPORT=41002\n", 41000, 41001, 41002},
                 {"PORT=0\nFTPPORT=70000\nHTTPPORT=-5\n", 9121, 8082, 8083}};
    for (const Case& c : cases) {
        Write(InProgram("config.ini"), std::string("[GENERAL]\nLANG=1\n") + c.lines);
        CServerApp app;
        EXPECT_EQ(app.m_nClassroomPort, c.classroom) << c.lines;
        EXPECT_EQ(app.m_nFtpPort, c.ftp) << c.lines;
        EXPECT_EQ(app.m_nHttpPort, c.http) << c.lines;
    }
}

TEST_F(ServerAppTest, LanguageTenOrMoreIsEnglishAndNotWrittenBack) {
    WriteLanguages();
    const std::string config = "[GENERAL]\nLANG=12\n";
    Write(InProgram("config.ini"), config);
    CServerApp app;
    EXPECT_EQ(g_nLanguage, 1);
    EXPECT_EQ(Read(InProgram("config.ini")), config);
    EXPECT_EQ(ServerText("CUserManagement", "ERR_ADDUSER"), "en-text");
}

TEST_F(ServerAppTest, MissingLanguageIsDetectedStoredAndShownInEnglishWhenTheListLacksIt) {
    WriteLanguages();
    Write(InProgram("config.ini"), "[GENERAL]\nBROADCASTDELAY=0\n");
    SetEnv("LC_ALL", std::nullopt);
    SetEnv("LANG", "de_DE.UTF-8");
    CServerApp app;
    EXPECT_EQ(g_nLanguage, 2);
    CIniFile written(InProgram("config.ini"));
    ASSERT_TRUE(written.ReadFile());
    EXPECT_EQ(written.GetValue("GENERAL", "LANG"), "2");
    // The list names two languages: German gets the English texts, not none.
    EXPECT_EQ(ServerText("CUserManagement", "ERR_ADDUSER"), "en-text");
}

TEST_F(ServerAppTest, ChineseLocaleLoadsTheChineseFile) {
    WriteLanguages();
    Write(InProgram("config.ini"), "[GENERAL]\nLANG=-1\n");
    SetEnv("LC_ALL", "zh_CN.UTF-8");
    CServerApp app;
    EXPECT_EQ(g_nLanguage, 0);
    EXPECT_EQ(ServerText("CUserManagement", "ERR_ADDUSER"), "cn-text");
}

TEST_F(ServerAppTest, LocaleLanguageCodes) {
    struct Case {
        const char* locale;
        int index;
    } cases[] = {{"zh_TW.UTF-8", 0}, {"en_GB", 1}, {"de_AT.UTF-8", 2}, {"ko_KR", 3}, {"pl_PL", 4},
                 {"pt_BR.UTF-8", 5}, {"tr_TR", 6}, {"hu_HU", 7},       {"es_MX", 9}, {"fr_FR", 1},
                 {"C", 1},           {"", 1},      {"de", 2}};
    for (const Case& c : cases) EXPECT_EQ(ServerLanguageIndexOfLocale(c.locale), c.index) << c.locale;
}

TEST_F(ServerAppTest, LocaleVariablesInTheirOrder) {
    SetEnv("LC_ALL", std::nullopt);
    SetEnv("LC_MESSAGES", "ko_KR.UTF-8");
    SetEnv("LANG", "de_DE.UTF-8");
    EXPECT_EQ(GetServerLanguageIndex(), 3);
    SetEnv("LC_ALL", "hu_HU");
    EXPECT_EQ(GetServerLanguageIndex(), 7);
}

TEST_F(ServerAppTest, DataFolderLastFoundWins) {
    const std::string p1 = m_root + "/dist/bin", p2 = m_root + "/dist";
    struct Case {
        std::vector<std::string> folders;
        std::string found;
    } cases[] = {
        {{}, ""},
        {{p1 + "/lang"}, p1},
        {{p1 + "/lang", p1 + "/common"}, p1 + "/common"},
        {{p1 + "/lang", p1 + "/common", p2 + "/common"}, p2 + "/common"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(p1 + "/lang");
        std::filesystem::remove_all(p1 + "/common");
        std::filesystem::remove_all(p2 + "/common");
        for (const std::string& folder : c.folders) std::filesystem::create_directories(folder);
        EXPECT_EQ(FindServerDataFolder(Program()), c.found) << c.folders.size();
        // A separator in the last place and Windows separators cut the same folders.
        EXPECT_EQ(FindServerDataFolder(Program() + "/"), c.found);
    }
    std::filesystem::create_directories(p1 + "/lang");
    std::string windows = p1 + "\\server";
    EXPECT_EQ(FindServerDataFolder(windows), p2 + "/common");
}

TEST_F(ServerAppTest, GeneralSettingsInOrderWithDefaults) {
    Write(Common() + "/general.ini", "[GENERAL]\nOEM=1\nTITLE=\nCOMPANY=Acme\nHTTP=\n");
    CServerApp app;
    EXPECT_EQ(app.m_nOemFlag, 1);
    EXPECT_EQ(app.m_strTitle, "KorvelSoft Simulation");
    EXPECT_EQ(app.GetServerName(), "KorvelSoft Simulation Network Server");
    EXPECT_EQ(app.m_strCompany, "Acme");
    EXPECT_FALSE(app.m_strWebAddress.empty());
    EXPECT_FALSE(app.m_strSupportAddress.empty());
    EXPECT_EQ(g_szDataFolder, Common());

    Write(Common() + "/general.ini", "[GENERAL]\nTITLE=Lathe School\n");
    CServerApp other;
    EXPECT_EQ(other.m_nOemFlag, -1);
    EXPECT_EQ(other.m_strTitle, "Lathe School");

    std::filesystem::remove(Common() + "/general.ini");
    CServerApp none;
    EXPECT_EQ(none.m_nOemFlag, 0);
    EXPECT_EQ(none.GetServerName(), " Network Server");
}

TEST_F(ServerAppTest, FoldersAreListedSortedWithTheirExtensionWithoutCase) {
    const std::string folder = m_root + "/list";
    for (const char* name : {"b.ans", "A.ANS", "c.Ans", "a.ans", "x.ans.bak", "note.txt", ".ans", "\xCA\xD4.ans"})
        Write(folder + "/" + name, "x");
    std::filesystem::create_directories(folder + "/dir.ans");
    EXPECT_EQ(ListFolder(folder, "ans"), (std::vector<std::string>{"A.ANS", "a.ans", "b.ans", "c.Ans", "\xCA\xD4.ans"}));
    EXPECT_EQ(ListFolder(folder, "").size(), 8u);
    EXPECT_TRUE(ListFolder(m_root + "/none", "ans").empty());
}

TEST_F(ServerAppTest, TestDataPathByLanguage) {
    std::string path;
    g_nLanguage = 0;
    GetTestDataPath(path, "TestTaker", "db");
    EXPECT_EQ(path, Program() + "/test/TestTaker.db");
    for (int language : {1, 2, 9}) {
        g_nLanguage = language;
        GetTestDataPath(path, "TestTaker", "db");
        EXPECT_EQ(path, Program() + "/test/TestTaker_EN.db");
    }
}

TEST_F(ServerAppTest, WritableFolderFallsBackToTheUsersDataFolder) {
    EXPECT_EQ(GetServerWritableFolder(), Program());
    EXPECT_EQ(GetExamFolder(), Program() + "/files/Exam");
    for (const char* sub : {"Answer", "Workpiece", "FaultTemp", "FaultFile"})
        EXPECT_TRUE(std::filesystem::is_directory(Program() + "/files/Exam/" + sub)) << sub;
    EXPECT_EQ(GetServerKeyPath(), m_root + "/config/KTCNCSrv/secret.key");
    // A program folder that cannot be written (here: none at all).
    SetAppDirectory(m_root + "/opt/server");
    const std::string fallback = GetServerWritableFolder();
    EXPECT_EQ(fallback, m_root + "/data/KTCNCSrv");
    EXPECT_TRUE(std::filesystem::is_directory(fallback + "/UserLogIn"));
    // The configuration the server wrote there is the one it reads.
    Write(fallback + "/config.ini", "[GENERAL]\nLANG=3\n");
    CServerApp app;
    EXPECT_EQ(g_nLanguage, 3);
}

TEST_F(ServerAppTest, TimeStampNamesAndTemporaryFiles) {
    std::string name;
    EXPECT_EQ(MakeTimeStampName(name), 1);
    ASSERT_EQ(name.size(), 14u);
    EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos);
    const int month = std::stoi(name.substr(0, 2)), millis = std::stoi(name.substr(10));
    EXPECT_TRUE(month >= 1 && month <= 12) << name;
    EXPECT_LT(millis, 1000) << name;

    g_szDataFolder = Common();
    std::filesystem::create_directories(Common());
    std::string path;
    std::FILE* file = CreateTempFile(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(path.substr(0, path.size() - 14), Common() + "/tmp/");
    std::fputs("abc", file);
    std::rewind(file);
    char back[4] = {};
    EXPECT_EQ(std::fread(back, 1, 3, file), 3u);
    EXPECT_STREQ(back, "abc");
    std::fclose(file);
}

}  // namespace
