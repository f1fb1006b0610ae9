#pragma once
// Everything of the TECO 7200CX digital operator but its painting: the four-digit display, the
// DSPL/STR cycle over the frequency, the output voltage and the 79 parameters, the digit keys of
// the editing steps, and the one-second check that turns the shown voltage into the "ov" fault.
// PRG/DRV, FWD/REV, RUN and the knob leave the keypad as it is. The window feeds it keys and
// check-timer ticks and shows Led().
#include "common/LedCells.h"
#include "lab/devices/converters/Teco7200CXParams.h"

#include <functional>
#include <string>

class CTeco7200CXKeypadMachine {
public:
    enum Key : int {
        kPrgDrv = 7232,
        kUp = 7233,
        kDown = 7234,
        kFwdRev = 7235,
        kDsplStr = 7236,
        kCursor = 7237,
        kRun = 7238,
        kStopReset = 7239,
    };
    enum Mode : int { kNormal = 1, kFault = 4 };
    static constexpr int kCheckTimer = 1;
    static constexpr int kCheckMs = 1000;
    static constexpr int kPositions = 4;
    static constexpr int kOverVoltage = 2;

    struct Hooks {
        std::function<void(int id, int periodMs)> startTimer;
        std::function<void(int id)> stopTimer;
    };

    CTeco7200CXKeypadMachine();
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // The idle display and the check timer, as the window opens.
    void Start();
    void SetMode(int mode);
    void PressKey(int key);
    void OnTimer(int id);

    const CLedCells& Led() const { return m_led; }
    std::string Shown() const { return m_led.GetText(); }
    CTeco7200CXParams& Params() { return m_params; }
    const CTeco7200CXParams& Params() const { return m_params; }
    int Mode() const { return m_mode; }
    int DisplayStep() const { return m_step; }
    int SelectedParam() const { return m_selected; }
    double Frequency() const { return m_frequency; }
    double Voltage() const { return m_voltage; }

private:
    void Show(const std::string& text, bool editable);
    void StepDisplay();
    void RestartCheckTimer();
    // The shown number as the raw value of the selected entry: times its divisor, rounded.
    int RawShownValue() const;

    CTeco7200CXParams m_params;
    CLedCells m_led;
    Hooks m_hooks;
    double m_frequency = 60.0;
    double m_voltage = 220.0;
    int m_selected = -1;
    int m_mode = kNormal;
    int m_step = 0;
    int m_faultCode = 0;
    std::string m_idleText = "0.0";
};
