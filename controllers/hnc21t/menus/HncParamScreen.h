#pragma once
// What the HNC-21T PLC and parameter menus reach beyond the screen services: the access
// password, the parameter group, the backup list and its load page, the PLC pages and the
// menus' short waits. The window implements it.
#include <functional>

namespace hnc21t {

enum class HncLoadKey : int { PreviousMemory, NextMemory, Up, Down, PageUp, PageDown };

class IHncParamScreen {
public:
    virtual ~IHncParamScreen() = default;

    // The input line against the access password; the HNC-21T state's password flag takes the
    // result.
    virtual int CheckPassword() = 0;
    virtual int PasswordFlag() const = 0;
    virtual void ClearPasswordFlag() = 0;
    // The group the machine parameter page shows; the page refills.
    virtual void SetParamGroup(int group) = 0;
    // The input line's name as a new backup; 0 when empty or already listed.
    virtual int AddBackupFromInput() = 0;
    virtual void ParamLoadKey(HncLoadKey key) = 0;
    virtual void PlcNextPage() = 0;
    virtual void PlcPreviousPage() = 0;
    // The I/O page shown over the monitor page, which stays as it is, or hidden.
    virtual void ShowPlcStatusPage(bool show) = 0;
    // The register table of kind 0-6 (X, Y, F, G, R, P, B) shown, or hidden for -1, while powered.
    virtual void ShowRegisterView(int kind) = 0;
    // `done` once, `ms` milliseconds later, on the GUI thread; the menu is drawn again after it.
    virtual void After(int ms, std::function<void()> done) = 0;
};

}  // namespace hnc21t
