#pragma once
// The timers of the lab view: the delayed load of a downloaded file, the redraw tick while
// something in the lab runs, the hover time-out, the turret time-out and the device timers that
// lab devices ask for. Each purpose and each device timer has a timer of its own, so that no
// timer can stop or stand for another; the window supplies the timers (CLabTimerPort) and carries
// out what a timer that ran out asks for (CLabTimerActions).
#include <string>
#include <vector>

class CLabTimerPort {
public:
    virtual ~CLabTimerPort() = default;
    // Starts (or restarts) timer `id` with the period in ms; KillTimer stops it.
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
};

class CLabTimerActions {
public:
    virtual ~CLabTimerActions() = default;
    // The delayed load: load the file, fit, redraw, and so on.
    virtual void RunDelayedLoad(const std::string& path) {}
    // Invalidate (the running redraw) and redraw at once (after a device timer).
    virtual void Invalidate() {}
    virtual void Redraw() {}
    // The hover time ran out: the wire list under the pointer is armed.
    virtual void ShowListArmedCursor() {}
    virtual void OnTurretTimeout() {}
    // A device timer of the element ran out; false when no element has the id any more.
    virtual bool OnDeviceTimer(int eid) { return true; }
};

// One device timer: its timer, mode (0 redraw once, 1 device step once, 2 periodic device step)
// and element.
struct ViewTimerMode {
    int timerId = 0;
    int mode = 0;
    int eid = 0;
};

class CLabViewTimers {
public:
    // Timer ids of the view's own purposes; device timers take ids from kFirstDeviceTimer on.
    enum : int { kDelayedLoadTimer = 1, kRedrawTimer = 2, kHoverTimer = 3, kTurretTimer = 10, kFirstDeviceTimer = 100 };
    static constexpr int kDelayedLoadMs = 3000;
    static constexpr int kRedrawMs = 250;
    static constexpr int kHoverMs = 1500;
    static constexpr int kTurretMs = 10000;
    // The shortest period a timer is started with (a period of 0 runs at this rate).
    static constexpr int kMinTimerMs = 10;

    CLabViewTimers(CLabTimerPort& port, CLabTimerActions& actions) : m_port(port), m_actions(actions) {}

    // Device periods above 5000 ms become 5000, periods of 1 to 199 ms become 500; 0 and negative
    // periods and 200 to 5000 ms stay.
    static int ClampDevicePeriod(int periodMs);
    // A device asks for a timer: 1 when one was started. An element that already has one keeps it
    // (0), unless the period is negative, which cancels it (0); a negative period for an element
    // without a timer starts nothing (0).
    int ScheduleDeviceTimer(int eid, int mode, int periodMs);
    bool HasActiveDeviceTimers() const;
    const std::vector<ViewTimerMode>& GetDeviceTimers() const { return m_deviceTimers; }

    // The redraw tick runs while the lab runs and stops as soon as it does not.
    void UpdateRunningRedraw(bool labRunning);
    bool IsRedrawRunning() const { return m_redrawRunning; }

    // The file is loaded 3 s later; a second request replaces the path and restarts the wait.
    void ScheduleDelayedLoad(const std::string& path);
    bool IsLoadPending() const { return m_loadPending; }
    const std::string& GetDelayedLoadPath() const { return m_loadPath; }

    // Hover state: 0 idle, kHoverTimer while it runs, -1 after it ran out (the list is armed).
    void StartHoverTimer();
    void KillHoverTimer();
    int GetHoverState() const { return m_hoverState; }

    void StartTurretTimer();
    bool IsTurretRunning() const { return m_turretRunning; }

    // Leaving the lab: the redraw tick and the turret time-out stop.
    void StopLabTimers();
    // Every device timer killed, the list emptied (a new lab).
    void StopDeviceTimers();

    // A timer ran out.
    void OnTimer(int id);

    // The timers of the active lab view (RunLabViewCommand); not owned, null when it goes.
    static CLabViewTimers* GetActive();
    static void SetActive(CLabViewTimers* timers);

private:
    void RemoveDeviceTimer(int timerId);

    CLabTimerPort& m_port;
    CLabTimerActions& m_actions;
    std::vector<ViewTimerMode> m_deviceTimers;
    int m_nextDeviceTimer = kFirstDeviceTimer;
    bool m_redrawRunning = false;
    bool m_loadPending = false;
    bool m_turretRunning = false;
    int m_hoverState = 0;
    std::string m_loadPath;
};

