/*
 * Edits the text byte by byte at the cursor and asks for a redraw after a change. The owner may
 * leave the cursor outside the text, so each edit checks it against the length first.
 */
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"

namespace sinumerik {

void SinumerikInputLine::Activate() {
    m_nActive = 1;
    Redraw();
}

void SinumerikInputLine::Deactivate() {
    m_nCursor = 0;
    m_nActive = 0;
    m_bReplaceOnType = true;
    Redraw();
}

void SinumerikInputLine::SetText(std::string_view text) {
    // Clear comes first, so nothing of the old value's editing state is kept.
    Clear();
    m_strText.assign(text);
    m_bReplaceOnType = true;
}

void SinumerikInputLine::InsertChar(char c) {
    if (m_bReplaceOnType) {
        m_bReplaceOnType = false;
        Clear();
    }
    if (m_nCursor < 0) m_nCursor = 0;
    // Inserting past the end would make the string throw.
    if (Length() < m_nCursor) return;
    m_strText.insert(size_t(m_nCursor), 1, c);
    ++m_nCursor;
    Redraw();
}

void SinumerikInputLine::DeleteChar() {
    m_bReplaceOnType = false;
    const int n = Length();
    if (n == 0 || m_nCursor <= 0) return;
    if (n < m_nCursor) {
        m_nCursor = n;
    } else {
        --m_nCursor;
        m_strText.erase(size_t(m_nCursor), 1);
    }
    Redraw();
}

void SinumerikInputLine::CursorRight() {
    m_bReplaceOnType = false;
    const int n = Length();
    // At the end nothing moves, but the next character now inserts.
    if (n == 0 || m_nCursor == n) return;
    if (m_nCursor > n) m_nCursor = n;
    else if (m_nCursor < 0) m_nCursor = 0;
    else ++m_nCursor;
    Redraw();
}

void SinumerikInputLine::CursorLeft() {
    m_bReplaceOnType = false;
    if (Length() == 0 || m_nCursor <= 0) return;
    --m_nCursor;
    Redraw();
}

void SinumerikInputLine::Layout(int charWidth, int lineHeight, int windowWidth, int windowHeight) {
    // Only an all-zero rectangle is filled in; one already set survives later paints.
    if (m_rcClient == Rect{}) m_rcClient = {0, 0, windowWidth, windowHeight};
    SetMetrics(charWidth, lineHeight);
}

}  // namespace sinumerik
