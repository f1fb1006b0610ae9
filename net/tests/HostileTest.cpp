// The server end under the attacks of a hostile student and the faults of a flaky classroom, and the
// client end against a hostile teacher's machine (pings it never reads, an upgrade never answered), each on
// loopback and bounded in time: huge and malformed frames, floods, a peer that reads nothing,
// connections that never upgrade or never start TLS, and peers that stop answering.
#include "PeerProcess.h"
#include "RawPeer.h"
#include "RawServer.h"
#include "net/ClassroomClient.h"
#include "net/ClassroomServer.h"
#include "net/MessageForms.h"
#include "net/TrustStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace ktnet;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Folder {
    Folder() {
        char name[] = "/tmp/kt_hostile_XXXXXX";
        path = ::mkdtemp(name);
    }
    ~Folder() { fs::remove_all(path); }
    std::string path;
};

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Echoes every message; counts what arrived and who came and went.
class Echo : public IServerEvents {
public:
    void OnClientConnect(int, const std::string&) override { ++connects; }
    void OnClientMessage(int client, std::string_view bytes) override {
        ++messages;
        largest = std::max(largest.load(), bytes.size());
        if (echo) server->SendToClient(client, std::string(bytes));
    }
    void OnClientDisconnect(int) override { ++disconnects; }
    CClassroomServer* server = nullptr;
    std::atomic<bool> echo{true};
    std::atomic<int> connects{0}, messages{0}, disconnects{0};
    std::atomic<std::size_t> largest{0};
};

// A well-behaved client that measures the round trip of its messages.
class Student : public IClientEvents {
public:
    explicit Student(CTrustStore* trust) : client(this, trust) {}
    void OnConnect() override { connected = true; }
    void OnConnectionDenied(const std::string&) override {}
    void OnDisconnect() override { lost = true; }
    void OnServerMessage(std::string_view) override {
        std::lock_guard lock(mutex);
        ++answers;
        changed.notify_all();
    }
    void OnError(const std::string&) override {}
    // Sends one message and waits for its echo; the time it took, or -1 ms.
    std::chrono::milliseconds RoundTrip() {
        std::unique_lock lock(mutex);
        const int before = answers;
        const auto start = Clock::now();
        lock.unlock();
        client.SendServer(BuildTextForm(1, "FANUC 0iT: JOG"));
        lock.lock();
        if (!changed.wait_for(lock, 3s, [&] { return answers > before; })) return -1ms;
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }
    std::atomic<bool> connected{false}, lost{false};
    std::mutex mutex;
    std::condition_variable changed;
    int answers = 0;
    CClassroomClient client;
};

class Hostile : public ::testing::Test {
protected:
    void SetUp() override {
        limits.tlsDeadline = 800ms;
        limits.upgradeDeadline = 1200ms;
        limits.pingInterval = 300ms;
        limits.silenceDeadline = 1000ms;
        limits.messagesPerSecond = 1000;
        Start();
    }
    void Start() {
        server = std::make_unique<CClassroomServer>(&echo);
        echo.server = server.get();
        server->SetLimits(limits);
        ASSERT_TRUE(server->Listen(data.path, 0, "127.0.0.1")) << server->Error();
    }
    // An upgraded raw client.
    std::unique_ptr<RawPeer> Upgraded(const std::string& source = "127.0.0.1", int receiveBuffer = 0) {
        auto peer = std::make_unique<RawPeer>(server->Port(), source, receiveBuffer);
        EXPECT_TRUE(peer->Tls());
        EXPECT_TRUE(peer->Upgrade());
        return peer;
    }
    std::unique_ptr<Student> LoggedIn() {
        auto student = std::make_unique<Student>(&trust);
        student->client.Connect("127.0.0.1", server->Port());
        EXPECT_TRUE(WaitUntil([&] { return student->connected.load(); }, 2s));
        return student;
    }

    Folder data, config;
    ServerLimits limits;
    Echo echo;
    std::unique_ptr<CClassroomServer> server;
    CTrustStore trust{config.path + "/trusted-servers"};
};

}  // namespace

