/*
 * Moves a line-and-word cursor through a program text buffer and edits the text at that cursor.
 * WordCount and WordRange are the base: cursor moves, search, insert, alter, delete and replace
 * use them to turn a word index into columns. Only line and word indexes are kept between calls,
 * so columns are worked out from the buffer text when needed. Key-in text, settings and messages
 * pass through the host. Edits that went through end in Save, which writes the whole buffer to the
 * program file and sets the global modified flag.
 */
#include "controllers/fanuc0i/core/Fanuc0iPrgEditor.h"

#include "common/GlobalIni.h"
#include "nc/FanucLexer.h"
#include "nc/FanucWordServices.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/TextFormat.h"
#include "state/ProgramLink.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace {

constexpr FanucDialect kLathe = FanucDialect::Lathe;

int Words(const std::string& line) { return CFanuc0iPrgEditor::WordCount(line); }
int Range(const std::string& line, int n, int& s, int& e) { return CFanuc0iPrgEditor::WordRange(line, n, s, e); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The parts of a line between blanks that stand outside brackets.
struct Chunk {
    // Column of the chunk in its line; WordRange adds it to the columns the parser reports inside
    // the chunk.
    int start;
    std::string_view text;
};
// The loop runs one step past the end and takes a blank there, so a chunk reaching the end of the
// line is closed like the others. Blanks inside brackets do not split: "G01 (ROUGH CUT) X5." gives
// "G01", "(ROUGH CUT)" and "X5.". The views point into the caller's line, which must outlive the
// result.
std::vector<Chunk> Chunks(std::string_view line) {
    std::vector<Chunk> out;
    int depth = 0, begin = -1;
    for (int i = 0; i <= int(line.size()); ++i) {
        const char c = i < int(line.size()) ? line[size_t(i)] : ' ';
        if (IsBlank(c) && depth == 0) {
            if (begin >= 0) out.push_back({begin, line.substr(size_t(begin), size_t(i - begin))});
            begin = -1;
            continue;
        }
        if (begin < 0) begin = i;
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
    }
    return out;
}

// A part the parser cannot split is one word.
int ChunkWords(std::string_view chunk) { return std::max(1, FanucWordServices::CountTokens(chunk, kLathe)); }

// Only the first character of a key-in is tested: one opening with a lower-case letter, a sign, a
// decimal point or a blank is not inserted.
bool StartsInsert(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::string_view("#(),/;[]{}").find(c) != std::string_view::npos;
}

}  // namespace

// At least one row, so that a page step is never zero.
void CFanuc0iPrgEditor::SetVisibleRows(int rows) { m_visibleRows = std::clamp(rows, 1, kMaxRows); }

int CFanuc0iPrgEditor::LineCount() const { return m_buffer.CountLines(); }

bool CFanuc0iPrgEditor::ReadLine(int line, std::string& out) const { return line >= 0 && m_buffer.GetLine(out, line) != 0; }

// Looks at the very last character of the buffer, so a line feed behind the percent sign turns the
// test off.
bool CFanuc0iPrgEditor::EndsWithPercent() const {
    const int n = m_buffer.GetLength();
    return n > 0 && m_buffer.Text()[n - 1] == '%';
}

bool CFanuc0iPrgEditor::IsFinalPercentLine(int line) const { return EndsWithPercent() && line == LineCount() - 1; }

int CFanuc0iPrgEditor::WordCount(std::string_view line) {
    // ChunkWords never returns less than 1, so a line in which the parser counts nothing has to
    // leave here.
    if (FanucWordServices::CountTokens(line, kLathe) == 0) return 0;
    int count = 0;
    for (const Chunk& c : Chunks(line)) count += ChunkWords(c.text);
    return count;
}

