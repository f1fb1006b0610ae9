// The program area on the real panel window: the directory with new, copy, rename and delete on a
// temporary program folder, the editor writing every key to the program's file, the cycle forms
// and the insert list, search, and a selected program reaching the program buffer that NC START
// compiles.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SDGPage.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SPRGPage.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "state/EkcncError.h"
#include "state/MachiningLink.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Key ids of the panel's key pad.
constexpr int kRecall = 6801, kEtc = 6807, kAreaMenu = 6808, kInput = 6842, kDel = 6838, kDown = 6845, kUp = 6846,
              kVertical = 6849, kShift = 6828;

// Each test gets its own temporary program folder, a fresh controller state and a real panel
// window already standing in the program area with DEMO1.MPF on row 0 and L10.SPF on row 1. Tests
// drive the panel by key id through Press, SoftKey, Type and ListCommand, then compare three
// places that have to agree: the screen, the files read by ReadProgram, and the globals such as
// g_ProgramBuffer and g_OutputMessages. Those globals outlive a test, so they are cleared both
// before and after.
class ProgramPage : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kt-802s-prg-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root + "/bin/802sem/NC");
        SetAppDirectory(m_root + "/bin");
        kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
        // The shipped English texts are loaded because Lang() takes the expected captions and
        // messages from the same file; a reworded text then breaks no test.
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        // Installs the factories that build the pages and screen dialogs, so it has to come before
        // the panel is created; TearDown takes both out again.
        RegisterSinumerikPages();
        state = std::make_unique<CStateParams>();
        // A new state starts with the emergency stop engaged, so it is released here and the
        // machine enabled before the panel is powered on.
        state->m_emergencyStop = 0;
        state->m_machineEnable = 1;
        state->SetControllerFolder("802sem");
        // The files are written first and entered in the directory after: NewProgram leaves the
        // text of an existing file alone, which is why selecting DEMO1 later yields these three
        // blocks.
        WriteProgram("DEMO1.MPF", "G0 X10\nG1 Z-1 F100\nM02\n");
        WriteProgram("L10.SPF", "G1 X5\nM17\n");
        std::string message;
        // "DEMO1" is entered without an extension and listed as DEMO1.MPF; a subprogram has to be
        // given its .SPF.
        ASSERT_EQ(state->NewProgram("DEMO1", message), 1) << message;
        ASSERT_EQ(state->NewProgram("L10.SPF", message), 1) << message;
        g_ProgramBuffer.SetText("");
        g_WorkFilePath.clear();
        g_OutputMessages.Clear();
        panel = std::make_unique<CSIEMENS802SCRTDlg>();
        panel->Create();
        // Qt reports a child as visible only while its window is shown, so without this Shown()
        // would be false for every dialog.
        panel->show();
        panel->SetPower(1);
        // The area menu's third soft key leads to the program area, whose start screen is the
        // directory; each test begins there with the cursor on DEMO1.MPF.
        Press(kAreaMenu);
        SoftKey(3);
    }
    void TearDown() override {
        // A test may end with the flag still at 1, as the one on running programs does, so it is
        // put back before the panel goes.
        g_RunFlag = 0;
        // The panel was built on top of the state and is destroyed before it, the reverse of the
        // order in SetUp.
        panel.reset();
        state.reset();
        CSinumerikAreaPage::SetFactory(nullptr);
        CSinumerikScreenDialog::SetFactory(nullptr);
        g_LangMain.Reset();
        g_ProgramBuffer.SetText("");
        g_WorkFilePath.clear();
        g_OutputMessages.Clear();
        kt::ResourceRegistry::Instance().SetFolder("");
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }

    std::string NcFile(const std::string& name) const { return m_root + "/bin/802sem/NC/" + name; }
    // A failed ASSERT leaves only this helper: the test is marked as failed but its body goes on.
    void WriteProgram(const std::string& name, const std::string& text) { ASSERT_TRUE(kt::WriteWholeFile(NcFile(name), text)); }
    // "<missing>" stands for a file that cannot be read, which keeps a deleted program apart from
    // an empty one, for which this returns "".
    std::string ReadProgram(const std::string& name) const {
        std::string data;
        return kt::ReadWholeFile(NcFile(name), data) ? data : "<missing>";
    }
    void Press(int id) { panel->OnKeyCommand(id); }
    // Soft keys count from 1, so key 1 is 6802 and key 5 is 6806; 0 would be RECALL and 6 the ETC
    // key.
    void SoftKey(int key) { Press(6801 + key); }
    // Letters, digits, '.', ' ', and '=' through SHIFT.
    void Type(const std::string& text) {
        for (char c : text) {
            // A line break has no entry in the key table; it is the INPUT key.
            if (c == '\n') {
                Press(kInput);
                continue;
            }
            // These characters are the second function of a key. SHIFT latches, so it is pressed
            // again afterwards: in "TEST1" the E is the G key under SHIFT, and with SHIFT still
            // on, the S key that follows would give Q.
            const bool shifted = std::string("=()EOQHUVW").find(c) != std::string::npos;
            const int id = KeyOf(c);
            ASSERT_NE(id, 0) << c;
            if (shifted) Press(kShift);
            Press(id);
            if (shifted) Press(kShift);
        }
    }
    // Finds the key by character, so a plain and a shifted character may share an id: '3' and '='
    // are both 6827, and Type decides on SHIFT. Returns 0 for a character without an entry,
    // lower-case letters among them, and Type then fails the test.
    static int KeyOf(char c) {
        static const std::pair<char, int> keys[] = {
            {'N', 6809}, {'G', 6810}, {'F', 6811}, {'S', 6812}, {'M', 6813}, {'X', 6814}, {'7', 6815}, {'4', 6816},
            {'1', 6817}, {'.', 6818}, {'Y', 6819}, {'8', 6820}, {'5', 6821}, {'2', 6822}, {'0', 6823}, {'Z', 6824},
            {'9', 6825}, {'6', 6826}, {'3', 6827}, {'T', 6829}, {'I', 6830}, {'L', 6831}, {'A', 6832}, {'D', 6833},
            {'J', 6834}, {'P', 6835}, {'B', 6836}, {' ', 6837}, {'K', 6839}, {'R', 6840}, {'C', 6841}, {'=', 6827},
            {'E', 6810}, {'O', 6811}, {'Q', 6812}, {'H', 6813}, {'U', 6832}, {'V', 6836}, {'W', 6841}};
        for (auto [ch, id] : keys)
            if (ch == c) return id;
        return 0;
    }
    // The cast is unchecked and relies on the registered factory building this class for the
    // kProgram slot.
    CSIEMENS802SPRGPage& Page() { return static_cast<CSIEMENS802SPRGPage&>(*panel->Page(CSinumerikAreaPage::kProgram)); }
    bool Shown(int templateId) { return panel->ScreenDialog(templateId)->isVisible(); }
    // Keys count from 1 here as well, so caption 1 is the field kFirstCaptionId itself.
    std::string Caption(int key) { return panel->Field(sinumerik::kFirstCaptionId + key - 1)->GetText(); }
    std::string Lang(const char* key, const char* section = "CSIEMENS802SPRGPage") {
        return g_LangMain.GetValueNoMark(section, key);
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const CEkcncError& m : g_OutputMessages.Snapshot()) texts.push_back(m.GetText());
        return texts;
    }
    // The list is in the order of reporting, so the last entry is the newest; with no message at
    // all the result is "" rather than an access to an empty vector.
    std::string LastMessage() {
        auto texts = Messages();
        return texts.empty() ? std::string() : texts.back();
    }
    // The directory's second soft-key row, then one of its keys.
    void ListCommand(int key) {
        // ETC toggles between the two rows, so it is pressed only when the first row is showing;
        // pressing it blindly would leave the second row after an earlier command.
        if (!Page().m_bSecondRow) Press(kEtc);
        SoftKey(key);
    }
    // Goes through the keys as a user would, unlike CStateParams::NewProgram: key 1 opens the name
    // screen and key 5 confirms. With a refused name the name screen is still up on return.
    void NewProgram(const std::string& name) {
        ListCommand(1);
        Type(name);
        SoftKey(5);
    }

    std::string m_root;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CSIEMENS802SCRTDlg> panel;
    kt::RecordingMessageBoxSink boxes;
    // Holds the address of boxes, so it has to be declared after it; members are destroyed in
    // reverse order and the sink goes first. Both exist before SetUp runs.
    kt::ScopedMessageBoxSink boxSink{&boxes};
};

