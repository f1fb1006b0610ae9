/*
 * Moves a cursor of line and word over a program text, lays the text out for the screen and
 * applies the key-in text to it. Positions are kept as line and word indexes; WordRange turns a
 * word into character columns just before the text is read or changed. Moves and successful
 * searches adjust the cursor and the top line together, update the mark in MEM mode and ask the
 * host to repaint. Edits read the key-in text from the host, change the text, bring the cursor
 * back to a valid place where needed and finish in Changed. SetGeometry supplies the row count and
 * column width that scrolling and layout depend on.
 */
#include "controllers/fanuc0im/program/WordEditor.h"

#include "nc/FanucLexer.h"
#include "nc/FanucWordServices.h"
#include "nc/LumoCFLBuffer_M.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

namespace fanuc0im {

namespace {
// Counting, ranges and word searches must share one dialect, or a word index from one would not
// fit the others.
constexpr FanucDialect kDialect = FanucDialect::Milling;
// A word index behind the words of any line; Insert cuts it down to the line's word count, which
// is the end-of-block position.
constexpr int kPastEnd = INT_MAX / 2;
}  // namespace

int CWordEditor::CountWords(const std::string& line) { return FanucWordServices::CountTokens(line, kDialect); }

// `end` is the index of the last character, not one past it, so a word's length is end - start +
// 1.
int CWordEditor::WordRange(const std::string& line, int word, int& start, int& end) {
    return FanucWordServices::GetTokenRange(line, word, start, end, kDialect);
}

int CWordEditor::GWordCode(const std::string& word) {
    std::string w;
    for (char c : word)
        if (c != ' ' && c != '\t') w += char(std::toupper(static_cast<unsigned char>(c)));
    // Seven characters at most means no more than six digits, which fit an int. "g 01" becomes
    // "G01" and gives 1; "G5.1" gives -1 because of the point.
    if (w.size() < 2 || w[0] != 'G' || w.size() > 7) return -1;
    for (size_t i = 1; i < w.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(w[i]))) return -1;
    return std::atoi(w.c_str() + 1);
}

// A line that does not exist counts as 0 words, so the moves need no separate test.
int CWordEditor::WordsOf(int line) const {
    std::string text;
    return Line(line, text) ? CountWords(text) : 0;
}

// Width and character width are kept at 1 or more because the layouts divide one by the other: 200
// / 8 gives 25 columns.
void CWordEditor::SetGeometry(int rows, int width, int charWidth, bool wraps) {
    m_visibleRows = std::clamp(rows, 1, kMaxRows);
    m_width = std::max(width, 1);
    m_charWidth = std::max(charWidth, 1);
    m_wraps = wraps;
}

void CWordEditor::ResetCursor() { m_cursorLine = m_cursorWord = m_markedLine = m_topLine = 0; }

void CWordEditor::ScrollTo(int n) {
    if (n - m_topLine >= m_visibleRows) m_topLine = n;
    if (m_topLine > n) m_topLine = std::max(0, m_topLine - n >= m_visibleRows ? n : m_topLine - m_visibleRows);
}

void CWordEditor::SetExecutingBlock(int n) {
    const int count = m_text.LineCount();
    // Must be tested before the other negative values, since the general test for n < 0 would
    // swallow it.
    if (n <= -100) {
        m_cursorLine = m_cursorWord = m_markedLine = m_topLine = 0;
    } else if (m_markedLine >= count && n >= count) {
        m_cursorLine = m_cursorWord = m_topLine = 0;
        m_markedLine = -1;
        m_host.Repaint();
        return;
    } else if (n == -1) {
        m_markedLine = -1;
        m_host.Repaint();
        return;
    } else if (n == -2) {
        m_cursorLine = m_cursorWord = m_topLine = 0;
        m_markedLine = -1;
        m_host.Repaint();
        return;
    } else if (n == -3) {
        // Returns before the MEM test at the end, so this mark is set in every mode.
        m_markedLine = m_cursorLine;
        m_host.Repaint();
        return;
    } else if (n < 0) {
        return;  // not used by any caller
    } else {
        m_cursorWord = 0;
        m_cursorLine = m_markedLine = n;
        ScrollTo(n);
    }
    // Reached by the first branch and by a real block number: outside the MEM modes they move the
    // cursor but leave no mark.
    if (!m_host.InMemMode()) m_markedLine = -1;
    m_host.Repaint();
}

