/*
 * Holds a part program as one byte string and finds its lines through a table of start offsets.
 * Edits turn a line and column into an offset with LineStart, change the string and mark the table
 * stale; IndexLines then rebuilds the table, and its caller stores the line count. While the table
 * is stale, LineStart counts line feeds instead, so several edits can follow one another before a
 * rebuild. Loading filters the file's text and keeps a copy of the result, against which later
 * changes are told. The parsers and searches work on the same string and change nothing in it.
 */
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"

#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "platform/Paths.h"
#include "state/ProgramLink.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

CLumoCFLBuffer_HNC21 g_HncEditBuffer;
CLumoCFLBuffer_HNC21 g_HncRunBuffer;

namespace {

// The result is a view into the argument, so it is valid only as long as the string behind it.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// No digit gives 0, so a bare "N" or "%" parses as number 0 and not as -1.
int DigitsAfter(std::string_view s) {
    long long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // Clamping at each digit keeps the product within long long however long the digit run is;
        // larger numbers stay at 2147483647.
        n = std::min<long long>(n * 10 + (c - '0'), 0x7fffffff);
    }
    return int(n);
}

}  // namespace

// The line count stays 0 until a text is set, cleared or edited, so CopyLine refuses every line of
// a new buffer. LineStart(0) already gives 0, which lets a first insert work.
CLumoCFLBuffer_HNC21::CLumoCFLBuffer_HNC21() : m_lineTable(size_t(kInitialLineTable), -1) {}

int CLumoCFLBuffer_HNC21::Clear() {
    m_text.clear();
    // The copy of the file's text is left alone, so clearing a loaded program counts as a change
    // to it.
    TextChanged();
    m_lastIndex = 0;
    m_lineCount = 1;
    return 1;
}

// Entry 0 is always 0 and each line feed adds the offset after it: "A\nB\n" gives 0, 2, 4 and
// returns 3, the last line being empty.
int CLumoCFLBuffer_HNC21::IndexLines() {
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t index = 0;
    m_lineTable[0] = 0;
    for (const char* p = m_text.data(); (p = static_cast<const char*>(std::memchr(p, '\n', m_text.data() + m_text.size() - p)));) {
        ++p;
        // Growing one entry early keeps at least one -1 behind the last line, so looking up the
        // line after it gives "no line".
        if (++index >= m_lineTable.size() - 1) m_lineTable.resize(m_lineTable.size() * 2, -1);
        m_lineTable[index] = int(p - m_text.data());
    }
    // Entries left from a longer text must go, or lines that no longer exist would still be found.
    std::fill(m_lineTable.begin() + std::ptrdiff_t(index + 1), m_lineTable.end(), -1);
    m_tableValid = true;
    return int(index + 1);
}

int CLumoCFLBuffer_HNC21::LineStart(int line) const {
    if (line < 0) return -1;
    if (m_tableValid) return size_t(line) < m_lineTable.size() ? m_lineTable[size_t(line)] : -1;
    // The table is stale here; walking the line feeds gives the same answer, at a cost that grows
    // with the line's offset.
    size_t at = 0;
    for (int n = 0; n < line; ++n) {
        at = m_text.find('\n', at);
        if (at == std::string::npos) return -1;
        ++at;
    }
    return int(at);
}

int CLumoCFLBuffer_HNC21::LineEnd(int start) const {
    const size_t end = m_text.find('\n', size_t(start));
    return end == std::string::npos ? int(m_text.size()) : int(end);
}

int CLumoCFLBuffer_HNC21::GetLine(std::string& out, int line) const {
    const int start = LineStart(line);
    if (start < 0) return 0;
    out.assign(m_text, size_t(start), size_t(LineEnd(start) - start));
    return 1;
}

// Does not check whether the table is still valid: after an edit without IndexLines the old offset
// is applied to the new text.
int CLumoCFLBuffer_HNC21::CopyLine(int line, std::string& out) {
    if (line < 0 || line >= m_lineCount || size_t(line) >= m_lineTable.size()) return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int start = m_lineTable[size_t(line)];
    // After InsertNewLine the table is older than the text: an entry past its end is no line.
    if (start < 0 || size_t(start) > m_text.size()) return 0;
    out.assign(m_text, size_t(start), size_t(LineEnd(start) - start));
    return 1;
}

int CLumoCFLBuffer_HNC21::GetLineStart(int line, int& position) const {
    if (m_text.empty() || line < 0) return 0;
    if (line == 0) {
        position = 0;
        return 1;
    }
    const int start = LineStart(line);
    if (start >= 0) {
        position = start;
        return 1;
    }
    if (std::count(m_text.begin(), m_text.end(), '\n') == line - 1) {
        position = int(m_text.size());
        return 1;
    }
    return 0;
}

