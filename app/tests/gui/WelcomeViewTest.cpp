// The welcome page as a user meets it: laid out over the screen from the shipped page in both
// languages and from small fixtures, opening a workspace from an item, telling that a part is not
// installed, and starting a trainer program while KTMAC stays hidden until it ends.
#include "app/frame/ExitPreparation.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/gui/MainFrame.h"
#include "app/startup/LanguageTexts.h"
#include "app/tests/ShippedData.h"
#include "app/welcome/WelcomeLayout.h"
#include "app/welcome/WelcomeWorkspace.h"
#include "app/welcome/gui/WelcomeButton.h"
#include "app/welcome/gui/WelcomeFrame.h"
#include "app/welcome/gui/WelcomePage.h"
#include "app/welcome/gui/WelcomePageAdapter.h"
#include "app/welcome/gui/WelcomeView.h"
#include "common/AppGlobals.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "state/DataFolder.h"
#include "state/StateParams.h"
#include "ui/StatusCombo.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct FakeWorkspaces : IWelcomeWorkspace {
    bool installed = true, busy = false, keepLab = false;
    std::vector<std::string> calls;
    bool ConfirmReplaceLab() override {
        Log("confirm");
        return !keepLab;
    }
    bool HasModelView() const override { return installed; }
    void OpenModelKind(int kind, int edition) override { Log("model " + std::to_string(kind) + " " + std::to_string(edition)); }
    void ShowModelView(bool show) override { Log(show ? "showmodel" : "hidemodel"); }
    bool HasLab() const override { return installed; }
    bool IsLabBusy() const override { return busy; }
    void OpenLabKind(int kind) override { Log("lab " + std::to_string(kind)); }
    void ShowLabFrame(bool show) override { Log(show ? "showlab" : "hidelab"); }
    void SetFaultMode(int mode) override { Log("fault " + std::to_string(mode)); }
    void NewLab() override { Log("new"); }
    void ShowOutputWindow(bool show) override { Log(show ? "showoutput" : "hideoutput"); }
    void Log(std::string call) { calls.push_back(std::move(call)); }
};

