/*
 * Draws a key in layers, first the face, then caption, lamp and arrow, and posts a repeat message
 * while the left button is held. Both loaders fill m_bitmaps and end in AfterLoad, which fits the
 * button to its picture. paintEvent copies the button's down, focus and enabled state into members
 * first, because the drawing helpers read those. The repeat timer starts on a press and is stopped
 * by release, focus loss or destruction.
 */
#include "ui/CustomButtonST.h"

#include "platform/Paths.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/Resources.h"
#include "ui/Frame3D.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// An empty name, a missing file and a directory all give a null pixmap, which the rest of the
// class takes as no picture.
QPixmap LoadBitmapFile(const std::string& name) {
    std::string file = kt::ResolvePath(name);
    if (name.empty() || !kt::PathExists(file) || kt::IsDirectory(file)) return QPixmap();
    return QPixmap(QString::fromStdString(file));
}
}  // namespace

CCustomButtonST::CCustomButtonST(QWidget* parent) : MessageWindow(parent) {}

CCustomButtonST::~CCustomButtonST() { StopRepeat(); }

void CCustomButtonST::LoadBitmaps(std::string normalFile, std::string pressedFile, int reserved,
                                  kt::COLORREF textColor) {
    m_bitmaps[0] = QPixmap();
    m_bitmaps[1] = QPixmap();
    std::string normal = kt::ResolvePath(normalFile);
    // Old pictures are already dropped here, but size and text colour stay as they were when
    // neither file exists.
    if (!kt::PathExists(normal) && !kt::PathExists(kt::ResolvePath(pressedFile))) return;
    m_bitmaps[0] = LoadBitmapFile(normalFile);
    m_bitmaps[1] = LoadBitmapFile(pressedFile);
    AfterLoad(reserved, textColor);
}

// Only the low 16 bits of an id count, so 0x10005 loads resource 5. Unlike with files, the text
// colour is taken over even if nothing loaded.
void CCustomButtonST::LoadBitmapsFromResource(int normalId, int pressedId, int reserved, kt::COLORREF textColor) {
    m_bitmaps[0] = kt::LoadBitmapResource(normalId & 0xFFFF);
    m_bitmaps[1] = kt::LoadBitmapResource(pressedId & 0xFFFF);
    AfterLoad(reserved, textColor);
}

void CCustomButtonST::AfterLoad(int reserved, kt::COLORREF textColor) {
    const QPixmap& sizer = !m_bitmaps[0].isNull() ? m_bitmaps[0] : m_bitmaps[1];
    if (!sizer.isNull()) resize(sizer.size());
    m_reserved = reserved;
    m_textColor = textColor;
    repaint();
}

void CCustomButtonST::SetLampOn(bool on) {
    m_lampOn = on;
    update();
}

// Shows only while SetUseImageIndex is on; DrawFace checks the range.
void CCustomButtonST::SetImageIndex(int index) {
    m_imageIndex = index;
    update();
}

// A null target ends the posting at once, though a running timer lasts until StopRepeat.
void CCustomButtonST::SetRepeatNotify(QObject* target, unsigned message) {
    m_repeatTarget = target;
    m_repeatMessage = message;
}

void CCustomButtonST::paintEvent(QPaintEvent*) {
    QPainter p(this);
    m_pressed = isDown();
    m_focused = hasFocus();
    m_disabled = !isEnabled();
    QRect r = rect();
    DrawFace(p, r);
    if (!text().isEmpty()) DrawCaption(p, text(), r);
    DrawLamp(p, r);
    if (m_arrowVisible) DrawArrow(p, r);
}

bool CCustomButtonST::DrawFace(QPainter& p, const QRect& rect) {
    // An image index in use overrides the pressed state. SetPressed reaches only the face:
    // caption, lamp and arrow shift with m_pressed alone. An index of 2, or a slot without a
    // picture, gives a plain fill.
    int index = m_useImageIndex ? m_imageIndex : (m_pressed || m_held ? 1 : 0);
    if (index < 0 || index > 1 || m_bitmaps[index].isNull()) {
        p.fillRect(rect, kt::ToQColor(m_bkColor));
    } else {
        p.drawPixmap(0, 0, m_bitmaps[index]);
    }
    return true;
}

