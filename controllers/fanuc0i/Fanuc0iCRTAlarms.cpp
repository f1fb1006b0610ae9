// The FANUC 0i T unit's alarms: posted and removed on the ALARM page, the page shown while one
// stands, the emergency stop and the head-skip flag on the info bar.
#include "controllers/fanuc0i/Fanuc0iCRT.h"

#include "controllers/fanuc0i/Fanuc0iCRTParts.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "state/ControllerGlobals.h"

using namespace fanuc0i;
using namespace fanuc0i::crt;

void CFanuc0iCRT::PostAlarm(int number, int axis) {
    // Negative numbers stand for no alarm, as in g_FanucPendingAlarm, where RESET stores -1.
    if (number < 0) return;
    m_pageAlarm.AddAlarm(number, axis);
}

void CFanuc0iCRT::RemoveAlarm(int number, int axis) {
    if (State()) State()->RemoveAlarm(number, axis);
    m_pageAlarm.RefreshList();
}

void CFanuc0iCRT::ClearAlarmList() { m_pageAlarm.ClearAndRefresh(); }

void CFanuc0iCRT::ShowAlarmPage(int flag, int) {
    if (!IsCncOn()) return;
    if (flag) {
        // The page to return to is kept only when coming from another page. A second call while
        // the alarm page is up would otherwise record the alarm page as its own way back.
        if (ActivePage() != CFanuc0iCrtKeys::kAlarm) m_keys.SetPreviousPage(ActivePage());
        m_keys.SetActivePage(CFanuc0iCrtKeys::kAlarm);
        ClearAlarmList();
        // The pending number is loaded once, so the number tested is the number posted even if
        // another thread changes it in between.
        if (const int pending = g_FanucPendingAlarm.load(); pending >= 0) PostAlarm(pending, -1);
        if (State()->m_emergencyStop.load() != 0) PostAlarm(kAlarmEmergencyStop, -1);
        RefreshPages();
        return;
    }
    // With flag 0 the page stays up while an alarm is still listed; an empty list brings back the
    // page remembered above.
    if (m_pageAlarm.HasAlarms()) return;
    m_keys.SetActivePage(m_keys.PreviousPage());
    RefreshPages();
}

void CFanuc0iCRT::ShowEmergencyState(int flag) {
    if (flag) m_statusLine->SetItemText(3, "- -EMG- -", 1);
    else m_statusLine->SetItemText(3, "***", 0);
}

void CFanuc0iCRT::ShowHeadSkipFlag() {
    const bool reading = IsCncOn() && m_pagePrg.IsReadPending();
    m_statusLine->SetItemText(4, reading ? "HEAD SKP" : "ALM", 1);
    m_statusLine->SetItemText(4, "", 0);
}
