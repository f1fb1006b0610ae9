#include "lab/devices/general/PowerSupply.h"

#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>

bool CEDevicePowerS_150_24::IsSupplied(double a, const std::string& sourceA, double b, const std::string& sourceB) {
    if (a < 0.0 || b < 0.0) return false;
    // Two phases of a 220 V network.
    if (std::fabs(a - b) < 0.0001) return b > 170.0 && b < 264.0 && !general_devices::SameName(sourceA, sourceB);
    // A line or phase against the 0 V conductor. Both values are needed: a 24 V line against a
    // 220 V one is no supply.
    const double zero = std::fabs(a) < std::fabs(b) ? a : b, line = std::fabs(a) < std::fabs(b) ? b : a;
    return std::fabs(zero) < 1.0 && (std::fabs(line - 220.0) < 25.0 || std::fabs(line - 380.0) < 30.0);
}

bool CEDevicePowerS_150_24::IsInputSupplied() {
    const std::vector<CEDeviceLinkSocket*> primaries = general_devices::PrimaryTerminals(*this);
    if (primaries.size() < 2) return false;
    std::string sa, sb;
    double a = -1.0, b = -1.0;
    if (!primaries[0]->GetValue(sa, a) || !primaries[1]->GetValue(sb, b)) return false;
    return IsSupplied(a, sa, b, sb);
}
