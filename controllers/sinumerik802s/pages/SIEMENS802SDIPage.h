#pragma once
// The data in/out area of the SINUMERIK 802S/802C screen: the RS-232 overview and its settings
// form, switched by the soft keys; the keys reach the form only while it shows. Nothing is sent.
#include "controllers/sinumerik802s/SinumerikAreaPage.h"

class CSIEMENS802SDIPage : public CSinumerikAreaPage {
public:
    explicit CSIEMENS802SDIPage(CSIEMENS802SCRTDlg& window) : m_window(window) {}

    void SetActive(int active) override;
    void Refresh() override;
    void UpdateSoftKeys() override;
    void Reset() override { m_nMode = 0; }
    void OnSoftKey(int key) override;
    void CursorUp() override;
    void CursorDown() override;
    void CursorLeft() override;
    void CursorRight() override;
    void Delete() override;
    void TypeChar(char c) override;
    void Select() override;
    void Recall() override;

    int m_nActive = 1;
    int m_nMode = 0;  // 0 overview, 1 settings

private:
    CSIEMENS802SCRTDlg& m_window;
};