bool CCustomButtonST::DrawCaption(QPainter& p, const QString& text, const QRect& rect) {
    if (!m_showCaption || m_disabled) return false;
    QFont font = kt::MappedFont("Microsoft Sans Serif");
    // Qt refuses pixel sizes below 1, hence the lower bound.
    font.setPixelSize(std::max(1, m_fontHeight));
    font.setWeight(QFont::Black);
    p.setFont(font);
    p.setPen(kt::ToQColor(m_textColor));
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    QRect box = p.boundingRect(rect, flags, text);
    // The wrapped text is measured first and then centred as a block: a 30x16 text in a 60x40
    // button starts at (15,12).
    box.moveTo(rect.left() + (rect.width() - box.width()) / 2, rect.top() + (rect.height() - box.height()) / 2);
    if (m_pressed) box.translate(1, 1);
    p.drawText(box, flags, text);
    return true;
}

bool CCustomButtonST::DrawFrame(QPainter& p, const QRect& rect) {
    const QColor white(Qt::white), black(Qt::black);
    DrawFrame3D(p, rect, m_pressed ? black : white, m_pressed ? white : black);
    return true;
}

void CCustomButtonST::DrawLamp(QPainter& p, const QRect& rect) {
    if (!m_lampVisible) return;
    QRect lamp(rect.left() + 3, rect.top() + 3, 7, 7);
    if (m_pressed) lamp.translate(1, 1);
    QColor c = kt::ToQColor(m_lampOn ? kLampOnColor : kLampOffColor);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(c);
    p.setBrush(c);
    // The one-pixel pen adds a pixel to the width and height, so the rectangle is cut to 6x6 to
    // fill the 7x7 lamp.
    p.drawEllipse(lamp.adjusted(0, 0, -1, -1));
    p.restore();
}

void CCustomButtonST::DrawArrow(QPainter& p, QRect rect) {
    if (m_pressed) rect.translate(1, 1);
    const int cx = rect.left() + rect.width() / 2, cy = rect.top() + rect.height() / 2;
    // Offsets from the centre for an arrow pointing up, inner edge first, then outer edge. The tip
    // (0,-10) in a 40x40 button lies at (20,10); turned by M_PI / 2 for direction 2 it lies at
    // (30,20), pointing right.
    static constexpr int kChevron[6][2] = {{6, 6}, {0, -6}, {-6, 6}, {-10, 6}, {0, -10}, {10, 6}};
    double angle = 0;
    switch (m_arrowDirection) {
        case 1: angle = M_PI; break;
        case 2: angle = M_PI / 2; break;
        case 3: angle = -M_PI / 2; break;
        default: break;
    }
    const double c = std::cos(angle), s = std::sin(angle);
    QPolygon poly;
    for (const auto& d : kChevron) {
        double x = cx + d[0] * c - d[1] * s, y = cy + d[0] * s + d[1] * c;
        poly << QPoint(int(std::trunc(x)), int(std::trunc(y)));
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(path, Qt::black);
    p.restore();
}

void CCustomButtonST::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_repeatTarget) m_repeatTimer = SetTimer(kRepeatTimer, kRepeatPeriodMs);
    QAbstractButton::mousePressEvent(event);
}

void CCustomButtonST::mouseReleaseEvent(QMouseEvent* event) {
    // Stopped before the base class reports the click, so no repeat is running when the click is
    // handled.
    if (event->button() == Qt::LeftButton) StopRepeat();
    QAbstractButton::mouseReleaseEvent(event);
}

void CCustomButtonST::focusOutEvent(QFocusEvent* event) {
    // The release may never arrive once focus is gone, and the timer would go on posting.
    StopRepeat();
    QAbstractButton::focusOutEvent(event);
}

void CCustomButtonST::OnTimer(int id) {
    // The guarded pointer turns null when the target is destroyed, so nothing is posted to a dead
    // object.
    if (id == m_repeatTimer && m_repeatTimer != 0 && m_repeatTarget)
        kt::PostMessage(m_repeatTarget, m_repeatMessage, kt::WPARAM(GetDlgCtrlID()), 0);
}

// Zero marks no timer, which makes repeated calls harmless.
void CCustomButtonST::StopRepeat() {
    if (m_repeatTimer != 0) KillTimer(m_repeatTimer);
    m_repeatTimer = 0;
}
