/*
 * Gives two stores of program text the same line and column access. One class forwards to a buffer
 * it refers to but does not own, and adds range checks and the handling of a final "%". The other
 * holds its text in one string: LineStart turns a line into an offset, the column is added to it,
 * and LineOf turns a match back into a line. An edit that changes the string ends by putting the
 * final "%" back on its own line, so callers can count on that layout afterwards.
 */
#include "controllers/fanuc0im/program/ProgramTexts.h"

#include "nc/FanucCodeClass.h"
#include "nc/LumoCFLBuffer_M.h"

#include <algorithm>
#include <vector>

namespace fanuc0im {

// ---- the EDIT program buffer ---------------------------------------------------------------------

bool CBufferText::Empty() const { return m_buffer.GetLength() == 0; }

int CBufferText::LineCount() const { return m_buffer.GetLength() == 0 ? 0 : m_buffer.GetLineCount(); }

bool CBufferText::GetLine(int n, std::string& out) const {
    if (n < 0 || n >= LineCount()) return false;
    return m_buffer.GetLine(out, n) != 0;
}

// Looks at the very last character only: a line feed behind the "%" makes this false.
bool CBufferText::EndsWithPercent() const {
    const int length = m_buffer.GetLength();
    return length > 0 && m_buffer.GetText()[length - 1] == '%';
}

void CBufferText::InsertText(int line, int column, const std::string& text) {
    // In front of a lone final "%" the buffer puts the line feed itself; a typed block end there
    // would leave an empty line.
    std::string rest;
    const char* start = nullptr;
    if (!text.empty() && text.back() == '\n' && m_buffer.GetLinePointer(line, start) && start) {
        const int offset = int(start - m_buffer.GetText()) + column;
        if (offset == m_buffer.GetLength() - 1 && EndsWithPercent() && (offset == 0 || m_buffer.GetText()[offset - 1] == '\n')) {
            m_buffer.InsertText(line, column, std::string_view(text).substr(0, text.size() - 1));
            return;
        }
    }
    m_buffer.InsertText(line, column, text);
}

// The same position is named on each pass, because the text behind a deleted character moves up
// into its place. The first refusal ends the loop, so a count that is too large does no harm.
void CBufferText::DeleteChars(int line, int column, int count) {
    for (int i = 0; i < count; ++i)
        if (!m_buffer.DeleteChar(line, column)) break;
}

int CBufferText::DeleteBlockByNumber(int n) { return m_buffer.DeleteBlockByNumber(n); }

void CBufferText::SetWholeText(const std::string& text) { m_buffer.SetText(text); }

int CBufferText::FindBackward(int line, int column, const std::string& pattern) const {
    return m_buffer.FindBackward(line, column, pattern);
}

int CBufferText::FindForward(int line, int column, const std::string& pattern) const {
    return m_buffer.FindForward(line, column, pattern);
}

// ---- the MDI program -----------------------------------------------------------------------------

int CMdiText::LineCount() const { return m_text.empty() ? 0 : 1 + int(std::count(m_text.begin(), m_text.end(), '\n')); }

int CMdiText::LineStart(int line) const {
    if (line < 0) return -1;
    size_t at = 0;
    for (int n = 0; n < line; ++n) {
        at = m_text.find('\n', at);
        if (at == std::string::npos) return -1;
        ++at;
    }
    return int(at);
}

// Counts the line feeds in front of the offset, so a line feed itself belongs to the line it ends.
// The offset is capped at the text's size to keep the iterator in range.
int CMdiText::LineOf(size_t offset) const { return int(std::count(m_text.begin(), m_text.begin() + std::min(offset, m_text.size()), '\n')); }

bool CMdiText::GetLine(int n, std::string& out) const {
    const int start = LineStart(n);
    if (start < 0 || m_text.empty()) return false;
    const size_t end = m_text.find('\n', size_t(start));
    out = m_text.substr(size_t(start), end == std::string::npos ? std::string::npos : end - size_t(start));
    return true;
}

// "G0%" becomes "G0\n%", while a text of "%" alone stays as it is. The line feed may go one past
// kLimit: a text of 5119 characters can still grow to 5120 here, but not further.
void CMdiText::KeepPercentOnItsOwnLine() {
    if (m_text.size() >= 2 && m_text.back() == '%' && m_text[m_text.size() - 2] != '\n' && int(m_text.size()) < kLimit + 1)
        m_text.insert(m_text.size() - 1, 1, '\n');
}

void CMdiText::InsertText(int line, int column, const std::string& text) {
    const int start = LineStart(line);
    if (start < 0 || column < 0) return;
    size_t at = size_t(start) + size_t(column);
    for (char c : text) {
        // What fits is kept and the rest is dropped: with 5117 characters stored, "G01" leaves
        // "G0" behind. A position past the end of the text inserts nothing.
        if (at > m_text.size() || int(m_text.size()) >= kLimit) break;
        m_text.insert(at++, 1, c);
    }
    KeepPercentOnItsOwnLine();
}

void CMdiText::DeleteChars(int line, int column, int count) {
    const int start = LineStart(line);
    if (start < 0 || column < 0) return;
    const size_t at = size_t(start) + size_t(column);
    if (at >= m_text.size()) return;
    // A negative count becomes 0 before the cast, since it would otherwise turn into a huge
    // unsigned number. The range may run over a line feed, which joins the next line on.
    m_text.erase(at, std::min(size_t(std::max(count, 0)), m_text.size() - at));
    KeepPercentOnItsOwnLine();
}

int CMdiText::DeleteBlockByNumber(int n) {
    if (n < 1) return -1;
    std::string line;
    for (int i = 0; GetLine(i, line); ++i) {
        if (CLumoCFLBuffer_M::GetSequenceNumber(line) != n) continue;
        const int start = LineStart(i);
        const size_t end = m_text.find('\n', size_t(start));
        m_text.erase(size_t(start), end == std::string::npos ? std::string::npos : end - size_t(start) + 1);
        KeepPercentOnItsOwnLine();
        return i;
    }
    return -1;
}

// The text is cut to the limit first, so the line feed for the "%" is judged on the shortened
// text.
void CMdiText::SetWholeText(const std::string& text) {
    m_text = text.substr(0, size_t(kLimit));
    KeepPercentOnItsOwnLine();
}

int CMdiText::FindBackward(int line, int column, const std::string& pattern) const {
    const int start = LineStart(line);
    if (start < 0 || column < 0 || pattern.empty()) return -1;
    const size_t cursor = size_t(start) + size_t(column);
    // A match may start right at the cursor and reach beyond it; only its start has to be at or
    // before the cursor.
    size_t at = m_text.rfind(pattern, cursor);
    return at == std::string::npos ? -1 : LineOf(at);
}

int CMdiText::FindForward(int line, int column, const std::string& pattern) const {
    const int start = LineStart(line);
    if (start < 0 || column < 0 || pattern.empty()) return -1;
    // A start beyond the text is allowed: find then reports no match and the result is -1.
    const size_t at = m_text.find(pattern, size_t(start) + size_t(column));
    return at == std::string::npos ? -1 : LineOf(at);
}

}  // namespace fanuc0im
