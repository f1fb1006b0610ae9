// The generated pictures of the contact devices, drawn offscreen: the devices with two frames look
// different in each, and every picture is written into sheets for a look.
#include "lab/devices/tests/PictureSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace device_pictures;

// Both tests use the PictureSheet helpers: this one loads each folder's picture, requires exactly
// two frames and compares them in a single shared view, while the other sorts the folders into
// three sheet files and states no expectation of its own. A failed ASSERT ends the whole loop,
// whereas too small a frame difference is reported and the next folder still runs.
TEST(ContactPictures, PulledInPressedAndTimedOutShowDifferently) {
    const char* const folders[] = {"Contactor/CJX2_9_F4", "Contactor/CJX2_9_F4_22", "Button/LAY_Green", "Button/LAY_Red",
                                   "Button/AH165_SF",     "Button/LJ001_1",         "Relay/JS7_1A",     "Relay/JS7_2A"};
    CGLTestView view(200, 200);
    ASSERT_TRUE(view.Ready());
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        CEDevice picture;
        ASSERT_TRUE(Load(picture, folder)) << picture.GetLoadError();
        ASSERT_EQ(picture.GetFrameCount(), 2);
        EXPECT_GT(FrameDifference(view, picture, 1, 2), 40);
    }
}

TEST(ContactPictures, SheetsOfTheGeneratedDevices) {
    std::vector<std::string> contactors = Folders({"Contactor"});
    std::erase(contactors, "Contactor/3TX1_31A03");
    // Its folder lies under Relay but it is shown with the contactors, so it is erased from the
    // relay list below and not drawn twice.
    contactors.push_back("Relay/SC_N3");
    Sheet(contactors, 700, "contacts_contactors.png");
    std::vector<std::string> relays = Folders({"Relay"});
    std::erase(relays, "Relay/SC_N3");
    Sheet(relays, 700, "contacts_relays.png");
    std::vector<std::string> others = {"Button/LAY_Green", "Button/LAY_Red", "Button/AH165_SF", "Button/LJ001_1"};
    for (const std::string& f : Folders({"Junction", "Converter"})) others.push_back(f);
    Sheet(others, 700, "contacts_buttons_blocks.png");
}

}  // namespace
