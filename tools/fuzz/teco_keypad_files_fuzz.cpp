// LINK: lab_devices_converters lab_devices_params common platform
// The TECO keypad's files on arbitrary bytes: the target parameter file read and matched against
// set-up groups, and the same bytes as the lab file whose values the keypad loads and checks.
#include "FuzzFile.h"

#include "common/IniFile.h"
#include "lab/devices/converters/Teco7200MAKeypadMachine.h"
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
    CTeco7200MAKeypadMachine keypad;
    keypad.SetPowerSource(1);
    keypad.SetDisplayTexts(path, "Device1");
    keypad.Initialize("no_such_descriptors.ini");
    // Browse and edit what was loaded.
    using K = CTeco7200MAKeypadMachine;
    for (int key : {K::kReset, K::kPrgmDrive, K::kEditEnter, K::kUp, K::kEditEnter, K::kDspl, K::kDspl, K::kDspl,
                    K::kEditEnter, K::kDown, K::kEditEnter})
        keypad.PressKey(key);
    keypad.OnTimer(K::kAcceptTimer);
    return 0;
}
