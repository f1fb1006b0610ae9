// LINK: hnc21t_core
// The HNC-21T state's files holding arbitrary bytes, as a damaged or edited file may: offset.dat,
// register.lib, params.lib, config.ini and the program list prglib.lib, each read by a state built
// over them and written back.
#include "common/AppGlobals.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "state/OutputMessageList.h"
#include "tools/fuzz/FuzzFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        const fs::path root = fs::path("/tmp") / ("kt_fuzz_hnc21t_" + std::to_string(getpid()));
        FuzzRemoveAtExit(root.string());
        fs::create_directories(root / "bin" / CStateParams_HNC21T::kDataFolder);
        fs::create_directories(root / "bin" / "HNC21");
        // A program the list may name.
        if (FILE* f = std::fopen((root / "bin" / "HNC21" / "O1.cnc").c_str(), "w")) std::fclose(f);
        SetAppDirectory((root / "bin").string());
        return root / "bin" / CStateParams_HNC21T::kDataFolder;
    }();
    // The first byte chooses the file, so each reader sees whole inputs of its own.
    if (size == 0) return 0;
    static const char* const kNames[] = {"offset.dat", "register.lib", "params.lib", "config.ini", "prglib.lib"};
    for (const char* name : kNames) fs::remove(folder / name);
    const char* name = kNames[data[0] % 5];
    if (FILE* f = std::fopen((folder / name).c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    {
        CStateParams_HNC21T state;
        state.ReadOffsetText(std::string_view(reinterpret_cast<const char*>(data), size));
        state.ReadRegisterBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    // What the state wrote back must read again.
    { CStateParams_HNC21T again; }
    // Each state leaves its logout line in the program's message list, which the common state
    // (not made here) writes to the log and empties when it goes.
    g_OutputMessages.Clear();
    return 0;
}
