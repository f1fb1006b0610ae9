/*
 * Moves a cursor, a top line and a pair of block marks over the lines of an edit buffer, and
 * passes text changes on to that buffer. Typing and deleting clear the marks first, while the
 * arrow and page moves end in TailFollows, so that an open block grows with the cursor.
 * DefineBlockHead and DefineBlockTail switch between two states, head open and tail fixed, which
 * are never both set; copy, cut and paste work only in the second.
 */
#include "controllers/hnc21t/pages/HncProgramEditor.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "platform/Codepage.h"

#include <algorithm>

namespace hnc21t {

void ProgramEditor::SetView(int lines, int columns) {
    m_visibleLines = std::max(1, lines);
    m_visibleColumns = std::max(1, columns);
}

int ProgramEditor::LineCount() const { return m_buffer.GetLineCount(); }

// A line the buffer cannot give counts as empty, so LimitColumn then puts the cursor at column 0.
int ProgramEditor::LineLength(int line) const {
    std::string text;
    return m_buffer.GetLine(text, line) ? int(text.size()) : 0;
}

void ProgramEditor::LimitColumn() { m_column = std::min(m_column, LineLength(m_line)); }

void ProgramEditor::TailFollows() {
    if (!m_headSet) return;
    m_tailLine = m_line;
    m_tailColumn = m_column;
}

int ProgramEditor::InsertChar(char c) {
    ClearBlock();
    if (!m_buffer.InsertChar(m_line, m_column, c)) return 0;
    ++m_column;
    return 1;
}

int ProgramEditor::InsertNewLine() {
    ClearBlock();
    // Taken before the cursor moves, because ++m_line changes the answer. A refused insertion
    // leaves cursor and view alone, but the marks are already gone.
    const bool lastRow = OnLastRow();
    if (!m_buffer.InsertNewLine(m_line, m_column)) return 0;
    m_column = 0;
    ++m_line;
    if (lastRow) ++m_top;
    return 1;
}

void ProgramEditor::DeleteChar() {
    ClearBlock();
    m_buffer.DeleteChar(m_line, m_column);
}

void ProgramEditor::Backspace() {
    ClearBlock();
    if (m_column > 0) {
        --m_column;
        m_buffer.DeleteChar(m_line, m_column);
        return;
    }
    if (OnTopRow() && m_top == 0) return;
    if (m_line == 0) return;
    if (OnTopRow()) --m_top;
    const int old = m_line;
    --m_line;
    // Read before the buffer is changed, so the cursor lands where the upper line used to end.
    m_column = LineLength(m_line);
    m_buffer.DeleteChar(old, -1);
}

void ProgramEditor::DeleteLine() {
    ClearBlock();
    m_buffer.DeleteLine(m_line);
    m_line = std::max(0, std::min(m_line, LineCount() - 1));
    LimitColumn();
    // The last line deleted from the top row: the cursor's new line comes into view.
    m_top = std::min(m_top, m_line);
}

void ProgramEditor::CursorRight() {
    std::string text;
    if (m_buffer.GetLine(text, m_line)) {
        if (m_column < int(text.size())) {
            ++m_column;
        } else if (m_line < LineCount() - 1) {
            if (OnLastRow()) ++m_top;
            ++m_line;
            m_column = 0;
        }
    }
    TailFollows();
}

void ProgramEditor::CursorLeft() {
    if (m_column >= 1) {
        --m_column;
    } else if (m_line > 0) {
        if (OnTopRow()) {
            if (m_top == 0) {
                TailFollows();
                return;
            }
            --m_top;
        }
        --m_line;
        m_column = LineLength(m_line);
    }
    TailFollows();
}

void ProgramEditor::LineUp(bool page) {
    if (!page) {
        if (OnTopRow()) {
            if (m_line == 0) {
                TailFollows();
                return;
            }
            --m_top;
        }
        if (m_line > 0) --m_line;
    } else if (m_top > 0) {
        m_top = std::max(0, m_top - m_visibleLines);
        m_line = m_top;
    }
    LimitColumn();
    TailFollows();
}

void ProgramEditor::LineDown(bool page) {
    const int last = LineCount() - 1;
    if (!page) {
        if (m_line < last) {
            if (OnLastRow()) ++m_top;
            ++m_line;
        }
    } else if (m_top + m_visibleLines < LineCount()) {
        // With 17 rows and 40 lines the top goes 0, 17, 34 and then stays, since 34 + 17 is past
        // the end.
        m_top += m_visibleLines;
        m_line = m_top;
    }
    LimitColumn();
    TailFollows();
}

void ProgramEditor::DefineBlockHead() {
    m_headLine = m_tailLine = m_line;
    m_headColumn = m_tailColumn = m_column;
    m_headSet = true;
    m_tailSet = false;
}

void ProgramEditor::DefineBlockTail() {
    m_tailLine = m_line;
    m_tailColumn = m_column;
    m_headSet = false;
    m_tailSet = true;
}

bool ProgramEditor::GetBlock(EditorBlock& block) const {
    // A head alone gives a block only while the tail sits on the cursor. GotoLine and FindText
    // move the cursor without the tail, so a jump hides the open block until the next arrow or
    // page move.
    if (!m_tailSet && !(m_headSet && m_tailLine == m_line && m_tailColumn == m_column)) return false;
    if (m_headLine == m_tailLine && m_headColumn == m_tailColumn) return false;
    const bool headFirst = m_headLine < m_tailLine || (m_headLine == m_tailLine && m_headColumn < m_tailColumn);
    block = headFirst ? EditorBlock{m_headLine, m_tailLine, m_headColumn, m_tailColumn}
                      : EditorBlock{m_tailLine, m_headLine, m_tailColumn, m_headColumn};
    return true;
}

int ProgramEditor::CopyBlock() {
    EditorBlock b;
    if (!m_tailSet || !GetBlock(b)) return 0;
    if (!m_buffer.CopyText(b.startLine, b.endLine, b.startColumn, b.endColumn, m_clipboard)) m_clipboard.clear();
    return 1;
}

int ProgramEditor::CutBlock() {
    EditorBlock b;
    if (!m_tailSet || !GetBlock(b)) return 0;
    std::string text;
    if (!m_buffer.CopyText(b.startLine, b.endLine, b.startColumn, b.endColumn, text)) return 0;
    // The text is copied only for its length, the count handed to DeleteChars; the clipboard is
    // left as it was.
    m_buffer.DeleteChars(b.startLine, b.startColumn, int(text.size()));
    m_line = b.startLine;
    m_column = b.startColumn;
    if (m_line < m_top) m_top = m_line;
    m_tailSet = false;
    return 1;
}

int ProgramEditor::PasteBlock() {
    if (m_clipboard.empty() || !m_tailSet) return 0;
    if (!m_buffer.InsertText(m_line, m_column, m_clipboard)) return 0;
    m_headSet = m_tailSet = false;
    return 1;
}

void ProgramEditor::ClearBlock() {
    m_headLine = m_tailLine = m_headColumn = m_tailColumn = 0;
    m_headSet = m_tailSet = false;
}

void ProgramEditor::ResetCursor() { m_line = m_column = m_top = 0; }

void ProgramEditor::GotoLine(int n) {
    const int count = LineCount();
    if (n < -1 || n >= count) return;
    if (n == -1) n = count - 1;
    if (n < 0) return;
    m_line = n;
    m_column = 0;
    if (n < m_top) m_top = n;
    else if (n > m_top + m_visibleLines - 1) m_top = n - m_visibleLines + 1;
}

void ProgramEditor::FindText(std::string_view text) {
    const std::string pattern = kt::Cp936Trim(text);
    if (pattern.empty()) return;
    int line = m_line, column = m_column;
    if (!m_buffer.FindText(pattern, line, column)) return;
    GotoLine(line);
    // Set after GotoLine, which puts the column at 0.
    m_column = column + int(pattern.size());
}

int ProgramEditor::FirstShownColumn(std::string_view line) const {
    if (m_column < m_visibleColumns) return 0;
    // With the cursor at column 40 and 37 columns shown, start is 3; if bytes 2 and 3 form one
    // character, the walk goes 0, 1, 2, 4 and returns 4. It has to begin at the start of the line,
    // because a trail byte can have the value of a single-byte character or of a lead byte.
    const int start = m_column - m_visibleColumns;
    int i = 0;
    while (i < start && i < int(line.size())) i += kt::IsCp936LeadByte(static_cast<unsigned char>(line[size_t(i)])) ? 2 : 1;
    return i;
}

}  // namespace hnc21t
