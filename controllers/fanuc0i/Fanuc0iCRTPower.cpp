// The FANUC 0i T unit's power: switching on (the memory clear, the boot monitor, the emergency
// stop's alarm) and off, RESET, and the key combinations held while the unit is off.
#include "controllers/fanuc0i/Fanuc0iCRT.h"

#include "controllers/fanuc0i/Fanuc0iCRTParts.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "state/ControllerGlobals.h"
#include "ui/BitmapButton.h"

using namespace fanuc0i;
using namespace fanuc0i::crt;

void CFanuc0iCRT::SetPower(int on) {
    CreateDlg();
    on = on ? 1 : 0;
    if (!State() || State()->IsPowerOn() == on) return;
    State()->SetPowerOn(on);
    // The info bar's cells start from their plain texts; the emergency texts below stand on them.
    SetStatusWidgets();
    if (on) {
        const bool memoryClear = m_memoryClearCount >= 3;
        if (memoryClear) {
            State()->ResetParameterValues(1);
            State()->ApplyLanguageParam(0);
        }
        // PARAMETER WRITE keeps what the setting page gave it; only a memory clear starts it at 1.
        State()->ApplyParameters(memoryClear ? 1 : 0);
        if (m_memoryClearCount != 0) {
            m_keyButtons[kKeyDel]->setDown(false);
            m_keyButtons[kKeyReset]->setDown(false);
        }
        m_memoryClearCount = 0;
        State()->RestartCycleTime();
        m_screenOn = 1;
        if (m_bootKeyState == 2 && m_bootKeysRestored == 0) {
            m_bootMonitor = 1;
            m_keys.SetActivePage(CFanuc0iCrtKeys::kMonitor);
            m_pageMonitor.StartMonitor();
            ShowScreenItems();
            RefreshPages();
            DrawModeStatus();
            LoadBackground();
            update();
            RestoreBootKeys();
            m_bootKeyState = 0;
            m_bootKeysRestored = 1;
            return;
        }
        m_keys.SetActivePage(CFanuc0iCrtKeys::kPos);
        RestoreBootKeys();
        m_keys.SetPreviousPage(CFanuc0iCrtKeys::kPos);
        m_pagePos.Reset();
        if (State()->m_emergencyStop.load() != 0) {
            PostAlarm(kAlarmEmergencyStop, -1);
            ShowAlarmPage(1, -1);
            m_statusLine->SetItemText(2, "- -EMG- -", 1);
            m_statusLine->SetItemText(3, "- -ALM- -", 1);
        } else {
            RemoveAlarm(kAlarmEmergencyStop, -1);
            m_statusLine->SetItemText(2, "***", 0);
            m_statusLine->SetItemText(3, "", 0);
        }
    } else {
        m_statusLine->SetItemText(2, "***", 0);
        m_statusLine->SetItemText(3, "", 0);
        m_screenOn = 0;
        m_bootMonitor = 0;
        m_turret.StopTimers();
    }
    ShowScreenItems();
    LoadBackground();
    RefreshPages();
    DrawModeStatus();
    update();
}

void CFanuc0iCRT::OnResetKey() {
    if (!IsCncOn()) {
        // RESET and DEL pressed while off clear the memory at the next power-on.
        if (m_memoryClearCount == 0) m_memoryClearCount = 1;
        else if (m_memoryClearCount == 2) m_memoryClearCount = 3;
        if (m_memoryClearCount != 0) m_keyButtons[kKeyReset]->setDown(true);
        return;
    }
    RestoreBootKeys();
    for (int axis = 0; axis < 3; ++axis) {
        if (State()->m_overTravel[size_t(3 + axis)] == 0) RemoveAlarm(kAlarmPlusOverTravel, axis + 1);
        if (State()->m_overTravel[size_t(axis)] == 0) RemoveAlarm(kAlarmMinusOverTravel, axis + 1);
    }
    if (State()->m_parameterWrite == 0) RemoveAlarm(kAlarmParameterWrite, -1);
    // The refused file operation's alarm goes with the list: the alarm page does not post it again.
    g_FanucPendingAlarm = -1;
    ClearAlarmList();
    State()->RequestReset();
    ShowExecutingBlock(0);
    ClearMdiProgram();
    ClearDistanceToGo();
    ShowPromptText(6);
    RefreshPages();
}

void CFanuc0iCRT::OnDeleteWhileOff() {
    if (m_memoryClearCount == 0 || m_memoryClearCount == 1) {
        m_memoryClearCount += 2;
        m_keyButtons[kKeyDel]->setDown(true);
    }
}

void CFanuc0iCRT::OnBootSoftKey(int key) {
    if (key == kSoftNext) {
        if (m_bootKeysRestored == 1) {
            m_keyButtons[kSoftNext]->setDown(true);
            m_bootKeysRestored = 0;
        }
        m_bootKeyState = 1;
    } else if (key == kSoft5) {
        if (m_bootKeyState == 1) m_keyButtons[kSoft5]->setDown(true);
        m_bootKeyState = 2;
    }
}

void CFanuc0iCRT::RestoreBootKeys() {
    if (m_bootKeysRestored != 0 || m_bootKeyState == 0) return;
    m_keyButtons[kSoftNext]->setDown(false);
    m_keyButtons[kSoft5]->setDown(false);
    m_bootKeysRestored = 1;
}

void CFanuc0iCRT::ClearBootKeys(int key) {
    m_bootKeyState = 0;
    if (key == kSoft5) RestoreBootKeys();
}
