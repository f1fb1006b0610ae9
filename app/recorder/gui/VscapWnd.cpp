#include "app/recorder/gui/VscapWnd.h"

#include "app/recorder/gui/CaptureWnd.h"
#include "app/recorder/gui/RecordingFileDialog.h"
#include "app/recorder/gui/XScreenGrabber.h"
#include "app/startup/AppFolders.h"
#include "app/startup/AuxLibraries.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "ui/FlashingWnd.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QScreen>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace {

std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }

void RemoveFile(const std::string& path) {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
}

}  // namespace

unsigned CVscapWnd::RecordStartMessage() {
    static const unsigned id = kt::RegisterWindowMessage("WM_USER_RECORDSTART_MSG");
    return id;
}
unsigned CVscapWnd::RecordInterruptedMessage() {
    static const unsigned id = kt::RegisterWindowMessage("WM_USER_RECORDINTERRUPTED_MSG");
    return id;
}
unsigned CVscapWnd::SaveCursorMessage() {
    static const unsigned id = kt::RegisterWindowMessage("WM_USER_SAVECURSOR_MSG");
    return id;
}
unsigned CVscapWnd::GenericMessage() {
    static const unsigned id = kt::RegisterWindowMessage("WM_USER_GENERIC_MSG");
    return id;
}

CVscapWnd::CVscapWnd() : kt::MessageWindow<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle("CamHideWnd");
}

CVscapWnd::~CVscapWnd() {
    RemoveInputHook();
    m_recording = 0;
    JoinThread();
    RemoveFile(m_tempFile);
    delete m_capture;
    delete m_flash;
}

bool CVscapWnd::Create() {
    ReadScreenSize();
    m_capture = new CCaptureWnd(this);
    m_area = RecordRect{0, 0, m_screenWidth - 1, m_screenHeight - 1};
    m_flash = new CFlashingWnd();
    m_flash->CreateFlashing("Flashing", QRect(0, 0, m_screenWidth, m_screenHeight));
    m_flash->hide();
    return true;
}

void CVscapWnd::ReadScreenSize() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        m_screenWidth = screen->geometry().width();
        m_screenHeight = screen->geometry().height();
    }
}

kt::LRESULT CVscapWnd::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM) {
    if (message == RecordStartMessage()) OnRecordStart();
    else if (message == RecordInterruptedMessage()) OnRecordInterrupted(int(wParam));
    else if (message == GenericMessage()) OnSaveRecording();
    return 0;
}

void CVscapWnd::SetStatus(const std::string& text, int mode) {
    if (statusSink) statusSink(text, mode);
}

void CVscapWnd::ResetStats() {
    m_stats.framesWritten = 0;
    m_stats.currentFrame = 0;
    m_stats.elapsedMs = 0;
}

// ---- choosing the area ----

void CVscapWnd::ShowCaptureWindow() {
    if (!m_capture) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) m_capture->SetBackground(screen->grabWindow(0));
    m_capture->setGeometry(0, 0, m_screenWidth, m_screenHeight);
    // Over a modal dialog (the settings' pick) the overlay is modal itself, or it would get no input
    // and Esc would close the dialog under it.
    if (!m_capture->isVisible()) m_capture->setWindowModality(QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal);
    m_capture->show();
    m_capture->raise();
    m_capture->activateWindow();
}

void CVscapWnd::HideCaptureWindow() {
    if (m_capture) {
        m_capture->ClearFrame();
        m_capture->hide();
        m_capture->SetBackground(QPixmap());
    }
}

void CVscapWnd::OnFixedArea() {
    ResetStats();
    m_notify = false;
    m_areaMode = kFixedArea;
    ReadScreenSize();
    m_frame = FitRectToScreen(RecordRect{0, 0, m_fixedWidth - 1, m_fixedHeight - 1}, m_screenWidth, m_screenHeight);
    ShowCaptureWindow();
    if (m_capture) m_capture->SetFrame(m_frame);
    // The frame follows the mouse with the pointer at its centre.
    const int cx = (m_frame.left + m_frame.right) / 2, cy = (m_frame.top + m_frame.bottom) / 2;
    m_offsetLeft = cx - m_frame.left;
    m_offsetTop = cy - m_frame.top;
    m_offsetRight = m_frame.right - cx;
    m_offsetBottom = m_frame.bottom - cy;
}

