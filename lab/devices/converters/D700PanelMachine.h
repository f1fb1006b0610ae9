#pragma once
// Everything of the D700 operation panel but its painting: power and the alarm latch, the mode
// machine over the frequency, group, value-entry and monitor screens, digit entry with a blinking
// cursor, the five lamps and the held Run/Stop keys, and the run commands sent to the lab. The
// window feeds it keys and timer ticks and shows what it composes; tests drive it the same way.
//
// Texts are CP936 bytes. Timers: 2 cursor blink (800 ms), 3 message (1500 ms), 4 the one-second
// pause of a Reset on a latched panel (single shot).
#include "lab/devices/params/ConverterParamTable.h"

#include <array>
#include <functional>
#include <string>

class CIniFile;

class CD700PanelMachine {
public:
    enum Key : int {
        kPrgmDrive = 7251,
        kDspl = 7252,
        kJog = 7253,
        kFwdRev = 7254,
        kUp = 7255,
        kDown = 7256,
        kEditEnter = 7257,
        kReset = 7258,
        kRun = 7259,
        kStop = 7261,
    };
    enum Timer : int { kBlinkTimer = 2, kMessageTimer = 3, kResetTimer = 4 };
    static constexpr int kBlinkMs = 800;
    static constexpr int kMessageMs = 1500;
    static constexpr int kResetMs = 1000;
    // Hundredths of Hz: 400.00 Hz.
    static constexpr int kMaxFrequency = 40000;
    // Lamps: drive mode, forward, reverse, run source (Sn-04), frequency source (Sn-05).
    static constexpr int kLampCount = 5;
    enum Group : int { kAn = 0, kBn = 1, kCn = 2, kSn = 3, kUn = 4 };

    // What the panel asks of its surroundings; every hook may be empty.
    struct Hooks {
        std::function<void(int id, int periodMs)> startTimer;
        std::function<void(int id)> stopTimer;
        // The display, a lamp or a key's held state changed.
        std::function<void()> changed;
        // The lab's spindle state, stored and evaluated at once (direction 0 stop, 1, 2).
        std::function<void(int direction, double speed, double value2)> spindle;
    };

    CD700PanelMachine();
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // ---- set-up, as the converter makes the panel -----------------------------------------------
    void SetSource(const std::string& path, const std::string& section);
    // The blank first screen, the descriptor file's defaults and the stored lab values (both only
    // when readable).
    void Initialize(const std::string& descriptorFile);
    void SetParamTables(const ConverterParamTable& an, const ConverterParamTable& bn, const ConverterParamTable& cn,
                        const ConverterParamTable& sn);

    // ---- what the converter calls every pass ---------------------------------------------------
    void SetPower(int on);
    void SaveDisplayText() { m_savedDisplay = Composed(); }
    // False when an alarm was shown (and latched).
    bool ValidateParams();
    void ShowAlarm(const std::string& text);
    // 0 unless powered and running; 1 forward, 2 reverse.
    int GetDriveState() const { return m_powered && m_running ? (m_direction == 0 ? 1 : 2) : 0; }
    bool IsDriveMode() const { return m_programMode == 0; }
    void SaveParams(const std::string& section, CIniFile& file);
    void LoadParams(const std::string& section, CIniFile& file);

    // ---- keys and timers -------------------------------------------------------------------------
    // Ctrl held matters only to Dspl.
    void PressKey(int key, bool ctrl = false);
    void OnTimer(int id);

    // ---- what the window shows -------------------------------------------------------------------
    const std::string& GetShownText() const { return m_shown; }
    const std::string& GetDisplayText() const { return m_display; }
    bool IsLampOn(int lamp) const { return lamp >= 0 && lamp < kLampCount && m_lamps[size_t(lamp)]; }
    bool IsRunHeld() const { return m_runHeld; }
    bool IsStopHeld() const { return m_stopHeld; }

    // ---- state, read by the converter and the tests -------------------------------------------
    const ConverterParamTable& Table(Group g) const { return m_tables[size_t(g)]; }
    ConverterParamTable& Table(Group g) { return m_tables[size_t(g)]; }
    int IsPowered() const { return m_powered; }
    int IsLatched() const { return m_latched; }
    int GetMode() const { return m_mode; }
    int GetPreviousMode() const { return m_prevMode; }
    int GetCursor() const { return m_cursor; }
    int GetFrequencyCommand() const { return m_freqCommand; }
    int GetOutputFrequency() const { return m_outFreq; }
    int GetDirection() const { return m_direction; }
    int IsRunning() const { return m_running; }
    int IsModified() const { return m_modified; }
    int IsBlinking() const { return m_blinking; }
    // The timer that runs with this id.
    bool IsTimerRunning(int id) const;
    static const char* AlarmText(int index);

private:
    enum Part : int { kLabel, kValue, kSeparator, kLine2, kLine2Value, kSuffix, kPartCount };

    int Raw(Group g, int number) const { return m_tables[size_t(g)].GetRawValue(number - 1); }
    // Raw / divisor, integer division; raw without a divisor.
    int Scaled(Group g, int number) const;
    std::string Composed() const;
    void ComposeAndShow();
    void Refresh() { m_shown = m_display; }
    void SetMode(int mode) {
        m_prevMode = m_mode;
        m_mode = mode;
    }
    void SetCursorBlink(bool on, bool arm);
    void StartTimer(int id, int periodMs);
    void StopTimer(int id);
    void UpdateLamps();
    void ShowFrequencySetting();
    void SetFrequencyTexts();
    void ShowGroupEntry(int mode);
    void ShowValueEntry(int mode);
    void ShowMonitor();
    bool CanEditCurrent() const;
    void StepCursorDigit(bool up);
    void ShiftCursor();
    int ParseEditedValue() const;
    void ShowMessage(const std::string& text);
    // The group's table is given the entry when its limits hold; else the refusal shows.
    bool StoreEntry(Group g);
    void Spindle(int direction, double speed, double value2);
    static int GroupOfMode(int mode);

    void OnPrgmDrive();
    void OnDspl(bool ctrl);
    void OnFwdRev();
    void OnUpDown(bool up);
    void OnEditEnter();
    void OnReset();
    void OnRun();
    void OnStop();
    void OnMessageTimer();
    void OnBlinkTimer();
    void OnResetTimer();

    Hooks m_hooks;
    std::array<ConverterParamTable, 5> m_tables;
    std::array<std::string, kPartCount> m_parts;
    std::string m_display, m_shown, m_savedDisplay, m_blinkCopy;
    std::string m_path, m_section;
    std::array<bool, kLampCount> m_lamps{};
    bool m_runHeld = false, m_stopHeld = false;
    int m_powered = 0, m_latched = 0, m_programMode = 0, m_mode = 0, m_prevMode = 0;
    int m_cursor = 0, m_digitLimit = 5, m_decimals = 2;
    int m_blinking = 0, m_blinkPhase = 0;
    bool m_blinkTimer = false, m_messageTimer = false, m_resetTimer = false;
    int m_freqCommand = 0, m_outFreq = 0, m_direction = 0, m_running = 0, m_modified = 0;
};
