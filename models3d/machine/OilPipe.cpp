/*
 * Runs the coolant spray as a fixed pool of particles and steps the hose's length and bend within
 * limits. Particles start inactive; UpdateParticles brings them in through Respawn, moves and ages
 * them, and reuses or retires them when their life runs out. The adjusting methods change the
 * stored shape first and then have BuildList recompile a list that already exists.
 */
#include "models3d/machine/OilPipe.h"

#include "platform/Random.h"

namespace {

int RandBelow(int n) { return kt::Rand() % n; }

}  // namespace

// Any number other than 2 becomes hose 1. The velocities set here are replaced by Respawn before
// an inactive particle moves.
COilPipe::COilPipe(int hoseNumber) : m_hoseNumber((unsigned char)(hoseNumber == 2 ? 2 : 1)) {
    m_label[0] = m_hoseNumber == 2 ? '2' : '1';
    for (Particle& p : m_particles) {
        p.active = false;
        p.life = 1.0f;
        p.fade = NewFade();
        p.velocity[0] = float((RandBelow(50) - 26) * 10);
        p.velocity[1] = float((RandBelow(25) - 50) * 10 - 15);
        p.velocity[2] = float((RandBelow(50) - 25) * 10);
    }
}

// Gives 0.08 to 0.179 per frame, so a life of 1 lasts between 6 and 13 frames.
float COilPipe::NewFade() { return float(RandBelow(100)) / 1000.0f + 0.08f; }

void COilPipe::Respawn(Particle& p, bool atNozzle) const {
    p.active = true;
    p.life = 1.0f;
    p.fade = NewFade();
    if (atNozzle) {
        p.position[0] = p.position[1] = p.position[2] = 0.0f;
    } else {
        p.position[0] = (float(RandBelow(10)) / 20.0f - 0.5f) * m_segmentRadius;
        p.position[1] = 0.0f;
        p.position[2] = (float(RandBelow(10)) / 20.0f - 0.5f) * m_segmentRadius;
    }
    p.velocity[0] = float(RandBelow(30) - 12);
    p.velocity[1] = float(RandBelow(15) - 40);
    p.velocity[2] = float(RandBelow(30) - 15);
}

void COilPipe::UpdateParticles(int coolantCode) {
    const bool second = m_hoseNumber == 2;
    const float* dir = second ? m_gravityDir2 : m_gravityDir1;
    const float g = second ? m_gravity2 : m_gravity1;
    const float divisor = m_speedDivisor != 0.0f ? m_speedDivisor : 1.0f;
    for (Particle& p : m_particles) {
        if (!p.active) {
            if (coolantCode != 9) Respawn(p, true);
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            // Moves with the old velocity before gravity changes it; a particle started in this
            // call first moves in the next one.
            p.position[i] += p.velocity[i] / divisor;
            p.velocity[i] += dir[i] * g;
        }
        p.life -= p.fade;
        if (p.life < 0.0f) {
            if (coolantCode != 9)
                Respawn(p, false);
            else
                p.active = false;
        }
    }
}

int COilPipe::LivingParticles() const {
    int n = 0;
    for (const Particle& p : m_particles) n += p.active && p.life >= 0.0f ? 1 : 0;
    return n;
}

bool COilPipe::AdjustLength(int hose, int direction) {
    int& count = hose == 2 ? m_straight2 : m_straight1;
    const int next = count + direction;
    if (next < 0 || next > kMaxSegments) return false;
    count = next;
    // Rebuilding also resets the gravity of both hoses, so a custom gravity must be set again
    // afterwards.
    if ((hose == 2 ? m_list2 : m_list1) != 0) BuildList(hose == 2 ? 2 : 1);
    return true;
}

bool COilPipe::AdjustAngle(int hose, int direction) {
    float& bend = hose == 2 ? m_bend2 : m_bend1;
    // A step that would pass the limit is refused rather than clamped: hose 1 at 2.0 stays there
    // and returns false.
    const float next = bend + 0.5f * float(direction);
    const float low = hose == 2 ? -6.0f : -16.0f, high = hose == 2 ? 4.0f : 2.0f;
    if (next < low || next > high) return false;
    bend = next;
    if ((hose == 2 ? m_list2 : m_list1) != 0) BuildList(hose == 2 ? 2 : 1);
    return true;
}
