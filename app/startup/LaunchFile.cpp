/*
 * Turns the ways of launching the program into state and commands. ReadLaunchFile picks the file
 * from the arguments, checks its values and copies them to the state; DecideLaunchRunMode reads
 * the web-exam flag from there, so it has to run afterwards. For an outside platform,
 * PrepareOutsidePlatformExam fills the launch object, which GradingServerCommandFor reads back to
 * build the server's arguments. StartGradingServer runs that command and passes the password
 * through a pipe.
 */
#include "app/startup/LaunchFile.h"

#include "app/commands/XMLFile.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/HTTPCommunicating.h"
#include "common/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/KTCNCState.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kNoValue = -999999;
constexpr size_t kMaxText = 255;
constexpr int kGradingPasswordFd = 3;

std::string LaunchText(const char* key) { return g_LangMain.GetValueNoMark("LAUNCHFILE", key); }

// The cast below matters: CP936 bytes above 0x7F are negative in a signed char and would otherwise
// count as control characters. An empty text passes.
bool PlainText(const std::string& text) {
    if (text.size() > kMaxText) return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

bool HostName(const std::string& text) {
    if (text.empty() || text.size() > kMaxText) return false;
    for (char c : text) {
        // Colon and brackets let IPv6 addresses such as "[::1]" through; spaces, slashes and
        // quotes fail.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                  c == '_' || c == ':' || c == '[' || c == ']';
        if (!ok) return false;
    }
    return true;
}

bool Port(const std::string& text) {
    // At most five digits keep the number within int: "99999" is converted and then fails the
    // range, "123456" is turned away before.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int v = kt::AtoI(text);
    return v >= 1 && v <= 65535;
}

// The first key whose value is not acceptable; empty when all are.
std::string BadKey(const WebExamRecord& r) {
    if (!PlainText(r.userName)) return "USERNAME";
    if (!r.server.empty() && !HostName(r.server)) return "SERVER";
    if (!r.port.empty() && !Port(r.port)) return "PORT";
    if (!PlainText(r.itemType)) return "ITEMTYPE";
    return {};
}

// Bytes that name the program's documents.
constexpr std::string_view kDocumentMark = ".ktmac";

void TakePanelVariant(const std::string& file) {
    // The first colon counts: in "lab:3" it is at position 3 and the variant is 3, while ":3" has
    // no name before it and is ignored. A variant of 0 leaves g_PanelVariant as it was.
    size_t colon = file.find(':');
    if (file.empty() || colon == std::string::npos || colon == 0) return;
    int variant = kt::AtoI(std::string_view(file).substr(colon + 1));
    // Only leading digits count: "lab:3" is 3, "C:\..." and "lab:x" are 0.
    if (colon + 1 < file.size() && (file[colon + 1] < '0' || file[colon + 1] > '9')) variant = 0;
    if (variant > 0) g_PanelVariant = variant;
}

}  // namespace

// Works in two passes: a plain argument anywhere wins over an absolute path, so "/home/u/a.ktmac"
// followed by "lab:3" gives "lab:3". In the second pass an absolute path counts when it contains
// the document mark; otherwise it is taken for a switch.
std::string LaunchFileArgument(const std::vector<std::string>& arguments) {
    for (const std::string& a : arguments)
        if (!a.empty() && a[0] != '-' && a[0] != '/') return a;
    // A path of the file system begins with "/"; the switches of this program are letters.
    for (const std::string& a : arguments)
        if (a.size() > 1 && a[0] == '/' && a.find(kDocumentMark) != std::string::npos) return a;
    return {};
}

LaunchFileResult ReadLaunchFile(const std::vector<std::string>& arguments, CKTCNCState& state) {
    LaunchFileResult result;
    const std::string file = LaunchFileArgument(arguments);
    size_t mark = file.find(kDocumentMark);
    // A name that begins with the mark is not read as a launch file. A file that does not exist
    // sets neither read nor a problem.
    if (mark != std::string::npos && mark > 0) {
        CIniFile ini;
        ini.SetPath(file);
        if (ini.ReadFile()) {
            WebExamRecord r;
            auto number = [&](const char* key) { return ini.GetValueI("WEBINFO", key); };
            r.fileType = number("FILETYPE");
            r.userName = ini.GetValue("WEBINFO", "USERNAME");
            r.userType = number("USERTYPE");
            r.server = ini.GetValue("WEBINFO", "SERVER");
            r.port = ini.GetValue("WEBINFO", "PORT");
            r.itemId = number("ITEMID");
            r.itemType = ini.GetValue("WEBINFO", "ITEMTYPE");
            r.totalPoint = number("TOTALPOINT");
            r.getPoint = number("GETPOINT");
            r.check = number("CHECK");
            r.launchFilePath = file;
            // The check comes before the state is written, so a bad value leaves the user type,
            // the web-exam flag and the record untouched.
            std::string bad = BadKey(r);
            if (!bad.empty()) {
                result.problem = kt::FormatText(LaunchText("BADVALUE"), {bad});
            } else {
                result.read = true;
                if (r.userType == 0) state.m_userType = 0;
                if (r.userType == 1) state.m_userType = 1;
                // A file without a file type is a student's: a missing value never raises the role.
                if (r.fileType < 0) {
                    state.m_userType = 0;
                    r.userType = 0;
                }
                // A user and a server together make a web exam. The record's user type is then
                // held to 0 ... 2, while m_userType takes just 0 or 1 above: with a file type
                // given, a user type of 5 goes into the record as 2 and leaves m_userType alone.
                if (!r.userName.empty() && !r.server.empty()) {
                    state.m_webExam = 1;
                    result.webExam = true;
                    if (r.userType < 0) r.userType = 0;
                    if (r.userType > 2) r.userType = 2;
                }
                state.m_webExamRecord = r;
            }
        } else if (kt::PathExists(kt::ResolvePath(file))) {
            result.problem = kt::FormatText(LaunchText("UNREADABLE"), {file});
        }
    }
    TakePanelVariant(file);
    return result;
}

