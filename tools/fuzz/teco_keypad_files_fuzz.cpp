// LINK: lab_devices_converters lab_devices_params common platform
// The TECO keypad's target parameter file on arbitrary bytes: read, then matched against set-up
// groups.
#include "FuzzFile.h"

#include "lab/devices/converters/TecoWorkParams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = FuzzWriteFile("SIEMENS802C.txt", data, size);
    CTecoWorkParams work;
    if (work.Load(path)) {
        ConverterParamTable t[4];
        const int counts[] = {ConverterParamTable::kAnCount, ConverterParamTable::kBnCount, ConverterParamTable::kCnCount,
                              ConverterParamTable::kSnCount};
        for (int g = 0; g < 4; ++g) {
            t[g].InitDescriptors(counts[g]);
            for (int i = 0; i < t[g].GetCount(); ++i) t[g].SetValue(i, t[g].FindParam(i)->dftValue);
        }
        work.Matches(t[0], t[1], t[2], t[3]);
    }
    return 0;
}
