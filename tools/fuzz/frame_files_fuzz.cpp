// LINK: app
// The main frame's data files from outside: the update description (written by the update
// manager from a download), toolbar.ini and control.ini. Each input is written as the file and
// read as the frame reads it.
#include "app/frame/ControllerList.h"
#include "app/frame/ToolBarTable.h"
#include "app/frame/UpdateNotice.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/frame_files_fuzz_" + std::to_string(getpid()) + ".ini";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    std::string text;
    ComposeUpdateNotice(path, "4.998", text);
    ComposeUpdateNotice(path, "9.999", text);
    for (const char* key : {"IMG1", "img3", "IMG15"}) {
        ToolBarImagePath(path, key, true);
        ToolBarImagePath(path, key, false);
    }
    ReadControllerList(path, 0);
    ReadControllerList(path, 1);
    return 0;
}
