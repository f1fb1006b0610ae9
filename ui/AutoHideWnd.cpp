/*
 * Decides from the pointer's screen position whether the pane is shown, and lays out its header,
 * browser and scroll bar. Move events from the pane and its header and a timer poll all end in
 * OnMouseMove, which holds the drag, show and hide decisions. m_hidden marks a pane that may come
 * back at the edge, which is not the same as a widget that is merely not visible; m_pinned stops
 * the hiding. Create starts the poll, so a pane that was only constructed does not notice the
 * pointer leaving it.
 */
#include "ui/AutoHideWnd.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/gui/Colors.h"
#include "ui/ToolBarHeader.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>

CAutoHideWnd::CAutoHideWnd(QWidget* parent) : MessageWindow<QWidget>(parent) {
    m_header = new CToolBarHeader(this);
    m_browser = new QTextBrowser(this);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->hide();
    setMouseTracking(true);
    // A click takes the message route to OnWindowMessage, where the pin lock is checked, instead
    // of calling TogglePin directly.
    connect(m_header, &QPushButton::clicked, this, [this] { kt::SendMessage(this, kt::WM_COMMAND, IDC_HEADER, 0); });
    connect(m_header, &CToolBarHeader::MouseMoved, this, &CAutoHideWnd::OnMouseMove);
}

bool CAutoHideWnd::Create(int value, unsigned style, const QRect& rect, QWidget* parent, int id) {
    m_value = value;
    m_initialWidth = rect.width();
    if (parent) setParent(parent);
    setGeometry(rect);
    setObjectName(QString::number(id));
    m_header->setText(kt::FromCp936(g_LangMain.GetValueNoMark("AUTOHIDEWND", "INFOR")));
    m_header->setGeometry(2, 2, 340, kHeaderHeight);
    m_header->SetCursorId(3010);
    m_header->SetPinned(m_pinned);
    m_browser->setGeometry(0, 0, 50, 50);
    // Without this bit the pane stays out of sight with m_hidden still false, so the pointer at
    // the edge does not bring it in.
    if (style & 0x10000000u) show();
    // Qt sends no move events to a hidden widget or for a pointer that has gone elsewhere, so
    // hiding and coming back depend on this poll.
    SetTimer(kPollTimer, kPollMs);
    return true;
}

void CAutoHideWnd::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        m_header->setText(kt::FromCp936(g_LangMain.GetValueNoMark("AUTOHIDEWND", "INFOR")));
    kt::MessageWindow<QWidget>::changeEvent(event);
}

void CAutoHideWnd::SetHeaderIcons(const QString& pinnedFile, const QString& unpinnedFile) {
    // The files go in first, then the current pin state is handed over again so that the header
    // has both.
    m_header->SetIconFiles(pinnedFile, unpinnedFile);
    m_header->SetPinned(m_pinned);
}

void CAutoHideWnd::NavigateIfExists(const QString& file) {
    // An empty name or a missing file leaves the page now in the browser as it is.
    if (file.isEmpty() || !QFileInfo::exists(file)) return;
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

// Flips the pin whether or not it is locked; the lock is tested only where the header's click
// arrives.
void CAutoHideWnd::TogglePin() {
    m_pinned = !m_pinned;
    m_header->SetPinned(m_pinned);
    m_header->update();
}

void CAutoHideWnd::SetPinned(bool pinned) {
    if (pinned != m_pinned) TogglePin();
}

void CAutoHideWnd::ShowEmptyPage() {
    m_browser->setSource(QUrl());
    m_browser->clear();
}

kt::LRESULT CAutoHideWnd::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    // The control id is in the low 16 bits of wParam, so whatever the upper bits hold is masked
    // off before the comparison.
    if (message == kt::WM_COMMAND && (wParam & 0xFFFF) == IDC_HEADER) {
        if (!m_pinLocked) TogglePin();
        return 0;
    }
    if (message == WM_SCROLLRANGE) {
        UpdateScrollRange(int(wParam));
        return 0;
    }
    if (message == WM_LAYOUT) {
        Layout();
        return 0;
    }
    return 0;
}

