/*
 * Prints an exam list in two forms: as a ruled table spread over as many pages as it needs, and as
 * admission tickets, two or four to a page. In both, Reset sets the margins, OnBeginPrinting
 * measures fonts on the printer and works out the layout and page count, and OnPrint draws one
 * page from that stored state. The order matters, because each step reads what the one before it
 * left in the members. Lengths are in printer dots, and columnOrder turns a position on paper into
 * a column of the list.
 */
#include "server/admin/gui/ListPrint.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"
#include "ui/ReportListCtrl.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

const char* const kSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXY";
constexpr int kMaxColumns = 10000;

// The list's own font under another face, sized in printer dots.
QFont PrinterFont(const CReportListCtrl* list, const QString& face, int points, bool bold, const QPrinter& printer) {
    QFont font = list ? list->font() : QFont();
    font.setFamily(face);
    font.setBold(bold);
    font.setItalic(false);
    // A point is 1/72 inch: 9 points at 600 dpi give 75 dots. The lower bound of 1 is there
    // because Qt refuses a pixel size of zero or less.
    font.setPixelSize(std::max(1, points * printer.logicalDpiY() / 72));
    return font;
}

// Measured against the printer, so the height is in its dots and not in screen pixels.
int LineHeight(const QFont& font, const QPrinter& printer) {
    return QFontMetrics(font, &printer).boundingRect(kSample).height();
}

// Columns in the list's own order, 0, 1, 2 and so on; without a list the order is empty, and loops
// over it do nothing.
std::vector<int> Identity(const CReportListCtrl* list) {
    std::vector<int> order;
    for (int c = 0; list && c < list->ColumnCount() && c < kMaxColumns; ++c) order.push_back(c);
    return order;
}

QString Text(const char* section, const std::string& key) { return kt::FromCp936(ServerText(section, key)); }

constexpr int kOneLine = Qt::TextSingleLine | Qt::AlignVCenter;

}  // namespace

// The static's initialiser runs once per process, so both print classes can call this from their
// constructors. Qt turns to the substitutes when the named face is not installed.
void InstallPrintFontSubstitutes() {
    static const bool installed = [] {
        QFont::insertSubstitutions("Arial", {"Liberation Sans", "WenQuanYi Micro Hei"});
        QFont::insertSubstitutions("Verdana", {"DejaVu Sans", "WenQuanYi Micro Hei"});
        QFont::insertSubstitutions(QString::fromUtf8("宋体"), {"WenQuanYi Micro Hei"});
        return true;
    }();
    (void)installed;
}

// ---- the list as a table ----

CEkcncListPrint::CEkcncListPrint() { InstallPrintFontSubstitutes(); }

// m_turnedLandscape is left alone here, because the next OnBeginPrinting still needs it to undo
// the turn of the job before.
void CEkcncListPrint::Reset(CPrintInfo&) {
    m_left = 50, m_top = 150, m_right = 50, m_bottom = 150;
    m_titleLines = m_footerLines = 2;
    page = printable = titleBand = bodyBand = footerBand = QRect();
    rowsPerPage = pageCount = rowPages = rowCount = columnCount = 0;
    narrowing = 1;
    columnOrder.clear();
    bands.clear();
}

std::vector<int> CEkcncListPrint::DisplayedOrder() const { return Identity(m_list); }

// Needs titleLineHeight and smallLineHeight, and must run again after a change of orientation. The
// body takes what title and footer leave. QRect's right and bottom are inclusive, hence the + 1
// and - 1: with the printable area ending at 3349 and a footer of 80 dots, the footer starts at
// 3270 and the body ends at 3269.
void CEkcncListPrint::LayOutPage(const QPrinter& printer) {
    page = QRect(0, 0, printer.width(), printer.height());
    printable = QRect(QPoint(page.left() + m_left, page.top() + m_top),
                      QPoint(page.right() - m_right, page.bottom() - m_bottom));
    titleBand = QRect(printable.left(), printable.top(), printable.width(), m_titleLines * titleLineHeight);
    footerBand = QRect(printable.left(), printable.bottom() - m_footerLines * smallLineHeight + 1, printable.width(),
                       m_footerLines * smallLineHeight);
    bodyBand = QRect(QPoint(printable.left(), titleBand.bottom() + 1), QPoint(printable.right(), footerBand.top() - 1));
}

