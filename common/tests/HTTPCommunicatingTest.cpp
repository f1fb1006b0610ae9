/*
 * Tests CHTTPCommunicating in two halves. LaunchParamsTest covers the command line: parsing it
 * into launch values, deciding the launch mode, and taking the password from the arguments, a file
 * or a pipe without leaving it behind. ExamLibraryTest and ExamPlatformTest cover the calls into
 * the exam library, where a test double reports its last call as one text with "|" between the
 * fields. BindExamLibrary has to succeed before those calls; until then they give 0 or an empty
 * text.
 */
#include "common/HTTPCommunicating.h"

#include "common/tests/SpawnedPeer.h"

#include "common/AppGlobals.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

extern char** environ;

namespace {

// Joins the problems in their order into one comparable text, such as
// "missing:Host,missing:UserID".
std::string ProblemList(const std::vector<LaunchProblem>& problems) {
    std::string out;
    for (const LaunchProblem& p : problems) {
        // Indexed by the number of the kind, so these names have to stand in the same order as the
        // kinds of LaunchProblem.
        const char* kind[] = {"unknown", "repeated", "bad", "missing"};
        out += std::string(out.empty() ? "" : ",") + kind[int(p.kind)] + ":" + p.key;
    }
    return out;
}

// The platform is a peer that may send keys this program does not know: they are ignored (and
// logged), the last pair of a key wins. A minus starts a key only at the start of a word, before a
// known key name, so values may hold minus signs. Unsafe values still refuse.
TEST(LaunchParamsTest, ParsesPairsAndRefusesDamagedOnes) {
    // A value is the first word after its key, so "-Host   h1   trailing" gives h1. In "-Host
    // -Port 80" the host stays empty because -Port is a known key, while -secret is not one and is
    // taken as a password. Problems refuse the launch, notices do not. An unknown key right after
    // the password is noted without its name, as "unknown:", so that a piece of a password cannot
    // get into a text.
    const struct {
        const char* line;
        const char* host;
        const char* password;
        const char* problems;
        const char* notices;
        LaunchMode mode;
    } cases[] = {
        {"", "", "", "", "", LaunchMode::Normal},
        {"-Host 10.0.0.5 -Port 8080 -WebApp korvelMAC -UserID u -Version true", "10.0.0.5", "", "", "", LaunchMode::PlatformExam},
        {"-Host h -Port 1 -UserID u -Version true -WebApp other", "h", "", "bad:WebApp", "", LaunchMode::Refused},
        {"-Version TRUE -WebApp korvelMAC", "", "", "bad:Version", "", LaunchMode::Refused},
        {"-Version false -WebApp korvelMAC", "", "", "", "", LaunchMode::Normal},
        {"-Host   h1   trailing -PSW pw\"", "h1", "pw", "", "", LaunchMode::Normal},
        {"-Host \"h1\"", "\"h1", "", "", "", LaunchMode::Normal},
        {"-Host my-host.example -Port 80", "my-host.example", "", "", "", LaunchMode::Normal},
        {"-Host a-Port 80", "a-Port", "", "", "", LaunchMode::Normal},
        {"-PSW Secr3t-Pw-7731 -Host h", "h", "Secr3t-Pw-7731", "", "", LaunchMode::Normal},
        {"-PSW se-cr-et -Host h", "h", "se-cr-et", "", "", LaunchMode::Normal},
        {"-PSW -secret -Host h", "h", "-secret", "", "", LaunchMode::Normal},
        {"-PSW pw -Host -Port 80", "", "pw", "", "", LaunchMode::Normal},
        {"-PSW pw -rest x -Colour red", "", "pw", "", "unknown:,unknown:Colour", LaunchMode::Normal},
        {"-Host a -Host b", "b", "", "", "repeated:Host", LaunchMode::Normal},
        {"-Colour red -Host h", "h", "", "", "unknown:Colour", LaunchMode::Normal},
        {"lesson.pj -Host h", "h", "", "", "", LaunchMode::Normal},
        {"-Port 0", "", "", "bad:Port", "", LaunchMode::Refused},
        {"-Port 8o", "", "", "bad:Port", "", LaunchMode::Refused},
        {"-Submit maybe", "", "", "bad:Submit", "", LaunchMode::Refused},
        {"--Host h", "h", "", "", "", LaunchMode::Normal},
        // A platform exam needs what it signs in with.
        {"-WebApp korvelMAC -Version true -Port 80", "", "", "missing:Host,missing:UserID", "", LaunchMode::Refused},
        {"-Host h -WebApp korvelMAC -UserID u -Version true", "h", "", "missing:Port", "", LaunchMode::Refused},
    };
    for (const auto& c : cases) {
        CHTTPCommunicating http;
        http.ParseLaunchParams(c.line);
        LaunchValues v;
        http.GetLaunchValues(v);
        EXPECT_EQ(v.host, c.host) << c.line;
        EXPECT_EQ(v.password, c.password) << c.line;
        EXPECT_EQ(ProblemList(http.GetLaunchProblems()), c.problems) << c.line;
        EXPECT_EQ(ProblemList(http.GetLaunchNotices()), c.notices) << c.line;
        EXPECT_EQ(http.GetLaunchMode(), c.mode) << c.line;
        if (c.mode != LaunchMode::Refused) {
            EXPECT_EQ(http.IsPlatformExam(), c.mode == LaunchMode::PlatformExam) << c.line;
        }
    }
    CHTTPCommunicating http;
    // Here a-Port is one word and its minus starts no key, so 80 must not become the port.
    http.ParseLaunchParams("-Host a-Port 80");
    LaunchValues v;
    http.GetLaunchValues(v);
    EXPECT_EQ(v.port, "");
}

TEST(LaunchParamsTest, StoresEveryKeyAndKeepsThePasswordOutOfErrorTexts) {
    CHTTPCommunicating http;
    // The password holds a minus, which must neither cut it short nor disturb the keys after it.
    // Without -Version true the web application w raises no problem.
    http.ParseLaunchParams(
        "-Host h -Port 81 -WebApp w -UserID u -PSW p4ss-w0rd -SysID s -QusID q -Submit false -IniName i.ini "
        "-MachineType 6");
    LaunchValues v;
    http.GetLaunchValues(v);
    EXPECT_EQ(v.port, "81");
    EXPECT_EQ(v.webApp, "w");
    EXPECT_EQ(v.userId, "u");
    EXPECT_EQ(v.sysId, "s");
    EXPECT_EQ(v.examId, "q");
    EXPECT_EQ(v.submit, "false");
    EXPECT_EQ(http.GetIniName(), "i.ini");
    EXPECT_EQ(http.GetMachineType(), "6");
    EXPECT_TRUE(http.GetLaunchProblems().empty());
    // A password that starts with, or holds, a minus sign never shows in a text.
    for (const char* line : {"-Host h -PSW p4ss-w0rd -Port 8x", "-PSW -w0rdp4ss -Port 8x", "-Port 8x -PSW a-w0rd-p4ss"}) {
        // The bad port 8x in these lines makes sure that there is at least one text to search for
        // the two halves of the password.
        CHTTPCommunicating other;
        other.ParseLaunchParams(line);
        std::vector<LaunchProblem> all = other.GetLaunchProblems();
        all.insert(all.end(), other.GetLaunchNotices().begin(), other.GetLaunchNotices().end());
        ASSERT_FALSE(all.empty()) << line;
        for (const LaunchProblem& p : all) {
            std::string text = LaunchProblemText(p);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find("p4ss"), std::string::npos) << text;
            EXPECT_EQ(text.find("w0rd"), std::string::npos) << text;
        }
    }
}

