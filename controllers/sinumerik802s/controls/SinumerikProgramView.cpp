#include "controllers/sinumerik802s/controls/SinumerikProgramView.h"

#include "controllers/sinumerik802s/controls/Cp936Columns.h"
#include "controllers/sinumerik802s/controls/CycleCallText.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstring>

namespace sinumerik {

SinumerikProgramView::SinumerikProgramView(CLumoCFLBuffer& buffer) : m_buffer(buffer) {}

void SinumerikProgramView::SetTextSize(int width, int height) {
    m_rcText.right = width;
    m_rcText.bottom = height;
}

int SinumerikProgramView::LineCount() const { return m_buffer.CountLines(); }

bool SinumerikProgramView::LineText(int line, std::string& out) const { return m_buffer.GetLine(out, line) != 0; }

std::vector<std::string> SinumerikProgramView::LinesFrom(int first, int count) const {
    std::vector<std::string> lines;
    if (first < 0) return lines;
    // One walk over the text for all shown lines.
    const char* p = m_buffer.Text();
    for (int i = 0; i < first; ++i) {
        p = std::strchr(p, '\n');
        if (!p) return lines;
        ++p;
    }
    for (int i = 0; i < count; ++i) {
        const char* end = std::strchr(p, '\n');
        lines.emplace_back(p, end ? size_t(end - p) : std::strlen(p));
        if (!end) break;
        p = end + 1;
    }
    return lines;
}

void SinumerikProgramView::ClampPlace(int& line, int& column) const {
    line = std::clamp(line, 0, LineCount() - 1);
    std::string text;
    LineText(line, text);
    column = CharStart(text, std::clamp(column, 0, int(text.size())));
}

void SinumerikProgramView::Normalize() {
    if (m_nTopLine < 0 || m_nCursorLine < 0 || m_nCursorColumn < 0 || m_buffer.Text()[0] == '\0')
        m_nTopLine = m_nCursorLine = m_nCursorColumn = 0;
    ClampPlace(m_nCursorLine, m_nCursorColumn);
    m_nTopLine = std::clamp(m_nTopLine, std::max(0, m_nCursorLine - m_nVisibleLines + 1), m_nCursorLine);
}

bool SinumerikProgramView::MarkedRange(int& startLine, int& endLine, int& startColumn, int& endColumn) const {
    if (!GetSelection(startLine, endLine, startColumn, endColumn)) return false;
    // A range that a newly loaded program no longer holds selects nothing.
    std::string first, last;
    return LineText(startLine, first) && LineText(endLine, last) && startColumn <= int(first.size()) &&
           endColumn <= int(last.size());
}

void SinumerikProgramView::SetVisibleLines(int lines) {
    m_nVisibleLines = std::max(1, lines);
    FollowCursor();
    Redraw();
}

void SinumerikProgramView::FollowCursor() {
    if (m_nCursorLine < m_nTopLine) m_nTopLine = m_nCursorLine;
    else if (m_nCursorLine > m_nTopLine + m_nVisibleLines - 1) m_nTopLine = m_nCursorLine - m_nVisibleLines + 1;
}

void SinumerikProgramView::MarkUpdate() {
    if (!m_bMark) return;
    m_nMarkEndLine = m_nCursorLine;
    m_nMarkEndColumn = m_nCursorColumn;
}

void SinumerikProgramView::ClampMarkRedraw() {
    std::string line;
    if (LineText(m_nCursorLine, line)) m_nCursorColumn = CharStart(line, std::min(m_nCursorColumn, int(line.size())));
    MarkUpdate();
    Redraw();
}

void SinumerikProgramView::ResetCursor() { m_nCursorLine = m_nCursorColumn = m_nTopLine = 0; }

void SinumerikProgramView::SetCursorLine(int line) {
    if (line < -1) return;
    const int count = LineCount();
    if (line == -1) line = std::max(0, count - 1);
    if (line >= count) return;
    m_nCursorLine = line;
    m_nCursorColumn = 0;
    FollowCursor();
}

void SinumerikProgramView::ClearSelection() {
    m_nAnchorLine = m_nAnchorColumn = m_nMarkEndLine = m_nMarkEndColumn = 0;
    m_bMark = 0;
}

int SinumerikProgramView::GetSelection(int& startLine, int& endLine, int& startColumn, int& endColumn) const {
    if (!m_bMark || m_nMarkEndLine != m_nCursorLine || m_nMarkEndColumn != m_nCursorColumn) return 0;
    if (m_nAnchorLine == m_nMarkEndLine && m_nAnchorColumn == m_nMarkEndColumn) return 0;
    const bool anchorFirst = m_nAnchorLine < m_nMarkEndLine ||
                             (m_nAnchorLine == m_nMarkEndLine && m_nAnchorColumn < m_nMarkEndColumn);
    startLine = anchorFirst ? m_nAnchorLine : m_nMarkEndLine;
    startColumn = anchorFirst ? m_nAnchorColumn : m_nMarkEndColumn;
    endLine = anchorFirst ? m_nMarkEndLine : m_nAnchorLine;
    endColumn = anchorFirst ? m_nMarkEndColumn : m_nAnchorColumn;
    return 1;
}

void SinumerikProgramView::LineDown(int page) {
    Normalize();
    const int last = LineCount() - 1;
    if (!page) {
        if (m_nCursorLine < last) {
            if (OnLastVisibleRow()) ++m_nTopLine;
            ++m_nCursorLine;
        }
    } else if (LineCount() - m_nTopLine > m_nVisibleLines) {
        m_nTopLine += m_nVisibleLines;
        m_nCursorLine = m_nTopLine;
    }
    ClampMarkRedraw();
}

void SinumerikProgramView::LineUp(int page) {
    Normalize();
    if (!page) {
        if (m_nCursorLine > m_nTopLine) {
            --m_nCursorLine;
        } else if (m_nTopLine != 0) {
            --m_nTopLine;
            --m_nCursorLine;
        } else {
            return;
        }
    } else {
        if (m_nTopLine == 0) return;
        m_nTopLine = std::max(0, m_nTopLine - m_nVisibleLines);
        m_nCursorLine = m_nTopLine;
    }
    ClampMarkRedraw();
}

void SinumerikProgramView::CursorLeft() {
    Normalize();
    std::string line;
    if (m_nCursorColumn >= 1) {
        LineText(m_nCursorLine, line);
        m_nCursorColumn = PreviousCharStart(line, m_nCursorColumn);
    } else {
        if (m_nCursorLine == 0) return;
        const bool onTop = m_nCursorLine == m_nTopLine;
        --m_nCursorLine;
        LineText(m_nCursorLine, line);
        m_nCursorColumn = int(line.size());
        if (onTop) --m_nTopLine;
    }
    MarkUpdate();
    Redraw();
}

void SinumerikProgramView::CursorRight() {
    Normalize();
    std::string line;
    if (!LineText(m_nCursorLine, line)) return;
    if (m_nCursorColumn < int(line.size())) {
        m_nCursorColumn += CharLength(line, m_nCursorColumn);
    } else if (m_nCursorLine < LineCount() - 1) {
        const bool onLastRow = OnLastVisibleRow();
        ++m_nCursorLine;
        m_nCursorColumn = 0;
        if (onLastRow) ++m_nTopLine;
    }
    MarkUpdate();
    Redraw();
}

void SinumerikProgramView::SearchText(std::string_view text) {
    Normalize();
    int line = m_nCursorLine, column = m_nCursorColumn;
    if (!m_buffer.FindText(text, line, column)) return;
    m_nCursorLine = line;
    m_nCursorColumn = column + int(text.size());
    FollowCursor();
}

void SinumerikProgramView::SearchTextFrom(std::string_view text, int fromFirstLine) {
    while (!text.empty() && kt::IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && kt::IsSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return;
    if (fromFirstLine) {
        // From the program's first character, so that the first match of the program is found.
        Normalize();
        int line = 0, column = 0;
        if (!m_buffer.FindText(text, line, column)) return;
        m_nCursorLine = line;
        m_nCursorColumn = column + int(text.size());
        FollowCursor();
        return;
    }
    SearchText(text);
}

bool SinumerikProgramView::ReplaceMarked() {
    if (!m_bMark) return false;
    DeleteSelection();
    ClearSelection();
    return true;
}

void SinumerikProgramView::InsertChar(char c) {
    if (c == '\n') {
        // A line break through the character path would leave the cursor behind its line.
        InsertNewLine();
        return;
    }
    Normalize();
    bool changed = ReplaceMarked();
    if (m_buffer.InsertCharInLine(m_nCursorLine, m_nCursorColumn, c)) {
        ++m_nCursorColumn;
        changed = true;
    }
    if (changed) Redraw();
}

void SinumerikProgramView::InsertText(std::string_view text, int caretOffset) {
    if (text.empty()) return;
    Normalize();
    bool changed = ReplaceMarked();
    if (m_buffer.InsertText(m_nCursorLine, m_nCursorColumn, text)) {
        m_nCursorColumn += caretOffset;
        changed = true;
    }
    if (changed) Redraw();
}

void SinumerikProgramView::InsertNewLine() {
    Normalize();
    bool changed = ReplaceMarked();
    if (m_buffer.InsertNewline(m_nCursorLine, m_nCursorColumn)) {
        const bool onLastRow = OnLastVisibleRow();
        ++m_nCursorLine;
        m_nCursorColumn = 0;
        if (onLastRow) ++m_nTopLine;
        changed = true;
    }
    if (changed) Redraw();
}

void SinumerikProgramView::Backspace() {
    Normalize();
    if (m_bMark) {
        DeleteSelection();
        ClearSelection();
        Redraw();
        return;
    }
    std::string line;
    if (m_nCursorColumn >= 1) {
        if (!LineText(m_nCursorLine, line)) return;
        const int start = PreviousCharStart(line, m_nCursorColumn);
        const int count = m_nCursorColumn - start;
        if (count == 1) {
            if (!m_buffer.DeleteChar(m_nCursorLine, start)) return;
        } else {
            m_buffer.DeleteChars(m_nCursorLine, start, count);
        }
        m_nCursorColumn = start;
        Redraw();
        return;
    }
    if (m_nCursorLine == 0) return;
    if (!LineText(m_nCursorLine - 1, line)) return;
    // Column -1: the line break in front of the line, so the two lines join.
    if (!m_buffer.DeleteChar(m_nCursorLine, -1)) return;
    const bool onTop = m_nCursorLine == m_nTopLine;
    --m_nCursorLine;
    m_nCursorColumn = int(line.size());
    if (onTop) --m_nTopLine;
    Redraw();
}

void SinumerikProgramView::Copy() {
    if (!m_bMark) return;
    Normalize();
    int sl, el, sc, ec;
    if (!MarkedRange(sl, el, sc, ec)) {
        m_strClipboard.clear();
        return;
    }
    std::string text;
    if (!m_buffer.GetTextRange(sl, el, sc, ec, text)) {
        m_strClipboard.clear();
        return;
    }
    m_strClipboard = std::move(text);
    m_bMark = 0;
    Redraw();
}

void SinumerikProgramView::DeleteSelection() {
    if (!m_bMark) return;
    Normalize();
    int sl, el, sc, ec;
    if (!MarkedRange(sl, el, sc, ec)) return;
    std::string text;
    if (!m_buffer.GetTextRange(sl, el, sc, ec, text)) return;
    m_buffer.DeleteChars(sl, sc, int(text.size()));
    m_nCursorLine = sl;
    m_nCursorColumn = sc;
    if (sl < m_nTopLine) m_nTopLine = sl;
    m_bMark = 0;
    Redraw();
}

void SinumerikProgramView::Paste() {
    if (m_strClipboard.empty() || m_bMark) return;
    Normalize();
    if (m_buffer.InsertText(m_nCursorLine, m_nCursorColumn, m_strClipboard)) Redraw();
}

void SinumerikProgramView::InsertBlock(const std::string& text) {
    Normalize();
    if (!m_buffer.InsertText(m_nCursorLine, m_nCursorColumn, text)) return;
    m_nCursorLine += int(std::count(text.begin(), text.end(), '\n'));
    m_nCursorColumn = 0;
    if (m_nCursorLine > m_nTopLine + m_nVisibleLines - 1) m_nTopLine = m_nCursorLine - m_nVisibleLines + 1;
    Redraw();
}

void SinumerikProgramView::InsertCycleCall(int code, std::span<const double> rValues) {
    std::string text = CycleCallText802S(code, rValues);
    if (text.empty()) {
        Redraw();
        return;
    }
    InsertBlock(text);
}

void SinumerikProgramView::InsertCycleCall802D(int code, std::span<const double> values,
                                               const std::function<std::string(int field)>& fieldText) {
    std::string text = CycleCallText802D(code, values, fieldText);
    if (!text.empty()) InsertBlock(text);
}

}  // namespace sinumerik
