#include "lab/devices/params/DrvParam.h"

#include "common/IniFile.h"
#include "lab/devices/params/ScaledValue.h"

namespace {

// A multiplier of 0 (a descriptor without one) would divide by zero: it counts as none.
bool HasMultiplier(double decMulti) { return decMulti > 0.0; }

std::string Key(const char* stem, size_t i) { return stem + std::to_string(i); }

}  // namespace

double tag_DRVPARAM::GetShownValue() const {
    return HasMultiplier(decMulti) ? curValue / decMulti : double(curValue);
}

int tag_DRVPARAM::GetShownInt() const { return kt::TruncToInt(GetShownValue()); }

void tag_DRVPARAM::SetValueScaled(double x) { curValue = kt::TruncToInt(HasMultiplier(decMulti) ? decMulti * x : x); }

void SaveDrvDescriptors(std::span<const tag_DRVPARAM> items, const std::string& section, CIniFile& ini) {
    ini.SetValueI(section, section + "_NUM", int(items.size()), true);
    for (size_t i = 0; i < items.size(); ++i) {
        const tag_DRVPARAM& p = items[i];
        ini.SetValueI(section, Key("PARAM_NEEDCONN", i), p.needConn, true);
        ini.SetValueI(section, Key("PARAM_DFTVALUE", i), p.dftValue, true);
        ini.SetValueI(section, Key("PARAM_MINVALUE", i), p.minValue, true);
        ini.SetValueI(section, Key("PARAM_MAXVALUE", i), p.maxValue, true);
        ini.SetValueI(section, Key("PARAM_CURVALUE", i), p.curValue, true);
        ini.SetValueF(section, Key("PARAM_DECMULTI", i), p.decMulti, true);
        ini.SetValue(section, Key("PARAM_UNIT", i), p.unit, true);
        ini.SetValue(section, Key("PARAM_REMARK", i), p.remark, true);
    }
}

bool LoadDrvDescriptors(std::span<tag_DRVPARAM> items, const std::string& section, CIniFile& ini) {
    if (ini.GetValueI(section, section + "_NUM") != int(items.size())) return false;
    for (size_t i = 0; i < items.size(); ++i) {
        tag_DRVPARAM& p = items[i];
        p.needConn = ini.GetValueI(section, Key("PARAM_NEEDCONN", i));
        p.dftValue = ini.GetValueI(section, Key("PARAM_DFTVALUE", i));
        p.minValue = ini.GetValueI(section, Key("PARAM_MINVALUE", i));
        p.maxValue = ini.GetValueI(section, Key("PARAM_MAXVALUE", i));
        p.curValue = ini.GetValueI(section, Key("PARAM_CURVALUE", i));
        p.decMulti = ini.GetValueF(section, Key("PARAM_DECMULTI", i));
        p.unit = ini.GetValue(section, Key("PARAM_UNIT", i));
        p.remark = ini.GetValue(section, Key("PARAM_REMARK", i));
    }
    return true;
}
