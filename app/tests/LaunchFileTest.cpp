/*
 * Checks how the program's start arguments become an exam, a user role, a panel variant and a run
 * mode. ReadLaunchFile takes a .ktmac document and writes into CKTCNCState, or sets the global
 * g_PanelVariant from a ":n" suffix. The outside platform comes by another way: ParseLaunchParams
 * fills a CHTTPCommunicating, from which the exam files are prepared and the grading server's
 * command is built. DecideLaunchRunMode looks at both results, so it has to come after them.
 */
#include "app/startup/LaunchFile.h"

#include "AppFixture.h"
#include "common/HTTPCommunicating.h"
#include "state/KTCNCState.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

class LaunchFileTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The variant is global, so it is cleared both before and after each test.
        g_PanelVariant = 0;
        // The %s takes the name of the refused key, so a bad port reads "bad PORT".
        g_LangMain.SetValue("LAUNCHFILE", "BADVALUE", "bad %s", true);
    }
    void TearDown() override {
        g_PanelVariant = 0;
        AppFixture::TearDown();
    }
    // Each call writes the same exam.ktmac again, so a returned path has to be read before the
    // next call.
    std::string Launch(const std::string& webinfo) {
        Write("exam.ktmac", "[WEBINFO]\n" + webinfo);
        return m_root + "/exam.ktmac";
    }
};

TEST_F(LaunchFileTest, WebExamUserTypesAndFileTypes) {
    struct Case {
        std::string lines;
        int initialUserType;
        bool webExam;
        // userType is the role left in the state, recordUserType the one kept in the exam record.
        // They part when USERTYPE is outside 0 to 2: with 5 the state keeps its initial 0 and the
        // record gets 2.
        int userType, recordUserType;
    };
    const std::string exam = "USERNAME=stu1\nSERVER=10.0.0.5\nPORT=8083\nITEMID=7\n";
    // A web exam needs both a user name and a server, as the last two cases show. The role is
    // taken over even without one: FILETYPE=1 with USERTYPE=1 turns 0 into 1. With a file type but
    // no USERTYPE, the state keeps its role and the record holds -999999.
    const Case cases[] = {
        {exam + "FILETYPE=2\nUSERTYPE=0\n", 1, true, 0, 0},
        {exam + "FILETYPE=2\nUSERTYPE=1\n", 0, true, 1, 1},
        {exam + "FILETYPE=2\nUSERTYPE=5\n", 0, true, 0, 2},  // kept, clamped into 0 ... 2
        {exam + "FILETYPE=2\nUSERTYPE=-1\n", 1, true, 1, 0},
        // Without a file type, or a negative one, the launch is a student's: it never raises the role.
        {exam + "FILETYPE=-1\nUSERTYPE=2\n", 1, true, 0, 0},
        {exam + "USERTYPE=2\n", 1, true, 0, 0},
        {"USERNAME=stu1\nFILETYPE=1\nUSERTYPE=1\n", 0, false, 1, 1},  // no server: no web exam
        {"SERVER=host\nFILETYPE=1\n", 0, false, 0, -999999},
    };
    for (const Case& c : cases) {
        CKTCNCState state;
        // Most cases start from a role other than the one in the file, so a role that was kept can
        // be told from one that was set.
        state.m_userType = c.initialUserType;
        LaunchFileResult r = ReadLaunchFile({Launch(c.lines)}, state);
        EXPECT_TRUE(r.read) << c.lines;
        EXPECT_TRUE(r.problem.empty()) << c.lines;
        EXPECT_EQ(r.webExam, c.webExam) << c.lines;
        EXPECT_EQ(state.m_webExam, c.webExam ? 1 : 0) << c.lines;
        EXPECT_EQ(state.m_userType, c.userType) << c.lines;
        EXPECT_EQ(state.m_webExamRecord.userType, c.recordUserType) << c.lines;
        // The path is recorded for every file that was read, web exam or not.
        EXPECT_EQ(state.m_webExamRecord.launchFilePath, m_root + "/exam.ktmac") << c.lines;
    }
    CKTCNCState state;
    ReadLaunchFile({Launch(exam + "FILETYPE=3\nITEMTYPE=milling\nTOTALPOINT=100\nGETPOINT=80\nCHECK=1\n")}, state);
    const WebExamRecord& r = state.m_webExamRecord;
    EXPECT_EQ(r.fileType, 3);
    EXPECT_EQ(r.userName, "stu1");
    EXPECT_EQ(r.server, "10.0.0.5");
    EXPECT_EQ(r.port, "8083");
    EXPECT_EQ(r.itemId, 7);
    EXPECT_EQ(r.itemType, "milling");
    EXPECT_EQ(r.totalPoint, 100);
    EXPECT_EQ(r.getPoint, 80);
    EXPECT_EQ(r.check, 1);
}

