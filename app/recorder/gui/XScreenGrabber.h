#pragma once
// Grabs an area of the X11 screen for the recording thread, through a display connection of its
// own (Qt's screen grab belongs to the GUI thread). The mouse cursor and the main window's title
// are drawn into each frame.
#include "app/recorder/ScreenRecording.h"

#include <QPointer>
#include <QString>

#include <mutex>

struct _XDisplay;
#include "ui/FlashingWnd.h"

class CXScreenGrabber : public IFrameGrabber {
public:
    // displayName: nullptr for $DISPLAY.
    explicit CXScreenGrabber(const char* displayName = nullptr);
    ~CXScreenGrabber() override;
    CXScreenGrabber(const CXScreenGrabber&) = delete;
    CXScreenGrabber& operator=(const CXScreenGrabber&) = delete;

    bool IsAvailable() const { return m_display != nullptr; }
    bool Grab(int left, int top, int width, int height, GrabbedFrame& frame) override;
    void ShowFlashFrame(bool show) override;

    void SetDrawCursor(bool on) { m_drawCursor = on; }
    void SetTitle(const QString& title);
    // The flashing frame to show around the area (GUI thread window; null: none).
    void SetFlashFrame(CFlashingWnd* flash) { m_flash = flash; }

private:
    void DrawCursor(int left, int top, GrabbedFrame& frame);
    void DrawTitle(GrabbedFrame& frame);

    _XDisplay* m_display = nullptr;
    bool m_drawCursor = true;
    std::mutex m_titleLock;
    QString m_title;
    QPointer<CFlashingWnd> m_flash;
};
