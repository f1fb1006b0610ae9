// The EDIT mode of the PROG page in a data folder of its own: the read-in rules and their
// refusals, the soft-key menus, READ and PUNCH through a fake file dialog, COPY and MOVE of a
// marked range or the whole program into a new program, CHANGE, and the editing keys with O
// numbers.
#include "controllers/fanuc0i/core/Fanuc0iPrgEdit.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "controllers/fanuc0i/core/Fanuc0iPrgEditor.h"
#include "nc/LumoCFLBuffer.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Hosts : public IFanuc0iLibraryHost, public IFanuc0iPrgEditorHost, public IFanuc0iPrgEditHost {
public:
    CStateParams* state = nullptr;
    CLumoCFLBuffer* buffer = nullptr;
    CFanuc0iPrgEditor* editor = nullptr;
    std::string keyIn;
    std::vector<int> alarms, prompts;
    std::vector<std::string> reports, boxes;
    std::vector<std::string> chosen;  // what the file dialogs answer, in turn; "" cancels
    int listMode = 2, pages = 0;
    bool protect = false;
    std::string typed;
    // Shared.
    std::string KeyInText() const override { return keyIn; }
    // The library's.
    void RaiseAlarm(int number) override { alarms.push_back(number); }
    void Report(int, const std::string& text, bool) override { reports.push_back(text); }
    void ProgramChanged() override {
        buffer->LoadFile(ProgramPath());
        editor->ResetCursor();
    }
    // The editor's.
    std::string ProgramPath() const override {
        const int i = state->m_selectedProgram;
        return i >= 0 && i < CStateParams::kPrograms ? state->m_programPaths[size_t(i)] : std::string();
    }
    bool SequenceNumbersOn() const override { return false; }
    void ShowPrompt(int index) override { prompts.push_back(index); }
    void PostSearchAlarm() override { alarms.push_back(71); }
    void Warn(const std::string& text) override { boxes.push_back(text); }
    // The EDIT mode's.
    void SetKeyInText(const std::string& text) override { keyIn = text; }
    void ClearKeyIn() override { keyIn.clear(); }
    void TypeChar(char c) override { typed += c; }
    void Inform(const std::string& text) override { boxes.push_back(text); }
    bool ChooseFile(bool, std::string& path) override {
        if (chosen.empty() || chosen.front().empty()) {
            if (!chosen.empty()) chosen.erase(chosen.begin());
            return false;
        }
        path = chosen.front();
        chosen.erase(chosen.begin());
        return true;
    }
    bool ProgramProtected() const override { return protect; }
    int ListMode() const override { return listMode; }
    void SetListMode(int mode) override { listMode = mode; }
    void DirectoryPage(bool) override { ++pages; }
    bool DirectoryShown() const override { return false; }
    void RefreshAlarmCell() override {}
};

class PrgEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-fanucedit-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_dir = pattern;
        fs::create_directories(m_dir + "/FANUC");
        SetAppDirectory(m_dir);
        SetProgramBuffer(&buffer);
        hosts.state = &state;
        hosts.buffer = &buffer;
        hosts.editor = &editor;
        state.m_programProtect = 0;
        for (const char* key : {"OFILEEXIST", "INPUTOFILE", "PRGLIBFULL", "PRGMEMFULL", "SAVEPRGFAIL", "NCFILENOFD", "ONUMERROR"})
            g_LangMain.SetValue("FILE", key, key);
        // Program 1, current, with three blocks.
        g_LangMain.SetValue("COMMON", "PRGBEGIN", "PRGBEGIN");
        Write("FANUC/O0001.cnc", "O0001\nN10G00X0\nN20G01X20.0Z-5.\nN30G01X30.0\nM30\n%");
        Write("prglib.lib", "1\nFANUC\\O0001.cnc\n");
        ASSERT_TRUE(CFanuc0iLibrary::Load(state));
        hosts.keyIn = "O1";
        ASSERT_EQ(library.OpenOrCreateProgram(true, false), 1);
        hosts.keyIn.clear();
        hosts.reports.clear();
    }
    void TearDown() override {
        SetProgramBuffer(nullptr);
        SetAppDirectory("");
        g_LangMain.Reset();
        fs::remove_all(m_dir);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_dir + "/" + name, std::ios::binary) << text; }
    std::string Read(const std::string& name) const {
        std::string data;
        kt::ReadWholeFile(m_dir + "/" + name, data);
        return data;
    }
    void Keys(std::initializer_list<int> softKeys) {
        for (int n : softKeys) edit.OnSoftKey(n);
    }
    // State 8, the extended edit menu: (OPRT), +, EX-EDT.
    void ToExtendedEdit() {
        Keys({5});
        edit.OnSoftKeyNext();
        Keys({5});
        ASSERT_EQ(edit.State(), 8);
    }
    void Target(const std::string& name) {
        hosts.keyIn = name;
        edit.OnInput();
        hosts.keyIn.clear();
    }

    std::string m_dir;
    CStateParams state;
    CLumoCFLBuffer buffer;
    Hosts hosts;
    CFanuc0iLibrary library{state, hosts};
    CFanuc0iPrgEditor editor{buffer, hosts};
    CFanuc0iPagePrgEdit edit{hosts, editor, &library, buffer};
};

