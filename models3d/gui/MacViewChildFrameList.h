#pragma once
// The report list of the model view's dialog bar, used twice: the part list (role 0), whose
// columns after the first hold check boxes (shown, mounted, transparent), and the connection list
// (role 1) with the free connector counts. A click on a check-box cell toggles it and tells the
// parent which cell changed; the context menu offers the bulk commands of the info model, the
// mount or removal of a part, or the parts a connection type can be fitted to or taken from.
//
// Messages go to the notify window (the bar): 1045 (wParam the last menu item, lParam the bulk
// action 1-4), 1047 (wParam this list, lParam the first selected row or -1), 1048 (wParam the
// connection entry's id, lParam the first selected row or -1); 1046 (wParam column, lParam row)
// goes to the parent. Texts are CP936; the mark and row fonts are the list's own.
#include "platform/gui/Colors.h"

#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

class CMacViewChildFrameListHeadCtrl;
class CMacViewDoc;
class QMenu;

struct CHECKBOXSTATE {
    int row = 0;
    int column = 0;
    int checked = 0;
};

class CMacViewChildFrameList : public QTableWidget {
    Q_OBJECT
public:
    static constexpr unsigned WM_BULK_ACTION = 1045;
    static constexpr unsigned WM_CELL_CLICK = 1046;
    static constexpr unsigned WM_PART_ACTION = 1047;
    static constexpr unsigned WM_CONNECTION_ENTRY = 1048;
    enum Command : int {
        ID_SHOW_ALL = 30030,
        ID_TRANSPARENT_ALL = 30031,
        ID_HIDE_ALL = 30032,
        ID_OPAQUE_ALL = 30033,
        ID_ASSEMBLE_PART = 30168,
    };
    // The connection menu's first entry id.
    static constexpr int kFirstConnectionEntry = 10;

    explicit CMacViewChildFrameList(QWidget* parent = nullptr);
    ~CMacViewChildFrameList() override;

    // The parent becomes the notify window; the list takes the control id.
    void Create(QWidget* parent, int id);
    int GetDlgCtrlID() const { return m_id; }
    // The document whose connection menu the connection list shows (not owned).
    void SetDocument(CMacViewDoc* document) { m_document = document; }

    void SetListColors(kt::COLORREF normalText, kt::COLORREF normalBack, kt::COLORREF highText, kt::COLORREF highBack);
    void SetRowHeight(int h);
    int RowHeight() const { return m_rowHeight; }
    void SetListRole(int barMode, int role);
    int Role() const { return m_role; }
    int BarMode() const { return m_barMode; }
    void SetToggleAll(int on) { m_toggleAll = on; }
    int ToggleAll() const { return m_toggleAll; }
    void SetCheckColumn(int column, bool on);
    bool IsCheckColumn(int column) const;
    // Frees every cell and makes n empty columns of cells (for columns 1 .. n).
    void SetCheckColumnCount(int n);
    // Appends a cell to its column's array: rows are added in order 0, 1, 2 ...
    void AddCellCheck(int row, int column, int checked);
    // Column index = column - 1; 0 for a cell that does not exist (setting one does nothing).
    int GetCellCheck(int row, int columnIndex) const;
    void SetCellCheck(int row, int columnIndex, int checked);
    // Frees every cell (the column arrays stay, emptied) and deletes every row.
    void ClearList();

    // Rows and columns as the bar fills them (texts CP936; columns centred).
    void InsertColumn(int column, const std::string& text, int width);
    void DeleteAllColumns();
    int InsertItem(int row, const std::string& text);
    void SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    void SetItemData(int row, void* data);
    void* GetItemData(int row) const;
    int GetItemCount() const { return rowCount(); }
    // The first selected row (in row order) or -1; the row with the focus or -1.
    int FirstSelectedRow() const;
    int FocusRow() const;

    // The handlers (public: the list's logic).
    void OnCellClick(int row, int column);
    // The context menu for the first selected row, with its actions wired; null when no row is
    // selected. The caller owns it.
    QMenu* BuildContextMenu();
    bool OnCommand(int id);
    // The menu text of a connection entry of the document ("name#1": removal, "name#n" or a text
    // without "#" after its first character: fitting).
    static std::string ConnectionEntryText(const std::string& entry);
    int LastRow() const { return m_lastRow; }
    int LastColumn() const { return m_lastColumn; }
    int LastMenuItem() const { return m_lastMenuItem; }

    // Colours of a row: highlighted (the focus row) or not.
    QColor TextColour(bool highlighted) const;
    QColor BackColour(bool highlighted) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* BuildConnectionMenu(int row);
    QMenu* BuildAssembleMenu(int row);
    QMenu* BuildMachineMenu();
    void AddCommand(QMenu* menu, const std::string& text, int id);
    void CheckColumn(int columnIndex, int checked);
    void Notify(unsigned message, std::intptr_t wParam, std::intptr_t lParam);

    int m_barMode = 0;
    int m_role = 0;
    kt::COLORREF m_normalText = 0, m_normalBack = 0xFFFFFF, m_highText = 0xFFFFFF, m_highBack = 0xFF0000;
    CMacViewChildFrameListHeadCtrl* m_header;
    int m_toggleAll = 1;
    int m_lastRow = 0, m_lastColumn = 0;
    int m_rowHeight = 12;
    QWidget* m_notify = nullptr;
    CMacViewDoc* m_document = nullptr;
    int m_lastMenuItem = 0;
    int m_id = 0;
    std::vector<int> m_checkColumns;
    std::vector<std::vector<std::unique_ptr<CHECKBOXSTATE>>> m_cells;
};
