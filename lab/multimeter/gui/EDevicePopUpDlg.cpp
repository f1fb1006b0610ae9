// The skinned pop-up base: outline cut from the skin, painting and dragging by the face.
#include "lab/multimeter/gui/EDevicePopUpDlg.h"

#include "platform/Paths.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

// Holds a skin picture and makes it the window's face, outline and size. The calls build on each
// other: LoadBitmapFile fills m_skin, ApplySkin cuts the mask from it, and MoveTo sizes and shows
// the panel. Without a skin the mask and the size stay as they were.
CEDevicePopUpDlg::CEDevicePopUpDlg(int templateId, QWidget* parent)
    : kt::MessageWindow<QWidget>(parent), m_templateId(templateId) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CEDevicePopUpDlg::~CEDevicePopUpDlg() = default;

void CEDevicePopUpDlg::LoadBitmapFile(const std::string& path) {
    const std::string file = kt::ResolvePath(path);
    if (!kt::PathExists(file)) return;
    QImage image(QString::fromStdString(file));
    if (image.isNull()) return;
    m_skin = image.convertToFormat(QImage::Format_RGB32);
}

QRegion CEDevicePopUpDlg::SkinRegion(const QImage& skin, QRgb key) {
    if (skin.isNull()) return {};
    // RGB32 pixels count as opaque, so the key needs a full alpha byte too: 0xff00ff is compared
    // as 0xffff00ff.
    const QImage rgb = skin.convertToFormat(QImage::Format_RGB32);
    // The mask keeps every pixel whose colour differs from the key in any channel.
    return QRegion(QBitmap::fromImage(rgb.createMaskFromColor(key | 0xff000000u, Qt::MaskInColor)));
}

void CEDevicePopUpDlg::ApplySkin(QRgb key) {
    if (m_skin.isNull()) return;
    m_outline = SkinRegion(m_skin, key);
    setMask(m_outline);
    update();
}

void CEDevicePopUpDlg::MoveTo(int x, int y) {
    if (m_skin.width() > 0 && m_skin.height() > 0) setFixedSize(m_skin.size());
    move(x, y);
    show();
    raise();
}

void CEDevicePopUpDlg::DrawPanel(QPainter& p) {
    if (!m_skin.isNull()) p.drawImage(0, 0, m_skin);
}

void CEDevicePopUpDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawPanel(p);
}

void CEDevicePopUpDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_dragging = true;
    // The grip stays constant during a drag: pressed at (500, 300) on a panel at (480, 290) it is
    // (20, 10), so a move to (510, 310) puts the corner at (490, 300).
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CEDevicePopUpDlg::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton)) move(event->globalPosition().toPoint() - m_dragOffset);
}

void CEDevicePopUpDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_dragging = false;
}
