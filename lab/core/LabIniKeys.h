#pragma once
// Small checked reads of lab-file keys shared by the element, wire and cable readers.
#include <string>
#include <vector>

class CIniFile;

namespace kt::lab {

// True when the section holds the key.
bool HasKey(CIniFile& file, const std::string& section, const std::string& key);
// True when every value is finite and within +-limit (damaged numbers are refused).
bool AllFinite(const double* values, int count, double limit);
bool AllFinite(const float* values, int count, double limit);
// "<prefix><n>" as the lab files number their keys and sections.
std::string NumberedKey(const char* prefix, int n);
// The words of a value, split at white space.
std::vector<std::string> SplitWords(const std::string& value);

}  // namespace kt::lab
