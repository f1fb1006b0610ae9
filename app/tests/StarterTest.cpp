// The starter of KTMAC against a stand-in KTMAC beside a copy of it: the platform's password is
// gone from the process list within milliseconds of the start (a sampler reads the process's
// command line as any local user can) and reaches KTMAC through the pipe, every other argument
// as it was.
#include "common/tests/SpawnedPeer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

TEST(Starter, ThePasswordLeavesTheProcessListWithinMillisecondsAndReachesKtmacThroughThePipe) {
    const fs::path folder = fs::path(testing::TempDir()) / "starter";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path starter = folder / "KTMACStart", ktmac = folder / "KTMAC";
    fs::copy_file(KT_STARTER_FILE, starter);
    // The stand-in: its arguments, the password read from the descriptor -PSWPIPE names, then it
    // waits for its input to close.
    {
        std::ofstream script(ktmac);
        script << "#!/bin/sh\nfd=\nprev=\nfor a in \"$@\"; do [ \"$prev\" = -PSWPIPE ] && fd=$a; prev=$a; done\n"
                  "printf '%s|' \"$@\"; printf 'password=%s\\n' \"$(cat <&$fd)\"\ncat >/dev/null\n";
    }
    fs::permissions(ktmac, fs::perms::owner_all);

    SpawnedPeer peer;
    const auto start = Clock::now();
    ASSERT_TRUE(peer.Start({starter.string(), "-Host", "h", "-PSW", "Secr3t-Pw-7731", "-Version true", "lab.ktmac"}));

    // Sampled until the stand-in speaks: how long the password was seen (from its first sighting,
    // so that the time the system takes to start a process does not count), and that it never
    // came back once gone.
    std::optional<Clock::time_point> firstSeen;
    Clock::time_point lastSeen{};
    bool gone = false, back = false;
    std::string said;
    for (pollfd p{peer.output, POLLIN, 0}; said.find('\n') == std::string::npos;) {
        const std::string now = peer.CommandLine();
        if (now.find("Secr3t") != std::string::npos) {
            lastSeen = Clock::now();
            if (!firstSeen) firstSeen = lastSeen;
            back = back || gone;
        } else if (!now.empty() && now.find("-Host") != std::string::npos) {
            gone = true;
        }
        if (::poll(&p, 1, 0) == 1) {
            char buffer[256];
            const ssize_t n = ::read(peer.output, buffer, sizeof buffer);
            if (n <= 0) break;
            said.append(buffer, size_t(n));
        }
        ASSERT_LT(Clock::now() - start, std::chrono::seconds(20)) << said;
    }
    const std::string shown = peer.CommandLine();
    ::close(peer.input);
    ::close(peer.output);
    int status = 0;
    ::waitpid(peer.pid, &status, 0);

    EXPECT_TRUE(gone);
    EXPECT_FALSE(back) << "the password came back into the process list";
    const auto shownFor = firstSeen ? lastSeen - *firstSeen : Clock::duration::zero();
    EXPECT_LT(shownFor, std::chrono::milliseconds(3))
        << std::chrono::duration_cast<std::chrono::microseconds>(shownFor).count() << " us";
    // The descriptor is the pipe's, whichever number it got.
    EXPECT_TRUE(std::regex_match(said, std::regex("-Host\\|h\\|-PSWPIPE\\|[0-9]+\\|-Version true\\|lab\\.ktmac\\|"
                                                  "password=Secr3t-Pw-7731\n")))
        << said;
    EXPECT_EQ(shown.find("Secr3t"), std::string::npos);
    EXPECT_NE(shown.find("-PSWPIPE"), std::string::npos);
    fs::remove_all(folder);
}

}  // namespace
