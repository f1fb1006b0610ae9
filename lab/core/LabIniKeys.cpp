/*
 * Helpers that look up, number, range-check and split values of lab files, without keeping any
 * state.
 */
#include "lab/core/LabIniKeys.h"

#include "common/IniFile.h"
#include "platform/Numbers.h"

#include <cmath>

namespace kt::lab {

bool HasKey(CIniFile& file, const std::string& section, const std::string& key) {
    // The section name is first turned into an index, and a negative result for the value means
    // the key is absent.
    return file.FindValue(file.FindKey(section), key) >= 0;
}

bool AllFinite(const double* values, int count, double limit) {
    // isfinite is needed beside the limit, because a NaN compares false with everything and would
    // pass the size test.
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

std::vector<std::string> SplitWords(const std::string& value) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && kt::IsSpace(value[i])) ++i;
        const size_t start = i;
        while (i < value.size() && !kt::IsSpace(value[i])) ++i;
        // After trailing white space start equals i, so no empty word is added.
        if (i > start) words.push_back(value.substr(start, i - start));
    }
    return words;
}

}  // namespace kt::lab
