#pragma once
// The table of the FANUC screen pages: rows the program (not the mouse) moves through, drawn in
// two colour pairs, paged by whole screens, with its own header of column titles.
#include "ui/CNCHeaderCtrl.h"
#include "ui/ReportListCtrl.h"

#include <QFont>

#include <optional>

class CCNCListCtrl : public CReportListCtrl {
public:
    explicit CCNCListCtrl(QWidget* parent = nullptr);

    // The four list colours, then the header's background and text.
    void SetColors(kt::COLORREF normalText, kt::COLORREF normalBk, kt::COLORREF selectedText, kt::COLORREF selectedBk,
                   kt::COLORREF headerBk, kt::COLORREF headerText);
    void SetListFont(const QFont& font);
    void SetRowHeight(int height);
    void InitFlatScrollBar() { EnableScrollBars(false); }
    void SetWrappedSubItems(bool wrapped) { m_wrapped = wrapped; update(); }
    // Draws only the first column's title across the header.
    void SetSingleTitle(bool single);

    // Both select and focus the given row (-1: the top visible one) after paging; they return the
    // current page, one-based.
    int PageUp(int item);
    int PageDown(int item);
    int GetPageCount() const;
    int CurrentPage() const { return m_page; }
    // The row last drawn as selected.
    int SelectedRow() const { return m_selectedRow; }

    CCNCHeaderCtrl* Header() const { return m_cncHeader; }

protected:
    int MeasureItemHeight() const override;
    void DrawItem(QPainter& painter, int row, QRect bounds, unsigned state) override;
    void EraseBackground(QPainter& painter) override;

private:
    void GoToPage(int page, int item);

    CCNCHeaderCtrl* m_cncHeader;
    kt::COLORREF m_normalText = 0x000000;
    kt::COLORREF m_normalBk = 0xCBC3C0;
    kt::COLORREF m_selectedText = 0xCBC3C0;
    kt::COLORREF m_selectedBk = 0x000000;
    std::optional<QFont> m_rowFont;
    int m_selectedRow = 0;
    int m_currentColumn = 0;
    bool m_wrapped = false;
    int m_rowHeight = 0;
    int m_page = 1;
    bool m_useSmallFont = false;
    QFont m_smallFont;
};
