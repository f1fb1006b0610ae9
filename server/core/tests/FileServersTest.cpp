// The two file servers against the real programs on 127.0.0.1: ktFtp (FTP over TLS, uploads) and
// lighttpd (HTTPS, downloads), configured by the document from the register, on free ports.
#include "net/HttpDownload.h"
#include "net/ServerIdentity.h"
#include "platform/MessageBox.h"
#include "server/admin/UserRegister.h"
#include "server/core/FileServerConfig.h"
#include "server/core/FileServerProcess.h"
#include "server/core/FileServers.h"
#include "server/core/ReceivedFiles.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerLanguage.h"
#include "server/core/ServerPaths.h"
#include "server/core/tests/ServerFixture.h"
#include "sharedlib/tests/PeerProcess.h"
#include "sharedlib/transfer/FtpTransfer.h"
#include "net/tests/RawPeer.h"

#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void AddUser(const std::string& name, const std::string& password, bool first = false) {
    auto user = std::make_unique<CEkcncUser>();
    user->Set({name, name, password, "", "", "", "", ""});
    g_UserList.insert(first ? g_UserList.begin() : g_UserList.end(), std::move(user));
}

bool Alive(long long pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

class FileServersTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        m_previous = kt::SetMessageBoxSink(&m_boxes);
        WriteLanguages();
        Write(Common() + "/lang/en_server.ini",
              "[CServerDoc]\nMSG_FILESERVERFAIL=fail %s %s\n[CMainFrame]\nMSG_NOFILESERVER=no %s\n");
        LoadServerLanguageFile(Common(), 1, g_LangIni);
        fs::copy_file(std::string(KT_SOURCE_DIR) + "/server/fileservers/ktFtp", InProgram("ktFtp"));
        SetFileServerLog([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        if (m_doc) m_doc->RemoveFileServers();
        m_doc.reset();
        SetFileServerLog({});
        kt::SetMessageBoxSink(m_previous);
        ServerFixture::TearDown();
    }
    // A document on free ports of 127.0.0.1 with the register as it is now, its servers installed;
    // the settings as given.
    void MakeDocument(const std::function<void(FileServerSettings&)>& settings = {}) {
        m_doc = std::make_unique<CServerDoc>();
        m_doc->m_FileServerSettings.bindInterface = "127.0.0.1";
        m_doc->m_FileServerSettings.ftpPort = lumotest::ClaimTestPort();
        m_doc->m_FileServerSettings.httpPort = lumotest::ClaimTestPort();
        if (settings) settings(m_doc->m_FileServerSettings);
        m_doc->m_strTeacherName = "teacher";
        ASSERT_TRUE(m_doc->LoadUsers() || g_UserList.empty());
        m_doc->InstallFileServers();
        ASSERT_TRUE(m_doc->OnNewDocument(0, "127.0.0.1"));
    }
    void SaveRegister(std::initializer_list<std::pair<const char*, const char*>> users) {
        g_UserList.clear();
        for (auto [name, password] : users) AddUser(name, password);
        ASSERT_TRUE(SaveUserFile());
    }
    std::string Files(const std::string& rel = {}) const { return InProgram("files") + (rel.empty() ? "" : "/" + rel); }
    int Send(const char* user, const char* password, const std::string& remote, const std::string& local) {
        return SendFtpFile("127.0.0.1", m_doc->m_FileServerSettings.ftpPort, user, password, remote.c_str(),
                           local.c_str(), m_doc->Fingerprint().c_str());
    }
    int Get(const char* user, const char* password, const std::string& remote, const std::string& local) {
        return GetFtpFile("127.0.0.1", m_doc->m_FileServerSettings.ftpPort, user, password, remote.c_str(),
                          local.c_str(), m_doc->Fingerprint().c_str());
    }
    // The first digit of each command's reply, apart by blanks.
    std::string Commands(const char* user, const char* password, std::vector<std::string> commands) {
        std::vector<std::string> argv{lumotest::Python(), std::string(KT_SOURCE_DIR) + "/server/core/tests/data/ftp_commands.py",
                                      "127.0.0.1", std::to_string(m_doc->m_FileServerSettings.ftpPort), user, password};
        argv.insert(argv.end(), commands.begin(), commands.end());
        lumotest::PeerProcess probe(argv);
        return probe.FirstLine(20000);
    }
    DownloadOutcome Download(const std::string& url, const std::string& path, std::string pin = {}) {
        DownloadRequest request;
        request.host = "127.0.0.1";
        request.port = m_doc->m_FileServerSettings.httpPort;
        request.urlPath = url;
        request.fingerprint = pin.empty() ? m_doc->Fingerprint() : pin;
        request.timeoutSeconds = 20;
        return DownloadServerFile(request, path);
    }

    std::unique_ptr<CServerDoc> m_doc;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previous = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(FileServersTest, TheConfigurationsNameEveryUserButNoPasswordAndServeOnlyTheFilesFolder) {
    SaveRegister({{"ann", "pa"}, {"teacher", "pt"}});
    Write(InProgram("monitor.ini"), "[GENERAL]\nTEACHER=teacher\n");
    CServerDoc doc;
    const std::string folder = Program();
    const std::string conf = Read(InProgram("ktFtp.conf"));
    const std::string root = folder + "/files";
    EXPECT_EQ(conf, "BindInterface All\r\nBindPort 8082\r\nCommandTimeout 30\r\nConnectTimeout 10\r\n"
                    "MaxConnections 256\r\nLookupHosts Off\r\nMaxConnectionsPerAddress 64\r\n"
                    "MaxUnauthenticatedPerAddress 16\r\nLoginTimeout 10\r\nMaxConnectionsPerUser 4\r\n"
                    "MaxPaperBytes 16777216\r\nMaxWorkpieceBytes 268435456\r\nMaxFaultFileBytes 67108864\r\n"
                    "MaxUploadsPerExam 200\r\nMinFreeBytes 1073741824\r\n"
                    "<User \"ann\">\r\n    Mount / \"" + root + "\"\r\n\tAllow / Upload\r\n</User>\r\n\r\n"
                    "<User \"teacher\">\r\n    Mount / \"" + root + "\"\r\n\tAllow / Upload Template\r\n</User>\r\n\r\n"
                    "Certificate \"" + folder + "/server.crt\"\r\nCertificateKey \"" + folder + "/server.key\"\r\n");
    EXPECT_EQ(FtpPasswordInput(doc.m_FtpAccounts), "pa\npt\n");
    EXPECT_EQ(Read(InProgram("ktHttp.conf")),
              "server.modules = (\"mod_openssl\", \"mod_access\")\n"
              "server.document-root = \"" + root + "\"\n"
              "server.bind = \"" + folder + "/ktHttp.sock\"\n"
              "server.socket-perms = \"0600\"\n"
              "server.max-read-idle = 10\n"
              "server.max-keep-alive-idle = 5\n"
              "server.max-write-idle = 30\n"
              "server.max-connections = 1024\n"
              "server.errorlog = \"" + folder + "/ktHttp.log\"\n"
              "server.follow-symlink = \"disable\"\n"
              "mimetype.assign = (\"\" => \"application/octet-stream\")\n"
              "ssl.engine = \"enable\"\n"
              "ssl.pemfile = \"" + folder + "/server.crt\"\n"
              "ssl.privkey = \"" + folder + "/server.key\"\n"
              "url.access-deny = (\"~\")\n"
              "$HTTP[\"url\"] =~ \"/\\.\" {\n    url.access-deny = (\"\")\n}\n"
              "$HTTP[\"url\"] =^ \"/Exam/Send/\" {\n"
              "    $HTTP[\"url\"] =~ \"^/Exam/Send/(?![0-9a-f]{32}/[^/]+$)\" {\n        url.access-deny = (\"\")\n    }\n"
              "} else {\n    url.access-deny = (\"\")\n}\n");
    struct stat st {};
    ASSERT_EQ(::stat(InProgram("ktFtp.conf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The served tree holds the exam folders and the check file, nothing of the server's own.
    for (const char* sub : {"Exam/Answer", "Exam/HandIn", "Exam/Workpiece", "Exam/FaultTemp", "Exam/FaultFile", "Exam/Send"})
        EXPECT_TRUE(fs::is_directory(Files(sub))) << sub;
    EXPECT_TRUE(fs::is_regular_file(Files(kFtpCheckFile)));
    std::vector<std::string> top;
    for (const auto& entry : fs::directory_iterator(Files())) top.push_back(entry.path().filename().string());
    EXPECT_EQ(top, std::vector<std::string>{"Exam"});
}

TEST_F(FileServersTest, NamesThatCouldBreakALineAreQuotedOrLeftOut) {
    AddUser("a\"b\\c", "pw");
    AddUser("line\r\nBindPort 21", "pw");
    AddUser("cut", "p\nw");
    std::vector<const CEkcncUser*> users;
    for (const auto& user : g_UserList) users.push_back(user.get());
    const auto accounts = FtpAccountsOf(users, "");
    ASSERT_EQ(accounts.size(), 1u);
    FileServerPaths paths{"/f", "/f/files", "/f/c", "/f/k", "/f/s"};
    EXPECT_NE(BuildFtpConf(accounts, paths, {}).find("<User \"a\\\"b\\\\c\">\r\n"), std::string::npos);
}

TEST_F(FileServersTest, AnEmptyRegisterGivesNoAccountsAndAShortOneLeavesBothFilesAsTheyWere) {
    {
        CServerDoc doc;  // no register file
        EXPECT_EQ(Read(InProgram("ktFtp.conf")).find("<User"), std::string::npos);
        EXPECT_TRUE(doc.m_FtpAccounts.empty());
    }
    Write(InProgram("ktFtp.conf"), "old ftp");
    Write(InProgram("ktHttp.conf"), "old http");
    // A count of two users and the bytes of none.
    Write(InProgram("UserLogIn/user.dat"), std::string("\x02\x00\x00\x00", 4));
    CServerDoc doc;
    EXPECT_FALSE(doc.LoadUsers());
    EXPECT_EQ(Read(InProgram("ktFtp.conf")), "old ftp");
    EXPECT_EQ(Read(InProgram("ktHttp.conf")), "old http");
}

TEST_F(FileServersTest, UploadsLandInTheirFoldersBelongToTheirUserAndNothingIsReadListedOrOverwritten) {
    SaveRegister({{"ann", "pa"}, {"bob", "pb"}, {"teacher", "pt"}});
    MakeDocument();
    ASSERT_TRUE(StartFtpServer()) << (m_log.empty() ? "" : m_log.back());
    const std::string paper(100000, 'p');
    const std::string local = m_root + "/paper.ans";
    // A cut upload: its first part reached the server, then the whole file is sent again.
    Put(local, paper.substr(0, 30000));
    ASSERT_EQ(Send("ann", "pa", "Exam/HandIn/1228104500123.ans", local), 1);
    Put(local, paper);
    ASSERT_EQ(Send("ann", "pa", "Exam/HandIn/1228104500123.ans", local), 1);
    EXPECT_EQ(Slurp(Files("Exam/HandIn/1228104500123.ans")), paper);
    // Another file of the owner's of that size is not taken for it: the name holds another file.
    Put(local, std::string(100000, 'q'));
    EXPECT_EQ(Send("ann", "pa", "Exam/HandIn/1228104500123.ans", local), 0);
    EXPECT_EQ(GetFtpFailedReply(), kFtpReplyNameHeld);
    EXPECT_EQ(Slurp(Files("Exam/HandIn/1228104500123.ans")), paper);
    Put(local, paper);

    // Nobody reads it back, the owner neither; another cannot overwrite or append to it.
    for (auto [user, password] : {std::pair{"ann", "pa"}, {"bob", "pb"}, {"teacher", "pt"}})
        EXPECT_EQ(Get(user, password, "Exam/HandIn/1228104500123.ans", m_root + "/back"), 0) << user;
    EXPECT_FALSE(fs::exists(m_root + "/back"));
    Put(m_root + "/other", std::string(200000, 'x'));
    EXPECT_EQ(Send("bob", "pb", "Exam/HandIn/1228104500123.ans", m_root + "/other"), 0);
    EXPECT_EQ(Slurp(Files("Exam/HandIn/1228104500123.ans")), paper);
    // A store as a new file tells the refusal of a name taken, so that the student program tries
    // another; nor does it continue the owner's own file of the name.
    for (auto [user, password] : {std::pair{"bob", "pb"}, {"ann", "pa"}}) {
        EXPECT_EQ(SendFtpNewFile("127.0.0.1", m_doc->m_FileServerSettings.ftpPort, user, password,
                                 "Exam/HandIn/1228104500123.ans", local.c_str(), m_doc->Fingerprint().c_str()),
                  0)
            << user;
        // The owner learns that the name holds another of his files.
        EXPECT_EQ(GetFtpFailedReply(), std::string(user) == "ann" ? kFtpReplyNameHeld : 550) << user;
    }
    EXPECT_EQ(Slurp(Files("Exam/HandIn/1228104500123.ans")), paper);

    // Where a student may store: the hand-in, workpiece and fault-file folders; templates only the
    // teacher; nothing elsewhere, not the answer folder that only the classroom server fills.
    Put(local, "w");
    // The fault-file folder made as KTMAC asks for it (message 131) before its upload.
    ASSERT_TRUE(MakeFaultFileFolder("Exam\\FaultFile\\Ex1[Spindle]"));
    EXPECT_EQ(Send("bob", "pb", "Exam/Workpiece/a.wpi", local), 1);
    EXPECT_EQ(Send("bob", "pb", "Exam/FaultFile/Ex1[Spindle]/a.fclz", local), 1);
    EXPECT_EQ(Send("bob", "pb", "Exam/FaultTemp/a.ftlz", local), 0);
    EXPECT_EQ(Send("teacher", "pt", "Exam/FaultTemp/a.ftlz", local), 1);
    for (const char* outside : {"a.txt", "Exam/a.txt", "Exam/FaultFile/a.fclz", "Exam/Send/a", "../a.txt",
                                "Exam/HandIn/../../monitor.ini", "Exam/Answer/a.ans"})
        EXPECT_EQ(Send("bob", "pb", outside, local), 0) << outside;
    EXPECT_FALSE(fs::exists(Files("a.txt")));
    EXPECT_FALSE(fs::exists(InProgram("monitor.ini")) && Slurp(InProgram("monitor.ini")) == "w");

    // A wrong password, and the commands nobody may use; the owner alone learns the size and the
    // SHA-256.
    EXPECT_EQ(Send("ann", "wrong", "Exam/HandIn/b.ans", local), 0);
    const std::string replies = Commands("ann", "pa",
        {"TYPE I", "SIZE Exam/HandIn/1228104500123.ans", "HASH Exam/HandIn/1228104500123.ans", "SIZE Exam/Workpiece/a.wpi",
         "HASH Exam/Workpiece/a.wpi", "HASH Exam/HandIn/none.ans", "LIST", "NLST Exam", "MLSD Exam/HandIn",
         "MLST Exam/HandIn/1228104500123.ans", "STAT Exam/HandIn", "DELE Exam/HandIn/1228104500123.ans",
         "RNFR Exam/HandIn/1228104500123.ans", "MKD Exam/HandIn/x", "RMD Exam/HandIn", "STOU", "PASV", "EPSV",
         "SITE CHMOD 777 Exam/HandIn/1228104500123.ans"});
    EXPECT_EQ(replies, "2 2 2 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5");
    EXPECT_TRUE(fs::exists(Files("Exam/HandIn/1228104500123.ans")));
}

TEST_F(FileServersTest, AUserSavedIntoTheRegisterUploadsAtOnce) {
    SaveRegister({{"ann", "pa"}});
    MakeDocument();
    ASSERT_TRUE(StartFtpServer());
    const std::string local = m_root + "/w.wpi";
    Put(local, "workpiece");
    EXPECT_EQ(Send("cid", "pc", "Exam/Workpiece/c.wpi", local), 0);
    AddUser("cid", "pc");
    ASSERT_TRUE(SaveUserFile());  // the save hook rewrites the accounts and restarts ktFtp
    EXPECT_TRUE(FtpServerStarted());
    EXPECT_EQ(Send("cid", "pc", "Exam/Workpiece/c.wpi", local), 1);
    EXPECT_EQ(Slurp(Files("Exam/Workpiece/c.wpi")), "workpiece");
    // The owner list outlived the restart: ann's file stays hers.
    EXPECT_EQ(Send("ann", "pa", "Exam/Workpiece/c.wpi", local), 0);
}

TEST_F(FileServersTest, AnAccountFileThatCannotBeWrittenLeavesKtFtpServingItsAccountsAndIsTold) {
    SaveRegister({{"ann", "pa"}});
    MakeDocument();
    ASSERT_TRUE(StartFtpServer());
    m_log.clear();
    const std::string local = m_root + "/w.wpi";
    Put(local, "workpiece");
    // A folder where the new file would be made: the write fails even for root.
    fs::create_directories(InProgram("ktFtp.conf.new"));
    // A user before ann: started on the old file, ann would have bob's password.
    AddUser("bob", "pb", true);
    ASSERT_TRUE(SaveUserFile());
    EXPECT_TRUE(FtpServerStarted());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0], "fail ktFtp " + InProgram("ktFtp.conf") +
                            " cannot be written, so it keeps the accounts it had");
    EXPECT_EQ(Send("ann", "pa", "Exam/Workpiece/a.wpi", local), 1);
    EXPECT_EQ(Send("bob", "pb", "Exam/Workpiece/b.wpi", local), 0);
    // A restart now serves the file ktFtp has, with its own passwords.
    ASSERT_TRUE(RestartFtpServer(0));
    EXPECT_EQ(Send("ann", "pa", "Exam/Workpiece/a2.wpi", local), 1);
    // Once the file can be written the next save brings bob in.
    fs::remove(InProgram("ktFtp.conf.new"));
    ASSERT_TRUE(SaveUserFile());
    EXPECT_EQ(Send("bob", "pb", "Exam/Workpiece/b.wpi", local), 1);
    EXPECT_EQ(Send("ann", "pa", "Exam/Workpiece/a3.wpi", local), 1);
}

// The server started with a register that its account file does not hold (that file left from
// before and not written again): ktFtp would give the file's users the register's passwords in
// order, so it is not started at all, and the log says why.
TEST_F(FileServersTest, KtFtpIsNotStartedOnAnAccountFileThatIsNotTheRegisters) {
    SaveRegister({{"ann", "pa"}});
    MakeDocument();
    ASSERT_TRUE(StartFtpServer());
    StopFtpServer();
    m_log.clear();
    fs::create_directories(InProgram("ktFtp.conf.new"));
    g_UserList.clear();
    AddUser("bob", "pb");
    AddUser("ann", "pa");
    ASSERT_TRUE(SaveUserFile());
    // As at the next start of the server: the register read, its files written.
    ASSERT_TRUE(m_doc->LoadUsers());
    EXPECT_FALSE(StartFtpServer());
    ASSERT_FALSE(m_log.empty());
    EXPECT_EQ(m_log.back(), "fail ktFtp " + InProgram("ktFtp.conf") + " does not hold the register's accounts");
    const std::string local = m_root + "/w.wpi";
    Put(local, "workpiece");
    EXPECT_EQ(Send("ann", "pb", "Exam/Workpiece/a.wpi", local), 0);
    // Written again, the file is the register's and ktFtp serves it.
    fs::remove(InProgram("ktFtp.conf.new"));
    ASSERT_TRUE(m_doc->LoadUsers());
    ASSERT_TRUE(StartFtpServer()) << m_log.back();
    EXPECT_EQ(Send("bob", "pb", "Exam/Workpiece/b.wpi", local), 1);
    EXPECT_EQ(Send("ann", "pa", "Exam/Workpiece/a.wpi", local), 1);
}

// An FTP server that counts its starts: each start after the first cut the uploads running.
class CountingServer : public IFileServer {
public:
    explicit CountingServer(int& starts) : m_starts(starts) {}
    bool Start(std::string&) override { return ++m_starts > 0; }
    void Stop() override {}

private:
    int& m_starts;
};

TEST_F(FileServersTest, ASavedRegisterStartsKtFtpAgainOnlyWhenItsAccountsChanged) {
    SaveRegister({{"ann", "pa"}, {"teacher", "pt"}});
    MakeDocument();
    int starts = 0;
    SetFileServers(nullptr, std::make_unique<CountingServer>(starts));
    ASSERT_TRUE(StartFtpServer());
    const struct {
        const char* change;
        std::function<void()> make;
        int starts;
    } cases[] = {
        {"nothing", [] {}, 1},
        {"a full name and a permission", [] {
             g_UserList[0]->SetText(CEkcncUser::FULL_NAME, "Ann Li");
             g_UserList[0]->SetText(CEkcncUser::MAY_QUERY_SCORES, "Yes");
         }, 1},
        {"a password", [] { g_UserList[0]->SetText(CEkcncUser::PASSWORD, "pb"); }, 2},
        {"a new user", [] { AddUser("bob", "pb"); }, 3},
        {"a user renamed", [] { g_UserList[2]->SetText(CEkcncUser::USER_NAME, "cid"); }, 4},
        {"a user deleted", [] { g_UserList.pop_back(); }, 5},
    };
    for (const auto& c : cases) {
        c.make();
        ASSERT_TRUE(SaveUserFile()) << c.change;
        EXPECT_EQ(starts, c.starts) << c.change;
    }
    // The teacher's account alone stores templates: a new teacher is a change, the same one not.
    m_doc->SetTeacher(*g_UserList[0]);
    EXPECT_EQ(starts, 6);
    m_doc->SetTeacher(*g_UserList[0]);
    EXPECT_EQ(starts, 6);
}

// A user.dat made elsewhere may name a user twice: ktFtp starts, and each record's password logs
// that name on, as at the classroom login.
TEST_F(FileServersTest, OfTwoUsersOfOneNameEachUploadsWithItsOwnPassword) {
    SaveRegister({{"ann", "pa"}, {"ann", "pb"}, {"bob", "pc"}});
    MakeDocument();
    ASSERT_TRUE(StartFtpServer()) << (m_log.empty() ? "" : m_log.back());
    const std::string local = m_root + "/w.wpi";
    Put(local, "workpiece");
    EXPECT_EQ(Send("ann", "pa", "Exam/Workpiece/a.wpi", local), 1);
    EXPECT_EQ(Send("ann", "pb", "Exam/Workpiece/b.wpi", local), 1);
    EXPECT_EQ(Send("ann", "pc", "Exam/Workpiece/c.wpi", local), 0);
    EXPECT_EQ(Send("bob", "pc", "Exam/Workpiece/c.wpi", local), 1);
}

TEST_F(FileServersTest, ATeacherSetWhileTheServerRunsStoresTemplatesAtOnceFromTheOpenLogin) {
    SaveRegister({{"ann", "pa"}, {"wang", "pw"}});
    MakeDocument();
    ASSERT_TRUE(StartFtpServer());
    const std::string local = m_root + "/t.ftlz";
    Put(local, "template");
    EXPECT_EQ(Send("wang", "pw", "Exam/FaultTemp/t1.ftlz", local), 0);
    // wang is logged in on connection 7 when the teacher is set.
    CEkcncUser& wang = *g_UserList[1];
    wang.m_strAddress = "10.0.0.7";
    wang.m_nConnection = 7;
    m_doc->SetTeacher(wang);
    EXPECT_EQ(m_doc->m_nTeacherConnection, 7);
    EXPECT_EQ(m_doc->m_strTeacherAddress, "10.0.0.7");
    EXPECT_TRUE(FtpServerStarted());
    EXPECT_EQ(Send("wang", "pw", "Exam/FaultTemp/t1.ftlz", local), 1);
    EXPECT_EQ(Slurp(Files("Exam/FaultTemp/t1.ftlz")), "template");
    // The teacher before loses the right with the role.
    m_doc->SetTeacher(*g_UserList[0]);
    EXPECT_EQ(m_doc->m_nTeacherConnection, -1);
    EXPECT_EQ(Send("wang", "pw", "Exam/FaultTemp/t2.ftlz", local), 0);
    EXPECT_EQ(Send("ann", "pa", "Exam/FaultTemp/t2.ftlz", local), 1);
}

TEST_F(FileServersTest, TheSelfTestWorksWithAnEmptyRegisterAndLeavesNoAccount) {
    MakeDocument();
    ASSERT_TRUE(StartFtpServer());
    m_doc->OnCommand(32902);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Ftp server works well");
    EXPECT_FALSE(fs::exists(InProgram("test.chk")));
    EXPECT_TRUE(m_doc->m_FtpAccounts.empty());
    EXPECT_EQ(Read(InProgram("ktFtp.conf")).find("<User"), std::string::npos);
    EXPECT_TRUE(FtpServerStarted());
    // With a register the first user is tested; a stopped server fails the test.
    m_boxes.Clear();
    SaveRegister({{"ann", "pa"}});
    m_doc->OnCommand(32902);
    StopFtpServer();
    m_doc->OnCommand(32902);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Ftp server works well");
    EXPECT_EQ(m_boxes.Shown()[1].text, "Ftp server doesn't work");
    m_boxes.Clear();
    m_doc->OnCommand(32903);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[1].text, "Ftp server is now working");
}

TEST_F(FileServersTest, ASelfTestWhoseAccountCannotBeWrittenFailsAndLeavesKtFtpAsItWas) {
    // An empty register, so the self-test needs an account of its own; its file cannot be written.
    MakeDocument();
    ASSERT_TRUE(StartFtpServer());
    fs::create_directories(InProgram("ktFtp.conf.new"));
    m_log.clear();
    m_doc->OnCommand(32902);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Ftp server doesn't work");
    EXPECT_EQ(m_log, (std::vector<std::string> {"fail ktFtp " + InProgram("ktFtp.conf") +
                                                 " cannot be written, so the test has no account to log in with"}));
    EXPECT_TRUE(m_doc->m_FtpAccounts.empty());
    // Still serving the register's file, not stopped for a start that could not be made.
    EXPECT_TRUE(FtpServerStarted());
    EXPECT_EQ(Slurp(InProgram("ktFtp.conf")), BuildFtpConf({}, m_doc->FileServerFiles(), m_doc->m_FileServerSettings));
    EXPECT_TRUE(PortAccepts("127.0.0.1", m_doc->m_FileServerSettings.ftpPort));
}

// ktFtp started for real, with something done after each start.
class HookedServer : public IFileServer {
public:
    HookedServer(std::function<FileServerLaunch()> launch, std::function<void(int)> afterStart)
        : m_real(std::move(launch)), m_afterStart(std::move(afterStart)) {}
    bool Start(std::string& error) override {
        const bool ok = m_real.Start(error);
        m_afterStart(++m_starts);
        return ok;
    }
    void Stop() override { m_real.Stop(); }

private:
    CFileServerProcess m_real;
    std::function<void(int)> m_afterStart;
    int m_starts = 0;
};

TEST_F(FileServersTest, ASelfTestWhoseAccountCannotBeTakenOutAgainLeavesKtFtpServingAndIsTold) {
    // An empty register; the account file can be written for the test's account but no longer
    // once ktFtp has started with it.
    MakeDocument();
    int starts = 0;
    SetFileServers(nullptr, std::make_unique<HookedServer>([this] { return m_doc->FtpLaunch(); }, [&](int n) {
        starts = n;
        if (n == 2) fs::create_directories(InProgram("ktFtp.conf.new"));
    }));
    ASSERT_TRUE(StartFtpServer()) << (m_log.empty() ? "" : m_log.back());
    m_log.clear();
    m_doc->OnCommand(32902);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Ftp server works well");
    EXPECT_EQ(m_log, (std::vector<std::string> {"fail ktFtp " + InProgram("ktFtp.conf") +
                                                 " cannot be written, so it keeps the test's account"}));
    EXPECT_EQ(starts, 2) << "not started again on a file that is not the register's";
    EXPECT_TRUE(FtpServerStarted());
    EXPECT_TRUE(PortAccepts("127.0.0.1", m_doc->m_FileServerSettings.ftpPort));
    // The document still knows the accounts the file holds, so a restart serves them.
    ASSERT_EQ(m_doc->m_FtpAccounts.size(), 1u);
    EXPECT_EQ(Slurp(InProgram("ktFtp.conf")),
              BuildFtpConf(m_doc->m_FtpAccounts, m_doc->FileServerFiles(), m_doc->m_FileServerSettings));
    EXPECT_TRUE(RestartFtpServer(0)) << (m_log.empty() ? "" : m_log.back());
    // Writable again, the next save of the register takes the account out.
    fs::remove(InProgram("ktFtp.conf.new"));
    SaveRegister({{"ann", "pa"}});
    EXPECT_EQ(m_doc->m_FtpAccounts.size(), 1u);
    EXPECT_EQ(m_doc->m_FtpAccounts[0].name, "ann");
    EXPECT_EQ(starts, 4);
}

TEST_F(FileServersTest, HttpsServesOnlyPublishedCopiesToThePinnedCertificate) {
    SaveRegister({{"ann", "pa"}});
    MakeDocument();
    ASSERT_TRUE(StartHttpServer()) << (m_log.empty() ? "" : m_log.back());
    const std::string folder = "Exam/Send/0123456789abcdef0123456789abcdef";
    Put(Files(folder + "/paper.pap"), "the paper");
    Put(Files(folder + "/.hidden"), "hidden");
    Put(Files("Exam/Answer/1228104500123.ans"), "an answer");
    Put(Files("Exam/ExamLib/library.db"), "a library");
    Put(InProgram("monitor.ini"), "[OUTPUT]");
    const std::string target = m_root + "/got";
    ASSERT_EQ(Download(folder + "/paper.pap", target), DownloadOutcome::Ok);
    EXPECT_EQ(Slurp(target), "the paper");
    fs::remove(target);
    EXPECT_NE(Download(folder + "/paper.pap", target, std::string(64, 'a')), DownloadOutcome::Ok);
    // A leaf in CP936 ("试卷") is served; the same bytes outside Send are not.
    Put(Files(folder + "/\xCA\xD4\xBE\xED.pap"), "the chinese paper");
    Put(Files("Exam/Answer/\xCA\xD4\xBE\xED.ans"), "an answer");
    ASSERT_EQ(Download(folder + "/%CA%D4%BE%ED.pap", target), DownloadOutcome::Ok);
    EXPECT_EQ(Slurp(target), "the chinese paper");
    fs::remove(target);
    EXPECT_NE(Download("Exam/Answer/%CA%D4%BE%ED.ans", target), DownloadOutcome::Ok);
    EXPECT_NE(Download(folder + "/%CA%D4/../../../Answer/%CA%D4%BE%ED.ans", target), DownloadOutcome::Ok);
    for (const std::string& url : std::vector<std::string>{"Exam/Answer/1228104500123.ans", "Exam/ExamLib/library.db", "monitor.ini",
                                  "../monitor.ini", "%2e%2e/monitor.ini", "UserLogIn/user.dat", "server.key",
                                  "ktFtp.conf", folder + "/", folder, "Exam/Send/", folder + "/.hidden",
                                  folder + "/%2e%2e/../Answer/1228104500123.ans", "Exam/ktftp.chk"})
        EXPECT_NE(Download(url, target), DownloadOutcome::Ok) << url;
    EXPECT_FALSE(fs::exists(target));

    // Plain HTTP gets nothing of the file.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(m_doc->m_FileServerSettings.httpPort);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string request = "GET /" + folder + "/paper.pap HTTP/1.0\r\n\r\n";
    ASSERT_EQ(::write(fd, request.data(), request.size()), ssize_t(request.size()));
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, size_t(n));
    ::close(fd);
    EXPECT_EQ(answer.find("the paper"), std::string::npos);
    EXPECT_EQ(answer.find("200"), std::string::npos);
}

TEST_F(FileServersTest, AFailedStartIsLoggedWithItsReasonAndNoProcessOutlivesTheStop) {
    MakeDocument();
    // Something else holds the FTP port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(m_doc->m_FileServerSettings.ftpPort);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    EXPECT_FALSE(StartFtpServer());
    ::close(fd);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0], "fail ktFtp port " + std::to_string(m_doc->m_FileServerSettings.ftpPort) + " is already in use");
    // A record of the uploads' owners that ktFtp cannot read: its own words.
    m_log.clear();
    fs::create_directories(InProgram("ktFtp.owners"));
    EXPECT_FALSE(StartFtpServer());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("fail ktFtp ktFtp: "), std::string::npos) << m_log[0];
    EXPECT_NE(m_log[0].find(InProgram("ktFtp.owners")), std::string::npos) << m_log[0];
    fs::remove(InProgram("ktFtp.owners"));
    m_log.clear();
    fs::remove(InProgram("ktFtp"));
    EXPECT_FALSE(StartFtpServer());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0], "fail ktFtp " + InProgram("ktFtp") + " is missing");

    // Both running, then stopped as at the program's end: neither is left.
    fs::copy_file(std::string(KT_SOURCE_DIR) + "/server/fileservers/ktFtp", InProgram("ktFtp"));
    m_doc->WriteFileServerConfigs();
    CFileServerProcess http([this] { return m_doc->HttpLaunch(); });
    CFileServerProcess ftp([this] { return m_doc->FtpLaunch(); });
    std::string error;
    ASSERT_TRUE(http.Start(error)) << error;
    ASSERT_TRUE(ftp.Start(error)) << error;
    const long long pids[2] = {http.ProcessId(), ftp.ProcessId()};
    EXPECT_TRUE(Alive(pids[0]) && Alive(pids[1]));
    http.Stop();
    ftp.Stop();
    EXPECT_FALSE(Alive(pids[0]));
    EXPECT_FALSE(Alive(pids[1]));
}

}  // namespace

