// The welcome page's general-wiring item opens the lab frame with its view, drawn.
#include "app/frame/gui/MainFrame.h"
#include "app/startup/gui/LabWorkspace.h"
#include "app/tests/ShippedData.h"
#include "app/welcome/gui/WelcomeButton.h"
#include "app/welcome/gui/WelcomePage.h"
#include "app/welcome/gui/WelcomeView.h"
#include "common/AppGlobals.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "platform/MessageBox.h"
#include "state/DataFolder.h"
#include "state/StateParams.h"

#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

TEST(LabOpening, GeneralWiringShowsTheLabFrameWithItsViewDrawn) {
    char pattern[] = "/tmp/kt-lab-opening-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern, bin = root + "/KTMAC/bin", common = root + "/KTMAC/common";
    fs::create_directories(bin);
    for (const char* folder : {"image", "pic", "res", "Model", "Component"})
        fs::copy(fs::path(KT_DIST_DIR) / "bin" / folder, fs::path(bin) / folder, fs::copy_options::recursive);
    CopyShippedCommon(common);
    SetAppDirectory(bin);
    SetDataDirectory(common);
    kt::RecordingMessageBoxSink boxes;
    kt::MessageBoxSink* previous = kt::SetMessageBoxSink(&boxes);
    InstallLabWorkspace();
    {
        // The controller state writes its message log into the program folder when it goes.
        CStateParams state;
        g_pStateParams = &state;
        CMainFrame frame;
        ASSERT_EQ(frame.OnCreate(false), 0);
        auto* lab = new CEDeviceFrame;
        auto* view = new CEDeviceView;
        lab->setWidget(view);
        frame.AddDocumentFrame(lab, CEDeviceFrame::kMenuResource);
        lab->hide();
        frame.resize(1200, 800);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        CreateWelcomePage(&frame);
        ASSERT_TRUE(ShowWelcomePage());
        CWelcomeView* page = GetWelcomeView();
        ASSERT_TRUE(page && !page->SubItemButtons().empty());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page));

        QTest::mouseClick(page->SubItemButtons()[0], Qt::LeftButton);  // electrics, general wiring
        // Under load the window system may take a while to activate and draw the frame.
        QTest::qWaitFor([&] {
            return lab->isVisible() && lab->mdiArea()->activeSubWindow() == lab && view->FramesDrawn() > 0;
        }, 5000);
        EXPECT_TRUE(lab->isVisible());
        EXPECT_TRUE(lab->isMaximized());
        EXPECT_EQ(lab->mdiArea()->activeSubWindow(), lab);
        EXPECT_FALSE(page->IsCoveringScreen());
        EXPECT_GT(view->FramesDrawn(), 0);
        EXPECT_EQ(frame.windowTitle().toStdString(), "KTCNC Lab");
        EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
        DestroyWelcomePage();
        g_pStateParams = nullptr;
    }
    SetWelcomeWorkspace(nullptr);
    kt::SetMessageBoxSink(previous);
    SetAppDirectory("");
    SetDataDirectory("");
    fs::remove_all(root);
}

}  // namespace
