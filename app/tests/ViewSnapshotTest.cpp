// The machining view's snapshot files: JPEG or BMP by the name's extension, nothing for another
// name or a place that cannot be written.
#include "app/documents/ViewSnapshot.h"
#include "common/Jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

unsigned Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

class ViewSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-snap-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // 6 x 2: the top row red, the bottom row blue, the last top pixel green.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 6; ++x) {
                unsigned char px[3] = {static_cast<unsigned char>(y == 0 ? 255 : 0), 0,
                                       static_cast<unsigned char>(y == 1 ? 255 : 0)};
                if (y == 0 && x == 5) px[0] = 0, px[1] = 255;
                rgb.insert(rgb.end(), px, px + 3);
            }
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::vector<unsigned char> rgb;
};

}  // namespace

TEST_F(ViewSnapshotTest, TheExtensionChoosesTheKindInAnyCase) {
    struct Case {
        const char* name;
        int kind;
    } cases[] = {{"a.jpg", 1}, {"a.JPG", 1}, {"a.jpeg", 1}, {"a.bmp", 2}, {"a.Bmp", 2},
                 {"a.png", 0}, {"a", 0},     {"dir.jpg/a", 0}, {"a.bmp.txt", 0}};
    for (const Case& c : cases) EXPECT_EQ(SnapshotKind(c.name), c.kind) << c.name;
}

TEST_F(ViewSnapshotTest, BmpHoldsThePictureBottomUpInBlueGreenRedRowsOfFourBytes) {
    const fs::path file = dir / "view.BMP";
    ASSERT_EQ(SaveViewSnapshot(file.string(), rgb.data(), 6, 2), 1);
    const std::vector<unsigned char> b = Read(file);
    const size_t row = 20;  // 6 * 3 padded to 4
    ASSERT_EQ(b.size(), 54 + row * 2);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le(b, 2, 4), b.size());
    EXPECT_EQ(Le(b, 18, 4), 6u);
    EXPECT_EQ(Le(b, 22, 4), 2u);
    EXPECT_EQ(Le(b, 28, 2), 24u);
    // First stored row is the bottom (blue) one.
    EXPECT_EQ(b[54], 255);
    EXPECT_EQ(b[56], 0);
    // The top row's last pixel is green, in blue-green-red order.
    const size_t last = 54 + row + 5 * 3;
    EXPECT_EQ(b[last], 0);
    EXPECT_EQ(b[last + 1], 255);
    EXPECT_EQ(b[last + 2], 0);
}

TEST_F(ViewSnapshotTest, JpegDecodesToThePicture) {
    const fs::path file = dir / "view.jpg";
    ASSERT_EQ(SaveViewSnapshot(file.string(), rgb.data(), 6, 2), 1);
    const std::vector<unsigned char> b = Read(file);
    int w = 0, h = 0, channels = 0;
    auto pixels = JpegDecodeFromBuffer(w, h, channels, b.data(), int(b.size()));
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 2);
}

TEST_F(ViewSnapshotTest, NothingIsWrittenForAnotherKindAnEmptyPictureOrAPlaceThatCannotBeWritten) {
    std::ofstream(dir / "old.bmp") << "old";
    struct Case {
        fs::path file;
        int width;
    } cases[] = {{dir / "view.png", 6}, {dir / "view", 6}, {dir / "empty.bmp", 0}, {dir / "no" / "such" / "view.bmp", 6},
                 {dir / "no" / "such" / "view.jpg", 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(SaveViewSnapshot(c.file.string(), rgb.data(), c.width, 2), 0) << c.file;
        EXPECT_FALSE(fs::exists(c.file)) << c.file;
    }
    // A folder in place of the file: refused, the folder and its neighbours kept.
    fs::create_directories(dir / "taken.bmp");
    EXPECT_EQ(SaveViewSnapshot((dir / "taken.bmp").string(), rgb.data(), 6, 2), 0);
    EXPECT_TRUE(fs::is_directory(dir / "taken.bmp"));
    EXPECT_EQ(Read(dir / "old.bmp").size(), 3u);
}
