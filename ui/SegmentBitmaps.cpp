/*
 * Paints the seven-segment pictures of the keypad and clock read-outs and offers them to the
 * resource registry under fixed ids. The backgrounds and digit strips go through one routine,
 * which turns a segment mask into seven coloured bars; the strips place glyph n at n times the
 * cell width, so a reader can cut a glyph out by its code. RegisterDefaults ties each id to the
 * function that makes its picture and leaves ids already present alone.
 */
#include "ui/SegmentBitmaps.h"

#include "platform/gui/Resources.h"

#include <QPainter>
#include <QPolygonF>

#include <array>

namespace {

const QColor kPanel(24, 8, 8);
const QColor kLit(255, 40, 30);
const QColor kDim(60, 22, 20);
const QColor kClockFace(20, 28, 36);
const QColor kClockLit(120, 230, 255);
const QColor kClockDim(30, 48, 60);

// Glyph codes 0-31 of the keypad display; the strip's last two places stay blank.
constexpr std::array<int, 32> kGlyphMasks = {
    0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F,  // 0-9
    0x00,                                                        // blank
    0x3F, 0x7A, 0x58, 0x7C, 0x5B, 0x1B, 0x6F, 0x3E, 0x10, 0x74,  // A b c d E F g H i J
    0x52, 0x38, 0x78, 0x1F, 0x18, 0x6B, 0x5A, 0x76, 0x08, 0x33,  // L n o P r S t U - R
    0x70,                                                        // v
};

void RegisterIfMissing(int id, QImage (*make)()) {
    kt::ResourceRegistry& r = kt::ResourceRegistry::Instance();
    // Hands over the maker function rather than a finished image. An id that already has a bitmap
    // keeps it.
    if (!r.Has(kt::ResourceKind::Bitmap, id)) r.Register(kt::ResourceKind::Bitmap, id, std::function<QImage()>(make));
}

}  // namespace

QColor CSegmentBitmaps::LitColour() {
    return kLit;
}

int CSegmentBitmaps::GlyphMask(int code) {
    // The strip has 34 places but the table 32 entries, so codes 32 and 33 fall to 0 here, as
    // negative codes do.
    return code >= 0 && code < int(kGlyphMasks.size()) ? kGlyphMasks[size_t(code)] : 0;
}

void CSegmentBitmaps::DrawSevenSegments(QPainter& p, const QRect& cell, int mask, const QColor& on, const QColor& off) {
    // Hexagonal bars on a cell with a margin; the thickness follows the cell size.
    const qreal w = cell.width(), h = cell.height();
    // A 12 x 17 cell gets bars 2 pixels thick, a 24 x 34 cell 4; the lower bound of 1.5 takes
    // effect when the shorter side is under 9.
    const qreal t = std::max<qreal>(1.5, std::min(w, h) / 6.0);
    // These are the centre lines of the bars, moved inwards by half a thickness so that the bars
    // stay inside the cell. For a 12 x 17 cell at the origin, l is 1.5, r 10.5, top 1.5, bottom
    // 15.5 and mid 8.5.
    const qreal l = cell.left() + t / 2 + 0.5, r = cell.left() + w - t / 2 - 0.5;
    const qreal top = cell.top() + t / 2 + 0.5, bottom = cell.top() + h - t / 2 - 0.5;
    const qreal mid = (top + bottom) / 2;
    const qreal g = t / 4;  // gap between bars
    auto horizontal = [&](qreal y) {
        return QPolygonF({{l + g, y}, {l + g + t / 2, y - t / 2}, {r - g - t / 2, y - t / 2}, {r - g, y},
                          {r - g - t / 2, y + t / 2}, {l + g + t / 2, y + t / 2}});
    };
    auto vertical = [&](qreal x, qreal y0, qreal y1) {
        return QPolygonF({{x, y0 + g}, {x + t / 2, y0 + g + t / 2}, {x + t / 2, y1 - g - t / 2}, {x, y1 - g},
                          {x - t / 2, y1 - g - t / 2}, {x - t / 2, y0 + g + t / 2}});
    };
    // The array order is the bit order of the mask: bar k is lit by bit k. Mask 0x24 has bits 2
    // and 5 set and lights the two right-hand bars. Reordering the entries would garble every
    // glyph.
    const std::array<QPolygonF, 7> bars = {horizontal(top),          vertical(l, top, mid),    vertical(r, top, mid),
                                           horizontal(mid),          vertical(l, mid, bottom), vertical(r, mid, bottom),
                                           horizontal(bottom)};
    // The caller's pen, brush and render hints come back with restore(), so one painter can draw
    // many cells in a row.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 7; ++k) {
        p.setBrush(mask & (1 << k) ? on : off);
        p.drawPolygon(bars[size_t(k)]);
    }
    p.restore();
}

