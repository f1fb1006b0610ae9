// LINK: app
// A packed lab file (fault file or fault template) from the server, expanded on arbitrary bytes;
// what it unpacks to never passes the cap.
#include "app/classroom/FilePacking.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string base = "/tmp/kt_lab_pack_fuzz_" + std::to_string(getpid());
    const std::string in = base + ".fclz", out = base + ".fcl";
    std::FILE* f = std::fopen(in.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    constexpr std::size_t kCap = 4096;
    for (int isTemplate : {0, 1}) {
        FaultFileHeader header;
        ExpandPackedLabFile(in, isTemplate, out, header);
        std::remove(out.c_str());
        if (ExpandPackedLabFile(in, isTemplate, out, header, kCap) == 1) {
            std::FILE* o = std::fopen(out.c_str(), "rb");
            if (!o) __builtin_trap();
            std::fseek(o, 0, SEEK_END);
            if (std::ftell(o) > long(kCap)) __builtin_trap();
            std::fclose(o);
        }
        std::remove(out.c_str());
    }
    return 0;
}
