/*
 * Reads typed machine data out of an INI image held in memory. A datum is two entries, the key
 * with "D" for the value and with "DTYPE" for its type; the type decides how the value text is
 * understood. LoadFile fills the image, and SetValue changes it there without writing the type.
 */
#include "controllers/sinumerik802s/core/SinumerikMachineDataFile.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"

#include <strings.h>

int ISinumerikMachineData::SetValue(const std::string& section, const std::string& key, const std::string& text) {
    return GetMachineDataFile().SetValue(section, key + "D", text) ? 1 : 0;
}

std::string CSinumerikMachineDataFile::DefaultPath() {
    return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "Infor", "dialdata.ini"));
}

bool CSinumerikMachineDataFile::LoadFile(const std::string& path) {
    // Emptied before reading, so that values of an earlier file do not survive a failed load.
    m_file.Reset();
    m_file.SetPath(path);
    return m_file.ReadFile();
}

std::string CSinumerikMachineDataFile::Value(const std::string& section, const std::string& key, const char* suffix) {
    return m_file.GetValue(section, key + suffix);
}

int CSinumerikMachineDataFile::GetIntValue(const std::string& section, const std::string& key, int& value,
                                           int& isInteger) {
    const std::string text = Value(section, key, "D");
    if (text.empty()) return 0;
    if (strcasecmp(Value(section, key, "DTYPE").c_str(), "INT") == 0) {
        isInteger = 1;
        value = m_file.GetValueI(section, key + "D");
        // The number is already in value when this answers 0, so a caller must test the result
        // before using it.
        return value < -999998 ? 0 : 1;
    }
    // Bit texts: the last digit is bit 0; bits beyond the 32nd are dropped. The list's delete key
    // leaves an "H" behind the digits, which would otherwise shift every bit by one.
    isInteger = 0;
    // Example: "101H" has three digits; they add 1, nothing and 4, giving 5. Weight reaches 0
    // after 32 shifts, which ends the loop.
    unsigned bits = 0, weight = 1;
    const size_t digits = text.back() == 'H' ? text.size() - 1 : text.size();
    for (size_t i = digits; i-- > 0 && weight != 0; weight <<= 1)
        if (text[i] == '1') bits |= weight;
    value = int(bits);
    return 1;
}

int CSinumerikMachineDataFile::GetFloatValue(const std::string& section, const std::string& key, double& value) {
    if (Value(section, key, "D").empty() || strcasecmp(Value(section, key, "DTYPE").c_str(), "FLOAT") != 0) return 0;
    value = m_file.GetValueF(section, key + "D");
    return 1;
}

int CSinumerikMachineDataFile::GetStringValue(const std::string& section, const std::string& key, std::string& text) {
    text = Value(section, key, "D");
    return text.empty() ? 0 : 1;
}

bool CSinumerikMachineDataFile::IsActivated() { return m_file.GetValueI("GENERAL", "ACTIVED") > 0; }
