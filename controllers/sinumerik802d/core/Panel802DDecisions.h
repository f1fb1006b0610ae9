#pragma once
// What the 802D panel's NC START and jog keys decide before anything moves, without a window: the
// cycle-start checks in their fixed order (the first that fails ends the start with its report)
// and what one jog key event does in the mode and JOG sub-mode in force.
#include <array>

struct Cycle802DConditions {
    bool running = false;
    bool staticDisplay = false;  // the machining view's alternative display
    bool probeMounted = false;
    bool edgeFinderMounted = false;
    int mode = 0;  // 0 JOG, 1 AUTO, 3 MDA
    std::array<int, 3> referenced{};
    bool machineLocked = false;
    bool doorOpen = false;
    bool doorOverride = false;
    bool singleBlock = false;
    bool noProgram = false;  // AUTO: no program file to run
};

enum class Cycle802DStep : int {
    Running,         // nothing more
    DisplayMode,     // CTRLPANEL/DSPMODE, plain
    ProbeMounted,    // PROBE/UNMOUNT, error level 0
    EdgeFinder,      // EDGEFINDER/UNMOUNT, warning level 2
    XNotReferenced,  // CTRLPANEL/XREF, error level 0
    YNotReferenced,
    ZNotReferenced,
    WrongMode,       // CTRLPANEL/SWITCHAUTOMDAMODE, warning level 2
    // From here on the mode change is told to the screen (message 1027) first.
    RunMda,          // the MDA editor's text runs
    MachineLocked,   // 802DDLG/TIPMACHINELOCKED, plain
    DoorOpen,        // CTRLPANEL/CLOSEDOOR, plain
    NoProgram,       // Siemens802C/ERRSELECTPRG, error level 1
    StartAuto,
};

Cycle802DStep Decide802DCycleStart(const Cycle802DConditions& c);

struct Jog802DAction {
    enum Kind : int { None, WrongMode, Move, Reference };
    Kind kind = None;
    int axis = 0;
    int distance = 0;  // Move: in 0.001 mm, signed
};

// direction 0 plus, 1 minus; subMode 0 Jog, 1 VAR, 2 Ref; random 0..32767 draws the step between
// one and two jog distances; rapid makes a step ten times larger (not a VAR increment). Blocked
// (emergency stop, machine locked): nothing.
Jog802DAction Decide802DJog(int direction, int axis, int mode, int subMode, bool rapid, double jogDistance,
                            double increment, int random, bool blocked);

// The direction and axis of jog key n (0..7: X-, X+, Y-, Y+, Z-, Z+, selected axis +, selected
// axis -); false for another key, or a selected axis other than X, Y, Z.
bool JogKeyMove(int key, int selectedAxis, int& direction, int& axis);
