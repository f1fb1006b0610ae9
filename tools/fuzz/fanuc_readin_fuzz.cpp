// LINK: fanuc0i_core state
// An outside file of arbitrary bytes read into the FANUC 0i T library as EDIT's READ does: the
// start and end checks, then the copy rules into a new program. Whatever the file holds, the
// library gains one program at most, its file in the FANUC folder holding what the copy rules
// make of the source.
#include "state/ProgramChecks.h"
#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "state/StateParams.h"
#include "tools/fuzz/FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class Host : public IFanuc0iLibraryHost {
public:
    std::string KeyInText() const override { return {}; }
    void RaiseAlarm(int) override {}
    void Report(int, const std::string&, bool) override {}
    void ProgramChanged() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        // Memory-backed where there is one: every read-in writes and syncs two files.
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::path("/tmp");
        const fs::path root = base / ("kt_fuzz_fanucreadin_" + std::to_string(getpid()));
        FuzzRemoveAtExit(root.string());
        fs::create_directories(root / "FANUC");
        SetAppDirectory(root.string());
        return root;
    }();
    const std::string source = (folder / "outside.nc").string();
    if (FILE* f = std::fopen(source.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    fs::remove(folder / "FANUC" / "O0001.cnc");
    int number = -1;
    std::string message;
    const bool program = CheckProgramStart(source, number, message) && CheckProgramEnd(source, message);
    CStateParams state;
    state.m_programProtect = 0;
    Host host;
    CFanuc0iLibrary library(state, host);
    // Every file goes through the copy rules, as number 1 (a free number).
    const int read = library.ReadInProgram(source, 1);
    if (library.Count() != read) std::abort();
    if (read) {
        std::string copied;
        if (!kt::ReadWholeFile((folder / "FANUC" / "O0001.cnc").string(), copied)) std::abort();
        if (copied != CFanuc0iLibrary::ReadInText(std::string(reinterpret_cast<const char*>(data), size), 1)) std::abort();
        if (library.Size(0) != int(copied.size())) std::abort();
    }
    (void)program;
    return 0;
}
