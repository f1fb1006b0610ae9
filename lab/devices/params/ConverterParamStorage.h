#pragma once
// The two stored forms of a converter parameter table; every key starts with the caller's prefix
// ("AN", "BN", "CN", "SN", "UN").
//
// Lab file, in the device's own section: prefix_NUM = count, prefix_PARAM_CURVALUE<i> = current
// value of record i.
// Panel definition file: [GENERAL] prefix_NUM = count; section prefix_PARAM_<i> per record with
// MINVALUE, MAXVALUE, CRTVALUE, DFTVALUE, TITLE, UNIT, UNITMIN, PARMNAME, REMARK, TIP,
// UNITMULTI, BITNUM, NEEDCONNECTED, IS220.
#include <string>

class CIniFile;
class ConverterParamTable;

// Result of a load. A stored count outside 1 ... 70 is damage: the table keeps everything.
enum class ParamLoad : int {
    Damaged = -1,
    Absent = 0,  // no count key: the table keeps everything
    Loaded = 1,
};

int SaveConverterParamValues(const ConverterParamTable& table, const std::string& section, const std::string& prefix,
                             CIniFile& ini);
// The stored count replaces the table's; a value key that is missing (or holds -999999) keeps
// the record's value.
ParamLoad LoadConverterParamValues(ConverterParamTable& table, const std::string& section, const std::string& prefix,
                                   CIniFile& ini);

int SaveConverterPanelParams(const ConverterParamTable& table, const std::string& prefix, CIniFile& ini);
// Every field of every record below the stored count is read as it stands: a missing integer
// key gives -999999, a missing text an empty text.
ParamLoad LoadConverterPanelParams(ConverterParamTable& table, const std::string& prefix, CIniFile& ini);
