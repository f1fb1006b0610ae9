// The PMC menu's soft-key levels: state, captions, the marked key and the page shown after each
// key sequence, the return key and where the SYSTEM group's return leaves the menu.
#include "controllers/fanuc0i/pmcscreens/PlcMenu.h"

#include "FakePmcCrt.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"

#include <gtest/gtest.h>

#include <sstream>

using fanuc0i::PlcMenu;

namespace {

class PlcMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangFanucPages.SetPath(KT_DIST_DIR "/bin/lang/fanuc0im_lan_en.ini");
        ASSERT_TRUE(g_LangFanucPages.ReadFile());
        table.ParseSignalTable("t\nin\nX\n0-127\n-\nout\nY\n0-127\n-\n");
    }
    void TearDown() override { g_LangFanucPages.Reset(); }
    // "1"-"5" soft keys, "+" the continuation key, "R" the leftmost key; a refresh after each.
    void Press(PlcMenu& menu, const std::string& keys) {
        std::istringstream in(keys);
        for (std::string k; in >> k;) {
            if (k == "+") menu.OnSoftKeyNext();
            else if (k == "R") menu.OnSoftKeyReturn();
            else menu.OnSoftKey(std::stoi(k));
            menu.Refresh();
        }
    }
    static std::string Shown(const PlcMenu::View& v) {
        std::string s;
        for (auto [on, name] : {std::pair{v.menuList, "menu"}, {v.edit, "edit"}, {v.title, "title"}, {v.status, "status"}, {v.prm, "prm"},
                                {v.ladder, "ladder"}, {v.ioModule, "iomodule"}, {v.ioProgram, "ioprogram"},
                                {v.message, "message"}})
            if (on) s += std::string(s.empty() ? "" : "+") + name;
        return s;
    }
    FakePmcCrt crt;
    fanuc0i::CPlcSignalTable table;
};

