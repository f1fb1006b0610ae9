#pragma once
// Outline glyphs as OpenGL display lists, in place of the WGL outline fonts: a glyph is its filled
// outline in the plane z = 0, in units of the font's em, with the front facing +z (an extrusion
// adds the back at z = -extrusion and the sides), followed by a move of the pen by its advance, so
// that calling the lists of a text one after another writes the text.
class QFont;
class QString;

namespace kt {

// Compiles the glyphs of `text` (usually one character) into the display list `list`. Needs a
// current GL context and a QGuiApplication. Returns the advance in em units.
double CompileOutlineGlyph(unsigned list, const QFont& font, const QString& text, double extrusion);
// The same drawing issued at once: into the display list being compiled, or drawn. A whole text
// this way is three primitives (front, back, sides) instead of a list call and a move a glyph.
double EmitOutlineGlyph(const QFont& font, const QString& text, double extrusion);

}  // namespace kt
