// The starter of KTMAC against a stand-in KTMAC beside a copy of it: the platform's password is
// gone from the process list within milliseconds of the start (a sampler reads the process's
// command line as any local user can) and reaches KTMAC through the pipe, every other argument
// as it was.
#include "common/tests/SpawnedPeer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// One start of the starter: how long the password was seen in the process list (from its first
// sighting, so that the time the system takes to start a process does not count), whether it came
// back once gone, what the stand-in said and the command line it was left with.
struct StartSeen {
    Clock::duration shownFor{};
    bool gone = false, back = false;
    std::string said, shown;
};

StartSeen StartOnce(const fs::path& starter) {
    StartSeen seen;
    SpawnedPeer peer;
    const auto start = Clock::now();
    EXPECT_TRUE(peer.Start({starter.string(), "-Host", "h", "-PSW", "Secr3t-Pw-7731", "-Version true", "lab.ktmac"}));
    std::optional<Clock::time_point> firstSeen;
    Clock::time_point lastSeen{};
    for (pollfd p{peer.output, POLLIN, 0}; seen.said.find('\n') == std::string::npos;) {
        const std::string now = peer.CommandLine();
        if (now.find("Secr3t") != std::string::npos) {
            lastSeen = Clock::now();
            if (!firstSeen) firstSeen = lastSeen;
            seen.back = seen.back || seen.gone;
        } else if (!now.empty() && now.find("-Host") != std::string::npos) {
            seen.gone = true;
        }
        if (::poll(&p, 1, 0) == 1) {
            char buffer[256];
            const ssize_t n = ::read(peer.output, buffer, sizeof buffer);
            if (n <= 0) break;
            seen.said.append(buffer, size_t(n));
        }
        if (Clock::now() - start > std::chrono::seconds(20)) {
            ADD_FAILURE() << "the stand-in said no more than: " << seen.said;
            break;
        }
    }
    seen.shown = peer.CommandLine();
    ::close(peer.input);
    ::close(peer.output);
    int status = 0;
    ::waitpid(peer.pid, &status, 0);
    seen.shownFor = firstSeen ? lastSeen - *firstSeen : Clock::duration::zero();
    return seen;
}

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

    // A loaded machine can stop the starter between its start and its first line for longer than
    // the wipe takes: the shortest of a few starts counts (the old wipe, after the libraries had
    // loaded, left it readable for a third of a second in every start).
    Clock::duration shortest = Clock::duration::max();
    for (int attempt = 0; attempt < 5 && shortest >= std::chrono::milliseconds(3); ++attempt) {
        const StartSeen seen = StartOnce(starter);
        EXPECT_TRUE(seen.gone);
        EXPECT_FALSE(seen.back) << "the password came back into the process list";
        // The descriptor is the pipe's, whichever number it got.
        EXPECT_TRUE(std::regex_match(seen.said, std::regex("-Host\\|h\\|-PSWPIPE\\|[0-9]+\\|-Version true\\|"
                                                           "lab\\.ktmac\\|password=Secr3t-Pw-7731\n")))
            << seen.said;
        EXPECT_EQ(seen.shown.find("Secr3t"), std::string::npos);
        EXPECT_NE(seen.shown.find("-PSWPIPE"), std::string::npos);
        if (HasFailure()) break;
        shortest = std::min(shortest, seen.shownFor);
    }
    EXPECT_LT(shortest, std::chrono::milliseconds(3))
        << std::chrono::duration_cast<std::chrono::microseconds>(shortest).count() << " us";
    fs::remove_all(folder);
}

}  // namespace
