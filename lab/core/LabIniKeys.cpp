#include "lab/core/LabIniKeys.h"

#include "common/IniFile.h"

#include <cmath>

namespace kt::lab {

bool HasKey(CIniFile& file, const std::string& section, const std::string& key) {
    return file.FindValue(file.FindKey(section), key) >= 0;
}

bool AllFinite(const double* values, int count, double limit) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]) || std::fabs(values[i]) > limit) return false;
    return true;
}

bool AllFinite(const float* values, int count, double limit) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]) || std::fabs(values[i]) > limit) return false;
    return true;
}

std::string NumberedKey(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace kt::lab