TEST_F(PlcMenuTest, KeySequencesFromTheTopLevel) {
    struct Row {
        const char* keys;
        int level, moreKeys, editMode, editStep, editMore, subPage;
        const char* captions;
        int highlight;
        const char* shown;
    } rows[] = {
        {"3", 1, 0, 0, 0, 0, 0, "PMCLAD|PMCDGN|PMCPRM||", 1, "menu"},
        {"3 1", 2, 0, 0, 0, 0, 0, "PMCLAD|PMCDGN|PMCPRM||", 1, "ladder"},
        {"3 2", 3, 0, 0, 0, 0, 0, "TITLE|STATUS|ALARM|TRACE|", 1, "title"},
        {"3 3", 4, 0, 0, 0, 0, 0, "TIMER|COUNTR|KEEPL|DATA|SETTING", 1, "menu+prm"},
        {"3 4", 1, 0, 0, 0, 0, 0, "PMCLAD|PMCDGN|PMCPRM||", 1, "menu"},
        {"3 +", 1, 1, 0, 0, 0, 0, "RUN|EDIT|I/O|SYSPRM|MONIT", 1, "edit"},
        {"3 + +", 1, 1, 0, 0, 0, 0, "RUN|EDIT|I/O|SYSPRM|MONIT", 1, "edit"},
        {"3 + 1", 1, 1, 0, 0, 0, 1, "RUN|EDIT|I/O|SYSPRM|MONIT", 1, "title"},
        {"3 + 2", 1, 1, 1, 1, 0, 0, "TITLE|LADDER|SYMBOL|MESSAGE|", 0, "edit"},
        {"3 + 2 1", 1, 1, 1, 2, 0, 1, "INPUT|SEARCH|DELETE||", 1, "title"},
        {"3 + 2 2", 1, 1, 1, 1, 0, 2, "TITLE|LADDER|SYMBOL|MESSAGE|", 0, "ladder"},
        {"3 + 2 3", 1, 1, 1, 1, 0, 3, "TITLE|LADDER|SYMBOL|MESSAGE|", 0, "ioprogram"},
        {"3 + 4", 1, 1, 0, 0, 0, 3, "RUN|EDIT|I/O|SYSPRM|MONIT", 1, "ioprogram"},
        {"3 + 2 +", 1, 1, 1, 1, 1, 0, "MODULE||CROSS||CLEAR", 1, "edit"},
        {"3 + 2 + 1", 1, 1, 1, 2, 1, 1, "INPUT|SEARCH|DELETE||", 1, "iomodule"},
        {"3 + 2 + 1 1", 1, 1, 1, 2, 1, 1, "INPUT|SEARCH|DELETE||", 1, "iomodule"},
        // MESSAGE on the edit row is the message page; SYSPRM stays the I/O program page.
        {"3 + 2 4", 1, 1, 1, 1, 0, 4, "TITLE|LADDER|SYMBOL|MESSAGE|", 0, "message"},
        {"3 + 2 4 R", 1, 1, 0, 1, 0, 0, "RUN|EDIT|I/O|SYSPRM|MONIT", 1, "edit"},
        // The I/O module page's keys stay on it: PMCDGN later still starts from the title data.
        {"3 + 2 + 1 2 R R R 2", 3, 0, 0, 1, 0, 0, "TITLE|STATUS|ALARM|TRACE|", 1, "title"},
        {"3 + 2 + 1 3 R R R 2", 3, 0, 0, 1, 0, 0, "TITLE|STATUS|ALARM|TRACE|", 1, "title"},
        // The leftmost key from each state.
        {"3 R", 1, 0, 0, 0, 0, 0, "PMCLAD|PMCDGN|PMCPRM||", 1, "menu"},
        {"3 1 R", 1, 0, 0, 0, 0, 0, "PMCLAD|PMCDGN|PMCPRM||", 1, "menu"},
        {"3 2 R", 1, 0, 0, 0, 0, 0, "PMCLAD|PMCDGN|PMCPRM||", 1, "menu"},
        {"3 3 2 R", 4, 0, 0, 0, 0, 0, "TIMER|COUNTR|KEEPL|DATA|SETTING", 1, "menu+prm"},
        {"3 3 2 R R", 1, 0, 0, 0, 0, 0, "PMCLAD|PMCDGN|PMCPRM||", 1, "menu"},
        {"3 + R", 1, 0, 0, 0, 0, 0, "PMCLAD|PMCDGN|PMCPRM||", 1, "menu"},
        {"3 + 1 R", 1, 1, 0, 0, 0, 0, "RUN|EDIT|I/O|SYSPRM|MONIT", 1, "edit"},
        {"3 + 2 R", 1, 1, 0, 1, 0, 0, "RUN|EDIT|I/O|SYSPRM|MONIT", 1, "edit"},
        {"3 + 2 + R", 1, 1, 1, 1, 0, 0, "TITLE|LADDER|SYMBOL|MESSAGE|", 0, "edit"},
        {"3 + 2 1 R", 1, 1, 0, 1, 0, 0, "RUN|EDIT|I/O|SYSPRM|MONIT", 1, "edit"},
        // STATUS: the return key first ends force mode, then goes back to the title data.
        {"3 2 2", 3, 0, 0, 0, 0, 0, "SEARCH||||FORCE", 1, "status"},
        {"3 2 2 5", 3, 0, 0, 0, 0, 0, "SEARCH|1:ON|0:OFF||STATUS", 1, "status"},
        {"3 2 2 5 R", 3, 0, 0, 0, 0, 0, "SEARCH||||FORCE", 1, "status"},
        {"3 2 2 5 R R", 3, 0, 0, 0, 0, 0, "TITLE|STATUS|ALARM|TRACE|", 1, "title"},
    };
    for (const Row& r : rows) {
        PlcMenu menu(crt, table);
        Press(menu, r.keys);
        SCOPED_TRACE(r.keys);
        EXPECT_EQ(menu.GetLevel(), r.level);
        EXPECT_EQ(menu.MoreKeys(), r.moreKeys);
        EXPECT_EQ(menu.EditMode(), r.editMode);
        EXPECT_EQ(menu.EditStep(), r.editStep);
        EXPECT_EQ(menu.EditMore(), r.editMore);
        EXPECT_EQ(menu.GetSubPage(), r.subPage);
        EXPECT_EQ(crt.Captions(), r.captions);
        EXPECT_EQ(crt.captions[7], "+");
        EXPECT_EQ(crt.highlight, r.highlight);
        EXPECT_EQ(Shown(menu.Shown()), r.shown);
    }
}

