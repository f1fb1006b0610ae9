// The HNC-21T main menu against a recording window: the two label rows, the hand-over to the
// other menus, the relative-value submenu with its inputs, the display-switch submenus and the
// pages it shows.
#include "controllers/hnc21t/menus/HNC21MngMain.h"

#include "controllers/hnc21t/menus/tests/RecordingScreen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

namespace {

// One row of the table: the keys to press, and the check that reads the window and the menu once
// the last key is in.
struct MainCase {
    const char* keys;
    std::function<void(const RecordingScreen&, const CHNC21MngMain&)> check;
};

}  // namespace

// A row relies on nothing that another row pressed, since screen and menu are built anew inside
// the loop; rows can be added or reordered freely.
TEST(HNC21MngMain, KeySequences) {
    const MainCase cases[] = {
        {"F10 F10",
         [](const RecordingScreen& s, const CHNC21MngMain& m) {
             // F10 toggles between the two label rows, so pressing it twice is back at the basic
             // row with Extended() 0. Labels are indexed from zero: labels[0] belongs to F1 and
             // labels[9] to F10.
             EXPECT_EQ(s.labels[0], Cp("自动\n加工\nF1"));
             EXPECT_EQ(s.labels[9], Cp("扩展\n功能\nF10"));
             EXPECT_EQ(s.title, Cp("主菜单:"));
             EXPECT_EQ(m.Extended(), 0);
         }},
        {"F10",
         [](const RecordingScreen& s, const CHNC21MngMain&) {
             EXPECT_EQ(s.labels[0], "PLC\n\nF1");
             EXPECT_EQ(s.labels[1], "");
             EXPECT_EQ(s.labels[9], Cp("基本\n功能\nF10"));
             EXPECT_EQ(s.title, Cp("扩展菜单:"));
         }},
        // Enter on the third row acts as F3.
        {"F5 Down Down Enter",
         [](const RecordingScreen& s, const CHNC21MngMain& m) {
             // The highlight starts on row 0, so two Downs reach row 2, which is F3. Choosing it
             // closes the submenu and opens an empty input line.
             EXPECT_EQ(s.title, Cp("输入X坐标值:"));
             EXPECT_TRUE(s.inputShown);
             EXPECT_EQ(s.inputEnabled, 1);
             EXPECT_EQ(s.input.Text(), "");
             EXPECT_FALSE(s.submenuShown);
             EXPECT_EQ(m.State(), CHNC21MngMain::kRelativeX);
         }},
        {"F9 Up",
         [](const RecordingScreen& s, const CHNC21MngMain&) {
             // submenuKey counts from zero as well, so F9 is 8. Up from row 0 wraps to the last of
             // the three rows, index 2; the next case wraps back to 0 with Down.
             EXPECT_EQ(s.submenuKey, 8);
             EXPECT_EQ(s.highlight, 2);
         }},
        {"F9 Up Down", [](const RecordingScreen& s, const CHNC21MngMain&) { EXPECT_EQ(s.highlight, 0); }},
        {"F5 F4 '12 Esc",
         [](const RecordingScreen& s, const CHNC21MngMain& m) {
             // Esc drops the typed 12: no relative value reaches the window and the menu is idle
             // again.
             EXPECT_FALSE(s.inputShown);
             EXPECT_TRUE(s.relativeValues.empty());
             EXPECT_EQ(m.State(), 0);
         }},
        // "ZX平面图形" only closes the box.
        {"F9 F1 F3",
         [](const RecordingScreen& s, const CHNC21MngMain& m) {
             EXPECT_FALSE(s.submenuShown);
             EXPECT_EQ(s.monitorMode, -1);
             EXPECT_EQ(m.State(), 0);
         }},
        {"F9 F1 F4", [](const RecordingScreen& s, const CHNC21MngMain&) { EXPECT_EQ(s.monitorMode, 3); }},
        {"F9 Down Enter Down Down Down Enter",
         [](const RecordingScreen& s, const CHNC21MngMain& m) {
             // One Down and Enter open the second row's submenu, whose highlight starts again at
             // row 0. Three Downs then give row 3, and that index is the display value passed on.
             EXPECT_EQ(s.displayValue, 3);
             EXPECT_EQ(m.State(), 0);
         }},
        {"F9 F3 F2", [](const RecordingScreen& s, const CHNC21MngMain&) { EXPECT_EQ(s.coordSystem, 1); }},
        // A key past the submenu's rows does nothing.
        {"F9 F4",
         [](const RecordingScreen& s, const CHNC21MngMain& m) {
             EXPECT_TRUE(s.submenuShown);
             EXPECT_EQ(m.State(), CHNC21MngMain::kSwitch);
         }},
        {"F10 F1",
         [](const RecordingScreen& s, const CHNC21MngMain&) {
             EXPECT_EQ(s.active, hnc21t::kPlcMenu);
             EXPECT_EQ(s.title, "PLC:");
         }},
        {"F10 F2",
         [](const RecordingScreen& s, const CHNC21MngMain& m) {
             // This key hands over to no other menu: active stays 0 and the extended title
             // remains.
             EXPECT_EQ(s.active, 0);
             EXPECT_EQ(s.title, Cp("扩展菜单:"));
             EXPECT_EQ(m.State(), 0);
         }},
        {"F10 F3",
         [](const RecordingScreen& s, const CHNC21MngMain&) {
             EXPECT_EQ(s.active, hnc21t::kParamMenu);
             EXPECT_EQ(s.title, Cp("参数："));
         }},
        {"F10 F4", [](const RecordingScreen& s, const CHNC21MngMain&) { EXPECT_EQ(s.title, Cp("版本信息:")); }},
        {"F1",
         [](const RecordingScreen& s, const CHNC21MngMain&) {
             EXPECT_EQ(s.active, hnc21t::kAutoMenu);
             EXPECT_EQ(s.title, Cp("自动加工"));
         }},
        {"F4",
         [](const RecordingScreen& s, const CHNC21MngMain&) {
             EXPECT_EQ(s.active, hnc21t::kMdiMenu);
             EXPECT_EQ(s.title, Cp("刀具补偿:"));
         }},
        {"F2", [](const RecordingScreen& s, const CHNC21MngMain&) { EXPECT_EQ(s.active, hnc21t::kEditMenu); }},
        {"F5 F2",
         [](const RecordingScreen& s, const CHNC21MngMain&) {
             // The zeroed axis is 2, the same index that goes with a value typed through F4 below,
             // and not the row index of F2.
             EXPECT_EQ(s.zeroed, std::vector<int>{2});
             EXPECT_EQ(s.displayValue, 1);
             EXPECT_EQ(s.coordSystem, 2);
         }},
        {"F5 F3 '7 Bs '25.5 Left Del Enter",
         [](const RecordingScreen& s, const CHNC21MngMain& m) {
             // Traced: 7 is typed and erased, 25.5 is typed, Left puts the cursor before the last
             // 5 and Del removes it. The remaining "25." reads as 25.0 and is stored with axis
             // index 0. The size is asserted because the next line reads element 0.
             ASSERT_EQ(s.relativeValues.size(), 1u);
             EXPECT_EQ(s.relativeValues[0], (std::pair<double, int>{25.0, 0}));
             EXPECT_EQ(s.coordSystem, 2);
             EXPECT_FALSE(s.inputShown);
             EXPECT_EQ(m.State(), 0);
         }},
        {"F5 F4 'abc Enter",
         [](const RecordingScreen& s, const CHNC21MngMain&) {
             // Letters are not refused: they read as 0 and the value is still handed over, here
             // for axis 2.
             EXPECT_EQ(s.relativeValues, (std::vector<std::pair<double, int>>{{0.0, 2}}));
         }},
        // F10 while a value is typed switches the row and leaves the input line.
        {"F5 F3 '4 F10",
         [](const RecordingScreen& s, const CHNC21MngMain& m) {
             EXPECT_EQ(m.State(), 0);
             EXPECT_EQ(m.Extended(), 1);
             EXPECT_TRUE(s.inputShown);
             EXPECT_EQ(s.input.Text(), "4");
         }},
    };
    for (const MainCase& c : cases) {
        RecordingScreen s;
        CHNC21MngMain m(s);
        Press(m, c.keys);
        // Names the key sequence in the failures reported by the check, which could not be told
        // apart otherwise.
        SCOPED_TRACE(c.keys);
        c.check(s, m);
    }
}

