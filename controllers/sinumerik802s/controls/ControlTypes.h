#pragma once
// Small value types the SINUMERIK screen controls share between their logic and their painting:
// colours in the system's 0x00BBGGRR form and rectangles with exclusive right and bottom edges,
// as the controls' drawing rules give them.
#include <cstdint>

namespace sinumerik {

using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
    return Colour(r & 0xFF) | Colour(g & 0xFF) << 8 | Colour(b & 0xFF) << 16;
}

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Rect&) const = default;
};

// The text colour of labels and of the current input line, steel blue.
constexpr Colour kSteelBlue = Rgb(48, 100, 150);

// Where the caret stands among the shown characters and which characters are shown.
struct ShownRange {
    int from = 0;  // first byte of the text that is shown
    int to = 0;    // one past the last
    bool operator==(const ShownRange&) const = default;
};

// The part of a text of `length` bytes that a field of `visibleColumns` columns shows with the
// cursor at `cursor`: while the cursor stands within the columns, the first columns of the text;
// once it passes the right edge, the columns that end at the cursor.
constexpr ShownRange ShownPart(int length, int cursor, int visibleColumns) {
    if (visibleColumns < 0) visibleColumns = 0;
    if (cursor < 0) cursor = 0;
    if (cursor >= visibleColumns) {
        int end = cursor < length ? cursor : length;
        int from = end - visibleColumns;
        return {from > 0 ? from : 0, end};
    }
    return {0, length > visibleColumns ? visibleColumns : length};
}

}  // namespace sinumerik
