/*
 * Carries out an axis jog as one to ten equal steps, with every effect on the machine and the lab
 * going through the port. Run decodes the message into a Move, lets MillingStep or LatheStep check
 * the limits for the machine kind, and then has StepTail refresh the display. A step function that
 * returns false has done its own closing work, so Run leaves at once. A jog that gets through all
 * its steps ends in EndOfMove.
 */
#include "lab/view/LabAxisMove.h"

#include <cmath>

namespace {

// An axis has a block of three codes, the last two for its directions: 1 and 2 for axis 0, 4 and 5
// for axis 1, 7 and 8 for axis 2.
constexpr int MinusCode(int axis) { return 3 * axis + 1; }
constexpr int PlusCode(int axis) { return 3 * axis + 2; }

bool IsSiemens(int kind) { return kind == 1 || kind == 2; }

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

struct Move {
    ILabAxisMovePort& port;
    int axis;
    double d;
    double h;
    int n;
    // The part of the jog still to go: Run starts it at d and the step functions take h off, so 30
    // mm in 10 steps leaves 27 after the first.
    std::array<double, 3> v{};
    std::array<double, 3> remembered{};

    bool plus() const { return d > 0.0; }
    int directionCode() const { return plus() ? PlusCode(axis) : MinusCode(axis); }

    void Stop() {
        port.PushPositions();
        port.SetMotionSound(false);
    }
    void FinishAfterLimit() {
        port.FinishAfterLimit();
        port.SetMotionSound(false);
    }
    // The axis stands exactly on the switch or limit w away.
    void PlaceOnto(double w) {
        std::array<double, 3> previous = port.GetPreviousPosition();
        std::array<double, 3> position = port.GetPosition();
        // Takes the value from before the shift, so the two positions differ by exactly w on this
        // axis.
        previous[axis] = position[axis];
        port.SetPreviousPosition(previous);
        position[axis] += w;
        port.SetPosition(position);
        port.AddAxisOffset(axis, w);
        port.PushPositions();
        port.UpdatePanelAxes();
        port.ClearPanelAxisValue(axis);
    }
    void StepTail(int step) {
        // LatheStep overwrites the previous position at each step of axes 0 and 2; keeping the
        // first one lets EndOfMove put back the start of the whole jog.
        if (step == 0) remembered = port.GetPreviousPosition();
        if (Distance(port.GetPosition(), port.GetPreviousPosition()) >= 0.0001) port.SetMotionSound(true);
        port.PushPositionsWithOffset(v);
        port.UpdatePanelAxes();
    }
    void EndOfMove(bool siemens) {
        port.SetPreviousPosition(remembered);
        port.PushPositions();
        port.SetMotionSound(false);
        if (siemens) port.UpdatePanelAxes();
    }

    // SINUMERIK and FANUC M kinds; false when the move ended.
    bool MillingStep(bool siemens) {
        if ((plus() && port.GetAxisObject(PlusCode(axis))) || (!plus() && port.GetAxisObject(MinusCode(axis)))) {
            Stop();
            return false;
        }
        if (siemens && (!port.HasSiemensPanel() || port.IsDirectionBlocked(directionCode()))) {
            Stop();
            return false;
        }
        const int code = directionCode();
        // Positive when the reported side matches the direction of the jog: d = -30 gives 30 with
        // -1, but -30 with 1.
        if (d * port.CheckTravel(axis, h) > 0.0) {
            if (port.UpdateLimitSwitches(code)) {
                port.ReevaluateLab();
                if (port.IsLimitReached(code)) {
                    PlaceOnto(port.DistanceToLimitSwitch(code));
                    FinishAfterLimit();
                    return false;
                }
            }
            if (siemens && port.CheckSoftLimit(axis, h, code) != 0) {
                PlaceOnto(port.DistanceToSoftLimit(code));
                FinishAfterLimit();
                return false;
            }
        } else if (port.GetAxisObject(code)) {
            if (port.UpdateLimitSwitches(code)) port.ReevaluateLab();
        }
        v[axis] -= h;
        return true;
    }

    // HNC-21T; false when the move ended.
    bool LatheStep() {
        if (axis == 1) {
            const int travel = port.CheckTravel(1, h);
            if (travel != 0) {
                port.SetAxisValue(travel < 0 ? 4 : 5, 1);
                port.SetAxisValue(3, 0);
                port.PushPositions();
                port.SetMotionSound(false);
                port.UpdateLimitSwitches(-1);
                return false;
            }
            v[1] -= h;
            port.UpdateLimitSwitches(-1);
            return true;
        }
        std::array<double, 3> position = port.GetPosition();
        // The target is tested before the position is written, so a refused step leaves the axis
        // where it was.
        const int travel = port.CheckLatheTravel(axis, position[axis] + d / n);
        if (travel != 0) {
            port.PushPositions();
            if (port.HasHncWindow()) {
                port.SetReferenced(axis, 0);
                // 1 and 7 are the minus codes of axes 0 and 2, and one more is the plus code: axis
                // 2 with a travel of 1 reports 8.
                const int minus = axis == 0 ? 1 : 7;
                port.SetAxisLimitState(axis, travel < 1 ? minus : minus + 1);
            }
            port.UpdateLimitSwitches(-1);
            return false;
        }
        v[axis] -= h;
        port.SetPreviousPosition(position);
        position[axis] += h;
        port.SetPosition(position);
        port.UpdateLimitSwitches(-1);
        return true;
    }
};

}  // namespace

int CLabAxisMove::StepCount(double distance) {
    // The fraction is cut off: 12.5 mm gives 4 steps. Above 30 mm the count stays at 10 and the
    // steps grow, so 100 mm moves 10 mm at a time.
    const int n = static_cast<int>(std::fabs(distance) / 3.0);
    return n < 1 ? 1 : n > 10 ? 10 : n;
}

void CLabAxisMove::Run(ILabAxisMovePort& port, long axisParam, long distanceParam) {
    if (port.IsInhibited()) return;
    const int axis = static_cast<int>(axisParam > 9 ? axisParam - 10 : axisParam);
    // Also protects the three-element arrays indexed by axis below.
    if (axis < 0 || axis > 2) return;
    // -12500 becomes -12.5 mm, which runs as 4 steps of -3.125.
    const double d = static_cast<double>(distanceParam) * 0.001;
    const int n = StepCount(d);
    Move move{port, axis, d, d / n, n};
    move.v[axis] = d;
    const int kind = port.MachineKind();
    const bool siemens = IsSiemens(kind);
    const bool milling = siemens || kind == 3 || kind == 6 || kind == 7;
    for (int step = 0; step < n; ++step) {
        if (milling && !move.MillingStep(siemens)) return;
        if (kind == 8 && !move.LatheStep()) return;
        move.StepTail(step);
    }
    move.EndOfMove(siemens);
}
