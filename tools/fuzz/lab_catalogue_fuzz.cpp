// LINK: lab_model lab_view lab_core common platform
// The wiring lab's catalogues on arbitrary bytes: the lab list and its device lists, the power
// and signal rules, the fault library and the parameter standards, all from one input.
#include "common/AppGlobals.h"
#include "lab/model/FaultLibrary.h"
#include "lab/view/EDeviceDoc.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void Write(const std::string& path, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = "/tmp/kt_lab_catalogue_fuzz_" + std::to_string(getpid());
    static bool ready = [] {
        std::filesystem::create_directories(dir + "/lib");
        std::filesystem::create_directories(dir + "/Infor");
        SetAppDirectory(dir);
        return true;
    }();
    (void)ready;
    for (const char* name : {"lib/802c_XK713_lab.ini", "lib/802c_XK713_pwrule.ini", "lib/rule.ini",
                             "lib/fault_CN.ini", "Infor/paramstd.ini", "lib/devices.ini"})
        Write(dir + "/" + name, data, size);
    CEDeviceDoc doc;
    std::string message;
    doc.CheckAllRuleItems(message);
    CFaultLibrary library;
    library.LoadFaultLibrary();
    library.GetParamStandardValue("SIEMENS802C", "AXISXDATA", "32000");
    return 0;
}
