/*
 * Keeps one glyph code per display position and paints the glyphs over a background picture. Init
 * sets the number of positions, blanks them and loads both pictures; SetValue then splits a number
 * into digit codes through SetCode and asks for a repaint only when a code changed. paintEvent
 * draws into the stored background itself, so blank positions need a real blank glyph to cover the
 * digit painted there before.
 */
#include "ui/VTDigitalCtrl.h"

#include "platform/gui/Resources.h"
#include "ui/SegmentBitmaps.h"

#include <QPainter>

CVTDigitalCtrl::CVTDigitalCtrl(QWidget* parent) : MessageWindow<QWidget>(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CVTDigitalCtrl::Init(int count, int backgroundId, int glyphId) {
    m_count = std::clamp(count, 0, kMaxPositions);
    for (int i = 0; i < m_count; ++i) m_codes[size_t(i)] = kBlank;
    return LoadBitmaps(backgroundId, glyphId);
}

int CVTDigitalCtrl::LoadBitmaps(int backgroundId, int glyphId) {
    CSegmentBitmaps::RegisterDefaults();
    QPixmap background = kt::LoadBitmapResource(backgroundId);
    QPixmap glyphs = kt::LoadBitmapResource(glyphId);
    // Both pictures are checked before either member changes, so a failed load keeps the previous
    // pair.
    if (background.isNull() || glyphs.isNull()) return 1;
    m_background = background;
    m_glyphs = glyphs;
    resize(m_background.size());
    return 0;
}

bool CVTDigitalCtrl::SetCode(int position, int code) {
    if (position < 0 || position >= kMaxPositions || m_codes[size_t(position)] == code) return false;
    m_codes[size_t(position)] = static_cast<unsigned char>(code);
    return true;
}

void CVTDigitalCtrl::SetValue(int position, int value, bool show) {
    bool changed = false;
    if (!show) {
        for (int i = 0; i < 3; ++i) changed |= SetCode(i, kBlank);
    } else if (value >= 0 && position >= 0 && position + 1 < kMaxPositions) {
        const int tens = value > 9 ? value / 10 : 0;
        // 123 at position 0 stores 12 and 3; paintEvent draws a code beyond the strip's last glyph
        // as blank.
        changed |= SetCode(position, std::min(tens, 255));
        changed |= SetCode(position + 1, value % 10);
    }
    if (changed) update();
}

void CVTDigitalCtrl::paintEvent(QPaintEvent*) {
    if (m_background.isNull()) return;
    {
        QPainter frame(&m_background);
        const int glyphs = m_glyphs.width() / CSegmentBitmaps::kGlyphWidth;
        for (int i = 0; i < m_count; ++i) {
            const int code = m_codes[size_t(i)] < glyphs ? m_codes[size_t(i)] : kBlank;
            frame.drawPixmap(5 + 14 * i, 8, m_glyphs, code * CSegmentBitmaps::kGlyphWidth, 0,
                             CSegmentBitmaps::kGlyphWidth, CSegmentBitmaps::kGlyphHeight);
        }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
}