struct ScriptedExit : IExitPreparation {
    int calls = 0, answer = 0;
    int ConfirmExit() override {
        ++calls;
        return answer;
    }
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WelcomeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // <root>/suite/KTMAC/bin is the program folder, <root>/suite/KTMAC/common the data folder;
        // the trainers of the suite sit in <root>/suite.
        char pattern[] = "/tmp/kt-welcome-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_userFolders = std::make_unique<PrivateUserFolders>(m_root);
        m_bin = m_root + "/suite/KTMAC/bin";
        m_common = m_root + "/suite/KTMAC/common";
        fs::create_directories(m_bin);
        for (const char* folder : {"image", "pic", "res", "Model"})
            fs::copy(fs::path(KT_DIST_DIR) / "bin" / folder, fs::path(m_bin) / folder, fs::copy_options::recursive);
        fs::copy(fs::path(KT_DIST_DIR) / "common", m_common, fs::copy_options::recursive);
        SetAppDirectory(m_bin);
        SetDataDirectory(m_common);
        m_language = g_LanguageIndex;
        SwitchLanguage(1);
        m_previousSink = kt::SetMessageBoxSink(&m_boxes);
        SetWelcomeWorkspace(&m_workspaces);
        SetExitPreparation(&m_exit);
        if (!g_pStateParams) {
            m_state = std::make_unique<CStateParams>();
            g_pStateParams = m_state.get();
        }
    }
    void TearDown() override {
        DestroyWelcomePage();
        m_frame.reset();
        SetExitPreparation(nullptr);
        SetWelcomeWorkspace(nullptr);
        kt::SetMessageBoxSink(m_previousSink);
        // Its own destructor lets go of the message counter as well.
        if (m_state && g_pStateParams == m_state.get()) m_state.reset();
        SwitchLanguage(m_language);
        SetAppDirectory("");
        SetDataDirectory("");
        m_userFolders.reset();
        fs::remove_all(m_root);
    }

    CMainFrame& Frame() {
        m_frame.reset();  // one main frame at a time, as in the program
        m_frame = std::make_unique<CMainFrame>();
        EXPECT_EQ(m_frame->OnCreate(false), 0);
        m_frame->resize(1400, 900);
        m_frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        return *m_frame;
    }

    // The page in the main frame, shown over the screen.
    CWelcomeView& Page() {
        CreateWelcomePage(m_frame ? m_frame.get() : &Frame());
        EXPECT_TRUE(ShowWelcomePage());
        CWelcomeView* view = GetWelcomeView();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        return *view;
    }

    void WritePage(const std::string& text) {
        std::ofstream(m_common + "/image/welcome/images.ini", std::ios::binary | std::ios::trunc) << text;
    }

    // A trainer program of the suite: a script that notes its folder and arguments, then waits.
    std::string WriteTrainer(const std::string& relative, const std::string& body) {
        const std::string path = m_root + "/suite/" + relative;
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << body;
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    void Shot(QWidget* widget, const char* name) {
        QApplication::processEvents();
        widget->grab().save(QString("/tmp/i26_%1.png").arg(name));
    }

    std::string LastBox() const {
        const auto shown = m_boxes.Shown();
        return shown.empty() ? std::string() : kt::Cp936ToUtf8(shown.back().text);
    }

    std::string m_root, m_bin, m_common;
    std::unique_ptr<PrivateUserFolders> m_userFolders;
    int m_language = 0;
    FakeWorkspaces m_workspaces;
    ScriptedExit m_exit;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previousSink = nullptr;
    std::unique_ptr<CStateParams> m_state;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(WelcomeViewTest, ShippedPageCoversTheScreenInBothLanguages) {
    for (int language : {0, 1}) {
        SwitchLanguage(language);
        CWelcomeView& view = Page();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_TRUE(view.IsCoveringScreen());
        EXPECT_TRUE(view.isWindow());
        EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(view.geometry(), screen);
        ASSERT_EQ(view.ItemCount(), 6);

        // The items column at a fifth of the width, the exit item in the bottom-right corner.
        const int h = view.ItemButton(5)->height();
        const auto points = ItemButtonPositions({0, 0, screen.width(), screen.height()}, 6, h);
        for (int i = 0; i < 6; ++i) {
            CWelcomeButton* button = view.ItemButton(i);
            EXPECT_TRUE(button->isVisible()) << i;
            EXPECT_TRUE(button->HasPicture()) << i;
            EXPECT_FALSE(button->toolTip().isEmpty()) << i;
            if (i < 5) {
                EXPECT_EQ(button->pos(), QPoint(points[size_t(i)].x, points[size_t(i)].y)) << i;
            }
        }
        EXPECT_FALSE(view.ItemButton(6)->isVisible());
        EXPECT_EQ(view.ItemButton(5)->geometry().right(), screen.width() - 6);
        EXPECT_GT(view.ItemButton(5)->y(), int(0.9 * screen.height()));
        EXPECT_EQ(view.ItemButton(1)->toolTip().toStdString(), language == 0 ? "电气实训" : "Electrics");

        // The second item (electrics) opens at first: its nine sub-items in a column, pressed look.
        EXPECT_EQ(view.SelectedItemIndex(), 1);
        EXPECT_TRUE(view.ItemButton(1)->PressedLook());
        ASSERT_EQ(view.SubItemButtons().size(), 9u);
        for (CWelcomeButton* sub : view.SubItemButtons()) {
            EXPECT_TRUE(sub->HasPicture());
            EXPECT_EQ(sub->size(), QSize(160, 40));
            EXPECT_LT(sub->geometry().bottom(), int(0.9 * screen.height()));
        }
        EXPECT_EQ(view.SubItemButtons()[0]->toolTip().toStdString(), language == 0 ? "通用电气接线" : "General wiring");
        EXPECT_EQ(view.SubItemButtons()[3]->toolTip().toStdString(), language == 0 ? "FANUC 0i Mate MD 电气接线" : "FANUC 0i Mate MD wiring");
        EXPECT_EQ(view.SubItemButtons()[5]->toolTip().toStdString(), language == 0 ? "FANUC 0i Mate TD 电气接线" : "FANUC 0i Mate TD wiring");
        for (size_t m = 1; m < view.SubItemButtons().size(); ++m)
            EXPECT_GE(view.SubItemButtons()[m]->y(), view.SubItemButtons()[m - 1]->geometry().bottom()) << m;
        Shot(&view, language == 0 ? "welcome_cn" : "welcome_en");

        // Another item: its sub-items replace the others.
        QTest::mouseClick(view.ItemButton(4), Qt::LeftButton);
        EXPECT_EQ(view.CurrentItemCommand(), 7139);
        EXPECT_EQ(view.SelectedItemIndex(), 4);
        EXPECT_FALSE(view.ItemButton(1)->PressedLook());
        ASSERT_EQ(view.SubItemButtons().size(), 7u);
        EXPECT_EQ(view.SubItemButtons()[1]->toolTip().toStdString(), language == 0 ? "FANUC 0i Mate T 车床" : "FANUC 0i Mate T lathe");
        Shot(&view, language == 0 ? "welcome_cnc_cn" : "welcome_cnc_en");
        DestroyWelcomePage();
    }
}

TEST_F(WelcomeViewTest, LanguageSwitchReloadsPicturesAndTips) {
    SwitchLanguage(1);
    CWelcomeView& view = Page();
    EXPECT_EQ(view.ItemButton(0)->toolTip().toStdString(), "Machine models");
    SwitchLanguage(0);
    EXPECT_EQ(view.ItemButton(0)->toolTip().toStdString(), "机床结构");
    EXPECT_EQ(view.SubItemButtons()[0]->toolTip().toStdString(), "通用电气接线");
}

TEST_F(WelcomeViewTest, ASwitchWhileThePageIsAwayShowsTheSubItemsInTheNewLanguageWhenItComesBack) {
    SwitchLanguage(0);
    CWelcomeView& view = Page();
    QTest::mouseClick(view.ItemButton(4), Qt::LeftButton);  // CNC programming
    ASSERT_EQ(view.SubItemButtons().size(), 7u);
    EXPECT_EQ(view.SubItemButtons()[1]->toolTip().toStdString(), "FANUC 0i Mate T 车床");
    LayoutWelcomeItems(false);  // the page goes, as for the main window
    ASSERT_FALSE(view.IsCoveringScreen());
    SwitchLanguage(1);
    ShowWelcomePage();
    ASSERT_TRUE(view.IsCoveringScreen());
    EXPECT_EQ(view.ItemButton(0)->toolTip().toStdString(), "Machine models");
    ASSERT_EQ(view.SubItemButtons().size(), 7u);
    EXPECT_EQ(view.SubItemButtons()[1]->toolTip().toStdString(), "FANUC 0i Mate T lathe");
}

TEST_F(WelcomeViewTest, WhatMustStayInFrontHearsEachTimeThePageCoversTheScreen) {
    int covered = 0;
    CWelcomeView::SetAfterCovering([&] { covered += GetWelcomeView()->IsCoveringScreen() ? 1 : 100; });
    CWelcomeView& view = Page();
    EXPECT_EQ(covered, 1);
    LayoutWelcomeItems(false);
    EXPECT_EQ(covered, 1);
    ShowWelcomePage();
    CWelcomeView::SetAfterCovering({});
    EXPECT_TRUE(view.IsCoveringScreen());
    EXPECT_EQ(covered, 2);
}

TEST_F(WelcomeViewTest, ModalWindowsStayAboveTheCoveringPage) {
    auto above = [](QWidget& window) {
        return window.windowHandle() && window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    // A question shown before the page covers the screen, and the tip of the day while it covers.
    QDialog before;
    before.setModal(true);
    before.show();
    CWelcomeView& view = Page();
    ASSERT_TRUE(view.IsCoveringScreen());
    EXPECT_TRUE(above(before));
    QDialog tip, tool;
    tip.setModal(true);
    tip.show();
    tool.show();
    EXPECT_TRUE(above(tip));
    // A window that does not take every input may go under the page.
    EXPECT_FALSE(above(tool));

    LayoutWelcomeItems(false);
    QDialog later;
    later.setModal(true);
    later.show();
    EXPECT_FALSE(above(later));
}

TEST_F(WelcomeViewTest, OpensTheWorkspacesFromTheirItems) {
    CWelcomeView& view = Page();
    // Electrics, general wiring: the wiring lab.
    QTest::mouseClick(view.SubItemButtons()[0], Qt::LeftButton);
    EXPECT_EQ(m_workspaces.calls, (std::vector<std::string>{"confirm", "lab 12", "showlab", "hidemodel", "fault 0", "new"}));
    EXPECT_EQ(m_frame->WorkMode(), 2);
    EXPECT_EQ(g_pStateParams->GetDocumentMode(), 3);
    EXPECT_FALSE(view.IsCoveringScreen());
    EXPECT_FALSE(view.isWindow());
    EXPECT_FALSE(GetWelcomeFrame()->isVisible());

    // The Exit item of the menus brings the page back; fault setting opens the fault lab.
    ShowWelcomePage();
    EXPECT_TRUE(view.IsCoveringScreen());
    m_workspaces.calls.clear();
    QTest::mouseClick(view.ItemButton(2), Qt::LeftButton);
    QTest::mouseClick(view.SubItemButtons()[2], Qt::LeftButton);
    EXPECT_EQ(m_workspaces.calls, (std::vector<std::string>{"confirm", "lab 40", "showlab", "hidemodel", "fault 1", "new"}));
    EXPECT_EQ(m_frame->WorkMode(), 3);
    EXPECT_EQ(g_pStateParams->GetDocumentMode(), 0);

    // A busy lab: nothing happens.
    ShowWelcomePage();
    m_workspaces.calls.clear();
    m_workspaces.busy = true;
    QTest::mouseClick(view.SubItemButtons()[0], Qt::LeftButton);
    EXPECT_TRUE(m_workspaces.calls.empty());
    EXPECT_TRUE(view.IsCoveringScreen());
    m_workspaces.busy = false;

    // A changed lab the user keeps (Cancel): the page stays and the lab is left as it was.
    m_workspaces.keepLab = true;
    QTest::mouseClick(view.SubItemButtons()[0], Qt::LeftButton);
    EXPECT_EQ(m_workspaces.calls, std::vector<std::string>{"confirm"});
    EXPECT_TRUE(view.IsCoveringScreen());
    m_workspaces.keepLab = false;
    m_workspaces.calls.clear();

    // Machine models: the model view.
    QTest::mouseClick(view.ItemButton(0), Qt::LeftButton);
    QTest::mouseClick(view.SubItemButtons()[1], Qt::LeftButton);
    EXPECT_EQ(m_workspaces.calls, (std::vector<std::string>{"showmodel", "model 7 0", "hidelab"}));
    EXPECT_EQ(m_frame->WorkMode(), 1);
    EXPECT_FALSE(view.IsCoveringScreen());
}

TEST_F(WelcomeViewTest, AnExitCalledOffLeavesTheOpenItemChosenAndItsSubItemsAnswer) {
    CWelcomeView& view = Page();
    for (const int item : {1, 2}) {  // electrics, fault setting: each opens the lab from sub-item 0
        SCOPED_TRACE(item);
        QTest::mouseClick(view.ItemButton(item), Qt::LeftButton);
        m_exit.calls = 0;
        QTest::mouseClick(view.ItemButton(5), Qt::LeftButton);  // Exit, answered Cancel
        EXPECT_EQ(m_exit.calls, 1);
        ASSERT_TRUE(view.IsCoveringScreen());
        EXPECT_TRUE(view.ItemButton(item)->PressedLook());
        EXPECT_FALSE(view.ItemButton(5)->PressedLook());
        EXPECT_EQ(view.SelectedItemIndex(), item);
        m_workspaces.calls.clear();
        QTest::mouseClick(view.SubItemButtons()[0], Qt::LeftButton);
        ASSERT_FALSE(m_workspaces.calls.empty());
        EXPECT_EQ(m_workspaces.calls[1].substr(0, 4), "lab ");
        EXPECT_FALSE(view.IsCoveringScreen());
        ShowWelcomePage();
    }
}

TEST_F(WelcomeViewTest, PartsNotInstalledSaySoAndOfferTheMainWindow) {
    m_workspaces.installed = false;
    CWelcomeView& view = Page();
    m_boxes.QueueAnswer(kt::IDNO);
    QTest::mouseClick(view.SubItemButtons()[0], Qt::LeftButton);  // general wiring
    EXPECT_EQ(LastBox().find("\"General wiring\" is not installed."), 0u);
    EXPECT_NE(LastBox().find("main window"), std::string::npos);
    EXPECT_EQ(m_boxes.Shown().back().type & 0xF, unsigned(kt::MB_YESNO));
    EXPECT_TRUE(view.IsCoveringScreen());
    EXPECT_TRUE(m_workspaces.calls.empty());
    // A trainer program that is not there; Yes leads to the main window.
    m_boxes.QueueAnswer(kt::IDYES);
    QTest::mouseClick(view.SubItemButtons()[8], Qt::LeftButton);  // electrics: PLC trainer
    EXPECT_EQ(LastBox().find("\"PLC trainer\" is not installed."), 0u);
    EXPECT_FALSE(view.IsTrainerRunning());
    EXPECT_FALSE(view.IsCoveringScreen());
    EXPECT_FALSE(GetWelcomeFrame()->isVisible());
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_EQ(m_boxes.Shown().size(), 2u);
}

// The CNC item's controllers that KTMAC simulates open in the main window at once, that
// controller chosen; one it does not simulate says so in a plain note and the page stays.
TEST_F(WelcomeViewTest, BuiltInControllersOpenAtOnceAndOthersSaySoPlainly) {
    CWelcomeView& view = Page();
    ASSERT_NE(m_frame->ControllerCombo(), nullptr);
    ASSERT_GE(m_frame->ControllerCombo()->count(), 5);
    const struct {
        int subItem;
        const char* name;
        int controller;  // -1: not simulated here
    } cases[] = {{1, "FANUC 0i Mate T", 1}, {2, "FANUC 0i Mate M", 0}, {4, "SINUMERIK 802S M", 2},
                 {5, "HNC-21T", 4},         {3, "SINUMERIK 802D T", -1}, {6, "GSK980TD", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame->ControllerCombo()->setCurrentIndex(3);
        m_frame->OnControllerChange(3);
        ASSERT_TRUE(ShowWelcomePage());
        QTest::mouseClick(view.ItemButton(4), Qt::LeftButton);
        const size_t boxes = m_boxes.Shown().size();
        QTest::mouseClick(view.SubItemButtons()[size_t(c.subItem)], Qt::LeftButton);
        EXPECT_FALSE(view.IsTrainerRunning());
        if (c.controller >= 0) {
            EXPECT_EQ(m_boxes.Shown().size(), boxes);
            EXPECT_FALSE(view.IsCoveringScreen());
            EXPECT_TRUE(m_frame->isVisible());
            EXPECT_EQ(m_frame->ControllerCombo()->currentIndex(), c.controller);
        } else {
            ASSERT_EQ(m_boxes.Shown().size(), boxes + 1);
            EXPECT_NE(LastBox().find("is not part of this installation"), std::string::npos) << LastBox();
            EXPECT_EQ(m_boxes.Shown().back().type & 0xF, unsigned(kt::MB_OK));
            EXPECT_TRUE(view.IsCoveringScreen());
            EXPECT_TRUE(view.ItemButton(4)->PressedLook());
            EXPECT_EQ(m_frame->ControllerCombo()->currentIndex(), 3);
        }
    }
}

TEST_F(WelcomeViewTest, ACloseRequestOnThePageLeadsToTheMainWindowAndExitBringsItBack) {
    CWelcomeView& view = Page();
    const struct {
        const char* name;
        std::function<void()> request;
    } cases[] = {
        {"Esc", [&] { QTest::keyClick(&view, Qt::Key_Escape); }},
        {"Alt+F4", [&] { QTest::keyClick(view.ItemButton(1), Qt::Key_F4, Qt::AltModifier); }},
        {"close", [&] { view.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(view.IsCoveringScreen());
        c.request();
        EXPECT_FALSE(view.IsCoveringScreen());
        EXPECT_FALSE(GetWelcomeFrame()->isVisible());
        EXPECT_TRUE(m_frame->isVisible());
        EXPECT_EQ(m_exit.calls, 0);  // the program runs on
        m_frame->OnCommand(30182);   // the menus' Exit item: the page again
        EXPECT_TRUE(ShowWelcomePage());
    }
}

TEST_F(WelcomeViewTest, TrainerRunsWhileKtmacIsHiddenAndThePageComesBack) {
    const std::string trainer = WriteTrainer("KTCNC/GSK/GSK980TD/ktcnc",
                                             "#!/bin/sh\npwd > \"$0.cwd\"\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$0.args\"\nsleep 1\n");
    fs::create_directories(m_root + "/suite/KTCNC/Common/Bin");
    CWelcomeView& view = Page();
    QSignalSpy started(&view, &CWelcomeView::TrainerStarted);
    QSignalSpy ended(&view, &CWelcomeView::TrainerEnded);
    QTest::mouseClick(view.ItemButton(4), Qt::LeftButton);
    QTest::mouseClick(view.SubItemButtons()[6], Qt::LeftButton);  // GSK980TD, not simulated here
    EXPECT_TRUE(view.IsTrainerRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 1; }, 10000));
    // Hidden while it runs, and the event loop goes on: a second choice starts nothing more.
    EXPECT_FALSE(m_frame->isVisible());
    EXPECT_FALSE(view.isVisible());
    EXPECT_FALSE(view.IsCoveringScreen());
    view.OnSubItemButton(7152);
    EXPECT_EQ(ended.count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 15000));
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(view.IsCoveringScreen());
    EXPECT_EQ(m_workspaces.calls, (std::vector<std::string>{"hideoutput", "showoutput"}));
    EXPECT_EQ(ReadText(trainer + ".args"), "[KTMAC]\n");
    EXPECT_EQ(fs::canonical(ReadText(trainer + ".cwd").substr(0, ReadText(trainer + ".cwd").size() - 1)),
              fs::canonical(m_root + "/suite/KTCNC/Common/Bin"));
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(WelcomeViewTest, TrainerThatCannotStartGivesAMessageAndNothingHides) {
    // The program is there, but its interpreter is not.
    WriteTrainer("KTPLC/Bin/KTPLC", "#!/nonexistent/interpreter\n");
    CWelcomeView& view = Page();
    QTest::mouseClick(view.SubItemButtons()[8], Qt::LeftButton);  // electrics: PLC trainer
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_boxes.Shown().empty(); }, 10000));
    EXPECT_EQ(LastBox().substr(0, 29), "Could not start \"PLC trainer\"");
    EXPECT_FALSE(view.IsTrainerRunning());
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_TRUE(view.IsCoveringScreen());
}