TEST_F(ProgramPage, TheDirectoryListsTheProgramsAndItsSoftKeysSwitchRows) {
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kList);
    EXPECT_TRUE(Shown(C802SPrgListDlg::kTemplateId));
    EXPECT_EQ(Caption(1), Lang("PRG"));
    EXPECT_EQ(Caption(4), Lang("SELECT"));
    std::string name, type;
    Page().ProgramList().RowText(1, name, type);
    EXPECT_EQ(name + "." + type, "L10.SPF");
    Press(kEtc);
    EXPECT_EQ(Caption(1), Lang("ITEMNPRG"));
    EXPECT_EQ(Caption(5), Lang("ITEMMEMORY"));
    // Back to the first row, because soft key 2 means the cycle directory only there; on the
    // second row it is copy.
    Press(kEtc);

    // The cycle directory and back.
    SoftKey(2);
    EXPECT_TRUE(Shown(C802SCycleListDlg::kTemplateId));
    EXPECT_FALSE(Shown(C802SPrgListDlg::kTemplateId));
    Press(kShift);
    // Under SHIFT one press of DOWN has to reach entry 8. The second SHIFT ends the shifted state
    // before the soft key is pressed.
    Press(kDown);
    Press(kShift);
    EXPECT_EQ(Page().CycleList().SelectedEntry(), 8);
    SoftKey(1);
    EXPECT_TRUE(Shown(C802SPrgListDlg::kTemplateId));

    // NC memory shows its fixed figures until RECALL.
    ListCommand(5);
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kMemory);
    EXPECT_FALSE(Shown(C802SPrgListDlg::kTemplateId));
    Press(kRecall);
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kList);

    // Another area hides everything; the machine area key takes the page back to its start.
    Press(6800);
    EXPECT_FALSE(Shown(C802SPrgListDlg::kTemplateId));
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kList);
}

