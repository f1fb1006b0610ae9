// The three record classes of the fault library.
#include "common/IniFile.h"
#include "lab/core/FaultItem.h"
#include "lab/core/FaultParam.h"
#include "lab/core/FaultReasonItem.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

namespace {

bool SameText(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }

// A missing integer reads as 0 in these records.
int ReadInt(CIniFile& file, const std::string& section, const char* name) {
    // GetValueI reports a missing key as -999999, so a stored -999999 cannot be told from an
    // absent key and becomes 0 too.
    int value = file.GetValueI(section, name);
    return value == -999999 ? 0 : value;
}

}  // namespace

int CFaultReasonItem::Read(const std::string& section, CIniFile& library) {
    m_id = ReadInt(library, section, "ID");
    std::string type = library.GetValue(section, "TYPE");
    // The position in this table is stored as the kind, so the order must match the Kind enum.
    static const char* const kTypes[] = {"DEVICE", "DEVICEIN", "LINE", "LINEORD", "PARAM"};
    for (int kind = 0; kind < 5; ++kind) {
        // The type is compared without case. An unknown type matches no entry and leaves the kind
        // as it was, which is kDevice in a fresh record.
        if (!SameText(type, kTypes[kind])) continue;
        m_kind = kind;
        // Only LINE and LINEORD refer to terminals: LINE reads one name, LINEORD both. For the
        // other kinds the name fields are not touched.
        if (kind == kLine || kind == kLineOrder) m_name1 = library.GetValue(section, "NAME1");
        if (kind == kLineOrder) m_name2 = library.GetValue(section, "NAME2");
        break;
    }
    m_desc = library.GetValue(section, "DESC");
    return 1;
}

int CFaultItem::Read(const std::string& section, CIniFile& library) {
    m_no = library.GetValue(section, "NO");
    m_kind = kOther;
    struct Family { const char* type; int kind; const char* device; };
    static const Family kFamilies[] = {
        {"SYSTEM", kSystem, "SIEMENS802C"},
        {"SERVO", kServo, "ServoMotorTSB1310B_3NHA"},
        {"CONVERTER", kConverter, "7200MA"},
    };
    std::string type = library.GetValue(section, "TYPE");
    // The device type comes from the table, not from the section. A type outside the table leaves
    // the kind at kOther and does not touch the device type.
    for (const Family& family : kFamilies) {
        if (SameText(type, family.type)) {
            m_kind = family.kind;
            m_deviceType = family.device;
            break;
        }
    }
    m_desc = library.GetValue(section, "DESC");
    // The cap keeps the writes inside m_reasonIds: NUM=25 gives 20. A negative NUM passes through,
    // so the loop does not run and the count is stored as 0 or less.
    int count = std::min(ReadInt(library, section, "NUM"), kMaxReasons);
    for (int k = 0; k < count; ++k) {
        char key[32];
        std::snprintf(key, sizeof key, "FAULT_%d", k);
        m_reasonIds[k] = ReadInt(library, section, key);
    }
    m_reasonCount = count;
    return 1;
}

void CFaultItem::GetReasonIds(int* ids, int& count) const {
    count = m_reasonCount;
    for (int k = 0; k < m_reasonCount; ++k) ids[k] = m_reasonIds[k];
}

void CFaultItem::AddReason(CFaultReasonItem* reason) {
    // A null is stored like any other entry, which keeps the positions in step with the ids. Since
    // the limit is the count from Read, Read must come first.
    if (static_cast<int>(m_reasons.size()) < m_reasonCount) m_reasons.push_back(reason);
}

void CFaultParam::Set(int id, std::string name, std::string desc, std::string systemName) {
    m_name = std::move(name);
    m_desc = std::move(desc);
    m_systemName = std::move(systemName);
    m_id = id;
    if (m_name.find("MD") != std::string::npos) {
        std::string rest = m_name.size() > 2 ? m_name.substr(2) : std::string();
        size_t open = rest.rfind('[');
        if (open == std::string::npos) return;
        char c = open + 1 < rest.size() ? rest[open + 1] : '\0';
        // The first character in the brackets decides. "MD32000[X]" leaves "32000[X]" with the
        // bracket at 5, so the number is "32000" and the axis "X". In "MD14512[16]" it is '1', so
        // the index stays part of the number. 'S' stands for the axis text "SP".
        if (c == 'X' || c == 'Y' || c == 'Z' || c == 'S') {
            m_number = rest.substr(0, open);
            size_t close = rest.rfind(']');
            m_axis = close != std::string::npos && close > open ? rest.substr(open + 1, close - open - 1) : std::string();
        } else {
            m_number = rest;
            m_axis.clear();
        }
    } else if (size_t n = m_name.find('N'); n != std::string::npos) {
        // In "CN-02" the N is at 1, so the number is "-02" and the group is the first two
        // characters, "CN".
        m_number = m_name.substr(n + 1);
        m_axis = m_name.substr(0, 2);
    }
}

int CFaultParam::IsAxis(int which) const {
    static const char* const kAxes[] = {"X", "Y", "Z", "SP"};
    if (which < 0 || which > 3) return 0;
    return SameText(m_axis, kAxes[which]) ? 1 : 0;
}