TEST_F(PlcMenuTest, HeaderAndTheFirstSecondRowCaptionFollowThePower) {
    PlcMenu menu(crt, table);
    Press(menu, "3");
    menu.UpdateHeader();
    EXPECT_EQ(crt.title, "PMC CONTROL SYSTEM MENU");
    EXPECT_EQ(crt.program, "MONIT");
    EXPECT_EQ(crt.sequence, "RUN");
    Press(menu, "+");
    EXPECT_EQ(crt.captions[1], "RUN");
    crt.powered = true;
    menu.Refresh();
    EXPECT_EQ(crt.captions[1], "STOP");
    Press(menu, "R 3 5");
    menu.UpdateHeader();
    EXPECT_EQ(crt.title, "PMC PRM (SETTING)");
    Press(menu, "R R 2 2");
    menu.UpdateHeader();
    EXPECT_EQ(crt.title, "PMC SIGNAL STATUS");
}

// The edit list writes no header of its own; a page left for it takes its header along.
TEST_F(PlcMenuTest, TheEditListShowsTheMenusHeaderAfterAPageIsLeft) {
    for (const char* keys : {"3 + 1 R", "3 + 2 1 R"}) {
        SCOPED_TRACE(keys);
        PlcMenu menu(crt, table);
        Press(menu, keys);
        ASSERT_EQ(Shown(menu.Shown()), "edit");
        crt.title = "PMC TITLE DATA #1(LADDER)";
        menu.UpdateHeader();
        EXPECT_EQ(crt.title, "PMC CONTROL SYSTEM MENU");
        EXPECT_EQ(crt.program, "MONIT");
    }
}

TEST_F(PlcMenuTest, WhereTheGroupsReturnLeavesThePmcScreen) {
    struct Row {
        const char* keys;
        bool leaves;
        int levelAfter;
    } rows[] = {
        {"3", true, 1},            // the menu itself: back to the SYSTEM group
        {"3 +", false, 1},         // the second row first goes back to the first
        {"3 2", false, 1},         // PMCDGN's title data back to the menu
        {"3 2 2", false, 3},       // STATUS back to the title data
        {"3 2 3", true, 3},        // ALARM has no way back but leaving
        {"3 + 2 + 1 3", false, 1},  // DELETE on the I/O module page: back to the edit row
        {"3 3", false, 1},
    };
    for (const Row& r : rows) {
        PlcMenu menu(crt, table);
        Press(menu, r.keys);
        SCOPED_TRACE(r.keys);
        EXPECT_EQ(menu.OnGroupReturn(), r.leaves);
        EXPECT_EQ(menu.GetLevel(), r.levelAfter);
    }
}

}  // namespace

namespace {

// A ladder page plugged in: what the menu hands it.
struct FakeLadder : fanuc0i::IPlcSubPage {
    bool shown = false;
    int level = 0, refreshFlag = -1, returns = 0;
    std::string keys;
    void SetShown(bool on) override { shown = on; }
    void OnSoftKey(int n) override { keys += std::to_string(n); }
    void OnSoftKeyReturn() override {
        ++returns;
        level = 0;
    }
    void OnKey(int key) override { keys += key == fanuc0i::kKeyPageDown ? "P" : "?"; }
    void Refresh(int displayFlag) override { refreshFlag = displayFlag; }
    int SoftKeyLevel() const override { return level; }
};

TEST_F(PlcMenuTest, TheLadderPageGetsPmcladAndTheEditRowsLadder) {
    FakeLadder ladder;
    PlcMenu menu(crt, table);
    menu.SetLadderPage(&ladder);
    Press(menu, "3 1");
    EXPECT_TRUE(ladder.shown);
    EXPECT_EQ(ladder.refreshFlag, 1);
    EXPECT_FALSE(crt.statusLine);
    Press(menu, "1 5 +");
    menu.OnKey(fanuc0i::kKeyPageDown);
    EXPECT_EQ(ladder.keys, "156P");
    // The return key goes to the ladder while it has a level of its own, then back to the menu.
    ladder.level = 1;
    Press(menu, "R");
    EXPECT_EQ(ladder.returns, 1);
    EXPECT_EQ(menu.GetLevel(), PlcMenu::kLadder);
    Press(menu, "R");
    EXPECT_EQ(menu.GetLevel(), PlcMenu::kMenu);
    EXPECT_FALSE(ladder.shown);
    // EDIT, LADDER: the same page edited; its keys reach it through the menu.
    Press(menu, "+ 2 2");
    EXPECT_TRUE(ladder.shown);
    EXPECT_EQ(ladder.refreshFlag, 0);
    Press(menu, "3");
    EXPECT_EQ(ladder.keys, "156P3");
}

}  // namespace
