#pragma once
// The strip at the right end of the main frame's menu bar that carries the caption buttons: it
// is the buttons' window, shows their surface and hands them the mouse as caption messages, and
// passes their hits on to the frame.
#include "platform/gui/MessageWindow.h"

#include <QPointer>
#include <QWidget>

class CCaptionStrip : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    // receiver gets the buttons' hit message.
    CCaptionStrip(QWidget* receiver, int buttons, QWidget* parent = nullptr);
    ~CCaptionStrip() override;

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;
    // Tells the buttons whether the frame is active (they draw dimmed when it is not).
    void SetActive(bool active);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPoint WindowPoint(QMouseEvent* event) const;
    // Whether the frame has the input: it is the active window, or its window has the focus and
    // no modal window of the program takes the input.
    bool FrameActive() const;
    void SyncActive();
    QPointer<QWidget> m_receiver;
};
