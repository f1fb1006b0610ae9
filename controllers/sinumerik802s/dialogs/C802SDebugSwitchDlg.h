#pragma once
// The start-up window of the SINUMERIK diagnosis area: restarts the simulated NC by normal
// power-on, power-on with the factory machine data or power-on with stored data (NC page), and
// records the PLC start-up choices (PLC page), which nothing else reads. The focused item counts
// when applied, not the checked one. Its window is C802SDebugSwitchWindow (template 6148).
class C802SLatheData;
class ISinumerikDialogHost;

class C802SDebugSwitchDlg {
public:
    static constexpr int kTemplateId = 6148;
    // Between power off and power on.
    static constexpr int kRestartDelayMs = 1000;

    void SetHost(ISinumerikDialogHost* host, C802SLatheData* machineData) {
        m_host = host;
        m_machineData = machineData;
    }

    // NC page, focus on its first item; the choices stay.
    void Reset();
    void ShowPage(int page);
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();
    void Select();
    void Apply();

    int m_nPage = 0;
    int m_nFocus = 0;
    int m_nNcMode = 0;
    int m_nPlcMode = 0;
    int m_bPlcDebug = 1;
    int m_bPlcSim = 0;

private:
    void MoveFocus(int to);
    void Changed();

    ISinumerikDialogHost* m_host = nullptr;
    C802SLatheData* m_machineData = nullptr;
};
