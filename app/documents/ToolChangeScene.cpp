#include "app/documents/ToolChangeScene.h"

ToolChangeScene ToolChangeScene::AtStep(int s) {
    using P = Place;
    ToolChangeScene scene;
    if (s <= 0) return scene;
    if (s <= 5) {
        scene.pocketLowering = s - 1;
    } else if (s <= 25) {
        // Gripped, pulled out, turned half a turn and pushed in again.
        scene.oldTool = P::ArmFirstEnd, scene.newTool = P::ArmSecondEnd;
        scene.pocketLowering = 4;
    } else {
        scene.oldTool = P::Pocket, scene.newTool = P::Spindle;
        scene.pocketLowering = s <= 29 ? 4 : 33 - s;
    }
    return scene;
}

ToolChangeScene ToolChangeScene::AtMagazinePhase(int phase) {
    using P = Place;
    ToolChangeScene scene;
    // 1 carries the new tool to the spindle, 2 lifts the spindle off the old one and turns the
    // new one under it, 3 swings the old one back to the pocket, 4 lets it go there.
    if (phase >= 1) scene.newTool = phase >= 3 ? P::Spindle : P::ArmFirstEnd;
    if (phase >= 2) scene.oldTool = phase >= 4 ? P::Pocket : P::ArmSecondEnd;
    return scene;
}
