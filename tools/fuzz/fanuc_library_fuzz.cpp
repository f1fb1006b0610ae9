// LINK: fanuc0i_core
// The FANUC 0i T library list prglib.lib holding arbitrary bytes: loaded into a state, saved and
// loaded again; every entry stays a program file of the FANUC folder.
#include "common/AppGlobals.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "state/StateParams.h"
#include "tools/fuzz/FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        const fs::path root = fs::path("/tmp") / ("kt_fuzz_fanuclib_" + std::to_string(getpid()));
        FuzzRemoveAtExit(root.string());
        fs::create_directories(root / "FANUC");
        if (FILE* f = std::fopen((root / "FANUC" / "O0001.cnc").c_str(), "w")) std::fclose(f);
        SetAppDirectory(root.string());
        return root;
    }();
    if (FILE* f = std::fopen((folder / "prglib.lib").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CStateParams state;
    CFanuc0iLibrary::Load(state);
    const std::string prefix = (folder / "FANUC").string() + "/";
    for (int i = 0; i < state.m_fanucSlotCount; ++i)
        if (state.m_programPaths[size_t(i)].compare(0, prefix.size(), prefix) != 0) std::abort();
    state.SaveFanucLibrary();
    CStateParams again;
    CFanuc0iLibrary::Load(again);
    if (again.m_fanucSlotCount != state.m_fanucSlotCount) std::abort();
    return 0;
}
