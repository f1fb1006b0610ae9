#pragma once
// The machining document's axes as the lab reaches them: the position the controller windows
// show after "调试" and the axis jogs move. The shell installs its implementation; without one
// the lab pushes no positions and moves no axes.
#include <array>
#include <functional>
#include <memory>

class CLabMachineAxes {
public:
    virtual ~CLabMachineAxes() = default;
    virtual std::array<double, 3> GetPosition() const = 0;
    virtual void SetPosition(const std::array<double, 3>& position) = 0;
    virtual std::array<double, 3> GetPreviousPosition() const = 0;
    virtual void SetPreviousPosition(const std::array<double, 3>& position) = 0;
    virtual void AddAxisOffset(int axis, double value) = 0;
    // The machine coordinates the work position is counted from.
    virtual std::array<double, 3> GetMachineOrigin() const = 0;
    // The machine's hard travel for a step of the axis: ±1 when it would be exceeded.
    virtual int CheckTravel(int axis, double step) { return 0; }
    // The lathe's travel at a position of X (0) or Z (2): ±1 outside.
    virtual int CheckLatheTravel(int axis, double position) { return 0; }
    virtual void SetMotionSound(bool on) {}

    // Null when none is installed.
    static CLabMachineAxes* Get();
    // Not owned; nullptr removes it.
    static void Install(CLabMachineAxes* axes);

    // The lab's own mover of the axes: the first lab view made creates it with the shell's
    // factory, the last lab view gone deletes it. It installs itself while it has axes to move.
    using Factory = std::function<std::unique_ptr<CLabMachineAxes>()>;
    static void SetFactory(Factory factory);
    static void LabViewCreated();
    static void LabViewDestroyed();
    // The object the lab views own, or null.
    static CLabMachineAxes* Owned();
};