// A frame is refused by its header: nothing of a frame that claims more than a message may hold
// is kept, and the connection ends with "too big".
TEST_F(Hostile, HugeFramesAreRefusedByTheirHeaderAndTheLargestMessageStillArrives) {
    const struct {
        uint64_t claimed;
        bool refused;
    } cases[] = {{1ull << 30, true}, {kMaxMessageBytes + 1, true}, {1ull << 62, true}, {kMaxMessageBytes, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimed);
        auto peer = Upgraded();
        const std::string payload(c.refused ? 65536 : kMaxMessageBytes, 'x');
        peer->Write(RawPeer::Frame(2, payload, true, 0x80, c.claimed));
        int code = 0;
        EXPECT_EQ(peer->WaitClosed(c.refused ? 2000ms : 300ms, &code), c.refused);
        if (c.refused) {
            EXPECT_EQ(code, 1009);
        }
    }
    EXPECT_EQ(echo.largest.load(), kMaxMessageBytes);
    EXPECT_TRUE(WaitUntil([&] { return server->ConnectionCount() == 0; }, 2s));
}

TEST_F(Hostile, UnmaskedAndMalformedClientFramesEndTheConnectionUnheard) {
    const struct {
        const char* what;
        std::string frame;
    } cases[] = {
        {"unmasked", RawPeer::Frame(2, "\x01hello", false)},
        {"reserved bit", RawPeer::Frame(2, "\x01hello", true, 0x80 | 0x40)},
        {"reserved opcode", RawPeer::Frame(3, "\x01hello")},
        {"long ping", RawPeer::Frame(9, std::string(126, 'p'))},
        {"fragmented ping", RawPeer::Frame(9, "p", true, 0)},
        {"continuation first", RawPeer::Frame(0, "\x01hello")},
        {"message inside a message", RawPeer::Frame(2, "\x01he", true, 0) + RawPeer::Frame(2, "\x01llo")},
        {"close of one byte", RawPeer::Frame(8, "x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto peer = Upgraded();
        peer->Write(c.frame);
        int code = 0;
        EXPECT_TRUE(peer->WaitClosed(2000ms, &code));
        EXPECT_EQ(code, 1002);
    }
    EXPECT_EQ(echo.messages.load(), 0);
    // The same bytes, masked and whole, are one message; a ping between fragments is answered.
    auto peer = Upgraded();
    peer->Write(RawPeer::Frame(2, "\x01he", true, 0) + RawPeer::Frame(9, "p") + RawPeer::Frame(0, "llo"));
    EXPECT_TRUE(WaitUntil([&] { return echo.messages.load() == 1; }, 2s));
}

// What waits for a peer that reads nothing is capped: past 8 MiB, encrypted or not, it is dropped.
TEST_F(Hostile, APeerThatReadsNothingIsDroppedOnceItsOutputPassesTheCap) {
    auto peer = Upgraded("127.0.0.1", 4096);
    ASSERT_TRUE(WaitUntil([&] { return echo.connects.load() == 1; }, 2s));
    for (int i = 0; i < 40; ++i) server->SendToClient(1, std::string(kMaxMessageBytes - 100, 'x'));
    EXPECT_TRUE(WaitUntil([&] { return echo.disconnects.load() == 1; }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return server->ConnectionCount() == 0; }, 2s));
}

// Messages left 16 bytes short are held by all connections together within the budget: past it the
// connections whose incomplete message began first are closed, and a student is still answered.
TEST_F(Hostile, IncompleteMessagesAreHeldWithinTheBudgetAndTheOldestHoldersClosed) {
    limits.maxPartialInput = 4u << 20;
    // The holders answer no ping: only the budget may close them here.
    limits.pingInterval = 20s;
    limits.silenceDeadline = 30s;
    Start();
    auto student = LoggedIn();
    const std::size_t size = kMaxMessageBytes;
    const std::string frame = RawPeer::Frame(2, std::string(size, 'x'));
    std::vector<std::unique_ptr<RawPeer>> holders;
    for (int i = 0; i < 10; ++i) {
        holders.push_back(Upgraded("127.0.3." + std::to_string(1 + i)));
        ASSERT_TRUE(holders.back()->Write(std::string_view(frame).substr(0, frame.size() - 16))) << i;
        // Each holder begins after the one before has been read whole.
        std::this_thread::sleep_for(150ms);
    }
    // At most four incomplete messages fit: the first six holders are closed, the last ones kept.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        if (i < 6) {
            EXPECT_TRUE(holders[std::size_t(i)]->WaitClosed(2000ms));
        } else {
            EXPECT_FALSE(holders[std::size_t(i)]->WaitClosed(100ms));
        }
    }
    EXPECT_GE(student->RoundTrip().count(), 0);
    // A kept holder that finishes its message is heard.
    ASSERT_TRUE(holders.back()->Write(std::string_view(frame).substr(frame.size() - 16)));
    EXPECT_TRUE(WaitUntil([&] { return echo.largest.load() == size; }, 2s));
}

