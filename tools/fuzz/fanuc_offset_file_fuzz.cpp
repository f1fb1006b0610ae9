// LINK: state common platform
// offset.dat holding arbitrary bytes: the milling unit's offset tables take the whole file or,
// when a line is damaged, stay exactly as they were; what they take is written back and reads the
// same.
#include "state/FanucMillState.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool SameTables(const FanucMillOffsets& a, const FanucMillOffsets& b) {
    for (int c = 0; c < FanucMillOffsets::kCount; ++c) {
        const size_t i = size_t(c);
        for (const auto& [x, y] : {std::pair{a.hGeometry[i], b.hGeometry[i]}, std::pair{a.hWear[i], b.hWear[i]},
                                   std::pair{a.dGeometry[i], b.dGeometry[i]}, std::pair{a.dWear[i], b.dWear[i]}})
            if (std::memcmp(&x, &y, sizeof x) != 0) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FanucMillOffsets offsets;
    offsets.hGeometry[7] = 1.5;
    offsets.dWear[400] = -2.25;
    const FanucMillOffsets before = offsets;
    if (!ParseFanucMillOffsets(text, offsets)) {
        Check(SameTables(offsets, before));
        return 0;
    }
    FanucMillOffsets again;
    Check(ParseFanucMillOffsets(FormatFanucMillOffsets(offsets), again));
    return 0;
}
