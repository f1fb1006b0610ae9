#include "sharedlib/dialogs/TipFile.h"

#include <ctime>
#include <sys/stat.h>

namespace {

constexpr size_t kLineMax = 999;

bool IsComment(const std::string& line) {
    return line.empty() || line[0] == '\t' || line[0] == '\n' || line[0] == ' ' || line[0] == ';';
}

}  // namespace

CTipFile::~CTipFile() { Close(); }

bool CTipFile::Open(const std::string& path) {
    Close();
    m_stream = std::fopen(path.c_str(), "rb");
    return m_stream != nullptr;
}

void CTipFile::Close() {
    if (m_stream) std::fclose(m_stream);
    m_stream = nullptr;
}

std::string CTipFile::ModificationText() const {
    struct stat info {};
    if (!m_stream || ::fstat(fileno(m_stream), &info) != 0) return {};
    char buffer[64];
    std::tm local {};
    localtime_r(&info.st_mtime, &local);
    if (!asctime_r(&local, buffer)) return {};
    std::string text = buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

long CTipFile::Position() const { return m_stream ? std::ftell(m_stream) : 0; }

bool CTipFile::SeekTo(long position) {
    if (!m_stream || position < 0) return false;
    if (std::fseek(m_stream, position > 0 ? position - 1 : 0, SEEK_SET) != 0) return false;
    // The position is kept for both languages' files: one that is not the start of a line (it
    // came from the other file) moves on to the next line instead of showing half a tip.
    if (position > 0 && std::fgetc(m_stream) != '\n') {
        std::string rest;
        while (ReadLine(rest) && rest.back() != '\n') {
        }
    }
    return true;
}

bool CTipFile::ReadLine(std::string& line) {
    line.clear();
    int c;
    while (line.size() < kLineMax && (c = std::fgetc(m_stream)) != EOF) {
        line.push_back(char(c));
        if (c == '\n') break;
    }
    if (line.empty()) return false;
    // Files written on Windows end their lines with CR LF.
    if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n') line.erase(line.size() - 2, 1);
    return true;
}

CTipFile::Result CTipFile::ReadNextTip(std::string& tip) {
    if (!m_stream) return Result::NoTips;
    std::string line;
    bool rewound = false;
    for (;;) {
        if (!ReadLine(line)) {
            // At the end: from the start again, once; a file with no tip at all stops here.
            if (rewound) return Result::NoTips;
            if (std::fseek(m_stream, 0, SEEK_SET) != 0) return Result::SeekFailed;
            rewound = true;
            continue;
        }
        if (!IsComment(line)) {
            tip = line;
            return Result::Tip;
        }
    }
}