TEST_F(ProgramPage, ANewProgramOpensInTheEditorAndEveryKeyIsWrittenToItsFile) {
    NewProgram("TEST1");
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kEditor) << LastMessage();
    // The name was typed without an extension, and .MPF is added to it.
    EXPECT_EQ(LastMessage(), Lang("CREATFILE") + " TEST1.MPF");
    EXPECT_EQ(panel->Field(sinumerik::kProgramNameId)->GetText(), "TEST1.MPF");
    EXPECT_TRUE(Page().Editor()->isVisible());
    EXPECT_EQ(Caption(1), "LCYC83");
    EXPECT_EQ(Page().NameInput()->m_strText, "");
    // The new program is appended behind the two from SetUp, and the cursor follows it to row 2.
    EXPECT_EQ(Page().ProgramList().SelectedIndex(), 2);

    Type("G0 X10\n");
    EXPECT_EQ(ReadProgram("TEST1.MPF"), "G0 X10\n");
    // The flag tells NC START that the buffer changed and has to be compiled again.
    EXPECT_EQ(state->m_updateFlags[2].load(), 1);
    // The cursor stands behind the line break just typed, so DEL removes that break and the file
    // shrinks by one character.
    Press(kDel);
    EXPECT_EQ(ReadProgram("TEST1.MPF"), "G0 X10");

    // An LCYC60 form filled in and confirmed inserts its R block and the call at the cursor.
    Press(kInput);
    SoftKey(3);
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kCycleForm);
    EXPECT_TRUE(Shown(C802SCycleEditor::kTemplateId));
    // The form's fields run from R115 to R121: 82 goes into R115 and 10 into R116, then three
    // DOWNs pass R117 and R118 to reach R119 for the 4. Fields left alone are written as 0.000,
    // two parameters to a line, with the call on the last line.
    Type("82");
    Press(kDown);
    Type("10");
    Press(kDown);
    Press(kDown);
    Press(kDown);
    Type("4");
    SoftKey(5);
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kEditor);
    EXPECT_EQ(ReadProgram("TEST1.MPF"),
              "G0 X10\nR115=82.000 R116=10.000\nR117=0.000 R118=0.000\nR119=4.000 R120=0.000\nR121=0.000\nLCYC60\n");

    // RECALL leaves a form without inserting.
    SoftKey(1);
    Type("5");
    Press(kRecall);
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kEditor);
    EXPECT_EQ(ReadProgram("TEST1.MPF").find("R101"), std::string::npos);
}

