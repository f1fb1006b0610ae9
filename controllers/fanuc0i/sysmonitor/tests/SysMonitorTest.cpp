// The boot system monitor driven by its keys, with the window timers ticked by hand.
#include "controllers/fanuc0i/sysmonitor/SysMonitor.h"

#include "common/AppGlobals.h"
#include "common/IniStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace fanuc0i;

namespace {

// Stands in for the monitor's window and records what the menu asks of it. A started timer is an
// entry in `timers`, id to period, until it is killed; nothing fires by itself, so a test plays
// the clock by calling OnTimer, and an empty map proves that every timer was stopped.
struct Host : ISysMonitorHost {
    void SetTitleFields(const std::string& a, const std::string& b, const std::string& c) override { title = a + "|" + b + "|" + c; }
    void SetCaptions(const std::array<std::string, 7>& c, int h) override {
        captions = c;
        highlighted = h;
    }
    void PowerOffForRestart() override { ++offs; }
    void FinishRestart() override { ++restarts; }
    void StartTimer(int id, int ms) override { timers[id] = ms; }
    void KillTimer(int id) override { timers.erase(id); }
    std::string title;
    std::array<std::string, 7> captions;
    int highlighted = 0, offs = 0, restarts = 0;
    std::map<int, int> timers;
};

// Gives each test its own folder of menu files under a temporary app directory. The files have to
// be written before a test calls LoadMenu, and a test may overwrite one first to try other
// contents.
class SysMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-sysmonitor-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        SetAppDirectory(m_root);
        // Both styles' main menu; the pages' files as the installation has them, one key each.
        std::string menu = "[GENERAL]\nFANUC0IC_NUM=8\nFANUC0ID_NUM=8\n";
        // The index here is the main menu's cursor row: Select(m, 3) opens "SYSTEM DATA SAVE", and
        // row 7 is END, the one entry written without a number.
        const char* items[] = {"SYSTEM DATA LOADING", "SYSTEM DATA CHECK", "SYSTEM DATA DELETE", "SYSTEM DATA SAVE",
                               "SRAM DATA BACKUP", "MEMORY CARD FILE DELETE", "MEMORY CARD FORMAT", "END"};
        for (const char* key : {"FANUC0IC", "FANUC0ID"})
            for (int i = 0; i < 8; ++i)
                menu += "[" + std::string(key) + std::to_string(i + 1) + "]\nNO=" + (i < 7 ? std::to_string(i + 1) : "") +
                        "\nITEM=" + items[i] + "\n";
        WriteMenu("SystemMonitorMenu.ini", menu);
        std::string check = "[GENERAL]\nFANUC0IC_NUM=10\n";
        // Ten entries are more than the eight rows the page shows, and the third is a lower-case
        // "end" to prove that leaving the page needs the exact word.
        for (int i = 1; i <= 10; ++i)
            check += "[FANUC0IC" + std::to_string(i) + "]\nNO=" + std::to_string(i) + "\nITEM=" + (i == 3 ? "end" : "FILE") + "\n";
        WriteMenu("sysdatacheck.ini", check);
        WriteMenu("sysdatacarddelete.ini", "[GENERAL]\nFANUC0IC_NUM=2\n[FANUC0IC1]\nNO=1\nITEM=A\n[FANUC0IC2]\nITEM=END\n");
        // Two heading rows and an END; the rows between them on the loading page come from the two
        // card files written next.
        WriteMenu("sysdataloading.ini", "[GENERAL]\nFANUC0IC_NUM=3\n[FANUC0IC1]\nITEM=HEAD1\n[FANUC0IC2]\nITEM=HEAD2\n"
                                        "[FANUC0IC3]\nITEM=END\n");
        WriteMenu("SysDataSRamSaveCard.ini", "[GENERAL]\nFANUC0IC_NUM=2\n[FANUC0IC1]\nNO=1\nITEM=SRAM_A\nSIZE=10K\nDATE=D1\n"
                                             "[FANUC0IC2]\nNO=2\nITEM=SRAM_B\nSIZE=20K\nDATE=D2\n");
        WriteMenu("SystemDataSaveCard.ini", "[GENERAL]\nFANUC0IC_NUM=1\n[FANUC0IC1]\nITEM=PMC\nSIZE=1K\nDATE=D3\n");
        std::string save = "[GENERAL]\nFANUC0IC_NUM=12\n[FANUC0IC1]\nITEM=H1\n[FANUC0IC2]\nITEM=H2\n";
        // Ten items follow the two headings, so they fill one page of eight and a second of two.
        // Entry 5 is item 5 - 3 = 2 on the first page, and END is the last row of the second.
        for (int e = 3; e <= 12; ++e)
            save += "[FANUC0IC" + std::to_string(e) + "]\nNO=" + std::to_string(e + 10) + "\nITEM=" +
                    (e == 5 ? "PMC-RA   (1)" : e == 12 ? "END" : "DATA") + "\n";
        WriteMenu("sysdatasave.ini", save);
        WriteMenu("syssramdatabackup.ini", "[GENERAL]\nFANUC0IC_NUM=3\n[FANUC0IC1]\nNO=1\nITEM=SRAM DATA BUCKUP(CNC -> MEMORY CARD)\n"
                                           "[FANUC0IC2]\nNO=2\nITEM=RESTORE SRAM (MEMEORY CARD -> CNC)\n[FANUC0IC3]\nITEM=END\n");
    }
    void TearDown() override {
        // The app directory is switched away before the folder it points to is removed.
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }
    // Both styles read their menus from this one folder; the style picks the key inside the file,
    // not the path.
    void WriteMenu(const std::string& name, const std::string& text) {
        const std::string path = m_root + "/fanuc0im/system_menu/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(kt::WriteWholeFile(path, text));
    }
    // Walks the main cursor to the row with UP or DOWN and presses SELECT. Call it in the main
    // menu with a row from 0 to 7: on a sub-page the keys move that page's cursor, and DOWN stops
    // at 7, so the loops would not end.
    void Select(SysMonitorMenu& m, int row) {
        while (m.CursorRow() > row) m.OnSoftKey(4);
        while (m.CursorRow() < row) m.OnSoftKey(5);
        m.OnSoftKey(1);
    }
    std::string m_root;
    Host m_host;
};

