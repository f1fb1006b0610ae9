#pragma once
// The screen recorder's area picker: a transparent topmost window over the whole screen on which
// the frame being placed or dragged is drawn with its position text, so nothing is drawn into
// other programs' windows. Its input goes to the recorder window.
#include "app/recorder/ScreenRecording.h"

#include <QPixmap>
#include <QWidget>

class CVscapWnd;

class CCaptureWnd : public QWidget {
    Q_OBJECT
public:
    explicit CCaptureWnd(CVscapWnd* recorder);

    // The frame drawn; an empty one draws nothing.
    void SetFrame(const RecordRect& frame);
    const RecordRect& Frame() const { return m_frame; }
    bool HasFrame() const { return m_shown; }
    void ClearFrame();
    // The screen as it was when the window came up, drawn beneath the frame: without a
    // compositing window manager a see-through window would show black.
    void SetBackground(const QPixmap& screen) { m_background = screen; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CVscapWnd* m_recorder;
    RecordRect m_frame;
    bool m_shown = false;
    QPixmap m_background;
};
