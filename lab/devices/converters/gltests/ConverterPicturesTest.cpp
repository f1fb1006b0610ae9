// The generated pictures of the converters and their motors, drawn offscreen: every frame looks
// different from the first, and the pictures go into a sheet for a look.
#include "lab/devices/tests/PictureSheet.h"

#include <gtest/gtest.h>

namespace {

using namespace device_pictures;

TEST(ConverterPictures, FramesShowDifferently) {
    ExpectFramesDiffer({{"Converter/Mitsubishi_D700", 2}, {"Motor/Y80M1_2_S", 7}, {"Motor/Y80M1_2_Y", 7}});
}

TEST(ConverterPictures, SheetOfTheConverters) {
    Sheet({"Converter/Mitsubishi_D700", "Motor/Y80M1_2_S", "Motor/Y80M1_2_Y"}, 700, "converters.png");
}

}  // namespace
