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

// A list is printed whole: a list wider than a portrait page turns the page to landscape, one still
// too wide is drawn in narrower columns with smaller text (down to two thirds), and what is wider
// still goes on further pages, each a band of columns beside the pages before it (the key
// column again at the left of every band). The pages of one group of rows follow each other.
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

    // A column of a band: the displayed position it shows and its place from the body's left.
    struct BandColumn {
        int position = 0;
        int left = 0, width = 0;
    };
    using Band = std::vector<BandColumn>;

    int rowsPerPage = 0, pageCount = 0, rowCount = 0, columnCount = 0;
    // Pages of rows; each is printed once per band.
    int rowPages = 0;
    int textLineHeight = 0, titleLineHeight = 0, smallLineHeight = 0;
    double scale = 1;
    // The columns' width and the text's size against what the list has (1: as on the screen).
    double narrowing = 1;
    QRect page, printable, titleBand, bodyBand, footerBand;
    std::vector<int> columnOrder;
    std::vector<Band> bands;
    // The smallest narrowing before columns go to another band.
    static constexpr double kNarrowest = 2.0 / 3.0;
    // The cell of the column shown at position j in its band (empty for no such column).
    QRect ColumnCell(int position, int top, int height) const;
    // The band and the first row of a page.
    int BandOf(int page) const;
    int FirstRowOf(int page) const;
    std::string FooterText(int page) const;

protected:
    // The list's columns in the order it shows them.
    virtual std::vector<int> DisplayedOrder() const;

private:
    // Page, printable area and the three bands on the printer as it is turned now.
    void LayOutPage(const QPrinter& printer);
    void LayOutBands(const std::vector<int>& widths);

    CReportListCtrl* m_list = nullptr;
    std::string m_title, m_subtitle;
    int m_left = 50, m_top = 150, m_right = 50, m_bottom = 150;
    int m_titleLines = 2, m_footerLines = 2;
    QFont m_titleFont, m_smallFont, m_headerFont, m_textFont;
    // The job turned the page to landscape for a wide list (and turns it back for a narrow one).
    bool m_turnedLandscape = false;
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
