#pragma once
// A tip file read one tip at a time: one tip a line, at most 999 bytes read per line; lines that
// start with a tab, a line feed, a space or ";" are skipped. After the last tip reading starts
// again at the first; a file with no tip at all says so instead of searching for ever.
#include "sharedlib/core/LumoExport.h"

#include <cstdio>
#include <string>

class LUMO_API CTipFile {
public:
    enum class Result { Tip, NoTips, SeekFailed };

    CTipFile() = default;
    ~CTipFile();
    CTipFile(const CTipFile&) = delete;
    CTipFile& operator=(const CTipFile&) = delete;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_stream != nullptr; }
    // The file's modification time as the C library's ctime writes it, without the line break.
    std::string ModificationText() const;
    // Moves to the byte offset; an offset inside a line moves on to the start of the next line.
    bool SeekTo(long position);
    // The next tip with its line break (a CR before it is dropped).
    Result ReadNextTip(std::string& tip);
    // The byte offset where the next tip is looked for.
    long Position() const;

private:
    bool ReadLine(std::string& line);

    std::FILE* m_stream = nullptr;
};
