#pragma once
// The TECO 7200CX and the VEICH converters of the lab: the 7200CX is powered by three-phase
// supply on R/L1 S/L2 T/L3 and carries its behaviour in its keypad, which the program's keypad
// maker provides; the VEICH converter only marks its control terminals and is never powered.
#include "lab/core/LibElem.h"
#include "lab/model/LabParamDevice.h"
#include "lab/devices/converters/ConverterKeypadWindow.h"

#include <functional>
#include <memory>
#include <string>

class CEDeviceConverter7200CX : public CLibElem, public ILabParamDevice {
public:
    using KeypadMaker = std::function<std::unique_ptr<IConverterKeypadWindow>()>;
    // None installed: the lab's open command says the keypad is not there.
    static void SetKeypadMaker(KeypadMaker maker);

    CEDeviceConverter7200CX();
    ~CEDeviceConverter7200CX() override;

    const char* GetRuntimeClass() const override { return "CEDeviceConverter7200CX"; }
    void CheckTerminalPairs() override {}
    void OpenPanel() override;
    bool ShowKeypadAt(int x, int y) override;
    void Simulate() override;
    void UpdatePowerState() override;
    int IsControlTerminal(int) override { return 0; }
    void ResetState() override {}
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;

    void OnPowerLost() {}
    bool IsRecheckRequested() const { return false; }
    // The lab's parameter faults find nothing to spoil here, and nothing was planted to repair.
    void ApplyParamFault(const std::string&, const std::string&) override {}
    void SetParamKeepingCurve(const std::string&, const std::string&, int) {}
    int CheckParam(const std::string&, int) const override { return 1; }
    void GetParamValue(const std::string&, int& raw, int& decimals) const override { raw = decimals = 0; }
    IConverterKeypadWindow* GetKeypad() const { return m_keypad.get(); }

private:
    std::unique_ptr<IConverterKeypadWindow> m_keypad;
    CEDeviceLinkSocket* m_supply[3] = {};
};

class CEDeviceConverterVEICH : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceConverterVEICH"; }
    void UpdatePowerState() override { m_powered = 0; }
    int IsControlTerminal(int index) override;
    void ResetState() override {}
};