// Places the children from the current size, m_scrollShown and m_headerOffset, so those must be up
// to date first. The offset moves the header alone; the browser keeps its place below the header's
// normal position.
void CAutoHideWnd::Layout() {
    const QRect r = rect().adjusted(2, 2, 0, 0);
    const int right = m_scrollShown ? r.right() - m_scrollBar->width() : r.right();
    m_header->setGeometry(r.left(), r.top() + m_headerOffset, right - r.left(), kHeaderHeight);
    m_header->update();
    m_browser->setGeometry(r.left() + 2, r.top() + kHeaderHeight, std::max(right - 2, 0), std::max(r.bottom() - kHeaderHeight, 0));
    if (m_scrollShown) m_scrollBar->setGeometry(width() - m_scrollBar->width(), 0, m_scrollBar->width(), height());
}

// Shows the scroll bar when the pane is lower than 22 pixels and takes it away otherwise. The pane
// grows to the left by the bar's width and shrinks back by the same amount, so its right edge
// stays put. resizeEvent passes 0 as contentHeight, which leaves out the step for tall content.
void CAutoHideWnd::UpdateScrollRange(int contentHeight) {
    const int h = height();
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (h < 22) {
        m_scrollMax = 22;
        if (!m_scrollShown) {
            // Set before setGeometry, which can come back here through resizeEvent; the nested
            // call then finds the bar already shown and does not widen the pane again.
            m_scrollShown = true;
            m_scrollBar->setFixedWidth(barWidth);
            setGeometry(x() - barWidth, y(), width() + barWidth, h);
            m_scrollBar->show();
        }
    } else {
        m_scrollMax = 0;
        m_headerOffset = 0;
        if (m_scrollShown) {
            m_scrollShown = false;
            m_scrollBar->hide();
            setGeometry(x() + barWidth, y(), width() - barWidth, h);
        }
    }
    if (contentHeight > h) {
        m_scrollPos = contentHeight - m_headerOffset - h;
        m_headerOffset += h - contentHeight;
    }
    if (m_headerOffset < 0 && m_headerOffset + 22 < h) m_headerOffset = h - 22;
    m_scrollBar->setRange(0, m_scrollMax);
    m_scrollBar->setPageStep(h);
    m_scrollBar->setValue(m_scrollPos);
}

// Moves the bar's value and the header's offset together in steps of 20, each with its own limits.
// With a height of 15 and m_scrollMax 22, one line down from the top gives position min(20, 22) =
// 20 and offset max(-20, -7) = -7; a second gives 22 and -7.
void CAutoHideWnd::OnVScroll(int code, int position) {
    const int h = height();
    const int before = m_scrollPos, offsetBefore = m_headerOffset;
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        m_scrollPos = std::max(m_scrollPos - 20, 0);
        m_headerOffset = std::min(m_headerOffset + 20, 0);
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        if (m_scrollPos < m_scrollMax) {
            m_scrollPos = std::min(m_scrollPos + 20, m_scrollMax);
            m_headerOffset = std::max(m_headerOffset - 20, h - m_scrollMax);
        }
        break;
    case SB_THUMBPOSITION:
        m_scrollPos = position;
        m_headerOffset = -position;
        break;
    case SB_TOP: m_scrollPos = m_headerOffset = 0; break;
    case SB_BOTTOM:
        m_scrollPos = m_scrollMax;
        m_headerOffset = h - m_scrollMax;
        break;
    default: break;
    }
    // Scrolling at a limit changes neither value and so costs no new layout.
    if (m_scrollPos != before || m_headerOffset != offsetBefore) {
        m_scrollBar->setValue(m_scrollPos);
        Layout();
    }
}

QPoint CAutoHideWnd::CursorPos() const { return QCursor::pos(); }

void CAutoHideWnd::OnTimer(int id) {
    if (id != kPollTimer) return;
    const QPoint pointer = CursorPos();
    // OnMouseMove records the position it handled, so the poll does not repeat what a move event
    // has already reported.
    if (pointer != m_lastPointer) OnMouseMove(pointer);
}