// Spreads the columns over bands, each as wide as the body and printed on a page of its own. With
// a room of 1000 and widths 200, 500, 400 and 300, the first band holds the first two. The third
// would reach 1100, so a second band opens with the key column again, then the third at 200 and
// the fourth at 600.
void CEkcncListPrint::LayOutBands(const std::vector<int>& widths) {
    bands.assign(1, Band());
    const int room = std::max(1, bodyBand.width());
    // The key column leads every further band when it leaves room beside it.
    const bool repeatKey = !widths.empty() && widths.front() <= room / 4;
    int x = 0;
    for (size_t j = 0; j < widths.size(); ++j) {
        const int w = widths[j];
        // The test for an empty band lets a first column that is too wide stay where it is,
        // instead of leaving an empty band before it.
        if (!bands.back().empty() && x + w > room) {
            bands.emplace_back();
            x = 0;
            if (repeatKey) {
                bands.back().push_back({0, 0, widths.front()});
                x = widths.front();
            }
        }
        // A column wider than the page alone is cut at its edge.
        bands.back().push_back({int(j), x, std::min(w, room - x)});
        // x moves on by the full width, not the cut one, so the column after an overwide one opens
        // a new band.
        x += w;
    }
}

// The steps build on each other: fonts give line heights and scale, scale gives the natural
// widths, and these decide first the page's turn, then the narrowing, then the bands and the page
// count.
void CEkcncListPrint::OnBeginPrinting(QPainter*, CPrintInfo& info) {
    QPrinter& printer = *info.printer;
    // Each job decides the page's turn afresh; a turn the job made is undone first.
    if (m_turnedLandscape) printer.setPageOrientation(QPageLayout::Portrait);
    m_turnedLandscape = false;
    m_titleFont = PrinterFont(m_list, QString::fromUtf8("宋体"), 12, true, printer);
    m_smallFont = PrinterFont(m_list, "Arial", 8, false, printer);
    m_headerFont = PrinterFont(m_list, "Arial", 9, true, printer);
    m_textFont = PrinterFont(m_list, "Arial", 9, false, printer);
    titleLineHeight = LineHeight(m_titleFont, printer);
    smallLineHeight = LineHeight(m_smallFont, printer);
    textLineHeight = std::max(1, LineHeight(m_textFont, printer));
    const int screenWidth = m_list ? QFontMetrics(m_list->font()).averageCharWidth() : 0;
    // Turns screen pixels into printer dots by the ratio of average character widths. With 7
    // pixels on screen and 42 dots on paper the scale is 6, and a column of 100 pixels becomes 600
    // dots.
    scale = screenWidth > 0 ? double(QFontMetrics(m_textFont, &printer).averageCharWidth()) / screenWidth : 1.0;

    rowCount = m_list ? m_list->GetItemCount() : 0;
    columnCount = m_list ? m_list->ColumnCount() : 0;
    columnOrder = DisplayedOrder();
    std::vector<double> natural;
    double total = 0;
    for (int column : columnOrder) {
        natural.push_back(m_list->GetColumnWidth(column) * scale);
        total += natural.back();
    }
    LayOutPage(printer);
    // Turning comes before narrowing, so the type shrinks only when landscape is still too narrow.
    // A printer already set to landscape is not marked as turned, and the next job leaves it that
    // way.
    if (total > bodyBand.width() && printer.pageLayout().orientation() == QPageLayout::Portrait) {
        printer.setPageOrientation(QPageLayout::Landscape);
        m_turnedLandscape = true;
        LayOutPage(printer);
    }
    // A body of 2400 dots for columns of 3000 gives 0.8. The factor does not go below kNarrowest;
    // what still does not fit then goes into further bands.
    narrowing = total > bodyBand.width() ? std::max(kNarrowest, bodyBand.width() / total) : 1.0;
    if (narrowing < 1) {
        // Type shrinks with its columns, and the row height is measured again because rowsPerPage
        // depends on it. Title and footer fonts keep their size, so the page's bands need no new
        // layout.
        for (QFont* font : {&m_headerFont, &m_textFont})
            font->setPixelSize(std::max(1, int(font->pixelSize() * narrowing)));
        textLineHeight = std::max(1, LineHeight(m_textFont, printer));
    }
    std::vector<int> widths;
    for (double w : natural) widths.push_back(int(w * narrowing));
    LayOutBands(widths);

    // A page too small for one row still prints one a page; an empty list prints its head once.
    rowsPerPage = std::max(1, (bodyBand.height() - textLineHeight) / textLineHeight);
    // Rounded up: 45 rows at 20 a page give (45 + 19) / 20 = 3 row pages, and with two bands 6
    // pages. The header row has already been taken off the height behind rowsPerPage.
    rowPages = std::max(1, (rowCount + rowsPerPage - 1) / rowsPerPage);
    pageCount = rowPages * int(bands.size());
    info.maxPage = pageCount;
}

