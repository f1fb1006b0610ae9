/*
 * Edits a small NC program held as one string, with a cursor kept as a line index and a word
 * index. The key handlers find the word under the cursor with WordRange, change the text through
 * InsertTextAt, DeleteCharAt or DeleteLine, and then mend the cursor. m_lineCount is a cached
 * count, so Recount has to follow a text change before cursor code reads it. A word index equal to
 * the line's word count stands for the end of the block, after its last word.
 */
#include "controllers/fanuc0i/core/Fanuc0iMdiProgram.h"

#include "nc/FanucCodeClass.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// Both callbacks are asked anew at each edit, so a changed setting acts at once. An empty callback
// counts as no key-in or no numbering.
CFanuc0iMdiProgram::CFanuc0iMdiProgram(std::function<std::string()> keyIn, std::function<bool()> sequenceNumbers)
    : m_keyIn(std::move(keyIn)), m_sequenceNumbers(std::move(sequenceNumbers)) {}

int CFanuc0iMdiProgram::WordCount(const std::string& line) { return FanucCodeClass::CountTokens(line); }

int CFanuc0iMdiProgram::WordRange(const std::string& line, int n, int& first, int& last) {
    return FanucCodeClass::GetTokenRange(line, n, first, last);
}

void CFanuc0iMdiProgram::Reset() {
    m_cursorLine = m_cursorWord = m_topLine = 0;
    m_text = kFresh;
    Recount();
}

int CFanuc0iMdiProgram::CountLines() const { return 1 + int(std::count(m_text.begin(), m_text.end(), '\n')); }

size_t CFanuc0iMdiProgram::LineStart(int line) const {
    if (line < 0) return std::string::npos;
    size_t pos = 0;
    for (int i = 0; i < line; ++i) {
        pos = m_text.find('\n', pos);
        if (pos == std::string::npos) return pos;
        ++pos;
    }
    return pos;
}

