// LINK: fanuc0i_pmc
// The PMC signal table of the FANUC CRT units on arbitrary bytes as its pmc_status_addr.ini: every
// range it keeps can be written and read at both ends.
#include "controllers/fanuc0i/pmc/PlcSignalTable.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fanuc0i::CPlcSignalTable table;
    table.ParseSignalTable(std::string_view(reinterpret_cast<const char*>(data), size));
    if (table.Ranges().size() > size_t(fanuc0i::CPlcSignalTable::kMaxRanges)) std::abort();
    for (const auto& r : table.Ranges()) {
        if (r.values.empty() || r.values.size() > size_t(fanuc0i::CPlcSignalTable::kMaxRangeBytes)) std::abort();
        const std::string letter(1, r.letter);
        const int last = r.first + int(r.values.size()) - 1;
        table.SetSignal(letter, r.first, 7, 1);
        table.SetSignal(letter, last, 0, 1);
        if (!table.GetSignal(letter, last, 0)) std::abort();
        table.GetSignal(letter, last + 1, 0);
    }
    return 0;
}
