#pragma once
// Before an MDI block's path is densified: each of its points as the run will play it within the
// machine's travel, so that a typed move far beyond it is refused at once instead of being cut
// into a path of millions of points first.
#include "state/ToolPathPoint.h"

class CMachiningDocument;

// A FANUC unit's MDI point as its run tests it: the panel's mirror images on X and Z (and Y on
// the mills), the Z lock of the mills keeping the tool's Z. True when the point is within the
// travel, or when the run would not move to it (machine lock, and the control variant that tests
// no travel); false with the refusal reported as the run reports it.
bool FanucMdiPointWithinTravel(CMachiningDocument& doc, const ToolPathPoint& point, bool mill);

template <class Points>
bool FanucMdiPathWithinTravel(CMachiningDocument& doc, const Points& points, bool mill) {
    for (const ToolPathPoint& p : points)
        if (!FanucMdiPointWithinTravel(doc, p, mill)) return false;
    return true;
}
