// The generated pictures of the axis devices, drawn offscreen: every frame of a sensor or motor
// looks different from its first, and the pictures are written into a sheet for a look.
#include "lab/devices/tests/PictureSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace device_pictures;

TEST(AxisPictures, FramesShowDifferently) {
    const struct {
        const char* folder;
        int frames;
    } devices[] = {{"Sensor/LJ20C5_P", 2},     {"Sensor/BI10_30M50_P4", 2}, {"Relay/XA_350", 1},
                   {"Motor/GK6040_6", 7},      {"Motor/TSB13102B_3NHA", 7}, {"Motor/TSB13102A_3NHA", 7},
                   {"Motor/TSC06401C_2NHA", 7}, {"Drive/HSV_16_020", 1},
                   {"Drive/TSDA15B_TSB301C27H", 1}, {"Drive/TSDA30B_TSB102B27H", 1}, {"Drive/TSDA32B_TSB102A27T", 1},
                   {"Drive/TSDA32B_TSB102B27T", 1}};
    CGLTestView view(200, 200);
    ASSERT_TRUE(view.Ready());
    std::vector<std::string> folders;
    for (const auto& d : devices) {
        SCOPED_TRACE(d.folder);
        CEDevice picture;
        ASSERT_TRUE(Load(picture, d.folder)) << picture.GetLoadError();
        ASSERT_EQ(picture.GetFrameCount(), d.frames);
        for (int f = 2; f <= d.frames; ++f) EXPECT_GT(FrameDifference(view, picture, 1, f), 20) << f;
        folders.push_back(d.folder);
    }
    Sheet(folders, 900, "axis_devices.png");
}

}  // namespace
