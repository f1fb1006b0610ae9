#pragma once
// The fault library and the parameter standards of the wiring lab: the fault reasons, the faults
// of the device families with their reasons, and the parameters a teacher can set wrong
// ("lib/fault_CN.ini" or "lib/fault_EN.ini" by the language index), with the standard value of
// every such parameter ("Infor/paramstd.ini"). The lab model owns one and loads it when it is
// created.
#include "common/IniFile.h"
#include "lab/core/FaultItem.h"
#include "lab/core/FaultParam.h"
#include "lab/core/FaultReasonItem.h"

#include <memory>
#include <string>
#include <vector>

class CFaultLibrary {
public:
    // More entries than this in one list make the file a damaged one.
    static constexpr int kMaxEntries = 10000;

    CFaultLibrary() = default;
    CFaultLibrary(const CFaultLibrary&) = delete;
    CFaultLibrary& operator=(const CFaultLibrary&) = delete;

    // Loads both files. A fault library that cannot be read, or whose counts are damaged, leaves
    // the three lists as they were (the latter with an error text); the parameter standards are
    // read anew either way, and a missing file gives no standard values.
    void LoadFaultLibrary();

    // The parameter text of the first parameter with the id; empty when there is none.
    std::string GetFaultParamText(int id) const;
    // The first reason with the id, or null.
    CFaultReasonItem* FindReasonById(int id) const;
    // The standard value for a device type and the two key parts: for SIEMENS802C the data
    // section and the datum number ("AXISXDATA::32000D"), for 7200MA and TSDA30B_TSB102B27H the
    // parts joined. Empty for any other type or a missing entry.
    std::string GetParamStandardValue(const std::string& deviceType, const std::string& part1,
                                      const std::string& part2);

    const std::vector<std::unique_ptr<CFaultReasonItem>>& GetReasons() const { return m_faultReasons; }
    const std::vector<std::unique_ptr<CFaultItem>>& GetFaultItems() const { return m_faultItems; }
    const std::vector<std::unique_ptr<CFaultParam>>& GetFaultParams() const { return m_faultParams; }
    const std::string& GetErrorText() const { return m_error; }

    static std::string FaultLibraryPath();

private:
    bool LoadLibrary(CIniFile& file);

    std::vector<std::unique_ptr<CFaultReasonItem>> m_faultReasons;
    std::vector<std::unique_ptr<CFaultItem>> m_faultItems;
    std::vector<std::unique_ptr<CFaultParam>> m_faultParams;
    CIniFile m_paramStandards;
    std::string m_error;
};