// Walks the chunks, taking each one's word count off n until n falls inside one. If the parser
// finds two words in "G00X10.", word 2 of "G00X10. Z5." skips that chunk, becomes word 0 of "Z5."
// and yields columns 8 to 10; word 3 is the end-of-block position, 11 and 11.
int CFanuc0iPrgEditor::WordRange(std::string_view line, int n, int& start, int& end) {
    start = end = 0;
    // A line of nothing but blanks counts as empty too, with both columns 0.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) return 2;
    const int count = WordCount(line);
    if (count == 0) return FanucWordServices::GetTokenRange(line, n, start, end, kLathe);
    if (n == count) {
        start = end = int(line.size());
        return 1;
    }
    if (n < 0 || n > count) return 0;
    for (const Chunk& c : Chunks(line)) {
        const int words = ChunkWords(c.text);
        if (n >= words) {
            n -= words;
            continue;
        }
        // Default for a chunk the parser cannot split: its full width, since ChunkWords counted it
        // as one word.
        int s = 0, e = int(c.text.size()) - 1;
        if (FanucWordServices::CountTokens(c.text, kLathe) > 0 && FanucWordServices::GetTokenRange(c.text, n, s, e, kLathe) != 1) return 0;
        start = c.start + s;
        end = c.start + std::min(e, int(c.text.size()) - 1);
        return 1;
    }
    return 0;
}

// ---- cursor ------------------------------------------------------------------------------------

void CFanuc0iPrgEditor::ResetCursor() { m_cursorLine = m_cursorWord = m_topLine = 0; }

void CFanuc0iPrgEditor::ShowBlock(int code) {
    if (code <= -100 || code == -2) {
        ResetCursor();
        return;
    }
    if (code < 0) return;
    m_cursorLine = code;
    m_cursorWord = 0;
    if (code - m_topLine >= m_visibleRows) m_topLine = code;
    if (code < m_topLine) m_topLine = m_topLine - code >= m_visibleRows ? code : std::max(0, m_topLine - m_visibleRows);
}

void CFanuc0iPrgEditor::CursorLeft() {
    std::string line;
    if (m_buffer.GetLength() == 0 || !ReadLine(m_cursorLine, line)) return;
    if ((m_cursorWord == 0 || line.empty()) && m_cursorLine > 0) {
        if (m_cursorLine == m_topLine) --m_topLine;
        --m_cursorLine;
        std::string previous;
        ReadLine(m_cursorLine, previous);
        // Lands on the end-of-block position of the line above, the index equal to its word count.
        m_cursorWord = Words(previous);
        return;
    }
    if (m_cursorWord > 0) --m_cursorWord;
}

void CFanuc0iPrgEditor::CursorRight() {
    std::string line;
    if (m_buffer.GetLength() == 0 || !ReadLine(m_cursorLine, line)) return;
    const int d = Words(line);
    const bool last = m_cursorLine >= LineCount() - 1;
    if (m_cursorWord < d) {
        // Never onto the end-of-block position of the last line or of the line before a final "%".
        const bool stop = last || IsFinalPercentLine(m_cursorLine + 1);
        if (!(stop && m_cursorWord + 1 == d)) ++m_cursorWord;
        return;
    }
    // From the end-of-block position the cursor goes to word 0 of the next line, but not past the
    // last line or onto the final percent line.
    if (last || IsFinalPercentLine(m_cursorLine + 1)) return;
    ++m_cursorLine;
    m_cursorWord = 0;
    if (m_cursorLine - m_topLine == m_visibleRows) ++m_topLine;
}

void CFanuc0iPrgEditor::CursorUp() {
    std::string line;
    if (m_buffer.GetLength() == 0 || !ReadLine(m_cursorLine, line) || m_cursorLine == 0) return;
    // A cursor on the end-of-block position stays on it in the line above, whatever that line's
    // length; elsewhere the word index is kept and cut to the shorter line.
    const bool atEnd = m_cursorWord >= Words(line);
    if (m_cursorLine == m_topLine) --m_topLine;
    --m_cursorLine;
    std::string up;
    ReadLine(m_cursorLine, up);
    m_cursorWord = atEnd ? Words(up) : std::min(m_cursorWord, Words(up));
}

