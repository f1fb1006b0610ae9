// The main frame as a user meets it: the bars of each work mode in both languages, the language
// buttons, the status colours, the close rules and the update notice, on the shipped data.
#include "app/frame/FrameCloseRules.h"
#include "app/frame/ExitPreparation.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/ToolBarTable.h"
#include "app/frame/gui/CaptionStrip.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/LumoStatusBar.h"
#include "app/frame/gui/MainFrame.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "app/frame/gui/TaskbarNotifier.h"
#include "app/frame/gui/WinMacroToolBar.h"
#include "app/tests/ShippedData.h"
#include "app/startup/LanguageTexts.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "state/DataFolder.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/AutoHideWnd.h"
#include "ui/CaptionButton.h"
#include "ui/StatusCombo.h"
#include "ui/ToolBarHeader.h"
#include "ui/TrueColorToolBar.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the frame asks of the workspaces, scripted.
struct FakeWorkspace : IFrameWorkspace {
    bool labChanged = false, examInProgress = false;
    int loginValidated = 0;
    int LoginValidated() const override { return loginValidated; }
    int welcomes = 0, examSaves = 0, labSaves = 0;
    std::string version = "4.998";
    bool IsLabChanged() const override { return labChanged; }
    bool SaveLab(int) override {
        ++labSaves;
        return true;
    }
    void ExitToWelcome() override { ++welcomes; }
    bool IsExamInProgress() const override { return examInProgress; }
    bool SaveExamWork() override {
        ++examSaves;
        return true;
    }
    std::string ProgramVersionText() const override { return version; }
};

struct WebExamWorkspace : FakeWorkspace {
    std::vector<std::string> calls;
    void OpenLabKind(int kind) override { calls.push_back("open " + std::to_string(kind)); }
    void ShowLabFrameMaximized() override { calls.push_back("lab"); }
    void HideOtherFrames() override { calls.push_back("hide"); }
    void StartNewWiringLab() override { calls.push_back("new"); }
    void LayoutWelcomeItems(int value) override { calls.push_back("welcome " + std::to_string(value)); }
};

