#pragma once
// The parameter area of the SINUMERIK 802S/802C screen: R parameters, tool offsets with the tool
// list (new tool, new edge, delete tool) and tool measuring, setting data, and the zero offsets
// with their measurement, the programmable offset and the sum. Typed values go into the
// controller state at every key stroke and mark it changed, so the next NC START translates the
// program again with them. The windows of the zero-offset group and the tool list are the panel's;
// the page shows, hides and feeds them.
#include "controllers/sinumerik802s/SinumerikAreaPage.h"

#include <array>
#include <string>

class CColorStaticST;
class CSIEMENS802SEdit;
class QLabel;
class QWidget;

class CSIEMENS802SParamPage : public CSinumerikAreaPage {
public:
    enum SubScreen : int {
        kRParams = 0,
        kToolOffsets = 1,
        kNewTool = 2,
        kDeleteTool = 3,
        kNewEdge = 4,
        kSettingData = 5,
        kZeroOffsets = 6,
        kProgZero = 7,
        kZeroSum = 8,
        kLocateTool = 9,
        kToolCalOrigin = 10,
        kCalcOrigin = 11,
    };

    struct RParameterScreen {
        int cell = 0;  // 0 .. 13
        int row = 0;   // first shown R parameter = 2 * row; a multiple of 7
        int First() const { return 2 * row; }
    };
    struct ToolOffsetScreen {
        int field = 0;  // 0 .. 7; never below 0
        int tool = 0;   // table index
        int edge = 0;
        int extended = 0;
    };
    struct SettingDataScreen {
        int field = 0;
        int group = 0;
    };
    struct ProgZeroOffsetScreen {
        int field = 0;
    };

    explicit CSIEMENS802SParamPage(CSIEMENS802SCRTDlg& window);

    void CreateControls() override;
    void LayoutControls() override;
    void SetActive(int active) override;
    void Refresh() override;
    void UpdateSoftKeys() override;
    void Reset() override;
    void OnSoftKey(int key) override;
    void CursorUp() override;
    void CursorDown() override;
    void CursorLeft() override;
    void CursorRight() override;
    void Delete() override;
    void TypeChar(char c) override;
    void Select() override;
    void Extend() override;
    void Recall() override;

    // R parameter list.
    void ShowRValues();
    // Tool offsets: header fields and the eight lines of the current tool and edge.
    void ShowTool();
    // The tool offsets opened from the R parameters: the tool and edge in use (when the table
    // holds that tool) become the shown ones, so the student sees whose values these are.
    void OpenToolOffsets();
    // Setting data: the seven stored values into their lines.
    void ShowSettingData();

    int m_nActive = 1;
    int m_nSubScreen = kRParams;
    RParameterScreen m_rParams;
    ToolOffsetScreen m_toolOffsets;
    SettingDataScreen m_settingData;
    ProgZeroOffsetScreen m_progZero;

    // What tests and the windows reach.
    CSIEMENS802SEdit* RLine(int cell) const { return m_rValues[size_t(cell)]; }
    CColorStaticST* RLabel(int cell) const { return m_rLabels[size_t(cell)]; }
    CSIEMENS802SEdit* ToolLine(int field) const { return m_toolLines[size_t(field)]; }
    CColorStaticST* ToolHeader(int n) const { return m_toolHeader[size_t(n)]; }
    CSIEMENS802SEdit* SettingLine(int n) const { return m_settingLines[size_t(n)]; }
    CSIEMENS802SEdit* ProgZeroLine(int n) const { return m_progZeroLines[size_t(n)]; }
    CColorStaticST* SumValue(int n) const { return m_sumCells[size_t(n)]; }

private:
    bool Visible() const;
    void HideAll();
    void ShowGroup(int subScreen, bool show);
    void ShowControl(QWidget* control, bool show);
    void RefreshTexts() override;
    void Go(int subScreen);
    void WarnNotJog();
    void SetCaptions(const std::array<std::string, 5>& captions);

    // R parameters.
    void RMove(int cell, int row);
    void RStore();
    // Tool offsets.
    double& ToolValue(int field);
    void ToolCommit();
    void ToolMove(int field);
    void ToolSoftKey(int key);
    void OpenToolTable(int subScreen);
    void ConfirmToolTable();
    // Setting data.
    int SettingFirst(int group) const;
    int SettingCount(int group) const;
    void SettingStore(int n);
    std::string SettingText(int n) const;
    void SettingMove(int field);
    // Zero offsets.
    void ShowProgZero();
    void ShowZeroSum();

    CSIEMENS802SCRTDlg& m_window;

    CColorStaticST* m_rFrame = nullptr;
    CColorStaticST* m_rTitle = nullptr;
    std::array<CColorStaticST*, 14> m_rLabels{};
    std::array<CSIEMENS802SEdit*, 14> m_rValues{};

    // Title, edge count label/value, D label/value, type label/value, number label/value, unit,
    // geometry and wear headings.
    std::array<CColorStaticST*, 12> m_toolHeader{};
    QLabel* m_toolPicture = nullptr;
    std::array<CColorStaticST*, 4> m_toolRows{};
    std::array<CSIEMENS802SEdit*, 8> m_toolLines{};

    std::array<CColorStaticST*, 4> m_settingBoxes{};
    std::array<CColorStaticST*, 4> m_settingTitles{};
    std::array<CColorStaticST*, 5> m_settingLabels{};
    std::array<CColorStaticST*, 6> m_settingUnits{};
    std::array<CSIEMENS802SEdit*, 7> m_settingLines{};

    CColorStaticST* m_progZeroFrame = nullptr;
    CColorStaticST* m_progZeroTitle = nullptr;
    std::array<CColorStaticST*, 4> m_progZeroHeaders{};
    std::array<CColorStaticST*, 8> m_progZeroAxes{};
    std::array<CSIEMENS802SEdit*, 8> m_progZeroLines{};

    CColorStaticST* m_sumFrame = nullptr;
    CColorStaticST* m_sumTitle = nullptr;
    std::array<CColorStaticST*, 4> m_sumHeaders{};
    std::array<CColorStaticST*, 8> m_sumAxes{};
    std::array<CColorStaticST*, 8> m_sumCells{};  // offsets X, Y, Z, SP, rotations X, Y, Z, SP
};
