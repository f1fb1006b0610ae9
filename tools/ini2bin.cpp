// Build helper: turns a data file kept as INI text into the binary INI form the program reads.
#include "common/IniFile.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ini2bin <text.ini> <binary output>\n");
        return 2;
    }
    CIniFile ini(argv[1]);
    if (!ini.ReadFile()) {
        std::fprintf(stderr, "ini2bin: cannot read %s\n", argv[1]);
        return 1;
    }
    ini.SetPath(argv[2]);
    if (!ini.SaveBinary()) {
        std::fprintf(stderr, "ini2bin: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
