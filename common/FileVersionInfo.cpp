/*
 * Pulls version data out of an ELF file into a block of 13 words and twelve strings. A module
 * handle becomes a file name, the file name yields the text of one section, and that text is split
 * into a map of queries from which the block and one translation's strings are copied. Each load
 * clears the object first, so a failed one leaves it empty instead of showing the previous file's
 * data.
 */
#include "common/FileVersionInfo.h"

#include "common/UILanguage.h"
#include "platform/TextFormat.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <fstream>
#include <map>
#include <vector>

namespace {

const char* const kSection = ".kt_version";
const std::string_view kMagic = "KTVERSIONINFO";
// A larger section is refused whole, not cut short.
constexpr uint64_t kMaxResource = 64 * 1024;

// The order is tied to the getters of the class, which read m_strings by fixed index: entry 2 must
// stay the file version text. The lookup is case-sensitive, so a resource must spell the names as
// here.
const char* const kNames[12] = {
    "CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright", "OriginalFileName",
    "ProductName", "ProductVersion", "Comments", "LegalTrademarks", "PrivateBuild", "SpecialBuild",
};

// "query=value" lines after the magic line.
bool ParseResource(std::string_view text, std::map<std::string, std::string, std::less<>>& entries) {
    // The text ends at the first zero byte, so padding after it does not join the last value.
    text = text.substr(0, text.find('\0'));
    if (text.substr(0, kMagic.size()) != kMagic) return false;
    size_t pos = text.find('\n');
    // pos rests on the line break before the line to read. The last line needs no break of its
    // own: end is then npos, which stops the loop.
    while (pos != std::string_view::npos && pos < text.size()) {
        size_t end = text.find('\n', pos + 1);
        std::string_view line = text.substr(pos + 1, end == std::string_view::npos ? std::string_view::npos : end - pos - 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t eq = line.find('=');
        // Splitting at the first '=' lets a value contain more of them; when a query occurs twice,
        // emplace keeps the first.
        if (eq != std::string_view::npos) entries.emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
        pos = end;
    }
    return true;
}

// Blank-separated hexadecimal words ("0x" allowed); false on anything else.
bool ParseHexWords(std::string_view text, std::vector<uint32_t>& words) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) break;
        if (text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X") i += 2;
        uint64_t v = 0;
        size_t digits = 0;
        for (; i < text.size() && text[i] != ' '; ++i, ++digits) {
            char c = text[i];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            // At most eight digits, leading zeros included, keep the word within 32 bits.
            if (d < 0 || digits >= 8) return false;
            v = v * 16 + unsigned(d);
        }
        if (digits == 0) return false;
        words.push_back(static_cast<uint32_t>(v));
    }
    return true;
}

// A short read sets the stream's failbit, so a partly filled buffer is reported as false. T must
// be plain data, since its bytes are overwritten directly.
template <typename T>
bool ReadAt(std::ifstream& in, uint64_t offset, T* out, size_t count = 1) {
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(sizeof(T) * count));
    return bool(in);
}

}  // namespace

