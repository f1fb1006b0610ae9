#include "app/recorder/gui/XScreenGrabber.h"

#include "ui/FlashingWnd.h"

#include <QImage>
#include <QMetaObject>
#include <QPainter>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cstring>
#include <new>

CXScreenGrabber::CXScreenGrabber(const char* displayName) : m_display(XOpenDisplay(displayName)) {}

CXScreenGrabber::~CXScreenGrabber() {
    if (m_display) XCloseDisplay(m_display);
}

void CXScreenGrabber::SetTitle(const QString& title) {
    std::lock_guard<std::mutex> lock(m_titleLock);
    m_title = title;
}

bool CXScreenGrabber::Grab(int left, int top, int width, int height, GrabbedFrame& frame) {
    if (!m_display || width <= 0 || height <= 0) return false;
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), left, top, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    bool ok = false;
    try {
        frame.width = width;
        frame.height = height;
        frame.stride = width * 4;
        frame.pixels.assign(size_t(frame.stride) * size_t(height), 0);
        if (image->bits_per_pixel == 32) {
            for (int y = 0; y < height; ++y)
                std::memcpy(frame.pixels.data() + size_t(y) * frame.stride, image->data + size_t(y) * image->bytes_per_line,
                            size_t(frame.stride));
        } else {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    uint8_t* out = frame.pixels.data() + size_t(y) * frame.stride + size_t(x) * 4;
                    out[0] = uint8_t(p & 0xFF);
                    out[1] = uint8_t((p >> 8) & 0xFF);
                    out[2] = uint8_t((p >> 16) & 0xFF);
                }
        }
        ok = true;
    } catch (const std::bad_alloc&) {
        frame.pixels = std::vector<uint8_t>();
    }
    XDestroyImage(image);
    if (!ok) return false;
    if (m_drawCursor) DrawCursor(left, top, frame);
    DrawTitle(frame);
    return true;
}

void CXScreenGrabber::DrawCursor(int left, int top, GrabbedFrame& frame) {
    XFixesCursorImage* cursor = XFixesGetCursorImage(m_display);
    if (!cursor) return;
    const int x0 = cursor->x - cursor->xhot - left, y0 = cursor->y - cursor->yhot - top;
    for (int cy = 0; cy < cursor->height; ++cy) {
        const int y = y0 + cy;
        if (y < 0 || y >= frame.height) continue;
        for (int cx = 0; cx < cursor->width; ++cx) {
            const int x = x0 + cx;
            if (x < 0 || x >= frame.width) continue;
            // Premultiplied ARGB, one pixel to a long.
            const unsigned long p = cursor->pixels[size_t(cy) * cursor->width + cx];
            const unsigned a = (p >> 24) & 0xFF;
            if (!a) continue;
            uint8_t* out = frame.pixels.data() + size_t(y) * frame.stride + size_t(x) * 4;
            for (int c = 0; c < 3; ++c) {
                const unsigned src = (p >> (8 * c)) & 0xFF;
                out[c] = uint8_t(std::min(255u, src + out[c] * (255 - a) / 255));
            }
        }
    }
    XFree(cursor);
}

void CXScreenGrabber::DrawTitle(GrabbedFrame& frame) {
    QString title;
    {
        std::lock_guard<std::mutex> lock(m_titleLock);
        title = m_title;
    }
    if (title.isEmpty()) return;
    QImage image(frame.pixels.data(), frame.width, frame.height, frame.stride, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(QColor(255, 255, 0));
    const QFontMetrics metrics(painter.font());
    painter.drawText(QPoint(120, 3 + metrics.ascent()), title);
}

void CXScreenGrabber::ShowFlashFrame(bool show) {
    if (!m_flash) return;
    QPointer<CFlashingWnd> flash = m_flash;
    QMetaObject::invokeMethod(flash, [flash, show] {
        if (!flash) return;
        if (show) {
            flash->PaintFrame(kt::RGB(255, 255, 0));
            flash->show();
        } else {
            flash->hide();
        }
    }, Qt::QueuedConnection);
}