void CAutoHideWnd::OnMouseMove(QPoint global) {
    m_lastPointer = global;
    // While the edge is dragged only the marker line moves, and the return keeps the pane from
    // hiding when the pointer goes outside it.
    if (m_dragging) {
        if (!m_dragBar) m_dragBar = new QRubberBand(QRubberBand::Line, parentWidget());
        QWidget* host = parentWidget();
        // The line belongs to the parent, so both screen positions are converted to the parent's
        // coordinates; without a parent they are used as they are.
        const QPoint at = host ? host->mapFromGlobal(global) : global;
        const QPoint top = host ? host->mapFromGlobal(mapToGlobal(QPoint(0, 0))) : pos();
        m_dragBar->setGeometry(at.x(), top.y(), 3, height());
        m_dragBar->show();
        return;
    }
    // A hidden widget keeps its geometry, so this rectangle still tells where the pane would be
    // and the edge test works while it is out of sight.
    const QRect frame(parentWidget() ? parentWidget()->mapToGlobal(geometry().topLeft()) : geometry().topLeft(), size());
    if (frame.contains(global)) {
        // For a frame from x = 1000 with width 300, right() is 1299, so the pointer has to be at
        // 1280 to 1299.
        if (m_hidden && global.x() > frame.right() - kShowBand) {
            Layout();
            show();
            m_hidden = false;
        }
        if (!m_hidden) kt::SendMessage(window(), WM_MDIACTIVATE, kt::WPARAM(this), 0);
    } else if (!m_pinned && !m_hidden && !isHidden()) {
        // Only a pane in sight hides by itself; one put away stays away at the edge.
        hide();
        m_hidden = true;
    }
}

void CAutoHideWnd::resizeEvent(QResizeEvent* event) {
    MessageWindow<QWidget>::resizeEvent(event);
    // The scroll state comes first because Layout reads the bar's visibility and the header's
    // offset.
    UpdateScrollRange(0);
    Layout();
}

void CAutoHideWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !m_hidden && event->position().x() < kSizeBand) {
        m_dragging = true;
        setCursor(Qt::SizeHorCursor);
        return;
    }
    MessageWindow<QWidget>::mousePressEvent(event);
}

void CAutoHideWnd::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) setCursor(event->position().x() < kSizeBand ? Qt::SizeHorCursor : Qt::ArrowCursor);
    OnMouseMove(event->globalPosition().toPoint());
    MessageWindow<QWidget>::mouseMoveEvent(event);
}

void CAutoHideWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragging) {
        m_dragging = false;
        unsetCursor();
        if (m_dragBar) m_dragBar->hide();
        // The pane has stayed in place during the drag, so x is the distance from its old left
        // edge, negative to the left. A 300 pixel pane released at x = -40 becomes 340 wide with
        // its right edge unmoved. Released at x = 296 it would be 4 wide, not above kSizeBand, and
        // keeps its old size.
        const int dx = int(event->position().x());
        QRect g = geometry();
        g.setLeft(g.left() + dx);
        if (g.width() > kSizeBand) setGeometry(g);
        Layout();
        if (parentWidget()) parentWidget()->update();
        return;
    }
    MessageWindow<QWidget>::mouseReleaseEvent(event);
}

void CAutoHideWnd::wheelEvent(QWheelEvent* event) {
    if (m_hidden) return;
    const int turn = event->angleDelta().y();
    if (turn > 0)
        OnVScroll(SB_LINEUP);
    else if (turn < 0)
        OnVScroll(SB_LINEDOWN);
    else
        setFocus();
}

// Draws a raised border that starts one pixel below the top. The shadow lines come after the light
// ones and so own the corners they share; the fill begins at 2, 2 and leaves the border lines
// uncovered.
void CAutoHideWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const QColor light = kt::ToQColor(kt::SystemColor(QPalette::Midlight));
    const QColor shadow = kt::ToQColor(kt::SystemColor(QPalette::Mid));
    const QColor highlight = kt::ToQColor(kt::SystemColor(QPalette::Light));
    p.setPen(light);
    p.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
    p.drawLine(r.left(), r.top() + 1, r.left(), r.bottom());
    p.setPen(shadow);
    p.drawLine(r.right(), r.top() + 1, r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.setPen(highlight);
    p.drawLine(r.left() + 1, r.top() + 2, r.left() + 1, r.bottom() - 1);
    p.fillRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.right() - 1, r.bottom() - 1)), kt::ToQColor(kt::ButtonFaceColor()));
}
