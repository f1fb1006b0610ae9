#include "controllers/sinumerik802s/dialogs/C802SDebugSwitchDlg.h"

#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"

void C802SDebugSwitchDlg::Changed() {
    if (m_host) m_host->Changed(kTemplateId);
}

void C802SDebugSwitchDlg::Reset() {
    m_nFocus = 0;
    m_nPage = 0;
    Changed();
}

void C802SDebugSwitchDlg::ShowPage(int page) {
    if (page == m_nPage || page < 0 || page > 1) return;
    m_nPage = page;
    m_nFocus = 0;
    Changed();
}

void C802SDebugSwitchDlg::MoveFocus(int to) {
    m_nFocus = to;
    Changed();
}

void C802SDebugSwitchDlg::MoveUp() {
    if (m_nFocus > 0) MoveFocus(m_nFocus - 1);
}

void C802SDebugSwitchDlg::MoveDown() {
    if (m_nFocus < (m_nPage == 0 ? 2 : 3)) MoveFocus(m_nFocus + 1);
}

void C802SDebugSwitchDlg::MoveRight() {
    if (m_nPage == 1 && m_nFocus <= 1) MoveFocus(m_nFocus + 2);
}

void C802SDebugSwitchDlg::MoveLeft() {
    if (m_nPage == 1 && m_nFocus >= 2) MoveFocus(m_nFocus - 2);
}

void C802SDebugSwitchDlg::Select() {
    if (m_nPage == 0) m_nNcMode = m_nFocus;
    else if (m_nFocus <= 1) m_nPlcMode = m_nFocus;
    else if (m_nFocus == 2) m_bPlcDebug = !m_bPlcDebug;
    else m_bPlcSim = !m_bPlcSim;
    Changed();
}

void C802SDebugSwitchDlg::Apply() {
    if (m_nPage != 0 || !m_host || !m_machineData) return;
    switch (m_nFocus) {
    case 0:
        m_host->PowerOffNc();
        m_machineData->SetActivated(1);
        m_host->PowerOnNcAfter(kRestartDelayMs);
        break;
    case 1:
        m_host->PowerOffNc();
        m_machineData->LoadDefinitions();
        m_machineData->LoadMachineData();
        m_machineData->SetActivated(0);
        m_machineData->CheckPlcUserData();
        m_host->PowerOnNcAfter(kRestartDelayMs);
        break;
    default: break;  // power-on with stored data changes nothing
    }
}
