#pragma once
// A report list whose cells the user edits where they stand: a click on a cell of the focused row
// opens the shared in-place edit, or for choice columns the shared in-place drop-down; leaving the
// editor writes the value back and tells the owner. Columns can be read-only, can restrict the
// characters typed, and one identity-number column must not be left empty.
#include "ui/ReportListCtrl.h"

#include <array>
#include <string>
#include <vector>

class CInPlaceEdit;
class CInPlaceCombo;

// Sent to the owner before a drop-down opens: WPARAM = column, LPARAM = ChoiceList* to fill.
constexpr unsigned WM_CLC_GETCHOICES = kt::WM_APP + 1020;  // 0x83FC
// Sent to the owner after a cell was written: WPARAM = the list's id, LPARAM = const LVDispInfo*.
constexpr unsigned WM_CLC_CELLEDITED = kt::WM_APP + 1021;  // 0x83FD

using ChoiceList = std::vector<std::string>;

// What an in-place editor hands back: the cell and its new CP936 text.
struct LVDispInfo {
    int item = -1;
    int subItem = -1;
    std::string text;
};

class CComboListCtrl : public CReportListCtrl {
public:
    static constexpr int kMaxValidCharColumns = 100;
    static constexpr unsigned kDefaultEditStyle = 0x1C0;
    static constexpr unsigned kDefaultComboStyle = 0x508008C3;
    static constexpr unsigned WS_HSCROLL = 0x100000;
    static constexpr unsigned WS_VSCROLL = 0x200000;

    explicit CComboListCtrl(QWidget* parent = nullptr);
    ~CComboListCtrl() override;

    int InsertColumn(int column, const std::string& title, int format = LVCFMT_LEFT, int width = 80) override;
    void DeleteAllColumns();
    int GetColumnCount() const { return m_columnCount; }

    void SetChoiceColumn(int column, bool set);
    void SetReadOnlyColumn(int column, bool set);
    void SetIdentityColumn(int column, bool set);
    // column -1: every column; a column of 100 or more is ignored.
    void SetValidChars(int column, const std::string& chars);
    void SetComboHScroll(bool set);
    void SetComboVScroll(bool set);
    void SetLanguage(int language) { m_language = language; }
    unsigned ComboStyle() const { return m_comboStyle; }

    // The cell's rectangle, scrolling the list sideways so that the column shows.
    QRect GetCellRect(int row, int column);
    // Open the editors over a cell (nothing opens for a read-only column or a bad cell).
    CInPlaceEdit* EditSubLabel(int row, int column);
    CInPlaceCombo* ShowInPlaceList(int row, int column);
    // Writes an editor's result back (refusing an empty identity number) and tells the owner.
    void OnEndLabelEdit(const LVDispInfo& info);
    // An editor's end: the result goes to the list it sits on, and the editor closes itself.
    static void DeliverEdit(QWidget* editor, const LVDispInfo& info);
    static constexpr unsigned WM_CLOSE = 0x0010;

    // The program's shared editors; null until first used and after a list was destroyed.
    static CInPlaceEdit* SharedEdit();
    static CInPlaceCombo* SharedCombo();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void OnScrollRequest() override;

private:
    static bool Contains(const std::vector<int>& list, int column);
    static void SetIn(std::vector<int>& list, int column, bool set);
    int ColumnAt(int row, int x) const;

    std::vector<int> m_choiceColumns;
    std::vector<int> m_readOnlyColumns;
    std::vector<int> m_identityColumns;
    unsigned m_editStyle = kDefaultEditStyle;
    unsigned m_comboStyle = kDefaultComboStyle;
    int m_columnCount = 0;
    int m_identityColumn = -1;  // none: the identity check stays off
    bool m_editingIdentity = true;
    std::array<std::string, kMaxValidCharColumns> m_validChars;
    int m_language;
};
