// LINK: z
// The self-extracting program's archive reader (the program links no library: its reader is
// compiled in here). Unpacks into a scratch folder; nothing may land outside it.
#include "FuzzFile.h"
#include "sharedlib/sfx/SfxArchiveReader.cpp"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string archive = FuzzWriteFile("setup", data, size);
    static const fs::path root = fs::path("/tmp") / ("kt_fuzz_sfx_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "out");
    SfxArchiveReader reader;
    if (reader.Open(archive)) reader.ExtractAll((root / "out").string());
    for (const auto& e : fs::directory_iterator(root))
        if (e.path().filename() != "out") __builtin_trap();
    return 0;
}
