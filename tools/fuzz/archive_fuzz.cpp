// LINK: LumoDll
// The plain archive unpacker: nothing lands outside the target folder, a refused archive writes
// nothing.
#include "FuzzFile.h"
#include "sharedlib/archive/FileArchives.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string archive = FuzzWriteFile("archive.bin", data, size);
    static const fs::path root = fs::path("/tmp") / ("kt_fuzz_archive_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "out");
    int ok = UnArchiveFile(archive, (root / "out").string());
    if (!ok && !fs::is_empty(root / "out")) __builtin_trap();
    for (const auto& e : fs::directory_iterator(root))
        if (e.path().filename() != "out") __builtin_trap();
    return 0;
}
