// The HNC-21T parameter menu over a recording screen: the groups behind the password, the axis
// submenus and F10's steps back, the password entry, the simulated backup and load.
#include "controllers/hnc21t/menus/HNC21MngParam.h"

#include "controllers/hnc21t/menus/tests/RecordingParamScreen.h"
#include "controllers/hnc21t/menus/tests/RecordingScreen.h"
#include "controllers/hnc21t/params/HncParamPages.h"

#include <gtest/gtest.h>

namespace {

// The members are built in the order declared, so screen must come first: params and menu are both
// constructed from it.
struct ParamMenu {
    RecordingScreen screen;
    RecordingParamScreen params{screen};
    CHNC21MngParam menu{screen, params};
    ParamMenu() { screen.active = hnc21t::kParamMenu; }
};

}  // namespace

// The submenu cells come in pairs, text then key: cells 2 and 3 are the second row, and the empty
// cell 4 shows that no third row follows. That second row answers to F5, not F2.
TEST(HNC21MngParamTest, WithoutThePasswordOnlyTwoGroupsOpen) {
    ParamMenu m;
    Press(m.menu, "F1");
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kGroupMenu);
    EXPECT_EQ(m.screen.submenu[2], Cp("PMC用户参数"));
    EXPECT_EQ(m.screen.submenu[3], "F5");
    EXPECT_EQ(m.screen.submenu[4], "");
    // All five keys go to the same open list, so a key that wrongly left it would also upset the
    // ones after it.
    for (const char* key : {"F2", "F3", "F4", "F6", "Enter"}) {
        Press(m.menu, key);
        EXPECT_EQ(m.menu.State(), CHNC21MngParam::kGroupMenu) << key;
        EXPECT_TRUE(m.screen.submenuShown) << key;
    }
    Press(m.menu, "F5");
    EXPECT_EQ(m.params.group, 10);
    EXPECT_TRUE(m.screen.pages[hnc21t::kMachineParamPage]);
    EXPECT_FALSE(m.screen.pages[hnc21t::kMonitorPage]);
    // Backup and load stay shut; labels without the password's keys.
    Press(m.menu, "F10 F10 F7 F8");
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kIdle);
    EXPECT_EQ(m.screen.labels[6], "");
    EXPECT_EQ(m.screen.labels[2], Cp("输入\n口令\nF3"));
}

TEST(HNC21MngParamTest, ThePasswordOpensTheGroupsAndF10StepsBack) {
    // Trailing _ characters are tolerated, a leading one is not, and a part of the password fails.
    // Either way the verdict replaces the typed text, the line stays visible and the menu goes
    // idle.
    const std::pair<const char*, const char*> typed[] = {
        {"'961", "口令正确"}, {"'961__", "口令正确"}, {"'_961", "口令错误"}, {"'96", "口令错误"}};
    for (auto [keys, shown] : typed) {
        ParamMenu m;
        Press(m.menu, std::string("F3 ") + keys + " Enter");
        EXPECT_EQ(m.screen.GetInputText(), Cp(shown)) << keys;
        EXPECT_TRUE(m.screen.inputShown) << keys;
        EXPECT_EQ(m.menu.State(), CHNC21MngParam::kIdle) << keys;
    }
    ParamMenu m;
    Press(m.menu, "F3 '961 Enter");
    EXPECT_EQ(m.screen.labels[6], Cp("备份\n参数\nF7"));
    // Servo parameters of axis 2 show section SERVO2.
    Press(m.menu, "F1 F3 Down Down Enter");
    EXPECT_EQ(m.menu.State(), 34);
    // The group number is turned into its section name, so the check does not depend on how groups
    // are numbered.
    EXPECT_EQ(hnc21t::ParamGroupSection(m.params.group), "SERVO2");
    EXPECT_TRUE(m.screen.pages[hnc21t::kMachineParamPage]);
    // Back to the servo submenu, the group list (now visited), idle, then out.
    Press(m.menu, "F10");
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kServoMenu);
    Press(m.menu, "Down Down Down Enter");
    EXPECT_EQ(m.params.group, 4);
    Press(m.menu, "F10 F10");
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kGroupMenu);
    // Two cells per row make cell 10 the text of the sixth row.
    EXPECT_EQ(m.screen.submenu[10], Cp("过象限突跳补偿"));
    Press(m.menu, "F10");
    EXPECT_EQ(m.screen.labels[4], Cp("置出\n厂值\nF5"));
    Press(m.menu, "F10");
    EXPECT_EQ(m.screen.active, hnc21t::kMainMenu);
    EXPECT_EQ(m.screen.title, Cp("扩展菜单:"));
    // Leaving for the main menu clears the flag, which is why F2 is refused again below.
    EXPECT_EQ(m.params.flag, 0);
    // Coming back needs the password again.
    Press(m.menu, "F1 F2");
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kGroupMenu);
    EXPECT_EQ(m.screen.labels[1], "");
}

