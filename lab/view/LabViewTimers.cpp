/*
 * Keeps the bookkeeping of the lab view's timers, while the port runs them and the actions do the
 * work. Requests start a timer and record it; when it runs out, OnTimer matches the id first
 * against the fixed purposes and then against the device list. One-shot timers are killed there by
 * hand, because a port timer is started with a period. State is updated before the fixed one-shot
 * actions run, so an action can start its own timer again.
 */
#include "lab/view/LabViewTimers.h"

#include <algorithm>

namespace {

constexpr int kMaxDeviceMs = 5000;
constexpr int kShortDeviceMs = 200;
constexpr int kShortReplacementMs = 500;

CLabViewTimers* g_activeTimers = nullptr;

}  // namespace

// For example 6000 becomes 5000 and 150 becomes 500, while 200 stays. Negative values pass through
// because ScheduleDeviceTimer reads them as a cancel.
int CLabViewTimers::ClampDevicePeriod(int periodMs) {
    if (periodMs > kMaxDeviceMs) return kMaxDeviceMs;
    if (periodMs >= 1 && periodMs < kShortDeviceMs) return kShortReplacementMs;
    return periodMs;
}

int CLabViewTimers::ScheduleDeviceTimer(int eid, int mode, int periodMs) {
    const int period = ClampDevicePeriod(periodMs);
    const auto entry = std::find_if(m_deviceTimers.begin(), m_deviceTimers.end(),
                                    [eid](const ViewTimerMode& t) { return t.eid == eid; });
    if (entry != m_deviceTimers.end()) {
        // A running timer keeps its period and mode; the new request is not merged into it.
        if (period >= 0) return 0;
        if (entry->timerId != 0) m_port.KillTimer(entry->timerId);
        m_deviceTimers.erase(entry);
        return 0;
    }
    // A cancel for an element without a timer: a timer that never runs out would only keep the
    // lab counted as busy.
    if (period < 0) return 0;
    // Ids only count up and are not reset when the list is cleared, so a late tick of a removed
    // timer cannot match a newer entry.
    const int id = m_nextDeviceTimer++;
    m_port.SetTimer(id, std::max(period, kMinTimerMs));
    m_deviceTimers.push_back({id, mode, eid});
    return 1;
}

bool CLabViewTimers::HasActiveDeviceTimers() const {
    return std::any_of(m_deviceTimers.begin(), m_deviceTimers.end(), [](const ViewTimerMode& t) { return t.timerId != 0; });
}

void CLabViewTimers::UpdateRunningRedraw(bool labRunning) {
    // Acts only on a change of state. Setting the timer on every call would restart its wait, and
    // frequent calls could keep it from running out.
    if (!m_redrawRunning && labRunning) {
        m_port.SetTimer(kRedrawTimer, kRedrawMs);
        m_redrawRunning = true;
    } else if (m_redrawRunning && !labRunning) {
        m_port.KillTimer(kRedrawTimer);
        m_redrawRunning = false;
    }
}

void CLabViewTimers::ScheduleDelayedLoad(const std::string& path) {
    m_loadPath = path;
    m_loadPending = true;
    m_port.SetTimer(kDelayedLoadTimer, kDelayedLoadMs);
}

void CLabViewTimers::StartHoverTimer() {
    m_port.SetTimer(kHoverTimer, kHoverMs);
    m_hoverState = kHoverTimer;
}

void CLabViewTimers::KillHoverTimer() {
    if (m_hoverState == kHoverTimer) m_port.KillTimer(kHoverTimer);
    // Also clears the -1 left after a time-out, which disarms the list without a timer to kill.
    m_hoverState = 0;
}

void CLabViewTimers::StartTurretTimer() {
    m_port.SetTimer(kTurretTimer, kTurretMs);
    m_turretRunning = true;
}

void CLabViewTimers::StopLabTimers() {
    if (m_redrawRunning) m_port.KillTimer(kRedrawTimer);
    if (m_turretRunning) m_port.KillTimer(kTurretTimer);
    m_redrawRunning = m_turretRunning = false;
}

void CLabViewTimers::StopDeviceTimers() {
    for (const ViewTimerMode& t : m_deviceTimers) m_port.KillTimer(t.timerId);
    m_deviceTimers.clear();
}

void CLabViewTimers::RemoveDeviceTimer(int timerId) {
    m_port.KillTimer(timerId);
    const auto entry = std::find_if(m_deviceTimers.begin(), m_deviceTimers.end(),
                                    [timerId](const ViewTimerMode& t) { return t.timerId == timerId; });
    // The entry may already be gone, since a device action can cancel its own timer or clear the
    // list before control returns here.
    if (entry != m_deviceTimers.end()) m_deviceTimers.erase(entry);
}

void CLabViewTimers::OnTimer(int id) {
    switch (id) {
    case kDelayedLoadTimer: {
        m_port.KillTimer(kDelayedLoadTimer);
        m_loadPending = false;
        // The path is copied and the member cleared before the load, so a new request made during
        // the load keeps its own path and pending flag.
        const std::string path = m_loadPath;
        m_loadPath.clear();
        m_actions.RunDelayedLoad(path);
        return;
    }
    case kRedrawTimer:
        // Ignores a tick that arrives after the redraw was stopped.
        if (m_redrawRunning) m_actions.Invalidate();
        return;
    case kHoverTimer:
        m_port.KillTimer(kHoverTimer);
        // Set before the action, so that it already sees the armed state.
        m_hoverState = -1;
        m_actions.ShowListArmedCursor();
        return;
    case kTurretTimer:
        m_port.KillTimer(kTurretTimer);
        m_turretRunning = false;
        m_actions.OnTurretTimeout();
        return;
    default: break;
    }
    const auto entry = std::find_if(m_deviceTimers.begin(), m_deviceTimers.end(),
                                    [id](const ViewTimerMode& t) { return t.timerId == id; });
    if (entry == m_deviceTimers.end()) return;
    // The actions may schedule or cancel device timers: work on a copy of the entry.
    const ViewTimerMode timer = *entry;
    switch (timer.mode) {
    case 1:
        // The entry stays listed while the action runs, so a request for the same element with a
        // period of 0 or more returns 0 and starts nothing.
        m_actions.OnDeviceTimer(timer.eid);
        m_actions.Redraw();
        RemoveDeviceTimer(timer.timerId);
        break;
    case 2:
        // A periodic timer whose element has gone ends with it.
        if (!m_actions.OnDeviceTimer(timer.eid)) {
            RemoveDeviceTimer(timer.timerId);
            break;
        }
        m_actions.Redraw();
        break;
    // Mode 0 only redraws; the device itself is not stepped.
    case 0:
        m_actions.Redraw();
        RemoveDeviceTimer(timer.timerId);
        break;
    default: RemoveDeviceTimer(timer.timerId); break;
    }
}

CLabViewTimers* CLabViewTimers::GetActive() { return g_activeTimers; }

void CLabViewTimers::SetActive(CLabViewTimers* timers) { g_activeTimers = timers; }

