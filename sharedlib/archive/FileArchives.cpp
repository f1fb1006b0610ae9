#include "sharedlib/archive/FileArchives.h"

#include "common/IniStore.h"
#include "platform/MessageBox.h"
#include "sharedlib/archive/SelfExtractor.h"

#include <algorithm>
#include <cstdint>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kMaxNameLength = 1023;

bool EndsWithNoCase(const std::string& name, const std::string& suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - std::ptrdiff_t(suffix.size()), [](char a, char b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        return lower(a) == lower(b);
    });
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder + name;
    return folder + "/" + name;
}

// The regular files "*.<extension>" of one folder, in name order.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return names;
    std::string suffix = "." + extension;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        struct stat st;
        if (EndsWithNoCase(name, suffix) && ::stat(Join(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

bool GetU32(const std::string& data, size_t& pos, std::uint32_t& v) {
    if (data.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(data[pos + size_t(i)])) << (8 * i);
    pos += 4;
    return true;
}

// A bare file name that stays inside its folder.
bool IsSafeName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxNameLength && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

struct Record {
    std::string name;
    size_t dataPos = 0, dataLength = 0;
};

// Every record of a plain archive; false for a damaged one.
bool ParseArchive(const std::string& data, std::vector<Record>& records) {
    size_t pos = 0;
    while (pos < data.size()) {
        std::uint32_t n = 0, m = 0;
        if (!GetU32(data, pos, n) || data.size() - pos < n) return false;
        Record r;
        r.name = data.substr(pos, n);
        pos += n;
        if (!GetU32(data, pos, m) || data.size() - pos < m || !IsSafeName(r.name)) return false;
        r.dataPos = pos;
        r.dataLength = m;
        pos += m;
        records.push_back(std::move(r));
    }
    return true;
}

// Removes a ".." component together with the component before it.
std::string DropParentStep(const std::string& folder) {
    size_t p = 0;
    while ((p = folder.find("..", p)) != std::string::npos) {
        bool starts = p == 0 || folder[p - 1] == '/' || folder[p - 1] == '\\';
        bool ends = p + 2 == folder.size() || folder[p + 2] == '/' || folder[p + 2] == '\\';
        if (starts && ends) break;
        p += 2;
    }
    if (p == std::string::npos || p == 0) return folder;
    std::string before = folder.substr(0, p - 1);
    size_t cut = before.find_last_of("/\\");
    before = cut == std::string::npos ? std::string() : before.substr(0, cut);
    return before + folder.substr(p + 2);
}

}  // namespace

int ArchiveFilesInOnFile(std::string folder, std::string archivePath, std::string extension) {
    if (folder.empty() || archivePath.empty()) return 0;
    std::vector<std::string> names = MatchingFiles(folder, extension);
    if (names.empty()) return 0;
    std::string archive;
    for (const std::string& name : names) {
        std::string data;
        if (!kt::ReadWholeFile(Join(folder, name), data)) return 0;  // a file left out would be lost
        if (data.empty()) continue;
        if (data.size() > 0xFFFFFFFFu) return 0;
        PutU32(archive, std::uint32_t(name.size()));
        archive += name;
        PutU32(archive, std::uint32_t(data.size()));
        archive += data;
    }
    return kt::WriteWholeFile(archivePath, archive) ? 1 : 0;
}

int UnArchiveFile(std::string archivePath, std::string destinationFolder) {
    if (destinationFolder.empty()) return 0;  // "" + "/name" would be the root folder
    std::string data;
    if (!kt::ReadWholeFile(archivePath, data)) return 0;
    std::vector<Record> records;
    if (!ParseArchive(data, records)) return 0;
    // A link or folder in the place of any record refuses the archive before the first is written.
    for (const Record& r : records) {
        struct stat st;
        if (::lstat(Join(destinationFolder, r.name).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return 0;
    }
    for (const Record& r : records) {
        std::string target = Join(destinationFolder, r.name);
        struct stat st;
        if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return 0;
        if (!kt::WriteWholeFile(target, std::string_view(data).substr(r.dataPos, r.dataLength))) return 0;
    }
    return 1;
}

int RemoveFiles(std::string folder, std::string extension) {
    if (folder.empty() || extension.empty()) return 0;
    for (const std::string& name : MatchingFiles(folder, extension)) ::unlink(Join(folder, name).c_str());
    return 1;
}

int BuildSelfExtractorExe(std::string folder, std::string extractorPath, std::string outputPath) {
    CSelfExtractor builder;
    std::string root = DropParentStep(folder);
    builder.SetBaseFolder(root);
    builder.AddFolderTree(root);
    if (builder.GetDroppedCount() > 0) return 0;  // a program without every file is no success
    int result = builder.MakeArchive(extractorPath, outputPath, nullptr, 0);
    if (result == CSelfExtractor::kNoFiles) kt::MessageBox("You must add some files to the extractor", {}, kt::MB_OK);
    builder.ClearTable();
    return result == CSelfExtractor::kCreated ? 1 : 0;
}
