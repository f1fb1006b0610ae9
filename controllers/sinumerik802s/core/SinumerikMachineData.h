#pragma once
// The machine-data store of the SINUMERIK panel as its logic reaches it: one INI image holding
// dialdata.ini and every value changed since. Per datum key K ("30200", "14512[2]") a section
// holds K + "DTYPE" (INT, FLOAT, HEX or STR) and K + "D" (the current value as text). The panel's
// machine-data window implements it; the panel core is handed the window's store.
#include <string>

class CIniFile;

class ISinumerikMachineData {
public:
    virtual ~ISinumerikMachineData() = default;

    // Type INT (any case): the decimal value, isInteger 1. Any other type: the value text read as
    // a binary number of '0'/'1' characters, the last one bit 0, isInteger 0. 0 when the value is
    // missing (the INI reader's -999999: anything below -999998), else 1.
    virtual int GetIntValue(const std::string& section, const std::string& key, int& value, int& isInteger) = 0;
    // Only a datum of type FLOAT; 0 for any other type or a missing value.
    virtual int GetFloatValue(const std::string& section, const std::string& key, double& value) = 0;
    // The value text of the datum; 0 when it is missing.
    virtual int GetStringValue(const std::string& section, const std::string& key, std::string& text) = 0;
    // Stores the text as the datum's value (created when missing); 1 on success.
    virtual int SetValue(const std::string& section, const std::string& key, const std::string& text);
    // GENERAL / ACTIVED above 0.
    virtual bool IsActivated() = 0;
    // Rebuilds the store's lists and display from the image as it is held (the file is not read
    // again), so that values copied in just before show at once.
    virtual void LoadMachineData() = 0;
    // The image itself, for the lab-file bridge.
    virtual CIniFile& GetMachineDataFile() = 0;
};
