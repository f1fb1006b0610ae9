/*
 * Keeps the whole text in one string and turns a line and column into an offset by walking the
 * line feeds from the start. Insertion, deletion and splitting all go through that offset and
 * answer 0 when it falls outside the text. They neither move the cursor nor call Redraw, so that
 * is left to the caller; Reset and SetCursorLine do redraw.
 */
#include "controllers/sinumerik802d/controls/MdaText.h"

#include <algorithm>

namespace sinumerik {

int MdaText::CountLines() const {
    if (m_text.empty()) return 0;
    return int(std::count(m_text.begin(), m_text.end(), '\n')) + 1;
}

long long MdaText::Position(int line, int column) const {
    if (line < 0) return -1;
    size_t start = 0;
    for (int n = 0; n < line; ++n) {
        const size_t feed = m_text.find('\n', start);
        if (feed == std::string::npos) return -1;
        start = feed + 1;
    }
    return (long long)start + column;
}

bool MdaText::GetLine(int line, std::string& out) const {
    out.clear();
    const long long start = Position(line, 0);
    if (start < 0 || size_t(start) > m_text.size() || (line > 0 && m_text.empty())) return false;
    const size_t feed = m_text.find('\n', size_t(start));
    out.assign(m_text, size_t(start), (feed == std::string::npos ? m_text.size() : feed) - size_t(start));
    return true;
}

int MdaText::InsertAtLineCol(int line, int column, char c) {
    const long long at = Position(line, column);
    // An offset equal to the text's size is accepted, which appends; deletion refuses it, as no
    // character stands there.
    if (at < 0 || size_t(at) > m_text.size() || int(m_text.size()) >= kMaxChars) return 0;
    m_text.insert(size_t(at), 1, c);
    return 1;
}

int MdaText::DeleteAtLineCol(int line, int column) {
    // Column -1 of line 0 would be before the text.
    if (column < -1) return 0;
    const long long at = Position(line, column);
    if (at < 0 || size_t(at) >= m_text.size()) return 0;
    m_text.erase(size_t(at), 1);
    m_lineCount = std::max(1, CountLines());
    return 1;
}

int MdaText::SplitLine(int line, int column) {
    if (column < 0 || !InsertAtLineCol(line, column, '\n')) return 0;
    m_lineCount += 1;
    return 1;
}

void MdaText::Reset(bool keepText) {
    m_cursorLine = m_cursorColumn = m_firstVisible = 0;
    m_lineCount = 1;
    if (!keepText) m_text.clear();
    Redraw();
}

void MdaText::SetCursorLine(int n) {
    if (n <= 0 || n >= m_lineCount) {
        // Line 0 also for n at the line count: there is no such line.
        m_cursorLine = m_cursorColumn = m_firstVisible = 0;
        Redraw();
        return;
    }
    if (n == m_cursorLine) return;
    if (n < m_firstVisible - (m_visibleLines - 1) || n > m_firstVisible + (m_visibleLines - 1)) {
        m_firstVisible = n;
    } else if (m_cursorLine - m_firstVisible >= m_visibleLines && m_firstVisible + m_visibleLines < m_lineCount - 1) {
        m_firstVisible += m_visibleLines;
    }
    m_cursorLine = n;
    m_cursorColumn = 0;
    Redraw();
}

}  // namespace sinumerik