struct FakeExit : IExitPreparation {
    int answer = 1, calls = 0, forced = 0;
    int ConfirmExit() override {
        ++calls;
        return answer;
    }
    void PrepareForcedExit() override { ++forced; }
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A program folder of our own (the update notice writes into it) with the shipped pictures.
        char pattern[] = "/tmp/kt-frame-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_userFolders = std::make_unique<PrivateUserFolders>(m_root);
        for (const char* folder : {"image", "pic", "res", "Model"})
            fs::copy(fs::path(KT_DIST_DIR) / "bin" / folder, fs::path(m_root) / folder, fs::copy_options::recursive);
        SetAppDirectory(m_root);
        // The data folder is a copy: the frame writes the sign-in state and its log into it.
        CopyShippedCommon(fs::path(m_root) / "common");
        SetDataDirectory(m_root + "/common");
        m_language = g_LanguageIndex;
        SwitchLanguage(0);
        SetFrameWorkspace(&m_workspace);
        SetExitPreparation(&m_exit);
        m_previousSink = kt::SetMessageBoxSink(&m_boxes);
        g_LabControllerKind = 6;
        g_AppClosingFlag = 0;
    }
    void TearDown() override {
        m_frame.reset();
        kt::SetMessageBoxSink(m_previousSink);
        SetExitPreparation(nullptr);
        SetFrameWorkspace(nullptr);
        SwitchLanguage(m_language);
        SetAppDirectory("");
        SetDataDirectory("");
        m_userFolders.reset();
        fs::remove_all(m_root);
    }

    CMainFrame& Frame(bool shown = false) {
        m_frame.reset();  // one main frame at a time, as in the program
        m_frame = std::make_unique<CMainFrame>();
        EXPECT_EQ(GetMainFrame(), m_frame.get());
        EXPECT_EQ(m_frame->OnCreate(false), 0);
        if (shown) {
            m_frame->resize(1500, 900);
            m_frame->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
            m_frame->activateWindow();
            (void)QTest::qWaitForWindowActive(m_frame.get(), 1000);  // best effort: see the language test
        }
        return *m_frame;
    }

    std::set<int> VisibleBars() const {
        std::set<int> bars;
        for (int i = 0; i < kToolBarCount; ++i)
            if (m_frame->ToolBar(i)->isVisibleTo(m_frame.get())) bars.insert(i);
        return bars;
    }

    void Shot(QWidget* widget, const char* name) {
        QApplication::processEvents();
        widget->grab().save(QString("/tmp/i23_%1.png").arg(name));
    }

    static std::string Utf8(const QString& text) { return text.toStdString(); }

    std::string m_root;
    std::unique_ptr<PrivateUserFolders> m_userFolders;
    int m_language = 0;
    FakeWorkspace m_workspace;
    FakeExit m_exit;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previousSink = nullptr;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(MainFrameTest, BarsOfEachWorkModeInBothLanguages) {
    struct Case {
        int mode, family;
        std::set<int> visible;
    } cases[] = {
        {2, 6, {0, 2, 4, 10, 11, kMacroBar}},  // wiring lab, FANUC 0i M; other bars of creation hidden
        {3, 1, {0, 2, 8, 10, 11, kMacroBar}},  // fault lab, SINUMERIK
        {1, 6, {0, 1, 9, kMacroBar}},          // model view
        {5, 6, {0, 12, 13, 14}},               // assembly lab
    };
    for (int language : {0, 1}) {
        SwitchLanguage(language);
        CMainFrame& frame = Frame();
        for (const Case& c : cases) {
            g_LabControllerKind = c.family;
            frame.SetWorkMode(c.mode, 0);
            EXPECT_EQ(frame.WorkMode(), c.mode);
            EXPECT_EQ(VisibleBars(), c.visible) << "mode " << c.mode << " language " << language;
        }
        // The toolkit's own texts (message-box buttons, file dialogs) follow the language.
        EXPECT_EQ(Utf8(QCoreApplication::translate("QPlatformTheme", "&Yes")), language == 0 ? "是(&Y)" : "&Yes");
        EXPECT_EQ(Utf8(QCoreApplication::translate("QFileDialog", "Look in:")), language == 0 ? "查找范围：" : "Look in:");
        const char* fanucTitle = language == 0 ? "Fanuc 电气元件" : "Fanuc Electric Devices";
        EXPECT_EQ(Utf8(frame.ToolBar(4)->windowTitle()), fanucTitle);
        EXPECT_EQ(Utf8(frame.MenuAt(1)->title()), language == 0 ? "文件(&F)" : "&File");
        EXPECT_EQ(kt::Cp936ToUtf8(frame.OnToolTipText(4770)), language == 0 ? "系统电缆连接" : "System cable connection");
        EXPECT_EQ(kt::Cp936ToUtf8(frame.OnToolTipText(30153)), language == 0 ? "开始录像" : "Start recording");
        EXPECT_EQ(frame.OnToolTipText(4012), "");
        // Every button of every bar has a picture.
        for (int i = 0; i < kToolBarCount; ++i) {
            for (QAction* action : frame.ToolBar(i)->actions()) {
                if (action->data().isValid() && action->isVisible()) {
                    EXPECT_FALSE(action->icon().isNull()) << "bar " << i << " button " << action->data().toInt();
                }
            }
        }
    }
}

TEST_F(MainFrameTest, HoveringAButtonShowsItsTextInTheTipAndTheStatusLine) {
    struct Case {
        int mode, family, bar, id;
        const char* tip[2];
        bool inStatus;
    } cases[] = {
        {2, 6, 11, 4443, {"保存文件", "Save file"}, false},
        {2, 6, 0, 30154, {"停止录像", "Stop recording"}, true},
        {2, 6, 4, 4661, {"伺服进给电路", "Servo feed circuit"}, false},
        {3, 1, 8, 4150, {"坐标轴参数故障", "Axis parameter fault"}, false},
    };
    for (int language : {0, 1}) {
        SwitchLanguage(language);
        CMainFrame& frame = Frame(true);
        for (const Case& c : cases) {
            g_LabControllerKind = c.family;
            frame.SetWorkMode(c.mode, 0);
            QApplication::processEvents();
            CTrueColorToolBar* bar = frame.ToolBar(c.bar);
            QWidget* button = bar->widgetForAction(bar->ActionFor(c.id));
            ASSERT_NE(button, nullptr);
            // The tip request goes to the button under the pointer, as the window system sends it.
            const QPoint at = button->rect().center();
            QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
            QApplication::sendEvent(button, &help);
            EXPECT_EQ(Utf8(QToolTip::text()), c.tip[language]) << c.id;
            if (c.inStatus) {
                EXPECT_EQ(Utf8(frame.statusBar()->currentMessage()), c.tip[language]);
            }
        }
    }
    EXPECT_FALSE(LoadBitmapFileF("%s/pic/%s.bmp", {GetAppDirectory(), "logo_u"}).isNull());
    EXPECT_TRUE(LoadBitmapFileF("%s/pic/%s.bmp", {GetAppDirectory(), "none"}).isNull());
}

