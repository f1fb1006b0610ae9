// LINK: LumoDll
// The shared library's settings-file reader.
#include "FuzzFile.h"
#include "sharedlib/core/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzWriteFile("lumo.ini", data, size);
    lumo::CIniFile ini;
    ini.SetPath(path);
    if (ini.ReadFile()) {
        // GetNumKeys bounds the section index here, while GetNumValues bounds the key index inside
        // a section.
        for (int s = 0; s < ini.GetNumKeys(); ++s) {
            std::string section = ini.GetSectionName(s);
            for (int k = 0; k < ini.GetNumValues(section); ++k) {
                std::string key = ini.GetKeyName(s, k);
                double v[4];
                float rgba[4];
                // Each key goes through all three readers whatever its text looks like, so
                // malformed numbers and short lists reach them too. The results are dropped; only
                // a crash counts.
                ini.GetValue4V(section, key, v);
                ini.GetValueRGBA(section, key, rgba);
                ini.GetValueI(section, key);
            }
        }
    }
    return 0;
}
