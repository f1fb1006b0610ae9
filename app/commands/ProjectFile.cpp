#include "app/commands/ProjectFile.h"

#include "common/IniStore.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// One line of at most kMaxProjectLine bytes (the rest of a longer line is skipped); false at the
// end of the file.
bool ReadLine(std::FILE* file, std::string& line) {
    line.clear();
    int c = std::fgetc(file);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        if (line.size() < kMaxProjectLine) line.push_back(char(c));
        c = std::fgetc(file);
    }
    return true;
}

void DropLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\0')) line.pop_back();
}

// A path never holds control bytes (a tab aside); a file whose lines do is something else.
bool Garbled(std::string line) {
    DropLineEnd(line);
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

std::string Resolve(std::string line, const std::string& programFolder) {
    DropLineEnd(line);
    if (line.empty()) return line;
    std::replace(line.begin(), line.end(), '\\', '/');
    if (line.front() == '/') return line;
    return kt::ResolvePath(kt::JoinPath(programFolder, line));
}

}  // namespace

ProjectFileLines ReadProjectFile(const std::string& path, const std::string& programFolder) {
    ProjectFileLines result;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (path.empty() || !file) return result;
    result.opened = true;
    std::string line;
    while (result.count < 3 && ReadLine(file.get(), line)) {
        if (Garbled(line)) result.garbled = true;
        result.paths[size_t(result.count++)] = Resolve(line, programFolder);
    }
    return result;
}

bool WriteProjectFile(const std::string& path, const std::string& ncPath, const std::string& workpiecePath,
                      const std::string& toolPath) {
    if (path.empty()) return false;
    return kt::WriteWholeFile(path, ncPath + "\r\n" + workpiecePath + "\r\n" + toolPath + "\r\n");
}
