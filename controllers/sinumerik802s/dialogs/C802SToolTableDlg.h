#pragma once
// The tool list of the SINUMERIK parameter area: a grid of 30 cells naming the stored tools and an
// input pane to create a tool (number and type), add an edge to a tool or delete one. The offset
// table is the controller state's; a refusal of the table is reported as an operator error and in
// a message box. Its window is C802SToolTableWindow (template 3318).
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"

#include <array>
#include <string>

class CSIMENS802SOffset;
class ISinumerikDialogHost;

class C802SToolTableDlg {
public:
    static constexpr int kTemplateId = 3318;
    static constexpr int kCells = 30;
    enum Mode : int { kClosed = 0, kNewTool = 1, kNewEdge = 2, kDeleteTool = 3 };

    C802SToolTableDlg();
    void SetHost(ISinumerikDialogHost* host) { m_host = host; }

    void LoadTexts();
    // Cell i names the tool at table index i ("T%d"), the others are empty.
    void RefreshGrid();
    void SetMode(int mode, int index);
    void ResetInputs();
    // 1 done (or nothing to do), 0 refused: the table's text went to the messages and a box.
    int Apply(int index);

    // Mode 1 only.
    void FocusNumber();
    void FocusType();
    void CursorRight();
    void CursorLeft();
    void InputChar(char c);
    void DeleteChar();

    int m_nMode = kClosed;
    int m_nActive = 0;  // 0 number, 1 type
    std::array<std::string, kCells> m_cells;
    std::string m_strTitle, m_strPaneTitle, m_strNumberLabel, m_strTypeLabel;
    // The chosen tool in the edge and delete modes.
    std::string m_strNumberShown, m_strTypeShown;
    sinumerik::SinumerikInputLine m_number, m_type;

private:
    CSIMENS802SOffset* Table() const;
    sinumerik::SinumerikInputLine& ActiveLine() { return m_nActive ? m_type : m_number; }
    void Changed();

    ISinumerikDialogHost* m_host = nullptr;
};
