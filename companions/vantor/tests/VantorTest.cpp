// The downloader: its argument, the addresses and file names it refuses, and downloads from a
// one-answer HTTP server on 127.0.0.1, whole and cut.
#include "companions/vantor/VantorLine.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

namespace {

TEST(Vantor, TheArgumentSplitsAtTheFirstStar) {
    const struct {
        const char* argument;
        bool ok;
        const char* file;
        const char* url;
    } cases[] = {
        {"  update.ini *  http://h/u.ini  ", true, "update.ini", "http://h/u.ini"},
        {"*http://h/u", true, "update.txt", "http://h/u"},
        {" * http://h/u", true, "update.txt", "http://h/u"},
        {"a*http://h/x*y", true, "a", "http://h/x*y"},
        {"http://h/u", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        const vantor::Line line = vantor::ParseLine(c.argument);
        EXPECT_EQ(line.ok, c.ok) << c.argument;
        EXPECT_EQ(line.file, c.file) << c.argument;
        EXPECT_EQ(line.url, c.url) << c.argument;
    }
}

TEST(Vantor, OnlyWebAddressesAndNamesInsideTheirFolderAreTaken) {
    for (const char* url : {"http://h/u", "HTTPS://h/u"}) EXPECT_TRUE(vantor::IsFetchableUrl(url)) << url;
    for (const char* url : {"file:///etc/passwd", "ftp://h/u", "http://", "h/u", ""}) EXPECT_FALSE(vantor::IsFetchableUrl(url)) << url;
    for (const char* file : {"update.ini", "/tmp/kt/update.ini", "a..b"}) EXPECT_TRUE(vantor::IsSafeFileName(file)) << file;
    for (const char* file : {"../x", "tmp/../../x", "..", "dir/"}) EXPECT_FALSE(vantor::IsSafeFileName(file)) << file;

    // A refused address or name fetches nothing and says so; like a failed download it ends with
    // 0, where the exit code -1 (255) is the one for a download that cannot be set up.
    const std::string target = testing::TempDir() + "/vantor_refused.txt";
    std::filesystem::remove(target);
    const struct {
        std::string file, url, said;
    } refused[] = {
        {target, "file:///etc/hostname", "not an http or https address"},
        {target, "ftp://127.0.0.1/update.ini", "not an http or https address"},
        {"../vantor_refused.txt", "http://127.0.0.1/u", "leads out of its folder"},
    };
    for (const auto& r : refused) {
        std::string told;
        EXPECT_EQ(vantor::Download({true, r.file, r.url}, &told), 0) << r.url;
        EXPECT_NE(told.find(r.said), std::string::npos) << told;
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    std::string told;
    // The folder does not exist, so opening the ".part" file fails before a connection is tried,
    // and nothing needs to listen at that address.
    EXPECT_EQ(vantor::Download({true, testing::TempDir() + "/no such folder/u.ini", "http://127.0.0.1/u"}, &told), -1);
    EXPECT_NE(told.find("could not be set up"), std::string::npos) << told;
}

// A socket listening on 127.0.0.1 and its port; -1 when none could be had.
int Listen(int& port) {
    // The port stays 0 in the zeroed address, which lets the system pick a free one; getsockname
    // then reads back which it was. The caller owns the returned socket and closes it.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener);
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

// Answers one request with `reply` and closes; the port it listens on.
int ServeOnce(const std::string& reply, std::thread& thread) {
    int port = 0;
    // The socket listens before the thread starts, so a client may connect as soon as the port is
    // returned; the connection waits in the queue until accept.
    const int listener = Listen(port);
    if (listener < 0) return 0;
    // The thread owns the listener and closes it. It waits in accept for a client, so joining it
    // without one would block.
    thread = std::thread([listener, reply] {
        const int peer = ::accept(listener, nullptr, nullptr);
        char request[4096];
        (void)::recv(peer, request, sizeof request, 0);
        (void)::send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(peer);
        ::close(listener);
    });
    return port;
}

// 4194304 lies below kMaxBytes, which is 1073741824, and is taken as it is; 99999999999999 lies
// above and is cut to it. A negative or malformed setting gives the full limit, not 0.
TEST(Vantor, TheLimitFromTheEnvironmentOnlyLowersIt) {
    const struct {
        const char* setting;
        int64_t bytes;
    } cases[] = {{nullptr, vantor::kMaxBytes}, {"", vantor::kMaxBytes}, {"4194304", 4194304}, {"99999999999999", vantor::kMaxBytes},
                 {"-5", vantor::kMaxBytes}, {"12x", vantor::kMaxBytes}};
    for (const auto& c : cases) EXPECT_EQ(vantor::MaxBytesFrom(c.setting), c.bytes) << (c.setting ? c.setting : "none");
}

// "cut" announces 50 bytes and closes after 5, which libcurl reports as an error. "above the
// caller's limit" announces no length, so the limit can only act in Write, where 5 bytes exceed 4.
// The redirect leads to a scheme that DownloadFile does not allow.
TEST(Vantor, AWholeDownloadIsKeptAndACutOneLeavesNoFile) {
    const struct {
        const char* what;
        std::string reply;
        bool kept;
        int64_t maxBytes = vantor::kMaxBytes;
    } cases[] = {
        {"whole", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", true},
        {"cut", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\nConnection: close\r\n\r\nhello", false},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false},
        {"redirected to a file", "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false},
        {"above the caller's limit", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nhello", false, 4},
    };
    for (const auto& c : cases) {
        const std::string target = testing::TempDir() + "/vantor_" + c.what + ".txt";
        std::filesystem::remove(target);
        std::thread server;
        const int port = ServeOnce(c.reply, server);
        // Port 0 means that server holds no running thread, so the early return does not destroy a
        // joinable one.
        ASSERT_NE(port, 0);
        // Download returns 0 after a failed transfer too, so the outcome is read from the files
        // below.
        EXPECT_EQ(vantor::Download({true, target, "http://127.0.0.1:" + std::to_string(port) + "/u.txt", c.maxBytes}), 0) << c.what;
        server.join();
        EXPECT_EQ(std::filesystem::exists(target), c.kept) << c.what;
        EXPECT_FALSE(std::filesystem::exists(target + ".part")) << c.what;
        if (c.kept) {
            std::ifstream in(target);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello");
        }
    }
}

// The system completes the connection from the listen queue although accept is never called, so
// the connect timeout does not apply and the silence limit has to end it. The bound on the whole
// transfer is far off: no length is announced, so it is 1 + 1073741824 / 32768 = 32769 seconds.
TEST(Vantor, ASilentServerEndsTheDownload) {
    // It takes the connection and never answers.
    int port = 0;
    const int silent = Listen(port);
    ASSERT_GE(silent, 0);
    const std::string target = testing::TempDir() + "/vantor_silent.txt";
    std::filesystem::remove(target);
    vantor::Line line = vantor::ParseLine(target + "*http://127.0.0.1:" + std::to_string(port) + "/u.txt");
    EXPECT_EQ(line.stallSeconds, 60);
    line.stallSeconds = 1;
    // The download runs on its own thread so that the test can stop waiting after 10 seconds. It
    // holds line by reference, so line must stay unchanged and alive until get returns.
    auto download = std::async(std::launch::async, [&line] { return vantor::Download(line); });
    const bool ended = download.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    ::close(silent);  // ends a download that would wait for ever
    EXPECT_TRUE(ended);
    EXPECT_EQ(download.get(), 0);
    EXPECT_FALSE(std::filesystem::exists(target));
}

// In the first case the bound is 1 + 300 / 100 = 4 seconds, in the second 1 + 200 / 100 = 3. By
// then about 40 and 30 bytes have come, far below both values of maxBytes, so time and not size
// ends the transfer.
TEST(Vantor, AServerThatTricklesIsCutWhenTheSizeShouldHaveCome) {
    // Ten bytes a second, never silent, never done. The transfer may take its grace second and the
    // size at 100 bytes a second: the announced length, else the largest download kept.
    const struct {
        const char* what;
        const char* head;
        int64_t maxBytes;
        double seconds;  // the bound
    } cases[] = {
        {"length announced", "HTTP/1.1 200 OK\r\nContent-Length: 300\r\nConnection: close\r\n\r\n", 1000, 4},
        {"no length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", 200, 3},
    };
    for (const auto& c : cases) {
        int port = 0;
        const int listener = Listen(port);
        ASSERT_GE(listener, 0);
        // The server thread reads this by reference, so it is declared first and the thread is
        // joined before the loop body ends.
        std::atomic<bool> stop{false};
        std::thread server([listener, &stop, head = std::string(c.head)] {
            const int peer = ::accept(listener, nullptr, nullptr);
            char request[4096];
            (void)::recv(peer, request, sizeof request, 0);
            bool open = ::send(peer, head.data(), head.size(), MSG_NOSIGNAL) > 0;
            // Once the download gives up and closes its end, a later send fails and the loop ends
            // even without stop.
            while (open && !stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                open = ::send(peer, "x", 1, MSG_NOSIGNAL) == 1;
            }
            ::close(peer);
            ::close(listener);
        });
        const std::string target = testing::TempDir() + "/vantor_trickle.txt";
        std::filesystem::remove(target);
        vantor::Line line = vantor::ParseLine(target + "*http://127.0.0.1:" + std::to_string(port) + "/u.txt");
        EXPECT_EQ(line.leastBytesPerSecond, vantor::kLeastBytesPerSecond);
        line.stallSeconds = 1;
        line.leastBytesPerSecond = 100;
        line.maxBytes = c.maxBytes;
        const auto start = std::chrono::steady_clock::now();
        auto download = std::async(std::launch::async, [&line] { return vantor::Download(line); });
        const bool ended = download.wait_for(std::chrono::seconds(15)) == std::future_status::ready;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stop = true;  // ends a download that would take for ever
        server.join();
        EXPECT_TRUE(ended) << c.what;
        // A transfer cut by the rate bound cannot end much before it; for the first case the
        // window is 3.5 to 7 seconds.
        EXPECT_GT(seconds, c.seconds - 0.5) << c.what;
        EXPECT_LT(seconds, c.seconds + 3) << c.what;
        EXPECT_EQ(download.get(), 0) << c.what;
        EXPECT_FALSE(std::filesystem::exists(target)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(target + ".part")) << c.what;
    }
}

}  // namespace