// The mark is left alone here, unlike in SetExecutingBlock.
void CWordEditor::SetExecutingLine(int n) {
    m_cursorWord = 0;
    if (n <= 0) {
        m_cursorLine = m_topLine = 0;
    } else {
        m_cursorLine = n;
        ScrollTo(n);
    }
    m_host.Repaint();
}

// Goes line by line from the top line and places whole words, starting a new row where a word no
// longer fits. It wraps whatever m_wraps says; that flag only affects LinesOnPage. Without a valid
// cursor line nothing is laid out.
std::vector<CWordEditor::Cell> CWordEditor::Layout(std::string* cursorText) {
    std::vector<Cell> cells;
    if (cursorText) cursorText->clear();
    if (m_text.Empty()) return cells;
    std::string line;
    if (!Line(m_cursorLine, line)) return cells;
    const bool edit = m_mdi || m_host.InEditMode();
    // Laying out also renews the mark, which is why this method is not const: none in EDIT mode,
    // the cursor line otherwise. The MDI program keeps the mark it has.
    if (!m_mdi) m_markedLine = edit ? -1 : m_cursorLine;
    const int columns = m_width / m_charWidth;
    const int last = LastLine();
    const bool percent = m_text.EndsWithPercent();
    int row = 0, x = 0;
    for (int n = m_topLine; row < m_visibleRows && Line(n, line); ++n) {
        const int words = CountWords(line);
        // The ranges from WordRange count from the first character that is not blank, so the words
        // are cut from a trimmed copy.
        const std::string upper = [&] {
            std::string u;
            for (char c : line) u += char(std::toupper(static_cast<unsigned char>(c)));
            const size_t b = u.find_first_not_of(" \t"), e = u.find_last_not_of(" \t");
            return b == std::string::npos ? std::string() : u.substr(b, e - b + 1);
        }();
        const bool cursorLine = n == m_cursorLine;
        x = 0;
        bool full = false;
        for (int j = 0; j < words; ++j) {
            int s = 0, e = 0;
            if (WordRange(line, j, s, e) != 1 || e >= int(upper.size()) || s > e) break;
            const std::string word = upper.substr(size_t(s), size_t(e - s + 1));
            const int len = int(word.size());
            // With 25 columns, a word of 6 characters at column 20 would need 26 and moves to the
            // next row. A word wider than a whole row stays at column 0, since a new row would not
            // help it.
            if (x + len > columns && x > 0) {
                x = 0;
                if (++row >= m_visibleRows) {
                    full = true;
                    break;
                }
            }
            Cell cell{row, x, word, false, false};
            if (cursorLine) {
                if (edit) {
                    cell.highlight = j == m_cursorWord;
                    if (cell.highlight && cursorText) *cursorText = word;
                } else {
                    cell.highlight = true;
                    cell.band = j > 0;
                }
            }
            cells.push_back(cell);
            // One column stays free between words: after "G01" at column 0 the next word starts at
            // 4.
            x += len + 1;
        }
        if (full) break;
        // The final "%" gets no end-of-block mark.
        if (n != last || !percent) {
            if (m_mdi && n == last - 1 && percent) {
                // The MDI program's last block has no mark before its "%" but where the cursor is.
                if (cursorLine && m_cursorWord >= words) cells.push_back(Cell{row, x, ";", true, false});
            } else {
                // x already includes the gap after the last word. With 25 columns the mark still
                // fits at column 23, but from 24 on it moves to a new row.
                if (x + 2 > columns) {
                    x = 0;
                    if (++row >= m_visibleRows) break;
                }
                Cell mark{row, x, ";", cursorLine && (edit ? m_cursorWord >= words : true), cursorLine && !edit};
                cells.push_back(mark);
            }
        }
        ++row;
    }
    return cells;
}

