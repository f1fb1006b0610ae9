// The HNC-21T AUTO menu against a recording window: the program choice from the file page and
// from the editor, the labels with and without a program, the restart question, the shift and
// breakpoint inputs, the return to the main menu and the pages of each state.
#include "controllers/hnc21t/menus/HNC21MngAuto.h"

#include "controllers/hnc21t/menus/tests/RecordingScreen.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// True for the label row shown while no program is chosen: texts on F1, F9 and F10, and empty
// strings on F2 to F8.
bool OnlyNoProgramLabels(const RecordingScreen& s) {
    for (int i = 1; i < 8; ++i)
        if (!s.labels[size_t(i)].empty()) return false;
    return s.labels[0] == Cp("程序\n选择\nF1") && s.labels[8] == Cp("显示\n切换\nF9") && s.labels[9] == Cp("返回\n\nF10");
}

}  // namespace

TEST(HNC21MngAuto, ChoosingOnTheFilePageMakesTheProgramCurrent) {
    RecordingScreen s;
    CHNC21MngAuto m(s);
    Press(m, "");
    m.ShowMenu();
    EXPECT_TRUE(OnlyNoProgramLabels(s));
    Press(m, "F1 F1");
    EXPECT_EQ(m.State(), CHNC21MngAuto::kFilePage);
    EXPECT_TRUE(s.pages[hnc21t::kProgramFilePage]);
    EXPECT_FALSE(s.pages[hnc21t::kMonitorPage]);
    // One row down in total from row 0, so the list index handed to SelectProgram is 1.
    Press(m, "Down Up Down Enter");
    EXPECT_EQ(s.selected, std::vector<int>{1});
    // A flag, not the list index: it is also 1 after row 0 has been chosen, as the key table below
    // expects.
    EXPECT_EQ(m.ProgramChosen(), 1);
    EXPECT_EQ(s.labels[1], Cp("程序\n平移\nF2"));
    EXPECT_EQ(s.labels[7], Cp("指定行\n运行\nF8"));
    EXPECT_TRUE(s.pages[hnc21t::kMonitorPage]);
    EXPECT_FALSE(s.pages[hnc21t::kProgramFilePage]);
}

// A choice the program list refuses sets no program: the menu keeps its short label row.
TEST(HNC21MngAuto, ARefusedChoiceKeepsTheLabelsOfNoProgram) {
    RecordingScreen s;
    // With an empty list the recording window refuses the choice. The attempt is still recorded
    // below as index 0, so it is the refusal that keeps ProgramChosen at 0.
    s.programs = 0;
    CHNC21MngAuto m(s);
    Press(m, "F1 F1 Enter");
    EXPECT_EQ(s.selected, std::vector<int>{0});
    EXPECT_EQ(m.ProgramChosen(), 0);
    EXPECT_TRUE(OnlyNoProgramLabels(s));
    // Without a program F2, F4 and F5 do nothing.
    Press(m, "F2 F4 F5");
    EXPECT_EQ(m.State(), 0);
    EXPECT_FALSE(s.inputShown);
}

