/*
 * Converts the mill's tool offsets to and from text, one line per offset number. The writer's " ,
 * " separators match the pattern the reader scans, so both must change together.
 */
#include "state/FanucMillState.h"

#include "common/IniValues.h"
#include "platform/Numbers.h"

bool ParseFanucMillOffsets(std::string_view text, FanucMillOffsets& offsets) {
    FanucMillOffsets read;
    // Reading fills a fresh copy, so missing lines become 0; the changed flag carries over because
    // the text does not hold it.
    read.changed = offsets.changed;
    size_t pos = 0;
    for (int k = 0; k < FanucMillOffsets::kCount && pos < text.size(); ++k) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        double v[4] = {0.0, 0.0, 0.0, 0.0};
        if (kt::ScanFields(line, "%lf , %lf , %lf , %lf", {&v[0], &v[1], &v[2], &v[3]}) != 4) {
            // Only blank lines may end the file.
            if (line.find_first_not_of(" \t\r\n", 0) == std::string_view::npos && text.find_first_not_of(" \t\r\n", pos) == std::string_view::npos) break;
            // A blank line with data after it fails too; offsets is still untouched here.
            return false;
        }
        const size_t i = size_t(k);
        read.hGeometry[i] = v[0];
        read.hWear[i] = v[1];
        read.dGeometry[i] = v[2];
        read.dWear[i] = v[3];
    }
    offsets = read;
    return true;
}

std::string FormatFanucMillOffsets(const FanucMillOffsets& offsets) {
    std::string text;
    for (size_t k = 0; k < size_t(FanucMillOffsets::kCount); ++k)
        text += kt::FormatFixed(offsets.hGeometry[k]) + " , " + kt::FormatFixed(offsets.hWear[k]) + " , " +
                kt::FormatFixed(offsets.dGeometry[k]) + " , " + kt::FormatFixed(offsets.dWear[k]) + "\n";
    return text;
}
