#pragma once
// The FANUC lathe's own tool position (machine kinds 4 and 5): the lathe panel's displays follow
// it, its jogs and MDI runs move it, and the spindle-on flag its spindle keys set. Written on the
// run thread, read by the panels on the GUI thread.
#include <array>
#include <atomic>

// The machine kinds whose position this is: the FANUC 0i Mate-TC and -TD lathes.
inline bool IsFanucLatheKind(int kind) { return kind == 4 || kind == 5; }

struct LathePosition {
    std::array<double, 3> current{}, previous{};
};

LathePosition GetLathePosition();
void SetLathePosition(const LathePosition& position);
// previous := current, current := `to`.
void MoveLatheTo(const std::array<double, 3>& to);

// The lathe panel's spindle keys: 1 the spindle turns.
extern std::atomic<int> g_LatheSpindleOn;
