#pragma once
// The program-control window of the SINUMERIK screen: the run options SKP, DRY, ROV, M1 and PRT as
// check boxes and the single-block pair SLB/SLB2, with a focus frame the panel's keys move. It only
// keeps the states; on confirmation the panel copies the five options into the shared flags the run
// reads (SLB and SLB2 reach nothing). Its window is C802SProCtrlWindow (template 3302).
#include <array>

class ISinumerikDialogHost;

class C802SProCtrlDlg {
public:
    static constexpr int kTemplateId = 3302;

    void SetHost(ISinumerikDialogHost* host) { m_host = host; }
    void FocusUp();
    void FocusDown();
    void ToggleFocused();
    void SetSoftKeys();

    // SKP, DRY, ROV, M1, PRT; ROV checked at first.
    std::array<int, 5> m_checks{0, 0, 1, 0, 0};
    int m_bSlb = 1;
    int m_bSlb2 = 0;
    int m_nFocus = 0;  // 0..4 the check boxes, 5 SLB, 6 SLB2

private:
    void Changed();

    ISinumerikDialogHost* m_host = nullptr;
};
