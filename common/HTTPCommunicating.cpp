/*
 * Turns the launch command line into exam-platform settings and carries out the platform's
 * requests through a library loaded at run time. ParseLaunchParams fills m_launch and sorts what
 * it finds into problems that refuse the launch and notices that do not; the password may then
 * come from a pipe or a file. BindExamLibrary has to succeed before requests do anything, since
 * each one tests its function pointer first. Login obtains the m_signIn handle that later requests
 * share, and the destructor hands it back before unloading the library. CLaunchArguments works
 * apart from this on argv, blanking password values and keeping copies.
 */
#include "common/HTTPCommunicating.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "common/LaunchWords.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

using launchwords::kLaunchKeyCount;
using launchwords::kLaunchKeys;
using launchwords::kPasswordKey;
using launchwords::LaunchPair;
using launchwords::LaunchWords;
using launchwords::PairLaunchWords;

namespace {

// The order is fixed, because callers pick an action by its index: BuildExamUrl uses 1,
// SaveExamResult 2, UploadExamFile 3 and DownloadExamFile 4.
const char* const kActions[CHTTPCommunicating::kActionCount] = {
    "korvel/getExamStandard.action", "korvel/getExamDescript.action", "korvel/saveResult.action",
    "korvel/uploadFile.action",      "korvel/getExamResult.action",
};
// Indexed by the type digit minus '1', so type "3" gives "workpiece.wp".
const char* const kFileNames[CHTTPCommunicating::kFileTypeCount] = {"cncfile.cnc", "tool.ct", "workpiece.wp",
                                                                    "project.pj"};
const char* const kLoginAction = "korvel/validateUser.action";
const char* const kPlatformWebApp = "korvelMAC";
// Limit in bytes for a launch value and for a password read from a pipe or file. Launch values are
// cut to it; longer passwords are refused.
constexpr size_t kMaxField = 255;

// Characters a query value or path segment may carry unencoded.
std::string PercentEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte such as 0xD6 must give the table indexes 13 and 6, while a
    // signed char would be negative and index outside hex.
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            // Everything else becomes three characters, so "a/b" turns into "a%2Fb" and cannot
            // start a new path segment.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A host name or address that cannot change the rest of the address it is put into.
bool IsPlainHost(const std::string& host) {
    if (host.empty()) return false;
    for (unsigned char c : host) {
        // Colon and brackets are let through for numeric IPv6 hosts. Characters such as '/', '?',
        // '#' and '@' fail, as they would end the host part or turn it into user information.
        bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' ||
                  c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) return false;
    }
    return true;
}

bool IsPort(const std::string& text) {
    // Five digits at most keeps the number at 99999 or below, so the conversion cannot overflow
    // before the range test.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int v = kt::AtoI(text);
    return v >= 1 && v <= 65535;
}

// A name the library does not export leaves fn null, which is why each request checks its pointer
// before calling.
template <typename Fn>
void Bind(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
}

// The English text also serves when the language file is not loaded, since an empty result counts
// as no entry.
std::string Text(const char* key, const char* englishFallback) {
    std::string text = g_LangMain.GetValueNoMark("HTTPCOMMUNICATING", key);
    return text.empty() ? std::string(englishFallback) : text;
}

}  // namespace

std::string LaunchProblemText(const LaunchProblem& problem) {
    std::string format;
    switch (problem.kind) {
    case LaunchProblemKind::UnknownKey: format = Text("UNKNOWNKEY", "Unknown launch parameter -%s."); break;
    case LaunchProblemKind::RepeatedKey: format = Text("REPEATEDKEY", "The launch parameter -%s is given more than once."); break;
    case LaunchProblemKind::BadValue: format = Text("BADVALUE", "The value of the launch parameter -%s is not valid."); break;
    case LaunchProblemKind::MissingKey: format = Text("MISSINGKEY", "The launch parameter -%s is missing."); break;
    }
    // An unknown key without a name gets its own text, because the general format would print a
    // bare dash. ParseLaunchParams leaves the name out when it follows the password.
    if (problem.key.empty() && problem.kind == LaunchProblemKind::UnknownKey)
        return Text("UNKNOWNPART", "An unknown launch parameter after -PSW was ignored.");
    return kt::FormatText(format, {problem.key});
}

CHTTPCommunicating::CHTTPCommunicating() = default;

CHTTPCommunicating::~CHTTPCommunicating() {
    // Sign-out has to come before UnloadLibrary, because m_logout points into the library's code.
    if (m_signIn && m_logout) m_logout(m_signIn);
    UnloadLibrary();
    // The password does not outlive the object in freed memory.
    if (!m_launch.password.empty()) explicit_bzero(m_launch.password.data(), m_launch.password.size());
}