namespace {

// A download as a student's program makes it, from a source address of its own: the answer.
std::string FetchFrom(const std::string& source, int port, const std::string& url) {
    RawPeer peer(port, source);
    peer.SetTimeouts(std::chrono::milliseconds(5000));
    if (!peer.Tls()) return "no TLS";
    if (!peer.Write("GET /" + url + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")) return "not sent";
    return peer.ReadUntilClosed(std::chrono::milliseconds(10000));
}

// Eleven hundred slow connections from one address, more than lighttpd holds in all (no TLS, or TLS
// with headers never finished), hold that address's share only: another address downloads at
// once, and a class of sixty, each from its own address, downloads all at the same moment.
TEST_F(FileServersTest, SlowConnectionsFromOneAddressLeaveTheOthersTheirDownloads) {
    // A peer the gate closed is written to now and then.
    ::signal(SIGPIPE, SIG_IGN);
    SaveRegister({{"ann", "pa"}});
    MakeDocument();
    ASSERT_TRUE(StartHttpServer()) << (m_log.empty() ? "" : m_log.back());
    const int port = m_doc->m_FileServerSettings.httpPort;
    const std::string folder = "Exam/Send/0123456789abcdef0123456789abcdef";
    const std::string paper(200000, 'p');
    Put(Files(folder + "/paper.pap"), paper);

    std::vector<std::unique_ptr<RawPeer>> slow;
    for (int i = 0; i < 1100; ++i) {
        slow.push_back(std::make_unique<RawPeer>(port, "127.0.3.1"));
        ASSERT_TRUE(slow.back()->Connected()) << i;
    }
    // The first ones that get their turn speak TLS and then never finish their request.
    int unfinished = 0;
    for (int i = 0; i < 1100 && unfinished < 20; ++i) {
        slow[i]->SetTimeouts(std::chrono::milliseconds(300));
        if (slow[i]->Tls() && slow[i]->Write("GET /" + folder + "/paper.pap HTTP/1.1\r\nHost:")) ++unfinished;
    }
    EXPECT_GT(unfinished, 0);
    const auto start = std::chrono::steady_clock::now();
    const std::string answer = FetchFrom("127.0.3.2", port, folder + "/paper.pap");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer.substr(0, 100);
    ASSERT_GT(answer.size(), paper.size());
    EXPECT_EQ(answer.substr(answer.size() - paper.size()), paper);

    // Sixty from their own addresses, then forty behind one address, who wait their turns.
    for (const bool shared : {false, true}) {
        std::vector<std::string> answers(shared ? 40 : 60);
        std::vector<std::thread> classroom;
        for (std::size_t i = 0; i < answers.size(); ++i)
            classroom.emplace_back([&, i] {
                answers[i] = FetchFrom(shared ? "127.0.5.1" : "127.0.4." + std::to_string(i + 1), port, folder + "/paper.pap");
            });
        for (auto& student : classroom) student.join();
        for (std::size_t i = 0; i < answers.size(); ++i) {
            EXPECT_EQ(answers[i].rfind("HTTP/1.1 200", 0), 0u) << shared << " " << i << ": " << answers[i].substr(0, 100);
            EXPECT_GE(answers[i].size(), paper.size()) << i;
        }
    }
    // The slow ones are gone by the silence bound.
    int closed = 0;
    for (int i = 0; i < 20; ++i) closed += slow[i]->WaitClosed(std::chrono::milliseconds(12000)) ? 1 : 0;
    EXPECT_EQ(closed, 20);
}

}  // namespace

namespace {

// The first reply line of ktFtp to a plain connection from the source address; "" when none came.
std::string Banner(int fd) {
    std::string line;
    char c = 0;
    while (line.size() < 200 && ::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

int ConnectFrom(const std::string& source, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to = Loopback(port);
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Idle connections that never log in hold a few slots of their address for the login time only;
// another address uploads meanwhile, and one user holds at most four connections.
TEST_F(FileServersTest, ConnectionsThatNeverLogInHoldTheirAddressBrieflyAndAUserHoldsAFew) {
    SaveRegister({{"ann", "pa"}, {"bob", "pb"}});
    MakeDocument([](FileServerSettings& settings) { settings.ftpLoginTimeout = 2; });
    ASSERT_TRUE(StartFtpServer()) << (m_log.empty() ? "" : m_log.back());
    const int port = m_doc->m_FileServerSettings.ftpPort;

    // Eight idle addresses of twenty connections each: sixteen of each are greeted, the rest refused.
    std::vector<int> idle;
    int greeted = 0, refused = 0;
    for (int address = 1; address <= 8; ++address)
        for (int i = 0; i < 20; ++i) {
            const int fd = ConnectFrom("127.0.6." + std::to_string(address), port);
            ASSERT_GE(fd, 0);
            idle.push_back(fd);
            const std::string banner = Banner(fd);
            greeted += banner.rfind("220", 0) == 0 ? 1 : 0;
            refused += banner.rfind("421", 0) == 0 ? 1 : 0;
        }
    EXPECT_EQ(greeted, 8 * 16);
    EXPECT_EQ(refused, 8 * 4);
    // Another student uploads meanwhile.
    const std::string local = m_root + "/paper.ans";
    Put(local, "a paper");
    EXPECT_EQ(Send("bob", "pb", "Exam/HandIn/b.ans", local), 1);
    // The login time gone, the idle ones are told and closed.
    const auto start = std::chrono::steady_clock::now();
    int timedOut = 0;
    for (int fd : idle) {
        const std::string line = Banner(fd);
        if (line.rfind("421 Login timed out", 0) == 0) ++timedOut;
        ::close(fd);
    }
    EXPECT_EQ(timedOut, 8 * 16);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));

    // Four connections of one user at once, not a fifth (its refusal comes after the delay of a
    // failed login, by when the login time has gone here); once they went, the user uploads.
    {
        lumotest::PeerProcess probe({lumotest::Python(), std::string(KT_SOURCE_DIR) + "/server/core/tests/data/ftp_holds.py",
                                     "127.0.0.1", std::to_string(port), "ann", "pa", "5"});
        const std::string codes = probe.FirstLine(30000);
        EXPECT_EQ(codes.substr(0, 15), "230 230 230 230") << codes;
        EXPECT_NE(codes.substr(16), "230") << codes;
    }
    EXPECT_EQ(Send("ann", "pa", "Exam/HandIn/a.ans", local), 1);
}

}  // namespace

namespace {

// Uploads over FTP past their size, their count in an exam or the disk's margin are refused, no
// part of them kept, and the teacher's log tells each. The count is of what was stored in the
// exam, papers the server took away since and a restart of ktFtp included (a refused upload is
// none); an exam's start counts anew.
TEST_F(FileServersTest, FtpUploadsPastTheirSizeTheirCountOrTheDisksMarginAreRefusedAndLogged) {
    SaveRegister({{"ann", "pa"}});
    const UploadLimits limits = [] {
        UploadLimits l;
        l.maxBytes[int(UploadKind::Paper)] = 100000;
        l.maxCount = 2;
        l.minFreeBytes = 0;
        return l;
    }();
    MakeDocument([&](FileServerSettings& settings) { settings.uploads = limits; });
    m_doc->Uploads().SetLimits(limits);
    std::vector<std::string> told;
    m_doc->SetLogHook([&](const std::string& line) { told.push_back(line); });
    Write(Common() + "/lang/en_server.ini",
          "[CServerDoc]\nKIND_PAPER=paper\nLOG_UPLOADTOOLARGE=%s %s larger than %d\nLOG_UPLOADTOOMANY=%s %s more than %d\n"
          "LOG_UPLOADDISKFULL=%s %s under %d free\n");
    LoadServerLanguageFile(Common(), 1, g_LangIni);
    ASSERT_TRUE(StartFtpServer()) << (m_log.empty() ? "" : m_log.back());
    auto waitTold = [&](std::size_t count) { return QTest::qWaitFor([&] { return told.size() >= count; }, 5000); };

    const std::string big = m_root + "/big.ans", small = m_root + "/small.ans";
    Put(big, std::string(300000, 'b'));
    Put(small, "a paper");
    EXPECT_EQ(Send("ann", "pa", "Exam/HandIn/big.ans", big), 0);
    EXPECT_FALSE(fs::exists(Files("Exam/HandIn/big.ans")));
    ASSERT_TRUE(waitTold(1));
    EXPECT_EQ(told.back(), "ann paper larger than 0");

    EXPECT_EQ(Send("ann", "pa", "Exam/HandIn/1.ans", small), 1);
    EXPECT_EQ(Send("ann", "pa", "Exam/HandIn/2.ans", small), 1);
    // The classroom server takes each paper out of the hand-in folder: taken, they still count.
    fs::remove(Files("Exam/HandIn/1.ans"));
    fs::remove(Files("Exam/HandIn/2.ans"));
    EXPECT_EQ(Send("ann", "pa", "Exam/HandIn/3.ans", small), 0);
    EXPECT_FALSE(fs::exists(Files("Exam/HandIn/3.ans")));
    // Also after a restart of ktFtp, as each save of the register makes.
    ASSERT_TRUE(RestartFtpServer(0));
    QTest::qWait(1100);  // the next refusal of the same student is told a second later
    EXPECT_EQ(Send("ann", "pa", "Exam/HandIn/4.ans", small), 0);
    ASSERT_TRUE(waitTold(2));
    EXPECT_EQ(told.back(), "ann paper more than 2");
    m_doc->BeginUploadPeriod();
    EXPECT_EQ(Send("ann", "pa", "Exam/HandIn/5.ans", small), 1);
    // A disk that would keep less than the margin free takes nothing.
    m_doc->m_FileServerSettings.uploads.minFreeBytes = 1ll << 45;
    m_doc->Uploads().SetLimits(m_doc->m_FileServerSettings.uploads);
    ASSERT_TRUE(m_doc->WriteFileServerConfigs());
    ASSERT_TRUE(RestartFtpServer(0));
    EXPECT_EQ(Send("ann", "pa", "Exam/HandIn/6.ans", small), 0);
    EXPECT_FALSE(fs::exists(Files("Exam/HandIn/6.ans")));
    ASSERT_TRUE(waitTold(3));
    EXPECT_EQ(told.back(), "ann paper under 33554432 free");
}

}  // namespace