TEST_F(MainFrameTest, LockedModelViewDisablesItsBarsUntilAnOpenMode) {
    CMainFrame& frame = Frame();
    frame.SetWorkMode(1, 1);
    EXPECT_FALSE(frame.ToolBar(9)->isEnabled());
    EXPECT_FALSE(frame.MacroBar()->isEnabled());
    EXPECT_TRUE(frame.ToolBar(9)->isVisibleTo(&frame));
    frame.SetWorkMode(2, 0);
    for (int i = 0; i < kToolBarCount; ++i) EXPECT_TRUE(frame.ToolBar(i)->isEnabled()) << i;
    // View > Toolbar hides the shown bars and brings the same ones back.
    const std::set<int> shown = VisibleBars();
    // Its menu item and the status bar's carry check marks that follow.
    frame.SetMenuResource(394);
    QMenu* view = frame.MenuAt(2);
    ASSERT_NE(view, nullptr);
    auto checked = [&](int id) {
        frame.UpdateMenuStates(view);
        for (QAction* a : view->actions())
            if (a->data().toInt() == id) return a->isCheckable() && a->isChecked();
        return false;
    };
    EXPECT_TRUE(checked(59392));
    EXPECT_TRUE(checked(59393));
    kt::SendMessage(&frame, kt::WM_COMMAND, 59392);
    EXPECT_TRUE(VisibleBars().empty());
    EXPECT_FALSE(checked(59392));
    kt::SendMessage(&frame, kt::WM_COMMAND, 59392);
    EXPECT_EQ(VisibleBars(), shown);
    EXPECT_TRUE(checked(59392));
    kt::SendMessage(&frame, kt::WM_COMMAND, 59393);
    EXPECT_FALSE(checked(59393));
    kt::SendMessage(&frame, kt::WM_COMMAND, 59393);
    EXPECT_TRUE(checked(59393));
}

TEST_F(MainFrameTest, LanguageButtonsClickedOnTheShownFrame) {
    CMainFrame& frame = Frame(true);
    CCaptionStrip* strip = frame.CaptionStrip();
    ASSERT_TRUE(strip->isVisible());
    EXPECT_TRUE(frame.CaptionButton(1).IsChecked());
    EXPECT_FALSE(frame.CaptionButton(2).IsChecked());
    // The buttons lie in the strip, as the caption layout places them.
    const QPoint english = frame.CaptionButton(2).Layout().center();
    Shot(&frame, "frame_chinese");
    EXPECT_TRUE(strip->rect().contains(english));
    // Other test programs share the display and may take the focus; the buttons answer only in an
    // active frame, as a user's click would make it.
    strip->SetActive(true);
    QTest::mouseClick(strip, Qt::LeftButton, {}, english);
    EXPECT_EQ(g_LanguageIndex, 1);
    EXPECT_TRUE(frame.CaptionButton(2).IsChecked());
    EXPECT_FALSE(frame.CaptionButton(1).IsChecked());
    EXPECT_EQ(Utf8(frame.MenuAt(1)->title()), "&File");
    EXPECT_EQ(Utf8(frame.MacroModeCombo()->itemText(0)), "Assist mode");
    // The status line and the side pane's header follow too, not only menus and bars.
    EXPECT_EQ(kt::Cp936ToUtf8(frame.StatusBar()->Message()), "KTCNC CNC Training System  For support, see your distributor's web site");
    EXPECT_EQ(Utf8(frame.SidePane()->Header()->text()), "Information");
    // The active language's button cannot be released.
    strip->SetActive(true);
    QTest::mouseClick(strip, Qt::LeftButton, {}, english);
    EXPECT_TRUE(frame.CaptionButton(2).IsChecked());
    EXPECT_EQ(g_LanguageIndex, 1);
    QApplication::processEvents();
    strip->grab().scaled(strip->size() * 6).save("/tmp/i23_caption_english.png");
    const QPoint chinese = frame.CaptionButton(1).Layout().center();
    strip->SetActive(true);
    QTest::mouseClick(strip, Qt::LeftButton, {}, chinese);
    EXPECT_EQ(g_LanguageIndex, 0);
    EXPECT_EQ(Utf8(frame.MenuAt(1)->title()), "文件(&F)");
    EXPECT_EQ(kt::Cp936ToUtf8(frame.StatusBar()->Message()), "KTCNC 数控实训系统  技术支持请访问经销商网站");
    EXPECT_EQ(Utf8(frame.SidePane()->Header()->text()), "信息");
}

