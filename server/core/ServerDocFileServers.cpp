// The document's side of the two file servers: their configuration from the register, their
// programs, the FTP self-test and restart, and the register's save hook that keeps ktFtp's
// accounts current.
#include "server/core/ServerDoc.h"

#include "net/ServerIdentity.h"
#include "net/TrustStore.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "server/admin/UserRegister.h"
#include "server/core/FileServerProcess.h"
#include "server/core/FileServers.h"
#include "server/core/GatedFileServer.h"
#include "server/core/ServerPaths.h"
#include "sharedlib/transfer/FtpTransfer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

enum : int { ID_FTP_TEST = 32902, ID_FTP_RESTART = 32903 };

// The self-test's own account while the register is empty: 11 characters, a new random password
// at every test, never written to a file.
constexpr const char* kCheckAccount = "ktftp-check";
constexpr const char* kCheckText = "ktFtp check file\r\n";
constexpr int kTestPauseMilliseconds = 500;
constexpr int kRestartPauseMilliseconds = 1000;

std::string RandomPassword() {
    quint32 words[4];
    // The system's source (getrandom), not a seeded generator.
    QRandomGenerator::system()->fillRange(words);
    unsigned char bytes[16];
    std::memcpy(bytes, words, sizeof bytes);
    static const char* const digits = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) text += {digits[b >> 4], digits[b & 15]};
    return text;
}

std::string HttpProgram() {
    for (const char* path : {"/usr/sbin/lighttpd", "/usr/local/sbin/lighttpd"})
        if (kt::PathExists(path)) return path;
    return QStandardPaths::findExecutable("lighttpd").toStdString();
}

std::string ProbeHost(const FileServerSettings& settings) {
    return settings.bindInterface == "All" ? std::string("127.0.0.1") : settings.bindInterface;
}

// The identity the classroom server uses; made here when the file servers start first.
bool EnsureIdentity(const FileServerPaths& paths, std::string& error) {
    ktnet::CServerIdentity identity;
    if (identity.Load(paths.folder)) return true;
    error = identity.Error();
    return false;
}

// The served tree, with the file the self-test fetches.
void EnsureServedTree(const FileServerPaths& paths) {
    GetExamFolder();
    const std::string check = kt::JoinPath(paths.root, kFtpCheckFile);
    if (kt::PathExists(check)) return;
    std::ofstream out(check, std::ios::binary);
    out << kCheckText;
}

bool HoldsText(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.good() || in.eof() ? held == text : false;
}

// The download server's socket: in the server's folder, or in the user's private runtime folder
// when the folder's path is too long for a socket's name.
std::string HttpSocketPath(const std::string& folder) {
    constexpr std::size_t kLongest = 107;
    const std::string beside = kt::JoinPath(folder, "ktHttp.sock");
    if (beside.size() <= kLongest) return beside;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const std::string private_ = kt::JoinPath(runtime.toStdString(), "KTCNCSrv-ktHttp.sock");
    return runtime.isEmpty() || private_.size() > kLongest ? beside : private_;
}

std::vector<FtpAccount> RegisterAccounts(const std::string& teacher) {
    std::vector<const CEkcncUser*> users;
    for (const auto& user : g_UserList) users.push_back(user.get());
    return FtpAccountsOf(users, teacher);
}

// Makes the accounts ktFtp's file's and the document's. Started on a file it could not write with
// these passwords, ktFtp would give its users passwords that are not theirs: false, told with the
// consequence, and the document keeps the accounts the file has.
bool WriteFtpAccounts(CServerDoc& doc, std::vector<FtpAccount> accounts, const std::string& consequence) {
    const FileServerPaths paths = doc.FileServerFiles();
    if (!WriteServerConfigFile(paths.FtpConf(), BuildFtpConf(accounts, paths, doc.m_FileServerSettings))) {
        TellFtpServerFailure(paths.FtpConf() + " cannot be written, so " + consequence);
        return false;
    }
    doc.m_FtpAccounts = std::move(accounts);
    return true;
}

}  // namespace

