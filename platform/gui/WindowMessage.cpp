#include "platform/gui/WindowMessage.h"

#include <QCoreApplication>
#include <QThread>

#include <map>
#include <mutex>
#include <string>

namespace kt {

QEvent::Type WindowMessageEvent::Type() {
    // One fixed number, so that the shared libraries, which carry their own copy of this layer,
    // and the programs understand each other's messages. Registering it keeps Qt from handing
    // the number out to anyone else.
    static const QEvent::Type type = [] {
        constexpr int kType = QEvent::User + 0x0400;
        QEvent::registerEventType(kType);
        return static_cast<QEvent::Type>(kType);
    }();
    return type;
}

LRESULT SendMessage(QObject* receiver, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (!receiver) return 0;
    WindowMessageEvent event(message, wParam, lParam);
    if (receiver->thread() == QThread::currentThread()) {
        QCoreApplication::sendEvent(receiver, &event);
    } else {
        QMetaObject::invokeMethod(
            receiver, [&] { QCoreApplication::sendEvent(receiver, &event); }, Qt::BlockingQueuedConnection);
    }
    return event.result;
}

bool PostMessage(QObject* receiver, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (!receiver) return false;
    QCoreApplication::postEvent(receiver, new WindowMessageEvent(message, wParam, lParam));
    return true;
}

unsigned RegisterWindowMessage(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, unsigned, std::less<>> numbers;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = numbers.find(name);
    if (it != numbers.end()) return it->second;
    // The number comes from the name alone, so that the shared libraries, each with its own copy of
    // this table, give the program's numbers: a library posting a registered message to a window
    // of the program is understood there. A clash within one table moves on to the next number.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    unsigned number = 0xC000u + hash % 0x4000u;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& entry : numbers) {
            if (entry.second != number) continue;
            number = number == 0xFFFFu ? 0xC000u : number + 1;
            taken = true;
        }
    }
    numbers.emplace(std::string(name), number);
    return number;
}

bool MessageReceiver::HandleWindowMessageEvent(QEvent* event) {
    if (event->type() != WindowMessageEvent::Type()) return false;
    auto* m = static_cast<WindowMessageEvent*>(event);
    m->result = OnWindowMessage(m->message, m->wParam, m->lParam);
    return true;
}

}  // namespace kt
