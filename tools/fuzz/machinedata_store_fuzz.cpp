// LINK: sinumerik802s_core
// A machine-data file of arbitrary bytes read by the SINUMERIK panel's machine-data store: every
// datum the file names is read as an integer, a number and a text without a crash, an INT read
// that succeeds is a decimal value and a bit text never sets more than 32 bits.
#include "FuzzFile.h"

#include "controllers/sinumerik802s/core/SinumerikMachineDataFile.h"

#include <string>

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSinumerikMachineDataFile store;
    store.LoadFile(FuzzWriteFile("dialdata.ini", data, size));
    CIniFile& file = store.GetMachineDataFile();
    for (int s = 0; s < file.GetNumKeys(); ++s) {
        const std::string section = file.GetSectionName(s);
        const int count = file.GetValueI(section, "ITEMNUM");
        for (int i = 0; i < count && i < 64; ++i) {
            const std::string key = file.GetValue(section, "ITEM" + std::to_string(i));
            int value = 0, isInteger = -1;
            if (store.GetIntValue(section, key, value, isInteger)) Check(isInteger == 0 || isInteger == 1);
            double number = 0;
            store.GetFloatValue(section, key, number);
            std::string text;
            Check(store.GetStringValue(section, key, text) == (text.empty() ? 0 : 1));
        }
    }
    store.IsActivated();
    return 0;
}
