#include "app/documents/ToolChangeScene.h"

#include <gtest/gtest.h>

namespace {

using Place = ToolChangeScene::Place;

TEST(ToolChangeScene, TheTwoToolsGoFromSpindleAndPocketThroughTheArmToTheOtherPlace) {
    struct Case {
        int step;
        Place oldTool, newTool;
        int lowering;
    };
    const Case cases[] = {
        {0, Place::Spindle, Place::Pocket, 0},          // no change
        {1, Place::Spindle, Place::Pocket, 0},          // the pocket starts to tip
        {5, Place::Spindle, Place::Pocket, 4},          // tipped down, the arm swings to grip
        {6, Place::ArmFirstEnd, Place::ArmSecondEnd, 4},  // gripped and pulled out
        {21, Place::ArmFirstEnd, Place::ArmSecondEnd, 4}, // turned half a turn
        {25, Place::ArmFirstEnd, Place::ArmSecondEnd, 4}, // pushed in
        {26, Place::Pocket, Place::Spindle, 4},         // the arm lets go
        {30, Place::Pocket, Place::Spindle, 3},         // the pocket tips back
        {33, Place::Pocket, Place::Spindle, 0},
    };
    for (const Case& c : cases) {
        const ToolChangeScene scene = ToolChangeScene::AtStep(c.step);
        EXPECT_EQ(scene.oldTool, c.oldTool) << "step " << c.step;
        EXPECT_EQ(scene.newTool, c.newTool) << "step " << c.step;
        EXPECT_EQ(scene.pocketLowering, c.lowering) << "step " << c.step;
    }
}

TEST(ToolChangeScene, TheMagazinesChangerCarriesTheNewToolInAndTheOldOneBackToTheSamePocket) {
    struct Case {
        int phase;
        Place oldTool, newTool;
    };
    const Case cases[] = {
        {0, Place::Spindle, Place::Pocket},            // no change, or the changer on its way out
        {1, Place::Spindle, Place::ArmFirstEnd},       // the new tool taken out and carried over
        {2, Place::ArmSecondEnd, Place::ArmFirstEnd},  // the spindle up, the changer turns
        {3, Place::ArmSecondEnd, Place::Spindle},      // the spindle down on the new tool
        {4, Place::Pocket, Place::Spindle},            // the old tool left in the pocket
    };
    for (const Case& c : cases) {
        const ToolChangeScene scene = ToolChangeScene::AtMagazinePhase(c.phase);
        EXPECT_EQ(scene.oldTool, c.oldTool) << "phase " << c.phase;
        EXPECT_EQ(scene.newTool, c.newTool) << "phase " << c.phase;
        EXPECT_EQ(scene.pocketLowering, 0) << "phase " << c.phase;
    }
}

}  // namespace