TEST_F(LaunchFileTest, SampleLaunchFiles) {
    CKTCNCState state;
    state.m_userType = 1;
    LaunchFileResult r = ReadLaunchFile({KT_TEST_DATA_DIR "/webexam.ktmac"}, state);
    EXPECT_TRUE(r.webExam);
    EXPECT_EQ(state.m_userType, 0);
    EXPECT_EQ(state.m_webExamRecord.itemId, 1204);
    EXPECT_EQ(state.m_webExamRecord.server, "exam-server.local");
    // Without a file type the launch is a student's, whatever USERTYPE says.
    CKTCNCState other;
    r = ReadLaunchFile({KT_TEST_DATA_DIR "/notype.ktmac"}, other);
    EXPECT_TRUE(r.webExam);
    EXPECT_EQ(other.m_userType, 0);
    EXPECT_EQ(other.m_webExamRecord.userType, 0);
}

TEST_F(LaunchFileTest, BadValuesRefuseTheWholeLaunch) {
    // In turn: a control character in the name, a semicolon and spaces in the server, a port above
    // 65535, and a port with a letter after its digits.
    const char* bad[][2] = {
        {"USERNAME=stu\x01\nSERVER=h\n", "USERNAME"},
        {"USERNAME=stu\nSERVER=h;rm -rf\n", "SERVER"},
        {"USERNAME=stu\nSERVER=h\nPORT=99999\n", "PORT"},
        {"USERNAME=stu\nSERVER=h\nPORT=80a\n", "PORT"},
    };
    for (const auto& b : bad) {
        CKTCNCState state;
        state.m_userType = 0;
        // The added lines would raise the role to 1 if they were applied. It stays 0, so a refused
        // file changes neither the role nor the record's path.
        LaunchFileResult r = ReadLaunchFile({Launch(std::string(b[0]) + "FILETYPE=1\nUSERTYPE=1\n")}, state);
        EXPECT_FALSE(r.read) << b[0];
        EXPECT_EQ(r.problem, std::string("bad ") + b[1]) << b[0];
        EXPECT_EQ(state.m_webExam, 0) << b[0];
        EXPECT_EQ(state.m_userType, 0) << b[0];
        EXPECT_TRUE(state.m_webExamRecord.launchFilePath.empty()) << b[0];
    }
    CKTCNCState state;
    // A name of 256 characters is refused for its length alone; its letters are all allowed.
    std::string longName(256, 'a');
    EXPECT_FALSE(ReadLaunchFile({Launch("USERNAME=" + longName + "\nSERVER=h\n")}, state).read);
}

TEST_F(LaunchFileTest, OnlyDocumentsOfTheProgramAreRead) {
    Write("exam.ini", "[WEBINFO]\nUSERNAME=a\nSERVER=b\n");
    // In turn: valid content under another extension, an extension with no name before it, an
    // option with its value, no arguments at all, and a file that does not exist.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {m_root + "/exam.ini"}, {".ktmac"}, {"-Host", "x"}, {}, {m_root + "/missing.ktmac"}}) {
        CKTCNCState state;
        LaunchFileResult r = ReadLaunchFile(args, state);
        EXPECT_FALSE(r.read);
        EXPECT_EQ(state.m_webExam, 0);
    }
    // Arguments that begin with a dash are passed over, and "lab.ktmac" is taken ahead of "other".
    EXPECT_EQ(LaunchFileArgument({"-Host", "-x", "lab.ktmac", "other"}), "lab.ktmac");
    EXPECT_EQ(LaunchFileArgument({"/tmp/a.ktmac"}), "/tmp/a.ktmac");
}

TEST_F(LaunchFileTest, PanelVariantSuffix) {
    struct Case {
        const char* file;
        int variant;
    };
    // The number is read from the digits after the colon and stops at the first other character:
    // "lab:12abc" gives 12. A drive letter's colon, or one with nothing before it, gives 0.
    const Case cases[] = {{"lab:3", 3}, {"lab:0", 0}, {"lab:x", 0}, {"C:\\labs\\a.lab", 0}, {":4", 0}, {"lab:12abc", 12}};
    for (const Case& c : cases) {
        // Without this reset, the 3 of the first case could carry over into the cases that expect
        // 0.
        g_PanelVariant = 0;
        CKTCNCState state;
        ReadLaunchFile({c.file}, state);
        EXPECT_EQ(g_PanelVariant, c.variant) << c.file;
    }
}

TEST_F(LaunchFileTest, PlatformPreparationNeedsAPlatformLaunch) {
    CHTTPCommunicating launch;
    EXPECT_EQ(PrepareOutsidePlatformExam(Common(), "", launch), -1);
    EXPECT_EQ(PrepareOutsidePlatformExam(Common(), "-Host h -Port 80 -WebApp other -Version true", launch), -1);
    // The base folder is set although both calls returned -1.
    EXPECT_EQ(launch.GetBaseFolder(), Common());
}

