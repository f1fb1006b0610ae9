/*
 * A single mode flag, m_nMode, decides which of two panel windows stands on the screen, which
 * captions the soft keys carry and whether a key press is passed on. Refresh turns the flag into
 * window visibility and UpdateSoftKeys turns it into captions, so a change of mode needs both
 * calls. In mode 1 the cursor, edit and select keys go straight to the settings form; in mode 0
 * they are dropped.
 */
#include "controllers/sinumerik802s/pages/SIEMENS802SDIPage.h"

#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SDISetDlg.h"
#include "controllers/sinumerik802s/dialogs/gui/SinumerikDialogWindows.h"
#include "state/StateParams.h"

void CSIEMENS802SDIPage::SetActive(int active) {
    m_nActive = active;
    Refresh();
}

// The state pointer is tested first, so a refresh without a state hides both windows. Hiding
// leaves m_nMode as it is.
void CSIEMENS802SDIPage::Refresh() {
    const bool shown = g_pStateParams && g_pStateParams->IsPowerOn() && m_nActive && m_window.m_nArea == kServices &&
                       m_window.m_bScreenShown;
    m_window.ShowOrHideWindow(C802SDIMainWindow::kTemplateId, shown && m_nMode == 0);
    m_window.ShowOrHideWindow(C802SDISetDlg::kTemplateId, shown && m_nMode == 1);
}

void CSIEMENS802SDIPage::UpdateSoftKeys() {
    if (m_nMode == 1) {
        m_window.Rs232Settings().SetSoftKeys();
        return;
    }
    const char* const keys[5] = {"ITEMINPUTSTART", "ITEMOUTPUTSTART", "ITEMRS232SET", "ITEMERRLOG", "ITEMDISPLAY"};
    for (int i = 0; i < 5; ++i) m_window.SetSoftKeyText(i + 1, CSIEMENS802SCRTDlg::Text(keys[i]));
}

// F3 acts in mode 0 and F5 in mode 1. Another key leaves the mode alone, and the two calls at the
// end then repeat the present state.
void CSIEMENS802SDIPage::OnSoftKey(int key) {
    if (m_nMode == 0 && key == 3) {
        m_nMode = 1;
        m_window.ShowRecallIndicator(1);
    } else if (m_nMode == 1 && key == 5) {
        m_nMode = 0;
        m_window.ShowRecallIndicator(0);
    }
    Refresh();
    UpdateSoftKeys();
}

void CSIEMENS802SDIPage::Recall() {
    if (m_nMode != 1) return;
    m_nMode = 0;
    m_window.ShowRecallIndicator(0);
    Refresh();
    UpdateSoftKeys();
}

void CSIEMENS802SDIPage::CursorUp() {
    if (m_nMode == 1) m_window.Rs232Settings().MoveUp();
}
void CSIEMENS802SDIPage::CursorDown() {
    if (m_nMode == 1) m_window.Rs232Settings().MoveDown();
}
void CSIEMENS802SDIPage::CursorLeft() {
    if (m_nMode == 1) m_window.Rs232Settings().MoveLeft();
}
void CSIEMENS802SDIPage::CursorRight() {
    if (m_nMode == 1) m_window.Rs232Settings().MoveRight();
}
void CSIEMENS802SDIPage::Delete() {
    if (m_nMode == 1) m_window.Rs232Settings().DeleteChar();
}
void CSIEMENS802SDIPage::TypeChar(char c) {
    if (m_nMode == 1) m_window.Rs232Settings().InputChar(c);
}
void CSIEMENS802SDIPage::Select() {
    if (m_nMode == 1) m_window.Rs232Settings().NextItem();
}
