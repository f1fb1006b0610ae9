#pragma once
// The version information of a program or shared library: the fixed version block and the twelve
// standard version strings, in the translation that best fits the user's language.
//
// The build gives every deliverable this information (cmake: kt_version_info) as a small text
// resource in the ELF section ".kt_version": a first line "KTVERSIONINFO", then one
// "query=value" line per entry, the query being the platform's resource path:
//   \=<13 hexadecimal words of the fixed block>
//   \VarFileInfo\Translation=<hexadecimal words: language id low, code page high>
//   \StringFileInfo\<language><code page, 4 hex digits each>\<name>=<text>
#include <cstdint>
#include <string>
#include <string_view>

class CFileVersionInfo {
public:
    CFileVersionInfo() { Clear(); }
    virtual ~CFileVersionInfo() = default;
    virtual void Clear();

    // False, with the object cleared, when the file carries no version resource or it cannot be read.
    bool LoadFromFile(const std::string& fileName);
    // module: a handle from dlopen; nullptr for the running program.
    bool LoadFromModule(void* module = nullptr);
    // Fills the object from a resource already in memory, choosing the translation for userLangId.
    bool LoadFromResource(std::string_view resource, unsigned userLangId);

    // Part 0 is the lowest word of the version, part 3 the major version; others give 0.
    uint16_t GetFileVersion(int part) const { return VersionPart(m_fixed[2], m_fixed[3], part); }
    uint16_t GetProductVersion(int part) const { return VersionPart(m_fixed[4], m_fixed[5], part); }
    // The fixed block: signature, structure version, file version high and low, product version
    // high and low, flags mask, flags, operating system, file type, file subtype, date high and low.
    const uint32_t* GetFixedInfo() const { return m_fixed; }

    std::string GetCompanyName() const { return m_strings[0]; }
    std::string GetFileDescription() const { return m_strings[1]; }
    std::string GetFileVersionText() const { return m_strings[2]; }
    std::string GetInternalName() const { return m_strings[3]; }
    std::string GetLegalCopyright() const { return m_strings[4]; }
    std::string GetOriginalFileName() const { return m_strings[5]; }
    std::string GetProductName() const { return m_strings[6]; }
    std::string GetProductVersionText() const { return m_strings[7]; }
    std::string GetComments() const { return m_strings[8]; }
    std::string GetLegalTrademarks() const { return m_strings[9]; }
    std::string GetPrivateBuild() const { return m_strings[10]; }
    std::string GetSpecialBuild() const { return m_strings[11]; }

private:
    static uint16_t VersionPart(uint32_t high, uint32_t low, int part);

    uint32_t m_fixed[13];
    std::string m_strings[12];
};

namespace kt {
// The entry of a translation list (language id in the low word) that best fits the user's
// language id; 0 for an empty list.
size_t ChooseTranslation(const uint32_t* entries, size_t count, unsigned userLangId);
// The content of a named section of an ELF file, or false (no such file, section or sane header).
bool ReadElfSection(const std::string& fileName, const std::string& section, std::string& content);
}  // namespace kt