// Only the capacity figure grows, for example from 1048576 to 1572864; the string manages its own
// memory.
void CLumoCFLBuffer_HNC21::GrowFor(size_t needed) {
    while (needed >= size_t(m_textCapacity)) m_textCapacity = int(m_textCapacity * 3LL / 2);
}

// "M30%" becomes "M30\n%", one byte longer. A text that is just "%" needs no line feed.
void CLumoCFLBuffer_HNC21::KeepClosingPercentApart() {
    const size_t n = m_text.size();
    if (n > 1 && m_text[n - 1] == '%' && m_text[n - 2] != '\n') {
        m_text[n - 1] = '\n';
        m_text.push_back('%');
    }
}

int CLumoCFLBuffer_HNC21::InsertAt(int position, char c) {
    if (position < 0 || size_t(position) > m_text.size()) return 0;
    // Two bytes: the character itself and the line feed that may be added before a closing "%".
    GrowFor(m_text.size() + 2);
    m_text.insert(m_text.begin() + position, c);
    KeepClosingPercentApart();
    TextChanged();
    return 1;
}

int CLumoCFLBuffer_HNC21::DeleteAt(int position) {
    if (position < 0 || size_t(position) >= m_text.size()) return 0;
    m_text.erase(size_t(position), 1);
    // Deleting the line feed before a closing "%" puts it straight back: the text is unchanged,
    // yet the result is 1.
    KeepClosingPercentApart();
    TextChanged();
    return 1;
}

int CLumoCFLBuffer_HNC21::InsertChar(int line, int column, char c) {
    const int start = LineStart(line);
    if (start < 0) return 0;
    InsertAt(start + column, c);
    m_lineCount = IndexLines();
    return 1;
}

// The table stays stale afterwards: LineStart copes by counting, but CopyLine needs an IndexLines
// first.
int CLumoCFLBuffer_HNC21::InsertNewLine(int line, int column) {
    const int start = LineStart(line);
    const size_t before = m_text.size();
    if (start < 0 || !InsertAt(start + column, '\n')) return 0;
    // A closing "%" pushed onto a line of its own is a line more.
    m_lineCount += int(m_text.size() - before);
    return 1;
}

// The start is looked up once, since inserting behind it does not move it. Only the first byte can
// be refused, because each insert makes the next position valid. The line count is left to the
// caller, as InsertText does it with one rebuild for the whole text.
int CLumoCFLBuffer_HNC21::InsertBytes(int line, int column, const char* bytes, int count) {
    const int start = LineStart(line);
    if (start < 0) return 0;
    for (int i = 0; i < count; ++i)
        if (!InsertAt(start + column + i, bytes[i])) return 0;
    return 1;
}

int CLumoCFLBuffer_HNC21::InsertText(int line, int column, std::string_view text) {
    if (!InsertBytes(line, column, text.data(), int(text.size()))) return 0;
    m_lineCount = IndexLines();
    return 1;
}

int CLumoCFLBuffer_HNC21::DeleteChar(int line, int column) {
    const int start = LineStart(line);
    if (start < 0 || !DeleteAt(start + column)) return 0;
    m_lineCount = IndexLines();
    return 1;
}

int CLumoCFLBuffer_HNC21::DeleteChars(int line, int column, int count) {
    const int start = LineStart(line);
    if (start < 0) return 0;
    // The position stays the same because the rest of the text moves down; line feeds count as
    // characters, and the end of the text stops the loop.
    for (int i = 0; i < count && DeleteAt(start + column); ++i) {
    }
    m_lineCount = IndexLines();
    return 0;
}

int CLumoCFLBuffer_HNC21::DeleteLine(int line) {
    const int start = LineStart(line);
    if (start < 0) return 0;
    const int length = LineEnd(start) - start;
    const int from = line == 0 ? 0 : start - 1;
    for (int i = 0; i <= length && DeleteAt(from); ++i) {
    }
    m_lineCount = IndexLines();
    return 0;
}

int CLumoCFLBuffer_HNC21::DeleteLineThrough(int line) {
    const int start = LineStart(line);
    if (start < 0) return m_lineCount;
    const int end = std::min(LineEnd(start) + 1, int(m_text.size()));
    // The cut begins at a line start, so it cannot join a closing "%" to another line and needs no
    // check for it. Removing the last line leaves the line feed before it, and so an empty last
    // line.
    m_text.erase(size_t(start), size_t(end - start));
    TextChanged();
    m_lineCount = IndexLines();
    return m_lineCount;
}

