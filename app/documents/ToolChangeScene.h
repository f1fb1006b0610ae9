#pragma once
// Where the two tools of a change on the 24-pocket carousel are drawn at each step of the change
// arm (the document's changer phase, 1..33; 0 no change): the spindle's tool and the tool of the
// pocket at the change position move from the spindle and the tipped pocket into the arm's two
// grippers, turn with it and go back the other way round.

struct ToolChangeScene {
    // The arm's ends: the one at the arm's angle grips at the spindle, the other at the pocket.
    enum class Place { Spindle, Pocket, ArmFirstEnd, ArmSecondEnd };
    Place oldTool = Place::Spindle;  // the tool the spindle held when the change began
    Place newTool = Place::Pocket;   // the tool of the pocket at the change position
    // The tipping of the pocket at the change position: 0 upright .. 4 down.
    int pocketLowering = 0;

    static ToolChangeScene AtStep(int step);
    // The same for the 12-pocket magazine's swinging changer by its phase (0..4; 0 also no
    // change): ArmFirstEnd is its near gripper, which takes the new tool from the pocket, and
    // ArmSecondEnd the far one, which takes the old tool at the spindle and puts it into the
    // pocket the new one left. The magazine's pockets do not tip.
    static ToolChangeScene AtMagazinePhase(int phase);
};
