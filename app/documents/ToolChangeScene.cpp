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
