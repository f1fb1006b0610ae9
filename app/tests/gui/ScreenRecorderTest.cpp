#include "app/recorder/gui/CaptureWnd.h"
#include "app/recorder/gui/EkCamSettingDlg.h"
#include "app/recorder/gui/ScreenRecorderCommands.h"
#include "app/recorder/gui/VscapWnd.h"
#include "ui/PopupTipWnd.h"
#include "app/tests/AppFixture.h"
#include "app/tests/RecorderProbe.h"
#include "app/tests/gui/FileDialogDriver.h"
#include "app/startup/AppFolders.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <fstream>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

class ScreenRecorderTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X display";
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        m_recorder.Create();
        m_recorder.statusSink = [this](const std::string& text, int mode) { m_status.emplace_back(text, mode); };
        m_recorder.askSavePath = [this](const std::string& folder) {
            m_asked.push_back(folder);
            return m_saveAs;
        };
    }
    bool Record(int ms, int key) {
        QSignalSpy finished(&m_recorder, &CVscapWnd::RecordingFinished);
        m_recorder.OnRecordStart();
        if (!m_recorder.IsRecording()) return false;
        QTest::qWait(ms);
        m_recorder.OnRecordInterrupted(key);
        return finished.wait(10000);
    }
    // A key pressed and released on the display, as the user would, wherever the focus is.
    static void PressOnDisplay(unsigned long keysym) {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_TRUE(display);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), True, 0);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), False, 0);
        XSync(display, False);
        XCloseDisplay(display);
    }
    void Screenshot(QWidget& w, const char* name, QRect part = QRect(QPoint(0, 0), QSize(-1, -1))) {
        const QString path = QString("/tmp/kt-recorder-%1.png").arg(name);
        EXPECT_TRUE(w.grab(part).save(path)) << name;
    }

    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_scoped{&m_boxes};
    CVscapWnd m_recorder;
    std::vector<std::pair<std::string, int>> m_status;
    std::vector<std::string> m_asked;
    std::string m_saveAs;
};

TEST_F(ScreenRecorderTest, AnAreaRecordedForASecondPlaysWithItsSizeAndFrames) {
    QWidget scene;
    scene.setStyleSheet("background: #3060c0");
    scene.setGeometry(0, 0, 400, 300);
    scene.show();
    QTest::qWait(100);
    m_saveAs = m_root + "/lesson.avi";
    m_recorder.SetRecordingArea({10, 20, 169, 139});
    using Commands = CScreenRecorderCommands;
    EXPECT_TRUE(Commands::IsEnabled(m_recorder, Commands::kStart));
    EXPECT_FALSE(Commands::IsEnabled(m_recorder, Commands::kStop));
    QElapsedTimer recording;
    {
        QSignalSpy finished(&m_recorder, &CVscapWnd::RecordingFinished);
        recording.start();
        ASSERT_TRUE(Commands::OnCommand(m_recorder, Commands::kStart));
        EXPECT_FALSE(Commands::IsEnabled(m_recorder, Commands::kAreaDropDown));
        EXPECT_TRUE(Commands::IsEnabled(m_recorder, Commands::kStop));
        // A second of the time line, however long a loaded machine takes to grab it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_recorder.Stats().currentFrame.load() >= 20; }, 10000));
        // F9 stops it; the save dialog follows.
        PressOnDisplay(XK_F9);
        ASSERT_TRUE(finished.wait(10000));
    }
    const qint64 recordedMs = recording.elapsed();
    EXPECT_EQ(m_recorder.InterruptKey(), 120);
    EXPECT_EQ(m_status.front(), std::make_pair(g_LangMain.GetValueNoMark("APPMSG", "STOPRECORD"), 1));
    EXPECT_FALSE(m_status.front().first.empty());
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0], Bin());
    EXPECT_FALSE(std::filesystem::exists(m_recorder.TempFile()));
    const VideoProbe probe = ProbeVideo(m_saveAs);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.codec, "mjpeg");
    EXPECT_EQ(probe.width, 160);
    EXPECT_EQ(probe.height, 120);
    // About a second at 20 frames a second, never more than the time it ran; the exact numbering is
    // tested on a clock of its own.
    EXPECT_GE(probe.timeLine, 10);
    EXPECT_LE(probe.timeLine, int(recordedMs / 50) + 2) << recordedMs;
    EXPECT_EQ(m_recorder.LastSaveFolder(), m_root);

    // Esc discards the recording without asking.
    m_asked.clear();
    ASSERT_TRUE(Record(200, 27));
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(m_recorder.InterruptKey(), 27);

    // Cancelling the save dialog deletes the temporary file as well.
    m_saveAs.clear();
    ASSERT_TRUE(Record(200, 0));
    EXPECT_EQ(m_asked.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(GetTmpDirectory()));
}

