#include "state/FanucMillState.h"

#include "common/IniValues.h"
#include "platform/Numbers.h"

void ParseFanucMillOffsets(std::string_view text, FanucMillOffsets& offsets) {
    for (auto* table : {&offsets.hGeometry, &offsets.hWear, &offsets.dGeometry, &offsets.dWear}) table->fill(0.0);
    size_t pos = 0;
    for (int k = 0; k < FanucMillOffsets::kCount && pos < text.size(); ++k) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        double v[4] = {0.0, 0.0, 0.0, 0.0};
        if (kt::ScanFields(line, "%lf , %lf , %lf , %lf", {&v[0], &v[1], &v[2], &v[3]}) != 4) break;
        const size_t i = size_t(k);
        offsets.hGeometry[i] = v[0];
        offsets.hWear[i] = v[1];
        offsets.dGeometry[i] = v[2];
        offsets.dWear[i] = v[3];
    }
}

std::string FormatFanucMillOffsets(const FanucMillOffsets& offsets) {
    std::string text;
    for (size_t k = 0; k < size_t(FanucMillOffsets::kCount); ++k)
        text += kt::FormatFixed(offsets.hGeometry[k]) + " , " + kt::FormatFixed(offsets.hWear[k]) + " , " +
                kt::FormatFixed(offsets.dGeometry[k]) + " , " + kt::FormatFixed(offsets.dWear[k]) + "\n";
    return text;
}
