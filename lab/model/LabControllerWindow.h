#pragma once
// A controller window of the lab (SINUMERIK 802S panel, FANUC 0i-T, FANUC 0i-M, HNC-21T screen)
// as the lab model uses it. The controllers implement it and register their window while it
// exists; the model checks for it before every call.
#include <string>

class CIniFile;
class CLibElem;

class CLabControllerWindow {
public:
    enum Family : int { kSiemens802S = 0, kFanuc0iT = 1, kFanuc0iM = 2, kHnc21T = 3, kFamilyCount = 4 };

    virtual ~CLabControllerWindow() = default;
    // The controller follows the power of its system device.
    virtual void SetPower(int on) {}
    // The six alarm flags of the SINUMERIK panel; 1 when any is set.
    virtual int GetAlarmFlags(int flags[6]) { return 0; }
    // An I/O unit of the lab's I/O-link chain.
    virtual void RegisterIOLinkUnit(CLibElem* unit) {}
    // Redraws the controller's screen.
    virtual void Refresh() {}
    // Called when the lab closes its controller windows.
    virtual void Close() {}
    // Hidden when its system device leaves the lab; the window stays.
    virtual void Hide() {}
    // The HNC-21T turret's tool change timed out (the lab view's turret timer).
    virtual void OnTurretTimeout() {}
    // The controller's state in its system device's section of a lab file (the FANUC CRT units).
    virtual void SaveState(const std::string& section, CIniFile& file) {}
    virtual void LoadState(const std::string& section, CIniFile& file) {}

    static CLabControllerWindow* Get(Family family);
    // Not owned; null when the window goes.
    static void Set(Family family, CLabControllerWindow* window);
};