// The password of a platform launch leaves the argument memory at once; the parser still gets it.
TEST(LaunchParamsTest, ThePasswordIsOverwrittenInTheArgumentsAndGivenToTheParser) {
    // Writable strings serve as the argument memory. Item 4 is a password on its own, item 6 holds
    // key and password in one argument, and item 7 is a -PSW without a value.
    std::string args[] = {"KTMAC", "-Host", "h", "-PSW", "Secr3t-Pw-7731", "-UserID", "-PSW x", "-PSW", "-Port", "80"};
    std::vector<char*> argv;
    // By reference, because the pointers have to lead into args itself and not into a copy that
    // dies with the pass.
    for (std::string& a : args) argv.push_back(a.data());
    const CLaunchArguments launch(int(argv.size()), argv.data());
    // The 14 characters become 14 zero bytes. In item 6 just the x goes, and the key before it
    // stays.
    EXPECT_EQ(args[4], std::string(14, '\0'));
    EXPECT_EQ(args[6], std::string("-PSW \0", 6));
    EXPECT_EQ(args[2], "h");
    EXPECT_EQ(args[8], "-Port");  // a key after an empty password is no password
    // Original finds the text by the argument's pointer and gives an argument that was not
    // overwritten back as it is.
    EXPECT_EQ(launch.Original(argv[4]), "Secr3t-Pw-7731");
    EXPECT_EQ(launch.Original(argv[6]), "-PSW x");
    EXPECT_EQ(launch.Original(argv[2]), "h");
}

