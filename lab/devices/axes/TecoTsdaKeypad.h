#pragma once
// The keypad of the TECO TSDA servo drives without its window: the modes (0 status, 1 function
// items, 2 parameters, 3 monitor items, 4 executing), the codes Fn000 ... Fn010, parameter editing
// on the drive's table, the monitor table, the terminal list, the alarm history and the jog. Its
// timers (the 1000 ms long press of S, the function timers) run on an injected clock: the owner
// calls Tick. The display is a five-cell LED model whose text, cursor, pair mode and blinking the
// window paints.
#include "common/LedCells.h"
#include "lab/devices/params/DnParam.h"
#include "lab/devices/params/FnAlertMsg.h"
#include "lab/devices/params/FnSocket.h"

#include <cstdint>
#include <functional>
#include <string>

class CIniFile;
class CPnParam;

class CTecoTsdaKeypad {
public:
    enum Key { kKeyM = 0, kKeyU = 1, kKeyD = 2, kKeyS = 3 };
    static constexpr int kLongPressMs = 1000;
    static constexpr int kLongTimer = 1;
    static constexpr int kFuncTimer = 2;

    using Clock = std::function<int64_t()>;
    // Without a clock the steady clock in milliseconds.
    explicit CTecoTsdaKeypad(Clock clock = {});

    // Timers already running keep their due times.
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void SetParamTable(CPnParam* table) { m_table = table; }
    CPnParam* ParamTable() const { return m_table; }
    // Called after the jog direction changed, so the owner turns or stops the motor.
    void SetJogHandler(std::function<void()> handler) { m_onJog = std::move(handler); }

    void SetServoOn(int on);
    // The drive's two-character alarm code, or empty for none.
    void SetDisplayText(const std::string& code);
    int LoadParams(const std::string& section, CIniFile& ini);
    int SaveParams(const std::string& section, CIniFile& ini) const;
    // The descriptors of the table from the section "PN_PARAM"; false when nothing was read.
    bool LoadDescriptors(CIniFile& ini);
    int IsRunAllowed() const;
    // A reset by Fn004 not yet reported; reading it reports it.
    int IsPanelChanged();
    int GetJogDirection() const { return m_jogDir; }

    void OnKeyPress(int key);
    void OnKeyRelease(int key);
    // Fires the timers that are due on the clock.
    void Tick();

    int Mode() const { return m_mode; }
    int PrevMode() const { return m_prevMode; }
    // S has been held past the long press (its release then acts as the long press).
    bool LongPressed() const { return m_longPressed != 0; }
    int Powered() const { return m_powered; }
    int AlarmIndex() const { return m_alarm; }
    const std::string& FnCode() const { return m_fn; }
    const std::string& PnCode() const { return m_pn; }
    const std::string& DnCode() const { return m_dn; }
    int ParamLock() const { return m_paramLock; }
    const CLedCells& Display() const { return m_led; }
    std::string DisplayText() const { return m_led.GetText(); }
    CFnAlertMsg& AlarmHistory() { return m_history; }
    // Bumped on every display change, for the window to repaint.
    unsigned Revision() const { return m_revision; }
    bool TimerRunning(int id) const;

private:
    struct Timer {
        bool running = false;
        int period = 0;
        int64_t due = 0;
    };

    void Show(const std::string& text, bool blink, int cursor, int pair);
    void SetMode(int mode);
    void ResetKeypad();
    void StartTimer(int id, int period);
    void StopTimer(int id);
    void ArmLongPress(int stop);
    void OnKeyM();
    void OnKeyU();
    void OnKeyD();
    void OnKeyStep(bool up);
    void OnKeySLong();
    void OnJog(int direction, const char* text);
    void OnFunctionTimer();
    void StepTerminal(bool next);
    void StoreEdited();
    // The value of a shown parameter text ("h0012" reads its last four characters).
    static int ValueOf(const std::string& text);
    static int ParseCodeNumber(const std::string& text);
    bool Executing(int prev) const { return m_mode == 4 && m_prevMode == prev; }

    Clock m_clock;
    std::function<void()> m_onJog;
    CLedCells m_led;
    unsigned m_revision = 0;
    int m_mode = 0, m_prevMode = 0;
    std::string m_fn = "fn000", m_pn = "pn000", m_dn = "dn000", m_shown;
    int m_paramLock = 1;
    int m_valueStored = 0;
    // The value on the display was changed by the student since it was entered.
    int m_valueEdited = 0;
    int m_pressedKey = -1;
    Timer m_timers[2];
    int m_fn9Step = 0;
    int m_jogDir = 0;
    int m_powered = 0;
    int m_alarm = -1;
    int m_resetDone = 0;
    int m_longPressed = 0;
    CFnAlertMsg m_history;
    CFnSocket m_sockets;
    CDnParam m_monitor;
    CPnParam* m_table = nullptr;
};
