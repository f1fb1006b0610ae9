#pragma once
// The list windows of the 802S program page as models: the program directory over the controller
// state's program list, the fixed directory of the standard cycles, the insert list of functions
// and jumps with its cycle choice, and the search box. They move selections and hold texts; the
// program page does the work. Their windows are in gui/SinumerikProgramWindows.h.
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"

#include <array>
#include <string>

class CStateParams;

// Program directory (template 3312): eight rows of name and type.
class C802SPrgListDlg {
public:
    static constexpr int kTemplateId = 3312;
    static constexpr int kRows = 8;

    // Null: no programs.
    void SetState(const CStateParams* state) { m_state = state; }
    int Count() const;
    // Name column and type column of a list entry: "ABC.SPF" gives "ABC" and "SPF"; a name without
    // a point or shorter than five characters stands whole in the name column.
    static void Split(const std::string& entry, std::string& name, std::string& type);
    // Row r's cells (empty beyond the list).
    void RowText(int r, std::string& name, std::string& type) const;
    // page: by eight rows (the panel's shift state). Returns the selected row.
    int MoveUp(int page);
    int MoveDown(int page);
    int SelectedIndex() const { return m_nTopRow + m_nCurRow; }
    int ScrollMax() const;
    void LoadTexts();

    int m_nCurRow = 0;
    int m_nTopRow = 0;
    std::string m_strNameHeader, m_strTypeHeader;

private:
    const CStateParams* m_state = nullptr;
};

// Cycle directory (template 3307): the eleven cycle files, read-only.
class C802SCycleListDlg {
public:
    static constexpr int kTemplateId = 3307;
    static constexpr int kEntries = 11;
    static constexpr int kRows = 8;
    static const std::array<const char*, kEntries> kNames;

    void MoveUp(int page);
    void MoveDown(int page);
    int SelectedEntry() const { return m_nTopRow + m_nCurRow; }
    // Row i's name (empty beyond the entries); every entry's type is "SPF" but the first's "COM".
    std::string RowName(int i) const;
    std::string RowType(int i) const;
    void LoadTexts();

    int m_nCurRow = 0;
    int m_nTopRow = 0;
    std::string m_strNameHeader, m_strTypeHeader;
};

// Cycle choice of the insert list (template 3320): LCYC82, 83, 84, 60, 75.
class C802SCycInsertDlg {
public:
    static constexpr int kRows = 5;
    static const std::array<const char*, kRows> kNames;
    void MoveDown() {
        if (m_nSel < kRows - 1) ++m_nSel;
    }
    void MoveUp() {
        if (m_nSel > 0) --m_nSel;
    }
    void Reset() { m_nSel = 0; }
    int m_nSel = 0;
};

// Function list of the insert list (template 3306).
class C802SPrgFunInsertDlg {
public:
    static constexpr int kRows = 7;
    // The row's text as the list shows it (CP936).
    static std::string RowText(int row);
    void MoveDown();
    void MoveUp();
    void Reset();
    // One blank, the "PASTE" text and the selected row's suffix.
    void UpdateHeader();
    int m_nSel = 0;
    std::string m_strHeader;
};

// Insert list (template 3319): the functions, one level down the cycles.
class C802SPrgInsertDlg {
public:
    static constexpr int kTemplateId = 3319;
    void MoveDown();
    void MoveUp();
    // 1 opens the cycle list; 2..7 the functions; 82, 83, 84, 60, 75 the cycles; 0 nothing.
    int Select();
    void BackToFunctions();

    C802SPrgFunInsertDlg m_functions;
    C802SCycInsertDlg m_cycles;
    int m_bCycleListActive = 0;
};

// Search box (template 3308): text search (mode 0) or go to line (mode 1).
class C802SPrgSearchDlg {
public:
    static constexpr int kTemplateId = 3308;
    // The line index of a go-to key: "12" gives 11; 0 the first line, beyond the program the last;
    // more than nine digits count as the largest nine-digit number. -1 for no digits.
    static int LineIndexOf(const std::string& key, int lineCount);

    void SetMode(int mode);
    void LoadTexts();
    // Mode 1 takes digits only.
    void InputChar(char c);
    void DeleteChar() { m_input.DeleteChar(); }
    void CursorRight() { m_input.CursorRight(); }
    void CursorLeft() { m_input.CursorLeft(); }
    void ClearKey() { m_input.Clear(); }
    // The typed text without leading and trailing blanks, kept as the search key.
    const std::string& TakeKey();

    int m_nMode = 0;
    std::string m_strKey;
    std::string m_strTitle, m_strLabel;
    sinumerik::SinumerikInputLine m_input;
};
