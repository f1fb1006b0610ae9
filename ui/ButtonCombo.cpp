/*
 * Draws a two-part button, turns presses on its face or arrow into state, and reports choices to
 * other windows. A press on the arrow toggles the grid, which answers through TakeChoice or
 * CloseDropDown; a release after a press on the face calls TakeChoice again with the stored value
 * and item. TakeChoice stores the choice, closes the grid and then calls Notify, which picks the
 * receivers. The painting code reads the same pressed, dropped and outside flags that the mouse
 * handlers set.
 */
#include "ui/ButtonCombo.h"

#include "ui/Frame3D.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>

CButtonCombo::CButtonCombo(QWidget* parent) : MessageWindow(parent) { setMouseTracking(true); }

CButtonCombo::~CButtonCombo() = default;

// Fails only without an owner. The parent is set before the geometry because rect is in the
// owner's coordinates, and show() follows because setParent hides a widget.
bool CButtonCombo::CreateButton(const QRect& rect, QWidget* owner, int id) {
    if (!owner) return false;
    m_owner = owner;
    setParent(owner);
    SetDlgCtrlID(id);
    setGeometry(rect);
    show();
    return true;
}

int CButtonCombo::CreateColorPicker(const QRect& rect, QWidget* owner, int id, int columns, int rows, int cellWidth,
                                    int cellHeight, const std::string& texts) {
    if (!CreateButton(rect, owner, id)) return 0;
    m_grid.CreateColorGrid(this, columns, rows, cellWidth, cellHeight, texts);
    return 1;
}

int CButtonCombo::CreatePicturePicker(const QRect& rect, QWidget* owner, int id, int columns, int rows,
                                      int bitmapId, int itemCount, int cellWidth, const std::string& texts) {
    if (!CreateButton(rect, owner, id)) return 0;
    // When the grid cannot be made the result is 0, but the button itself already exists and is
    // visible.
    return m_grid.CreatePictureGrid(this, columns, rows, bitmapId, itemCount, cellWidth, texts) ? 1 : 0;
}

int CButtonCombo::Create(const QRect& rect, QWidget* owner, int id, int columns, int rows, int bitmapId,
                         int itemCount, int cellWidth, const std::string& texts, QObject* notify) {
    // Stored before anything is created, so it stays set even when creation fails.
    m_notify = notify;
    return CreatePicturePicker(rect, owner, id, columns, rows, bitmapId, itemCount, cellWidth, texts);
}

// Face and arrow split the width without overlap: at width 60 the face covers x 0 to 44 and the
// arrow 45 to 59. At width 10 the face is empty and the arrow takes all 10.
QRect CButtonCombo::FaceRect() const { return QRect(0, 0, std::max(0, width() - kArrowWidth), height()); }
QRect CButtonCombo::ArrowRect() const {
    return QRect(std::max(0, width() - kArrowWidth), 0, std::min(width(), kArrowWidth), height());
}

void CButtonCombo::TakeChoice(int value, int item) {
    m_value = value;
    m_item = item;
    m_pressed = false;
    m_dropped = false;
    m_grid.SetHotItem(item);
    m_grid.hide();
    repaint();
    // Comes last so that a receiver reading Value() or IsDropped() sees the new choice and a
    // closed grid.
    Notify();
}

void CButtonCombo::CloseDropDown() {
    m_dropped = false;
    repaint();
}

void CButtonCombo::Notify() {
    // A negative value means that nothing has been chosen yet, so a click on the face then sends
    // nothing.
    if (m_value < 0) return;
    const kt::WPARAM id = kt::WPARAM(GetDlgCtrlID());
    // A QPointer turns null when its object is destroyed, so the message then falls through to the
    // dialog or the whole window.
    if (m_notify) {
        kt::SendMessage(m_notify, kChoiceMessage, id, m_value);
    } else if (qobject_cast<QDialog*>(parentWidget())) {
        kt::SendMessage(parentWidget(), kChoiceMessage, id, m_value);
    } else {
        QPointer<QWidget> top = window();
        // The targets are collected as QPointers before the first send; a window deleted by an
        // earlier receiver reads as null in the loop and is skipped.
        QList<QPointer<QWidget>> targets{top};
        for (QWidget* w : top->findChildren<QWidget*>()) targets.append(w);
        for (const QPointer<QWidget>& w : targets)
            if (w) kt::SendMessage(w, kChoiceMessage, id, m_value);
    }
}

