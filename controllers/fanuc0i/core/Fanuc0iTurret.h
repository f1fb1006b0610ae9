#pragma once
// The lathe's four-station electric turret as the T unit drives it: the T word of the MDI
// program, the station inputs X3.0-X3.3, rotation Y3.4 and clamp Y3.0, the 20 s index timeout
// (alarm 1011) and the 2 s clamp time.
#include "controllers/fanuc0i/core/Fanuc0iPmc.h"

#include <string>
#include <string_view>

namespace fanuc0i {

class ITurretHost : public IPmcSignals {
public:
    // The unit's timers by identifier.
    virtual void StartTimer(int id, int milliseconds) = 0;
    virtual void KillTimer(int id) = 0;
    // A turret output to the terminal it is bound to on the owning device's I/O module.
    virtual void SendToIOUnit(const std::string& terminal, int value) = 0;
    virtual void ClearMdiProgram() = 0;
    virtual void PostAlarm(int number, int axis) = 0;
    virtual void ShowAlarmPage(int flag) = 0;
    virtual void RedrawLab() = 0;
};

// The station 1-4 of the first T word of an MDI program (blocks read as the program checks read
// them: comments left out, blanks removed); 0 when the word names no station or has fewer than
// four characters.
int TurretToolOfMdi(std::string_view program);

class CFanuc0iTurret {
public:
    static constexpr int kTimeoutTimer = 1, kTimeoutMs = 20000;
    static constexpr int kClampTimer = 2, kClampMs = 2000;
    static constexpr int kAlarmTimeout = 1011;

    CFanuc0iTurret(ITurretHost& host, const CTerminalMap& terminals) : m_host(host), m_terminals(terminals) {}

    void StartTurretIndex(std::string_view mdiProgram);
    // Both read the station inputs; the post standing at the commanded station ends the rotation,
    // clamps and starts the clamp time once, whichever of them saw it first.
    int UpdateTurretToolFromSignals() { return Update(); }
    void UpdateTurret() { Update(); }
    // True when the id is one of the turret's timers.
    bool OnTimer(int id);
    // Both timers die (power off, the unit going).
    void StopTimers();

    int Position() const { return m_position; }
    int CommandedTool() const { return m_tool; }
    int Clamped() const { return m_clamped; }
    bool TimeoutRunning() const { return m_timeoutId != 0; }
    bool ClampRunning() const { return m_clampId != 0; }

private:
    int Update();
    int DecodeStation() const;
    void Send(char letter, int byte, int bit);
    void KillTimeout();
    void KillClamp();

    ITurretHost& m_host;
    const CTerminalMap& m_terminals;
    int m_position = 0;
    int m_tool = 1;
    int m_clamped = 1;
    int m_timeoutId = 0;
    int m_clampId = 0;
};

}  // namespace fanuc0i