int CLumoCFLBuffer_HNC21::CopyText(int firstLine, int lastLine, int firstColumn, int lastColumn, std::string& out) const {
    out.clear();
    if (m_text.find('\n') == std::string::npos || firstColumn < 0 || lastColumn < 0) return 0;
    const int start = LineStart(firstLine);
    if (start < 0) return 0;
    const size_t from = std::min(m_text.size(), size_t(start) + size_t(firstColumn));
    if (firstLine == lastLine) {
        const size_t to = std::min(m_text.size(), size_t(start) + size_t(lastColumn));
        if (to > from) out.assign(m_text, from, to - from);
        return 1;
    }
    size_t at = from;
    for (int line = firstLine; line < lastLine; ++line) {
        const size_t lf = m_text.find('\n', at);
        if (lf == std::string::npos) {
            out.clear();
            return 0;
        }
        out.append(m_text, at, lf + 1 - at);
        at = lf + 1;
    }
    // The last column is cut back to the end of its line, so the line feed there is not copied.
    const size_t end = std::min({m_text.size(), at + size_t(lastColumn), size_t(LineEnd(int(at)))});
    out.append(m_text, at, end - at);
    return 1;
}

int CLumoCFLBuffer_HNC21::FindText(std::string_view pattern, int& line, int& column) const {
    const int start = LineStart(line);
    if (m_text.empty() || start < 0 || column < 0) return 0;
    // A match at the given position itself counts, so a repeated search must first move the column
    // on.
    const size_t found = m_text.find(pattern, size_t(start) + size_t(column));
    if (found == std::string::npos) return 0;
    line = int(std::count(m_text.begin(), m_text.begin() + std::ptrdiff_t(found), '\n'));
    // At offset 0 the subtraction would wrap round and search the whole text, hence the separate
    // case.
    const size_t lf = found == 0 ? std::string::npos : m_text.rfind('\n', found - 1);
    column = int(found - (lf == std::string::npos ? 0 : lf + 1));
    return 1;
}

int CLumoCFLBuffer_HNC21::FindForward(int line, int column, std::string_view pattern) const {
    const int start = LineStart(line);
    if (start < 0 || column < 0) return 0;
    const size_t found = m_text.find(pattern, size_t(start) + size_t(column));
    if (found == std::string::npos) return -1;
    return int(std::count(m_text.begin(), m_text.begin() + std::ptrdiff_t(found), '\n'));
}

int CLumoCFLBuffer_HNC21::FindBackward(int line, int column, std::string_view pattern) const {
    const int start = LineStart(line);
    if (start < 0 || column < 0) return 0;
    const size_t found = m_text.rfind(pattern, size_t(start) + size_t(column));
    if (found == std::string::npos) return -1;
    return int(std::count(m_text.begin(), m_text.begin() + std::ptrdiff_t(found), '\n'));
}

// A closing "%" is not moved to its own line here; that waits for the next insert or delete. The
// last index is -1 for an empty text.
int CLumoCFLBuffer_HNC21::Replace(std::string text) {
    GrowFor(text.size() + 1);
    m_text = std::move(text);
    TextChanged();
    m_lastIndex = int(m_text.size()) - 1;
    m_lineCount = IndexLines();
    return 1;
}

