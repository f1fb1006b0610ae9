/*
 * Keeps the NC program as one zero-terminated text in a block of kCapacity bytes and loads, edits
 * and searches it by line and column. Lines and columns count from 0, columns are bytes, and
 * LineOffset turns a line into a position for nearly all of these calls. InsertRun and
 * DeleteCharAt change the bytes and set g_bProgramModified; the line count and last index are
 * brought up to date by the callers that run Recount. The free functions at the end serve block
 * numbers, jump labels and text splitting.
 */
#include "nc/LumoCFLBuffer.h"

#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "nc/FanucCodeClass.h"
#include "nc/NcTexts.h"
#include "nc/ProgramTextCore.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/ProgramLink.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>

CLumoCFLBuffer g_ProgramBuffer;
int g_bProgramModified = 0;

namespace {

// The controller state saves the program through this interface.
const bool g_registered = (SetProgramBuffer(&g_ProgramBuffer), true);

// Range of the first byte of a double-byte character. ReadNextLine needs it because the second
// byte can have the value of a lower-case letter.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string WorkFilePathInProgramFolder() { return kt::JoinPath(GetAppDirectory(), "temp.tmp"); }

CLumoCFLBuffer::CLumoCFLBuffer() : m_storage(new char[kCapacity]) {
    m_pText = m_storage.get();
    // The new block is uninitialised; without this NUL the first strlen would run through
    // undefined bytes.
    m_pText[0] = '\0';
}

CLumoCFLBuffer::~CLumoCFLBuffer() = default;

int CLumoCFLBuffer::GetLength() const { return int(std::strlen(m_pText)); }

// Counts newlines plus one, so an empty text has one line and a text ending in a newline has an
// empty last line.
int CLumoCFLBuffer::CountLines() const {
    const char* text = m_pText;
    return 1 + int(std::count(text, text + std::strlen(text), '\n'));
}

bool CLumoCFLBuffer::Fits(size_t length) {
    // Strictly less, because one byte is kept for the closing NUL; the message therefore names
    // kCapacity - 1 as the limit.
    if (length < size_t(kCapacity)) return true;
    m_strError = kt::FormatText(NcText("CLumoCFLBuffer", "TEXTTOOLARGE"), {kCapacity - 1});
    return false;
}

// A text that is too large leaves the old one in place. The view must not point into this buffer,
// since memcpy does not allow overlap.
int CLumoCFLBuffer::ReplaceAll(std::string_view text) {
    if (!Fits(text.size())) return 0;
    // An empty view may carry no data pointer at all.
    if (!text.empty()) std::memcpy(m_pText, text.data(), text.size());
    m_pText[text.size()] = '\0';
    // An empty text gives -1 here.
    m_nLastIndex = int(text.size()) - 1;
    Recount();
    m_strError.clear();
    return 1;
}

int CLumoCFLBuffer::SetText(std::string_view text) {
    // A NUL ends the text, as it would in the stored form.
    size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    return ReplaceAll(text);
}

int CLumoCFLBuffer::ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    error.clear();
    if (path.empty()) return 0;
    std::string file = kt::ResolvePath(path);
    struct stat st;
    auto tooLarge = [&error] {
        error = kt::FormatText(NcText("CLumoCFLBuffer", "TEXTTOOLARGE"), {kCapacity - 1});
        return 0;
    };
    // A CR LF file shrinks by at most half; anything larger cannot fit, so it is not read at all.
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 2LL * kCapacity) return tooLarge();
    std::string data;
    if (!kt::ReadWholeFile(file, data)) {
        error = kt::FormatText(NcText("CLumoCFLBuffer", "FILENOTOPEN"), {path});
        return 0;
    }
    // Text mode: CR LF pairs arrive as '\n'; NUL bytes would end the text early and are dropped.
    text.reserve(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        char c = data[i];
        // Only a CR directly before an LF is dropped; a lone CR stays in the text.
        if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') continue;
        if (c == '\0') continue;
        text += c;
    }
    // The size test before reading was only a rough bound; this one counts the bytes that are
    // really kept.
    if (text.size() >= size_t(kCapacity)) {
        text.clear();
        return tooLarge();
    }
    return 1;
}

int CLumoCFLBuffer::ReadProgramTextFile(const std::string& path, std::string& text, std::string& error) {
    if (!ReadTextFile(path, text, error)) return 0;
    // The text drops NUL bytes; the file's own bytes tell a program from a binary file.
    std::string raw;
    // Reads the file a second time, because text has already lost the NUL bytes that this test
    // needs to see.
    if (kt::ReadWholeFile(kt::ResolvePath(path), raw) && IsProgramText(raw)) return 1;
    text.clear();
    error = kt::FormatText(NcText("CLumoCFLBuffer_M", "PROGRAMNOTTEXT"), {path});
    return 0;
}

