#pragma once
// Outline glyphs of texts in the system's code page, kept once per GL share group: one display
// list per character code (a byte, or lead byte x 256 + trail byte of a double-byte character),
// made in WenQuanYi Micro Hei with the depth 0.2 the first time a text needs it. Glyph lists
// belong to the group; the cache of a group goes when one of its contexts is destroyed.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QFont;

namespace kt {

// The character codes of a CP936 text in order; a lead byte at the end stands alone.
std::vector<int> Cp936CharacterCodes(std::string_view text);
// The face of outline and bitmap texts (Chinese and Latin).
QFont OutlineTextFont();
// A new display list with the glyph of a character code (see CompileOutlineGlyph); 0 when no
// list can be had. Needs a current GL context.
unsigned MakeOutlineCodeGlyph(int code, const QFont& font, double extrusion);

class COutlineGlyphCache {
public:
    static constexpr double kExtrusion = 0.2;

    // The cache of the current context's share group (a cache for no context when none is current).
    static COutlineGlyphCache& ForCurrentContext();

    // The glyph list of a code, made at the first call; 0 when no list can be had.
    unsigned Glyph(int code);
    // A new display list that writes the text with the cached glyphs (an empty text gives an empty
    // list); 0 when no list can be had. The caller deletes it.
    unsigned BuildTextList(const std::string& text);
    // Deletes every glyph list; text lists built before draw nothing afterwards.
    void Clear();
    int GetCount() const { return static_cast<int>(m_lists.size()); }

private:
    std::map<int, unsigned> m_lists;
};

}  // namespace kt
