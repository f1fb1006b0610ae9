#include "sharedlib/archive/SfxTableEntry.h"

#include <sys/stat.h>

namespace {

bool IsSep(char c) { return c == '/' || c == '\\'; }

}  // namespace

int SfxTableEntry::Fill(const std::string& fullPath, const std::string& baseFolder) {
    struct stat st;
    if (::stat(fullPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 0xFFFFFFFFLL) return 0;
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return 0;
    std::fclose(file);

    m_uncompressedSize = std::uint32_t(st.st_size);
    m_fullPath = fullPath;
    size_t cut = fullPath.find_last_of("/\\");
    m_fileName = cut == std::string::npos ? fullPath : fullPath.substr(cut + 1);

    std::string base = baseFolder;
    if (base.empty() || !IsSep(base.back())) base += '/';
    std::string folder = fullPath.substr(0, fullPath.size() - m_fileName.size());
    if (folder.compare(0, base.size(), base) == 0) folder.erase(0, base.size());
    // The table keeps the separators of the format.
    for (char& c : folder) {
        if (c == '/') c = '\\';
    }
    m_relativeFolder = folder;
    return 1;
}

void SfxTableEntry::Reset() {
    m_fileName.clear();
    m_fullPath.clear();
    m_uncompressedSize = 0;
}
