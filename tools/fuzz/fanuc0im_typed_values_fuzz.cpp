// LINK: fanuc0im_core fanuc0im_offsets
// The FANUC 0i Mate M unit's typed values on arbitrary key-in lines (the input cut at line
// breaks): a measurement on the work coordinate page, a preset on the position page typed key by
// key and set with its soft key, and the page's search. An accepted value is a finite number on
// the axis its letter names, and what the pages make of it stays finite.
#include "controllers/fanuc0im/core/PosFormats.h"
#include "controllers/fanuc0im/core/PosPageState.h"
#include "controllers/fanuc0im/offsets/WorkCoordCursor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

int AxisOfLetter(std::string_view text) {
    if (text.empty()) return -1;
    return text[0] == 'X' ? 0 : text[0] == 'Y' ? 1 : text[0] == 'Z' ? 2 : -1;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fanuc0im::CPosPageState pos;
    fanuc0im::PosValues values;
    values.tool[0] = 12.5;
    values.tool[2] = -300.0;
    values.lengthOffset = 90.0;
    fanuc0im::CWorkCoordCursor cursor;
    size_t from = 0;
    for (int line = 0; from <= input.size() && line < 64; ++line) {
        size_t end = input.find('\n', from);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view keyIn = input.substr(from, end - from);
        from = end + 1;

        fanuc0im::Measurement m;
        if (fanuc0im::ReadMeasurement(keyIn, m)) {
            Check(m.axis == AxisOfLetter(keyIn) && std::isfinite(m.value));
            for (int system : {0, 1, 54}) {
                const double offset = fanuc0im::MeasuredWorkOffset(system, 250.0, m.value, -10.0, 1.5);
                Check(!std::isnan(offset));
            }
        }
        const fanuc0im::Preset preset = fanuc0im::ReadPreset(keyIn);
        Check(preset.axis == AxisOfLetter(keyIn) && std::isfinite(preset.value));
        if (preset.axis < 0) Check(preset.value == 0.0);

        if (cursor.Search(keyIn)) Check(cursor.System() >= 0 && cursor.System() <= 54 && cursor.Axis() == 0);

        // The preset typed on the relative form, then its soft key; the origin soft key after it.
        pos.Reset();
        pos.OnSoftKey(2, values);
        pos.OnSoftKey(5, values);
        for (const char c : keyIn) pos.TypeChar(c);
        pos.OnSoftKey(1, values);
        if (const int axis = AxisOfLetter(keyIn); axis >= 0) pos.OnAxisKey(axis), pos.OnSoftKey(2, values);
        for (int a = 0; a < 3; ++a) {
            Check(std::isfinite(values.relativeOrigin[a]) && std::isfinite(values.Relative(a)));
            (void)fanuc0im::CoordinateText(values.Relative(a), true);
        }
        pos.LeaveOperation();
    }
    return 0;
}