int CLumoCFLBuffer::LoadFile(const std::string& path) {
    if (path.empty()) return 0;
    // The edit its file could not take, not the file's older text.
    if (std::string kept; UnwrittenProgramText(path, kept)) return SetText(kept);
    std::string text, error;
    // A failed read changes only the error text; the program already in the buffer stays.
    if (!ReadTextFile(path, text, error)) {
        m_strError = error;
        return 0;
    }
    return ReplaceAll(text);
}

int CLumoCFLBuffer::LoadProgram(int page, std::string_view text) {
    if (page == 0) {
        std::string path = g_WorkFilePath.empty() ? WorkFilePathInProgramFolder() : g_WorkFilePath;
        return LoadFile(path);
    }
    if (page < 0 || page > INT_MAX / 8) return 0;
    size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    // A page whose first line does not exist is refused: nothing can be replaced there.
    int start = LineOffset(8 * (page - 1));
    if (start < 0) return 0;
    size_t length = size_t(GetLength());
    size_t end = size_t(start);
    int found = 0;
    // Stops just behind the eighth newline, or at the end of the text when the page is shorter.
    while (found < 8 && end < length) {
        if (m_pText[end] == '\n') ++found;
        ++end;
    }
    // With fewer than eight complete lines nothing follows the page, and the new text replaces
    // everything from start on.
    size_t tail = found == 8 ? length - end : 0;
    size_t newLength = size_t(start) + text.size() + tail;
    if (!Fits(newLength)) return 0;
    if (found == 8) {
        // The tail must move before the new text is copied, or a longer page would overwrite it.
        // The extra byte is the closing NUL.
        std::memmove(m_pText + start + text.size(), m_pText + end, tail + 1);
        std::memcpy(m_pText + start, text.data(), text.size());
        // Shifts the last index by the difference in size: 80 bytes replaced by 100 add 20. The
        // next line places the NUL from it, so it must have been the index of the last character
        // on entry.
        m_nLastIndex += int(text.size()) - int(end - size_t(start));
        m_pText[m_nLastIndex + 1] = '\0';
    } else {
        std::memcpy(m_pText + start, text.data(), text.size());
        m_pText[newLength] = '\0';
        m_nLastIndex = int(newLength) - 1;
    }
    Recount();
    m_strError.clear();
    return 1;
}

int CLumoCFLBuffer::LineOffset(int line) const {
    if (line < 0) return -1;
    const char* p = m_pText;
    for (int i = 0; i < line; ++i) {
        p = std::strchr(p, '\n');
        if (!p) return -1;
        ++p;
    }
    return int(p - m_pText);
}

int CLumoCFLBuffer::GetLine(std::string& out, int line) const {
    out.clear();
    int start = LineOffset(line);
    if (start < 0) return 0;
    const char* p = m_pText + start;
    const char* end = std::strchr(p, '\n');
    out.assign(p, end ? size_t(end - p) : std::strlen(p));
    return 1;
}

int CLumoCFLBuffer::GetLineStart(int line, const char*& start) const {
    if (m_pText[0] == '\0' || line < 0) return 0;
    int offset = LineOffset(line);
    if (offset >= 0) {
        start = m_pText + offset;
        return 1;
    }
    // The line just past the last one is accepted and points at the closing NUL, so a reader that
    // continues there finds the end of the program.
    if (line == CountLines()) {
        start = m_pText + GetLength();
        return 1;
    }
    return 0;
}

int CLumoCFLBuffer::GetTextRange(int startLine, int endLine, int startColumn, int endColumn,
                                 std::string& out) const {
    out.clear();
    int start = LineOffset(startLine);
    if (start < 0 || !std::strchr(m_pText, '\n')) return 0;
    if (startLine > endLine) return 1;
    int length = GetLength();
    // Takes long long so that a line start plus a large column cannot overflow before it is
    // limited.
    auto clamp = [length](long long v) { return int(std::clamp<long long>(v, 0, length)); };
    if (startLine == endLine) {
        int from = clamp((long long)start + startColumn);
        int to = clamp((long long)start + endColumn);
        if (to > from) out.assign(m_pText + from, size_t(to - from));
        return 1;
    }
    // Every line before the end line must end in '\n'.
    int endStart = LineOffset(endLine);
    if (endStart < 0) return 0;
    int from = clamp((long long)start + startColumn);
    int to = clamp((long long)endStart + endColumn);
    if (to > from) out.assign(m_pText + from, size_t(to - from));
    return 1;
}

