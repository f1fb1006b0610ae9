#pragma once
// The word cursor of the milling unit's program displays over a program text: the layout of
// lines into words and rows, the cursor moves, the searches, the executing-block mark and
// INSERT, ALTER and DELETE of the key-in text. One editor serves the EDIT program (the FANUC-M
// buffer, every change stored in the program file) and the MDI program (its own short text,
// never stored); the MDI flag selects the few rules where the two differ. A cursor word equal to
// the line's word count is the end-of-block position behind its last word. Headless.
#include <string>
#include <vector>

namespace fanuc0im {

// The text the cursor walks over: lines separated by line feeds, the final "%" on its own line.
class IProgramText {
public:
    virtual ~IProgramText() = default;
    virtual bool Empty() const = 0;
    virtual int LineCount() const = 0;
    // Line n without its line feed; false when there is no line n.
    virtual bool GetLine(int n, std::string& out) const = 0;
    // The last character of the whole text is '%'.
    virtual bool EndsWithPercent() const = 0;
    // `column` may pass the line's end into the next line (offsets within the text).
    virtual void InsertText(int line, int column, const std::string& text) = 0;
    virtual void DeleteChars(int line, int column, int count) = 0;
    // The line index of the deleted first block numbered n, or -1.
    virtual int DeleteBlockByNumber(int n) = 0;
    // The whole text (INSERT into an empty program).
    virtual void SetWholeText(const std::string& text) = 0;
    // Line index of the last / first occurrence at or before / after (line, column); -1 none.
    virtual int FindBackward(int line, int column, const std::string& pattern) const = 0;
    virtual int FindForward(int line, int column, const std::string& pattern) const = 0;
};

// What the editor asks of the unit around it.
class IWordEditorHost {
public:
    virtual ~IWordEditorHost() = default;
    virtual std::string KeyInText() const = 0;
    // The SEQUENCE NO. setting.
    virtual bool SequenceNumbersOn() const = 0;
    // One of the three MEM modes: the cursor line is the marked block.
    virtual bool InMemMode() const = 0;
    virtual bool InEditMode() const = 0;
    // The EDIT program only: a program file is current; else the no-program message is given.
    virtual bool HasProgramFile() { return true; }
    virtual void NoProgramMessage() {}
    // The EDIT program only: the change is repainted, flagged and written to the file.
    virtual void StoreChange() {}
    virtual void Repaint() {}
};

class CWordEditor {
public:
    static constexpr int kMaxRows = 9;

    CWordEditor(IProgramText& text, IWordEditorHost& host, bool mdi) : m_text(text), m_host(host), m_mdi(mdi) {}

    int CursorLine() const { return m_cursorLine; }
    int CursorWord() const { return m_cursorWord; }
    int TopLine() const { return m_topLine; }
    int MarkedLine() const { return m_markedLine; }
    void SetMarkedLine(int line) { m_markedLine = line; }
    int VisibleRows() const { return m_visibleRows; }
    void SetCursor(int line, int word) { m_cursorLine = line, m_cursorWord = word; }
    void SetTopLine(int line) { m_topLine = line; }
    // The painter's geometry: rows on the screen (at most 9), the row width and the character
    // width in pixels, and whether long lines wrap (variants 4 and 5) when lines on a page count.
    void SetGeometry(int rows, int width, int charWidth, bool wraps);

    void ResetCursor();
    // n >= 0 the executing block; -1 no mark, -2 the first word without mark, -3 the cursor line
    // marked, <= -100 the first word.
    void SetExecutingBlock(int n);
    // The MDI run's executing line.
    void SetExecutingLine(int n);
    int LinesOnPage() const;
    void PageUp();
    void PageDown();
    void WordLeft();
    void WordRight();
    void LineUp();
    void LineDown();
    int SearchBackward();
    int SearchForward();
    // The key-in text N and digits only: forward, then backward.
    int SearchSequenceNumber();

    void Insert();
    void Alter();
    void Delete();

    // Word counts and ranges as the cursor sees them (upper-cased, trimmed).
    static int CountWords(const std::string& line);
    // 1 a word or the end-of-block, 2 an empty line, 0 no such word.
    static int WordRange(const std::string& line, int word, int& start, int& end);
    // A G word (blanks removed, upper-cased: G and digits only): its number, else -1.
    static int GWordCode(const std::string& word);

    // What the painter draws: each word and end-of-block mark of the rows on the screen, in
    // character columns; `highlight` for the cursor word (EDIT, MDI) or the whole cursor line
    // (a band, outside EDIT). The cursor word's text goes to `cursorText`.
    struct Cell {
        int row = 0, column = 0;
        std::string text;
        bool highlight = false;
        bool band = false;  // the band covers the gap before the word
    };
    std::vector<Cell> Layout(std::string* cursorText = nullptr);

    // The MDI program as the small screens draw it: character by character, each line cut to
    // `columns`, a ";" behind every block but the last, the cursor word (or a ";" at the cursor's
    // end-of-block) over its columns, kept inside the row.
    struct Glyph {
        enum Kind { kLetter, kOther, kEndOfBlock, kCursor };
        int row = 0, column = 0;
        char c = ' ';
        Kind kind = kOther;
    };
    std::vector<Glyph> CharacterLayout(int columns, std::string* cursorText = nullptr) const;

private:
    bool Line(int n, std::string& out) const { return m_text.GetLine(n, out); }
    int LastLine() const { return m_text.LineCount() - 1; }
    int WordsOf(int line) const;
    bool AllowedFirst(char c) const;
    void MarkInMem() {
        if (m_host.InMemMode()) m_markedLine = m_cursorLine;
    }
    void Changed();
    // The top line that brings line n into view.
    void ScrollTo(int n);

    IProgramText& m_text;
    IWordEditorHost& m_host;
    bool m_mdi;
    int m_cursorLine = 0;
    int m_cursorWord = 0;
    int m_markedLine = -1;
    int m_topLine = 0;
    int m_visibleRows = kMaxRows;
    int m_width = 200;
    int m_charWidth = 8;
    bool m_wraps = false;
};

}  // namespace fanuc0im
