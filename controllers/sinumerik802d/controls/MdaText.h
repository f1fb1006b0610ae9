#pragma once
// What the 802D MDA editor knows without a window: a text of at most 5999 characters in lines
// separated by "\n", the cursor line and column, and the first line shown.
#include <string>

namespace sinumerik {

class MdaText {
public:
    static constexpr int kMaxChars = 5999;
    static constexpr int kDefaultVisibleLines = 18;

    virtual ~MdaText() = default;

    const std::string& Text() const { return m_text; }
    // "\n" count + 1; 0 for an empty text.
    int CountLines() const;
    // Line n without its "\n"; false for a line that does not exist.
    bool GetLine(int line, std::string& out) const;
    // Each answers 1 when done and 0 (text unchanged) for a line or column outside the text or a
    // full editor.
    int InsertAtLineCol(int line, int column, char c);
    // Column -1 deletes the "\n" before the line (never before line 0); recounts the lines.
    int DeleteAtLineCol(int line, int column);
    int SplitLine(int line, int column);
    // Cursor, column and first visible line to 0, line count 1; keepText 0 clears the text.
    void Reset(bool keepText);
    // Line n at column 0, the view scrolled to show it; n outside 1 .. line count - 1 gives line 0.
    void SetCursorLine(int n);

    int m_cursorLine = 0;
    int m_cursorColumn = 0;
    int m_firstVisible = 0;
    int m_visibleLines = kDefaultVisibleLines;
    int m_lineCount = 1;

protected:
    virtual void Redraw() {}

private:
    // Offset of (line, column); -1 when the line does not exist.
    long long Position(int line, int column) const;

    std::string m_text;
};

}  // namespace sinumerik