namespace kt {

// Tries ever looser matches: the exact id, the same primary language (low byte), neutral, then
// English (9), and at last entry 0. For user 0x0409 and entries 0x0804, 0x0809 no id is equal, but
// the low byte 09 fits the second, so the result is 1. An empty list also gives 0, so callers
// check for one before indexing.
size_t ChooseTranslation(const uint32_t* entries, size_t count, unsigned userLangId) {
    auto find = [&](auto fits) -> size_t {
        for (size_t i = 0; i < count; ++i)
            if (fits(entries[i] & 0xFFFFu)) return i;
        return count;
    };
    const unsigned low = userLangId & 0xFFu;
    size_t i = find([&](unsigned id) { return id == userLangId; });
    if (i == count) i = find([&](unsigned id) { return (id & 0xFFu) == low; });
    if (i == count) i = find([](unsigned id) { return id == 0; });
    if (i == count) i = find([](unsigned id) { return (id & 0xFFu) == 0; });
    if (i == count) i = find([](unsigned id) { return id == 9; });
    if (i == count) i = find([](unsigned id) { return (id & 0xFFu) == 9; });
    return i == count ? 0 : i;
}

bool ReadElfSection(const std::string& fileName, const std::string& section, std::string& content) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    Elf64_Ehdr eh;
    if (fileSize < sizeof eh || !ReadAt(in, 0, &eh)) return false;
    if (eh.e_ident[EI_MAG0] != ELFMAG0 || eh.e_ident[EI_MAG1] != ELFMAG1 || eh.e_ident[EI_MAG2] != ELFMAG2 ||
        eh.e_ident[EI_MAG3] != ELFMAG3 || eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB)
        return false;
    // The offset is compared with the file size first, so the subtraction cannot wrap; adding
    // offset and table size instead could overflow on a damaged header.
    if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum == 0 || eh.e_shstrndx >= eh.e_shnum ||
        eh.e_shoff > fileSize || uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr) > fileSize - eh.e_shoff)
        return false;
    std::vector<Elf64_Shdr> headers(eh.e_shnum);
    if (!ReadAt(in, eh.e_shoff, headers.data(), headers.size())) return false;
    auto inFile = [&](const Elf64_Shdr& sh) { return sh.sh_offset <= fileSize && sh.sh_size <= fileSize - sh.sh_offset; };
    const Elf64_Shdr& names = headers[eh.e_shstrndx];
    if (!inFile(names) || names.sh_size > 16 * 1024 * 1024) return false;
    std::string nameTable(names.sh_size, '\0');
    if (!ReadAt(in, names.sh_offset, nameTable.data(), nameTable.size())) return false;
    for (const Elf64_Shdr& sh : headers) {
        // The string's own terminator ends a name that runs to the end of the table, so the
        // comparison stays inside it.
        if (sh.sh_name >= nameTable.size() || section != nameTable.c_str() + sh.sh_name) continue;
        // A NOBITS section occupies no bytes in the file. The first section of the right name
        // decides: if it is refused, no later one is tried.
        if (sh.sh_type == SHT_NOBITS || !inFile(sh) || sh.sh_size > kMaxResource) return false;
        content.assign(sh.sh_size, '\0');
        return ReadAt(in, sh.sh_offset, content.data(), content.size());
    }
    return false;
}

}  // namespace kt

void CFileVersionInfo::Clear() {
    for (uint32_t& v : m_fixed) v = 0;
    for (std::string& s : m_strings) s.clear();
}

// With high 0x00010002 and low 0x00030004, parts 3 down to 0 give 1, 2, 3, 4.
uint16_t CFileVersionInfo::VersionPart(uint32_t high, uint32_t low, int part) {
    switch (part) {
    case 0: return static_cast<uint16_t>(low & 0xFFFF);
    case 1: return static_cast<uint16_t>(low >> 16);
    case 2: return static_cast<uint16_t>(high & 0xFFFF);
    case 3: return static_cast<uint16_t>(high >> 16);
    default: return 0;
    }
}

bool CFileVersionInfo::LoadFromResource(std::string_view resource, unsigned userLangId) {
    Clear();
    std::map<std::string, std::string, std::less<>> entries;
    if (!ParseResource(resource, entries)) return false;
    std::vector<uint32_t> fixed;
    // The fixed block is taken whole or not at all: with a bad word or a count other than 13 it
    // stays zero, and the strings are still loaded.
    if (auto it = entries.find("\\"); it != entries.end() && ParseHexWords(it->second, fixed) && fixed.size() == 13) {
        for (size_t i = 0; i < 13; ++i) m_fixed[i] = fixed[i];
    }
    std::vector<uint32_t> translations;
    if (auto it = entries.find("\\VarFileInfo\\Translation"); it != entries.end())
        ParseHexWords(it->second, translations);
    // Without a translation there is no prefix to look strings up by; the load still succeeds,
    // with the strings empty.
    if (translations.empty()) return true;
    uint32_t chosen = translations[kt::ChooseTranslation(translations.data(), translations.size(), userLangId)];
    // The list holds the language in the low word, but the query names it first: 0x04B00804
    // becomes \StringFileInfo\080404B0\.
    const std::string prefix = kt::FormatText("\\StringFileInfo\\%04X%04X\\", {int(chosen & 0xFFFF), int(chosen >> 16)});
    for (int i = 0; i < 12; ++i) {
        if (auto it = entries.find(prefix + kNames[i]); it != entries.end()) m_strings[i] = it->second;
    }
    return true;
}

bool CFileVersionInfo::LoadFromFile(const std::string& fileName) {
    Clear();
    std::string resource;
    if (!kt::ReadElfSection(fileName, kSection, resource)) return false;
    return LoadFromResource(resource, GetUserDefaultLangId());
}

bool CFileVersionInfo::LoadFromModule(void* module) {
    if (!module) return LoadFromFile("/proc/self/exe");
    link_map* map = nullptr;
    // The main program's link map carries an empty name, so the running program is asked for with
    // nullptr, not with a handle to itself.
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || !*map->l_name) {
        Clear();
        return false;
    }
    return LoadFromFile(map->l_name);
}
