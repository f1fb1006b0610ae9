// LINK: common
// The settings-file reader on arbitrary bytes, in both the text and the binary form, and its line
// reader, which must stay inside its buffer.
#include "common/IniFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/kt_ini_fuzz_" + std::to_string(getpid()) + ".ini";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    CIniFile ini;
    ini.SetPath(path);
    ini.ReadFile();
    // Writing keeps the entries and the comment lines: what is written reads back as the same
    // entries, and after one round (where a deleted entry's comments settle) writing is stable.
    const std::string out = path + ".out";
    if (ini.GetNumKeys() > 0) ini.DeleteValue(ini.GetSectionName(0), ini.GetKeyName(0, 0));
    ini.SetPath(out);
    if (ini.WriteFile()) {
        auto entries = [](CIniFile& file) {
            std::string all;
            for (int k = 0; k < file.GetNumKeys(); ++k) {
                const std::string section = file.GetSectionName(k);
                if (file.GetNumValues(section) <= 0) continue;
                all += "[" + section + "]\n";
                for (int i = 0; i < file.GetNumValues(section); ++i)
                    all += file.GetKeyName(k, i) + "=" + file.GetValue(section, file.GetKeyName(k, i)) + "\n";
            }
            return all;
        };
        auto text = [&out] {
            std::string bytes;
            if (FILE* f = std::fopen(out.c_str(), "rb")) {
                char chunk[4096];
                for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
                std::fclose(f);
            }
            return bytes;
        };
        CIniFile back(out);
        if (!back.ReadFile() && !text().empty()) std::abort();
        if (entries(back) != entries(ini)) std::abort();
        if (!back.WriteFile()) std::abort();
        const std::string second = text();
        CIniFile again(out);
        again.ReadFile();
        if (!again.WriteFile() || text() != second) std::abort();
    }
    std::remove(out.c_str());
    CIniFile binary;
    binary.SetPath(path);
    binary.LoadBinaryFile();
    if (FILE* lines = std::fopen(path.c_str(), "rb")) {
        char buffer[CIniFile::kLineBuffer];
        while (CIniFile::ReadLine(lines, buffer) == 0)
            if (!std::memchr(buffer, 0, sizeof buffer)) std::abort();
        std::fclose(lines);
    }
    return 0;
}
