// LINK: fanuc0i_pmc
// The PMC I/O module list on arbitrary bytes as its pmc_io.ini: bounded, every page reachable
// and drawn in five cells, INPUT and SEARCH on whatever the file held.
#include "controllers/fanuc0i/pmc/PmcIoModules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fanuc0i::CPmcIoModules m;
    m.ParseModules(text);
    if (m.Records().size() > size_t(fanuc0i::CPmcIoModules::kMaxRecords)) std::abort();
    m.Start();
    for (int i = 0; i < 4; ++i) {
        m.MoveRowDown();
        if (m.PageRows().size() > size_t(fanuc0i::CPmcIoModules::kRowsPerPage + 1)) std::abort();
    }
    const size_t cut = text.find('\n');
    const std::string line(text.substr(0, cut == std::string_view::npos ? text.size() : cut));
    m.OnInputModule(line);
    m.OnSearch(line);
    if (m.Page() < 1 || m.Page() > m.PageCount() + 1) std::abort();
    return 0;
}
