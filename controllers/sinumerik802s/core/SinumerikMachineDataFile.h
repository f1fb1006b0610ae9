#pragma once
// The machine-data store's reads over the machine-data file held in memory ("Infor/dialdata.ini"
// of the program folder, with the values changed since).
#include "common/IniFile.h"
#include "controllers/sinumerik802s/core/SinumerikMachineData.h"

#include <string>

class CSinumerikMachineDataFile : public ISinumerikMachineData {
public:
    // Reads the file once; a file that does not read leaves the store empty (every read fails).
    bool LoadFile(const std::string& path);
    static std::string DefaultPath();

    int GetIntValue(const std::string& section, const std::string& key, int& value, int& isInteger) override;
    int GetFloatValue(const std::string& section, const std::string& key, double& value) override;
    int GetStringValue(const std::string& section, const std::string& key, std::string& text) override;
    bool IsActivated() override;
    void LoadMachineData() override {}
    CIniFile& GetMachineDataFile() override { return m_file; }

private:
    std::string Value(const std::string& section, const std::string& key, const char* suffix);

    CIniFile m_file;
};
