/*
 * Formats position-page values as text and reads an axis preset from the key-in. The time and feed
 * texts pass through TruncatedInt first, so they drop fractions and never convert a double that
 * does not fit an int. Bad input leads to zero or empty results instead of errors.
 */
#include "controllers/fanuc0im/core/PosFormats.h"

#include "platform/TextFormat.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace fanuc0im {

std::string CoordinateText(double value, bool outlierRule) {
    // Also keeps "-0.000" from appearing for tiny negative values.
    if (std::fabs(value) < 0.001) return "0.000";
    if (outlierRule && value > 1e13) return "0.000";
    // The longest finite double has 309 digits before the point; with sign, point and three
    // decimals it still fits.
    char text[400];
    std::snprintf(text, sizeof text, "%9.3f", value);
    return text;
}

double AbsoluteZ(double toolZ, double workOriginZ, int hNumber, double hGeometry, double hWear) {
    double z = toolZ - workOriginZ;
    // Only offset numbers 1 to 98 subtract a length: toolZ 100, origin 20, geometry 30 and wear
    // 0.5 give 49.5, while number 0 gives 80.
    if (hNumber >= 1 && hNumber <= 98) z -= hGeometry + hWear;
    return z;
}

std::string ToolText(int tool) {
    if (tool < 1 || tool > 25) return "";
    char text[8];
    std::snprintf(text, sizeof text, "%2d", tool);
    return text;
}

int TruncatedInt(double value) {
    // NaN fails both comparisons and gives 0. The margin of 1 admits values such as INT_MAX + 0.5,
    // which still truncate into range.
    if (!(value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0)) return 0;
    return int(value);
}

Clock SplitTime(double seconds) {
    const int whole = TruncatedInt(seconds);
    // 3725.9 seconds become 3725 and split into 1 hour, 2 minutes and 5 seconds.
    return {whole / 3600, whole / 60 % 60, whole % 60};
}

std::string RunTimeText(double seconds) {
    const Clock c = SplitTime(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%dH%02dM", c.hours, c.minutes);
    return text;
}

std::string CycleTimeText(double seconds) {
    const Clock c = SplitTime(seconds);
    char text[40];
    std::snprintf(text, sizeof text, "%dH%02dM%02dS", c.hours, c.minutes, c.seconds);
    return text;
}

std::string FeedText(std::string_view format, double feed) { return kt::FormatText(format, {TruncatedInt(feed)}); }

// "Z-12.5" gives axis 2 and -12.5. Another first letter returns the preset untouched, and text
// after the number is ignored.
Preset ReadPreset(std::string_view keyIn) {
    Preset preset;
    if (keyIn.empty()) return preset;
    switch (keyIn.front()) {
    case 'X': preset.axis = 0; break;
    case 'Y': preset.axis = 1; break;
    case 'Z': preset.axis = 2; break;
    default: return preset;
    }
    std::string_view rest = keyIn.substr(1);
    const bool negative = !rest.empty() && rest.front() == '-';
    // Removes one sign by hand because std::from_chars does not accept a leading '+'; a second
    // sign then fails the digit test and leaves the value alone.
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
    double value = 0.0;
    // Locale-free; a text without a leading number (also "INF", "NAN") leaves 0.
    if (!rest.empty() && (rest.front() == '.' || (rest.front() >= '0' && rest.front() <= '9')) &&
        std::from_chars(rest.data(), rest.data() + rest.size(), value).ec == std::errc())
        preset.value = negative ? -value : value;
    return preset;
}

}  // namespace fanuc0im
