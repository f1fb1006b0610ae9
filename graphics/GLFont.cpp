/*
 * Turns CP936 text into OpenGL output by two routes: outline glyphs as display lists, and a
 * one-bit picture painted by Qt and sent with glBitmap. BuildTextList, ClearGlyphs and
 * GetGlyphCount look up the current context's glyph cache at each call, so what they see depends
 * on that context and not on the object. MakeGlyphList and Draw3DText bypass it, making new lists
 * from the font kept here.
 */
#include "graphics/GLFont.h"

#include "platform/Codepage.h"
#include "platform/gl/OutlineGlyphCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <GL/gl.h>

#include <vector>

namespace {

// The stock system font is 16 pixels to the line.
constexpr int kBitmapPixels = 16;

// Bits of white-on-black text, 1 where it is lit, rows from the bottom, each padded to 32 bits.
std::vector<unsigned char> BitmapRows(const QImage& image, int paddedWidth) {
    const int rowBytes = paddedWidth / 8;
    std::vector<unsigned char> bits(size_t(rowBytes) * image.height(), 0);
    for (int y = 0; y < image.height(); ++y) {
        // QImage counts rows from the top and glBitmap from the bottom: with height 16, y = 0
        // reads row 15.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(image.height() - 1 - y));
        unsigned char* row = bits.data() + size_t(y) * rowBytes;
        // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < image.width(); ++x)
            if (qRed(line[x]) >= 128) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
    return bits;
}

}  // namespace

CGLFont::CGLFont() = default;

CGLFont::~CGLFont() = default;

const QFont& CGLFont::Font() {
    if (!m_font) m_font = std::make_unique<QFont>(kt::OutlineTextFont());
    return *m_font;
}

int CGLFont::MakeGlyphList(int code, unsigned& list, double extrusion) {
    glPushMatrix();
    list = kt::MakeOutlineCodeGlyph(code, Font(), extrusion);
    glPopMatrix();
    return list != 0 ? 1 : 0;
}

int CGLFont::BuildTextList(unsigned& list, const std::string& text) {
    list = kt::COutlineGlyphCache::ForCurrentContext().BuildTextList(text);
    return list != 0 ? 1 : 0;
}

void CGLFont::ClearGlyphs() { kt::COutlineGlyphCache::ForCurrentContext().Clear(); }

int CGLFont::GetGlyphCount() const { return kt::COutlineGlyphCache::ForCurrentContext().GetCount(); }

void CGLFont::Draw3DText(const std::string& text, double extrusion) {
    const QFont& font = Font();
    // Nothing in the loop moves between characters, so any advance comes from the lists; the push
    // and pop keep it from the caller.
    glPushMatrix();
    for (int code : kt::Cp936CharacterCodes(text)) {
        const unsigned list = kt::MakeOutlineCodeGlyph(code, font, extrusion);
        if (list == 0) break;
        glCallList(list);
        glDeleteLists(list, 1);
    }
    glPopMatrix();
}

void CGLFont::DrawBitmapText(double x, double y, const std::string& text) {
    if (text.empty()) return;
    // A copy, so the pixel size and strategy set here don't reach the outline glyphs.
    QFont font = Font();
    font.setPixelSize(kBitmapPixels);
    font.setStyleStrategy(QFont::NoAntialias);
    const QString shown = kt::FromCp936(text);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(shown), height = metrics.height();
    if (width <= 0 || height <= 0) return;
    // Rounds up to whole 32-bit words: 45 becomes 64, 64 stays 64.
    const int paddedWidth = (width + 31) / 32 * 32;
    QImage image(paddedWidth, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), shown);
    }
    const std::vector<unsigned char> bits = BitmapRows(image, paddedWidth);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glRasterPos2d(x, y);
    // The picture starts 2 pixels below the raster position, which then moves right by the padded
    // width plus 2, so 66 for a text 45 wide.
    glBitmap(paddedWidth, height, 0.0f, 2.0f, float(paddedWidth + 2), 0.0f, bits.data());
    glPopClientAttrib();
}
