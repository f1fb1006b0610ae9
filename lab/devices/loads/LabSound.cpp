/*
 * Creates sounds through one shared maker and falls back to a silent object when none is installed
 * or the maker returns null, so devices can play without a null check.
 */
#include "lab/devices/loads/LabSound.h"

namespace {

class CSilentSound final : public CLabSound {
public:
    void Play(uint32_t, bool) override {}
    void Stop() override {}
};

CLabSound::Maker& TheMaker() {
    static CLabSound::Maker maker;
    return maker;
}

}  // namespace

void CLabSound::SetMaker(Maker maker) { TheMaker() = std::move(maker); }

std::unique_ptr<CLabSound> CLabSound::Create(unsigned resource) {
    if (const Maker& maker = TheMaker()) {
        if (std::unique_ptr<CLabSound> sound = maker(resource)) return sound;
    }
    return std::make_unique<CSilentSound>();
}
