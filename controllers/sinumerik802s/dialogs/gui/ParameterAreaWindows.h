/*
 * Declares five parameter windows with one shape: each takes the panel by reference, keeps raw
 * pointers to its cells and edits, and overrides Layout, RefreshTexts and RefreshFromModel. Other
 * code reaches them through MakeParameterAreaWindow, which the factory in
 * SinumerikDialogWindows.cpp calls for five template ids. Because of the stored reference, the
 * panel must outlive the windows.
 */
#pragma once
// The windows of the SINUMERIK parameter area drawn from their models: settable zero offsets
// (3303), tool list (3318), tool choice for measuring a zero offset (3315), zero-offset
// calculation (3314) and tool measuring (3310).
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"

#include <array>
#include <memory>

class CColorStaticST;
class CSIEMENS802SCRTDlg;
class CSIEMENS802SEdit;
class QLabel;

// The panel is a reference, so a caller that has only a parent widget must first prove it is the
// panel; the factory does so with a dynamic_cast. The id then selects the window, and the caller
// owns the result.
std::unique_ptr<CSinumerikScreenDialog> MakeParameterAreaWindow(int templateId, CSIEMENS802SCRTDlg& panel, QWidget* parent);

// The counts fit a grid of two offsets by three axes: 2 * 3 = 6 edits in m_fields, beside two
// offset labels, three axis names and three units.
class C802SOriginSetWindow : public CSinumerikScreenDialog {
public:
    C802SOriginSetWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_axisLabel = nullptr;
    std::array<CColorStaticST*, 2> m_headers{}, m_offsetLabels{};
    std::array<CColorStaticST*, 3> m_axes{}, m_units{};
    std::array<CSIEMENS802SEdit*, 6> m_fields{};
};

class C802SToolTableWindow : public CSinumerikScreenDialog {
public:
    C802SToolTableWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    CColorStaticST* m_title = nullptr;
    std::array<CColorStaticST*, 30> m_cells{};
    CColorStaticST* m_pane = nullptr;
    CColorStaticST* m_paneTitle = nullptr;
    CColorStaticST* m_numberLabel = nullptr;
    CColorStaticST* m_typeLabel = nullptr;
    CSIEMENS802SEdit* m_number = nullptr;
    CSIEMENS802SEdit* m_type = nullptr;
    CColorStaticST* m_numberShown = nullptr;
    CColorStaticST* m_typeShown = nullptr;
};

class C802SToolCalOrgWindow : public CSinumerikScreenDialog {
public:
    C802SToolCalOrgWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    CColorStaticST *m_upper = nullptr, *m_lower = nullptr, *m_title = nullptr, *m_axisLabel = nullptr, *m_axisName = nullptr;
    CColorStaticST *m_unit = nullptr, *m_toolLabel = nullptr, *m_prompt = nullptr;
    std::array<CColorStaticST*, 2> m_headers{}, m_offsetLabels{}, m_values{};
    CSIEMENS802SEdit* m_tool = nullptr;
};

class C802SCaculateOrgWindow : public CSinumerikScreenDialog {
public:
    C802SCaculateOrgWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    // 6881 .. 6899 but the two inputs and the sign choice.
    std::array<CColorStaticST*, 16> m_cells{};
    // The sign choice and the two edits after it are the ids left out of m_cells: 6881 .. 6899
    // makes 19 ids, and 19 - 3 = 16 cells.
    CColorStaticST* m_sign = nullptr;
    CSIEMENS802SEdit* m_edge = nullptr;
    CSIEMENS802SEdit* m_distance = nullptr;
};

class C802SLacateToolWindow : public CSinumerikScreenDialog {
public:
    C802SLacateToolWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    std::array<CColorStaticST*, 11> m_cells{};
    CSIEMENS802SEdit* m_reference = nullptr;
    CSIEMENS802SEdit* m_workOffset = nullptr;
    QLabel* m_picture = nullptr;
    int m_shownPicture = 0;
};
