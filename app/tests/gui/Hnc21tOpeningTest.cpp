// The HNC-21T window as a student reaches it: "HNC-21T" in the main window's controller list
// opens the front, switched on, in the document area; another controller hides it again.
#include "app/ProgramWindows.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/gui/MainFrame.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "app/tests/ShippedData.h"
#include "common/AppGlobals.h"
#include "controllers/hnc21t/HNC21Sys.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "lab/model/LabControllerWindow.h"
#include "platform/MessageBox.h"
#include "state/DataFolder.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/ColorStaticST.h"
#include "ui/SimpleClockCtrl.h"
#include "ui/StatusCombo.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Overrides nothing, so whatever the frame asks of its workspace gets the interface's default
// answer.
struct NoWorkspace : IFrameWorkspace {};

// Each test gets its own installation under a temporary folder. SetUp points process-wide settings
// (directories, workspace, message box sink, controller state) at this fixture's members, and
// TearDown must undo that before the members are destroyed.
class Hnc21tOpening : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kt-hnc-opening-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_userFolders = std::make_unique<PrivateUserFolders>(m_root);
        for (const char* folder : {"image", "pic", "res", "Model"})
            fs::copy(fs::path(KT_DIST_DIR) / "bin" / folder, fs::path(m_root) / folder, fs::copy_options::recursive);
        SetAppDirectory(m_root);
        CopyShippedCommon(fs::path(m_root) / "common");
        SetDataDirectory(m_root + "/common");
        SetFrameWorkspace(&m_workspace);
        m_previousSink = kt::SetMessageBoxSink(&m_boxes);
        m_saved = g_pStateParams;
        g_pStateParams = &m_state;
        // Made once the common state is in place; TearDown releases it before the earlier common
        // state is put back.
        m_hnc = std::make_unique<CStateParams_HNC21T>();
    }
    void TearDown() override {
        // The window is a child of the frame's MDI client, so it goes before the frame, which
        // would otherwise destroy it as its parent. Deleting null does nothing, so a test that
        // stopped before the window opened passes here too.
        delete CHNC21Sys::Instance();
        CLabControllerWindow::SetFactory(CLabControllerWindow::kHnc21T, nullptr);
        CMainFrame::SetControllerOpener(nullptr);
        m_frame.reset();
        m_hnc.reset();
        g_pStateParams = m_saved;
        SetCurrentMachineKind(MACHINE_NONE);
        kt::SetMessageBoxSink(m_previousSink);
        SetFrameWorkspace(nullptr);
        SetAppDirectory("");
        SetDataDirectory("");
        m_userFolders.reset();
        fs::remove_all(m_root);
    }

    std::string m_root;
    std::unique_ptr<PrivateUserFolders> m_userFolders;
    // Handed out as a raw pointer, like m_boxes and m_state: the globals never own these members.
    NoWorkspace m_workspace;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previousSink = nullptr;
    CStateParams m_state;
    CStateParams* m_saved = nullptr;
    std::unique_ptr<CStateParams_HNC21T> m_hnc;
    std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace

TEST_F(Hnc21tOpening, TheControllerListOpensTheFrontSwitchedOn) {
    m_frame = std::make_unique<CMainFrame>();
    ASSERT_EQ(m_frame->OnCreate(false), 0);
    m_frame->resize(1500, 900);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    InstallControllerWindows();
    CStatusCombo* list = m_frame->ControllerCombo();
    ASSERT_NE(list, nullptr);
    // Stays -1 when no entry starts with the name, and the assertion after the loop then stops the
    // test before a bad index reaches the frame.
    int index = -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith("HNC-21T")) index = i;
    ASSERT_GE(index, 0);
    m_frame->OnControllerChange(index);
    QApplication::processEvents();

    CHNC21Sys* window = CHNC21Sys::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CLabControllerWindow::Get(CLabControllerWindow::kHnc21T), window);
    EXPECT_EQ(GetCurrentMachineKind(), MACHINE_HNC21T);
    EXPECT_EQ(window->parentWidget(), static_cast<QWidget*>(m_frame->MdiClient()));
    EXPECT_TRUE(window->isVisible());
    // pos() is relative to the parent, so this means the top left corner of the document area, not
    // of the screen.
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    // Switched on: the lit screen with its soft keys, positions and clock.
    EXPECT_EQ(window->BackgroundId(), 20902);
    EXPECT_TRUE(window->MenuPanel()->isVisible());
    // A visible panel could still be blank, so its text is checked as well.
    EXPECT_FALSE(window->MenuPanel()->Label(0)->GetText().empty());
    EXPECT_TRUE(window->StatePanel()->isVisible());
    EXPECT_FALSE(window->StatePanel()->Field(20402)->GetText().empty());
    EXPECT_FALSE(window->SummaryPanel()->Clock()->ShownText().empty());
    EXPECT_FALSE(window->Key(20316)->StateBitmap(CBitmapButton::kNormal).isNull());
    // Any recorded box fails the test and shows its text in the report.
    for (const auto& box : m_boxes.Shown()) ADD_FAILURE() << "box [" << box.text << "]";

    // Another controller of the list puts it away.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith("SINUMERIK 802D")) m_frame->OnControllerChange(i);
    QApplication::processEvents();
    // The same pointer is used again, so the window must be hidden and not destroyed. Had no list
    // entry matched, it would still be visible and this check would fail.
    EXPECT_FALSE(window->isVisible());
}
