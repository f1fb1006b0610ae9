// File transfers against a real FTP server and a scripted one, both on 127.0.0.1 and both
// speaking explicit FTP over TLS with a certificate made for the run.
#include "PeerProcess.h"
#include "TcpRelay.h"
#include "TestSupport.h"
#include "sharedlib/transfer/FTPClient.h"
#include "sharedlib/transfer/FtpFile.h"
#include "sharedlib/transfer/FtpReply.h"
#include "sharedlib/transfer/FtpTransfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

using namespace lumotest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUser = "student";
constexpr const char* kPassword = "s3cret-pw";

// "<port> <fingerprint>", the first line of the peers.
struct PeerAddress {
    // Port 0 stands for a peer that did not start; the tests check for it before they connect.
    int port = 0;
    std::string fingerprint;
};
// A line "2121 ab12" gives port 2121 and fingerprint "ab12", since atoi stops at the blank. An
// empty line gives port 0 and no fingerprint.
PeerAddress ReadPeerAddress(PeerProcess& peer)
{
    const std::string line = peer.FirstLine(20000);
    const std::size_t blank = line.find(' ');
    return {std::atoi(line.c_str()), blank == std::string::npos ? std::string() : line.substr(blank + 1)};
}

// The same seed gives the same bytes on each run, so a failure can be repeated. The data covers
// arbitrary byte values, including zeros and line ends, which a transfer in text mode could
// change.
std::string RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string data(n, '\0');
    for (char& c : data)
        c = static_cast<char>(random());
    return data;
}

// GoogleTest makes a new fixture object for each test, so each one has its own server, port,
// certificate fingerprint and empty folders.
class RealFtpServer : public ::testing::Test {
protected:
    // The Exam folder is created before the server starts because the tests store into it without
    // making it. A failed ASSERT here keeps the test body from running against port 0.
    void SetUp() override
    {
        fs::create_directories(root.Path() / "Exam");
        server = std::make_unique<PeerProcess>(std::vector<std::string>{
            Python(), std::string(KT_TEST_DATA_DIR) + "/ftp_server.py", root.Str(), kUser, kPassword});
        const PeerAddress address = ReadPeerAddress(*server);
        port = address.port;
        fingerprint = address.fingerprint;
        ASSERT_GT(port, 0) << "the FTP server did not start";
    }
    // The password can be replaced to try a refused logon; the rest of the connection stays that
    // of the fixture's server.
    int Get(const std::string& remote, const std::string& local, const char* password = kPassword)
    {
        return GetFtpFile("127.0.0.1", port, kUser, password, remote.c_str(), local.c_str(), fingerprint.c_str());
    }
    // A toPort of 0 means the fixture's own server. A relay passes its own port here to sit in
    // between.
    int Send(const std::string& remote, const std::string& local, int toPort = 0)
    {
        return SendFtpFile("127.0.0.1", toPort ? toPort : port, kUser, kPassword, remote.c_str(), local.c_str(),
                           fingerprint.c_str());
    }

    // Members are destroyed in reverse order, so the server declared below the folders goes before
    // the folder it serves.
    TempDir root;
    TempDir local;
    std::unique_ptr<PeerProcess> server;
    int port = 0;
    std::string fingerprint;
};

TEST_F(RealFtpServer, GetAndSendMoveWholeFiles)
{
    const std::string paper = RandomBytes(300000, 1);
    WriteFile(root / "Exam/paper.bin", paper);
    EXPECT_EQ(Get("Exam/paper.bin", local / "copy.bin"), 1);
    EXPECT_EQ(ReadFile(local / "copy.bin"), paper);

    const std::string answer = RandomBytes(70001, 2);
    WriteFile(local / "answer.bin", answer);
    EXPECT_EQ(Send("Exam/answer.bin", local / "answer.bin"), 1);
    EXPECT_EQ(ReadFile(root / "Exam/answer.bin"), answer);

    // An empty file must still arrive as a file, in both directions, although no data byte is
    // moved.
    WriteFile(local / "empty.bin", "");
    EXPECT_EQ(Send("empty.bin", local / "empty.bin"), 1);
    EXPECT_EQ(Get("empty.bin", local / "empty-copy.bin"), 1);
    EXPECT_TRUE(fs::exists(local / "empty-copy.bin"));
}