TEST_F(SysMonitorTest, EndRestartsIntoPosAfterThePauseAndKeysWaitMeanwhile) {
    SysMonitorMenu m(m_host, false);
    m.LoadMenu(false);
    m.Refresh();
    EXPECT_EQ(m_host.captions[0], "SELECT");
    EXPECT_EQ(m_host.highlighted, 1);
    EXPECT_EQ(m_host.title, "SYSTEM MONITOR MAIN MENU||");
    m.OnSoftKey(4);  // UP on row 0
    EXPECT_EQ(m.CursorRow(), 0);
    // Seven presses reach the last row from row 0; the two extra ones show that the cursor does
    // not wrap.
    for (int i = 0; i < 9; ++i) m.OnSoftKey(5);
    EXPECT_EQ(m.CursorRow(), 7);  // DOWN stops on END
    m.OnSoftKey(1);
    EXPECT_EQ(m.Lines()[2], "ARE YOU SURE ? HIT YES OR NO.");
    // Once the question stands, neither a second SELECT nor NO changes it; YES is what moves on.
    m.OnSoftKey(1);
    m.OnSoftKey(3);  // NO does not cancel
    EXPECT_EQ(m.Confirmation(), 1);
    m.OnSoftKey(2);
    EXPECT_EQ(m.Lines()[2], "       LOADING BASIC TO DRAM     ");
    EXPECT_EQ(m.GetState(), SysMonitorMenu::kRestart);
    EXPECT_EQ(m_host.offs, 1);
    EXPECT_EQ(m_host.timers[SysMonitorMenu::kRestartTimer], 2000);
    // During the pause a cursor key leaves the row alone, and a repaint must not power the unit
    // off a second time.
    m.OnSoftKey(4);
    m.Refresh();
    EXPECT_EQ(m.CursorRow(), 7);
    EXPECT_EQ(m_host.offs, 1);
    EXPECT_EQ(m_host.restarts, 0);
    // The tick finishes the restart and also kills its timer, so the pause runs once.
    m.OnTimer(SysMonitorMenu::kRestartTimer);
    EXPECT_EQ(m_host.restarts, 1);
    EXPECT_TRUE(m_host.timers.empty());
}

