/*
 * Lets device code run against a window that has no screen, by holding the whole conversation in
 * public fields. Calls from the devices land in those fields for a test to check, and queries are
 * answered from fields the test sets beforehand. The fields don't influence one another: switching
 * the power off, for instance, changes no answer.
 */
#pragma once
// A controller window of the lab that records what the units and boards tell it and answers
// what they ask, registered for one family while it lives.
#include "common/IniFile.h"
#include "lab/model/LabControllerWindow.h"

#include <map>
#include <string>
#include <vector>

class CControllerWindowDouble : public CLabControllerWindow {
public:
    explicit CControllerWindowDouble(Family family) : m_family(family) { Set(family, this); }
    ~CControllerWindowDouble() override {
        // A replacement of the same family may be constructed before this one is destroyed, as
        // when a unique_ptr is reassigned; clearing unconditionally would unregister the newcomer.
        if (Get(m_family) == this) Set(m_family, nullptr);
    }
    void SetPower(int on) override { power.push_back(on); }
    void Hide() override { shown = false; }
    void Open() override { shown = true; }
    // Null is stored like any device, which is how a release shows up; the pointer is not owned.
    int SetOwnerDevice(CLibElem* device) override {
        owner = device;
        return 1;
    }
    CLibElem* GetSystemElement() const override { return owner; }
    int SaveControllerData(const std::string& section, CIniFile& file) override {
        file.SetValue(section, "CONTROLLERDATA", data);
        return 1;
    }
    int LoadControllerData(const std::string& section, CIniFile& file) override {
        data = file.GetValue(section, "CONTROLLERDATA");
        return 1;
    }
    int GetPlcOutput(int n) const override { return n >= 0 && n < 12 ? plcOutputs[n] : 0; }
    // Copies exactly nine values, so the caller's array may go afterwards.
    void SetPlcInputs(const int in[9]) override { plcInputs.assign(in, in + 9); }
    int IsMD14512Item4Set() override { return md14512Item4; }
    int IsMD14512Item6Clear() override { return md14512Item6Clear; }
    int GetPanelKey(int code) override { return code >= 0 && code < 36 ? panelKeys[code] : 0; }
    // The terminal boards' PMC bits ("X3.0"), panel power, turret and HNC points ("XS10.P3").
    void SetPmcBit(char letter, int byte, int bit, int value) override { pmc[Address(letter, byte, bit)] = value; }
    int GetPmcBit(char letter, int byte, int bit) const override {
        const auto it = pmc.find(Address(letter, byte, bit));
        return it == pmc.end() ? 0 : it->second;
    }
    int IsOperatorPanelOn() const override { return panelOn; }
    void RefreshFromLab() override { ++refreshes; }
    int IsTurretStationReached(int station) override {
        // Logged before the comparison, so stations that were not reached are recorded too.
        stationQueries.push_back(station);
        return station == commandedTool;
    }
    bool SetHncInput(const std::string& connector, const std::string& pin, int bit) override {
        hncInputs[connector + "." + pin] = bit;
        return true;
    }
    bool GetHncOutput(const std::string& connector, const std::string& pin, int& bit) override {
        const auto it = hncOutputs.find(connector + "." + pin);
        // Without an entry the caller's bit stays untouched; inputs live in a separate map and are
        // not read back here.
        if (it == hncOutputs.end()) return false;
        bit = it->second;
        return true;
    }
    static std::string Address(char letter, int byte, int bit) {
        return std::string(1, letter) + std::to_string(byte) + "." + std::to_string(bit);
    }
    void SetPanelKey(int code, int value) override {
        if (code >= 0 && code < 36) panelKeys[code] = value;
    }

    CLibElem* owner = nullptr;
    // Starts true so that a false value proves Hide was called.
    bool shown = true;
    // Every call in order, newest last; empty until the first, so check before using back().
    std::vector<int> power;
    // Still "kept" after a lab is read if nothing was loaded into this window.
    std::string data = "kept";
    int plcOutputs[12] = {};
    std::vector<int> plcInputs;
    int md14512Item4 = 1;
    int md14512Item6Clear = 1;
    int panelKeys[36] = {};  // the FANUC panel inputs by lab signal code
    std::map<std::string, int> pmc;
    int panelOn = 0;
    int refreshes = 0;
    int commandedTool = 0;
    std::vector<int> stationQueries;
    std::map<std::string, int> hncInputs;
    std::map<std::string, int> hncOutputs;

private:
    Family m_family;
};