// Escape stops a recording while another program's window has the focus, and is not heard once the
// recording ended.
TEST_F(ScreenRecorderTest, EscapeInAnotherProgramsWindowStopsTheRecording) {
    Display* other = XOpenDisplay(nullptr);
    ASSERT_TRUE(other);
    const Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), 500, 400, 200, 150, 0, 0, 0xffffff);
    XMapRaised(other, window);
    XSync(other, False);
    QTest::qWait(100);
    XSetInputFocus(other, window, RevertToParent, CurrentTime);
    XSync(other, False);
    m_recorder.SetRecordingArea({10, 20, 169, 139});
    QSignalSpy finished(&m_recorder, &CVscapWnd::RecordingFinished);
    m_recorder.OnRecordStart();
    ASSERT_TRUE(m_recorder.IsRecording());
    QTest::qWait(200);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(other, &focus, &revert);
    EXPECT_EQ(focus, window);
    PressOnDisplay(XK_Escape);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(m_recorder.InterruptKey(), 27);
    EXPECT_TRUE(m_asked.empty());

    PressOnDisplay(XK_F9);
    QTest::qWait(100);
    EXPECT_EQ(m_recorder.InterruptKey(), 27);
    XDestroyWindow(other, window);
    XCloseDisplay(other);
}

// Frames from memory; from a given grab on none can be had.
class FailingGrabber : public IFrameGrabber {
public:
    explicit FailingGrabber(int failFrom) : m_failFrom(failFrom) {}
    bool Grab(int, int, int width, int height, GrabbedFrame& frame) override {
        if (m_grabs++ >= m_failFrom) return false;
        frame.width = width;
        frame.height = height;
        frame.stride = width * 4;
        frame.pixels.assign(size_t(frame.stride) * height, 0x80);
        return true;
    }
    int m_grabs = 0, m_failFrom;
};

TEST_F(ScreenRecorderTest, AFrameThatCannotBeHadStopsWithAPlayableFileAndSaysSo) {
    m_recorder.makeGrabber = [] { return std::make_unique<FailingGrabber>(4); };
    m_recorder.SetRecordingArea({0, 0, 63, 47});
    // The first choice cannot be written: the box tells so and the dialog comes back.
    std::vector<std::string> answers = {m_root + "/no/such/folder/x.avi", m_root + "/kept.avi"};
    m_recorder.askSavePath = [&](const std::string&) {
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    // The saved file is played; without a player the user is told.
    m_recorder.SetPlayAfterSave(true);
    std::vector<std::string> played;
    m_recorder.openFile = [&](const std::string& path) {
        played.push_back(path);
        return false;
    };
    QSignalSpy finished(&m_recorder, &CVscapWnd::RecordingFinished);
    m_recorder.OnRecordStart();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(m_recorder.IsRecording());
    const auto shown = m_boxes.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Error reading a frame!");
    EXPECT_EQ(shown[1].text, "File Creation Error. Unable to rename/copy file.");
    EXPECT_EQ(shown[2].text, g_LangMain.GetValueNoMark("VSCAPWND", "AVICANNTPLAY"));
    EXPECT_EQ(played, std::vector<std::string>{m_root + "/kept.avi"});
    EXPECT_TRUE(answers.empty());
    const VideoProbe probe = ProbeVideo(m_root + "/kept.avi");
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.frames, 4);
}

