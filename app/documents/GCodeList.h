#pragma once
// The rows of the G-code list, headless: a part program one non-empty line a row, with its row
// number, the program line it came from, the selection in the order the rows were selected, the
// marked row, the copy text and the syntax classes of a row's characters.
#include <string>
#include <vector>

class CGCodeList {
public:
    enum class OpenError { None, NotFound, AccessDenied, OutOfMemory, Other };
    // The text's lines, blank ones dropped ("\r\n" and "\n" end a line; the last needs no end).
    void LoadText(const std::string& text);
    // A file: as named, else in the program folder's nc folder, else there with ".cnc" added.
    // NotFound leaves the list empty and tells nobody; the other errors are told by the caller.
    OpenError LoadFile(const std::string& name, const std::string& programFolder);
    void Clear();

    int Count() const { return int(m_lines.size()); }
    const std::string& Line(int row) const { return m_lines[size_t(row)]; }
    // "%06d" of the row plus one.
    static std::string RowNumber(int row);
    // The program line (0-based, blank lines counted) of a row, and the row of a program line
    // (-1 when the line is blank or beyond the text).
    int SourceLine(int row) const { return m_sourceLines[size_t(row)]; }
    int RowOfLine(int line) const;

    // Selection: the rows in the order they were selected.
    const std::vector<int>& Selection() const { return m_selection; }
    bool IsSelected(int row) const;
    void SelectAll();
    void ClearSelection();
    void InvertSelection();
    // From the anchor row (0 until a click) to the first or to the last row.
    void SelectToFirstLine();
    void SelectToLastLine();
    // A click: the selection becomes these rows (in row order) and the anchor the focused one.
    void SetClickedSelection(const std::vector<int>& rows, int focused);
    int Anchor() const { return m_anchor; }
    // The selected rows' texts in selection order, each followed by "\r\n"; nothing is cut.
    std::string CopyText() const;

    // One row marked; a row outside the list is ignored. -1 none.
    void MarkRow(int row);
    int MarkedRow() const { return m_marked; }

    int ProgramIndex() const { return m_programIndex; }
    void SetProgramIndex(int index) { m_programIndex = index; }

    // The colour class of each byte of a line: letter, other, comment (from ";" to the end),
    // slash or double-byte character (both bytes).
    enum CharClass : char { Letter = 'L', Other = 'O', Comment = 'C', Slash = 'S' };
    static std::string Classes(const std::string& line);

private:
    std::vector<std::string> m_lines;
    std::vector<int> m_sourceLines;
    std::vector<int> m_selection;
    std::vector<char> m_selected;
    int m_anchor = 0;
    int m_marked = -1;
    int m_programIndex = -1;
};