// Upper-cases the copy in out, not the buffer, and moves cursor to the next line. It returns 1
// even at the end of the text, so loops must test *cursor themselves.
int CLumoCFLBuffer::ReadNextLine(std::string& out, const char*& cursor) {
    // A double-byte character never holds a '\n' or NUL: the line ends at the first one.
    const size_t length = std::strcspn(cursor, "\n");
    out.assign(cursor, length);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        // In the byte pair 0x81 0x61 the second byte looks like the letter a; changing it would
        // turn the pair into another character.
        if (IsLeadByte(c) && i + 1 < length) ++i;  // the trail byte stays as it is
        else if (c >= 'a' && c <= 'z') out[i] = char(c - 32);
    }
    cursor += length;
    // At the last line the cursor stays on the NUL, which ends the callers' loops.
    if (*cursor == '\n') ++cursor;
    return 1;
}

// The common step of the insert functions: it refuses a bad position, a text that would not fit
// and bytes holding a NUL, which would cut the program short. A position equal to the length
// appends. It does not run Recount.
int CLumoCFLBuffer::InsertRun(int position, const char* bytes, int count) {
    int length = GetLength();
    if (position < 0 || position > length || count < 0) return 0;
    if ((long long)length + count >= kCapacity) return 0;
    if (std::memchr(bytes, '\0', size_t(count))) return 0;
    // Moves the closing NUL along with the rest: inserting at 1 in AB moves two bytes, the B and
    // the NUL.
    std::memmove(m_pText + position + count, m_pText + position, size_t(length - position) + 1);
    std::memcpy(m_pText + position, bytes, size_t(count));
    if (count > 0) g_bProgramModified = 1;
    return 1;
}

int CLumoCFLBuffer::InsertCharAt(int position, char c) { return InsertRun(position, &c, 1); }

int CLumoCFLBuffer::DeleteCharAt(int position) {
    int length = GetLength();
    // The position of the closing NUL is refused, so the terminator cannot be deleted.
    if (position < 0 || position >= length) return 0;
    std::memmove(m_pText + position, m_pText + position + 1, size_t(length - position));
    g_bProgramModified = 1;
    return 1;
}

int CLumoCFLBuffer::InsertCharInLine(int line, int column, char c) {
    int start = LineOffset(line);
    if (start < 0) return 0;
    // The sum is limited to the int range instead of wrapping round; InsertRun then refuses a
    // position outside the text. A column beyond its line lands in a later line.
    return InsertCharAt(int(std::clamp<long long>((long long)start + column, INT_MIN, INT_MAX)), c);
}

int CLumoCFLBuffer::InsertNewline(int line, int column) {
    if (!InsertCharInLine(line, column, '\n')) return 0;
    // One newline adds exactly one line, so the count is raised directly here without a new pass
    // over the text.
    ++m_nLineCount;
    return 1;
}

int CLumoCFLBuffer::InsertText(int line, int column, std::string_view text) {
    if (!InsertBytes(line, column, text.data(), int(std::min<size_t>(text.size(), INT_MAX)))) return 0;
    Recount();
    return 1;
}

// Leaves the line count as it is; InsertText is the variant that runs Recount afterwards.
int CLumoCFLBuffer::InsertBytes(int line, int column, const char* bytes, int count) {
    int start = LineOffset(line);
    if (start < 0 || count < 0 || (count > 0 && !bytes)) return 0;
    // All or nothing: a paste that does not fit leaves the text as it was.
    int position = int(std::clamp<long long>((long long)start + column, INT_MIN, INT_MAX));
    if (count > 0 && (long long)GetLength() + count >= kCapacity) {
        // Called only for its error text: the same length test fails there and fills m_strError,
        // which InsertRun would not do.
        Fits(size_t(GetLength()) + size_t(count));
        return 0;
    }
    return InsertRun(position, bytes, count);
}

int CLumoCFLBuffer::DeleteChar(int line, int column) {
    int start = LineOffset(line);
    if (start < 0) return 0;
    if (!DeleteCharAt(int(std::clamp<long long>((long long)start + column, INT_MIN, INT_MAX)))) return 0;
    Recount();
    return 1;
}

