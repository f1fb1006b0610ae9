// The milling unit's PROG views: EDIT changes typed on the pad are stored in the program file (a
// failed write keeps file and editor and says so), INSERT without a program asks for one, the MDI
// program typed and inserted, the MDI page's modal fields.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/FanucTipCtrl.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0im/Fanuc0iMBlockPage.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "controllers/fanuc0im/Fanuc0iMCheckPage.h"
#include "controllers/fanuc0im/Fanuc0iMLibPage.h"
#include "machining/document/MachiningDocument.h"
#include "nc/LumoCFLBuffer_M.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/EkcncError.h"
#include "state/FanucPanelSwitches.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/CNCListCtrl.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <array>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using Key = CFanuc0iMCRT::Key;

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MillPrgTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-fanuc0im-prg-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_root = pattern;
        fs::create_directories(fs::path(m_root) / "bin" / "nc");
        for (const char* folder : {"Res_0i", "lang", "fanuc0im"})
            fs::copy(fs::path(KT_DIST_DIR "/bin") / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
        SetAppDirectory(m_root + "/bin");
        SetDataDirectory(m_root + "/bin");
        g_LanguageIndex = 1;
        state = std::make_unique<CStateParams>();
        state->m_emergencyStop = 0;
        unit = std::make_unique<CFanuc0iMCRT>();
        unit->LoadLanguageTexts();
        unit->show();
        unit->SetPower(1);
        g_LanguageIndex = 1;
        unit->LoadLanguageTexts();
        m_oldSink = kt::SetMessageBoxSink(&m_boxes);
        g_OutputMessages.Clear();
    }
    void TearDown() override {
        kt::SetMessageBoxSink(m_oldSink);
        unit.reset();
        state.reset();
        g_LangFanucPages.Reset();
        g_LumoCFLBuffer_M.SetText("");
        g_WorkFilePath.clear();
        SetAppDirectory("");
        SetDataDirectory("");
        g_OperatingMode = 0;
        fs::remove_all(m_root);
    }
    void Type(std::initializer_list<int> keys) {
        for (int k : keys) unit->OnKey(k);
    }
    std::string OpenProgram(const std::string& text) {
        m_folder = m_root + "/bin/nc";
        const std::string path = m_folder + "/O0002.cnc";
        std::ofstream(path) << text;
        g_WorkFilePath = path;
        g_LumoCFLBuffer_M.LoadFile(path);
        g_OperatingMode = 25;
        unit->OnKey(Key::kKeyProg);
        unit->PrgPage().ResetCursor();
        return path;
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> texts;
        for (const CEkcncError& e : g_OutputMessages.Snapshot()) texts.push_back(e.GetText());
        return texts;
    }

    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CFanuc0iMCRT> unit;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_oldSink = nullptr;
    std::string m_root, m_folder;
};

}  // namespace