TEST(FanucReadIn, CopyRulesOnTheSourceText) {
    const struct {
        const char* source;
        int number;
        const char* result;
    } cases[] = {
        {"%\no1234(test)\n  g00 x1  \n%", 7, "O0007(TEST)\nG00 X1\n"},
        {"%O1234\nG01\n", 7, "O0007\nG01\n"},
        // The program's own number stays as written; empty lines are kept.
        {"O7\n\nM30", 7, "O7\n\nM30"},
        {"O12 (O12)\r\nX1\r\n", 5, "O0005 (O0005)\nX1\n"},
        {"", 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CFanuc0iLibrary::ReadInText(c.source, c.number), c.result) << c.source;
    // A line longer than the reader's buffer arrives in pieces, each a line.
    const std::string longLine(3000, 'X');
    EXPECT_EQ(CFanuc0iLibrary::ReadInText(longLine, 1), std::string(2559, 'X') + "\n" + std::string(441, 'X'));
}

TEST_F(PrgEditTest, ReadInAppendsOnlyWhatItRead) {
    Write("outside.txt", "%\nO1234(test)\nG00X1\n%");
    ASSERT_EQ(library.ReadInProgram(m_dir + "/outside.txt", 7), 1);
    EXPECT_EQ(Read("FANUC/O0007.cnc"), "O0007(TEST)\nG00X1\n");
    EXPECT_EQ(library.CurrentNumber(), 7);
    EXPECT_EQ(buffer.GetText(), "O0007(TEST)\nG00X1\n");
    EXPECT_EQ(hosts.reports.back(), "INPUTOFILE");
    // An existing number, a missing source, a source larger than the free memory and a full
    // library add nothing.
    const int count = library.Count();
    EXPECT_EQ(library.ReadInProgram(m_dir + "/outside.txt", 7), 0);
    EXPECT_EQ(hosts.alarms.back(), 73);
    EXPECT_EQ(library.ReadInProgram(m_dir + "/missing.txt", 8), 0);
    EXPECT_EQ(hosts.reports.back(), "NCFILENOFD");
    Write("big.txt", std::string(CFanuc0iLibrary::kMemory, 'X'));
    EXPECT_EQ(library.ReadInProgram(m_dir + "/big.txt", 9), 0);
    EXPECT_EQ(hosts.reports.back(), "PRGMEMFULL");
    state.m_fanucSlotCount = CFanuc0iLibrary::kSlots;
    EXPECT_EQ(library.ReadInProgram(m_dir + "/outside.txt", 10), 0);
    EXPECT_EQ(hosts.reports.back(), "PRGLIBFULL");
    state.m_fanucSlotCount = count;
    EXPECT_EQ(library.Count(), 2);
    EXPECT_FALSE(fs::exists(m_dir + "/FANUC/O0008.cnc") || fs::exists(m_dir + "/FANUC/O0009.cnc"));
    // A keyed-in number wins; a bad one is alarm 74.
    hosts.keyIn = "O3A";
    EXPECT_EQ(library.ReadInProgram(m_dir + "/outside.txt", 8), 0);
    EXPECT_EQ(hosts.alarms.back(), 74);
}

TEST_F(PrgEditTest, MenusLabelsAndTitles) {
    g_LangFanucPages.SetValue("Fanuc0iPagePrgEdit", "TITLEDIR", "PROGRAM DIRECTORY");
    EXPECT_EQ(edit.GetCaptions().lit, 1);
    Keys({2});
    EXPECT_EQ(edit.State(), 4);
    EXPECT_EQ(edit.GetCaptions().lit, 2);
    EXPECT_EQ(*edit.GetCaptions().title, "PROGRAM DIRECTORY");
    Keys({2});  // DIR+: the size list
    EXPECT_EQ(hosts.listMode, 3);
    EXPECT_EQ(*edit.GetCaptions().labels[1], "DIR+");
    // Soft keys 1-5, "+" the continue key, "<" the return key, from the program text.
    const struct {
        const char* keys;
        int state;
    } walks[] = {
        {"5", 1}, {"5+", 2}, {"5++", 3}, {"5+2", 5}, {"5+3", 6}, {"5+5", 8}, {"5++2", 9},
        {"5+51", 10}, {"5+52", 11}, {"5+55", 14}, {"5+51<", 8}, {"5++2<", 3}, {"5+5<<", 1}, {"5+2<", 2},
        {"5+24", 0}, {"5+<", 1}, {"5<", 0}, {"24", 4}, {"241", 0}, {"5+514", 13}, {"5+514<", 10},
    };
    for (const auto& w : walks) {
        edit.ResetState();
        for (const char* k = w.keys; *k; ++k) {
            if (*k == '+') edit.OnSoftKeyNext();
            else if (*k == '<') edit.OnSoftKeyReturn();
            else edit.OnSoftKey(*k - '0');
        }
        EXPECT_EQ(edit.State(), w.state) << w.keys;
    }
    edit.ResetState();
    Keys({5});
    edit.OnSoftKeyNext();
    edit.OnSoftKeyNext();
    Keys({2, 1, 2});
    EXPECT_EQ(hosts.typed, "()");
    EXPECT_FALSE(edit.GetCaptions().title.has_value());
    // A typed character opens operation menu 1 from the text and the directory.
    edit.ResetState();
    edit.OnTypedChar();
    EXPECT_EQ(edit.State(), 1);
    g_LangFanucPages.Reset();
}

TEST_F(PrgEditTest, CopyAMarkedRangeIntoANewProgram) {
    ToExtendedEdit();
    Keys({1});  // COPY
    editor.SetCursor(2, 1);  // G01 of N20
    Keys({1});
    editor.SetCursor(3, 2);  // X30.0 of N30
    Keys({2});
    EXPECT_EQ(edit.State(), 13);
    hosts.keyIn = "O0012";
    edit.OnInput();
    EXPECT_EQ(edit.GetConfirmText(), "\nCopy Part PRG=0012");
    hosts.keyIn.clear();
    Keys({5});
    EXPECT_EQ(hosts.prompts.back(), 6);
    EXPECT_EQ(Read("FANUC/O0012.cnc"), "G01X20.0Z-5.\nN30G01X30.0");
    EXPECT_EQ(library.CurrentNumber(), 12);
    EXPECT_EQ(buffer.GetText(), "G01X20.0Z-5.\nN30G01X30.0");
    EXPECT_EQ(edit.TargetName(), "");
    EXPECT_EQ(edit.State(), 13);
}

TEST_F(PrgEditTest, CopyAllAndTheRefusals) {
    const std::string source = Read("FANUC/O0001.cnc");
    ToExtendedEdit();
    Keys({1, 4});  // COPY, ALL
    Target("O12");
    EXPECT_EQ(edit.TargetName(), "O12");
    Keys({5});
    EXPECT_EQ(Read("FANUC/O0012.cnc"), source);
    EXPECT_EQ(library.CurrentNumber(), 12);
    // An existing number, O0, O10000 and a number beyond the word check are refused.
    for (const char* name : {"O12", "O0", "O10000", "O123456"}) {
        hosts.prompts.clear();
        Target(name);
        Keys({5});
        EXPECT_EQ(library.Count(), 2) << name;
        EXPECT_EQ(hosts.prompts, std::vector<int>{5}) << name;
    }
    // A full library: PRGLIBFULL and EDIT REJECTED.
    state.m_fanucSlotCount = CFanuc0iLibrary::kSlots;
    Target("O13");
    Keys({5});
    EXPECT_EQ(hosts.prompts.back(), 5);
    EXPECT_EQ(hosts.reports.back(), "PRGLIBFULL");
    state.m_fanucSlotCount = 2;
    EXPECT_FALSE(fs::exists(m_dir + "/FANUC/O0013.cnc"));
}

TEST_F(PrgEditTest, MoveToTheBottomWritesTheTargetFirst) {
    ToExtendedEdit();
    Keys({2});  // MOVE
    editor.SetCursor(3, 0);  // N30
    Keys({1, 3});
    Target("O5");
    EXPECT_EQ(edit.GetConfirmText(), "");  // the key-in is empty again
    Keys({5});
    EXPECT_EQ(hosts.prompts.back(), 6);
    EXPECT_EQ(Read("FANUC/O0001.cnc"), "O0001\nN10G00X0\nN20G01X20.0Z-5.\n");
    EXPECT_EQ(Read("FANUC/O0005.cnc"), "N30G01X30.0\nM30\n%");
    EXPECT_EQ(library.CurrentNumber(), 5);
    EXPECT_EQ(library.Size(library.FindNumber(1)), 31);
    // Into an existing number: refused, the source unchanged.
    hosts.keyIn = "O1";
    ASSERT_EQ(library.OpenOrCreateProgram(true, false), 1);
    hosts.keyIn.clear();
    edit.OnSoftKeyReturn();
    editor.SetCursor(1, 0);
    Keys({1, 3});
    Target("O5");
    Keys({5});
    EXPECT_EQ(hosts.prompts.back(), 5);
    EXPECT_EQ(Read("FANUC/O0001.cnc"), "O0001\nN10G00X0\nN20G01X20.0Z-5.\n");
    // A target that cannot be made (a full library) leaves the source as it was.
    state.m_fanucSlotCount = CFanuc0iLibrary::kSlots;
    edit.OnSoftKeyReturn();
    editor.SetCursor(1, 0);
    Keys({1, 3});
    ASSERT_EQ(edit.State(), 13);
    Target("O6");
    Keys({5});
    state.m_fanucSlotCount = 2;
    EXPECT_EQ(hosts.prompts.back(), 5);
    EXPECT_EQ(Read("FANUC/O0001.cnc"), "O0001\nN10G00X0\nN20G01X20.0Z-5.\n");
}

TEST_F(PrgEditTest, MarksAreForgottenByAnEditAndAReversedRangeIsRefused) {
    ToExtendedEdit();
    Keys({1});
    editor.SetCursor(3, 0);
    Keys({1});
    EXPECT_TRUE(edit.HasStartMark());
    // Back to the program text, an edit, and into COPY again: the mark is gone.
    for (int i = 0; i < 4; ++i) edit.OnSoftKeyReturn();
    ASSERT_EQ(edit.State(), 0);
    editor.SetCursor(1, 0);
    hosts.keyIn = "N";
    edit.OnDelete();
    hosts.keyIn.clear();
    EXPECT_FALSE(edit.HasStartMark());
    ToExtendedEdit();
    Keys({1});
    editor.SetCursor(2, 1);
    Keys({2});
    EXPECT_EQ(edit.State(), 10);  // ~CRSR does nothing without a start mark
    // An end before the start.
    editor.SetCursor(3, 1);
    Keys({1});
    editor.SetCursor(2, 0);
    Keys({2});
    Target("O6");
    Keys({5});
    EXPECT_EQ(hosts.prompts.back(), 5);
    EXPECT_FALSE(fs::exists(m_dir + "/FANUC/O0006.cnc"));
}

TEST_F(PrgEditTest, ChangeSkipsReplacesInTheLineAndEverywhere) {
    ToExtendedEdit();
    Keys({5});
    hosts.keyIn = "G01";
    Keys({1});
    hosts.keyIn = "G00";
    Keys({2});
    EXPECT_EQ(edit.State(), 15);
    editor.SetCursor(0, 0);
    Keys({2});  // SKIP: the next G01
    EXPECT_EQ(editor.CursorLine(), 2);
    Keys({3});  // 1-EXEC
    EXPECT_EQ(buffer.GetText(), "O0001\nN10G00X0\nN20G00X20.0Z-5.\nN30G01X30.0\nM30\n%");
    Keys({2});
    EXPECT_EQ(editor.CursorLine(), 3);
    Keys({5});
    EXPECT_EQ(Read("FANUC/O0001.cnc"), "O0001\nN10G00X0\nN20G00X20.0Z-5.\nN30G00X30.0\nM30\n%");
    // Both texts are cleared: SKIP no longer searches.
    Keys({2});
    EXPECT_EQ(editor.CursorLine(), 3);
}

TEST_F(PrgEditTest, ReadAndPunchThroughTheFileDialogs) {
    Write("outside.nc", "%\nO0044\nG00X1\n%");
    edit.OnSoftKey(5);
    edit.OnSoftKeyNext();
    Keys({2});  // READ
    ASSERT_EQ(edit.State(), 5);
    // EXEC with no file chosen opens the dialog; cancelled, nothing changes.
    hosts.chosen = {""};
    Keys({5});
    EXPECT_EQ(edit.State(), 5);
    EXPECT_EQ(library.Count(), 1);
    // A file that is no program reports why and goes back to the prompt.
    Write("notes.txt", "hello\n");
    hosts.chosen = {m_dir + "/notes.txt"};
    Keys({5});
    EXPECT_EQ(edit.State(), 5);
    EXPECT_EQ(hosts.boxes.size(), 1u);
    EXPECT_EQ(library.Count(), 1);
    hosts.chosen = {m_dir + "/outside.nc"};
    Keys({5});
    EXPECT_EQ(edit.State(), 0);
    EXPECT_EQ(library.CurrentNumber(), 44);
    EXPECT_EQ(Read("FANUC/O0044.cnc"), "O0044\nG00X1\n");
    // PUNCH writes the current program; a file that cannot be made says so.
    edit.OnSoftKey(5);
    edit.OnSoftKeyNext();
    Keys({3});
    hosts.chosen = {m_dir + "/out.rec"};
    Keys({5});
    EXPECT_EQ(Read("out.rec"), "O0044\nG00X1\n");
    EXPECT_EQ(edit.State(), 0);
    edit.OnSoftKey(5);
    edit.OnSoftKeyNext();
    Keys({3});
    hosts.chosen = {m_dir + "/no/such/folder/out.rec"};
    Keys({5});
    EXPECT_EQ(edit.State(), 6);
    EXPECT_EQ(hosts.boxes.back(), "SAVEPRGFAIL");
    Keys({4});  // CAN
    EXPECT_EQ(edit.State(), 0);
}

TEST_F(PrgEditTest, EditingKeysWithProgramNumbers) {
    // ALTER O12 while program 12 does not exist: the cursor word becomes O0012.
    editor.SetCursor(0, 0);
    hosts.keyIn = "O12";
    edit.OnAlter();
    EXPECT_EQ(buffer.GetText().substr(0, 6), "O0012\n");
    // ALTER naming an existing program is alarm 71.
    hosts.keyIn = "O1";
    edit.OnAlter();
    EXPECT_EQ(hosts.alarms.back(), 71);
    // INSERT O7 creates program 7 and shows it from its first line.
    hosts.keyIn = "O7";
    edit.OnSoftKey(5);
    edit.OnInsert();
    EXPECT_EQ(library.CurrentNumber(), 7);
    EXPECT_EQ(buffer.GetText(), "O0007\n\n%");
    // DELETE O7 frees program 7 whatever the state; O0 deletes the cursor word.
    edit.ResetState();
    hosts.keyIn = "O7";
    edit.OnDelete();
    EXPECT_EQ(library.Size(library.FindNumber(7)), 0);
    EXPECT_EQ(hosts.keyIn, "");
    hosts.keyIn = "O1";
    ASSERT_EQ(library.OpenOrCreateProgram(true, false), 1);
    editor.SetCursor(1, 0);
    hosts.keyIn = "O0";
    edit.OnDelete();
    EXPECT_EQ(buffer.GetText().substr(0, 13), "O0012\nG00X0\nN");
    // A program number beyond any int names a program, not the cursor word (it wrapped to O0).
    const std::string kept = buffer.GetText();
    hosts.keyIn = "O4294967296";
    edit.OnDelete();
    EXPECT_EQ(buffer.GetText(), kept);
    // Program protect refuses the edits.
    hosts.protect = true;
    hosts.keyIn = "X1";
    edit.OnAlter();
    EXPECT_EQ(hosts.boxes.size(), 1u);
    EXPECT_EQ(buffer.GetText().substr(0, 11), "O0012\nG00X0");
}

}  // namespace
