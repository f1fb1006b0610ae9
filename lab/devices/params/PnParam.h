#pragma once
// The parameter table of a TECO TSDA servo drive: Pn000 ... Pn044, the index being the
// parameter number, and the parameter last formatted for display (-1: none yet). No operation
// checks a value against its limits. Indexes outside 0 ... 44 read 0 and write nothing.
#include "lab/devices/params/DrvParam.h"

#include <array>
#include <string>

class CIniFile;

class CPnParam {
public:
    static constexpr int kCount = 45;  // PN_PARAM_NUM

    CPnParam();

    // The shown value truncated toward zero.
    int GetValue(int i) const;
    void SetValueScaled(int i, double x);
    // i < 0: the parameter last formatted (nothing while there is none).
    void SetValue(int value, int i);
    // "h%04d" for Pn010 ... Pn013, "%05d" for the others, and that parameter becomes the selected
    // one; "0" for an index outside the table, the selection unchanged.
    std::string GetValueText(int i);
    void ResetToDefaults();
    double GetShownValue(int i) const;
    int GetCurIndex() const { return m_curIndex; }

    // Lab file, in the drive's own section: PN_PARAM_NUM = 45 and PARAM_CURVALUE<i>. The load
    // reads nothing and answers 0 unless the count is exactly 45; a missing value keeps the
    // parameter's own.
    void SaveDriveParamValues(const std::string& section, CIniFile& ini) const;
    int LoadDriveParamValues(const std::string& section, CIniFile& ini);

    // The descriptor section "PN_PARAM".
    bool LoadDescriptors(CIniFile& ini) { return LoadDrvDescriptors(m_params, kSection, ini); }
    void SaveDescriptors(CIniFile& ini) const { SaveDrvDescriptors(m_params, kSection, ini); }

    const tag_DRVPARAM* FindParam(int i) const { return IsParam(i) ? &m_params[size_t(i)] : nullptr; }

private:
    static constexpr const char* kSection = "PN_PARAM";
    static bool IsParam(int i) { return i >= 0 && i < kCount; }

    std::array<tag_DRVPARAM, kCount> m_params{};
    int m_curIndex = -1;
};
