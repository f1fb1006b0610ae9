// LINK: lab_devices_params common platform
// The converter and drive parameter tables on arbitrary bytes: one INI text feeds every loader
// (lab-file values, panel and descriptor files, the terminal list), then every record is shown,
// scaled and checked as the keypads do.
#include "common/IniFile.h"
#include "lab/devices/params/ConverterParamStorage.h"
#include "lab/devices/params/ConverterParamTable.h"
#include "lab/devices/params/DnParam.h"
#include "lab/devices/params/FnSocket.h"
#include "lab/devices/params/PnParam.h"
#include "FuzzFile.h"

#include <cstdint>

namespace {

void Exercise(ConverterParamTable& t) {
    std::string message;
    for (int i = -1; i <= ConverterParamTable::kCapacity; ++i) {
        int digits = 0, decimals = 0, value = 0;
        t.FormatValueText(i, digits, decimals);
        t.GetValueAndDecimals(i, value, decimals);
        t.CheckValueRange(message, i);
        const double scaled = t.GetScaledValue(i);
        t.SetScaledValue(i, scaled + 0.5);
    }
    for (int i = 0; i <= t.GetCount(); ++i) {
        t.SelectNext();
        t.GetCurrentTitle();
    }
    t.SelectPrevious();
    t.SetCurrentValue(1);
}

ConverterParamTable Built(int count) {
    ConverterParamTable t;
    t.InitDescriptors(count);
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CIniFile ini(FuzzWriteFile("converter_params.ini", data, size));
    if (!ini.ReadFile()) return 0;
    struct Group {
        const char* prefix;
        ConverterParamTable table;
    };
    // The built-in groups are filled once; each input works on copies.
    static const Group groups[] = {{"AN", Built(17)}, {"BN", Built(39)}, {"CN", Built(61)}, {"SN", Built(67)},
                                   {"UN", Built(33)}};
    for (const Group& g : groups) {
        ConverterParamTable values = g.table;
        LoadConverterParamValues(values, "DEVICE1", g.prefix, ini);
        Exercise(values);
        ConverterParamTable panel = g.table;
        LoadConverterPanelParams(panel, g.prefix, ini);
        Exercise(panel);
    }
    CPnParam pn;
    pn.LoadDriveParamValues("DEVICE1", ini);
    pn.LoadDescriptors(ini);
    CDnParam dn;
    dn.LoadDescriptors(ini);
    for (int i = -1; i <= CPnParam::kCount; ++i) {
        pn.GetValueText(i);
        pn.SetValueScaled(i, pn.GetValue(i) + 0.5);
        pn.GetShownValue(i);
        dn.GetValueText(i);
    }
    CFnSocket sockets;
    sockets.Load(ini);
    for (int kind = -1; kind <= 2; ++kind)
        for (int id : {-1, 0, 50, 100, 1000}) {
            sockets.GetNextText(kind, id);
            sockets.GetPrevText(kind, id);
        }
    return 0;
}