// Pages count from 1 and go through the bands of one block of rows before moving down. With two
// bands, page 3 is band 0 again.
int CEkcncListPrint::BandOf(int pageNumber) const { return bands.empty() ? 0 : (pageNumber - 1) % int(bands.size()); }

int CEkcncListPrint::FirstRowOf(int pageNumber) const {
    // The division must come first, as it drops the band: with two bands and 20 rows a page, pages
    // 1 and 2 both start at row 0, and page 3 at row 20.
    return bands.empty() ? 0 : (pageNumber - 1) / int(bands.size()) * rowsPerPage;
}

// Takes a place in the displayed order, not a list column, and returns an empty rectangle for a
// position that is in no band.
QRect CEkcncListPrint::ColumnCell(int position, int top, int height) const {
    // A position's own place: the key column repeated at the head of later bands is not it.
    for (size_t b = 0; b < bands.size(); ++b)
        for (const BandColumn& c : bands[b]) {
            if (c.position != position || (b > 0 && position == 0)) continue;
            return QRect(bodyBand.left() + c.left, top, c.width, height);
        }
    return {};
}

// Reads pageCount, so it holds good only after OnBeginPrinting.
std::string CEkcncListPrint::FooterText(int pageNumber) const {
    return kt::FormatText("%s %d %s %d %s", {ServerText("CEkcncListPrint", "strPages1"), pageNumber,
                                             ServerText("CEkcncListPrint", "strPages2"), pageCount,
                                             ServerText("CEkcncListPrint", "strPages3")});
}

