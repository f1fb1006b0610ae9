#pragma once
// The outline font of a GL context for the texts of device pictures: the 256 single-byte
// character lists in a fixed-pitch bold face, and double-byte texts from glyphs of a Chinese face
// kept once per character. Its lists belong to the context it was made in and go with it.
#include "lab/picture/EDeviceTextLists.h"

#include <map>

class CEDeviceOutlineFont : public CEDeviceTextLists {
public:
    // The font of the GL context current now, made at the first call in that context (its share
    // group) and dropped when the context is destroyed. Needs a current QOpenGLContext.
    static CEDeviceOutlineFont& ForCurrentContext();

    unsigned GetCharListBase() override;
    unsigned BuildTextList(const std::string& text) override;

    // The number of double-byte glyphs made so far.
    int GetGlyphCount() const { return static_cast<int>(m_glyphs.size()); }

private:
    unsigned Glyph(int code, const std::string& bytes);

    unsigned m_charBase = 0;
    std::map<int, unsigned> m_glyphs;  // glyph list by character code (lead byte x 256 + trail byte)
};