void CFanuc0iPrgEditor::CursorDown() {
    std::string line;
    if (m_buffer.GetLength() == 0 || !ReadLine(m_cursorLine, line)) return;
    const int next = m_cursorLine + 1;
    if (next >= LineCount() || IsFinalPercentLine(next)) return;
    const bool atEnd = m_cursorWord >= Words(line);
    m_cursorLine = next;
    if (m_cursorLine - m_topLine >= m_visibleRows) ++m_topLine;
    std::string down;
    ReadLine(m_cursorLine, down);
    const int words = Words(down);
    // On the line before the final percent sign the end-of-block position is barred, as in
    // CursorRight, so the last word is taken.
    if (atEnd) m_cursorWord = IsFinalPercentLine(next + 1) ? std::max(0, words - 1) : words;
    else m_cursorWord = std::min(m_cursorWord, words);
}

void CFanuc0iPrgEditor::PageDown() {
    if (m_buffer.GetLength() == 0 || m_topLine + m_visibleRows >= LineCount()) return;
    m_topLine += m_visibleRows;
    if (IsFinalPercentLine(m_topLine) && m_topLine > 0) --m_topLine;
    m_cursorLine = m_topLine;
    m_cursorWord = 0;
}

void CFanuc0iPrgEditor::PageUp() {
    if (m_buffer.GetLength() == 0 || m_topLine == 0) return;
    m_topLine = std::max(0, m_topLine - m_visibleRows);
    m_cursorLine = m_topLine;
    m_cursorWord = 0;
}

std::string CFanuc0iPrgEditor::FormatSequenceNumber() const {
    std::string line;
    if (!ReadLine(m_cursorLine, line)) return {};
    return kt::FormatText("N%05d", {std::max(0, ParseBlockNumber(line))});
}

std::optional<CFanuc0iPrgEditor::WordPosition> CFanuc0iPrgEditor::GetCursorWordPosition() const {
    return WordPositionAt(m_cursorLine, std::max(0, m_cursorWord));
}

std::optional<CFanuc0iPrgEditor::WordPosition> CFanuc0iPrgEditor::WordPositionAt(int lineIndex, int word) const {
    std::string line;
    if (word < 0 || !ReadLine(lineIndex, line)) return std::nullopt;
    int s = 0, e = 0;
    const int r = Range(line, word, s, e);
    if (r == 0) return std::nullopt;
    WordPosition at;
    at.line = lineIndex;
    at.word = word;
    at.column = s;
    if (r == 1 && s < int(line.size())) at.text = line.substr(size_t(s), size_t(std::max(0, std::min(e, int(line.size()) - 1) - s + 1)));
    // Line k starts one character behind the k-th line feed.
    const std::string_view text(m_buffer.Text(), size_t(m_buffer.GetLength()));
    size_t start = 0;
    for (int k = 0; k < lineIndex; ++k) {
        const size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) return std::nullopt;
        start = feed + 1;
    }
    at.offset = int(start) + s;
    return at;
}

int CFanuc0iPrgEditor::ParseGWord(const std::string& word, int& number) {
    std::string w;
    for (char c : word)
        if (c != ' ') w += char(std::toupper(static_cast<unsigned char>(c)));
    // At most nine digits, so the number fits an int and stoi cannot go out of range. "g 01" has
    // become "G01" here and gives 1.
    if (w.size() < 2 || w[0] != 'G' || w.size() > 10) return 0;
    for (size_t i = 1; i < w.size(); ++i)
        if (w[i] < '0' || w[i] > '9') return 0;
    number = std::stoi(w.substr(1));
    return 1;
}

// ---- search ------------------------------------------------------------------------------------

