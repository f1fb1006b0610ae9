#include "ui/TabDialog.h"

#include "platform/gui/Colors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {
QSize g_screenOverride;
QColor Sys(QPalette::ColorRole role) { return kt::ToQColor(kt::SystemColor(role)); }
}  // namespace

CTabDialog::CTabDialog(QWidget* parent) : MessageWindow<QDialog>(parent) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

void CTabDialog::SetScreenSizeForTesting(QSize size) { g_screenOverride = size; }

QSize CTabDialog::ScreenSize() {
    if (g_screenOverride.isValid()) return g_screenOverride;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

QPoint CTabDialog::CursorPos() const { return QCursor::pos(); }

void CTabDialog::showEvent(QShowEvent* event) {
    if (!m_initialised) OnInitDialog();
    MessageWindow<QDialog>::showEvent(event);
}

bool CTabDialog::OnInitDialog() {
    m_initialised = true;
    m_width = width();
    m_height = height();
    const QSize screen = ScreenSize();
    m_position.setX(m_edge == EDGE_LEFT ? 0 : screen.width() - m_tabThickness - m_width);
    m_position.setY(m_edge == EDGE_TOP || m_edge == EDGE_BOTTOM ? 0 : pos().y());
    MeasureTab();
    RenderCaption();
    BuildShape();
    SetAutoHide(m_autoHide);
    SetTopMost(m_topMost);
    return true;
}

void CTabDialog::MeasureTab() {
    if (!m_measureTab) return;
    const int e = m_bevel;
    int length = m_icon.isNull() ? 0 : 16;
    if (m_closeShown) length += 2 * e + 15;
    length += fontMetrics().horizontalAdvance(m_caption) + 3 * e;
    if (length > m_width || length > m_height) length = std::min(m_width, m_height);
    m_tabLength = length;
}

void CTabDialog::RenderCaption() {
    const int e = m_bevel;
    int w = m_tabLength - 3 * e, h = m_tabThickness - 2 * e;
    if (!m_icon.isNull()) w -= 16;
    if (m_closeShown) w -= 2 * e + 15;
    m_captionRect = QRect(0, 0, std::max(w, 0), std::max(h, 0));
    if (m_captionRect.isEmpty()) {
        m_captionImage = QImage();
        return;
    }
    m_captionImage = QImage(m_captionRect.size(), QImage::Format_ARGB32);
    m_captionImage.fill(Sys(QPalette::Button));
    QPainter p(&m_captionImage);
    p.setFont(font());
    p.setPen(Sys(QPalette::ButtonText));
    p.drawText(m_captionRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, ShownCaption());
}

QString CTabDialog::ShownCaption() const {
    return fontMetrics().elidedText(m_caption, Qt::ElideRight, m_captionRect.width());
}

void CTabDialog::ShiftChildren(QPoint shift) {
    const QPoint delta = shift - m_childShift;
    if (!delta.isNull())
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isWindow()) child->move(child->pos() + delta);
    m_childShift = shift;
}

QSize CTabDialog::ExtendedSize() const {
    return SideEdge() ? QSize(m_width + m_tabThickness, m_height) : QSize(m_width, m_height + m_tabThickness);
}

QRect CTabDialog::TabStrip() const {
    const int T = m_tabThickness, W = ExtendedSize().width(), H = ExtendedSize().height();
    switch (m_edge) {
    case EDGE_LEFT: return QRect(W - T, 0, T, H);
    case EDGE_TOP: return QRect(0, H - T, W, T);
    case EDGE_BOTTOM: return QRect(0, 0, W, T);
    default: return QRect(0, 0, T, H);
    }
}

void CTabDialog::PlaceLayout(QPoint origin, const QRect& part) {
    m_layoutOffset = part.topLeft();
    PlaceAt(QRect(origin + part.topLeft(), part.size()));
    ShiftChildren(m_childBase - m_layoutOffset);
    if (!m_hitRegion.isEmpty()) setMask(m_hitRegion.translated(-m_layoutOffset).intersected(QRect(QPoint(0, 0), part.size())));
    update();
}