// A page that covered the screen as a window of its own and is taken back into the frame (the
// welcome page does so when a workspace opens): the frame has the focus again, and its language
// buttons look and answer as in an active frame, though no activation of the frame was announced.
TEST_F(MainFrameTest, LanguageButtonsAnswerAfterACoveringPageIsTakenBack) {
    CMainFrame& frame = Frame(true);
    auto* page = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    page->setGeometry(0, 0, 400, 300);
    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    ASSERT_EQ(CCaptionButton::CaptionActive(), 0);
    page->hide();
    page->setParent(frame.centralWidget(), Qt::Widget);
    frame.raise();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.windowHandle()->isActive(); }, 2000));
    (void)frame.CaptionStrip()->grab();
    EXPECT_EQ(CCaptionButton::CaptionActive(), 1);
    QTest::mouseClick(frame.CaptionStrip(), Qt::LeftButton, {}, frame.CaptionButton(2).Layout().center());
    EXPECT_EQ(g_LanguageIndex, 1);
}

TEST_F(MainFrameTest, StatusColoursAndPanes) {
    CMainFrame& frame = Frame(true);
    CLumoStatusBar* bar = frame.StatusBar();
    for (int pane = 1; pane < 4; ++pane) EXPECT_EQ(Utf8(bar->PaneText(pane)), "") << pane;  // no English in Chinese
    struct Case {
        int mode;
        QColor colour;
    } cases[] = {{1, QColor(0, 0, 255)}, {2, QColor(255, 0, 0)}, {0, bar->palette().color(QPalette::WindowText)}};
    for (const Case& c : cases) {
        SetStatusText(kt::Utf8ToCp936("机床已回零 HOME"), c.mode);
        QApplication::processEvents();
        const QImage image = bar->MessagePane()->grab().toImage();
        int hits = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) == c.colour) ++hits;
        EXPECT_GT(hits, 10) << "mode " << c.mode;
    }
    Shot(bar, "status_default");
    SetMainFramePaneString("X 10.000", 2);
    EXPECT_EQ(Utf8(bar->PaneText(2)), "X 10.000");
    SetMainFramePaneString("never", 5);
    for (int i = 0; i < 5; ++i) EXPECT_NE(frame.GetPaneString(i), "never");
    // The shipped controller list sits in pane 4.
    ASSERT_NE(frame.ControllerCombo(), nullptr);
    EXPECT_EQ(frame.ControllerCombo()->count(), 6);
    EXPECT_EQ(frame.ControllerCombo()->geometry(), bar->GetItemRect(4));
    // No name is cut: the combo is wide enough for the longest one.
    const QFontMetrics metrics(frame.ControllerCombo()->font());
    for (int i = 0; i < frame.ControllerCombo()->count(); ++i)
        EXPECT_LT(metrics.horizontalAdvance(frame.ControllerCombo()->itemText(i)) + 24, frame.ControllerCombo()->width()) << i;
    // The wiring and fault labs show their own title there, the other screens the list.
    SetMainFramePaneString("Electrical lab-FANUC 0i Mate MC", 4);
    for (const auto& [mode, listShown] : {std::pair{2, false}, {0, true}, {3, false}, {1, true}, {5, true}}) {
        frame.SetWorkMode(mode, 0);
        EXPECT_EQ(frame.ControllerCombo()->isHidden(), !listShown) << mode;
        EXPECT_EQ(Utf8(bar->PaneText(4)), "Electrical lab-FANUC 0i Mate MC") << mode;
    }
}

