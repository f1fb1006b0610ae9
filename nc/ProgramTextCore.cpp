/*
 * Reads a program file into memory under a size limit and serves the text line by line through a
 * table of line starts. The table does not follow edits by itself: after m_text changes,
 * IndexLines has to run before line numbers are used again. GetLine and GetLinePointer read
 * without the mutex, while GetLineText, CopyText and IndexLines take it themselves, so these three
 * must not be called with it held.
 */
#include "nc/ProgramTextCore.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsProgramText(std::string_view raw) {
    return std::all_of(raw.begin(), raw.end(), [](char ch) {
        // Through unsigned char, bytes from 0x80 up count as large values and pass; as a negative
        // char they would fail the test.
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0x1A;
    });
}

ProgramFileRead ReadProgramFile(const std::string& path, size_t limit, std::string& data) {
    // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before fstat can
    // refuse it.
    int fd = ::open(kt::ResolvePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ProgramFileRead::NotOpened;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ProgramFileRead::NotOpened;
    }
    if (info.st_size > off_t(limit)) {
        ::close(fd);
        return ProgramFileRead::TooLarge;
    }
    // Cleared only now: a refusal above leaves the caller's data as it was, while a failure below
    // leaves the part read so far.
    data.clear();
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return ProgramFileRead::Damaged;
        }
        if (got == 0) break;
        data.append(chunk, size_t(got));
        if (data.size() > limit) {  // the file grew while it was read
            ::close(fd);
            return ProgramFileRead::TooLarge;
        }
    }
    ::close(fd);
    return ProgramFileRead::Ok;
}

bool CProgramTextCore::Reserve(size_t length) {
    // Room for the text, its NUL and the one character an edit may add.
    long long capacity = m_capacity;
    // With the initial 1048576, a length of 1048573 still fits and 1048574 grows the size to
    // 1572864.
    while ((long long)length + 1 >= capacity - 1) {
        if (capacity >= kMaxCapacity) return false;
        capacity = std::min<long long>(static_cast<long long>(double(capacity) * 1.5), kMaxCapacity);
    }
    m_capacity = int(capacity);
    return true;
}

std::string CProgramTextCore::CopyText() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

int CProgramTextCore::IndexLines() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lineStarts.clear();
    m_lineStarts.push_back(0);
    for (size_t at = m_text.find('\n'); at != std::string::npos; at = m_text.find('\n', at + 1)) {
        m_lineStarts.push_back(at + 1);
        while (int(m_lineStarts.size()) >= m_tableCapacity - 1) m_tableCapacity *= 2;
    }
    m_lineCount = int(m_lineStarts.size());
    return m_lineCount;
}

int CProgramTextCore::LineStart(int line) const {
    if (line < 0 || line >= m_lineCount || size_t(line) >= m_lineStarts.size()) return -1;
    // Clamped because the text may have become shorter since the table was built.
    return int(std::min(m_lineStarts[size_t(line)], m_text.size()));
}

int CProgramTextCore::LineOfOffset(size_t offset) const {
    offset = std::min(offset, m_text.size());
    return int(std::count(m_text.begin(), m_text.begin() + std::ptrdiff_t(offset), '\n'));
}

int CProgramTextCore::GetLine(std::string& out, int n) const {
    out.clear();
    int start = LineStart(n);
    if (start < 0) return 0;
    size_t end = m_text.find('\n', size_t(start));
    out.assign(m_text, size_t(start), (end == std::string::npos ? m_text.size() : end) - size_t(start));
    return 1;
}

int CProgramTextCore::GetLineText(int n, std::string& out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return GetLine(out, n);
}

int CProgramTextCore::GetLinePointer(int n, const char*& pointer) const {
    if (n < 0 || n > m_lineCount) return 0;
    if (n == m_lineCount) {
        pointer = m_text.c_str() + m_text.size();
        return 1;
    }
    int start = LineStart(n);
    if (start < 0) return 0;
    pointer = m_text.c_str() + start;
    return 1;
}
