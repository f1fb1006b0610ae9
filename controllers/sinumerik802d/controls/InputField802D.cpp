/*
 * Moves a one-line field's cursor by one column, telling whether it moved, and places a scroll
 * bar's thumb.
 */
#include "controllers/sinumerik802d/controls/InputField802D.h"

#include <algorithm>

namespace sinumerik {

int InputField802D::CursorRight() {
    if (m_nState == kActive || m_strText.empty()) return 0;
    if (m_nCursor >= Length()) {
        m_nCursor = Length();
        return 0;
    }
    ++m_nCursor;
    Redraw();
    return 1;
}

int InputField802D::CursorLeft() {
    if (m_nState == kActive || m_strText.empty() || m_nCursor <= 0) return 0;
    // A cursor past the end is pulled back before the step: 9 in a text of three lands on 2.
    m_nCursor = std::min(m_nCursor, Length()) - 1;
    Redraw();
    return 1;
}

int ScrollThumbCentre(int minimum, int maximum, int position, int width, int height) {
    if (maximum == minimum) return width + 1;
    position = std::clamp(position, std::min(minimum, maximum), std::max(minimum, maximum));
    // The wide type keeps the product of travel and position from overflowing.
    return width + int((long long)(height - 2 * width - 2) * (position - minimum) / (maximum - minimum)) + 1;
}

}  // namespace sinumerik
