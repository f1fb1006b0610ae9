#pragma once
// The chips and coolant drops that fly from the cutter tip while material is cut: ten particles
// reborn at the tip while cuts remove material, fading out otherwise. The view draws them; the
// particle rules live here without GL (Draw hands each strip to the caller).
#include <array>
#include <functional>

// A particle of the effect (position, velocity and acceleration in the tool's frame).
struct CLumoParticleSys {
    bool active = false;
    float life = 1.0f, fade = 0.1f;
    std::array<float, 3> position{}, velocity{}, acceleration{};
};

class CLumoMachiningLiquid {
public:
    static constexpr int kCount = 10;
    // Four vertices of one triangle strip and its RGBA colour.
    using Strip = std::array<std::array<float, 3>, 4>;
    using StripSink = std::function<void(const Strip& strip, const std::array<float, 4>& colour)>;

    CLumoMachiningLiquid();
    virtual ~CLumoMachiningLiquid() = default;
    // Every particle inactive with full life, new fades and velocities.
    void Reset();
    // Every particle active; life back to 1 unless keepLife; the material-cut flag cleared.
    void Restart(bool keepLife);
    // Draws (through sink) and advances every particle.
    void Draw(const StripSink& sink);

    const std::array<CLumoParticleSys, kCount>& Particles() const { return m_particles; }
    std::array<float, 4> m_colour = {0.0f, 0.8f, 0.8f, 1.0f};

private:
    void Reborn(CLumoParticleSys& p, bool active);
    int Random();
    std::array<float, 3> m_baseVelocity = {0.0f, 10.0f, 0.0f};
    float m_slowdown = 2.0f;
    std::array<CLumoParticleSys, kCount> m_particles;
    unsigned m_seed = 1;
};
