#include "controllers/sinumerik802s/core/SinumerikCycleStart.h"

CycleStartStep DecideCycleStart(const CycleStartConditions& c) {
    if (!c.powerOn) return CycleStartStep::PowerOff;
    if (c.running) return CycleStartStep::Running;
    if (c.staticDisplay) return CycleStartStep::DisplayMode;
    if (c.probeMounted) return CycleStartStep::ProbeMounted;
    if (c.edgeFinderMounted) return CycleStartStep::EdgeFinder;
    if (!c.machineEnabled) return CycleStartStep::NotEnabled;
    if (c.mode != 1 && c.mode != 3) return CycleStartStep::WrongMode;
    if (c.mode == 3) return CycleStartStep::RunMda;
    static constexpr CycleStartStep kMissing[3] = {CycleStartStep::XNotReferenced, CycleStartStep::YNotReferenced,
                                                   CycleStartStep::ZNotReferenced};
    for (int axis = 0; axis < 3; ++axis)
        if (!c.referenced[std::size_t(axis)]) return kMissing[axis];
    // Auto has nothing to run once the selected program is gone.
    if (!c.hasProgram) return CycleStartStep::NoProgram;
    // With single block on the door is not looked at: the student steps through with it open.
    if (c.doorOpen && !c.singleBlock && c.doorCheck) return CycleStartStep::DoorOpen;
    return CycleStartStep::StartAuto;
}