bool CFanuc0iMdiProgram::GetLine(int n, std::string& out) const {
    const size_t start = LineStart(n);
    if (start == std::string::npos) return false;
    const size_t end = m_text.find('\n', start);
    out = m_text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

void CFanuc0iMdiProgram::KeepPercentRule() {
    // Puts back the break before a closing '%', so deleting that break has no lasting effect. A
    // text of just "%" is left alone.
    if (m_text.size() >= 2 && m_text.back() == '%' && m_text[m_text.size() - 2] != '\n')
        m_text.insert(m_text.size() - 1, 1, '\n');
}

bool CFanuc0iMdiProgram::InsertChar(size_t pos, char ch) {
    if (pos > m_text.size()) return false;
    if (pos < m_text.size() && m_text.size() >= kMaxChars) return false;
    m_text.insert(pos, 1, ch);
    KeepPercentRule();
    return true;
}

bool CFanuc0iMdiProgram::DeleteChar(size_t pos) {
    if (pos >= m_text.size()) return false;
    m_text.erase(pos, 1);
    KeepPercentRule();
    return true;
}

// col is not checked against the line's length: a col equal to the length removes the break and
// joins the next line, which the end-of-block deletion relies on.
bool CFanuc0iMdiProgram::DeleteCharAt(int line, int col) {
    const size_t start = LineStart(line);
    if (start == std::string::npos) return false;
    const bool ok = DeleteChar(start + size_t(std::max(0, col)));
    Recount();
    return ok;
}

// The break goes with the line. A last line has none of its own, so the break before it stays and
// an empty last line remains.
void CFanuc0iMdiProgram::DeleteLine(int n) {
    const size_t start = LineStart(n);
    if (start == std::string::npos) return;
    const size_t end = m_text.find('\n', start);
    m_text.erase(start, end == std::string::npos ? std::string::npos : end - start + 1);
    Recount();
}

// The extra character in the size test leaves room for a break that KeepPercentRule may add.
bool CFanuc0iMdiProgram::InsertTextAt(int line, int col, const std::string& text) {
    const size_t start = LineStart(line);
    if (start == std::string::npos) return false;
    // The whole key-in or none of it: a half-inserted word would be a different program.
    if (m_text.size() + text.size() + 1 > kMaxChars) return false;
    const std::string before = m_text;
    size_t pos = start + size_t(std::max(0, col));
    // Inserting "G0" before a lone '%' at position 6 first gives "G%", which the percent rule
    // makes "G\n%". The new break falls behind the inserted character, so the '0' still goes in at
    // 7 and the line reads "G0".
    for (char c : text) {
        if (!InsertChar(pos++, c)) {
            m_text = before;
            Recount();
            return false;
        }
    }
    KeepPercentRule();
    Recount();
    return true;
}

// Returns the index of the deleted line so that the caller can mend the cursor, which is not moved
// here. Lines failing the bracket check are skipped, blanks and case are ignored, and the first
// matching block goes.
int CFanuc0iMdiProgram::DeleteBlockByNumber(int number) {
    std::string line;
    for (int n = 0; GetLine(n, line); ++n) {
        std::string copy = line, err;
        int pos = 0;
        if (!FanucCodeClass::CheckBrackets(copy, err, pos)) continue;
        const std::string upper = [&] {
            std::string u;
            for (char c : copy)
                if (c != ' ') u += char(std::toupper(static_cast<unsigned char>(c)));
            return u;
        }();
        if (upper.size() < 2 || upper[0] != 'N') continue;
        if (kt::AtoI(std::string_view(upper).substr(1)) == number) {
            DeleteLine(n);
            return n;
        }
    }
    return -1;
}

void CFanuc0iMdiProgram::SetCursorLine(int line) {
    m_cursorLine = line <= 0 || line >= m_lineCount ? 0 : line;
    m_cursorWord = 0;
    FollowCursor();
}

void CFanuc0iMdiProgram::FollowCursor() {
    if (m_cursorLine < m_topLine) m_topLine = m_cursorLine;
    if (m_cursorLine - m_topLine >= m_visibleLines) m_topLine = m_cursorLine - m_visibleLines + 1;
}

void CFanuc0iMdiProgram::PageUp() {
    if (m_topLine == 0) return;
    m_cursorWord = 0;
    m_topLine = m_cursorLine = m_topLine < m_visibleLines ? 0 : m_topLine - m_visibleLines;
}

void CFanuc0iMdiProgram::PageDown() {
    const int b = m_topLine + m_visibleLines;
    if (b < m_lineCount) {
        m_topLine = m_cursorLine = b;
        m_cursorWord = 0;
    } else if (m_lineCount == b + 1 && EndsWithPercent()) {
        m_topLine = m_cursorLine = b - 1;
    }
}

void CFanuc0iMdiProgram::CursorLeft() {
    if (m_text.empty()) return;
    std::string line;
    GetLine(m_cursorLine, line);
    // Lands on the end of the previous block, not on its last word, mirroring the stop CursorRight
    // makes there.
    auto toPreviousEnd = [&] {
        if (m_cursorLine == 0) return;
        --m_cursorLine;
        std::string prev;
        GetLine(m_cursorLine, prev);
        m_cursorWord = WordCount(prev);
        FollowCursor();
    };
    if (m_cursorWord == 0) toPreviousEnd();
    else if (!line.empty()) --m_cursorWord;
    else toPreviousEnd();
}

void CFanuc0iMdiProgram::CursorRight() {
    if (m_text.empty()) return;
    std::string line;
    GetLine(m_cursorLine, line);
    const int w = WordCount(line);
    if (m_cursorWord < w) {
        const bool last = m_cursorLine == m_lineCount - 1;
        const bool beforePercent = m_cursorLine == m_lineCount - 2 && EndsWithPercent();
        // The end of the block is a cursor stop except on the last line and on the one before a
        // closing '%'. There the cursor halts on the last word, so nothing can be inserted behind
        // the '%' line's break.
        if (m_cursorWord + 1 < w || !(last || beforePercent)) ++m_cursorWord;
    } else if (m_cursorLine < m_lineCount - 2) {
        ++m_cursorLine;
        m_cursorWord = 0;
        FollowCursor();
    }
}

void CFanuc0iMdiProgram::CursorUp() {
    if (m_cursorLine == 0 || m_text.empty()) return;
    std::string line;
    GetLine(m_cursorLine, line);
    const bool atEnd = m_cursorWord >= WordCount(line);
    --m_cursorLine;
    GetLine(m_cursorLine, line);
    const int w = WordCount(line);
    if (atEnd || m_cursorWord > w) m_cursorWord = w;
    FollowCursor();
}

void CFanuc0iMdiProgram::CursorDown() {
    if (m_text.empty() || m_cursorLine >= m_lineCount - 1) return;
    if (m_cursorLine == m_lineCount - 2 && EndsWithPercent()) return;
    std::string line;
    GetLine(m_cursorLine, line);
    const bool atEnd = m_cursorWord >= WordCount(line);
    ++m_cursorLine;
    GetLine(m_cursorLine, line);
    const int w = WordCount(line);
    // A cursor at the end of a block stays at the end of the next one, or on the last word before
    // '%', where CursorRight stops too.
    if (atEnd) m_cursorWord = m_cursorLine == m_lineCount - 2 && EndsWithPercent() ? std::max(0, w - 1) : w;
    else if (m_cursorWord > w) m_cursorWord = w;
    FollowCursor();
}

namespace {

bool OpensKeyIn(char c) {
    return (c >= 'A' && c <= 'Z') || std::string_view("()[]{};/,").find(c) != std::string_view::npos;
}

// Leading "N<digits>": the number, or -1.
int SequenceNumberOf(const std::string& line) {
    if (line.empty() || line[0] != 'N') return -1;
    return kt::AtoI(std::string_view(line).substr(1));
}

}  // namespace

bool CFanuc0iMdiProgram::InsertKeyIn() {
    std::string k = m_keyIn ? m_keyIn() : std::string();
    // An ignored key-in returns true because false is reserved for text that does not fit.
    if (k.empty() || (k.size() == 1 && k[0] != ';') || !OpensKeyIn(k[0])) return true;
    int e = 0;
    for (char& c : k)
        if (c == ';') c = '\n', ++e;
    const size_t lastBreak = k.rfind('\n');
    int w = WordCount(lastBreak == std::string::npos ? k : k.substr(lastBreak + 1));
    const bool numbers = m_sequenceNumbers && m_sequenceNumbers();
    if (m_text.empty()) {
        if (numbers) k += "N010";
        if (k.size() > kMaxChars) return false;
        m_text = k;
        Recount();
        m_cursorWord = std::max(0, w - 1);
        m_cursorLine = e;
    } else {
        std::string line;
        if (!GetLine(m_cursorLine, line)) return true;
        const int o = SequenceNumberOf(line);
        int c = WordCount(line);
        int first = 0, last = 0;
        const int r = WordRange(line, m_cursorWord, first, last);
        // At the end of a block the insertion point last + 1 lies behind the break, so the key-in
        // starts a new line: the cursor goes one line further and the old word count no longer
        // matters.
        if (r == 1 && first == int(line.size())) ++e, c = 0;
        if (k.back() == '\n' && !(SequenceNumberOf(k) > 0)) {
            const int next = o > 0 ? (o / 10 + 1) * 10 : (m_cursorLine + 1) * 10;
            char number[16];
            std::snprintf(number, sizeof number, next < 1000 ? "%03d" : "%04d", next);
            if (numbers) k += std::string("N") + number;
            w = 0;
        }
        bool ok = true;
        if (r == 0) return true;
        if (r == 1) {
            const bool percentLine = line == "%";
            // Text goes behind the word under the cursor, but before a '%' that stands alone,
            // which has to stay last.
            ok = InsertTextAt(m_cursorLine, percentLine ? first : last + 1, k);
        } else {
            ok = InsertTextAt(m_cursorLine, last, k);
        }
        if (!ok) return false;
        m_cursorLine += e;
        if (m_cursorLine > 0) m_cursorWord = w;
        else m_cursorWord = c > 0 ? m_cursorWord + w : w;
        m_cursorWord = std::max(0, m_cursorWord);
    }
    FollowCursor();
    std::string line;
    // The inserted text can merge with its neighbours into fewer words than were added up, so the
    // index is limited to the real count.
    if (GetLine(m_cursorLine, line)) m_cursorWord = std::min(m_cursorWord, WordCount(line));
    return true;
}

bool CFanuc0iMdiProgram::AlterKeyIn() {
    if (m_text.empty() || (m_cursorLine == 0 && m_cursorWord == 0)) return true;
    std::string line;
    if (!GetLine(m_cursorLine, line)) return true;
    int first = 0, last = 0;
    if (WordRange(line, m_cursorWord, first, last) == 0) return true;
    std::string k = m_keyIn ? m_keyIn() : std::string();
    if (k.empty()) return true;
    std::replace(k.begin(), k.end(), ';', '\n');
    const std::string before = m_text;
    // Each deletion moves the rest of the word left, so the column stays at first.
    for (int i = first; i <= last; ++i) DeleteCharAt(m_cursorLine, first);
    if (!InsertTextAt(m_cursorLine, first, k)) {
        m_text = before;
        Recount();
        return false;
    }
    return true;
}

// A key-in of 'N' and a number deletes that block wherever the cursor is; without such a key-in
// the word, break or empty line at the cursor goes.
void CFanuc0iMdiProgram::DeleteAtCursor() {
    if (m_text.empty()) return;
    const std::string k = m_keyIn ? m_keyIn() : std::string();
    if (k.size() >= 2 && k[0] == 'N') {
        const int n = kt::AtoI(std::string_view(k).substr(1));
        if (n <= 0) return;
        const int at = DeleteBlockByNumber(n);
        if (at == -1) return;
        if (at == m_cursorLine) {
            m_cursorWord = 0;
            if (m_cursorLine >= m_lineCount || (m_cursorLine == m_lineCount - 1 && EndsWithPercent()))
                m_cursorLine = std::max(0, m_cursorLine - 1);
        }
        return;
    }
    if (m_cursorLine == 0 && m_cursorWord == 0) return;
    std::string line;
    if (!GetLine(m_cursorLine, line)) return;
    int first = 0, last = 0;
    const int r = WordRange(line, m_cursorWord, first, last);
    const bool atEnd = r == 1 && first == int(line.size());
    if (atEnd && m_cursorLine >= m_lineCount - 2) return;
    if (r == 1) {
        for (int i = first; i <= last; ++i) DeleteCharAt(m_cursorLine, first);
    } else if (r == 2) {
        DeleteCharAt(m_cursorLine, first);
        if (m_lineCount == m_cursorLine + 1 && EndsWithPercent()) m_cursorLine = std::max(0, m_cursorLine - 1);
    }
    // Keeps the cursor off the last line, normally the '%', after the text has shrunk.
    if (m_cursorLine >= m_lineCount - 1 && m_lineCount > 1) m_cursorLine = m_lineCount - 2, m_cursorWord = 0;
}
