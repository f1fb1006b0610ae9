// ktsfx [target folder]: unpacks the archive attached to this program into the target folder
// (the current folder by default). Exit status 0 when every file was unpacked, 1 otherwise.
#include "sharedlib/sfx/SfxArchiveReader.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv) {
    std::string target = argc > 1 ? argv[1] : ".";
    ::mkdir(target.c_str(), 0755);  // an existing folder is fine
    SfxArchiveReader reader;
    if (!reader.Open("/proc/self/exe") || !reader.ExtractAll(target)) {
        std::fprintf(stderr, "ktsfx: %s\n", reader.Error().c_str());
        return 1;
    }
    std::printf("ktsfx: %zu files unpacked into %s\n", reader.Entries().size(), target.c_str());
    return 0;
}
