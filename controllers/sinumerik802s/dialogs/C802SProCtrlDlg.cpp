/*
 * Moves a focus index over seven controls and toggles the one it stands on, telling the host only
 * when something changed.
 */
#include "controllers/sinumerik802s/dialogs/C802SProCtrlDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"

void C802SProCtrlDlg::Changed() {
    if (m_host) m_host->Changed(kTemplateId);
}

// Stops at both ends without wrapping; an index outside 0 to 6 is left alone.
void C802SProCtrlDlg::FocusUp() {
    if (m_nFocus < 1 || m_nFocus > 6) return;
    --m_nFocus;
    Changed();
}

void C802SProCtrlDlg::FocusDown() {
    if (m_nFocus < 0 || m_nFocus > 5) return;
    ++m_nFocus;
    Changed();
}

void C802SProCtrlDlg::ToggleFocused() {
    if (m_nFocus >= 0 && m_nFocus <= 4) {
        m_checks[size_t(m_nFocus)] = !m_checks[size_t(m_nFocus)];
    } else if (m_nFocus == 5 || m_nFocus == 6) {
        // Either radio button swaps the pair: exactly one stays chosen.
        const int s = m_nFocus == 5 ? m_bSlb : m_bSlb2;
        if (m_nFocus == 5) {
            m_bSlb = !s;
            m_bSlb2 = s;
        } else {
            m_bSlb2 = !s;
            m_bSlb = s;
        }
    } else {
        return;
    }
    Changed();
}

void C802SProCtrlDlg::SetSoftKeys() {
    if (!m_host) return;
    for (int key = 1; key <= 4; ++key) m_host->SetSoftKeyText(key, "");
    m_host->SetSoftKeyText(5, g_LangMain.GetValueNoMark("C802SProCtrlDlg", "OK"));
}
