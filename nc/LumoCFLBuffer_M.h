#pragma once
// The text of the part program that the FANUC 0i-M (milling) controller edits, shows and runs:
// one NUL-terminated character area, lines separated by a line feed, with a cached table of line
// starts. Positions are byte offsets into the text, lines count from 0, columns are offsets within
// a line.
//
// The character-level operations (InsertCharAt, RemoveCharAt, InsertBytes, InsertNewline) leave
// the line table stale; IndexLines and the operations that call it refresh it. Stale entries are
// only ever read within the text.
//
// The area starts at 1 MiB and grows by half when an edit or a load needs it, up to
// kMaxCapacity: a load or an edit that would pass it is refused with the controller's alarm 70
// and a message in the output list, and the text stays as it was. Files are read whole before
// anything is replaced; one that is not a text (NUL or other control bytes) is refused with a
// message. Used on the GUI thread; the mutex guards only the rebuild of the line table and
// GetLineText.
#include "nc/ProgramTextCore.h"

#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The program-changed flag shared with the program pages: every single-character insertion or
// removal sets it, the pages clear it once the program is saved.
extern std::atomic<int> g_ProgramChanged;

class CLumoCFLBuffer_M : public CProgramTextCore {
public:
    static constexpr int kAlarmNoSpace = 70;  // no program space in memory

    CLumoCFLBuffer_M();
    virtual ~CLumoCFLBuffer_M() = default;
    CLumoCFLBuffer_M(const CLumoCFLBuffer_M&) = delete;
    CLumoCFLBuffer_M& operator=(const CLumoCFLBuffer_M&) = delete;

    // Single characters; a NUL is refused. Each keeps the final "%" on a line of its own and sets
    // the program-changed flag.
    int InsertCharAt(int offset, char c);
    int RemoveCharAt(int offset);
    int InsertText(int line, int column, std::string_view text);
    int InsertBytes(int line, int column, const char* bytes, int count);
    int InsertNewline(int line, int column);
    int DeleteChar(int line, int column);
    int DeleteLine(int n);
    // The text up to its first NUL replaces the whole text.
    int SetText(std::string_view text);

    // Line index of the last occurrence starting at or before the cursor / the first at or after
    // it; -1 when there is none. Bytes compare exactly.
    int FindBackward(int line, int column, std::string_view pattern) const;
    int FindForward(int line, int column, std::string_view pattern) const;

    // Replaces the text by the file's, blanks and ";" removed, trailing empty lines dropped.
    // 0 when the path is empty, the file does not open, or it is refused (the text unchanged).
    int LoadFile(const std::string& path);
    // The current program file, or "temp.tmp" in the data folder when no program is current.
    int LoadCurrentProgram();

    // The file whose write of this text failed: the text is an edit that file lacks. Empty when
    // none; a load or a new text forgets it.
    const std::string& UnwrittenFile() const { return m_unwrittenFile; }
    void SetUnwrittenFile(std::string path) { m_unwrittenFile = std::move(path); }

    // The index of the deleted first line whose block carries sequence number n, or -1.
    int DeleteBlockByNumber(int n);
    // 1 with the index and start of the first line whose sequence / program number is n (n >= 0).
    int FindBlockByNumber(int n, int& index, const char*& start) const;
    int FindProgramByNumber(int n, int& index, const char*& start) const;
    // The nearest sequence number at or above line n, else n x 10 + 10.
    int GetSequenceNumberAbove(int n) const;

    // Copies up to the next line feed, upper-cased, and moves the cursor past it. Returns 1.
    static int ReadLine(std::string& out, const char*& cursor);
    // The number after a leading "N" (0 when no digit follows), or -1 for any other line.
    static int GetSequenceNumber(std::string_view line);
    // The same for a line starting with "O" or "%".
    static int GetProgramNumber(std::string_view line);
    // Each ";" becomes a line feed; positions get where they stood.
    static void SplitAtSemicolons(std::string& text, std::vector<int>& positions, int& count);
    static void GetLastLine(std::string_view text, std::string& out);

private:
    void KeepPercentOnItsOwnLine();
    std::string m_unwrittenFile;
    int FindByNumber(int n, int (*number)(std::string_view), int& index, const char*& start) const;
};

// The one buffer of the program.
extern CLumoCFLBuffer_M g_LumoCFLBuffer_M;