// The name line sits on the prompt's second line: the prompt of the new, copy and rename screens
// must leave it clear, or the typed name is written over the prompt's words.
TEST_F(ProgramPage, TheNameLineCoversNoneOfThePromptsText) {
    // Keys 1, 2 and 4 are new, copy and rename. Delete, key 3, is left out because its screen
    // shows no name line.
    for (int key : {1, 2, 4}) {
        SCOPED_TRACE(key);
        ListCommand(key);
        CColorStaticST* prompt = Page().NamePrompt();
        ASSERT_TRUE(prompt->isVisible() && Page().NameInput()->isVisible());
        // The area in which the label lays out its text: the contents rectangle less the label's
        // margin on all four sides.
        const QRect inside = prompt->contentsRect().adjusted(prompt->margin(), prompt->margin(), -prompt->margin(), -prompt->margin());
        // The wrap flag has to be passed along with the alignment, or a wrapping prompt would be
        // measured as one long line and its second line missed.
        const int flags = int(prompt->alignment()) | (prompt->wordWrap() ? int(Qt::TextWordWrap) : 0);
        // The measured rectangle is in the label's own coordinates, while geometry() is in those
        // of the parent, so it is moved by the label's position before the two are compared.
        const QRect text = QFontMetrics(prompt->font()).boundingRect(inside, flags, prompt->text()).translated(prompt->pos());
        EXPECT_FALSE(text.intersects(Page().NameInput()->geometry())) << prompt->text().toStdString();
        Press(kRecall);
    }
}

TEST_F(ProgramPage, BadOrTakenNamesAreRefusedOnTheNameScreen) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {{"", "ERRPRGNULLNAME"}, {"1AB", "ERRBEG2CHAR"}, {"ABCDEFGHI", "ERRPRGNAMEOVER8"}, {"DEMO1", "ERRPRGEXIST"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count of one below belongs to this name alone.
        boxes.Clear();
        NewProgram(c.name);
        EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kNewName);
        EXPECT_EQ(LastMessage(), Lang(c.key, "Siemens802C"));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // A refused name stays on the line to be corrected; only leaving with RECALL clears it,
        // which also lets the next case start empty.
        EXPECT_EQ(Page().NameInput()->m_strText, c.name);
        Press(kRecall);
        EXPECT_EQ(Page().NameInput()->m_strText, "");
    }
    EXPECT_EQ(state->m_programCount, 2);
}

TEST_F(ProgramPage, CopyRenameAndDeleteKeepListAndDiskInStep) {
    // Copy takes the program under the cursor, here DEMO1.MPF on row 0.
    ListCommand(2);
    EXPECT_EQ(Page().NameTitle()->GetText(), Lang("COPY") + "   DEMO1.MPF");
    Type("PART");
    SoftKey(5);
    ASSERT_EQ(state->m_programCount, 3) << LastMessage();
    EXPECT_EQ(ReadProgram("PART.MPF"), ReadProgram("DEMO1.MPF"));

    // Rename the copy; a taken name is refused and the name screen stays.
    Press(kDown);
    Press(kDown);
    ListCommand(4);
    EXPECT_EQ(Page().NameTitle()->GetText(), Lang("CHANGENAME") + "    PART.MPF");
    Type("L10.SPF");
    SoftKey(5);
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kRenameName);
    EXPECT_EQ(LastMessage(), Lang("ERRPRGEXIST", "Siemens802C"));
    // One DEL for each of the seven characters of "L10.SPF", which the refusal left on the name
    // line.
    for (int i = 0; i < 7; ++i) Press(kDel);
    Type("MYPART");
    SoftKey(5);
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kList);
    // Renaming keeps the program's place in the directory: index 2 before and after.
    EXPECT_EQ(state->m_programNames[2], "MYPART.MPF");
    EXPECT_EQ(ReadProgram("PART.MPF"), "<missing>");
    EXPECT_EQ(ReadProgram("MYPART.MPF"), ReadProgram("DEMO1.MPF"));
    EXPECT_EQ(LastMessage(), "PART.MPF " + Lang("CHANGENAMEAS") + " MYPART.MPF");

    // The cursor does not move below the last program.
    Press(kDown);
    EXPECT_EQ(Page().ProgramList().SelectedIndex(), 2);

    // Deleting the last program moves the cursor up onto the new last one.
    ListCommand(3);
    EXPECT_EQ(Page().NamePrompt()->GetText(), Lang("NAMETYPE") + "MYPART.MPF");
    // Delete only asks for confirmation; the name stands in the prompt and nothing is typed.
    EXPECT_FALSE(Page().NameInput()->isVisible());
    SoftKey(5);
    EXPECT_EQ(state->m_programCount, 2);
    EXPECT_EQ(ReadProgram("MYPART.MPF"), "<missing>");
    EXPECT_EQ(Page().ProgramList().SelectedIndex(), 1);
    EXPECT_EQ(LastMessage(), Lang("DELFILE1") + " MYPART.MPF");
}