void CEkcncListPrint::OnPrint(QPainter& painter, CPrintInfo& info) {
    if (!m_list) return;
    painter.setBackgroundMode(Qt::TransparentMode);
    const int p = info.currentPage;
    // Title band: the rule, the title centred and the subtitle at the right on its first line.
    painter.setFont(m_titleFont);
    // One and a half title lines down, which clears the title's line and leaves half a line of the
    // two-line band above the header.
    const int titleRule = titleBand.top() + 3 * titleLineHeight / 2;
    painter.drawLine(titleBand.left(), titleRule, titleBand.right(), titleRule);
    const QRect firstLine(titleBand.left(), titleBand.top(), titleBand.width(), titleLineHeight);
    painter.drawText(firstLine, Qt::TextSingleLine | Qt::AlignHCenter | Qt::AlignBottom, kt::FromCp936(m_title));
    painter.setFont(m_textFont);
    painter.drawText(firstLine, Qt::TextSingleLine | Qt::AlignRight | Qt::AlignBottom, kt::FromCp936(m_subtitle));

    // Header row of this page's band.
    const Band empty;
    const Band& band = bands.empty() ? empty : bands[size_t(BandOf(p))];
    // Works from the band's own entry, unlike ColumnCell, so a repeated key column is drawn in
    // each band that carries it.
    const auto cellOf = [&](const BandColumn& c, int top, int height) {
        return QRect(bodyBand.left() + c.left, top, c.width, height);
    };
    // Five screen pixels, brought to paper by the same two factors as the column widths.
    const int inset = int(5 * scale * narrowing);
    painter.setFont(m_headerFont);
    const int headerTop = bodyBand.top(), headerBottom = headerTop + textLineHeight;
    for (size_t k = 0; k < band.size(); ++k) {
        const QRect cell = cellOf(band[k], headerTop, textLineHeight);
        const QString caption =
            kt::FromCp936(m_list->GetHeaderCtrl()->GetItemText(columnOrder[size_t(band[k].position)]));
        // A caption wider than its column is ended with "..." rather than run over its neighbours.
        painter.drawText(cell.adjusted(0, -10, 0, 0), Qt::TextSingleLine | Qt::AlignCenter,
                         painter.fontMetrics().elidedText(caption, Qt::ElideRight, cell.width()));
        // Separators stand between columns only, and start at the title rule so that they join it.
        if (k + 1 < band.size()) painter.drawLine(cell.right(), titleRule, cell.right(), headerBottom);
    }
    painter.drawLine(bodyBand.left(), headerBottom, bodyBand.right(), headerBottom);

    // Rows of this page.
    painter.setFont(m_textFont);
    const int first = FirstRowOf(p);
    const int last = std::min(first + rowsPerPage, rowCount);
    for (int r = std::max(0, first); r < last; ++r) {
        // Counted from the page's first row, so each page fills from just below its header.
        const int top = headerBottom + (r - first) * textLineHeight;
        const int bottom = top + textLineHeight;
        painter.drawLine(bodyBand.left(), bottom, bodyBand.right(), bottom);
        for (size_t k = 0; k < band.size(); ++k) {
            const QRect cell = cellOf(band[k], top, textLineHeight);
            if (k + 1 < band.size()) painter.drawLine(cell.right(), top, cell.right(), bottom);
            // The clip cuts long text at the cell's edge. It has to be undone before the next
            // cell, or that cell's separator and the next row's rule would be cut as well.
            painter.save();
            painter.setClipRect(cell);
            painter.drawText(cell.adjusted(inset, 0, 0, 0), kOneLine | Qt::AlignLeft,
                             kt::FromCp936(m_list->GetItemText(r, columnOrder[size_t(band[k].position)])));
            painter.restore();
        }
    }

    // Footer band.
    painter.setFont(m_smallFont);
    // Half a title line below the footer's top; the page count stands on the footer's last line,
    // under this rule.
    const int footerRule = footerBand.top() + titleLineHeight / 2;
    painter.drawLine(footerBand.left(), footerRule, footerBand.right(), footerRule);
    const QRect lastLine(footerBand.left(), footerBand.bottom() - smallLineHeight + 1, footerBand.width(), smallLineHeight);
    painter.drawText(lastLine, kOneLine | Qt::AlignRight, kt::FromCp936(FooterText(p)));
}

void CEkcncListPrint::OnEndPrinting(QPainter*, CPrintInfo&) {
    m_titleFont = m_smallFont = m_headerFont = m_textFont = QFont();
}

// ---- admission tickets ----

CEkcncAddmissionTicketPrint::CEkcncAddmissionTicketPrint() { InstallPrintFontSubstitutes(); }

void CEkcncAddmissionTicketPrint::Reset(CPrintInfo&) {
    m_left = m_top = m_right = m_bottom = 100;
    ticketsDown = 2;
    ticketCount = pageCount = 0;
    columnOrder.clear();
}

std::vector<int> CEkcncAddmissionTicketPrint::DisplayedOrder() const { return Identity(m_list); }