TEST_F(MillPrgTest, EditChangesAreStoredAndAFailedWriteKeepsFileAndEditor) {
    const std::string path = OpenProgram("O0002\nN010G00X0\n%");
    ASSERT_TRUE(unit->PrgPage().isVisible());
    unit->PrgPage().Editor().SetCursor(1, 1);  // on G00
    Type({fanuc0i::kKeyY, fanuc0i::kKey5});
    EXPECT_EQ(unit->GetKeyInText(), "Y5");
    unit->OnKey(fanuc0i::kKeyInsert);
    EXPECT_EQ(unit->GetKeyInText(), "");
    EXPECT_EQ(FileText(path), "O0002\nN010G00Y5X0\n%");
    EXPECT_EQ(state->m_fanucMill.programEdited, 1);
    EXPECT_EQ(g_ProgramChanged.load(), 0);

    // N10 deleted by its number is written too.
    Type({fanuc0i::kKeyN, fanuc0i::kKey1, fanuc0i::kKey0});
    unit->OnKey(fanuc0i::kKeyDel);
    EXPECT_EQ(FileText(path), "O0002\n%");
    // A deletion leaves the key-in line as it was.
    EXPECT_EQ(unit->GetKeyInText(), "N10");
    Type({fanuc0i::kKeyCan, fanuc0i::kKeyCan, fanuc0i::kKeyCan});

    // A program file that cannot be replaced (a folder stands in its place, which also holds for
    // root, unlike a read-only folder).
    const std::string blocked = m_folder + "/O0009.cnc";
    fs::create_directories(blocked + "/keep");
    g_WorkFilePath = blocked;
    // The application is told, with the editor's text, so that it can offer the program for saving.
    std::vector<std::pair<std::string, std::string>> unwritten;
    SetProgramWriteSink([&](const std::string& to, bool written, std::function<std::string()> text) {
        if (!written) unwritten.emplace_back(to, text ? text() : std::string());
    });
    unit->PrgPage().Editor().SetCursor(0, 1);
    Type({fanuc0i::kKeyX, fanuc0i::kKey1, fanuc0i::kKeyEOB});
    unit->OnKey(fanuc0i::kKeyInsert);
    SetProgramWriteSink(nullptr);
    EXPECT_TRUE(fs::is_directory(blocked + "/keep"));
    EXPECT_EQ(std::string(g_LumoCFLBuffer_M.GetText()), "O0002\nX1\n%");
    EXPECT_EQ(g_ProgramChanged.load(), 1);
    ASSERT_FALSE(Warnings().empty());
    EXPECT_EQ(Warnings().back(), "The program file could not be saved; the changes stay in the editor.");
    EXPECT_EQ(unwritten, (std::vector<std::pair<std::string, std::string>>{{blocked, "O0002\nX1\n%"}}));
    // The buffer names the file that lacks its text, so that a run plays the edit, until a write
    // reaches the file.
    EXPECT_EQ(g_LumoCFLBuffer_M.UnwrittenFile(), blocked);
    g_WorkFilePath = path;
    Type({fanuc0i::kKeyY, fanuc0i::kKey2});
    unit->OnKey(fanuc0i::kKeyInsert);
    EXPECT_EQ(FileText(path), std::string(g_LumoCFLBuffer_M.GetText()));
    EXPECT_EQ(g_LumoCFLBuffer_M.UnwrittenFile(), "");
}

// The tip under the mill's program explains the word under the cursor as a milling code, and a
// typed G code by its milling title in the session's language.
TEST_F(MillPrgTest, TheTipExplainsMillingCodes) {
    OpenProgram("O0002\nN010G41X10Y10D01\nG83X0Y0Z-20R2Q5F100\n%");
    const struct {
        int line, word;
        const char* tip;
    } words[] = {{1, 1, "G41 X---Y---D---"}, {2, 0, "G83 X---Y---Z---R---Q---F---K---"}};
    for (const auto& w : words) {
        unit->PrgPage().Editor().SetCursor(w.line, w.word);
        unit->PrgPage().grab();
        EXPECT_EQ(unit->PrgPage().Tip().TipText(), w.tip) << w.line;
    }
    Type({fanuc0i::kKeyG, fanuc0i::kKey4, fanuc0i::kKey1});
    unit->PrgPage().grab();
    EXPECT_EQ(unit->PrgPage().Tip().TipText(), "G41 : Cutter compensation left\nG42 : Cutter compensation right");
}

TEST_F(MillPrgTest, InsertWithoutAProgramAsksForOne) {
    g_LumoCFLBuffer_M.SetText("O0001\n%");
    g_OperatingMode = 25;
    unit->OnKey(Key::kKeyProg);
    Type({fanuc0i::kKeyX, fanuc0i::kKey1});
    unit->OnKey(fanuc0i::kKeyInsert);
    EXPECT_EQ(std::string(g_LumoCFLBuffer_M.GetText()), "O0001\n%");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Create or open a program first.");
}

