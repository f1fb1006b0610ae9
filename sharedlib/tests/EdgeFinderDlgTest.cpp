/*
 * Runs the edge finder dialog through GetEdgeFinder and checks how the index passed in selects the
 * list entry, the picture and the description, and when a new choice is written back. Unit and
 * language are global settings, so they are set before the dialog opens. A separate test builds
 * folder trees in a temporary directory to pin down which data folder the pictures are taken from.
 */
#include "ModalDriver.h"
#include "TestSupport.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/DialogExports.h"
#include "sharedlib/dialogs/EdgeFinderDlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QTest>

#include <filesystem>

using lumotest::TempDir;
namespace fs = std::filesystem;

namespace {

class EdgeFinderDlgTest : public lumotest::InstalledTextsTest {
protected:
    // The index goes in as the preset and comes out as the choice, so a test can pass the same
    // variable through several dialogs in turn.
    int Run(int& index, std::function<void(CEdgeFinderDlg&)> act) {
        return lumotest::WhenModal<CEdgeFinderDlg>(act, [&] { return GetEdgeFinder(&index); });
    }
    // Drops the folder, which depends on where the installation lies.
    static std::string Name(const std::string& path) { return fs::path(path).filename().string(); }
};

TEST_F(EdgeFinderDlgTest, IndexPicksEntryPictureAndText) {
    // A null selected means that no row may be selected for that index.
    struct Case {
        int index;
        int unit;
        const char* selected;
        const char* picture;
        const char* description;
    };
    // Indices 7 and -1 lie outside the four entries. They select nothing but still show the
    // finder4 picture, together with the eccentric finder's text. Unit 1 changes both the
    // precision and the picture name, from finder4.gif to finder4_in.gif.
    const Case cases[] = {
        {2, 0, "ME-610", "finder3.gif", "Eccentricity Edge Finder\n Precision: 0.005mm\n\n Type:"},
        {0, 0, "ME-1020", "finder1.gif", "Eccentricity Edge Finder\n Precision: 0.005mm\n\n Type:"},
        {3, 1, "Optical edge finder", "finder4_in.gif", "Optical Edge Finder\n Precision: 0.0002in\n\n Type:"},
        {7, 0, nullptr, "finder4.gif", "Eccentricity Edge Finder\n Precision: 0.005mm\n\n Type:"},
        {-1, 1, nullptr, "finder4_in.gif", "Eccentricity Edge Finder\n Precision: 0.0002in\n\n Type:"},
    };
    for (const Case& c : cases) {
        SetLUMODllUnit(c.unit);
        int index = c.index;
        int result = Run(index, [&](CEdgeFinderDlg& dialog) {
            QList<QListWidgetItem*> selected = dialog.List()->selectedItems();
            if (c.selected) {
                ASSERT_EQ(selected.size(), 1) << c.index;
                EXPECT_EQ(selected[0]->text(), c.selected);
            } else {
                EXPECT_TRUE(selected.isEmpty()) << c.index;
            }
            EXPECT_EQ(Name(dialog.ShownPicture()), c.picture);
            EXPECT_TRUE(fs::exists(dialog.ShownPicture())) << dialog.ShownPicture();
            EXPECT_EQ(dialog.Description(), c.description);
            // An existing file is not enough; it must also decode as an image.
            EXPECT_FALSE(QImage(QString::fromStdString(dialog.ShownPicture())).isNull());
            dialog.accept();
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(index, c.index);  // OK without a click hands the same index back
    }
}

TEST_F(EdgeFinderDlgTest, ChoiceComesBackOnlyOnOk) {
    int index = 2;
    EXPECT_EQ(Run(index, [](CEdgeFinderDlg& dialog) {
        EXPECT_EQ(dialog.List()->item(0)->text(), "ME-1020");
        EXPECT_EQ(dialog.List()->item(3)->text(), "Optical edge finder");
        // Changing the row is sufficient to update the picture and the text, without a separate
        // click.
        dialog.List()->setCurrentRow(3);
        EXPECT_EQ(Name(dialog.ShownPicture()), "finder4.gif");
        EXPECT_EQ(dialog.Description(), "Optical Edge Finder\n Precision: 0.005mm\n\n Type:");
        dialog.reject();
    }), 0);
    // Row 3 was showing when the dialog was cancelled, but the caller keeps 2.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Run(index, [](CEdgeFinderDlg& dialog) {
        dialog.List()->setCurrentRow(1);
        const std::string shown = dialog.ShownPicture();
        dialog.OnSelchangeList();  // the same entry again: nothing reloads
        EXPECT_EQ(dialog.ShownPicture(), shown);
        // The key is sent to the list, which has to pass it on so that the dialog closes as if
        // cancelled.
        QTest::keyClick(dialog.List(), Qt::Key_Escape);
    }), 0);
    EXPECT_EQ(Run(index, [](CEdgeFinderDlg& dialog) {
        dialog.List()->setCurrentRow(0);
        dialog.accept();
    }), 1);
    EXPECT_EQ(index, 0);
}

TEST(EdgeFinderFolder, GrandparentsCommonFolderWins) {
    TempDir root;
    fs::create_directories(root.Path() / "a/b/bin");
    const std::string program = (root.Path() / "a/b/bin").string();
    // An empty string stands for no folder found: neither a/b nor a has a common folder at this
    // point.
    EXPECT_EQ(CEdgeFinderDlg::FindPictureFolder(program), "");
    fs::create_directories(root.Path() / "a/b/common/tools/mill/edge_finder");
    // The result is the common folder itself, not the edge_finder folder inside it.
    EXPECT_EQ(CEdgeFinderDlg::FindPictureFolder(program), (root.Path() / "a/b/common").string());
    fs::create_directories(root.Path() / "a/common");  // not a data folder: no pictures
    EXPECT_EQ(CEdgeFinderDlg::FindPictureFolder(program), (root.Path() / "a/b/common").string());
    fs::create_directories(root.Path() / "a/common/tools/mill/edge_finder");
    // For a program in a/b/bin, a/common now wins over the nearer a/b/common. Before its
    // edge_finder folder existed it was passed over.
    EXPECT_EQ(CEdgeFinderDlg::FindPictureFolder(program), (root.Path() / "a/common").string());
}

TEST_F(EdgeFinderDlgTest, ScreensInBothLanguages) {
    for (int language : {0, 1}) {
        SetLUMODllLanguage(language);
        int index = 2;
        Run(index, [&](CEdgeFinderDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), language ? "Select Edge Finder" : QString::fromUtf8("寻边器选择"));
            EXPECT_EQ(dialog.List()->count(), 4);
            lumotest::SaveShot(dialog, language ? "lumo_edgefinder_en" : "lumo_edgefinder_cn");
            dialog.reject();
        });
    }
}

}  // namespace
