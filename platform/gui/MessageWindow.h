#pragma once
// A widget base that takes window messages and keeps timers with fixed identifiers:
//   class CMyPanel : public kt::MessageWindow<QDialog> { ... LRESULT OnWindowMessage(...) override;
//                                                         void OnTimer(int id) override; };
#include "platform/gui/WindowMessage.h"
#include "platform/gui/WindowTimers.h"

#include <QEvent>

namespace kt {

template <typename Base>
class MessageWindow : public Base, public MessageReceiver {
public:
    using Base::Base;

    int SetTimer(int id, int periodMs) { return m_timers.SetTimer(id, periodMs); }
    bool KillTimer(int id) { return m_timers.KillTimer(id); }
    const WindowTimers& Timers() const { return m_timers; }

    // The dialog identifier the window was given (0 when none); sent as WPARAM of notifications.
    int GetDlgCtrlID() const { return m_dlgCtrlId; }
    void SetDlgCtrlID(int id) { m_dlgCtrlId = id; }

protected:
    virtual void OnTimer(int id) {}

    bool event(QEvent* e) override {
        if (HandleWindowMessageEvent(e)) return true;
        return Base::event(e);
    }

private:
    WindowTimers m_timers{this, [this](int id) { OnTimer(id); }};
    int m_dlgCtrlId = 0;
};

}  // namespace kt
