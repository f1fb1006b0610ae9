#pragma once
// The character lists that the texts of device pictures call, in the GL context current while a
// picture is compiled. The lab view gives its own; a picture compiled on its first draw uses the
// outline font of its context (CEDeviceOutlineFont).
#include <array>
#include <string>
#include <vector>

class CEDeviceTextLists {
public:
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
