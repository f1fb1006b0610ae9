// LINK: lab_devices_converters common platform
// The TECO 7200CX operator's parameter file on arbitrary bytes: loaded over the built-in table,
// every entry's value text shown, saved and read back.
#include "common/AppGlobals.h"
#include "lab/devices/converters/Teco7200CXParams.h"
#include "FuzzFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        SetAppDirectory("/tmp");
        return true;
    }();
    (void)ready;
    const std::string path = FuzzWriteFile("teco7200cx.ini", data, size);
    const std::string name = path.substr(path.rfind('/') + 1);
    CTeco7200CXParams params;
    if (!params.LoadParams(name)) return 0;
    for (int n = -1; n <= CTeco7200CXParams::kCount; ++n) params.FormatParamValue(n);
    params.SetParamValue(1, -1);
    const std::string again = name + ".again";
    if (params.SaveParams(again)) params.LoadParams(again);
    return 0;
}