TEST_F(SysMonitorTest, SimplePagesShowEightRowsPromptOnceAndLeaveOnlyOnExactEnd) {
    SysMonitorMenu m(m_host, false);
    m.LoadMenu(false);
    Select(m, 1);
    ASSERT_EQ(m.GetState(), SysMonitorMenu::kCheck);
    EXPECT_EQ(m_host.title, "SYSTEM DATA CHECK||");
    CFanuc0iPageSysSimple& page = m.CheckPage();
    ASSERT_EQ(page.Rows().size(), 8u);
    EXPECT_EQ(page.Rows()[0], "1.FILE");
    // The file gives this entry NO=3, yet the row shows no "3." before the word, unlike "1.FILE"
    // above.
    EXPECT_EQ(page.Rows()[2], "end");
    for (int i = 0; i < 9; ++i) m.OnSoftKey(5);
    EXPECT_EQ(page.CursorRow(), 7);
    m.OnSoftKey(4);  // UP rewrites the main messages
    EXPECT_EQ(m.Lines()[2], SysMonitorMenu::kSelectMenu);
    m.OnSoftKey(3);  // NO as SELECT on the check page
    EXPECT_EQ(m.Lines()[2], "SAVE OK ? HIT YES OR NO KEY.");
    while (page.CursorRow() > 2) m.OnSoftKey(4);
    // The NO above already set the page's prompt, so this SELECT asks nothing again, and the text
    // from the last UP is still there.
    m.OnSoftKey(1);  // "end" is no END: the prompt stands, nothing new
    EXPECT_EQ(m.GetState(), SysMonitorMenu::kCheck);
    EXPECT_EQ(m.Lines()[2], SysMonitorMenu::kSelectMenu);

    // The card page leaves on its END row and keeps the main cursor; NO does nothing there.
    auto enter = [&](int row) {
        while (m.GetState() != SysMonitorMenu::kMain) m.ResetMenu(true);
        // Select is usable here because the loop above has brought the menu back to the main
        // state.
        Select(m, row);
    };
    enter(5);
    m.OnSoftKey(3);
    EXPECT_EQ(m.CardDeletePage().Prompt(), 0);
    // DOWN moves the card page's own cursor to its END on row 1, while the main cursor waits on
    // row 5.
    m.OnSoftKey(5);
    m.OnSoftKey(1);
    EXPECT_EQ(m.GetState(), SysMonitorMenu::kMain);
    EXPECT_EQ(m.CursorRow(), 5);
    EXPECT_EQ(m.Lines()[1], SysMonitorMenu::kMessageHeader);

    // A new power-on into the monitor: the check page prompts again on its first SELECT.
    EXPECT_EQ(page.Prompt(), 1);
    // ResetMenu(true), used by `enter`, left the check page's prompt at 1; passing false clears
    // it.
    m.ResetMenu(false);
    EXPECT_EQ(page.Prompt(), 0);
}

