/*
 * Reads the welcome page's INI data and turns it into button specs and a flat list of item and
 * sub-item records. Load must come first, since the lookups and counts all read the same m_ini.
 * BuildWelcomeRecords walks the numbered keys, translates each keyword to a kind, and by that also
 * sets the global flags of the offered controller families.
 */
#include "app/welcome/WelcomePageFile.h"

#include "common/OfferedFamilies.h"
#include "platform/Paths.h"
#include "state/DataFolder.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct KeywordKind {
    std::string_view keyword;
    int kind;
    char family;  // 'S' SINUMERIK, 'F' FANUC, 'H' HNC, 0 none
};

// The array size must equal the number of entries. A spare slot would hold an empty keyword with
// kind 0, and an empty text would then match it and no longer fall through to KIND_EXIT. The
// numbers are not continuous: 40 is followed by 44.
constexpr std::array<KeywordKind, 44> kKinds = {{
    {"TITLE_MACHINE", 0, 0},      {"TITLE_ELECT", 1, 0},          {"TITLE_FAULT", 2, 0},
    {"TITLE_PRESSURE", 3, 0},     {"TITLE_CNC", 4, 0},            {"TITLE_EXIT", 5, 0},
    {"MACH_STRUCT", 6, 0},        {"MACH_ASSEM", 7, 0},           {"MACH_DISASSEM", 8, 0},
    {"CALL_KTASM", 9, 0},         {"CALL_MEASURE", 10, 0},        {"MACH_MEASURE", 11, 0},
    {"ELEC_NORMAL", 12, 0},       {"ELEC_SIEMENS802M", 13, 'S'},  {"ELEC_FANUC0IM", 14, 'F'},
    {"ELEC_FANUC0IMD", 15, 'F'},  {"ELEC_FANUC0IT", 16, 'F'},     {"ELEC_FANUC0ITD", 17, 'F'},
    {"ELEC_HNC21T", 18, 'H'},     {"CALL_BUILDER", 19, 0},        {"CALL_PLC", 20, 0},
    {"CALL_INTERPOLATION", 21, 0}, {"CALL_FANUC0IMATET", 22, 0},  {"CALL_FANUC0IMATEM", 23, 0},
    {"CALL_SIEMENS802DT", 24, 0}, {"CALL_SIEMENS802DM", 25, 0},   {"CALL_SIEMENS802ST", 26, 0},
    {"CALL_SIEMENS802SM", 27, 0}, {"CALL_SIEMENS802CT", 28, 0},   {"CALL_SIEMENS802CM", 29, 0},
    {"CALL_SIEMENS840DM", 30, 0}, {"CALL_SIEMENS840DT", 31, 0},   {"CALL_HAASVF", 32, 0},
    {"CALL_SKY2003M", 33, 0},     {"CALL_GSK980TDb", 34, 0},      {"CALL_GSK980TD", 35, 0},
    {"CALL_HNC21M", 36, 0},       {"CALL_HNC21T", 37, 0},         {"FAULT_NORMAL", 38, 0},
    {"FAULT_SIEMENS802M", 39, 'S'}, {"FAULT_FANUC0IMATECM", 40, 'F'}, {"FAULT_HNC21T", 44, 'H'},
    {"PRESSURE_AIR", 45, 0},      {"PRESSURE_HYDRAULIC", 46, 0},
}};

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Numbered(std::string_view name, int n) { return std::string(name) + std::to_string(n); }

}  // namespace

// Looking up a keyword has a side effect: " ELEC_FANUC0IM " returns 14 and also sets
// FanucFamilyOffered. The flags are only ever set here, not cleared, so they add up over all
// lookups.
int KindFromKeyword(const std::string& keyword) {
    const std::string word = Trim(keyword);
    for (const KeywordKind& entry : kKinds) {
        if (entry.keyword != word) continue;
        if (entry.family == 'S') SiemensFamilyOffered = 1;
        if (entry.family == 'F') FanucFamilyOffered = 1;
        if (entry.family == 'H') HncFamilyOffered = 1;
        return entry.kind;
    }
    return KIND_EXIT;
}

std::string CWelcomePageFile::Folder() { return kt::JoinPath(GetDataDirectory(), "image/welcome"); }

