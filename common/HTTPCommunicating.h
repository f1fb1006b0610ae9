#pragma once
// The launch parameters of an outside exam platform ("-Key value" pairs on the command line) and
// the run-time binding of the platform's library, through which the program signs in to the
// platform's web server and downloads or uploads exam files.
//
// The library is loaded from an absolute path given by a setting (ExamLibraryPathSetting), never
// from a folder relative to the current or data folder. Without it every platform operation
// returns its failure value; parsing still works. The password is never written to a log, a file
// or an error text.
#include <string>
#include <utility>
#include <vector>

struct LaunchValues {
    std::string host;
    std::string port;  // decimal
    std::string webApp;
    std::string userId;
    std::string sysId;
    std::string password;
    std::string examId;
    std::string submit;  // "true" or "false"
    bool platformExam = false;
};

// What a command line asks for. Refused: the parameters are damaged or name an unknown mode; the
// program must not start in any mode then.
enum class LaunchMode { Normal, PlatformExam, Refused };

enum class LaunchProblemKind {
    UnknownKey,   // notice: a key this program does not know, ignored
    RepeatedKey,  // notice: the key came twice; the last value is kept
    BadValue,     // a port that is no port, an unknown Submit or Version value, a foreign web application
    MissingKey,   // a platform exam without a key it needs to sign in
};
struct LaunchProblem {
    LaunchProblemKind kind;
    std::string key;  // the key concerned; never a value (empty for an unknown key after the password)
};
// The language text of a problem (main language file, section "HTTPCOMMUNICATING"), CP936.
std::string LaunchProblemText(const LaunchProblem& problem);

// The program's arguments with the platform's password taken out of the argument memory, where
// every local user could read it in the process list. Made before anything reads argv: each value
// of a PSW pair in argv[1..] is overwritten with zero bytes. Original gives an argument back as it
// was, for the parser; other pointers come back as they are.
class CLaunchArguments {
public:
    CLaunchArguments(int argc, char** argv);
    std::string Original(const char* argument) const;

private:
    std::vector<std::pair<const char*, std::string>> m_changed;
};

// The arguments as scrubbed before the initialisers of the program's libraries ran
// (LaunchScrub.cpp); null when the loader passed none.
const CLaunchArguments* EarlyLaunchArguments();

// The platform's sign-in handle.
using QXHandle = void*;

class CHTTPCommunicating {
public:
    CHTTPCommunicating();
    virtual ~CHTTPCommunicating();
    CHTTPCommunicating(const CHTTPCommunicating&) = delete;
    CHTTPCommunicating& operator=(const CHTTPCommunicating&) = delete;

    void SetBaseFolder(const std::string& folder) { m_baseFolder = folder; }
    const std::string& GetBaseFolder() const { return m_baseFolder; }

    // Loads the platform library from an absolute file path and binds its functions by name (a
    // function the library lacks stays unbound). False with GetLibraryError set when the path is
    // empty or relative, or the library is missing or cannot be loaded.
    bool BindExamLibrary(const std::string& libraryPath);
    bool IsLibraryLoaded() const { return m_library != nullptr; }
    const std::string& GetLibraryError() const { return m_libraryError; }
    // The library path setting: key "LIBRARY" of section "EXAMPLATFORM" in the program folder's
    // config.ini; empty when not set.
    static std::string ExamLibraryPathSetting();

