// LINK: fanuc0i_pmc
// The PMC I/O PROGRAM items on arbitrary bytes as pmc_io_prm.ini: bounded, every item shown and
// chosen, and EXEC names only a numbered file in the project folder.
#include "controllers/fanuc0i/pmc/PmcIoProgram.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string named;
    fanuc0i::CPmcIoProgram::Host host;
    host.writeProject = [&named](const std::string& path) {
        named = path;
        return true;
    };
    host.readProject = [&named](const std::string& path) {
        named = path;
        return true;
    };
    fanuc0i::CPmcIoProgram page(host);
    page.ParseItems(text);
    if (page.Items().size() > size_t(fanuc0i::CPmcIoProgram::kMaxItems)) std::abort();
    for (size_t i = 0; i < page.Items().size(); ++i) {
        page.Captions();
        page.OnChoose(int(size % 6));
        page.OnInput(std::string(text.substr(0, 12)));
        page.OnExec();
        page.OnCursorDown();
    }
    if (page.ListRows().size() > 10) std::abort();
    if (!named.empty()) {
        const std::string folder = fanuc0i::CPmcIoProgram::ProjectPath(0);
        const std::string stem = folder.substr(0, folder.size() - 5);  // without "0.plc"
        if (named.compare(0, stem.size(), stem) != 0 || named.find('/', stem.size()) != std::string::npos) std::abort();
    }
    return 0;
}
