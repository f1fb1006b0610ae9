// The generated pictures of the converters and their motors, drawn offscreen: every frame looks
// different from the first, and the pictures go into a sheet for a look.
#include "lab/devices/tests/PictureSheet.h"

#include <gtest/gtest.h>

namespace {

using namespace device_pictures;

TEST(ConverterPictures, FramesShowDifferently) {
    ExpectFramesDiffer({{"Converter/Mitsubishi_D700", 2}, {"Motor/Y80M1_2_S", 7}, {"Motor/Y80M1_2_Y", 7}, {"Converter/7200MA", 2},
                        {"Converter/Mitsubishi_S500", 2}, {"Converter/LG_iS5", 2}, {"Converter/7200CX", 2},
                        {"Converter/VEICH", 2}, {"Converter/Omron3G3JZA2007", 2}, {"Converter/SINAMICS_V10", 2}});
}

TEST(ConverterPictures, SheetOfTheConverters) {
    Sheet({"Converter/Mitsubishi_D700", "Motor/Y80M1_2_S", "Motor/Y80M1_2_Y"}, 700, "converters.png");
    Sheet({"Converter/7200MA", "Converter/Mitsubishi_S500", "Converter/LG_iS5", "Converter/7200CX", "Converter/VEICH",
           "Converter/Omron3G3JZA2007", "Converter/SINAMICS_V10"}, 900,
          "cabinet_converters.png");
}

}  // namespace