// A name typed without its extension in the save dialog: the file of that name with the extension
// is an earlier recording, which the dialog must ask about before it is replaced.
TEST_F(ScreenRecorderTest, SavingUnderTheNameOfAnEarlierRecordingAsksBeforeReplacingIt) {
    m_recorder.askSavePath = nullptr;
    m_recorder.SetRecordingArea({0, 0, 63, 47});
    const std::string earlier = m_root + "/lesson.avi";
    std::ofstream(earlier) << "earlier recording";
    SaveOverDriver user(QString::fromStdString(m_root), "lesson");
    ASSERT_TRUE(Record(200, 0));
    EXPECT_TRUE(user.Asked());
    EXPECT_EQ(std::filesystem::file_size(earlier), std::string("earlier recording").size());
}

TEST_F(ScreenRecorderTest, AreasAreChosenOnTheOverlay) {
    const RecordRect whole{0, 0, m_recorder.ScreenWidth() - 1, m_recorder.ScreenHeight() - 1};
    EXPECT_EQ(m_recorder.RecordingArea(), whole);
    m_recorder.OnDraggedArea();
    CCaptureWnd* capture = m_recorder.CaptureWindow();
    EXPECT_TRUE(capture->isVisible());
    m_recorder.OnCaptureButtonDown(300, 200);
    m_recorder.OnCaptureMouseMove(100, 50);
    EXPECT_EQ(capture->Frame(), (RecordRect{100, 50, 300, 200}));
    QTest::qWait(50);
    Screenshot(*capture, "drag", QRect(60, 0, 300, 240));
    m_recorder.OnCaptureButtonUp(100, 50);
    EXPECT_FALSE(capture->isVisible());
    EXPECT_EQ(m_recorder.RecordingArea(), (RecordRect{100, 50, 300, 200}));

    // A drag released where it began leaves the area as it was.
    m_recorder.OnDraggedArea();
    m_recorder.OnCaptureButtonDown(20, 20);
    m_recorder.OnCaptureButtonUp(20, 20);
    EXPECT_EQ(m_recorder.RecordingArea(), (RecordRect{100, 50, 300, 200}));

    // A fixed area larger than the screen is cut to it and follows the mouse, kept on the screen.
    m_recorder.SetFixedSize(5000, 100);
    m_recorder.OnFixedArea();
    m_recorder.OnCaptureMouseMove(10, m_recorder.ScreenHeight() - 1);
    EXPECT_EQ(capture->Frame().Width(), m_recorder.ScreenWidth());
    EXPECT_EQ(capture->Frame().bottom, m_recorder.ScreenHeight() - 1);
    m_recorder.OnCaptureEscape();
    EXPECT_EQ(m_recorder.RecordingArea(), (RecordRect{100, 50, 300, 200}));

    m_recorder.OnFullScreen();
    EXPECT_EQ(m_recorder.RecordingArea(), whole);
}

TEST_F(ScreenRecorderTest, AFixedAreaHasAUsableSizeBeforeTheSettingsChooseOne) {
    CVscapWnd fresh;
    EXPECT_EQ(fresh.FixedWidth(), 640);
    EXPECT_EQ(fresh.FixedHeight(), 480);
    EXPECT_EQ(AreaInfoText({1, 2, 100, 50}, "左：%d  上：%d  宽：%d  高：%d"), "左：1  上：2  宽：100  高：49");
}

