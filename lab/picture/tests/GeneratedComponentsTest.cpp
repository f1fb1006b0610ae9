// The component folders the build writes into the installation tree.
#include "lab/core/LibElem.h"
#include "lab/picture/EDevice.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string kRoot = std::string(KT_DIST_DIR) + "/bin/Component/";

TEST(GeneratedComponents, EveryFolderLoadsWithItsTerminalsInsideThePicture) {
    int folders = 0;
    // Each infor2D.txt marks one component folder, at whatever depth. The iterator throws when the
    // root does not exist, so the build must have written the tree first.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot)) {
        if (entry.path().filename() != "infor2D.txt") continue;
        const std::string folder = entry.path().parent_path().string();
        SCOPED_TRACE(folder);
        ++folders;
        CEDevice picture;
        picture.SetSource(entry.path().parent_path().filename().string(), 0, 0, folder);
        picture.Set2D();
        ASSERT_EQ(picture.LoadPicture(), 1) << picture.GetLoadError();
        for (int n = 1; n <= picture.GetFrameCount(); ++n) {
            double min[3], max[3];
            ASSERT_TRUE(picture.GetFrameExtent(n, min, max));
        }
        // Declared after `picture`, so it is destroyed first and its pointer to the picture stays
        // valid throughout.
        CLibElem elem;
        elem.SetPicture(&picture);
        std::string error;
        ASSERT_TRUE(elem.LoadLinkSockets(folder, &error)) << error;
        // The multimeter's probe tip and the cables' plugs go onto terminals but have none of their own.
        if (entry.path().parent_path().filename() == "MULTIMETER_PROBE" ||
            entry.path().parent_path().parent_path().filename() == "Cable") {
            // The socket file still has to load without error here; only the count is 0.
            EXPECT_EQ(elem.GetSocketCount(), 0);
            continue;
        }
        ASSERT_GT(elem.GetSocketCount(), 0);
        double box[4];
        picture.GetBoundingRect(box);
        for (int i = 0; i < elem.GetSocketCount(); ++i) {
            const double* p = elem.GetSocket(i)->GetPositionPtr();
            // Strict on all four sides: a terminal exactly on the edge of the box fails.
            EXPECT_TRUE(p[0] > box[0] && p[0] < box[2] && p[1] > box[1] && p[1] < box[3]) << elem.GetSocket(i)->GetName();
        }
    }
    // Guards against a nearly empty tree, where the loop would check little or nothing and still
    // pass.
    EXPECT_GE(folders, 5);
}

TEST(GeneratedComponents, DisplayStatesOfTheShippedDevices) {
    const struct {
        const char* folder;
        int frames;
    } cases[] = {
        {"Contactor/CJX2_9_F4", 2}, {"Button/LAY_Green", 2}, {"Light/B22", 2},
        {"Breaker/DZ47_63_C10", 2}, {"Junction/UK_35N", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Class 1 and item 2 differ, so the item number check would notice the two being swapped.
        // FromFolder sets the 2D flag by itself, with no Set2D call here.
        const auto picture = CEDevice::FromFolder(c.folder, 1, 2, kRoot + c.folder);
        ASSERT_TRUE(picture->IsLoaded()) << picture->GetLoadError();
        EXPECT_TRUE(picture->Is2D());
        EXPECT_EQ(picture->GetItemNumber(), 2);
        EXPECT_EQ(picture->GetFrameCount(), c.frames);
    }
}

}  // namespace
