/*
 * Builds a small frameless tool window of four captioned edits, laid out from a dialog template,
 * and keeps them tied to the texts returned by GetCandidateTexts. Typing goes straight into those
 * texts through textChanged, while Refill copies them back into the edits with signals blocked.
 * Since the window has no system frame, it paints its own border and handles resizing itself: a
 * press records the edges and geometry, moves compute a new rectangle from them, and a release
 * ends the drag.
 */
#include "exam/ui/EkcncPaperDlgExt1.h"

#include "exam/paper/CandidateTexts.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/gui/DialogUnits.h"
#include "ui/DialogTemplate.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// Labels 415-418 and edits 419-422 in dialog units, one pair a row.
constexpr int kRowTop = 6, kRowStep = 46, kWidth = 102;

// The candidate text an edit stands for: name, unit, examination number, seat.
std::string* CandidateField(CandidateTexts& texts, int index) {
    // The order matches the edits and the caption keys in LoadCaptions, so index must be 0 to 3
    // and all three lists change together. The pointer returned is into texts, not into this local
    // array.
    std::string* fields[] = {&texts.name, &texts.unit, &texts.number, &texts.seat};
    return fields[index];
}

}  // namespace

void CEkcncPaperDlgExt1::RegisterTemplate() {
    DialogTemplate t;
    t.style = DialogTemplate::DS_SETFONT;
    t.cx = 114;
    t.cy = 191;
    t.pointSize = 10;
    t.faceName = "Microsoft Sans Serif";
    // Labels go in before edits because the constructor tells them apart by position. Rows start
    // at 6, 52, 98 and 144; each edit lies 12 units below its label, so the last ends at 170 of
    // the 191 high.
    for (int i = 0; i < 4; ++i) t.items.push_back({6, kRowTop + kRowStep * i, kWidth, 10, IDC_NAME_STATIC + i, "STATIC", "", 0});
    for (int i = 0; i < 4; ++i) t.items.push_back({6, kRowTop + kRowStep * i + 12, kWidth, 14, IDC_NAME + i, "EDIT", "", 0});
    RegisterDialogTemplate(kTemplate, std::move(t));
}

CEkcncPaperDlgExt1::CEkcncPaperDlgExt1(QWidget* owner)
    : kt::MessageWindow<QDialog>(owner, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("examCandidate"));
    // Showing the panel leaves the keyboard focus where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (!FindDialogTemplate(kTemplate)) RegisterTemplate();
    const DialogTemplate* t = FindDialogTemplate(kTemplate);
    for (int i = 0; i < 4; ++i) m_labels[size_t(i)] = new QLabel(this);
    for (int i = 0; i < 4; ++i) {
        m_edits[size_t(i)] = new QLineEdit(this);
        // What the candidate types is the run's texts at once: refilling the panel when it shows
        // again, or a resume, must not bring back the texts from before.
        connect(m_edits[size_t(i)], &QLineEdit::textChanged, this,
                [i](const QString& text) { *CandidateField(GetCandidateTexts(), i) = kt::ToCp936(text); });
    }
    // Items 0 to 3 are labels and 4 to 7 edits, so item 4 goes to m_edits[0]. The template must
    // hold no more than these eight.
    for (size_t i = 0; i < t->items.size(); ++i) {
        const DialogItemTemplate& item = t->items[i];
        QWidget* control = i < 4 ? static_cast<QWidget*>(m_labels[i]) : static_cast<QWidget*>(m_edits[i - 4]);
        SetControlId(control, item.id);
        control->setGeometry(kt::DluRect(item.x, item.y, item.cx, item.cy).translated(kBorder, kBorder));
    }
    // The template gives the client area; the border lies around it.
    resize(kt::DluRect(0, 0, t->cx, t->cy).size() + QSize(2 * kBorder, 2 * kBorder));
    setMinimumSize(4 * kBorder, 4 * kBorder);
    // Without tracking, moves arrive only while a button is down, and the resize cursors would not
    // appear on hovering.
    setMouseTracking(true);
    m_fontChanger.Apply(this, kTemplate, 96.0);
    LoadCaptions();
    Refill();
}

CEkcncPaperDlgExt1::~CEkcncPaperDlgExt1() { m_fontChanger.Restore(); }