int CFanuc0iPrgEditor::SearchForwardFor(const std::string& text) {
    std::string line;
    int s = 0, e = 0;
    if (text.empty() || m_buffer.GetLength() == 0 || !ReadLine(m_cursorLine, line) || !Range(line, m_cursorWord, s, e)) return 0;
    // Starting behind the last character of the cursor word lets a repeated search move on instead
    // of finding the same word again.
    const int m = m_buffer.FindForward(m_cursorLine, e + 1, text);
    if (m < m_cursorLine) return 0;
    std::string found;
    ReadLine(m, found);
    // The buffer finds a line, this call turns the place into a word index. When it yields no
    // word, the cursor stays where it was.
    const int word = FanucWordServices::FindWordPositionEx(found, m == m_cursorLine ? e + 1 : 0, text, kLathe);
    if (word < 0) return 0;
    m_cursorLine = m;
    m_cursorWord = word;
    if (m - m_topLine >= m_visibleRows) m_topLine = m;
    return 1;
}

int CFanuc0iPrgEditor::SearchBackward() {
    const std::string text = m_host.KeyInText();
    std::string line;
    int s = 0, e = 0;
    if (text.empty() || m_buffer.GetLength() == 0 || !ReadLine(m_cursorLine, line) || !Range(line, m_cursorWord, s, e)) return 0;
    const int m = m_buffer.FindBackward(m_cursorLine, s - 1, text);
    if (m < 0 || m > m_cursorLine) return 0;
    std::string found;
    ReadLine(m, found);
    // In the cursor line only the part before the cursor word counts; in an earlier line the
    // search starts from the last character.
    const int word = FanucWordServices::FindWordPosition(found, m == m_cursorLine ? s - 1 : int(found.size()) - 1, text, kLathe);
    if (word < 0) return 0;
    m_cursorLine = m;
    m_cursorWord = word;
    if (m < m_topLine) m_topLine = m;
    return 1;
}

int CFanuc0iPrgEditor::CursorUpOrSearch() {
    if (!m_host.KeyInText().empty()) return SearchBackward();
    CursorUp();
    return 1;
}

int CFanuc0iPrgEditor::CursorDownOrSearch() {
    if (!m_host.KeyInText().empty()) return SearchForward();
    CursorDown();
    return 1;
}

int CFanuc0iPrgEditor::SearchForwardOrAlarm(const std::string& given) {
    const std::string text = given.empty() ? m_host.KeyInText() : given;
    m_host.ShowPrompt(6);
    std::string line;
    int s = 0, e = 0;
    if (text.empty() || m_buffer.GetLength() == 0 || !ReadLine(m_cursorLine, line) || !Range(line, m_cursorWord, s, e)) return 0;
    // This first search tells two failures apart, for which SearchForwardFor returns 0 alike: text
    // that does not follow raises the alarm, text that is found but yields no word gets prompt 0.
    const int m = m_buffer.FindForward(m_cursorLine, e + 1, text);
    if (m < m_cursorLine) {
        m_host.PostSearchAlarm();
        return 0;
    }
    if (SearchForwardFor(text)) return 1;
    m_host.ShowPrompt(0);
    return 0;
}

// ---- editing -----------------------------------------------------------------------------------

bool CFanuc0iPrgEditor::HasProgramFile() {
    if (!m_host.ProgramPath().empty()) return true;
    m_host.Warn(g_LangCnc.GetValueNoMark("FILE", "REGISTEROFILE"));
    return false;
}

void CFanuc0iPrgEditor::Save() {
    const std::string path = m_host.ProgramPath();
    // Without a program file the edit stays in the buffer, unsaved, for the close prompt.
    const bool written = !path.empty() && SaveProgramBuffer(path);
    g_bProgramModified = written ? 0 : 1;
    if (path.empty()) return;
    // The application keeps a program that could not be written and offers it for saving.
    CLumoCFLBuffer& buffer = m_buffer;
    // Called after a successful write too; the lambda reads the buffer text only when it is
    // invoked.
    ReportProgramWrite(path, written, [&buffer] { return buffer.GetText(); });
    if (!written) m_host.Warn(g_LangMain.GetValueNoMark("FILE", "SAVEPRGFAIL"));
}

