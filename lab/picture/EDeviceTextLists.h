#pragma once
// The character lists that the texts of device pictures call, in the GL context current while a
// picture is compiled. The lab view gives its own; a picture compiled on its first draw uses the
// outline font of its context (CEDeviceOutlineFont).
#include <array>
#include <string>
#include <vector>

class CEDeviceTextLists {
public:
    // Texts are flattened as at these many pixels to the em, and a level is drawn while the text
    // shows no larger than that: its curves then stray as little from the glyph as those of the
    // finest level at the lab's working zoom, and small texts cost few triangles.
    static constexpr int kDetailLevels = 4;
    static constexpr double kDetailEmPixels[kDetailLevels] = {64.0, 16.0, 6.0, 2.5};
    // The level for an em of this many pixels on the screen.
    static int DetailLevel(double emPixels) {
        int level = 0;
        while (level + 1 < kDetailLevels && emPixels <= kDetailEmPixels[level + 1]) ++level;
        return level;
    }

    virtual ~CEDeviceTextLists() = default;

    // The list of character code 0 of the 256 single-byte character lists: code c is list base + c.
    // Each list draws its glyph one unit high to the em and moves on by its advance.
    virtual unsigned GetCharListBase() = 0;
    // A new display list that writes the text (CP936, holding double-byte characters) in the same
    // units; 0 when none can be had. The caller deletes it.
    virtual unsigned BuildTextList(const std::string& text) = 0;
    // The same drawing as plain triangles (three corners each, z = 0) appended to `corners`, for
    // texts that can be given so, with curves flattened as at flatEmPixels to the em; false for
    // texts that need their list.
    virtual bool TextTriangles(const std::string& text, std::vector<std::array<double, 2>>& corners, double flatEmPixels) {
        return false;
    }
};
