#pragma once
// The outline font of a GL context for the texts of device pictures: the 256 single-byte
// character lists in a fixed-pitch bold face, and double-byte texts from the outline glyphs of the
// share group (kt::COutlineGlyphCache, which the GL font of the machining side uses as well). Its
// lists belong to the context it was made in and go with it.
#include "lab/picture/EDeviceTextLists.h"

class CEDeviceOutlineFont : public CEDeviceTextLists {
public:
    // The font of the GL context current now, made at the first call in that context (its share
    // group) and dropped when the context is destroyed. Needs a current QOpenGLContext.
    static CEDeviceOutlineFont& ForCurrentContext();

    unsigned GetCharListBase() override;
    unsigned BuildTextList(const std::string& text) override;
    // Texts of single-byte characters only: one outline in the lab's face.
    bool TextTriangles(const std::string& text, std::vector<std::array<double, 2>>& corners, double flatEmPixels) override;

    // The number of glyphs of texts made so far in this share group.
    int GetGlyphCount() const;

private:
    unsigned m_charBase = 0;
};
