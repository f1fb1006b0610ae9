// LINK: hnc21t_params
// Arbitrary bytes as the HNC-21T's "machine.ini": every parameter group's rows as the machine
// parameter page shows them, on the first pages; and the same bytes as "backfile.ini" listed on
// the load page.
#include "common/IniFile.h"
#include "controllers/hnc21t/core/HncBackupList.h"
#include "controllers/hnc21t/params/HncParamPages.h"
#include "tools/fuzz/FuzzFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzWriteFile("machine.ini", data, size);
    CIniFile ini(path);
    ini.ReadFile();
    size_t shown = 0;
    for (int group = -1; group <= hnc21t::kParamGroups; ++group)
        for (int page = 0; page < 3; ++page)
            for (const hnc21t::ParamRow& row : hnc21t::MachineParamRows(ini, group, page)) shown += row.name.size() + row.value.size();
    CHncBackupList list;
    list.Load(path);
    hnc21t::ParamLoadList load;
    for (int i = 0; i < 40; ++i) load.MoveSelectionDown(int(list.Entries().size()));
    for (const auto& row : load.Rows(list.Entries())) shown += row.name.size() + row.size.size();
    return shown == size_t(-1) ? 1 : 0;
}
