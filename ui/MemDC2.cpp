/*
 * Buffers drawing so that an area appears on the target in one step. The constructor picks the
 * area and the painter to draw with, and fills the background; the destructor copies the buffer
 * back, so the target painter must outlive this object. Printers and empty areas get no buffer and
 * are painted directly.
 */
#include "ui/MemDC2.h"

#include <QPaintDevice>

CMemDC2::CMemDC2(QPainter* target, const QRect* rect) : m_target(target), m_painter(target) {
    QPaintDevice* device = target->device();
    m_offScreen = device && device->devType() != QInternal::Printer;
    if (rect) {
        m_rect = *rect;
    } else if (target->hasClipping()) {
        m_rect = target->clipBoundingRect().toAlignedRect();
    } else if (device) {
        m_rect = target->transform().inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    }
    QColor background = target->background().color();
    if (m_offScreen && !m_rect.isEmpty()) {
        m_deviceRect = target->transform().mapRect(m_rect);
        qreal dpr = device->devicePixelRatioF();
        // The pixmap is sized in physical pixels: an area of 100 x 50 at ratio 2 needs 200 x 100.
        m_bitmap = QPixmap(m_deviceRect.size() * dpr);
        m_bitmap.setDevicePixelRatio(dpr);
        m_memory = std::make_unique<QPainter>(&m_bitmap);
        // Same coordinates as on the target: its mapping, shifted to the buffered area.
        m_memory->setTransform(target->transform() * QTransform::fromTranslate(-m_deviceRect.left(), -m_deviceRect.top()));
        m_memory->setFont(target->font());
        m_memory->setPen(target->pen());
        m_memory->setBackground(target->background());
        m_painter = m_memory.get();
    } else {
        m_offScreen = false;
    }
    m_painter->fillRect(m_rect, background);
}

CMemDC2::~CMemDC2() {
    if (!m_offScreen) return;
    m_memory->end();
    m_target->save();
    // m_deviceRect has already been through the target's transform, so drawing with it still set
    // would apply it twice.
    m_target->resetTransform();
    m_target->drawPixmap(m_deviceRect.topLeft(), m_bitmap);
    m_target->restore();
}
