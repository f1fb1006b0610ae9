// LINK: platform
// The tip-of-the-day reader on arbitrary bytes: a stored position anywhere, then a few tips.
// The reader is built in here: the shared library itself is not built with the fuzzer's
// instrumentation.
#include "sharedlib/dialogs/TipFile.cpp"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/kt_tip_fuzz_" + std::to_string(getpid()) + ".tip";
    uint32_t position = 0;
    if (size >= 4) {
        std::memcpy(&position, data, 4);
        data += 4;
        size -= 4;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    CTipFile tips;
    if (!tips.Open(path)) return 0;
    tips.ModificationText();
    tips.SeekTo(long(position % (size + 16)));
    std::string tip;
    for (int i = 0; i < 4; ++i)
        if (tips.ReadNextTip(tip) != CTipFile::Result::Tip) break;
    return 0;
}
