/*
 * Shows the program directory in one of three child lists and paints the usage figures above them.
 * RefreshDirectory is the centre: it picks the list from the layout and the list mode, brings the
 * page number into range and refills the rows from the library. Paging and resizing both end in
 * it. The setters for mode and layout only store their value, so a caller has to refresh
 * afterwards for the change to show.
 */
#include "controllers/fanuc0i/Fanuc0iLibPage.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "ui/CNCListCtrl.h"

#include <QPainter>

namespace {

std::string Caption(const char* key, const char* fallback) {
    // The page-text file's caption, else the controller screen's, else the template's.
    std::string text = g_LangFanucPages.GetValueNoMark("Fanuc0iLibPage", key);
    if (text.empty()) text = g_LangCnc.GetValueNoMark("Fanuc0iLibPage", key);
    return text.empty() ? fallback : text;
}

CCNCListCtrl* MakeList(QWidget* parent) {
    auto* list = new CCNCListCtrl(parent);
    list->InitFlatScrollBar();
    list->SetRowHeight(15);
    list->SetColors(kt::RGB(0, 0, 0), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(0, 0, 0), kt::RGB(0, 0, 0),
                    kt::RGB(255, 255, 255));
    // With no header of its own, the list shows its column titles, where it has them, as an
    // ordinary first row.
    list->SetHeaderHeight(0);
    // A new list stays hidden until RefreshDirectory makes the chosen one visible, so the three
    // never overlap.
    list->hide();
    return list;
}

}  // namespace

// The library is held by reference and must outlive the page. The lists are children of the page,
// so Qt deletes them with it.
CFanuc0iLibPage::CFanuc0iLibPage(CFanuc0iLibrary& library, QWidget* parent)
    : QWidget(parent), m_library(library), m_grid(MakeList(this)), m_comments(MakeList(this)), m_sizes(MakeList(this)) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 195, 203));
    setPalette(p);
    for (int c = 0; c < CFanuc0iLibrary::kGridColumns; ++c) m_grid->InsertColumn(c, "", LVCFMT_LEFT, 48);
    for (int c = 0; c < 2; ++c) m_comments->InsertColumn(c, "", LVCFMT_LEFT, 120);
    m_sizes->InsertColumn(0, "", LVCFMT_LEFT, 60);
    m_sizes->InsertColumn(1, "", LVCFMT_CENTER, 100);
    m_sizes->InsertColumn(2, "", LVCFMT_CENTER, 120);
}

void CFanuc0iLibPage::resizeEvent(QResizeEvent*) {
    // Integer division shares the width among six columns and leaves any remainder at the right: a
    // page 305 wide gives columns of 50 and 3 spare pixels.
    for (int c = 0; c < CFanuc0iLibrary::kGridColumns; ++c) m_grid->SetColumnWidth(c, (width() - 2) / 6);
    RefreshDirectory();
}

