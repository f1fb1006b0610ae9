// The section dialog: a click of the view measures, a typed point is located as the section, and
// a point outside the blank keeps the last reading.
#include "app/documents/gui/ViewSectionDlg.h"

#include "common/AppGlobals.h"
#include "models3d/workpiece/MillingWorkpiece.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <vector>

TEST(ViewSectionDlg, ClicksAndTypedPointsMeasureTheBlank) {
    SetCurrentMachineKind(MACHINE_802S);
    CMillingWorkpiece wp;
    wp.SetDisplayStep(2);
    const size_t node = size_t(wp.NodeIndex(60, 100));  // plan (30, 50)
    wp.m_heights[node] = 25;
    wp.m_roughness[node] = 3;
    int redraws = 0, moves = 0;
    // The chosen system: plan coordinates less (10, 20).
    double originX = 10;
    auto to = [&originX](int, double x, double y, double& ox, double& oy) { ox = x - originX, oy = y - 20; };
    auto from = [](int, double x, double y, double& ox, double& oy) { ox = x + 10, oy = y + 20; };
    CViewSectionDlg dialog;
    dialog.Bind(&wp, to, from, [&](bool moved) { ++redraws, moves += moved; });
    EXPECT_EQ(dialog.Systems()->count(), 7);
    EXPECT_EQ(dialog.Systems()->itemText(6), "G57");

    // A click in the view's centred frame: plan = click + (100/2 - 40/2 - 10).
    dialog.SetPointFromView(30 - 20, 50 - 20);
    dialog.RefreshTexts();
    EXPECT_EQ(dialog.EditX()->text(), "20.000");
    EXPECT_EQ(dialog.EditY()->text(), "30.000");
    EXPECT_EQ(dialog.HeightText()->text(), "25.000");
    EXPECT_EQ(dialog.LevelText()->text(), "3");
    EXPECT_EQ(dialog.RoughnessText()->text(), "Ra20.00");

    // The system moves under the point (a work offset set): the coordinates follow; while it
    // stays, what is being typed stays too.
    originX = 15;
    dialog.FollowSystem();
    EXPECT_EQ(dialog.EditX()->text(), "15.000");
    EXPECT_EQ(dialog.EditY()->text(), "30.000");
    dialog.EditX()->setText("4");
    dialog.FollowSystem();
    EXPECT_EQ(dialog.EditX()->text(), "4");
    originX = 10;
    dialog.FollowSystem();

    // Typed in the chosen system: (40, 60) is plan (50, 80), an uncut node.
    dialog.EditX()->setText("40");
    dialog.EditY()->setText("60");
    dialog.OnLocate();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(wp.m_sectionX, 50);
    EXPECT_EQ(wp.m_sectionY, 80);
    EXPECT_EQ(dialog.HeightText()->text(), "40.000");
    EXPECT_EQ(dialog.LevelText()->text(), "5");

    // Outside the blank: the section stays and so does the reading.
    dialog.EditX()->setText("200");
    dialog.EditY()->setText("10");
    dialog.OnLocate();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(wp.m_sectionX, 50);
    EXPECT_EQ(dialog.m_pointX, 210);
    EXPECT_EQ(dialog.HeightText()->text(), "40.000");
    EXPECT_EQ(dialog.LevelText()->text(), "5");

    // A point that is no finite number still leaves what is typed next alone.
    for (const char* odd : {"inf", "nan"}) {
        dialog.EditX()->setText(odd);
        dialog.OnLocate();
        dialog.FollowSystem();
        dialog.EditX()->setText("7");
        dialog.FollowSystem();
        EXPECT_EQ(dialog.EditX()->text(), "7") << odd;
    }
    SetCurrentMachineKind(MACHINE_NONE);
}

// The list follows the controller chosen after the dialog was made: a FANUC kind has G58 and
// G59, a SINUMERIK kind then has not, and a choice it lacks goes back to entry 0.
TEST(ViewSectionDlg, TheSystemsFollowTheMachineKind) {
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    std::vector<int> modes;
    auto to = [&modes](int mode, double x, double y, double& ox, double& oy) { modes.push_back(mode), ox = x, oy = y; };
    CViewSectionDlg dialog;
    dialog.Bind(nullptr, to, to, [](bool) {});
    ASSERT_EQ(dialog.Systems()->count(), 9);
    dialog.OnSystemChanged(8);
    dialog.FollowSystem();
    EXPECT_EQ(modes.back(), 8);

    SetCurrentMachineKind(MACHINE_802S);
    dialog.FollowSystem();
    EXPECT_EQ(dialog.Systems()->count(), 7);
    EXPECT_EQ(dialog.Systems()->itemText(6), "G57");
    EXPECT_EQ(dialog.Systems()->currentIndex(), 0);
    EXPECT_EQ(modes.back(), 0);

    // A choice both lists have stays.
    dialog.OnSystemChanged(3);
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    dialog.FollowSystem();
    EXPECT_EQ(dialog.Systems()->count(), 9);
    EXPECT_EQ(dialog.Systems()->currentIndex(), 3);
    EXPECT_EQ(modes.back(), 3);
    SetCurrentMachineKind(MACHINE_NONE);
}
