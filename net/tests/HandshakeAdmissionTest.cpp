// The turns of TLS handshakes: per address, in all and per second, in the order asked.
#include "net/HandshakeAdmission.h"

#include <gtest/gtest.h>

using ktnet::CHandshakeAdmission;
using namespace std::chrono_literals;

TEST(HandshakeAdmission, TurnsComeInOrderWithinEachBoundAndAFullAddressLetsOthersPass) {
    CHandshakeAdmission admission;
    admission.SetLimits({2, 3, 4});
    const auto t0 = CHandshakeAdmission::Clock::now();
    // Three from one address, then one from another: the third waits for its address, the fourth passes.
    admission.Ask(1, "a");
    admission.Ask(2, "a");
    admission.Ask(3, "a");
    admission.Ask(4, "b");
    EXPECT_EQ(admission.Next(t0), (std::vector<int>{1, 2, 4}));
    // All three running: nobody more, whatever the address.
    admission.Ask(5, "c");
    EXPECT_TRUE(admission.Next(t0).empty());
    // A slot of "a" comes free: its waiting one goes first, as it asked first.
    admission.Release("a");
    EXPECT_EQ(admission.Next(t0), std::vector<int>{3});
    // The second's worth of starts is used up: the next waits for the rate, and is told when.
    admission.Release("a");
    admission.Release("a");
    admission.Release("b");
    EXPECT_TRUE(admission.Next(t0).empty());
    const auto wait = admission.UntilNextStart(t0);
    EXPECT_GT(wait, 200ms);
    EXPECT_LE(wait, 251ms);
    EXPECT_EQ(admission.Next(t0 + wait), std::vector<int>{5});
    // One that went while waiting is never handed out, and its place is not kept.
    admission.Ask(6, "d");
    admission.Ask(7, "d");
    admission.Forget(6);
    EXPECT_EQ(admission.Next(t0 + 2s), std::vector<int>{7});
    EXPECT_EQ(admission.Waiting(), 0u);
    EXPECT_EQ(admission.Running(), 2);
}
