// The frame's tables: tool-bar pictures, tool tips, menus and the tool-bar sets of the work modes.
#include "app/frame/CommandTips.h"
#include "app/frame/ControllerList.h"
#include "app/frame/MenuTables.h"
#include "app/frame/ToolBarTable.h"
#include "app/frame/WorkModePlan.h"

#include "AppFixture.h"

#include <algorithm>
#include <set>

namespace {

class FrameTables : public AppFixture {
protected:
    // Called only by the tests that read texts. The doubled backslash in ASSIST puts a backslash
    // and an "n" into the file, not a line break; turning them into one is left to the tip code.
    void LoadTexts() {
        Write("common/lang/main.ini",
              "[TIP]\nZOOM=缩放\nASSIST=辅助\\n模式\nREPLAY=回放\nFILENEW=新建\nMEASURE=测量\n");
        Write("common/lang/lab.ini", "[DEV_FANUC_0ITC]\nSUB_TEXT1=电源\nSUB_TEXT9=第九\n");
        g_LangMain.SetPath(Common() + "/lang/main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        g_LangLab.SetPath(Common() + "/lang/lab.ini");
        ASSERT_TRUE(g_LangLab.ReadFile());
    }
};

TEST_F(FrameTables, ToolBarPicturesComeFromTheIniFolderWithDisabledTwins) {
    Write("bin/image/toolbar/toolbar.ini",
          "[name]\nimg1 = lab.bmp\nIMG2=ab\nIMG3=" + std::string(200, 'x') + "\nIMG4=\n");
    const std::string ini = Bin() + "/image/toolbar/toolbar.ini";
    // Names in the file are relative to the folder of the ini file itself, whatever the current
    // folder is.
    const std::string folder = Bin() + "/image/toolbar/";
    EXPECT_EQ(ToolBarImagePath(ini, "IMG1", true), folder + "lab.bmp");  // any case, blanks trimmed
    // "_d" goes in before the last four characters: "lab.bmp" splits into "lab" and ".bmp". A name
    // like "ab" has no such place, so there it goes in front.
    EXPECT_EQ(ToolBarImagePath(ini, "IMG1", false), folder + "lab_d.bmp");
    EXPECT_EQ(ToolBarImagePath(ini, "IMG2", false), folder + "_dab");   // shorter than four characters
    // The value has 200 characters and is cut to 127.
    EXPECT_EQ(ToolBarImagePath(ini, "IMG3", true), folder + std::string(127, 'x'));
    // An empty value, a missing key and a missing file all give an empty path, not the bare
    // folder.
    EXPECT_EQ(ToolBarImagePath(ini, "IMG4", true), "");
    EXPECT_EQ(ToolBarImagePath(ini, "IMG9", true), "");
    EXPECT_EQ(ToolBarImagePath(Bin() + "/none.ini", "IMG1", true), "");
}

TEST_F(FrameTables, TableHoldsSixteenBarsInCreationGroups) {
    // insert reports false for a bar already seen, so no bar may stand in two groups. Together
    // with the count below, the groups must hold as many different bars as the table has.
    std::set<int> seen;
    for (const auto* group : {&CommonBars(), &LabBars(), &MachiningBars(), &AssemblyBars()})
        for (int bar : *group) EXPECT_TRUE(seen.insert(bar).second) << bar;
    EXPECT_EQ(seen.size(), size_t(kToolBarCount));
    // A bar's number is also its place in the table, which lets code index the table by bar.
    for (int i = 0; i < kToolBarCount; ++i) EXPECT_EQ(ToolBarTable()[size_t(i)].index, i);
    // 4770 to 4778 are nine ids, matching the captions SUB_TEXT1 to SUB_TEXT9 of the tips.
    EXPECT_EQ(ToolBarTable()[5].buttons.front(), 4770);
    EXPECT_EQ(ToolBarTable()[5].buttons.back(), 4778);
}

TEST_F(FrameTables, TipsFollowTheirTables) {
    LoadTexts();
    struct Case {
        int id;
        int macroMode;
        const char* utf8;
        bool status;
    } cases[] = {
        {30078, 0, "缩放", true},           // main TIP table
        {30024, 0, "缩放", true},
        {30097, 0, "测量", true},
        {30180, MACRO_ASSIST, "辅助 \n模式", true},  // follows the macro mode, "\n" a line break
        {30180, MACRO_REPLAY, "回放", true},
        {30180, 7, "", true},
        {4770, 0, "电源", false},           // lab range: k-th id reads SUB_TEXT<k>
        {4778, 0, "第九", false},
        {4441, 0, "新建", false},           // lab single ids from TIP
        {4012, 0, "", true},                // assembly bars: in no table
        {4337, 0, "", true},
        {12345, 0, "", true},
    };
    for (const Case& c : cases) {
        // For the lab range the number comes from the distance to the first id: 4778 - 4770 + 1 =
        // 9, so SUB_TEXT9.
        const CommandTip tip = GetCommandTip(c.id, c.macroMode);
        EXPECT_EQ(kt::Cp936ToUtf8(tip.text), c.utf8) << c.id;
        // The flag does not depend on a text being found: the unknown id 12345 gives an empty text
        // and still true, while the lab ids give false.
        EXPECT_EQ(tip.showInStatus, c.status) << c.id;
    }
}

TEST_F(FrameTables, MenusCoverTheTranslatedPositions) {
    // The translation tables are the menus' own tables, and every caption is a key.
    EXPECT_EQ(MainMenuTranslation(2), &MenuResource(394));
    // Addresses are compared, so the translation has to use the very same table; an equal copy
    // would fail.
    EXPECT_EQ(MainMenuTranslation(1), &MenuResource(393));
    EXPECT_EQ(MainMenuTranslation(3), nullptr);
    EXPECT_EQ(MenuResource(394)[0].items.back().id, 30182);
    EXPECT_EQ(MenuResource(394)[0].items.back().position, 8);
    // The server's fault templates are listed from the lab's File menu, under the uploaded faults.
    const std::vector<MenuItemSpec>& file = MenuResource(394)[0].items;
    // Counted from the end: 30182 is last, 9003 before it and 30191 before that.
    EXPECT_EQ(file.end()[-2].id, 9003);
    // Neighbouring positions mean that nothing, not even a separator, stands between the two.
    EXPECT_EQ(file.end()[-2].position, file.end()[-3].position + 1);
    EXPECT_EQ(file.end()[-3].id, 30191);
    ASSERT_NE(LabMenuTable(2), nullptr);
    EXPECT_STREQ(LabMenuTable(2)->name, "devaux");
    EXPECT_EQ(LabMenuTable(2)->items.back().position, 10);
    // A kind without a table gives null; the caption test further down uses that null to end its
    // loop.
    EXPECT_EQ(LabMenuTable(5), nullptr);
    ASSERT_NE(FrameSubMenu(5), nullptr);
    EXPECT_EQ(FrameSubMenu(5)->size(), 4u);
}

TEST_F(FrameTables, TheMachiningViewsMenusHoldTheirItemsAtTheirPositions) {
    // Menu 202: the position text first, the zooms, the mouse tools, full screen, the speeds.
    const std::vector<std::pair<int, int>> context = {{0, 0},      {2, 30116},  {3, 30117},  {4, 30118},
                                                      {5, 30119},  {6, 30120},  {8, 30165},  {10, 30040},
                                                      {11, 30041}, {12, 30042}};
    // Must hold before the loop, which reads both lists with one index.
    ASSERT_EQ(ViewContextMenu().size(), context.size());
    // The position is stored apart from the index: 1, 7 and 9 have no entry, so the third item,
    // index 2, is at position 3.
    for (size_t i = 0; i < context.size(); ++i) {
        EXPECT_EQ(ViewContextMenu()[i].position, context[i].first) << i;
        EXPECT_EQ(ViewContextMenu()[i].id, context[i].second) << i;
    }
    // Menu 343: pop-up 0 saves the project and the view, pop-up 6 leaves full screen.
    ASSERT_NE(FrameSubMenu(0), nullptr);
    EXPECT_EQ(FrameSubMenu(0)->at(1).id, 30113);
    ASSERT_NE(FrameSubMenu(6), nullptr);
    EXPECT_EQ(FrameSubMenu(6)->at(0).id, 30166);
    // Numbers in the middle can lack a table too, here 1 and 3, so a null does not mean that no
    // later pop-up exists.
    EXPECT_EQ(FrameSubMenu(1), nullptr);
    // Pop-up 2 and the Machining menu set up the workpiece and the setting tools.
    ASSERT_NE(FrameSubMenu(2), nullptr);
    std::vector<int> ids;
    for (const MenuItemSpec& item : *FrameSubMenu(2)) ids.push_back(item.id);
    // The whole list is compared, so an added, missing or moved item fails.
    EXPECT_EQ(ids, (std::vector<int>{30125, 30132, 30124, 30126, 30131, 30127}));
    ASSERT_NE(FrameSubMenu(4), nullptr);
    EXPECT_EQ(FrameSubMenu(4)->at(1).id, 30135);
    ASSERT_NE(FrameSubMenu(7), nullptr);
    EXPECT_EQ(FrameSubMenu(7)->at(0).id, 30100);
    EXPECT_EQ(FrameSubMenu(3), nullptr);
    const auto& machining = MenuResource(128)[2].items;
    // Only the presence of the three items is checked in the Machining menu, not their places.
    for (int id : {30132, 30126, 30131})
        EXPECT_TRUE(std::any_of(machining.begin(), machining.end(), [id](const MenuItemSpec& i) { return i.id == id; })) << id;
}

TEST_F(FrameTables, TheSettingToolItemsOfferToTakeOutWhatIsMounted) {
    struct Case {
        int id;
        bool stick, finder;
        const char* key;
    };
    // Each item looks at its own tool alone: 30126 follows the first flag and 30131 the second.
    // With only the other tool mounted the caption stays at selecting, as the third and sixth
    // cases show.
    for (const Case c : {Case{30126, false, false, "SELPROBE"}, Case{30126, true, false, "UNMOUNTPROBE"},
                         Case{30126, false, true, "SELPROBE"}, Case{30131, false, false, "SELEDGEFINDER"},
                         Case{30131, false, true, "UNMOUNTFINDER"}, Case{30131, true, false, "SELEDGEFINDER"}}) {
        const char* key = SettingToolMenuKey(c.id, c.stick, c.finder);
        ASSERT_NE(key, nullptr);
        EXPECT_STREQ(key, c.key) << c.id << c.stick << c.finder;
    }
    // Other ids give null even when both tools are mounted.
    EXPECT_EQ(SettingToolMenuKey(30132, true, true), nullptr);
}

TEST_F(FrameTables, EveryMenuItemHasACaptionInBothLanguages) {
    // Every key a menu table reads, with the setting tools' take-out captions.
    std::set<std::string> keys = {"UNMOUNTPROBE", "UNMOUNTFINDER"};
    auto addItems = [&keys](const std::vector<MenuItemSpec>& items) {
        for (const MenuItemSpec& item : items)
            if (item.id != 0) keys.insert(item.key);  // id 0 is the position line, not a caption
    };
    for (int resource : {128, 393, 394, 395})
        for (const MenuPopupSpec& popup : MenuResource(resource)) {
            keys.insert(popup.key);
            addItems(popup.items);
        }
    // Ends at the first null, so the kinds have to follow each other from 0; a table behind a gap
    // would not be checked.
    for (int kind = 0; LabMenuTable(kind); ++kind) addItems(LabMenuTable(kind)->items);
    // Here gaps are expected, so ten numbers are tried and the nulls skipped.
    for (int index = 0; index < 10; ++index)
        if (const auto* items = FrameSubMenu(index)) addItems(*items);
    addItems(ViewContextMenu());
    for (const char* lang : {"en", "cn"}) {
        // Reads the texts of the distribution folder, not of the throw-away installation, so a key
        // added to a menu table needs its caption in both language files.
        g_LangMain.SetPath(std::string(KT_DIST_DIR "/common/lang/lang_") + lang + "_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile()) << lang;
        // An empty text is how a missing caption shows.
        for (const std::string& key : keys) EXPECT_NE(MenuText(key), "") << lang << " " << key;
    }
}

TEST_F(FrameTables, ControllerListFollowsTheLanguage) {
    Write("bin/Model/control.ini",
          "[GENERAL]\nSWITCHCTRL=1\nNUMCTRL=2\n[CONTROL_CHS]\nCTRL1=发那科\nCTRL2=西门子\n"
          "[CONTROL_ENU]\nCTRL1=FANUC\nCTRL2=SIEMENS\n");
    Write("bin/off.ini", "[GENERAL]\nSWITCHCTRL=0\nNUMCTRL=2\n");
    Write("bin/empty.ini", "[GENERAL]\nSWITCHCTRL=1\nNUMCTRL=0\n");
    // Language 0 reads the names from CONTROL_CHS and language 1 from CONTROL_ENU; the switch and
    // the count are shared by both.
    ControllerListSpec zh = ReadControllerList(ControllerListPath(), 0);
    ASSERT_TRUE(zh.offered);
    ASSERT_EQ(zh.names.size(), 2u);
    EXPECT_EQ(kt::Cp936ToUtf8(zh.names[1]), "西门子");
    EXPECT_EQ(ReadControllerList(ControllerListPath(), 1).names[0], "FANUC");
    // The count is 2 here, but the switch at 0 is enough to offer no list.
    EXPECT_FALSE(ReadControllerList(Bin() + "/off.ini", 0).offered);
    EXPECT_FALSE(ReadControllerList(Bin() + "/missing.ini", 0).offered);
    // The switch alone decides whether the list is offered. With a count of 0 it is offered
    // without names, so code must not take a first name for granted.
    ControllerListSpec empty = ReadControllerList(Bin() + "/empty.ini", 0);
    EXPECT_TRUE(empty.offered);
    EXPECT_TRUE(empty.names.empty());
}

// The bars a plan shows and hides, as sets.
std::set<int> Bars(const WorkModePlan& plan, BarChange change) {
    // A bar that the plan neither shows nor hides lands in neither set. That is how the table
    // below tells "left as it is" from "hidden".
    std::set<int> out;
    for (int i = 0; i < 16; ++i)
        if (plan.bars[size_t(i)] == change) out.insert(i);
    return out;
}

using Chain = std::vector<std::pair<int, int>>;
// A short name that keeps the rows of the table below readable.
constexpr int M = kMacroBar;

// The inputs are mode, lock, family, web exam and customer edition. The docking pairs are compared
// in order: in the model view 9 goes with 1, M with 9 and 0 with M, so a pair relies on the one
// before it. Wiring for family 5 chains device bar 5 between 11 and 10; in the web exam that bar
// is hidden and 10 goes directly with 11.
TEST(WorkModes, EachModeShowsItsBarsAndDocksThemInOrder) {
    struct Case {
        const char* name;
        WorkModeInput in;
        std::set<int> shown, hidden;
        Chain docking;
    } cases[] = {
        {"model view", {1, 0, 6}, {1, M, 9}, {12, 10, 2, 3, 4, 5, 6, 7, 11, 8, 13, 14}, {{9, 1}, {M, 9}, {0, M}}},
        {"model view, FANUC T keeps bar 1", {1, 0, 4}, {M, 9}, {12, 10, 2, 3, 4, 5, 6, 7, 11, 8, 13, 14},
         {{9, 1}, {M, 9}, {0, M}}},
        {"wiring, FANUC M", {2, 0, 6}, {4, M, 10, 2, 11}, {3, 5, 6, 7, 12, 1, 9, 8, 13, 14},
         {{4, 11}, {10, 4}, {2, 10}, {M, 2}, {0, M}}},
        {"wiring, FANUC T", {2, 0, 5}, {5, M, 10, 2, 11}, {3, 4, 6, 7, 12, 1, 9, 8, 13, 14},
         {{5, 11}, {10, 5}, {2, 10}, {M, 2}, {0, M}}},
        {"wiring, FANUC T in a web exam", {2, 0, 4, true}, {M, 10, 2, 11}, {3, 4, 5, 6, 7, 12, 1, 9, 8, 13, 14},
         {{10, 11}, {2, 10}, {M, 2}, {0, M}}},
        {"wiring, family 3 leaves the device bars", {2, 0, 3}, {M, 10, 2, 11}, {12, 1, 9, 8, 13, 14},
         {{M, 2}, {0, M}}},
        {"fault lab, SINUMERIK", {3, 0, 1}, {M, 2, 10, 11, 8}, {12, 1, 9, 3, 4, 5, 6, 7, 13, 14},
         {{10, 11}, {8, 10}, {2, 8}, {M, 2}, {0, M}}},
        {"fault lab, FANUC", {3, 0, 6}, {M, 2, 10, 11}, {12, 1, 9, 3, 4, 5, 6, 7, 13, 14, 8},
         {{10, 11}, {2, 10}, {M, 2}, {0, M}}},
        {"fault lab, family 9 keeps bar 8", {3, 0, 9}, {M, 2, 10, 11}, {12, 1, 9, 3, 4, 5, 6, 7, 13, 14},
         {{10, 11}, {0, M}}},
        {"assembly", {5, 0, 6}, {13, 14, 0, 12}, {1, 2, 9, 10, 11, 3, 4, 5, 6, 7, 8, M},
         {{13, 12}, {14, 13}, {M, 14}, {0, M}}},
        {"mode 4 only re-docks bar 0", {4, 0, 6}, {}, {}, {{0, M}}},
        {"machining, after any other workspace", {0, 0, 6}, {1, 9, M}, {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14},
         {{9, 1}, {M, 9}, {0, M}}},
        {"customer edition, model view", {1, 1, 6, false, true}, {M, 9}, {12, 8, 1, 10, 2, 7, 3, 4, 5, 6, 11},
         {{M, 9}, {0, M}}},
        {"customer edition, fault lab", {3, 0, 1, false, true}, {M, 10, 2, 11}, {12, 8, 1, 7, 3, 4, 5, 6, 9},
         {{10, 11}, {2, 10}, {M, 2}, {0, M}}},
    };
    for (const Case& c : cases) {
        const WorkModePlan plan = PlanWorkMode(c.in);
        EXPECT_EQ(Bars(plan, BarChange::Show), c.shown) << c.name;
        EXPECT_EQ(Bars(plan, BarChange::Hide), c.hidden) << c.name;
        EXPECT_EQ(plan.docking, c.docking) << c.name;
    }
}

TEST(WorkModes, LockDisablesOnlyOutsideTheCustomerEdition) {
    // The same mode and family as the customer case below, so only the edition makes the
    // difference.
    WorkModePlan locked = PlanWorkMode({1, 1, 6});
    EXPECT_TRUE(locked.disableShown);
    EXPECT_FALSE(locked.enableAll);
    WorkModePlan open = PlanWorkMode({2, 0, 6});
    EXPECT_TRUE(open.enableAll);
    EXPECT_FALSE(open.disableShown);
    WorkModePlan customer = PlanWorkMode({1, 1, 6, false, true});
    EXPECT_FALSE(customer.disableShown);
    // No family gives no device bar, and -1 is no valid index into the bars.
    EXPECT_EQ(DeviceBarOfFamily(-1), -1);
    EXPECT_EQ(DeviceBarOfFamily(8), 6);
}

}  // namespace