TEST_F(ProgramPage, SelectLoadsTheProgramForTheRunAndOpenShowsIt) {
    SoftKey(4);
    EXPECT_EQ(g_ProgramBuffer.GetText(), "G0 X10\nG1 Z-1 F100\nM02\n");
    // Select makes row 0 both the selected and the main program and stays in the directory,
    // whereas open below goes to the editor.
    EXPECT_EQ(state->m_selectedProgram, 0);
    EXPECT_EQ(state->m_mainProgram, 0);
    EXPECT_EQ(state->m_updateFlags[2].load(), 1);  // NC START compiles it again
    EXPECT_EQ(panel->Field(sinumerik::kProgramNameId)->GetText(), "DEMO1.MPF");
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kList);

    Press(kDown);
    SoftKey(5);
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kEditor);
    EXPECT_EQ(g_ProgramBuffer.GetText(), "G1 X5\nM17\n");
    EXPECT_EQ(LastMessage(), Lang("OPENFILE") + " L10.SPF");
    // Opening L10.SPF replaces the buffer that select had filled, and the main program goes from 0
    // to -1, meaning none.
    EXPECT_EQ(state->m_mainProgram, -1);

    // Close writes it back and returns to the directory.
    Press(kEtc);
    SoftKey(5);
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kList);
    EXPECT_EQ(ReadProgram("L10.SPF"), "G1 X5\nM17\n");
}

// A program file saved in another folder under a listed program's name, with none selected, is
// listed beside it under a name of its own; each row selects its own program.
TEST_F(ProgramPage, AProgramSavedUnderAListedNameIsListedUnderItsOwn) {
    // The lower-case name clashes with the listed DEMO1.MPF all the same, so case does not count;
    // the new entry gets a 1 appended to its name and becomes DEMO11.MPF.
    const std::string other = m_root + "/bin/work/demo1.mpf";
    std::filesystem::create_directories(m_root + "/bin/work");
    ASSERT_TRUE(kt::WriteWholeFile(other, "G0 X20\nM02\n"));
    ASSERT_EQ(state->AddProgramFile(other), 1);  // what a save under a file the list does not name does
    std::vector<std::string> rows;
    for (int r = 0; r < 3; ++r) {
        std::string name, type;
        Page().ProgramList().RowText(r, name, type);
        rows.push_back(name + "." + type);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"DEMO1.MPF", "L10.SPF", "DEMO11.MPF"}));
    // Rows have to be in ascending order, since the inner loop only moves the cursor down. The
    // pairs hold the literals as pointers and so have one type despite the different lengths,
    // which the braced list needs.
    for (const auto& [row, text] : {std::pair{0, "G0 X10\nG1 Z-1 F100\nM02\n"}, std::pair{2, "G0 X20\nM02\n"}}) {
        while (Page().ProgramList().SelectedIndex() < row) Press(kDown);
        SoftKey(4);
        EXPECT_EQ(g_ProgramBuffer.GetText(), text) << rows[size_t(row)];
        EXPECT_EQ(panel->Field(sinumerik::kProgramNameId)->GetText(), rows[size_t(row)]);
    }
    // The program that had the name first keeps its own text on disk.
    EXPECT_EQ(ReadProgram("DEMO1.MPF"), "G0 X10\nG1 Z-1 F100\nM02\n");
}