// A minute of JOG, HANDLE and MDI with PROG showing no program: the screens' refreshes and
// timers post nothing; a key the student presses warns once, however long it is held.
TEST_F(MillPrgTest, AMinuteOfJogHandleAndMdiWithoutAProgramWarnsOnlyForAKeyPressed) {
    g_WorkFilePath.clear();
    g_LumoCFLBuffer_M.SetText("");
    auto warnings = [] {
        int n = 0;
        for (const CEkcncError& e : g_OutputMessages.Snapshot()) n += e.GetKind() == WarningKind(0) ? 1 : 0;
        return n;
    };
    auto pcKey = [&](int key, bool repeat) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(unit.get(), &press);
    };
    for (int second = 0; second < 60; ++second) {
        g_OperatingMode = std::array<int, 3>{0, 9, 7}[size_t(second % 3)];
        unit->OnMachineStateChanged();
        unit->OnKey(second % 2 ? Key::kKeyProg : Key::kKeyPos);
        pcKey(Qt::Key_Right, false);
        pcKey(Qt::Key_Down, true);
        for (int frame = 0; frame < 5; ++frame) {
            unit->RefreshPages();
            QCoreApplication::processEvents();
        }
    }
    EXPECT_EQ(warnings(), 0) << Warnings().front();
    // Enter is INSERT: in MDI with the program shown, pressed once and held.
    g_OperatingMode = 7;
    unit->OnKey(Key::kKeyProg);
    ASSERT_TRUE(unit->PrgPage().isVisible());
    Type({fanuc0i::kKeyX, fanuc0i::kKey1});
    pcKey(Qt::Key_Return, false);
    for (int repeat = 0; repeat < 30; ++repeat) pcKey(Qt::Key_Return, true);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

TEST_F(MillPrgTest, MdiProgramTypedAndModalFields) {
    g_OperatingMode = 7;
    unit->OnKey(Key::kKeyProg);
    // The program text first, where typing is not taken; the MDI soft key opens the MDI page.
    EXPECT_TRUE(unit->PrgPage().isVisible());
    Type({fanuc0i::kKeyG});
    EXPECT_EQ(unit->GetKeyInText(), "");
    unit->OnKey(Key::kSoft2);
    ASSERT_TRUE(unit->MdiPage().isVisible());
    EXPECT_FALSE(unit->PrgPage().isVisible());
    unit->MdiPage().Editor().SetCursor(0, 1);
    Type({fanuc0i::kKeyG, fanuc0i::kKey0, fanuc0i::kKey1, fanuc0i::kKeyX, fanuc0i::kKey1, fanuc0i::kKey0, fanuc0i::kKeyEOB});
    unit->OnKey(fanuc0i::kKeyInsert);
    EXPECT_EQ(unit->MdiPage().Text().Text(), "O0000\nG01X10\n%");
    unit->OnKey(Key::kKeyReset);
    EXPECT_EQ(unit->MdiPage().Text().Text(), "O0000\n%");
    EXPECT_EQ(unit->StartMdiRun(), 0);  // nothing to run

    FanucModalState& m = state->m_fanucMill.modal;
    m.gCodes[0] = 1;
    m.m = 3, m.h = 0, m.d = 0, m.t = 0, m.feed = 100.7f;
    unit->MdiPage().ShowModalState();
    EXPECT_EQ(unit->MdiPage().FieldText(0), "G01");
    EXPECT_EQ(unit->MdiPage().FieldText(16), "100");
    EXPECT_EQ(unit->MdiPage().FieldText(18), "03");
    EXPECT_EQ(unit->MdiPage().FieldText(19), "0");
    EXPECT_EQ(unit->MdiPage().FieldText(20), " ");
    m.h = 5, m.d = 7, m.m = -1;
    unit->MdiPage().ShowModalState();
    EXPECT_EQ(unit->MdiPage().FieldText(18), " ");
    EXPECT_EQ(unit->MdiPage().FieldText(20), "5");
    EXPECT_EQ(unit->MdiPage().FieldText(21), "7");
}