TEST_F(WelcomeViewTest, SmallPagesOneItemUnknownKeywordAndOlderNumbering) {
    // One item only: 7136 matches nothing, so nothing is open until the item is clicked. Its
    // keyword is unknown, which makes it an exit item: clicking asks the exit preparation.
    WritePage("[COUNT]\nCOUNT=1\n[IMG]\nTYPE1=SOMETHING\nIMG1=exit_en.bmp\nTID1=TITLE_EXIT\n");
    {
        CWelcomeView& view = Page();
        EXPECT_EQ(view.ItemCount(), 1);
        EXPECT_EQ(view.SelectedItemIndex(), -1);
        EXPECT_TRUE(view.SubItemButtons().empty());
        QTest::mouseClick(view.ItemButton(0), Qt::LeftButton);
        EXPECT_EQ(m_exit.calls, 1);
        EXPECT_TRUE(m_frame->isVisible()) << "the preparation refused";
        EXPECT_TRUE(view.IsCoveringScreen());
        // Agreed: the main window closes and the page goes with it.
        m_exit.answer = 1;
        QTest::mouseClick(view.ItemButton(0), Qt::LeftButton);
        EXPECT_EQ(m_exit.calls, 2);
        EXPECT_FALSE(m_frame->isVisible());
        EXPECT_FALSE(view.isVisible());
        DestroyWelcomePage();
        Frame();
    }
    // Chinese with SUB_CNTCN 0: no records, the buttons come from SUB_CNT, a click uses the
    // older numbering (item 7135, button 7152: electrics kind 2).
    SwitchLanguage(0);
    WritePage("[COUNT]\nCOUNTCN=2\n[IMG]\nTYPE1=TITLE_MACHINE\nTYPE2=TITLE_EXIT\n"
              "[SUB1]\nSUB_CNT=2\nSUB_CNTCN=0\n[SUB_IMGS1]\nSUB_TYPE1=MACH_STRUCT\nSUB_TYPE2=MACH_ASSEM\n");
    CWelcomeView& view = Page();
    EXPECT_TRUE(view.SubItems().empty());
    QTest::mouseClick(view.ItemButton(0), Qt::LeftButton);
    ASSERT_EQ(view.SubItemButtons().size(), 2u);
    EXPECT_FALSE(view.SubItemButtons()[0]->HasPicture());
    QTest::mouseClick(view.SubItemButtons()[1], Qt::LeftButton);
    EXPECT_EQ(view.SelectedSubItemKind(), 2);
    EXPECT_EQ(m_workspaces.calls, (std::vector<std::string>{"confirm", "lab 2", "showlab", "hidemodel", "fault 0", "new"}));
    // No page file at all: nothing to show.
    DestroyWelcomePage();
    fs::remove(m_common + "/image/welcome/images.ini");
    CreateWelcomePage(m_frame.get());
    EXPECT_FALSE(ShowWelcomePage());
    EXPECT_EQ(GetWelcomeView()->ItemCount(), 0);
}

