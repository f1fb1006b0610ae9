// LINK: common
// JPEG decoding from memory.
#include "common/Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int width = 0, height = 0, channels = 0;
    auto pixels = JpegDecodeFromBuffer(width, height, channels, data, int(size));
    if (pixels) {
        // Reading the last byte, index 23 for 4 x 2 x 3, touches the buffer's claimed end;
        // volatile keeps the read.
        volatile unsigned char last = pixels[size_t(width) * size_t(height) * size_t(channels) - 1];
        (void)last;
    }
    return 0;
}
