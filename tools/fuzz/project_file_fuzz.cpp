// LINK: app
// The project-file reader on arbitrary bytes.
#include "app/commands/ProjectFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// Writes the input to a per-process file, reads it as a project and traps on more than three paths
// or on one longer than kMaxProjectLine + 8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/kt_project_fuzz_" + std::to_string(getpid()) + ".pj";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const ProjectFileLines lines = ReadProjectFile(path, "/tmp");
    // Checked first, because count bounds the indexing below.
    if (lines.count > 3) __builtin_trap();
    for (int i = 0; i < lines.count; ++i)
        if (lines.paths[size_t(i)].size() > kMaxProjectLine + 8) __builtin_trap();
    return 0;
}
