#pragma once
// The controller windows as the machining document and its run loops see them. The SINUMERIK,
// FANUC and HNC windows register themselves while they exist: their position displays here by
// window, their run hub with the machining document they drive. A window that is not registered
// is skipped by every caller.
#include <string>

// The position displays of one controller window.
class IMachiningController {
public:
    virtual ~IMachiningController() = default;
    virtual void SetMachinePosition(double x, double y, double z) = 0;
    virtual void SetCurrentPosition(double x, double y, double z) = 0;
    // The programmed end position of the block.
    virtual void SetWorkPosition(double x, double y, double z) = 0;
    // The executing-block display: the point index, -1 for none.
    virtual void SetExecutingBlock(int point) = 0;
    virtual void SetProgramLine(int line) = 0;
    virtual void RefreshPage() = 0;
};

// What the run reports to the controller window that drives the machining document (the hub of a
// run's displays and keys); each window registers its own with the document.
class IRunHub {
public:
    virtual ~IRunHub() = default;
    virtual void SetModeText(const std::string& text, int kind) = 0;
    virtual void SetProgramLine(int line) = 0;
    virtual void ResetCursor() = 0;
    virtual void RefreshCoolantLamp() = 0;
    virtual void ResetSpindleKeys() = 0;
    // The spindle-stop key (M05) pressed from code.
    virtual void PressSpindleStop() = 0;
    // The spindle angle shown on the window, degrees.
    virtual double GetSpindleAngle() const = 0;
    virtual void SetSpindleAngle(double degrees) = 0;
    virtual void RunStopped() = 0;
    virtual int GetProgramControl() const = 0;
    // Whether the hardware limit of an axis (0 X, 1 Y, 2 Z) lets a move in that direction pass
    // its travel end: 1 where no limit switch guards that end, 0 where one does and is not hit.
    virtual int HardwareLimitOpen(int axis, int direction) const = 0;
    virtual void UpdateAxes() = 0;
    // The reference condition of an axis (enable flags and reference cam) that lets a reference
    // return count its steps; 1 where the controller has none.
    virtual int ReferenceCondition(int axis) const { (void)axis; return 1; }
    // An MDA G74 has brought the axis (0 X, 1 Y, 2 Z) to its reference point.
    virtual void AxisReferenced(int axis) { (void)axis; }
    // An MDA M03 (1), M04 (2) or M05 (0) for the panel's spindle keys, lamps and PLC signals.
    virtual void SpindleFromProgram(int state) { (void)state; }
    // A run stopped at a T number the magazine does not hold; the text says so.
    virtual void ToolMissing(const std::string& text) { (void)text; }
    // The panel's limit-switch state of a limit code 1..8; 0 when the controller has none.
    virtual int SetOuterLimitState(int code, int value) { (void)code, (void)value; return 0; }
    // A move of an axis (0 X, 1 Y, 2 Z) was refused at its travel end, side +1 the plus end, -1
    // the minus end: the controller shows its over-travel alarm on its screen. Side 0: the axis
    // has moved back inside its travel, so RESET may clear that alarm. GUI thread.
    virtual void OverTravel(int axis, int side) { (void)axis, (void)side; }
    // The rapid traverse rate of an axis (0 X, 1 Y, 2 Z), mm/min, from the controller's own data;
    // 0 where it keeps none (rapid moves then count at the programmed feed).
    virtual double RapidTraverseRate(int axis) const { (void)axis; return 0.0; }
};

// The windows behind the machine kinds: 1, 2 SINUMERIK; 3 SINUMERIK 802D; 4, 5 FANUC 0i lathe;
// 6, 7 FANUC 0i mill; 8 HNC-21T.
enum ControllerWindow : int {
    WINDOW_SINUMERIK = 0, WINDOW_FANUC_T = 1, WINDOW_FANUC_M = 2, WINDOW_HNC = 3, WINDOW_SINUMERIK_802D = 4,
    kControllerWindows
};

// The window that serves a machine kind; -1 for a kind no window serves.
int ControllerWindowOfKind(int machineKind);
IMachiningController* GetMachiningController(int window);
void SetMachiningController(int window, IMachiningController* controller);
// A run hub that has no part for any call: calls do nothing and queries answer 0, so the hardware
// limits guard the travel ends and none is hit. Hubs that need only some calls start from it.
class CIdleRunHub : public IRunHub {
public:
    void SetModeText(const std::string&, int) override {}
    void SetProgramLine(int) override {}
    void ResetCursor() override {}
    void RefreshCoolantLamp() override {}
    void ResetSpindleKeys() override {}
    void PressSpindleStop() override {}
    double GetSpindleAngle() const override { return 0.0; }
    void SetSpindleAngle(double) override {}
    void RunStopped() override {}
    int GetProgramControl() const override { return 0; }
    int HardwareLimitOpen(int, int) const override { return 0; }
    void UpdateAxes() override {}
};