TEST_F(WelcomeViewTest, CustomerEditionTakesItsPicturesFromTheOemPageAndSkipsTheWorkModes) {
    // Records from images.ini (six items), pictures and counts from oem_images.ini (three).
    std::ofstream(m_common + "/image/welcome/oem_images.ini", std::ios::binary | std::ios::trunc)
        << "[COUNT]\nCOUNT=3\n[IMG]\nIMG1=exit_en.bmp\nTID1=TITLE_EXIT\nIMG2=elect_en.bmp\nTID2=TITLE_ELECT\n"
           "[SUB1]\nSUB_CNT=1\n[SUB_IMGS1]\nSUB_IMG1=mach_assem_en.bmp\nSUB_TID1=MACH_ASSEM\n";
    g_pStateParams->m_settings.welcomeBranding = 1;
    g_LabControllerKind = 6;
    CWelcomeView& view = Page();
    EXPECT_EQ(view.ItemCount(), 6);
    EXPECT_TRUE(view.ItemButton(2)->isVisible());
    EXPECT_FALSE(view.ItemButton(3)->isVisible());
    EXPECT_EQ(view.ItemButton(0)->toolTip().toStdString(), "Exit");
    // The machine item, its one sub-item from the customer page: the model view of edition 1,
    // the work mode left as it is.
    QTest::mouseClick(view.ItemButton(0), Qt::LeftButton);
    ASSERT_EQ(view.SubItemButtons().size(), 1u);
    EXPECT_EQ(view.SubItemButtons()[0]->toolTip().toStdString(), "Machine assembly");
    QTest::mouseClick(view.SubItemButtons()[0], Qt::LeftButton);
    EXPECT_EQ(m_workspaces.calls, (std::vector<std::string>{"showmodel", "model 6 1", "hidelab"}));
    EXPECT_EQ(m_frame->WorkMode(), 0);
    EXPECT_EQ(g_LabControllerKind.load(), 1);
    g_pStateParams->m_settings.welcomeBranding = 0;
    g_LabControllerKind = 6;
}

