#pragma once
// The system's colours are 32-bit values with red in the lowest byte (0x00BBGGRR). A colour
// argument of -1 means the system default of the role (button face, button text, ...).
#include <QColor>
#include <QPalette>

#include <cstdint>

namespace kt {

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(r & 0xFF) | COLORREF(g & 0xFF) << 8 | COLORREF(b & 0xFF) << 16;
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xFF); }

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The system colours the controls fall back to.
COLORREF SystemColor(QPalette::ColorRole role);
inline COLORREF ButtonFaceColor() { return SystemColor(QPalette::Button); }
inline COLORREF ButtonTextColor() { return SystemColor(QPalette::ButtonText); }

// The colour, or the role's system colour when the value is -1.
inline COLORREF ColorOrDefault(std::int64_t value, QPalette::ColorRole role) {
    return value == -1 ? SystemColor(role) : COLORREF(value);
}

}  // namespace kt