// Unlike Layout, this gives each line exactly one row and cuts what is too long. The glyphs of the
// cursor follow those of its row, so drawing in order puts the cursor on top.
std::vector<CWordEditor::Glyph> CWordEditor::CharacterLayout(int columns, std::string* cursorText) const {
    std::vector<Glyph> glyphs;
    if (cursorText) cursorText->clear();
    if (m_text.Empty() || columns < 1) return glyphs;
    const int last = LastLine();
    const bool percent = m_text.EndsWithPercent();
    std::string line;
    for (int n = m_topLine, row = 0; row < m_visibleRows && n <= last && Line(n, line); ++n, ++row) {
        std::string shown = line.substr(0, size_t(columns));
        // Neither the "%" line nor the block in front of it gets a mark.
        const bool marked = n != last && !(n == last - 1 && percent);
        // A line that fills the row has no column left for its mark, so the mark is dropped.
        if (marked && int(shown.size()) < columns) shown += ';';
        bool end = false;
        for (size_t i = 0; i < shown.size(); ++i) {
            const char c = shown[i];
            // From the first ";" on, the rest of the row has the end-of-block kind.
            end = end || c == ';';
            const Glyph::Kind kind = end ? Glyph::kEndOfBlock : std::isalpha(static_cast<unsigned char>(c)) ? Glyph::kLetter : Glyph::kOther;
            glyphs.push_back(Glyph{row, int(i), c, kind});
        }
        if (n != m_cursorLine) continue;
        const int words = CountWords(line);
        int s = 0, e = 0;
        if (m_cursorWord < words) {
            if (WordRange(line, m_cursorWord, s, e) != 1 || s > e || e >= int(line.size())) continue;
            const std::string word = line.substr(size_t(s), size_t(e - s + 1));
            if (cursorText) *cursorText = word;
            // A word that ends past the row is drawn at the row's end.
            const int at = std::max(0, std::min(s, columns - int(word.size())));
            // With 20 columns, a word of 4 characters at offset 18 starts at 16. A word longer
            // than the row starts at 0 and is cut at the edge.
            for (size_t i = 0; i < word.size() && at + int(i) < columns; ++i)
                glyphs.push_back(Glyph{row, at + int(i), word[i], Glyph::kCursor});
        } else if (n != last) {
            glyphs.push_back(Glyph{row, std::min(int(line.size()), columns - 1), ';', Glyph::kCursor});
        }
    }
    return glyphs;
}

// Repeats the row counting of Layout without making cells, then takes the extra rows used by
// wrapping off the page. With 9 rows and two of the first seven lines taking two rows each, 7
// lines fill the 9 rows and the result is 9 + 7 - 9 = 7. The wrap rules here must stay the same as
// in Layout, or paging would skip or repeat lines.
int CWordEditor::LinesOnPage() const {
    if (!m_wraps || m_text.Empty()) return m_visibleRows;
    const int columns = m_width / m_charWidth;
    const int last = LastLine();
    const bool percent = m_text.EndsWithPercent();
    int rows = 0, laid = 0;
    std::string line;
    for (int n = m_topLine; rows < m_visibleRows; ++n) {
        // The text ends before the page is full. The full row count then makes PageDown see that
        // nothing follows.
        if (!Line(n, line)) return m_visibleRows;
        int x = 0;
        const int words = CountWords(line);
        for (int j = 0; j < words; ++j) {
            int s = 0, e = 0;
            if (WordRange(line, j, s, e) != 1 || s > e) break;
            const int len = e - s + 1;
            if (x + len > columns && x > 0) x = 0, ++rows;
            x += len + 1;
        }
        if ((n != last || !percent) && x + 2 > columns) ++rows;
        ++rows;
        ++laid;
    }
    // At least 1, so that PageDown moves on even when one block fills the whole screen.
    return std::max(1, m_visibleRows + laid - rows);
}

// ---- moves --------------------------------------------------------------------------------------

