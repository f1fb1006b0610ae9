#pragma once
// An axis jog from a controller panel (window message 1038 of the lab view) in small steps: at
// every step the machine's hard travel, the lab's wired limit switches and the controller's
// software limits may stop it, and the controller windows keep showing where the axis is.
#include <array>

// What a move reads and changes; the lab view gives the lab, the controllers and the machining
// document behind it.
class ILabAxisMovePort {
public:
    virtual ~ILabAxisMovePort() = default;
    virtual bool IsInhibited() const = 0;
    virtual int MachineKind() const = 0;
    // The controller state's limit table: non-zero while the direction code's terminal is actuated.
    virtual int GetAxisObject(int code) const = 0;
    virtual void SetAxisValue(int index, int value) = 0;
    // The SINUMERIK panel and its per-direction block flags.
    virtual bool HasSiemensPanel() const = 0;
    virtual bool IsDirectionBlocked(int code) const = 0;
    // The machine's hard travel for a step of the axis: ±1 when it would be exceeded, else 0.
    virtual int CheckTravel(int axis, double step) = 0;
    // The controller's software limit for a step: ±1 when reached, else 0 and the axis moved by
    // the step.
    virtual int CheckSoftLimit(int axis, double step, int code) = 0;
    // The lathe's travel for the axis at a position (HNC-21T): 0 inside.
    virtual int CheckLatheTravel(int axis, double position) = 0;
    // The lab's limit switches take the controller's axis values (-1 all); true on a change.
    virtual bool UpdateLimitSwitches(int code) = 0;
    // The lab evaluated again after a switch changed, redrawn, its limit terminals registered.
    virtual void ReevaluateLab() = 0;
    virtual bool IsLimitReached(int code) = 0;
    virtual double DistanceToLimitSwitch(int code) = 0;
    virtual double DistanceToSoftLimit(int code) = 0;
    // The machining document's position, its previous position and its axis offsets.
    virtual std::array<double, 3> GetPosition() const = 0;
    virtual void SetPosition(const std::array<double, 3>& position) = 0;
    virtual std::array<double, 3> GetPreviousPosition() const = 0;
    virtual void SetPreviousPosition(const std::array<double, 3>& position) = 0;
    virtual void AddAxisOffset(int axis, double value) = 0;
    // The document position to the controller windows of the machine kind (with a vector added
    // to the work position).
    virtual void PushPositions() = 0;
    virtual void PushPositionsWithOffset(const std::array<double, 3>& offset) = 0;
    virtual void UpdatePanelAxes() = 0;
    virtual void ClearPanelAxisValue(int axis) = 0;
    virtual void SetMotionSound(bool on) = 0;
    // The HNC-21T screen.
    virtual bool HasHncWindow() const = 0;
    virtual void SetReferenced(int axis, int referenced) = 0;
    virtual void SetAxisLimitState(int axis, int code) = 0;
    // After a limit: the servo and spindle motors and the running flag follow, the lab redrawn.
    virtual void FinishAfterLimit() = 0;
};

class CLabAxisMove {
public:
    // The steps of a distance in millimetres: |d| / 3, at least 1 and at most 10.
    static int StepCount(double distance);
    // Message 1038: the axis (10-12 mean 0-2) and the signed distance in thousandths of a
    // millimetre.
    static void Run(ILabAxisMovePort& port, long axisParam, long distanceParam);
};
