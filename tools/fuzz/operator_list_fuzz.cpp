// LINK: assembly
// The operation record read from a settings file of arbitrary bytes, every section in turn, then
// written back and read again: the second read must give the same record.
#include "FuzzFile.h"
#include "assembly/OperatorList.h"
#include "common/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CIniFile ini;
    ini.SetPath(FuzzWriteFile("operator.ini", data, size));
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
