/*
 * Decides which two program lines are shown and marks the current one. SetCurrentLine moves the
 * marker and, if needed, the top line; Rows then reads the text from the buffer at each call and
 * CutToRow trims it. Redraw is the hook by which a derived window repaints.
 */
#include "controllers/sinumerik802s/dialogs/CurrentBlockRows.h"

#include "nc/LumoCFLBuffer.h"

#include <cstdlib>

namespace sinumerik {

CurrentBlockRows::CurrentBlockRows(CLumoCFLBuffer* buffer) : m_buffer(buffer ? *buffer : g_ProgramBuffer) {}

void CurrentBlockRows::SetCurrentLine(int line) {
    if (line == 0) {
        m_nCurLine = m_nTopLine = 0;
    } else if (line == m_nCurLine) {
        return;
    } else if (std::abs(m_nTopLine - line) > 1) {
        m_nTopLine = m_nCurLine = line;
    } else {
        m_nCurLine = line;
        // A step back from the second row (top - 1) would leave the marker outside both rows.
        if (line < m_nTopLine || line >= m_nTopLine + kRows) m_nTopLine = line;
    }
    Redraw();
}

void CurrentBlockRows::Reset() {
    m_nCurLine = m_nTopLine = m_nColumn = 0;
    Redraw();
}

std::string CurrentBlockRows::CutToRow(const std::string& line, int chars) const {
    if (chars <= 0) return {};
    if (int(line.size()) <= chars) return line;
    if (m_nColumn < chars) return line.substr(0, size_t(chars));
    // Column 50 with 40 characters on a line of 60 gives end 50 and shows characters 10 to 49.
    const int end = std::min(m_nColumn, int(line.size()));
    return line.substr(size_t(std::max(0, end - chars)), size_t(chars));
}

std::vector<CurrentBlockRows::Row> CurrentBlockRows::Rows(int chars) const {
    std::vector<Row> rows;
    const bool empty = m_buffer.GetLength() == 0;
    for (int i = 0; i < kRows; ++i) {
        std::string text;
        if (!m_buffer.GetLine(text, m_nTopLine + i)) break;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        Row row;
        // An empty buffer gets no marker, even if it delivers a row.
        row.current = !empty && m_nTopLine + i == m_nCurLine;
        row.text = (row.current ? ">" : " ") + CutToRow(text, chars);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace sinumerik
