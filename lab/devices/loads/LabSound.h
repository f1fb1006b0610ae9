#pragma once
// The sound a lab device makes (the motor hum). The devices stay free of the toolkit's audio: the
// program installs a maker that wraps the shared library's sound class, tests install one that
// counts. Without a maker every sound is silent.
#include <cstdint>
#include <functional>
#include <memory>

class CLabSound {
public:
    virtual ~CLabSound() = default;
    // From `start` (bounded by the sound's length), looped while `loop` is set.
    virtual void Play(uint32_t start, bool loop) = 0;
    virtual void Stop() = 0;

    // The WAVE resource of the program by its number (the motors: 355).
    using Maker = std::function<std::unique_ptr<CLabSound>(unsigned resource)>;
    static void SetMaker(Maker maker);
    // A new sound of the resource; never null (a silent one without a maker).
    static std::unique_ptr<CLabSound> Create(unsigned resource);
};

// The maker over a sound class with Create (resource number, no window), Play (start, loop) and
// Stop: the program passes the shared library's CDirectSound.
template <class Sound>
CLabSound::Maker LabSoundMakerOf() {
    class Wrapped final : public CLabSound {
    public:
        explicit Wrapped(unsigned resource) { m_sound.Create(resource, nullptr); }
        void Play(uint32_t start, bool loop) override { m_sound.Play(start, loop); }
        void Stop() override { m_sound.Stop(); }

    private:
        Sound m_sound;
    };
    return [](unsigned resource) -> std::unique_ptr<CLabSound> { return std::make_unique<Wrapped>(resource); };
}