void CTabDialog::BuildShape() {
    const int T = m_tabThickness;
    m_childBase = m_edge == EDGE_RIGHT ? QPoint(T, 0) : m_edge == EDGE_BOTTOM ? QPoint(0, T) : QPoint(0, 0);
    const int W = ExtendedSize().width(), H = ExtendedSize().height(), e = m_bevel, L = m_tabLength;
    const int b = SideEdge() ? H - L : W - L;
    m_outline.Clear();
    auto add = [this](std::initializer_list<QPoint> points) {
        for (QPoint p : points) m_outline.AddPoint(p.x(), p.y());
    };
    switch (m_edge) {
    case EDGE_LEFT:
        add({{0, 0}, {W - e - T, 0}, {W - T, e}, {W - T, b - e}, {W - T + e, b}, {W - e, b}, {W, b + e},
             {W, H - e - 1}, {W - e - 1, H}, {0, H}, {0, 0}});
        m_tabAnchor = {W - T + e, H - e};
        break;
    case EDGE_TOP:
        add({{0, 0}, {W, 0}, {W, H - e - T}, {W - e, H - T}, {W - b + e, H - T}, {W - b, H - T + e}, {W - b, H - e},
             {W - b - e, H}, {e, H}, {0, H - e}, {0, 0}});
        m_tabAnchor = {e, H - T + e};
        break;
    case EDGE_BOTTOM:
        add({{0, e}, {e, 0}, {W - b - e, 0}, {W - b, e}, {W - b, T - e}, {W - b + e, T}, {W - e, T}, {W, T + e},
             {W, H}, {0, H}, {0, e}});
        m_tabAnchor = {e, e};
        break;
    default:  // right
        add({{e, b}, {0, b + e}, {0, H - e}, {e, H}, {W, H}, {W, 0}, {T + e, 0}, {T, e}, {T, b - e}, {T - e, b},
             {e, b}});
        m_tabAnchor = {e, H - e};
        break;
    }
    m_captionPlace = m_tabAnchor;
    if (SideEdge()) {
        if (!m_icon.isNull()) m_captionPlace.setY(m_tabAnchor.y() - e - 16);
        const int left = m_tabAnchor.x() + (T - 15) / 2 - e;
        const int bottom = m_captionPlace.y() - m_captionRect.width() - 2 * e;
        m_closeBox = QRect(QPoint(left, bottom - 15), QPoint(left + 15, bottom)).adjusted(0, 0, -1, -1);
    } else {
        if (!m_icon.isNull()) m_captionPlace.setX(m_tabAnchor.x() + e + 16);
        const int left = m_captionPlace.x() + m_captionRect.width() + 2 * e;
        const int top = m_tabAnchor.y() + (T - 15) / 2 - e;
        m_closeBox = QRect(left, top, 15, 15);
    }
    if (!m_closeShown) m_closeBox = QRect();
    m_hitRegion = QRegion(m_outline.ToQPolygon(), Qt::WindingFill);
    m_retracted = false;
    PlaceLayout(m_position, QRect(0, 0, W, H));
}

void CTabDialog::Retract() {
    if (m_retracted) return;
    // The extended window slid off the screen until only its tab strip shows: the strip lies
    // along the edge where the window's inner side was.
    const QRect strip = TabStrip();
    QPoint to = m_position;
    switch (m_edge) {
    case EDGE_LEFT: to.setX(m_position.x() - strip.left()); break;
    case EDGE_TOP: to.setY(m_position.y() - strip.top()); break;
    case EDGE_BOTTOM: to.setY(m_position.y() + m_height); break;
    default: to.setX(m_position.x() + m_width); break;
    }
    PlaceLayout(to, strip);
    m_retracted = true;
}

void CTabDialog::Extend() {
    if (!m_retracted) return;
    PlaceLayout(m_position, QRect(QPoint(0, 0), ExtendedSize()));
    m_retracted = false;
}

void CTabDialog::SetAutoHide(bool on) {
    m_autoHide = on;
    if (on) {
        Retract();
        SetTimer(kPollTimer, kPollMs);
    } else {
        Extend();
        KillTimer(kPollTimer);
    }
}

void CTabDialog::SetTopMost(bool on) {
    m_topMost = on;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible && !isVisible()) setVisible(true);
}

void CTabDialog::OnTimer(int id) {
    if (id != kPollTimer) return;
    KillTimer(kPollTimer);
    // Where the window would be drawn, not where it happens to be.
    const QPoint client = CursorPos() - pos() + m_layoutOffset;
    if (!m_closeBox.contains(client)) {
        if (m_hitRegion.contains(client))
            Extend();
        else
            Retract();
    }
    SetTimer(kPollTimer, kPollMs);
}

