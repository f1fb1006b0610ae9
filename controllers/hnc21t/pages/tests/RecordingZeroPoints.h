#pragma once
// The window's zero points for the coordinate page's tests: numbers kept as they are set, X a
// diameter, and the coordinate system chosen last (-1 none).
#include "controllers/hnc21t/pages/HncCoordPage.h"

struct RecordingZeroPoints : hnc21t::IHncZeroPoints {
    hnc21t::Vec3 GetWorkZero() const override { return work; }
    hnc21t::Vec3 GetRelativeZero() const override { return relative; }
    void SetWorkZeroValue(double value, int axis) override { work[size_t(axis)] = value; }
    void SetRelativeZeroValue(double value, int axis) override { relative[size_t(axis)] = value; }
    void SetCoordSystem(int s) override { system = s; }
    hnc21t::Vec3 work{}, relative{};
    int system = -1;
};