TEST_F(MillPrgTest, MenusTitlesAndCaptionsFollowTheModeAndTheSoftKeys) {
    const std::string path = OpenProgram("O0002\nN010G00X0\nN020G01X5\n%");
    EXPECT_EQ(unit->TitleText(), "PROGRAM");
    EXPECT_EQ(unit->CaptionText(1), "PRGRM");
    EXPECT_EQ(unit->CaptionText(2), "DIR");
    EXPECT_EQ(unit->CaptionText(5), "(OPRT)");
    // Typing turns to the operation menu; its forward search finds the word.
    Type({fanuc0i::kKeyN, fanuc0i::kKey0, fanuc0i::kKey2, fanuc0i::kKey0});
    EXPECT_EQ(unit->CaptionText(2), "O SRH");
    EXPECT_EQ(unit->CaptionText(3), "SRH\xA1\xFD");  // the arrow in the file's code page
    unit->OnKey(Key::kSoft3);
    EXPECT_EQ(unit->PrgPage().Editor().CursorLine(), 2);
    EXPECT_EQ(unit->GetKeyInText(), "");
    unit->OnKey(Key::kSoftLeft);
    EXPECT_EQ(unit->CaptionText(2), "DIR");

    // An O number keyed in is never inserted as a word.
    Type({fanuc0i::kKeyO, fanuc0i::kKey7});
    unit->OnKey(fanuc0i::kKeyInsert);
    EXPECT_EQ(FileText(path), "O0002\nN010G00X0\nN020G01X5\n%");
    EXPECT_EQ(unit->GetKeyInText(), "");

    // With the program-protect key on nothing is edited; the warning says why.
    g_FanucPanelSwitches.programProtect = 1;
    Type({fanuc0i::kKeyX, fanuc0i::kKey1});
    unit->OnKey(fanuc0i::kKeyAlter);
    g_FanucPanelSwitches.programProtect = 0;
    EXPECT_EQ(FileText(path), "O0002\nN010G00X0\nN020G01X5\n%");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Program protect is on.");
    EXPECT_EQ(unit->GetKeyInText(), "");

    // MEM: the program title and its own captions; MDI: the MDI title.
    g_OperatingMode = 1;
    unit->RefreshPages();
    EXPECT_EQ(unit->TitleText(), "PROGRAM");
    EXPECT_EQ(unit->CaptionText(2), "CHECK");
    g_OperatingMode = 7;
    unit->RefreshPages();
    EXPECT_EQ(unit->TitleText(), "PROGRAM (MDI)");
    EXPECT_EQ(unit->CaptionText(2), "MDI");
}

TEST_F(MillPrgTest, TheBlockViewShowsTheExecutingBlockAndTheNextOrTheModalState) {
    OpenProgram("O0002\nG01X10.Y5.F100\nM30\n%");
    g_OperatingMode = 1;
    unit->OnKey(Key::kKeyProg);
    unit->OnKey(Key::kSoft3);
    ASSERT_TRUE(unit->BlockPage().isVisible());
    EXPECT_FALSE(unit->PrgPage().isVisible());
    EXPECT_EQ(unit->CaptionText(3), "CURRNT");
    unit->ShowExecutingBlock(1);
    unit->RefreshPages();
    CFanuc0iMBlockPage& page = unit->BlockPage();
    EXPECT_EQ(page.CellText(false, 0, 0), "G01");
    EXPECT_EQ(page.CellText(false, 1, 1), "X");
    EXPECT_EQ(page.CellText(false, 1, 2), "10.");
    EXPECT_EQ(page.CellText(true, 0, 1), "M");
    EXPECT_EQ(page.TitleText(false), "(CURRENT BLOCK)");
    EXPECT_FALSE(page.ShowsNextBlock());
    // The modal state as the run leaves it, at each refresh.
    state->m_fanucMill.modal.h = 3;
    state->m_fanucMill.modal.gCodes[0] = 2;
    unit->RefreshPages();
    EXPECT_EQ(page.ValueText(1), "3");
    EXPECT_EQ(page.GFieldText(0), "G02");
    unit->OnKey(Key::kSoft4);
    EXPECT_TRUE(page.ShowsNextBlock());
    EXPECT_EQ(page.TitleText(true), "(NEXT BLOCK)");
    // A block beyond the program is its first line.
    page.SetCurrentBlock(9);
    EXPECT_EQ(page.CurrentBlock(), 0);
}

