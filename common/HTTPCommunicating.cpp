#include "common/HTTPCommunicating.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <dlfcn.h>
#include <string.h>

#include <cstdio>
#include <set>

namespace {

const char* const kActions[CHTTPCommunicating::kActionCount] = {
    "korvel/getExamStandard.action", "korvel/getExamDescript.action", "korvel/saveResult.action",
    "korvel/uploadFile.action",      "korvel/getExamResult.action",
};
const char* const kFileNames[CHTTPCommunicating::kFileTypeCount] = {"cncfile.cnc", "tool.ct", "workpiece.wp",
                                                                    "project.pj"};
const char* const kLoginAction = "korvel/validateUser.action";
const char* const kPlatformWebApp = "korvelMAC";
constexpr size_t kMaxField = 255;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Characters a query value or path segment may carry unencoded.
std::string PercentEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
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
        bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' ||
                  c == ':' || c == '[' || c == ']';
        if (!ok) return false;
    }
    return true;
}

bool IsPort(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int v = kt::AtoI(text);
    return v >= 1 && v <= 65535;
}

template <typename Fn>
void Bind(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
}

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
    if (problem.key.empty() && problem.kind == LaunchProblemKind::UnknownKey)
        return Text("UNKNOWNPART", "An unknown launch parameter after -PSW was ignored.");
    return kt::FormatText(format, {problem.key});
}

CHTTPCommunicating::CHTTPCommunicating() = default;

CHTTPCommunicating::~CHTTPCommunicating() {
    if (m_signIn && m_logout) m_logout(m_signIn);
    UnloadLibrary();
    // The password does not outlive the object in freed memory.
    if (!m_launch.password.empty()) explicit_bzero(m_launch.password.data(), m_launch.password.size());
}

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

