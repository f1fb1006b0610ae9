// The HNC-21T program edit menu against a recording window and program list: file management
// with its questions, the program choice, the idle keys with and without an open program, the
// block submenu and the display switch.
#include "controllers/hnc21t/menus/HNC21MngPrgEdit.h"

#include "controllers/hnc21t/menus/tests/RecordingEditScreen.h"
#include "controllers/hnc21t/menus/tests/RecordingScreen.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Fixture {
    RecordingScreen s;
    RecordingEditScreen e;
    CHNC21MngPrgEdit m{s, e};
};

using Check = std::function<void(const Fixture&)>;

void Drive(const char* keys, const Check& check, const std::function<void(Fixture&)>& prepare = {}) {
    Fixture f;
    if (prepare) prepare(f);
    Press(f.m, keys);
    SCOPED_TRACE(keys);
    check(f);
}

}  // namespace

TEST(HNC21MngPrgEdit, FileManagement) {
    // Rename: the question names the old file; "N" keeps it, "Y" renames to the trimmed input.
    Drive("F1 F1 Down Enter", [](const Fixture& f) {
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kRenameType);
        EXPECT_EQ(f.s.title, Cp("文件改名为:"));
        EXPECT_EQ(f.s.input.Text(), "P1.cnc");
        EXPECT_TRUE(f.s.inputShown);
    });
    const char* rename = "F1 F1 Down Enter Del Del Del Del Del Del '_Q1_ Enter";
    Drive(rename, [](const Fixture& f) {
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kRenameConfirm);
        EXPECT_EQ(f.s.message, Cp("确实要将文件P1.cnc改名吗(Y/N)?Y"));
        EXPECT_FALSE(f.s.inputShown);
    });
    Drive((std::string(rename) + " 'n").c_str(), [](const Fixture& f) {
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kIdle);
        EXPECT_EQ(f.e.names[1], "P1.cnc");
        EXPECT_EQ(f.s.message, "");
    });
    Drive((std::string(rename) + " 'Y").c_str(), [](const Fixture& f) {
        EXPECT_EQ(f.e.names[1], "Q1");
        EXPECT_EQ(f.s.message, Cp("已将文件P1.cnc改名为Q1!"));
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kIdle);
    });
    // New: a refused name keeps the state for another try; an accepted one is opened.
    Drive("F1 F2 'BAD Enter", [](const Fixture& f) {
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kNewType);
        EXPECT_EQ(f.e.errors, std::vector<std::string>{"refused"});
        EXPECT_EQ(f.m.ProgramOpen(), 0);
    });
    Drive("F1 F2 '_O5_ Enter", [](const Fixture& f) {
        EXPECT_TRUE(f.e.Did("create O5"));
        EXPECT_TRUE(f.e.Did("open 2"));
        EXPECT_TRUE(f.e.Did("reset"));
        EXPECT_EQ(f.m.ProgramOpen(), 1);
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kIdle);
        EXPECT_EQ(f.s.labels[6], Cp("块\n操作\nF7"));
    });
    Drive("F1 F3 Down Enter 'C Enter", [](const Fixture& f) {
        EXPECT_TRUE(f.e.Did("copy 1 CP1.cnc"));
        EXPECT_EQ(f.s.message, Cp("已将文件P1.cnc拷贝到CP1.cnc!"));
        EXPECT_EQ(f.e.edited, "CP1.cnc");
    });
    // Delete: the question keeps the selection; the last entry gone moves it up a row.
    Drive("F1 F4 Down Enter Up 'y", [](const Fixture& f) {
        EXPECT_TRUE(f.e.Did("delete 1"));
        EXPECT_TRUE(f.e.Did("row up"));
        EXPECT_EQ(f.s.message, Cp("已将文件P1.cnc删除!"));
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kIdle);
    });
    Drive("F1 F4 Enter 'N", [](const Fixture& f) {
        EXPECT_FALSE(f.e.Did("delete 0"));
        EXPECT_EQ(f.e.names.size(), 2u);
    });
    Drive("F1 Del", [](const Fixture& f) {
        EXPECT_EQ(f.s.message, Cp("确实要删除文件P0.cnc吗(Y/N)?Y"));
        EXPECT_TRUE(f.s.submenuShown);
    });
    Drive("F1 Del 'Y", [](const Fixture& f) {
        EXPECT_TRUE(f.e.Did("delete 0"));
        EXPECT_FALSE(f.e.Did("row up"));
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kFiles);
    });
    Drive("F1 F5", [](const Fixture& f) {
        EXPECT_EQ(f.s.message, Cp("没有编辑文件!"));
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kIdle);
    });
    Drive("F2 F1 Enter F1 F5 Enter", [](const Fixture& f) {
        EXPECT_TRUE(f.e.Did("save as BAD"));
        EXPECT_EQ(f.s.message, Cp("出错,保存文件失败!"));
        EXPECT_EQ(f.e.errors, std::vector<std::string>{"refused"});
    }, [](Fixture& f) { f.e.names = {"BAD"}; });
    Drive("F1 F6", [](const Fixture& f) {
        EXPECT_FALSE(f.s.submenuShown);
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kIdle);
    });
}

