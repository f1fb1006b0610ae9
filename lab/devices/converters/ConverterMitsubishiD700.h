#pragma once
// The Mitsubishi D700 frequency converter of the lab: powered with 220 V on L1/N, it turns its
// motor from its operation panel (Sn-05 = Sn-06 = 0) or from its run terminals and the 0-10 V
// speed input, and keeps the four parameter groups that the panel edits and the lab file stores.
// The panel is made on the lab's open command and owned by the converter; once it exists its
// tables are the ones that count.
#include "lab/core/LibElem.h"
#include "lab/devices/converters/D700PanelMachine.h"
#include "lab/devices/params/ConverterParamTable.h"

#include <functional>
#include <memory>
#include <string>

class CEDeviceLinkSocket;

// The panel's window as the converter drives it; the program installs a maker, headless labs
// have none and keep the panel without a window.
class ID700PanelWindow {
public:
    virtual ~ID700PanelWindow() = default;
    // Top-left corner at the screen point, shown at its own size.
    virtual void ShowAt(int x, int y) = 0;
    // The panel's display, lamps or keys changed.
    virtual void Refresh() = 0;
    virtual void StartTimer(int id, int periodMs) = 0;
    virtual void StopTimer(int id) = 0;
};

class CEDeviceConverterMitsubishi_D700 : public CLibElem {
public:
    using WindowMaker = std::function<std::unique_ptr<ID700PanelWindow>(CD700PanelMachine& panel)>;
    static void SetWindowMaker(WindowMaker maker);

    CEDeviceConverterMitsubishi_D700();
    ~CEDeviceConverterMitsubishi_D700() override;

    const char* GetRuntimeClass() const override { return "CEDeviceConverterMitsubishi_D700"; }
    void Simulate() override;
    void PreparePower() override;
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override;
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    bool ShowKeypadAt(int x, int y) override;

    // The panel, made on first use (the window only with a maker installed).
    CD700PanelMachine& ShowPanel(int x, int y);
    CD700PanelMachine* GetPanel() const { return m_panel.get(); }
    ID700PanelWindow* GetWindow() const { return m_window.get(); }
    // 1 panel control (Sn-05 = Sn-06 = 0), -1 both 1, otherwise 0 (terminal control).
    int GetSourceMode() const;
    int GetPanelDriveState() const { return m_panel ? m_panel->GetDriveState() : 0; }
    double GetAnalogInputVoltage() const;
    // Cn-10 raw 30 and Bn-12 at least 0.5.
    bool CanRun() const;
    int IsDriving() const { return m_driving; }
    int GetSpeedPercent() const { return m_speedPercent; }
    // The tables the rules read: the panel's once it exists.
    const ConverterParamTable& Table(CD700PanelMachine::Group g) const;
    ConverterParamTable& OwnTable(CD700PanelMachine::Group g) { return m_tables[size_t(g)]; }
    const std::string* GetOutputNames() const { return m_outputNames; }

private:
    static constexpr int kTermCount = 25;
    // Asked of every supply check: the pair of nets is never refused here.
    int TestTerminalPair(int netA, int netB) const { return 0; }

    std::unique_ptr<CD700PanelMachine> m_panel;
    std::unique_ptr<ID700PanelWindow> m_window;
    std::string m_outputNames[3];
    ConverterParamTable m_tables[4];
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
    std::string m_section, m_path;
    int m_driving = 0;
    int m_speedPercent = 0;
};
