#pragma once
// Timers with fixed identifiers, as a window keeps them: SetTimer(7, ms) starts or restarts timer
// 7, KillTimer(7) stops it, and the callback is told "timer 7".
#include <QObject>

#include <functional>
#include <map>

class QTimer;

namespace kt {

class WindowTimers {
public:
    // owner: parent of the timers (they stop when it is destroyed); onTimer: called with the id.
    WindowTimers(QObject* owner, std::function<void(int id)> onTimer);
    ~WindowTimers();
    WindowTimers(const WindowTimers&) = delete;
    WindowTimers& operator=(const WindowTimers&) = delete;

    // Starts timer id with the period (a running timer of that id restarts with the new period).
    // Returns the id.
    int SetTimer(int id, int periodMs);
    // False when no timer of that id runs.
    bool KillTimer(int id);
    void KillAll();
    bool IsRunning(int id) const;
    int Period(int id) const;  // -1 when not running

private:
    QObject* m_owner;
    std::function<void(int)> m_onTimer;
    std::map<int, QTimer*> m_timers;
};

}  // namespace kt
