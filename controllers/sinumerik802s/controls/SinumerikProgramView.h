#pragma once
// The SINUMERIK program editor without a window: a cursor, a top line and a marked range over the
// global program buffer, the one text the translator reads at cycle start. The control keeps no
// text of its own; every edit changes the program that will run. Eight lines are shown at a time
// unless the owner gives its window's own count.
//
// Lines and columns count from 0; a column is a byte of the CP936 line (a Chinese character takes
// two, and cursor moves and deletions keep them whole). Positions that a newly loaded program
// leaves out of range are brought back into it before the buffer is touched. An edit the buffer
// refuses (1 MiB full, line gone) changes nothing and reports nothing.
#include "controllers/sinumerik802s/controls/ControlTypes.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CLumoCFLBuffer;

namespace sinumerik {

class SinumerikProgramView {
public:
    static constexpr int kVisibleLines = 8;

    // What one paint draws, in order: fills (bands, caret) and texts (CP936, top-left at x, y).
    struct PaintItem {
        enum Kind { kFill, kText } kind = kFill;
        Rect rect;  // fills
        int x = 0;  // texts
        int y = 0;
        std::string text;
        Colour colour = 0;
    };

    explicit SinumerikProgramView(CLumoCFLBuffer& buffer);
    virtual ~SinumerikProgramView() = default;
    SinumerikProgramView(const SinumerikProgramView&) = delete;
    SinumerikProgramView& operator=(const SinumerikProgramView&) = delete;

    CLumoCFLBuffer& Buffer() const { return m_buffer; }

    // Right and bottom of the text rectangle (300 x 144 until placed).
    void SetTextSize(int width, int height);
    // The lines shown at a time (at least 1), for a window taller than eight lines; the top line
    // follows so that the cursor stays in view.
    void SetVisibleLines(int lines);
    int VisibleLines() const { return m_nVisibleLines; }
    const Rect& TextRect() const { return m_rcText; }

    void ResetCursor();
    // -1: the last line. Lines below -1 or past the end are ignored. Column 0; the view follows.
    void SetCursorLine(int line);
    void ClearSelection();
    // 1 and the range in text order (end column exclusive) while marking is on, the mark end is at
    // the cursor and the range is not empty; else 0.
    int GetSelection(int& startLine, int& endLine, int& startColumn, int& endColumn) const;

    // page 0: one line, 1: one page.
    void LineDown(int page);
    void LineUp(int page);
    void CursorLeft();
    void CursorRight();

    // From the cursor to the end of the program; the cursor lands just behind the match. No redraw.
    void SearchText(std::string_view text);
    // As SearchText after trimming blanks; with the flag the search starts at the program's start.
    void SearchTextFrom(std::string_view text, int fromFirstLine);

    void InsertChar(char c);
    // The cursor column moves by caretOffset (not by the text's length) once the text is in.
    void InsertText(std::string_view text, int caretOffset);
    void InsertNewLine();
    void Backspace();
    void Copy();
    void DeleteSelection();
    void Paste();

    // The LCYC call of an 802S cycle form (code 60, 75, 83, 84; R values by R number). Other codes
    // insert nothing.
    void InsertCycleCall(int code, std::span<const double> rValues);
    // The parameter-list call of an 802D cycle form (CycleCallText.h).
    void InsertCycleCall802D(int code, std::span<const double> values,
                             const std::function<std::string(int field)>& fieldText);

    // The drawing of one paint with the font's average character width and line height.
    std::vector<PaintItem> Paint(int charWidth, int lineHeight);
    int VisibleColumns() const { return m_nVisibleColumns; }
    const Rect& CaretRect() const { return m_rcCaret; }

    // Read and set by the pages.
    int m_nCursorLine = 0;
    int m_nCursorColumn = 0;
    int m_nTopLine = 0;
    int m_nVisibleColumns = 0;
    int m_bCurrentBlock = 0;  // the machine page paints the cursor line as the current block
    int m_nAnchorLine = 0;
    int m_nMarkEndLine = 0;
    int m_nAnchorColumn = 0;
    int m_nMarkEndColumn = 0;
    int m_bMark = 0;
    std::string m_strClipboard;

protected:
    virtual void Redraw() {}

private:
    using Items = std::vector<PaintItem>;

    int LineCount() const;
    bool LineText(int line, std::string& out) const;
    // Up to `count` lines from `first`, fewer where the program ends.
    std::vector<std::string> LinesFrom(int first, int count) const;
    void ClampPlace(int& line, int& column) const;
    void Normalize();
    // GetSelection, and only a range that lies within the program.
    bool MarkedRange(int& startLine, int& endLine, int& startColumn, int& endColumn) const;
    bool OnLastVisibleRow() const { return m_nCursorLine == m_nTopLine + m_nVisibleLines - 1; }
    void FollowCursor();
    void MarkUpdate();
    // The common end of the vertical moves.
    void ClampMarkRedraw();
    // Deletes a marked range before typing; true when marking was on.
    bool ReplaceMarked();
    void InsertBlock(const std::string& text);

    int RowY(int line) const { return m_rcText.top + (line - m_nTopLine) * m_nLineHeight; }
    std::string Clipped(const std::string& line) const;
    void DrawLines(Items& items, const std::vector<std::string>& shown) const;
    void DrawBlockLine(Items& items, const std::vector<std::string>& shown) const;
    void DrawCursor(Items& items, const std::vector<std::string>& shown);
    void DrawMarkedLine(Items& items, const std::string& line, int s, int e, int y);
    void DrawMarkedLines(Items& items, const std::vector<std::string>& shown, int sl, int el, int sc, int ec);
    static void Fill(Items& items, Rect rect, Colour colour);
    static void Text(Items& items, int x, int y, std::string text, Colour colour);

    CLumoCFLBuffer& m_buffer;
    Rect m_rcText{0, 0, 300, 144};
    Rect m_rcCursorBand;
    Rect m_rcCaret;
    int m_nLineHeight = 0;
    int m_nCharWidth = 0;
    int m_nVisibleLines = kVisibleLines;
};

}  // namespace sinumerik