// What another user sees of a running program: its command line in the process list, sampled every
// 20 ms from the start; and what the program's libraries see from their initialisers.
TEST(LaunchParamsTest, NoOtherProcessReadsThePlatformPasswordFromTheProcessList) {
    // A process of its own is needed, since the password has to pass through a real exec to appear
    // in the process list.
    SpawnedPeer peer;
    ASSERT_TRUE(peer.Start({KT_LAUNCH_PEER, "-Host", "h", "-PSW", "Secr3t-Pw-7731", "-Version", "true"}));
    // Before the exec the process list shows this test's own line; from the exec until the
    // program's first initialiser it shows the line as given (the loader's time, which grows with
    // the machine's load); after that the password must never show again.
    int samples = 0, seen = 0, seenAfterScrub = 0;
    bool scrubbed = false;
    std::string said;
    char c;
    pollfd p{peer.output, POLLIN, 0};
    // A pass without an answer ends in a 20 ms wait, so 500 samples stop the test after about ten
    // seconds if the peer stays silent.
    for (bool done = false; !done && samples < 500;) {
        const std::string now = peer.CommandLine();
        ++samples;
        if (now.find("Secr3t") != std::string::npos) {
            ++seen;
            if (scrubbed) ++seenAfterScrub;
        } else if (now.find("-Host") != std::string::npos) {
            // Asking for -Host tells the scrubbed line from the test's own line before the exec,
            // which holds neither text.
            scrubbed = true;
        }
        // 20 ms between samples, or the peer's answer.
        while (::poll(&p, 1, 20) > 0) {
            // Takes one byte at a time up to the line break; a read that does not give one byte
            // means the output has ended.
            if (::read(peer.output, &c, 1) != 1 || c == '\n') {
                done = true;
                break;
            }
            said += c;
        }
    }
    // Taken before the peer's input is closed and the process is waited for, because afterwards
    // there is no command line left to read.
    const std::string cmdline = peer.CommandLine();
    ::close(peer.input);
    ::waitpid(peer.pid, nullptr, 0);
    ::close(peer.output);
    EXPECT_EQ(said, "unseen 14");  // no library saw it; the parser had the whole password
    // Only while the loader mapped the libraries (the libraries' initialisers saw nothing, above),
    // never again once scrubbed.
    EXPECT_EQ(seenAfterScrub, 0) << seen << " of " << samples << " samples showed the password";
    // Backs the two checks below, which an empty text would pass as well.
    EXPECT_NE(cmdline.find("-Host"), std::string::npos);
    EXPECT_EQ(cmdline.find("Secr3t"), std::string::npos);
    EXPECT_EQ(cmdline.find("7731"), std::string::npos);
}