// A corner yields two edges; a point inside the border or outside the window yields none.
Qt::Edges CEkcncPaperDlgExt1::BorderEdges(QPoint point) const {
    Qt::Edges edges;
    if (!rect().contains(point)) return edges;
    if (point.x() < kBorder) edges |= Qt::LeftEdge;
    if (point.x() >= width() - kBorder) edges |= Qt::RightEdge;
    if (point.y() < kBorder) edges |= Qt::TopEdge;
    if (point.y() >= height() - kBorder) edges |= Qt::BottomEdge;
    return edges;
}

void CEkcncPaperDlgExt1::paintEvent(QPaintEvent* event) {
    kt::MessageWindow<QDialog>::paintEvent(event);
    // A raised edge outside, the border's face, and a line where the client area begins.
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel pen draws one pixel beyond the rectangle's right and bottom, so the line falls
    // just outside the client area on all four sides.
    painter.drawRect(rect().adjusted(kBorder - 1, kBorder - 1, -kBorder, -kBorder));
}

void CEkcncPaperDlgExt1::mousePressEvent(QMouseEvent* event) {
    m_dragEdges = event->button() == Qt::LeftButton ? BorderEdges(event->position().toPoint()) : Qt::Edges();
    if (!m_dragEdges) return kt::MessageWindow<QDialog>::mousePressEvent(event);
    // Global coordinates, because dragging the left or top edge moves the window and would shift
    // local ones under a still pointer.
    m_dragStart = event->globalPosition().toPoint();
    m_dragGeometry = geometry();
    event->accept();
}

void CEkcncPaperDlgExt1::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragEdges) {
        const Qt::Edges edges = BorderEdges(event->position().toPoint());
        const bool diagonal = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        const bool anti = edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge);
        if (diagonal) setCursor(Qt::SizeFDiagCursor);
        else if (anti) setCursor(Qt::SizeBDiagCursor);
        else if (edges & (Qt::LeftEdge | Qt::RightEdge)) setCursor(Qt::SizeHorCursor);
        else if (edges) setCursor(Qt::SizeVerCursor);
        else unsetCursor();
        return kt::MessageWindow<QDialog>::mouseMoveEvent(event);
    }
    // The edges not dragged stay where they were, down to the smallest size.
    const QPoint delta = event->globalPosition().toPoint() - m_dragStart;
    const QSize least = minimumSize();
    QRect r = m_dragGeometry;
    // QRect's right() is left + width - 1, hence the ones here. With left 100, right 299 and a
    // least width of 16, left stops at 284, which leaves exactly 16.
    if (m_dragEdges & Qt::LeftEdge) r.setLeft(std::min(r.left() + delta.x(), r.right() + 1 - least.width()));
    if (m_dragEdges & Qt::RightEdge) r.setRight(std::max(r.right() + delta.x(), r.left() - 1 + least.width()));
    if (m_dragEdges & Qt::TopEdge) r.setTop(std::min(r.top() + delta.y(), r.bottom() + 1 - least.height()));
    if (m_dragEdges & Qt::BottomEdge) r.setBottom(std::max(r.bottom() + delta.y(), r.top() - 1 + least.height()));
    setGeometry(r);
    event->accept();
}

void CEkcncPaperDlgExt1::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragEdges) return kt::MessageWindow<QDialog>::mouseReleaseEvent(event);
    m_dragEdges = {};
    event->accept();
}

void CEkcncPaperDlgExt1::Refill() {
    CandidateTexts& texts = GetCandidateTexts();
    for (int i = 0; i < 4; ++i) {
        // Blocks textChanged for this edit during setText, so that filling it does not write the
        // text back through the code page conversion.
        const QSignalBlocker quiet(m_edits[size_t(i)]);
        m_edits[size_t(i)]->setText(kt::FromCp936(*CandidateField(texts, i)));
    }
}

void CEkcncPaperDlgExt1::LoadCaptions() {
    const char* keys[] = {"IDC_EXAM_PAPER_NAME_STATIC", "IDC_EXAM_PAPER_UNIT_STATIC", "IDC_EXAM_PAPER_NO_STATIC",
                          "IDC_EXAM_PAPER_SEAT_STATIC"};
    for (int i = 0; i < 4; ++i) m_labels[size_t(i)]->setText(kt::FromCp936(g_LangMain.GetValueNoMark("PAPERDLGEXT", keys[i])));
}
