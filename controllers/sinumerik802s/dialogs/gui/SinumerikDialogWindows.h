/*
 * Declares the widget classes behind several controller screens, with their child controls as
 * members. The constructors take the parent widget, Layout places the controls, RefreshTexts
 * serves a language change and RefreshFromModel a change of the data. Windows that show changing
 * data keep a reference to the panel. The data-group overview and the save notice keep none, the
 * latter getting its text through SetText. The control pointers are plain pointers that start
 * null, and no class here declares a destructor to delete them.
 */
#pragma once
// The windows of the SINUMERIK panel's screen drawn from their models: the machine-data list
// (6113), the NC start-up switch (6148), the input box (3404) and the data-save notice (30052).
// Each is a hidden child of the panel; the panel shows, hides and refreshes them.
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "platform/gui/Colors.h"

#include <array>
#include <string>

class CColorStaticST;
class CSIEMENS802SCRTDlg;
class CSIEMENS802SCheckBox;
class CSIEMENS802SEdit;
class CSIEMENS802SRadio;
class CSIMENSScrollBar;
class CSIEMENS802SComboBox;
class QFrame;
class QLabel;

// The colours of the screen windows: titles, headers and inactive fields grey, selected rows and
// highlighted texts green, normal texts steel blue on white.
namespace screen_colours {
// Callers pass these in pairs, background first and text second: kGrey with kGreen is a green
// header on grey, kWhite with kBlue a normal row.
constexpr kt::COLORREF kGrey = kt::RGB(192, 192, 192);
constexpr kt::COLORREF kGreen = kt::RGB(0, 128, 0);
constexpr kt::COLORREF kBlue = kt::RGB(48, 100, 150);
constexpr kt::COLORREF kWhite = kt::RGB(255, 255, 255);
}  // namespace screen_colours

// Makes the panel's factory give these windows for their template numbers.
void RegisterSinumerikDialogWindows();

// There are controls for six lines and no more, so a longer list is seen by changing which items
// the six lines show.
class C802SLatheDataWindow : public CSinumerikScreenDialog {
public:
    C802SLatheDataWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    // The null defaults matter because m_rowControls is declared without braces; they alone keep
    // its pointers from starting with indeterminate values.
    struct RowControls {
        CColorStaticST* number = nullptr;
        CSIEMENS802SEdit* value = nullptr;
        CColorStaticST* unit = nullptr;
        CColorStaticST* e = nullptr;
    };

    // A reference, so the window cannot be made without a panel and must not be used once the
    // panel is gone.
    CSIEMENS802SCRTDlg& m_panel;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_axis = nullptr;
    CColorStaticST* m_description = nullptr;
    CSIMENSScrollBar* m_scroll = nullptr;
    std::array<RowControls, 6> m_rowControls;
};

class C802SDebugSwitchWindow : public CSinumerikScreenDialog {
public:
    C802SDebugSwitchWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    CColorStaticST* m_title = nullptr;
    // The empty braces set the pointers to null; without them a std::array of raw pointers starts
    // indeterminate.
    std::array<CSIEMENS802SRadio*, 3> m_nc{};
    std::array<CSIEMENS802SRadio*, 2> m_plc{};
    std::array<CSIEMENS802SCheckBox*, 2> m_checks{};
    QFrame* m_separator = nullptr;
};

// Unlike the other windows in this header, it handles key presses and resizing itself.
class C802SEnterPSWDWindow : public CSinumerikScreenDialog {
public:
    C802SEnterPSWDWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    // Texts and data take the same path here, so a language change redraws the whole box.
    void RefreshTexts() override { RefreshFromModel(); }
    void RefreshFromModel() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    CColorStaticST* m_titleBar = nullptr;
    CColorStaticST* m_label = nullptr;
    CSIEMENS802SEdit* m_input = nullptr;
};

class C802SPLCStateWindow : public CSinumerikScreenDialog {
public:
    C802SPLCStateWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_active = nullptr;
    std::array<CColorStaticST*, 3> m_headers{};
    // Indexed by row first (0 to 5) and column second (0 to 2), the column matching the three
    // headers.
    std::array<std::array<CSIEMENS802SEdit*, 3>, 6> m_cells{};
};

// The data-group overview of the RS-232 interface (template 3300): texts only.
class C802SDIMainWindow : public CSinumerikScreenDialog {
public:
    // A compile-time constant, so it can also serve as a case label where windows are chosen by
    // template number.
    static constexpr int kTemplateId = 3300;
    C802SDIMainWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    // RefreshFromModel is not overridden, and the panel given to the constructor is not kept as a
    // member.
    void RefreshTexts() override;

private:
    CColorStaticST* m_directory = nullptr;
    std::array<CColorStaticST*, 5> m_groups{};
    CColorStaticST* m_settings = nullptr;
};

class C802SDISetWindow : public CSinumerikScreenDialog {
public:
    C802SDISetWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    CColorStaticST* m_title = nullptr;
    std::array<CColorStaticST*, 2> m_columns{};
    std::array<CColorStaticST*, 16> m_labels{};
    // A loop over the sixteen entries has to test the pointer before using it; thirteen can hold a
    // combo box.
    std::array<CSIEMENS802SComboBox*, 16> m_choices{};  // null at 5-7
    std::array<CSIEMENS802SEdit*, 3> m_lines{};
};

class C802SProCtrlWindow : public CSinumerikScreenDialog {
public:
    C802SProCtrlWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    CColorStaticST* m_title = nullptr;
    std::array<CColorStaticST*, 7> m_labels{};
    std::array<CSIEMENS802SCheckBox*, 5> m_checks{};
    std::array<CSIEMENS802SRadio*, 2> m_radios{};
};

class C802SWheelSelWindow : public CSinumerikScreenDialog {
public:
    C802SWheelSelWindow(CSIEMENS802SCRTDlg& panel, QWidget* parent);
    void Layout() override;
    void RefreshTexts() override;
    void RefreshFromModel() override;

private:
    CSIEMENS802SCRTDlg& m_panel;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_number = nullptr;
    CColorStaticST* m_axisLabel = nullptr;
    CColorStaticST* m_coordinates = nullptr;
    std::array<CColorStaticST*, 3> m_axes{};
    CColorStaticST* m_wheel = nullptr;
    CColorStaticST* m_markerRow = nullptr;
    std::array<CColorStaticST*, 4> m_cells{};
    QLabel* m_marker = nullptr;
};

class C802SSaveWindow : public CSinumerikScreenDialog {
public:
    static constexpr int kTemplateId = 30052;
    explicit C802SSaveWindow(QWidget* parent);
    void Layout() override;
    // The text is handed in from outside, as this class has no panel reference to read it from.
    void SetText(const std::string& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CColorStaticST* m_text = nullptr;
};
