/*
 * Paints a small lamp by copying one cell out of a strip of pictures, and animates it with two
 * timers. SetLamp stores colour, mode and shape and repaints at once; Pulse, Blink and the timer
 * handler go through it. Pulse and Blink exclude each other: each stops the other's timer and
 * clears its flag before starting its own.
 */
#include "ui/Led.h"

#include "platform/gui/Resources.h"

#include <QPainter>

namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;

// The static initialiser runs once per program. A strip already registered under the number is
// kept, and the drawn one is the fallback, so this has to run before the strip is loaded.
void EnsureLampStrip() {
    static const bool registered = [] {
        kt::ResourceRegistry& r = kt::ResourceRegistry::Instance();
        if (!r.Has(kt::ResourceKind::Bitmap, CLed::kStripResource))
            r.Register(kt::ResourceKind::Bitmap, CLed::kStripResource, &CLed::MakeLampStrip);
        return true;
    }();
    (void)registered;
}

// The strip's magenta pixels become transparent.
QPixmap KeyedStrip(const QImage& strip) {
    QImage img = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000) == kMagenta) line[x] = 0;
    }
    return QPixmap::fromImage(img);
}

}  // namespace

QImage CLed::MakeLampStrip() {
    QImage strip(48, 128, QImage::Format_RGB32);
    strip.fill(kMagenta);
    const QColor base[4] = {QColor(255, 40, 30), QColor(40, 230, 60), QColor(255, 220, 30), QColor(50, 120, 255)};
    QPainter p(&strip);
    for (int shape = 0; shape < 2; ++shape) {
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 3; ++col) {
                QColor c = col == kLit ? base[row] : col == kDark ? base[row].darker(300) : QColor(150, 150, 150);
                // Each 16 x 16 cell keeps a 2 pixel margin. The dark green square (shape 1, row 1,
                // column 1) starts at x = 16 + 2 = 18, y = 64 + 16 + 2 = 82.
                QRect cell(col * 16 + 2, shape * 64 + row * 16 + 2, 12, 12);
                // Hard edges keep the magenta key clean.
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(QColor(40, 40, 40));
                p.setBrush(c);
                // An outline drawn with a one pixel pen covers one pixel more than its rectangle,
                // so 11 x 11 fills the 12 x 12 cell.
                if (shape == 0) p.drawEllipse(cell.adjusted(0, 0, -1, -1));
                else p.drawRect(cell.adjusted(0, 0, -1, -1));
                if (col == kLit) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(c.lighter(160));
                    p.drawRect(cell.left() + 3, cell.top() + 3, 3, 3);
                }
            }
        }
    }
    return strip;
}

CLed::CLed(QWidget* parent) : MessageWindow(parent) {
    // The background is never erased: the lamp's paint alone draws the control, and its
    // see-through pixels show what lies beneath.
    setAutoFillBackground(false);
    EnsureLampStrip();
    QImage strip = kt::LoadBitmapImage(kStripResource);
    if (!strip.isNull()) m_strip = KeyedStrip(strip);
}

// A 20 x 30 client area puts the lamp at (2, 7). If either side is under 16 the lamp starts at the
// top-left corner and is cut off.
QRect CLed::LampRect() const {
    QRect r = rect();
    if (r.width() >= kSize && r.height() >= kSize)
        return QRect(r.left() + (r.width() - kSize) / 2, r.top() + (r.height() - kSize) / 2, kSize, kSize);
    return QRect(0, 0, kSize, kSize);
}

void CLed::DrawLamp(QPainter& p, int colour, int mode, int shape) {
    if (m_strip.isNull()) return;
    // Colour and shape are pixel offsets into the strip, not indexes, and simply add up: kGreen 16
    // + kSquare 64 gives y = 80, and kDark gives x = 16. New constants must stay multiples of 16.
    QRect cell(mode * kSize, colour + shape, kSize, kSize);
    if (!m_strip.rect().contains(cell)) return;  // a value outside the strip draws nothing
    p.drawPixmap(LampRect().topLeft(), m_strip, cell);
}

void CLed::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawLamp(p, m_colour, m_mode, m_shape);
}

void CLed::SetLamp(int colour, int mode, int shape) {
    m_colour = colour;
    m_mode = mode;
    m_shape = shape;
    repaint();
}

void CLed::Pulse(unsigned durationMs) {
    if (m_pulseActive) KillTimer(kPulseTimer);
    if (m_blinkActive) {
        KillTimer(kBlinkTimer);
        m_blinkActive = false;
    }
    m_pulseActive = true;
    SetLamp(m_colour, kLit, m_shape);
    // Caps the duration at the largest int, since a larger unsigned value would turn negative in
    // the cast.
    SetTimer(kPulseTimer, int(std::min<unsigned>(durationMs, 0x7FFFFFFF)));
}

void CLed::Blink(int periodMs) {
    m_blinkPhase = 0;
    if (m_pulseActive) {
        KillTimer(kPulseTimer);
        m_pulseActive = false;
    }
    KillTimer(kBlinkTimer);
    if (periodMs != 0) {
        m_blinkActive = true;
        SetLamp(m_colour, kLit, m_shape);
        // A negative period, as an unsigned timer period, is practically never.
        m_blinkPeriod = periodMs > 0 ? periodMs : 0x7FFFFFFF;
        SetTimer(kBlinkTimer, m_blinkPeriod);
    } else {
        m_blinkActive = false;
        SetLamp(m_colour, kDark, m_shape);
    }
}

void CLed::SetMode(int mode) {
    // This also ends a pulse and leaves the stored mode at kDark. The comparison below is
    // therefore against kDark: asking for dark needs no second repaint, while lit or grey gets
    // one.
    Blink(0);
    if (mode != m_mode) {
        m_mode = mode;
        repaint();
    }
}

void CLed::OnTimer(int id) {
    if (id == kPulseTimer) {
        SetLamp(m_colour, kDark, m_shape);
        KillTimer(kPulseTimer);
        m_pulseActive = false;
    } else if (id == kBlinkTimer) {
        // Phase 0 was shown lit by Blink, and the first tick moves to phase 1, which is lit too.
        // The lamp first goes dark on the second tick and alternates from there.
        m_blinkPhase ^= 1;
        SetLamp(m_colour, m_blinkPhase ? kLit : kDark, m_shape);
        SetTimer(kBlinkTimer, m_blinkPeriod);
    }
}