TEST(HNC21MngPrgEdit, ChoosingEditingAndSaving) {
    // From an empty list: open, with nothing loaded.
    Drive("F2 F1 Enter", [](const Fixture& f) {
        EXPECT_EQ(f.m.ProgramOpen(), 1);
        EXPECT_TRUE(f.e.Did("open 0"));
        EXPECT_EQ(f.e.edited, "");
    }, [](Fixture& f) { f.e.names.clear(); });
    Drive("F2 F2", [](const Fixture& f) {
        EXPECT_EQ(f.s.message, Cp("当前通道没有选择加工程序!"));
        EXPECT_EQ(f.m.ProgramOpen(), 0);
    });
    // Without a program the editing keys do nothing, but F8 deletes a line.
    Drive("'G Bs Left Enter F7 F8", [](const Fixture& f) {
        EXPECT_EQ(f.e.log, std::vector<std::string>{"delete line"});
        EXPECT_EQ(f.s.labels[7], "");
    });
    // With one: the keys reach the page, F4 shows once modified and saves.
    Drive("F2 F1 PgDn Enter 'G0 Left PgDn Enter F4", [](const Fixture& f) {
        EXPECT_TRUE(f.e.Did("next page"));
        EXPECT_TRUE(f.e.Did("char G") && f.e.Did("left") && f.e.Did("page down") && f.e.Did("newline"));
        EXPECT_EQ(f.e.cursorInfos, 4);
        EXPECT_TRUE(f.e.Did("save"));
        EXPECT_EQ(f.s.message, Cp("保存文件: P0.cnc成功。"));
        EXPECT_EQ(f.s.selected, std::vector<int>{0});
        EXPECT_EQ(f.s.labels[3], "");
    }, [](Fixture& f) { f.e.runIndex = 0; });
    Drive("F2 F1 Enter 'x Esc", [](const Fixture& f) { EXPECT_EQ(f.s.labels[3], Cp("保存\n文件\nF4")); });
    Drive("F2 F1 Enter F7 F7", [](const Fixture& f) {
        EXPECT_TRUE(f.e.Did("cut"));
        EXPECT_EQ(f.s.message, Cp("没有定义块"));
        EXPECT_EQ(f.s.title, Cp("编辑:"));
    });
    Drive("F2 F1 Enter F7 Up Enter", [](const Fixture& f) { EXPECT_TRUE(f.e.Did("tail")); });
    Drive("F10", [](const Fixture& f) {
        EXPECT_EQ(f.s.active, hnc21t::kMainMenu);
        EXPECT_EQ(f.s.title, Cp("主菜单:"));
    });
}

TEST(HNC21MngPrgEdit, DisplaySwitchAndPages) {
    for (const char* keys : {"F9 F1 F3", "F9 F1 F4"}) Drive(keys, [](const Fixture& f) { EXPECT_EQ(f.s.monitorMode, 3); });
    Drive("F9 F6 F1", [](const Fixture& f) {
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kFiles);
        EXPECT_EQ(f.s.submenu[0], Cp("更改文件名"));
    });
    Drive("F9 F3 F3", [](const Fixture& f) { EXPECT_EQ(f.s.coordSystem, 2); });
    Drive("", [](const Fixture& f) {
        EXPECT_TRUE(f.s.pages[hnc21t::kMonitorPage]);
        EXPECT_FALSE(f.s.pages[hnc21t::kEditPage]);
    }, [](Fixture& f) { f.m.ShowPages(); });
    Drive("F1 F4", [](const Fixture& f) {
        EXPECT_TRUE(f.s.pages[hnc21t::kProgramFilePage]);
        EXPECT_FALSE(f.s.pages[hnc21t::kMonitorPage]);
    });
    Drive("F2 F1 Enter", [](const Fixture& f) {
        EXPECT_TRUE(f.s.pages[hnc21t::kEditPage]);
        EXPECT_FALSE(f.s.pages[hnc21t::kProgramFilePage]);
    });
}

// Unsaved edits are never dropped without a word: opening another program asks first; "Y" or
// Enter saves, "N" gives the edits up, Esc keeps them and opens nothing.
TEST(HNC21MngPrgEdit, OpeningAnotherProgramAsksAboutUnsavedEdits) {
    const char* edited = "F2 F1 Enter 'x ";
    const struct {
        const char* path;
        const char* answer;
        const char* opened;
        bool saved, discarded;
    } cases[] = {
        {"F2 F1 Down Enter", "'Y", "open 1", true, false},
        {"F2 F1 Down Enter", "'n", "open 1", false, true},
        {"F2 F1 Down Enter", "Esc", nullptr, false, false},
        {"F2 F2", "'y", "open running", true, false},
        {"F1 F2 'O7 Enter", "'N", "open 2", false, true},
        {"F1 F3 Enter Enter", "Enter", "open 2", true, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.e.running = 1;
        Press(f.m, std::string(edited) + c.path);
        SCOPED_TRACE(std::string(c.path) + " " + c.answer);
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kSaveQuestion);
        EXPECT_EQ(f.s.message, "save?");
        EXPECT_FALSE(f.e.Did("open 1") || f.e.Did("open 2") || f.e.Did("open running") || f.e.Did("save"));
        Press(f.m, c.answer);
        EXPECT_EQ(f.e.Did("save"), c.saved);
        EXPECT_EQ(f.e.Did("discard"), c.discarded);
        if (c.opened) EXPECT_TRUE(f.e.Did(c.opened));
        else EXPECT_EQ(f.e.log.size(), 3u);  // open 0, reset, char x
        EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kIdle);
    }
    // Nothing changed: no question.
    Fixture f;
    Press(f.m, "F2 F1 Enter F2 F1 Down Enter");
    EXPECT_TRUE(f.e.Did("open 1"));
    EXPECT_EQ(f.m.State(), CHNC21MngPrgEdit::kIdle);
}
