// LINK: fanuc0i_core
// The FANUC 0i T unit's table readers on arbitrary bytes: the PMC address ranges of
// pmc_status_addr.ini, the alarm texts of alarmlist.ini and the MSG page's rows over them, and the
// turret's T word of an MDI program.
#include "common/IniFile.h"
#include "controllers/fanuc0i/core/Fanuc0iAlarmPageModel.h"
#include "controllers/fanuc0i/core/Fanuc0iPmc.h"
#include "controllers/fanuc0i/core/Fanuc0iTurret.h"
#include "state/StateParams.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CStateParams& state = *new CStateParams;  // never destroyed: exit order of the globals it reads
    const std::string text(reinterpret_cast<const char*>(data), size);

    fanuc0i::CPlcSignalTable table;
    table.ParseSignalTable(text);
    for (const auto& r : table.Ranges()) {
        const std::string letter(1, r.letter);
        table.SetSignal(letter, r.first, 7, 1);
        table.GetSignal(letter, r.first + int(r.values.size()) - 1, 0);
    }
    fanuc0i::TurretToolOfMdi(text);

    static const std::string path = "/tmp/kt_fanuc0it_tables_fuzz_" + std::to_string(getpid()) + ".ini";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    fanuc0i::CFanuc0iAlarmPageModel page(path);
    state.m_alarmList.clear();
    state.m_alarmHistory.clear();
    for (int number : {0, 73, 417, 1011, 2001}) page.AddAlarm(state, number, number % 5);
    page.Rows(state);
    page.OnSoftKey(state, 3);
    page.Rows(state);
    std::remove(path.c_str());
    return 0;
}
