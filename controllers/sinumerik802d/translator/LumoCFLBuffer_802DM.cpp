/*
 * Keeps an NC program as one string and edits it by character offset, by line and column, or by
 * page of lines. The line-and-column insertions and deletions turn their position into an offset
 * through LineStart and end in InsertChar or DeleteChar, which change the string and raise the
 * shared modified flag. Growth is asked of Reserve before the string is touched. An edit that
 * skips IndexLines leaves the line index describing the text before it, so a caller mixing such
 * edits with line numbers must re-index in between. Whole-text and page loads re-index but do not
 * raise the flag themselves.
 */
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"

#include "nc/LumoCFLBuffer.h"
#include "platform/Paths.h"
#include "state/DataFolder.h"
#include "state/ProgramLink.h"
#include "state/ProgramNames.h"

#include <algorithm>
#include <cctype>

namespace {
// Borrowed, not owned: whoever sets a buffer here must keep it alive until another one or null is
// set.
CLumoCFLBuffer_802DM* g_buffer802D = nullptr;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

// The controller's own buffer, unless a caller put another in its place.
CLumoCFLBuffer_802DM* Get802DProgramBuffer() {
    // Built on the first call and kept until the program ends, so its text survives while another
    // buffer stands in.
    static CLumoCFLBuffer_802DM controllerBuffer;
    return g_buffer802D ? g_buffer802D : &controllerBuffer;
}
void Set802DProgramBuffer(CLumoCFLBuffer_802DM* buffer) { g_buffer802D = buffer; }

int CLumoCFLBuffer_802DM::InsertChar(int position, char c) {
    if (position < 0 || size_t(position) > m_text.size() || c == '\0') return 0;
    if (!Reserve(m_text.size() + 1)) return 0;
    m_text.insert(size_t(position), 1, c);
    g_bProgramModified = 1;
    return 1;
}

int CLumoCFLBuffer_802DM::DeleteChar(int position) {
    if (position < 0 || size_t(position) >= m_text.size()) return 0;
    m_text.erase(size_t(position), 1);
    g_bProgramModified = 1;
    return 1;
}

int CLumoCFLBuffer_802DM::InsertBytes(int line, int column, const char* bytes, int count) {
    const int start = LineStart(line);
    if (start < 0 || column < 0 || count < 0 || (count > 0 && !bytes)) return 0;
    // A null pointer gets this far only with count 0, and a string_view needs a valid start even
    // then.
    const std::string_view text(bytes ? bytes : "", size_t(count));
    // InsertChar refuses a NUL, so one found halfway through the loop would leave part of the
    // bytes inserted.
    if (text.find('\0') != std::string_view::npos) return 0;
    // Summed in 64 bits, so that a huge column fails the bound check below instead of wrapping to
    // a valid offset.
    const long long offset = (long long)start + column;
    if (offset > (long long)m_text.size() || !Reserve(m_text.size() + text.size())) return 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!InsertChar(int(offset + (long long)i), text[i])) return 0;
    return 1;
}

int CLumoCFLBuffer_802DM::InsertCharAt(int line, int column, char c) {
    const int start = LineStart(line);
    if (start < 0 || column < 0) return 0;
    return InsertChar(start + column, c);
}

int CLumoCFLBuffer_802DM::InsertNewline(int line, int column) {
    if (!InsertCharAt(line, column, '\n')) return 0;
    m_lineCount += 1;
    return 1;
}

int CLumoCFLBuffer_802DM::DeleteCharAt(int line, int column) {
    const int start = LineStart(line);
    if (start < 0 || column < 0 || !DeleteChar(start + column)) return 0;
    IndexLines();
    return 1;
}

int CLumoCFLBuffer_802DM::DeleteChars(int line, int column, int count) {
    const int start = LineStart(line);
    if (start >= 0 && column >= 0)
        for (int i = 0; i < count && DeleteChar(start + column); ++i) {
        }
    IndexLines();
    return 0;
}

int CLumoCFLBuffer_802DM::InsertString(int line, int column, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    const int start = LineStart(line);
    if (start < 0 || column < 0) return 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!InsertChar(start + column + int(i), text[i])) return 0;
    IndexLines();
    return 1;
}

int CLumoCFLBuffer_802DM::GetLineStart(int line, int& offset) const {
    if (m_text.empty() || line < 0) return 0;
    const char* pointer = nullptr;
    if (!GetLinePointer(line, pointer)) return 0;
    // The pointer is turned into an offset at once, since a later edit may move the string's
    // storage.
    offset = int(pointer - m_text.c_str());
    return 1;
}

int CLumoCFLBuffer_802DM::SetText(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (!Reserve(text.size())) return 0;
    m_text.assign(text);
    IndexLines();
    return 1;
}

int CLumoCFLBuffer_802DM::Find(std::string_view needle, int& line, int& column) const {
    const int start = LineStart(line);
    if (start < 0 || column < 0 || needle.empty()) return 0;
    // The column is not held to its line: one past the line's end starts the search in a later
    // line.
    const size_t from = size_t(start) + size_t(column);
    if (from > m_text.size()) return 0;
    const size_t at = m_text.find(needle, from);
    if (at == std::string::npos) return 0;
    line = LineOfOffset(at);
    // A match at 0 has no feed before it, and at - 1 would wrap round and search the whole text.
    // In "G0\nX10" a match for "X10" is at 3 with the last feed at 2, which gives column 0.
    const size_t lastFeed = at == 0 ? std::string::npos : m_text.rfind('\n', at - 1);
    column = int(lastFeed == std::string::npos ? at : at - lastFeed - 1);
    return 1;
}

