// The generated pictures of the spindle motors taking a drive or controller command, the encoder,
// the passive drive devices and the tool magazine: the animated frames differ from the first, and
// the pictures go into sheets for a look.
#include "lab/devices/tests/PictureSheet.h"

#include <gtest/gtest.h>

namespace {

using namespace device_pictures;

TEST(DriveDevicePictures, FramesShowDifferently) {
    ExpectFramesDiffer({{"Motor/YVP112M_2_S", 7}, {"Motor/YVP112M_2_Y", 7}, {"Motor/1TL0001_0DB32_1FA4_Z_W08_P75", 7},
                        {"Motor/Y90S_6_S", 7}, {"Motor/YVP132S1_2_Y", 7}, {"Motor/GM7103_4SB61_S", 7},
                        {"Machine/Magazine_Mill", 2}});
}

TEST(DriveDevicePictures, SheetsOfTheDevices) {
    Sheet({"Motor/YVP112M_2_S", "Motor/1TL0001_0DB32_1FA4_Z_W08_P75", "Motor/GM7103_4SB61_Y", "Machine/Magazine_Mill"}, 800,
          "drive_motors.png");
    Sheet({"Sensor/ERN1381", "Drive/WZM_3F075M", "Drive/WZM_3H110MS", "Motor/J10BYG3501", "Motor/GYG152_T2E",
           "Motor/IDS6_50", "Machine/LDB4_0630", "Machine/LDB4_6140"},
          800, "drive_passives.png");
}

}  // namespace
