#include "common/Jpeg.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<unsigned char> Gradient(int w, int h, int channels) {
    std::vector<unsigned char> px(size_t(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(size_t(y) * w + x) * channels];
            p[0] = static_cast<unsigned char>(x * 255 / w);
            p[1] = static_cast<unsigned char>(y * 255 / h);
            p[2] = 128;
            if (channels == 4) p[3] = 255;
        }
    return px;
}

// Mean absolute difference of the first three channels.
double Difference(const std::vector<unsigned char>& in, int inChannels, const unsigned char* out, int pixels) {
    double sum = 0;
    for (int i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) sum += std::abs(int(in[size_t(i) * inChannels + c]) - int(out[size_t(i) * 3 + c]));
    return sum / (pixels * 3.0);
}

TEST(JpegTest, RoundTripsThreeAndFourChannels) {
    for (int channels : {3, 4}) {
        auto px = Gradient(64, 48, channels);
        int size = -1;
        auto jpeg = JpegEncodeToBuffer(px.data(), 64, 48, channels, size, 90);
        ASSERT_TRUE(jpeg) << channels;
        ASSERT_GT(size, 0);
        EXPECT_LT(size, 64 * 48 * channels);
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        int w = 0, h = 0, c = 0;
        auto back = JpegDecodeFromBuffer(w, h, c, jpeg.get(), size);
        ASSERT_TRUE(back);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 48);
        EXPECT_EQ(c, 3);
        EXPECT_LT(Difference(px, channels, back.get(), 64 * 48), 4.0);
    }
}

TEST(JpegTest, RefusesResultLargerThanRawImageAndBadArguments) {
    std::vector<unsigned char> noise(4 * 4 * 3);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>((i * 7919u) ^ (i * 31u));
    int size = -7;
    EXPECT_FALSE(JpegEncodeToBuffer(noise.data(), 4, 4, 3, size, 100));
    EXPECT_FALSE(JpegEncodeToBuffer(noise.data(), 4, 4, 2, size, 100));
    EXPECT_FALSE(JpegEncodeToBuffer(noise.data(), 0, 4, 3, size, 100));
    EXPECT_FALSE(JpegEncodeToBuffer(nullptr, 4, 4, 3, size, 100));
    EXPECT_FALSE(JpegEncodeToBuffer(noise.data(), 100000, 100000, 3, size, 100));
    EXPECT_EQ(size, -7);
}

TEST(JpegTest, RefusesDamagedTruncatedAndHugeData) {
    auto px = Gradient(64, 64, 3);
    int size = 0;
    auto jpeg = JpegEncodeToBuffer(px.data(), 64, 64, 3, size, 80);
    ASSERT_TRUE(jpeg);
    std::vector<unsigned char> data(jpeg.get(), jpeg.get() + size);
    int w = -1, h = -1, c = -1;
    EXPECT_FALSE(JpegDecodeFromBuffer(w, h, c, data.data(), size / 2));  // truncated
    EXPECT_FALSE(JpegDecodeFromBuffer(w, h, c, data.data(), 10));
    const unsigned char junk[] = "not a jpeg at all";
    EXPECT_FALSE(JpegDecodeFromBuffer(w, h, c, junk, sizeof junk));
    EXPECT_FALSE(JpegDecodeFromBuffer(w, h, c, nullptr, 100));

    // The frame header claims 60000 x 60000 pixels.
    std::vector<unsigned char> huge = data;
    bool patched = false;
    for (size_t i = 0; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 0xEA, huge[i + 6] = 0x60, huge[i + 7] = 0xEA, huge[i + 8] = 0x60;
            patched = true;
            break;
        }
    }
    ASSERT_TRUE(patched);
    EXPECT_FALSE(JpegDecodeFromBuffer(w, h, c, huge.data(), int(huge.size())));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(c, -1);
}

TEST(JpegTest, EncodesToFile) {
    TestFolder folder;
    auto px = Gradient(32, 32, 3);
    ASSERT_EQ(JpegEncodeToFile(px.data(), 32, 32, 3, folder.File("shot.jpg"), 75), 1);
    std::string data = folder.Read("shot.jpg");
    int w = 0, h = 0, c = 0;
    auto back = JpegDecodeFromBuffer(w, h, c, reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    ASSERT_TRUE(back);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(JpegEncodeToFile(px.data(), 32, 32, 3, folder.File("missing/folder/shot.jpg"), 75), 0);
    EXPECT_EQ(JpegEncodeToFile(px.data(), 32, 32, 5, folder.File("bad.jpg"), 75), 0);
}

}  // namespace
