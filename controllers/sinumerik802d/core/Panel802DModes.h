#pragma once
// The mode keys of the 802D machine control panel without its window: JOG, AUTO, MDA and the
// reference sub-mode, their lamps and status texts, single block and rapid traverse. They change
// the shared machine state (operating mode, JOG sub-mode, running flag, single block) and tell the
// screen and the machining view through the host. Emergency stop silently blocks every key.
#include "state/ControllerGlobals.h"

#include <array>
#include <string>

class CStateParams;

class I802DPanelHost {
public:
    virtual ~I802DPanelHost() = default;
    // The screen: its pages back to their first state; message 1027 (a mode change); its status
    // indicators.
    virtual void ResetPages() {}
    virtual void RunStateChanged() {}
    virtual void UpdateStatusIndicators() {}
    // The machining document: the tool path rebuilt from the loaded program; the point the run
    // stands at; message 1029 to the view (redraw).
    virtual void CompileProgram() {}
    virtual int CurrentPointIndex() const { return 0; }
    virtual void RedrawMachining() {}
    // A plain message of the output list; the classroom's text to the teacher; a message box with
    // a text that is not added to the output list.
    virtual void AddOutputMessage(const std::string& text) {}
    virtual void SendToTeacher(const std::string& text) {}
    virtual void ShowHint(const std::string& text) {}
    virtual std::string Text(const char* section, const char* key) const { return key; }
};

class C802DPanelModes {
public:
    enum Mode : int { kJog = 0, kAuto = 1, kSingleBlockMode = 2, kMda = 3 };
    enum SubMode : int { kJogContinuous = 0, kJogIncrement = 1, kJogReference = 2 };
    enum Lamp : int { kAutoLamp = 0, kMdaLamp = 1, kJogLamp = 2, kRefLamp = 3 };

    C802DPanelModes(CStateParams& state, I802DPanelHost& host) : m_state(state), m_host(host) {}

    // Each answers 1 when the mode changed as asked and 0 when refused.
    int SelectJog();
    // Refused during a run; the tool path is rebuilt when a change flag is set or the run has not
    // moved from the first point.
    int SelectAuto();
    int SelectMda();
    // Only in JOG (a hint otherwise); mode and previous mode stay.
    int SelectRef();
    void ToggleSingleBlock();
    void ToggleRapid();
    bool RapidJog() const { return m_rapidJog != 0; }

    // "SINUMERIK: Jog" ... for the mode; added to the output list and, in the classroom, sent to
    // the teacher.
    void ShowModeText(int mode);
    static std::string ModeText(int mode, int subMode, int singleBlock);
    // Which of the four lamps is on; false when the mode leaves them as they are (VAR, others).
    static bool ModeLamps(int mode, int subMode, std::array<bool, 4>& on);

private:
    bool Blocked() const;
    void ChangeMode(int mode);

    CStateParams& m_state;
    I802DPanelHost& m_host;
    int m_rapidJog = 0;
};