void CServerDoc::TellFtpRefusal(const std::string& line) {
    // "refused<TAB>reason<TAB>kind<TAB>user", the user's tabs and line ends escaped.
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    static const std::pair<const char*, UploadRefusal> reasons[] = {
        {"size", UploadRefusal::TooLarge}, {"count", UploadRefusal::TooMany}, {"space", UploadRefusal::DiskFull}};
    static const std::pair<const char*, UploadKind> kinds[] = {{"paper", UploadKind::Paper},
                                                               {"workpiece", UploadKind::Workpiece},
                                                               {"fault", UploadKind::FaultFile},
                                                               {"template", UploadKind::FaultFile}};
    if (fields.size() != 4 || fields[0] != "refused") return;
    const auto reason = std::find_if(std::begin(reasons), std::end(reasons), [&](const auto& r) { return fields[1] == r.first; });
    const auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return fields[2] == k.first; });
    if (reason == std::end(reasons) || kind == std::end(kinds)) return;
    std::string user;
    for (size_t i = 0; i < fields[3].size(); ++i) {
        const char c = fields[3][i];
        if (c == '\\' && i + 1 < fields[3].size()) {
            const char next = fields[3][++i];
            user += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            user += c;
        }
    }
    AddLogLine(m_uploads.RefusalText(reason->second, user, kind->second));
}

void CServerDoc::BeginUploadPeriod() {
    m_uploads.BeginPeriod();
    WriteUploadPeriod();
}

void CServerDoc::WriteUploadPeriod() const {
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(m_uploads.PeriodStart().time_since_epoch());
    if (!WriteServerConfigFile(FileServerFiles().FtpPeriod(), std::to_string(since.count()) + "\n"))
        kt::WriteDiagnostic("The start of the exam's upload count cannot be written for ktFtp.");
}

FileServerPaths CServerDoc::FileServerFiles() const {
    FileServerPaths paths;
    paths.folder = GetServerWritableFolder();
    paths.root = GetFileServerRoot();
    paths.certificate = kt::JoinPath(paths.folder, ktnet::CServerIdentity::CertificateFileName());
    paths.key = kt::JoinPath(paths.folder, ktnet::CServerIdentity::KeyFileName());
    paths.httpSocket = HttpSocketPath(paths.folder);
    return paths;
}

bool CServerDoc::WriteFileServerConfigs() {
    m_FtpAccounts = RegisterAccounts(m_strTeacherName);
    const FileServerPaths paths = FileServerFiles();
    EnsureServedTree(paths);
    bool ok = WriteServerConfigFile(paths.FtpConf(), BuildFtpConf(m_FtpAccounts, paths, m_FileServerSettings));
    WriteUploadPeriod();
    ok = WriteServerConfigFile(paths.HttpConf(), BuildHttpConf(paths)) && ok;
    if (!ok) kt::WriteDiagnostic("The file servers' configuration cannot be written in " + paths.folder + ".");
    return ok;
}

bool CServerDoc::WriteHttpConfig() {
    const FileServerPaths paths = FileServerFiles();
    EnsureServedTree(paths);
    return WriteServerConfigFile(paths.HttpConf(), BuildHttpConf(paths));
}

FileServerLaunch CServerDoc::FtpLaunch() {
    FileServerLaunch launch;
    const FileServerPaths paths = FileServerFiles();
    launch.program = m_FileServerSettings.ftpProgram.empty() ? kt::JoinPath(GetServerProgramFolder(), "ktFtp")
                                                               : m_FileServerSettings.ftpProgram;
    launch.arguments = {paths.FtpConf()};
    launch.input = FtpPasswordInput(m_FtpAccounts);
    launch.host = ProbeHost(m_FileServerSettings);
    launch.port = m_FileServerSettings.ftpPort;
    launch.errorFile = kt::JoinPath(paths.folder, "ktFtp.log");
    // The uploads ktFtp refuses are told in the teacher's log.
    launch.outputLine = [this](const std::string& line) { TellFtpRefusal(line); };
    if (!kt::PathExists(launch.program)) launch.error = launch.program + " is missing";
    else if (!HoldsText(paths.FtpConf(), BuildFtpConf(m_FtpAccounts, paths, m_FileServerSettings)))
        // ktFtp hands the input's passwords to the file's users in order: on a file that is not
        // these accounts' (one left from before that could not be written again) a user would
        // log on with another's password.
        launch.error = paths.FtpConf() + " does not hold the register's accounts";
    else EnsureIdentity(paths, launch.error);
    return launch;
}

FileServerLaunch CServerDoc::HttpLaunch() const {
    FileServerLaunch launch;
    const FileServerPaths paths = FileServerFiles();
    launch.program = HttpProgram();
    launch.arguments = {"-D", "-f", paths.HttpConf()};
    launch.socket = paths.httpSocket;
    launch.errorFile = paths.HttpLog();
    if (launch.program.empty()) launch.error = "lighttpd is not installed";
    else EnsureIdentity(paths, launch.error);
    return launch;
}

