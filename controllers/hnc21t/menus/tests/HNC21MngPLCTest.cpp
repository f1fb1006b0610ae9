// The HNC-21T PLC menu over a recording screen: the password prompts and their waits, the
// register views and their way back, the I/O page's keys, and typed answers that change nothing.
#include "controllers/hnc21t/menus/HNC21MngPLC.h"

#include "controllers/hnc21t/menus/tests/RecordingParamScreen.h"
#include "controllers/hnc21t/menus/tests/RecordingScreen.h"

#include <gtest/gtest.h>

namespace {

struct PlcMenu {
    RecordingScreen screen;
    RecordingParamScreen params{screen};
    CHNC21MngPLC menu{screen, params};
    PlcMenu() { screen.active = hnc21t::kPlcMenu; }
};

}  // namespace

TEST(HNC21MngPLCTest, PasswordPromptsAndTheirWaits) {
    struct Case {
        const char* keys;
        int ms;
        int state;
        const char* title;
        const char* input;
        bool shown;
    };
    const Case cases[] = {
        // A refused load password is shown, then the line goes after 200 ms.
        {"F1 '123 Enter", 0, CHNC21MngPLC::kLoadPassword, "输入口令:", "口令错误", true},
        {"F1 '123 Enter", 199, CHNC21MngPLC::kLoadPassword, "输入口令:", "口令错误", true},
        {"F1 '123 Enter", 200, CHNC21MngPLC::kIdle, "输入口令:", "口令错误", false},
        // A refused edit password keeps the prompt, nothing waits.
        {"F2 '12 Enter", 1000, CHNC21MngPLC::kEditPassword, "输入口令:", "12", true},
        {"F2 '961 Enter", 0, CHNC21MngPLC::kIdle, "参数:", "编辑PLC将退出系统，继续吗(Y/N)?Y", true},
        {"F1 '961 Enter", 0, CHNC21MngPLC::kLoadPath, "被装入PLC路径:", "A:\\PLC", true},
        {"F1 '961 Enter Enter", 0, CHNC21MngPLC::kLoadConfirm, "请确认:", "拷贝全部PLC文件吗(Y/N)?Y", true},
        {"F1 '961 Enter Enter Enter", 499, CHNC21MngPLC::kLoadConfirm, "请确认:", "成功装入PLC文件，请重新启动数控系统", true},
        {"F1 '961 Enter Enter Enter", 500, CHNC21MngPLC::kIdle, "请确认:", "成功装入PLC文件，请重新启动数控系统", true},
        // Leaving the prompt: the wait finds the menu moved on and leaves it.
        {"F1 '1 Enter Esc F3", 200, CHNC21MngPLC::kStatus, "PLC:", "口令错误", false},
        // The backup password: Esc and F10 leave it.
        {"F7 '961 Enter", 0, CHNC21MngPLC::kBackupPassword, "输入口令:", "961", true},
        {"F7 Esc", 0, CHNC21MngPLC::kIdle, "PLC:", "", false},
        {"F7 F10", 0, CHNC21MngPLC::kIdle, "PLC:", "", false},
    };
    for (const Case& c : cases) {
        PlcMenu m;
        Press(m.menu, c.keys);
        m.params.Elapse(c.ms);
        EXPECT_EQ(m.menu.State(), c.state) << c.keys << " " << c.ms;
        EXPECT_EQ(m.screen.title, Cp(c.title)) << c.keys << " " << c.ms;
        EXPECT_EQ(m.screen.GetInputText(), Cp(c.input)) << c.keys << " " << c.ms;
        EXPECT_EQ(m.screen.inputShown, c.shown) << c.keys << " " << c.ms;
    }
}

TEST(HNC21MngPLCTest, RegisterViewsShowTheirTableAndF10LeavesThem) {
    const std::pair<int, int> views[] = {{0, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, 6}};
    for (auto [key, kind] : views) {
        PlcMenu m;
        Press(m.menu, "F4");
        ASSERT_TRUE(m.screen.submenuShown);
        EXPECT_EQ(m.screen.submenu[12], Cp("断电保护区:B"));
        EXPECT_EQ(m.screen.submenu[13], "F8");
        Press(m.menu, "F" + std::to_string(key + 1));
        EXPECT_FALSE(m.screen.submenuShown) << key;
        EXPECT_EQ(m.params.registerKind, kind) << key;
        EXPECT_EQ(m.screen.labels[9], Cp("返回\n\nF10"));
        Press(m.menu, "F10");
        EXPECT_EQ(m.menu.State(), CHNC21MngPLC::kIdle) << key;
        EXPECT_EQ(m.params.registerKind, -1) << key;
        EXPECT_EQ(m.screen.labels[0], Cp("装入\nPLC\nF1"));
    }
    PlcMenu m;
    // Y and cancel are listed and do nothing; F4 in the X view opens the list again.
    Press(m.menu, "F4 F2 F9");
    EXPECT_EQ(m.menu.State(), CHNC21MngPLC::kRegisterMenu);
    Press(m.menu, "F1 F4");
    EXPECT_EQ(m.menu.State(), CHNC21MngPLC::kRegisterMenu);
    EXPECT_TRUE(m.screen.submenuShown);
    Press(m.menu, "Esc");
    EXPECT_FALSE(m.screen.submenuShown);
    EXPECT_EQ(m.menu.State(), CHNC21MngPLC::kIdle);
    // Powered off, no page shows.
    m.screen.powered = 0;
    Press(m.menu, "F4 F1");
    EXPECT_EQ(m.params.registerKind, -1);
}

TEST(HNC21MngPLCTest, TheIoPageTakesThePageKeysAndTypedAnswersChangeNothing) {
    PlcMenu m;
    Press(m.menu, "PgDn");
    EXPECT_EQ(m.params.plcPage, 0);
    Press(m.menu, "F3 PgDn PgDn PgUp");
    EXPECT_EQ(m.params.plcPage, 1);
    EXPECT_TRUE(m.params.plcShown);
    EXPECT_EQ(m.screen.labels[2], Cp("输入\n输出\nF3"));
    for (const char* keys : {"", "F3", "F4 F1", "F4 F5"}) {
        PlcMenu q;
        Press(q.menu, keys);
        q.screen.message = "kept";
        const int state = q.menu.State();
        Press(q.menu, "'YNyn");
        EXPECT_EQ(q.menu.State(), state) << keys;
        EXPECT_EQ(q.screen.message, "kept") << keys;
        EXPECT_EQ(q.screen.GetInputText(), "") << keys;
    }
    Press(m.menu, "F10");
    EXPECT_FALSE(m.params.plcShown);
    Press(m.menu, "F10");
    EXPECT_EQ(m.screen.active, hnc21t::kMainMenu);
    EXPECT_EQ(m.screen.title, Cp("扩展菜单:"));
}