TEST(HNC21MngParamTest, APasswordFromThePlcMenuOpensTheGroupsButNotTheLabels) {
    ParamMenu m;
    // Sets the flag without typing anything in this menu. The groups follow the flag, but the F7
    // label checked below stays empty.
    m.params.flag = 1;
    // Up from the first row wraps to the last one of the submenu that F6 opened.
    Press(m.menu, "F1 F6 Up Enter");
    EXPECT_EQ(m.params.group, 13);
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kQuadGroup);
    Press(m.menu, "F10 F10 F10 F10");
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kIdle);
    EXPECT_EQ(m.screen.labels[6], "");
    // The display switch: its rows do nothing, Esc alone closes it.
    Press(m.menu, "F9 F1 F2 Enter F10");
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kDisplay);
    EXPECT_TRUE(m.screen.submenuShown);
    EXPECT_EQ(m.screen.title, Cp("MDI运行:"));
    Press(m.menu, "Esc");
    EXPECT_FALSE(m.screen.submenuShown);
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kIdle);
}

TEST(HNC21MngParamTest, BackupAndLoadAreSimulated) {
    struct Case {
        const char* keys;
        const char* input;
        int state;
    };
    // Enter answers the question as Y does, and other letters are ignored. Y offers the plain
    // name, N the one with A: in front. A backup fails when its name is already kept, as in the
    // second F7 round, or empty: nine Dels erase the nine characters of OPARA.BAP.
    const Case cases[] = {
        {"F7", "备份文件到当前参数路径吗Y/N？(Y)", CHNC21MngParam::kBackupQuestion},
        {"F7 'x", "备份文件到当前参数路径吗Y/N？(Y)", CHNC21MngParam::kBackupQuestion},
        {"F7 'y", "OPARA.BAP", CHNC21MngParam::kBackupName},
        {"F7 'N", "A:\\OPARA.BAP", CHNC21MngParam::kBackupName},
        {"F7 Enter 'X Enter", "备份完毕！", CHNC21MngParam::kBackupDone},
        {"F7 Enter Enter F7 Enter Enter", "备份失败！", CHNC21MngParam::kBackupDone},
        {"F7 Enter Del Del Del Del Del Del Del Del Del Enter", "备份失败！", CHNC21MngParam::kBackupDone},
        {"F8 'n", "A:\\OPARA.BAP", CHNC21MngParam::kLoadFloppy},
        {"F8 'n Enter", "装入参数完毕！", CHNC21MngParam::kLoadFloppy},
    };
    for (const Case& c : cases) {
        ParamMenu m;
        // F7 and F8 stay shut without the flag, so it is set before the keys.
        m.params.flag = 1;
        Press(m.menu, c.keys);
        EXPECT_EQ(m.screen.GetInputText(), Cp(c.input)) << c.keys;
        EXPECT_EQ(m.menu.State(), c.state) << c.keys;
    }
    ParamMenu m;
    m.params.flag = 1;
    Press(m.menu, "F7 Enter 'X Enter");
    // The cursor starts in front of the offered name, so the typed X lands before it.
    EXPECT_EQ(m.params.backups, std::vector<std::string>{"XOPARA.BAP"});
    // The load list: the page shows, its keys reach it, Enter reports and idles after 500 ms.
    Press(m.menu, "F8 'Y");
    m.menu.ShowPages();
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kLoadList);
    EXPECT_FALSE(m.screen.inputShown);
    EXPECT_TRUE(m.screen.pages[hnc21t::kParamLoadPage]);
    Press(m.menu, "Left Right Up Down PgUp PgDn");
    // The numbers are the HncLoadKey values, in the order the keys were pressed.
    EXPECT_EQ(m.params.loadKeys, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    Press(m.menu, "Enter");
    EXPECT_EQ(m.screen.GetInputText(), Cp("装入参数完毕！"));
    // The report is written to the input text although the line itself stays hidden.
    EXPECT_FALSE(m.screen.inputShown);
    // Elapse keeps a wait that is not yet due with the rest of its time: 500 less 499 leaves 1 ms,
    // which the next call uses up.
    m.params.Elapse(499);
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kLoadList);
    m.params.Elapse(1);
    EXPECT_EQ(m.menu.State(), CHNC21MngParam::kIdle);
    // The pages are checked after one more key, not straight after the wait.
    Press(m.menu, "Enter");
    EXPECT_TRUE(m.screen.pages[hnc21t::kMonitorPage]);
    EXPECT_FALSE(m.screen.pages[hnc21t::kParamLoadPage]);
}
