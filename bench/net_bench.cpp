// 200 classroom clients on loopback log in to one server end and exchange 100 messages each (a
// message out, its answer back). Prints the time until all are logged in, the time for all and
// the messages per second.
//
// Churn: five logged-in students do round trips one after the other for a few seconds, alone and
// then beside 1,000 (or 4,200) bare TCP connections from 200 (600) addresses that are opened again
// as soon as the server drops them. Prints both sides' round trips per second and worst round
// trip, and the process's resident memory before, at most during and after the churn, against the
// goals: a worst round trip under 100 ms with the churn, at least half the round trips per second
// of the students alone, and the memory back within 32 MB of where it was once the churn has gone.
#include "net/ClassroomClient.h"
#include "net/ClassroomServer.h"
#include "net/MessageForms.h"
#include "net/TrustStore.h"
#include "sharedlib/core/MessageCipher.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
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

// A logged-in student that sends one message at a time and waits for its echo.
class Tripper : public ktnet::IClientEvents {
public:
    explicit Tripper(ktnet::CTrustStore& trust) : m_client(this, &trust) {}
    bool Start(int port) {
        m_client.Connect("127.0.0.1", port);
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_up; });
    }
    // Round trips until the end; their count and the longest.
    void Run(std::chrono::steady_clock::time_point end, int& trips, double& worst) {
        trips = 0;
        worst = 0;
        while (std::chrono::steady_clock::now() < end) {
            std::unique_lock lock(m_mutex);
            const int before = m_answers;
            const auto start = std::chrono::steady_clock::now();
            lock.unlock();
            m_client.SendServer(ktnet::BuildTextForm(2, "FANUC 0iT: JOG"));
            lock.lock();
            if (!m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_answers > before; })) {
                worst = 5000;
                return;
            }
            worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++trips;
        }
    }
    void OnConnect() override {
        std::lock_guard lock(m_mutex);
        m_up = true;
        m_changed.notify_all();
    }
    void OnConnectionDenied(const std::string&) override {}
    void OnDisconnect() override {}
    void OnError(const std::string& text) override { std::fprintf(stderr, "client: %s\n", text.c_str()); }
    void OnServerMessage(std::string_view) override {
        std::lock_guard lock(m_mutex);
        ++m_answers;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_up = false;
    int m_answers = 0;
    ktnet::CClassroomClient m_client;
};

// Bare TCP connections from many loopback addresses that never start TLS; each one the server
// closes (or refuses) is opened again at once.
class Churn {
public:
    Churn(int port, int connections, int addresses) : m_port(port) {
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        for (int i = 0; i < connections; ++i) Open(i % addresses);
        m_thread = std::thread([this] { Loop(); });
    }
    ~Churn() {
        m_stop = true;
        m_thread.join();
        for (const auto& [fd, address] : m_open) ::close(fd);
        ::close(m_epoll);
    }
    long Reopened() const { return m_reopened.load(); }

private:
    void Open(int address) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl((127u << 24) | (5u << 16) | uint32_t(1 + address));
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(m_port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = fd;
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
        m_open[fd] = address;
    }
    void Loop() {
        epoll_event events[256];
        char buffer[4096];
        while (!m_stop) {
            const int n = ::epoll_wait(m_epoll, events, 256, 50);
            for (int i = 0; i < n; ++i) {
                const int fd = events[i].data.fd;
                if (!(events[i].events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) && ::recv(fd, buffer, sizeof buffer, 0) != 0)
                    continue;
                const int address = m_open[fd];
                m_open.erase(fd);
                ::close(fd);
                Open(address);
                ++m_reopened;
            }
        }
    }

    int m_port;
    int m_epoll = -1;
    std::map<int, int> m_open;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_reopened{0};
    std::thread m_thread;
};

constexpr int kTrippers = 5;
constexpr double kGoalWorstMs = 100;
constexpr double kGoalRatio = 0.5;
constexpr double kGoalMemoryBackMb = 32;