// The pointers are cleared together with the library, since after dlclose they would lead into
// unmapped code. Null pointers also make the requests return their failure values.
void CHTTPCommunicating::UnloadLibrary() {
    m_login = nullptr;
    m_logout = nullptr;
    m_downloadXml = nullptr;
    m_examDetail = nullptr;
    m_upload = nullptr;
    m_saveResult = nullptr;
    m_download = nullptr;
    if (m_library) dlclose(m_library);
    m_library = nullptr;
}

std::string CHTTPCommunicating::ExamLibraryPathSetting() {
    CIniFile config(kt::JoinPath(GetAppDirectory(), "config.ini"));
    if (!config.ReadFile()) return {};
    return config.GetValue("EXAMPLATFORM", "LIBRARY");
}

// The path checks come before anything is released, so a bad path leaves an earlier library and
// sign-in usable. Once past them the old library is given up, and a failed load leaves none bound.
bool CHTTPCommunicating::BindExamLibrary(const std::string& libraryPath) {
    m_libraryError.clear();
    if (libraryPath.empty()) {
        m_libraryError = Text("NOLIBRARY", "No exam-platform library is set (config.ini, [EXAMPLATFORM] LIBRARY).");
        return false;
    }
    if (libraryPath[0] != '/') {
        m_libraryError = kt::FormatText(Text("RELATIVELIBRARY", "The exam-platform library path %s is not absolute."), {libraryPath});
        return false;
    }
    if (!kt::PathExists(libraryPath) || kt::IsDirectory(libraryPath)) {
        m_libraryError = kt::FormatText(Text("MISSINGLIBRARY", "The exam-platform library %s does not exist."), {libraryPath});
        return false;
    }
    if (m_signIn && m_logout) m_logout(m_signIn);
    m_signIn = nullptr;
    UnloadLibrary();
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load instead
    // of a later call. RTLD_LOCAL keeps its symbols from serving other libraries.
    m_library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        const char* why = dlerror();
        m_libraryError = kt::FormatText(Text("BADLIBRARY", "The exam-platform library %s cannot be loaded: %s"),
                                        {libraryPath, std::string(why ? why : "")});
        return false;
    }
    Bind(m_library, "QX_HTTPLogin", m_login);
    Bind(m_library, "QX_Logout", m_logout);
    Bind(m_library, "QX_HTTPDownloadXML", m_downloadXml);
    Bind(m_library, "QX_HTTPGetExamDetail", m_examDetail);
    Bind(m_library, "QX_UploadFile", m_upload);
    Bind(m_library, "QX_SaveResult", m_saveResult);
    Bind(m_library, "QX_DownloadFile", m_download);
    return true;
}

