/*
 * Keeps a fixed set of particles in flight and hands each visible one to the caller as a
 * four-vertex strip. Draw both emits and advances, so the speed of the effect follows the number
 * of draws. g_MaterialCutFlag links it to the cutting code: while it is set, expired and inactive
 * particles start again at the origin, otherwise they go out.
 */
#include "machining/run/MachiningLiquid.h"

#include "models3d/workpiece/MillingWorkpiece.h"

#include <ctime>

CLumoMachiningLiquid::CLumoMachiningLiquid() { Reset(); }

int CLumoMachiningLiquid::Random() {
    // A generator of its own: the view's drawing and the run thread would share rand() otherwise.
    m_seed = m_seed * 1103515245u + 12345u;
    // Takes 15 of the upper bits, 0 to 32767, because the low bits of such a generator repeat
    // after short cycles.
    return int((m_seed >> 16) & 0x7fff);
}

void CLumoMachiningLiquid::Reset() {
    // Seeded before the loop, which already draws random fades and velocities.
    m_seed = unsigned(std::time(nullptr));
    m_slowdown = 2.0f;
    m_baseVelocity = {0.0f, 10.0f, 0.0f};
    for (CLumoParticleSys& p : m_particles) {
        p.active = false;
        p.life = 1.0f;
        p.fade = float(Random() % 10) / 100.0f + 0.1f;
        p.position = {0, 0, 0};
        p.velocity = {m_baseVelocity[0] + float(Random() % 3), m_baseVelocity[1] + float(Random() % 5),
                      m_baseVelocity[2] + float(Random() % 3)};
        p.acceleration = {0.0f, -5.0f, 0.0f};
    }
}

void CLumoMachiningLiquid::Restart(bool keepLife) {
    for (CLumoParticleSys& p : m_particles) {
        p.active = true;
        if (!keepLife) p.life = 1.0f;
    }
    // With the flag cleared, a particle that expires goes out unless a new cut has set it again.
    g_MaterialCutFlag = 0;
}

void CLumoMachiningLiquid::Reborn(CLumoParticleSys& p, bool active) {
    p.active = active;
    p.life = 1.0f;
    // Fades of 0.01 to 0.109 give a life of ten to about a hundred draws.
    p.fade = float(Random() % 100) / 1000.0f + 0.01f;
    p.position = {0, 0, 0};
    p.velocity = {float(Random() % 60 - 32) + m_baseVelocity[0], float(Random() % 60 - 30) + m_baseVelocity[1],
                  float(Random() % 60 - 30) + m_baseVelocity[2]};
}

void CLumoMachiningLiquid::Draw(const StripSink& sink) {
    // Read once, so that one draw treats all particles alike even if the flag changes meanwhile.
    const bool cutting = g_MaterialCutFlag.load() != 0;
    for (CLumoParticleSys& p : m_particles) {
        if (p.active) {
            Strip s;
            const auto& q = p.position;
            for (int v = 0; v < 4; ++v) {
                const float across = float(Random() % 7), up = float(Random() % 8 + 5);
                // Odd vertices go left and the first two up, the zigzag order a triangle strip
                // needs.
                s[size_t(v)] = {q[0] + (v % 2 ? -across : across), q[1] + (v < 2 ? up : -up), q[2] - float(Random() % 14 - 7)};
            }
            if (sink) sink(s, {0.5f, 0.5f, 0.5f, p.life});
            for (int a = 0; a < 3; ++a) {
                // Position moves before velocity changes: a y velocity of 10 moves 5, then drops
                // to 5.
                p.position[size_t(a)] += p.velocity[size_t(a)] / m_slowdown;
                p.velocity[size_t(a)] += p.acceleration[size_t(a)];
            }
            p.life -= p.fade;
            if (p.life < 0) Reborn(p, cutting);
        } else if (cutting) {
            Reborn(p, true);
            Strip s;
            const auto& q = p.position;
            for (int v = 0; v < 4; ++v) {
                const float across = float(Random() % 5), up = float(Random() % 8 + 4);
                s[size_t(v)] = {q[0] + (v % 2 ? -across : across), q[1] + (v < 2 ? up : -up), q[2]};
            }
            if (sink) sink(s, {0.0f, 0.7f, 0.7f, p.life});
        }
    }
}
