#pragma once
// The word editing of the FANUC 0i T program display on the program text buffer: the cursor (a
// line and a word of it; the index equal to the line's word count is the end-of-block position
// behind its last word), the top line shown, and INSERT, ALTER, DELETE, search and replace. The
// cursor never stands on a final "%" line. Every edit writes the whole buffer to the program file;
// only a save that succeeded counts the program as saved. Headless: the display draws it.
#include <optional>
#include <string>
#include <string_view>

class CLumoCFLBuffer;

// What the editor asks of the unit around it.
class IFanuc0iPrgEditorHost {
public:
    virtual ~IFanuc0iPrgEditorHost() = default;
    // The current program file, empty for none.
    virtual std::string ProgramPath() const = 0;
    virtual std::string KeyInText() const = 0;
    // The SEQUENCE NO. setting: automatic block numbers on INSERT.
    virtual bool SequenceNumbersOn() const = 0;
    // Prompt 0 "FORMAT ERROR", 6 empty.
    virtual void ShowPrompt(int index) = 0;
    // Alarm 71 (no such text after the cursor) and the alarm page.
    virtual void PostSearchAlarm() = 0;
    // A warning for the output list and a message box.
    virtual void Warn(const std::string& text) = 0;
};

class CFanuc0iPrgEditor {
public:
    static constexpr int kMaxRows = 9;

    CFanuc0iPrgEditor(CLumoCFLBuffer& buffer, IFanuc0iPrgEditorHost& host) : m_buffer(buffer), m_host(host) {}

    int CursorLine() const { return m_cursorLine; }
    int CursorWord() const { return m_cursorWord; }
    int TopLine() const { return m_topLine; }
    int VisibleRows() const { return m_visibleRows; }
    // The rows the display has room for (at most 9).
    void SetVisibleRows(int rows);
    void SetCursor(int line, int word) {
        m_cursorLine = line;
        m_cursorWord = word;
    }

    void ResetCursor();
    // n >= 0: word 0 of line n, scrolled into view; -2 and <= -100: the first word of the program;
    // -1 and -3 change nothing.
    void ShowBlock(int code);
    void CursorLeft();
    void CursorRight();
    void CursorUp();
    void CursorDown();
    void PageUp();
    void PageDown();
    // "N%05d" of the cursor line's block number (0 without one); empty when the line is missing.
    std::string FormatSequenceNumber() const;
    // Where the cursor word stands: its line and word, the column and the offset in the buffer
    // text of its first character, and its text (empty on the end-of-block position and on an
    // empty line). None when the cursor line or word is missing. Copy and move mark their range
    // with it.
    struct WordPosition {
        int line = 0, word = 0, column = 0, offset = 0;
        std::string text;
    };
    std::optional<WordPosition> GetCursorWordPosition() const;
    std::optional<WordPosition> WordPositionAt(int line, int word) const;

    // The key-in (or `text`) after the cursor word; 1 when the cursor moved.
    int SearchForward() { return SearchForwardFor(m_host.KeyInText()); }
    int SearchBackward();
    // UP / DOWN: with a key-in the search backward / forward, else the cursor moves.
    int CursorUpOrSearch();
    int CursorDownOrSearch();
    // SearchForward that raises alarm 71 when nothing follows.
    int SearchForwardOrAlarm(const std::string& text);

    void InsertKeyIn();
    void AlterKeyIn();
    void DeleteAtCursor();
    // mode 0 searches for `before`, 1 replaces it in the whole program, 2 in the cursor line.
    void ReplaceWord(const std::string& before, const std::string& after, int mode);

    // A word of G and digits only (blanks removed, upper-cased): 1 and its number.
    static int ParseGWord(const std::string& word, int& number);

    // The words the cursor steps through: as the block parser splits them, and also where blanks
    // stand between them (outside brackets). 0 for an empty line or a bracket error.
    static int WordCount(std::string_view line);
    // 1 and the first and last character of word n (n equal to the word count: both the line's
    // length, the end-of-block position), 0 without such a word, 2 for an empty line.
    static int WordRange(std::string_view line, int n, int& start, int& end);

private:
    int LineCount() const;
    bool ReadLine(int line, std::string& out) const;
    bool EndsWithPercent() const;
    // The line is the last one and holds only "%", or is before such a line.
    bool IsFinalPercentLine(int line) const;
    int SearchForwardFor(const std::string& text);
    bool HasProgramFile();
    // Replaces `before` in one line; false when the buffer refused the text.
    bool ReplaceInLine(int line, const std::string& before, const std::string& after);
    void Save();

    CLumoCFLBuffer& m_buffer;
    IFanuc0iPrgEditorHost& m_host;
    int m_cursorLine = 0;
    int m_cursorWord = 0;
    int m_topLine = 0;
    int m_visibleRows = kMaxRows;
};