void CFanuc0iPrgEditor::InsertKeyIn() {
    if (!HasProgramFile()) return;
    std::string k = m_host.KeyInText();
    if (k.empty() || !StartsInsert(k[0])) return;
    std::vector<int> positions;
    int n = 0;
    SplitBlocksAtSemicolons(k, positions, n);
    FanucLexer::NormalizeMacroText(k);
    std::string tail;
    GetLastLine(k, tail);
    // The cursor ends on the last line of the key-in, so the words of that line decide its new
    // word index.
    const int w0 = Words(tail);
    const bool numbers = m_host.SequenceNumbersOn();
    if (m_buffer.GetLength() == 0) {
        if (numbers) k += "N010";
        if (!m_buffer.SetText(k)) return Save();
        m_cursorWord = std::max(w0 - 1, 0);
        m_cursorLine = n;
    } else {
        std::string s;
        if (!ReadLine(m_cursorLine, s)) return;
        const int p = ParseBlockNumber(s);
        int c = Words(s);
        int start = 0, end = 0;
        const int r = Range(s, m_cursorWord, start, end);
        // From the end-of-block position the text goes behind the line feed and opens the next
        // line: one line further down, with no words before it.
        if (r == 1 && start == int(s.size())) {
            ++n;
            c = 0;
        }
        // Has to be read before a number is appended: only a key-in that ends with a line feed and
        // carries no block number itself is followed by a new one.
        const int q = ParseBlockNumber(k);
        int w = w0;
        if (!k.empty() && k.back() == '\n' && q <= 0) {
            // The number opens the text that follows the inserted block.
            w = 0;
            if (numbers) {
                const int next = p > 0 ? (p / 10 + 1) * 10 : 10 * (m_cursorLine + 1);
                k += kt::FormatText(next < 1000 ? "N%03d" : "N%04d", {next});
            }
        }
        if (r <= 0) return;
        const bool lastPercent = m_cursorLine == LineCount() - 1 && s == "%";
        // An empty line takes the text at its start, a lone percent sign on the last line is
        // pushed behind it, and otherwise the text follows the cursor word.
        const int column = r == 2 ? end : lastPercent ? start : end + 1;
        if (!m_buffer.InsertText(m_cursorLine, column, k)) {
            m_host.Warn(g_LangMain.GetValueNoMark("FILE", "SAVEPRGFAIL"));
            return;
        }
        m_cursorLine += n;
        // Within the same line the index moves on by the inserted words: word 1 and two inserted
        // words give 3, the last of them. In a new line words count from 0, hence w - 1.
        m_cursorWord = n <= 0 && c > 0 ? m_cursorWord + w : w - 1;
        m_cursorWord = std::max(m_cursorWord, 0);
    }
    // A text still ending in a line feed has put the cursor on the line behind it, so it goes back
    // to the end of the inserted block. The large index is cut to the word count below.
    if (!k.empty() && k.back() == '\n' && m_cursorLine > 0) {
        --m_cursorLine;
        m_cursorWord = 10000;
    }
    if (m_cursorLine - m_topLine >= m_visibleRows) m_topLine = m_cursorLine - m_visibleRows + 1;
    std::string line;
    ReadLine(m_cursorLine, line);
    m_cursorWord = std::min(m_cursorWord, Words(line));
    Save();
}

void CFanuc0iPrgEditor::AlterKeyIn() {
    if (!HasProgramFile()) return;
    std::string line;
    int s = 0, e = 0;
    std::string k = m_host.KeyInText();
    if (m_buffer.GetLength() == 0 || !ReadLine(m_cursorLine, line) || !Range(line, m_cursorWord, s, e) || k.empty()) return;
    std::replace(k.begin(), k.end(), ';', '\n');
    FanucLexer::NormalizeMacroText(k);
    // The new word goes in first, so that a full buffer loses nothing. Behind the last line
    // there is no line feed to replace.
    const bool pastEnd = m_cursorLine == LineCount() - 1 && e + 1 > int(line.size());
    if (!m_buffer.InsertText(m_cursorLine, pastEnd ? s : e + 1, k)) {
        m_host.Warn(g_LangMain.GetValueNoMark("FILE", "SAVEPRGFAIL"));
        return;
    }
    // The insertion was behind the old word, so s and e still hold: for a word at columns 4 to 6
    // the text went in at 7 and three characters from 4 go. On an end-of-block position this
    // removes the line feed.
    if (!pastEnd) m_buffer.DeleteChars(m_cursorLine, s, e - s + 1);
    Save();
}

