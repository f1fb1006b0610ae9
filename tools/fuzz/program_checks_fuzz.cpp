// LINK: app
// The part-program file checks and the language list on arbitrary bytes.
#include "app/startup/LanguageList.h"
#include "state/ProgramChecks.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// Writes the input to one file per process, overwritten each time, and passes its path to the
// start check, the end check and the language list. The number check takes at most the first 64
// bytes directly. No result is compared, so only a crash or a hang counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/kt_program_checks_fuzz_" + std::to_string(getpid()) + ".txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    int number = 0;
    std::string message;
    CheckProgramStart(path, number, message);
    CheckProgramEnd(path, message);
    std::string name(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    CheckProgramNumber(name, message);
    f = std::fopen(path.c_str(), "rb");
    if (f) {
        // Kept short so that lines of 16 characters or more cannot fit whole.
        char line[16];
        while (ReadTextLine(f, line, sizeof(line)) == 0) {
        }
        std::fclose(f);
    }
    CLanguageList list;
    if (list.ReadFrom(path)) {
        for (const CLanguageList::Offered& o : list.GetOffered()) list.GetFileName(o.index, "FILENAME3");
        list.PositionOf(1);
    }
    return 0;
}