// A launch may pass the password in a file of the user's of mode 0600, which is read and removed.
TEST(LaunchParamsTest, APasswordFileOfMode0600IsReadAndRemovedAndOthersAreRefused) {
    // An array and not a constant, because mkdtemp writes the final name over the X characters.
    char folderName[] = "/tmp/kt_pswfile_XXXXXX";
    const std::string folder = ::mkdtemp(folderName);
    // Taken and removed are separate results. A file that is open to others, too long or empty is
    // refused and still deleted; behind a link or a relative path it is refused and stays.
    const struct {
        const char* what;
        std::string content;
        mode_t mode;
        bool link, relative, taken, removed;
    } cases[] = {
        {"0600", "Secr3t-Pw-7731\n", 0600, false, false, true, true},
        {"readable by others", "Secr3t-Pw-7731", 0644, false, false, false, true},
        {"readable by the group", "Secr3t-Pw-7731", 0640, false, false, false, true},
        {"too long", std::string(300, 'p'), 0600, false, false, false, true},
        {"empty", "", 0600, false, false, false, true},
        {"a symbolic link", "Secr3t-Pw-7731", 0600, true, false, false, false},
        {"a relative path", "Secr3t-Pw-7731", 0600, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = folder + "/pw";
        {
            // The block closes the stream, so the text is in the file before the launch reads it.
            std::ofstream out(file, std::ios::binary);
            out << c.content;
        }
        ::chmod(file.c_str(), c.mode);
        // The link and the relative name both stand for a file of mode 0600 with a good password,
        // so the way it is named is what gets it refused.
        std::string named = file;
        if (c.link) {
            named = folder + "/link";
            ::symlink(file.c_str(), named.c_str());
        }
        if (c.relative) named = "pw";
        CHTTPCommunicating launch;
        launch.ParseLaunchParams("-Host h -UserID u -PSWFILE " + named);
        EXPECT_EQ(launch.TakeLaunchPassword(), c.taken);
        LaunchValues values;
        launch.GetLaunchValues(values);
        // The first row's file ends in a line break, which is not part of the password.
        EXPECT_EQ(values.password, c.taken ? "Secr3t-Pw-7731" : "");
        // access fails once the name is gone, so a result other than 0 means removed.
        EXPECT_EQ(::access(file.c_str(), F_OK) != 0, c.removed);
        ::unlink(file.c_str());
        ::unlink((folder + "/link").c_str());
    }
    ::rmdir(folder.c_str());
}

TEST(LaunchParamsTest, OurOwnProgramsPassThePasswordThroughAPipe) {
    // An empty text from a closed pipe counts as an empty password, and 300 characters are too
    // many. The last row leaves the write end open: the text is short enough, but its end never
    // comes, so it is not taken.
    struct Case {
        std::string written;
        bool closed, taken;
    } cases[] = {{"p4ss-w0rd", true, true}, {"", true, true}, {std::string(300, 'x'), true, false}, {"open", false, false}};
    for (const Case& c : cases) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        // Written before anything reads, which does not block because 300 bytes fit into the
        // pipe's buffer.
        ASSERT_EQ(::write(fds[1], c.written.data(), c.written.size()), ssize_t(c.written.size()));
        if (c.closed) ::close(fds[1]);
        CHTTPCommunicating http;
        http.ParseLaunchParams("-Host h -PSWPIPE " + std::to_string(fds[0]));
        EXPECT_EQ(http.TakePasswordFromPipe(), c.taken) << c.written;
        LaunchValues v;
        http.GetLaunchValues(v);
        EXPECT_EQ(v.password, c.taken ? c.written : std::string());
        // F_GETFD fails on a closed descriptor; this is expected for the refused passwords too.
        EXPECT_EQ(::fcntl(fds[0], F_GETFD), -1) << "the pipe is closed after reading";
        if (!c.closed) ::close(fds[1]);
        EXPECT_FALSE(http.TakePasswordFromPipe()) << "read once";
    }
    // Only an inherited pipe: no standard stream, no file, no number that is none.
    const int file = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // In turn a standard stream, an open descriptor that is no pipe, a text that is no number, and
    // a number far above the descriptors in use.
    for (const std::string& value : {std::string("0"), std::to_string(file), std::string("x3"), std::string("99999")}) {
        CHTTPCommunicating http;
        http.ParseLaunchParams("-PSWPIPE " + value);
        EXPECT_FALSE(http.TakePasswordFromPipe()) << value;
    }
    // A descriptor refused for not being a pipe stays open, unlike a pipe that was read.
    EXPECT_NE(::fcntl(file, F_GETFD), -1);
    ::close(file);
}

