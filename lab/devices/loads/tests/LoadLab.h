#pragma once
// The device lab with the loads registered too, and a hum that counts how often it starts.
#include "lab/devices/loads/LabSound.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/tests/DeviceLab.h"
#include "lab/view/LabRenderer.h"

// Draws nothing: the animated devices step their picture in Draw.
class CNullRenderer final : public CLabRenderer {
public:
    void SetMaterial(const float[4]) override {}
    void PushTranslate(double, double, double) override {}
    void PopFrame() override {}
    void FillPolygon(const std::vector<Point2>&) override {}
    void LineLoop(const std::vector<Point2>&, float) override {}
};

struct SoundCount {
    int starts = 0, stops = 0, playing = 0;
};

class CCountingSound final : public CLabSound {
public:
    explicit CCountingSound(SoundCount& count) : m_count(count) {}
    void Play(uint32_t, bool loop) override {
        ++m_count.starts;
        m_count.playing = loop ? 1 : 0;
    }
    void Stop() override {
        ++m_count.stops;
        m_count.playing = 0;
    }

private:
    SoundCount& m_count;
};

struct LoadLab : DeviceLab {
    explicit LoadLab(const std::string& language = "en") : DeviceLab(language) {
        EXPECT_TRUE(RegisterLoadLabDevices());
        CLabSound::SetMaker([this](unsigned resource) -> std::unique_ptr<CLabSound> {
            EXPECT_EQ(resource, 355u);
            return std::make_unique<CCountingSound>(sound);
        });
    }
    ~LoadLab() { CLabSound::SetMaker(nullptr); }
    // A wire from a source of its own (name, level, kind) to the device's terminal.
    void Feed(CLibElem* e, const char* terminal, const char* source, const char* value, const char* type = "P") {
        Connect(Source(source, value, type), Terminal(e, terminal));
    }
    // A powered 24 V supply on 220 V; its +V and -V outputs.
    std::pair<Sock*, Sock*> Supply24() {
        CLibElem* p = Add("S_150_24");
        Feed(p, "L", "L1", "220");
        Feed(p, "N", "N", "0");
        return {Terminal(p, "+V"), Terminal(p, "-V")};
    }
    SoundCount sound;
};
