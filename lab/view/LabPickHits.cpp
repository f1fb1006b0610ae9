#include "lab/view/LabPickHits.h"

namespace {

constexpr double kDepthScale = 200000.0;

}  // namespace

tag_LabPickResult DecodeLabPickHits(const std::uint32_t* buffer, int bufferSize, int hits) {
    tag_LabPickResult result;
    double best = kDepthScale;
    int at = 0;
    for (int h = 0; (hits < 0 || h < hits) && at + 3 <= bufferSize; ++h) {
        const std::uint32_t names = buffer[at];
        if (at + 3 + static_cast<long long>(names) > bufferSize) break;
        if (names == 2) {
            const std::uint32_t depth = buffer[at + 1] > buffer[at + 2] ? buffer[at + 1] : buffer[at + 2];
            const double scaled = depth * kDepthScale / 4294967295.0;
            const tag_LabPickHit hit{static_cast<int>(buffer[at + 3]), static_cast<int>(buffer[at + 4])};
            result.all.push_back(hit);
            if (scaled < best) {
                best = scaled;
                result.nearest = hit;
            }
        }
        at += 3 + static_cast<int>(names);
    }
    result.found = result.nearest.id >= 0 && !result.all.empty();
    return result;
}