void CTabDialog::DragTo(QPoint pointer) {
    // The window is dragged whole.
    if (m_retracted) Extend();
    const QSize screen = ScreenSize();
    const int w = width(), h = height();
    int edge = m_edge, x = m_position.x(), y = m_position.y();
    bool side = false;
    if (pointer.x() < w) {
        edge = EDGE_LEFT, x = 0, side = true;
    } else if (pointer.x() > screen.width() - w) {
        edge = EDGE_RIGHT, x = screen.width() - w, side = true;
    } else {
        x = pointer.x() - m_dragOffset.x();
    }
    if (pointer.y() < h) {
        edge = EDGE_TOP, y = 0;
    } else if (pointer.y() > screen.height() - h) {
        edge = EDGE_BOTTOM, y = screen.height() - h;
    } else if (side) {
        y = pointer.y() - m_dragOffset.y();
    } else {
        return;  // away from every edge: the window stays
    }
    m_position = {x, y};
    if (edge != m_edge) {
        m_edge = edge;
        BuildShape();
    }
    PlaceAt(QRect(m_position, size()));
}

void CTabDialog::PlaceAt(const QRect& geometry) {
    m_placed = geometry;
    m_putBacks = 0;
    SetGeometryQuietly(geometry);
}

void CTabDialog::SetGeometryQuietly(const QRect& geometry) {
    m_placing = true;
    setGeometry(geometry);
    m_placing = false;
}

void CTabDialog::moveEvent(QMoveEvent* event) {
    MessageWindow<QDialog>::moveEvent(event);
    if (m_placing || m_placed.isNull() || !isVisible() || pos() == m_placed.topLeft()) return;
    // Told of a place it did not take: a window manager moved it, or the toolkit read its place
    // while the manager was still framing it and holds that stale place, against which the poll
    // would never find the pointer on the tab. It goes back, a few times for each place it takes,
    // so that a manager that insists on its own place has the last word.
    if (m_putBacks >= kPutBacks) return;
    ++m_putBacks;
    SetGeometryQuietly(m_placed);
}

void CTabDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (m_closeBox.contains(event->position().toPoint() + m_layoutOffset)) {
            Retract();
        } else {
            KillTimer(kPollTimer);
            m_dragging = true;
            m_dragOffset = event->globalPosition().toPoint() - pos() + m_layoutOffset;
        }
    }
    MessageWindow<QDialog>::mousePressEvent(event);
}

void CTabDialog::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) DragTo(event->globalPosition().toPoint());
    MessageWindow<QDialog>::mouseMoveEvent(event);
}

void CTabDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragging) {
        DragTo(event->globalPosition().toPoint());
        m_dragging = false;
        SetTimer(kPollTimer, kPollMs);
    }
    MessageWindow<QDialog>::mouseReleaseEvent(event);
}

void CTabDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Sys(QPalette::Button));
    if (m_outline.Count() == 0) return;
    p.translate(-m_layoutOffset);
    const QPolygon outline = m_outline.ToQPolygon();
    p.setPen(QPen(Sys(QPalette::Light), 2));
    p.drawPolyline(outline);
    p.setPen(QPen(Sys(QPalette::Shadow), 2));
    auto line = [&](std::initializer_list<int> indices) {
        QPolygon part;
        for (int i : indices) part << outline[i];
        p.drawPolyline(part);
    };
    switch (m_edge) {
    case EDGE_LEFT: line({2, 3}), line({6, 7, 8, 9}); break;
    case EDGE_TOP: line({1, 2, 3, 4, 5, 6, 7, 8}); break;
    case EDGE_BOTTOM: line({3, 4}), line({7, 8, 9}); break;
    default: line({3, 4, 5}); break;
    }
    if (!m_icon.isNull()) {
        const QPoint at = SideEdge() ? m_tabAnchor - QPoint(0, 16) : m_tabAnchor;
        m_icon.paint(&p, QRect(at, QSize(16, 16)));
    }
    if (!m_captionImage.isNull()) {
        if (SideEdge()) {
            // Turned a quarter counter-clockwise so that the text reads upwards.
            p.save();
            p.translate(m_captionPlace);
            p.rotate(-90);
            p.drawImage(0, 0, m_captionImage);
            p.restore();
        } else {
            p.drawImage(m_captionPlace, m_captionImage);
        }
    }
    if (m_closeShown && !m_closeBox.isEmpty()) {
        const QRect r = m_closeBox.adjusted(1, 1, -1, -1);
        p.setPen(QPen(Sys(QPalette::Light), 1));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QPen(Sys(QPalette::Shadow), 1));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight() - QPoint(1, 0));
        p.drawLine(r.left() + 4, r.top() + 4, r.right() - 4, r.bottom() - 3);
        p.drawLine(r.left() + 4, r.bottom() - 4, r.right() - 4, r.top() + 3);
        p.setPen(QPen(Sys(QPalette::Mid), 1));
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.bottom() - 1, r.right() - 1, r.top());
    }
}
