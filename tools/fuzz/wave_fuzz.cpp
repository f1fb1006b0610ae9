// LINK: LumoDll
// WAVE chunk walking: the samples found lie inside the image.
#include "sharedlib/media/WaveStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::WaveImage wave;
    if (lumo::ParseWave(data, size, wave)) {
        if (wave.samples < data || wave.samples + wave.length > data + size) __builtin_trap();
        if (wave.length) {
            volatile uint8_t last = wave.samples[wave.length - 1];
            (void)last;
        }
    }
    return 0;
}