// A program saved outside the program folder is listed as the copy the directory took in: its row
// selects and opens that copy, and the editor's changes go there, not over the student's file.
TEST_F(ProgramPage, AProgramSavedOutsideTheFolderIsOneTheListSelectsAndOpens) {
    // This folder lies beside bin, outside the application directory, unlike the one in the test
    // above.
    const std::string outside = m_root + "/home/work/part.mpf";
    std::filesystem::create_directories(m_root + "/home/work");
    ASSERT_TRUE(kt::WriteWholeFile(outside, "G0 X20\nM02\n"));
    ASSERT_EQ(state->AddProgramFile(outside), 1);  // what a save under a file the list does not name does
    Press(kDown);
    Press(kDown);
    std::string name, type;
    Page().ProgramList().RowText(2, name, type);
    ASSERT_EQ(name + "." + type, "PART.MPF");
    SoftKey(4);
    EXPECT_EQ(g_ProgramBuffer.GetText(), "G0 X20\nM02\n");
    EXPECT_EQ(panel->Field(sinumerik::kProgramNameId)->GetText(), "PART.MPF");
    EXPECT_EQ(state->m_mainProgram, 2);
    SoftKey(5);
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kEditor);
    EXPECT_EQ(LastMessage(), Lang("OPENFILE") + " PART.MPF");
    // The editor opens with the cursor at the start of the text, so the typed characters land in
    // front of G0.
    Type("N5");
    EXPECT_EQ(ReadProgram("PART.MPF"), "N5G0 X20\nM02\n");
    std::string mine;
    ASSERT_TRUE(kt::ReadWholeFile(outside, mine));
    EXPECT_EQ(mine, "G0 X20\nM02\n");
}

TEST_F(ProgramPage, WhileAProgramRunsSelectOpenAndTheDirectoryCommandsDoNothing) {
    // Only the flag is set and no run is started; the page goes by the flag.
    g_RunFlag = 1;
    SoftKey(4);
    SoftKey(5);
    // SetUp left the buffer empty, so an empty buffer here shows that neither select nor open
    // loaded DEMO1.MPF.
    EXPECT_EQ(g_ProgramBuffer.GetText(), "");
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kList);
    for (int key : {1, 2, 3, 4}) {
        ListCommand(key);
        EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kList) << key;
    }
    g_RunFlag = 0;
    // The name screen is opened and filled while nothing runs, and the run begins before the
    // confirmation, so the flag has to be checked again at soft key 5 and not just when the
    // command is chosen.
    ListCommand(1);
    Type("RUN");
    g_RunFlag = 1;
    SoftKey(5);
    EXPECT_EQ(state->m_programCount, 2);
}

