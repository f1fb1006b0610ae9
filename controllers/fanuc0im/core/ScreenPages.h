#pragma once
// Which page of the milling unit is shown: the function keys, the alarm page that comes and goes
// with alarms, the boot monitor and power-on. Nothing changes while the controller is off or the
// boot monitor is shown.
namespace fanuc0im {

enum Page { kPagePos = 0, kPageProg = 1, kPageOfs = 2, kPageMsg = 4, kPageGraph = 5, kPageSystem = 6, kPageMonitor = 7 };

class CScreenPages {
public:
    // What a function key asks of the pages besides the switch.
    enum KeyEffect {
        kNone,           // ignored (off or boot monitor)
        kSwitched,       // the page became active
        kPosNextForm,    // POS on the position page: its next display form
        kPosLeave,       // POS from another page: the position page leaves its operation
        kSystemRestart,  // SYS from another page: the SYSTEM group starts its key cycle again
        kSystemNext,     // SYS on the SYSTEM group
    };
    KeyEffect OnFunctionKey(int page, bool powered);
    // `hasAlarms`: the alarm page still lists alarms (it then stays when asked to go).
    void ShowAlarmPage(bool show, bool hasAlarms, bool powered);
    // Power-on: the boot monitor, or POS.
    void PowerOn(bool bootMonitor);
    // The boot monitor's menu ends the boot mode itself and picks the page.
    void EndBootMonitor(int page);

    int Active() const { return m_active; }
    int Previous() const { return m_previous; }
    bool BootMonitor() const { return m_boot; }

private:
    int m_active = kPagePos;
    int m_previous = kPagePos;
    bool m_boot = false;
};

}  // namespace fanuc0im