TEST_F(SysMonitorTest, LoadingListsTheCardsAndPlaysItsFourMessages) {
    SysMonitorMenu m(m_host, false);
    m.LoadMenu(false);
    Select(m, 0);
    CFanuc0iPageSysDataLoad& page = m.LoadPage();
    // Two headings, two SRAM files, one data file and END make six rows.
    ASSERT_EQ(page.Rows().size(), 6u);
    EXPECT_EQ(page.Rows()[0], "HEAD1");
    // The columns are right-aligned: 14 + 6 = 20, 21 + 3 = 24 and 28 + 2 = 30 characters, 74 in
    // all, against 80 for the data card's row.
    EXPECT_EQ(page.Rows()[2], std::string(14, ' ') + "SRAM_A" + std::string(21, ' ') + "10K" + std::string(28, ' ') + "D1");
    EXPECT_EQ(page.Rows()[4].size(), 80u);  // the data card's 20 + 30 + 30
    EXPECT_EQ(page.Rows()[5], "END");
    EXPECT_EQ(m_host.title, "SYSTEM DATA LOADING||         1/1");
    // UP cannot climb onto the headings: the cursor stays on row 2, the first file.
    m.OnSoftKey(4);
    EXPECT_EQ(page.CursorRow(), 2);
    m.OnSoftKey(2);  // YES without a prompt
    EXPECT_TRUE(m_host.timers.empty());
    m.OnSoftKey(1);
    EXPECT_EQ(m.Lines()[2], "LOADING OK ? HIT YES OR NO KEY.");
    m.OnSoftKey(2);
    EXPECT_EQ(m_host.timers[CFanuc0iPageSysDataLoad::kTimer], 600);
    const char* expected[4] = {"LOADING FROM MEMORY CARD", "LOADING FROM MEMORY CARD", "LOADING COMPLETE.HIT SELECT KEY.",
                               "SELECT FILE AND HIT SELECT KEY"};
    // Each tick writes one message, and the fourth also stops the timer and drops the prompt, so
    // another load needs SELECT before YES.
    for (const char* line : expected) {
        m.OnTimer(CFanuc0iPageSysDataLoad::kTimer);
        EXPECT_EQ(m.Lines()[2], line);
    }
    EXPECT_TRUE(m_host.timers.empty());
    EXPECT_EQ(page.Prompt(), 0);

    // END during a sequence stops it: no later tick writes over the main menu.
    m.OnSoftKey(1);
    m.OnSoftKey(2);
    m.OnTimer(CFanuc0iPageSysDataLoad::kTimer);
    // The cursor still moves during a load. Three presses take it from row 2 to END on row 5, and
    // the other two are absorbed there.
    for (int i = 0; i < 5; ++i) m.OnSoftKey(5);
    m.OnSoftKey(1);
    EXPECT_EQ(m.GetState(), SysMonitorMenu::kMain);
    EXPECT_TRUE(m_host.timers.empty());
    EXPECT_EQ(page.Step(), 0);
}

TEST_F(SysMonitorTest, SavePagesWrapAndOnlyThePmcItemSaves) {
    SysMonitorMenu m(m_host, false);
    m.LoadMenu(false);
    Select(m, 3);
    CFanuc0iPageSysDataSave& page = m.SavePage();
    EXPECT_EQ(page.PageCount(), 2);
    ASSERT_EQ(page.Items().size(), 8u);
    EXPECT_EQ(page.Items()[2], CFanuc0iPageSysDataSave::kSaveItem);
    m.OnPageDown();
    EXPECT_EQ(page.Items().size(), 2u);
    // The second page has two items, so the second DOWN stays on row 1.
    m.OnSoftKey(5);
    m.OnSoftKey(5);
    EXPECT_EQ(page.CursorRow(), 1);
    m.OnPageDown();  // wraps to page 0, cursor on row 0
    EXPECT_EQ(page.Page(), 0);
    EXPECT_EQ(page.CursorRow(), 0);
    m.OnPageUp();
    EXPECT_EQ(page.Page(), 1);
    m.OnPageUp();
    m.OnSoftKey(1);
    m.OnSoftKey(2);  // YES on another item: nothing
    EXPECT_TRUE(m_host.timers.empty());
    // The prompt raised on the other item still holds, so YES works on row 2 without a new SELECT.
    m.OnSoftKey(5);
    m.OnSoftKey(5);
    m.OnSoftKey(2);
    EXPECT_EQ(m_host.timers[CFanuc0iPageSysDataSave::kTimer], 800);
    m.OnTimer(CFanuc0iPageSysDataSave::kTimer);
    m.OnTimer(CFanuc0iPageSysDataSave::kTimer);
    EXPECT_EQ(m.Lines()[3], "SAVE FILE NAME : PMC - RA.000");
    m.OnTimer(CFanuc0iPageSysDataSave::kTimer);
    EXPECT_EQ(m.Lines()[2], "SELECT FILE AND HIT SELECT KEY");
    EXPECT_TRUE(m_host.timers.empty());
    EXPECT_EQ(page.Prompt(), 1);  // stays prompted: YES again saves again
}

