#pragma once
// What the controllers' program text buffers share: one NUL-terminated character area, lines
// separated by a line feed, a table of line starts as offsets (never pointers, so nothing dangles
// when the text moves), the area's size that starts at 1 MiB and grows by half up to a bound, and
// the mutex that guards only the rebuild of the line table and the copy of one line.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Reads a whole program file of at most limit bytes. A directory, a pipe or a device is not a
// program file (NotOpened).
enum class ProgramFileRead { Ok, NotOpened, TooLarge, Damaged };
ProgramFileRead ReadProgramFile(const std::string& path, size_t limit, std::string& data);
// Whether a file's bytes are program text: no NUL and no control character but the tab, the line
// ends, the form feed and the end-of-file mark of old editors. A picture or a binary file is not.
bool IsProgramText(std::string_view raw);

class CProgramTextCore {
public:
    static constexpr int kInitialCapacity = 0x100000;
    static constexpr int kMaxCapacity = 16 * 0x100000;
    static constexpr int kInitialLineTable = 20971;

    explicit CProgramTextCore(int initialLineCount) : m_lineCount(initialLineCount) { m_lineStarts.reserve(16); }
    CProgramTextCore(const CProgramTextCore&) = delete;
    CProgramTextCore& operator=(const CProgramTextCore&) = delete;

    // The text, NUL-terminated (valid until the next change).
    const char* GetText() const { return m_text.c_str(); }
    // A copy of the text, taken under the buffer's lock.
    std::string CopyText();
    int GetLength() const { return int(m_text.size()); }
    int GetCapacity() const { return m_capacity; }
    int GetLineTableCapacity() const { return m_tableCapacity; }

    // Rebuilds the line table; returns (and keeps) the line count: line feeds + 1.
    int IndexLines();
    int GetLineCount() const { return m_lineCount; }
    // Line n without its line feed; 0 when the line does not exist.
    int GetLine(std::string& out, int n) const;
    // The same under the lock.
    int GetLineText(int n, std::string& out);
    // Start of line n; n equal to the line count gives the end of the text. 0 otherwise.
    int GetLinePointer(int n, const char*& pointer) const;

protected:
    // Grows the area's size for a text of length bytes; false (size kept) past kMaxCapacity.
    bool Reserve(size_t length);
    int LineStart(int line) const;  // -1 when the line does not exist
    int LineOfOffset(size_t offset) const;

    std::string m_text;
    int m_capacity = kInitialCapacity;
    int m_lineCount;
    std::vector<size_t> m_lineStarts{0};
    int m_tableCapacity = kInitialLineTable;
    std::mutex m_mutex;
};
