#pragma once
// The machine's axes moved by the wiring lab (its axis-move message and the SINUMERIK panel's
// reference approach) rather than by a running program. Every limit-checked step is tested
// against the machine's travel and the lab's hardware limit switches; over-travel is beeped and
// reported, the controller windows show the new position.
//
// Threads: GUI thread only. A step writes the scene under the run's scene lock and nothing moves
// while the run thread plays a program or manual moves (the lab then sees every step refused).
//
// The lab owns one mover for the whole program; it moves the machining view's document while one
// is open and is the lab's machine-axes hook only then (without it every call does nothing).
#include "lab/view/LabMachineAxes.h"
#include "machining/run/ProgramRun.h"

#include <functional>
#include <string>

// What the mover reaches beyond the document (GUI thread).
class ILabMoverOutlet {
public:
    virtual ~ILabMoverOutlet() = default;
    virtual void Beep(int times) { (void)times; }
    // The over-travel text: an output error of level 0 and status-bar pane 2.
    virtual void ReportError(const std::string& text) { (void)text; }
    // The looped motion sound.
    virtual void SetMotionSound(bool on) { (void)on; }
    // The SINUMERIK panel's limit-switch state of a limit code (1/2 X, 4/5 Y, 7/8 Z); false without the panel.
    virtual bool SetOuterLimitState(int code, int value) { (void)code, (void)value; return false; }
    // The machining view shows the moved scene.
    virtual void Redraw() {}
};

class CLabAxisMover : public CLabMachineAxes {
public:
    using Vec3 = CMachiningDocument::Vec3;
    // The lab's mover: works on the machining set with SetMachining.
    explicit CLabAxisMover(ILabMoverOutlet& outlet);
    // A mover of this document and run only.
    CLabAxisMover(CMachiningDocument& document, CProgramRun& run, ILabMoverOutlet& outlet);
    ~CLabAxisMover() override;
    CLabAxisMover(const CLabAxisMover&) = delete;
    CLabAxisMover& operator=(const CLabAxisMover&) = delete;

    // The step s in mm: +1 stopped at the plus limit, -1 at the minus limit, 0 moved.
    int MoveX(double s) { return Move(0, s); }
    int MoveY(double s) { return Move(1, s); }
    int MoveZ(double s) { return Move(2, s); }
    // The outer-limit move of a SINUMERIK lab (codes 1/2 X minus/plus, 4/5 Y, 7/8 Z): +1 or -1
    // at the limit of the code, 0 moved or not applicable.
    int MoveWithinOuterLimit(double s, int code);
    // The position to the controller window of the machine kind (the target adds d to the work position).
    void PushPositions() { PushPositionsWithTarget({}); }
    void PushPositionsWithTarget(const Vec3& d);
    // The reference approach of the SINUMERIK panel, played on the run thread; `done` gets 1 at
    // the reference point (0 cut short). 0 when refused (a program run is active).
    int ReturnXToReference(std::function<void(int)> done = {}) { return ReturnToReference(0, std::move(done)); }
    int ReturnYToReference(std::function<void(int)> done = {}) { return ReturnToReference(1, std::move(done)); }
    int ReturnZToReference(std::function<void(int)> done = {}) { return ReturnToReference(2, std::move(done)); }

    // CLabMachineAxes: the lab's axis jog.
    std::array<double, 3> GetPosition() const override;
    void SetPosition(const std::array<double, 3>& position) override;
    std::array<double, 3> GetPreviousPosition() const override;
    void SetPreviousPosition(const std::array<double, 3>& position) override;
    void AddAxisOffset(int axis, double value) override;
    std::array<double, 3> GetMachineOrigin() const override;
    int CheckTravel(int axis, double step) override { return Move(axis, step); }
    void SetMotionSound(bool on) override;

    // The mover the lab reaches, or null.
    static CLabAxisMover* Get();
    // The machining view's document and run the lab's mover works on (null: none); `redraw`
    // shows the moved scene.
    static void SetMachining(CMachiningDocument* document, CProgramRun* run, std::function<void()> redraw = {});
    static CMachiningDocument* MachiningDocument();
    // Whether there is a document to move.
    bool HasMachine() const { return Doc() != nullptr; }

private:
    CMachiningDocument* Doc() const;
    CProgramRun* Run() const;
    void Redraw();
    // Installs the lab's mover as the machine-axes hook while it has a machine.
    static void UpdateInstall();
    int Move(int axis, double s);
    int ReturnToReference(int axis, std::function<void(int)> done);
    // Manual moves or a program run own the scene.
    bool RunOwnsMachine();
    void SetTableFromMachine();
    // The axis to machine coordinate q, the previous position kept.
    void StepTo(int axis, double q);

    CMachiningDocument* m_doc = nullptr;
    CProgramRun* m_run = nullptr;
    ILabMoverOutlet& m_outlet;
    bool m_soundOn = false;
};
