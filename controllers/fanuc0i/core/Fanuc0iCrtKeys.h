#pragma once
// The road of a key of the FANUC 0i T CRT/MDI unit: the SHIFT state and the key legend, the page
// index with its previous page, and which operation of which page each key calls. While the CNC
// is off only RESET, DEL and the two boot soft keys act. Headless: the window is the host.
#include "controllers/fanuc0i/core/Fanuc0iPage.h"

#include <array>

// What the keys need of the unit around them.
class IFanuc0iCrtHost {
public:
    virtual ~IFanuc0iCrtHost() = default;
    virtual bool IsCncOn() const = 0;
    // The global operating mode (0 JOG, 7 MDI, 25 EDIT, ...).
    virtual int OperatingMode() const = 0;
    virtual void RefreshPages() = 0;
    virtual void ShowShiftState(bool on) {}
    virtual void ShowPromptText(int index) {}
    virtual void HighlightSoftKey(int n) {}
    // flag 1: the alarm page; 0: back to the page before it.
    virtual void ShowAlarmPage(int flag) {}
    // The boot soft keys and the keys that act without power.
    virtual void RestoreBootKeys() {}
    virtual void ClearBootKeys(int key) {}
    virtual void OnResetKey() {}
    virtual void OnDeleteWhileOff() {}
    virtual void OnBootSoftKey(int key) {}
    // A typed word checked for the program being edited; 1 accept.
    virtual int CheckProgramWord(const std::string& text) = 0;
};

class CFanuc0iCrtKeys {
public:
    enum Page : int { kPos = 0, kProg = 1, kOfs = 2, kAlarm = 4, kGraph = 5, kSystem = 6, kMonitor = 7, kPages = 8 };

    explicit CFanuc0iCrtKeys(IFanuc0iCrtHost& host) : m_host(host) {}

    // The page object of an index (0-7; 3 stays empty); not owned.
    void SetPage(int index, IFanuc0iPage* page);
    IFanuc0iPage* PageAt(int index) const;

    // A key by command id. HELP and the ids of no key do nothing.
    void OnKey(int id);
    // A PC key-down (Qt key code); false while a run is in progress (the key is passed on),
    // true otherwise, also for a key that has no unit key.
    // A repeat of a held PC key acts again unless it is an editing key (INSERT, ALTER, DELETE,
    // INPUT), which acts once per press.
    bool OnPcKey(int qtKey, bool shiftHeld, bool keypad, bool runInProgress, bool autoRepeat = false);

    int ActivePage() const { return m_page; }
    int PreviousPage() const { return m_previousPage; }
    void SetActivePage(int index) { m_page = index; }
    void SetPreviousPage(int index) { m_previousPage = index; }
    bool Shift() const { return m_shift; }
    void SetShift(bool on);
    int Legend() const { return m_legend; }
    void SetLegend(int legend) { m_legend = legend; }

private:
    void OnCharacterKey(int id);
    void OnFunctionKey(int id);
    void OnInsert();
    void OnSoftKey(int id);
    void OnPageKey(int id);
    bool ActsWithoutPower(int id) const;
    IFanuc0iPage* Active() const { return PageAt(m_page); }

    IFanuc0iCrtHost& m_host;
    std::array<IFanuc0iPage*, kPages> m_pages{};
    int m_page = kPos;
    int m_previousPage = kPos;
    bool m_shift = false;
    int m_legend = 0;
};