void CServerDoc::InstallFileServers() {
    // lighttpd behind the gate, which takes the download port.
    SetFileServers(std::make_unique<CGatedFileServer>(std::make_unique<CFileServerProcess>([this] { return HttpLaunch(); }),
                                                      [this] {
                                                          GatePlace place;
                                                          place.address = m_FileServerSettings.bindInterface;
                                                          place.port = m_FileServerSettings.httpPort;
                                                          place.upstream = FileServerFiles().httpSocket;
                                                          return place;
                                                      }),
                   std::make_unique<CFileServerProcess>([this] { return FtpLaunch(); }));
    RegisterCommand(ID_FTP_TEST, [this] { OnTestFtpServer(); });
    RegisterCommand(ID_FTP_RESTART, [this] { OnRestartFtpServer(); });
    // A user saved into the register uploads at once: ktFtp starts again with the new accounts
    // (and only then: a start again cuts the uploads running).
    m_bFileServersInstalled = true;
    SetUserFileSavedHook([this] { RefreshFtpAccounts(); });
}

void CServerDoc::RefreshFtpAccounts() {
    if (!m_bFileServersInstalled) return;
    std::vector<FtpAccount> accounts = RegisterAccounts(m_strTeacherName);
    // The folders it serves are the same for every account; a full name or a permission is not
    // ktFtp's, so a save of one leaves its transfers running.
    if (accounts == m_FtpAccounts) return;
    // Unwritten, ktFtp keeps the accounts it serves; the next save tries again.
    if (!WriteFtpAccounts(*this, std::move(accounts), "it keeps the accounts it had")) return;
    if (FtpServerStarted()) RestartFtpServer(0);
}

void CServerDoc::RemoveFileServers() {
    if (!m_bFileServersInstalled) return;
    SetUserFileSavedHook({});
    SetFileServers(nullptr, nullptr);
    RegisterCommand(ID_FTP_TEST, {});
    RegisterCommand(ID_FTP_RESTART, {});
    m_bFileServersInstalled = false;
}

std::string CServerDoc::FileServerFingerprint() const {
    if (std::string live = Fingerprint(); !live.empty()) return live;
    QFile file(QString::fromStdString(FileServerFiles().certificate));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty()) return {};
    return ktnet::CTrustStore::FingerprintOfDer(certificates.front().toDer().toStdString());
}

bool CServerDoc::TestFtpServer() {
    FtpAccount account;
    bool added = false;
    if (m_FtpAccounts.empty()) {
        account = {kCheckAccount, RandomPassword(), false};
        std::vector<FtpAccount> accounts = RegisterAccounts(m_strTeacherName);
        accounts.push_back(account);
        EnsureServedTree(FileServerFiles());
        // Unwritten, ktFtp runs on as it was.
        if (!WriteFtpAccounts(*this, std::move(accounts), "the test has no account to log in with")) return false;
        added = true;
        StopFtpServer();
        QThread::msleep(kTestPauseMilliseconds);
        StartFtpServer();
    } else {
        account = m_FtpAccounts.front();
    }
    const std::string local = kt::JoinPath(GetServerWritableFolder(), "test.chk");
    const std::string pin = FileServerFingerprint();
    const bool ok = GetFtpFile("127.0.0.1", m_FileServerSettings.ftpPort, account.name.c_str(), account.password.c_str(),
                               kFtpCheckFile, local.c_str(), pin.c_str()) == 1;
    std::remove(local.c_str());
    // The account ends with its test. Should a file written later keep it, its block comes last
    // and gets no password line from the register's accounts. A file that still holds it is not
    // the register's: ktFtp would not start on it, so it serves on with the test's account.
    if (added && WriteFtpAccounts(*this, RegisterAccounts(m_strTeacherName), "it keeps the test's account"))
        RestartFtpServer(0);
    return ok;
}

void CServerDoc::OnTestFtpServer() {
    kt::MessageBox(TestFtpServer() ? "Ftp server works well" : "Ftp server doesn't work");
}

void CServerDoc::OnRestartFtpServer() {
    kt::MessageBox("Ftp server works well");
    kt::MessageBox(RestartFtpServer(kRestartPauseMilliseconds) ? "Ftp server is now working"
                                                               : "Ftp server fails to restart");
}