void CEkcncAddmissionTicketPrint::OnBeginPrinting(QPainter*, CPrintInfo& info) {
    const QPrinter& printer = *info.printer;
    const QString face = g_nLanguage == 0 ? "Arial" : "Verdana";
    m_titleFont = PrinterFont(m_list, face, 18, true, printer);
    m_smallFont = PrinterFont(m_list, face, 8, false, printer);
    m_boldFont = PrinterFont(m_list, face, 9, true, printer);
    m_textFont = PrinterFont(m_list, face, 9, false, printer);
    titleLineHeight = LineHeight(m_titleFont, printer) + 2;
    textLineHeight = LineHeight(m_textFont, printer) + 2;
    page = QRect(0, 0, printer.width(), printer.height());
    ticketCount = m_list ? m_list->GetItemCount() : 0;
    // In mode 1 a row's ticket and its stub share the page's width, so just one row fits across.
    ticketsAcross = m_layoutMode == 1 ? 1 : 2;
    // Rounded up: five tickets at four a page give (5 + 3) / 4 = 2 pages. An empty list gives 0
    // pages, unlike the table, which still prints its head.
    pageCount = (ticketCount + ticketsAcross * ticketsDown - 1) / (ticketsAcross * ticketsDown);
    columnOrder = DisplayedOrder();
    info.maxPage = pageCount;
}

void CEkcncAddmissionTicketPrint::OnPrint(QPainter& painter, CPrintInfo& info) {
    const int first = (info.currentPage - 1) * ticketsAcross * ticketsDown;
    // Also guards DrawTicket, which reads the list without checking it or the row.
    if (!m_list || first < 0 || first >= ticketCount) return;
    const int W = page.width(), H = page.height(), L = m_left, T = m_top;
    if (m_layoutMode == 1) {
        // With W = 2400 and L = 100 the width is 1060: the ticket runs from 100 to 1160 and its
        // stub from 1300 to 2360.
        const int w = W / 2 + 2 * (30 - L);
        for (int k = 0; k < 2 && first + k < ticketCount; ++k) {
            const int y = k == 0 ? T : H / 2 + T;
            DrawTicket(painter, first + k, L, y, w, false);
            DrawTicket(painter, first + k, W / 2 + L, y, w, true);
        }
        return;
    }
    const int w = W / 2 - 2 * L;
    // Filled across first, then down. With W = 2400 and L = 100 each ticket is 1000 wide and keeps
    // a margin of L on both sides of its half page.
    const QPoint corners[] = {{L, T}, {W / 2 + L, T}, {L, H / 2 + T}, {W / 2 + L, H / 2 + T}};
    for (int k = 0; k < 4 && first + k < ticketCount; ++k)
        DrawTicket(painter, first + k, corners[k].x(), corners[k].y(), w, false);
}