int CLumoCFLBuffer_HNC21::LoadFile(const std::string& path) {
    if (path.empty()) return 0;
    const std::string resolved = kt::ResolvePath(path);
    std::string data;
    // The edit its file could not take, read as the file would give it, not the file's older text.
    const bool unwritten = UnwrittenProgramText(resolved, data);
    if (!unwritten) {
        struct stat st;
        if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > kMaxFileSize) return 0;
        if (!kt::ReadWholeFile(resolved, data)) return 0;
    }
    // Text that came from an unwritten edit has not passed the size check on the file.
    if (data.size() > kMaxFileSize) return 0;
    std::string text;
    text.reserve(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        // Text mode: CR LF reads as LF.
        if (c == ';' || (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')) continue;
        text.push_back(c);
    }
    // "M30\n%\n\n" is cut to "M30\n%", while "M30\n\n" keeps one line feed.
    while (text.size() > 3 && text.back() == '\n' && (text[text.size() - 2] == '\n' || text[text.size() - 2] == '%'))
        text.pop_back();
    const int loaded = Replace(std::move(text));
    if (loaded) {
        // The saved copy is the filtered text, so dropped semicolons and line ends do not count as
        // changes.
        MarkSaved();
        // Must follow MarkSaved, which sets the flag to true; an unwritten edit has to remain
        // different from its file.
        m_fileTextKnown = !unwritten;
    }
    return loaded;
}

int CLumoCFLBuffer_HNC21::LoadProgram(const std::string& path) {
    std::string file = path;
    if (file.empty()) file = !g_WorkFilePath.empty() ? g_WorkFilePath : kt::JoinPath(GetAppDirectory(), "temp.tmp");
    return LoadFile(file);
}

int CLumoCFLBuffer_HNC21::SetText(std::string_view text) { return Replace(std::string(text)); }

// At the end of the text this still returns 1 with an empty line, so loops must test the cursor
// themselves, as FindProgramStart does.
int CLumoCFLBuffer_HNC21::ReadLine(std::string& out, std::string_view text, size_t& cursor) {
    cursor = std::min(cursor, text.size());
    const size_t lf = text.find('\n', cursor);
    const size_t end = lf == std::string_view::npos ? text.size() : lf;
    out.assign(text.substr(cursor, end - cursor));
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    cursor = lf == std::string_view::npos ? end : lf + 1;
    return 1;
}

// Spaces inside the line go too: "N10 G00" gives "N10G00". A tab counts as content.
int CLumoCFLBuffer_HNC21::GetFirstNonBlankLine(std::string& out) const {
    out.clear();
    for (char c : m_text) {
        if (c == '\n') {
            if (!out.empty()) break;
        } else if (c != ' ') {
            out.push_back(c);
        }
    }
    return out.empty() ? 0 : 1;
}

// Collects from the end backwards and turns the result round: "G00\nM30\n%" gives "M30%". Only one
// line feed may be passed after the "%", so an empty line before it leaves just "%".
int CLumoCFLBuffer_HNC21::GetLastNonBlankLine(std::string& out) const {
    std::string reversed;
    bool extended = false;
    for (size_t i = m_text.size(); i-- > 0;) {
        const char c = m_text[i];
        if (c == ' ' || c == '\0') continue;
        if (c == '\n') {
            if (reversed.empty()) continue;
            // reversed.front() is the last character collected.
            if (!extended && reversed.front() == '%') {
                extended = true;
                continue;
            }
            break;
        }
        reversed.push_back(c);
    }
    out.assign(reversed.rbegin(), reversed.rend());
    return out.empty() ? 0 : 1;
}

int CLumoCFLBuffer_HNC21::ParseSequenceNumber(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line[0] == 'N' ? DigitsAfter(line.substr(1)) : -1;
}

int CLumoCFLBuffer_HNC21::ParseProgramNumber(std::string_view line) {
    line = Trim(line);
    return !line.empty() && (line[0] == 'O' || line[0] == '%') ? DigitsAfter(line.substr(1)) : -1;
}

int CLumoCFLBuffer_HNC21::NextSequenceNumber(int line) const {
    const int first = std::min(line, m_lineCount - 1);
    std::string text;
    for (int n = first; n >= 0; --n) {
        if (!GetLine(text, n)) continue;
        const std::string_view t = Trim(text);
        // GetLine keeps the case as typed, so both letters are tested here.
        if (t.size() >= 2 && (t[0] == 'N' || t[0] == 'n')) {
            const int number = DigitsAfter(t.substr(1));
            if (number >= 1) return number;
        }
    }
    return first * 10 + 10;
}

int CLumoCFLBuffer_HNC21::FindProgramStart(int number, int& position, int& line) const {
    int counter = -1;
    size_t cursor = 0;
    std::string text;
    while (cursor < m_text.size()) {
        // Taken before ReadLine moves the cursor, to give the line's own start.
        const size_t at = cursor;
        ReadLine(text, m_text, cursor);
        ++counter;
        if (ParseProgramNumber(text) == number) {
            position = int(at);
            line = counter;
            return 1;
        }
    }
    return 0;
}

// Each replacement is one byte for one, so the positions hold in the new text as well: "G00;X1;"
// gives 3 and 6.
void SplitAtSemicolons(std::string& text, std::vector<int>& positions, int& count) {
    positions.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ';') continue;
        text[i] = '\n';
        positions.push_back(int(i));
    }
    count = int(positions.size());
}

void GetTextAfterLastLineBreak(const std::string& text, std::string& out) {
    const size_t lf = text.rfind('\n');
    out = lf == std::string::npos ? text : text.substr(lf + 1);
}
