// LINK: lab_view lab_core common platform
// The device library bar's files on arbitrary bytes: the same input read as a device library
// (categories and the devices of each) and as the wire file (the lines of every wire kind); the
// keys it yields are reduced as a pick reduces them.
#include "lab/view/LabLibraryFiles.h"
#include "tools/fuzz/FuzzFile.h"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = FuzzWriteFile("lib_fuzz.ini", data, size);
    const tag_LibraryCategories categories = CLabLibraryFiles::ReadCategories(path);
    if (categories.count > CLabLibraryFiles::kMaxCategories) __builtin_trap();
    const auto name = [](const std::string& section, const std::string& key) { return section + "/" + key; };
    for (int n = 1; n <= std::min(categories.count, 8); ++n)
        for (tag_LibraryEntry entry : CLabLibraryFiles::ReadEntries(path, n, name)) {
            std::string key = CLabLibraryFiles::PickedKey(entry.key);
            CLabLibraryFiles::ExtractTypeKey(key);
        }
    for (int kind = -1; kind <= CLabLibraryFiles::kGasPipe; ++kind)
        if (CLabLibraryFiles::ReadWireLines(path, kind).size() > size_t(CLabLibraryFiles::kMaxEntries)) __builtin_trap();
    tag_LibraryEntry entry;
    CLabLibraryFiles::EntryFromLanguageText(std::string(reinterpret_cast<const char*>(data), size), entry);
    return 0;
}