void CLumoCFLBuffer::DeleteChars(int line, int column, int count) {
    int start = LineOffset(line);
    if (start < 0) return;
    long long position = (long long)start + column;
    int length = GetLength();
    if (position >= 0 && position < length && count > 0) {
        // Cuts the count to what is left: at position 8 of 10 characters, a count of 5 removes 2.
        // The range may include newlines, which joins lines.
        int n = int(std::min<long long>(count, length - position));
        std::memmove(m_pText + position, m_pText + position + n, size_t(length - position - n) + 1);
        g_bProgramModified = 1;
    }
    Recount();
}

void CLumoCFLBuffer::DeleteLine(int line) {
    int start = LineOffset(line);
    if (start >= 0) {
        int length = GetLength();
        const char* end = std::strchr(m_pText + start, '\n');
        // Takes the line's own newline along. A last line without one leaves the newline before
        // it, so an empty last line remains.
        int stop = end ? int(end - m_pText) + 1 : length;
        if (stop > start) {
            std::memmove(m_pText + start, m_pText + stop, size_t(length - stop) + 1);
            g_bProgramModified = 1;
        }
    }
    Recount();
}

// line and column are the start on entry and the match on return; they stay unchanged when nothing
// is found. A match at the start position itself counts, so a search for the next one must start
// further on.
int CLumoCFLBuffer::FindText(std::string_view what, int& line, int& column) const {
    if (m_pText[0] == '\0' || what.empty()) return 0;
    int start = LineOffset(line);
    if (start < 0) return 0;
    std::string_view text(m_pText, size_t(GetLength()));
    long long from = (long long)start + column;
    if (from < 0 || from > (long long)text.size()) return 0;
    size_t at = text.find(what, size_t(from));
    if (at == std::string_view::npos) return 0;
    // Looks before the match, so that a match beginning with a newline does not take that newline
    // as its line start. At position 0 there is nothing before it.
    size_t newline = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
    line = int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    column = int(at - lineStart);
    return 1;
}

