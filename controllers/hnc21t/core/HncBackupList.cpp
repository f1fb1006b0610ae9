/*
 * Keeps the backup entries in memory and moves them to and from an ini file with a count in
 * GENERAL and sections FILE1, FILE2 and so on. Loading replaces the whole list, while both ways of
 * adding refuse a name already present, whatever its case. Added entries reach the disk only
 * through a Save call.
 */
#include "controllers/hnc21t/core/HncBackupList.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The highest n of the "FILEn" sections present: a NUM above it names only missing sections.
int HighestFileSection(const CIniFile& ini) {
    // The length limits leave one to five digits after "FILE", so std::stoi can neither overflow
    // nor meet an empty string. FILE12 counts as 12, FILEX is passed over.
    int highest = 0;
    for (int i = 0; i < ini.GetNumKeys(); ++i) {
        const std::string name = ini.GetSectionName(i);
        if (name.size() < 5 || name.size() > 9 || name.compare(0, 4, "FILE") != 0) continue;
        if (!std::all_of(name.begin() + 4, name.end(), [](unsigned char c) { return std::isdigit(c); })) continue;
        highest = std::max(highest, std::stoi(name.substr(4)));
    }
    return highest;
}

}  // namespace

std::string CHncBackupList::DefaultPath() {
    return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "hnc21mt", "HNC21T", "backfile.ini"));
}

void CHncBackupList::Load(const std::string& path) {
    m_entries.clear();
    CIniFile ini(path);
    if (!ini.ReadFile()) return;
    // NUM is taken as it stands, missing sections giving empty entries, but never past the last
    // section the file holds: a damaged count must not fill memory with empty rows.
    const int count = std::min({ini.GetValueI("GENERAL", "NUM"), HighestFileSection(ini), kMaxEntries});
    // With NUM 50 and FILE3 as the highest section, three entries are read; a count of zero or
    // less reads none.
    for (int i = 1; i <= count; ++i) {
        const std::string section = "FILE" + std::to_string(i);
        tag_hncbackfile entry;
        entry.name = ini.GetValue(section, "NAME");
        entry.data = ini.GetValue(section, "DATA");
        entry.path = ini.GetValue(section, "PATH");
        const int size = ini.GetValueI(section, "SIZE");
        // -999999 stands for no usable number here and is stored as size 0.
        entry.size = size == -999999 ? 0 : size;
        m_entries.push_back(std::move(entry));
    }
}

bool CHncBackupList::HasName(const std::string& name) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const tag_hncbackfile& e) { return SameIgnoringCase(e.name, name); });
}

int CHncBackupList::AddFromInput(const std::string& typed, const std::string& today) {
    std::string text = typed;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (text.empty() || HasName(text)) return 0;
    std::string name = text;
    // The size test comes first so that the subtraction cannot wrap for short names. "part1"
    // becomes "part1.BAP", while "part1.bap" stays as typed.
    if (name.size() < 4 || !SameIgnoringCase(name.substr(name.size() - 4), ".BAP")) name += ".BAP";
    m_entries.push_back({name, kBackupSize, today, std::string()});
    return 1;
}

int CHncBackupList::Add(const std::string& path, const std::string& name, const std::string& date, int size) {
    if (HasName(name)) return 0;
    m_entries.push_back({name, size, date, path});
    return 1;
}

bool CHncBackupList::Save(const std::string& path) const {
    CIniFile ini(path);
    ini.SetValueI("GENERAL", "NUM", int(m_entries.size()));
    // Sections are numbered from 1, as Load reads them: entry 0 goes to FILE1.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const std::string section = "FILE" + std::to_string(i + 1);
        ini.SetValue(section, "NAME", m_entries[i].name);
        ini.SetValue(section, "DATA", m_entries[i].data);
        ini.SetValue(section, "PATH", m_entries[i].path);
        ini.SetValueI(section, "SIZE", m_entries[i].size);
    }
    return ini.WriteFile();
}

std::string HncTodayText() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this caller-owned struct instead of a shared static one.
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}
