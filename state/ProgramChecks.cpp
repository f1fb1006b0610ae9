#include "state/ProgramChecks.h"

#include "common/GlobalIni.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lines of the program-file checks are read in pieces of at most this many bytes.
constexpr size_t kLineBuffer = 2560;

std::string CommonText(const char* key) { return g_LangMain.GetValueNoMark("COMMON", key); }

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && kt::IsSpace(text[b])) ++b;
    while (e > b && kt::IsSpace(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Opens a regular file for reading; a pipe or device in its place is refused rather than waited on.
FILE* OpenRegularFile(const std::string& path) {
    std::string resolved = kt::ResolvePath(path);
    int fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

class FileCloser {
public:
    explicit FileCloser(FILE* f) : m_f(f) {}
    ~FileCloser() {
        if (m_f) std::fclose(m_f);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    FILE* m_f;
};

// One piece of a line as a text-mode line read gives it: up to a line feed (kept out) or
// kLineBuffer - 1 bytes; a carriage return before the line feed is dropped and the piece ends at
// a zero byte. False at the end of the file.
bool ReadPiece(FILE* f, std::string& piece) {
    char buf[kLineBuffer];
    if (!std::fgets(buf, sizeof(buf), f)) return false;
    size_t n = std::strlen(buf);
    if (n > 0 && buf[n - 1] == '\n') --n;
    if (n > 0 && buf[n - 1] == '\r') --n;
    piece.assign(buf, n);
    return true;
}

int FailStart(std::string& message) {
    message = CommonText("PRGBEGIN");
    return 0;
}

}  // namespace

int ReadTextLine(FILE* file, char* buffer, size_t size) {
    if (!file || !buffer || size == 0) return -1;
    size_t n = 0;
    bool any = false;
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (n + 1 < size) buffer[n++] = char(c);
    }
    buffer[n] = '\0';
    return any ? 0 : -1;
}

int CheckProgramNumber(std::string& name, std::string& message) {
    name = Trim(name);
    if (name.empty()) {
        message = CommonText("PRGBEGIN");
        return 0;
    }
    char first = name[0];
    if ((first == '%' || first == 'O' || first == 'o') && name.size() >= 2 && AllDigits(std::string_view(name).substr(1)))
        return 1;
    message = kt::FormatText(CommonText("PRGBEGIN1"), {name});
    return 0;
}

int CheckProgramStart(const std::string& path, int& number, std::string& message) {
    FILE* f = OpenRegularFile(path);
    if (!f) return 0;
    FileCloser closer(f);
    number = -1;
    std::string line;
    // Blank lines before the start are passed over.
    do {
        if (!ReadPiece(f, line)) return FailStart(message);
        line = Trim(line);
    } while (line.empty());
    for (char& c : line)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (line[0] == 'O') {
        // Programs saved without their tape start begin with their number: "O<digits>", maybe
        // followed by a blank or a comment.
        size_t end = 1;
        while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
        if (end == 1 || (end < line.size() && !kt::IsSpace(line[end]) && line[end] != '(')) return FailStart(message);
        number = kt::AtoI(std::string_view(line).substr(1, end - 1));
        return 1;
    }
    if (line[0] != '%') return FailStart(message);
    if (line.size() > 1) {
        if ((line[1] != 'O' && line[1] != 'N') || !AllDigits(std::string_view(line).substr(2))) return FailStart(message);
        number = kt::AtoI(std::string_view(line).substr(2));
        return 1;
    }
    std::string next;
    if (!ReadPiece(f, next)) return 1;
    next = Trim(next);
    if (!next.empty() && (next[0] == 'O' || next[0] == 'N')) {
        if (!AllDigits(std::string_view(next).substr(1))) return FailStart(message);
        number = kt::AtoI(std::string_view(next).substr(1));
    }
    return 1;
}

int CheckProgramEnd(const std::string& path, std::string& message) {
    FILE* f = OpenRegularFile(path);
    if (!f) return 0;
    FileCloser closer(f);
    char last = '\0';
    std::string piece;
    while (ReadPiece(f, piece)) {
        std::string trimmed = Trim(piece);
        if (!trimmed.empty()) last = trimmed.back();
    }
    if (last == '%') return 1;
    message = CommonText("PRGBEGIN3");
    return 0;
}

int CProgramStartNumber::Of(const std::string& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    const long long time = error ? 0 : static_cast<long long>(written.time_since_epoch().count());
    if (path != m_path || time != m_time) {
        int number = 0;
        std::string message;
        m_path = path;
        m_time = time;
        m_number = CheckProgramStart(path, number, message) && number > 0 ? number : 0;
    }
    return m_number;
}
