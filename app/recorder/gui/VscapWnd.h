#pragma once
// The screen recorder: a hidden window that takes the recorder's registered messages, the area
// picker window and the flashing frame. The user chooses an area (a fixed-size frame that follows
// the mouse, a dragged rectangle, or the whole screen), starts recording, and stops with the stop
// command or F9 (the save dialog follows) or Esc (the recording is discarded). A recording thread
// grabs the area every 50 ms into a temporary AVI file.
#include "app/recorder/ScreenRecording.h"
#include "platform/gui/MessageWindow.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class CCaptureWnd;
#include "ui/FlashingWnd.h"
class CXScreenGrabber;

class CVscapWnd : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    // Area modes.
    static constexpr int kFixedArea = 0, kDraggedArea = 1, kFullScreen = 2;
    // Messages to the settings dialog when an area was picked.
    static constexpr unsigned kAreaPickedMessage = 1280;

    CVscapWnd();
    ~CVscapWnd() override;

    // Makes the recorder window, the capture window (recording area := whole screen) and the
    // flashing frame.
    bool Create();

    static unsigned RecordStartMessage();
    static unsigned RecordInterruptedMessage();
    static unsigned SaveCursorMessage();
    static unsigned GenericMessage();

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

    // Commands 30153 .. 30158 of the main frame; 30159 opens the settings dialog (the frame does).
    void OnRecordStart();
    void OnRecordInterrupted(int key);
    void OnSaveRecording();
    void OnFixedArea();
    void OnDraggedArea();
    void OnFullScreen();
    // The dialog that asked for a pick (Part of the settings dialog); notified with message 1280.
    void PickAreaFor(QObject* dialog);

    // The capture window's input, in screen coordinates.
    void OnCaptureMouseMove(int x, int y);
    void OnCaptureButtonDown(int x, int y);
    void OnCaptureButtonUp(int x, int y);
    void OnCaptureEscape();
    void OnCaptureRightButton();

    // The program ends under a recording: it stops as F9 stops it and the file is offered for
    // saving before this returns.
    void StopForExit();

    bool IsRecording() const { return m_recording.load() != 0; }
    bool IsThreadRunning() const { return m_thread.joinable() && !m_threadDone.load(); }
    int AreaMode() const { return m_areaMode; }
    void SetAreaMode(int mode) { m_areaMode = mode; }
    const RecordRect& RecordingArea() const { return m_area; }
    void SetRecordingArea(const RecordRect& area) { m_area = area; }
    int FixedWidth() const { return m_fixedWidth; }
    int FixedHeight() const { return m_fixedHeight; }
    void SetFixedSize(int width, int height) {
        m_fixedWidth = width;
        m_fixedHeight = height;
    }
    bool PlayAfterSave() const { return m_playAvi; }
    void SetPlayAfterSave(bool on) { m_playAvi = on; }
    bool FlashWhileRecording() const { return m_flashingRect; }
    void SetFlashWhileRecording(bool on) { m_flashingRect = on; }
    void SetDrawCursor(bool on) { m_recordCursor = on; }
    int InterruptKey() const { return m_interruptKey; }
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    const std::string& TempFile() const { return m_tempFile; }
    const std::string& LastSaveFolder() const { return m_lastSaveFolder; }
    CCaptureWnd* CaptureWindow() const { return m_capture; }
    CFlashingWnd* FlashingWindow() const { return m_flash; }
    const RecordStats& Stats() const { return m_stats; }

    // Hooks: the save dialog (the chosen path, empty for Cancel), the status line, opening a
    // saved file with the desktop's player, and the grabber of the recording thread.
    std::function<std::string(const std::string& initialFolder)> askSavePath;
    std::function<void(const std::string& text, int mode)> statusSink;
    std::function<bool(const std::string& path)> openFile;
    std::function<std::unique_ptr<IFrameGrabber>()> makeGrabber;
    // The text drawn into the frames (the main window's title).
    std::function<QString()> titleSource;

signals:
    // After the recording thread finished and the file was saved or discarded.
    void RecordingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadScreenSize();
    void ResetStats();
    void ShowCaptureWindow();
    void HideCaptureWindow();
    void FinishArea(bool take);
    void SetStatus(const std::string& text, int mode);
    void RunRecording(RecordParams params, std::unique_ptr<IFrameGrabber> grabber);
    void JoinThread();
    // Stops listening to F9 and Esc.
    void RemoveInputHook();
    void PlayFile(const std::string& path);

    CCaptureWnd* m_capture = nullptr;
    QPointer<CFlashingWnd> m_flash;
    int m_screenWidth = 0, m_screenHeight = 0;
    int m_areaMode = kFixedArea;
    RecordRect m_area;
    // The fixed area until the settings choose one: a usable size, fitted to the screen when used.
    int m_fixedWidth = 640, m_fixedHeight = 480;
    RecordRect m_frame;
    int m_anchorX = 0, m_anchorY = 0;
    int m_offsetLeft = 0, m_offsetTop = 0, m_offsetRight = 0, m_offsetBottom = 0;
    bool m_dragging = false;
    bool m_notify = false;
    QPointer<QObject> m_notifyWindow;
    std::atomic<int> m_recording{0};
    int m_interruptKey = 0;
    bool m_playAvi = false;
    bool m_flashingRect = false;
    bool m_recordCursor = true;
    bool m_hooked = false;     // F9 and Esc are listened to
    bool m_inputHook = false;  // through the input hook, not the program's own event filter
    std::string m_tempFile;
    std::string m_lastSaveFolder;
    RecordStats m_stats;
    std::thread m_thread;
    std::atomic<bool> m_threadDone{true};
};