    void ParseLaunchParams(const std::string& commandLine);
    // The password from the inherited pipe that "-PSWPIPE <n>" named: read to its end (at most 255
    // bytes, waiting at most two seconds) and closed. Our own programs pass the password this way,
    // never on the command line. False when no pipe was named or it could not be read.
    bool TakePasswordFromPipe();
    // The password from the file that "-PSWFILE <absolute path>" named: a regular file of this
    // user's of mode 0600 (no other bits) and at most 255 bytes, one line end after it dropped.
    // The file is removed once read. False when none was named or it was refused.
    bool TakePasswordFromFile();
    // The launch's own way of passing the password, pipe or file, when it names one.
    bool TakeLaunchPassword();
    // What refuses the launch (BadValue, MissingKey).
    const std::vector<LaunchProblem>& GetLaunchProblems() const { return m_problems; }
    // What was ignored (UnknownKey, RepeatedKey); written to standard error, the program's log.
    const std::vector<LaunchProblem>& GetLaunchNotices() const { return m_notices; }
    LaunchMode GetLaunchMode() const;
    bool IsPlatformExam() const;
    void GetLaunchValues(LaunchValues& values) const { values = m_launch; }
    const std::string& GetIniName() const { return m_iniName; }
    const std::string& GetMachineType() const { return m_machineType; }
    // The standard and machine of a platform exam, as its grading standard names them.
    void SetIniName(const std::string& name) { m_iniName = name; }
    void SetMachineType(const std::string& type) { m_machineType = type; }

    // 1 on success (and the platform-exam flag is set), 0 on failure.
    int Login(const std::string& host, int port, const std::string& webApp, const std::string& userId,
              const std::string& password);
    int LoginWithLaunchValues();
    // 1 when the platform accepts the request for action 0 to 4, else 0.
    int GetExamDetail(const std::string& host, int port, const std::string& webApp, const std::string& examId,
                      int actionIndex);
    // 1 when no platform exam runs or the exam address was built; 0 when the request failed.
    int BuildExamUrl();
    const std::string& GetExamUrl() const { return m_examUrl; }
    // The exam's grading standard as the platform returns it; empty on failure.
    std::string DownloadExamStandard();
    // type: "1" to "4" (program, tools, workpiece, project); the file arrives as folder/HTTP_<name>.
    int DownloadExamFile(const std::string& host, int port, const std::string& webApp, const std::string& userId,
                         const std::string& examId, const std::string& type, const std::string& folder);
    int UploadExamFile(const std::string& host, int port, const std::string& webApp, const std::string& value1,
                       const std::string& value2, const std::string& type, const std::string& folder);
    int SaveExamResult(const std::string& host, int port, const std::string& webApp, const std::string& value1,
                       const std::string& value2, const std::string& value3, const std::string& value4);

    static constexpr int kActionCount = 5;
    static constexpr int kFileTypeCount = 4;

private:
    using LoginFn = int (*)(const char*, int, const char*, const char*, const char*, QXHandle*);
    using LogoutFn = void (*)(QXHandle);
    using DownloadXmlFn = const char* (*)(QXHandle);
    using ExamDetailFn = int (*)(const char*, int, const char*, const char*, QXHandle*);
    using UploadFn = int (*)(const char*, int, const char*, const char*, const char*, const char*, const char*,
                             const char*);
    using SaveResultFn = int (*)(const char*, int, const char*, const char*, const char*, const char*, const char*);
    using DownloadFn = int (*)(const char*, int, const char*, const char*, const char*, const char*, const char*);

    void UnloadLibrary();
    static std::string RequestPath(const std::string& webApp, const char* action, bool doubleSlashes);
    static const char* FileNameOfType(const std::string& type);

    std::string m_baseFolder;
    LaunchValues m_launch;
    std::vector<LaunchProblem> m_problems;
    std::vector<LaunchProblem> m_notices;
    void* m_library = nullptr;
    std::string m_libraryError;
    std::string m_examUrl;
    std::string m_iniName;
    std::string m_machineType;
    std::string m_passwordPipe, m_passwordFile;
    LoginFn m_login = nullptr;
    LogoutFn m_logout = nullptr;
    DownloadXmlFn m_downloadXml = nullptr;
    ExamDetailFn m_examDetail = nullptr;
    UploadFn m_upload = nullptr;
    SaveResultFn m_saveResult = nullptr;
    DownloadFn m_download = nullptr;
    QXHandle m_signIn = nullptr;
};
