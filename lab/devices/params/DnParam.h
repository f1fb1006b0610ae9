#pragma once
// The monitor table of the TSDA drive keypad: Dn000 ... Dn023, the index being the monitor
// number. Its values are shown as built; nothing changes them.
#include "lab/devices/params/DrvParam.h"

#include <array>
#include <string>

class CIniFile;

class CDnParam {
public:
    static constexpr int kCount = 24;  // DN_PARAM_NUM

    CDnParam();

    // The shown value truncated toward zero in "%d"; "0" for an index outside the table.
    std::string GetValueText(int i) const;

    // The descriptor section "DN_PARAM".
    bool LoadDescriptors(CIniFile& ini) { return LoadDrvDescriptors(m_params, kSection, ini); }
    void SaveDescriptors(CIniFile& ini) const { SaveDrvDescriptors(m_params, kSection, ini); }

    const tag_DRVPARAM* FindParam(int i) const { return i >= 0 && i < kCount ? &m_params[size_t(i)] : nullptr; }

private:
    static constexpr const char* kSection = "DN_PARAM";

    std::array<tag_DRVPARAM, kCount> m_params{};
};
