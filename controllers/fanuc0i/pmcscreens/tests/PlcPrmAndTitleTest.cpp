// PMCPRM's tables by soft key and the title screen's index.
#include "controllers/fanuc0i/pmcscreens/PlcMenu.h"
#include "controllers/fanuc0i/pmcscreens/PlcPrmScreen.h"
#include "controllers/fanuc0i/pmcscreens/PlcTitleScreen.h"

#include "FakePmcCrt.h"

#include <gtest/gtest.h>

using fanuc0i::PlcPrmScreen;
using fanuc0i::PlcTitleScreen;

namespace {

TEST(PlcPrmScreen, EachTableShowsItsFirstRows) {
    PlcPrmScreen prm;
    const fanuc0i::PmcCells& timers = prm.ShowPage();
    // Row 0 holds the headings, so 11 rows are ten rows of timers, with a second block of them
    // starting at column 3 or 4.
    ASSERT_EQ(timers.Rows(), 11);
    EXPECT_EQ(timers.At(0, 1), "ADDRESS");
    EXPECT_EQ(timers.At(1, 1), "T00");
    EXPECT_EQ(timers.At(10, 1), "T09");
    EXPECT_EQ(timers.At(1, 4), "T11");
    EXPECT_EQ(timers.At(10, 4), "T20");
    EXPECT_EQ(timers.At(1, 0), "01");
    struct Row {
        int key, table;
        int row, column;
        const char* text;
    } rows[] = {
        {2, PlcPrmScreen::kCounter, 9, 1, "C08"},
        {3, PlcPrmScreen::kKeepRelay, 1, 0, "K00"},   // ADDRESS: the relay's name
        {3, PlcPrmScreen::kKeepRelay, 9, 2, "K18"},
        {3, PlcPrmScreen::kKeepRelay, 9, 3, "00000018"},  // DATA: its eight digits
        {4, PlcPrmScreen::kData, 9, 0, "009"},
        {4, PlcPrmScreen::kData, 9, 1, "D0008"},
        {5, PlcPrmScreen::kSetting, 0, 0, "SIGNAL TRACE START"},
        {3, PlcPrmScreen::kSetting, 9, 0, ""},        // KEEPL stays in the settings
        {5, PlcPrmScreen::kSetting, 2, 3, "(0:NO  1:YES)"},
        {1, PlcPrmScreen::kTimer1, 1, 1, "T00"},
    };
    // One screen serves all rows, so their order matters: each key acts on the table the row
    // before left. Key 3 gives the keep relays after the counters, but leaves the settings in
    // place after key 5.
    for (const Row& r : rows) {
        prm.SelectTable(r.key);
        EXPECT_EQ(prm.Table(), r.table) << r.key;
        EXPECT_EQ(prm.ShowPage().At(r.row, r.column), r.text) << r.key << " " << r.row << "," << r.column;
    }
    FakePmcCrt crt;
    // The data table has soft keys of its own; choosing the counters afterwards must bring the
    // table names back.
    prm.SelectTable(4);
    prm.SetSoftKeys(crt);
    EXPECT_EQ(crt.Captions(), "G.DATA|G.CONT|NO.SRH||INIT");
    prm.SetHeader(crt);
    EXPECT_EQ(crt.title, "PMC PRM (DATA)");
    prm.SelectTable(2);
    prm.SetSoftKeys(crt);
    EXPECT_EQ(crt.Captions(), "TIMER|COUNTR|KEEPL|DATA|SETTING");
}

TEST(PlcTitleScreen, SoftKeysChooseTheDiagnosisScreenAndMarkTheirKey) {
    struct Row {
        int key, index, marked;
        bool list;
    } rows[] = {{1, 0, 1, true}, {2, 1, 2, false}, {3, 2, 3, false}, {4, 3, 4, false}, {5, 3, 4, false}};
    // A new screen and CRT for each row, because a key's effect depends on the index already
    // reached.
    for (const Row& r : rows) {
        PlcTitleScreen title;
        FakePmcCrt crt;
        title.OnSoftKey(r.key);
        title.Refresh(crt);
        EXPECT_EQ(title.Index(), r.index) << r.key;
        // The marked key is the index plus one: key 3 gives index 2 and mark 3, while key 5 ends
        // on index 3 and mark 4, just as key 4 does.
        EXPECT_EQ(crt.highlight, r.marked) << r.key;
        EXPECT_EQ(title.ListShown(), r.list) << r.key;
        // Away from the title list the keys only show the list.
        title.OnSoftKey(2);
        // Only the row that stayed on index 0 moves to 1 here; after key 3, for example, the index
        // remains 2.
        EXPECT_EQ(title.Index(), r.index == 0 ? 1 : r.index);
        title.Reset();
        EXPECT_EQ(title.Index(), 0);
    }
    ASSERT_EQ(PlcTitleScreen().Rows().size(), 10u);
    EXPECT_EQ(PlcTitleScreen().Rows()[0].name, "PMC PROGRAM NO. ");
}

TEST(PlcTitleScreen, AlarmStaysThroughTheMenusReturnKey) {
    FakePmcCrt crt;
    fanuc0i::CPlcSignalTable table;
    fanuc0i::PlcMenu menu(crt, table);
    // Key 3 opens the menu, 2 its diagnosis level, and the last 3 picks the alarm screen there.
    // The signal table stays unparsed, as none of these steps needs a signal.
    for (int key : {3, 2, 3}) menu.OnSoftKey(key);
    menu.Refresh();
    menu.OnSoftKeyReturn();
    // The second press shows that the first did not merely use up a step on the way out.
    menu.OnSoftKeyReturn();
    EXPECT_EQ(menu.Title().Index(), PlcTitleScreen::kAlarm);
    EXPECT_EQ(menu.GetLevel(), fanuc0i::PlcMenu::kDiagnosis);
    EXPECT_EQ(crt.highlight, 3);
    EXPECT_FALSE(menu.Shown().status);
}

}  // namespace
