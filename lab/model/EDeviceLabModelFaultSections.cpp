// The FAULT_* sections of a lab file: the faults of an exercise as the teacher planted them,
// written from the lab and read back into the fault lists. Entries are numbers and texts in one
// value separated by blanks; a text that holds a blank, a control byte or "$" is written with
// "$XX" codes of those bytes and an empty one as "$", so that every field reads back whole.
#include "lab/model/EDeviceLabModel.h"

#include "lab/core/LabIniKeys.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <climits>

using kt::lab::HasKey;
using kt::lab::NumberedKey;
using kt::lab::SplitWords;

namespace {

constexpr const char* kGeneral = "GENERAL";
// What a missing number of an entry reads as.
constexpr int kMissing = -99999;
constexpr int kMissingLineInfo = -999999;

// Blanks would split the field, control bytes the line; "$" starts the codes.
bool NeedsCode(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= 0x20 || b == 0x7F || c == '$';
}

std::string EncodeText(const std::string& text) {
    if (text.empty()) return "$";
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (!NeedsCode(c)) {
            out += c;
            continue;
        }
        const auto b = static_cast<unsigned char>(c);
        out += '$';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// A "$" that starts no code stands for itself, as in files written without codes.
std::string DecodeText(const std::string& token) {
    if (token == "$") return {};
    std::string out;
    for (size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '$' && i + 2 < token.size()) {
            const int hi = kt::HexDigitValue(token[i + 1]), lo = kt::HexDigitValue(token[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += token[i];
    }
    return out;
}

bool ParseWholeInt(const std::string& word, int& value) {
    long long v = 0;
    if (kt::ParseIntPrefix(word, v) != word.size() || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

std::string Join(std::initializer_list<std::string> fields) {
    std::string out;
    for (const std::string& f : fields) {
        if (!out.empty()) out += ' ';
        out += f;
    }
    return out;
}

std::string Int(int v) { return std::to_string(v); }

int NonNegative(int points) { return points < 0 ? 0 : points; }

// The entries of one section ("FAULT_LINE": keys "FAULT_LINE_ID%d"): their numbers and, where
// an entry has them, two texts between leading and trailing numbers. Numbers that are missing
// keep their preset; a word that should be a number and is not makes the entry damaged.
class CEntryReader {
public:
    CEntryReader(CIniFile& file, std::string section, std::string& error)
        : m_file(file), m_section(std::move(section)), m_prefix(m_section + "_ID"), m_error(error) {}

    // `count` numbers into `values` (preset by the caller).
    bool ReadNumbers(int index, int* values, int count) {
        const std::vector<std::string> words = Words(index);
        for (int k = 0; k < count && k < static_cast<int>(words.size()); ++k)
            if (!Number(index, words[static_cast<size_t>(k)], values[k])) return false;
        return true;
    }

    // `lead` numbers, two texts, then one number; `values` holds lead + 1 presets.
    bool ReadWithTexts(int index, int* values, int lead, std::string texts[2]) {
        std::vector<std::string> words = Words(index);
        texts[0].clear();
        texts[1].clear();
        const int n = static_cast<int>(words.size());
        for (int k = 0; k < lead && k < n; ++k)
            if (!Number(index, words[static_cast<size_t>(k)], values[k])) return false;
        if (n <= lead) return true;
        std::vector<std::string> middle(words.begin() + lead, words.end());
        // The last word is the trailing number when it is one; an older writer left an empty
        // text out altogether.
        if (n >= lead + 2 && ParseWholeInt(middle.back(), values[lead])) middle.pop_back();
        texts[0] = DecodeText(middle[0]);
        for (size_t k = 1; k < middle.size(); ++k) texts[1] += (k > 1 ? " " : "") + DecodeText(middle[k]);
        return true;
    }

private:
    std::vector<std::string> Words(int index) { return SplitWords(m_file.GetValue(m_section, Key(index))); }
    std::string Key(int index) const { return NumberedKey(m_prefix.c_str(), index); }
    bool Number(int index, const std::string& word, int& value) {
        if (ParseWholeInt(word, value)) return true;
        m_error = m_section + ": damaged " + Key(index);
        return false;
    }

    CIniFile& m_file;
    std::string m_section;
    std::string m_prefix;
    std::string& m_error;
};

// The count of a section's list ("FAULT_LINE": "FAULT_LINENUM"): 0 when the key is missing; a
// value that is no count of a list the lab can hold is damaged.
bool ReadCount(CIniFile& file, const std::string& section, int& count, std::string& error) {
    count = 0;
    const std::string key = section + "NUM";
    if (!HasKey(file, kGeneral, key)) return true;
    const std::vector<std::string> words = SplitWords(file.GetValue(kGeneral, key));
    if (words.size() == 1 && ParseWholeInt(words[0], count) && count >= 0 &&
        count <= CEDeviceLabModel::kMaxFaultEntries)
        return true;
    error = std::string(kGeneral) + ": " + key + " out of range";
    return false;
}

// Every entry of a section's list through `read` (reader, index, record) into `out`.
template <class T, class Read>
bool ReadList(CIniFile& file, const std::string& section, std::vector<T>& out, std::string& error, Read read) {
    int count = 0;
    if (!ReadCount(file, section, count, error)) return false;
    CEntryReader reader(file, section, error);
    for (int i = 0; i < count; ++i) {
        T record{};
        if (!read(reader, i, record)) return false;
        out.push_back(std::move(record));
    }
    return true;
}

}  // namespace

// ---- lists the teacher keeps in step -----------------------------------------------------------

int CEDeviceLabModel::AddLineInfo(int eid1, int eid2, const std::string& name1, const std::string& name2) {
    int found = 0, id = 0;
    FindLineInfo(eid1, eid2, name1, name2, found, id);
    if (!found) m_lineInfos.push_back({eid1, eid2, name1, name2, id});
    return id;
}

void CEDeviceLabModel::SetDeviceLinkFault(int eid, const std::string& name, const std::string& tip, int linkFault,
                                          int points, int set) {
    auto it = std::find_if(m_faultLinks.begin(), m_faultLinks.end(),
                           [eid](const tag_DeviceLinkStruct& l) { return l.elementId == eid; });
    if (it != m_faultLinks.end()) {
        if (!set) {
            m_faultLinks.erase(it);
            return;
        }
        it->fromFile = 0;
        it->tip = tip;
        if (points >= 1) it->points = points;
        return;
    }
    if (set) m_faultLinks.push_back({eid, name, tip, linkFault, 0, NonNegative(points), 0});
}

// ---- writer ------------------------------------------------------------------------------------

int CEDeviceLabModel::WriteFaultSections(CIniFile& file) const {
    file.SetValueI(kGeneral, "FAULT_DEVICENUM", 0);
    file.SetValue(kGeneral, "FILEDESC", m_description);
    int k = 0;
    for (const auto& e : m_elements) {
        if (!e->HasFault()) continue;
        file.SetValue("FAULT_DEVICE", NumberedKey("FAULT_DEVICE_ID", k++), Join({Int(e->GetEID()), Int(e->GetFaultScore()), "0"}));
    }
    file.SetValueI(kGeneral, "FAULT_DEVICENUM", k);

    file.SetValueI(kGeneral, "FAULT_LINEINFONUM", static_cast<int>(m_lineInfos.size()));
    for (size_t i = 0; i < m_lineInfos.size(); ++i) {
        const tag_LineInfoStruct& info = m_lineInfos[i];
        file.SetValue("FAULT_LINEINFO", NumberedKey("FAULT_LINEINFO_ID", static_cast<int>(i)),
                      Join({Int(info.elementId1), Int(info.elementId2), EncodeText(info.name1), EncodeText(info.name2),
                            Int(info.id)}));
    }

    file.SetValueI(kGeneral, "FAULT_LINENUM", 0);
    k = 0;
    for (const auto& line : m_lines) {
        if (!line->GetLineState()) continue;
        file.SetValue("FAULT_LINE", NumberedKey("FAULT_LINE_ID", k++),
                      Join({Int(line->GetLineId()), Int(line->GetDrawFlag()), line->IsIntact() ? "1" : "0", "0"}));
    }
    file.SetValueI(kGeneral, "FAULT_LINENUM", k);

    file.SetValueI(kGeneral, "FAULT_LINERELATIONNUM", static_cast<int>(m_lineRelations.size()));
    for (size_t i = 0; i < m_lineRelations.size(); ++i)
        file.SetValue("FAULT_LINERELATION", NumberedKey("FAULT_LINERELATION_ID", static_cast<int>(i)),
                      Join({Int(m_lineRelations[i].lineId), Int(m_lineRelations[i].infoId), "0", "0"}));

    file.SetValueI(kGeneral, "FAULT_FAULTNUM", static_cast<int>(m_faultRecords.size()));
    for (size_t i = 0; i < m_faultRecords.size(); ++i) {
        const tag_FaultStruct& f = m_faultRecords[i];
        file.SetValue("FAULT_FAULT", NumberedKey("FAULT_FAULT_ID", static_cast<int>(i)),
                      Join({Int(f.elementId), Int(f.faultNumber), Int(f.reasonId)}));
    }

    file.SetValueI(kGeneral, "FAULT_PARAMNUM", 0);
    k = 0;
    for (const tag_PARAMLISTITEM& row : m_paramItems) {
        if (!row.faulty) continue;
        file.SetValue("FAULT_PARAM", NumberedKey("FAULT_PARAM_ID", k++),
                      Join({Int(row.elementId), Int(row.paramId), Int(row.points), "0"}));
    }
    file.SetValueI(kGeneral, "FAULT_PARAMNUM", k);

    file.SetValueI(kGeneral, "FAULT_DEVLINKNUM", static_cast<int>(m_faultLinks.size()));
    for (size_t i = 0; i < m_faultLinks.size(); ++i) {
        const tag_DeviceLinkStruct& l = m_faultLinks[i];
        file.SetValue("FAULT_DEVLINK", NumberedKey("FAULT_DEVLINK_ID", static_cast<int>(i)),
                      Join({Int(l.elementId), Int(l.linkFault), Int(l.points), "0", EncodeText(l.name), EncodeText(l.tip),
                            Int(l.fromFile)}));
    }
    return 1;
}

// ---- reader ------------------------------------------------------------------------------------

int CEDeviceLabModel::ReadFaultSections(CIniFile& file, std::string* error) {
    std::vector<tag_DeviceStruct> devices, lines;
    std::vector<tag_LineInfoStruct> infos;
    std::vector<tag_LineRelationStruct> relations;
    std::vector<tag_FaultStruct> faults;
    std::vector<tag_ParamStruct> params;
    std::vector<tag_DeviceLinkStruct> links;
    // The fault of a device or wire: id and points.
    const auto fault = [](CEntryReader& r, int i, tag_DeviceStruct& d) {
        int v[4] = {kMissing, kMissing, kMissing, kMissing};
        if (!r.ReadNumbers(i, v, 4)) return false;
        d = {v[0], 0, NonNegative(v[1])};
        return true;
    };
    std::string why;
    const bool read =
        ReadList(file, "FAULT_DEVICE", devices, why, fault) &&
        ReadList(file, "FAULT_LINEINFO", infos, why,
                 [](CEntryReader& r, int i, tag_LineInfoStruct& info) {
                     int v[3] = {kMissingLineInfo, kMissingLineInfo, kMissingLineInfo};
                     std::string names[2];
                     if (!r.ReadWithTexts(i, v, 2, names)) return false;
                     info = {v[0], v[1], names[0], names[1], v[2]};
                     return true;
                 }) &&
        ReadList(file, "FAULT_LINE", lines, why, fault) &&
        ReadList(file, "FAULT_LINERELATION", relations, why,
                 [](CEntryReader& r, int i, tag_LineRelationStruct& relation) {
                     int v[4] = {kMissing, kMissing, kMissing, kMissing};
                     if (!r.ReadNumbers(i, v, 4)) return false;
                     relation = {v[0], v[1]};
                     return true;
                 }) &&
        ReadList(file, "FAULT_FAULT", faults, why,
                 [](CEntryReader& r, int i, tag_FaultStruct& f) {
                     int v[3] = {0, 0, 0};
                     if (!r.ReadNumbers(i, v, 3)) return false;
                     f = {v[0], v[1], v[2], {0, 0}};
                     return true;
                 }) &&
        ReadList(file, "FAULT_PARAM", params, why,
                 [](CEntryReader& r, int i, tag_ParamStruct& p) {
                     int v[4] = {kMissing, kMissing, kMissing, kMissing};
                     if (!r.ReadNumbers(i, v, 4)) return false;
                     p = {v[0], v[1], 0, NonNegative(v[2]), 1};
                     return true;
                 }) &&
        ReadList(file, "FAULT_DEVLINK", links, why, [](CEntryReader& r, int i, tag_DeviceLinkStruct& link) {
            int v[5] = {kMissing, kMissing, kMissing, kMissing, kMissing};
            std::string texts[2];
            if (!r.ReadWithTexts(i, v, 4, texts)) return false;
            link = {v[0], texts[0], texts[1], v[1], 0, NonNegative(v[2]), 1};
            return true;
        });
    if (!read) {
        if (error) *error = why;
        return 0;
    }

    m_description = file.GetValue(kGeneral, "FILEDESC");
    m_faultDevices = std::move(devices);
    m_lineInfos = std::move(infos);
    m_faultLines = std::move(lines);
    m_lineRelations = std::move(relations);
    m_faultRecords = std::move(faults);
    m_faultParamList = std::move(params);
    m_faultLinks = std::move(links);
    m_faultDeviceCount = static_cast<int>(m_faultDevices.size());
    m_faultLineCount = static_cast<int>(m_faultLines.size());
    m_faultParamCount = static_cast<int>(m_faultParamList.size());
    // A lab being read gets its linked pairs once its wiring has become the lab's.
    if (!m_scratchOwner) {
        RebuildLineLinks();
        DistributeLineLinks();
    }
    return 1;
}

void CEDeviceLabModel::TakeFaultSections(CEDeviceLabModel& scratch) {
    m_description = std::move(scratch.m_description);
    m_faultDevices = std::move(scratch.m_faultDevices);
    m_lineInfos = std::move(scratch.m_lineInfos);
    m_faultLines = std::move(scratch.m_faultLines);
    m_lineRelations = std::move(scratch.m_lineRelations);
    m_faultRecords = std::move(scratch.m_faultRecords);
    m_faultParamList = std::move(scratch.m_faultParamList);
    m_faultLinks = std::move(scratch.m_faultLinks);
    m_faultDeviceCount = scratch.m_faultDeviceCount;
    m_faultLineCount = scratch.m_faultLineCount;
    m_faultParamCount = scratch.m_faultParamCount;
    RebuildLineLinks();
    DistributeLineLinks();
    RebuildParamList(1);
}
