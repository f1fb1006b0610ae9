#pragma once
// Window messages between windows, with the numbers the system gives them. A message is a Qt
// event carrying (message, wParam, lParam); SendMessage delivers it at once and returns the
// receiver's answer, PostMessage queues it (from any thread). Registered messages get a number
// from their name, the same number for the same name.
#include <QEvent>
#include <QObject>

#include <cstdint>
#include <string_view>

namespace kt {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_TIMER = 0x0113;
constexpr unsigned WM_USER = 0x0400;
constexpr unsigned WM_APP = 0x8000;

class WindowMessageEvent : public QEvent {
public:
    WindowMessageEvent(unsigned message, WPARAM wParam, LPARAM lParam)
        : QEvent(Type()), message(message), wParam(wParam), lParam(lParam) {}
    static QEvent::Type Type();

    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
};

// Delivers at once, on the receiver's thread when called from another one (waiting for it).
// Returns the receiver's answer, 0 when there is no receiver or it ignores the message.
LRESULT SendMessage(QObject* receiver, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues the message; false when there is no receiver.
bool PostMessage(QObject* receiver, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

// The number of a registered message: one number per name for the whole program, 0xC000 and up.
unsigned RegisterWindowMessage(std::string_view name);

// Receives window messages in one overridable handler. Mix it into a QObject class and call
// HandleWindowMessageEvent from its event() override, or derive from MessageWindow (below).
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // The answer goes back to SendMessage.
    virtual LRESULT OnWindowMessage(unsigned message, WPARAM wParam, LPARAM lParam) { return 0; }

protected:
    // True when the event was a window message (it has then been handled).
    bool HandleWindowMessageEvent(QEvent* event);
};

}  // namespace kt
