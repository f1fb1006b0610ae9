/*
 * Works out what the parameter, backup, I/O and register pages display, with no drawing. Three
 * small state classes hold page and selection and check each move against a count the caller
 * passes in, so they keep no copy of the data. The Rows functions turn that state into a
 * fixed-size array whose unused entries stay empty, which lets a page write every cell without
 * checking bounds.
 */
#include "controllers/hnc21t/params/HncParamPages.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

namespace hnc21t {

namespace {

// The position is the group number, so the order must not change: group 4 is SERVO0.
constexpr const char* kSections[kParamGroups] = {"MACHINE",  "AXIS0",    "AXIS1",      "AXIS2",      "SERVO0",
                                                  "SERVO1",   "SERVO2",   "AXISCMP0",   "AXISCMP1",   "AXISCMP2",
                                                  "PMC",      "AXISSOVER0", "AXISSOVER1", "AXISSOVER2"};

}  // namespace

std::string ParamGroupSection(int group) { return group >= 0 && group < kParamGroups ? kSections[group] : ""; }

std::string MachineParamPath() {
    return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "hnc21mt", "HNC21T", "machine.ini"));
}

std::array<ParamRow, kParamRows> MachineParamRows(CIniFile& ini, int group, int page) {
    std::array<ParamRow, kParamRows> rows{};
    const std::string section = ParamGroupSection(group);
    if (section.empty() || ini.FindKey(section) < 0) return rows;
    int count = ini.GetValueI(section, "NUM");
    if (count == -999999) count = 0;  // a missing count reads as none
    // With NUM 20, page 1 passes (20 against 15) and page 2 does not (20 against 30). Page 0
    // passes even when NUM is missing, since 0 is not below 0.
    if (count < page * kParamRows) return rows;
    for (int r = 0; r < kParamRows; ++r) {
        const int n = page * kParamRows + r + 1;
        rows[size_t(r)] = {ini.GetValue(section, "NAME" + std::to_string(n)), ini.GetValue(section, "VALUE" + std::to_string(n))};
    }
    return rows;
}

void ParamLoadList::MoveSelectionUp() {
    if (!ShowsList()) return;
    if (m_selected > 0) --m_selected;
    else if (m_page > 0) {
        --m_page;
        m_selected = kRows - 1;
    }
}

void ParamLoadList::MoveSelectionDown(int count) {
    // Stops on the last backup: with 14 of them, page 0 row 12 moves to page 1 row 0, where 13 + 0
    // + 1 reaches the count.
    if (!ShowsList() || m_page * kRows + m_selected + 1 >= count) return;
    if (m_selected < kRows - 1) ++m_selected;
    else {
        ++m_page;
        m_selected = 0;
    }
}

void ParamLoadList::PreviousPage() {
    if (ShowsList() && m_page > 0) --m_page;
}

void ParamLoadList::NextPage(int count) {
    if (ShowsList() && m_page < LastPage(count)) ++m_page;
}

std::array<ParamLoadList::Row, ParamLoadList::kRows> ParamLoadList::Rows(const std::vector<tag_hncbackfile>& backups) const {
    std::array<Row, kRows> rows{};
    for (int r = 0; r < kRows; ++r) {
        const size_t i = size_t(m_page) * kRows + size_t(r);
        if (i >= backups.size()) continue;
        const tag_hncbackfile& b = backups[i];
        rows[size_t(r)] = {b.name, kt::FormatText("%dK", {b.size / 1024}), b.data};
    }
    return rows;
}

void PlcStatusPaging::TakeRows(int gridRows) {
    // Never leaves zero behind, because NextPage divides by it.
    if (m_rows <= 0) m_rows = gridRows > 0 ? gridRows : 1;
}

bool PlcStatusPaging::NextPage(int gridRows) {
    TakeRows(gridRows);
    // At 20 rows a page this gives 6, the page that starts at byte 120.
    const int last = kBytes / m_rows;
    if (m_page + 1 > last) {
        m_page = last;
        return false;
    }
    ++m_page;
    return true;
}

bool PlcStatusPaging::PreviousPage() {
    if (m_page - 1 < 0) {
        m_page = 0;
        return false;
    }
    --m_page;
    return true;
}

int RegisterTable::ByteCount(int kind) {
    switch (kind) {
    case 0:
    case 1: return 128;
    case 4: return 768;
    case 5: return 100;
    case 2:
    case 3:
    case 6: return 256;
    default: return -1;
    }
}

void RegisterTable::SetRegister(int kind, int value) {
    m_kind = kind;
    m_value = value;
    // An unknown kind yields -1 and must not become the count.
    if (ByteCount(kind) >= 0) m_count = ByteCount(kind);
}

std::array<std::pair<std::string, std::string>, RegisterTable::kRows> RegisterTable::Rows(
    const std::function<int(int kind, int byte)>& byteValue) const {
    std::array<std::pair<std::string, std::string>, kRows> rows{};
    for (int i = 0; i < kRows; ++i) {
        // Page 3 starts at 126, so a count of 128 fills two rows.
        const int n = m_page * kRows + i;
        if (n >= m_count) continue;
        rows[size_t(i)] = {kt::FormatText("[%02d]", {n}), std::to_string(byteValue ? byteValue(m_kind, n) : 0)};
    }
    return rows;
}

}  // namespace hnc21t
