/*
 * Finds whole characters by walking from the start of the line. A second byte can have the value
 * of a lead byte, so looking at one byte alone cannot tell where a character begins.
 */
#include "controllers/sinumerik802s/controls/Cp936Columns.h"

#include "platform/Codepage.h"

#include <algorithm>

namespace sinumerik {

int CharLength(std::string_view line, int column) {
    // A lead byte in the last column has no partner and counts as one.
    if (column < 0 || size_t(column) + 1 >= line.size()) return 1;
    return kt::IsCp936LeadByte(static_cast<unsigned char>(line[size_t(column)])) ? 2 : 1;
}

int CharStart(std::string_view line, int column) {
    if (column <= 0 || size_t(column) >= line.size()) return column;
    int i = 0;
    while (i < column) {
        int n = CharLength(line, i);
        // With a double-byte character at columns 1 and 2, column 2 gives 1.
        if (i + n > column) return i;
        i += n;
    }
    return column;
}

int PreviousCharStart(std::string_view line, int column) {
    if (column <= 0) return 0;
    if (size_t(column) > line.size()) return column - 1;
    int i = 0, previous = 0;
    while (i < column) {
        previous = i;
        i += CharLength(line, i);
    }
    return previous;
}

std::string Slice(std::string_view line, int from, int to) {
    const int size = int(line.size());
    from = std::clamp(from, 0, size);
    to = std::clamp(to, from, size);
    std::string out;
    out.reserve(size_t(to - from));
    int i = 0;
    while (i < to) {
        int n = CharLength(line, i);
        // The part of this character inside the range; half of a double-byte one becomes one
        // blank.
        int a = std::max(i, from), b = std::min(i + n, to);
        if (a < b) {
            if (a == i && b == i + n) out.append(line.substr(size_t(i), size_t(n)));
            else out.append(size_t(b - a), ' ');
        }
        i += n;
    }
    return out;
}

}  // namespace sinumerik