int DecideLaunchRunMode(const CKTCNCState& state, const CHTTPCommunicating& launch) {
    if (state.m_webExam) return 3;
    return launch.GetLaunchMode() == LaunchMode::PlatformExam ? 4 : 0;
}

int PrepareOutsidePlatformExam(const std::string& dataFolder, const std::string& commandLine, CHTTPCommunicating& launch) {
    launch.SetBaseFolder(dataFolder);
    if (!launch.IsLibraryLoaded()) launch.BindExamLibrary(CHTTPCommunicating::ExamLibraryPathSetting());
    launch.ParseLaunchParams(commandLine);
    if (launch.GetLaunchMode() != LaunchMode::PlatformExam) return -1;
    launch.BuildExamUrl();
    LaunchValues v;
    launch.GetLaunchValues(v);
    const std::string tmp = kt::JoinPath(dataFolder, "tmp");
    // Submit "true", or "false" without an exam id, selects the standard; "false" with an id
    // selects the exam files; other values end in -1. The results 0 and 1 name the branch taken
    // and are returned even when a download brought nothing.
    if (v.submit == "true" || (v.submit == "false" && v.examId.empty())) {
        std::string standard = launch.DownloadExamStandard();
        CXMLFile xml;
        xml.SetFolder(tmp);
        if (!standard.empty() && xml.LoadBuffer(standard.data(), standard.size())) {
            xml.ConvertStandards();
            for (int i = 0; i < xml.GetStandardCount(); ++i) {
                launch.SetIniName(xml.GetStandardNames()[size_t(i)]);
                launch.SetMachineType(xml.GetDocumentName());
            }
        }
        return 0;
    }
    if (v.submit == "false" && !v.examId.empty()) {
        const int port = kt::AtoI(v.port);
        for (const char* type : {"1", "2", "3", "4"}) launch.DownloadExamFile(v.host, port, v.webApp, v.userId, v.examId, type, tmp);
        return 1;
    }
    return -1;
}

GradingServerCommand GradingServerCommandFor(const std::string& programPath, const CHTTPCommunicating& launch) {
    GradingServerCommand c;
    size_t cut = programPath.find_last_of("/\\");
    std::string folder = cut == std::string::npos ? std::string() : programPath.substr(0, cut);
    c.program = kt::JoinPath(folder, "server", "KTCNCSrv");
    LaunchValues v;
    launch.GetLaunchValues(v);
    // The password never goes on the command line, where every local user can read it: the
    // server reads it from the pipe it inherits as descriptor 3.
    const bool secret = !v.password.empty();
    const std::pair<const char*, std::string> pairs[] = {
        {"Host", v.host},     {"Port", v.port},     {"WebApp", v.webApp},         {"UserID", v.userId},
        {secret ? "PSWPIPE" : "PSW", secret ? std::to_string(kGradingPasswordFd) : std::string()},
        {"SysID", v.sysId},   {"QusID", v.examId},          {"Submit", v.submit},
        {"IniName", launch.GetIniName()}, {"MachineType", launch.GetMachineType()}, {"Version", "true"},
    };
    // Empty values are passed too, so that each key keeps the argument after it as its value.
    for (const auto& [key, value] : pairs) {
        c.arguments.push_back(std::string("-") + key);
        c.arguments.push_back(value);
    }
    return c;
}

void StartGradingServer(const std::string& programPath, const CHTTPCommunicating& launch) {
    const GradingServerCommand c = GradingServerCommandFor(programPath, launch);
    LaunchValues v;
    launch.GetLaunchValues(v);
    int pipeFds[2] = {-1, -1};
    if (!v.password.empty()) {
        // A pipe holds far more than a password: written whole before the server starts.
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
        // Closing the write end next lets the server see end of file after the password; the bytes
        // stay in the pipe while the read end is open.
        const bool written = ::write(pipeFds[1], v.password.data(), v.password.size()) == ssize_t(v.password.size());
        ::close(pipeFds[1]);
        if (!written) {
            ::close(pipeFds[0]);
            return;
        }
    }
    std::vector<char*> argv;
    // execv wants writable strings, so the arguments are copied. The pointers are taken after the
    // insert, which moves the strings, and before the fork, so the child has no argument list to
    // build.
    std::vector<std::string> texts = c.arguments;
    texts.insert(texts.begin(), c.program);
    for (std::string& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    // Detached: a child that starts the server and ends at once, so nothing waits for the server.
    const int passed = pipeFds[0];
    // The middle process exits as soon as it has forked the server's, so waitpid returns quickly
    // and leaves no zombie, and the server is no longer a child of this program.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::fork() == 0) {
            ::setsid();
            // Descriptors from pipe2 close on exec. dup2 makes a copy without that flag but does
            // nothing when source and target are both 3, so there the flag is cleared directly.
            if (passed == kGradingPasswordFd)
                ::fcntl(passed, F_SETFD, 0);
            else if (passed >= 0)
                ::dup2(passed, kGradingPasswordFd);
            ::execv(argv[0], argv.data());
        }
        ::_exit(0);
    }
    if (passed >= 0) ::close(passed);
    if (child > 0) ::waitpid(child, nullptr, 0);
}
