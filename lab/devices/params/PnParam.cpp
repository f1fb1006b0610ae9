#include "lab/devices/params/PnParam.h"

#include "common/IniFile.h"
#include "platform/TextFormat.h"

namespace {

struct PnRow {
    int number, dftValue, curValue, minValue, maxValue;
};

// The parameters that differ from the common values; Pn010 starts away from its default.
constexpr PnRow kRows[] = {
    {1, 40, 40, 16, 500},      {2, 100, 100, 1, 1000},     {7, 20, 20, 0, 255},      {10, 11, 0, 0, 1125},
    {11, 310, 310, 0, 1311},   {12, 1001, 1001, 0, 1114},  {23, 30, 30, 15, 500},    {27, 100, 100, 10, 10000},
    {28, 10, 10, 10, 10000},   {41, 2, 2, 0, 100},         {42, 200, 200, 0, 300},   {43, 100, 100, 0, 300},
};

constexpr int kMissing = -999999;  // what the INI file's integer getter gives for a missing key
constexpr int kFirstHex = 10, kLastHex = 13;  // shown with an "h" and four digits

std::string ValueKey(int i) { return "PARAM_CURVALUE" + std::to_string(i); }

}  // namespace

CPnParam::CPnParam() {
    for (tag_DRVPARAM& p : m_params) {
        p.needConn = 1;
        p.maxValue = 100000;
        p.decMulti = -1.0;
    }
    for (const PnRow& r : kRows) {
        tag_DRVPARAM& p = m_params[size_t(r.number)];
        p.dftValue = r.dftValue;
        p.curValue = r.curValue;
        p.minValue = r.minValue;
        p.maxValue = r.maxValue;
    }
}

int CPnParam::GetValue(int i) const { return IsParam(i) ? m_params[size_t(i)].GetShownInt() : 0; }

void CPnParam::SetValueScaled(int i, double x) {
    if (IsParam(i)) m_params[size_t(i)].SetValueScaled(x);
}

void CPnParam::SetValue(int value, int i) {
    if (i < 0) i = m_curIndex;
    if (IsParam(i)) m_params[size_t(i)].curValue = value;
}

std::string CPnParam::GetValueText(int i) {
    if (!IsParam(i)) return "0";
    m_curIndex = i;
    const bool hex = i >= kFirstHex && i <= kLastHex;
    return kt::FormatText(hex ? "h%04d" : "%05d", {m_params[size_t(i)].curValue});
}

void CPnParam::ResetToDefaults() {
    for (tag_DRVPARAM& p : m_params) p.curValue = p.dftValue;
}

double CPnParam::GetShownValue(int i) const { return IsParam(i) ? m_params[size_t(i)].GetShownValue() : 0.0; }

void CPnParam::SaveDriveParamValues(const std::string& section, CIniFile& ini) const {
    ini.SetValueI(section, std::string(kSection) + "_NUM", kCount, true);
    for (int i = 0; i < kCount; ++i) ini.SetValueI(section, ValueKey(i), m_params[size_t(i)].curValue, true);
}

int CPnParam::LoadDriveParamValues(const std::string& section, CIniFile& ini) {
    if (ini.GetValueI(section, std::string(kSection) + "_NUM") != kCount) return 0;
    for (int i = 0; i < kCount; ++i) {
        const int value = ini.GetValueI(section, ValueKey(i));
        if (value != kMissing) m_params[size_t(i)].curValue = value;
    }
    return 1;
}