void CWordEditor::PageUp() {
    if (m_topLine == 0) return;
    m_cursorWord = 0;
    m_topLine = m_topLine < m_visibleRows ? 0 : m_topLine - m_visibleRows;
    m_cursorLine = m_topLine;
    MarkInMem();
    m_host.Repaint();
}

void CWordEditor::PageDown() {
    const int n = m_mdi ? m_visibleRows : LinesOnPage();
    if (m_topLine + n >= m_text.LineCount()) return;
    m_topLine += n;
    m_cursorWord = 0;
    m_cursorLine = m_topLine;
    // A page must not open on the "%" alone. With 10 lines and 9 rows the new top line would be 9,
    // the "%", so top line and cursor go back to 8.
    if (m_cursorLine == LastLine() && m_text.EndsWithPercent()) {
        --m_topLine;
        --m_cursorLine;
    }
    MarkInMem();
    m_host.Repaint();
}

void CWordEditor::WordLeft() {
    if (m_text.Empty()) return;
    std::string line;
    // A line without words has no place to step to within it, so the cursor goes to the line above
    // whatever its word index is.
    const bool empty = !Line(m_cursorLine, line) || CountWords(line) == 0;
    if (m_cursorWord >= 1 && !empty) {
        --m_cursorWord;
    } else {
        if (m_cursorLine <= 0) return;
        if (m_cursorLine == m_topLine) --m_topLine;
        --m_cursorLine;
        // Stepping back over a line's start lands on the end-of-block of the line above, not on
        // its last word.
        m_cursorWord = WordsOf(m_cursorLine);
    }
    MarkInMem();
    m_host.Repaint();
}

void CWordEditor::WordRight() {
    if (m_text.Empty()) return;
    const int c = WordsOf(m_cursorLine);
    const int last = LastLine();
    const bool percent = m_text.EndsWithPercent();
    // Word indexes run from 0 to c, where c is the end-of-block. Below c the cursor stays on its
    // line; at c it goes on to the next one.
    if (m_cursorWord < c) {
        // The MDI program stops only on its last line; the EDIT program's final block also keeps
        // its end-of-block out of reach.
        const bool finalBlock = m_cursorLine == last || (!m_mdi && m_cursorLine == last - 1 && percent);
        if (m_cursorWord + 1 == c && finalBlock) return;
        ++m_cursorWord;
    } else {
        if (m_cursorLine >= last) return;
        // Keeps the cursor off the last line of the MDI program, where its "%" stands.
        if (m_mdi && m_cursorLine >= m_text.LineCount() - 2) return;
        ++m_cursorLine;
        m_cursorWord = 0;
        // Wrapped lines take more than one row, so the page is measured with LinesOnPage rather
        // than by its row count.
        if (m_cursorLine - m_topLine >= LinesOnPage()) ++m_topLine;
    }
    MarkInMem();
    m_host.Repaint();
}

void CWordEditor::LineUp() {
    if (m_text.Empty() || m_cursorLine <= 0) return;
    const int c = WordsOf(m_cursorLine);
    if (m_cursorLine == m_topLine) --m_topLine;
    --m_cursorLine;
    const int now = WordsOf(m_cursorLine);
    // A cursor on the end-of-block stays on the end-of-block; otherwise the word index is kept as
    // far as the line allows. Word 4 moved onto a line of 2 words becomes 2, its end-of-block.
    m_cursorWord = m_cursorWord >= c ? now : std::min(m_cursorWord, now);
    MarkInMem();
    m_host.Repaint();
}

void CWordEditor::LineDown() {
    const int last = LastLine();
    const bool percent = m_text.EndsWithPercent();
    // The cursor does not go down onto the final "%".
    if (m_text.Empty() || m_cursorLine >= last || (m_cursorLine == last - 1 && percent)) return;
    const int c = WordsOf(m_cursorLine);
    ++m_cursorLine;
    if (m_cursorLine - m_topLine >= LinesOnPage()) ++m_topLine;
    const int now = WordsOf(m_cursorLine);
    if (m_cursorWord >= c) {
        m_cursorWord = now;
        // In front of the "%" the cursor takes the last word instead of the end-of-block. An MDI
        // block of a single word is the exception and keeps the end-of-block.
        if (m_cursorLine == last - 1 && percent && now > (m_mdi ? 1 : 0)) m_cursorWord = now - 1;
    } else {
        m_cursorWord = std::min(m_cursorWord, now);
    }
    MarkInMem();
    m_host.Repaint();
}

