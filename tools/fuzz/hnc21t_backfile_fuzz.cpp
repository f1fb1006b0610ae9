// LINK: hnc21t_core
// Arbitrary bytes as the HNC-21T's "backfile.ini", then a typed backup and the list written back.
#include "controllers/hnc21t/core/HncBackupList.h"
#include "tools/fuzz/FuzzFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzWriteFile("backfile.ini", data, size);
    CHncBackupList list;
    list.Load(path);
    list.AddFromInput(std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16), "2026-12-28");
    list.Save(path + ".out");
    FuzzRemoveAtExit(path + ".out");
    return 0;
}
