/*
 * Reads the language list from an INI file and answers lookups by language index. A read has to
 * succeed first; until then Value returns empty text. GetFileName goes from the index to the name,
 * from the name to the section and from there to the key, so a missing name ends in an empty
 * result.
 */
#include "app/startup/LanguageList.h"

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/DataFolder.h"
#include "state/LanguageFiles.h"

namespace {
// A sign-in list longer than this is a damaged file.
constexpr int kMaxOffered = 64;
}  // namespace

bool CLanguageList::Read() { return ReadFrom(kt::JoinPath(GetDataDirectory(), "lang", "lantool.ini")); }

bool CLanguageList::ReadFrom(const std::string& path) {
    m_ini.Reset();
    m_ini.SetPath(path);
    m_read = m_ini.ReadFile();
    // Emptied again so that nothing from a failed read stays in the object.
    if (!m_read) m_ini.Reset();
    return m_read;
}

std::string CLanguageList::Value(const std::string& section, const std::string& key) const {
    return m_read ? m_ini.GetValue(section, key) : std::string();
}

std::string CLanguageList::GetName(int index) const {
    return Value("LANNUMS", kt::FormatText("NAME%d", {index + 1}));
}

std::string CLanguageList::GetSection(int index) const { return LanguageSectionOf(GetName(index)); }

std::string CLanguageList::GetFileName(int index, const std::string& key) const {
    std::string section = GetSection(index);
    return section.empty() ? std::string() : Value(section, key);
}

std::vector<CLanguageList::Offered> CLanguageList::GetOffered() const {
    std::vector<Offered> out;
    int count = kt::AtoI(Value("LANGIND", "NUM"));
    if (count <= 0) return out;
    if (count > kMaxOffered) count = kMaxOffered;
    for (int k = 1; k <= count; ++k) {
        std::string value = Value("LANGIND", kt::FormatText("LAN%d", {k}));
        // Positions close up over a gap: NUM 3 with LAN1=0, no LAN2 and LAN3=1 offers two
        // languages, and index 1 is at position 1.
        if (value.empty()) continue;
        int index = kt::AtoI(value);
        out.push_back({index, GetName(index)});
    }
    return out;
}

int CLanguageList::PositionOf(int index) const {
    std::vector<Offered> offered = GetOffered();
    // With an index listed twice, the first position is returned.
    for (size_t i = 0; i < offered.size(); ++i)
        if (offered[i].index == index) return int(i);
    return 0;
}

std::string CLanguageList::GetDocFolder(int index) const {
    return Value("DOCFOLDER", kt::FormatText("DIR%d", {index + 1}));
}