// A classroom behind one NAT address has its 64 seats; the 65th connection from it is refused while
// another address still gets in.
TEST_F(Hostile, OneAddressHasSixtyFourSeatsAndNoMore) {
    limits = ServerLimits();
    limits.silenceDeadline = 30s;
    Start();
    ASSERT_EQ(limits.maxConnectionsPerAddress, 64);
    std::vector<std::unique_ptr<RawPeer>> seats;
    for (int i = 0; i < 64; ++i) {
        seats.push_back(Upgraded("127.0.4.1"));
        ASSERT_FALSE(::testing::Test::HasFailure()) << i;
    }
    ASSERT_TRUE(WaitUntil([&] { return echo.connects.load() == 64; }, 5s)) << echo.connects.load();
    RawPeer refused(server->Port(), "127.0.4.1");
    refused.SetTimeouts(1000ms);
    EXPECT_FALSE(refused.Tls());
    auto other = Upgraded("127.0.4.2");
    EXPECT_TRUE(WaitUntil([&] { return echo.connects.load() == 65; }, 2s));
}

// Floods of pings or small messages are held to the client's budget: the server reads no faster,
// TCP holds the rest back at the flooder, and the other clients are answered at once.
TEST_F(Hostile, FloodsOfPingsOrMessagesAreHeldToTheirBudgetWhileOthersAreAnswered) {
    for (int opcode : {9, 2}) {
        SCOPED_TRACE(opcode);
        echo.messages = 0;
        echo.echo = opcode == 9;  // a message flood goes unanswered, so only the budget holds it
        const auto start = Clock::now();
        auto flooder = Upgraded("127.0.0.2", 4096);
        flooder->SetTimeouts(300ms);
        std::atomic<bool> stop{false}, heldBack{false};
        std::thread flood([&] {
            const std::string frame = RawPeer::Frame(opcode, opcode == 9 ? std::string(125, 'p') : std::string("\x01x"));
            std::string burst;
            for (int i = 0; i < 64; ++i) burst += frame;
            while (!stop)
                if (!flooder->Write(burst)) {
                    heldBack = true;
                    break;
                }
        });
        auto student = LoggedIn();
        echo.echo = true;
        std::this_thread::sleep_for(200ms);
        for (int i = 0; i < 20; ++i) {
            const auto trip = student->RoundTrip();
            EXPECT_GE(trip.count(), 0);
            EXPECT_LT(trip, 500ms);
        }
        EXPECT_TRUE(WaitUntil([&] { return heldBack.load(); }, 3s)) << "the flooder was never held back";
        stop = true;
        flood.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The budget's burst, a second's worth per second, one turn of slack and the student's.
        if (opcode == 2) {
            EXPECT_LE(echo.messages.load(), 2 * limits.messagesPerSecond + seconds * limits.messagesPerSecond + 256 + 40);
        }
        echo.echo = true;
    }
}

// Connections that finish TLS but never upgrade hold their address's handshakes until their
// deadline: a further one from that address waits its turn (it is not refused) and gets in once they
// are dropped; a login from elsewhere meanwhile is not held up.
TEST_F(Hostile, ConnectionsThatNeverUpgradeHoldTheirAddressUntilTheirDeadlineAndTheNextWaitsItsTurn) {
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < limits.maxHandshakesPerAddress; ++i) {
        idle.push_back(std::make_unique<RawPeer>(server->Port(), "127.0.0.2"));
        ASSERT_TRUE(idle.back()->Tls()) << i;
    }
    const auto held = Clock::now();
    std::atomic<bool> waited{false};
    std::atomic<long long> tookMs{-1};
    std::thread next([&] {
        RawPeer peer(server->Port(), "127.0.0.2");
        peer.SetTimeouts(4000ms);
        waited = peer.Tls() && peer.Upgrade();
        tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - held).count();
        peer.WaitClosed(3000ms);
    });
    const auto start = Clock::now();
    auto student = LoggedIn();
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_GE(student->RoundTrip().count(), 0);
    next.join();
    EXPECT_TRUE(waited.load()) << "the connection that waited was refused";
    EXPECT_GE(tookMs.load(), (limits.upgradeDeadline - 200ms).count()) << "it did not wait for its turn";
    EXPECT_TRUE(WaitUntil([&] { return server->ConnectionCount() == 1; }, limits.upgradeDeadline + 1s));
}

