#pragma once
// Texts of the system's code page (CP936: single bytes and double-byte characters) as OpenGL
// geometry: outline glyphs in WenQuanYi Micro Hei, one unit to the em, cached per character in
// the share group of the current context (kt::COutlineGlyphCache) and joined into one list per
// text; and outline or bitmap text drawn at once. Every operation needs a current GL context.
#include <memory>
#include <string>

class QFont;

class CGLFont {
public:
    CGLFont();
    virtual ~CGLFont();
    CGLFont(const CGLFont&) = delete;
    CGLFont& operator=(const CGLFont&) = delete;

    // One outline glyph of a character code (a byte, or lead byte x 256 + trail byte) with the
    // given depth into a new list: 1, or 0 when no list can be had.
    int MakeGlyphList(int code, unsigned& list, double extrusion);
    // The text as one new list of calls of the cached glyphs (depth 0.2; made for the codes not yet
    // cached): 1, or 0 when no list can be had. The caller deletes the list.
    int BuildTextList(unsigned& list, const std::string& text);
    // Deletes every cached glyph of the current share group.
    void ClearGlyphs();
    // The number of cached glyphs of the current share group.
    int GetGlyphCount() const;
    // Draws the text's outline glyphs with the given depth at once, caching nothing.
    void Draw3DText(const std::string& text, double extrusion);
    // Draws the text in pixels (16 to the line) at the raster position (x, y) in the current
    // colour, with glBitmap.
    void DrawBitmapText(double x, double y, const std::string& text);

private:
    const QFont& Font();

    std::unique_ptr<QFont> m_font;
};
