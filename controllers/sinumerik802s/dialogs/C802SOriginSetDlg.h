#pragma once
// The settable zero offsets G54-G57 of the SINUMERIK screen, two at a time (G54/G55, G56/G57),
// each a column of X, Y, Z input lines. Every key stroke is written at once into the controller
// state's zero-offset table, which the next run reads; the lines are only a view of it. Its window
// is C802SOriginSetWindow (template 3303).
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"

#include <array>
#include <string>

class ISinumerikDialogHost;

class C802SOriginSetDlg {
public:
    static constexpr int kTemplateId = 3303;

    C802SOriginSetDlg();
    void SetHost(ISinumerikDialogHost* host) { m_host = host; }
    // The panel's shift state, read by the moves (null: never shifted).
    void SetShiftSource(const int* shift) { m_pShift = shift; }

    void SetSoftKeys();
    // Rebuilds the six lines from the table.
    void RefreshValues();
    void InputChar(char c);
    void DeleteChar();
    void CursorRight();
    void CursorLeft();
    void MoveUp();
    void MoveDown();

    // "G54" .. "G57" of the column (0, 1) on the current page.
    std::string ColumnName(int column) const;
    // Index of the active line's entry in the table (0 .. 11).
    int ActiveEntry() const { return 6 * m_nPage + m_nActive; }

    std::array<sinumerik::SinumerikInputLine, 6> m_lines;
    int m_nActive = 0;
    int m_nPage = 0;

private:
    bool Shifted() const { return m_pShift && *m_pShift; }
    void Store();
    void Go(int field, int page);
    void Changed();

    ISinumerikDialogHost* m_host = nullptr;
    const int* m_pShift = nullptr;
};
