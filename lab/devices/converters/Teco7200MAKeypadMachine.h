#pragma once
// Everything of the TECO 7200MA digital operator but its painting: power, the message lock and
// the fault index, the key state machine over the frequency command, the parameter groups and the
// monitor, digit entry with a blinking cursor, the five lamps and the held RUN/STOP keys, the run
// commands sent to the lab, the parameter checks and the files. The converter that owns it calls
// the set-up, power and evaluation operations; its window feeds it keys and timer ticks.
//
// Texts are CP936 bytes. Timers: 2 cursor blink (800 ms), 3 accept (1500 ms), 4 the one-second
// pause of a RESET after a message (single shot).
#include "lab/devices/converters/TecoWorkParams.h"
#include "lab/devices/params/ConverterParamTable.h"

#include <array>
#include <functional>
#include <string>

class CIniFile;

class CTeco7200MAKeypadMachine {
public:
    enum Key : int {
        kPrgmDrive = 7242,
        kDspl = 7200,
        kJog = 7201,
        kFwdRev = 7202,
        kUp = 7203,
        kDown = 7204,
        kEditEnter = 7205,
        kReset = 7206,
        kRun = 7207,
        kStop = 7208,
    };
    enum Timer : int { kBlinkTimer = 2, kAcceptTimer = 3, kResetTimer = 4 };
    static constexpr int kBlinkMs = 800;
    static constexpr int kAcceptMs = 1500;
    static constexpr int kResetMs = 1000;
    // Hundredths of Hz: 400.00 Hz.
    static constexpr int kMaxFrequency = 40000;
    // Lamps: DRIVE, FWD, REV, run source (Sn-04), frequency source (Sn-05).
    static constexpr int kLampCount = 5;
    static constexpr int kMessageCount = 10;
    enum Group : int { kAn = 0, kBn = 1, kCn = 2, kSn = 3, kUn = 4 };

    // What the keypad asks of its surroundings; every hook may be empty.
    struct Hooks {
        std::function<void(int id, int periodMs)> startTimer;
        std::function<void(int id)> stopTimer;
        // The lab's spindle state (0 stopped, 1 forward, 2 reverse), Hz and scaled Cn-04.
        std::function<void(int state, double hertz, double cn04)> spindle;
        // RUN redraws the lab view at once.
        std::function<void()> redrawLab;
    };

    CTeco7200MAKeypadMachine();
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // ---- set-up, as the converter makes the keypad --------------------------------------------
    void SetDisplayTexts(const std::string& labPath, const std::string& section);
    // The start display, the descriptor file in the program's infor folder, the stored lab values
    // (both only when readable), then the parameter check.
    void Initialize(const std::string& descriptorName = "TECO7200MA.ini");
    void SetParamTables(const ConverterParamTable& an, const ConverterParamTable& bn, const ConverterParamTable& cn,
                        const ConverterParamTable& sn);
    // Files under the program folder's infor folder; false when unreadable (groups kept).
    bool LoadDescriptorFile(const std::string& name);
    bool SaveDescriptorFile(const std::string& name) const;
    // The target set from the program folder; empty when unreadable.
    void LoadWorkParams(const std::string& name);
    bool MatchesWorkParams();
    const CTecoWorkParams& WorkParams() const { return m_work; }

    // ---- what the converter calls --------------------------------------------------------------
    // Non-zero = powered.
    void SetPowerSource(int powered);
    // Shows the text (when powered) and locks most keys until RESET.
    void SetStatusText(const std::string& text);
    void UpdateDisplay(int faultIndex);
    // True when the inverter may run; false after showing a fault text.
    bool ValidateParams();
    int SaveState(const std::string& section, CIniFile& file);
    int LoadState(const std::string& section, CIniFile& file);
    bool IsDriveMode() const { return m_programMode == 0; }
    double GetOutputFrequency() const { return m_outFreq; }
    int IsModified() const { return m_modified; }
    int IsRunning() const { return m_running; }
    int GetDirection() const { return m_direction; }
    int IsPowered() const { return m_powered; }
    const ConverterParamTable& Table(Group g) const { return m_tables[size_t(g)]; }
    ConverterParamTable& Table(Group g) { return m_tables[size_t(g)]; }

    // ---- keys and timers -----------------------------------------------------------------------
    // Ctrl held matters only to DSPL.
    void PressKey(int key, bool ctrl = false);
    void OnTimer(int id);

    // ---- what the window shows -----------------------------------------------------------------
    const std::string& GetShownText() const { return m_shown; }
    const std::string& GetDisplayText() const { return m_display; }
    bool IsLampOn(int lamp) const { return lamp >= 0 && lamp < kLampCount && m_lamps[size_t(lamp)]; }
    bool IsRunHeld() const { return m_runHeld; }
    bool IsStopHeld() const { return m_stopHeld; }

    // ---- state, for the tests ------------------------------------------------------------------
    int IsLocked() const { return m_locked; }
    int GetState() const { return m_state; }
    int GetPreviousState() const { return m_prevState; }
    int GetCursor() const { return m_cursor; }
    int GetFrequencyCommand() const { return m_freqCommand; }
    int GetFaultIndex() const { return m_fault; }
    int IsBlinking() const { return m_blinking; }
    bool IsTimerRunning(int id) const;
    // A fault text in the session's language (CP936).
    static std::string MessageText(int index);

private:
    enum Part : int { kLabel, kValue, kUnit, kLine2, kLine2Value, kTail, kPartCount };

    int Raw(Group g, int number) const { return m_tables[size_t(g)].GetRawValue(number - 1); }
    int Scaled(Group g, int number) const;
    std::string Composed() const;
    void ComposeAndShow();
    void Refresh() { m_shown = m_display; }
    void EnterState(int s) {
        m_prevState = m_state;
        m_state = s;
    }
    void SetCursorBlink(bool on, bool restart);
    void StartTimer(int id, int periodMs);
    void StopTimer(int id);
    bool& TimerFlag(int id);
    void UpdateLamps();
    void SetFrequencyTexts();
    void ShowFrequencyCommand();
    void ShowGroupEntry(int s);
    void ShowEntryEdit(int s);
    void ShowMonitor();
    bool CanEdit() const;
    void StepCursorDigit(bool up);
    void ShowAccepted(const std::string& text);
    void StoreEntry(Group g);
    void TellLab();
    static int GroupOfState(int s);

    void OnPrgmDrive();
    void OnDspl(bool ctrl);
    void OnFwdRev();
    void OnUpDown(bool up);
    void OnEditEnter();
    void OnReset();
    void OnRun();
    void OnStop();
    void OnAcceptTimer();
    void OnBlinkTimer();
    void OnResetTimer();

    Hooks m_hooks;
    std::array<ConverterParamTable, 5> m_tables;
    CTecoWorkParams m_work;
    std::array<std::string, kPartCount> m_parts;
    std::string m_display, m_shown, m_savedText, m_blinkCopy;
    std::string m_labPath, m_section;
    std::array<bool, kLampCount> m_lamps{};
    bool m_runHeld = false, m_stopHeld = false;
    bool m_blinkTimer = false, m_acceptTimer = false, m_resetTimer = false;
    int m_powered = 0, m_locked = 0, m_programMode = 0, m_state = 0, m_prevState = 0;
    int m_cursor = 0, m_cursorLimit = 5, m_decimals = 2;
    int m_blinking = 0, m_blinkPhase = 0;
    int m_freqCommand = 0, m_outFreq = 0, m_direction = 0, m_running = 0, m_modified = 0;
    int m_fault = -1;
};
