#pragma once
// The table of the FANUC 0i screens: rows in the screen look, a cursor cell in inverse colours
// that the page moves by calls (not the mouse), and for bit parameters (eight characters of "0"
// and "1") a cursor on a single bit. Its header is a CSkinHeaderCtrl.
#include "ui/ReportListCtrl.h"
#include "ui/SkinHeaderCtrl.h"

#include <QFont>

#include <cstdint>
#include <string>

class CSkinListCtrl : public CReportListCtrl {
public:
    explicit CSkinListCtrl(QWidget* parent = nullptr);

    void InitFlatScrollBars() { EnableScrollBars(false); }
    void SetColors(kt::COLORREF text, kt::COLORREF background, kt::COLORREF cursorText, kt::COLORREF cursor);
    void SetRowHeight(int height);
    // Row -1: no cursor.
    void SetCursorCell(int row, int column);
    // Column -1: the first column's label.
    void SetWatchedCell(int row, int column);
    // Columns first to last of the cursor row show as one highlighted range; (-1, -1) switches it off.
    void SetHighlightRange(int first, int last);
    void ResetBitCursor();
    // The bit drawn as the cursor on a bit cell: 1 the whole cell, 2-9 its characters 0-7.
    void SetBitIndex(int index) { m_bitIndex = index; }
    void SetColumnCount(int count) { m_columnCount = count; }
    void CursorLeft();
    void CursorRight();

    int CursorRow() const { return m_cursorRow; }
    int CursorColumn() const { return m_cursorColumn; }
    int ColumnCounter() const { return m_columnCounter; }
    bool BitMode() const { return m_bitMode; }
    int BitIndex() const { return m_bitIndex; }
    // What the last paint found in the watched and the cursor cell.
    const std::string& WatchedText() const { return m_watchedText; }
    std::uintptr_t WatchedData() const { return m_watchedData; }
    const std::string& CursorText() const { return m_cursorText; }

protected:
    int MeasureItemHeight() const override;
    void DrawItem(QPainter& painter, int row, QRect bounds, unsigned state) override;
    void EraseBackground(QPainter& painter) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RepaintRow(int row);

    int m_rowHeight = 12;
    bool m_bitMode = false;
    int m_bitIndex = 1;
    QFont m_font;
    kt::COLORREF m_text = 0x000000;
    kt::COLORREF m_background = 0xCBC3C0;
    kt::COLORREF m_cursorTextColor = 0xCBC3C0;
    kt::COLORREF m_cursor = 0x000000;
    int m_columnCounter = 0;
    int m_counterRow = 0;
    int m_columnCount = 0;
    int m_cursorRow = 1;
    int m_cursorColumn = 1;
    int m_rangeFirst = -1;
    int m_rangeLast = -1;
    int m_watchedRow = 0;
    int m_watchedColumn = 0;
    std::string m_watchedText;
    std::uintptr_t m_watchedData = 0;
    std::string m_cursorText;
};