TEST_F(WelcomeViewTest, StartUpSlotMakesTheViewInItsOwnFrameAndShowsItOverTheMainWindowAtTheEnd) {
    InstallWelcomePage();
    IWelcomePage* page = GetWelcomePage();
    ASSERT_NE(page, nullptr);
    InstallWelcomePage();
    EXPECT_EQ(GetWelcomePage(), page);
    CMainFrame& frame = Frame();
    auto* subWindow = new QMdiSubWindow;  // the start-up's own frame of the welcome document
    QWidget* made = page->CreateView(subWindow);
    subWindow->setWidget(made);
    frame.AddDocumentFrame(subWindow, 128);
    subWindow->show();
    EXPECT_EQ(page->ItemCount(), 6);
    page->LayoutItems(true);
    auto* view = qobject_cast<CWelcomeView*>(made);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsCoveringScreen());
    // Opening the wiring lab hides the start-up's frame with the page back inside it.
    QTest::mouseClick(view->SubItemButtons()[0], Qt::LeftButton);
    EXPECT_FALSE(view->IsCoveringScreen());
    EXPECT_EQ(subWindow->widget(), view);
    EXPECT_TRUE(subWindow->isHidden());
    // The exit preparation: the page over the whole main window.
    page->ShowOverMainWindow(&frame);
    EXPECT_EQ(view->parentWidget(), &frame);
    EXPECT_EQ(view->geometry(), frame.rect());
    EXPECT_TRUE(view->isVisible());
    SetWelcomePage(nullptr);
}

}  // namespace