TEST_F(MillPrgTest, TheCheckViewFollowsTheRunningBlockWithPositionsAndModalValues) {
    OpenProgram("O0002\nG01X10.Y5.F100\nM30\n%");
    g_OperatingMode = 1;
    unit->OnKey(Key::kKeyProg);
    unit->OnKey(Key::kSoft2);
    CFanuc0iMCheckPage& page = unit->CheckPage();
    ASSERT_TRUE(page.isVisible());
    EXPECT_EQ(unit->TitleText(), "PROGRAM CHECK");
    unit->ShowExecutingBlock(1);
    // The executing block on its band, ";" after every block but the "%" line.
    EXPECT_EQ(page.BlockCtrl().DrawnText(), "O0002 ;|[G01] [X10.] [Y5.] [F100] [;]|M30 ;|%");
    // Beyond the last line: from block 0.
    page.BlockCtrl().SetCurrentBlock(7);
    EXPECT_EQ(page.BlockCtrl().CurrentBlock(), 0);
    EXPECT_EQ(page.BlockCtrl().FirstShown(), 0);

    const double tool[3] = {0.0004, 2.0, 10.0}, end[3] = {0.0004, 2.0, 10.0};
    unit->PosPage().SetAbsolute(tool);
    unit->PosPage().SetEndPoint(end);
    FanucMillState& mill = state->m_fanucMill;
    mill.offsets.hGeometry[99] = 50.0;
    mill.offsets.hGeometry[5] = 4.0;
    mill.modal.h = 99, mill.modal.d = 0;
    unit->RefreshPages();
    EXPECT_EQ(page.PositionTitle(), "(ABSOLUTE)");
    EXPECT_EQ(page.PositionText(0), "0.000");
    EXPECT_EQ(page.PositionText(2), "   10.000");  // H 99 takes no tool length
    EXPECT_EQ(page.DistanceText(0), "    0.000");
    mill.modal.h = 5, mill.modal.d = 7;
    unit->RefreshPages();
    EXPECT_EQ(page.PositionText(2), "    6.000");
    // CHKPOS1 relative, and a refresh keeps it; CHKPOS0 absolute again.
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(unit->CaptionText(1), "ABS");
    unit->OnKey(Key::kSoft2);
    unit->RefreshPages();
    EXPECT_EQ(page.PositionTitle(), "(RELATIVE)");
    EXPECT_EQ(page.PositionText(0), "    0.000");
    unit->OnKey(Key::kSoft2);
    unit->OnKey(Key::kSoft1);
    EXPECT_TRUE(page.ShowsAbsolute());

    // The modal values once a block has run: H and D each their own number.
    mill.modal.gCodes[4] = 40;
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->m_nCurPoint = 3;
    page.ShowModalState();
    EXPECT_EQ(page.GFieldText(1), "G40");
    EXPECT_EQ(page.ValueText(1), "5");
    EXPECT_EQ(page.ValueText(2), "7");
}

namespace {

std::string Cell(CFanuc0iMCRT& unit, int row, int column) { return unit.LibPage().ShownList().GetItemText(row, column); }

// The application's load of each program selected, by its path.
std::vector<std::string> g_loads;
int RecordLoad() {
    g_loads.push_back(g_WorkFilePath);
    return 1;
}

}  // namespace

