// The generated pictures of the loads, drawn offscreen: every frame of an animated or switching
// device looks different from its first, and every picture is written into sheets for a look.
#include "lab/devices/tests/PictureSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace device_pictures;

TEST(LoadPictures, FramesShowDifferently) {
    ExpectFramesDiffer({{"Light/JY37_1", 2}, {"Light/B22", 2},      {"Light/JSL_3D", 4},       {"Motor/Y355L2_2", 7},
                        {"Motor/DB_12A", 7}, {"Motor/MU1125M_41", 4}, {"Machine/AP822", 2},    {"Machine/SY_45", 2},
                        {"Machine/4V210_08", 2}, {"Sensor/LX1_11K", 2}, {"Sensor/LXZ1", 8}, {"Sensor/YBLX_JW211Z3", 2}});
}

TEST(LoadPictures, SheetsOfTheGeneratedDevices) {
    Sheet(Folders({"Light"}), 700, "loads_lights.png");
    Sheet(Folders({"Motor"}), 700, "loads_motors.png");
    std::vector<std::string> others = Folders({"Machine", "Sensor"});
    std::erase(others, "Sensor/ZSSY1468");
    others.push_back("Contactor/3TX1_31A03");
    Sheet(others, 700, "loads_machines_sensors.png");
}

}  // namespace
