// The generated pictures of the controller units, drawn offscreen into a sheet for a look.
#include "lab/devices/tests/PictureSheet.h"

#include <gtest/gtest.h>

namespace {

using namespace device_pictures;

TEST(SystemPictures, SheetOfTheUnits) {
    const std::vector<std::string> folders = Folders({"System"});
    ASSERT_EQ(folders.size(), 2u);
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        CEDevice picture;
        ASSERT_TRUE(Load(picture, folder)) << picture.GetLoadError();
    }
    Sheet(folders, 900, "system_units.png");
}

}  // namespace