void CButtonCombo::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint pt = event->position().toPoint();
    if (FaceRect().contains(pt)) {
        m_pressed = true;
        m_dropped = false;
    } else if (ArrowRect().contains(pt)) {
        m_dropped = !m_dropped;
    } else {
        m_pressed = m_dropped = false;
    }
    // Worked out again at each press, since the button may have moved on the screen since the last
    // one. The grid's corner goes to the button's lower left.
    m_grid.move(mapToGlobal(QPoint(0, height())));
    m_grid.SetHotItem(m_item);
    m_grid.setVisible(m_dropped);
    if (m_dropped) m_grid.raise();
    repaint();
}

void CButtonCombo::mouseMoveEvent(QMouseEvent* event) {
    // The arrow counts as outside too. Only a change of side repaints, not every move.
    const bool outside = !FaceRect().contains(event->position().toPoint());
    if (outside != m_outside) {
        m_outside = outside;
        repaint();
    }
}

void CButtonCombo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // m_pressed is set only by a press on the face, so releasing the button after a press on the
    // arrow reports nothing.
    if (m_pressed) TakeChoice(m_value, m_item);
    m_pressed = false;
    repaint();
}

void CButtonCombo::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) update();
}

// Reads m_value as a picture index or as a colour, depending on the grid's mode. A 45 x 20 face
// leaves a colour patch of 38 x 14 at 3, 3.
void CButtonCombo::DrawContent(QPainter& p, const QRect& face) {
    if (m_value < 0) return;
    QRect inner = face.adjusted(1, 1, -1, -1);
    if (m_grid.IsPictureMode()) m_grid.DrawPicture(p, m_value, inner);
    else p.fillRect(inner.adjusted(2, 2, -3, -2), kt::ToQColor(kt::COLORREF(m_value)));
}

void CButtonCombo::DrawArrow(QPainter& p, const QRect& part) {
    const QPoint c = part.center();
    const int cx = c.x(), cy = c.y();
    QPolygon arrow;
    arrow << QPoint(cx - 1, cy - 4) << QPoint(cx - 1, cy - 1) << QPoint(cx - 3, cy - 1) << QPoint(cx, cy + 2)
          << QPoint(cx + 3, cy - 1) << QPoint(cx + 1, cy - 1) << QPoint(cx + 1, cy - 4);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    p.drawLine(cx - 3, cy + 4, cx + 3, cy + 4);
}

void CButtonCombo::paintEvent(QPaintEvent*) {
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::Button), light = pal.color(QPalette::Light),
                 shadow = pal.color(QPalette::Dark);
    // The content gets its own transparent image, apart from the frames, so that the disabled look
    // can use its alpha as a mask.
    QImage content(size(), QImage::Format_ARGB32_Premultiplied);
    content.fill(Qt::transparent);
    QPixmap buffer(size());
    buffer.fill(face);
    QPainter p(&buffer);
    DrawFrame3D(p, rect(), light, shadow);
    QRect faceRect = FaceRect();
    QPainter c(&content);
    if (m_pressed && !m_outside) {
        DrawFrame3D(p, faceRect, shadow, face);
        DrawFrame3D(p, faceRect.adjusted(1, 1, -1, -1), shadow, face);
        // One pixel right and down makes the content sink with the frame; the arrow does the same
        // while the grid is open.
        DrawContent(c, faceRect.translated(1, 1));
    } else {
        DrawFrame3D(p, faceRect, light, shadow);
        DrawContent(c, faceRect);
    }
    QRect arrowPart = ArrowRect();
    if (m_dropped) {
        DrawFrame3D(p, arrowPart, shadow, light);
        DrawArrow(c, arrowPart.translated(1, 1));
    } else {
        DrawFrame3D(p, arrowPart, light, shadow);
        DrawArrow(c, arrowPart);
    }
    c.end();
    if (isEnabled()) {
        p.drawImage(0, 0, content);
    } else {
        // Embossed: the content as a mask, in highlight one pixel down-right, then in shadow.
        auto tinted = [&](QColor colour) {
            QImage t = content;
            QPainter tp(&t);
            // SourceIn keeps the alpha of the content and replaces its colour, which turns the
            // drawing into a silhouette of one colour.
            tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tp.fillRect(t.rect(), colour);
            return t;
        };
        p.drawImage(1, 1, tinted(light));
        p.drawImage(0, 0, tinted(shadow));
    }
    // Painting on the buffer has to end before the buffer is itself drawn to the widget.
    p.end();
    QPainter(this).drawPixmap(0, 0, buffer);
}