// Each row of the table gets its own window and menu with program 0 already chosen, then sends its
// keys and checks what the window recorded. To add a case, write the keys as they follow that
// choice.
TEST(HNC21MngAuto, KeySequencesWithAProgram) {
    const struct {
        const char* keys;
        std::function<void(const RecordingScreen&, const CHNC21MngAuto&)> check;
    } cases[] = {
        {"F4 'y",
         [](const RecordingScreen& s, const CHNC21MngAuto& m) {
             // The letter alone answers the question, without Enter, and lower case counts: one
             // compile, and the block list goes back to its first line once.
             EXPECT_EQ(s.compiles, 1);
             EXPECT_EQ(s.blockResets, 1);
             EXPECT_EQ(s.message, "");
             EXPECT_EQ(m.State(), 0);
         }},
        {"F4",
         [](const RecordingScreen& s, const CHNC21MngAuto&) {
             EXPECT_EQ(s.title, Cp("自动加工:"));
             EXPECT_EQ(s.message, Cp("是否重新开始执行Y/N?(Y)"));
         }},
        {"F4 'x Enter",
         [](const RecordingScreen& s, const CHNC21MngAuto& m) {
             // Enter after a letter that is no answer reports the start, but unlike "y" it neither
             // compiles nor resets the block list.
             EXPECT_EQ(s.message, Cp("程序开始"));
             EXPECT_EQ(s.compiles, 0);
             EXPECT_EQ(s.blockResets, 0);
             EXPECT_EQ(m.State(), 0);
         }},
        {"F4 'N",
         [](const RecordingScreen& s, const CHNC21MngAuto& m) {
             EXPECT_EQ(s.message, "");
             EXPECT_EQ(s.compiles, 0);
             EXPECT_EQ(m.State(), 0);
         }},
        // The shift is confirmed and not applied.
        {"F2 '1 Enter",
         [](const RecordingScreen& s, const CHNC21MngAuto& m) {
             // The typed 1 lands in front of the "0.000 0.000" already in the line, which makes
             // "10.000 0.000".
             EXPECT_EQ(s.input.Text(), "10.000 0.000");
             EXPECT_FALSE(s.inputShown);
             EXPECT_EQ(s.title, Cp("自动加工:"));
             // The single entry comes from the choice made before the case's keys; confirming the
             // shift selects nothing further.
             EXPECT_EQ(s.selected, std::vector<int>{0});
             EXPECT_EQ(s.compiles, 0);
             EXPECT_EQ(m.State(), 0);
         }},
        {"F2",
         [](const RecordingScreen& s, const CHNC21MngAuto&) {
             EXPECT_EQ(s.title, Cp("程序平移(X,Z 单位:毫米):"));
             EXPECT_TRUE(s.inputShown);
         }},
        {"F5 'x Enter",
         [](const RecordingScreen& s, const CHNC21MngAuto&) {
             // The file name is offered ready-made, and the typed x leaves no trace in it.
             EXPECT_EQ(s.input.Text(), "O1111.bp1");
             EXPECT_EQ(s.message, Cp("断点保存成功!"));
             EXPECT_FALSE(s.inputShown);
         }},
        {"F5 Esc",
         [](const RecordingScreen& s, const CHNC21MngAuto& m) {
             EXPECT_EQ(s.message, "");
             EXPECT_EQ(s.title, Cp("自动加工:"));
             EXPECT_EQ(m.State(), 0);
         }},
        {"F1 F3",
         [](const RecordingScreen& s, const CHNC21MngAuto&) {
             EXPECT_EQ(s.message, Cp("正在获取DNC G代码行"));
             EXPECT_EQ(s.fileName, Cp("DNC程序"));
             EXPECT_FALSE(s.submenuShown);
         }},
        {"F1 Down Enter",
         [](const RecordingScreen& s, const CHNC21MngAuto&) {
             // Down and Enter reach the second row just as F2 does. The window is asked for the
             // edited program once and refuses, as there is none, which gives the message.
             EXPECT_EQ(s.editedSelections, 1);
             EXPECT_EQ(s.message, Cp("当前没有编辑G代码程序"));
         }},
        {"F9 F2 F6",
         [](const RecordingScreen& s, const CHNC21MngAuto& m) {
             // F2 opens the display values, and their sixth row passes its 0-based number on: 5,
             // the compensation value.
             EXPECT_EQ(s.displayValue, 5);
             EXPECT_EQ(m.State(), 0);
         }},
        {"F9 F3 Up Enter", [](const RecordingScreen& s, const CHNC21MngAuto&) { EXPECT_EQ(s.coordSystem, 2); }},
        {"F9 F1 F2", [](const RecordingScreen& s, const CHNC21MngAuto&) { EXPECT_EQ(s.monitorMode, 1); }},
        {"F9 F1 Esc",
         [](const RecordingScreen& s, const CHNC21MngAuto& m) {
             // Esc in the child closes the whole display switch instead of going back to its first
             // list.
             EXPECT_FALSE(s.submenuShown);
             EXPECT_EQ(m.State(), 0);
         }},
        {"F3 F6 F7 F8",
         [](const RecordingScreen& s, const CHNC21MngAuto& m) {
             // These four keys do nothing even with a program chosen.
             EXPECT_EQ(m.State(), 0);
             EXPECT_EQ(s.message, "");
         }},
        {"F10",
         [](const RecordingScreen& s, const CHNC21MngAuto&) {
             EXPECT_EQ(s.active, hnc21t::kMainMenu);
             EXPECT_EQ(s.title, Cp("主菜单:"));
         }},
    };
    for (const auto& c : cases) {
        RecordingScreen s;
        CHNC21MngAuto m(s);
        Press(m, "F1 F1 Enter");
        // Stops the whole test, since the cases mean nothing without a chosen program.
        ASSERT_EQ(m.ProgramChosen(), 1);
        // Choosing the program may leave a text behind. Cleared here, an empty message in a check
        // speaks of the case's own keys.
        s.message.clear();
        Press(m, c.keys);
        SCOPED_TRACE(c.keys);
        c.check(s, m);
    }
}

TEST(HNC21MngAuto, TheEditedProgramIsChosenWhenThereIsOne) {
    RecordingScreen s;
    // The edited program has no unsaved edits here, so it is chosen at once, without the question.
    s.hasEditedProgram = 1;
    CHNC21MngAuto m(s);
    Press(m, "F1 F2");
    EXPECT_EQ(m.ProgramChosen(), 1);
    EXPECT_EQ(s.message, "");
    EXPECT_EQ(s.labels[3], Cp("重新\n运行\nF4"));
}

// The edited program with unsaved edits: asked first; "Y" saves and runs it, "N" gives the
// edits up and runs the file, Esc chooses nothing; a save that cannot be written says so and
// chooses nothing.
TEST(HNC21MngAuto, TheEditedProgramsUnsavedEditsAreAskedAbout) {
    const struct {
        const char* answer;
        int saves, discards, selections;
        // Only the last row sets this to false: the same "Y" as in the first row, but with a file
        // that cannot be written.
        bool writable = true;
    } cases[] = {{"'Y", 1, 0, 1}, {"Enter", 1, 0, 1}, {"'n", 0, 1, 1}, {"Esc", 0, 0, 0}, {"'Y", 1, 0, 0, false}};
    for (const auto& c : cases) {
        RecordingScreen s;
        s.hasEditedProgram = 1;
        s.editedChanged = 1;
        s.editedWritable = c.writable;
        CHNC21MngAuto m(s);
        Press(m, "F1 F2");
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(s.message, "save?");
        // The question alone must not select anything yet; the selection waits for the answer.
        EXPECT_EQ(s.editedSelections, 0);
        Press(m, c.answer);
        // Counts attempts, so the save that cannot be written still counts as 1.
        EXPECT_EQ(s.editedSaves, c.saves);
        EXPECT_EQ(s.editedDiscards, c.discards);
        EXPECT_EQ(s.editedSelections, c.selections);
        // The expected number of selections serves as the expected flag too, as it is 0 or 1 in
        // every row.
        EXPECT_EQ(m.ProgramChosen(), c.selections);
        EXPECT_EQ(m.State(), 0);
        if (!c.writable) {
            EXPECT_EQ(s.message, Cp("出错,保存文件失败!"));
        }
    }
}
