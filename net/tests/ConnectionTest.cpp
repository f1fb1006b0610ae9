// Both ends on 127.0.0.1: TLS identity, trust by fingerprint, messages both ways, and the faults a
// classroom sees (nobody listening, a peer that never answers, a server that goes away, a server
// whose certificate changed, a message over the limit).
#include "PeerProcess.h"
#include "net/ClassroomClient.h"
#include "net/ClassroomServer.h"
#include "net/MessageForms.h"
#include "net/ServerIdentity.h"
#include "net/TrustStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <mutex>
#include <vector>

using namespace ktnet;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A folder of its own for each test, deleted with its content when the object goes; the error code
// keeps the destructor from throwing.
struct TempFolder {
    TempFolder() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char name[] = "/tmp/kt_net_XXXXXX";
        path = ::mkdtemp(name);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string& leaf) const { return (fs::path(path) / leaf).string(); }
    std::string path;
};

// Records what arrives, for a test thread to wait on.
class Recorder {
public:
    void Add(std::string what) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(what));
        m_changed.notify_all();
    }
    // Looks at all events recorded so far, so one that came before the call counts and the wait
    // ends at once. The condition is tried again only when an event is added. It runs with the
    // mutex held, so it must not call this recorder's own methods. False means the time ran out.
    bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
                 std::chrono::milliseconds timeout = 5000ms) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return done(m_events); });
    }
    // An older event with the same text also satisfies this; a test that repeats a step needs a
    // fresh recorder or a distinct text.
    bool WaitForEvent(const std::string& what, std::chrono::milliseconds timeout = 5000ms) {
        return WaitFor([&](const auto& events) { return std::find(events.begin(), events.end(), what) != events.end(); },
                       timeout);
    }
    // A copy, so the caller can walk it while further events arrive.
    std::vector<std::string> Events() {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
};

// Reasons and error texts are dropped here; the tests ask the client for LastFailure or LastError
// instead.
class ClientLog : public IClientEvents, public Recorder {
public:
    void OnConnect() override { Add("connect"); }
    void OnConnectionDenied(const std::string&) override { Add("denied"); }
    void OnDisconnect() override { Add("disconnect"); }
    void OnServerMessage(std::string_view bytes) override { Add("message:" + std::string(bytes)); }
    void OnError(const std::string&) override { Add("error"); }
};

// Echoes every message with the type byte raised by one.
class EchoServer : public IServerEvents, public Recorder {
public:
    void OnClientConnect(int client, const std::string&) override {
        // Stored before the event is added, so a test woken by "client" finds the id in last.
        last = client;
        Add("client");
    }
    void OnClientMessage(int client, std::string_view bytes) override {
        std::string reply(bytes);
        // Only the type byte changes: a form of type 1 comes back as type 2. An empty message has
        // no such byte and is echoed as it is.
        if (!reply.empty()) reply[0] = char(reply[0] + 1);
        if (server) server->SendToClient(client, reply);
        Add("got:" + std::string(bytes));
    }
    void OnClientDisconnect(int) override { Add("gone"); }
    CClassroomServer* server = nullptr;
    std::atomic<int> last{0};
};

// The order of the members matters: they are destroyed from the last to the first, so the server
// goes before the echo object it reports to, and the folders go last. Clients are made inside the
// tests and so end before the log and the trust store they point to.
class Connection : public ::testing::Test {
protected:
    void SetUp() override {
        echo.server = &server;
        // Port 0 lets the system choose a free port, which the tests then read from server.Port().
        ASSERT_TRUE(server.Listen(serverData.path, 0, "127.0.0.1")) << server.Error();
    }
    TempFolder serverData, clientConfig;
    EchoServer echo;
    CClassroomServer server{&echo};
    CTrustStore trust{clientConfig / "trusted-servers"};
    ClientLog log;
};

}  // namespace

