#include "ui/HLSTransform.h"

#include <algorithm>

namespace {

int Move(int x, int p) {
    if (p > 0) return x + (255 - x) * p / 100;
    if (p < 0) return x * (p + 100) / 100;
    return x;
}

double Value(double m1, double m2, double h) {
    while (h > 360) h -= 360;
    while (h < 0) h += 360;
    if (h < 60) return m1 + (m2 - m1) * h / 60;
    if (h < 180) return m2;
    if (h < 240) return m1 + (m2 - m1) * (240 - h) / 60;
    return m1;
}

int Byte(double v) { return std::clamp(int(v * 255), 0, 255); }

}  // namespace

kt::COLORREF HLSTransform(kt::COLORREF colour, int luminancePercent, int saturationPercent) {
    const int r = kt::GetRValue(colour), g = kt::GetGValue(colour), b = kt::GetBValue(colour);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 510.0;
    int h8 = 0, l8 = int(l * 255), s8 = 0;
    if (mx != mn) {
        const double d = mx - mn;
        const double s = l <= 0.5 ? d / (mx + mn) : d / (510.0 - mx - mn);
        double hue;
        if (b == mx)
            hue = 60 * (4 + (r - g) / d);
        else if (g == mx)
            hue = 60 * (2 + (b - r) / d);
        else {
            hue = 60 * (6 + (g - b) / d);
            if (hue > 360) hue -= 360;
        }
        h8 = int(hue * 255 / 360);
        s8 = int(s * 255);
    }
    l8 = Move(l8, luminancePercent);
    s8 = Move(s8, saturationPercent);
    if (s8 == 0) return kt::RGB(l8, l8, l8);
    const double hh = h8 * 360.0 / 255, ll = l8 / 255.0, ss = s8 / 255.0;
    const double m2 = ll <= 0.5 ? ll * (1 + ss) : ll + ss - ll * ss;
    const double m1 = 2 * ll - m2;
    return kt::RGB(Byte(Value(m1, m2, hh + 120)), Byte(Value(m1, m2, hh)), Byte(Value(m1, m2, hh - 120)));
}