TEST_F(MainFrameTest, ChoosingAControllerHandsItsNameToTheOpener) {
    CMainFrame& frame = Frame(true);
    CStateParams state;
    std::vector<std::string> opened;
    CMainFrame::SetControllerOpener([&](CMainFrame& chooser, const std::string& name) {
        EXPECT_EQ(&chooser, &frame);
        opened.push_back(name);
    });
    frame.OnControllerChange(2);
    frame.OnControllerChange(3);
    CMainFrame::SetControllerOpener(nullptr);
    frame.OnControllerChange(2);
    EXPECT_EQ(opened, (std::vector<std::string>{kt::Utf8ToCp936("SINUMERIK 802S 铣床"), kt::Utf8ToCp936("SINUMERIK 802C 铣床")}));
}

// While a program plays, the controller at work stays: the list goes back to it and the student is
// told to stop first; once stopped, the choice opens the other one.
TEST_F(MainFrameTest, NoOtherControllerWhileAProgramRuns) {
    CMainFrame& frame = Frame(true);
    CStateParams state;
    std::vector<std::string> opened;
    CMainFrame::SetControllerOpener([&](CMainFrame&, const std::string& name) { opened.push_back(name); });
    CStatusCombo* list = frame.ControllerCombo();
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(2);
    frame.OnControllerChange(2);
    g_RunFlag = 1;
    list->setCurrentIndex(3);
    frame.OnControllerChange(3);
    g_RunFlag = 0;
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(g_ControlVariant, 2);
    const std::string refusal = GetMainLangText("APPMSG", "STOPCYCLESWITCH");
    EXPECT_FALSE(refusal.empty());
    EXPECT_EQ(frame.StatusBar()->Message(), refusal);
    list->setCurrentIndex(3);
    frame.OnControllerChange(3);
    CMainFrame::SetControllerOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{kt::Utf8ToCp936("SINUMERIK 802S 铣床"), kt::Utf8ToCp936("SINUMERIK 802C 铣床")}));
}

TEST_F(MainFrameTest, CancelledCloseKeepsTheProgramAndClearsTheFlag) {
    CMainFrame& frame = Frame(true);
    m_workspace.labChanged = true;
    m_boxes.QueueAnswer(kt::IDCANCEL);
    frame.close();  // the window system's close box
    QApplication::processEvents();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(g_AppClosingFlag.load(), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(kt::Cp936ToUtf8(m_boxes.Shown()[0].text), "实验内容已修改，是否保存？");
    EXPECT_EQ(m_workspace.welcomes, 0);

    // Answered No: back to the welcome page, the program runs on, no exit preparation.
    m_boxes.QueueAnswer(kt::IDNO);
    frame.SetWorkMode(2, 0);
    frame.close();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(m_workspace.welcomes, 1);
    EXPECT_EQ(frame.WorkMode(), 0);
    EXPECT_EQ(m_exit.calls, 0);
}

TEST_F(MainFrameTest, EndingPassesTheExitPreparation) {
    CMainFrame& frame = Frame(true);
    m_exit.answer = 0;
    EXPECT_EQ(frame.RequestEndProgram(), CloseOutcome::Refused);
    EXPECT_TRUE(frame.isVisible());
    m_exit.answer = 1;
    EXPECT_EQ(frame.RequestEndProgram(), CloseOutcome::Ended);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(m_exit.calls, 2);
}

TEST_F(MainFrameTest, ClassroomTimerEndsWhateverRunsButNotWhileTheLoginWaits) {
    CStateParams state;
    state.m_runMode = 1;
    CMainFrame& frame = Frame(true);
    // The start-up's login waits on the window's event loop: its ticks do not count.
    frame.HoldClassroomRule(true);
    for (int tick = 0; tick < 5; ++tick) frame.OnTimer(kFrameTimerId);
    frame.HoldClassroomRule(false);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.TimerRule().Ticks(), 0);
    // A panel runs a cycle (the ordinary exit would refuse): the third tick still ends the program,
    // through the preparation that stops what runs.
    m_exit.answer = 0;
    for (int tick = 0; tick < 2; ++tick) frame.OnTimer(kFrameTimerId);
    EXPECT_TRUE(frame.isVisible());
    frame.OnTimer(kFrameTimerId);
    EXPECT_EQ(m_exit.forced, 1);
    EXPECT_EQ(m_exit.calls, 0);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(frame.TimerRule().Ticks(), 3);
    m_frame.reset();
}

