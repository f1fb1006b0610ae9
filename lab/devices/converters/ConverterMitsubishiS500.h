#pragma once
// The Mitsubishi S500 frequency converter of the lab: the 7200MA's rules without a keypad. Its
// terminals are found by scanning, its parameters come from the lab file alone, and it turns its
// motor at a base frequency of 50 Hz from the run inputs and the 0-10 V speed input.
#include "lab/core/LibElem.h"
#include "lab/devices/params/ConverterParamTable.h"

#include <string>

class CEDeviceConverterMitsubishi_S500 : public CLibElem {
public:
    enum Group { kAn, kBn, kCn, kSn };
    CEDeviceConverterMitsubishi_S500();

    const char* GetRuntimeClass() const override { return "CEDeviceConverterMitsubishi_S500"; }
    void CheckTerminalPairs() override;
    void PreparePower() override;
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override;
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;

    int IsRunning() const { return m_running; }
    int GetSpeed() const { return m_speed; }
    const std::string* GetOutputNames() const { return m_outputNames; }
    ConverterParamTable& OwnTable(Group g) { return m_tables[g]; }

private:
    ConverterParamTable m_tables[4];
    std::string m_outputNames[3];
    int m_running = 0;
    int m_speed = 0;
};
