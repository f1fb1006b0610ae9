/*
 * Turns a snapshot of the panel's state into one answer and leaves carrying it out to the caller.
 * JogKeyMove gives the direction and axis that Decide802DJog takes, both coding plus as 0 and
 * minus as 1.
 */
#include "controllers/sinumerik802d/core/Panel802DDecisions.h"

#include <cmath>

Cycle802DStep Decide802DCycleStart(const Cycle802DConditions& c) {
    if (c.running) return Cycle802DStep::Running;
    if (c.staticDisplay) return Cycle802DStep::DisplayMode;
    if (c.probeMounted) return Cycle802DStep::ProbeMounted;
    if (c.edgeFinderMounted) return Cycle802DStep::EdgeFinder;
    // AUTO needs all three axes referenced and reports the first that is not; MDA skips this
    // check, and JOG (0) ends as WrongMode.
    if (c.mode == 1) {
        if (!c.referenced[0]) return Cycle802DStep::XNotReferenced;
        if (!c.referenced[1]) return Cycle802DStep::YNotReferenced;
        if (!c.referenced[2]) return Cycle802DStep::ZNotReferenced;
    } else if (c.mode != 3) {
        return Cycle802DStep::WrongMode;
    }
    // MDA leaves here, so the lock, door and program checks below apply to AUTO alone.
    if (c.mode == 3) return Cycle802DStep::RunMda;
    if (c.machineLocked) return Cycle802DStep::MachineLocked;
    // Single block or the door check switched off starts with the door open.
    if (!c.doorOverride && !c.singleBlock && c.doorOpen) return Cycle802DStep::DoorOpen;
    // Without one the run would compile nothing and start nothing, without a word.
    return c.noProgram ? Cycle802DStep::NoProgram : Cycle802DStep::StartAuto;
}

Jog802DAction Decide802DJog(int direction, int axis, int mode, int subMode, bool rapid, double jogDistance,
                            double increment, int random, bool blocked) {
    Jog802DAction action;
    if (blocked) return action;
    if (mode != 0) {
        action.kind = Jog802DAction::WrongMode;
        return action;
    }
    if (direction != 0 && direction != 1) return action;
    // A random of 0 gives 1.0 times jogDistance, 32767 gives 2.0; the cast avoids integer
    // division.
    const double step = (double(random) / 32767.0 + 1.0) * jogDistance;
    const double sign = direction == 1 ? -1.0 : 1.0;
    if (direction == 0 && subMode == 2) {
        if (axis < 0 || axis > 2) return action;
        action.kind = Jog802DAction::Reference;
        action.axis = axis;
        return action;
    }
    // In Ref the minus keys move as in Jog.
    const double value = subMode == 1 ? increment * 1000.0 * sign : step * (rapid ? 10000.0 : 1000.0) * sign;
    action.kind = Jog802DAction::Move;
    action.axis = axis;
    // Truncation goes toward zero, so both directions round alike: 12.7 becomes 12 and -12.7
    // becomes -12.
    action.distance = int(std::trunc(value));
    return action;
}

bool JogKeyMove(int key, int selectedAxis, int& direction, int& axis) {
    if (key < 0 || key > 7) return false;
    if (key < 6) {
        // Even keys are minus: key 3 gives direction 0, axis 1, which is Y+.
        direction = key % 2 == 0 ? 1 : 0;
        axis = key / 2;
        return true;
    }
    // On false, direction and axis keep the caller's values.
    if (selectedAxis < 0 || selectedAxis > 2) return false;
    direction = key == 6 ? 0 : 1;
    axis = selectedAxis;
    return true;
}