TEST_F(MainFrameTest, LostConnectionInAnExamSavesAndTellsTheUser) {
    CMainFrame& frame = Frame(true);
    m_workspace.examInProgress = true;
    EXPECT_EQ(frame.OnConnectionLost(), CloseOutcome::Kept);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(m_workspace.examSaves, 1);
    EXPECT_EQ(m_exit.calls, 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NE(kt::Cp936ToUtf8(m_boxes.Shown()[0].text).find("答卷已保存"), std::string::npos);
}

TEST_F(MainFrameTest, UpdateNoticeShowsOnceAndRemovesTheFile) {
    CMainFrame& frame = Frame();
    EXPECT_TRUE(frame.Timers().IsRunning(kFrameTimerId));
    EXPECT_EQ(frame.Timers().Period(kFrameTimerId), 10000);
    frame.OnTimer(CMainFrame::kUpdateTimerId);  // no file: the check goes on
    EXPECT_NE(frame.UpdateTimerId(), 0);
    fs::create_directories(m_root + "/tmp");
    std::ofstream(m_root + "/tmp/update.ini") << "[GENERAL]\nVERSION=4.998\n";
    frame.OnTimer(CMainFrame::kUpdateTimerId);
    EXPECT_EQ(Utf8(frame.Notifier()->Text()), "当前版本 4.998 已是最新版本。");
    EXPECT_EQ(frame.Notifier()->CurrentPhase(), CTaskbarNotifier::Phase::Appearing);
    EXPECT_FALSE(fs::exists(m_root + "/tmp/update.ini"));
    EXPECT_EQ(frame.UpdateTimerId(), 0);
    EXPECT_FALSE(frame.Timers().IsRunning(CMainFrame::kUpdateTimerId));
}

TEST_F(MainFrameTest, MachiningFrameClosesToTheLabAndTheDocumentAreaKeepsItsBackground) {
    CMainFrame& frame = Frame(true);
    EXPECT_EQ(frame.MdiClient()->BackColor(), CMdiClientBMP::kNoColor);
    EXPECT_FALSE(frame.MdiClient()->SetBitmap(987654));
    EXPECT_FALSE(frame.MdiClient()->HasBitmap());

    auto* machining = new CChildFrame;
    ASSERT_EQ(machining->OnCreate(), 0);
    frame.AddMachiningFrame(machining);
    auto* lab = new QMdiSubWindow;
    lab->setWidget(new QWidget);
    lab->setWindowTitle("lab");
    frame.AddDocumentFrame(lab, 394);
    CChildFrame::SetLabFrame(lab);
    machining->showMaximized();
    frame.MdiClient()->setActiveSubWindow(machining);
    QApplication::processEvents();
    EXPECT_EQ(frame.MenuResourceId(), 128);
    EXPECT_EQ(Utf8(machining->ViewCombo() ? "combo" : QString()), "combo");
    EXPECT_EQ(Utf8(machining->StandardBar()->windowTitle()), "标准");
    {
        CTrueColorToolBar* bar = machining->StandardBar();
        QWidget* button = bar->widgetForAction(bar->ActionFor(30085));
        ASSERT_NE(button, nullptr);
        QHelpEvent help(QEvent::ToolTip, button->geometry().center(), bar->mapToGlobal(button->geometry().center()));
        QApplication::sendEvent(bar, &help);
        EXPECT_EQ(Utf8(QToolTip::text()), "显示坐标系");
    }
    {
        // The door button, which the refusal of a start with the door open names, carries its name
        // under its picture and tells what it does, in either language.
        CTrueColorToolBar* bar = machining->ToolsBar();
        QAction* door = bar->ActionFor(30108);
        ASSERT_NE(door, nullptr);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(door));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(Utf8(door->text()), "防护门");
        QHelpEvent help(QEvent::ToolTip, button->geometry().center(), bar->mapToGlobal(button->geometry().center()));
        QApplication::sendEvent(bar, &help);
        EXPECT_EQ(Utf8(QToolTip::text()).rfind("防护门：", 0), 0u) << Utf8(QToolTip::text());
        SwitchLanguage(1);
        EXPECT_EQ(Utf8(door->text()), "Door");
        QApplication::sendEvent(bar, &help);
        EXPECT_EQ(Utf8(QToolTip::text()).rfind("Door:", 0), 0u) << Utf8(QToolTip::text());
        SwitchLanguage(0);
    }
    Shot(&frame, "frame_machining");

    machining->close();
    QApplication::processEvents();
    EXPECT_FALSE(machining->isVisible());
    EXPECT_TRUE(lab->isMaximized());
    EXPECT_EQ(frame.MenuResourceId(), 394);
    EXPECT_EQ(Utf8(frame.MenuAt(3)->title()), "练习与考核(&E)");
    CChildFrame::SetLabFrame(nullptr);
}

