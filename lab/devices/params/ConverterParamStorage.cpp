#include "lab/devices/params/ConverterParamStorage.h"

#include "common/IniFile.h"
#include "lab/devices/params/ConverterParamTable.h"

namespace {

constexpr int kMissing = -999999;  // what the INI file's integer getter gives for a missing key
const char* const kGeneral = "GENERAL";

std::string CountKey(const std::string& prefix) { return prefix + "_NUM"; }
std::string ValueKey(const std::string& prefix, int i) { return prefix + "_PARAM_CURVALUE" + std::to_string(i); }
std::string PanelSection(const std::string& prefix, int i) { return prefix + "_PARAM_" + std::to_string(i); }

ParamLoad CheckCount(int count) {
    if (count == kMissing) return ParamLoad::Absent;
    if (count < 1 || count > ConverterParamTable::kCapacity) return ParamLoad::Damaged;
    return ParamLoad::Loaded;
}

}  // namespace

int SaveConverterParamValues(const ConverterParamTable& table, const std::string& section, const std::string& prefix,
                             CIniFile& ini) {
    ini.SetValueI(section, CountKey(prefix), table.GetCount(), true);
    for (int i = 0; i < table.GetCount(); ++i) ini.SetValueI(section, ValueKey(prefix, i), table.GetRawValue(i), true);
    return 1;
}

ParamLoad LoadConverterParamValues(ConverterParamTable& table, const std::string& section, const std::string& prefix,
                                   CIniFile& ini) {
    const int count = ini.GetValueI(section, CountKey(prefix));
    const ParamLoad result = CheckCount(count);
    if (result != ParamLoad::Loaded) return result;
    table.SetCount(count);
    for (int i = 0; i < count; ++i) {
        const int value = ini.GetValueI(section, ValueKey(prefix, i));
        if (value != kMissing) table.SetValue(i, value);
    }
    return ParamLoad::Loaded;
}

int SaveConverterPanelParams(const ConverterParamTable& table, const std::string& prefix, CIniFile& ini) {
    ini.SetValueI(kGeneral, CountKey(prefix), table.GetCount(), true);
    for (int i = 0; i < table.GetCount(); ++i) {
        const ConverterParam& p = *table.FindParam(i);
        const std::string s = PanelSection(prefix, i);
        ini.SetValueI(s, "MINVALUE", p.minValue, true);
        ini.SetValueI(s, "MAXVALUE", p.maxValue, true);
        ini.SetValueI(s, "CRTVALUE", p.curValue, true);
        ini.SetValueI(s, "DFTVALUE", p.dftValue, true);
        ini.SetValue(s, "TITLE", p.title, true);
        ini.SetValue(s, "UNIT", p.unit, true);
        ini.SetValueI(s, "UNITMIN", p.unitMin, true);
        ini.SetValue(s, "PARMNAME", p.parmName, true);
        ini.SetValue(s, "REMARK", p.remark, true);
        ini.SetValue(s, "TIP", p.tip, true);
        ini.SetValueI(s, "UNITMULTI", p.unitMulti, true);
        ini.SetValueI(s, "BITNUM", p.bitNum, true);
        ini.SetValueI(s, "NEEDCONNECTED", p.needConnected, true);
        ini.SetValueI(s, "IS220", p.is220, true);
    }
    return 1;
}

ParamLoad LoadConverterPanelParams(ConverterParamTable& table, const std::string& prefix, CIniFile& ini) {
    const int count = ini.GetValueI(kGeneral, CountKey(prefix));
    const ParamLoad result = CheckCount(count);
    if (result != ParamLoad::Loaded) return result;
    table.SetCount(count);
    for (int i = 0; i < count; ++i) {
        ConverterParam& p = *table.FindParam(i);
        const std::string s = PanelSection(prefix, i);
        p.minValue = ini.GetValueI(s, "MINVALUE");
        p.maxValue = ini.GetValueI(s, "MAXVALUE");
        p.curValue = ini.GetValueI(s, "CRTVALUE");
        p.dftValue = ini.GetValueI(s, "DFTVALUE");
        p.title = ini.GetValue(s, "TITLE");
        p.unit = ini.GetValue(s, "UNIT");
        p.unitMin = ini.GetValueI(s, "UNITMIN");
        p.parmName = ini.GetValue(s, "PARMNAME");
        p.remark = ini.GetValue(s, "REMARK");
        p.tip = ini.GetValue(s, "TIP");
        p.unitMulti = ini.GetValueI(s, "UNITMULTI");
        p.bitNum = ini.GetValueI(s, "BITNUM");
        p.needConnected = ini.GetValueI(s, "NEEDCONNECTED");
        p.is220 = ini.GetValueI(s, "IS220");
    }
    return ParamLoad::Loaded;
}
