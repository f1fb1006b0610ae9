#pragma once
// The switch state of the FANUC operator panels: words the panels, the CRT units, the lab's panel
// devices and the machining run share. The run thread reads them while the GUI thread writes, so
// each is an atomic of its own.
#include <atomic>

struct FanucPanelSwitches {
    std::atomic<int> coolant{0};
    std::atomic<int> coolantCode{9};  // 8 on, 9 off
    std::atomic<int> singleBlock{0}, blockSkip{0}, optionalStop{0}, machineLock{0}, dryRun{0}, rapid{0};
    std::atomic<int> programProtect{0};
    std::atomic<int> programRestart{0};
    // The milling panels' three-position selector (0-2) and feed substitution.
    std::atomic<int> handleRange{0}, feedSubstitution{0};
    std::atomic<int> zAxisLock{0};
    std::atomic<int> handWheelAxis{0};          // 0-2
    std::atomic<double> handWheelStep{0.001};   // mm per step: 1.0, 0.1, 0.01, 0.001
    std::atomic<double> rapidOverride{0.01};    // 0.01, 0.25, 0.5, 1.0
    std::atomic<int> selectedProgram{-1}, loadedProgram{-1};  // -1 none
    std::atomic<int> infoLineTool{-1};          // blank while negative
    // The lathe panel's last jog axis (0 X, 2 Z, 3 the fourth axis) and the fourth axis's
    // reference flag (X's and Z's are the machining document's).
    std::atomic<int> lastJogAxis{0};
    std::atomic<int> fourthReferenced{0};
    // Mirror images: on/off and the mirror coordinate per axis X, Y, Z.
    std::atomic<int> mirror[3] = {0, 0, 0};
    std::atomic<double> mirrorAt[3] = {0.0, 0.0, 0.0};
};

extern FanucPanelSwitches g_FanucPanelSwitches;
