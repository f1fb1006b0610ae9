/*
 * Moves one operation record between memory and a section of an INI file, and holds a short array
 * of integers beside it. The type number is an index into the table of type texts.
 */
#include "assembly/OperatorList.h"

#include "common/IniFile.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

// LINE must stay at index 2 and LINEORD at 3, because the code uses those numbers directly.
const char* const kTypeTexts[] = {"DEVICE", "DEVICEIN", "LINE", "LINEORD", "PARAM"};
constexpr int kTypeCount = int(std::size(kTypeTexts));

}  // namespace

int COperatorList::Read(const std::string& section, CIniFile& ini) {
    m_id = ini.GetValueI(section, "ID");
    const std::string type = ini.GetValue(section, "TYPE");
    for (int t = 0; t < kTypeCount; ++t) {
        if (strcasecmp(type.c_str(), kTypeTexts[t]) != 0) continue;
        m_type = t;
        // A type that does not use a name leaves the one held before unchanged.
        if (t == 2 || t == 3) m_name1 = ini.GetValue(section, "NAME1");
        if (t == 3) m_name2 = ini.GetValue(section, "NAME2");
        break;
    }
    m_desc = ini.GetValue(section, "DESC");
    return 1;
}

int COperatorList::Write(const std::string& section, CIniFile& ini) const {
    ini.SetValueI(section, "ID", m_id);
    if (m_type == 2 || m_type == 3) ini.SetValue(section, "NAME1", m_name1);
    if (m_type == 3) ini.SetValue(section, "NAME2", m_name2);
    const bool known = m_type >= 0 && m_type < kTypeCount;
    // A type outside the table is stored as an empty TYPE, which matches none of the texts when
    // read back.
    ini.SetValue(section, "TYPE", known ? kTypeTexts[m_type] : "");
    ini.SetValue(section, "DESC", m_desc);
    return 1;
}

std::string COperatorList::GetTypeName() const {
    return m_type >= 0 && m_type < kTypeCount ? kTypeTexts[m_type] : "OTHER";
}

int COperatorList::SetValues(const int* values, int count, int line) {
    // A count of 25 keeps 10 values and -1 keeps none; values must point to at least as many
    // integers as are kept.
    m_count = std::clamp(count, 0, kMaxValues);
    m_type = line ? 2 : 0;
    std::copy_n(values, m_count, m_values);
    return m_count;
}

int COperatorList::GetValues(int* out) const {
    if (m_count == 0) return 0;
    // The caller's array needs room for every value held, at most kMaxValues.
    std::copy_n(m_values, m_count, out);
    return 1;
}

double PointDistance2D(OperatorPoint2D a, OperatorPoint2D b) { return std::hypot(a.x - b.x, a.y - b.y); }