TEST_F(SysMonitorTest, SramBackupWalksTheCardFilesWithTheCursorHeld) {
    SysMonitorMenu m(m_host, false);
    m.LoadMenu(false);
    Select(m, 4);
    EXPECT_EQ(m_host.title, "SYSTEM SRAD DATA BACKUP||");
    CFanuc0iPageSysSRAMDataSave& page = m.SramPage();
    // The page has three rows, so the last two presses change nothing.
    for (int i = 0; i < 4; ++i) m.OnSoftKey(5);
    EXPECT_EQ(page.CursorRow(), 2);  // the END row
    while (page.CursorRow() > 0) m.OnSoftKey(4);
    EXPECT_EQ(m.VisibleLists(400, 300).size(), 1u);  // no card list before the prompt
    m.OnSoftKey(1);
    EXPECT_EQ(m.Lines()[2], "BACKUP SRAM DATA OK ? HIT YES OR NO KEY.");
    EXPECT_EQ(m.VisibleLists(400, 300).size(), 2u);
    m.OnSoftKey(2);
    EXPECT_EQ(m_host.timers[CFanuc0iPageSysSRAMDataSave::kBackupTimer], 1500);
    m.OnSoftKey(5);
    EXPECT_EQ(page.CursorRow(), 0);  // held while running
    // A backup takes five ticks: three report writing, the fourth reports completion, and the
    // fifth restores the menu text and kills the timer.
    for (int i = 0; i < 3; ++i) {
        m.OnTimer(1);
        EXPECT_EQ(m.Lines()[2], "SRAM DATA WRITING TO MEMORY CARD") << i;
    }
    EXPECT_EQ(m.VisibleLists(400, 300)[1].rows[0][2], "COMPLETE");
    m.OnTimer(1);
    EXPECT_EQ(m.Lines()[2], "SRAM BACKUP COMPLETE.HIT SELECT KEY");
    m.OnTimer(1);
    EXPECT_EQ(m.Lines()[2], SysMonitorMenu::kSelectMenu);
    EXPECT_TRUE(m_host.timers.empty());
    EXPECT_EQ(page.RunState(), 0);
}

// A count that names thousands of sections is held to 999, and the lathe's monitor says so in its title.
TEST_F(SysMonitorTest, DamagedCountsAreBoundedAndTheDStyleReadsItsOwnKey) {
    // Replaces the file from SetUp with a count and no sections, under the key of the D style
    // alone; it must happen before LoadMenu reads it.
    WriteMenu("sysdatasave.ini", "[GENERAL]\nFANUC0ID_NUM=2000000000\n");
    SysMonitorMenu m(m_host, true);
    m.LoadMenu(true);
    // 999 entries less the two headings leave 997 items, and (997 + 7) / 8 gives 125 pages, the
    // last one partly filled.
    EXPECT_EQ(m.SavePage().PageCount(), (999 - 2 + 7) / 8);
    const auto lists = m.VisibleLists(400, 300);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].y, 24);
    EXPECT_EQ(lists[0].rows[0][0], "1.");
    EXPECT_EQ(m.Lines()[0], "SYSTEM MONITOR MAIN MENU");
}

}  // namespace
