#pragma once
// The diagnosis area of the SINUMERIK 802S/802C screen: the alarm screen with the two start-up
// alarms, the start-up menu (start-up switch, PLC status, passwords, data save) and the machine
// data. The real work is done by the panel's screen windows; the page decides which of them shows,
// which soft-key captions stand and where each key goes.
#include "controllers/sinumerik802s/SinumerikAreaPage.h"

#include <array>
#include <string>

class CColorStaticST;
class QLabel;
class QTimer;

class CSIEMENS802SDGPage : public CSinumerikAreaPage {
public:
    // Sub-screens.
    enum : int { kAlarmScreen = 0, kStartUpMenu = 2, kMachineData = 3 };
    // Start-up menu states.
    enum : int {
        kMenu = 0,
        kDebugSwitch = 1,
        kPlcStatus = 4,
        kSetPassword = 5,
        kSaveConfirm = 6,
        kSaving = 7,
        kDeletePassword = 8,
        kChangePassword = 9
    };
    static constexpr int kSaveDialog = 30052;
    static constexpr int kSaveMs = 1000;

    explicit CSIEMENS802SDGPage(CSIEMENS802SCRTDlg& window);
    ~CSIEMENS802SDGPage() override;

    void CreateControls() override;
    void LayoutControls() override;
    void SetActive(int active) override;
    void Refresh() override;
    void UpdateSoftKeys() override;
    void Reset() override;  // area change
    void PowerOff() override;
    void OnSoftKey(int key) override;
    void CursorUp() override;
    void CursorDown() override;
    void CursorLeft() override;
    void CursorRight() override;
    void Delete() override;
    void TypeChar(char c) override;
    void Select() override;
    void Input() override;
    void Extend() override;
    void Recall() override;
    void UpdateCommissioningHint() override;
    void UpdateTipLine();
    void RefreshTexts() override;

    int m_nActive = 1;
    int m_bExtended = 0;      // start-up menu soft-key set
    int m_nState = kMenu;     // start-up menu state
    int m_nLastAction = 0;    // 7 after a data save
    int m_bMainExtended = 0;  // alarm screen soft-key set
    int m_nSubScreen = kAlarmScreen;

private:
    bool Visible() const;
    void ShowAlarmControls(bool show);
    void UpdateDialogs();
    void OpenMachineData();
    void FinishSave();
    void MachineDataKeysDone();
    void SetCaptions(const char* const keys[5]);

    CSIEMENS802SCRTDlg& m_window;
    CColorStaticST* m_frame = nullptr;
    CColorStaticST* m_title = nullptr;
    std::array<CColorStaticST*, 4> m_alarmRows{};
    std::array<QLabel*, 4> m_alarmIcons{};
    std::array<CColorStaticST*, 4> m_alarmTexts{};
    CColorStaticST* m_hint = nullptr;
    QTimer* m_saveTimer = nullptr;
};

// Makes the panel's page factory give the built pages (the diagnosis area).
void RegisterSinumerikPages();
