// The paper dialog's question grid: 25 cells a row, 8 rows a page, the page boxes below; left
// clicks go to a question, right clicks mark it for review.
#include "exam/ui/EkcncPaperDlg.h"

#include "exam/paper/EkcncPaper.h"
#include "platform/gui/Colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr kt::COLORREF kCurrentFill = kt::RGB(110, 110, 238);
constexpr kt::COLORREF kAnsweredFill = kt::RGB(176, 210, 255);
constexpr kt::COLORREF kCellPen = kt::RGB(155, 165, 175);
constexpr kt::COLORREF kBoxGrey = kt::RGB(180, 180, 180);

}  // namespace

// QRect::bottom() is the last row inside the button, so + 1 reaches the first row beneath it and +
// 3 leaves a gap. The page boxes, the hit test and the painting all start from this point, so they
// move together with the button.
QPoint CEkcncPaperDlg::GridOrigin() const { return QPoint(m_prev->x(), m_prev->geometry().bottom() + 1 + 3); }

// Turns a point into a question's position in the whole paper, or -1. With 200 cells a page, page
// 1, row 2, column 3 gives 200 + 50 + 3 = 253.
int CEkcncPaperDlg::CellAt(const QPoint& point) const {
    const QPoint o = GridOrigin();
    const int dx = point.x() - o.x(), dy = point.y() - o.y();
    // Tested before the division, which truncates toward zero: a point just left of or above the
    // grid would otherwise count as column or row 0.
    if (dx < 0 || dy < 0) return -1;
    const int column = dx / kCell, row = dy / kCell;
    // The first pixel column and row of a cell carry its outline and belong to no question.
    if (column >= kColumns || row >= kRows || dx % kCell == 0 || dy % kCell == 0) return -1;
    const int position = m_nPage * kPerPage + row * kColumns + column;
    // The last page may be partly filled; its empty cells give -1.
    return position < m_paper.ElementCount() ? position : -1;
}

// Both corners belong to the rectangle, so the box is 21 by 16 pixels. It ends at x offset 600;
// the box for paging back ends at 577, which leaves two free pixels between them.
QRect CEkcncPaperDlg::NextPageBox() const {
    const QPoint o = GridOrigin();
    const int y0 = o.y() + kCell * kRows + 5;
    return QRect(QPoint(o.x() + 600 - 20, y0), QPoint(o.x() + 600, y0 + 15));
}

QRect CEkcncPaperDlg::PrevPageBox() const {
    const QPoint o = GridOrigin();
    const int y0 = o.y() + kCell * kRows + 5;
    return QRect(QPoint(o.x() + 600 - 43, y0), QPoint(o.x() + 600 - 23, y0 + 15));
}

bool CEkcncPaperDlg::CanPageForward() const {
    // Rounded up: with 200 a page, 200 questions make one page and 201 make two. An empty paper
    // has 0 pages and cannot page forward.
    const int pages = (m_paper.ElementCount() + kPerPage - 1) / kPerPage;
    return m_nPage < pages - 1;
}

bool CEkcncPaperDlg::CanPageBack() const { return m_nPage > 0; }

namespace {
bool StrictlyInside(const QRect& box, const QPoint& p) {
    return p.x() > box.left() && p.x() < box.right() && p.y() > box.top() && p.y() < box.bottom();
}
}  // namespace

// Turning a page changes only m_nPage; the current question stays, even when its cell is then out
// of view.
void CEkcncPaperDlg::GridClick(const QPoint& point, bool right) {
    if (m_nCurrent < 0 || !g_bPaperEntered || m_nRemaining <= 0) return;
    if (const int position = CellAt(point); position >= 0) {
        if (!right) {
            GoToQuestion(position);
        } else if (CEkcncQElem* element = m_paper.ElementAt(position)) {
            element->m_bMarked = !element->m_bMarked;
            // Saved with each toggle, so the resume data follows the mark without waiting for
            // another action.
            SaveResume();
            update();
        }
        return;
    }
    // paintEvent draws no boxes for a single page, so clicks there must do nothing either.
    if (right || m_paper.ElementCount() <= kPerPage) return;
    if (StrictlyInside(NextPageBox(), point) && CanPageForward()) {
        ++m_nPage;
        update();
    } else if (StrictlyInside(PrevPageBox(), point) && CanPageBack()) {
        --m_nPage;
        update();
    }
}

void CEkcncPaperDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        GridClick(event->position().toPoint(), event->button() == Qt::RightButton);
    kt::MessageWindow<QDialog>::mouseReleaseEvent(event);
}

void CEkcncPaperDlg::paintEvent(QPaintEvent* event) {
    kt::MessageWindow<QDialog>::paintEvent(event);
    const int count = m_paper.ElementCount();
    if (count <= 0 || !g_bPaperEntered) return;
    QPainter p(this);
    p.setFont(m_gridFont);
    const QPoint o = GridOrigin();
    for (int cell = 0; cell < kPerPage; ++cell) {
        const int position = m_nPage * kPerPage + cell;
        if (position >= count) break;
        const QRect box(o.x() + kCell * (cell % kColumns), o.y() + kCell * (cell / kColumns), kCell, kCell);
        const CEkcncQElem* element = m_paper.ElementAt(position);
        // The current question's fill wins over the answered one, so an answered current question
        // looks like any other current one.
        if (position == m_nCurrent)
            p.fillRect(box, kt::ToQColor(kCurrentFill));
        else if (element && !element->m_pGivenAnswer.empty())
            p.fillRect(box, kt::ToQColor(kAnsweredFill));
        if (element && element->m_bMarked && !m_flagImage.isNull()) p.drawImage(box.x() + 1, box.y() + 2, m_flagImage);
        p.setPen(kt::ToQColor(kCellPen));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height; the shrunken
        // box keeps the outline inside its own cell.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, QString::number(position + 1));
    }
    if (count <= kPerPage) return;
    p.setFont(font());
    const struct {
        QRect box;
        const char* arrow;
        bool usable;
    } boxes[] = {{NextPageBox(), ">", CanPageForward()}, {PrevPageBox(), "<", CanPageBack()}};
    for (const auto& b : boxes) {
        p.setPen(kt::ToQColor(kBoxGrey));
        p.drawRect(b.box);
        // A box that cannot be used keeps its frame and only its arrow turns grey.
        p.setPen(b.usable ? QColor(Qt::black) : kt::ToQColor(kBoxGrey));
        p.drawText(b.box, Qt::AlignCenter, QString::fromLatin1(b.arrow));
    }
}