// ---- searches -----------------------------------------------------------------------------------

int CWordEditor::SearchBackward() {
    // Works in two steps: the text search yields only a line, then FindWordPosition picks the word
    // in it. If the line holds the characters but no matching word, the search ends without trying
    // a further line.
    const std::string key = m_host.KeyInText();
    std::string line;
    if (key.empty() || m_text.Empty() || !Line(m_cursorLine, line)) return 0;
    int s = 0, e = 0;
    WordRange(line, m_cursorWord, s, e);
    // From the first word of a line the search starts at the end of the line before.
    int L = s > 0 ? m_text.FindBackward(m_cursorLine, s - 1, key) : -1;
    if (s == 0 && m_cursorLine > 0) {
        std::string before;
        Line(m_cursorLine - 1, before);
        // Starts on the last character of the line before, or at column 0 when that line is empty.
        L = m_text.FindBackward(m_cursorLine - 1, std::max(0, int(before.size()) - 1), key);
    }
    if (L < 0 || L > m_cursorLine) return 0;
    int w = -1;
    if (L == m_cursorLine) {
        // Only words in front of the cursor count on its own line, so word 0 has nothing to
        // search.
        w = m_cursorWord >= 1 ? FanucWordServices::FindWordPosition(line, m_cursorWord - 1, key, kDialect) : -1;
    } else {
        std::string found;
        Line(L, found);
        w = FanucWordServices::FindWordPosition(found, CountWords(found) - 1, key, kDialect);
        // The cursor line changes only once a word is found, so a failed search leaves the cursor
        // and the view as they were.
        if (w >= 0) {
            m_cursorLine = L;
            if (L < m_topLine) m_topLine = L;
        }
    }
    if (w < 0) return 0;
    m_cursorWord = w;
    MarkInMem();
    m_host.Repaint();
    return 1;
}

int CWordEditor::SearchForward() {
    const std::string key = m_host.KeyInText();
    std::string line;
    if (key.empty() || m_text.Empty() || !Line(m_cursorLine, line)) return 0;
    int s = 0, e = 0;
    WordRange(line, m_cursorWord, s, e);
    // Starts right behind the cursor word, so that repeating the search goes on to the next match
    // instead of finding the same one.
    const int L = m_text.FindForward(m_cursorLine, e + 1, key);
    if (L < 0 || L < m_cursorLine) return 0;
    int w = -1;
    if (L == m_cursorLine) {
        w = FanucWordServices::FindWordPositionEx(line, m_cursorWord + 1, key, kDialect);
    } else {
        std::string found;
        Line(L, found);
        w = FanucWordServices::FindWordPositionEx(found, 0, key, kDialect);
        if (w >= 0) {
            m_cursorLine = L;
            // A match below the screen becomes the top line, rather than being scrolled in at the
            // bottom.
            if (L - m_topLine >= m_visibleRows) m_topLine = L;
        }
    }
    if (w < 0) return 0;
    m_cursorWord = w;
    MarkInMem();
    m_host.Repaint();
    return 1;
}

