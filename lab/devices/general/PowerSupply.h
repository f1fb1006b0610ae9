#pragma once
// The 24 V DC switching supplies (six type strings, one class): powered from a single-phase AC
// input on "L" and "N", they drive their outputs (+V and -V, summing to 24 V) while working; the
// lab asks them whether two terminal ids are a powered 24 V output pair.
#include "lab/devices/general/OutputSource.h"

class CEDevicePowerS_150_24 : public CEDeviceOutputSource {
public:
    CEDevicePowerS_150_24() : CEDeviceOutputSource("CEDevicePowerS_150_24", nullptr, "POWERSWITCH", " S_150_24 ") {}
    int Is24VSupply() const override { return 1; }
    int GetOnOffState() const override { return IsPowered() ? 1 : 2; }

    // The input rule on two values that the first two primaries carry (negative: none).
    static bool IsSupplied(double a, const std::string& sourceA, double b, const std::string& sourceB);

protected:
    bool IsInputSupplied() override;
};
