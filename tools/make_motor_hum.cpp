// Writes the motor hum, the program's WAVE resource 355: one second of 16-bit mono at 22050 Hz, a
// 100 Hz hum (twice the mains frequency) with its harmonics and a little slot ripple, every part a
// whole number of periods so that the sound loops without a click. With --beep it writes the
// multimeter's continuity beep instead (WAVE resource 358): a 2.7 kHz tone of 0.2 s that loops.
// The machining view's sounds: --cut the cutting noise (356), --axes the feed drives' whine (362),
// both looping, and --door the door's closing knock ("close.wav"), played once and fading out.
//   make_motor_hum [--beep | --cut | --axes | --door] <file.wav>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 3 ? std::string(argv[1]) : std::string();
    const bool known = kind == "--beep" || kind == "--cut" || kind == "--axes" || kind == "--door";
    if (argc != 2 && !(argc == 3 && known)) {
        std::fprintf(stderr, "usage: make_motor_hum [--beep | --cut | --axes | --door] <file.wav>\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    constexpr uint32_t kRate = 22050;
    const uint32_t samples = kind == "--beep" ? kRate / 5 : kind == "--door" ? kRate * 2 / 5 : kRate;
    const double pi = 3.14159265358979323846;
    // Frequency (whole periods over the sound's length loop) and amplitude.
    struct Part {
        double hz, amplitude;
    };
    std::vector<Part> parts{{100, 0.30}, {200, 0.14}, {300, 0.08}, {50, 0.05}, {1200, 0.03}, {1250, 0.02}};
    if (kind == "--beep") parts = {{2700, 0.5}};
    if (kind == "--cut") parts = {{730, 0.18}, {1460, 0.12}, {2190, 0.08}, {183, 0.10}, {3650, 0.05}, {37, 0.06}};
    if (kind == "--axes") parts = {{420, 0.20}, {840, 0.10}, {1260, 0.05}, {60, 0.08}};
    if (kind == "--door") parts = {{85, 0.45}, {170, 0.25}, {430, 0.12}, {1100, 0.05}};
    std::vector<uint8_t> data;
    for (uint32_t i = 0; i < samples; ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const Part& p : parts) v += p.amplitude * std::sin(2 * pi * p.hz * t);
        // The knock dies away; the loops keep their level.
        if (kind == "--door") v *= std::exp(-t * 12.0);
        Put16(data, uint16_t(int16_t(std::lround(v * 32767 * 0.9))));
    }
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    Put32(out, uint32_t(36 + data.size()));
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) out.push_back(uint8_t(c));
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    for (char c : {'d', 'a', 't', 'a'}) out.push_back(uint8_t(c));
    Put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return 1;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
