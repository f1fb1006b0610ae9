#pragma once
// The report list of the language-file editor: rows drawn in four colours set by the owner, a
// fixed row height, and in-place editing of the fourth column. The first click on a cell of that
// column selects the row, a second click on the same row opens the editor over the cell; a click
// elsewhere or scrolling writes the edited text back and closes the editor. Every click on the
// fourth column is then told to the parent window (WM_EDITLIST_CLICK, sent at once).
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"
#include "sharedlib/core/LumoExport.h"

#include <QFont>
#include <QTreeWidget>

#include <string>
#include <vector>

class CBuiltInEdit;

class LUMO_API CEditListCtrl : public kt::MessageWindow<QTreeWidget> {
public:
    static constexpr unsigned WM_EDITLIST_CLICK = kt::WM_USER + 100;
    static constexpr int kEditorId = 11011;
    static constexpr int kEditColumn = 3;

    explicit CEditListCtrl(QWidget* parent = nullptr);
    ~CEditListCtrl() override;

    // Creates the hidden editor; the owner calls it once.
    void CreateEditor();
    void SetColors(kt::COLORREF text, kt::COLORREF background, kt::COLORREF selectedText,
                   kt::COLORREF selectedBackground);
    // Every row becomes that many pixels high at once.
    void SetRowHeight(int height);
    void GetEditText(std::string& text) const;
    // 0 or 1: commit to (editing row, column) and hide; 2: open over (row, column); -1 or -2:
    // commit to (row, column) when open, hide and forget the edited cell. Returns 1 after opening.
    int EditCell(int action, int row, int column);

    // The list's click on a cell (row -1: beside the rows) and its scrolling.
    void OnClick(int row, int column);
    void OnScroll();

    // Report-list operations of the owner (texts CP936). Formats as the list's column formats:
    // 0 left, 1 right, 2 centred.
    int InsertColumn(int column, const std::string& heading, int format = 0, int width = 80);
    int GetColumnCount() const { return columnCount(); }
    int InsertItem(int row, const std::string& text);
    bool SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    int GetItemCount() const { return topLevelItemCount(); }
    void DeleteAllItems();
    // A cell's bounds in the list's coordinates (empty when there is no such cell).
    QRect GetSubItemRect(int row, int column) const;
    int RowHeight() const { return m_nRowHeight; }

    CBuiltInEdit* Editor() const { return m_editor; }
    bool EditorVisible() const;
    int LastRow() const { return m_nLastRow; }
    int LastColumn() const { return m_nLastColumn; }
    int EditingRow() const { return m_nEditRow; }
    int ClickCount() const { return m_nClickCount; }
    const QFont& CellFont() const { return m_font; }

    // Colours a row is drawn with: text and background.
    std::pair<kt::COLORREF, kt::COLORREF> RowColors(int row) const;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* Row(int row) const;

    kt::COLORREF m_crText = 0;
    kt::COLORREF m_crBackground = 0xFFFFFF;
    kt::COLORREF m_crSelectedText = 0xFFFFFF;
    kt::COLORREF m_crSelectedBackground = 0x800000;
    QFont m_font;
    int m_nLastRow = 0;
    int m_nLastColumn = 0;
    int m_nEditRow = -1;
    int m_nClickCount = 1;
    int m_nRowHeight = 0;
    CBuiltInEdit* m_editor = nullptr;
    std::vector<int> m_formats;
};
