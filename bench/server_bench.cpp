// 200 classroom clients on loopback log in to the teacher's server document and, once all are in,
// get one paper message (121, broadcast delay 0). Beside it, the same clients against a bare end of
// net/ in the same program that answers the two login messages at once and then sends the 121:
// the connection and the messages without the document. Ratio = server time / bare time; goal:
// at most 1.5.
#include "SideBySide.h"
#include "common/AppGlobals.h"
#include "net/ClassroomClient.h"
#include "net/ClassroomServer.h"
#include "net/MessageForms.h"
#include "net/TrustStore.h"
#include "server/admin/UserRegister.h"
#include "server/core/ServerDoc.h"
#include "sharedlib/core/MessageCipher.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kClients = 200;
const char* const kPaper = "/Exam/Send/paper.pap";

std::string Enciphered(const std::string& text) {
    unsigned char blob[1024];
    char key[19] = {};
    int n = 0;
    EncryptKTCNCStringReturnKey(text, key, blob, &n);
    return std::string(reinterpret_cast<char*>(blob), std::size_t(n));
}

std::string Name(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "user%03d", i);
    return name;
}

struct Tally {
    std::atomic<int> loggedIn{0};
    std::atomic<int> papers{0};
};

class Student : public ktnet::IClientEvents {
public:
    Student(Tally& tally, ktnet::CTrustStore& trust, int index) : m_tally(tally), m_client(this, &trust), m_index(index) {}
    void Start(int port) { m_client.Connect("127.0.0.1", port); }
    bool Connected() const { return m_client.Connected(); }
    void OnConnect() override {}
    void LogIn() {
        const std::string user = Name(m_index), password = "pw";
        char head[8], mid[8];
        std::snprintf(head, sizeof head, "%03d", int(user.size()));
        std::snprintf(mid, sizeof mid, "%03d", int(password.size()));
        const std::string request = Enciphered(head + user + mid + password + "KTCNC Lab");
        m_client.SendServer(ktnet::BuildDataForm(30, request.data(), int(request.size()), ""));
        const std::string login = Enciphered("LOGIN KTCNC Lab");
        m_client.SendServer(ktnet::BuildDataForm(0, login.data(), int(login.size()), "LOGIN KTCNC Lab"));
    }
    void OnConnectionDenied(const std::string&) override {}
    void OnDisconnect() override {}
    void OnError(const std::string& text) override { std::fprintf(stderr, "client: %s\n", text.c_str()); }
    void OnServerMessage(std::string_view bytes) override {
        ktnet::ClassroomMessage m;
        if (ktnet::ReadMessage(bytes, m) != ktnet::ReadResult::Ok) return;
        if (m.type == 1 && m.text == "USER VALIDATED") ++m_tally.loggedIn;
        if (m.type == 121 && m.text == kPaper) ++m_tally.papers;
    }

private:
    Tally& m_tally;
    ktnet::CClassroomClient m_client;
    int m_index;
};

// The bare end: the two login replies straight from the network thread, then the paper to all.
class BareTeacher : public ktnet::IServerEvents {
public:
    void OnClientConnect(int client, const std::string&) override {
        std::lock_guard lock(mutex);
        clients.push_back(client);
    }
    void OnClientDisconnect(int) override {}
    void OnClientMessage(int client, std::string_view bytes) override {
        ktnet::ClassroomMessage m;
        if (ktnet::ReadMessage(bytes, m) != ktnet::ReadResult::Ok) return;
        const std::string text = m.type == 30 ? "KorvelSoft Student" : "USER VALIDATED";
        const std::string blob = Enciphered(text);
        server->SendToClient(client, ktnet::BuildDataForm(m.type == 30 ? 4 : 1, blob.data(), int(blob.size()), text));
    }
    void SendPaper() {
        std::lock_guard lock(mutex);
        for (int client : clients) server->SendToClient(client, ktnet::BuildTextForm(121, kPaper));
    }
    ktnet::CClassroomServer* server = nullptr;
    std::mutex mutex;
    std::vector<int> clients;
};

ktnet::ServerLimits OneMachineLimits() {
    // Every student comes from 127.0.0.1 here: the caps per address are a classroom's, not one machine's.
    ktnet::ServerLimits limits;
    limits.maxConnectionsPerAddress = limits.maxHandshakesPerAddress = kClients + 10;
    return limits;
}