void CFanuc0iLibPage::RefreshDirectory() {
    // The list mode counts only in the list layout: 3 picks the size list, 2 the comment list. The
    // grid ignores it.
    CCNCListCtrl* shown = !m_listLayout ? m_grid : m_listMode == 3 ? m_sizes : m_comments;
    for (CCNCListCtrl* list : {m_grid, m_comments, m_sizes}) list->setVisible(list == shown);
    // The list begins at y 50, below the three painted lines that end at y 48. The limits at 0
    // keep a very small page from giving a negative size.
    shown->setGeometry(2, 50, std::max(0, width() - 2), std::max(0, height() - 52));
    shown->DeleteAllItems();
    const int count = m_library.Count();
    // The page number is shared by both layouts, so a value left by one is brought into the
    // other's range here. The clamp needs a page count of at least 1, as its upper bound may not
    // fall below 0.
    if (!m_listLayout) {
        // Pages of 42 entries; the last page is the one that holds the last entry.
        m_page = std::clamp(m_page, 0, m_library.GridPageCount() - 1);
        for (int r = 0; r < CFanuc0iLibrary::kGridRows; ++r) {
            const int row = shown->InsertItem(r, m_library.GridCell(m_page, r, 0));
            for (int c = 1; c < CFanuc0iLibrary::kGridColumns; ++c) shown->SetItemText(row, c, m_library.GridCell(m_page, r, c));
        }
    } else {
        // Steps back when the page's first entry no longer exists, as after deleting the only
        // program on the last page: with 6 rows a page, page 1 needs at least 7 entries, so a
        // count of 6 returns to page 0.
        if (m_page > 0 && count <= m_page * CFanuc0iLibrary::kListRows) --m_page;
        const bool sizes = m_listMode == 3;
        shown->InsertItem(0, "O NO.");
        shown->SetItemText(0, 1, sizes ? "SIZE(CHAR.)" : "COMMENT");
        if (sizes) shown->SetItemText(0, 2, "UPDATE TIME");
        for (int r = 1; r <= CFanuc0iLibrary::kListRows; ++r) {
            // Row 0 holds the column titles, so entries start at row 1: with 6 rows a page, row 2
            // of page 1 shows entry 7.
            const int index = (r - 1) + CFanuc0iLibrary::kListRows * m_page;
            const int number = m_library.Number(index);
            // A number outside 1-9999 marks a row without a program. The row is still inserted,
            // filled with blanks, and the library is not asked for its size, time or comment.
            const bool valid = number >= 1 && number <= 9999;
            const int row = shown->InsertItem(r, valid ? kt::FormatText("O%04d", {number}) : std::string(6, ' '));
            if (sizes) {
                shown->SetItemText(row, 1, valid ? kt::FormatText("%d", {m_library.Size(index)}) : std::string(7, ' '));
                shown->SetItemText(row, 2, valid ? m_library.UpdateTime(index) : std::string(7, ' '));
            } else {
                shown->SetItemText(row, 1, valid ? m_library.Comment(index) : std::string(6, ' '));
            }
        }
    }
    // The usage figures are painted by the page itself, not by the list, so they need their own
    // repaint.
    update();
}

void CFanuc0iLibPage::PageUp() {
    if (m_page > 0) --m_page;
    RefreshDirectory();
}

void CFanuc0iLibPage::PageDown() {
    // The number of pages depends on the layout, because a grid page and a list page hold
    // different numbers of entries. On the last page nothing changes and nothing is redrawn.
    const int pages = m_listLayout ? m_library.ListPageCount() : m_library.GridPageCount();
    if (m_page + 1 >= pages) return;
    ++m_page;
    RefreshDirectory();
}

void CFanuc0iLibPage::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    const QColor label = m_listLayout ? QColor(81, 180, 201) : QColor(0, 0, 0);
    // Texts are held in code page 936 and converted just before drawing. Each is confined to a box
    // 15 pixels high, matching the 15-pixel step between the lines.
    auto text = [&](int x, int y, int w, const std::string& s, const QColor& colour) {
        painter.setPen(colour);
        painter.drawText(QRect(x, y, w, 15), Qt::AlignLeft | Qt::AlignVCenter, kt::FromCp936(s));
    };
    const int used = m_library.MemoryUsed();
    text(54, 3, 120, Caption("PRG", "PROGRAM (NUM.)"), label);
    text(184, 3, 120, Caption("MEM", "MEMORY (CHAR.)"), label);
    text(4, 18, 48, Caption("USE", "USED"), label);
    text(54, 18, 60, kt::FormatText("%d", {m_library.Count()}), Qt::black);
    text(184, 18, 60, kt::FormatText("%d", {used}), Qt::black);
    text(4, 33, 48, Caption("FREE", "FREE"), label);
    // Free programs and characters are not stored but worked out from the library's fixed limits
    // less what is in use.
    text(54, 33, 60, kt::FormatText("%d", {CFanuc0iLibrary::kSlots - m_library.Count()}), Qt::black);
    text(184, 33, 60, kt::FormatText("%d", {CFanuc0iLibrary::kMemory - used}), Qt::black);
}
