#pragma once
// The HNC-21T program editor without its window: the cursor, the top line and the marked block
// over an edit buffer, the one-block clipboard, and what a row of the view shows. Positions are
// 0-based; columns count bytes of the CP936 text.
#include <string>
#include <string_view>

class CLumoCFLBuffer_HNC21;

namespace hnc21t {

struct EditorBlock {
    int startLine = 0, endLine = 0, startColumn = 0, endColumn = 0;
};

class ProgramEditor {
public:
    explicit ProgramEditor(CLumoCFLBuffer_HNC21& buffer) : m_buffer(buffer) {}

    // The rows and columns the view holds (worked out from its size and font).
    void SetView(int lines, int columns);
    int VisibleLines() const { return m_visibleLines; }
    int VisibleColumns() const { return m_visibleColumns; }

    // Each editing operation clears the block marks first; insertions move the cursor only when
    // the buffer took them.
    int InsertChar(char c);
    int InsertNewLine();
    void DeleteChar();
    void Backspace();
    void DeleteLine();
    // Right runs on to the next line, left back to the end of the line before; the view follows.
    void CursorRight();
    void CursorLeft();
    // By a line, or by a page (the top line jumps a page).
    void LineUp(bool page);
    void LineDown(bool page);

    void DefineBlockHead();
    void DefineBlockTail();
    // The marked block, ends in text order; false when there is none (head and tail on one spot
    // are none).
    bool GetBlock(EditorBlock& block) const;
    // Copy keeps the marks; cut deletes the block (the clipboard keeps the last copy); paste
    // needs a marked tail and a clipboard. 1 on success.
    int CopyBlock();
    int CutBlock();
    int PasteBlock();
    void ClearBlock();
    void ResetCursor();
    // Line -1 is the last one.
    void GotoLine(int n);
    // From the cursor on; the cursor stands behind the match.
    void FindText(std::string_view text);

    int CursorLine() const { return m_line; }
    int CursorColumn() const { return m_column; }
    int TopLine() const { return m_top; }
    bool HeadSet() const { return m_headSet; }
    bool TailSet() const { return m_tailSet; }
    const std::string& Clipboard() const { return m_clipboard; }
    // The first byte of a line the view shows: every row scrolls sideways with the cursor, and a
    // double-byte character cut at the left edge is left out whole.
    int FirstShownColumn(std::string_view line) const;

private:
    int LineLength(int line) const;
    int LineCount() const;
    void LimitColumn();
    // While a head is marked the tail stays on the cursor.
    void TailFollows();
    bool OnTopRow() const { return m_line == m_top; }
    bool OnLastRow() const { return m_line - m_top + 1 == m_visibleLines; }

    CLumoCFLBuffer_HNC21& m_buffer;
    int m_line = 0, m_column = 0, m_top = 0;
    int m_visibleLines = 17, m_visibleColumns = 37;
    int m_headLine = 0, m_tailLine = 0, m_headColumn = 0, m_tailColumn = 0;
    bool m_headSet = false, m_tailSet = false;
    std::string m_clipboard;
};

}  // namespace hnc21t