TEST(ExamLibraryTest, RefusesMissingRelativeAndBrokenLibraries) {
    TestFolder folder;
    // Named like a library without being one, so the path is good and the content makes the
    // loading fail.
    folder.Write("notalib.so", "plain text");
    folder.Write("bin/config.ini", "[EXAMPLATFORM]\r\nLIBRARY=/opt/qx/libQX_ISP.so\r\n");
    CHTTPCommunicating http;
    EXPECT_FALSE(http.BindExamLibrary(""));
    EXPECT_FALSE(http.GetLibraryError().empty());
    for (std::string path : {std::string("libQX_ISP.so"), std::string("./tests/libQX_ISP.so"),
                             folder.File("missing.so"), folder.File("notalib.so"), folder.Path()}) {
        EXPECT_FALSE(http.BindExamLibrary(path)) << path;
        EXPECT_NE(http.GetLibraryError().find(path), std::string::npos) << http.GetLibraryError();
        EXPECT_FALSE(http.IsLibraryLoaded());
    }
    // Nothing bound: every platform operation fails quietly.
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    EXPECT_EQ(http.Login("h", 80, "w", "u", "p"), 0);
    EXPECT_EQ(http.GetExamDetail("h", 80, "w", "q", 1), 0);
    EXPECT_EQ(http.DownloadExamStandard(), "");
    EXPECT_EQ(http.SaveExamResult("h", 80, "w", "1", "2", "3", "4"), 0);
    EXPECT_TRUE(boxes.Shown().empty());

    // The library path is read from config.ini in the program folder. That folder is a
    // process-wide setting, so it is put back at the end.
    SetAppDirectory(folder.File("bin"));
    EXPECT_EQ(CHTTPCommunicating::ExamLibraryPathSetting(), "/opt/qx/libQX_ISP.so");
    SetAppDirectory("");
}

// The test double, opened by the test as well to script its answers and read its last call.
class ExamPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opening a library that is already loaded gives the same instance, so an answer set
        // through m_double is the one m_http meets.
        m_double = dlopen(KT_QXISP_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(m_double) << dlerror();
        m_setResult = reinterpret_cast<void (*)(const char*, int)>(dlsym(m_double, "QXDouble_SetResult"));
        m_lastCall = reinterpret_cast<const char* (*)()>(dlsym(m_double, "QXDouble_LastCall"));
        m_setResult("QX_HTTPLogin", 1);
        // For this request 0 is success and the 3 used further down a failure, whereas login takes
        // both 0 and 1 as success.
        m_setResult("QX_HTTPGetExamDetail", 0);
        m_http = std::make_unique<CHTTPCommunicating>();
        ASSERT_TRUE(m_http->BindExamLibrary(KT_QXISP_FILE)) << m_http->GetLibraryError();
    }
    void TearDown() override {
        // Goes before dlclose, because its destructor still signs out through the library.
        m_http.reset();
        if (m_double) dlclose(m_double);
    }
    std::string LastCall() { return m_lastCall(); }

    void* m_double = nullptr;
    void (*m_setResult)(const char*, int) = nullptr;
    const char* (*m_lastCall)() = nullptr;
    std::unique_ptr<CHTTPCommunicating> m_http;
    kt::RecordingMessageBoxSink m_boxes;
    // Declared after m_boxes, whose address it takes, and therefore destroyed before it.
    kt::ScopedMessageBoxSink m_scoped{&m_boxes};
};

