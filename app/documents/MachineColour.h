#pragma once
// The machining view's machine colour: red, green and blue in 0..1, read and written as a colour
// value 0x00BBGGRR (each part times 255, truncated; divided by 255 on the way in).
#include <array>

class CMachineColour {
public:
    int Get() const;
    void Set(int colour);
    const std::array<float, 3>& Rgb() const { return m_rgb; }

private:
    std::array<float, 3> m_rgb{0.0f, 0.1f, 0.0f};
};
