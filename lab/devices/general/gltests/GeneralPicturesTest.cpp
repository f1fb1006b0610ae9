// The generated pictures of the general lab's supply chain, drawn offscreen: the switching devices
// look different on and off, and every picture is written into two sheets for a look.
#include "lab/devices/tests/PictureSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace device_pictures;

TEST(GeneralPictures, SwitchesAndBreakersShowTheirPosition) {
    std::vector<std::string> folders = Folders({"Breaker", "Switch"});
    folders.push_back("Button/SwitchKey");
    ASSERT_EQ(folders.size(), 64u);
    CGLTestView view(200, 200);
    ASSERT_TRUE(view.Ready());
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        CEDevice picture;
        ASSERT_TRUE(Load(picture, folder)) << picture.GetLoadError();
        ASSERT_EQ(picture.GetFrameCount(), 2);
        EXPECT_GT(FrameDifference(view, picture, 1, 2), 60);
    }
}

TEST(GeneralPictures, SheetsOfTheGeneratedDevices) {
    Sheet(Folders({"Breaker"}), 900, "general_breakers.png");
    std::vector<std::string> others = Folders({"Switch", "Transformer", "Power"});
    for (const char* f : {"Button/SwitchKey", "IO/RS232", "Sensor/ZSSY1468"}) others.push_back(f);
    Sheet(others, 900, "general_devices.png");
}

}  // namespace
