/*
 * Tracks the active page and the one to return to when the alarm page goes. An accepted function
 * key sets both, while the alarm page first saves the page it covers.
 */
#include "controllers/fanuc0im/core/ScreenPages.h"

namespace fanuc0im {

CScreenPages::KeyEffect CScreenPages::OnFunctionKey(int page, bool powered) {
    if (!powered || m_active == kPageMonitor) return kNone;
    if (page != kPagePos && page != kPageProg && page != kPageOfs && page != kPageMsg && page != kPageGraph &&
        page != kPageSystem)
        return kNone;
    KeyEffect effect = kSwitched;
    // Compares with the old page, so this must run before m_active is overwritten.
    if (page == kPagePos) effect = m_active == kPagePos ? kPosNextForm : kPosLeave;
    if (page == kPageSystem) effect = m_active == kPageSystem ? kSystemNext : kSystemRestart;
    m_active = m_previous = page;
    return effect;
}

void CScreenPages::ShowAlarmPage(bool show, bool hasAlarms, bool powered) {
    if (!powered || m_active == kPageMonitor) return;
    if (show) {
        // A repeated show must not save the alarm page itself, or hiding it would lead nowhere.
        if (m_active != kPageMsg) m_previous = m_active;
        m_active = kPageMsg;
    } else if (!hasAlarms) {
        m_active = m_previous;
    }
}

void CScreenPages::PowerOn(bool bootMonitor) {
    m_boot = bootMonitor;
    if (bootMonitor) {
        m_active = kPageMonitor;
    } else {
        m_active = m_previous = kPagePos;
    }
}

void CScreenPages::EndBootMonitor(int page) {
    m_boot = false;
    m_active = page;
}

}  // namespace fanuc0im