void CFanuc0iPrgEditor::DeleteAtCursor() {
    if (m_buffer.GetLength() == 0) return;
    const std::string k = m_host.KeyInText();
    // A key-in of N and further characters names a block to delete, and without a positive number
    // nothing is deleted. Other key-ins are ignored and the cursor word goes.
    if (k.size() > 1 && k[0] == 'N') {
        int number = 0;
        // The bound is tested before each step, so the value stays below 1000000000 and cannot
        // overflow an int; digits beyond that are dropped.
        for (size_t i = 1; i < k.size() && k[i] >= '0' && k[i] <= '9' && number < 100000000; ++i) number = number * 10 + (k[i] - '0');
        if (number <= 0) return;
        const int i = m_buffer.DeleteLineByBlockNumber(number);
        if (i >= 0 && i == m_cursorLine) {
            m_cursorWord = 0;
            // The cursor line index now means the block behind the deleted one. If that is past
            // the end or is the final percent line, the cursor goes up one.
            if (m_cursorLine >= LineCount() || IsFinalPercentLine(m_cursorLine)) m_cursorLine = std::max(0, m_cursorLine - 1);
        }
        if (i >= 0) Save();
        return;
    }
    std::string line;
    int s = 0, e = 0;
    if (!ReadLine(m_cursorLine, line)) return;
    const int r = Range(line, m_cursorWord, s, e);
    if (r == 0) return;
    if (r == 1) {
        // On the end-of-block position s and e both equal the line length, so the one character to
        // remove is the line feed, which joins the next line to this one.
        m_buffer.DeleteChars(m_cursorLine, s, e - s + 1);
    } else {
        // An empty line has only its line feed; removing it pulls up the next line, which may be
        // the percent line the cursor must not stand on.
        m_buffer.DeleteChar(m_cursorLine, 0);
        if (IsFinalPercentLine(m_cursorLine)) m_cursorLine = std::max(0, m_cursorLine - 1);
    }
    Save();
}

bool CFanuc0iPrgEditor::ReplaceInLine(int index, const std::string& before, const std::string& after) {
    std::string line;
    // The search goes on behind the inserted words: an AFTER holding BEFORE ends.
    const int step = std::max(1, Words(after));
    // The line is read again in each round because a replacement shifts its columns and may change
    // its word count. Whole words are compared: X1 does not match X10.
    for (int j = 0; ReadLine(index, line) && j < Words(line);) {
        int s = 0, e = 0;
        if (Range(line, j, s, e) != 1 || line.substr(size_t(s), size_t(e - s + 1)) != before) {
            ++j;
            continue;
        }
        // New text first, old word out second, as in AlterKeyIn: when the buffer refuses, the old
        // word is still there.
        if (!m_buffer.InsertText(index, e + 1, after)) return false;
        m_buffer.DeleteChars(index, s, e - s + 1);
        j += step;
    }
    return true;
}

void CFanuc0iPrgEditor::ReplaceWord(const std::string& before, const std::string& after, int mode) {
    if (mode == 0) {
        if (!before.empty()) SearchForwardOrAlarm(before);
    } else if (!before.empty() && !after.empty()) {
        // Mode 1 runs over all lines, any other nonzero mode over the cursor line alone.
        const int first = mode == 1 ? 0 : m_cursorLine;
        const int last = mode == 1 ? LineCount() - 1 : m_cursorLine;
        for (int i = first; i <= last; ++i)
            if (!ReplaceInLine(i, before, after)) {
                m_host.Warn(g_LangMain.GetValueNoMark("FILE", "SAVEPRGFAIL"));
                break;
            }
    }
    // Reached after a refused replacement too, so the lines changed before it are written.
    Save();
}
