/*
 * Reads target parameters from an ini file into one flat record list and compares four parameter
 * tables with it. Matches refuses an empty list, then checks the order of the V/F values, and only
 * after that looks up a record for each table entry through Find.
 */
#include "lab/devices/converters/TecoWorkParams.h"

#include "common/IniFile.h"

#include <algorithm>
#include <cmath>

namespace {

// Missing keys read as -999999; a missing count is no records.
int Count(CIniFile& file, const std::string& key) {
    const int n = file.GetValueI("GENERAL", key);
    return std::clamp(n, 0, CTecoWorkParams::kMaxPerGroup);
}

int Scaled(const ConverterParamTable& t, int number) { return int(t.GetScaledValue(number - 1)); }

}  // namespace

bool CTecoWorkParams::Load(const std::string& path) {
    m_records.clear();
    CIniFile file(path);
    if (!file.ReadFile()) return false;
    for (char letter : {'A', 'B', 'C', 'S'}) {
        const std::string prefix = std::string(1, letter) + "N";
        const int count = Count(file, prefix + "_NUM");
        const std::string section = prefix + "_PARAM";
        for (int j = 0; j < count; ++j) {
            const std::string n = std::to_string(j);
            tag_WorkParam r;
            r.group = letter;
            const int value = file.GetValueI(section, "VAL" + n);
            if (file.GetValueI(section, "ISI" + n) != 0) r.intTarget = value;
            else r.realTarget = value;
            r.number = file.GetValueI(section, "IND" + n);
            // A missing ISV key reads as non-zero, so such a record is skipped.
            r.skip = file.GetValueI(section, "ISV" + n);
            m_records.push_back(r);
        }
    }
    return true;
}

const tag_WorkParam* CTecoWorkParams::Find(char group, int number) const {
    // With duplicate records for one parameter the first in file order wins.
    for (const tag_WorkParam& r : m_records)
        if (r.group == group && r.number == number) return &r;
    return nullptr;
}

bool CTecoWorkParams::Matches(ConverterParamTable& an, ConverterParamTable& bn, ConverterParamTable& cn,
                              ConverterParamTable& sn) const {
    if (m_records.empty()) return false;
    if (!(Scaled(cn, 2) >= Scaled(cn, 4) && Scaled(cn, 4) > Scaled(cn, 5) && Scaled(cn, 5) >= Scaled(cn, 7) &&
          Scaled(cn, 3) >= Scaled(cn, 6) && Scaled(cn, 6) > Scaled(cn, 8)))
        return false;
    // Indices 4 and 6 are Cn-05 and Cn-07; when they are equal, Cn-06 (index 5) is not compared.
    const bool skipCn06 = std::fabs(cn.GetScaledValue(4) - cn.GetScaledValue(6)) < 1e-6;
    const struct {
        char letter;
        ConverterParamTable* table;
    } groups[] = {{'A', &an}, {'B', &bn}, {'C', &cn}, {'S', &sn}};
    for (const auto& g : groups) {
        ConverterParamTable& t = *g.table;
        for (int i = 0; i < t.GetCount(); ++i) {
            const tag_WorkParam* r = Find(g.letter, i + 1);
            if (!r || r->skip || (g.letter == 'C' && i == 5 && skipCn06)) {
                t.SelectNext();
                continue;
            }
            // Raw targets must be equal, shown ones within 1e-6. A raw target of 0 takes the
            // second branch, as a shown value of 0.
            if (r->intTarget != 0 ? t.GetRawValue(i) != r->intTarget : std::fabs(t.GetScaledValue(i) - r->realTarget) >= 1e-6)
                return false;
        }
    }
    return true;
}