TEST_F(MillPrgTest, TheDirectoryCreatesOpensAndDeletesProgramsThroughTheKeys) {
    OpenProgram("O0002\nG00X0\n%");
    const std::string file = m_root + "/bin/FANUC0iM/NC/O1234.cnc";
    g_loads.clear();
    SetCheckNcFileHook(&RecordLoad);
    unit->OnKey(Key::kSoft2);
    ASSERT_TRUE(unit->LibPage().isVisible());
    EXPECT_EQ(unit->TitleText(), "DIRECTORY");
    EXPECT_EQ(unit->LibPage().FieldText(6), "144");
    // Typing turns to the operation menu and hides the directory; INSERT creates the number.
    Type({fanuc0i::kKeyO, fanuc0i::kKey1, fanuc0i::kKey2, fanuc0i::kKey3, fanuc0i::kKey4});
    EXPECT_FALSE(unit->LibPage().isVisible());
    unit->OnKey(fanuc0i::kKeyInsert);
    EXPECT_EQ(FileText(file), "O1234\n\n%");
    EXPECT_EQ(unit->ProgramNumberText(), "O1234");
    EXPECT_EQ(unit->PrgViews().State(fanuc0im::PrgGroup::kEdit), 0);
    EXPECT_EQ(g_loads, std::vector<std::string>{file});
    // The application takes the directory's file as the mill's own; any other path stays the
    // program directory's to decide.
    EXPECT_EQ(AcceptedByOwnProgramList(MACHINE_FANUC_MC, file), 1);
    EXPECT_EQ(AcceptedByOwnProgramList(MACHINE_FANUC_MC, m_folder + "/O0002.cnc"), -1);
    // The new program is the one EDIT writes to.
    Type({fanuc0i::kKeyG, fanuc0i::kKey0, fanuc0i::kKey1, fanuc0i::kKeyX, fanuc0i::kKey5});
    unit->OnKey(fanuc0i::kKeyInsert);
    EXPECT_EQ(FileText(file), "O1234G01X5\n\n%");
    EXPECT_EQ(FileText(m_folder + "/O0002.cnc"), "O0002\nG00X0\n%");

    // In the directory: INPUT creates another one, listed after the first.
    unit->OnKey(Key::kSoft2);
    Type({fanuc0i::kKeyO, fanuc0i::kKey7});
    unit->OnKey(Key::kSoftLeft);
    unit->OnKey(Key::kSoft2);
    unit->OnKey(fanuc0i::kKeyInput);
    EXPECT_TRUE(fs::exists(m_root + "/bin/FANUC0iM/NC/O0007.cnc"));
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(Cell(*unit, 0, 0), "O1234");
    EXPECT_EQ(Cell(*unit, 0, 1), "O0007");
    EXPECT_EQ(unit->LibPage().FieldText(3), "2");
    EXPECT_EQ(unit->LibPage().FieldText(6), "142");
    // DOWN on a number opens it (O1234 again, with its typed block).
    Type({fanuc0i::kKeyO, fanuc0i::kKey1, fanuc0i::kKey2, fanuc0i::kKey3, fanuc0i::kKey4});
    unit->OnKey(fanuc0i::kKeyDown);
    EXPECT_EQ(unit->ProgramNumberText(), "O1234");
    EXPECT_NE(std::string(g_LumoCFLBuffer_M.GetText()).find("G01X5"), std::string::npos);

    // DELETE in the directory: with program protect on, a message and the key-in kept.
    unit->OnKey(Key::kSoft2);
    Type({fanuc0i::kKeyO, fanuc0i::kKey1, fanuc0i::kKey2, fanuc0i::kKey3, fanuc0i::kKey4});
    unit->OnKey(Key::kSoftLeft);
    unit->OnKey(Key::kSoft2);
    g_FanucPanelSwitches.programProtect = 1;
    unit->OnKey(fanuc0i::kKeyDel);
    g_FanucPanelSwitches.programProtect = 0;
    EXPECT_EQ(unit->GetKeyInText(), "O1234");
    EXPECT_TRUE(fs::exists(file));
    unit->OnKey(fanuc0i::kKeyDel);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(unit->GetKeyInText(), "");
    EXPECT_EQ(Cell(*unit, 0, 0), "O0007");
    EXPECT_EQ(std::string(g_LumoCFLBuffer_M.GetText()), "");
    // Nothing is current: nothing for the application to load.
    EXPECT_EQ(g_loads.back(), file);
    SetCheckNcFileHook(nullptr);

    // MEM opens a listed number only, and nothing while a cycle runs.
    g_OperatingMode = 1;
    unit->OnKey(Key::kKeyProg);
    Type({fanuc0i::kKeyO, fanuc0i::kKey7});
    unit->OnKey(fanuc0i::kKeyDown);
    EXPECT_EQ(unit->ProgramNumberText(), "O0007");
    Type({fanuc0i::kKeyO, fanuc0i::kKey9});
    unit->OnKey(fanuc0i::kKeyDown);
    EXPECT_FALSE(fs::exists(m_root + "/bin/FANUC0iM/NC/O0009.cnc"));
    EXPECT_EQ(m_boxes.Shown().back().text, "Program O0009 does not exist.");
}