// The process's resident memory in MB.
double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The largest resident memory seen while it lives, sampled every 50 ms.
class PeakMemory {
public:
    PeakMemory() : m_thread([this] {
        while (!m_stop) {
            m_peak = std::max(m_peak.load(), ResidentMb());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }) {}
    ~PeakMemory() {
        m_stop = true;
        m_thread.join();
    }
    double Peak() const { return m_peak.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_peak{0};
    std::thread m_thread;
};

// Round trips per second of all students together and the worst one, over the seconds given.
void Measure(std::vector<std::unique_ptr<Tripper>>& students, std::chrono::seconds length, double& perSecond, double& worst) {
    const auto end = std::chrono::steady_clock::now() + length;
    std::vector<int> trips(students.size());
    std::vector<double> worsts(students.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < students.size(); ++i)
        threads.emplace_back([&, i] { students[i]->Run(end, trips[i], worsts[i]); });
    for (auto& t : threads) t.join();
    perSecond = 0;
    worst = 0;
    for (std::size_t i = 0; i < students.size(); ++i) {
        perSecond += trips[i] / double(length.count());
        worst = std::max(worst, worsts[i]);
    }
}

void BM_RoundTripsUnderChurn(benchmark::State& state) {
    const std::string root = std::filesystem::temp_directory_path() / ("kt_net_churn_" + std::to_string(::getpid()));
    Teacher teacher;
    ktnet::CClassroomServer server(&teacher);
    teacher.server = &server;
    if (!server.Listen(root + "/server", 0, "127.0.0.1")) {
        state.SkipWithError(server.Error().c_str());
        return;
    }
    std::filesystem::remove(root + "/trusted-servers");
    ktnet::CTrustStore trust(root + "/trusted-servers");
    std::vector<std::unique_ptr<Tripper>> students;
    for (int i = 0; i < kTrippers; ++i) {
        students.push_back(std::make_unique<Tripper>(trust));
        if (!students.back()->Start(server.Port())) {
            state.SkipWithError("a student could not connect");
            return;
        }
    }
    const int connections = int(state.range(0)), addresses = int(state.range(1));
    for (auto _ : state) {
        double alone = 0, aloneWorst = 0, churned = 0, churnedWorst = 0;
        Measure(students, std::chrono::seconds(3), alone, aloneWorst);
        long reopened = 0;
        const double before = ResidentMb();
        double peak = 0;
        {
            PeakMemory sampler;
            Churn churn(server.Port(), connections, addresses);
            // Past the first wave and the first TLS deadline (5 s), when they all come back.
            Measure(students, std::chrono::seconds(8), churned, churnedWorst);
            reopened = churn.Reopened();
            peak = sampler.Peak();
        }
        // The server drops what is left of the churn at its deadline.
        std::this_thread::sleep_for(std::chrono::seconds(6));
        const double after = ResidentMb();
        state.SetIterationTime(8);
        state.counters["trips_per_s_alone"] = alone;
        state.counters["trips_per_s_churn"] = churned;
        state.counters["worst_ms_alone"] = aloneWorst;
        state.counters["worst_ms_churn"] = churnedWorst;
        state.counters["rss_mb_before"] = before;
        state.counters["rss_mb_peak"] = peak;
        state.counters["rss_mb_after"] = after;
        const double ratio = alone > 0 ? churned / alone : 0.0;
        std::printf("churn of %d bare connections from %d addresses (%ld opened again): %d students, round trips/s "
                    "%.0f alone, %.0f with the churn (ratio churn/alone %.2f; goal at least %.2f: %s); worst round "
                    "trip %.1f ms alone, %.1f ms with the churn (goal under %.0f ms: %s); resident memory %.0f MB "
                    "before, %.0f MB at most with the churn, %.0f MB after it went (after - before %.0f MB; goal under "
                    "%.0f MB: %s)\n",
                    connections, addresses, reopened, kTrippers, alone, churned, ratio, kGoalRatio,
                    ratio >= kGoalRatio ? "met" : "NOT met", aloneWorst, churnedWorst, kGoalWorstMs,
                    churnedWorst < kGoalWorstMs ? "met" : "NOT met", before, peak, after, after - before,
                    kGoalMemoryBackMb, after - before < kGoalMemoryBackMb ? "met" : "NOT met");
    }
    students.clear();
    server.Close();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_RoundTripsUnderChurn)->Args({1000, 200})->Args({4200, 600})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