int CLumoCFLBuffer::FindForward(int line, int column, std::string_view what) const {
    int start = LineOffset(line);
    if (start < 0) return 0;
    std::string_view text(m_pText, size_t(GetLength()));
    // A start before the text is moved to its beginning here, while FindBackward gives -1 for it.
    long long from = std::max<long long>(0, (long long)start + column);
    if (what.empty() || from > (long long)text.size()) return -1;
    size_t at = text.find(what, size_t(from));
    if (at == std::string_view::npos) return -1;
    return int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

int CLumoCFLBuffer::FindBackward(int line, int column, std::string_view what) const {
    int start = LineOffset(line);
    if (start < 0) return 0;
    std::string_view text(m_pText, size_t(GetLength()));
    long long from = (long long)start + column;
    if (what.empty() || from < 0) return -1;
    // The match has to begin at or before the start position but may extend beyond it.
    size_t at = text.rfind(what, size_t(std::min<long long>(from, (long long)text.size())));
    if (at == std::string_view::npos) return -1;
    return int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

int CLumoCFLBuffer::DeleteLineByBlockNumber(int number) {
    // DeleteCharAt and InsertRun can leave the line count behind, and the loop below compares its
    // index with it.
    Recount();
    if (number <= 0) return -1;
    // One record for the pass; macro assignments of the lines go to a scratch array.
    FanucCodeClass record;
    std::vector<double> macros(size_t(FanucCodeClass::kMacroVariables), 0.0);
    const char* cursor = m_pText;
    std::string line, error;
    int index = 0;
    while (*cursor) {
        ReadNextLine(line, cursor);
        record.ResetBlock();
        int position = 0;
        std::string checked = line;
        FanucCodeClass::CheckBrackets(checked, error, position);
        record.CheckBlock(checked, macros);
        // Compares the number found by the full block check, while FindLineByBlockNumber reads
        // only the digits after a leading N.
        if (record.m_seqNo == number) {
            if (index >= m_nLineCount) return -1;
            DeleteLine(index);
            return index;
        }
        ++index;
    }
    return -1;
}

// number must be 0 or more, because ParseBlockNumber gives -1 for a line without N. When nothing
// is found, line holds the number of lines read and start is unchanged.
int CLumoCFLBuffer::FindLineByBlockNumber(int number, const char*& start, int& line) const {
    const char* cursor = m_pText;
    std::string text;
    line = 0;
    while (*cursor) {
        const char* lineStart = cursor;
        ReadNextLine(text, cursor);
        if (ParseBlockNumber(text) == number) {
            start = lineStart;
            return 1;
        }
        ++line;
    }
    return 0;
}

// Searches upwards for the nearest line that begins with N and a digit. Relies on m_nLineCount
// being up to date.
int CLumoCFLBuffer::GetBlockNumberAtOrBefore(int line) const {
    int from = std::min(line, m_nLineCount - 1);
    std::string text;
    for (int i = from; i >= 0; --i) {
        if (!GetLine(text, i)) continue;
        std::string_view t = TrimBlanks(text);
        if (t.size() < 2 || (t[0] != 'N' && t[0] != 'n') || t[1] < '0' || t[1] > '9') continue;
        long long value = 0;
        for (size_t k = 1; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k)
            value = std::min<long long>(value * 10 + (t[k] - '0'), INT_MAX);
        // A number of 0 ends the search and leads to the computed number below.
        if (value >= 1) return int(value);
        break;
    }
    return int(std::clamp<long long>((long long)from * 10 + 10, INT_MIN, INT_MAX));
}

// Gives 1 after a jump, 0 when the block has none and -1 with a message on an error. block is
// replaced by its upper-case form without blanks in all three cases. The index in labels must be
// the line number, since it is passed to GetLineStart.
int CLumoCFLBuffer::ResolveGoto(std::string& block, const std::vector<std::string>& labels,
                                std::vector<int>& jumpLog, int& currentLine, const char*& lineStart,
                                std::string& message) const {
    std::string text;
    const char* cursor = block.c_str();
    ReadNextLine(text, cursor);
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    block = text;
    if (text.size() <= 6) return 0;
    size_t forward = text.find("GOTOF");
    size_t backward = text.find("GOTOB");
    if (forward == std::string::npos && backward == std::string::npos) return 0;
    // If both words occur, the one further left decides the direction.
    bool isForward = backward == std::string::npos || (forward != std::string::npos && forward < backward);
    size_t at = isForward ? forward : backward;
    // Needs at least two characters of label after the five of the jump word.
    if (text.size() < at + 7) {
        message = kt::FormatText(NcText("LUMOCLFCommandSiemens", "ABSJUMPERR"), {block});
        return -1;
    }
    std::string label = text.substr(at + 5);
    // The current line is left out in both directions. A backward search also starts from the top,
    // so of several equal labels the topmost is taken, not the nearest.
    int found = isForward ? FindLabelIndex(labels, label, currentLine + 1, INT_MAX)
                          : FindLabelIndex(labels, label, 0, currentLine - 1);
    if (found < 0) {
        message = kt::FormatText(NcText("LUMOCLFCommandSiemens", found == -1 ? "BGOTOBLABELUNDEF" : "AGOTOBLABELUNDEF"), {block});
        return -1;
    }
    if (!GetLineStart(found, lineStart)) {
        message = kt::FormatText(NcText("LUMOCLFCommandSiemens", "ABSJUMPERR"), {block});
        return -1;
    }
    // Logs the line the jump leaves, so it must come before currentLine is overwritten.
    jumpLog.push_back(currentLine);
    currentLine = found;
    return 1;
}

// INT_MAX as last means no upper limit. Without a match, -2 says that the list goes on beyond last
// and -1 that it ended: in five entries, the range 0 to 2 gives -2 and 0 to 4 gives -1.
int FindLabelIndex(const std::vector<std::string>& list, const std::string& label, int first, int last) {
    for (size_t i = 0; i < list.size(); ++i) {
        if ((long long)i < first) continue;
        if (last != INT_MAX && (long long)i > last) return -2;
        if (list[i] == label) return int(i);
    }
    return -1;
}

// Accepts only an upper-case N, so lines should come through ReadNextLine first. N10G1 gives 10, a
// bare N gives 0, and longer numbers stop at INT_MAX.
int ParseBlockNumber(std::string_view block) {
    block = TrimBlanks(block);
    if (block.empty() || block[0] != 'N') return -1;
    long long value = 0;
    for (size_t i = 1; i < block.size() && block[i] >= '0' && block[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (block[i] - '0'), INT_MAX);
    return int(value);
}

void SplitBlocksAtSemicolons(std::string& text, std::vector<int>& positions, int& count) {
    positions.clear();
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == ';') {
            // Replaced one for one, so the length and the positions stay valid: A;B;C gives
            // positions 1 and 3.
            text[i] = '\n';
            positions.push_back(int(i));
        }
    count = int(positions.size());
}

void GetLastLine(std::string_view text, std::string& out) {
    // A text that ends in a newline has an empty last line, so out becomes empty.
    size_t at = text.rfind('\n');
    out.assign(at == std::string_view::npos ? text : text.substr(at + 1));
}