TEST_F(LaunchFileTest, RunModesThreeAndFourComeFromTheLaunch) {
    CKTCNCState state;
    CHTTPCommunicating launch;
    EXPECT_EQ(DecideLaunchRunMode(state, launch), 0);
    launch.ParseLaunchParams("-Host h -Port 80 -WebApp korvelMAC -UserID u -PSW p -QusID 9 -Submit false -Version true");
    EXPECT_EQ(DecideLaunchRunMode(state, launch), 4);
    ReadLaunchFile({Launch("USERNAME=stu\nSERVER=h\nFILETYPE=1\n")}, state);
    // launch still holds the platform's parameters that gave 4, so the web exam in the state takes
    // precedence over them.
    EXPECT_EQ(DecideLaunchRunMode(state, launch), 3);
    CHTTPCommunicating foreign;
    foreign.ParseLaunchParams("-Host h -WebApp other -Version true");
    CKTCNCState plain;
    // Parameters meant for another WebApp count as no platform launch.
    EXPECT_EQ(DecideLaunchRunMode(plain, foreign), 0);
}

#ifdef KT_QXISP_FILE
TEST_F(LaunchFileTest, PlatformExamFilesLandInTheDataFolder) {
    // The platform library's path comes from config.ini, so the file must be in place before the
    // preparation runs.
    Write("bin/config.ini", std::string("[EXAMPLATFORM]\nLIBRARY=") + KT_QXISP_FILE + "\n");
    std::filesystem::create_directories(Common() + "/tmp");
    CHTTPCommunicating launch;
    // With "-Submit false" the exam's files are fetched and the result is 1; with "-Submit true",
    // as in the second call, it is 0.
    EXPECT_EQ(PrepareOutsidePlatformExam(
                  Common(), "-Host h -Port 80 -WebApp korvelMAC -UserID u -PSW p -QusID 9 -Submit false -Version true", launch),
              1);
    for (const char* name : {"HTTP_cncfile.cnc", "HTTP_tool.ct", "HTTP_workpiece.wp", "HTTP_project.pj"})
        EXPECT_TRUE(std::filesystem::exists(Common() + "/tmp/" + name)) << name;
    CHTTPCommunicating submit;
    EXPECT_EQ(PrepareOutsidePlatformExam(
                  Common(), "-Host h -Port 80 -WebApp korvelMAC -UserID u -PSW p -QusID 9 -Submit true -Version true", submit),
              0);
}
#endif

TEST_F(LaunchFileTest, GradingServerArgumentsArePassedApart) {
    CHTTPCommunicating launch;
    launch.ParseLaunchParams("-Host exam.local -Port 8080 -WebApp korvelMAC -UserID u1 -PSW secret -SysID 3 -QusID 9 "
                             "-Submit true -IniName std1 -MachineType mill -Version true");
    // The server is found from the program's own path: the folder of KTMAC, then server/KTCNCSrv.
    // Each value is an element of its own, so none needs quoting. The first "3" expected is the
    // descriptor after -PSWPIPE, which replaces -PSW and its value; the second is the SysID of the
    // launch.
    GradingServerCommand c = GradingServerCommandFor("/opt/kt/bin/KTMAC", launch);
    EXPECT_EQ(c.program, "/opt/kt/bin/server/KTCNCSrv");
    const std::vector<std::string> expected = {"-Host",   "exam.local", "-Port",        "8080", "-WebApp",  "korvelMAC",
                                               "-UserID", "u1",         "-PSWPIPE",     "3",    "-SysID",   "3",
                                               "-QusID",  "9",          "-Submit",      "true", "-IniName", "std1",
                                               "-MachineType", "mill",  "-Version",     "true"};
    EXPECT_EQ(c.arguments, expected);
}

// The server gets the password through its descriptor 3, never on its command line.
TEST_F(LaunchFileTest, TheGradingServerReadsThePasswordFromAPipe) {
    const std::string bin = m_root + "/bin";
    std::filesystem::create_directories(bin + "/server");
    const std::string server = bin + "/server/KTCNCSrv";
    // The script copies descriptor 3 until it closes, then writes its arguments one to a line, and
    // only then renames pw.part to pw. Once pw exists, both files are therefore complete.
    Write("bin/server/KTCNCSrv",
          "#!/bin/sh\nd=$(dirname \"$0\")\ncat <&3 > \"$d/pw.part\"\nprintf '%s\\n' \"$@\" > \"$d/args\"\nmv \"$d/pw.part\" \"$d/pw\"\n");
    // The script can be started only with the execute permission, which a newly written file
    // lacks.
    std::filesystem::permissions(server, std::filesystem::perms::owner_all);
    CHTTPCommunicating launch;
    launch.ParseLaunchParams("-Host h -Port 80 -WebApp korvelMAC -UserID u1 -PSW Secr3t-Pw-7731 -Version true");
    StartGradingServer(bin + "/KTMAC", launch);
    // The server runs on its own, so the test polls for pw, 500 times 10 ms or about five seconds
    // at most. If it never appears, the comparison below fails instead of the test hanging.
    for (int i = 0; i < 500 && !std::filesystem::exists(bin + "/server/pw"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The match is exact: the pipe carries the password with no newline or other byte after it.
    EXPECT_EQ(ReadRaw("bin/server/pw"), "Secr3t-Pw-7731");
    const std::string args = ReadRaw("bin/server/args");
    EXPECT_NE(args.find("-PSWPIPE\n3\n"), std::string::npos) << args;
    EXPECT_EQ(args.find("Secr3t"), std::string::npos) << args;
}

}  // namespace
