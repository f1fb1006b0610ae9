/*
 * Splits a part program into rows and keeps a selection over them. LoadFile finds and reads a file
 * and hands its bytes to LoadText, which rebuilds the rows from scratch. m_lines, m_sourceLines
 * and m_selected are parallel, indexed by row; m_selection lists the rows whose flag is set, so
 * the selection methods must change both together.
 */
#include "app/documents/GCodeList.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// The program index is not reset here, so it outlives a load.
void CGCodeList::Clear() {
    m_lines.clear();
    m_sourceLines.clear();
    m_selection.clear();
    m_selected.clear();
    m_marked = -1;
    m_anchor = 0;
}

void CGCodeList::LoadText(const std::string& text) {
    Clear();
    size_t start = 0;
    int line = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        size_t stop = end;
        // A "\r" ending an unterminated last line is kept as text.
        if (!last && stop > start && text[stop - 1] == '\r') --stop;
        if (stop > start) {
            m_lines.push_back(text.substr(start, stop - start));
            m_sourceLines.push_back(line);
        }
        ++line;
        start = end + 1;
    }
    m_selected.assign(m_lines.size(), 0);
    // Row 0 starts selected, as the control shows it.
    if (!m_lines.empty()) {
        m_selected[0] = 1;
        m_selection.push_back(0);
    }
}

CGCodeList::OpenError CGCodeList::LoadFile(const std::string& name, const std::string& programFolder) {
    Clear();
    std::error_code ec;
    fs::path path = name;
    if (!fs::is_regular_file(path, ec)) {
        const fs::path nc = fs::path(programFolder) / "nc";
        if (fs::is_regular_file(nc / name, ec))
            path = nc / name;
        else if (fs::is_regular_file(nc / (name + ".cnc"), ec))
            path = nc / (name + ".cnc");
        else
            return OpenError::NotFound;
    }
    // Cleared so that an older error is not taken for the result of this open.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return errno == EACCES ? OpenError::AccessDenied : errno == ENOMEM ? OpenError::OutOfMemory : OpenError::Other;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return OpenError::Other;
    LoadText(bytes.str());
    return OpenError::None;
}

std::string CGCodeList::RowNumber(int row) {
    char text[16];
    std::snprintf(text, sizeof text, "%06d", row + 1);
    return text;
}

int CGCodeList::RowOfLine(int line) const {
    const auto found = std::lower_bound(m_sourceLines.begin(), m_sourceLines.end(), line);
    return found != m_sourceLines.end() && *found == line ? int(found - m_sourceLines.begin()) : -1;
}

bool CGCodeList::IsSelected(int row) const { return row >= 0 && row < Count() && m_selected[size_t(row)]; }

void CGCodeList::ClearSelection() {
    // Only listed rows can have their flag set, so the other flags need no visit.
    for (int row : m_selection) m_selected[size_t(row)] = 0;
    m_selection.clear();
}

void CGCodeList::SelectAll() {
    m_selection.clear();
    for (int row = 0; row < Count(); ++row) {
        m_selected[size_t(row)] = 1;
        m_selection.push_back(row);
    }
}

void CGCodeList::InvertSelection() {
    m_selection.clear();
    for (int row = 0; row < Count(); ++row) {
        char& s = m_selected[size_t(row)];
        s = !s;
        if (s) m_selection.push_back(row);
    }
}

void CGCodeList::SelectToFirstLine() {
    if (m_lines.empty()) return;
    ClearSelection();
    for (int row = 0; row <= std::min(m_anchor, Count() - 1); ++row) {
        m_selected[size_t(row)] = 1;
        m_selection.push_back(row);
    }
}

void CGCodeList::SelectToLastLine() {
    if (m_lines.empty()) return;
    ClearSelection();
    for (int row = std::clamp(m_anchor, 0, Count() - 1); row < Count(); ++row) {
        m_selected[size_t(row)] = 1;
        m_selection.push_back(row);
    }
}

void CGCodeList::SetClickedSelection(const std::vector<int>& rows, int focused) {
    ClearSelection();
    std::vector<int> sorted;
    for (int row : rows)
        if (row >= 0 && row < Count()) sorted.push_back(row);
    // std::unique removes only neighbouring duplicates, hence the sort first. A row left in twice
    // would be copied twice by CopyText.
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (int row : sorted) {
        m_selected[size_t(row)] = 1;
        m_selection.push_back(row);
    }
    // A focused row outside the list leaves the anchor as it was.
    if (focused >= 0 && focused < Count()) m_anchor = focused;
}

std::string CGCodeList::CopyText() const {
    std::string text;
    for (int row : m_selection) text += m_lines[size_t(row)] + "\r\n";
    return text;
}

void CGCodeList::MarkRow(int row) {
    if (row < 0 || row >= Count()) return;
    m_marked = row;
}

std::string CGCodeList::Classes(const std::string& line) {
    std::string classes(line.size(), Other);
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == ';') {
            std::fill(classes.begin() + long(i), classes.end(), Comment);
            break;
        }
        // The second byte is consumed with the first, whatever it is: in 0x81 0x41 the 0x41 is not
        // classed as the letter A. A lead byte ending the line stays Other.
        if (c >= 0x81 && c <= 0xFE && i + 1 < line.size()) {
            classes[i] = classes[i + 1] = Slash;
            ++i;
        } else if (c == '/') {
            classes[i] = Slash;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            classes[i] = Letter;
        }
    }
    return classes;
}