void CVscapWnd::OnDraggedArea() {
    ResetStats();
    m_notify = false;
    m_areaMode = kDraggedArea;
    ReadScreenSize();
    ShowCaptureWindow();
}

void CVscapWnd::OnFullScreen() {
    ResetStats();
    m_notify = false;
    m_areaMode = kFullScreen;
    ReadScreenSize();
    m_area = RecordRect{0, 0, m_screenWidth - 1, m_screenHeight - 1};
}

void CVscapWnd::PickAreaFor(QObject* dialog) {
    m_areaMode = kDraggedArea;
    m_notify = true;
    m_notifyWindow = dialog;
    ReadScreenSize();
    ShowCaptureWindow();
}

void CVscapWnd::OnCaptureMouseMove(int x, int y) {
    if (m_areaMode == kFixedArea) {
        RecordRect frame{x - m_offsetLeft, y - m_offsetTop, x + m_offsetRight, y + m_offsetBottom};
        frame = FitRectToScreen(frame, m_screenWidth, m_screenHeight);
        if (!(frame == m_frame)) {
            m_frame = frame;
            if (m_capture) m_capture->SetFrame(m_frame);
        }
    } else if (m_areaMode == kDraggedArea && m_dragging) {
        m_frame = NormalizeRect(RecordRect{m_anchorX, m_anchorY, x, y});
        if (m_capture) m_capture->SetFrame(m_frame);
    }
}

void CVscapWnd::OnCaptureButtonDown(int x, int y) {
    if (m_areaMode != kDraggedArea) return;
    m_anchorX = x;
    m_anchorY = y;
    m_frame = RecordRect{x, y, x, y};
    m_dragging = true;
    if (m_capture) m_capture->SetFrame(m_frame);
}

void CVscapWnd::FinishArea(bool take) {
    if (m_areaMode == kDraggedArea) {
        m_frame = NormalizeRect(m_frame);
        m_dragging = false;
    }
    HideCaptureWindow();
    if (!take) return;
    // A drag released where it began leaves the previous area.
    const bool empty = m_areaMode == kDraggedArea ? m_frame.IsEmpty() : m_frame.Width() < 1 || m_frame.Height() < 1;
    if (empty) return;
    m_area = NormalizeRect(m_frame);
    if (m_notify && m_notifyWindow) kt::PostMessage(m_notifyWindow, kAreaPickedMessage);
}

void CVscapWnd::OnCaptureButtonUp(int, int) { FinishArea(true); }

void CVscapWnd::OnCaptureEscape() { FinishArea(false); }

void CVscapWnd::OnCaptureRightButton() {
    if (m_areaMode == kFixedArea) HideCaptureWindow();
}

// ---- recording ----

bool CVscapWnd::eventFilter(QObject* watched, QEvent* event) {
    // Without the input hook, F9 and Esc stop the recording wherever they are pressed in the program.
    if (m_hooked && !m_inputHook && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F9) kt::PostMessage(this, RecordInterruptedMessage(), 120);
        if (key == Qt::Key_Escape) kt::PostMessage(this, RecordInterruptedMessage(), 27);
    }
    return QWidget::eventFilter(watched, event);
}

void CVscapWnd::OnRecordStart() {
    if (IsRecording() || IsThreadRunning()) return;
    JoinThread();
    SetStatus(Text("APPMSG", "STOPRECORD"), 1);
    ReadScreenSize();
    m_fixedWidth = std::min(m_fixedWidth, m_screenWidth);
    m_fixedHeight = std::min(m_fixedHeight, m_screenHeight);
    if (!m_hooked) {
        // The input hook hears F9 and Esc in every window of the display; the program's own
        // windows only where the display cannot be watched.
        m_inputHook = InstallCamHook(this) == 1;
        if (!m_inputHook) qApp->installEventFilter(this);
        m_hooked = true;
    }
    m_recording = 1;
    m_interruptKey = 0;

    const RecordRect area = FitRectToScreen(m_area, m_screenWidth, m_screenHeight);
    RecordParams params;
    params.left = area.left;
    params.top = area.top;
    params.width = area.Width();
    params.height = area.Height();
    std::unique_ptr<IFrameGrabber> grabber;
    if (makeGrabber) {
        grabber = makeGrabber();
    } else {
        auto x = std::make_unique<CXScreenGrabber>();
        x->SetDrawCursor(m_recordCursor);
        if (titleSource) x->SetTitle(titleSource());
        if (m_flashingRect && m_flash) {
            m_flash->SetupRegion(area.left, area.top, area.Width(), area.Height(), false);
            x->SetFlashFrame(m_flash);
        }
        grabber = std::move(x);
    }
    m_threadDone = false;
    m_thread = std::thread(&CVscapWnd::RunRecording, this, params, std::move(grabber));
}

