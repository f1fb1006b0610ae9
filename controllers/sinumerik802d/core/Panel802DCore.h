#pragma once
// The 802D machine control panel without its window: the mode keys JOG, AUTO, MDA and the
// reference sub-mode with their lamps and status texts, emergency stop, single block, coolant and
// rapid traverse, NC START, RESET, the jog keys and the checks of the spindle and magazine keys.
// They change the shared machine state (operating mode, JOG sub-mode, running flag, single block,
// emergency stop, coolant) and reach the screen and the machining view through the host. Emergency
// stop silently blocks every key but itself.
#include "controllers/sinumerik802d/core/Panel802DDecisions.h"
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
    // The same, its refusal kept to the output list: for a rebuild the student did not ask for.
    virtual void CompileProgramQuietly() { CompileProgram(); }
    virtual int CurrentPointIndex() const { return 0; }
    virtual void RedrawMachining() {}
    // A plain message of the output list; the classroom's text to the teacher; a message box with
    // a text that is not added to the output list.
    virtual void AddOutputMessage(const std::string& text) {}
    virtual void SendToTeacher(const std::string& text) {}
    virtual void ShowHint(const std::string& text) {}
    virtual std::string Text(const char* section, const char* key) const { return key; }
    // A refusal: kind 0 plain, 1 warning, 2 error, added to the output list with its level and
    // shown in a message box.
    virtual void Report(const std::string& text, int kind, int level) {}
    virtual void ClearStatusPane() {}
    virtual void RefreshArea() {}
    // The screen's run-state field and the MDA editor back at its start, its text kept.
    virtual void SetRunState(const std::string& text, int state) {}
    virtual void ResetMdaCursor() {}
    // The block display's bar back on the program's first line, where the next run starts.
    virtual void MarkProgramStart() {}
    // The emergency-stop, coolant and single-block keys' faces.
    virtual void ShowEmergencyStop(bool pressed) {}
    virtual void ShowCoolant(bool on) {}
    virtual void ShowSingleBlock(bool on) {}
    // The machining side: spindle stopped and the axes not referenced; one jog (message 1026, in
    // 0.001 mm); a reference return, the axis marked on the screen once it is done (message 1033);
    // the magazine by one pocket; the 802D program buffer read again from its file.
    virtual void StopSpindleAndReset() {}
    virtual void JogAxis(int axis, int distance) {}
    virtual void ReturnReference(int axis) {}
    virtual void IndexMagazineOneStep() {}
    virtual void ReloadProgramBuffer() {}
    // What NC START looks at, and the two ways it runs: the MDA editor's text, the loaded program
    // from point startPoint (-1: where the run stands; false: no run could start).
    virtual Cycle802DConditions CycleConditions() const { return {}; }
    virtual void RunMdaText() {}
    virtual bool StartRun(int startPoint) { return false; }
    virtual bool MachineLocked() const { return false; }
    virtual double JogDistance() const { return 1.0; }
    // 0..32767, a fresh draw per jog event.
    virtual int Random() { return 0; }
};

class C802DPanelCore {
public:
    enum Mode : int { kJog = 0, kAuto = 1, kSingleBlockMode = 2, kMda = 3 };
    enum SubMode : int { kJogContinuous = 0, kJogIncrement = 1, kJogReference = 2 };
    enum Lamp : int { kAutoLamp = 0, kMdaLamp = 1, kJogLamp = 2, kRefLamp = 3 };

    C802DPanelCore(CStateParams& state, I802DPanelHost& host) : m_state(state), m_host(host) {}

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
    void ToggleEmergencyStop();
    void ToggleCoolant();
    // 1 when a run or the MDA text was started. A block search's request starts the run at the
    // point it found and is used up by that start.
    int CycleStart();
    void PanelReset();
    // One jog key event; the refusal for the mode is told once a press (firstOfPress), not at every
    // repeat while the key is held.
    void Jog(int direction, int axis, bool firstOfPress = true);
    // Jog key n (0..7) with the hand wheel's axis for the two selected-axis keys.
    void OnJogKey(int key, int selectedAxis, bool firstOfPress = true);
    int SpindleKeyCheck(bool redrawFirst);
    int SpindleStopKeyCheck();
    void IndexMagazine();
    void WarnUnlessJog();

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
