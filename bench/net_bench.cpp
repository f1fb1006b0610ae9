// 200 classroom clients on loopback log in to one server end and exchange 100 messages each (a
// message out, its answer back). Prints the time until all are logged in, the time for all and
// the messages per second.
#include "net/ClassroomClient.h"
#include "net/ClassroomServer.h"
#include "net/MessageForms.h"
#include "net/TrustStore.h"
#include "sharedlib/core/MessageCipher.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kClients = 200;
constexpr int kMessages = 100;

std::string Enciphered(const std::string& text, std::string* key = nullptr) {
    unsigned char blob[1024];
    char k[19] = {};
    int n = 0;
    EncryptKTCNCStringReturnKey(text, k, blob, &n);
    if (key) *key = k;
    return std::string(reinterpret_cast<char*>(blob), std::size_t(n));
}

// The teacher's part: answers the login and echoes everything else.
class Teacher : public ktnet::IServerEvents {
public:
    void OnClientConnect(int, const std::string&) override {}
    void OnClientDisconnect(int) override {}
    void OnClientMessage(int client, std::string_view bytes) override {
        ktnet::ClassroomMessage m;
        if (ktnet::ReadMessage(bytes, m) != ktnet::ReadResult::Ok) return;
        if (m.type == 0) {
            const std::string ok = Enciphered("USER VALIDATED");
            server->SendToClient(client, ktnet::BuildDataForm(1, ok.data(), int(ok.size()), "Welcome"));
        } else if (m.type != 30) {
            server->SendToClient(client, std::string(bytes));
        }
    }
    ktnet::CClassroomServer* server = nullptr;
};

struct Tally {
    std::mutex mutex;
    std::condition_variable changed;
    int loggedIn = 0, done = 0;
    void Count(int Tally::*field) {
        std::lock_guard lock(mutex);
        ++(this->*field);
        changed.notify_all();
    }
};

class Student : public ktnet::IClientEvents {
public:
    Student(Tally& tally, ktnet::CTrustStore& trust) : m_tally(tally), m_client(this, &trust) {}
    void Start(int port) { m_client.Connect("127.0.0.1", port); }
    void OnConnect() override {
        const std::string request = Enciphered("005alice012pw-123456789KTCNC Lab");
        m_client.SendServer(ktnet::BuildDataForm(30, request.data(), int(request.size()), ""));
        const std::string login = Enciphered("LOGIN KTCNC Lab");
        m_client.SendServer(ktnet::BuildDataForm(0, login.data(), int(login.size()), "LOGIN KTCNC Lab"));
    }
    void OnConnectionDenied(const std::string&) override {}
    void OnDisconnect() override {}
    void OnError(const std::string& text) override { std::fprintf(stderr, "client: %s\n", text.c_str()); }
    void OnServerMessage(std::string_view bytes) override {
        if (bytes.empty()) return;
        if (static_cast<unsigned char>(bytes[0]) == 1 && m_sent == 0) m_tally.Count(&Tally::loggedIn);
        if (m_sent == kMessages) {
            m_tally.Count(&Tally::done);
            return;
        }
        ++m_sent;
        m_client.SendServer(ktnet::BuildTextForm(2, "FANUC 0iT: JOG, message " + std::to_string(m_sent)));
    }

private:
    Tally& m_tally;
    ktnet::CClassroomClient m_client;
    int m_sent = 0;
};

void BM_ClassroomLoginAndExchange(benchmark::State& state) {
    const std::string root = std::filesystem::temp_directory_path() / ("kt_net_bench_" + std::to_string(::getpid()));
    Teacher teacher;
    ktnet::CClassroomServer server(&teacher);
    teacher.server = &server;
    // Every student comes from 127.0.0.1 here: the caps per address are a classroom's, not one machine's.
    ktnet::ServerLimits limits;
    limits.maxConnectionsPerAddress = limits.maxHandshakesPerAddress = kClients + 10;
    server.SetLimits(limits);
    if (!server.Listen(root + "/server", 0, "127.0.0.1")) {
        state.SkipWithError(server.Error().c_str());
        return;
    }
    for (auto _ : state) {
        std::filesystem::remove(root + "/trusted-servers");
        ktnet::CTrustStore trust(root + "/trusted-servers");
        Tally tally;
        std::vector<std::unique_ptr<Student>> students;
        for (int i = 0; i < kClients; ++i) students.push_back(std::make_unique<Student>(tally, trust));
        const auto start = std::chrono::steady_clock::now();
        for (auto& s : students) s->Start(server.Port());
        std::unique_lock lock(tally.mutex);
        tally.changed.wait_for(lock, std::chrono::seconds(60), [&] { return tally.loggedIn == kClients; });
        const auto loggedIn = std::chrono::steady_clock::now();
        tally.changed.wait_for(lock, std::chrono::seconds(120), [&] { return tally.done == kClients; });
        const auto end = std::chrono::steady_clock::now();
        lock.unlock();
        const double login = std::chrono::duration<double>(loggedIn - start).count();
        const double all = std::chrono::duration<double>(end - start).count();
        const double messages = 2.0 * kClients * kMessages;
        state.SetIterationTime(all);
        state.counters["logged_in_s"] = login;
        state.counters["all_s"] = all;
        state.counters["messages_per_s"] = messages / all;
        std::printf("%d of %d logged in after %.3f s; %d of %d done after %.3f s; %.0f messages/s\n", tally.loggedIn,
                    kClients, login, tally.done, kClients, all, messages / all);
        students.clear();
    }
    server.Close();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_ClassroomLoginAndExchange)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
