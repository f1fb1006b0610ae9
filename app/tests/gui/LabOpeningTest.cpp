// The welcome page's electrics items open the lab frame with its view drawn and the exercise bar
// of the chosen controller.
#include "app/frame/FrameWorkspace.h"
#include "app/frame/gui/MainFrame.h"
#include "app/startup/gui/LabWorkspace.h"
#include "app/tests/ShippedData.h"
#include "app/welcome/gui/WelcomeButton.h"
#include "app/welcome/gui/WelcomePage.h"
#include "app/welcome/gui/WelcomeView.h"
#include "common/AppGlobals.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "ui/AutoHideWnd.h"
#include "ui/TrueColorToolBar.h"
#include "state/DataFolder.h"
#include "state/StateParams.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTextBrowser>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The frame's commands go to the lab first, as in the program.
struct LabCommands : IFrameWorkspace {
    bool OnCommand(int id) override { return RouteLabCommand(id); }
};

// The main frame with its lab frame and view and the welcome page over it, on a copy of the
// installation.
class LabOpening : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-lab-opening-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_userFolders = std::make_unique<PrivateUserFolders>(m_root);
        m_bin = m_root + "/KTMAC/bin";
        const std::string common = m_root + "/KTMAC/common";
        fs::create_directories(m_bin);
        for (const char* folder : {"image", "pic", "res", "Model", "Component", "lab"})
            fs::copy(fs::path(KT_DIST_DIR) / "bin" / folder, fs::path(m_bin) / folder, fs::copy_options::recursive);
        CopyShippedCommon(common);
        SetAppDirectory(m_bin);
        SetDataDirectory(common);
        m_previous = kt::SetMessageBoxSink(&boxes);
        // The device families the program registers at start, for the exercise templates.
        ASSERT_TRUE(RegisterGeneralLabDevices());
        ASSERT_TRUE(RegisterContactLabDevices());
        ASSERT_TRUE(RegisterLoadLabDevices());
        ASSERT_TRUE(RegisterSystemLabDevices());
        ASSERT_TRUE(RegisterAxisLabDevices());
        ASSERT_TRUE(RegisterConverterLabDevices());
        InstallLabWorkspace();
        SetFrameWorkspace(&m_commands);
        // The controller state writes its message log into the program folder when it goes.
        m_state = std::make_unique<CStateParams>();
        g_pStateParams = m_state.get();
        frame = std::make_unique<CMainFrame>();
        ASSERT_EQ(frame->OnCreate(false), 0);
        lab = new CEDeviceFrame;
        view = new CEDeviceView;
        lab->setWidget(view);
        frame->AddDocumentFrame(lab, CEDeviceFrame::kMenuResource);
        lab->hide();
        frame->resize(1200, 800);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        CreateWelcomePage(frame.get());
        ASSERT_TRUE(ShowWelcomePage());
        page = GetWelcomeView();
        ASSERT_TRUE(page && !page->SubItemButtons().empty());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    }
    void TearDown() override {
        DestroyWelcomePage();
        frame.reset();
        g_pStateParams = nullptr;
        m_state.reset();
        SetWelcomeWorkspace(nullptr);
        SetFrameWorkspace(nullptr);
        kt::SetMessageBoxSink(m_previous);
        SetAppDirectory("");
        SetDataDirectory("");
        m_userFolders.reset();
        fs::remove_all(m_root);
    }

    // Clicks sub-item m of the open (electrics) item and waits for the lab frame to come forward.
    void ChooseSubItem(size_t m) {
        ASSERT_LT(m, page->SubItemButtons().size());
        QTest::mouseClick(page->SubItemButtons()[m], Qt::LeftButton);
        // Under load the window system may take a while to activate and draw the frame; the
        // callers check what came forward.
        (void)QTest::qWaitFor([&] {
            return lab->isVisible() && lab->mdiArea()->activeSubWindow() == lab && view->FramesDrawn() > 0;
        }, 5000);
    }

    kt::RecordingMessageBoxSink boxes;
    std::unique_ptr<CMainFrame> frame;
    CEDeviceFrame* lab = nullptr;
    CEDeviceView* view = nullptr;
    CWelcomeView* page = nullptr;
    std::string m_root, m_bin;
    std::unique_ptr<PrivateUserFolders> m_userFolders;

private:
    kt::MessageBoxSink* m_previous = nullptr;
    LabCommands m_commands;
    std::unique_ptr<CStateParams> m_state;
};

TEST_F(LabOpening, GeneralWiringShowsTheLabFrameWithItsViewDrawn) {
    ChooseSubItem(0);  // electrics, general wiring
    EXPECT_TRUE(lab->isVisible());
    EXPECT_TRUE(lab->isMaximized());
    EXPECT_EQ(lab->mdiArea()->activeSubWindow(), lab);
    EXPECT_FALSE(page->IsCoveringScreen());
    EXPECT_GT(view->FramesDrawn(), 0);
    EXPECT_EQ(frame->windowTitle().toStdString(), "KTCNC Lab");
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown().front().text;
}

// The FANUC 0i Mate MD and TD items open the lab of their controller kind with the FANUC
// exercise bar, whose buttons then take that controller's templates and pages.
TEST_F(LabOpening, FanucMateMdAndTdItemsOpenTheirLabKinds) {
    const struct {
        size_t subItem;
        int labKind, exerciseBar, lightsCommand;
        const char* folder;
        const char* otherFolder;
    } cases[] = {
        {3, 7, 4, 4664, "fanuc0iMD", "fanuc0iMC"},
        {5, 5, 5, 4774, "fanuc0iTD", "fanuc0iTC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        g_LabControllerKind = 0;
        ASSERT_TRUE(page->IsCoveringScreen() || ShowWelcomePage());
        ChooseSubItem(c.subItem);
        ASSERT_TRUE(lab->isVisible());
        EXPECT_EQ(g_LabControllerKind.load(), c.labKind);
        EXPECT_TRUE(view->GetModel().GetElements().empty()) << "the item starts a new lab";
        for (int bar : {3, 4, 5, 6, 7})
            EXPECT_EQ(frame->ToolBar(bar)->isVisibleTo(frame.get()), bar == c.exerciseBar) << bar;

        QAction* lights = frame->ToolBar(c.exerciseBar)->ActionFor(c.lightsCommand);
        ASSERT_TRUE(lights);
        lights->trigger();
        QApplication::processEvents();
        EXPECT_EQ(lab->GetCurrentExercise() % 100, 5);
        // The controller's own template and page where they are shipped, never the sibling's;
        // one not shipped leaves the new lab empty.
        const std::string templatePath = kt::JoinPath(m_bin, "lab/exp/template", c.folder,
                                                      c.labKind == 7 ? "qrfncMDLight.ltl" : "qrfncTDLights.ltl");
        EXPECT_EQ(view->GetModel().GetElements().empty(), !fs::exists(templatePath)) << templatePath;
        const std::string guide = frame->SidePane()->Browser()->source().toLocalFile().toStdString();
        const bool pageShipped = fs::exists(kt::JoinPath(m_bin, "lab/exp/English", c.folder, "Lights.htm"));
        EXPECT_EQ(guide.find(std::string("/") + c.folder + "/Lights.htm") != std::string::npos, pageShipped) << guide;
        EXPECT_EQ(guide.find(std::string("/") + c.otherFolder + "/"), std::string::npos) << guide;
        for (const auto& box : boxes.Shown()) ADD_FAILURE() << "box [" << box.caption << "] [" << box.text << "] " << box.type;
    }
}

}  // namespace