int CLumoCFLBuffer_802DM::ReplaceLineAtCursor(std::string_view text, int& cursor) {
    text = text.substr(0, text.find('\0'));
    if (cursor < 0 || size_t(cursor) > m_text.size()) return 0;
    const size_t at = size_t(cursor);
    const size_t feed = m_text.find('\n', at);
    // The feed itself is left out of the replaced length, so the line keeps its ending. With
    // "G0\nX1", cursor 0 and the text "G01", two characters are replaced and the cursor lands on
    // 4, the X.
    const size_t oldLength = (feed == std::string::npos ? m_text.size() : feed) - at;
    if (!Reserve(m_text.size() - oldLength + text.size())) return 0;
    m_text.replace(at, oldLength, text);
    g_bProgramModified = 1;
    cursor += int(text.size()) + (feed == std::string::npos ? 0 : 1);
    return 1;
}

int CLumoCFLBuffer_802DM::LoadProgram(int page, std::string_view text) {
    if (page < 0) return 0;
    if (page == 0) return LoadFile(ProgramFile());
    text = text.substr(0, text.find('\0'));
    size_t start = 0;
    for (long long feeds = (long long)(page - 1) * kPageLines; feeds > 0; --feeds) {
        const size_t feed = m_text.find('\n', start);
        if (feed == std::string::npos) return 0;
        start = feed + 1;
    }
    size_t end = start;
    for (int feeds = 0; feeds < kPageLines && end != std::string::npos; ++feeds) {
        end = m_text.find('\n', end);
        if (end != std::string::npos) ++end;
    }
    // Fewer than eight feeds were left, so the page runs to the end of the text.
    if (end == std::string::npos) end = m_text.size();
    if (!Reserve(m_text.size() - (end - start) + text.size())) return 0;
    m_text.replace(start, end - start, text);
    IndexLines();
    return 1;
}

std::string CLumoCFLBuffer_802DM::ProgramFile() {
    // Trimming only decides whether the name is blank; the path goes back as it was stored.
    if (!TrimText(g_WorkFilePath).empty()) return g_WorkFilePath;
    const std::string folder = GetDataDirectory();
    return folder.empty() ? std::string() : kt::JoinPath(folder, "temp.tmp");
}

int CLumoCFLBuffer_802DM::LoadFile(const std::string& path) {
    if (TrimText(path).empty()) return 0;
    // The edit its file could not take, not the file's older text.
    if (std::string kept; UnwrittenProgramText(path, kept)) return SetText(kept);
    std::string raw;
    if (ReadProgramFile(path, size_t(kMaxCapacity), raw) != ProgramFileRead::Ok) return 0;
    // Checked here because SetText's way of cutting at the NUL would silently lose the rest of the
    // program.
    if (raw.find('\0') != std::string::npos) return 0;
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) text += raw[i];
    if (!Reserve(text.size())) return 0;
    m_text = std::move(text);
    IndexLines();
    return 1;
}

int CLumoCFLBuffer_802DM::ReadLineAtCursor(std::string& out, int& cursor) const {
    out.clear();
    if (cursor < 0 || size_t(cursor) > m_text.size()) return 0;
    const size_t feed = m_text.find('\n', size_t(cursor));
    const size_t end = feed == std::string::npos ? m_text.size() : feed;
    std::string_view line(m_text.data() + cursor, end - size_t(cursor));
    // Moved before the line is judged empty, so a blank line answers 0 yet still advances. Callers
    // must tell the end of the text by the cursor, not by the result. From " g1 x5 \nM30" at 0
    // comes "G1 X5" with the cursor at 8.
    cursor = int(feed == std::string::npos ? end : feed + 1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    // Letters a-z only: the bytes of a multi-byte character stay as they are, as in a UTF-8 or C
    // locale, without a locale call per character.
    out.assign(line);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - ('a' - 'A'));
    return out.empty() ? 0 : 1;
}

int CLumoCFLBuffer_802DM::GetTextRange(int firstLine, int lastLine, int firstColumn, int lastColumn,
                                       std::string& out) const {
    out.clear();
    if (m_text.find('\n') == std::string::npos || firstLine > lastLine || firstColumn < 0 || lastColumn < 0) return 0;
    const int first = LineStart(firstLine);
    const int last = LineStart(lastLine);
    if (first < 0 || last < 0) return 0;
    auto lineEnd = [this](size_t start) {
        const size_t feed = m_text.find('\n', start);
        return feed == std::string::npos ? m_text.size() : feed;
    };
    // Columns past a line's end are cut to its feed, so neither end spills into the next line. In
    // "G0\nX10\nM30", (0, 1) to (1, 2) is offsets 1 to 5 and gives "0\nX1".
    const size_t from = std::min(size_t(first) + size_t(firstColumn), lineEnd(size_t(first)));
    const size_t to = std::min(size_t(last) + size_t(lastColumn), lineEnd(size_t(last)));
    // Happens when both ends share a line and the last column lies before the first; equal ends
    // succeed with an empty result.
    if (to < from) return 0;
    out.assign(m_text, from, to - from);
    return 1;
}
