#pragma once
// The program text buffer: the active part program as one NUL-terminated text of at most
// 1,048,575 bytes (CP936), addressed by 0-based line and column. Lines end in a single '\n'; an
// empty text has one empty line. The controller screens edit it, the translator reads it block by
// block. Every operation runs on the GUI thread.
//
// Operations report failure by their result only (0, or -1 / -2 where stated) and leave the text
// as it was. A text that would not fit the capacity is refused whole, with GetErrorText() set.
#include "state/ProgramLink.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CLumoCFLBuffer : public IProgramBuffer {
public:
    static constexpr int kCapacity = 1048576;

    CLumoCFLBuffer();
    virtual ~CLumoCFLBuffer();
    CLumoCFLBuffer(const CLumoCFLBuffer&) = delete;
    CLumoCFLBuffer& operator=(const CLumoCFLBuffer&) = delete;

    // IProgramBuffer.
    std::string GetText() const override { return std::string(m_pText); }
    int GetLength() const override;

    const char* Text() const { return m_pText; }
    int CountLines() const;
    // The language text of the last refused operation (empty after a success of the loaders).
    const std::string& GetErrorText() const { return m_strError; }

    // Whole text. SetText and LoadFile refuse a text of more than kCapacity - 1 bytes; LoadFile
    // also an empty path or a file that does not open. CR LF pairs of a file arrive as '\n'.
    int SetText(std::string_view text);
    int LoadFile(const std::string& path);
    // A program file as LoadFile reads it, into a text of the caller's: 0 with the language text
    // in error for an empty path, a file that does not open or a text that would not fit.
    static int ReadTextFile(const std::string& path, std::string& text, std::string& error);
    // As ReadTextFile, and 0 with the language text for a file that is no program text (a picture,
    // a binary file): a file to be opened as the program is checked so before anything takes it.
    static int ReadProgramTextFile(const std::string& path, std::string& text, std::string& error);
    // Page 0: reloads from the current program file, or the work file when none is current.
    // Page n > 0: replaces the n-th page of eight lines by the text.
    int LoadProgram(int page, std::string_view text);

    // Lines.
    int GetLine(std::string& out, int line) const;
    // The start of the line; an index equal to the number of lines gives the terminating NUL.
    int GetLineStart(int line, const char*& start) const;
    int GetTextRange(int startLine, int endLine, int startColumn, int endColumn, std::string& out) const;
    // The characters from the cursor up to the next '\n', upper-cased (double-byte characters
    // intact); the cursor moves past the '\n' or to the NUL. Works on any NUL-terminated text.
    static int ReadNextLine(std::string& out, const char*& cursor);

    // Editing by absolute position; a NUL character is never inserted.
    int InsertCharAt(int position, char c);
    int DeleteCharAt(int position);

    // Editing by line and column (the column is not checked against the line's length).
    int InsertCharInLine(int line, int column, char c);
    int InsertNewline(int line, int column);
    int InsertText(int line, int column, std::string_view text);
    int InsertBytes(int line, int column, const char* bytes, int count);
    int DeleteChar(int line, int column);
    void DeleteChars(int line, int column, int count);
    void DeleteLine(int line);

    // Searching.
    int FindText(std::string_view what, int& line, int& column) const;
    int FindForward(int line, int column, std::string_view what) const;
    int FindBackward(int line, int column, std::string_view what) const;

    // Block numbers. DeleteLineByBlockNumber reads each line as a FANUC block (a bad one is
    // reported as the FANUC parser reports it).
    int DeleteLineByBlockNumber(int number);
    int FindLineByBlockNumber(int number, const char*& start, int& line) const;
    int GetBlockNumberAtOrBefore(int line) const;

    // An unconditional GOTOF / GOTOB: 1 jump taken, 0 no jump, -1 error (message set).
    int ResolveGoto(std::string& block, const std::vector<std::string>& labels, std::vector<int>& jumpLog,
                    int& currentLine, const char*& lineStart, std::string& message) const;

    // Fields read directly by the controller screens.
    int m_nLineCount = 0;  // refreshed only by the operations that recount
    int m_nLastIndex = 0;  // length - 1 after the loaders, SetText and page replacement
    const int m_nCapacity = kCapacity;
    char* m_pText = nullptr;

private:
    // Offset of the line's first character, -1 when the line does not exist.
    int LineOffset(int line) const;
    bool Fits(size_t length);
    int ReplaceAll(std::string_view text);
    int InsertRun(int position, const char* bytes, int count);
    void Recount() { m_nLineCount = CountLines(); }

    std::unique_ptr<char[]> m_storage;
    std::string m_strError;
};

// The global program buffer and what the controller screens share with it.
extern CLumoCFLBuffer g_ProgramBuffer;
extern int g_bProgramModified;
// The work file "temp.tmp" in the program folder.
std::string WorkFilePathInProgramFolder();

// Index of the first entry at or after first that equals the label; -1 when the list ends first,
// -2 when the index passes last (the largest int meaning no bound).
int FindLabelIndex(const std::vector<std::string>& list, const std::string& label, int first, int last);
// The number after a leading upper-case N of the trimmed block (0 without digits), else -1.
int ParseBlockNumber(std::string_view block);
// Every ";" becomes '\n'; positions receive the replaced indexes.
void SplitBlocksAtSemicolons(std::string& text, std::vector<int>& positions, int& count);
// The text after the last '\n' (the whole text without one).
void GetLastLine(std::string_view text, std::string& out);