// Only the exam flag, the notes and the password sources are reset. Host, port and the other
// values keep what an earlier call stored unless this line names their keys again.
void CHTTPCommunicating::ParseLaunchParams(const std::string& commandLine) {
    m_launch.platformExam = false;
    m_problems.clear();
    m_notices.clear();
    m_passwordPipe.clear();
    m_passwordFile.clear();
    if (commandLine.empty()) return;

    std::string version;
    // Tells an absent Version from an empty one: absent means a normal start, while the key
    // without a value is a BadValue.
    bool versionGiven = false;
    // Must stay in the order of kLaunchKeys, because the same pair.key indexes both tables.
    std::string* const values[kLaunchKeyCount] = {
        &m_launch.host,   &m_launch.port,   &m_launch.webApp, &m_launch.userId,  &m_launch.password,
        &m_launch.sysId,  &m_launch.examId, &m_launch.submit, &m_iniName,        &m_machineType,
        &version,         &m_passwordPipe,  &m_passwordFile,
    };
    const std::vector<std::string_view> words = LaunchWords(commandLine);
    std::set<std::string> seen;
    for (const LaunchPair& pair : PairLaunchWords(words)) {
        std::string value;
        // A key without a value has a negative index here and stores an empty string.
        if (pair.value >= 0) {
            value.assign(words[size_t(pair.value)].substr(0, kMaxField));
            // Drops one closing quote left on the word, so korvelMAC" is compared as korvelMAC.
            if (!value.empty() && value.back() == '"') value.pop_back();
        }
        if (pair.key >= 0) {
            const std::string key = kLaunchKeys[pair.key];
            // The last pair of a key wins.
            if (!seen.insert(key).second) m_notices.push_back({LaunchProblemKind::RepeatedKey, key});
            *values[pair.key] = value;
            if (values[pair.key] == &version) versionGiven = true;
        } else if (!pair.name.empty()) {
            // Ignored, and logged by its name only; right after the password it might be part of it.
            m_notices.push_back({LaunchProblemKind::UnknownKey, pair.afterSecret ? std::string() : std::string(pair.name.substr(0, kMaxField))});
        }
    }

    if (versionGiven) m_launch.platformExam = version == "true";
    // An empty port is no BadValue; it is reported as missing further down, and only for a
    // platform exam.
    if (!m_launch.port.empty() && !IsPort(m_launch.port)) m_problems.push_back({LaunchProblemKind::BadValue, "Port"});
    if (!m_launch.submit.empty() && m_launch.submit != "true" && m_launch.submit != "false")
        m_problems.push_back({LaunchProblemKind::BadValue, "Submit"});
    // The web application is checked only when Version is "true". With "false" any name passes and
    // the program starts normally.
    if (versionGiven && version != "true" && version != "false")
        m_problems.push_back({LaunchProblemKind::BadValue, "Version"});
    else if (m_launch.platformExam && m_launch.webApp != kPlatformWebApp)
        m_problems.push_back({LaunchProblemKind::BadValue, "WebApp"});
    if (m_launch.platformExam) {
        // A platform exam cannot sign in without these.
        const std::pair<const char*, const std::string*> needed[] = {
            {"Host", &m_launch.host}, {"Port", &m_launch.port}, {"UserID", &m_launch.userId}};
        for (const auto& [key, value] : needed)
            if (value->empty()) m_problems.push_back({LaunchProblemKind::MissingKey, key});
    }
    // Only notices are printed here; problems are left to the caller through GetLaunchProblems.
    // The texts are CP936 and are converted for the UTF-8 log.
    for (const LaunchProblem& notice : m_notices) {
        std::string line = kt::Cp936ToUtf8(LaunchProblemText(notice));
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

bool CHTTPCommunicating::TakePasswordFromPipe() {
    if (m_passwordPipe.empty()) return false;
    for (char c : m_passwordPipe)
        if (c < '0' || c > '9') return false;
    // Four digits at most, so the descriptor is 9999 or less; "12345" gives -1 and is refused
    // below.
    const int fd = m_passwordPipe.size() <= 4 ? kt::AtoI(m_passwordPipe) : -1;
    // Cleared before use, so a second call returns false instead of reading a descriptor number
    // that may by then belong to something else.
    m_passwordPipe.clear();
    struct stat st{};
    // Only an inherited pipe: never the standard streams or a file of the user's choosing.
    if (fd < 3 || ::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return false;
    std::string password;
    char buffer[256];
    // One deadline covers all reads together. A steady clock is used so that changing the system
    // time neither shortens nor extends the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    bool ended = false;
    // A read may pass the limit, for example 200 bytes and then 256. The loop then stops and the
    // size test below refuses the whole password instead of cutting it.
    while (!ended && password.size() <= kMaxField) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0) break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means that the writer has closed its end, which alone marks the password as
        // complete. An error leaves ended false.
        if (n <= 0) {
            ended = n == 0;
            break;
        }
        password.append(buffer, size_t(n));
    }
    explicit_bzero(buffer, sizeof buffer);
    ::close(fd);
    // A timeout or an unfinished password is wiped and refused. A pipe closed without data counts
    // as success and sets an empty password, unlike an empty file.
    if (!ended || password.size() > kMaxField) {
        explicit_bzero(password.data(), password.size());
        return false;
    }
    // The old password is wiped first, because the move may release its buffer with the text still
    // in it.
    if (!m_launch.password.empty()) explicit_bzero(m_launch.password.data(), m_launch.password.size());
    m_launch.password = std::move(password);
    return true;
}

bool CHTTPCommunicating::TakePasswordFromFile() {
    const std::string path = m_passwordFile;
    m_passwordFile.clear();
    if (path.empty() || path[0] != '/') return false;
    // O_NOFOLLOW refuses a symbolic link as the last path part, and O_NONBLOCK keeps the open from
    // hanging on a named pipe. The later checks use the descriptor, so they concern the very file
    // that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    // Only a file of this user's that nobody else may read; it is removed once read, whatever it held.
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    // The mask 077 covers group and other rights: 0600 leaves 0 and passes, 0640 leaves 040 and
    // fails.
    const bool secret = ours && (st.st_mode & 077) == 0 && st.st_size <= off_t(kMaxField);
    std::string password;
    // One byte more than the limit, so a file that grew after the size check reads as 256 bytes
    // and is not accepted.
    char buffer[kMaxField + 1];
    ssize_t n = 0;
    if (secret) {
        n = ::read(fd, buffer, sizeof buffer);
        if (n > 0 && size_t(n) <= kMaxField) password.assign(buffer, size_t(n));
    }
    explicit_bzero(buffer, sizeof buffer);
    ::close(fd);
    // Depends on ours, not on secret: a file of this user's with too open a mode or too much
    // content is removed as well, though its password is not taken.
    if (ours) ::unlink(path.c_str());
    // A line end after it is the writer's, not the password's.
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
    // A file holding nothing but line ends counts as no password and leaves the present one in
    // place.
    if (password.empty()) return false;
    if (!m_launch.password.empty()) explicit_bzero(m_launch.password.data(), m_launch.password.size());
    m_launch.password = std::move(password);
    return true;
}

// The pipe goes first. When it succeeds, the file is neither read nor removed.
bool CHTTPCommunicating::TakeLaunchPassword() { return TakePasswordFromPipe() || TakePasswordFromFile(); }

CLaunchArguments::CLaunchArguments(int argc, char** argv) {
    // The parser's words of the joined line, mapped back to the argument each lies in.
    std::string line;
    // starts[i] is the offset of argv[i + 1] in the joined line. For "-PSW" and "abc" the line is
    // "-PSW abc" and starts holds 0 and 5.
    std::vector<size_t> starts;
    for (int i = 1; i < argc; ++i) {
        if (!line.empty()) line += ' ';
        starts.push_back(line.size());
        line += argv[i];
    }
    const std::vector<std::string_view> words = LaunchWords(line);
    for (const LaunchPair& pair : PairLaunchWords(words)) {
        if (pair.key != kPasswordKey || pair.value < 0) continue;
        const std::string_view word = words[size_t(pair.value)];
        // Works because the words are views into line, so the pointer difference is the offset. In
        // the example it is 5, which selects arg 1 and therefore argv[2].
        const size_t at = size_t(word.data() - line.data());
        size_t arg = 0;
        while (arg + 1 < starts.size() && starts[arg + 1] <= at) ++arg;
        char* text = argv[arg + 1];
        bool saved = false;
        // One argument can hold several password values. Its text is saved only before the first
        // overwrite, as a later copy would already contain zero bytes.
        for (const auto& changed : m_changed) saved = saved || changed.first == text;
        if (!saved) m_changed.emplace_back(text, std::string(text));
        std::memset(text + (at - starts[arg]), 0, word.size());
    }
    // The joined line held the password too. The saved originals stay in m_changed for the parser.
    explicit_bzero(line.data(), line.size());
}

// Compares addresses, not text, so the caller must pass the argv pointer itself; a copy of the
// argument comes back in its blanked form. Null gives an empty string.
std::string CLaunchArguments::Original(const char* argument) const {
    for (const auto& [text, original] : m_changed)
        if (text == argument) return original;
    return argument ? std::string(argument) : std::string();
}

// A problem outweighs everything else: even without a platform exam, a port such as "70000"
// refuses the launch.
LaunchMode CHTTPCommunicating::GetLaunchMode() const {
    if (!m_problems.empty()) return LaunchMode::Refused;
    return IsPlatformExam() ? LaunchMode::PlatformExam : LaunchMode::Normal;
}

// Both tests are needed, because Login sets the flag for whichever web application it was given.
bool CHTTPCommunicating::IsPlatformExam() const { return m_launch.platformExam && m_launch.webApp == kPlatformWebApp; }

// With web application "w" and action "a" the result is "/w/a", or "//w//a" with doubled slashes.
// Login and upload use the single form, the other requests the doubled one.
std::string CHTTPCommunicating::RequestPath(const std::string& webApp, const char* action, bool doubleSlashes) {
    return kt::FormatText(doubleSlashes ? "//%s//%s" : "/%s/%s", {webApp, std::string(action)});
}

// Anything but a single digit from 1 to 4 gives null; the callers then pass the library an empty
// local path.
const char* CHTTPCommunicating::FileNameOfType(const std::string& type) {
    if (type.size() != 1 || type[0] < '1' || type[0] > '4') return nullptr;
    return kFileNames[type[0] - '1'];
}

int CHTTPCommunicating::Login(const std::string& host, int port, const std::string& webApp, const std::string& userId,
                              const std::string& password) {
    if (!m_login) return 0;
    const std::string path = RequestPath(webApp, kLoginAction, false);
    int result = m_login(host.c_str(), port, path.c_str(), userId.c_str(), password.c_str(), &m_signIn);
    // Tested before the general case, since -100 is negative too and would otherwise be reported
    // as a connection failure. Zero and positive results count as signed in.
    if (result == -100) {
        kt::MessageBox(kt::Utf8ToCp936("无效用户ID!"));
        return 0;
    }
    if (result < 0) {
        kt::MessageBox(kt::Utf8ToCp936("连接HTTP服务器失败!"));
        return 0;
    }
    m_launch.platformExam = true;
    return 1;
}

int CHTTPCommunicating::LoginWithLaunchValues() {
    return Login(m_launch.host, kt::AtoI(m_launch.port), m_launch.webApp, m_launch.userId, m_launch.password);
}

int CHTTPCommunicating::GetExamDetail(const std::string& host, int port, const std::string& webApp,
                                      const std::string& examId, int actionIndex) {
    // The range test protects the kActions lookup. The library reports success as 0, which is
    // turned into this class's 1.
    if (!m_examDetail || actionIndex < 0 || actionIndex >= kActionCount) return 0;
    const std::string path = RequestPath(webApp, kActions[actionIndex], true);
    return m_examDetail(host.c_str(), port, path.c_str(), examId.c_str(), &m_signIn) == 0 ? 1 : 0;
}

int CHTTPCommunicating::BuildExamUrl() {
    // Without a platform exam this is a success that leaves m_examUrl as it was, so callers should
    // not take 1 to mean that an address exists.
    if (!m_launch.platformExam) return 1;
    if (!GetExamDetail(m_launch.host, kt::AtoI(m_launch.port), m_launch.webApp, m_launch.examId, 1)) return 0;
    // Launch values are outside input: they may not reshape the address.
    if (!IsPlainHost(m_launch.host) || !IsPort(m_launch.port)) return 0;
    // Host and port go in unencoded because they have just been checked; the web application and
    // exam ID are encoded instead.
    m_examUrl = "http://" + m_launch.host + ":" + m_launch.port + "/" + PercentEncode(m_launch.webApp) + "/" +
                kActions[1] + "?examId=" + PercentEncode(m_launch.examId);
    return 1;
}

// Takes two steps in fixed order: the detail request for action 0, then fetching the text through
// the same sign-in handle. The text is copied, and the library's pointer is not freed here.
std::string CHTTPCommunicating::DownloadExamStandard() {
    if (!m_downloadXml) return {};
    if (!GetExamDetail(m_launch.host, kt::AtoI(m_launch.port), m_launch.webApp, m_launch.examId, 0)) return {};
    const char* text = m_downloadXml(m_signIn);
    return text ? std::string(text) : std::string();
}

int CHTTPCommunicating::DownloadExamFile(const std::string& host, int port, const std::string& webApp,
                                         const std::string& userId, const std::string& examId, const std::string& type,
                                         const std::string& folder) {
    if (!m_download) return 0;
    const char* name = FileNameOfType(type);
    // The prefix keeps a download from overwriting the file that UploadExamFile sends from the
    // same folder: type "1" arrives as HTTP_cncfile.cnc, while cncfile.cnc is uploaded.
    const std::string local = name ? kt::JoinPath(folder, std::string("HTTP_") + name) : std::string();
    const std::string path = RequestPath(webApp, kActions[4], true);
    return m_download(host.c_str(), port, path.c_str(), userId.c_str(), examId.c_str(), type.c_str(), local.c_str()) == 1
               ? 1
               : 0;
}

int CHTTPCommunicating::UploadExamFile(const std::string& host, int port, const std::string& webApp,
                                       const std::string& value1, const std::string& value2, const std::string& type,
                                       const std::string& folder) {
    if (!m_upload) return 0;
    const char* name = FileNameOfType(type);
    const std::string fileName = name ? name : "";
    const std::string local = name ? kt::JoinPath(folder, fileName) : std::string();
    const std::string path = RequestPath(webApp, kActions[3], false);
    // The library's result is returned unchanged, whereas DownloadExamFile and SaveExamResult
    // reduce theirs to 1 or 0.
    return m_upload(host.c_str(), port, path.c_str(), value1.c_str(), value2.c_str(), type.c_str(), fileName.c_str(),
                    local.c_str());
}

int CHTTPCommunicating::SaveExamResult(const std::string& host, int port, const std::string& webApp,
                                       const std::string& value1, const std::string& value2, const std::string& value3,
                                       const std::string& value4) {
    if (!m_saveResult) return 0;
    const std::string path = RequestPath(webApp, kActions[2], true);
    // Only a result of exactly 1 counts as saved; other values, positive ones included, become 0.
    return m_saveResult(host.c_str(), port, path.c_str(), value1.c_str(), value2.c_str(), value3.c_str(),
                        value4.c_str()) == 1
               ? 1
               : 0;
}
