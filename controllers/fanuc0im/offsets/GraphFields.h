#pragma once
// The graphic parameter page's thirty fields: the drawing plane, range, scale, centre, end block
// and automatic erase as the controller shows them. Display only: the values are fixed texts.
#include <span>

namespace fanuc0im {

struct GraphField {
    const char* text;  // the fixed text, or empty for a label of the language file
    const char* key;   // the label's key in section "Fanuc0iGraphParam", or null
    int x, y, width;   // dialog units of the page (8 high)
    bool value;        // right-aligned value, else a left-aligned label
    bool plane;        // the drawing plane's value, an inverted box
};
std::span<const GraphField> GraphFields();

}  // namespace fanuc0im