TEST_F(ExamPlatformTest, LoginResultsAndMessages) {
    const struct {
        int platform;
        int result;
        const char* message;
    } cases[] = {{-100, 0, "无效用户ID!"}, {-1, 0, "连接HTTP服务器失败!"}, {0, 1, nullptr}};
    for (const auto& c : cases) {
        m_boxes.Clear();
        m_setResult("QX_HTTPLogin", c.platform);
        CHTTPCommunicating http;
        ASSERT_TRUE(http.BindExamLibrary(KT_QXISP_FILE));
        EXPECT_EQ(http.Login("10.0.0.5", 8080, "korvelMAC", "stu01", "secret"), c.result);
        // Read while http still exists, since the sign-out in a destructor would replace the
        // recorded call.
        EXPECT_EQ(LastCall(), "login|10.0.0.5|8080|/korvelMAC/korvel/validateUser.action|stu01|secret");
        LaunchValues v;
        http.GetLaunchValues(v);
        // A successful login alone makes this a platform exam; no launch parameters were parsed
        // here.
        EXPECT_EQ(v.platformExam, c.result == 1);
        auto shown = m_boxes.Shown();
        // Ends the test on a wrong number, so shown[0] exists where a message is expected.
        ASSERT_EQ(shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            // The box text is in code page 936, so the UTF-8 literal is converted before
            // comparing.
            EXPECT_EQ(shown[0].text, kt::Utf8ToCp936(c.message));
        }
    }
}

TEST_F(ExamPlatformTest, LaunchValuesDriveTheExamRequests) {
    m_http->ParseLaunchParams("-Host 10.0.0.5 -Port 8080 -WebApp korvelMAC -UserID stu01 -PSW pw -QusID 77 -Version true");
    ASSERT_EQ(m_http->GetLaunchMode(), LaunchMode::PlatformExam);
    EXPECT_EQ(m_http->LoginWithLaunchValues(), 1);
    EXPECT_EQ(LastCall(), "login|10.0.0.5|8080|/korvelMAC/korvel/validateUser.action|stu01|pw");

    EXPECT_EQ(m_http->BuildExamUrl(), 1);
    // The library gets a path with doubled slashes, while the address from GetExamUrl has single
    // ones.
    EXPECT_EQ(LastCall(), "detail|10.0.0.5|8080|//korvelMAC//korvel/getExamDescript.action|77");
    EXPECT_EQ(m_http->GetExamUrl(), "http://10.0.0.5:8080/korvelMAC/korvel/getExamDescript.action?examId=77");

    EXPECT_EQ(m_http->DownloadExamStandard(), "<exam><standard id=\"7\"/></exam>");
    EXPECT_EQ(LastCall(), "detail|10.0.0.5|8080|//korvelMAC//korvel/getExamStandard.action|77");

    // The description and the standard are both fetched with this one function, so a single answer
    // makes both fail, one with 0 and the other with an empty text.
    m_setResult("QX_HTTPGetExamDetail", 3);
    EXPECT_EQ(m_http->BuildExamUrl(), 0);
    EXPECT_EQ(m_http->DownloadExamStandard(), "");
    EXPECT_EQ(m_http->GetExamDetail("h", 1, "w", "q", 5), 0);  // no such action
}

