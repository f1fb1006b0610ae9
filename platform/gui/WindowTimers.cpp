/*
 * Keeps one QTimer for each identifier and sends every timeout to a single callback with that
 * identifier; a timer is made at first use, reused when set again and deleted by KillAll.
 */
#include "platform/gui/WindowTimers.h"

#include <QTimer>

namespace kt {

WindowTimers::WindowTimers(QObject* owner, std::function<void(int)> onTimer)
    : m_owner(owner), m_onTimer(std::move(onTimer)) {}

// The timeout handlers hold this, so the timers must go before the members do.
WindowTimers::~WindowTimers() { KillAll(); }

int WindowTimers::SetTimer(int id, int periodMs) {
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(m_owner);
        QObject::connect(timer, &QTimer::timeout, [this, id] {
            if (m_onTimer) m_onTimer(id);
        });
    }
    // Starting a running timer begins its wait anew with the new period. A negative period counts
    // as 0, which fires whenever the event loop comes round.
    timer->start(periodMs < 0 ? 0 : periodMs);
    return id;
}

bool WindowTimers::KillTimer(int id) {
    // Stopped, not deleted: a handler often kills the very timer that is calling it.
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return false;
    bool running = it->second->isActive();
    it->second->stop();
    return running;
}

void WindowTimers::KillAll() {
    for (auto& [id, timer] : m_timers) delete timer;
    m_timers.clear();
}

bool WindowTimers::IsRunning(int id) const {
    auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->isActive();
}

int WindowTimers::Period(int id) const {
    auto it = m_timers.find(id);
    // -1 marks a stopped or unknown timer, since 0 is a valid period.
    return it != m_timers.end() && it->second->isActive() ? it->second->interval() : -1;
}

}  // namespace kt
