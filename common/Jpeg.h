#pragma once
// JPEG encoding of raw pixel images into memory or a file, and decoding from memory (TurboJPEG).
// A pixel image is width x height x channels bytes without row padding, top row first; channels
// are 3 (R, G, B) or 4 (R, G, B and an unused fourth byte). Every failure gives null (or 0).
#include <memory>
#include <string>

// Images larger than this many pixels are refused, encoded or decoded.
constexpr long long kMaxJpegPixels = 8192LL * 8192LL;

// The JPEG data at quality 1 to 100, with size set to its byte count. Compressed data larger than
// the raw image gives null (so does a failure of the library); size changes only on success.
std::unique_ptr<unsigned char[]> JpegEncodeToBuffer(const unsigned char* pixels, int width, int height, int channels,
                                                   int& size, int quality);
// The pixels of the JPEG data, as 3 channels, with the outputs set; null for damaged or truncated
// data and for a picture that claims more than kMaxJpegPixels (the outputs are then untouched).
std::unique_ptr<unsigned char[]> JpegDecodeFromBuffer(int& width, int& height, int& channels,
                                                     const unsigned char* jpeg, int byteCount);
// 1 when the file was written (replacing an older one only when the whole file is ready), else 0.
int JpegEncodeToFile(const unsigned char* pixels, int width, int height, int channels, const std::string& fileName,
                     int quality);