TEST_F(ExamPlatformTest, DownloadUploadAndSaveResult) {
    TestFolder folder;
    const char* names[] = {"cncfile.cnc", "tool.ct", "workpiece.wp", "project.pj"};
    for (int type = 1; type <= 4; ++type) {
        std::string t = std::to_string(type);
        EXPECT_EQ(m_http->DownloadExamFile("h", 80, "korvelMAC", "stu01", "77", t, folder.Path()), 1);
        // Types count from 1 and the array from 0. The file holds its own type as text, which
        // shows that each request filled the right one.
        EXPECT_EQ(folder.Read(std::string("HTTP_") + names[type - 1]), t);
    }
    EXPECT_EQ(LastCall(), "download|h|80|//korvelMAC//korvel/getExamResult.action|stu01|77|4|" +
                              folder.File("HTTP_project.pj"));
    m_http->DownloadExamFile("h", 80, "korvelMAC", "stu01", "77", "5", folder.Path());
    // A type outside 1 to 4 is still passed on, but with an empty target path.
    EXPECT_EQ(LastCall(), "download|h|80|//korvelMAC//korvel/getExamResult.action|stu01|77|5|");

    EXPECT_EQ(m_http->UploadExamFile("h", 80, "korvelMAC", "a", "b", "2", folder.Path()), 3);
    // An upload names the file twice, alone and with its folder, and without the HTTP_ that
    // downloads put in front.
    EXPECT_EQ(LastCall(), "upload|h|80|/korvelMAC/korvel/uploadFile.action|a|b|2|tool.ct|" + folder.File("tool.ct"));
    m_http->UploadExamFile("h", 80, "korvelMAC", "a", "b", "x", folder.Path());
    EXPECT_EQ(LastCall(), "upload|h|80|/korvelMAC/korvel/uploadFile.action|a|b|x||");

    EXPECT_EQ(m_http->SaveExamResult("h", 80, "korvelMAC", "1", "2", "3", "4"), 1);
    EXPECT_EQ(LastCall(), "save|h|80|//korvelMAC//korvel/saveResult.action|1|2|3|4");
    // The library's answer decides the result: the same request gave 1 above.
    m_setResult("QX_SaveResult", 0);
    EXPECT_EQ(m_http->SaveExamResult("h", 80, "korvelMAC", "1", "2", "3", "4"), 0);
}

TEST_F(ExamPlatformTest, SignsOutWhenDestroyedAndEncodesTheExamAddress) {
    // Left as they are, the signs in 7&x=1 would end examId and start a parameter x; as %26 and
    // %3D they stay part of the id.
    m_http->ParseLaunchParams("-Host 10.0.0.5 -Port 8080 -WebApp korvelMAC -QusID 7&x=1 -Version true");
    EXPECT_EQ(m_http->BuildExamUrl(), 1);
    EXPECT_EQ(m_http->GetExamUrl(), "http://10.0.0.5:8080/korvelMAC/korvel/getExamDescript.action?examId=7%26x%3D1");
    // A host that would reshape the address is refused.
    for (const char* host : {"evil/x", "evil?x", "evil#x"}) {
        // A "/", "?" or "#" ends the host part of an address, so "evil/x" would name the host evil
        // and push the port into the path.
        CHTTPCommunicating other;
        ASSERT_TRUE(other.BindExamLibrary(KT_QXISP_FILE));
        other.ParseLaunchParams(std::string("-Host ") + host + " -Port 8080 -WebApp korvelMAC -QusID 7 -Version true");
        EXPECT_EQ(other.BuildExamUrl(), 0) << host;
        EXPECT_EQ(other.GetExamUrl(), "") << host;
    }
    // Destroyed here and not in TearDown, while the double is still open and its last call can be
    // read.
    m_http.reset();
    EXPECT_EQ(LastCall(), "logout|token");
}

TEST_F(ExamPlatformTest, FunctionsTheLibraryLacksStayUnbound) {
    CHTTPCommunicating partial;
    // Binding succeeds although functions are missing. The login is there and works; the calls
    // after it find no function and give 0 or an empty text.
    ASSERT_TRUE(partial.BindExamLibrary(KT_QXISP_PARTIAL_FILE)) << partial.GetLibraryError();
    EXPECT_EQ(partial.Login("h", 80, "w", "u", "p"), 1);
    EXPECT_EQ(partial.GetExamDetail("h", 80, "w", "q", 1), 0);
    EXPECT_EQ(partial.DownloadExamStandard(), "");
    EXPECT_EQ(partial.DownloadExamFile("h", 80, "w", "u", "q", "1", "/tmp"), 0);
    EXPECT_EQ(partial.UploadExamFile("h", 80, "w", "a", "b", "1", "/tmp"), 0);
    EXPECT_EQ(partial.SaveExamResult("h", 80, "w", "1", "2", "3", "4"), 0);
}

}  // namespace
