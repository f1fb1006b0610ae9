#pragma once
// An off-screen drawing surface for flicker-free painting: a paint handler opens it over the area
// it is about to paint, draws into it with the same coordinates as on the target, and the picture
// reaches the target in one copy when the object goes out of scope. On a printer nothing is
// buffered: drawing goes straight to the target.
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <memory>

class CMemDC2 {
public:
    // rect: the area to buffer, in the target's logical coordinates; none: the target's clip box
    // (or the whole device when it does not clip). The area is filled with the target's background
    // colour (set it on the target before opening this).
    explicit CMemDC2(QPainter* target, const QRect* rect = nullptr);
    ~CMemDC2();
    CMemDC2(const CMemDC2&) = delete;
    CMemDC2& operator=(const CMemDC2&) = delete;

    QPainter* operator->() { return m_painter; }
    QPainter& Painter() { return *m_painter; }
    bool IsOffScreen() const { return m_offScreen; }
    QRect Rect() const { return m_rect; }

private:
    QPainter* m_target;
    QPainter* m_painter;  // the memory painter, or the target when printing
    std::unique_ptr<QPainter> m_memory;
    QPixmap m_bitmap;
    QRect m_rect;        // logical
    QRect m_deviceRect;  // device
    bool m_offScreen;
};