std::string CWelcomePageFile::RecordsPath(bool platformLaunch) {
    return kt::JoinPath(Folder(), platformLaunch ? "images.bin" : "images.ini");
}

std::string CWelcomePageFile::PicturesPath(bool customerEdition, bool platformLaunch) {
    return customerEdition ? kt::JoinPath(Folder(), "oem_images.ini") : RecordsPath(platformLaunch);
}

bool CWelcomePageFile::Load(const std::string& path) {
    m_ini.Reset();
    m_ini.SetPath(kt::ResolvePath(path));
    // The ending is compared with case and on the name as passed in, not on the resolved path, so
    // ".BIN" would be read as text.
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".bin") == 0;
    const bool ok = binary ? m_ini.LoadBinaryFile() : m_ini.ReadFile();
    // Drops whatever a failed read may have left behind, so later lookups don't see half a file.
    if (!ok) m_ini.Reset();
    return ok;
}

std::string CWelcomePageFile::Lookup(const std::string& section, const std::string& key, bool chinese) {
    if (chinese) {
        std::string value = m_ini.GetValue(section + "CN", key);
        if (!value.empty()) return value;
    }
    return m_ini.GetValue(section, key);
}

int CWelcomePageFile::ItemCount(bool chinese) { return m_ini.GetValueI("COUNT", chinese ? "COUNTCN" : "COUNT"); }

int CWelcomePageFile::RecordSubItemCount(int n, bool chinese) {
    const std::string section = Numbered("SUB", n);
    if (chinese) {
        // A missing count is negative (kMissingCount) and falls through to SUB_CNT, while an
        // explicit 0 is kept and means no sub-items.
        const int count = m_ini.GetValueI(section, "SUB_CNTCN");
        if (count >= 0) return count;
    }
    return m_ini.GetValueI(section, "SUB_CNT");
}

// Differs from RecordSubItemCount at zero: with SUB_CNTCN=0 and SUB_CNT=4, the records in Chinese
// get 0 sub-items but this returns 4.
int CWelcomePageFile::ShownSubItemCount(int n, bool chinese) {
    const std::string section = Numbered("SUB", n);
    const int count = m_ini.GetValueI(section, chinese ? "SUB_CNTCN" : "SUB_CNT");
    return count < 1 ? m_ini.GetValueI(section, "SUB_CNT") : count;
}

WelcomeButtonSpec CWelcomePageFile::ItemButton(int n, bool chinese) {
    // Picture and text id fall back separately, so a Chinese button may take its picture from
    // "IMGCN" and its text id from "IMG".
    return {Lookup("IMG", Numbered("IMG", n), chinese), Lookup("IMG", Numbered("TID", n), chinese)};
}

WelcomeButtonSpec CWelcomePageFile::SubItemButton(int n, int m, bool chinese) {
    const std::string section = Numbered("SUB_IMGS", n);
    return {Lookup(section, Numbered("SUB_IMG", m), chinese), Lookup(section, Numbered("SUB_TID", m), chinese)};
}

WelcomeRecords BuildWelcomeRecords(CWelcomePageFile& file, bool chinese) {
    WelcomeRecords records;
    // A missing count of -999999 becomes 0 and a count of 12 becomes 10.
    records.itemCount = std::clamp(file.ItemCount(chinese), 0, kItemSlots);
    for (int t = 1; t <= records.itemCount; ++t) {
        const int command = kFirstItemId + t - 1;
        // File keys count from 1, but command ids and index count from 0: TYPE1 gives command 7135
        // and index 0.
        records.items.push_back({command, -1, KindFromKeyword(file.Lookup("IMG", Numbered("TYPE", t), chinese)), t - 1});
        // Only the upper bound is needed, because a negative count simply skips the loop below.
        const int subCount = std::min(file.RecordSubItemCount(t, chinese), kSubItemSlots);
        const std::string section = Numbered("SUB_IMGS", t);
        for (int m = 1; m <= subCount; ++m) {
            const int kind = KindFromKeyword(file.Lookup(section, Numbered("SUB_TYPE", m), chinese));
            // Sub-item ids start again at 7151 under each item, so a record is identified by its
            // id together with its parent.
            records.subItems.push_back({kFirstSubItemId + m - 1, command, kind, 0});
        }
    }
    return records;
}
