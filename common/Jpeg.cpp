#include "common/Jpeg.h"

#include "common/IniStore.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// The library context, always freed.
struct TjHandle {
    explicit TjHandle(tjhandle h) : handle(h) {}
    ~TjHandle() {
        if (handle) tjDestroy(handle);
    }
    TjHandle(const TjHandle&) = delete;
    TjHandle& operator=(const TjHandle&) = delete;
    tjhandle handle;
};

struct TjBuffer {
    ~TjBuffer() { tjFree(data); }
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

bool ValidImage(const unsigned char* pixels, int width, int height, int channels) {
    return pixels && width > 0 && height > 0 && (channels == 3 || channels == 4) &&
           static_cast<long long>(width) * height <= kMaxJpegPixels;
}

// JPEG data made by the library, or false.
bool Compress(const unsigned char* pixels, int width, int height, int channels, int quality, TjBuffer& out) {
    if (!ValidImage(pixels, width, height, channels)) return false;
    TjHandle tj(tjInitCompress());
    if (!tj.handle) return false;
    int format = channels == 3 ? TJPF_RGB : TJPF_RGBX;
    return tjCompress2(tj.handle, pixels, width, width * channels, height, format, &out.data, &out.size, TJSAMP_420,
                       std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT) == 0;
}

}  // namespace

std::unique_ptr<unsigned char[]> JpegEncodeToBuffer(const unsigned char* pixels, int width, int height, int channels,
                                                   int& size, int quality) {
    TjBuffer jpeg;
    if (!Compress(pixels, width, height, channels, quality, jpeg)) return nullptr;
    // The compressed form only ever gets the room of the raw image.
    const unsigned long raw = static_cast<unsigned long>(width) * height * channels;
    if (jpeg.size > raw) return nullptr;
    auto result = std::make_unique<unsigned char[]>(jpeg.size);
    std::memcpy(result.get(), jpeg.data, jpeg.size);
    size = static_cast<int>(jpeg.size);
    return result;
}

std::unique_ptr<unsigned char[]> JpegDecodeFromBuffer(int& width, int& height, int& channels,
                                                     const unsigned char* jpeg, int byteCount) {
    if (!jpeg || byteCount <= 0) return nullptr;
    TjHandle tj(tjInitDecompress());
    if (!tj.handle) return nullptr;
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(tj.handle, jpeg, static_cast<unsigned long>(byteCount), &w, &h, &subsampling,
                            &colourspace) != 0)
        return nullptr;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxJpegPixels) return nullptr;
    auto pixels = std::make_unique<unsigned char[]>(static_cast<size_t>(w) * h * 3);
    // A warning (a truncated file among them) is a failure: half a picture is not a picture.
    if (tjDecompress2(tj.handle, jpeg, static_cast<unsigned long>(byteCount), pixels.get(), w, w * 3, h, TJPF_RGB,
                      TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING) != 0)
        return nullptr;
    width = w;
    height = h;
    channels = 3;
    return pixels;
}

int JpegEncodeToFile(const unsigned char* pixels, int width, int height, int channels, const std::string& fileName,
                     int quality) {
    TjBuffer jpeg;
    if (fileName.empty() || !Compress(pixels, width, height, channels, quality, jpeg)) return 0;
    return kt::WriteWholeFile(fileName, std::string_view(reinterpret_cast<const char*>(jpeg.data), jpeg.size)) ? 1 : 0;
}
