#pragma once
// The text of one HNC-21T part program (CP936 bytes) with a table of line starts, and the editing
// operations of the HNC-21T program editor addressed by line and byte column. Lines are numbered
// from 0 and end at their line feed, which belongs to them; the last line has none. A closing "%"
// always stands on a line of its own after an insert or a delete.
//
// Results: 1 done, 0 refused (a line, position or file that is not there); the searches and
// parsers give -1 for none. Only IndexLines and CopyLine take the buffer's lock. GUI thread.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CLumoCFLBuffer_HNC21 {
public:
    static constexpr int kInitialTextCapacity = 1048576;
    static constexpr int kInitialLineTable = 20971;
    // A program file above this many bytes is refused.
    static constexpr size_t kMaxFileSize = size_t(16) << 20;

    CLumoCFLBuffer_HNC21();
    virtual ~CLumoCFLBuffer_HNC21() = default;
    CLumoCFLBuffer_HNC21(const CLumoCFLBuffer_HNC21&) = delete;
    CLumoCFLBuffer_HNC21& operator=(const CLumoCFLBuffer_HNC21&) = delete;

    // Empty text of one line.
    int Clear();
    int GetTextLength() const { return int(m_text.size()); }
    int GetLineCount() const { return m_lineCount; }
    // Rebuilds the line table; returns the number of lines (the caller stores it).
    int IndexLines();
    // The line without its line feed.
    int GetLine(std::string& out, int line) const;
    // The same from the line table as the last IndexLines left it.
    int CopyLine(int line, std::string& out);
    // Line 0 starts at 0, line n after the n-th line feed; with exactly n - 1 line feeds the end
    // of the text. 0 for an empty text or a negative line.
    int GetLineStart(int line, int& position) const;

    int InsertAt(int position, char c);
    int DeleteAt(int position);
    int InsertChar(int line, int column, char c);
    // A line feed; the line count goes up by one without re-indexing.
    int InsertNewLine(int line, int column);
    int InsertText(int line, int column, std::string_view text);
    int InsertBytes(int line, int column, const char* bytes, int count);
    // Column -1 removes the line feed before the line, joining it to the one before.
    int DeleteChar(int line, int column);
    // Up to count characters; always 0.
    int DeleteChars(int line, int column, int count);
    // The line with the line feed before it (line 0: after it); always 0.
    int DeleteLine(int line);
    // The line through its line feed; the line count.
    int DeleteLineThrough(int line);
    int CopyText(int firstLine, int lastLine, int firstColumn, int lastColumn, std::string& out) const;
    // The next match from (line, column): line and column of its first character.
    int FindText(std::string_view pattern, int& line, int& column) const;
    // The line of the next match, or of the last one starting at or before the position; -1 none.
    int FindForward(int line, int column, std::string_view pattern) const;
    int FindBackward(int line, int column, std::string_view pattern) const;

    // The program file: an empty path takes the current program, else "temp.tmp" of the program
    // folder. Every ";" is dropped and blank lines after the end are cut; a missing file, or one
    // above 16 MiB, leaves the buffer as it was.
    int LoadProgram(const std::string& path);
    int LoadFile(const std::string& path);
    int SetText(std::string_view text);
    // Whether the text differs from its file as last loaded or saved (MarkSaved); a text loaded
    // from an edit the file could not take differs until it is saved.
    bool DiffersFromFile() const { return !m_fileTextKnown || m_text != m_fileText; }
    void MarkSaved() {
        m_fileText = m_text;
        m_fileTextKnown = true;
    }

    // The line at the cursor in upper case; the cursor moves past it and its line feed.
    static int ReadLine(std::string& out, std::string_view text, size_t& cursor);
    // The first or last line with more than blanks, without its blanks; a lone closing "%" line
    // gets the line before it in front of it.
    int GetFirstNonBlankLine(std::string& out) const;
    int GetLastNonBlankLine(std::string& out) const;
    // The number after a leading "N", or "O" / "%", of the trimmed line; -1 without.
    static int ParseSequenceNumber(std::string_view line);
    static int ParseProgramNumber(std::string_view line);
    // The last sequence number of 1 or more at or before the line; else line x 10 + 10.
    int NextSequenceNumber(int line) const;
    // The line that starts program number n and its position.
    int FindProgramStart(int number, int& position, int& line) const;

    const std::string& Text() const { return m_text; }
    int TextCapacity() const { return m_textCapacity; }
    int LineTableCapacity() const { return int(m_lineTable.size()); }
    int LastIndex() const { return m_lastIndex; }

private:
    // Where a line starts, -1 when the text has fewer line feeds.
    int LineStart(int line) const;
    int LineEnd(int start) const;
    // The text area grown by half until `needed` bytes lie below its end.
    void GrowFor(size_t needed);
    void KeepClosingPercentApart();
    void TextChanged() { m_tableValid = false; }
    int Replace(std::string text);

    int m_lineCount = 0;
    std::mutex m_mutex;
    std::vector<int> m_lineTable;  // -1: no line
    bool m_tableValid = false;     // the table matches the text
    int m_lastIndex = 0;
    int m_textCapacity = kInitialTextCapacity;
    std::string m_text;
    std::string m_fileText;
    bool m_fileTextKnown = true;
};

// Every ";" of the text becomes a line feed; positions gets where each stood.
void SplitAtSemicolons(std::string& text, std::vector<int>& positions, int& count);
// The part after the last line feed: the whole text without one, nothing when it ends with one.
void GetTextAfterLastLineBreak(const std::string& text, std::string& out);

// The edit buffer of the HNC-21T editor and the run buffer of its block panels.
extern CLumoCFLBuffer_HNC21 g_HncEditBuffer;
extern CLumoCFLBuffer_HNC21 g_HncRunBuffer;
