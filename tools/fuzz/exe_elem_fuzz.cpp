// LINK: state common platform
// An exercise record on arbitrary bytes: read, and when read written and read again unchanged.
#include "state/EkcncExeElem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!in) return 0;
    CEkcncExeElem e;
    const bool read = e.Read(in);
    std::fclose(in);
    if (!read) {
        if (!e.GetTitle().empty() || !e.GetPicture().empty()) std::abort();
        return 0;
    }
    std::FILE* out = std::tmpfile();
    if (!out) return 0;
    if (!e.Write(out)) std::abort();
    std::rewind(out);
    CEkcncExeElem again;
    if (!again.Read(out) || again.GetTitle() != e.GetTitle() || again.GetText() != e.GetText() ||
        again.GetPicture() != e.GetPicture())
        std::abort();
    std::fclose(out);
    return 0;
}