TEST_F(ProgramPage, AFailedWriteKeepsTheTextTellsOnceAndIsTriedAgain) {
    SoftKey(5);
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kEditor);
    // A folder in the file's place: no write can replace it, whoever runs the test.
    std::filesystem::remove(NcFile("DEMO1.MPF"));
    std::filesystem::create_directory(NcFile("DEMO1.MPF"));
    g_OutputMessages.Clear();
    // The application is told, with the edited text, so that it can offer the program for saving.
    std::vector<std::pair<std::string, std::string>> unwritten;
    // Collects failed writes only. The text arrives as a function that may be empty, and calling
    // an empty std::function throws, hence the test before the call.
    SetProgramWriteSink([&](const std::string& path, bool written, std::function<std::string()> text) {
        if (!written) unwritten.emplace_back(path, text ? text() : std::string());
    });
    Type("N5 ");
    // The three characters are in the buffer although none of their writes succeeded.
    EXPECT_EQ(g_ProgramBuffer.GetText().rfind("N5 G0 X10", 0), 0u);
    EXPECT_EQ(Messages().size(), 1u);
    // Each of the three keys tried to write and was reported to the sink, while the message list
    // above got a single entry for all of them.
    ASSERT_EQ(unwritten.size(), 3u);
    EXPECT_EQ(unwritten.back().first, NcFile("DEMO1.MPF"));
    EXPECT_EQ(unwritten.back().second, g_ProgramBuffer.GetText());
    // Clears the way for writing again; the next key writes the whole text, so the file also gains
    // the "N5 " that could not be stored before.
    std::filesystem::remove(NcFile("DEMO1.MPF"));
    Type("Q");
    // The sink refers to the local vector, so it has to be unset before the test returns.
    SetProgramWriteSink(nullptr);
    EXPECT_EQ(unwritten.size(), 3u);
    EXPECT_EQ(ReadProgram("DEMO1.MPF").rfind("N5 QG0 X10", 0), 0u);
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ProgramPage, TheInsertListPastesFunctionsAndJumpsAndOpensTheCycleForms) {
    SoftKey(5);
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kEditor);
    Press(kVertical);
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kInsertList);
    EXPECT_TRUE(Shown(C802SPrgInsertDlg::kTemplateId));
    Press(kDown);
    Press(kInput);  // SIN()
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kEditor);
    EXPECT_EQ(ReadProgram("DEMO1.MPF").rfind("SIN()G0 X10", 0), 0u);
    // Column 4 lies just behind "SIN(", between the brackets, ready for the argument.
    EXPECT_EQ(Page().Editor()->m_nCursorColumn, 4);

    Press(kVertical);
    for (int i = 0; i < 5; ++i) Press(kDown);
    Press(kInput);  // GOTOF and a line break
    // GOTOF goes in at the cursor, which still stands between the brackets, and its line break
    // pushes the closing bracket to the next line.
    EXPECT_EQ(ReadProgram("DEMO1.MPF").rfind("SIN(GOTOF\n)G0 X10", 0), 0u) << ReadProgram("DEMO1.MPF");

    // Row 0 goes down to the cycles; LCYC84 opens its form, LCYC82 returns to the editor.
    Press(kVertical);
    Press(kInput);
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kInsertList);
    // Two rows below LCYC82, the first entry of the cycles, is LCYC84.
    Press(kDown);
    Press(kDown);
    Press(kInput);
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kCycleForm);
    EXPECT_EQ(Page().CycleEditor().m_nCycle, 84);
    Press(kRecall);
    Press(kVertical);
    Press(kInput);
    Press(kInput);
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kEditor);
}

TEST_F(ProgramPage, SearchFindsTextAndGoesToALine) {
    // Rewritten before it is opened: the editor takes the text from the file at that moment, so
    // the directory entry needs no change.
    WriteProgram("DEMO1.MPF", "N10 G0 X10\nN20 G1 Z-1\nN30 G1 X20\nN40 M02\n");
    SoftKey(5);
    Press(kEtc);
    SoftKey(2);
    ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kSearch);
    EXPECT_TRUE(Shown(C802SPrgSearchDlg::kTemplateId));
    SoftKey(5);  // nothing typed: the search screen stays
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kSearch);
    Type("N30");
    SoftKey(5);
    EXPECT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kEditor);
    // Lines count from 0 in the editor, so the block N30 on the third line is 2.
    EXPECT_EQ(Page().Editor()->m_nCursorLine, 2);

    // The editor still shows its second key row, so the first press opens the search again and the
    // second one switches it from text to line number.
    SoftKey(2);
    SoftKey(2);  // line mode
    Type("2X");
    SoftKey(5);
    EXPECT_EQ(Page().Editor()->m_nCursorLine, 1);
    SoftKey(3);  // search on: line 2 again
    EXPECT_EQ(Page().Editor()->m_nCursorLine, 1);
}

TEST_F(ProgramPage, OpeningThePanelReadsTheControllersDirectoryOnce) {
    // The library file holds two lines for each program, its name and then its path below the
    // application directory written with backslashes.
    ASSERT_TRUE(kt::WriteWholeFile(m_root + "/bin/802sem/prglib.lib",
                                   "DEMO1.MPF\n802sem\\NC\\DEMO1.MPF\nL10.SPF\n802sem\\NC\\L10.SPF\n"));
    // With the count and the folder emptied, the two programs found afterwards can only come from
    // Open reading the library.
    state->m_programCount = 0;
    state->SetControllerFolder("");
    panel->Open();
    ASSERT_EQ(state->m_programCount, 2);
    EXPECT_EQ(state->m_programNames[1], "L10.SPF");
    std::string message;
    ASSERT_EQ(state->NewProgram("AB", message), 1);
    panel->Open();
    // The second Open keeps the program added since and does not list the two from the library
    // again.
    EXPECT_EQ(state->m_programCount, 3);
}

}  // namespace