TEST_F(MainFrameTest, SidePaneShowsAPageAndLabMenusGetTheirCaptions) {
    CMainFrame& frame = Frame(true);
    const std::string page = m_root + "/page.htm";
    std::ofstream(page) << "<html><body><h1>Help</h1></body></html>";
    frame.ShowInfoPage(m_root + "/missing.htm");
    EXPECT_FALSE(frame.SidePane()->isVisible());
    frame.ShowInfoPage(page);
    EXPECT_TRUE(frame.SidePane()->isVisible());
    EXPECT_EQ(frame.SidePane()->geometry().right(), frame.MdiClient()->rect().right());
    // What the frame beside the panel may fill: the area left of the pane, told again on a resize.
    EXPECT_EQ(frame.DocumentRoom().right(), frame.SidePane()->geometry().left() - 1);
    int told = 0;
    CMainFrame::SetDocumentRoomListener([&] { ++told; });
    frame.resize(frame.width() - 40, frame.height());
    QApplication::processEvents();
    EXPECT_GT(told, 0);
    EXPECT_EQ(frame.DocumentRoom().right(), frame.SidePane()->geometry().left() - 1);
    // Hiding by itself as the pointer leaves, and back at its right edge: told each time, the
    // room already as it is then.
    CAutoHideWnd* pane = frame.SidePane();
    pane->SetPinned(false);
    const QPoint edge = pane->mapToGlobal(QPoint(pane->width() - 5, 40));
    QRect roomTold;
    CMainFrame::SetDocumentRoomListener([&] {
        ++told;
        roomTold = frame.DocumentRoom();
    });
    told = 0;
    pane->OnMouseMove(frame.MdiClient()->mapToGlobal(QPoint(10, 10)));
    ASSERT_FALSE(pane->isVisible());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(roomTold.right(), frame.MdiClient()->rect().right());
    pane->OnMouseMove(edge);
    ASSERT_TRUE(pane->isVisible());
    EXPECT_EQ(told, 2);
    EXPECT_EQ(roomTold.right(), pane->geometry().left() - 1);
    CMainFrame::SetDocumentRoomListener(nullptr);
    Shot(&frame, "sidepane");

    std::unique_ptr<QMenu> menu(BuildLabMenu(2, nullptr));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 11);
    EXPECT_EQ(Utf8(menu->actions()[10]->text()), "背景颜色...");
    EXPECT_TRUE(menu->actions()[9]->isSeparator());
    SwitchLanguage(1);
    TranslateLabMenu(0, menu.get(), 2);
    EXPECT_EQ(Utf8(menu->actions()[0]->text()), "Multimeter");
    TranslateLabMenu(0, menu.get(), 7);  // another kind changes nothing
    EXPECT_EQ(Utf8(menu->actions()[0]->text()), "Multimeter");
}

TEST_F(MainFrameTest, WebExamLayoutShowsTheWiringLabAlone) {
    WebExamWorkspace workspace;
    SetFrameWorkspace(&workspace);
    CMainFrame& frame = Frame(true);
    auto* machining = new CChildFrame;
    ASSERT_EQ(machining->OnCreate(), 0);
    frame.AddMachiningFrame(machining);
    machining->show();
    g_LabControllerKind = 4;
    ShowWebExamLayout();
    EXPECT_EQ(frame.WorkMode(), 2);
    EXPECT_FALSE(machining->isVisible());
    EXPECT_EQ(workspace.calls, (std::vector<std::string>{"open 16", "lab", "hide", "new", "welcome 0"}));
    SetFrameWorkspace(&m_workspace);
}

TEST_F(MainFrameTest, ScreenshotsOfTwoWorkModes) {
    CMainFrame& frame = Frame(true);
    frame.SetWorkMode(2, 0);
    SetStatusText(kt::Utf8ToCp936("接线实验：请放置元件"), 1);
    Shot(&frame, "mode_wiring");
    SwitchLanguage(1);
    frame.SetWorkMode(1, 0);
    SetStatusText("Model view", 2);
    Shot(&frame, "mode_modelview");
    EXPECT_TRUE(frame.ToolBar(9)->isVisible());
}

}  // namespace