void CVscapWnd::RunRecording(RecordParams params, std::unique_ptr<IFrameGrabber> grabber) {
    params.path = MakeTemporaryName(GetTmpDirectory(), "~temp", ".avi");
    std::string error;
    RecordResult result = RecordResult::FileError;
    if (!params.path.empty()) result = RecordVideo(params, *grabber, m_recording, m_stats, &error);
    grabber.reset();
    const std::string path = params.path;
    QPointer<CVscapWnd> self = this;
    QMetaObject::invokeMethod(this, [self, result, path] {
        if (!self) return;
        self->m_tempFile = path;
        if (result == RecordResult::Done) {
            kt::PostMessage(self, GenericMessage());
        } else if (result == RecordResult::FrameError) {
            // The frames before the failure make a file that plays: stop and offer it.
            self->OnRecordInterrupted(0);
            kt::MessageBox("Error reading a frame!", {}, kt::MB_OK | kt::MB_ICONWARNING);
            kt::PostMessage(self, GenericMessage());
        } else {
            kt::PostMessage(self, RecordInterruptedMessage(), 0, 0);
            RemoveFile(path);
            self->m_tempFile.clear();
            self->SetStatus(Text("RECORDWND", "AREA"), 2);
            emit self->RecordingFinished();
        }
    }, Qt::QueuedConnection);
    m_threadDone = true;
}

void CVscapWnd::StopForExit() {
    if (!IsRecording() && !IsThreadRunning()) return;
    OnRecordInterrupted(120);  // as F9: the file is kept and offered
    JoinThread();
    // The thread hands its file over through the event queue, and that posts the save: both now.
    QCoreApplication::sendPostedEvents(this);
    QCoreApplication::sendPostedEvents(this);
}

void CVscapWnd::JoinThread() {
    if (m_thread.joinable()) m_thread.join();
}

void CVscapWnd::RemoveInputHook() {
    if (!m_hooked) return;
    if (m_inputHook)
        UninstallCamHook(this);
    else
        qApp->removeEventFilter(this);
    m_hooked = m_inputHook = false;
}

void CVscapWnd::OnRecordInterrupted(int key) {
    RemoveInputHook();
    if (!IsRecording()) return;
    m_interruptKey = key;
    m_recording = 0;
    SetStatus(std::string(), 1);
}

void CVscapWnd::OnSaveRecording() {
    JoinThread();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string temp = m_tempFile;
    if (m_interruptKey == 27 || temp.empty()) {
        RemoveFile(temp);
        m_tempFile.clear();
        QApplication::restoreOverrideCursor();
        emit RecordingFinished();
        return;
    }
    if (m_lastSaveFolder.empty()) m_lastSaveFolder = GetAppDirectory();
    std::string chosen;
    QApplication::restoreOverrideCursor();
    if (askSavePath) {
        chosen = askSavePath(m_lastSaveFolder);
    } else {
        chosen = AskRecordingFile(true, kt::FromCp936(Text("VSCAPWND", "SAVEAVIFILE")),
                                  QString::fromStdString(m_lastSaveFolder), "AVI Movie Files (*.avi)", "avi");
    }
    if (chosen.empty()) {
        RemoveFile(temp);
        m_tempFile.clear();
        emit RecordingFinished();
        return;
    }
    m_lastSaveFolder = std::filesystem::path(chosen).parent_path().string();
    std::error_code ec;
    std::filesystem::copy_file(temp, chosen, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        kt::MessageBox("File Creation Error. Unable to rename/copy file.", {}, kt::MB_OK | kt::MB_ICONWARNING);
        kt::PostMessage(this, GenericMessage());
        return;
    }
    RemoveFile(temp);
    m_tempFile.clear();
    if (m_playAvi) PlayFile(chosen);
    emit RecordingFinished();
}

void CVscapWnd::PlayFile(const std::string& path) {
    const bool opened = openFile ? openFile(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    if (!opened) kt::MessageBox(Text("VSCAPWND", "AVICANNTPLAY"));
}
