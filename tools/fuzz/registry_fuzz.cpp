// LINK: LumoDll
// The shared library's registry store (an INI file under the user's configuration folder).
#include "sharedlib/core/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Replaces registry.ini with the input, then has a new store object select a key and read a text,
// a number and the subkey count. The values are ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once, so the folder exists and XDG_CONFIG_HOME points to it before the first store
    // object is made.
    static const std::string config = [] {
        std::string folder = "/tmp/kt_fuzz_registry_" + std::to_string(getpid());
        std::filesystem::create_directories(folder + "/KTMAC");
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        return folder;
    }();
    if (FILE* f = std::fopen((config + "/KTMAC/registry.ini").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    lumo::CRegistry reg;
    reg.SetKey("Software\\Fuzz", 0);
    reg.ReadString("Name", "");
    reg.ReadInt("Number", 0);
    reg.GetSubKeyCount();
    return 0;
}