// A text that makes no finite number reads 0 as letters do; an infinite or not-a-number relative
// origin left every later position read-out and run without a number.
TEST(HNC21MngMain, ATypedValueThatIsNoFiniteNumberReadsZero) {
    // -1e309 lies beyond the range of a double and would overflow to minus infinity, while 1e308
    // still fits and must arrive unchanged.
    const std::pair<const char*, double> cases[] = {{"inf", 0.0}, {"-nan", 0.0}, {"-1e309", 0.0}, {"1e308", 1e308}};
    for (const auto& [text, value] : cases) {
        RecordingScreen s;
        CHNC21MngMain m(s);
        Press(m, std::string("F5 F4 '") + text + " Enter");
        EXPECT_EQ(s.relativeValues, (std::vector<std::pair<double, int>>{{value, 2}})) << text;
    }
}

// The relative value reads the same with a decimal comma locale in force.
TEST(HNC21MngMain, TheTypedValueIgnoresTheLocale) {
    // The name is copied into a string because a later setlocale call may overwrite the buffer it
    // points to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null when the locale is not installed; the test is then skipped, as it
    // could prove nothing.
    if (!std::setlocale(LC_NUMERIC, "de_DE.utf8")) GTEST_SKIP() << "no de_DE locale";
    RecordingScreen s;
    CHNC21MngMain m(s);
    // A conversion that follows the locale would expect a comma, stop at the point and give -12.
    Press(m, "F5 F3 '-12.5 Enter");
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(s.relativeValues, (std::vector<std::pair<double, int>>{{-12.5, 0}}));
}

TEST(HNC21MngMain, TheMonitorPageShowsWhilePowered) {
    RecordingScreen s;
    // With every page shown beforehand, the test proves that ShowPages hides the others itself.
    // The loop below starts at 1 to leave out the monitor page.
    s.pages.fill(true);
    CHNC21MngMain m(s);
    m.ShowPages();
    for (int p = 1; p < hnc21t::kPageCount; ++p) EXPECT_FALSE(s.pages[size_t(p)]) << p;
    EXPECT_TRUE(s.pages[hnc21t::kMonitorPage]);
    EXPECT_EQ(s.monitorRefreshes, 1);
    // Power is read on each call: the same menu hides the monitor page once it is off.
    s.powered = 0;
    m.ShowPages();
    EXPECT_FALSE(s.pages[hnc21t::kMonitorPage]);
}
