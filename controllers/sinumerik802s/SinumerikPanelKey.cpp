/*
 * Draws one panel key from a pair of pixmaps, or as a bevelled grey face with a caption.
 * SetBitmaps loads the pair, and SizeToContent has an effect only after the released one has
 * loaded. QAbstractButton tracks the mouse; paintEvent just reads isDown() to choose the face.
 */
#include "controllers/sinumerik802s/SinumerikPanelKey.h"

#include "platform/DiagnosticLog.h"
#include "platform/gui/Resources.h"

#include <QPainter>

CSinumerikPanelKey::CSinumerikPanelKey(int id, const std::string& caption, QWidget* parent)
    : QAbstractButton(parent), m_id(id), m_caption(QString::fromLatin1(caption.c_str())) {
    setObjectName(QStringLiteral("key%1").arg(id));
    // The panel's keys never take the keyboard focus: the PC keyboard goes to the panel itself.
    setFocusPolicy(Qt::NoFocus);
}

bool CSinumerikPanelKey::SetBitmaps(int released, int pressed) {
    m_releasedId = released;
    m_pressedId = pressed;
    m_released = kt::LoadBitmapResource(released);
    m_pressed = kt::LoadBitmapResource(pressed);
    const bool found = !m_released.isNull() && !m_pressed.isNull();
    // With both pictures missing, only the released number is logged.
    if (!found)
        kt::WriteDiagnostic("SINUMERIK panel: picture " + std::to_string(m_released.isNull() ? released : pressed) +
                        " of key " + std::to_string(m_id) + " is missing; the key is drawn plain");
    update();
    return found;
}

void CSinumerikPanelKey::SizeToContent() {
    // A null pixmap measures 0 x 0, so resizing to it would collapse the key.
    if (!m_released.isNull()) resize(m_released.size());
}

void CSinumerikPanelKey::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool down = isDown();
    // Without a pressed picture, a held key keeps its released face.
    const QPixmap& face = down && !m_pressed.isNull() ? m_pressed : m_released;
    if (!face.isNull()) {
        // Stretches the picture to the key's current size.
        p.drawPixmap(rect(), face);
        return;
    }
    // The plain key: a raised grey face with its caption.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, down ? QColor(150, 150, 150) : QColor(200, 200, 200));
    // Swapping the light and dark edges makes a held key look sunken.
    p.setPen(down ? QColor(90, 90, 90) : Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? Qt::white : QColor(90, 90, 90));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}