TEST_F(RealFtpServer, ResumeContinuesAPartialTargetAndReplacesOneThatCannotBeItsStart)
{
    const std::string data = RandomBytes(50000, 3);
    WriteFile(root / "file.bin", data);

    // The partial target has 12345 of the 50000 bytes, so 37655 remain to be fetched. The complete
    // one needs nothing more. The longer one has 50004 bytes, cannot be a beginning of the remote
    // file, and must be replaced instead of extended.
    struct Case {
        const char* name;
        std::string localStart;
    } cases[] = {{"partial", data.substr(0, 12345)}, {"complete", data}, {"longer", data + "tail"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = local / (std::string(c.name) + ".bin");
        WriteFile(target, c.localStart);
        EXPECT_EQ(Get("file.bin", target), 1);
        EXPECT_EQ(ReadFile(target), data);
    }

    const std::string upload = RandomBytes(40000, 4);
    WriteFile(local / "up.bin", upload);
    // The same for uploads, where the partial file is on the server: 777 bytes leave 39223 to
    // send. The complete, the longer and the empty remote file must all end up equal to the local
    // one.
    for (const auto& remoteStart : {upload.substr(0, 777), upload, upload + "more than the local file", std::string()}) {
        WriteFile(root / "up.bin", remoteStart);
        EXPECT_EQ(Send("up.bin", local / "up.bin"), 1);
        EXPECT_EQ(ReadFile(root / "up.bin"), upload);
    }
}

// The server tells a file's SHA-256: a remote file of the local one's size, or of a beginning's,
// whose bytes are not the local file's is no file sent, nor continued; the server keeps it, and
// the failure says that the name holds another file.
TEST_F(RealFtpServer, AnUploadTakesNoRemoteFileWhoseBytesAreNotTheLocalOnes)
{
    const std::string upload = RandomBytes(40000, 5);
    WriteFile(local / "up.bin", upload);
    std::string other = upload;
    // XOR with a non-zero value is sure to change the byte. Offset 20000 lies inside both the full
    // copy and its first 30000 bytes, so each remote file differs in content while its size alone
    // looks plausible.
    other[20000] ^= 0x55;
    const struct {
        const char* what;
        std::string remote;
    } cases[] = {{"of the same size", other}, {"a different half", other.substr(0, 30000)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(root / "up.bin", c.remote);
        EXPECT_EQ(Send("up.bin", local / "up.bin"), 0);
        // This code sets the case apart from an ordinary failure, so that a caller can choose
        // another name.
        EXPECT_EQ(GetFtpFailedReply(), kFtpReplyNameHeld);
        EXPECT_EQ(ReadFile(root / "up.bin"), c.remote);
    }
    // A half of this very file is continued.
    WriteFile(root / "up.bin", upload.substr(0, 30000));
    // The first 30000 bytes match here, so only the last 10000 have to follow.
    EXPECT_EQ(Send("up.bin", local / "up.bin"), 1);
    EXPECT_EQ(ReadFile(root / "up.bin"), upload);
}

TEST_F(RealFtpServer, RefusedLoginMissingFilesAndBadHostsGiveZero)
{
    WriteFile(root / "file.bin", "abc");
    EXPECT_EQ(Get("file.bin", local / "a.bin", "wrong"), 0);
    // The logon fails before there is anything to store, so no local file may appear.
    EXPECT_FALSE(fs::exists(local / "a.bin"));

    EXPECT_EQ(Get("no-such-file.bin", local / "b.bin"), 0);
    EXPECT_FALSE(fs::exists(local / "b.bin")) << "a failed download leaves no empty file";

    EXPECT_EQ(Send("x.bin", local / "no-such-local-file.bin"), 0);
    // The comma expression writes x.bin first and then yields its path, which leaves the missing
    // remote folder as the only reason to fail.
    EXPECT_EQ(Send("no-such-folder/x.bin", (WriteFile(local / "x.bin", "x"), local / "x.bin")), 0);
    // Names under .invalid are reserved and never resolve, so this fails at the name lookup; the
    // next call has a valid address but a port that is expected to refuse.
    EXPECT_EQ(GetFtpFile("no-such-host.invalid", port, kUser, kPassword, "file.bin",
                         (local / "c.bin").c_str(), fingerprint.c_str()), 0);
    EXPECT_EQ(GetFtpFile("127.0.0.1", 1, kUser, kPassword, "file.bin", (local / "c.bin").c_str(), fingerprint.c_str()), 0);
    // A line end inside the name would close the command on the control connection and let the
    // rest be taken as a DELE, so such a name has to be refused.
    EXPECT_EQ(Get("file.bin\r\nDELE file.bin", local / "d.bin"), 0);
    EXPECT_TRUE(fs::exists(root / "file.bin")) << "a name cannot smuggle in a second command";
}

// What a listener on the network captures of an upload and a download holds neither the logon
// nor the files: everything after AUTH TLS is encrypted, the data connections too.
TEST_F(RealFtpServer, ACapturedTransferHoldsNoSecret)
{
    // A readable start and a few random bytes make a text that would hardly turn up in encrypted
    // traffic by chance.
    const std::string marker = "WORKPIECE-" + RandomBytes(8, 5);
    WriteFile(local / "answer.bin", marker + std::string(5000, 'w'));
    // The client talks to the relay's port instead of the server's, and the relay keeps what
    // passes through.
    TcpRelay relay(port);
    ASSERT_GT(relay.port, 0);
    EXPECT_EQ(Send("Exam/answer.bin", local / "answer.bin", relay.port), 1);
    EXPECT_EQ(GetFtpFile("127.0.0.1", relay.port, kUser, kPassword, "Exam/answer.bin", (local / "copy.bin").c_str(),
                         fingerprint.c_str()), 1);
    EXPECT_EQ(ReadFile(local / "copy.bin"), ReadFile(local / "answer.bin"));
    const std::string captured = relay.Captured();
    // This proves that the relay did record the session; with an empty capture the searches below
    // would succeed without showing anything.
    EXPECT_NE(captured.find("AUTH TLS"), std::string::npos);
    for (const std::string& secret : {std::string(kPassword), std::string(kUser), std::string("PASS "), marker})
        EXPECT_EQ(captured.find(secret), std::string::npos) << secret;
}

// No logon, not even the user name, for a server without TLS, one whose certificate is not the
// pinned one, or when no certificate is pinned at all; the caller learns which.
TEST_F(RealFtpServer, AServerWithoutTlsOrWithAnotherCertificateGetsNoLogon)
{
    WriteFile(local / "answer.bin", "answer");
    // A second server without TLS over the same folder, so that the check after the loop covers
    // uploads to either server.
    PeerProcess plain({Python(), std::string(KT_TEST_DATA_DIR) + "/ftp_server.py", root.Str(), kUser, kPassword, "plain"});
    const PeerAddress plainAddress = ReadPeerAddress(plain);
    ASSERT_GT(plainAddress.port, 0);
    // Each row has its own refusal code. The last one matters most to a caller: an empty
    // fingerprint does not mean that any certificate will do.
    const struct {
        const char* what;
        int port;
        std::string fingerprint;
        int refusal;
    } cases[] = {
        {"no TLS", plainAddress.port, fingerprint, kFtpRefusalNoTls},
        {"another certificate", port, std::string(64, 'a'), kFtpRefusalNotPinned},
        {"nothing pinned", port, "", kFtpRefusalNoFingerprint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new relay for each case, so that the capture holds this attempt alone.
        TcpRelay relay(c.port);
        EXPECT_EQ(SendFtpFile("127.0.0.1", relay.port, kUser, kPassword, "Exam/answer.bin", (local / "answer.bin").c_str(),
                              c.fingerprint.c_str()), 0);
        EXPECT_EQ(GetFtpRefusal(), c.refusal);
        const std::string captured = relay.Captured();
        EXPECT_EQ(captured.find(kUser), std::string::npos);
        EXPECT_EQ(captured.find(kPassword), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(root / "Exam/answer.bin"));
    // The same upload with the right server and fingerprint succeeds, so the refusals above were
    // due to the TLS checks. It also resets the remembered refusal, which otherwise would still be
    // that of the last case.
    EXPECT_EQ(Send("Exam/answer.bin", local / "answer.bin"), 1);
    EXPECT_EQ(GetFtpRefusal(), kFtpRefusalNone);
}

// A scripted server: its log holds every command it received.
class ScriptedFtpPeer {
public:
    // The scenario name selects how the script behaves. The log path goes to the script too, so
    // that the test can read the commands from the file it writes.
    explicit ScriptedFtpPeer(const std::string& scenario)
        : m_log(m_dir / "commands.log"),
          m_peer({Python(), std::string(KT_TEST_DATA_DIR) + "/ftp_peer.py", scenario, m_log})
    {
        const PeerAddress address = ReadPeerAddress(m_peer);
        port = address.port;
        fingerprint = address.fingerprint;
    }
    // Reads the log as it stands at the moment, so a test that expects QUIT must have the client
    // send it first.
    std::string Commands() { return ReadFile(m_log); }
    // A client that pins the peer's certificate.
    std::unique_ptr<nsFTP::CFTPClient> Client(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        auto client = std::make_unique<nsFTP::CFTPClient>(timeout);
        // The fingerprint has to be set before Login, because without one the client gives up
        // before the logon.
        client->SetPinnedFingerprint(fingerprint);
        return client;
    }
    int port = 0;
    std::string fingerprint;

private:
    // The order of these members matters: the log path is built from the folder, and the peer is
    // started with the log path.
    TempDir m_dir;
    std::string m_log;
    PeerProcess m_peer;
};

TEST(ScriptedFtp, ServerThatStopsMidTransferFailsAndKeepsThePartForResume)
{
    ScriptedFtpPeer peer("midstop");
    ASSERT_GT(peer.port, 0);
    TempDir local;
    EXPECT_EQ(GetFtpFile("127.0.0.1", peer.port, "student", "pw", "Exam\\paper.bin",
                         (local / "paper.bin").c_str(), peer.fingerprint.c_str()), 0);
    // The 40000 bytes that arrived stay on disk although the call failed, so that a later download
    // can continue from them.
    EXPECT_EQ(fs::file_size(local / "paper.bin"), 40000u);
    const std::string log = peer.Commands();
    // The log is compared only up to PORT, whose argument contains a port number that changes from
    // run to run. What comes before is fixed: TLS for control and data, then the logon, the size
    // query and binary mode. The backslash in the remote name is passed on unchanged.
    EXPECT_EQ(log.substr(0, log.find("PORT ")),
              "AUTH TLS\nPBSZ 0\nPROT P\nUSER student\nPASS pw\nCWD /\nSIZE Exam\\paper.bin\nTYPE I\n");
    EXPECT_NE(log.find("\nRETR Exam\\paper.bin\n"), std::string::npos);
    // There was no local part to continue, so no restart offset may be sent.
    EXPECT_EQ(log.find("REST"), std::string::npos);
}

// A server that holds a file of the name but cannot open the data connection, at PORT or at STOR,
// fails the upload with its own reply: that is no other file holding the name, which would make
// the caller store under another name.
TEST(ScriptedFtp, AnUploadWhoseDataConnectionFailsIsAFailureNotANameHeld)
{
    const struct {
        const char* scenario;
        int reply;
    } cases[] = {{"noport", 501}, {"nodata", 425}};
    // Two scenarios with two send functions make four runs. Each has its own peer, so neither the
    // log nor the reply can come from an earlier one.
    for (const auto& c : cases) {
        for (const auto send : {SendFtpFile, SendFtpNewFile}) {
            SCOPED_TRACE(c.scenario);
            ScriptedFtpPeer peer(c.scenario);
            ASSERT_GT(peer.port, 0);
            TempDir local;
            WriteFile(local / "answer.bin", "answer");
            EXPECT_EQ(send("127.0.0.1", peer.port, "student", "pw", "Exam/HandIn/answer.bin",
                           (local / "answer.bin").c_str(), peer.fingerprint.c_str()), 0);
            // The server's own number must come through, 501 or 425, and not kFtpReplyNameHeld.
            EXPECT_EQ(GetFtpFailedReply(), c.reply);
            // Shows that the client did ask about the name before it failed, so the chance to
            // mistake the failure for a held name was really there.
            EXPECT_NE(peer.Commands().find("\nSIZE Exam/HandIn/answer.bin\n"), std::string::npos);
        }
    }
}

// A download held to a bound: a file the server says is larger is not asked for, one that grows
// past it without saying is ended, and nothing of either stays; one within the bound comes whole.
TEST_F(RealFtpServer, ABoundedDownloadTakesNoFileLargerThanItsBound)
{
    const std::string paper = RandomBytes(300000, 5);
    WriteFile(root / "Exam/paper.bin", paper);
    // Fetches the same 300000-byte file each time and varies only the bound and the target.
    const auto within = [&](long long bound, const fs::path& to) {
        return GetFtpFileWithin("127.0.0.1", port, kUser, kPassword, "Exam/paper.bin", to.c_str(), fingerprint.c_str(),
                                bound);
    };
    // The bound is inclusive: 299999 is one byte too small and leaves no file, while 300000 equals
    // the size and lets the file through.
    EXPECT_EQ(within(299999, local / "a.bin"), 0);
    EXPECT_FALSE(fs::exists(local / "a.bin"));
    EXPECT_EQ(within(300000, local / "b.bin"), 1);
    EXPECT_EQ(ReadFile(local / "b.bin"), paper);
}

TEST(ScriptedFtp, ADownloadOfAnUntoldSizeIsEndedAtItsBoundAndRemoved)
{
    // The value -1 selects the download without a bound as a comparison. It shows that the server
    // does deliver 300000 bytes, so the failure at 100000 is due to the bound.
    for (const long long bound : {100000LL, -1LL}) {
        ScriptedFtpPeer peer("untold");
        ASSERT_GT(peer.port, 0);
        TempDir local;
        const fs::path to = local / "paper.bin";
        const int ok = bound < 0 ? GetFtpFile("127.0.0.1", peer.port, "student", "pw", "Exam/paper.bin", to.c_str(),
                                              peer.fingerprint.c_str())
                                 : GetFtpFileWithin("127.0.0.1", peer.port, "student", "pw", "Exam/paper.bin",
                                                    to.c_str(), peer.fingerprint.c_str(), bound);
        if (bound < 0) {
            EXPECT_EQ(ok, 1);
            EXPECT_EQ(fs::file_size(to), 300000u);
        } else {
            EXPECT_EQ(ok, 0);
            // Unlike a transfer that breaks off, one ended at its bound leaves no part behind,
            // since continuing it could only exceed the bound again.
            EXPECT_FALSE(fs::exists(to));
        }
    }
}

TEST(ScriptedFtp, AccountIsSentEmptyWhenThePasswordAsksForOne)
{
    {
        ScriptedFtpPeer peer("acct");
        auto client = peer.Client();
        EXPECT_TRUE(client->Login("127.0.0.1", peer.port, "u", "p"));
        // Logging out before the log is read puts QUIT into it.
        client->Logout();
        // The account command keeps its blank although nothing follows it, and the logon goes on
        // to CWD.
        EXPECT_EQ(peer.Commands(), "AUTH TLS\nPBSZ 0\nPROT P\nUSER u\nPASS p\nACCT \nCWD /\nQUIT\n");
    }
}

// A user name answered with 230 logs on without PASS.
TEST(ScriptedFtp, DestroyingAnIdleClientLogsOutWithoutAbort)
{
    ScriptedFtpPeer peer("user230");
    {
        // The client lives in an inner block so that its destructor has run before the log is
        // compared. The QUIT at the end can only come from there, as the test never calls Logout.
        auto client = peer.Client();
        ASSERT_TRUE(client->Login("127.0.0.1", peer.port, "u", "p"));
        EXPECT_FALSE(client->TransferActive());
    }
    EXPECT_EQ(peer.Commands(), "AUTH TLS\nPBSZ 0\nPROT P\nUSER u\nCWD /\nQUIT\n");
}

// A server that refuses AUTH TLS hears nothing of the logon: only QUIT follows.
TEST(ScriptedFtp, AServerThatRefusesTlsHearsOnlyQuit)
{
    ScriptedFtpPeer peer("notls");
    auto client = peer.Client();
    EXPECT_FALSE(client->Login("127.0.0.1", peer.port, "u", "p"));
    EXPECT_EQ(client->Refusal(), nsFTP::FtpRefusal::NoTls);
    // The client still exists at this point, so QUIT was sent by the failed Login and not by the
    // destructor.
    EXPECT_EQ(peer.Commands(), "AUTH TLS\nQUIT\n");
}

TEST(ScriptedFtp, GarbageOrSilentServersFailWithinTheTimeOut)
{
    for (const char* scenario : {"garbage", "hang"}) {
        SCOPED_TRACE(scenario);
        ScriptedFtpPeer peer(scenario);
        ASSERT_GT(peer.port, 0);
        // A time-out of 500 ms keeps the silent case short. The limit of 5 seconds below is far
        // wider, so a slow machine does not fail the test, but an endless wait would.
        auto client = peer.Client(std::chrono::milliseconds(500));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(client->Login("127.0.0.1", peer.port, "u", kPassword));
        EXPECT_FALSE(client->IsConnected());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // Neither server gets as far as the password, because TLS must be up before any logon.
        EXPECT_EQ(peer.Commands().find(kPassword), std::string::npos);
    }
}

// Replies without their three digits, and sizes that do not fit, are failed replies.
TEST(ScriptedFtp, ShortRepliesAndOversizedSizesFail)
{
    ScriptedFtpPeer peer("badsize");
    ASSERT_GT(peer.port, 0);
    auto client = peer.Client();
    ASSERT_TRUE(client->Login("127.0.0.1", peer.port, "u", "p"));
    // Each round asks again and meets the next reply of the script.
    for (int i = 0; i < 3; ++i) {
        // Starts at a value that is neither a valid answer here nor -1, so the -1 below must have
        // been set by the failed call.
        long long size = 7;
        EXPECT_NE(client->FileSize("f.bin", size), 0) << i;
        EXPECT_EQ(size, -1) << i;
        // A malformed reply may cost the connection; the next round then needs a new logon.
        if (!client->IsConnected()) {
            ASSERT_TRUE(client->Login("127.0.0.1", peer.port, "u", "p"));
        }
    }
}

TEST(FtpReply, ClassesOfReplyCodes)
{
    // Codes starting with 2 give 0, those starting with 4 or 5 give 1. Intermediate replies
    // starting with 1 or 3, and texts without a code, give -1, so they count neither as done nor
    // as refused.
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"200 ok", 0},   {"226 done", 0},  {"250 ok", 0},       {"421 bye", 1},  {"450 busy", 1},
                 {"530 no", 1},   {"550 none", 1},  {"150 opening", -1}, {"331 pw", -1}, {"350 rest", -1},
                 {"hello", -1},   {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyFtpReply(nsFTP::CReply{c.text}), c.expected) << c.text;
}

TEST(FtpReply, DigestsAreReadOnlyFromSha256Replies)
{
    const std::string digest(64, 'a');
    // Only code 213 with the SHA-256 label and exactly 64 hex digits is read: 63 digits, 65 digits
    // and a 'g' in the last place are refused. The file name after the digest may contain blanks
    // or be absent.
    const struct {
        std::string text;
        bool read;
    } cases[] = {{"213 SHA-256 0-99 " + digest + " up.bin\n", true},
                 {"213 sha-256 0-99 " + std::string(64, 'A') + " a name with blanks\n", true},
                 {"213 SHA-256 0-99 " + digest + "\n", true},
                 {"213 SHA-1 0-99 " + digest + " up.bin\n", false},
                 {"213 SHA-256 0-99 " + digest.substr(1) + " up.bin\n", false},
                 {"213 SHA-256 0-99 " + digest + "0 up.bin\n", false},
                 {"213 SHA-256 0-99 " + std::string(63, 'a') + "g up.bin\n", false},
                 {"550 SHA-256 0-99 " + digest + " up.bin\n", false},
                 {"213 SHA-256\n", false},
                 {"", false}};
    for (const auto& c : cases) {
        // A refused reply must leave this text alone. An accepted one is stored in lower case,
        // which is why the row with 64 capital A's is also compared with the lower-case digest.
        std::string sha256 = "before";
        EXPECT_EQ(ParseFtpHashReply(nsFTP::CReply{c.text}, sha256), c.read) << c.text;
        EXPECT_EQ(sha256, c.read ? digest : "before") << c.text;
    }
}

TEST(FtpReply, SizesAreReadOnlyFromWholeReplies)
{
    // 9223372036854775807 is the largest signed 64-bit number and is accepted; one more is refused
    // instead of wrapping to a negative size. Extra blanks before the number are allowed, but a
    // missing number or a minus sign is not.
    const struct {
        const char* text;
        long long size;  // -1: refused
    } cases[] = {{"213 100000\n", 100000},        {"213 0\n", 0},          {"213   42\n", 42},
                 {"213 9223372036854775807\n", 9223372036854775807LL},
                 {"213 9223372036854775808\n", -1}, {"213 1234567890123456789012\n", -1},
                 {"2\n", -1},                       {"21\n", -1},            {"213\n", -1},
                 {"213 -5\n", -1},                  {"550 none\n", -1},      {"2x3 5\n", -1},
                 {"", -1}};
    for (const auto& c : cases) {
        long long size = -1;
        const bool ok = ParseFtpSizeReply(nsFTP::CReply{c.text}, size);
        // Folds result and size into one value, so a refused reply compares as -1 whatever the
        // parser left in size.
        EXPECT_EQ(ok ? size : -1, c.size) << c.text;
    }
    // A reply line is three digits followed by a blank, a hyphen or the end of the line. In "2200
    // x" the fourth character is another digit, so it does not count.
    for (const char* line : {"220 ready", "220-first", "220"})
        EXPECT_TRUE(IsFtpReplyLine(line)) << line;
    for (const char* line : {"", "2", "22", "22x", "2200 x", "hello"})
        EXPECT_FALSE(IsFtpReplyLine(line)) << line;
}

TEST(FtpFile, ClosesOnlyWhatItOpened)
{
    { nsFTP::CFtpFile never; }
    TempDir dir;
    nsFTP::CFtpFile file;
    ASSERT_TRUE(file.Open(dir / "a.bin", "wb"));
    EXPECT_TRUE(file.OnBytesReceived("abc", 3));
    // Closing twice is allowed: the first call ends the file, and the second finds nothing open
    // and still reports success.
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadFile(dir / "a.bin"), "abc");
    // Starts at 99 to show that the call sets it. Asked for data with no file open, the object
    // succeeds with 0 bytes, so a sender sees nothing left to send rather than an error.
    std::size_t count = 99;
    char buffer[8];
    EXPECT_TRUE(file.OnPreBytesSend(buffer, sizeof buffer, count));
    EXPECT_EQ(count, 0u);
}

}  // namespace