namespace {
TEST_F(ProgramPage, DeletingAProgramBeforeTheMainProgramKeepsItForTheRun) {
    std::string message;
    ASSERT_EQ(state->NewProgram("AA", message), 1);
    // Selected through the state and not with the keys, so the list's cursor stays on row 0 for
    // the delete below.
    ASSERT_EQ(state->SelectProgramByIndex(2), 1);
    ListCommand(3);  // DEMO1.MPF, on the first row
    SoftKey(5);
    ASSERT_EQ(state->m_programCount, 2);
    // Removing row 0 moves AA.MPF from index 2 to 1, and the main program index has to move with
    // it; left at 2 it would point past the two remaining programs.
    EXPECT_EQ(state->m_mainProgram, 1);
    EXPECT_EQ(state->GetCurrentProgramName(), "AA.MPF");
}

// The selected program deleted: no screen names it or shows its blocks, nothing writes it back,
// and the application is told its file; deleting another program leaves the selection as it stands.
TEST_F(ProgramPage, DeletingTheSelectedProgramTakesItOffTheScreens) {
    struct Case {
        const char* what;
        // Counted from 0, and so also the number of DOWNs needed from the top row.
        int deletedRow;
        bool keepsSelection;
    };
    std::vector<std::string> told;
    CSIEMENS802SPRGPage::SetSelectedProgramDeletedSink([&](const std::string& file) { told.push_back(file); });
    // Unsets the sink on every way out, including the early return of a failed ASSERT. Declared
    // after the vector the sink refers to, it is destroyed before it.
    struct Unset {
        ~Unset() { CSIEMENS802SPRGPage::SetSelectedProgramDeletedSink({}); }
    } unset;
    // The order matters: the first case removes L10.SPF and leaves DEMO1.MPF selected, and the
    // second then deletes DEMO1.MPF itself.
    for (const Case c : {Case{"another program", 1, true}, Case{"the selected program", 0, false}}) {
        told.clear();
        // The delete of the previous case may have left the second key row showing, where soft key
        // 4 is rename and not select.
        if (Page().m_bSecondRow) Press(kEtc);
        SoftKey(4);  // DEMO1.MPF selected for the run
        ASSERT_EQ(panel->Field(sinumerik::kProgramNameId)->GetText(), "DEMO1.MPF");
        for (int row = 0; row < c.deletedRow; ++row) Press(kDown);
        ListCommand(3);
        SoftKey(5);
        ASSERT_EQ(Page().m_nScreen, CSIEMENS802SPRGPage::kList) << c.what;
        if (c.keepsSelection) {
            EXPECT_EQ(panel->Field(sinumerik::kProgramNameId)->GetText(), "DEMO1.MPF") << c.what;
            EXPECT_EQ(g_ProgramBuffer.GetText(), ReadProgram("DEMO1.MPF")) << c.what;
            EXPECT_EQ(state->GetCurrentProgramName(), "DEMO1.MPF") << c.what;
            EXPECT_TRUE(told.empty()) << c.what;
            // Brings the cursor back to the top row for the next case.
            for (int row = 0; row < c.deletedRow; ++row) Press(kUp);
            continue;
        }
        // The application is told the full path of the file, not the name shown in the list.
        EXPECT_EQ(told, std::vector<std::string>{NcFile("DEMO1.MPF")}) << c.what;
        EXPECT_EQ(panel->Field(sinumerik::kProgramNameId)->GetText(), "") << c.what;
        EXPECT_EQ(g_ProgramBuffer.GetText(), "") << c.what;
        EXPECT_EQ(state->m_selectedProgram, -1) << c.what;
        // With the path still set, a later write of the buffer could bring the deleted file back.
        EXPECT_EQ(g_WorkFilePath, "") << c.what;
        EXPECT_EQ(ReadProgram("DEMO1.MPF"), "<missing>") << c.what;
    }
}
}  // namespace