int CWordEditor::SearchSequenceNumber() {
    const std::string key = m_host.KeyInText();
    if (key.size() < 2 || key[0] != 'N') return 0;
    for (size_t i = 1; i < key.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return 0;
    // The backward search runs only if the forward one fails, and each moves the cursor itself on
    // success.
    return SearchForward() || SearchBackward();
}

// ---- editing ------------------------------------------------------------------------------------

bool CWordEditor::AllowedFirst(char c) const {
    // Only the first key-in character is judged. Lower-case letters are refused, and "#" is
    // accepted for the EDIT program only.
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    const std::string marks = m_mdi ? "(),/;[]{}" : "#(),/;[]{}";
    return marks.find(c) != std::string::npos;
}

void CWordEditor::Changed() {
    if (m_mdi) m_host.Repaint();
    else m_host.StoreChange();
}

// Puts the key-in text behind the cursor word and moves the cursor to the end of what was added.
// Three counts steer this: n, the lines to go down; k, the words behind the last typed block end;
// and w, which is 0 when the text does not continue the cursor's line.
void CWordEditor::Insert() {
    if (!m_mdi && !m_host.HasProgramFile()) {
        m_host.NoProgramMessage();
        return;
    }
    std::string text = m_host.KeyInText();
    if (text.empty() || !AllowedFirst(text[0])) return;
    // A single character is no complete word for the MDI program; only the block end may be typed
    // alone.
    if (m_mdi && text.size() == 1 && text != ";") return;
    // Must be noted before the loop below turns each ";" into a line feed.
    const bool typedEnd = text.back() == ';';
    int n = 0;
    for (char& c : text)
        if (c == ';') c = '\n', ++n;
    if (!m_mdi) FanucLexer::NormalizeMacroText(text);
    const size_t lastFeed = text.rfind('\n');
    // Counted before a sequence number is added, so k covers typed words only.
    int k = CountWords(lastFeed == std::string::npos ? text : text.substr(lastFeed + 1));
    auto number = [](int value) {
        char b[16];
        // At least three digits: 10 gives "N010" and 1000 gives "N1000".
        std::snprintf(b, sizeof b, value < 1000 ? "N%03d" : "N%04d", value);
        return std::string(b);
    };
    if (m_text.Empty()) {
        if (m_host.SequenceNumbersOn()) text += "N010";
        m_text.SetWholeText(text);
        m_cursorWord = std::max(0, k - 1);
        m_cursorLine = n;
    } else {
        std::string line;
        if (!Line(m_cursorLine, line)) return;
        const int c = CLumoCFLBuffer_M::GetSequenceNumber(line);
        int w = CountWords(line);
        int s = 0, e = 0;
        const int r = WordRange(line, m_cursorWord, s, e);
        int length = 0;
        {
            const size_t b = line.find_first_not_of(" \t"), f = line.find_last_not_of(" \t");
            length = b == std::string::npos ? 0 : int(f - b + 1);
        }
        // The cursor is on the end-of-block, so the text goes behind the line feed and opens a new
        // line. For "G01 X5" the length is 6, and a range of 6 to 6 gives position 7, the first
        // column of the next line. Hence one more line down, and w = 0 to count words afresh.
        if (r == 1 && s == length) {
            ++n;
            w = 0;
        }
        if (typedEnd && CLumoCFLBuffer_M::GetSequenceNumber(text) < 1) {
            // The next multiple of ten above the line's own number: 25 gives 30 and 30 gives 40. A
            // line without a number uses its position, so line index 3 gives 40.
            const int next = c < 1 ? (m_cursorLine + 1) * 10 : (c / 10 + 1) * 10;
            if (m_host.SequenceNumbersOn()) text += number(next);
            k = 0;
        }
        if (r == 0) return;
        int p = r == 2 ? e : e + 1;
        // On the closing "%" line the text goes in front of the "%", which has to stay last.
        if (r == 1 && m_cursorLine == LastLine() && line == "%") p = s;
        m_text.InsertText(m_cursorLine, p, text);
        m_cursorLine += n;
        // Within the same line the cursor moves on by the added words: from word 1, two new words
        // lead to word 3. On a new line it takes the last word typed there.
        if (n < 1 && w > 0) m_cursorWord += k;
        else m_cursorWord = k - 1;
        m_cursorWord = std::max(0, m_cursorWord);
    }
    // The text still ends in a line feed, so no number was added. The cursor goes back to the
    // end-of-block of the block just typed instead of resting on the line after it.
    if (!text.empty() && text.back() == '\n' && m_cursorLine > 0) {
        --m_cursorLine;
        m_cursorWord = kPastEnd;
    }
    if (m_cursorLine - m_topLine >= m_visibleRows) m_topLine = m_cursorLine - m_visibleRows + 1;
    // The MDI text may have dropped characters at its limit, so line and word are checked against
    // what is really stored.
    m_cursorLine = std::min(m_cursorLine, std::max(0, LastLine()));
    const int words = WordsOf(m_cursorLine);
    if (words < m_cursorWord) m_cursorWord = words;
    Changed();
}

void CWordEditor::Alter() {
    if (!m_mdi && !m_host.HasProgramFile()) {
        m_host.NoProgramMessage();
        return;
    }
    if (m_text.Empty()) return;
    // The first word of the MDI program, "O0000" after a reset, cannot be replaced; Delete keeps
    // it in the same way.
    if (m_mdi && m_cursorLine == 0 && m_cursorWord == 0) return;
    std::string line;
    if (!Line(m_cursorLine, line)) return;
    int s = 0, e = 0;
    const int r = WordRange(line, m_cursorWord, s, e);
    if (r == 0) return;
    std::string text = m_host.KeyInText();
    if (text.empty()) return;
    for (char& c : text)
        if (c == ';') c = '\n';
    // An empty line keeps its line feed in the program; the MDI text joins the next line on.
    if (r == 1 || m_mdi) m_text.DeleteChars(m_cursorLine, s, e - s + 1);
    if (!m_mdi) FanucLexer::NormalizeMacroText(text);
    // The new text takes the place of the old word and the cursor indexes stay, so the cursor is
    // then on the first new word. On an end-of-block the line feed was removed, so without a ";"
    // in the key-in text the next line is joined on.
    m_text.InsertText(m_cursorLine, s, text);
    Changed();
}

void CWordEditor::Delete() {
    if (m_text.Empty()) return;
    const std::string key = m_host.KeyInText();
    const int last = LastLine();
    const bool percent = m_text.EndsWithPercent();
    // A keyed-in N names a block; N alone or N0 names none and deletes nothing.
    if (!key.empty() && key[0] == 'N') {
        const int v = kt::AtoI(std::string_view(key).substr(1));
        if (v <= 0) return;
        const int i = m_text.DeleteBlockByNumber(v);
        if (i < 0) return;
        // The next block has moved up to the cursor's index. If there is none, or only the closing
        // "%", the cursor goes to the line above.
        if (i == m_cursorLine) {
            m_cursorWord = 0;
            const int nowLast = LastLine();
            if (m_cursorLine > nowLast || (m_cursorLine == nowLast && m_text.EndsWithPercent()))
                m_cursorLine = std::max(0, m_cursorLine - 1);
        }
        // A block deleted by its number is stored like every other change.
        Changed();
        return;
    }
    std::string line;
    if (!Line(m_cursorLine, line)) return;
    if (m_mdi && m_cursorLine == 0 && m_cursorWord == 0) return;
    const int words = CountWords(line);
    // The line feed between the last MDI block and its "%" is not deleted; an empty line there may
    // still go.
    if (m_mdi && m_cursorWord >= words && words > 0 && m_cursorLine >= m_text.LineCount() - 2) return;
    int s = 0, e = 0;
    const int r = WordRange(line, m_cursorWord, s, e);
    if (r == 0) return;
    if (r == 1) {
        // For an end-of-block the range is the line feed, so the next line is joined to this one.
        // The cursor indexes stay, so what follows moves under the cursor.
        m_text.DeleteChars(m_cursorLine, s, e - s + 1);
    } else {
        m_text.DeleteChars(m_cursorLine, m_mdi ? e : s, 1);
        if (m_cursorLine == last && percent) m_cursorLine = std::max(0, m_cursorLine - 1);
    }
    // Keeps the cursor off the last MDI line after the deletion. At least two lines are needed for
    // the line index not to go below 0.
    if (m_mdi && m_cursorLine >= m_text.LineCount() - 1 && m_text.LineCount() >= 2) {
        m_cursorLine = m_text.LineCount() - 2;
        m_cursorWord = 0;
    }
    Changed();
}

}  // namespace fanuc0im
