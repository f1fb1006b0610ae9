#pragma once
// An inverter whose parameters the lab's parameter faults spoil and check. The model knows the
// inverters only through this, as they are built on top of it.
#include <string>

class ILabParamDevice {
public:
    virtual ~ILabParamDevice() = default;
    // Puts the parameter ("09", group "CN") to its fault value.
    virtual void ApplyParamFault(const std::string& number, const std::string& group) = 0;
    // Code "CN09": 1 when the parameter is right against the standard raw value.
    virtual int CheckParam(const std::string& code, int expected) const = 0;
    // The current raw value and its number of decimals.
    virtual void GetParamValue(const std::string& code, int& raw, int& decimals) const = 0;
};