// Bare TCP that never starts TLS costs no handshake: it is dropped at the TLS deadline while the
// address's handshakes stay free for a client; bytes that are no TLS record drop it at once.
TEST_F(Hostile, BareConnectionsTakeNoHandshakeAndNonTlsBytesAreDroppedAtOnce) {
    std::vector<std::unique_ptr<RawPeer>> bare;
    for (int i = 0; i < 40; ++i) bare.push_back(std::make_unique<RawPeer>(server->Port(), "127.0.0.3"));
    RawPeer plain(server->Port(), "127.0.0.3");
    ASSERT_TRUE(plain.Write("GET / HTTP/1.1\r\n\r\n"));
    const auto start = Clock::now();
    EXPECT_TRUE(plain.WaitClosed(500ms));
    RawPeer client(server->Port(), "127.0.0.3");
    client.SetTimeouts(500ms);
    EXPECT_TRUE(client.Tls() && client.Upgrade());
    EXPECT_LT(Clock::now() - start, 700ms);
    EXPECT_TRUE(WaitUntil([&] { return server->ConnectionCount() <= 1; }, limits.tlsDeadline + 1s));
}

// A classroom behind one NAT address signs in at the bell: thirty programs at once all get in.
TEST_F(Hostile, ThirtyClientsFromOneAddressAtOnceAllGetIn) {
    limits = ServerLimits();
    Start();
    std::vector<std::unique_ptr<Student>> classroom;
    for (int i = 0; i < 30; ++i) classroom.push_back(std::make_unique<Student>(&trust));
    for (auto& student : classroom) student->client.Connect("127.0.0.1", server->Port());
    EXPECT_TRUE(WaitUntil([&] { return echo.connects.load() == 30; }, 8s)) << echo.connects.load() << " got in";
    int lost = 0;
    for (auto& student : classroom) lost += student->lost.load() ? 1 : 0;
    EXPECT_EQ(lost, 0);
    for (auto& student : classroom) EXPECT_GE(student->RoundTrip().count(), 0);
}

TEST_F(Hostile, AWaveOfBareTcpConnectionsDoesNotDelayALogin) {
    // The TLS deadline as shipped, long enough to hold the whole wave at once.
    limits.tlsDeadline = ServerLimits().tlsDeadline;
    Start();
    // The server raised the descriptor limit: the wave and the server's ends share this process.
    rlimit descriptors{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &descriptors), 0);
    EXPECT_EQ(descriptors.rlim_cur, descriptors.rlim_max);
    std::vector<std::unique_ptr<RawPeer>> wave;
    for (int i = 0; i < 1100; ++i) {
        wave.push_back(std::make_unique<RawPeer>(server->Port(), "127.0.1." + std::to_string(1 + i % 220)));
        ASSERT_TRUE(wave.back()->Connected()) << i;
    }
    const auto held = Clock::now();
    ASSERT_TRUE(WaitUntil([&] { return server->ConnectionCount() >= 1000; }, 3s)) << server->ConnectionCount();
    ASSERT_LT(Clock::now() - held, limits.tlsDeadline - 1500ms) << "the wave was not held at once";
    const auto start = Clock::now();
    auto student = LoggedIn();
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_GE(student->RoundTrip().count(), 0);
    // The wave is gone at its deadline.
    EXPECT_TRUE(WaitUntil([&] { return server->ConnectionCount() == 1; }, limits.tlsDeadline + 1500ms))
        << server->ConnectionCount();
}

// Liveness, both ends: a peer that answers no ping is lost after the silence deadline, while an
// idle one that answers stays connected.
TEST_F(Hostile, AClientThatStopsAnsweringIsDroppedAfterTheSilenceDeadline) {
    auto student = LoggedIn();
    auto stopped = Upgraded();
    ASSERT_TRUE(WaitUntil([&] { return echo.connects.load() == 2; }, 2s));
    const auto start = Clock::now();
    ASSERT_TRUE(WaitUntil([&] { return echo.disconnects.load() == 1; }, 3s));
    const auto after = Clock::now() - start;
    EXPECT_GE(after, limits.silenceDeadline - 100ms);
    EXPECT_LT(after, limits.silenceDeadline + 1s);
    EXPECT_FALSE(student->lost.load()) << "a client that answers the pings stays";
}

