#include "ui/TransparentImage.h"

#include <QBitmap>
#include <QPainter>

CTransparentImage::CTransparentImage(QWidget* parent) : QLabel(parent) {}

void CTransparentImage::paintEvent(QPaintEvent* event) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // Work picture of the client size: grey where the picture does not reach.
    QPixmap work(size());
    work.fill(QColor(192, 192, 192));
    {
        QPainter w(&work);
        w.drawPixmap(0, 0, picture);
    }
    const QColor key = kt::ToQColor(m_transparent ? m_transparent : kDefaultTransparent);
    work.setMask(work.createMaskFromColor(key, Qt::MaskInColor));
    QPainter p(this);
    p.drawPixmap(0, 0, work);
}
