#pragma once
// Conversions between raw parameter values and shown values.
#include <climits>
#include <cmath>

namespace kt {

// x truncated toward zero, held to the int range; NaN gives 0.
inline int TruncToInt(double x) {
    if (std::isnan(x)) return 0;
    if (x >= double(INT_MAX)) return INT_MAX;
    if (x <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(x);
}

}  // namespace kt
