// LINK: assembly
// The operation record read from a settings file of arbitrary bytes, every section in turn, then
// written back and read again: the second read must give the same record.
#include "assembly/OperatorList.h"
#include "common/IniFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/kt_operator_fuzz_" + std::to_string(getpid()) + ".ini";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    CIniFile ini;
    ini.SetPath(path);
    ini.ReadFile();
    COperatorList record;
    for (int i = 0; i < ini.GetNumKeys(); ++i) {
        const std::string section = ini.GetSectionName(i);
        record.Read(section, ini);
        CIniFile out;
        record.Write("R", out);
        COperatorList back;
        back.Read("R", out);
        if (back.GetId() != record.GetId() || back.GetType() != record.GetType() || back.GetDesc() != record.GetDesc() ||
            back.GetName1() != (record.GetType() == 2 || record.GetType() == 3 ? record.GetName1() : "") ||
            back.GetName2() != (record.GetType() == 3 ? record.GetName2() : ""))
            std::abort();
    }
    return 0;
}