TEST_F(ScreenRecorderTest, SettingsCheckTheSizeAndTakeAPick) {
    m_recorder.SetFixedSize(320, 240);
    CEkCamSettingDlg dlg(&m_recorder);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Recording settings");
    EXPECT_EQ(dlg.WidthEdit()->text(), "320");
    EXPECT_EQ(dlg.PickButton()->text(), "Pick");
    QTest::qWait(50);
    Screenshot(dlg, "settings");

    const int w = m_recorder.ScreenWidth(), h = m_recorder.ScreenHeight();
    struct Case {
        int width, height;
        std::string message;
    };
    const Case cases[] = {
        {0, 10, "The width must be greater than 0"},
        {w + 1, 10, "The width must be smaller than the screen width (" + std::to_string(w) + ")"},
        {10, -1, "The height must be greater than 0"},
        {10, h + 1, "The height must be smaller than the screen height (" + std::to_string(h) + ")"},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        dlg.WidthEdit()->setText(QString::number(c.width));
        dlg.HeightEdit()->setText(QString::number(c.height));
        dlg.OnOK();
        ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.message;
        EXPECT_EQ(m_boxes.Shown()[0].text, c.message);
        EXPECT_EQ(m_boxes.Shown()[0].caption, "Note");
        EXPECT_TRUE(dlg.isVisible());
    }
    EXPECT_EQ(m_recorder.FixedWidth(), 320);

    // A pick fills in the dragged size.
    dlg.OnPick();
    m_recorder.OnCaptureButtonDown(10, 10);
    m_recorder.OnCaptureMouseMove(109, 59);
    m_recorder.OnCaptureButtonUp(109, 59);
    QTest::qWait(20);
    EXPECT_EQ(dlg.WidthEdit()->text(), "100");
    EXPECT_EQ(dlg.HeightEdit()->text(), "50");

    // Over the dialog run modally, the overlay takes the input: Esc ends the pick, not the dialog.
    dlg.hide();
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dlg);
    dlg.OnPick();
    CCaptureWnd* overlay = m_recorder.CaptureWindow();
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), overlay);
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.WidthEdit()->text(), "100");

    // The picker marks the window under it and shows its edges, never the dialog itself.
    QWidget other;
    other.setGeometry(100, 900, 200, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, 10000));
    const QRect where = other.frameGeometry();
    dlg.BeginPickerDrag();
    dlg.PickerMoved(where.center());
    EXPECT_EQ(dlg.MarkedRect(), where);
    EXPECT_TRUE(dlg.Tip()->isVisible());
    EXPECT_EQ(dlg.Tip()->Text(), QString("Left:%1 Right:%2 Top:%3 Bottom:%4")
                                     .arg(where.left()).arg(where.right()).arg(where.top()).arg(where.bottom()));
    dlg.PickerMoved(dlg.frameGeometry().center());
    EXPECT_TRUE(dlg.MarkedRect().isEmpty());
    dlg.EndPickerDrag();
    EXPECT_FALSE(dlg.Tip()->isVisible());
    EXPECT_EQ(dlg.WidthEdit()->text(), "100");

    // The screen's own size is accepted.
    dlg.WidthEdit()->setText(QString::number(w));
    dlg.HeightEdit()->setText(QString::number(h));
    dlg.FlashCheck()->setChecked(true);
    m_boxes.Clear();
    dlg.OnOK();
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(m_recorder.FixedWidth(), w);
    EXPECT_TRUE(m_recorder.FlashWhileRecording());

    // The same dialog in Chinese.
    g_LangMain.Reset();
    g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_cn_main.ini");
    ASSERT_TRUE(g_LangMain.ReadFile());
    CEkCamSettingDlg chinese(&m_recorder);
    chinese.show();
    EXPECT_EQ(chinese.windowTitle(), QString::fromUtf8("录制参数"));
    EXPECT_EQ(chinese.PlayCheck()->text(), QString::fromUtf8("保存文件后，播放此文件"));
    QTest::qWait(50);
    Screenshot(chinese, "settings-cn");
}

// Under a window manager the window at the point is the manager's frame, which holds the window
// itself: the frame is marked whole, caption and edges, wherever the point lies in it.
TEST(WindowPicker, AFramedWindowIsMarkedWithItsFrame) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    // A frame made as a window manager makes one, kept from the manager on the display: a caption
    // strip above the managed window it holds.
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    const Window frame = XCreateWindow(d, DefaultRootWindow(d), 1200, 40, 220, 140, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect, &unmanaged);
    const Window held = XCreateSimpleWindow(d, frame, 10, 30, 200, 100, 0, 0, 0);
    const Atom state = XInternAtom(d, "WM_STATE", False);
    const long normal[2] = {1, 0};
    XChangeProperty(d, held, state, state, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(normal), 2);
    XMapWindow(d, held);
    XMapRaised(d, frame);
    XSync(d, False);
    for (const QPoint at : {QPoint(1310, 120), QPoint(1310, 50)}) {  // in the held window, on the caption
        unsigned long found = 0;
        EXPECT_EQ(WindowRectAt(at, &found), QRect(1200, 40, 220, 140)) << at.x() << "," << at.y();
        EXPECT_EQ(found, frame);
    }
    XDestroyWindow(d, frame);
    XCloseDisplay(d);
}

}  // namespace
