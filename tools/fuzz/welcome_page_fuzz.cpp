// LINK: app
// The welcome page's page file in both forms: each input is written as images.ini and as
// images.bin and read as the page reads them (records, item and sub-item buttons, both languages).
#include "app/welcome/WelcomePageFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void Read(const std::string& path) {
    CWelcomePageFile file;
    file.Load(path);
    for (bool chinese : {false, true}) {
        const WelcomeRecords records = BuildWelcomeRecords(file, chinese);
        for (int n = 1; n <= records.itemCount; ++n) {
            file.ItemButton(n, chinese);
            const int subs = file.ShownSubItemCount(n, chinese);
            for (int m = 1; m <= subs && m <= kSubItemSlots; ++m) file.SubItemButton(n, m, chinese);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string stem = "/tmp/welcome_page_fuzz_" + std::to_string(getpid());
    for (const char* extension : {".ini", ".bin"}) {
        const std::string path = stem + extension;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        Read(path);
    }
    return 0;
}