QImage CSegmentBitmaps::MakeKeypadBackground(int places) {
    // Cells start at x = 5 and repeat every 14 pixels, 12 wide. Five places end at 73 of 78 and
    // four at 59 of 64, leaving 5 pixels on the right too. A count other than 4 gets the wider
    // image.
    QImage image(places == 4 ? 64 : 78, 33, QImage::Format_RGB32);
    image.fill(kPanel);
    QPainter p(&image);
    p.setPen(QColor(90, 90, 90));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, so
    // the frame is shrunk to keep its right and bottom edges in the image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    for (int i = 0; i < places; ++i)
        DrawSevenSegments(p, QRect(5 + 14 * i, 8, kGlyphWidth, kGlyphHeight), 0, kLit, kDim);
    return image;
}

QImage CSegmentBitmaps::MakeKeypadGlyphs() {
    QImage image(kGlyphWidth * kGlyphCount, kGlyphHeight, QImage::Format_RGB32);
    image.fill(kPanel);
    QPainter p(&image);
    // Glyphs stand edge to edge: code 3 begins at x = 36, and the whole strip is 408 pixels wide.
    for (int code = 0; code < kGlyphCount; ++code)
        DrawSevenSegments(p, QRect(code * kGlyphWidth, 0, kGlyphWidth, kGlyphHeight), GlyphMask(code), kLit, kDim);
    return image;
}

QImage CSegmentBitmaps::MakeClockFace() {
    QImage image(151, 72, QImage::Format_RGB32);
    image.fill(kClockFace);
    QPainter p(&image);
    p.setPen(QColor(70, 90, 110));
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::NoPen);
    p.setBrush(kClockLit);
    // Date separators between day/month and month/year, the colon of the time.
    p.drawRect(33, 13, 6, 2);
    p.drawRect(69, 13, 6, 2);
    p.drawRect(59, 42, 3, 3);
    p.drawRect(59, 55, 3, 3);
    return image;
}

QImage CSegmentBitmaps::MakeClockDigits(int cellWidth, int cellHeight) {
    QImage image(cellWidth * 10, cellHeight, QImage::Format_RGB32);
    image.fill(kClockFace);
    QPainter p(&image);
    // Digits 0 to 9 are their own glyph codes, so the keypad's mask table serves here as well.
    // Cells of 24 x 34 give a strip of 240 x 34.
    for (int d = 0; d < 10; ++d)
        DrawSevenSegments(p, QRect(d * cellWidth, 0, cellWidth, cellHeight), GlyphMask(d), kClockLit, kClockDim);
    return image;
}

void CSegmentBitmaps::RegisterDefaults() {
    RegisterIfMissing(kKeypadBackground5, [] { return MakeKeypadBackground(5); });
    RegisterIfMissing(kKeypadBackground4, [] { return MakeKeypadBackground(4); });
    RegisterIfMissing(kKeypadGlyphs, [] { return MakeKeypadGlyphs(); });
    RegisterIfMissing(kClockFace, [] { return MakeClockFace(); });
    RegisterIfMissing(kClockLargeDigits, [] { return MakeClockDigits(24, 34); });
    RegisterIfMissing(kClockSmallDigits, [] { return MakeClockDigits(12, 17); });
}