TEST(Liveness, AStoppedServerIsNoticedByTheClient) {
    Folder data, config;
    lumotest::PeerProcess peer({KT_SERVER_PEER, data.path});
    const int port = std::atoi(peer.FirstLine().c_str());
    ASSERT_GT(port, 0);
    CTrustStore trust(config.path + "/trusted-servers");
    Student student(&trust);
    student.client.SetLiveness(200ms, 1000ms);
    student.client.Connect("127.0.0.1", port);
    ASSERT_TRUE(WaitUntil([&] { return student.connected.load(); }, 3s));
    // Idle but answering: still there after twice the deadline.
    std::this_thread::sleep_for(2s);
    EXPECT_FALSE(student.lost.load());
    EXPECT_GE(student.RoundTrip().count(), 0);
    peer.Signal(SIGSTOP);
    const auto start = Clock::now();
    EXPECT_TRUE(WaitUntil([&] { return student.lost.load(); }, 3s));
    EXPECT_LT(Clock::now() - start, 1500ms);
    EXPECT_FALSE(student.client.Connected());
    peer.Signal(SIGCONT);
}

namespace {

// The largest buffer the kernel gives a TCP socket for one direction.
std::size_t KernelBufferMax(const char* name) {
    std::ifstream in(std::string("/proc/sys/net/ipv4/") + name);
    std::size_t low = 0, usual = 0, high = 0;
    in >> low >> usual >> high;
    return high ? high : std::size_t(8) << 20;
}

// A client against a hostile teacher's machine.
class HostileServer : public ::testing::Test, public IClientEvents {
protected:
    void Start(RawServer::Behaviour behaviour) {
        server = std::make_unique<RawServer>(data.path, behaviour);
        ASSERT_GT(server->Port(), 0);
        started = Clock::now();
        client.Connect("127.0.0.1", server->Port());
    }
    void OnConnect() override { connected = true; }
    void OnConnectionDenied(const std::string&) override {}
    void OnDisconnect() override { lost = true; }
    void OnServerMessage(std::string_view) override {}
    void OnError(const std::string&) override { failed = true; }

    Folder data, config;
    CTrustStore trust{config.path + "/trusted-servers"};
    std::unique_ptr<RawServer> server;
    std::atomic<bool> connected{false}, lost{false}, failed{false};
    Clock::time_point started;
    CClassroomClient client{this, &trust};
};

}  // namespace

// The WebSocket layer answers every ping on its own: those answers count against the output cap
// like the client's messages, so a server that pings and never reads is lost long before the
// silence deadline, with not much more than the cap taken from it.
TEST_F(HostileServer, APingFloodThatReadsNothingIsLostAtTheOutputCap) {
    client.SetLiveness(1000ms, 8000ms);
    Start(RawServer::Behaviour::PingFlood);
    ASSERT_TRUE(WaitUntil([&] { return connected.load(); }, 3s));
    ASSERT_TRUE(WaitUntil([&] { return lost.load(); }, 7s)) << server->PingBytesSent() << " ping bytes taken";
    EXPECT_LT(Clock::now() - started, 4s) << "lost only at the silence deadline";
    EXPECT_TRUE(WaitUntil([&] { return server->ClientGone(); }, 3s));
    // The cap, and what the kernel may hold on both ends of the loopback: pings in the server's
    // send and the client's receive buffer, and the answers to pings already read in the client's
    // send and the server's receive buffer (the server never reads).
    const std::size_t buffers = KernelBufferMax("tcp_rmem") + KernelBufferMax("tcp_wmem");
    EXPECT_LT(server->PingBytesSent(), std::size_t(8 << 20) + 2 * buffers);
    EXPECT_FALSE(client.Connected());
}

// A server that finished TLS but never answers the upgrade ends the attempt at the client's own
// deadline, not at the caller's patience.
TEST_F(HostileServer, AServerStalledAtTheUpgradeEndsTheAttemptAtItsDeadline) {
    client.SetConnectDeadline(700ms);
    Start(RawServer::Behaviour::StallAtUpgrade);
    ASSERT_TRUE(WaitUntil([&] { return failed.load(); }, 3s));
    const auto after = Clock::now() - started;
    EXPECT_GE(after, 650ms);
    EXPECT_LT(after, 2s);
    EXPECT_FALSE(connected.load());
    EXPECT_EQ(client.LastFailure(), CClassroomClient::Failure::Other);
    EXPECT_TRUE(WaitUntil([&] { return server->ClientGone(); }, 3s)) << "the stalled connection was kept";
}
