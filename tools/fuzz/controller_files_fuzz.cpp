// LINK: state common
// The controller files of the state (program directory, R parameters, tool offsets, register
// images with the FANUC mirror switches, external offset and G54.1 P systems, offset images,
// configuration) holding arbitrary bytes, as a damaged or edited file may.
#include "common/AppGlobals.h"
#include "state/StateParams.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path root = [] {
        fs::path folder = fs::path("/tmp") / ("kt_fuzz_state_" + std::to_string(getpid())) / "bin";
        fs::create_directories(folder / "802sem");
        fs::create_directories(folder / "fanuc0im");
        SetAppDirectory(folder.string());
        return folder;
    }();
    for (const char* name : {"802sem/prglib.lib", "802sem/rparam.dat", "802sem/offset.dat", "802sem/register.lib",
                             "802sem/offsetdat.lib", "fanuc0im/config.ini", "fanuc0im/offset.dat",
                             "fanuc0im/register.lib"}) {
        if (FILE* f = std::fopen((root / name).c_str(), "wb")) {
            std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
    }
    CStateParams state;
    state.ReloadControllerData("802sem");
    state.LoadFanucOffsets();
    state.SetControllerFolder("fanuc0im");
    state.LoadFanucMillOffsets();
    state.LoadRegisters();  // the mirror switches, external offset and P systems it carries
    state.ReloadControllerData("802sem");  // a switch: the files written back, the other's read
    return 0;
}