// Draws one list row as a form whose corner is at x, y. Widths are fractions of w, but heights are
// counted in text lines below the title, so the form's height of one title line and 28 text lines
// follows from the fonts alone.
void CEkcncAddmissionTicketPrint::DrawTicket(QPainter& painter, int row, int x, int y, int w, bool stub) {
    const char* const section = "CEkcncAddmissionTicketPrint";
    const int Ht = titleLineHeight, R = textLineHeight, Y = y + Ht;
    const auto X = [&](double f) { return x + int(f * w); };
    const auto centred = [&](const QRect& rect, const QString& text) {
        painter.drawText(rect, Qt::TextSingleLine | Qt::AlignCenter, text);
    };
    const QString title = Text(section, "AMST");
    QRect titleBox(QPoint(x, y), QPoint(x + w, Y));
    QFont titleFont = m_titleFont;
    painter.setFont(m_textFont);
    if (stub) {
        // The mark starts at three quarters of the width, further left when it would run out of
        // the frame; the title is centred over the whole ticket, or left of the mark when it would
        // reach it, and made smaller only when even that room is too narrow.
        const QString mark = Text(section, "Stub");
        const int gap = R / 2;
        const int markWidth = painter.fontMetrics().horizontalAdvance(mark);
        // With x = 100, w = 1000 and a gap of 20, a mark 150 wide stays at 850, while one 300 wide
        // moves left to 780.
        const int markLeft = std::max(x + gap, std::min(X(0.75), x + w - gap - markWidth));
        painter.drawText(QRect(QPoint(markLeft, y), QPoint(x + w, Y)), kOneLine | Qt::AlignLeft, mark);
        painter.setFont(titleFont);
        const int titleWidth = painter.fontMetrics().horizontalAdvance(title);
        // The left side is the centred title's right end plus the gap. With the mark at 850, a
        // title 400 wide ends at 820 and stays; one 600 wide would reach 920, so its box is cut at
        // 830 and still holds it at full size.
        if (x + (w + titleWidth) / 2 + gap > markLeft) {
            titleBox.setRight(markLeft - gap);
            const int room = titleBox.width() - gap;
            if (titleWidth > room && room > 0)
                titleFont.setPixelSize(std::max(1, int(titleFont.pixelSize() * double(room) / titleWidth)));
        }
    }
    painter.setFont(titleFont);
    centred(titleBox, title);
    painter.setFont(m_textFont);

    // The ruled form.
    const int bottom = Y + 28 * R;
    painter.drawRect(QRect(QPoint(x, y), QPoint(x + w, bottom)));
    for (int line : {0, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}) painter.drawLine(x, Y + line * R, x + w, Y + line * R);
    painter.drawLine(x, y, x + w, y);
    // These rules start at a quarter of the width, which leaves the left quarter of the first ten
    // lines as one tall open cell.
    for (int line : {2, 4, 6, 8}) painter.drawLine(X(0.25), Y + line * R, x + w, Y + line * R);
    // Takes its place across in dots, but its two ends in text lines below the title. The
    // fractions used here match cellFrom and cellTo in the table further down, so a rule and its
    // cells must be moved together.
    const auto vertical = [&](int at, int from, int to) { painter.drawLine(at, Y + from * R, at, Y + to * R); };
    for (double f : {0.25, 0.45}) vertical(X(f), 0, 10);
    for (double f : {0.75, 0.9}) vertical(X(f), 0, 2);
    vertical(X(0.2) + 1, 10, 14);
    for (double f : {0.6, 0.8}) vertical(X(f) + 1, 10, 16);
    vertical(X(0.1) + 1, 26, 28);
    vertical(X(0.5) + 1, 26, 28);
    vertical(X(0.7), 26, 28);

    // A value is centred in its place; one too wide for it takes the whole ruled cell it sits in,
    // then a smaller face down to 6 points, then more lines, so that it reads whole and never
    // crosses a rule, a label or the frame.
    struct Field {
        // The field's top in text lines below the title; each field is two lines high. The other
        // members are fractions of the ticket's width: where the label is centred, where the value
        // is centred, and the ruled cell that bounds the value.
        int rows;
        double labelFrom, labelTo, valueFrom, valueTo, cellFrom, cellTo;
    };
    // The index ties three things together: entry k takes the label text rgtsz plus k and the
    // value of the k-th displayed column. Reordering the entries would put values under the wrong
    // labels.
    static const Field fields[19] = {
        {0, 0.30, 0.40, 0.50, 0.70, 0.45, 0.75},
        {0, 0.7875, 0.8875, 0.925, 0.975, 0.90, 1.0},
        {2, 0.25, 0.45, 0.4625, 0.9625, 0.45, 1.0},
        {4, 0.25, 0.45, 0.4625, 0.9625, 0.45, 1.0},
        {6, 0.25, 0.45, 0.4625, 0.9625, 0.45, 1.0},
        {8, 0.25, 0.45, 0.4625, 0.9625, 0.45, 1.0},
        {10, 0.001, 0.201, 0.20, 0.60, 0.201, 0.60},
        {10, 0.601, 0.801, 0.801, 1.001, 0.801, 1.0},
        {12, 0.001, 0.201, 0.20, 0.70, 0.201, 0.60},
        {12, 0.601, 0.801, 0.65, 1.15, 0.801, 1.0},
        {14, 0.601, 0.801, 0.801, 1.001, 0.801, 1.0},
        {14, 0.0015, 0.3015, 0.30175, 0.60175, 0.3015, 0.60},
        {16, 0.0015, 0.3015, 0.30175, 0.70175, 0.3015, 1.0},
        {18, 0.0015, 0.3015, 0.30175, 0.60175, 0.3015, 1.0},
        {20, 0.0015, 0.3015, 0.30, 0.60, 0.3015, 1.0},
        {22, 0.0015, 0.3015, 0.30, 0.60, 0.3015, 1.0},
        {24, 0.0015, 0.3015, 0.30, 0.70, 0.3015, 1.0},
        {26, 0.0005, 0.1005, 0.10, 0.50, 0.10, 0.50},
        {26, 0.501, 0.701, 0.7025, 1.0025, 0.70, 1.0}};
    const int pad = std::max(2, R / 8);
    // The text font is 9 points, so 6/9 of its pixel size is 6 points: 75 dots become 50.
    const int smallest = std::max(1, m_textFont.pixelSize() * 6 / 9);
    for (int k = 0; k < 19; ++k) {
        const Field& f = fields[k];
        const int shift = k == 2 ? 0 : 7;
        const int top = Y + f.rows * R + shift, bottomRow = Y + (f.rows + 2) * R + shift;
        centred(QRect(QPoint(X(f.labelFrom), top), QPoint(X(f.labelTo), bottomRow)),
                Text(section, "rgtsz" + std::to_string(k)));
        // A list with fewer than 19 columns leaves the remaining values blank, with their labels
        // still printed.
        const std::string value =
            size_t(k) < columnOrder.size() ? m_list->GetItemText(row, columnOrder[size_t(k)]) : std::string();
        QString text = kt::FromCp936(value);
        const int cellLeft = X(f.cellFrom) + pad, cellRight = X(f.cellTo) - pad;
        // The value's place is first kept within its cell. For entry 8 on a ticket 1000 wide with
        // a pad of 5, the place would end at 700 but the cell at 600, so the box ends at 595.
        QRect box(QPoint(std::max(X(f.valueFrom), cellLeft), top),
                  QPoint(std::min(X(f.valueTo), cellRight), bottomRow));
        QFont font = m_textFont;
        // Captures font and text by reference, so each call measures them as they are at that
        // moment, on the device being painted.
        const auto width = [&] { return QFontMetrics(font, painter.device()).horizontalAdvance(text); };
        if (width() > box.width()) box = QRect(QPoint(cellLeft, top), QPoint(cellRight, bottomRow));
        // Jumps close to the fitting size, then measures again, as widths do not shrink exactly in
        // proportion. A text 600 wide in a box of 500 goes from 75 to 62. Taking off at least one
        // dot each time makes sure the loop ends.
        while (width() > box.width() && font.pixelSize() > smallest)
            font.setPixelSize(std::max(
                smallest, std::min(font.pixelSize() - 1, int(font.pixelSize() * double(box.width()) / width()))));
        int flags = Qt::TextSingleLine | Qt::AlignCenter;
        if (width() > box.width()) {
            // Still too wide: broken at its spaces into the cell's height, in the largest face that holds it.
            flags = Qt::TextWordWrap | Qt::AlignCenter;
            const auto fits = [&] {
                const QRect need = QFontMetrics(font, painter.device()).boundingRect(box, flags, text);
                return need.width() <= box.width() && need.height() <= box.height();
            };
            // Starts again from the full size, because text on several lines may fit in a larger
            // face than it could on one.
            for (font.setPixelSize(m_textFont.pixelSize()); !fits() && font.pixelSize() > smallest;)
                font.setPixelSize(font.pixelSize() - 1);
            if (!fits()) {
                // Past that its end is left off, marked, rather than run over its neighbour.
                flags = Qt::TextSingleLine | Qt::AlignCenter;
                text = QFontMetrics(font, painter.device()).elidedText(text, Qt::ElideRight, box.width());
            }
        }
        painter.setFont(font);
        painter.drawText(box, flags, text);
        // The next label is drawn with the painter's current font, so the value's smaller face
        // must not stay set.
        painter.setFont(m_textFont);
    }
}

void CEkcncAddmissionTicketPrint::OnEndPrinting(QPainter*, CPrintInfo&) {
    m_titleFont = m_smallFont = m_boldFont = m_textFont = QFont();
}
