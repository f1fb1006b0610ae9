#pragma once
// The key of the machine operator panels that acts while held: from 100 ms after the left button
// goes down until it is released (or the key loses the focus, or a modal window opens over it),
// the notify window receives the notify message every 100 ms with the key's dialog identifier in
// WPARAM. A plain click still gives the ordinary clicked notification on release.
#include "ui/BitmapButton.h"

#include <QPointer>

class CEkcncJogButton : public CBitmapButton {
    Q_OBJECT
public:
    static constexpr int kRepeatTimer = 1;
    static constexpr int kRepeatPeriodMs = 100;

    explicit CEkcncJogButton(QWidget* parent = nullptr);

    // Panels pass themselves and 0x40D (WM_USER + 13). No repeat while no window is set.
    void SetNotify(QObject* dialog, unsigned message);
    bool Repeating() const { return m_repeatTimer != 0; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void OnTimer(int id) override;

private:
    void StopRepeat();

    int m_repeatTimer = 0;
    QPointer<QObject> m_notify;
    unsigned m_message = kt::WM_USER;
};
