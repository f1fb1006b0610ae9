#pragma once
// What NC START decides before anything moves: the checks run in a fixed order and the first one
// that fails ends the cycle start with its own report. Headless, so the order is testable.
#include <array>
#include <cstddef>

struct CycleStartConditions {
    bool powerOn = false;
    bool running = false;         // the run flag
    bool staticDisplay = false;   // the machining view's alternative display
    bool probeMounted = false;
    bool edgeFinderMounted = false;
    bool machineEnabled = false;
    int mode = 0;                 // 0 Jog, 1 Auto, 3 MDA
    std::array<int, 3> referenced{};
    bool doorOpen = false;
    bool doorCheck = false;
    bool singleBlock = false;
    bool hasProgram = false;      // a program is selected or its text is in the buffer
};

enum class CycleStartStep : int {
    PowerOff,        // nothing at all
    Running,         // status pane 1 emptied, nothing more
    DisplayMode,     // "DSPMODE"
    ProbeMounted,    // "UNMOUNT" of "PROBE"
    EdgeFinder,      // "UNMOUNT" of "EDGEFINDER"
    NotEnabled,      // silently refused
    WrongMode,       // "SWITCHAUTOMDAMODE"
    XNotReferenced,  // "XREF"
    YNotReferenced,  // "YREF"
    ZNotReferenced,  // "ZREF"
    NoProgram,       // "ERRSELECTPRG" of "Siemens802C"
    DoorOpen,        // "CLOSEDOOR"
    StartAuto,
    RunMda,
};

CycleStartStep DecideCycleStart(const CycleStartConditions& c);
