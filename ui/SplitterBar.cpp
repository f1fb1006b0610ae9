/*
 * Handles a drag in three steps: a press records the bar's rectangle and shows a grey feedback
 * widget, moves shift only that widget, and the release moves the bar itself, resizes both panes
 * and tells the parent. Create, SetPanes and UpdateLimits each overwrite m_min and m_max, so the
 * last of them decides how far a release can take the bar.
 */
#include "ui/SplitterBar.h"

#include "ui/Frame3D.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CSplitterBar::CSplitterBar(QWidget* parent) : MessageWindow(parent) {}

// The bar's own destruction would not remove this widget, as the parent owns it. If the parent has
// already destroyed it, the QPointer is null and delete does nothing.
CSplitterBar::~CSplitterBar() { delete m_feedback; }

bool CSplitterBar::Create(const QRect& rect, QWidget* parent, int id, bool horizontal) {
    if (!parent) return false;
    m_horizontal = horizontal;
    // setParent hides the widget and moves it to (0, 0), so the geometry is set after it and
    // show() is needed at the end.
    setParent(parent);
    SetDlgCtrlID(id);
    setGeometry(rect);
    setCursor(horizontal ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    m_startRect = geometry();
    raise();
    QRect client = parent->rect();
    m_min = horizontal ? client.top() : client.left();
    m_max = horizontal ? client.top() + client.height() : client.left() + client.width();
    show();
    return true;
}

void CSplitterBar::SetPanes(QWidget* first, QWidget* second) {
    m_first = first;
    m_second = second;
    if (!first || !second) return;
    QRect a = first->geometry();
    if (m_horizontal) {
        int edge = a.y() + a.height();
        // The bar straddles the edge: a first pane from 0 with height 100 puts it on rows 98 to
        // 101. LayoutPanes then ends that pane at 98 and starts the second at 101, each sharing
        // one pixel row with the bar.
        setGeometry(a.x(), edge - kFrameSize / 2, a.width(), kFrameSize);
    } else {
        int edge = a.x() + a.width();
        setGeometry(edge - kFrameSize / 2, a.y(), kFrameSize, a.height());
    }
    LayoutPanes();
    QRect b = second->geometry();
    m_min = m_horizontal ? a.y() : a.x();
    m_max = m_horizontal ? b.y() + b.height() : b.x() + b.width();
}

void CSplitterBar::UpdateLimits() {
    if (!parentWidget()) return;
    QRect client = parentWidget()->rect();
    if (m_horizontal) {
        m_min = client.top() + kLimitMargin;
        m_max = client.top() + client.height() - kLimitMargin;
    } else {
        m_min = client.left();
        m_max = client.left() + client.width();
    }
}

void CSplitterBar::LayoutPanes() {
    if (!m_first || !m_second) return;
    QRect bar = geometry();
    QRect a = m_first->geometry(), b = m_second->geometry();
    if (m_horizontal) {
        a.setBottom(bar.y() + kBorderSize - 1);  // exclusive bottom = bar top + border
        b.setTop(bar.y() + bar.height() - kBorderSize);
    } else {
        a.setRight(bar.x() + kBorderSize - 1);
        b.setLeft(bar.x() + bar.width() - kBorderSize);
    }
    // A bar beyond a pane's far edge gives that pane a negative size; normalized() swaps the
    // edges.
    m_first->setGeometry(a.normalized());
    m_second->setGeometry(b.normalized());
    if (parentWidget()) parentWidget()->update();
}

void CSplitterBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, palette().button());
    DrawFrame3D(p, r, palette().light().color(), palette().dark().color());
}

// Works on a copy of m_startRect, so the two extra pixels do not add up over a drag. The position
// is not limited here; only the release clamps it.
QRect CSplitterBar::FeedbackAt(QPoint pt) const {
    QRect r = m_startRect;
    if (m_horizontal) {
        r.moveTop(pt.y());
        r.setHeight(r.height() + 2);
    } else {
        r.moveLeft(pt.x());
    }
    return r;
}

void CSplitterBar::ShowFeedback(const QRect& rect) {
    if (!parentWidget()) return;
    if (!m_feedback) {
        m_feedback = new QWidget(parentWidget());
        m_feedback->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_feedback->setAutoFillBackground(true);
        QPalette pal = m_feedback->palette();
        pal.setColor(QPalette::Window, QColor(96, 96, 96));
        m_feedback->setPalette(pal);
    }
    m_lastDragRect = m_dragRect;
    m_dragRect = rect;
    m_feedback->setGeometry(rect);
    m_feedback->raise();
    m_feedback->show();
}

void CSplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !parentWidget()) return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_startRect = geometry();
    ShowFeedback(m_startRect);
}

void CSplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    ShowFeedback(FeedbackAt(mapToParent(event->position().toPoint())));
}

void CSplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    QPoint pt = mapToParent(event->position().toPoint());
    if (m_feedback) m_feedback->hide();
    QRect bar = geometry();
    // std::clamp needs ordered bounds. For a parent 60 high UpdateLimits gives 40 and 20; the bar
    // then goes to 40.
    if (m_horizontal) bar.moveTop(std::clamp(pt.y(), m_min, std::max(m_min, m_max)));
    else bar.moveLeft(std::clamp(pt.x(), m_min, std::max(m_min, m_max)));
    // The bar must be in place before LayoutPanes reads its geometry, and m_dragging is cleared
    // before the message so that the receiver sees a finished drag.
    setGeometry(bar);
    update();
    m_dragging = false;
    LayoutPanes();
    kt::SendMessage(parentWidget(), kDraggedMessage, 0, 0);
}
