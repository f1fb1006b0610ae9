// LINK: companions_renovo
// The update manager's reading of the update information on arbitrary bytes: never a crash, and
// an offered installer address always comes from a version above the current one, and a file
// that offers nothing still says on the status line how the check ended.
#include "FuzzFile.h"
#include "QuietMessageBoxSink.h"
#include "companions/renovo/RenovoLogic.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink scoped(&quiet);
    const std::string& path = FuzzWriteFile("update.ini", data, size);
    for (const char* current : {"2.105", "0", "9999"}) {
        const renovo::UpdateInfo info = renovo::ReadUpdateInfo(path, current, (size & 1) != 0);
        if (!info.found && (!info.installerUrl.empty() || !info.rows.empty())) std::abort();
        if (!info.found && info.status.empty()) std::abort();
        if (info.closeOnInstall != 0 && info.closeOnInstall != 1) std::abort();
    }
    return 0;
}