// The key's mode is loosened between the two loads: the second must keep the same certificate and
// also set the mode back to 0600.
TEST(ServerIdentity, IsMadeOnceWithPrivateFilesAndKeptAfterwards) {
    TempFolder data;
    CServerIdentity first;
    // "srv" does not exist yet, so Load has to make the folder as well.
    ASSERT_TRUE(first.Load(data / "srv")) << first.Error();
    for (const auto* name : {"server.key", "server.crt"}) {
        struct stat st{};
        ASSERT_EQ(::stat((data / ("srv/" + std::string(name))).c_str(), &st), 0);
        // The mask drops the file-type bits that st_mode also holds.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    ::chmod((data / "srv/server.key").c_str(), 0644);
    CServerIdentity again;
    ASSERT_TRUE(again.Load(data / "srv"));
    EXPECT_EQ(again.CertificatePem(), first.CertificatePem());
    struct stat st{};
    ::stat((data / "srv/server.key").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

}

TEST_F(Connection, MessagesTravelWholeBothWaysAndTheFirstConnectionPinsTheServer) {
    CClassroomClient client(&log, &trust);
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(log.WaitForEvent("connect"));
    EXPECT_TRUE(client.Connected());
    EXPECT_TRUE(client.Pinned());
    // The pin is stored under the name given to Connect, here the address text.
    EXPECT_EQ(trust.Fingerprint("127.0.0.1"), server.Fingerprint());
    EXPECT_EQ(client.PeerFingerprint(), server.Fingerprint());

    // Five thousand zero bytes show that a message goes by its length and is not cut at a zero.
    const std::string data = BuildDataForm(30, std::string(5000, '\0').data(), 5000, "");
    client.SendServer(BuildTextForm(1, "FANUC 0iT: JOG"));
    client.SendServer(data);
    // Three events: the connect and the two echoes. The indexes below rely on the echoes coming
    // back in the order sent.
    ASSERT_TRUE(log.WaitFor([](const auto& e) { return e.size() >= 3; }));
    const auto events = log.Events();
    EXPECT_EQ(events[1], "message:" + BuildTextForm(2, "FANUC 0iT: JOG"));
    std::string echoed = data;
    // The form's type byte, 30, raised by one by EchoServer.
    echoed[0] = 31;
    EXPECT_EQ(events[2], "message:" + echoed);

    // The server closes the connection: the client hears of it once.
    server.DisconnectClient(echo.last);
    ASSERT_TRUE(log.WaitForEvent("disconnect"));
    EXPECT_FALSE(client.Connected());
}

// The program's last words (its exit notice) are sent just before it ends the connection: they go
// out, not dropped with it.
TEST_F(Connection, AMessageSentJustBeforeTheClientGoesReachesTheServer) {
    // Repeated because the outcome depends on timing; the number in each text keeps an earlier
    // round's event from satisfying a later wait.
    for (int i = 0; i < 5; ++i) {
        {
            CClassroomClient client(&log, &trust);
            client.Connect("127.0.0.1", server.Port());
            // The log is shared by all rounds and still holds the first round's "connect", so the
            // client itself is asked.
            ASSERT_TRUE(log.WaitFor([&](const auto&) { return client.Connected(); }));
            client.SendServer(BuildTextForm(255, "LOGOUT " + std::to_string(i)));
        }
        // Placed after the inner block, so the client has already been destroyed when the wait
        // begins.
        EXPECT_TRUE(echo.WaitForEvent("got:" + BuildTextForm(255, "LOGOUT " + std::to_string(i)))) << i;
    }
}

// The server's notice that it closes reaches the students before the connections end.
TEST_F(Connection, AMessageSentJustBeforeTheServerClosesReachesTheClient) {
    CClassroomClient client(&log, &trust);
    client.Connect("127.0.0.1", server.Port());
    // Both waits are needed: "client" makes echo.last valid, and "connect" shows that the client
    // has finished its side.
    ASSERT_TRUE(echo.WaitForEvent("client"));
    ASSERT_TRUE(log.WaitForEvent("connect"));
    server.SendToClient(echo.last, BuildTextForm(255, "the server closes"));
    server.Close();
    EXPECT_TRUE(log.WaitForEvent("message:" + BuildTextForm(255, "the server closes")));
    EXPECT_TRUE(log.WaitForEvent("disconnect"));
}

TEST_F(Connection, ASecondConnectionToThePinnedServerIsTrusted) {
    {
        CClassroomClient first(&log, &trust);
        first.Connect("127.0.0.1", server.Port());
        ASSERT_TRUE(log.WaitForEvent("connect"));
    }
    // A fresh log, since the first one already holds a "connect".
    ClientLog again;
    CClassroomClient second(&again, &trust);
    second.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(again.WaitForEvent("connect"));
    EXPECT_TRUE(second.Pinned());
}

TEST_F(Connection, AServerWhoseCertificateChangedIsRefusedBeforeAnythingIsSent) {
    // Sixty-four times 'a' is a well-formed fingerprint, so it is stored, but it is not the
    // server's.
    ASSERT_TRUE(trust.SetFingerprint("127.0.0.1", std::string(64, 'a')));
    CClassroomClient client(&log, &trust);
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(log.WaitForEvent("denied"));
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(client.LastFailure(), CClassroomClient::Failure::CertificateChanged);
    client.SendServer(BuildTextForm(0, "secret"));
    // That nothing arrives cannot be waited for, so a stray message is given 200 ms to show up.
    std::this_thread::sleep_for(200ms);
    // rfind with position 0 tests only the start of the text: the event must not begin with
    // "got:".
    for (const auto& e : echo.Events()) EXPECT_EQ(e.rfind("got:", 0), std::string::npos) << e;
    // The refused certificate must not replace the pin.
    EXPECT_EQ(trust.Fingerprint("127.0.0.1"), std::string(64, 'a'));
}

TEST_F(Connection, WithoutATrustStoreOrWithAPinThatCannotBeSavedTheConnectionWorksButIsNotPinned) {
    // A regular file stands where the store needs a folder, so the pin cannot be written.
    std::ofstream(clientConfig / "file") << "x";
    CTrustStore blocked(clientConfig / "file/trusted-servers");
    // The cast gives the null pointer the type of &blocked, which the braced list needs. Each
    // round has its own log and client.
    for (CTrustStore* store : {static_cast<CTrustStore*>(nullptr), &blocked}) {
        ClientLog events;
        CClassroomClient client(&events, store);
        client.Connect("127.0.0.1", server.Port());
        ASSERT_TRUE(events.WaitForEvent("connect"));
        EXPECT_TRUE(client.Connected());
        EXPECT_FALSE(client.Pinned());
        EXPECT_NE(client.LastError().find("not trusted"), std::string::npos) << client.LastError();
    }
}

TEST_F(Connection, AnOversizeMessageEndsTheConnectionWithoutHarm) {
    CClassroomClient client(&log, &trust);
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(log.WaitForEvent("connect"));
    // Ten bytes over the limit.
    server.SendToClient(echo.last, std::string(kMaxMessageBytes + 10, 'x'));
    ASSERT_TRUE(log.WaitForEvent("disconnect"));
    // No part of the oversize message may be handed on, not even a shortened one.
    for (const auto& e : log.Events()) EXPECT_EQ(e.rfind("message:", 0), std::string::npos);
}

TEST(ConnectionFaults, NobodyListeningOrAPeerThatNeverAnswersEndsTheAttemptWithoutAConnection) {
    TempFolder config;
    CTrustStore trust(config / "trusted-servers");
    {
        // A port nobody listens on: refused at once.
        ClientLog log;
        CClassroomClient client(&log, &trust);
        client.Connect("127.0.0.1", 1);
        ASSERT_TRUE(log.WaitForEvent("error"));
        EXPECT_EQ(client.LastFailure(), CClassroomClient::Failure::Refused) << client.LastError();
        EXPECT_FALSE(client.Connected());
    }
    {
        // Accepts and never answers: the attempt stays open; the caller's wait decides.
        lumotest::PeerProcess hang({lumotest::Python(), std::string(KT_SOURCE_DIR) + "/sharedlib/tests/data/http_server.py", "hang"});
        // The helper prints its port as its first line; atoi gives 0 when that is no number, which
        // the next line catches.
        const int port = std::atoi(hang.FirstLine().c_str());
        ASSERT_GT(port, 0);
        ClientLog log;
        CClassroomClient client(&log, &trust);
        client.Connect("127.0.0.1", port);
        // Here the timeout is the expected result, so this line takes the full 1.5 seconds.
        EXPECT_FALSE(log.WaitForEvent("connect", 1500ms));
        EXPECT_FALSE(client.Connected());
        // A peer that dies mid-handshake ends the attempt.
        hang.Kill();
        EXPECT_TRUE(log.WaitForEvent("error"));
    }
    {
        ClientLog log;
        CClassroomClient client(&log, &trust);
        // An empty host name must be reported as an error, not leave the caller waiting.
        client.Connect("", 9121);
        EXPECT_TRUE(log.WaitForEvent("error"));
    }
}
