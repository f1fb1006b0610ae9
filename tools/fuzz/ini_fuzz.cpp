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
