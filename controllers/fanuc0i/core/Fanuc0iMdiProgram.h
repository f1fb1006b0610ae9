#pragma once
// The MDI program of the FANUC 0i T: a short text of numbered blocks built from the key-in line
// with INSERT, ALTER and DELETE, with a word cursor, run with cycle start and never stored. The
// text always ends "\n%" once it ends with '%'; an edit that does not fit changes nothing.
#include <functional>
#include <string>

class CFanuc0iMdiProgram {
public:
    static constexpr size_t kMaxChars = 5119;
    static constexpr const char* kFresh = "O0000\n%";

    // keyIn: the CRT unit's key-in line; sequenceNumbers: the SEQUENCE NO. setting.
    CFanuc0iMdiProgram(std::function<std::string()> keyIn, std::function<bool()> sequenceNumbers);

    const std::string& Text() const { return m_text; }
    int CursorLine() const { return m_cursorLine; }
    int CursorWord() const { return m_cursorWord; }
    int TopLine() const { return m_topLine; }
    int LineCount() const { return m_lineCount; }
    int VisibleLines() const { return m_visibleLines; }
    void SetVisibleLines(int lines) { m_visibleLines = lines < 1 ? 1 : lines > 9 ? 9 : lines; }
    // The line the run is at (0 or less: line 0).
    void SetCursorLine(int line);

    void Reset();
    int CountLines() const;
    bool GetLine(int n, std::string& out) const;
    bool InsertChar(size_t pos, char ch);
    bool DeleteChar(size_t pos);
    bool DeleteCharAt(int line, int col);
    void DeleteLine(int n);
    // All or nothing: false (and the text unchanged) when the characters do not fit.
    bool InsertTextAt(int line, int col, const std::string& text);
    int DeleteBlockByNumber(int number);

    void PageUp();
    void PageDown();
    void CursorLeft();
    void CursorRight();
    void CursorUp();
    void CursorDown();
    // false when the key-in was refused for want of room ("EDIT REJECTED").
    bool InsertKeyIn();
    bool AlterKeyIn();
    void DeleteAtCursor();

    static int WordCount(const std::string& line);
    // 0 not found, 1 found (at the word count both are the line's length), 2 empty line.
    static int WordRange(const std::string& line, int n, int& first, int& last);

private:
    size_t LineStart(int line) const;  // npos when there is no such line
    bool EndsWithPercent() const { return !m_text.empty() && m_text.back() == '%'; }
    void KeepPercentRule();
    void Recount() { m_lineCount = CountLines(); }
    void FollowCursor();

    std::function<std::string()> m_keyIn;
    std::function<bool()> m_sequenceNumbers;
    std::string m_text = kFresh;
    int m_cursorLine = 0, m_cursorWord = 0, m_topLine = 0, m_visibleLines = 9, m_lineCount = 2;
};