TEST_F(MillPrgTest, ReadTakesAPcFileIntoTheDirectory) {
    OpenProgram("O0002\n%");
    const std::string source = m_root + "/part.nc";
    std::ofstream(source) << "%\nO0002\ng01 x10.\nM30\n%\n";
    int asked = 0;
    bool reading = false;
    std::string chosen;
    CFanuc0iMCRT::SetFileChooser([&](std::string& path) {
        ++asked;
        reading = unit->IsReadRunning();
        if (chosen.empty()) return false;
        path = chosen;
        return true;
    });
    auto read = [&] {
        Type({fanuc0i::kKeyN});  // the operation menu, then the extended one, then READ
        unit->OnKey(Key::kSoftRight);
        unit->OnKey(fanuc0i::kKeyCan);
        unit->OnKey(Key::kSoft2);
        unit->OnKey(Key::kSoft5);
    };
    // Cancel in the file choice: back in the read menu, nothing read.
    read();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(reading);
    EXPECT_FALSE(unit->IsReadRunning());
    EXPECT_EQ(unit->PrgViews().State(fanuc0im::PrgGroup::kEdit), 4);
    EXPECT_EQ(unit->CaptionText(5), "EXEC");
    // A file with its number: stored under it and current, the end mark kept.
    chosen = source;
    unit->OnKey(Key::kSoft5);
    EXPECT_EQ(unit->PrgViews().State(fanuc0im::PrgGroup::kEdit), 0);
    EXPECT_EQ(FileText(m_root + "/bin/FANUC0iM/NC/O0002.cnc"), "O0002\nG01 X10.\nM30\n%");
    EXPECT_EQ(unit->ProgramNumberText(), "O0002");
    EXPECT_EQ(Warnings().back(), "Program O0002 read in.");
    // Again: the number is taken (073), the stored program stays.
    read();
    EXPECT_EQ(unit->PrgViews().State(fanuc0im::PrgGroup::kEdit), 4);
    EXPECT_EQ(m_boxes.Shown().back().text, "Program O0002 already exists.");
    // A file without an end: its check's message, the read menu again. The alarm page that 073
    // brought up is left for PROG first.
    std::ofstream(source) << "O0005\nG00X0\n";
    g_LangMain.SetValue("COMMON", "PRGBEGIN3", "The program must end with %", true);
    unit->OnKey(Key::kKeyReset);
    unit->OnKey(Key::kKeyProg);
    read();
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(m_boxes.Shown().back().text, "The program must end with %");
    EXPECT_EQ(unit->PrgViews().State(fanuc0im::PrgGroup::kEdit), 4);
    EXPECT_FALSE(fs::exists(m_root + "/bin/FANUC0iM/NC/O0005.cnc"));
    // A program saved without the tape start, beginning with its number: read in under it.
    std::ofstream(source) << "O0007\nG00X0\nM30\n%\n";
    unit->OnKey(Key::kSoft5);
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(unit->PrgViews().State(fanuc0im::PrgGroup::kEdit), 0);
    EXPECT_EQ(FileText(m_root + "/bin/FANUC0iM/NC/O0007.cnc"), "O0007\nG00X0\nM30\n%");
    CFanuc0iMCRT::SetFileChooser(nullptr);
}

TEST_F(MillPrgTest, TheLargeScreenListsTheDirectoryWithCommentsOrSizes) {
    OpenProgram("O0002\n%");
    state->m_fanucSlotCount = 2;
    state->m_fanucProgramNumbers[0] = 12, state->m_fanucProgramNumbers[1] = 10000;
    state->m_fanucSlotColumns[0].comment = "(PART)";
    state->m_fanucSlotColumns[0].word1 = 120;
    // The grid on the standard screen: a number outside 1-9999 is blank.
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(Cell(*unit, 0, 0), "O0012");
    EXPECT_EQ(Cell(*unit, 0, 1), "      ");
    EXPECT_EQ(unit->LibPage().FieldText(7), "524200");
    unit->SetVariant(5);
    EXPECT_EQ(Cell(*unit, 0, 0), "O NO.");
    EXPECT_EQ(Cell(*unit, 0, 1), "COMMENT");
    EXPECT_EQ(Cell(*unit, 1, 1), "(PART)");
    // Soft key 2 again: sizes and dates, the caption "DIR+".
    unit->OnKey(Key::kSoft2);
    EXPECT_EQ(unit->CaptionText(2), "DIR+");
    EXPECT_EQ(Cell(*unit, 0, 2), "COMMENT");
    EXPECT_EQ(Cell(*unit, 1, 1), "120");
    EXPECT_EQ(unit->LibPage().ShownList().GetItemCount(), 3);
}
