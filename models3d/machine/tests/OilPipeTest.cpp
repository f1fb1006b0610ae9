// Hose length and bend limits and the spray after coolant off.
#include "models3d/machine/OilPipe.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

TEST(OilPipe, LengthAndBendLimits) {
    COilPipe pipe;
    int accepted = 0;
    // Four of the eleven calls are accepted before the upper limit of 10. The seven refused ones
    // leave the length as it is.
    for (int i = 0; i < 11; ++i) accepted += pipe.AdjustLength(1, +1) ? 1 : 0;
    EXPECT_EQ(accepted, 4);
    EXPECT_EQ(pipe.m_straight1, 10);
    // Three steps down bring the second straight to its lower limit of 0, where a further step is
    // refused.
    for (int i = 0; i < 3; ++i) pipe.AdjustLength(2, -1);
    EXPECT_EQ(pipe.m_straight2, 0);
    EXPECT_FALSE(pipe.AdjustLength(2, -1));
    EXPECT_EQ(pipe.m_straight2, 0);

    const struct {
        int hose;
        float from;
        int direction;
        bool accepted;
        float to;
    } bends[] = {{2, 4.0f, +1, false, 4.0f}, {2, 3.5f, +1, true, 4.0f}, {2, -6.0f, -1, false, -6.0f},
                 {1, 2.0f, +1, false, 2.0f}, {1, -15.5f, -1, true, -16.0f}, {1, -16.0f, -1, false, -16.0f}};
    // An accepted step is 0.5. The limits differ, -16 to 2 for hose 1 and -6 to 4 for hose 2, and
    // belong to the range: 3.5 may step to 4, but 4 may go no further.
    for (const auto& b : bends) {
        (b.hose == 1 ? pipe.m_bend1 : pipe.m_bend2) = b.from;
        EXPECT_EQ(pipe.AdjustAngle(b.hose, b.direction), b.accepted) << b.hose << " " << b.from;
        EXPECT_EQ(b.hose == 1 ? pipe.m_bend1 : pipe.m_bend2, b.to);
    }
}

TEST(OilPipe, SprayDiesOutAfterCodeNine) {
    unsigned seed = 12345;
    // A fixed seed makes the spray the same in each run. The shift is done before the mask, which
    // keeps the result between 0 and 32767.
    const auto saved = kt::SetRandSource([&] { return int((seed = seed * 1103515245u + 12345u) >> 16 & 0x7FFFu); });
    COilPipe pipe(2);
    EXPECT_EQ(pipe.LivingParticles(), 0);
    for (int frame = 0; frame < 30; ++frame) pipe.UpdateParticles(8);
    EXPECT_EQ(pipe.LivingParticles(), COilPipe::kParticles);  // with code 8 every particle respawns
    int living = pipe.LivingParticles();
    for (int frame = 0; frame < 20; ++frame) {
        pipe.UpdateParticles(9);
        // With code 9 particles that have died do not come back, so the number may stay or fall
        // from frame to frame but not rise.
        EXPECT_LE(pipe.LivingParticles(), living);
        living = pipe.LivingParticles();
    }
    EXPECT_EQ(living, 0);  // fade is at least 0.08 a frame
    for (const COilPipe::Particle& p : pipe.m_particles) {
        EXPECT_GE(p.fade, 0.08f);
        EXPECT_LT(p.fade, 0.18f);
    }
    kt::SetRandSource(saved);
}