void CHTTPCommunicating::ParseLaunchParams(const std::string& commandLine) {
    m_launch.platformExam = false;
    m_problems.clear();
    m_notices.clear();
    if (commandLine.empty()) return;

    struct Field {
        const char* key;
        std::string* value;
    };
    std::string version;
    bool versionGiven = false;
    const Field fields[] = {
        {"Host", &m_launch.host},     {"Port", &m_launch.port},      {"WebApp", &m_launch.webApp},
        {"UserID", &m_launch.userId}, {"PSW", &m_launch.password},   {"SysID", &m_launch.sysId},
        {"QusID", &m_launch.examId},  {"Submit", &m_launch.submit},  {"IniName", &m_iniName},
        {"MachineType", &m_machineType}, {"Version", &version},
    };
    std::set<std::string> seen;
    // A piece right after the password's, or glued to such a piece by a minus inside a word, may be
    // the rest of the password: it is never named.
    bool previousSecret = false, previousTainted = false;

    // Every minus sign starts a piece: its key up to the first blank, its value the next word.
    size_t start = 0;
    for (size_t piece = 0; start <= commandLine.size(); ++piece) {
        size_t minus = commandLine.find('-', start);
        std::string_view text(commandLine.data() + start, (minus == std::string::npos ? commandLine.size() : minus) - start);
        if (piece > 0 && !text.empty()) {
            const bool glued = start >= 2 && !IsBlank(commandLine[start - 2]) && commandLine[start - 2] != '-';
            const bool tainted = previousSecret || (glued && previousTainted);
            // The text before the first minus sign is not a launch pair (a file to open, say).
            size_t keyEnd = 0;
            while (keyEnd < text.size() && !IsBlank(text[keyEnd])) ++keyEnd;
            std::string key(text.substr(0, std::min(keyEnd, kMaxField)));
            size_t valueStart = keyEnd;
            while (valueStart < text.size() && IsBlank(text[valueStart])) ++valueStart;
            size_t valueEnd = valueStart;
            while (valueEnd < text.size() && !IsBlank(text[valueEnd])) ++valueEnd;
            std::string value(text.substr(valueStart, std::min(valueEnd - valueStart, kMaxField)));
            if (!value.empty() && value.back() == '"') value.pop_back();

            const Field* field = nullptr;
            for (const Field& f : fields)
                if (key == f.key) field = &f;
            if (field) {
                // The last pair of a key wins.
                if (!seen.insert(key).second) m_notices.push_back({LaunchProblemKind::RepeatedKey, key});
                *field->value = value;
                if (field->value == &version) versionGiven = true;
            } else if (!key.empty()) {
                // Ignored, and logged by its name only.
                m_notices.push_back({LaunchProblemKind::UnknownKey, tainted ? std::string() : key});
            }
            previousSecret = field && field->value == &m_launch.password;
            previousTainted = tainted;
        }
        if (minus == std::string::npos) break;
        start = minus + 1;
    }

    if (versionGiven) m_launch.platformExam = version == "true";
    if (!m_launch.port.empty() && !IsPort(m_launch.port)) m_problems.push_back({LaunchProblemKind::BadValue, "Port"});
    if (!m_launch.submit.empty() && m_launch.submit != "true" && m_launch.submit != "false")
        m_problems.push_back({LaunchProblemKind::BadValue, "Submit"});
    if (versionGiven && version != "true" && version != "false")
        m_problems.push_back({LaunchProblemKind::BadValue, "Version"});
    else if (m_launch.platformExam && m_launch.webApp != kPlatformWebApp)
        m_problems.push_back({LaunchProblemKind::BadValue, "WebApp"});
    if (m_launch.platformExam) {
        // A platform exam cannot sign in without these.
        for (const char* key : {"Host", "Port", "UserID"}) {
            const Field* field = nullptr;
            for (const Field& f : fields)
                if (std::string_view(key) == f.key) field = &f;
            if (field->value->empty()) m_problems.push_back({LaunchProblemKind::MissingKey, key});
        }
    }
    for (const LaunchProblem& notice : m_notices) {
        std::string line = kt::Cp936ToUtf8(LaunchProblemText(notice));
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LaunchMode CHTTPCommunicating::GetLaunchMode() const {
    if (!m_problems.empty()) return LaunchMode::Refused;
    return IsPlatformExam() ? LaunchMode::PlatformExam : LaunchMode::Normal;
}

bool CHTTPCommunicating::IsPlatformExam() const { return m_launch.platformExam && m_launch.webApp == kPlatformWebApp; }

std::string CHTTPCommunicating::RequestPath(const std::string& webApp, const char* action, bool doubleSlashes) {
    return kt::FormatText(doubleSlashes ? "//%s//%s" : "/%s/%s", {webApp, std::string(action)});
}

const char* CHTTPCommunicating::FileNameOfType(const std::string& type) {
    if (type.size() != 1 || type[0] < '1' || type[0] > '4') return nullptr;
    return kFileNames[type[0] - '1'];
}

int CHTTPCommunicating::Login(const std::string& host, int port, const std::string& webApp, const std::string& userId,
                              const std::string& password) {
    if (!m_login) return 0;
    const std::string path = RequestPath(webApp, kLoginAction, false);
    int result = m_login(host.c_str(), port, path.c_str(), userId.c_str(), password.c_str(), &m_signIn);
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
    if (!m_examDetail || actionIndex < 0 || actionIndex >= kActionCount) return 0;
    const std::string path = RequestPath(webApp, kActions[actionIndex], true);
    return m_examDetail(host.c_str(), port, path.c_str(), examId.c_str(), &m_signIn) == 0 ? 1 : 0;
}

int CHTTPCommunicating::BuildExamUrl() {
    if (!m_launch.platformExam) return 1;
    if (!GetExamDetail(m_launch.host, kt::AtoI(m_launch.port), m_launch.webApp, m_launch.examId, 1)) return 0;
    // Launch values are outside input: they may not reshape the address.
    if (!IsPlainHost(m_launch.host) || !IsPort(m_launch.port)) return 0;
    m_examUrl = "http://" + m_launch.host + ":" + m_launch.port + "/" + PercentEncode(m_launch.webApp) + "/" +
                kActions[1] + "?examId=" + PercentEncode(m_launch.examId);
    return 1;
}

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
    return m_upload(host.c_str(), port, path.c_str(), value1.c_str(), value2.c_str(), type.c_str(), fileName.c_str(),
                    local.c_str());
}

int CHTTPCommunicating::SaveExamResult(const std::string& host, int port, const std::string& webApp,
                                       const std::string& value1, const std::string& value2, const std::string& value3,
                                       const std::string& value4) {
    if (!m_saveResult) return 0;
    const std::string path = RequestPath(webApp, kActions[2], true);
    return m_saveResult(host.c_str(), port, path.c_str(), value1.c_str(), value2.c_str(), value3.c_str(),
                        value4.c_str()) == 1
               ? 1
               : 0;
}