// Runs the clients until each has its paper: all connect (and the server has seen them, `seen`),
// then all log in, then `send` sends the paper; `pump` keeps the server's thread going. The
// seconds from the first connect to the last paper. All come from one address, so they log in
// only once the server has seen every connection: a new connection from the address of a login
// would end that login.
template <typename Seen, typename Send>
double RunClassroom(int port, const std::string& root, Seen seen, Send send, bool pump) {
    std::filesystem::remove(root + "/trusted-servers");
    ktnet::CTrustStore trust(root + "/trusted-servers");
    Tally tally;
    std::vector<std::unique_ptr<Student>> students;
    for (int i = 0; i < kClients; ++i) students.push_back(std::make_unique<Student>(tally, trust, i));
    const auto start = std::chrono::steady_clock::now();
    const auto limit = start + std::chrono::seconds(120);
    for (auto& s : students) s->Start(port);
    auto wait = [&](auto done) {
        while (!done() && std::chrono::steady_clock::now() < limit) {
            if (pump)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };
    wait([&] {
        return seen() && std::all_of(students.begin(), students.end(), [](const auto& s) { return s->Connected(); });
    });
    for (auto& s : students) s->LogIn();
    wait([&] { return tally.loggedIn.load() == kClients; });
    send();
    wait([&] { return tally.papers.load() == kClients; });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (tally.papers.load() != kClients)
        std::fprintf(stderr, "only %d of %d logged in, %d papers\n", tally.loggedIn.load(), kClients,
                     tally.papers.load());
    students.clear();
    return seconds;
}

std::string Root(const char* what) {
    const std::string root = std::filesystem::temp_directory_path() / (std::string("kt_server_bench_") + what + "_" +
                                                                      std::to_string(::getpid()));
    std::filesystem::create_directories(root + "/server");
    return root;
}

void BM_ServerDocument(benchmark::State& state) {
    const std::string root = Root("doc");
    SetAppDirectory(root + "/server");
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    {
        CServerDoc doc;
        doc.SetBroadcastDelay(0);
        doc.SetLogHook([](const std::string&) {});
        doc.SetServerLimits(OneMachineLimits());
        for (int i = 0; i < kClients; ++i) {
            auto user = std::make_unique<CEkcncUser>();
            user->Set({Name(i), Name(i), "pw", "", "", "", "", ""});
            g_UserList.push_back(std::move(user));
        }
        if (!doc.OnNewDocument(0, "127.0.0.1")) {
            state.SkipWithError("the server document does not listen");
            return;
        }
        for (auto _ : state) {
            state.SetIterationTime(RunClassroom(
                doc.ListeningPort(), root, [&] { return doc.m_Clients.size() == size_t(kClients); },
                [&] { doc.SendToAllUsers(kPaper, 121); }, true));
            // The next round starts when the old connections are gone.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!doc.m_Clients.empty() && std::chrono::steady_clock::now() < until)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void BM_BareEnd(benchmark::State& state) {
    const std::string root = Root("bare");
    BareTeacher teacher;
    ktnet::CClassroomServer server(&teacher);
    teacher.server = &server;
    server.SetLimits(OneMachineLimits());
    if (!server.Listen(root + "/server", 0, "127.0.0.1")) {
        state.SkipWithError(server.Error().c_str());
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(RunClassroom(
            server.Port(), root,
            [&] {
                std::lock_guard lock(teacher.mutex);
                return teacher.clients.size() == size_t(kClients);
            },
            [&] { teacher.SendPaper(); }, false));
        std::lock_guard lock(teacher.mutex);
        teacher.clients.clear();
    }
    server.Close();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

BENCHMARK(BM_ServerDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double server = reporter.Median("BM_ServerDocument/iterations:3/manual_time");
    const double bare = reporter.Median("BM_BareEnd/iterations:3/manual_time");
    if (server > 0 && bare > 0)
        std::printf("\n200 logins and a paper: server %.1f ms, bare %.1f ms, server time / bare time %.2f (goal: at "
                    "most 1.5)\n", server, bare, server / bare);
    benchmark::Shutdown();
    return 0;
}
