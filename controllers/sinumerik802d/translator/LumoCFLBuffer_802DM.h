#pragma once
// The part program of the SINUMERIK 802D as one text with its line index, on the program text core
// the FANUC-M buffer uses. Lines and columns count from 0; a cursor is a character offset into the
// text (an offset, not a pointer, so that no edit leaves it dangling). Results are 1 for success
// and 0 for failure; nothing is shown to the user.
//
// The text grows by half from 1 MiB up to the core's bound on every path (loads, page replacement,
// SetText and insertions); past it the operation is refused and the text stays as it was. A file
// holding a NUL byte is refused, not cut.
#include "nc/ProgramTextCore.h"

#include <string>
#include <string_view>

class CLumoCFLBuffer_802DM : public CProgramTextCore {
public:
    static constexpr int kPageLines = 8;

    CLumoCFLBuffer_802DM() : CProgramTextCore(0) {}
    virtual ~CLumoCFLBuffer_802DM() = default;

    // Line n without its line feed, under the lock / without it.
    int GetLine(int line, std::string& out) { return CProgramTextCore::GetLineText(line, out); }
    int GetLineText(std::string& out, int line) const { return CProgramTextCore::GetLine(out, line); }

    // At position = length the character is appended; a NUL is refused. Both set the shared
    // program-modified flag.
    int InsertChar(int position, char c);
    int DeleteChar(int position);
    // None of these re-index; the whole insertion fits or nothing is inserted.
    int InsertBytes(int line, int column, const char* bytes, int count);
    int InsertCharAt(int line, int column, char c);
    // Raises the line count by one and leaves the line index as it was.
    int InsertNewline(int line, int column);
    // These re-index. DeleteChars answers 0 even when every deletion succeeded.
    int DeleteCharAt(int line, int column);
    int DeleteChars(int line, int column, int count);
    int InsertString(int line, int column, std::string_view text);

    // Offset of line n's first character; n equal to the line count gives the end of the text.
    // Fails on an empty text.
    int GetLineStart(int line, int& offset) const;
    // The text up to its first NUL replaces the whole text.
    int SetText(std::string_view text);
    // The first match at or after (line, column); line and column then name it.
    int Find(std::string_view needle, int& line, int& column) const;
    // Replaces the rest of the cursor's line with text; the cursor lands past the line feed (or
    // after the text on the last line). Does not re-index.
    int ReplaceLineAtCursor(std::string_view text, int& cursor);
    // Page 0: the whole text again from the current program file (else "temp.tmp" in the data
    // folder). Page n: lines (n - 1) x 8 .. + 7 with their line feeds replaced by text, which
    // brings its own line feeds; a page that starts past the text is refused.
    int LoadProgram(int page, std::string_view text);
    // The file page 0 reads: the current program file, else "temp.tmp" in the data folder (empty
    // without one).
    static std::string ProgramFile();
    // The file's text, CR LF read as LF.
    int LoadFile(const std::string& path);
    // The characters from the cursor to the next line feed, blanks trimmed and upper-cased; the
    // cursor moves past the line feed. 0 when the trimmed line is empty.
    int ReadLineAtCursor(std::string& out, int& cursor) const;
    // From (firstLine, firstColumn) up to, not including, (lastLine, lastColumn); lines between
    // come whole with their line feeds. Fails on a text without a line feed or a missing line.
    int GetTextRange(int firstLine, int lastLine, int firstColumn, int lastColumn, std::string& out) const;
};

// The one buffer of the 802D, never null: the controller's own, or the one a caller set in its
// place (null gives the controller's own back).
CLumoCFLBuffer_802DM* Get802DProgramBuffer();
void Set802DProgramBuffer(CLumoCFLBuffer_802DM* buffer);
