#pragma once
// The report-view list control the system's own lists derive from: columns with a header window,
// rows of CP936 texts with item data and selection/focus state, a fixed row height, and a row
// painter that derived controls replace (owner-drawn rows). Rows scroll by whole rows; the vertical
// scroll bar appears when the rows overflow and can be disabled.
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QScrollBar;
class CReportListCtrl;

// Column format, as the header keeps it.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
// Row state bits.
constexpr unsigned LVIS_FOCUSED = 0x1;
constexpr unsigned LVIS_SELECTED = 0x2;
// List styles the controls test.
constexpr unsigned LVS_REPORT = 0x1;
constexpr unsigned LVS_SMALLICON = 0x2;
constexpr unsigned LVS_SINGLESEL = 0x4;
constexpr unsigned LVS_SHOWSELALWAYS = 0x8;
constexpr unsigned LVS_EDITLABELS = 0x200;
constexpr unsigned LVS_OWNERDRAWFIXED = 0x400;

// The header window of a report list: one item per column. Derived headers replace the painting.
class CListHeaderCtrl : public QWidget {
public:
    explicit CListHeaderCtrl(QWidget* parent = nullptr) : QWidget(parent) {}

    int GetItemCount() const;
    std::string GetItemText(int item) const;  // CP936, at most 255 bytes
    int GetItemFormat(int item) const;
    QRect GetItemRect(int item) const;  // in header coordinates

protected:
    friend class CReportListCtrl;
    CReportListCtrl* List() const { return m_list; }
    void paintEvent(QPaintEvent* event) override;
    // The header neither sizes nor sorts columns: mouse input stops here.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    CReportListCtrl* m_list = nullptr;
};

class CReportListCtrl : public kt::MessageWindow<QWidget> {
public:
    explicit CReportListCtrl(QWidget* parent = nullptr);
    ~CReportListCtrl() override;

    // The header window (a default one until a derived control installs its own).
    CListHeaderCtrl* GetHeaderCtrl() const { return m_header; }
    void SetHeaderHeight(int height);
    int HeaderHeight() const;

    unsigned GetStyle() const { return m_style; }
    void ModifyStyle(unsigned remove, unsigned add) { m_style = (m_style & ~remove) | add; update(); }

    // Columns. InsertColumn returns the new column's index, or -1.
    virtual int InsertColumn(int column, const std::string& title, int format = LVCFMT_LEFT, int width = 80);
    bool DeleteColumn(int column);
    // The header's text of a column; false when the column does not exist.
    bool SetColumnTitle(int column, const std::string& title);
    std::string GetColumnTitle(int column) const;
    int ColumnCount() const { return int(m_columns.size()); }
    int GetColumnWidth(int column) const;
    bool SetColumnWidth(int column, int width);
    // False when the column does not exist.
    bool GetColumnFormat(int column, int* format) const;

    // Rows. InsertItem returns the new row's index, or -1.
    int InsertItem(int row, const std::string& text);
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const { return int(m_rows.size()); }
    bool SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    bool SetItemData(int row, std::uintptr_t data);
    std::uintptr_t GetItemData(int row) const;
    // Only the bits of mask change. A row that becomes selected or focused in a single-selection
    // list takes that bit from every other row.
    bool SetItemState(int row, unsigned state, unsigned mask);
    unsigned GetItemState(int row, unsigned mask) const;
    int GetNextSelected() const;  // first selected row, -1 when none

    // Geometry, in the list's client coordinates (below the header).
    int RowHeight() const;
    int GetTopIndex() const { return m_top; }
    int GetCountPerPage() const;
    QRect GetItemRect(int row) const;                 // bounds of the whole row
    QRect GetLabelRect(int row) const;                // column 0's cell
    QRect GetSubItemRect(int row, int column) const;  // empty when the column does not exist
    QRect ClientRect() const;                         // the rows' area
    int HitTest(QPoint point) const;                  // row under the point, -1 when none
    // Scrolls by pixels: vertically by whole rows (rounded towards zero), horizontally by pixels.
    void Scroll(int dx, int dy);
    int ScrollX() const { return m_scrollX; }
    void EnsureVisible(int row);
    // Disables (or enables) the scroll bars; they still show when the rows overflow.
    void EnableScrollBars(bool enable);
    // Off: clicks, moves and wheel turns on the list and its header change nothing (lists that the
    // panel's keys drive).
    void SetMouseInput(bool on) { m_mouseInput = on; }
    bool ScrollBarsEnabled() const;

protected:
    // Height of one row; the owner-drawn lists answer their own.
    virtual int MeasureItemHeight() const;
    // Paints one row into its bounds rectangle.
    virtual void DrawItem(QPainter& painter, int row, QRect bounds, unsigned state);
    // Paints the area behind the rows.
    virtual void EraseBackground(QPainter& painter);
    // Called before the user scrolls (scroll bar or wheel).
    virtual void OnScrollRequest() {}
    // Re-reads the row height (after a change of it) and lays the list out again.
    void RemeasureRows();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Up and down move the selection.
    void keyPressEvent(QKeyEvent* event) override;
    // Replaces the header window by a derived one (the list owns it).
    void InstallHeader(CListHeaderCtrl* header);

private:
    struct Column {
        std::string title;
        int format = LVCFMT_LEFT;
        int width = 80;
    };
    struct Row {
        std::vector<std::string> texts;
        std::uintptr_t data = 0;
        unsigned state = 0;
    };
    friend class CListHeaderCtrl;
    void Relayout();
    void SetTop(int top);

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    CListHeaderCtrl* m_header = nullptr;
    QScrollBar* m_vbar = nullptr;
    int m_headerHeight = 18;
    int m_top = 0;
    int m_scrollX = 0;
    int m_rowHeight = 0;
    unsigned m_style = LVS_REPORT | LVS_SINGLESEL;
    bool m_mouseInput = true;
};

// Text alignment of a column format, as Qt flags.
Qt::Alignment AlignmentOfFormat(int format);
