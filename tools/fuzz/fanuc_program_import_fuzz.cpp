// LINK: fanuc0im_program state
// An outside file of arbitrary bytes read into the milling unit's program directory as READ
// does: the start and end checks give the number, then the copy rules. Whatever the file holds,
// the directory gains one program at most, its file holding what the copy rules make of the
// source and ending with the end mark.
#include "state/ProgramChecks.h"
#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "controllers/fanuc0im/program/MillLibrary.h"
#include "state/StateParams.h"
#include "tools/fuzz/FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class Host : public fanuc0im::IMillLibraryHost {
public:
    std::string KeyInText() const override { return {}; }
    bool ProgramProtected() const override { return false; }
    bool Running() const override { return false; }
    void RaiseAlarm(int) override {}
    void Report(int, const std::string&, bool) override {}
    void ProgramSelected() override {}
    void ListChanged() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::path("/tmp");
        const fs::path root = base / ("kt_fuzz_millimport_" + std::to_string(getpid()));
        FuzzRemoveAtExit(root.string());
        fs::create_directories(root);
        SetAppDirectory(root.string());
        return root;
    }();
    const std::string source = (folder / "outside.nc").string();
    if (FILE* f = std::fopen(source.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    fs::remove_all(folder / "FANUC0iM");
    int number = -1;
    std::string message;
    CheckProgramStart(source, number, message);
    CheckProgramEnd(source, message);
    CStateParams state;
    Host host;
    fanuc0im::CMillLibrary library([&state] { return &state; }, host);
    const int read = library.ImportProgram(source, number);
    if (library.Count() != read) std::abort();
    if (read) {
        const int stored = library.Number(0);
        std::string copied;
        if (!kt::ReadWholeFile(fanuc0im::CMillLibrary::ProgramFile(stored), copied)) std::abort();
        if (copied != fanuc0im::CMillLibrary::ImportText(std::string(reinterpret_cast<const char*>(data), size), stored)) std::abort();
        if (copied.find_last_not_of(" \t\r\n") == std::string::npos || copied[copied.find_last_not_of(" \t\r\n")] != '%') std::abort();
    }
    return 0;
}
