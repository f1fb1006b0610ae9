#pragma once
// The work-coordinate registers of the machining simulation as a 1376-byte image (the file
// register.lib). The controller state uses the zero-offset groups below; the machining simulation
// gives the other bytes their meaning.
#include "state/ByteImage.h"

class CLumoWorkCoord {
public:
    static constexpr size_t kImageSize = 1376;

    // Byte positions of groups of three float32 values X, Y, Z.
    enum FloatGroup : size_t {
        GROUP_PROGRAMMED = 8,  // fifth zero-offset argument
        GROUP_CLEARED = 20,    // cleared when the zero offsets are set
        GROUP_G54 = 32,
        GROUP_G55 = 44,
        GROUP_G56 = 56,
        GROUP_G57 = 68,
        GROUP_BASE = 80,
        GROUP_EXTRA = 104,
    };
    // Byte positions of the two groups of three float64 values.
    enum DoubleGroup : size_t { DGROUP_FIRST = 1304, DGROUP_SECOND = 1328 };

    float GetF(FloatGroup group, int axis) const { return InAxis(axis) ? m_image.Get<float>(group + 4 * size_t(axis)) : 0.0f; }
    void SetF(FloatGroup group, int axis, float v) {
        if (InAxis(axis)) m_image.Set<float>(group + 4 * size_t(axis), v);
    }
    double GetD(DoubleGroup group, int axis) const { return InAxis(axis) ? m_image.Get<double>(group + 8 * size_t(axis)) : 0.0; }
    void SetD(DoubleGroup group, int axis, double v) {
        if (InAxis(axis)) m_image.Set<double>(group + 8 * size_t(axis), v);
    }

    ByteImage<kImageSize>& Image() { return m_image; }
    const ByteImage<kImageSize>& Image() const { return m_image; }

private:
    static bool InAxis(int axis) { return axis >= 0 && axis < 3; }
    ByteImage<kImageSize> m_image;
};
