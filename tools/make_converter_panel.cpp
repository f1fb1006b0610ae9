// Build helper: writes the converter keypads' panel definition file (Infor/TECO7200MA.ini) from
// the built-in catalogue, each item at its default value as on a new keypad, so that the file and
// the code never disagree. Texts go out in CP936, as the catalogue holds them.
#include "common/IniFile.h"
#include "lab/devices/params/ConverterParamStorage.h"
#include "lab/devices/params/ConverterParamTable.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_converter_panel <output.ini>\n");
        return 2;
    }
    struct Group {
        const char* prefix;
        int count;
    };
    const Group groups[] = {{"AN", ConverterParamTable::kAnCount},
                            {"BN", ConverterParamTable::kBnCount},
                            {"CN", ConverterParamTable::kCnCount},
                            {"SN", ConverterParamTable::kSnCount}};
    CIniFile ini(argv[1]);
    for (const Group& g : groups) {
        ConverterParamTable table;
        table.InitDescriptors(g.count);
        for (int i = 0; i < table.GetCount(); ++i) table.SetValue(i, table.FindParam(i)->dftValue);
        SaveConverterPanelParams(table, g.prefix, ini);
    }
    if (!ini.WriteFile()) {
        std::fprintf(stderr, "make_converter_panel: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
