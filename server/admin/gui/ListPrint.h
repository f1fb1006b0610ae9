#pragma once
// The print jobs of the exam lists: a list as a ruled table page after page, and the admission
// tickets, two with their stubs or four to a page.
#include "server/controls/PrinterJob.h"

#include <QFont>
#include <QRect>

#include <string>
#include <vector>

class CReportListCtrl;

// "Arial", "Verdana" and "宋体" drawn with the fonts the system has (Chinese glyphs from WenQuanYi).
void InstallPrintFontSubstitutes();

class CEkcncListPrint : public CPrinterJob {
public:
    CEkcncListPrint();
    void SetList(CReportListCtrl* list) { m_list = list; }
    void SetTitle(const std::string& title) { m_title = title; }
    void SetSubtitle(const std::string& subtitle) { m_subtitle = subtitle; }
    const std::string& Title() const { return m_title; }
    const std::string& Subtitle() const { return m_subtitle; }
    void Reset(CPrintInfo& info);

    void OnBeginPrinting(QPainter* painter, CPrintInfo& info) override;
    void OnPrint(QPainter& painter, CPrintInfo& info) override;
    void OnEndPrinting(QPainter* painter, CPrintInfo& info) override;

    int rowsPerPage = 0, pageCount = 0, rowCount = 0, columnCount = 0;
    int textLineHeight = 0, titleLineHeight = 0, smallLineHeight = 0;
    double scale = 1;
    QRect page, printable, titleBand, bodyBand, footerBand;
    std::vector<int> columnOrder;
    // The cell of the column shown at position j, cut at the body's right edge (empty beyond it).
    QRect ColumnCell(int position, int top, int height) const;
    std::string FooterText(int page) const;

protected:
    // The list's columns in the order it shows them.
    virtual std::vector<int> DisplayedOrder() const;

private:
    CReportListCtrl* m_list = nullptr;
    std::string m_title, m_subtitle;
    int m_left = 50, m_top = 150, m_right = 50, m_bottom = 150;
    int m_titleLines = 2, m_footerLines = 2;
    QFont m_titleFont, m_smallFont, m_headerFont, m_textFont;
    std::vector<int> m_widths;  // by position
};

class CEkcncAddmissionTicketPrint : public CPrinterJob {
public:
    CEkcncAddmissionTicketPrint();
    void SetList(CReportListCtrl* list) { m_list = list; }
    // 1: each holder's ticket and stub, two holders a page; 0: four tickets a page.
    void SetLayoutMode(int mode) { m_layoutMode = mode; }
    int LayoutMode() const { return m_layoutMode; }
    void Reset(CPrintInfo& info);

    void OnBeginPrinting(QPainter* painter, CPrintInfo& info) override;
    void OnPrint(QPainter& painter, CPrintInfo& info) override;
    void OnEndPrinting(QPainter* painter, CPrintInfo& info) override;

    int ticketCount = 0, pageCount = 0, ticketsAcross = 1, ticketsDown = 2;
    int titleLineHeight = 0, textLineHeight = 0;
    QRect page;
    std::vector<int> columnOrder;

protected:
    virtual std::vector<int> DisplayedOrder() const;
    // One ticket of a list row at (x, y), width w.
    virtual void DrawTicket(QPainter& painter, int row, int x, int y, int w, bool stub);

private:
    CReportListCtrl* m_list = nullptr;
    int m_layoutMode = 1;
    int m_left = 100, m_top = 100, m_right = 100, m_bottom = 100;
    QFont m_titleFont, m_smallFont, m_boldFont, m_textFont;
};
