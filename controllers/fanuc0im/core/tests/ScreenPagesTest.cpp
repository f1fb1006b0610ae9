// The shown page of the milling unit: function keys, the alarm page, power-on and the boot monitor.
#include "controllers/fanuc0im/core/ScreenPages.h"

#include <gtest/gtest.h>

using namespace fanuc0im;

namespace {

// The result depends on the page being left: POS on its own page steps the form, POS from the
// offset page gives kPosLeave, and SYSTEM restarts on arrival but steps when pressed again.
// Pressing SYSTEM twice also makes it its own previous page.
TEST(ScreenPages, FunctionKeys) {
    CScreenPages pages;
    pages.PowerOn(false);
    EXPECT_EQ(pages.OnFunctionKey(kPagePos, true), CScreenPages::kPosNextForm);  // POS twice
    EXPECT_EQ(pages.OnFunctionKey(kPageOfs, true), CScreenPages::kSwitched);
    EXPECT_EQ(pages.OnFunctionKey(kPagePos, true), CScreenPages::kPosLeave);
    EXPECT_EQ(pages.OnFunctionKey(kPageSystem, true), CScreenPages::kSystemRestart);
    EXPECT_EQ(pages.OnFunctionKey(kPageSystem, true), CScreenPages::kSystemNext);
    EXPECT_EQ(pages.Previous(), kPageSystem);
    EXPECT_EQ(pages.OnFunctionKey(kPageGraph, false), CScreenPages::kNone);  // off
    EXPECT_EQ(pages.OnFunctionKey(3, true), CScreenPages::kNone);
    EXPECT_EQ(pages.Active(), kPageSystem);

    // While the boot monitor is up, function keys and alarms leave the page alone until
    // EndBootMonitor names the page to show.
    pages.PowerOn(true);
    EXPECT_EQ(pages.Active(), kPageMonitor);
    EXPECT_TRUE(pages.BootMonitor());
    EXPECT_EQ(pages.OnFunctionKey(kPagePos, true), CScreenPages::kNone);
    pages.ShowAlarmPage(true, true, true);
    EXPECT_EQ(pages.Active(), kPageMonitor);
    pages.EndBootMonitor(kPagePos);
    EXPECT_FALSE(pages.BootMonitor());
    EXPECT_EQ(pages.OnFunctionKey(kPagePos, true), CScreenPages::kPosNextForm);
}

TEST(ScreenPages, AlarmPageComesAndGoes) {
    CScreenPages pages;
    pages.PowerOn(false);
    pages.OnFunctionKey(kPageProg, true);
    // The arguments are show or hide, whether alarms exist, and whether the function is on.
    pages.ShowAlarmPage(true, true, true);
    EXPECT_EQ(pages.Active(), kPageMsg);
    // If this call stored the active page as the previous one, the way back would lead to the
    // message page itself.
    pages.ShowAlarmPage(true, true, true);  // shown again: the way back stays
    EXPECT_EQ(pages.Previous(), kPageProg);
    pages.ShowAlarmPage(false, true, true);  // alarms left: it stays
    EXPECT_EQ(pages.Active(), kPageMsg);
    pages.ShowAlarmPage(false, false, true);
    EXPECT_EQ(pages.Active(), kPageProg);
    pages.ShowAlarmPage(true, true, false);  // off: nothing
    EXPECT_EQ(pages.Active(), kPageProg);
    pages.ShowAlarmPage(true, true, true);
    // Power-on while the alarm page is up also resets the way back; otherwise PROG would remain as
    // the previous page.
    pages.PowerOn(false);
    EXPECT_EQ(pages.Active(), kPagePos);
    EXPECT_EQ(pages.Previous(), kPagePos);
}

}  // namespace
