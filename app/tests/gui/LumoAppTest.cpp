// The program as a user starts it: through the sign-in (or past it for the exams) to the main
// frame with its standing documents, a project opened and saved, and the end through the exit
// preparation; the one-copy rule, in process and with the real program.
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LabMoverOfApp.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/documents/gui/MultiDocTemplate.h"
#include "app/documents/gui/GCodeListView.h"
#include "app/documents/gui/ViewSectionDlg.h"
#include "app/frame/ExitPreparation.h"
#include "app/frame/FrameCloseRules.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/MenuTables.h"
#include "app/frame/gui/MainFrame.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "ui/ButtonCombo.h"
#include "ui/TrueColorToolBar.h"
#include "app/startup/AppQueries.h"
#include "app/startup/ClassroomStart.h"
#include "app/startup/ControllerWindows.h"
#include "app/frame/gui/LumoStatusBar.h"
#include "app/startup/ExamResume.h"
#include "app/startup/LanguageTexts.h"
#include "app/startup/ShellGlobals.h"
#include "app/startup/SingleInstance.h"
#include "app/startup/gui/LumoApp.h"
#include "app/startup/gui/SignInDlg.h"
#include "app/startup/gui/SignInDlgNet.h"
#include "app/startup/gui/WelcomePageSlot.h"
#include "app/recorder/gui/VscapWnd.h"
#include "controllers/fanuc0i/panels/Fanuc0iMTCtrlQRFNC.h"
#include "exam/ui/EkcncOutput.h"
#include "controllers/fanuc0i/panels/FanucBasePanel.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/Fanuc0iPagePrg.h"
#include "controllers/fanuc0i/core/Fanuc0iCrtKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/panels/Fanuc0iCtrlStd.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "controllers/fanuc0im/Fanuc0iMPagePos.h"
#include "controllers/fanuc0im/Fanuc0iMPrgPages.h"
#include "app/ProgramWindows.h"
#include "machining/document/FanucMMachining.h"
#include "platform/TextFormat.h"
#include "lab/model/LabControllerWindow.h"
#include "common/IniFile.h"
#include "ui/DialogTemplate.h"
#include "ui/StatusCombo.h"
#include "controllers/sinumerik802d/C802DControllerWindows.h"
#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"
#include "controllers/sinumerik802d/pages/gui/802DPostionDlg.h"
#include "controllers/sinumerik802d/pages/gui/Pages802D.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/SIEMENS802DKeyboardDlg.h"
#include "controllers/sinumerik802d/SIEMENS802DMillPanel.h"
#include "controllers/sinumerik802d/core/Panel802DCore.h"
#include "controllers/sinumerik802d/pages/gui/802DBlockPrgDlg.h"
#include "ui/ColorStaticST.h"
#include "app/tests/ShippedData.h"
#include "app/tests/gui/LumoAppFixture.h"
#include "app/welcome/gui/WelcomePageAdapter.h"
#include "app/welcome/WelcomePageFile.h"
#include "app/welcome/gui/WelcomeButton.h"
#include "app/welcome/gui/WelcomeView.h"
#include "app/startup/gui/LabWorkspace.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/view/gui/EDeviceView.h"
#include "exam/paper/EkcncPaper.h"
#include "exam/paper/ResumeFile.h"
#include "exam/ui/EkcncPaperDlg.h"
#include "ui/AutoHideWnd.h"
#include "models3d/gui/MacViewChildFrame3D.h"
#include <QTextBrowser>
#include <chrono>
#include <atomic>
#include <thread>
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "app/commands/ProjectMembers.h"
#include "common/WinMacroRecorder.h"
#include "machining/document/SettingToolCommands.h"
#include "models3d/worktable/Worktable.h"
#include "models3d/SelTool.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/NcTexts.h"
#include "nc/ProgramSelect.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/HelpViewer.h"
#include "sharedlib/dialogs/MillingSettingDlg.h"
#include "machining/run/HandWheelPulses.h"
#include "machining/run/LabAxisMover.h"
#include "machining/run/LumoMDIParseCode.h"
#include "machining/run/ProgramRun.h"
#include "state/ControllerGlobals.h"
#include "state/DataFolder.h"
#include "state/MachiningControllers.h"
#include "state/OutputMessageList.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "state/ToolPathPoint.h"
#include "ui/CustomTextButton.h"
#include "ui/MillingServices.h"
#include "ui/SaveSelectDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMdiArea>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QScreen>
#include <QCursor>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

// A run hub in place of the SINUMERIK panel; it counts the ends of runs (CountingRunHub.cpp).
const int* InstallCountingRunHub(bool on);
void SetCountingHubLimits(bool inForce);
// The 802S panel's program name and program editor cursor (Sinumerik802SProbe.cpp).
std::string Sinumerik802SProgramName();
void SetSinumerik802SProgramName(const std::string& name);
std::array<int, 3> Sinumerik802SProgramCursor();
void SetSinumerik802SProgramCursor(int line, int column, int top);
void PressSinumerik802SReset();
bool DeleteSinumerik802SSelectedProgram();

namespace {

void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// File > Open as the File menu shows it when it opens.
bool FileOpenEnabled(CMainFrame& main) {
    QMenu* file = main.MenuAt(1);
    if (!file) return false;
    emit file->aboutToShow();
    for (QAction* a : file->actions())
        if (a->data().toInt() == 57601) return a->isEnabled();
    ADD_FAILURE() << "no File > Open";
    return false;
}

// The commands the measuring button's pop-up shows checked.
std::vector<int> MeasureMenuMarks(CLumoMillingView& view) {
    const std::unique_ptr<QMenu> menu(view.BuildMeasureMenu());
    std::vector<int> checked;
    if (!menu) {
        ADD_FAILURE() << "no measuring pop-up";
        return checked;
    }
    for (QAction* a : menu->actions())
        if (a->isChecked()) checked.push_back(a->data().toInt());
    return checked;
}

class LumoAppTest : public LumoAppFixture {
protected:
    // The classroom sign-in with a user and a server, as it needs them.
    static void Classroom(CSignInDlg& dialog) {
        QTest::mouseClick(static_cast<QPushButton*>(dialog.Control(CSignInDlg::IDC_CNC_NETWORK)), Qt::LeftButton);
        static_cast<QComboBox*>(dialog.GetPane()->Control(CSignInDlgNet::IDC_USER))->setEditText("stu");
        static_cast<QComboBox*>(dialog.GetPane()->Control(CSignInDlgNet::IDC_SERVER))->setEditText("teacher-pc");
        dialog.OnOK();
    }

    // Stand-alone on the 802S with the shipped demonstration project open: DEMO1.MPF selected.
    void Start802SWithTheDemoProject(ModalDriver& driver) {
        CopyShippedToolsAndSinumerikPrograms();
        ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
        InstallControllerWindows();
        ASSERT_TRUE(ChooseController("SINUMERIK 802S"));
        ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj"));
        ASSERT_EQ(g_pStateParams->GetCurrentProgramName(), "DEMO1.MPF");
    }
    // Stand-alone on the 802D chosen from the list, with the shipped tools and SINUMERIK programs.
    void Start802DWithTheShippedPrograms(ModalDriver& driver, CSIEMENS802DCRTDlg*& screen) {
        CopyShippedToolsAndSinumerikPrograms();
        ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
        InstallControllerWindows();
        ASSERT_TRUE(ChooseController("SINUMERIK 802D"));
        screen = C802DControllerWindows::Screen();
        ASSERT_NE(screen, nullptr);
    }
    // The kinds of file Save As offers in its selection (cancelled there); none when it shows no
    // selection.
    std::vector<int> KindsSaveAsOffers(ModalDriver& driver) {
        std::vector<int> offered;
        m_app->SetFileChooser([](bool) { return std::string(); });
        driver.answer = [&](QDialog& dialog) {
            auto* select = qobject_cast<CSaveSelectDlg*>(&dialog);
            if (!select) return false;
            offered = select->ListedKinds();
            select->reject();
            return true;
        };
        m_app->OnCommand(30102);
        driver.answer = nullptr;
        return offered;
    }
    // In EDIT on the mill's program page, the keys typed and inserted after word `word` of line
    // `line`.
    static void InsertIntoMillProgram(CFanuc0iMCRT& mill, int line, int word, std::initializer_list<int> keys) {
        g_OperatingMode = 25;
        mill.OnKey(fanuc0i::kKeyProg);
        mill.PrgPage().Editor().SetCursor(line, word);
        for (int key : keys) mill.OnKey(key);
        mill.OnKey(fanuc0i::kKeyInsert);
    }

    // "Z5." typed after the second word of the mill's line 1 while its program file cannot take
    // it; the file then holds the original text again, as a read-only file would. The text edited.
    static std::string MillEditTheFileCannotTake(CFanuc0iMCRT& mill, const std::string& original) {
        const std::string file = g_WorkFilePath;
        fs::remove(file);
        fs::create_directories(file + "/keep");  // the file cannot be replaced, even by root
        InsertIntoMillProgram(mill, 1, 2, {fanuc0i::kKeyZ, fanuc0i::kKey5, fanuc0i::kKeyDot});
        const std::string edited = g_LumoCFLBuffer_M.CopyText();
        fs::remove_all(file);
        std::ofstream(file) << original;
        return edited;
    }

    // The FANUC mill from the controller list with O0002 (or the number given) in its directory
    // and program folder, selected; null when the unit did not come or took no program.
    CFanuc0iMCRT* OpenMillWithProgram(const std::string& text, int number = 2) {
        InstallControllerWindows();
        CFanuc0iMCRT* mill = ChooseController("FANUC 0i Mate-MC") ? CFanuc0iMCRT::Instance() : nullptr;
        if (!mill) return nullptr;
        const fs::path folder = fs::path(m_root) / "bin" / "FANUC0iM" / "NC";
        fs::create_directories(folder);
        std::ofstream(folder / kt::FormatText("O%04d.cnc", {number})) << text;
        g_pStateParams->m_fanucProgramNumbers[0] = number;
        g_pStateParams->m_fanucSlotCount = 1;
        return mill->Library().SearchProgram() == 1 ? mill : nullptr;
    }

    // A stand-alone start in the language (0 Chinese, 1 English) with the main frame and the
    // machining frame maximised: the machining frame, null when the start failed.
    CChildFrame* StartMaximised(ModalDriver& driver, int language) {
        driver.signIn = [language](CSignInDlg& d) { StandAlone(d, language); };
        if (!Start({}) || !m_app->MachiningFrame() || !m_app->MachiningView()) return nullptr;
        m_app->MachiningFrame()->showMaximized();
        m_app->MainFrame()->showMaximized();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        return m_app->MachiningFrame();
    }

    // The English start with the demo project open and the first two tools of its library, for
    // the tool-change scenes. Null when the start failed or the library has fewer.
    CLumoMillingView* StartDemoWithTwoTools(ModalDriver& driver, std::vector<CMillingCutter*>& tools) {
        CopyShippedToolsAndPrograms();
        driver.signIn = [](CSignInDlg& d) { StandAlone(d, 1); };
        if (!Start({}) || !m_app->MachiningView()) return nullptr;
        m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj");
        CLumoMillingDoc* doc = m_app->MachiningView()->GetDocument();
        for (int t = 1; t <= 25 && tools.size() < 2; ++t)
            if (CMillingCutter* c = doc->FindCutterByTNumber(t)) tools.push_back(c);
        return tools.size() == 2 ? m_app->MachiningView() : nullptr;
    }

    // The English start with the machining view, the 802S panel's machine live on the counting hub
    // for jogs, both frames maximised and the demo project open. Null when the start failed.
    CLumoMillingView* StartDemoForJogs(ModalDriver& driver) {
        CopyShippedToolsAndPrograms();
        driver.signIn = [](CSignInDlg& d) { StandAlone(d, 1); };
        if (!Start({}) || !m_app->MachiningView()) return nullptr;
        InstallCountingRunHub(true);
        SetCountingHubLimits(true);
        g_pStateParams->m_emergencyStop = 0;
        SetCurrentMachineKind(MACHINE_802S);
        if (CChildFrame* frame = m_app->MachiningFrame()) frame->showMaximized();
        m_app->MainFrame()->showMaximized();
        m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj");
        return m_app->MachiningView();
    }

    void Shot(const char* name) {
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        QTest::qWait(200);
        QApplication::primaryScreen()->grabWindow(0).save(QString("/tmp/i24_%1.png").arg(name));
    }

};

TEST_F(LumoAppTest, StandAloneStartToTheFrameProjectOpenSaveAndExit) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        ModalDriver driver;
        driver.signIn = [language](CSignInDlg& d) { StandAlone(d, language); };
        ASSERT_TRUE(Start({})) << m_app->AbandonReason() << "\n" << Texts(m_boxes.Shown());
        EXPECT_EQ(driver.signIns, 1);
        EXPECT_EQ(m_app->StepsDone(), 32);
        EXPECT_EQ(g_pStateParams->m_runMode, 2);
        EXPECT_EQ(g_LanguageIndex, language);
        EXPECT_EQ(g_StartAbandoned.load(), 0);
        // The shared library got the program's message boxes, data folder, language and unit.
        kt::MessageBoxSink* librarySink = lumo::SetMessageBoxSink(nullptr);
        EXPECT_EQ(librarySink, &m_boxes);
        lumo::SetMessageBoxSink(librarySink);
        EXPECT_EQ(lumo::GetBaseFolder(), m_root + "/common/");
        EXPECT_EQ(lumo::GetLanguageIndex(), language);
        EXPECT_EQ(lumo::GetUnitSystem(), 0);

        // The frame with the standing documents: machining, lab and model view, each in its frame.
        CMainFrame* frame = m_app->MainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(GetExitPreparation(), m_app.get());
        ASSERT_NE(m_app->MachiningDocument(), nullptr);
        EXPECT_EQ(GetMachiningDocument(), m_app->MachiningDocument());
        EXPECT_EQ(m_app->MachiningDocument()->DisplayListBuilds(), 1);
        EXPECT_EQ(frame->MachiningFrame(), m_app->MachiningFrame());
        ASSERT_NE(m_app->LabFrame(), nullptr);
        EXPECT_EQ(m_app->LabFrame()->windowTitle(), "EDevice View");
        ASSERT_NE(m_app->ModelViewFrame(), nullptr);
        EXPECT_EQ(m_app->ModelViewFrame()->windowTitle(), "Model View");
        EXPECT_FALSE(m_app->LabFrame()->isVisible());
        // No welcome page is installed: the machining workspace is shown instead.
        EXPECT_EQ(m_app->WelcomeFrame(), nullptr);
        EXPECT_TRUE(m_app->MachiningFrame()->isVisible());
        // Captions: no repeated prefix; the machining frame has File New's title until a program loads.
        EXPECT_EQ(frame->windowTitle().toStdString(), "KTCNC Lab");
        m_app->MachiningFrame()->OnMDIActivate();
        EXPECT_EQ(m_app->MachiningFrame()->windowTitle().toStdString(), "KorvelSoft CNC");
        EXPECT_TRUE(fs::exists(m_root + "/bin/temp.tmp"));
        EXPECT_NE(GetCurrentSelTool(), nullptr);
        const std::string menu = frame->MenuAt(1)->title().toStdString();
        EXPECT_EQ(menu, language == 0 ? "文件(&F)" : "&File");
        EXPECT_TRUE(fs::exists(m_root + "/common/KTCNC Lab.log"));
        Shot(language == 0 ? "frame_cn" : "frame_en");

        // A project of a program of the program directory, a workpiece and a tool, opened through
        // File Open.
        std::string message;
        ASSERT_EQ(g_pStateParams->NewProgram("PART", message), 1) << kt::Cp936ToUtf8(message);
        const std::string nc = g_pStateParams->ProgramFilePath(0);
        WriteFile(nc, "%\nG90 G54 G00 X0 Y0\nM30\n");
        {
            CMillingWorkpiece block;  // an uncut blank: the header alone
            block.SetBlank(0, 100, 80, 40);
            WriteFile(m_root + "/work/block.wp", block.WpBytes().substr(0, CMillingWorkpiece::kHeaderSize));
        }
        ASSERT_EQ(SelTool().Save(m_root + "/work/tools.ct"), 1);
        WriteFile(m_root + "/work/job.pj", nc + "\n" + m_root + "/work/block.wp\n" + m_root + "/work/tools.ct\n");
        std::string chosen = m_root + "/work/job.pj";
        m_app->SetFileChooser([&](bool save) { return save ? m_root + "/work/asm.kta" : chosen; });
        m_boxes.Clear();
        m_app->OnCommand(57601);
        const MachiningFileState& files = *GetMachiningFileState();
        EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());
        EXPECT_EQ(files.projectLoaded, 1);
        EXPECT_EQ(files.ncLoaded, 1);
        EXPECT_EQ(files.workpieceLoaded, 1);
        EXPECT_EQ(files.toolLoaded, 1);
        EXPECT_EQ(files.projectToSave, 1);
        EXPECT_EQ(m_app->MachiningDocument()->WorkpiecePath(), m_root + "/work/block.wp");
        EXPECT_EQ(m_app->MachiningDocument()->GetWorkpiece().m_ySize, 80.0);
        EXPECT_NE(m_app->MachiningDocument()->CompiledProgram().find("G54"), std::string::npos);
        EXPECT_EQ(m_app->MachiningFrame()->windowTitle().toStdString(), kt::FileNamePart(nc));  // the name, not the path
        EXPECT_EQ(m_app->MachiningFrame()->windowTitle().toStdString().find('/'), std::string::npos);

        // A damaged workpiece file opened on its own: told once; the blank loaded before stays.
        WriteFile(m_root + "/work/broken.wp", "WP 100 80 40\n");
        chosen = m_root + "/work/broken.wp";
        m_boxes.Clear();
        m_app->OnCommand(57601);
        EXPECT_EQ(Texts(m_boxes.Shown()), kt::Cp936ToUtf8(GetMainLangText("FILE", "WPFILEERR")) + "\n");
        EXPECT_EQ(files.workpiecePath, m_root + "/work/block.wp");
        EXPECT_EQ(m_app->MachiningDocument()->WorkpiecePath(), m_root + "/work/block.wp");
        EXPECT_EQ(m_app->MachiningDocument()->GetWorkpiece().m_ySize, 80.0);

        // A program the program memory cannot take, or a file that is no program: told once, as the
        // buffer words it; the program loaded before, its path, the directory's choice and its
        // entry's file, and the caption stay.
        const struct {
            const char* name;
            std::string bytes;
        } refused[] = {
            {"too large", "G00 X1\n" + std::string(size_t(CLumoCFLBuffer::kCapacity) + 1000, 'X') + "\n"},
            {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0", 29)},
            {"control bytes", "G00 X1\n\x01\x02\x7f\x03\n"},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.name);
            const std::string bad = g_pStateParams->ProgramFilePath(0) + ".nc";
            WriteFile(bad, r.bytes);
            std::string text, error;
            ASSERT_EQ(CLumoCFLBuffer::ReadProgramTextFile(bad, text, error), 0);
            const std::string current = g_pStateParams->GetCurrentProgramName();
            const std::string entry = g_pStateParams->m_programPaths[size_t(g_pStateParams->m_selectedProgram)];
            chosen = bad;
            m_boxes.Clear();
            m_app->OnCommand(57601);
            EXPECT_EQ(Texts(m_boxes.Shown()), kt::Cp936ToUtf8(error) + "\n");
            EXPECT_EQ(files.ncPath, nc);
            EXPECT_EQ(g_WorkFilePath, nc);
            EXPECT_EQ(g_pStateParams->GetCurrentProgramName(), current);
            EXPECT_EQ(g_pStateParams->m_programPaths[size_t(g_pStateParams->m_selectedProgram)], entry);
            EXPECT_NE(m_app->MachiningDocument()->CompiledProgram().find("G54"), std::string::npos);
            EXPECT_EQ(m_app->MachiningFrame()->windowTitle().toStdString(), kt::FileNamePart(nc));
            fs::remove(bad);
        }

        // A file that is no project (a renamed picture): told once; the project loaded before, its
        // members and its path stay, so a later save writes there and not over the picture.
        {
            const MachiningFileState before = files;
            const std::string picture = m_root + "/work/picture.pj";
            const std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0", 29);
            WriteFile(picture, bytes);
            chosen = picture;
            m_boxes.Clear();
            m_app->OnCommand(57601);
            EXPECT_EQ(Texts(m_boxes.Shown()), kt::Cp936ToUtf8(GetMainLangText("FILE", "OPENPRJFAIL")) + "\n");
            EXPECT_EQ(files.projectPath, before.projectPath);
            EXPECT_EQ(files.ncPath, before.ncPath);
            EXPECT_EQ(files.workpiecePath, before.workpiecePath);
            EXPECT_EQ(files.toolPath, before.toolPath);
            EXPECT_EQ(files.ncLoaded, before.ncLoaded);
            EXPECT_EQ(files.workpieceLoaded, before.workpieceLoaded);
            EXPECT_EQ(files.toolLoaded, before.toolLoaded);
            EXPECT_EQ(files.projectToSave, before.projectToSave);
            std::string kept;
            ASSERT_TRUE(kt::ReadWholeFile(picture, kept));
            EXPECT_EQ(kept, bytes);
        }

        // A project naming a missing workpiece and a program outside the directory: each reported
        // once as an output message and a box; the tool still loads.
        WriteFile(m_root + "/work/other.nc", "G00 X1\n");
        WriteFile(m_root + "/work/job2.pj", m_root + "/work/other.nc\n" + m_root + "/work/gone.wp\n" + m_root + "/work/tools.ct\n");
        chosen = m_root + "/work/job2.pj";
        m_boxes.Clear();
        m_app->OnCommand(57601);
        const std::string shown = Texts(m_boxes.Shown());
        const std::string wpMissing = kt::Cp936ToUtf8(GetMainLangText("FILE", "NOFILEWP"));
        ASSERT_FALSE(wpMissing.empty());
        EXPECT_EQ(shown, wpMissing + "\n" + kt::Cp936ToUtf8(GetMainLangText("FILE", "NOOPENNCFILE")) + "\n" +
                             kt::Cp936ToUtf8(GetMainLangText("FILE", "NCFILEERR")) + "\n");
        EXPECT_EQ(files.workpiecePath, "");
        EXPECT_EQ(files.toolLoaded, 1);
        EXPECT_EQ(files.projectLoaded, 1);

        // A fixture file opens into the document's worktable; one of another version and a tool
        // file that is not one are refused with their message and change nothing.
        CWorktable vice;
        vice.m_fixture.kind = CWorktable::VISE;
        ASSERT_EQ(vice.SaveFixture(m_root + "/work/vice.fx"), 1);
        WriteFile(m_root + "/work/old.fx", std::string("\x01\0\0\0\2\0\0\0", 8));
        WriteFile(m_root + "/work/bad.ct", "T1\n");
        const SelTool* tools = GetCurrentSelTool();
        const std::string toolPath = files.toolPath;
        const struct {
            const char* file;
            const char* key;  // nullptr: opens
        } opens[] = {{"vice.fx", nullptr}, {"old.fx", "CLAMPFILEVERSIONERR"}, {"bad.ct", "TOOLFILEERR"}};
        for (const auto& o : opens) {
            chosen = m_root + "/work/" + o.file;
            m_boxes.Clear();
            m_app->OnCommand(57601);
            EXPECT_EQ(Texts(m_boxes.Shown()), o.key ? kt::Cp936ToUtf8(GetMainLangText("FILE", o.key)) + "\n" : "") << o.file;
            EXPECT_EQ(m_app->MachiningDocument()->GetWorktable().m_fixture.kind, CWorktable::VISE) << o.file;
            EXPECT_EQ(m_app->MachiningDocument()->FixturePath(), m_root + "/work/vice.fx") << o.file;
            EXPECT_EQ(GetCurrentSelTool(), tools) << o.file;
            EXPECT_EQ(files.fixturePath, m_root + "/work/vice.fx") << o.file;
            EXPECT_EQ(files.toolPath, toolPath) << o.file;
        }
        EXPECT_EQ(files.fixtureLoaded, 1);
        EXPECT_FALSE(GetMainLangText("FILE", "CLAMPFILEVERSIONERR").empty());
        chosen = m_root + "/work/job2.pj";

        // Save As offers the project's members; the project chosen is written with its three lines
        // under a new name; Save writes it again.
        const std::string saved = m_root + "/work/saved.pj";
        m_app->SetFileChooser([&](bool save) { return save ? saved : chosen; });
        std::vector<int> offered;
        driver.answer = [&](QDialog& dialog) {
            auto* select = qobject_cast<CSaveSelectDlg*>(&dialog);
            if (!select) return false;
            offered = select->ListedKinds();
            for (int i = 0; i < select->List()->count(); ++i)
                select->List()->item(i)->setSelected(select->ListedKinds()[size_t(i)] == CMillingServices::PROJECT);
            select->OnOK();
            return true;
        };
        m_app->OnCommand(30102);
        // The machining frame's Save As button asks the same.
        int asked = 0;
        driver.answer = [&](QDialog& dialog) {
            if (!qobject_cast<CSaveSelectDlg*>(&dialog)) return false;
            ++asked;
            dialog.reject();
            return true;
        };
        if (m_app->MachiningFrame() && m_app->MachiningFrame()->ToolsBar())
            m_app->MachiningFrame()->ToolsBar()->ActionFor(30102)->trigger();
        driver.answer = nullptr;
        EXPECT_EQ(asked, 1);
        EXPECT_NE(std::find(offered.begin(), offered.end(), int(CMillingServices::PROJECT)), offered.end());
        std::string project;
        ASSERT_TRUE(kt::ReadWholeFile(saved, project));
        EXPECT_EQ(project, files.ncPath + "\r\n" + files.workpiecePath + "\r\n" + files.toolPath + "\r\n");
        EXPECT_EQ(files.projectPath, saved);
        EXPECT_EQ(files.projectToSave, 0);
        fs::remove(saved);
        m_app->SetFileChooser([](bool) { return std::string(); });  // Save asks nothing now
        m_app->OnCommand(30114);
        EXPECT_TRUE(fs::exists(saved));
        m_app->SetFileChooser([&](bool save) { return save ? m_root + "/work/asm.kta" : chosen; });

        // Commands whose part is not there say so: the lab's file buttons, the classroom's upload.
        m_boxes.Clear();
        // (the lab's Open goes through File Open).
        for (int id : {4441, 4443, 4444}) m_app->OnCommand(id);
        m_app->OnCommand(30161);
        ASSERT_EQ(m_boxes.Shown().size(), 4u);
        EXPECT_EQ(m_boxes.Shown()[0].text, GetMainLangText("APPMSG", "LABNOTYET"));
        EXPECT_EQ(m_boxes.Shown()[3].text, GetMainLangText("APPMSG", "NETWORKVERSION"));
        EXPECT_FALSE(GetMainLangText("APPMSG", "LABNOTYET").empty());
        // The exercise window belongs to the classroom.
        m_boxes.Clear();
        m_app->OnCommand(30133);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text, GetMainLangText("APPMSG", "NETWORKVERSION"));

        // File Save writes the empty assembly file.
        m_app->OnCommand(57603);
        EXPECT_TRUE(fs::exists(m_root + "/work/asm.kta"));
        EXPECT_EQ(fs::file_size(m_root + "/work/asm.kta"), 0u);

        // A macro being recorded keeps the program open; the About box is the library's.
        auto* recorder = m_globals->GetAs<CWinMacroRecorder>(ShellGlobal::MacroRecorder);
        ASSERT_NE(recorder, nullptr);
        recorder->m_recording = true;
        EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Refused);
        recorder->m_recording = false;
        const int dialogs = driver.others;
        m_app->OnCommand(57664);
        EXPECT_EQ(driver.others, dialogs + 1);
        EXPECT_EQ(driver.titles.back(), language == 0 ? "KTCNC数控机床仿真系统 v1.0" : "KTCNC Machine Simulation v1.0");
        ShowAboutBoxShort();
        EXPECT_EQ(driver.others, dialogs + 2);

        // The end: the close rules offer the files to save (accepted), then the exit preparation.
        EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Ended);
        EXPECT_EQ(GetCurrentSelTool(), nullptr);
        EXPECT_TRUE(frame->IsEnding());
        QApplication::processEvents();
        EXPECT_FALSE(frame->isVisible());
        TearDown();
        SetUp();
    }
}

TEST_F(LumoAppTest, CancelledSignInGivesUpSilently) {
    ModalDriver driver;
    driver.signIn = [](CSignInDlg& d) { d.reject(); };
    EXPECT_FALSE(Start({}));
    EXPECT_EQ(m_app->AbandonReason(), "sign-in");
    EXPECT_EQ(g_StartAbandoned.load(), 1);
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(m_app->MainFrame(), nullptr);
}

TEST_F(LumoAppTest, ExamLaunchesSkipTheSignIn) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int runMode;
    } cases[] = {
        {"platform", {"-Host", "127.0.0.1", "-Port", "8080", "-WebApp", "korvelMAC", "-UserID", "s1", "-Version", "true"}, 4},
        {"web exam", {KT_SOURCE_DIR "/app/tests/data/webexam.ktmac"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_LanguageIndex = 1;
        ModalDriver driver;
        ASSERT_TRUE(Start(c.arguments)) << m_app->AbandonReason() << "\n" << Texts(m_boxes.Shown());
        EXPECT_EQ(driver.signIns, 0);
        EXPECT_EQ(g_pStateParams->m_runMode, c.runMode);
        if (c.runMode == 3) {
            EXPECT_EQ(g_LanguageIndex, 0);
        }
        EXPECT_EQ(g_PlatformFlag, c.runMode == 4 ? 1 : 0);
        EXPECT_TRUE(m_app->MainFrame()->isVisible());
        TearDown();
        SetUp();
    }
}

TEST_F(LumoAppTest, SecondCopyIsRefusedUnlessTheSettingAllowsIt) {
    for (int allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        {
            CSingleInstance first;  // the copy that runs already
            ASSERT_FALSE(first.AlreadyRunning());
            ModalDriver driver;
            driver.signIn = [](CSignInDlg& d) { StandAlone(d, 0); };
            BuildGlobals();
            g_pStateParams->m_singleInstance = allowed ? 0 : 1;
            const bool started = Start({});
            EXPECT_EQ(started, allowed == 1) << m_app->AbandonReason();
            if (!started) {
                EXPECT_EQ(m_app->AbandonReason(), "second copy");
                EXPECT_EQ(g_StartAbandoned.load(), 1);
                EXPECT_TRUE(m_boxes.Shown().empty());  // silently
            }
            m_app.reset();
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LumoAppTest, ClassroomWithoutTheClientSaysSoAndGivesUp) {
    ModalDriver driver;
    driver.signIn = [](CSignInDlg& d) {
        Classroom(d);
    };
    EXPECT_FALSE(Start({}));
    EXPECT_EQ(m_app->AbandonReason(), "classroom login") << m_app->StepsDone();
    EXPECT_NE(Texts(m_boxes.Shown()).find("单机"), std::string::npos) << Texts(m_boxes.Shown());
}

struct ExitWorkspace : IFrameWorkspace {
    bool recording = false, macro = false;
    bool IsScreenRecording() const override { return recording; }
    bool IsMacroRecorderBusy() const override { return macro; }
};

struct FakeClassroom : IClassroomStart {
    std::vector<std::pair<std::string, int>> sent;
    std::string server, user, password;  // what the login got
    int LogInToServer(const std::string& to) override {
        server = to;
        user = g_pStateParams->m_userName;
        password = g_pStateParams->m_password;
        return 1;
    }
    void SendText(const std::string& text, int type) override { sent.emplace_back(text, type); }
};

struct FakeSiemensCrt : ISiemensCrtWindow {
    std::vector<int> placements;
    int hidden = 0;
    int EnableInput(int) override { return 0; }
    void Hide() override { ++hidden; }
    int Place(int placement, int, int) override {
        placements.push_back(placement);
        return placement == 1 ? 536 : 820;
    }
};

// The program ends while an exam paper is answered: the answer typed last, whose delay has not
// run out, reaches the resume file, so the next start offers it.
TEST_F(LumoAppTest, EndingKeepsTheAnswerBeingTypedForTheResume) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CEkcncPaper paper;
    auto question = std::make_unique<CEkcncQElem>();
    question->m_nType = 3;
    question->m_pQuestion = "Thread?";
    question->m_dScore = 1;
    paper.m_elements.push_back(std::move(question));
    paper.m_order.push_back(0);
    paper.m_nDuration = 10;
    auto dialog = std::make_unique<CEkcncPaperDlg>(paper);
    ASSERT_EQ(CEkcncPaperDlg::Existing(), dialog.get());
    const std::string resume = m_root + "/common/tmp/resume";
    dialog->SetResumePath(resume);
    dialog->OnTimer(CEkcncPaperDlg::kPaperTimer);
    dialog->StartExam();
    dialog->OnEnter();
    dialog->AnswerEdit()->setPlainText("M8 x 1");
    EXPECT_EQ(m_app->ConfirmExit(), 1);
    CEkcncPaper kept;
    int remaining = 0;
    ASSERT_TRUE(LoadResumeFile(resume, kept, g_pStateParams ? g_pStateParams->m_userName : std::string(), remaining));
    EXPECT_EQ(kept.m_elements[0]->m_pGivenAnswer, "M8 x 1");
    dialog.reset();
    g_bPaperEntered = false;
}

TEST_F(LumoAppTest, ExitPreparationRefusesWhileSomethingRunsAndTellsTheClassroom) {
    FakeClassroom classroom;
    SetClassroomStart(&classroom);
    ModalDriver driver;
    driver.signIn = [](CSignInDlg& d) {
        Classroom(d);
    };
    ASSERT_TRUE(Start({})) << m_app->AbandonReason();
    EXPECT_EQ(g_pStateParams->m_runMode, 1);

    ExitWorkspace workspace;
    SetFrameWorkspace(&workspace);
    workspace.recording = true;
    EXPECT_EQ(m_app->ConfirmExit(), 0);
    EXPECT_EQ(m_app->MainFrame()->StatusBar()->Message(), GetMainLangText("APPMSG", "STOPRECORD"));
    workspace.recording = false;
    workspace.macro = true;
    EXPECT_EQ(m_app->ConfirmExit(), 0);
    workspace.macro = false;
    g_PanelCycleRunning = 1;
    EXPECT_EQ(m_app->ConfirmExit(), 0);
    g_PanelCycleRunning = 0;
    // A program playing back, whichever controller started it.
    g_RunFlag = 1;
    EXPECT_EQ(m_app->ConfirmExit(), 0);
    EXPECT_EQ(m_app->MainFrame()->StatusBar()->Message(), GetMainLangText("APPMSG", "STOPCYCLE"));
    g_RunFlag = 0;
    EXPECT_TRUE(classroom.sent.empty());
    EXPECT_NE(GetCurrentSelTool(), nullptr);

    // A controller's editor whose unsaved changes the user keeps: the program stays.
    SetUnsavedEditsOffer([](bool) { return false; });
    EXPECT_EQ(m_app->ConfirmExit(), 0);
    EXPECT_NE(GetCurrentSelTool(), nullptr);
    SetUnsavedEditsOffer([](bool) { return true; });

    // A loaded file: the controller windows go, in their order; the teacher is told.
    std::vector<int> closed;
    SetControllerWindowCloser(ClosableControllerWindow::Fanuc0iT, [&] { closed.push_back(2); });
    SetControllerWindowCloser(ClosableControllerWindow::Fanuc0iM, [&] { closed.push_back(0); });
    GetMachiningFileState()->toolLoaded = 1;
    EXPECT_EQ(m_app->ConfirmExit(), 1);
    EXPECT_EQ(closed, (std::vector<int>{0, 2}));
    EXPECT_FALSE(HasControllerWindow(ClosableControllerWindow::Fanuc0iM));
    EXPECT_EQ(GetCurrentSelTool(), nullptr);
    ASSERT_EQ(classroom.sent.size(), 1u);
    EXPECT_EQ(classroom.sent[0].second, 255);
    EXPECT_EQ(classroom.sent[0].first, GetMainLangText("APPMSG", "LOGOUT") + " KTCNC Lab");
    SetUnsavedEditsOffer(nullptr);
    SetFrameWorkspace(nullptr);
    SetClassroomStart(nullptr);
}

TEST_F(LumoAppTest, FullScreenIsLeftWithEscAndUntilThenTheExitSaysWhy) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 0)) << m_app->AbandonReason();
    CMainFrame* frame = m_app->MainFrame();
    CLumoMillingView* view = m_app->MachiningView();
    ASSERT_NE(view, nullptr);
    frame->OnCommand(30165);  // View > Full Screen
    EXPECT_TRUE(view->isWindow());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), QApplication::primaryScreen()->geometry());
    EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Refused);
    EXPECT_EQ(frame->StatusBar()->Message(), GetMainLangText("APPMSG", "LEAVEFULLSCREEN"));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->isWindow());
    EXPECT_TRUE(m_app->MachiningFrame()->isAncestorOf(view));
    EXPECT_EQ(g_MachiningFullScreen.load(), 0);
    // Message 1045 with 3 toggles it, the second time back.
    kt::SendMessage(frame, CMainFrame::WM_VIEWDIRECTION, 0, 3);
    EXPECT_TRUE(view->isWindow());
    kt::SendMessage(frame, CMainFrame::WM_VIEWDIRECTION, 0, 3);
    EXPECT_FALSE(view->isWindow());
    // The window manager's close of the full-screen view (Alt+F4) leaves full screen the same way.
    frame->OnCommand(30165);
    ASSERT_TRUE(view->isWindow());
    ASSERT_NE(view->windowHandle(), nullptr);
    view->windowHandle()->close();
    QApplication::processEvents();
    EXPECT_FALSE(view->isWindow());
    EXPECT_TRUE(m_app->MachiningFrame()->isAncestorOf(view));
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(g_MachiningFullScreen.load(), 0);
    // and full screen comes again.
    frame->OnCommand(30165);
    EXPECT_TRUE(view->isWindow());
    EXPECT_TRUE(view->isVisible());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Ended);
}

TEST_F(LumoAppTest, EndingTheProgramLeavesTheEventLoopWhileAnotherWindowShows) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 0)) << m_app->AbandonReason();
    CMainFrame* frame = m_app->MainFrame();
    // The output window is a window of its own that stays when asked to close.
    CEkcncOutput output;
    output.OnInitDialog();
    output.show();
    QTimer guard;
    guard.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(3);
    });
    guard.start(10000);
    QTimer::singleShot(0, frame, [frame] { EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Ended); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(LumoAppTest, TheMachiningViewDrawsTheSceneAndRecompilesOnlyTheCutTilesOfTheWorkpiece) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 0)) << m_app->AbandonReason();
    CLumoMillingView* view = m_app->MachiningView();
    ASSERT_NE(view, nullptr);
    view->resize(640, 480);
    view->FitToMachine();
    const QImage first = view->grabFramebuffer();
    ASSERT_FALSE(first.isNull());
    // The machine covers the middle; the corner keeps the background.
    EXPECT_NE(first.pixelColor(320, 240), first.pixelColor(2, 2));
    const CMillingWorkpiece& wp = view->GetDocument()->GetWorkpiece();
    const int span = CLumoMillingView::kTileNodes * wp.GetDisplayStep();
    const int across = (wp.m_cellsX + span - 1) / span, deep = (wp.m_cellsY + span - 1) / span;
    EXPECT_EQ(view->TileBuilds(), across * deep);
    struct Case {
        int i, j, tiles;
    } cases[] = {{5, 5, 1}, {span, 5, 2}, {span, span, 4}, {wp.m_cellsX, wp.m_cellsY, 1}};
    for (const Case& k : cases) {
        const int before = view->TileBuilds();
        WpNodeRect changed;
        changed.Add(k.i, k.j);
        view->WorkpieceNodesChanged(changed);
        view->grabFramebuffer();
        EXPECT_EQ(view->TileBuilds() - before, k.tiles) << k.i << ", " << k.j;
    }
    // Nothing cut, nothing compiled.
    const int before = view->TileBuilds();
    view->WorkpieceNodesChanged(WpNodeRect{});
    view->grabFramebuffer();
    EXPECT_EQ(view->TileBuilds(), before);
}

// The shipped demo project under the 802S: its program stands in the shipped program directory,
// which names it relative to the program folder, so File Open loads and compiles it.
TEST_F(LumoAppTest, TheShippedDemoProjectOpensItsProgramUnderThe802S) {
    CopyShippedToolsAndSinumerikPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    ASSERT_NE(m_app->MachiningView(), nullptr);
    SetCurrentMachineKind(MACHINE_802S);
    g_pStateParams->ReloadControllerData("802sem");
    g_pStateParams->m_selectedProgram = -1;
    m_boxes.Clear();
    ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj"));
    EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());
    EXPECT_EQ(g_pStateParams->GetCurrentProgramName(), "DEMO1.MPF");
    EXPECT_GT(m_app->MachiningView()->GetDocument()->m_translator.m_nPointCount, 6);
}

// A project whose program was saved under a new name, outside the program folder, opens again with
// that program, also after the controller's data was read again from its files, and
// also when no program was selected in the controller's list.
TEST_F(LumoAppTest, AProjectSavedWithItsProgramUnderANewNameOpensAgain) {
    CopyShippedToolsAndSinumerikPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    SetCurrentMachineKind(MACHINE_802S);
    fs::create_directories(m_root + "/work");
    g_pStateParams->ReloadControllerData("802sem");
    ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj"));
    // The second time the program opened the first time is saved, as a new program.
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        if (!selected) g_pStateParams->m_selectedProgram = -1;
        const std::string name = selected ? "MYJOB" : "NOSEL";
        const std::string program = m_root + "/work/" + name + ".MPF", project = m_root + "/work/" + name + ".pj";
        std::vector<std::string> answers = {program, project};
        m_app->SetFileChooser([&](bool) {
            const std::string answer = answers.empty() ? std::string() : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return answer;
        });
        driver.answer = [](QDialog& dialog) {
            auto* select = qobject_cast<CSaveSelectDlg*>(&dialog);
            if (!select) return false;
            for (int i = 0; i < select->List()->count(); ++i) {
                const int kind = select->ListedKinds()[size_t(i)];
                select->List()->item(i)->setSelected(kind == PM_PROGRAM || kind == PM_PROJECT);
            }
            select->OnOK();
            return true;
        };
        m_app->OnCommand(30102);
        driver.answer = nullptr;
        ASSERT_TRUE(answers.empty());
        ASSERT_TRUE(fs::exists(program));
        // The frame's title names the program under its new name, as it does after opening it.
        ASSERT_NE(m_app->MachiningFrame(), nullptr);
        EXPECT_EQ(m_app->MachiningFrame()->windowTitle().toStdString(), name + ".MPF");
        g_pStateParams->ReloadControllerData("802sem");
        m_boxes.Clear();
        ASSERT_TRUE(m_app->OpenChosenFile(project));
        EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());
        // The list serves no file outside the program folder: the program goes on in the copy it
        // took in, which the project names; the file chosen keeps what was saved.
        const std::string copy = m_root + "/bin/802sem/NC/" + name + ".MPF";
        EXPECT_EQ(GetMachiningFileState()->ncPath, copy);
        EXPECT_EQ(g_WorkFilePath, copy);
        std::string copied, chosen;
        EXPECT_TRUE(kt::ReadWholeFile(copy, copied) && kt::ReadWholeFile(program, chosen));
        EXPECT_EQ(copied, chosen);
        // A selected entry takes the new file under its name; a program of its own has the file's name.
        EXPECT_EQ(g_pStateParams->GetCurrentProgramName(), selected ? "DEMO1.MPF" : name + ".MPF");
    }
    SetCurrentMachineKind(MACHINE_NONE);
}

// The program selected on the 802S deleted in its directory, the machining frame's title no longer
// names it and Save As offers no NC program: the emptied buffer is no program to write.
TEST_F(LumoAppTest, DeletingThe802SSelectedProgramTakesItFromTheTitleAndTheSave) {
    ModalDriver driver;
    ASSERT_NO_FATAL_FAILURE(Start802SWithTheDemoProject(driver));
    ASSERT_NE(m_app->MachiningFrame(), nullptr);
    ASSERT_EQ(m_app->MachiningFrame()->windowTitle().toStdString(), "DEMO1.MPF");
    GetMachiningFileState()->ncToSave = 1;  // changed since the project was written
    ASSERT_TRUE(DeleteSinumerik802SSelectedProgram());
    EXPECT_EQ(m_app->MachiningFrame()->windowTitle().toStdString(), CChildFrame::kDefaultTitle);
    EXPECT_EQ(GetMachiningFileState()->ncPath, "");  // a project saved now names no deleted file
    const std::vector<int> offered = KindsSaveAsOffers(driver);
    EXPECT_FALSE(offered.empty());  // the project is still there to save
    EXPECT_EQ(std::count(offered.begin(), offered.end(), int(PM_PROGRAM)), 0);
    SetCurrentMachineKind(MACHINE_NONE);
}

// The 802D's main program deleted in PROGRAM MANAGER, the machining frame's title no longer names
// it and Save As offers no NC program, as on the 802S.
TEST_F(LumoAppTest, DeletingThe802DMainProgramTakesItFromTheTitleAndTheSave) {
    ModalDriver driver;
    CSIEMENS802DCRTDlg* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start802DWithTheShippedPrograms(driver, screen));
    ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj"));
    ASSERT_EQ(g_pStateParams->GetCurrentProgramName(), "DEMO1.MPF");
    const int main = g_pStateParams->m_mainProgram;
    ASSERT_GE(main, 0);
    ASSERT_NE(m_app->MachiningFrame(), nullptr);
    ASSERT_EQ(m_app->MachiningFrame()->windowTitle().toStdString(), "DEMO1.MPF");
    GetMachiningFileState()->ncToSave = 1;  // changed since the project was written
    screen->SetActiveArea(C802DAreaPage::kProgramManager);
    screen->RefreshArea();
    for (int row = 0; row < main; ++row) screen->KeyDown();
    screen->OnVerticalSoftKey(5);
    screen->OnVerticalSoftKey(8);
    ASSERT_EQ(g_pStateParams->m_mainProgram, -1);
    EXPECT_EQ(m_app->MachiningFrame()->windowTitle().toStdString(), CChildFrame::kDefaultTitle);
    EXPECT_EQ(GetMachiningFileState()->ncPath, "");  // a project saved now names no deleted file
    const std::vector<int> offered = KindsSaveAsOffers(driver);
    EXPECT_FALSE(offered.empty());  // the project is still there to save
    EXPECT_EQ(std::count(offered.begin(), offered.end(), int(PM_PROGRAM)), 0);
    C802DControllerWindows::Close();
    C802DAreaPage::SetFactory({});
    SetCurrentMachineKind(MACHINE_NONE);
}

// A project opened while the 802S panel is shown names its program on the panel and puts the
// program editor back on its first line.
TEST_F(LumoAppTest, The802SPanelNamesTheProgramOfAnOpenedProjectAndStartsItsEditorAtTheTop) {
    CopyShippedToolsAndSinumerikPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    ASSERT_TRUE(ChooseController("SINUMERIK 802S"));
    SetSinumerik802SProgramName("OTHER");
    SetSinumerik802SProgramCursor(4, 2, 3);
    ASSERT_EQ(Sinumerik802SProgramCursor(), (std::array<int, 3>{4, 2, 3}));
    m_boxes.Clear();
    ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj"));
    EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());
    ASSERT_EQ(g_pStateParams->GetCurrentProgramName(), "DEMO1.MPF");
    EXPECT_EQ(Sinumerik802SProgramName(), "DEMO1.MPF");
    EXPECT_EQ(Sinumerik802SProgramCursor(), (std::array<int, 3>{0, 0, 0}));
    SetCurrentMachineKind(MACHINE_NONE);
}

TEST_F(LumoAppTest, TheChangeArmCarriesBothToolsWhileItTurns) {
    ModalDriver driver;
    std::vector<CMillingCutter*> tools;
    CLumoMillingView* view = StartDemoWithTwoTools(driver, tools);
    ASSERT_NE(view, nullptr) << m_app->AbandonReason();
    CLumoMillingDoc* doc = view->GetDocument();
    g_nMagazineKind = 0;
    CLathe& m = doc->GetMachine();
    CMillingCutter* const before[2] = {doc->m_pCutter, doc->m_pPocket[0]};
    doc->m_pCutter = tools[0];
    doc->m_pPocket[0] = tools[1];
    doc->m_dMagazineAngle = 1.0;  // pocket 1 at the change position
    view->resize(800, 600);
    view->FitToMachine();
    const QImage resting = view->grabFramebuffer();
    // Half way through the arm's turn: both tools are in its grippers, spindle and pocket empty.
    doc->m_nChangerPhase = 15;
    m.m_armAngle = 270.0;
    m.m_armLift = -40.0;
    const QImage turning = view->grabFramebuffer();
    EXPECT_NE(turning, resting);
    // With the tools taken away the arm alone draws something else again.
    doc->m_pCutter = nullptr;
    doc->m_pPocket[0] = nullptr;
    EXPECT_NE(view->grabFramebuffer(), turning);
    if (const char* dir = std::getenv("KT_SHOT_DIR")) {
        resting.save(QString::fromLocal8Bit(dir) + "/change_resting.png");
        turning.save(QString::fromLocal8Bit(dir) + "/change_turning.png");
    }
    doc->m_nChangerPhase = 0;
    m.m_armAngle = 90.0;
    m.m_armLift = 0.0;
    doc->m_pCutter = before[0];
    doc->m_pPocket[0] = before[1];
}

// The 12-pocket magazine's changer half way through its turn at the spindle: the new tool in
// its near gripper, the old one in its far gripper; the spindle and the pocket are empty.
TEST_F(LumoAppTest, TheMagazinesChangerHoldsBothToolsWhileItTurnsAtTheSpindle) {
    ModalDriver driver;
    std::vector<CMillingCutter*> tools;
    CLumoMillingView* view = StartDemoWithTwoTools(driver, tools);
    ASSERT_NE(view, nullptr) << m_app->AbandonReason();
    CLumoMillingDoc* doc = view->GetDocument();
    CLathe& m = doc->GetMachine();
    // The magazine's own models, from the built installation.
    auto reload = [&](int kind) {
        g_nMagazineKind = kind;
        m.SetProgramFolder(kind ? std::string(KT_DIST_DIR) + "/bin" : std::string());
        view->makeCurrent();
        m.DeleteLists();
        m.LoadParts();
        view->doneCurrent();
    };
    reload(1);
    CMillingCutter* const before[2] = {doc->m_pCutter, doc->m_pPocket[0]};
    doc->m_pCutter = tools[0];
    doc->m_pPocket[0] = tools[1];
    doc->m_dMagazineAngle = 1.0;  // pocket 1 at the change position
    view->resize(800, 600);
    view->FitToMachine();
    view->OnViewCommand(30130);  // see-through: the changer is inside the enclosure
    // Phase 2 half done: the changer has turned 20.9 of its 41.8 degrees from the spindle grip.
    doc->m_nChangerPhase = 2;
    m.m_armAngle = -50.5 + 20.9;
    m.m_manipulatorSwing = 77.0 + 0.4;
    const QImage turning = view->grabFramebuffer();
    doc->m_pCutter = nullptr;
    doc->m_pPocket[0] = nullptr;
    const QImage empty = view->grabFramebuffer();
    EXPECT_NE(turning, empty);
    // Phase 4 leaves the old tool in the pocket the new one came from.
    doc->m_pCutter = tools[0];
    doc->m_pPocket[0] = tools[1];
    doc->m_nChangerPhase = 4;
    const QImage putBack = view->grabFramebuffer();
    EXPECT_NE(putBack, turning);
    if (const char* dir = std::getenv("KT_SHOT_DIR")) {
        turning.save(QString::fromLocal8Bit(dir) + "/magazine_change_turning.png");
        putBack.save(QString::fromLocal8Bit(dir) + "/magazine_change_put_back.png");
    }
    doc->m_nChangerPhase = 0;
    m.m_armAngle = 90.0;
    m.m_manipulatorSwing = 0.0;
    doc->m_pCutter = before[0];
    doc->m_pPocket[0] = before[1];
    view->OnViewCommand(30130);
    reload(0);
}

TEST_F(LumoAppTest, TheMachiningBarsMenuAndViewListDriveTheViewAndShowItsSwitches) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 0)) << m_app->AbandonReason();
    CChildFrame* frame = m_app->MachiningFrame();
    CLumoMillingView* view = m_app->MachiningView();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(view, nullptr);
    frame->showMaximized();
    QApplication::processEvents();
    view->FitToMachine();
    CTrueColorToolBar* bar = frame->StandardBar();
    auto checked = [&](int id) {
        QAction* a = bar->ActionFor(id);
        return a && a->isCheckable() && a->isChecked();
    };
    EXPECT_TRUE(checked(30089));
    EXPECT_TRUE(checked(30076));
    EXPECT_FALSE(checked(30079));
    // Hiding the workpiece changes the picture, and the button follows.
    const QImage shown = view->grabFramebuffer();
    bar->ActionFor(30089)->trigger();
    EXPECT_FALSE(view->Commands().Switches().workpiece);
    EXPECT_FALSE(checked(30089));
    EXPECT_NE(view->grabFramebuffer(), shown);
    bar->ActionFor(30089)->trigger();
    EXPECT_TRUE(checked(30089));
    // Window zoom by dragging a rectangle with the left button.
    bar->ActionFor(30079)->trigger();
    EXPECT_TRUE(checked(30079));
    EXPECT_FALSE(checked(30076));
    const double before = view->Camera().Height();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view, QPoint(200, 180));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(200, 180));
    EXPECT_LT(view->Camera().Height(), before);
    // The view list's side view, then the menu's top view.
    kt::SendMessage(frame, CButtonCombo::kChoiceMessage, CChildFrame::IDC_VIEWCOMBO, 1);
    EXPECT_DOUBLE_EQ(view->Camera().Yaw(), 90);
    m_app->MainFrame()->OnCommand(30123);
    EXPECT_DOUBLE_EQ(view->Camera().Pitch(), 90);
    // While a run plays, File > Open and the bar's Open are grey: a program opened now would show
    // under the run it is not, a tool table would be swapped under the run's tool changes.
    for (int running : {1, 0}) {
        g_RunFlag = running;
        frame->RefreshCommandStates();
        EXPECT_EQ(frame->ToolsBar()->ActionFor(57601)->isEnabled(), !running);
        EXPECT_EQ(FileOpenEnabled(*m_app->MainFrame()), !running);
    }
}

TEST_F(LumoAppTest, TheForcedEndStopsARecordingAMacroAndFullScreenAndOffersTheEditorsProgram) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 0)) << m_app->AbandonReason();
    CMainFrame* frame = m_app->MainFrame();
    frame->OnCommand(30158);  // full screen as the recording area
    CVscapWnd* recorder = frame->ScreenRecorder();
    ASSERT_NE(recorder, nullptr);
    std::vector<std::string> asked;
    recorder->askSavePath = [&](const std::string& folder) {
        asked.push_back(folder);
        return std::string();  // not kept
    };
    recorder->OnRecordStart();
    ASSERT_TRUE(recorder->IsRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->Stats().framesWritten.load() > 0; }, 10000));
    frame->OnCommand(30165);
    auto* macro = m_globals->GetAs<CWinMacroRecorder>(ShellGlobal::MacroRecorder);
    ASSERT_NE(macro, nullptr);
    macro->m_recording = true;
    EXPECT_EQ(m_app->ConfirmExit(), 0);
    // A controller's editor with unsaved changes is offered too, with no way to keep the program.
    std::vector<bool> offered;
    SetUnsavedEditsOffer([&](bool canKeep) {
        offered.push_back(canKeep);
        return false;
    });
    m_app->PrepareForcedExit();
    SetUnsavedEditsOffer(nullptr);
    EXPECT_EQ(offered, std::vector<bool>{false});
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_FALSE(recorder->IsThreadRunning());
    EXPECT_EQ(asked.size(), 1u);  // offered for saving once
    EXPECT_FALSE(GetFrameWorkspace().IsMacroRecorderBusy());
    EXPECT_EQ(g_MachiningFullScreen.load(), 0);
    EXPECT_FALSE(m_app->MachiningView()->isWindow());
    EXPECT_EQ(frame->ForceEndProgram(), CloseOutcome::Ended);
}

TEST_F(LumoAppTest, TheTypedPasswordLogsInWhetherOrNotItIsRemembered) {
    for (bool remember : {false, true}) {
        SCOPED_TRACE(remember);
        FakeClassroom classroom;
        SetClassroomStart(&classroom);
        ModalDriver driver;
        driver.signIn = [remember](CSignInDlg& d) {
            QTest::mouseClick(static_cast<QPushButton*>(d.Control(CSignInDlg::IDC_CNC_NETWORK)), Qt::LeftButton);
            CSignInDlgNet* pane = d.GetPane();
            static_cast<QComboBox*>(pane->Control(CSignInDlgNet::IDC_USER))->setEditText("stu1");
            static_cast<QLineEdit*>(pane->Control(CSignInDlgNet::IDC_PASSWORD))->setText("secret");
            static_cast<QComboBox*>(pane->Control(CSignInDlgNet::IDC_SERVER))->setEditText("teacher-pc");
            static_cast<QCheckBox*>(pane->Control(CSignInDlgNet::IDC_REMEMBERMYPW))->setChecked(remember);
            QTest::mouseClick(static_cast<QPushButton*>(d.Control(CSignInDlg::IDC_OK)), Qt::LeftButton);
        };
        ASSERT_TRUE(Start({})) << m_app->AbandonReason() << "\n" << Texts(m_boxes.Shown());
        EXPECT_EQ(classroom.server, "teacher-pc");
        EXPECT_EQ(classroom.user, "stu1");
        EXPECT_EQ(classroom.password, "secret");
        SetClassroomStart(nullptr);
        TearDown();
        SetUp();
    }
}

struct FakeWelcomePage : IWelcomePage {
    int items = 0;
    std::vector<std::string> calls;
    QWidget* CreateView(QWidget*) override {
        calls.push_back("create");
        return new QWidget;
    }
    int ItemCount() const override { return items; }
    void LayoutItems(bool show) override { calls.push_back(show ? "layout" : "back"); }
    void ShowOverMainWindow(QWidget*) override { calls.push_back("over"); }
};

TEST_F(LumoAppTest, WelcomePageSlotOfTheStart) {
    FakeWelcomePage page;
    SetWelcomePage(&page);
    {
        // A page without items: File New stops before the machining document, and the start
        // gives up with a message instead of going on without it.
        ModalDriver driver;
        driver.signIn = [](CSignInDlg& d) { StandAlone(d, 0); };
        EXPECT_FALSE(Start({}));
        EXPECT_EQ(m_app->AbandonReason(), "machining document");
        EXPECT_EQ(g_StartAbandoned.load(), 1);
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text, GetMainLangText("STARTUP", "NOMACHINING"));
        EXPECT_EQ(page.calls, std::vector<std::string>{"create"});
    }
    TearDown();
    SetUp();
    page.calls.clear();
    page.items = 6;
    {
        ModalDriver driver;
        driver.signIn = [](CSignInDlg& d) { StandAlone(d, 0); };
        ASSERT_TRUE(Start({})) << m_app->AbandonReason();
        ASSERT_NE(m_app->WelcomeFrame(), nullptr);
        EXPECT_EQ(m_app->WelcomeFrame()->windowTitle(), "Welcome");
        EXPECT_FALSE(m_app->MachiningFrame()->isVisible());  // the page is the first screen
        EXPECT_EQ(page.calls, (std::vector<std::string>{"create", "layout"}));
        // The Exit item goes back to the page; the end of the program puts the page over the window.
        m_app->MachiningFrame()->show();
        m_app->MainFrame()->OnCommand(30182);
        EXPECT_FALSE(m_app->MachiningFrame()->isVisible());
        EXPECT_EQ(page.calls.back(), "layout");
        EXPECT_EQ(m_app->MainFrame()->RequestEndProgram(), CloseOutcome::Ended);
        EXPECT_EQ(page.calls.back(), "over");
    }
    SetWelcomePage(nullptr);
}

TEST_F(LumoAppTest, WindowSwitchPlacesThePanelAndTheMachiningFrame) {
    ModalDriver driver;
    driver.signIn = [](CSignInDlg& d) { StandAlone(d, 0); };
    ASSERT_TRUE(Start({}));
    FakeSiemensCrt crt;
    SetSiemensCrtWindow(&crt);
    const int width = m_app->MainFrame()->MdiClient()->width();
    struct Step {
        short mode;
        int x, w;
    } steps[] = {{1, 536, width - 3 - 536}, {2, 820, width - 3 - 820}, {3, 0, width - 2}, {0, 820, width - 3 - 820}};
    for (const Step& step : steps) {
        m_app->OnCommand(30107);
        EXPECT_EQ(m_app->WindowSwitchMode(), step.mode);
        EXPECT_EQ(m_app->MachiningFrame()->geometry().x(), step.x) << step.mode;
        EXPECT_EQ(m_app->MachiningFrame()->geometry().width(), step.w) << step.mode;
    }
    EXPECT_EQ(crt.placements, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(crt.hidden, 1);
    SetSiemensCrtWindow(nullptr);
}

}  // namespace

TEST_F(LumoAppTest, TheProgramsWelcomePageIsTheFirstScreenAndTheExitItemComesBackToIt) {
    InstallWelcomePage();
    ASSERT_NE(GetWelcomePage(), nullptr);
    {
        ModalDriver driver;
        driver.signIn = [](CSignInDlg& d) { StandAlone(d, 1); };
        ASSERT_TRUE(Start({})) << m_app->AbandonReason();
        ASSERT_NE(m_app->WelcomeFrame(), nullptr);
        auto* page = static_cast<CWelcomePageAdapter*>(GetWelcomePage());
        ASSERT_NE(page->View(), nullptr);
        // The installation's page file lists the items; the page covers the machining workspace.
        EXPECT_GT(page->ItemCount(), 0);
        EXPECT_TRUE(page->View()->isVisible());
        EXPECT_FALSE(m_app->MachiningFrame()->isVisible());
        Shot("welcome_real");
        m_app->MachiningFrame()->show();
        m_app->MainFrame()->OnCommand(30182);
        EXPECT_FALSE(m_app->MachiningFrame()->isVisible());
        EXPECT_TRUE(page->View()->isVisible());
        EXPECT_EQ(m_app->MainFrame()->RequestEndProgram(), CloseOutcome::Ended);
    }
    SetWelcomePage(nullptr);
}

// A device placed in the lab and not saved: every way of ending asks first. The Exit item leads
// to the welcome page with the lab kept; its Exit asks (Cancel stays), so do the window's close
// box and the forced end; Yes saves the lab through the lab view before the program ends.
TEST_F(LumoAppTest, EveryWayOfEndingOffersTheChangedLabForSaving) {
    // The device families and the lab's part of the shell, as the program installs them.
    RegisterGeneralLabDevices();
    InstallLabWorkspace();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CMainFrame* frame = m_app->MainFrame();
    CEDeviceView* view = CEDeviceView::GetActive();
    ASSERT_NE(view, nullptr);
    const double position[3] = {100.0, 100.0, 0.0};
    ASSERT_TRUE(view->GetModel().AddEDevice(position, "DZ47_63_C10", 0)) << Texts(m_boxes.Shown());
    const std::string question = GetMainLangText("FILE", "FILECHANGESAVE");
    const auto asked = [&] {
        const auto shown = m_boxes.Shown();
        return std::count_if(shown.begin(), shown.end(), [&](const kt::MessageBoxRequest& r) { return r.text == question; });
    };

    frame->OnCommand(30182);
    EXPECT_EQ(asked(), 0);
    m_boxes.QueueAnswer(kt::IDCANCEL);
    EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Cancelled);
    EXPECT_EQ(asked(), 1);
    EXPECT_FALSE(frame->IsEnding());

    m_boxes.QueueAnswer(kt::IDCANCEL);
    frame->close();
    EXPECT_EQ(asked(), 2);
    EXPECT_FALSE(frame->IsEnding());
    EXPECT_EQ(view->GetModel().GetElements().size(), 1u);

    // Yes, and the lab's save dialog cancelled: nothing was saved, so the program stays.
    CEDeviceView::SetFileChooser([](bool, const auto&) { return std::string(); });
    m_boxes.QueueAnswer(kt::IDYES);
    EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Cancelled);
    EXPECT_EQ(asked(), 3);
    EXPECT_FALSE(frame->IsEnding());
    EXPECT_EQ(view->GetModel().GetElements().size(), 1u);

    std::string chosen;
    CEDeviceView::SetFileChooser([&](bool save, const auto&) {
        EXPECT_TRUE(save);
        return chosen = m_root + "/kept";
    });
    m_boxes.QueueAnswer(kt::IDYES);
    EXPECT_EQ(frame->ForceEndProgram(), CloseOutcome::Ended);
    CEDeviceView::SetFileChooser(nullptr);
    EXPECT_EQ(asked(), 4);
    EXPECT_TRUE(fs::exists(m_root + "/kept.ltl")) << chosen;
}

// File Open of a lab file while the lab holds a device not saved: the lab is offered first;
// Cancel keeps it, No opens the file over it.
TEST_F(LumoAppTest, FileOpenOfALabFileOffersTheChangedLabFirst) {
    RegisterGeneralLabDevices();
    InstallLabWorkspace();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CEDeviceView* view = CEDeviceView::GetActive();
    ASSERT_NE(view, nullptr);
    CEDeviceLabModel& lab = view->GetModel();
    const double first[3] = {100.0, 100.0, 0.0}, second[3] = {300.0, 100.0, 0.0};
    ASSERT_TRUE(lab.AddEDevice(first, "DZ47_63_C10", 0)) << Texts(m_boxes.Shown());
    const std::string saved = m_root + "/one.ltl";
    ASSERT_TRUE(lab.SaveModel(saved));
    ASSERT_TRUE(lab.AddEDevice(second, "DZ47_63_C10", 0));
    m_app->SetFileChooser([&](bool) { return saved; });
    const std::string question = GetMainLangText("FILE", "FILEMODIFY");

    m_boxes.QueueAnswer(kt::IDCANCEL);
    m_app->OnCommand(57601);
    ASSERT_FALSE(m_boxes.Shown().empty());
    EXPECT_EQ(m_boxes.Shown().back().text, question);
    EXPECT_EQ(lab.GetElements().size(), 2u);
    EXPECT_TRUE(lab.IsModified());

    m_boxes.QueueAnswer(kt::IDNO);
    m_app->OnCommand(57601);
    EXPECT_EQ(lab.GetElements().size(), 1u);
    EXPECT_FALSE(lab.IsModified());
    m_app->SetFileChooser(nullptr);
}

// A lab item of the welcome page while the lab holds a device not saved: the lab is offered
// first; Cancel keeps it, No opens the item's empty lab.
TEST_F(LumoAppTest, AWelcomePageLabItemOffersTheChangedLabFirst) {
    InstallWelcomePage();
    RegisterGeneralLabDevices();
    InstallLabWorkspace();
    {
        ModalDriver driver;
        ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
        auto* page = static_cast<CWelcomePageAdapter*>(GetWelcomePage());
        ASSERT_NE(page, nullptr);
        CWelcomeView* welcome = page->View();
        ASSERT_NE(welcome, nullptr);
        CEDeviceView* view = CEDeviceView::GetActive();
        ASSERT_NE(view, nullptr);
        CEDeviceLabModel& lab = view->GetModel();
        const double position[3] = {100.0, 100.0, 0.0};
        ASSERT_TRUE(lab.AddEDevice(position, "DZ47_63_C10", 0)) << Texts(m_boxes.Shown());
        const std::string question = GetMainLangText("FILE", "FILEMODIFY");
        welcome->OpenItem(KIND_ELECT, 0);
        ASSERT_FALSE(welcome->SubItemButtons().empty());
        QAbstractButton* item = welcome->SubItemButtons().front();

        m_boxes.QueueAnswer(kt::IDCANCEL);
        item->click();
        ASSERT_FALSE(m_boxes.Shown().empty());
        EXPECT_EQ(m_boxes.Shown().back().text, question);
        EXPECT_EQ(lab.GetElements().size(), 1u);
        EXPECT_TRUE(lab.IsModified());

        m_boxes.QueueAnswer(kt::IDNO);
        item->click();
        EXPECT_TRUE(lab.GetElements().empty());
        EXPECT_FALSE(lab.IsModified());
    }
    SetWelcomePage(nullptr);
}

// The mill chosen while the lab opened from the welcome page had the screen: the machining frame
// came up maximised under the unit's windows, its tool column (the door button with it) under
// the operator panel.
TEST_F(LumoAppTest, AControllerChosenWhileALabShowsPutsTheMachiningFrameBesideTheUnit) {
    InstallWelcomePage();
    RegisterGeneralLabDevices();
    InstallLabWorkspace();
    {
        ModalDriver driver;
        ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
        InstallControllerWindows();
        auto* page = static_cast<CWelcomePageAdapter*>(GetWelcomePage());
        ASSERT_NE(page, nullptr);
        CWelcomeView* welcome = page->View();
        ASSERT_NE(welcome, nullptr);
        welcome->OpenItem(KIND_ELECT, 0);
        ASSERT_FALSE(welcome->SubItemButtons().empty());
        welcome->SubItemButtons().front()->click();
        // The lab has the screen when the controller is chosen.
        ASSERT_TRUE(QTest::qWaitFor([] { return CEDeviceView::GetActive() && CEDeviceView::GetActive()->isVisible(); }, 5000));
        QTest::qWait(500);
        ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
        CChildFrame* frame = m_app->MachiningFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(CFanuc0iMCRT::Instance(), nullptr);
        const int unitWidth = CFanuc0iMCRT::Instance()->width();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isMaximized() && frame->geometry().left() >= unitWidth; }, 3000))
            << frame->geometry().left() << " " << frame->isMaximized() << " " << unitWidth;
        QTest::qWait(200);  // and it stays there
        EXPECT_FALSE(frame->isMaximized());
        EXPECT_GE(frame->geometry().left(), unitWidth);
    }
    SetWelcomePage(nullptr);
}

// A file chosen in the save selection whose save did not happen (its name not given) keeps the
// program open, from the close box and from the end of the program; saved, the program ends.
TEST_F(LumoAppTest, EndingWaitsUntilTheFilesChosenForSavingAreSaved) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CMainFrame* frame = m_app->MainFrame();
    m_app->OnCommand(30099);  // a new program: to save, with no name yet
    const MachiningFileState& files = *GetMachiningFileState();
    ASSERT_EQ(files.ncToSave, 1);
    driver.answer = [](QDialog& dialog) {
        auto* select = qobject_cast<CSaveSelectDlg*>(&dialog);
        if (!select) return false;
        select->OnSelectAll();
        select->OnOK();
        return true;
    };
    std::string target;
    m_app->SetFileChooser([&](bool) { return target; });
    EXPECT_EQ(frame->OnSysCommandClose(), CloseOutcome::Cancelled);
    EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Cancelled);
    EXPECT_FALSE(frame->IsEnding());
    EXPECT_EQ(files.ncToSave, 1);
    // File New, which forgets what is to be saved, offers it first the same way.
    m_app->OnCommand(57600);
    EXPECT_EQ(files.ncToSave, 1);

    fs::create_directories(m_root + "/work");
    target = m_root + "/work/new.MPF";
    EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Ended);
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(files.ncToSave, 0);
}

// The save selection's Save As opens the program's own save dialog at the member's file, with the
// filter of its kind: a FANUC program its own.
TEST_F(LumoAppTest, SaveAsOpensTheDialogAtTheMembersFileWithItsFilter) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    m_app->SetFileChooser(nullptr);
    fs::create_directories(m_root + "/work");
    MachiningFileState& files = *GetMachiningFileState();
    files.ncPath = m_root + "/work/O0001.cnc";
    files.ncLoaded = 1;
    QString folder, name, filter;
    driver.answer = [&](QDialog& dialog) {
        if (auto* select = qobject_cast<CSaveSelectDlg*>(&dialog)) {
            const std::vector<int> kinds = select->ListedKinds();
            for (size_t i = 0; i < kinds.size(); ++i) select->List()->item(int(i))->setSelected(kinds[i] == PM_PROGRAM);
            // After this tick: the file dialog it opens is answered by the next ones.
            QTimer::singleShot(0, select, [select] { select->OnOK(); });
            return true;
        }
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        if (!chooser) return false;
        folder = chooser->directory().absolutePath();
        name = chooser->selectedFiles().value(0);
        filter = chooser->selectedNameFilter();
        chooser->reject();
        return true;
    };
    m_app->OnCommand(30102);
    driver.answer = nullptr;
    EXPECT_EQ(folder.toStdString(), m_root + "/work");
    EXPECT_EQ(name.toStdString(), files.ncPath);
    EXPECT_NE(filter.indexOf("(*.cnc)"), -1) << filter.toStdString();
    EXPECT_EQ(files.ncPath, m_root + "/work/O0001.cnc");
}

// The guide pane stands over the right of the maximised lab: fitting the whole lab puts it into
// the part of the view the pane leaves in sight.
TEST_F(LumoAppTest, FittingTheLabKeepsItOutOfTheGuidePane) {
    // The device families and the lab's part of the shell, as the program installs them.
    RegisterGeneralLabDevices();
    InstallLabWorkspace();
    ModalDriver driver;
    CChildFrame* machining = StartMaximised(driver, 1);
    ASSERT_NE(machining, nullptr) << m_app->AbandonReason();
    CMainFrame* frame = m_app->MainFrame();
    CEDeviceView* view = CEDeviceView::GetActive();
    ASSERT_NE(view, nullptr);
    machining->hide();
    m_app->LabFrame()->showMaximized();
    for (const double x : {0.0, 300.0, 600.0}) {
        const double position[3] = {x, 200.0, 0.0};
        ASSERT_TRUE(view->GetModel().AddEDevice(position, "DZ47_63_C10", 0)) << Texts(m_boxes.Shown());
    }
    const std::string page = m_root + "/bin/guide.htm";
    std::ofstream(page) << "<html><body>Guide</body></html>";
    frame->ShowInfoPage(page);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_TRUE(frame->SidePane()->isVisible());
    const int paneLeft = view->mapFromGlobal(frame->SidePane()->mapToGlobal(QPoint(0, 0))).x();
    ASSERT_GT(paneLeft, view->width() / 2);
    ASSERT_LT(paneLeft, view->width());

    view->FitView(-1, -1);
    double minX, maxX, minY, maxY;
    ASSERT_TRUE(view->GetModel().GetLabBounds(minX, maxX, minY, maxY));
    const double ratio = view->devicePixelRatioF();
    for (const double x : {minX, maxX}) {
        const double world[3] = {x, (minY + maxY) / 2, 0.0};
        double window[3];
        ASSERT_TRUE(view->ProjectPoint(world, window));
        EXPECT_GE(window[0] / ratio, 0.0);
        EXPECT_LE(window[0] / ratio, paneLeft) << "x " << x;
    }
    Shot("lab_fit_beside_pane");
}

// The model view's structure and exercise items keep the side pane out of sight until a model
// brings its page; leaving the model view does not leave an empty pane over the next workspace.
TEST_F(LumoAppTest, TheModelViewShowsTheSidePaneOnlyWithAPage) {
    for (const char* folder : {"lab", "lang"})
        fs::copy(fs::path(KT_DIST_DIR) / "bin" / folder, fs::path(m_root) / "bin" / folder, fs::copy_options::recursive);
    ModalDriver driver;
    ASSERT_NE(StartMaximised(driver, 1), nullptr) << m_app->AbandonReason();
    auto* model = qobject_cast<CMacViewChildFrame3D*>(m_app->ModelViewFrame());
    ASSERT_NE(model, nullptr);
    CAutoHideWnd* pane = m_app->MainFrame()->SidePane();
    ASSERT_NE(pane, nullptr);
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    m_app->MachiningFrame()->hide();
    for (const int item : {6, 7, 8}) {
        model->SelectLabItem(item, 0);
        model->ShowFrame(CMacViewChildFrame3D::SW_SHOWMAXIMIZED);
        settle();
        EXPECT_FALSE(pane->isVisible()) << item;
        model->ShowFrame(CMacViewChildFrame3D::SW_HIDE);
    }
    // The pneumatic components: the pane stands wide beside the list on its blank page.
    model->SelectLabItem(45, 0);
    model->ShowFrame(CMacViewChildFrame3D::SW_SHOWMAXIMIZED);
    settle();
    EXPECT_TRUE(pane->isVisible());
    model->ShowFrame(CMacViewChildFrame3D::SW_HIDE);
    settle();
    EXPECT_FALSE(pane->isVisible());
    // A model of the structure item brings its page into the pane.
    model->SelectLabItem(6, 0);
    model->ShowFrame(CMacViewChildFrame3D::SW_SHOWMAXIMIZED);
    model->OnCommand(4000);
    settle();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(pane->Browser()->source().toLocalFile().endsWith("info.htm")) << pane->Browser()->source().toString().toStdString();
}

// The machine-parameter dialog shows the controller's own door check, panel tips and single copy
// of the program, and what OK hands back is kept in the controller's configuration file.
TEST_F(LumoAppTest, MachineParametersShowAndKeepTheControllersOwnSettings) {
    ModalDriver driver;
    ASSERT_NE(StartMaximised(driver, 1), nullptr) << m_app->AbandonReason();
    CStateParams* state = g_pStateParams;
    ASSERT_NE(state, nullptr);
    state->m_closeDoorRequired = 1;
    state->m_controlTip = 0;
    state->m_singleInstance = 1;
    // A check box of the dialog by its identifier, on the page that also holds the box "beside"
    // (two pages use the same identifiers).
    const auto check = [](QDialog& dialog, int id, int beside) -> QCheckBox* {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            if (ControlId(box) != id) continue;
            for (QCheckBox* other : box->parentWidget()->findChildren<QCheckBox*>())
                if (ControlId(other) == beside) return box;
        }
        return nullptr;
    };
    std::vector<bool> shown;
    driver.answer = [&](QDialog& dialog) {
        QCheckBox* door = check(dialog, 1052, 1053);
        QCheckBox* tips = check(dialog, 1054, 1055);
        QCheckBox* multiple = check(dialog, 1055, 1054);
        if (!door || !tips || !multiple) return false;
        shown = {door->isChecked(), tips->isChecked(), multiple->isChecked()};
        door->setChecked(false);
        tips->setChecked(true);
        multiple->setChecked(true);
        dialog.accept();
        return true;
    };
    m_app->MachiningView()->OnMachineParameters();
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
    CIniFile config(state->m_configIni.GetPath());
    ASSERT_TRUE(config.ReadFile());
    EXPECT_EQ(config.GetValueI("OPERATION", "CloseDoor"), 0);
    EXPECT_EQ(config.GetValueI("GENERAL", "ISHAVECTRLTIP"), 1);
    EXPECT_EQ(config.GetValueI("GENERAL", "ISPRGMUTEX"), 0);
}

// The tool-change settings and the door check of the last session, kept in the controller's
// configuration file, are what the machine acts on from the start and what the dialog shows; what
// OK hands back is written there again for the next start.
TEST_F(LumoAppTest, MachineParametersOfTheLastSessionActFromTheStartAndAreKept) {
    {
        CIniFile config(m_root + "/bin/fanuc0im/config.ini");
        ASSERT_TRUE(config.ReadFile());
        const std::tuple<const char*, const char*, int> kept[] = {
            {"OPERATION", "CloseDoor", 1}, {"OPERATION", "CoolantOffInACT", 0}, {"OPERATION", "SpindleOffInACT", 1},
            {"GENERAL", "ACTSpeed", 7}, {"OPERATION", "ACTIndex", 1}};
        for (const auto& [section, key, value] : kept) config.SetValueI(section, key, value);
        ASSERT_TRUE(config.WriteFile());
    }
    struct MagazineBack {
        ~MagazineBack() { g_nMagazineKind = 0; }
    } magazineBack;
    ModalDriver driver;
    ASSERT_NE(StartMaximised(driver, 1), nullptr) << m_app->AbandonReason();
    CLumoMillingDoc* doc = m_app->MachiningView()->GetDocument();
    ASSERT_NE(doc, nullptr);
    // What the panels' door test, the M06 spindle stop and the tool change read.
    EXPECT_EQ(doc->Settings().doorCheck, 1);
    EXPECT_EQ(doc->Settings().toolChangeSpeed, 7);
    EXPECT_EQ(g_nMagazineKind, 1);
    EXPECT_EQ(g_pStateParams->m_settings.spindleOffInToolChange, 1);

    // The milling page's controls (the environment page uses some of the same identifiers).
    std::vector<int> shown;
    driver.answer = [&](QDialog& dialog) {
        QWidget* page = nullptr;
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (ControlId(box) == 1052) page = box->parentWidget();
        if (!page) return false;
        const auto control = [page](int id) -> QWidget* {
            for (QWidget* w : page->findChildren<QWidget*>())
                if (ControlId(w) == id) return w;
            return nullptr;
        };
        auto* coolant = qobject_cast<QCheckBox*>(control(1053));
        auto* spindle = qobject_cast<QCheckBox*>(control(1054));
        auto* speed = qobject_cast<QSlider*>(control(1028));
        auto* vertical = qobject_cast<QRadioButton*>(control(1057));
        auto* horizontal = qobject_cast<QRadioButton*>(control(1058));
        if (!coolant || !spindle || !speed || !vertical || !horizontal) return false;
        shown = {coolant->isChecked(), spindle->isChecked(), speed->value(), horizontal->isChecked()};
        coolant->setChecked(true);
        spindle->setChecked(false);
        speed->setValue(3);
        vertical->setChecked(true);
        dialog.accept();
        return true;
    };
    m_app->MachiningView()->OnMachineParameters();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 7, 1}));
    EXPECT_EQ(doc->Settings().toolChangeSpeed, 3);
    EXPECT_EQ(g_nMagazineKind, 0);
    CIniFile config(g_pStateParams->m_configIni.GetPath());
    ASSERT_TRUE(config.ReadFile());
    EXPECT_EQ(config.GetValueI("OPERATION", "CoolantOffInACT"), 1);
    EXPECT_EQ(config.GetValueI("OPERATION", "SpindleOffInACT"), 0);
    EXPECT_EQ(config.GetValueI("GENERAL", "ACTSpeed"), 3);
    EXPECT_EQ(config.GetValueI("OPERATION", "ACTIndex"), 0);
}

// The dialog's output and colour pages show what the controller's configuration keeps (its buffer
// size, its deductions, the tool colours of the last session) and what OK hands back is kept there
// and acted on; the tool colours the file holds as never chosen leave the table's own.
TEST_F(LumoAppTest, MachineParametersKeepTheOutputAndColourPagesValues) {
    {
        CIniFile config(m_root + "/bin/fanuc0im/config.ini");
        ASSERT_TRUE(config.ReadFile());
        config.SetValueI("OUTPUT", "BUFFERSIZE", 2000);
        config.SetValueI("OUTPUT", "SCALEWARNCOMM", 4);
        config.SetValue("TRACECOLOR", "TOOL03", "1 0 0 0.5");
        ASSERT_TRUE(config.WriteFile());
    }
    ModalDriver driver;
    ASSERT_NE(StartMaximised(driver, 1), nullptr) << m_app->AbandonReason();
    EXPECT_EQ(std::vector<float>(g_ToolColourTable[2][0], g_ToolColourTable[2][0] + 3), (std::vector<float>{1, 0, 0}));
    const float tool1[3] = {g_ToolColourTable[0][0][0], g_ToolColourTable[0][0][1], g_ToolColourTable[0][0][2]};
    EXPECT_FALSE(tool1[0] == 0 && tool1[1] == 1 && tool1[2] == 1) << "tool 1 took the file's never-chosen cyan";
    const auto control = [](QDialog& dialog, int id) -> QWidget* {
        for (QWidget* w : dialog.findChildren<QWidget*>())
            if (ControlId(w) == id) return w;
        return nullptr;
    };
    std::string shownBuffer, shownDeduction;
    driver.answer = [&](QDialog& dialog) {
        auto* buffer = qobject_cast<QComboBox*>(control(dialog, 1409));
        auto* deduction = qobject_cast<QLineEdit*>(control(dialog, 1414));
        auto* dashed = qobject_cast<QCheckBox*>(control(dialog, 1507));
        if (!buffer || !deduction || !dashed) return false;
        shownBuffer = buffer->currentText().toStdString();
        shownDeduction = deduction->text().toStdString();
        buffer->setCurrentIndex(3);
        deduction->setText("6");
        dashed->setChecked(!dashed->isChecked());
        dialog.accept();
        return true;
    };
    const int dashedBefore = g_pStateParams->m_g00Dashed;
    m_app->MachiningView()->OnMachineParameters();
    EXPECT_EQ(shownBuffer, "2000");
    EXPECT_EQ(shownDeduction, "4");
    const ControllerSettings& s = g_pStateParams->m_settings;
    EXPECT_EQ(s.bufferSize, 15000);
    EXPECT_EQ(s.deductions[0], 6);
    EXPECT_EQ(OutputScoring::FromSettings().deductions[0], 6);
    EXPECT_EQ(g_pStateParams->m_g00Dashed, dashedBefore ? 0 : 1);
    CIniFile config(g_pStateParams->m_configIni.GetPath());
    ASSERT_TRUE(config.ReadFile());
    EXPECT_EQ(config.GetValueI("OUTPUT", "BUFFERSIZE"), 15000);
    EXPECT_EQ(config.GetValueI("OUTPUT", "SCALEWARNCOMM"), 6);
    EXPECT_EQ(config.GetValueI("TRACECOLOR", "ISG00DASHED"), dashedBefore ? 0 : 1);
    EXPECT_EQ(config.GetValueI("TRACECOLOR", "ISCHOSEN"), 1);
    float stored[4] = {};
    ASSERT_TRUE(config.GetValueRGBA("TRACECOLOR", "TOOL03", stored));
    EXPECT_EQ(std::vector<float>(stored, stored + 3), (std::vector<float>{1, 0, 0}));
    ASSERT_TRUE(config.GetValueRGBA("TRACECOLOR", "TOOL01", stored));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(stored[k], tool1[k], 1.0 / 255) << k;

    // In the classroom the deductions and the full mark stay the teacher's; the rest is taken.
    driver.answer = [&](QDialog& dialog) {
        auto* buffer = qobject_cast<QComboBox*>(control(dialog, 1409));
        auto* deduction = qobject_cast<QLineEdit*>(control(dialog, 1414));
        if (!buffer || !deduction) return false;
        buffer->setCurrentIndex(0);
        deduction->setText("0");
        dialog.accept();
        return true;
    };
    const int runMode = g_pStateParams->m_runMode;
    g_pStateParams->m_runMode = 1;
    const int fullMark = s.fullMark;
    m_app->MachiningView()->OnMachineParameters();
    g_pStateParams->m_runMode = runMode;
    driver.answer = nullptr;
    EXPECT_EQ(s.deductions[0], 6);
    EXPECT_EQ(s.fullMark, fullMark);
    EXPECT_NE(s.bufferSize, 15000);
}

TEST_F(LumoAppTest, TheFramesRecorderCommandsReachTheRecordersAndTheWorkspaceAnswersFromThem) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 0)) << m_app->AbandonReason();
    CMainFrame* frame = m_app->MainFrame();
    EXPECT_EQ(frame->ScreenRecorder(), nullptr);
    frame->OnCommand(30158);  // full screen as the recording area
    ASSERT_NE(frame->ScreenRecorder(), nullptr);
    EXPECT_EQ(frame->ScreenRecorder()->AreaMode(), CVscapWnd::kFullScreen);
    frame->OnCommand(30157);
    EXPECT_EQ(frame->ScreenRecorder()->AreaMode(), CVscapWnd::kDraggedArea);
    frame->ScreenRecorder()->OnCaptureEscape();
    EXPECT_FALSE(GetFrameWorkspace().IsScreenRecording());

    auto* macro = m_globals->GetAs<CWinMacroRecorder>(ShellGlobal::MacroRecorder);
    ASSERT_NE(macro, nullptr);
    EXPECT_FALSE(GetFrameWorkspace().IsMacroRecorderBusy());
    // A screen sharing counts as busy: the program does not end under it.
    macro->m_active = true;
    EXPECT_TRUE(GetFrameWorkspace().IsMacroRecorderBusy());
    EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Refused);
    // The bar's stop command ends it.
    g_MacroMode = kMacroAssist;
    frame->OnCommand(30181);
    EXPECT_FALSE(GetFrameWorkspace().IsMacroRecorderBusy());
    EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Ended);
}

namespace {

// The save selection confirmed with only the NC program chosen.
void SaveOnlyTheProgram(CSaveSelectDlg& select) {
    const std::vector<int> kinds = select.ListedKinds();
    for (size_t i = 0; i < kinds.size(); ++i) select.List()->item(int(i))->setSelected(kinds[i] == PM_PROGRAM);
    select.OnOK();
}

}  // namespace

TEST_F(LumoAppTest, CycleStartPlaysTheProgramAndTheToolCutsTheBlankInTheView) {
    for (const char* file : {"tool.lib"})
        fs::copy_file(fs::path(KT_DIST_DIR) / "bin" / file, fs::path(m_root) / "bin" / file);
    fs::copy(fs::path(KT_DIST_DIR) / "bin" / "nc", fs::path(m_root) / "bin" / "nc", fs::copy_options::recursive);
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 0)) << m_app->AbandonReason();
    CLumoMillingView* view = m_app->MachiningView();
    ASSERT_NE(view, nullptr);
    CProgramRun* run = view->Run();
    ASSERT_NE(run, nullptr);
    CLumoMillingDoc* doc = view->GetDocument();
    const int* stopped = InstallCountingRunHub(true);
    g_pStateParams->m_emergencyStop = 0;
    SetCurrentMachineKind(MACHINE_802S);
    if (CChildFrame* frame = m_app->MachiningFrame()) frame->showMaximized();
    m_app->MainFrame()->showMaximized();
    // The quickest tool change: a few frames a pocket.
    MachiningSettings settings = doc->Settings();
    settings.toolChangeSpeed = 10;
    doc->ApplyMachineSettings(settings);
    // The project brings the blank and the magazine's tools; File Open of the program takes the
    // program directory's selected entry, as the controller's program list left it.
    m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj");
    g_pStateParams->m_programCount = std::max(g_pStateParams->m_programCount, 1);
    g_pStateParams->m_programNames[0] = "DEMO1";
    g_pStateParams->m_selectedProgram = 0;
    ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/DEMO1.MPF")) << Texts(m_boxes.Shown());
    ASSERT_GT(doc->m_translator.m_nPointCount, 50) << Texts(m_boxes.Shown()) << OutputTexts() << doc->CompiledProgram().size() << " " << doc->CompileCount() << " " << GetCurrentMachineKind() << " " << g_RunFlag.load();
    view->FitViewToWorkpiece();
    view->grabFramebuffer().save("/tmp/i83_run_start.png");

    // Cycle start: the run plays on its thread while the view draws each batch.
    g_PointsPerFrame = 10;
    const int points = doc->m_translator.m_nPointCount;
    ASSERT_EQ(StartProgramRun(), 1);
    EXPECT_TRUE(RunEventsUntil([&] { return doc->m_nCurPoint > points / 3; }, 120));
    view->grabFramebuffer().save("/tmp/i83_run_mid.png");
    EXPECT_TRUE(RunEventsUntil([&] { return !run->IsActive(); }, 240));
    RunEventsUntil([] { return false; }, 0.3);
    view->grabFramebuffer().save("/tmp/i83_run_end.png");
    Shot("run_end_screen");
    EXPECT_EQ(*stopped, 1);
    EXPECT_EQ(doc->m_nCurPoint, 0);
    EXPECT_GT(view->FramesDrawn(), points / 10 / 2);
    const auto [lowest, cut] = CutDepth(doc->GetWorkpiece());
    EXPECT_LT(lowest, 32.0);  // the holes
    EXPECT_GT(cut, 1000);     // the faced top
    // The four LCYC82 holes, the deepest cuts of the program, one near each corner of the blank.
    {
        const CMillingWorkpiece& wp = doc->GetWorkpiece();
        std::array<int, 4> quarters{};
        int inside = 0;
        for (int i = 0; i <= wp.m_cellsX; ++i)
            for (int j = 0; j <= wp.m_cellsY; ++j) {
                if (wp.m_heights[size_t(wp.NodeIndex(i, j))] >= lowest + 1.0) continue;
                ++quarters[size_t((2 * i > wp.m_cellsX ? 1 : 0) + (2 * j > wp.m_cellsY ? 2 : 0))];
                const double u = double(i) / wp.m_cellsX - 0.5, v = double(j) / wp.m_cellsY - 0.5;
                if (std::fabs(u) < 0.25 || std::fabs(v) < 0.25) ++inside;
            }
        for (int q = 0; q < 4; ++q) EXPECT_GT(quarters[size_t(q)], 0) << "no hole in quarter " << q;
        EXPECT_EQ(inside, 0);  // nothing as deep away from the corners
    }
    // The last tool change put the drill into the spindle.
    ASSERT_NE(doc->m_pCutter, nullptr);
    EXPECT_EQ(doc->m_pCutter->m_type, CMillingCutter::DRILL);
    EXPECT_EQ(g_RunFlag.load(), 0);

    // Single block: one block per cycle start.
    g_SinumerikSingleBlock = 1;
    ASSERT_EQ(StartProgramRun(), 1);
    EXPECT_TRUE(RunEventsUntil([&] { return !run->IsActive(); }, 30));
    const int afterOne = doc->m_nCurPoint;
    EXPECT_GT(afterOne, 0);
    ASSERT_EQ(StartProgramRun(), 1);
    EXPECT_TRUE(RunEventsUntil([&] { return !run->IsActive(); }, 30));
    EXPECT_GT(doc->m_nCurPoint, afterOne);
    g_SinumerikSingleBlock = 0;

    // Override 0 holds the point, 100 % goes on, reset goes back to the start.
    g_PointsPerFrame = 0;
    ASSERT_EQ(StartProgramRun(), 1);
    RunEventsUntil([] { return false; }, 0.5);
    const int held = doc->m_nCurPoint;
    RunEventsUntil([] { return false; }, 0.3);
    EXPECT_EQ(doc->m_nCurPoint, held);
    g_PointsPerFrame = 10;
    EXPECT_TRUE(RunEventsUntil([&] { return doc->m_nCurPoint > held + 20; }, 30));
    g_pStateParams->m_resetRequest = 1;
    g_RunFlag = 0;
    EXPECT_TRUE(RunEventsUntil([&] { return !run->IsActive(); }, 30));
    EXPECT_EQ(doc->m_nCurPoint, 0);
    EXPECT_EQ(g_pStateParams->m_resetRequest.load(), 0);

    // The FANUC milling program on kind 6, through the FANUC executor as the program compiles it.
    RegisterFanucMMachining();
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    doc->GetWorkpiece().ResetSurface();
    view->WorkpieceReplaced();
    ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/O0001.cnc"));
    ASSERT_GT(doc->m_translator.m_nPointCount, 10) << OutputTexts();
    ASSERT_EQ(StartProgramRun(), 1);
    EXPECT_TRUE(RunEventsUntil([&] { return !run->IsActive(); }, 240));
    RunEventsUntil([] { return false; }, 0.3);
    view->grabFramebuffer().save("/tmp/i83_fanuc_end.png");
    EXPECT_GT(CutDepth(doc->GetWorkpiece()).second, 100);
    ASSERT_NE(doc->m_pCutter, nullptr);
    EXPECT_EQ(doc->m_pCutter->m_type, CMillingCutter::BALL);

    // The view's fast simulation cuts the whole path at once.
    doc->GetWorkpiece().ResetSurface();
    view->WorkpieceReplaced();
    EXPECT_EQ(kt::SendMessage(view, kt::WM_COMMAND, 30090, 0), 1);
    EXPECT_TRUE(RunEventsUntil([&] { return !run->IsActive(); }, 60));
    EXPECT_GT(CutDepth(doc->GetWorkpiece()).second, 100);
    InstallCountingRunHub(false);
    SetKindTranslator(MACHINE_FANUC_MC, nullptr);
    SetKindTranslator(MACHINE_FANUC_MD, nullptr);
    SetCurrentMachineKind(MACHINE_NONE);
}

// The 802D as a user drives it, chosen from the controller list: its panel is the run's hub;
// after emergency stop, REF and the three reference returns, AUTO and NC START on the opened
// program cut the blank while the screen counts. The 802S demonstration calls a sub-program, which
// the 802D refuses with its reason. A T number whose magazine place is empty stops the run with
// the reason. On the fresh installation's tool table and magazine the 802D's own demonstrations
// run with no other step, and the opened project's program plays as well.
TEST_F(LumoAppTest, The802DPanelStartsTheOpenedProgramAndTheRunCutsTheBlank) {
    // The shipped program directory of the SINUMERIK programs: DEMO1.MPF with L10.SPF, DEMO2D.MPF.
    CopyShippedToolsAndSinumerikPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 0)) << m_app->AbandonReason();
    CLumoMillingView* view = m_app->MachiningView();
    ASSERT_NE(view, nullptr);
    CProgramRun* run = view->Run();
    CLumoMillingDoc* doc = view->GetDocument();
    InstallControllerWindows();
    CStatusCombo* list = m_app->MainFrame()->ControllerCombo();
    ASSERT_NE(list, nullptr);
    const int index = list->findText("SINUMERIK 802D", Qt::MatchStartsWith);
    ASSERT_GE(index, 0);
    list->setCurrentIndex(index);
    m_app->MainFrame()->OnControllerChange(index);
    ASSERT_EQ(GetCurrentMachineKind(), 3);
    CSIEMENS802DMillPanel* panel = C802DControllerWindows::Panel();
    CSIEMENS802DCRTDlg* screen = C802DControllerWindows::Screen();
    ASSERT_TRUE(panel && screen && run);
    // As PROGRAM MANAGER's Execute selects it.
    auto selectProgram = [&](const std::string& name) {
        for (int i = 0; i < g_pStateParams->m_programCount; ++i) {
            std::string error;
            if (g_pStateParams->m_programNames[size_t(i)] == name) return SelectAndLoadProgram(*g_pStateParams, i, error);
        }
        return false;
    };
    ASSERT_TRUE(selectProgram("DEMO1.MPF")) << g_pStateParams->m_programCount;
    MachiningSettings settings = doc->Settings();
    settings.toolChangeSpeed = 10;
    settings.doorCheck = 0;  // cycle start with the door open
    doc->ApplyMachineSettings(settings);
    g_PointsPerFrame = 10;

    using sinumerik802d::MillKey;
    panel->PressKey(MillKey::EmergencyStop);
    panel->PressKey(MillKey::Ref);
    // Each mark comes once its return has arrived.
    for (const auto& [key, axis] : {std::pair{MillKey::ZPlus, 2}, std::pair{MillKey::XPlus, 0}, std::pair{MillKey::YPlus, 1}}) {
        panel->PressKey(key);
        const size_t a = size_t(axis);
        EXPECT_TRUE(RunEventsUntil([&] { return doc->m_referenced[a] == 1; }, 60));
    }
    // The 802S demonstration calls the sub-program L10: refused with the reason, no path.
    const size_t before = m_boxes.Shown().size();
    panel->PressKey(MillKey::Auto);
    EXPECT_EQ(doc->m_translator.m_nPointCount, 0);
    ASSERT_GT(m_boxes.Shown().size(), before) << OutputTexts();
    EXPECT_EQ(m_boxes.Shown().back().text, NcText("802DDLG", "TIPCYC72SUB"));
    EXPECT_FALSE(NcText("802DDLG", "TIPCYC72SUB").empty());

    ASSERT_TRUE(selectProgram("DEMO2D.MPF"));
    panel->PressKey(MillKey::Auto);
    ASSERT_GT(doc->m_translator.m_nPointCount, 50) << Texts(m_boxes.Shown()) << OutputTexts();

    // T8's place emptied: the run stops at the tool change with the reason in a box.
    SelTool* magazine = GetCurrentSelTool();
    ASSERT_NE(magazine, nullptr);
    const int place = magazine->FindSlot(8);
    ASSERT_GT(place, 0);
    ASSERT_TRUE(magazine->IsToolLoaded(8));
    const int t8Tool = magazine->m_places[size_t(place - 1)].toolNumber;
    magazine->m_places[size_t(place - 1)].toolNumber = -1;
    const size_t boxes = m_boxes.Shown().size();
    panel->PressKey(MillKey::CycleStart);
    EXPECT_TRUE(RunEventsUntil([&] { return m_boxes.Shown().size() > boxes && !run->IsActive(); }, 60));
    EXPECT_NE(Texts(m_boxes.Shown()).find("T8"), std::string::npos) << Texts(m_boxes.Shown());
    EXPECT_EQ(g_RunFlag.load(), 0);
    // The refused tool is not in the spindle, and T says so once the run has stopped.
    auto* position = dynamic_cast<C802DMPostion*>(screen->Page(C802DAreaPage::kPosition));
    ASSERT_NE(position, nullptr);
    RunEventsUntil([] { return false; }, 0.3);
    EXPECT_NE(g_pStateParams->m_currentTool.load(), 8);
    EXPECT_EQ(position->PositionDisplay()->FieldText(C802DPostionDlg::kToolNumber),
              std::to_string(g_pStateParams->m_currentTool.load()));

    magazine->m_places[size_t(place - 1)].toolNumber = t8Tool;

    // The cycle demonstrations on the shipped tool table: T1 with its radius as D1, the face and
    // both pockets 5 below the top faced 1 deep, between the clamps.
    const int t1 = g_pStateParams->m_siemensOffsets.FindTool(1);
    ASSERT_GE(t1, 0);
    EXPECT_DOUBLE_EQ(g_pStateParams->m_siemensOffsets.m_dRadius[size_t(t1)][0][CSIMENS802SOffset::R_GEOMETRY], 5);
    // START, and the run plays to the program's end.
    const auto runToTheEnd = [&] {
        panel->PressKey(MillKey::CycleStart);
        bool running = false;
        EXPECT_TRUE(RunEventsUntil([&] {
            running = running || screen->RunState() == 1;
            return running && !run->IsActive() && screen->RunState() != 1;
        }, 240)) << Texts(m_boxes.Shown()) << OutputTexts();
        EXPECT_EQ(doc->m_nCurPoint, 0) << Texts(m_boxes.Shown()) << OutputTexts();
    };
    ASSERT_TRUE(selectProgram("POCKDEMO.MPF"));
    panel->PressKey(MillKey::Auto);
    ASSERT_GT(doc->m_translator.m_nPointCount, 1000) << Texts(m_boxes.Shown()) << OutputTexts();
    runToTheEnd();
    EXPECT_NEAR(CutDepth(doc->GetWorkpiece()).first, doc->GetWorkpiece().m_height - 6, 0.05) << OutputTexts();

    // The slot demonstration: its holes, circle slots and corner slots each leave floors at
    // their own depths, 3, 4 and 2 below the top.
    ASSERT_TRUE(selectProgram("SLOTDEMO.MPF"));
    panel->PressKey(MillKey::Auto);
    ASSERT_GT(doc->m_translator.m_nPointCount, 1000) << Texts(m_boxes.Shown()) << OutputTexts();
    runToTheEnd();
    const auto nodesAt = [&](double below) {
        const CMillingWorkpiece& wp = doc->GetWorkpiece();
        return std::count_if(wp.m_heights.begin(), wp.m_heights.end(),
                             [&](double h) { return std::fabs(h - (wp.m_height - below)) < 0.05; });
    };
    EXPECT_GT(nodesAt(3), 50) << OutputTexts();
    EXPECT_GT(nodesAt(4), 100) << OutputTexts();
    EXPECT_GT(nodesAt(2), 20) << OutputTexts();

    // The drilling demonstration with the magazine's drill, tap and boring bar: the deep hole
    // 20 below the top, the bore and the tapped holes 8.
    ASSERT_TRUE(selectProgram("DRILDEMO.MPF"));
    panel->PressKey(MillKey::Auto);
    ASSERT_GT(doc->m_translator.m_nPointCount, 100) << Texts(m_boxes.Shown()) << OutputTexts();
    runToTheEnd();
    EXPECT_NEAR(CutDepth(doc->GetWorkpiece()).first, doc->GetWorkpiece().m_height - 20, 0.05) << OutputTexts();
    EXPECT_GT(nodesAt(8), 100) << OutputTexts();

    // With the project's tools the whole program plays and the screen counts its positions.
    m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj");
    ASSERT_TRUE(selectProgram("DEMO2D.MPF"));
    panel->PressKey(MillKey::Auto);
    ASSERT_GT(doc->m_translator.m_nPointCount, 50) << Texts(m_boxes.Shown()) << OutputTexts();
    // Small steps: the test samples the screen between batches of posted updates, and a fast
    // machine runs big steps in few batches.
    g_PointsPerFrame = 2;
    panel->PressKey(MillKey::CycleStart);
    std::set<std::array<double, 3>> shown;
    std::set<std::string> counted, titles;
    bool started = false;
    EXPECT_TRUE(RunEventsUntil([&] {
        shown.insert(screen->CurrentPosition());
        counted.insert(position->PositionDisplay()->FieldText(C802DPostionDlg::kFirstValue));
        titles.insert(screen->Title()->GetText());
        started = started || screen->RunState() == 1;
        return started && !run->IsActive();
    }, 240)) << Texts(m_boxes.Shown()) << OutputTexts();
    g_PointsPerFrame = 10;
    RunEventsUntil([] { return false; }, 0.3);
    EXPECT_GT(shown.size(), 20u);
    // The position page counts with the run, under the title of AUTO.
    EXPECT_GT(counted.size(), 5u);
    EXPECT_EQ(titles, std::set<std::string>{g_LangMain.GetValueNoMark("802DDLG", "TITLEAUTOMATIC")});
    EXPECT_EQ(screen->RunState(), 3);
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_EQ(doc->m_nCurPoint, 0) << OutputTexts();
    EXPECT_GT(CutDepth(doc->GetWorkpiece()).second, 1000) << OutputTexts();
    C802DControllerWindows::Close();
    C802DAreaPage::SetFactory({});
    SetCurrentMachineKind(MACHINE_NONE);
}

// A project opened while the 802D is shown names its program there: the position page and the
// block display no longer name the program chosen before, and the state no longer holds the line
// the program before was played to.
TEST_F(LumoAppTest, The802DScreenNamesTheProgramOfAnOpenedProject) {
    ModalDriver driver;
    CSIEMENS802DCRTDlg* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start802DWithTheShippedPrograms(driver, screen));
    auto* position = dynamic_cast<C802DMPostion*>(screen->Page(C802DAreaPage::kPosition));
    ASSERT_NE(position, nullptr);
    // PROGRAM MANAGER's Execute on DEMO2D, the third program of the shipped directory.
    screen->SetActiveArea(C802DAreaPage::kProgramManager);
    screen->RefreshArea();
    screen->KeyDown();
    screen->KeyDown();
    screen->OnVerticalSoftKey(1);
    ASSERT_EQ(position->ProgramNameField()->GetText(), "DEMO2D.MPF");
    // Where the program played before stood belongs to it, not to the project's program.
    g_pStateParams->SetExecutingPoint(7, 9);
    ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj"));
    ASSERT_EQ(g_pStateParams->GetCurrentProgramName(), "DEMO1.MPF");
    EXPECT_EQ(g_pStateParams->GetExecutingLine(), 0);
    EXPECT_EQ(g_pStateParams->GetExecutingPoint(), 0);
    EXPECT_EQ(position->ProgramNameField()->GetText(), "DEMO1.MPF");
    EXPECT_EQ(position->BlockDisplay()->Field(C802DBlockPrgDlg::kProgramName)->GetText(), "DEMO1.MPF");
    C802DControllerWindows::Close();
    C802DAreaPage::SetFactory({});
    SetCurrentMachineKind(MACHINE_NONE);
}

// The FANUC 0i Mate-TC from the controller list comes with its standard operator panel docked
// under the unit, and goes with it when another controller is chosen.
TEST_F(LumoAppTest, TheFanucLatheComesWithItsStandardPanelDockedUnderIt) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    CStatusCombo* list = m_app->MainFrame()->ControllerCombo();
    ASSERT_NE(list, nullptr);
    const int tc = list->findText("FANUC 0i Mate-TC", Qt::MatchStartsWith);
    ASSERT_GE(tc, 0);
    list->setCurrentIndex(tc);
    m_app->MainFrame()->OnControllerChange(tc);
    ASSERT_EQ(GetCurrentMachineKind(), MACHINE_FANUC_TC);
    auto* unit = dynamic_cast<QWidget*>(CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT));
    ASSERT_NE(unit, nullptr);
    auto* panel = m_app->MainFrame()->MdiClient()->findChild<CFanuc0iCtrlStd*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(unit->x(), unit->y() + unit->height()));
    // The machining frame keeps clear of both.
    ASSERT_NE(m_app->MachiningFrame(), nullptr);
    EXPECT_GE(m_app->MachiningFrame()->x(), std::max(unit->width(), panel->width()));
    // It opens with the emergency stop pressed; released, its mode keys act on the unit.
    EXPECT_EQ(g_pStateParams->m_emergencyStop.load(), 1);
    panel->OnCommand(CFanuc0iCtrlStd::kEmergencyStop);
    panel->OnCommand(CFanuc0iCtrlStd::kEditKey);
    EXPECT_EQ(g_OperatingMode.load(), 25);
    // Another controller takes the panel away with the unit.
    const int mc = list->findText("FANUC 0i Mate-MC", Qt::MatchStartsWith);
    ASSERT_GE(mc, 0);
    list->setCurrentIndex(mc);
    m_app->MainFrame()->OnControllerChange(mc);
    EXPECT_FALSE(panel->isVisible());
}

// The FANUC units and their panels go with the machining workspace, as the SINUMERIK panels do:
// another workspace (the model view) has the screen without them, and back in the machining
// workspace they stand beside its frame again.
TEST_F(LumoAppTest, TheFanucUnitAndItsPanelGoAndComeWithTheMachiningWorkspace) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    QMdiSubWindow* machining = m_app->MachiningFrame();
    ASSERT_NE(machining, nullptr);
    const struct {
        const char* controller;
        CLabControllerWindow::Family kind;
        std::function<QWidget*()> panel;
    } rows[] = {
        {"FANUC 0i Mate-MC", CLabControllerWindow::kFanuc0iM,
         [this] { return m_app->MainFrame()->MdiClient()->findChild<CFanuc0iMTCtrlQRFNC*>(); }},
        {"FANUC 0i Mate-TC", CLabControllerWindow::kFanuc0iT,
         [this] { return m_app->MainFrame()->MdiClient()->findChild<CFanuc0iCtrlStd*>(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.controller);
        ASSERT_TRUE(ChooseController(row.controller));
        auto* unit = dynamic_cast<QWidget*>(CLabControllerWindow::Get(row.kind));
        QWidget* panel = row.panel();
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(panel, nullptr);
        QCoreApplication::processEvents();
        ASSERT_TRUE(unit->isVisible());
        ASSERT_TRUE(panel->isVisible());
        machining->hide();
        QTest::qWait(50);
        EXPECT_FALSE(unit->isVisible());
        EXPECT_FALSE(panel->isVisible());
        machining->showMaximized();
        QTest::qWait(50);
        EXPECT_TRUE(unit->isVisible());
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(machining->isMaximized());
        EXPECT_GE(machining->x(), unit->width());
    }
}

// Lathe, mill, lathe and mill again from the controller list: each FANUC unit takes its own
// program as the work file and the text its editor shows, so that an edit on one never goes into
// the other's program file.
TEST_F(LumoAppTest, EachFanucUnitEditsItsOwnProgramAfterTheOther) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CFanuc0iMCRT* mill = OpenMillWithProgram("O0002\nG00X0.Y0.Z50.\nM30\n%\n");
    ASSERT_NE(mill, nullptr);
    const std::string millFile = g_WorkFilePath, millText = g_LumoCFLBuffer_M.CopyText();
    ASSERT_FALSE(millFile.empty());
    ASSERT_NE(millText.find('O'), std::string::npos);

    // The lathe with a program of its own in the buffer, as its program page selects one.
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    EXPECT_NE(g_WorkFilePath, millFile) << "the lathe has no program selected: it works on none of the mill's";
    const std::string latheFile = m_root + "/bin/FANUC/O0001.cnc";
    fs::create_directories(fs::path(latheFile).parent_path());
    std::ofstream(latheFile) << "O0001(SHAFT)\nG00X10.Z2.\nM30\n%\n";
    g_WorkFilePath = latheFile;
    ASSERT_EQ(g_ProgramBuffer.LoadFile(latheFile), 1);

    ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
    EXPECT_EQ(g_WorkFilePath, millFile);
    EXPECT_EQ(g_LumoCFLBuffer_M.CopyText(), millText) << "the mill shows its own program, not the lathe's";
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    EXPECT_NE(g_WorkFilePath, millFile);
    SetCurrentMachineKind(MACHINE_NONE);
}

// The mill on O0002, then the lathe for the first time, whose directory (O0001, O0002) takes the
// program list the two share, then File > Exit, the welcome page and the mill again: the mill
// comes back on O0002, not on whatever program now stands where O0002 stood in the list.
TEST_F(LumoAppTest, TheFanucMillKeepsItsProgramWhenTheLatheLoadsItsDirectory) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    std::ofstream(fs::path(m_root) / "bin" / "prglib.lib") << "1\nFANUC\\O0001.cnc#(SHAFT)\n2\nFANUC\\O0002.cnc#(FACE)\n";
    ASSERT_NE(OpenMillWithProgram("O0002\nG00X0.Y0.Z50.\nM30\n%\n"), nullptr);
    const std::string millFile = g_WorkFilePath, millText = g_LumoCFLBuffer_M.CopyText();
    ASSERT_NE(millText.find("O0002"), std::string::npos);

    ASSERT_NE(m_app->MachiningFrame(), nullptr);
    for (const char* controller : {"FANUC 0i Mate-TC", "FANUC 0i Mate-MC"}) {
        m_app->MainFrame()->OnCommand(30182);
        QCoreApplication::processEvents();
        m_app->MachiningFrame()->showMaximized();
        ASSERT_TRUE(ChooseController(controller));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(g_pStateParams->m_fanucMill.currentProgram, 2);
    EXPECT_EQ(g_WorkFilePath, millFile);
    EXPECT_EQ(g_LumoCFLBuffer_M.CopyText(), millText);
    SetCurrentMachineKind(MACHINE_NONE);
}

// The mill on O0005 with an edit its file could not take, then the lathe for the first time,
// which loads its library (O0001, O0002) on the last session's choice and is put on O0002, then
// each again: each unit's directory holds its own programs only, and each comes back on its own
// program, the mill's edit kept.
TEST_F(LumoAppTest, EachFanucUnitShowsItsOwnProgramDirectoryAfterTheOther) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    const fs::path bin = fs::path(m_root) / "bin";
    fs::create_directories(bin / "FANUC");
    std::ofstream(bin / "FANUC" / "O0001.cnc") << "O0001(SHAFT)\nG00X42.Z2.\n%";
    std::ofstream(bin / "FANUC" / "O0002.cnc") << "O0002(FACE)\nG01X20.\n%";
    std::ofstream(bin / "prglib.lib") << "1\nFANUC\\O0001.cnc#(SHAFT)\n2\nFANUC\\O0002.cnc#(FACE)\n";
    CFanuc0iMCRT* mill = OpenMillWithProgram("O0005\nG91G00X0.\nM30\n%\n", 5);
    ASSERT_NE(mill, nullptr);
    const std::string millFile = g_WorkFilePath;
    const std::string edited = MillEditTheFileCannotTake(*mill, "O0005\nG91G00X0.\nM30\n%\n");
    ASSERT_NE(edited.find("Z5."), std::string::npos);
    auto millDirectory = [&] {
        std::vector<int> numbers;
        for (int i = 0; i < mill->Library().Count(); ++i) numbers.push_back(mill->Library().Number(i));
        return numbers;
    };
    auto latheLibrary = [](CFanuc0iCRT& lathe) {
        CFanuc0iLibrary& library = *static_cast<CFanuc0iPagePrg*>(lathe.Page(CFanuc0iCrtKeys::kProg))->Library();
        std::vector<int> numbers;
        for (int i = 0; i < library.Count(); ++i) numbers.push_back(library.Number(i));
        return std::make_pair(numbers, library.CurrentNumber());
    };

    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    CFanuc0iCRT* lathe = CFanuc0iCRT::Instance();
    ASSERT_NE(lathe, nullptr);
    EXPECT_EQ(latheLibrary(*lathe).second, 1) << "the last session's choice (LASTOINDEX 0)";
    static_cast<CFanuc0iPagePrg*>(lathe->Page(CFanuc0iCrtKeys::kProg))->Library()->SelectIndex(1);
    const std::string latheFile = g_WorkFilePath;
    ASSERT_EQ(latheLibrary(*lathe), std::make_pair(std::vector<int>{1, 2}, 2));

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
        EXPECT_EQ(millDirectory(), std::vector<int>{5}) << round;
        EXPECT_EQ(g_pStateParams->m_fanucMill.currentProgram, 5) << round;
        EXPECT_EQ(g_WorkFilePath, millFile) << round;
        EXPECT_EQ(g_LumoCFLBuffer_M.CopyText(), edited) << round;
        ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
        EXPECT_EQ(latheLibrary(*lathe), std::make_pair(std::vector<int>{1, 2}, 2)) << round;
        EXPECT_EQ(g_WorkFilePath, latheFile) << round;
    }
    g_OperatingMode = 0;
    SetCurrentMachineKind(MACHINE_NONE);
}

// The mill left in EDIT, then the lathe for the first time, whose panel comes up in REF: the
// mill comes back in EDIT, as its status line says, and so after the lathe's next showing and
// after the HNC-21T and the SINUMERIK units, which put the shared mode in their own (the 802S
// in JOG).
TEST_F(LumoAppTest, TheFanucMillComesBackInTheModeItWasLeftIn) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
    CFanuc0iMTCtrlQRFNC* millPanel = CFanuc0iMTCtrlQRFNC::MillUnitPanel();
    ASSERT_NE(millPanel, nullptr);
    ASSERT_EQ(millPanel->SelectModeEdit(1), 1);
    int round = 0;
    for (const char* other : {"FANUC 0i Mate-TC", "FANUC 0i Mate-TC", "HNC-21T", "SINUMERIK 802S", "SINUMERIK 802C", "SINUMERIK 802D"}) {
        ASSERT_TRUE(ChooseController(other));
        if (round++ == 0) {
            ASSERT_EQ(g_OperatingMode.load(), CFanucBasePanel::kRef);
        }
        ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
        EXPECT_EQ(g_OperatingMode.load(), CFanucBasePanel::kEdit) << round << " " << other;
        ASSERT_NE(CFanuc0iMCRT::Instance(), nullptr);
        EXPECT_EQ(CFanuc0iMCRT::Instance()->StatusLine()->ItemText(0), "EDIT") << round << " " << other;
    }
    g_OperatingMode = 0;
    SetCurrentMachineKind(MACHINE_NONE);
}

// A lathe run ends in feed per revolution (G99) and G18, the lathe's own modes: another controller
// starts in feed per minute and G17, where a SINUMERIK program without G94 would otherwise cut
// F x S and its arcs would turn in ZX; the same controller chosen again keeps its modes.
TEST_F(LumoAppTest, AnotherControllerDoesNotStartInTheLathesFeedPerRevolution) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    ASSERT_NE(g_pStateParams, nullptr);
    ToolPathPoint lathePoint;
    lathePoint.modal.feedMode = ModalState::kFeedPerRevolution;
    lathePoint.modal.plane = 18;
    g_pStateParams->UpdateModalState(lathePoint);
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    EXPECT_EQ(g_pStateParams->GetModalState().feedMode, ModalState::kFeedPerRevolution);
    EXPECT_EQ(g_pStateParams->GetModalState().plane, 18);
    ASSERT_TRUE(ChooseController("SINUMERIK 802S"));
    EXPECT_EQ(g_pStateParams->GetModalState().feedMode, ModalState::kFeedPerMinute);
    EXPECT_EQ(ReadNcEnvironment().feedMode, ModalState::kFeedPerMinute);
    EXPECT_EQ(ReadNcEnvironment().plane, 17);
    EXPECT_EQ(CLumoMDIParseCode().m_nPlane, 17);
    SetCurrentMachineKind(MACHINE_NONE);
}

// A FANUC edit that could not reach its file is offered when the program ends, though the unit has
// read its program again and another controller came meanwhile: a cancel keeps the program, and
// chosen, it is written where the student says with the edited text.
TEST_F(LumoAppTest, AFanucProgramThatCouldNotBeWrittenIsOfferedAtTheEnd) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CFanuc0iMCRT* mill = OpenMillWithProgram("O0002\nG00X0.\nM30\n%\n");
    ASSERT_NE(mill, nullptr);
    const std::string file = g_WorkFilePath;
    // The file cannot be replaced: a folder stands in its place (root writes into read-only ones).
    fs::remove(file);
    fs::create_directories(file + "/keep");
    InsertIntoMillProgram(*mill, 1, 1, {fanuc0i::kKeyY, fanuc0i::kKey5});
    const std::string edited = g_LumoCFLBuffer_M.CopyText();
    ASSERT_NE(edited.find("Y5"), std::string::npos);
    g_OperatingMode = 0;
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    g_LumoCFLBuffer_M.SetText("");

    CMainFrame* frame = m_app->MainFrame();
    std::vector<std::string> listed;
    bool cancel = true;
    driver.answer = [&](QDialog& dialog) {
        auto* select = qobject_cast<CSaveSelectDlg*>(&dialog);
        if (!select) return false;
        for (int i = 0; i < select->List()->count(); ++i) listed.push_back(select->List()->item(i)->text().toStdString());
        if (cancel) select->OnCancel();
        else SaveOnlyTheProgram(*select);
        return true;
    };
    const std::string target = m_root + "/O0002-copy.cnc";
    m_app->SetFileChooser([&](bool) { return target; });
    EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Cancelled);
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const std::string& item) { return item.find(file) != std::string::npos; }));
    cancel = false;
    EXPECT_EQ(frame->RequestEndProgram(), CloseOutcome::Ended);
    std::string written;
    kt::ReadWholeFile(target, written);
    EXPECT_EQ(written, edited);
    m_app->SetFileChooser(nullptr);
    SetCurrentMachineKind(MACHINE_NONE);
}

// A mill edit that could not reach its file stays in the editor and is what MEM compiles for the
// run. Saved from the save selection to another file, that file is the program's: the next edit
// reaches it and nothing waits to be saved.
TEST_F(LumoAppTest, AFanucMillEditThatCouldNotBeWrittenRunsAndGoesOnInTheFileSavedTo) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CFanuc0iMCRT* mill = OpenMillWithProgram("O0002\nG91G00X0.\nM30\n%\n");
    ASSERT_NE(mill, nullptr);
    CLumoMillingDoc* doc = m_app->MachiningDocument();
    ASSERT_NE(doc, nullptr);
    // How far the compiled path goes along Y and Z: the edits add those moves.
    auto travel = [&](double ToolPathPoint::* axis) {
        const ToolPathPointStore& points = doc->m_translator.m_aPoints;
        return points.empty() ? -1.0 : points.back().*axis - points[0].*axis;
    };
    const std::string file = g_WorkFilePath;
    const std::string edited = MillEditTheFileCannotTake(*mill, "O0002\nG91G00X0.\nM30\n%\n");
    ASSERT_NE(edited.find("Z5."), std::string::npos);
    ASSERT_EQ(doc->CompileProgram(), 1) << OutputTexts();
    EXPECT_EQ(g_LumoCFLBuffer_M.CopyText(), edited);
    EXPECT_NEAR(travel(&ToolPathPoint::m_dZ), 5.0, 1e-6);

    driver.answer = [&](QDialog& dialog) {
        auto* select = qobject_cast<CSaveSelectDlg*>(&dialog);
        if (!select) return false;
        SaveOnlyTheProgram(*select);
        return true;
    };
    const std::string target = m_root + "/O0002-copy.cnc";
    m_app->SetFileChooser([&](bool) { return target; });
    m_app->OnCommand(30112);
    m_app->SetFileChooser(nullptr);
    std::string written;
    kt::ReadWholeFile(target, written);
    EXPECT_EQ(written, edited);
    EXPECT_EQ(g_WorkFilePath, target);
    // The next edit reaches the copy; nothing waits to be saved, and MEM runs the copy's text.
    InsertIntoMillProgram(*mill, 1, 3, {fanuc0i::kKeyY, fanuc0i::kKey1, fanuc0i::kKeyDot});
    kt::ReadWholeFile(target, written);
    EXPECT_EQ(written, g_LumoCFLBuffer_M.CopyText());
    EXPECT_NE(written.find("Z5.Y1."), std::string::npos);
    ASSERT_NE(GetMachiningFileState(), nullptr);
    EXPECT_FALSE(NcFileToSave(*GetMachiningFileState()));
    ASSERT_EQ(doc->CompileProgram(), 1) << OutputTexts();
    EXPECT_NEAR(travel(&ToolPathPoint::m_dZ), 5.0, 1e-6);
    EXPECT_NEAR(travel(&ToolPathPoint::m_dY), 1.0, 1e-6);
    g_OperatingMode = 0;
    SetCurrentMachineKind(MACHINE_NONE);
}

// A mill edit that could not reach its file stays in the editor and runs when the program is
// picked again in the directory and when the unit comes back from another controller; it is still
// offered for saving. Once a write reaches the file, a pick reads the file again.
TEST_F(LumoAppTest, AnUnwrittenMillEditStaysWhenPickedAgainOrBackFromAnotherController) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CFanuc0iMCRT* mill = OpenMillWithProgram("O0002\nG91G00X0.\nM30\n%\n");
    ASSERT_NE(mill, nullptr);
    CLumoMillingDoc* doc = m_app->MachiningDocument();
    ASSERT_NE(doc, nullptr);
    const std::string file = g_WorkFilePath;
    const std::string edited = MillEditTheFileCannotTake(*mill, "O0002\nG91G00X0.\nM30\n%\n");
    ASSERT_NE(edited.find("Z5."), std::string::npos);
    g_OperatingMode = 0;

    // The one program of the directory, picked again.
    auto pickAgain = [&] { return mill->Library().SearchProgram(); };
    ASSERT_EQ(pickAgain(), 1);
    EXPECT_EQ(g_LumoCFLBuffer_M.CopyText(), edited);
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
    EXPECT_EQ(g_WorkFilePath, file);
    EXPECT_EQ(g_LumoCFLBuffer_M.CopyText(), edited);
    ASSERT_EQ(doc->CompileProgram(), 1) << OutputTexts();
    const ToolPathPointStore& points = doc->m_translator.m_aPoints;
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(points.back().m_dZ - points[0].m_dZ, 5.0, 1e-6);
    ASSERT_NE(GetMachiningFileState(), nullptr);
    EXPECT_TRUE(NcFileToSave(*GetMachiningFileState()));

    // The file takes the next edit; a later change of the file is what a pick then shows.
    InsertIntoMillProgram(*mill, 1, 3, {fanuc0i::kKeyY, fanuc0i::kKey1, fanuc0i::kKeyDot});
    std::string written;
    kt::ReadWholeFile(file, written);
    EXPECT_NE(written.find("Z5.Y1."), std::string::npos);
    g_OperatingMode = 0;
    std::ofstream(file) << "O0002\nG91G00Y2.\nM30\n%\n";
    ASSERT_EQ(pickAgain(), 1);
    EXPECT_EQ(g_LumoCFLBuffer_M.CopyText(), "O0002\nG91G00Y2.\nM30\n%");
    SetCurrentMachineKind(MACHINE_NONE);
}

// A run of the mill's program, whose points name it by its place in the mill's directory, leaves
// the unit's editor on that program's file: the next edit reaches it and no entry of the program
// list that shares the index.
TEST_F(LumoAppTest, AfterAMillRunTheNextEditReachesTheProgramRun) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CFanuc0iMCRT* mill = OpenMillWithProgram("O0002\nG91G00X0.\nM30\n%\n");
    ASSERT_NE(mill, nullptr);
    const std::string file = g_WorkFilePath, other = m_root + "/bin/nc/O0007.cnc";
    fs::create_directories(m_root + "/bin/nc");
    std::ofstream(other) << "O0007\n%\n";
    CStateParams& state = *g_pStateParams;
    state.m_programCount = std::max(state.m_programCount, 1);
    state.m_programPaths[0] = other;
    state.m_selectedProgram = 0;
    state.m_currentRunProgram = -1;
    // The run's first point, of the main program.
    ToolPathPoint first;
    first.programIndex = 0;
    state.UpdateFromSiemensBlock(first);
    InsertIntoMillProgram(*mill, 1, 2, {fanuc0i::kKeyZ, fanuc0i::kKey5, fanuc0i::kKeyDot});
    std::string text;
    kt::ReadWholeFile(file, text);
    EXPECT_EQ(text, g_LumoCFLBuffer_M.CopyText());
    EXPECT_NE(text.find("Z5."), std::string::npos);
    kt::ReadWholeFile(other, text);
    EXPECT_EQ(text, "O0007\n%\n");
    g_OperatingMode = 0;
    SetCurrentMachineKind(MACHINE_NONE);
}

// Back from the mill, whose opening released the emergency stop and whose keys changed the mode,
// the lathe's panel and unit show that stop and that mode: the first click presses the stop.
TEST_F(LumoAppTest, BackFromTheMillTheLathePanelShowsTheStateItActsOn) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    auto* panel = m_app->MainFrame()->MdiClient()->findChild<CFanuc0iCtrlStd*>();
    ASSERT_NE(panel, nullptr);
    auto* stop = qobject_cast<QLabel*>(panel->Control(CFanuc0iCtrlStd::kEmergencyStop));
    ASSERT_NE(stop, nullptr);
    const QImage pressed = stop->pixmap().toImage();
    ASSERT_FALSE(pressed.isNull());
    ASSERT_EQ(g_pStateParams->m_emergencyStop.load(), 1);
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
    ASSERT_EQ(g_pStateParams->m_emergencyStop.load(), 0);
    g_OperatingMode = CFanucBasePanel::kJog;
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    EXPECT_NE(stop->pixmap().toImage(), pressed);
    for (int column = 0; column < 8; ++column) EXPECT_EQ(panel->LampRecord(0, column), column == 5 ? 1 : 0) << column;
    CFanuc0iCRT* unit = CFanuc0iCRT::Instance();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->StatusLine()->ItemText(3), "***");
    EXPECT_EQ(unit->StatusLine()->ItemText(0), "JOG");
    panel->OnCommand(CFanuc0iCtrlStd::kEmergencyStop);
    EXPECT_EQ(g_pStateParams->m_emergencyStop.load(), 1);
    EXPECT_EQ(stop->pixmap().toImage(), pressed);
    SetCurrentMachineKind(MACHINE_NONE);
}

// After the FANUC mill, whose REF mode the 802D has not, the 802D chosen from the list comes up
// in JOG REF as at the start: the title, the position page's reference view and the lamps agree.
// Chosen again while it is in MDA, it stays there; after the FANUC again it is in JOG REF.
TEST_F(LumoAppTest, The802DAfterAFanucShowsTheModeItIsIn) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
    ASSERT_EQ(g_OperatingMode.load(), CFanucBasePanel::kRef);
    ASSERT_TRUE(ChooseController("SINUMERIK 802D"));
    EXPECT_EQ(g_OperatingMode.load(), C802DPanelCore::kJog);
    EXPECT_EQ(g_SinumerikJogMode.load(), C802DPanelCore::kJogReference);
    CSIEMENS802DCRTDlg* screen = C802DControllerWindows::Screen();
    ASSERT_NE(screen, nullptr);
    auto* position = dynamic_cast<C802DMPostion*>(screen->Page(C802DAreaPage::kPosition));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(screen->Title()->GetText(), "JOG REF");
    EXPECT_EQ(position->PositionDisplay()->FieldText(C802DPostionDlg::kSecondHeader),
              GetMainLangText("802DDLG", "TIPREFERENCEPOINT"));
    std::array<bool, 4> lamps{};
    ASSERT_TRUE(C802DPanelCore::ModeLamps(g_OperatingMode, g_SinumerikJogMode, lamps));
    EXPECT_TRUE(lamps[C802DPanelCore::kJogLamp] && lamps[C802DPanelCore::kRefLamp]);

    C802DControllerWindows::Panel()->PressKey(sinumerik802d::MillKey::Mda);
    ASSERT_EQ(g_OperatingMode.load(), C802DPanelCore::kMda);
    ASSERT_TRUE(ChooseController("SINUMERIK 802D"));
    EXPECT_EQ(g_OperatingMode.load(), C802DPanelCore::kMda);
    EXPECT_EQ(screen->Title()->GetText(), "MDA");
    // Its screen, kept through the FANUC, shows JOG REF again.
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
    ASSERT_TRUE(ChooseController("SINUMERIK 802D"));
    EXPECT_EQ(C802DControllerWindows::Screen(), screen);
    EXPECT_EQ(screen->Title()->GetText(), "JOG REF");
    EXPECT_EQ(position->PositionDisplay()->FieldText(C802DPostionDlg::kSecondHeader),
              GetMainLangText("802DDLG", "TIPREFERENCEPOINT"));
    SetCurrentMachineKind(MACHINE_NONE);
}

// Chosen after a FANUC, the 802D loads its selected program as a selection would: the key pad's
// PROGRAM key opens the PROGRAM area, and the NC file is that program, not the FANUC's. With none
// selected no program file is loaded and PROGRAM leads to the program manager.
TEST_F(LumoAppTest, The802DAfterAFanucHasItsSelectedProgramLoaded) {
    CopyShippedToolsAndSinumerikPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    const MachiningFileState& files = *GetMachiningFileState();
    auto programKey = [] {
        C802DControllerWindows::KeyPad()->PressKey(17352);
        return C802DControllerWindows::Screen()->ActiveArea();
    };
    ASSERT_NE(OpenMillWithProgram("O0002\nG00X10.\nM30\n%\n"), nullptr);
    ASSERT_EQ(files.ncLoaded, 1);
    ASSERT_TRUE(ChooseController("SINUMERIK 802D"));
    const int selected = g_pStateParams->m_selectedProgram;
    ASSERT_GE(selected, 0);
    const std::string program = g_pStateParams->ProgramFilePath(selected);
    EXPECT_EQ(g_WorkFilePath, program);
    EXPECT_EQ(files.ncPath, program);
    EXPECT_EQ(files.ncLoaded, 1);
    EXPECT_EQ(programKey(), C802DAreaPage::kProgram);

    // After a FANUC with no program loaded too.
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
    GetMachiningFileState()->ncLoaded = 0;
    ASSERT_TRUE(ChooseController("SINUMERIK 802D"));
    EXPECT_EQ(files.ncLoaded, 1);
    EXPECT_EQ(programKey(), C802DAreaPage::kProgram);

    g_pStateParams->m_selectedProgram = -1;
    ASSERT_TRUE(ChooseController("SINUMERIK 802D"));
    EXPECT_EQ(g_WorkFilePath, "");
    EXPECT_EQ(files.ncLoaded, 0);
    EXPECT_EQ(programKey(), C802DAreaPage::kProgramManager);
    SetCurrentMachineKind(MACHINE_NONE);
}

// The spindle keeps its tool through other controllers: back on a mill, T is the number of the
// tool in the spindle, so the next tool change takes the magazine's tool (T 25 sat in pocket 2).
TEST_F(LumoAppTest, AnotherControllerAndBackKeepTheSpindlesToolNumber) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
    SelTool* magazine = GetCurrentSelTool();
    if (!magazine) magazine = ReplaceSelTool();
    magazine->SwapSlots(SelTool::kPlaces, 2);
    g_pStateParams->SetCurrentTool(2);
    for (const char* other : {"FANUC 0i Mate-TC", "SINUMERIK 802S"}) {
        ASSERT_TRUE(ChooseController(other));
        ASSERT_TRUE(ChooseController("FANUC 0i Mate-MC"));
        EXPECT_EQ(int(g_pStateParams->m_currentTool.load()), 2) << other;
        EXPECT_EQ(magazine->FindSlot(2), SelTool::kPlaces) << other;
    }
    SetCurrentMachineKind(MACHINE_NONE);
}

// A controller chosen again after another one drives the machining: the run compiles with its
// translator and reports its positions to its screen. The SINUMERIK panel chosen a second time
// kept the machine kind of the controller before it, so its screen stood still while the FANUC
// mill's executor played its program.
TEST_F(LumoAppTest, AControllerChosenAgainDrivesTheRunAgain) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    const struct {
        const char* name;
        int window;
    } controllers[] = {
        {"SINUMERIK 802S", WINDOW_SINUMERIK},    {"SINUMERIK 802C", WINDOW_SINUMERIK}, {"FANUC 0i Mate-MC", WINDOW_FANUC_M},
        {"FANUC 0i Mate-TC", WINDOW_FANUC_T},    {"HNC-21T", WINDOW_HNC},             {"SINUMERIK 802D", WINDOW_SINUMERIK_802D},
    };
    for (const auto& chosen : controllers)
        for (const auto& before : controllers) {
            if (before.window == chosen.window) continue;
            ASSERT_TRUE(ChooseController(chosen.name));
            ASSERT_TRUE(ChooseController(before.name));
            ASSERT_TRUE(ChooseController(chosen.name));
            EXPECT_EQ(ControllerWindowOfKind(GetCurrentMachineKind()), chosen.window) << chosen.name << " after " << before.name;
        }
    SetCurrentMachineKind(MACHINE_NONE);
}

// A cycle start's translation runs on a worker thread on every controller: while it runs, the
// windows are served (a call posted to the GUI thread, as a translator's box is, is answered at
// once) under the wait cursor, and the run's answer is the translation's. (The probe stands for
// each controller's translator, which has its own tests.)
namespace cyclestart {
std::thread::id g_thread;
bool g_served = false, g_busy = false, g_translated = false;
int g_answer = 1;
int Probe(CMachiningDocument& doc) {
    g_thread = std::this_thread::get_id();
    std::atomic<bool> served{false};
    QMetaObject::invokeMethod(qApp, [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        g_busy = cursor && cursor->shape() == Qt::WaitCursor;
        served = true;
    }, Qt::QueuedConnection);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!served && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    g_served = served;
    g_translated = true;
    doc.m_translator.DeletePoints();
    return g_answer;
}
}  // namespace cyclestart

TEST_F(LumoAppTest, ACycleStartTranslatesOnAWorkerWhileTheWindowsAreServedOnEveryController) {
    CopyShippedToolsAndPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    CProgramRun* run = m_app->MachiningView() ? m_app->MachiningView()->Run() : nullptr;
    ASSERT_NE(run, nullptr);
    for (const char* controller : {"SINUMERIK 802S", "SINUMERIK 802D", "FANUC 0i Mate-MC", "FANUC 0i Mate-TC", "HNC-21T"}) {
        SCOPED_TRACE(controller);
        ASSERT_TRUE(ChooseController(controller));
        const int kind = GetCurrentMachineKind();
        const KindTranslator translator = SetKindTranslator(kind, &cyclestart::Probe);
        const KindPreparer preparer = SetKindPreparer(kind, nullptr);
        for (const int answer : {1, 0}) {
            cyclestart::g_answer = answer;
            cyclestart::g_thread = {};
            cyclestart::g_served = cyclestart::g_busy = cyclestart::g_translated = false;
            g_pStateParams->m_selectedProgram = std::max(0, g_pStateParams->m_selectedProgram);
            g_RunFlag = 0;
            if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->m_nCurPoint = 0;
            EXPECT_EQ(StartProgramRun(), answer);
            EXPECT_TRUE(cyclestart::g_translated);
            EXPECT_NE(cyclestart::g_thread, std::this_thread::get_id());
            EXPECT_TRUE(cyclestart::g_served);
            EXPECT_TRUE(cyclestart::g_busy);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor goes with the translation";
            run->StopAndJoin();
            RunEventsUntil([] { return false; }, 0.05);
        }
        SetKindTranslator(kind, translator);
        SetKindPreparer(kind, preparer);
    }
    g_RunFlag = 0;
    SetCurrentMachineKind(MACHINE_NONE);
}

// After a change of controller the view no longer draws the path the last one compiled (in the
// new machine's frame it stood as a stray outline), and a run held on those points is not resumed
// on the new machine: its cycle start compiles its own program.
TEST_F(LumoAppTest, AnotherControllerNeitherDrawsNorResumesTheLastOnesPath) {
    ModalDriver driver;
    Start802SWithTheDemoProject(driver);
    CLumoMillingView* view = m_app->MachiningView();
    ASSERT_NE(view, nullptr);
    CLumoMillingDoc* doc = view->GetDocument();
    ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/DEMO1.MPF"));
    ASSERT_GT(doc->m_translator.m_nPointCount, 50);
    EXPECT_TRUE(doc->PointsOfCurrentKind());
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    EXPECT_FALSE(doc->PointsOfCurrentKind());
    ASSERT_GT(doc->m_translator.m_nPointCount, 50) << "the store still holds the 802S path";
    RunEventsUntil([] { return false; }, 0.2);
    const QImage stale = view->grabFramebuffer();
    // The same frame with the store emptied: the old path was not in it.
    ToolPathPointStore kept;
    kept.swap(doc->m_translator.m_aPoints);
    const int count = std::exchange(doc->m_translator.m_nPointCount, 0);
    view->update();
    RunEventsUntil([] { return false; }, 0.2);
    EXPECT_EQ(view->grabFramebuffer(), stale);
    kept.swap(doc->m_translator.m_aPoints);
    doc->m_translator.m_nPointCount = count;
    // A run the 802S held halfway.
    doc->m_nCurPoint = count / 2;
    g_RunFlag = 0;
    StartProgramRun();
    if (CProgramRun* run = view->Run()) run->StopAndJoin();
    EXPECT_TRUE(doc->PointsOfCurrentKind()) << "the lathe compiled its own program";
    EXPECT_NE(doc->m_nCurPoint, count / 2);
    g_RunFlag = 0;
    SetCurrentMachineKind(MACHINE_NONE);
}

// Back on the SINUMERIK after the FANUC lathe, the panel shows and runs its own program again,
// not the lathe's left in the program buffer (which AUTO compiled as SINUMERIK text).
TEST_F(LumoAppTest, BackFromTheLatheTheSinumerikTakesItsOwnProgram) {
    ModalDriver driver;
    ASSERT_NO_FATAL_FAILURE(Start802SWithTheDemoProject(driver));
    const std::string demoFile = g_WorkFilePath, demoText = g_ProgramBuffer.GetText();
    ASSERT_NE(demoText.find("SINUMERIK"), std::string::npos);

    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    const std::string latheFile = m_root + "/bin/FANUC/O0001.cnc";
    fs::create_directories(fs::path(latheFile).parent_path());
    std::ofstream(latheFile) << "O0001(SHAFT)\nG00X10.Z2.\nM30\n%\n";
    g_WorkFilePath = latheFile;
    ASSERT_EQ(g_ProgramBuffer.LoadFile(latheFile), 1);

    m_boxes.Clear();
    ASSERT_TRUE(ChooseController("SINUMERIK 802S"));
    EXPECT_EQ(g_pStateParams->GetCurrentProgramName(), "DEMO1.MPF");
    EXPECT_EQ(g_WorkFilePath, demoFile);
    EXPECT_EQ(g_ProgramBuffer.GetText(), demoText);
    EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());
    SetCurrentMachineKind(MACHINE_NONE);
}

// A SINUMERIK edit that could not reach its file is the program's text when the controller comes
// back from another one and when the program is picked again, not the file's older text.
TEST_F(LumoAppTest, AnUnwrittenSinumerikEditStaysWhenBackFromAnotherControllerOrPickedAgain) {
    CopyShippedToolsAndSinumerikPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    ASSERT_TRUE(ChooseController("SINUMERIK 802S"));
    ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj"));
    const std::string file = g_WorkFilePath, old = g_ProgramBuffer.GetText();
    const int selected = g_pStateParams->m_selectedProgram;
    std::string before;
    ASSERT_TRUE(kt::ReadWholeFile(file, before));
    // The editor's write of a change fails: a folder stands in the file's place.
    ASSERT_EQ(g_ProgramBuffer.InsertText(0, 0, "G90\n"), 1);
    const std::string edited = g_ProgramBuffer.GetText();
    fs::rename(file, file + ".old");
    fs::create_directories(file + "/keep");
    EXPECT_FALSE(SaveProgramBufferReported(file));
    fs::remove_all(file);
    fs::rename(file + ".old", file);

    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    ASSERT_TRUE(ChooseController("SINUMERIK 802S"));
    EXPECT_EQ(g_WorkFilePath, file);
    EXPECT_EQ(g_ProgramBuffer.GetText(), edited);
    std::string error;
    ASSERT_TRUE(SelectAndLoadProgram(*g_pStateParams, selected, error)) << error;
    EXPECT_EQ(g_ProgramBuffer.GetText(), edited);
    ASSERT_NE(GetMachiningFileState(), nullptr);
    EXPECT_TRUE(NcFileToSave(*GetMachiningFileState()));
    // Once the file takes a write, it is the program again.
    EXPECT_TRUE(SaveProgramBufferReported(file));
    std::ofstream(file, std::ios::binary) << before;
    ASSERT_TRUE(SelectAndLoadProgram(*g_pStateParams, selected, error)) << error;
    EXPECT_EQ(g_ProgramBuffer.GetText(), old);
    SetCurrentMachineKind(MACHINE_NONE);
}

// The SINUMERIK chosen first shows and runs the program its directory has selected: NC START
// once played the empty buffer, with "The program is running." and nothing moving.
TEST_F(LumoAppTest, TheSinumerikChosenFirstTakesItsSelectedProgram) {
    CopyShippedToolsAndSinumerikPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    ASSERT_TRUE(ChooseController("SINUMERIK 802S"));
    ASSERT_GE(g_pStateParams->m_selectedProgram, 0);
    const std::string selected = g_pStateParams->GetCurrentProgramName();
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(fs::path(g_WorkFilePath).filename().string(), selected);
    EXPECT_NE(g_ProgramBuffer.GetText().find("SINUMERIK"), std::string::npos) << g_ProgramBuffer.GetText();
    SetCurrentMachineKind(MACHINE_NONE);
}

// A run's over-travel text in the status bar goes with the RESET of the controller it stopped on
// and with the choice of another controller.
TEST_F(LumoAppTest, ResetAndAnotherControllerTakeTheRunsOverTravelTextAway) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    CLumoMillingDoc* doc = m_app->MachiningView()->GetDocument();
    ASSERT_NE(doc, nullptr);
    const std::string overTravel = "X axis over travel!";
    auto pane = [this] { return m_app->MainFrame()->GetPaneString(2); };
    ASSERT_TRUE(ChooseController("FANUC 0i Mate-TC"));
    doc->ReportRunMessage(overTravel, true, false);
    ASSERT_EQ(pane(), overTravel);
    ASSERT_NE(CFanuc0iCRT::Instance(), nullptr);
    CFanuc0iCRT::Instance()->OnResetKey();
    EXPECT_EQ(pane(), "");
    doc->ReportRunMessage(overTravel, true, false);
    ASSERT_TRUE(ChooseController("SINUMERIK 802S"));
    EXPECT_EQ(pane(), "");
    g_pStateParams->m_machineEnable = 1;
    doc->ReportRunMessage(overTravel, true, false);
    PressSinumerik802SReset();
    EXPECT_EQ(pane(), "");
    SetCurrentMachineKind(MACHINE_NONE);
}

// The FANUC 0i Mate-MC from the controller list comes with its operator panel docked below the
// unit. With the demo project's tools and O0002 opened, its keys reference Z in REF, jog X in JOG,
// and MEM and cycle start play the executor's points (the sub-program O0003 beside it too) and cut
// the blank; the cycle ends with the run.
TEST_F(LumoAppTest, TheFanucMillPanelsCycleStartCutsTheFanucProgram) {
    CopyShippedToolsAndPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    InstallControllerWindows();
    CLumoMillingView* view = m_app->MachiningView();
    ASSERT_NE(view, nullptr);
    CProgramRun* run = view->Run();
    CLumoMillingDoc* doc = view->GetDocument();
    m_app->OpenChosenFile(m_root + "/bin/nc/demo.pj");
    CStatusCombo* list = m_app->MainFrame()->ControllerCombo();
    ASSERT_NE(list, nullptr);
    const int mc = list->findText("FANUC 0i Mate-MC", Qt::MatchStartsWith);
    ASSERT_GE(mc, 0);
    list->setCurrentIndex(mc);
    m_app->MainFrame()->OnControllerChange(mc);
    CLabControllerWindow* unit = CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iM);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->IsPowered(), 1);
    ASSERT_EQ(GetCurrentMachineKind(), MACHINE_FANUC_MC);
    // Before anything moves, POS shows where the machine stands.
    auto* pos = dynamic_cast<QWidget*>(unit)->findChild<CFanuc0iMPagePos*>();
    ASSERT_NE(pos, nullptr);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(pos->AxisText(3, axis), kt::FormatText("%9.3f", {doc->m_translator.m_ptCurrent[size_t(axis)]})) << axis;
    CFanuc0iMTCtrlQRFNC* panel = CFanuc0iMTCtrlQRFNC::MillUnitPanel();
    ASSERT_NE(panel, nullptr);
    QWidget* crt = CFanucBasePanel::DockCrt();
    ASSERT_NE(crt, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry().top(), crt->geometry().bottom() + 1);
    EXPECT_EQ(panel->geometry().right(), crt->geometry().right());
    // Dragged by its body, the panel carries the unit on top of it.
    ASSERT_TRUE(CCNCBaseDialog::DockMode());
    const QPoint grab(250, 320);
    QCursor::setPos(panel->mapToGlobal(grab));
    QTest::mousePress(panel, Qt::LeftButton, {}, grab);
    const QPoint to = panel->pos() + QPoint(60, 30);
    QCursor::setPos(panel->parentWidget()->mapToGlobal(to) + grab);
    panel->move(to);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, grab);
    EXPECT_EQ(crt->geometry().bottom() + 1, panel->geometry().top());
    EXPECT_EQ(crt->geometry().right(), panel->geometry().right());
    EXPECT_EQ(crt->pos().x(), 60);
    // The panel comes up in REF: +Z returns Z to its reference point.
    ASSERT_EQ(g_OperatingMode.load(), CFanucBasePanel::kRef);
    panel->OnJogPress(CFanuc0iMTCtrlQRFNC::kPlusZ);
    panel->OnJogRelease(CFanuc0iMTCtrlQRFNC::kPlusZ);
    EXPECT_TRUE(RunEventsUntil([&] { return doc->m_referenced[2] == 1; }, 60)) << OutputTexts();
    // JOG: +X moves X by 1 to 2 mm.
    panel->OnKey(CFanuc0iMTCtrlQRFNC::kJogKey);
    ASSERT_EQ(g_OperatingMode.load(), CFanucBasePanel::kJog);
    const double x = doc->m_translator.m_ptCurrent[0];
    panel->OnJogPress(CFanuc0iMTCtrlQRFNC::kPlusX);
    panel->OnJogRelease(CFanuc0iMTCtrlQRFNC::kPlusX);
    EXPECT_TRUE(RunEventsUntil([&] { return doc->m_translator.m_ptCurrent[0] > x + 0.9; }, 30)) << OutputTexts();
    EXPECT_TRUE(RunEventsUntil([&] { return !run->ManualBusy() && !doc->m_runThreadActive.load(); }, 30));
    EXPECT_LE(doc->m_translator.m_ptCurrent[0], x + 2.0 + 1e-6);
    // File Open takes the program directory's selected entry.
    g_pStateParams->m_programCount = std::max(g_pStateParams->m_programCount, 1);
    g_pStateParams->m_programNames[0] = "O0002";
    g_pStateParams->m_selectedProgram = 0;
    ASSERT_TRUE(m_app->OpenChosenFile(m_root + "/bin/nc/O0002.cnc")) << Texts(m_boxes.Shown());
    g_PointsPerFrame = 10;
    panel->OnKey(CFanuc0iMTCtrlQRFNC::kAuto);
    ASSERT_EQ(g_OperatingMode.load(), CFanucBasePanel::kMem);
    ASSERT_GT(doc->m_translator.m_nPointCount, 20) << Texts(m_boxes.Shown()) << OutputTexts();
    view->CloseDoor();  // the door check is on
    panel->OnKey(CFanuc0iMTCtrlQRFNC::kCycleStart);
    ASSERT_EQ(g_RunFlag.load(), 1) << Texts(m_boxes.Shown()) << OutputTexts();
    EXPECT_TRUE(RunEventsUntil([&] { return !run->IsActive() && g_RunFlag.load() == 0; }, 240)) << OutputTexts();
    RunEventsUntil([] { return false; }, 0.3);
    view->grabFramebuffer().save("/tmp/b128_fanuc_m_cut.png");
    EXPECT_EQ(doc->m_nCurPoint, 0) << OutputTexts();
    EXPECT_GT(CutDepth(doc->GetWorkpiece()).second, 100) << OutputTexts();
    SetCurrentMachineKind(MACHINE_NONE);
}

// The lab's view draws while the model view never got a window: the program still ends cleanly.
TEST_F(LumoAppTest, AProgramSelectedInTheControllersDirectoryIsLoadedAndCompiled) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 0)) << m_app->AbandonReason();
    CLumoMillingDoc* doc = m_app->MachiningView()->GetDocument();
    SetCurrentMachineKind(MACHINE_802S);
    CStateParams& state = *g_pStateParams;
    state.SetControllerFolder("802sem");
    fs::create_directories(m_root + "/bin/802sem/NC");
    const std::string program = "G54 G90 G17\nG0 X-400 Y-200 Z-100\nG1 X-390 F300\nG1 Y-190\nM02\n";
    ASSERT_TRUE(kt::WriteWholeFile(m_root + "/bin/802sem/NC/PART.MPF", program));
    std::string message;
    ASSERT_EQ(state.NewProgram("PART", message), 1) << message;
    m_boxes.Clear();
    ASSERT_EQ(state.SelectProgramByIndex(state.m_programCount - 1), 1);
    // No project is open: the selected file itself is checked, loaded and compiled.
    EXPECT_TRUE(m_boxes.Shown().empty()) << Texts(m_boxes.Shown());
    EXPECT_EQ(g_ProgramBuffer.GetText(), program);
    EXPECT_GE(doc->m_translator.m_nPointCount, 3);
    EXPECT_EQ(state.ProgramFilePath(state.m_programCount - 1), g_WorkFilePath);
}

TEST_F(LumoAppTest, TheAssemblyLabOpensAndTheProgramEndsAfterIt) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    QMdiSubWindow* lab = m_app->AssemblyFrame();
    ASSERT_NE(lab, nullptr);
    lab->show();
    QCoreApplication::processEvents();
}

namespace {

// The manual modes as the panels drive them on machine kind 2: jog messages up to the plus limit,
// hand-wheel pulses, the reference returns of all axes and an MDA text that cuts a groove, each
// played a step a frame while the window stays live.
TEST_F(LumoAppTest, ManualModesMoveTheMachineAStepAFrameAndAnMdaTextCutsAGroove) {
    // As the program's start sets it: the first lab view makes the lab's axis mover.
    InstallLabAxisMoverFactory();
    ModalDriver driver;
    CLumoMillingView* view = StartDemoForJogs(driver);
    ASSERT_NE(view, nullptr) << m_app->AbandonReason();
    CProgramRun* run = view->Run();
    CLumoMillingDoc* doc = view->GetDocument();
    view->FitToMachine();
    // The GUI keeps serving its timers while an axis travels.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    auto& tool = doc->m_translator.m_ptCurrent;
    const CLathe& machine = doc->GetMachine();

    // JOG X+ by 30 mm a key until the software limit refuses the step.
    g_OutputMessages.Clear();
    const int framesBefore = view->FramesDrawn();
    for (int i = 0; i < 40; ++i) kt::SendMessage(view, 1026, 0, 30000);
    ticks = 0;
    EXPECT_TRUE(RunEventsUntil([&] { return !run->ManualBusy(); }, 120));
    EXPECT_GT(ticks, 10);
    EXPECT_GT(view->FramesDrawn() - framesBefore, 40);
    EXPECT_LE(tool[0], machine.m_travelMax[0] + 1e-9);
    EXPECT_GT(tool[0], machine.m_travelMax[0] - 30.0);
    EXPECT_NE(OutputTexts().find("X " + kt::Cp936ToUtf8(GetMainLangText("TOOL", "OVERTRAVELP"))), std::string::npos)
        << OutputTexts();
    EXPECT_EQ(doc->m_overTravel[0].load(), 1);  // the view shows the limit's plane
    Shot("manual_jog_limit");

    // The hand wheel on Z in 0.01 mm pulses: a held button, five ticks.
    const double z = tool[2];
    CHandWheelPulses wheel([&](int axis, long um) { kt::PostMessage(view, 1026, axis, um); });
    CHandWheelPulses::Conditions c;
    c.mode = 9, c.axis = 2, c.increment = 0.01;
    for (int i = 0; i < 5; ++i) wheel.TimerTick(+1, c);
    RunEventsUntil([] { return false; }, 0.2);
    EXPECT_TRUE(RunEventsUntil([&] { return !run->ManualBusy(); }, 30));
    EXPECT_NEAR(tool[2], z - 0.05, 1e-6);

    // REF of all axes, each told once.
    std::vector<int> results;
    for (int axis : {2, 0, 1}) run->ReturnReference(axis, [&](int r) { results.push_back(r); });
    EXPECT_TRUE(RunEventsUntil([&] { return results.size() == 3; }, 120));
    EXPECT_EQ(results, (std::vector<int>{1, 1, 1}));
    for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(tool[size_t(a)], machine.m_reference[a]);
    EXPECT_EQ(doc->m_referenced, (std::array<int, 3>{1, 1, 1}));
    const std::string told = kt::Cp936ToUtf8(GetMainLangText("CNCOPERATION", "REFERENCED"));
    for (const char* axis : {"X ", "Y ", "Z "}) EXPECT_NE(OutputTexts().find(axis + told), std::string::npos) << axis;
    Shot("manual_referenced");

    // G54 at the far left corner of the blank's top, then the MDA text cuts a groove 2 mm deep.
    CMillingWorkpiece& wp = doc->GetWorkpiece();
    if (!doc->m_pCutter)
        for (int t = 1; t <= 25 && !doc->m_pCutter; ++t) doc->m_pCutter = doc->FindCutterByTNumber(t);
    ASSERT_NE(doc->m_pCutter, nullptr);
    const double zero[3] = {doc->m_dPlaceX - machine.m_size[0] / 2 - 35.0,
                            doc->m_dPlaceY - machine.m_size[1] / 2 - wp.m_ySize / 2,
                            wp.m_height - machine.m_size[2] + doc->m_pCutter->m_length};
    for (int a = 0; a < 3; ++a)
        g_pStateParams->m_workCoord.SetF(CLumoWorkCoord::GROUP_G54, a, float(zero[a] - machine.m_origin[a]));
    g_SpindleState = 0;
    int result = -1;
    ASSERT_EQ(ExecuteMdiText("G54 G90 G0 X10 Y10 Z5\nS1000 M3\nG1 Z-2 F100\nX60", [&](int r) { result = r; }), 1);
    ticks = 0;
    EXPECT_TRUE(RunEventsUntil([&] { return result != -1; }, 120));
    EXPECT_EQ(result, 1) << OutputTexts() << Texts(m_boxes.Shown());
    EXPECT_GT(ticks, 10);
    EXPECT_NEAR(tool[0], zero[0] + 60, 1e-6);
    const auto [lowest, cut] = CutDepth(wp);
    EXPECT_NEAR(lowest, wp.m_height - 2, 0.3);
    EXPECT_GT(cut, 20);
    RunEventsUntil([] { return false; }, 0.3);
    view->FitViewToWorkpiece();
    Shot("manual_mda_groove");
    g_SpindleState = 0;

    // A tool change typed in MDA plays on the run thread without the run flag: File > Open and the
    // bar's Open wait for its end all the same, as a tool table opened now would be swapped under it.
    const SelTool* magazine = GetCurrentSelTool();
    ASSERT_NE(magazine, nullptr);
    int pocketTool = 0;
    for (int t = 1; t <= SelTool::kPlaces && !pocketTool; ++t)
        if (const int slot = magazine->FindSlot(t); slot >= 1 && slot < SelTool::kPlaces) pocketTool = t;
    ASSERT_NE(pocketTool, 0);
    CChildFrame* machining = m_app->MachiningFrame();
    ASSERT_NE(machining, nullptr);
    auto openEnabled = [&] {
        machining->RefreshCommandStates();
        const bool bar = machining->ToolsBar()->ActionFor(57601)->isEnabled();
        EXPECT_EQ(FileOpenEnabled(*m_app->MainFrame()), bar);
        return bar;
    };
    EXPECT_TRUE(openEnabled());
    result = -1;
    ASSERT_EQ(ExecuteMdiText("T" + std::to_string(pocketTool) + " M6", [&](int r) { result = r; }), 1);
    ASSERT_TRUE(run->IsActive());
    EXPECT_EQ(g_RunFlag.load(), 0);
    EXPECT_FALSE(openEnabled());
    EXPECT_TRUE(RunEventsUntil([&] { return result != -1 && !run->IsActive(); }, 120));
    EXPECT_EQ(int(g_pStateParams->m_currentTool.load()), pocketTool) << OutputTexts() << Texts(m_boxes.Shown());
    EXPECT_TRUE(openEnabled());

    // The lab's own axis mover (made by the first lab view) moves this view's document.
    ASSERT_NE(m_app->LabView(), nullptr);
    auto* mover = dynamic_cast<CLabAxisMover*>(CLabMachineAxes::Owned());
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(CLabMachineAxes::Get(), mover);
    EXPECT_EQ(CLabAxisMover::MachiningDocument(), doc);
    const double x = tool[0];
    EXPECT_EQ(mover->MoveX(-5), 0);
    EXPECT_NEAR(tool[0], x - 5, 1e-9);
    CLabMachineAxes::SetFactory({});
    InstallCountingRunHub(false);
    SetCurrentMachineKind(MACHINE_NONE);
}

}  // namespace

TEST_F(LumoAppTest, TheMachiningViewFitsItsRealSizeAndOffersItsMenuDoorAndSnapshots) {
    // The machine's body, which the fit is to take in.
    fs::copy(fs::path(KT_DIST_DIR) / "bin" / "mill", fs::path(m_root) / "bin" / "mill", fs::copy_options::recursive);
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CMainFrame* main = m_app->MainFrame();
    CChildFrame* frame = m_app->MachiningFrame();
    CLumoMillingView* view = m_app->MachiningView();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(view, nullptr);
    // Fitted while hidden, before the view had a size: made again for the size it gets.
    frame->showMaximized();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_GT(view->width(), 300);
    const double shown = view->Camera().Height();
    EXPECT_EQ(view->PendingFit(), CLumoMillingView::FitKind::Machine);
    // The fit takes in the loaded enclosure, not only the travel.
    double x0, x1, y0, y1, z0, z1;
    view->GetDocument()->GetMachine().GetSceneBounds(x0, x1, y0, y1, z0, z1);
    EXPECT_GT(y1 - y0, 1000.0);
    EXPECT_GT(x1 - x0, 2.0 * view->GetDocument()->GetMachine().m_size[0]);
    view->FitToMachine();
    EXPECT_DOUBLE_EQ(view->Camera().Height(), shown);
    // Once the user zooms, a resize keeps the camera.
    QWheelEvent wheel(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    const double zoomed = view->Camera().Height();
    EXPECT_LT(zoomed, shown);
    view->resize(view->width() - 40, view->height() - 30);
    view->grabFramebuffer();
    EXPECT_DOUBLE_EQ(view->Camera().Height(), zoomed);

    // The context menu: the position first, greyed while running; the tool and speed checked.
    auto items = [](QMenu& menu) {
        std::vector<QAction*> out;
        for (QAction* a : menu.actions()) out.push_back(a);
        return out;
    };
    {
        std::unique_ptr<QMenu> menu(view->BuildContextMenu());
        const auto a = items(*menu);
        ASSERT_EQ(a.size(), 13u);
        EXPECT_EQ(a[0]->text(), kt::FromCp936(view->PositionText()));
        EXPECT_TRUE(a[0]->text().startsWith("X:"));
        EXPECT_TRUE(a[0]->isEnabled());
        for (int separator : {1, 7, 9}) EXPECT_TRUE(a[size_t(separator)]->isSeparator()) << separator;
        for (QAction* action : a)
            if (!action->isSeparator()) {
                EXPECT_FALSE(action->text().isEmpty());
            }
        EXPECT_TRUE(a[6]->isChecked());   // rotate
        EXPECT_FALSE(a[4]->isChecked());
        EXPECT_TRUE(a[11]->isChecked());  // normal speed
        const QImage rotateCursor = view->cursor().pixmap().toImage();
        a[4]->trigger();                  // zoom
        EXPECT_EQ(view->Commands().MouseTool(), CMachiningViewCommands::kZoom);
        // Each tool shows its own drawn cursor.
        EXPECT_FALSE(view->cursor().pixmap().isNull());
        EXPECT_NE(view->cursor().pixmap().toImage(), rotateCursor);
        a[12]->trigger();                 // faster
        EXPECT_EQ(g_RunSpeed.load(), 1);
    }
    g_RunFlag = 1;
    {
        std::unique_ptr<QMenu> menu(view->BuildContextMenu());
        const auto a = items(*menu);
        EXPECT_FALSE(a[0]->isEnabled());
        EXPECT_TRUE(a[4]->isChecked());
        EXPECT_TRUE(a[12]->isChecked());
    }
    g_RunFlag = 0;
    kt::SendMessage(view, kt::WM_COMMAND, 30041, 0);
    // Full screen has its own menu: leaving it.
    main->OnCommand(30165);
    ASSERT_TRUE(view->IsDetached());
    {
        std::unique_ptr<QMenu> menu(view->BuildContextMenu());
        const auto a = items(*menu);
        ASSERT_EQ(a.size(), 1u);
        a[0]->trigger();
    }
    EXPECT_FALSE(view->IsDetached());
    EXPECT_EQ(g_MachiningFullScreen.load(), 0);

    // The frame message draws the scene at once while the view shows.
    const int presented = view->FramesPresented();
    EXPECT_EQ(kt::SendMessage(view, CLumoMillingView::kFrameMessage, 10000, 0), 0);
    EXPECT_EQ(view->FramesPresented(), presented + 1);

    // The door: 30108 opens a closed door and shuts an open one, a frame a step.
    CLathe& machine = view->GetDocument()->GetMachine();
    for (int closedAfter : {machine.m_doorClosed ? 0 : 1, machine.m_doorClosed ? 1 : 0}) {
        EXPECT_EQ(kt::SendMessage(view, kt::WM_COMMAND, 30108, 0), 1);
        EXPECT_EQ(machine.m_doorClosed, closedAfter);
        EXPECT_EQ(machine.m_doorOpening, closedAfter ? 0 : 1);
    }

    // Save View from the File menu: JPEG and BMP by the name, a failure told.
    std::string next;
    view->SetSnapshotChooser([&] { return next; });
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    next = m_root + "/shot.jpg";
    main->OnCommand(30113);
    EXPECT_EQ(bytes(next).substr(0, 2), std::string("\xFF\xD8", 2));
    next = m_root + "/shot.BMP";
    kt::SendMessage(view, kt::WM_COMMAND, 30113, 0);
    const std::string bmp = bytes(next);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const int width = int(uint8_t(bmp[18])) | int(uint8_t(bmp[19])) << 8;
    EXPECT_EQ(width % 4, 0);
    EXPECT_GT(width, 200);
    const size_t boxes = m_boxes.Shown().size();
    next = m_root + "/no/such/folder/shot.jpg";
    kt::SendMessage(view, kt::WM_COMMAND, 30113, 0);
    ASSERT_EQ(m_boxes.Shown().size(), boxes + 1);
    EXPECT_EQ(m_boxes.Shown().back().text, GetMainLangText("FILE", "SAVEFILEFAIL"));
    EXPECT_FALSE(fs::exists(next));
    next.clear();  // cancelled
    kt::SendMessage(view, kt::WM_COMMAND, 30113, 0);
    EXPECT_EQ(m_boxes.Shown().size(), boxes + 1);

    // Make Report from the File menu: the page with the picture beside it, opened on yes; a page
    // that cannot be written is told and leaves nothing behind.
    std::string report = m_root + "/report.htm";
    std::vector<std::string> opened;
    view->SetReportChooser([&] { return report; });
    view->SetReportOpener([&](const std::string& path) { opened.push_back(path); });
    // The page names the blank as it is: a round one by its diameter, and its material.
    CMillingWorkpiece& blank = view->GetDocument()->GetWorkpiece();
    blank.SetBlank(1, 60.0, 60.0, 40.0);
    blank.m_material = 29;
    m_boxes.QueueAnswer(kt::IDYES);
    main->OnCommand(30160);
    const std::string page = bytes(report);
    EXPECT_NE(page.find("<img src=\"report.jpg\" width=\""), std::string::npos) << page.substr(0, 400);
    const auto lang = [](const char* key) { return GetMainLangText("GLOBALS", key); };
    EXPECT_NE(page.find(lang("DIA") + ":   60.000"), std::string::npos) << page;
    EXPECT_NE(page.find(lang("LENGTH") + ":   40.000"), std::string::npos) << page;
    EXPECT_EQ(page.find(lang("WIDTH") + ":"), std::string::npos) << page;
    EXPECT_NE(page.find(lang("MAT") + ":" + lang("MATSTR29")), std::string::npos) << page;
    EXPECT_EQ(bytes(m_root + "/report.jpg").substr(0, 2), std::string("\xFF\xD8", 2));
    EXPECT_EQ(m_boxes.Shown().back().text, GetMainLangText("FILE", "BROWSE"));
    EXPECT_EQ(opened, std::vector<std::string>{report});
    report = m_root + "/no/such/folder/report.htm";
    main->OnCommand(30160);
    EXPECT_EQ(m_boxes.Shown().back().text, GetMainLangText("FILE", "SAVEFILEFAIL") + " " + report);
    EXPECT_EQ(opened.size(), 1u);
    // Without the test's opener the page shows in the program's own window, picture and all.
    view->SetReportOpener(nullptr);
    report = m_root + "/shown.htm";
    m_boxes.QueueAnswer(kt::IDYES);
    main->OnCommand(30160);
    QWidget* helpWindow = lumo::HelpWindow();
    ASSERT_NE(helpWindow, nullptr);
    EXPECT_TRUE(helpWindow->isVisible());
    auto* browser = helpWindow->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(QString::fromStdString(report)));
    EXPECT_FALSE(browser->document()->resource(QTextDocument::ImageResource, QUrl("shown.jpg")).isNull());
    delete helpWindow;

    // The display colours from the Machining menu: the colour page, its OK keeps the table.
    const int dialogs = driver.others;
    const float first = g_ToolColourTable[0][0][0];
    main->OnCommand(30135);
    EXPECT_EQ(driver.others, dialogs + 1);
    EXPECT_FLOAT_EQ(g_ToolColourTable[0][0][0], first);
    // ... and the controller's configuration with it, for the next start.
    CIniFile config(g_pStateParams->m_configIni.GetPath());
    ASSERT_TRUE(config.ReadFile());
    float stored[4] = {};
    ASSERT_TRUE(config.GetValueRGBA("TRACECOLOR", "TOOL01", stored));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(stored[k], g_ToolColourTable[0][0][k], 1e-5) << k;
}

TEST_F(LumoAppTest, MeasuringTheCutBlankPicksItsArcMovesTheSectionAndTheDialogReadsThePoint) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CMainFrame* main = m_app->MainFrame();
    CLumoMillingView* view = m_app->MachiningView();
    ASSERT_NE(view, nullptr);
    if (CChildFrame* frame = m_app->MachiningFrame()) frame->showMaximized();
    main->showMaximized();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // A groove along X of a 10 mm ball whose centre lies 8 mm under the top: an arc of R10
    // across the Y profile, 18 deep.
    CMillingWorkpiece& wp = view->GetDocument()->GetWorkpiece();
    wp.CutBall({-20, 32, 50}, {120, 32, 50}, 10);
    g_SpindleState = 0;

    EXPECT_TRUE(MeasureMenuMarks(*view).empty());
    main->OnCommand(30148);
    ASSERT_TRUE(view->IsMeasuring());
    EXPECT_EQ(view->FeatureKind(), 1);
    // The measuring button's pop-up marks the workpiece measuring in force.
    EXPECT_EQ(MeasureMenuMarks(*view), std::vector<int>{30100});
    EXPECT_EQ(wp.GetDisplayStep(), 2);
    EXPECT_TRUE(view->SectionDlg()->isVisible());
    view->grabFramebuffer().save("/tmp/h85_measure_lines.png");

    // A click on the drawn arc (the Y profile at -h - 20) selects its run and fits its radius.
    const double z = 50.5, h = wp.DisplayHeight(50, int(z));
    QTest::mouseClick(view, Qt::LeftButton, {}, view->MeasurePoint(-h - 20, 100 - z));
    const WpSectionProfile& y = wp.m_sections.y;
    ASSERT_LT(size_t(y.selected), y.segments.size());
    EXPECT_EQ(y.segments[size_t(y.selected)].kind, 1);
    EXPECT_NEAR(y.curvature, 0.1, 0.02);
    EXPECT_EQ(wp.RadiusSketch().TextsStartingWith("R").size(), 1u);
    view->grabFramebuffer().save("/tmp/h85_measure_radius.png");
    // The arrows step the selections round.
    const int selected = y.selected;
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(y.selected, (selected + int(y.segments.size()) - 1) % int(y.segments.size()));

    // A click on the plan moves the section; the dialog reads the groove's bottom there.
    QTest::mouseClick(view, Qt::LeftButton, {}, view->MeasurePoint(30, 50));
    EXPECT_NEAR(wp.m_sectionX, 30, 0.6);
    EXPECT_NEAR(wp.m_sectionY, 50, 0.6);
    EXPECT_NEAR(view->SectionDlg()->m_height, 22, 0.2);
    EXPECT_FALSE(view->SectionDlg()->HeightText()->text().isEmpty());

    // A cut while measuring (a run started from the panel) across the section: the next frame
    // shows the blank as it is now, in the X profile and in the dialog's reading.
    // A point being typed stays in its edit.
    const size_t crossing = wp.m_sections.x.breakPoints.size();
    view->SectionDlg()->EditX()->setText("12");
    wp.CutFlat({30, 10, -20}, {30, 10, 120}, 5);
    view->grabFramebuffer();
    EXPECT_GT(wp.m_sections.x.breakPoints.size(), crossing);
    EXPECT_EQ(view->SectionDlg()->HeightText()->text(), "10.000");
    EXPECT_EQ(view->SectionDlg()->EditX()->text(), "12");
    // The blank placed 5 mm further along X: the point's work coordinates follow.
    const double shownX = view->SectionDlg()->m_shownX;
    view->GetDocument()->m_dPlaceX += 5;
    view->grabFramebuffer();
    EXPECT_EQ(view->SectionDlg()->EditX()->text(), QString::number(shownX + 5, 'f', 3));
    view->GetDocument()->m_dPlaceX -= 5;
    view->grabFramebuffer();
    // A located point that is no finite number is drawn and told, the section stays.
    const double sectionX = wp.m_sectionX;
    for (const char* odd : {"inf", "nan"}) {
        view->SectionDlg()->EditX()->setText(odd);
        view->SectionDlg()->OnLocate();
        view->grabFramebuffer();
        EXPECT_EQ(wp.m_sectionX, sectionX) << odd;
    }

    // The right button hides the dialog and shows it again.
    QTest::mouseClick(view, Qt::RightButton, {}, view->MeasurePoint(30, 50));
    EXPECT_FALSE(view->SectionDlg()->isVisible());
    QTest::mouseClick(view, Qt::RightButton, {}, view->MeasurePoint(30, 50));
    EXPECT_TRUE(view->SectionDlg()->isVisible());

    main->OnCommand(30152);
    EXPECT_EQ(view->FeatureKind(), 2);
    view->grabFramebuffer().save("/tmp/h85_measure_roughness.png");
    // The Machining menu marks the view shown, and none once measuring ends.
    QMenu* machining = main->MenuAt(3);
    ASSERT_NE(machining, nullptr);
    auto marks = [&] {
        emit machining->aboutToShow();
        std::vector<int> checked;
        for (QAction* a : machining->actions())
            if (a->isChecked()) checked.push_back(a->data().toInt());
        return checked;
    };
    EXPECT_EQ(marks(), std::vector<int>{30152});
    // The menu bar's pop-ups wait while measuring: their New, placing, clamping and machine
    // parameters would change the blank or the machine measured. The other workspaces' menus,
    // shown while the machining frame is hidden, are offered.
    auto menuBarOffered = [&] {
        QTest::qWait(400);  // the frame's refresh of its commands' states
        int offered = 0;
        const QList<QAction*> tops = main->FrameMenuBar()->actions();
        for (QAction* top : tops) offered += top->isEnabled();
        EXPECT_TRUE(offered == 0 || offered == int(tops.size())) << offered;
        return !tops.isEmpty() && offered == int(tops.size());
    };
    EXPECT_FALSE(menuBarOffered());
    if (CChildFrame* frame = m_app->MachiningFrame()) {
        frame->hide();
        EXPECT_TRUE(menuBarOffered());
        frame->showMaximized();
        EXPECT_FALSE(menuBarOffered());
    }
    // File > Open waits while measuring, as the tool bar's Open does: a file opened now would
    // leave the dialog reading a blank no longer there.
    EXPECT_FALSE(FileOpenEnabled(*main));
    // So do the workpiece button, whose clamping and placing would move the blank measured, and
    // its workpiece setting, which would put another blank there.
    auto workpieceCommandsOffered = [&] {
        int offered = 0;
        for (int id : {30074, 30125}) {
            CCmdUI ui(id);
            EXPECT_TRUE(view->OnUpdateCommand(ui));
            offered += ui.IsEnabled();
        }
        return offered;
    };
    EXPECT_EQ(workpieceCommandsOffered(), 0);
    // One of the two lists at a time: the roughness view dropped the plan list, the points view
    // compiles it again and drops the other.
    EXPECT_EQ(wp.m_planList, 0u);
    EXPECT_NE(wp.m_roughnessList, 0u);
    main->OnCommand(30147);
    EXPECT_EQ(view->FeatureKind(), 0);
    view->grabFramebuffer().save("/tmp/h85_measure_points.png");
    EXPECT_NE(wp.m_planList, 0u);
    EXPECT_EQ(wp.m_roughnessList, 0u);

    EXPECT_EQ(marks(), std::vector<int>{30147});

    // Leaving twice: the second does nothing.
    main->OnCommand(30149);
    EXPECT_FALSE(view->IsMeasuring());
    EXPECT_FALSE(view->SectionDlg()->isVisible());
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(MeasureMenuMarks(*view).empty());
    EXPECT_TRUE(FileOpenEnabled(*main));
    EXPECT_EQ(workpieceCommandsOffered(), 2);
    EXPECT_TRUE(menuBarOffered());
    main->OnCommand(30149);
    EXPECT_FALSE(view->IsMeasuring());

    // A turning spindle refuses with one warning box.
    const size_t boxes = m_boxes.Shown().size();
    g_SpindleState = 1;
    main->OnCommand(30148);
    EXPECT_FALSE(view->IsMeasuring());
    EXPECT_EQ(m_boxes.Shown().size(), boxes + 1);
    g_SpindleState = 0;
    // The workpiece-measurement toggle.
    main->OnCommand(30100);
    EXPECT_TRUE(view->IsMeasuring());
    EXPECT_EQ(view->FeatureKind(), 0);
    main->OnCommand(30100);
    EXPECT_FALSE(view->IsMeasuring());
    EXPECT_TRUE(menuBarOffered());
    // Hiding the measuring's dialog with its button leaves the measuring: the menus come back.
    main->OnCommand(30100);
    EXPECT_FALSE(menuBarOffered());
    auto* hide = view->SectionDlg()->findChild<QPushButton*>("hide");
    ASSERT_NE(hide, nullptr);
    hide->click();
    EXPECT_FALSE(view->IsMeasuring());
    EXPECT_FALSE(view->SectionDlg()->isVisible());
    EXPECT_TRUE(menuBarOffered());
    EXPECT_TRUE(FileOpenEnabled(*main));
}

namespace {

// The measuring view's framebuffer and where it shows what.
struct MeasureShot {
    QImage image;
    explicit MeasureShot(CLumoMillingView* view) : image(view->grabFramebuffer().convertToFormat(QImage::Format_RGB32)) {}
    static bool Near(QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 && std::abs(qBlue(a) - qBlue(b)) <= 1;
    }
    QRect Bounds(QRgb colour) const {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Near(image.pixel(x, y), colour)) r |= QRect(x, y, 1, 1);
        return r;
    }
    // The topmost blob of the colour left of column `limit`: its centre.
    QPoint TopBlob(QRgb colour, int limit) const {
        const int w = std::min(limit, image.width());
        std::vector<QPoint> open;
        for (int y = 0; y < image.height() && open.empty(); ++y)
            for (int x = 0; x < w && open.empty(); ++x)
                if (Near(image.pixel(x, y), colour)) open.push_back({x, y});
        if (open.empty()) return {-1, -1};
        std::vector<char> seen(size_t(w * image.height()), 0);
        QPoint sum;
        int count = 0;
        while (!open.empty()) {
            const QPoint p = open.back();
            open.pop_back();
            if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= image.height() || seen[size_t(p.y() * w + p.x())]) continue;
            seen[size_t(p.y() * w + p.x())] = 1;
            if (!Near(image.pixel(p), colour)) continue;
            sum += p, ++count;
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) open.push_back(p + d);
        }
        return sum / count;
    }
};

QRgb Rgb(const WpColour& c) { return qRgb(int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255))); }

}  // namespace

TEST_F(LumoAppTest, MeasuringViewsFitBesideThePanelAndClicksReadTheSameAtAnySize) {
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    CMainFrame* main = m_app->MainFrame();
    CLumoMillingView* view = m_app->MachiningView();
    CChildFrame* frame = m_app->MachiningFrame();
    ASSERT_TRUE(view && frame);
    main->showMaximized();
    // A panel over the frame's top left, as over a frame maximised beneath it; and one on its
    // own window, which covers nothing of the view.
    QWidget cover(main->MdiClient());
    QWidget elsewhere;
    elsewhere.show();
    CLumoMillingView::SetCoveringWindows([&] { return std::vector<QWidget*>{&cover, &elsewhere, nullptr}; });
    CMillingWorkpiece& wp = view->GetDocument()->GetWorkpiece();
    wp.CutBall({-20, 32, 50}, {120, 32, 50}, 10);
    g_SpindleState = 0;
    struct Read {
        int segment = -1;
        double curvature = 0;
        int node = -1;
        std::vector<std::string> point;
    };
    std::vector<Read> reads;
    for (const QSize size : {QSize(900, 700), QSize(1400, 1000)}) {
        SCOPED_TRACE(size.width());
        frame->showNormal();
        frame->setGeometry(QRect(QPoint(0, 0), size));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QRect covered(QPoint(0, 0), QSize(view->width() * 55 / 100, view->height() * 60 / 100));
        cover.setGeometry(QRect(main->MdiClient()->mapFromGlobal(view->mapToGlobal(QPoint(0, 0))), covered.size()));
        cover.show();
        cover.raise();
        elsewhere.setGeometry(QRect(view->mapToGlobal(QPoint(view->width() * 3 / 4, 0)), QSize(view->width() / 4, view->height())));
        main->OnCommand(30148);
        ASSERT_TRUE(view->IsMeasuring());
        ASSERT_EQ(view->FeatureKind(), 1);

        // Both profiles and the plan beside the panel, filling the room left.
        MeasureShot lines(view);
        const QRgb profile = lines.image.pixel(view->MeasurePoint(-30, 95));
        const QRect drawn = lines.Bounds(profile);
        EXPECT_FALSE(drawn.intersects(covered)) << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
        EXPECT_EQ(view->MeasureRoom(), QRect(QPoint(covered.right() + 1, 0), view->rect().bottomRight()));
        EXPECT_TRUE(view->MeasureRoom().contains(drawn));
        EXPECT_GT(drawn.width(), view->MeasureRoom().width() * 45 / 100);
        EXPECT_EQ(lines.image.pixel(view->MeasurePoint(50, -40)), profile);

        // A click on the drawn arc, found in the picture: the deepest point of the Y profile's
        // edge is where the groove is shallowest.
        const int beside = view->MeasurePoint(-10, 0).x();
        int best = -1, row = -1, rows = 0;
        for (int y = 0; y < lines.image.height(); ++y)
            for (int x = 0; x < beside; ++x)
                if (MeasureShot::Near(lines.image.pixel(x, y), profile)) {
                    if (x > best) best = x, row = y, rows = 1;
                    else if (x == best) ++rows;
                    break;
                }
        ASSERT_GE(best, 0);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(best, row + rows / 2));
        Read read;
        read.segment = wp.m_sections.y.selected;
        read.curvature = wp.m_sections.y.curvature;
        ASSERT_LT(size_t(read.segment), wp.m_sections.y.segments.size());
        EXPECT_EQ(wp.m_sections.y.segments[size_t(read.segment)].kind, 1);

        // A click on a segment mark of the Y profile, found by its colour, selects that break
        // point and reads its place.
        main->OnCommand(30147);
        MeasureShot points(view);
        const QPoint mark = points.TopBlob(Rgb(wp.m_segmentMarkColour), beside);
        ASSERT_GE(mark.x(), 0);
        EXPECT_FALSE(covered.contains(mark));
        QTest::mouseClick(view, Qt::LeftButton, {}, mark);
        EXPECT_EQ(wp.m_sections.selectedAxis, 0);
        read.node = wp.m_sections.selectedNode;
        EXPECT_GT(read.node, 0);
        read.point = wp.MeasureLabels(0).TextsStartingWith("X");
        reads.push_back(read);
        main->OnCommand(30149);
    }
    CLumoMillingView::SetCoveringWindows(nullptr);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].segment, reads[1].segment);
    EXPECT_NEAR(reads[0].curvature, 0.1, 0.02);
    EXPECT_NEAR(reads[1].curvature, reads[0].curvature, 0.005);
    EXPECT_EQ(reads[0].node, reads[1].node);
    ASSERT_EQ(reads[0].point.size(), 1u);
    EXPECT_EQ(reads[0].point, reads[1].point);
}

TEST_F(LumoAppTest, ToolPathMeasurementSplitsTheWindowWithTheListingAndAPickMarksTheRow) {
    ModalDriver driver;
    CChildFrame* frame = StartMaximised(driver, 1);
    ASSERT_NE(frame, nullptr) << m_app->AbandonReason();
    CMainFrame* main = m_app->MainFrame();
    CLumoMillingView* view = m_app->MachiningView();
    // One move on program line 3, through the middle of the path's box.
    g_ProgramBuffer.SetText("%\nN1 G0 X-50\n\nN3 G1 X50\nM30");
    CLumoMillingDoc* doc = view->GetDocument();
    ToolPathPoint p;
    p.m_dX = -50, p.m_nLine = 1;
    doc->m_translator.m_aPoints.push_back(p);
    p.m_dX = 50, p.m_nLine = 3, p.m_nMotion = 1;
    doc->m_translator.m_aPoints.push_back(p);

    main->OnCommand(30101);
    ASSERT_TRUE(view->IsMeasuring());
    EXPECT_EQ(view->MeasureMode(), 1);
    EXPECT_EQ(MeasureMenuMarks(*view), std::vector<int>{30101});
    CGCodeFrame* listFrame = GetGCodeFrame();
    ASSERT_NE(listFrame, nullptr);
    EXPECT_TRUE(listFrame->isVisible());
    const int w = frame->mdiArea()->viewport()->width();
    EXPECT_EQ(frame->geometry(), QRect(0, 0, w / 2, frame->mdiArea()->viewport()->height() - 3));
    EXPECT_EQ(listFrame->geometry().x(), w - w / 2);
    CGCodeListView* list = listFrame->View();
    ASSERT_EQ(list->List().Count(), 4);
    EXPECT_EQ(list->model()->data(list->model()->index(2, 0)).toString(), "000003");

    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    view->repaint();
    EXPECT_EQ(view->PickSegment(view->width() / 2, view->height() / 2), 1);
    EXPECT_EQ(view->HighlightedLine(), 3);
    EXPECT_EQ(list->List().MarkedRow(), 2);
    EXPECT_EQ(view->PickSegment(2, 2), -1);
    // The right button picks too.
    view->SetHighlightedLine(-1);
    QTest::mouseClick(view, Qt::RightButton, {}, QPoint(view->width() / 2, view->height() / 2));
    EXPECT_EQ(view->HighlightedLine(), 3);
    main->grab().save("/tmp/h85_toolpath_measure.png");
    const QImage line3 = view->grabFramebuffer();

    // A click on a row's number highlights its line; the menu's copy takes the selection.
    const QRect cell = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(view->HighlightedLine(), 1);
    EXPECT_EQ(list->List().MarkedRow(), 1);
    // The red line leaves the move of line 3 (line 1 has no move of its own).
    EXPECT_NE(view->grabFramebuffer(), line3);
    view->SetHighlightedLine(3);
    EXPECT_EQ(view->grabFramebuffer(), line3);
    main->OnCommand(30034);
    main->OnCommand(30039);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "%\r\nN1 G0 X-50\r\nN3 G1 X50\r\nM30\r\n");

    // Off: the frame back as it was, the list hidden.
    main->OnCommand(30149);
    EXPECT_FALSE(view->IsMeasuring());
    EXPECT_FALSE(listFrame->isVisible());
    EXPECT_TRUE(frame->isMaximized());
    doc->m_translator.m_aPoints.clear();
    g_ProgramBuffer.SetText("");
}

// The tool-path view's bar: each mouse tool's drag (zoom, pan, rotate, window zoom) moves the
// camera its way, the window zoom chosen again picks, and a pick on a sub-program's move lists
// that sub-program and marks its row; a pick on the main program's move lists it again.
TEST_F(LumoAppTest, TheToolPathViewsToolsMoveTheCameraOrPickAndAPickListsTheSubprogram) {
    ModalDriver driver;
    CChildFrame* frame = StartMaximised(driver, 0);
    ASSERT_NE(frame, nullptr) << m_app->AbandonReason();
    CMainFrame* main = m_app->MainFrame();
    CLumoMillingView* view = m_app->MachiningView();
    CLumoMillingDoc* doc = view->GetDocument();
    SetCurrentMachineKind(MACHINE_802S);
    CStateParams& state = *g_pStateParams;
    state.SetControllerFolder("802sem");
    fs::create_directories(m_root + "/bin/802sem/NC");
    const std::string sub = "G91 G1 X60 F300\nG90\nRET\n";
    ASSERT_TRUE(kt::WriteWholeFile(m_root + "/bin/802sem/NC/L10.SPF", sub));
    const std::string program = "G54 G90 G17\nG0 X-400 Y-200 Z-100\nL10\nG1 Y-140 F300\nM02\n";
    ASSERT_TRUE(kt::WriteWholeFile(m_root + "/bin/802sem/NC/PART.MPF", program));
    std::string message;
    ASSERT_EQ(state.NewProgram("L10.SPF", message), 1) << message;
    const int subIndex = state.m_programCount - 1;
    ASSERT_EQ(state.NewProgram("PART", message), 1) << message;
    const int mainIndex = state.m_programCount - 1;
    ASSERT_EQ(state.SelectProgramByIndex(mainIndex), 1);
    const ToolPathPointStore& points = doc->m_translator.m_aPoints;
    ASSERT_GT(points.size(), 5u);
    // The middle of the first move of each program (the sub-program's and then the main one's).
    auto middleOf = [&](int programIndex, int line) {
        for (size_t i = 1; i < points.size(); ++i)
            if (points[i].m_nProgram == programIndex && points[i].m_nLine == line && points[i].m_nMotion == 1) {
                const double* a = points.Position(i - 1);
                const double* b = points.Position(i);
                const double m[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
                return view->PathPointOnScreen(m);
            }
        ADD_FAILURE() << "no move of program " << programIndex << " line " << line;
        return QPoint();
    };
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, {});
        QApplication::sendEvent(view, &event);
    };

    main->OnCommand(30101);
    ASSERT_TRUE(view->IsMeasuring());
    frame->RefreshCommandStates();
    CTrueColorToolBar* bar = frame->MeasureBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    CGCodeListView* list = GetGCodeListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetProgramIndex(), mainIndex);
    EXPECT_EQ(list->List().Count(), 5);

    const struct {
        int command, tool;
        bool zooms, pans, turns, picks;
    } cases[] = {
        {30024, 30024, true, false, false, false},
        {30025, 30025, false, true, false, false},
        {30026, 30026, false, false, true, false},
        {30027, 30027, true, true, false, false},
        {30027, 0, false, false, false, true},  // the active tool again: picking
    };
    for (const auto& c : cases) {
        bar->ActionFor(c.command)->trigger();
        frame->RefreshCommandStates();
        for (int id = 30024; id <= 30027; ++id)
            EXPECT_EQ(bar->ActionFor(id)->isChecked(), id == c.tool) << c.command << " " << id;
        main->OnCommand(30028);
        view->repaint();
        view->SetHighlightedLine(-1);
        const CMachiningCamera before = view->Camera();
        const QPoint to = middleOf(subIndex, 0), from = to - QPoint(40, 30);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        const CMachiningCamera& after = view->Camera();
        const double moved = std::hypot(after.Centre()[0] - before.Centre()[0], after.Centre()[1] - before.Centre()[1],
                                        after.Centre()[2] - before.Centre()[2]);
        EXPECT_EQ(std::fabs(after.Height() / before.Height() - 1) > 1e-6, c.zooms) << c.command;
        EXPECT_EQ(moved > 1e-6, c.pans) << c.command;
        EXPECT_EQ(after.Yaw() != before.Yaw() || after.Pitch() != before.Pitch(), c.turns) << c.command;
        EXPECT_EQ(view->HighlightedLine() == 0, c.picks) << c.command;
    }
    // The pick listed the sub-program and marked the row of its move.
    EXPECT_EQ(view->HighlightedProgram(), subIndex);
    EXPECT_EQ(list->GetProgramIndex(), subIndex);
    EXPECT_EQ(list->List().Count(), 3);
    EXPECT_EQ(list->List().MarkedRow(), 0);
    view->repaint();
    main->grab().save("/tmp/h85_toolpath_subprogram_pick.png");
    // The right button picks whatever the tool: the main program's move lists the main program.
    bar->ActionFor(30025)->trigger();
    const QPoint back = middleOf(mainIndex, 3);
    send(QEvent::MouseButtonPress, back, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, back, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(view->HighlightedLine(), 3);
    EXPECT_EQ(list->GetProgramIndex(), mainIndex);
    EXPECT_EQ(list->List().Count(), 5);
    EXPECT_EQ(list->List().MarkedRow(), 3);

    // The bar's return leaves the tool-path view and goes with it.
    bar->ActionFor(30029)->trigger();
    EXPECT_FALSE(view->IsMeasuring());
    frame->RefreshCommandStates();
    EXPECT_FALSE(bar->isVisible());
    g_ProgramBuffer.SetText("");
}

// The workpiece setting from the workpiece button's pop-up: Cancel leaves the blank; OK with a
// cylinder 80 x 30 of another material puts it on the table, over a blank with unsaved cuts only
// when the student says Yes.
TEST_F(LumoAppTest, TheWorkpieceSettingPutsTheChosenBlankOnTheTable) {
    ModalDriver driver;
    CLumoMillingView* view = StartDemoForJogs(driver);
    ASSERT_NE(view, nullptr) << m_app->AbandonReason();
    CLumoMillingDoc* doc = view->GetDocument();
    const CMillingWorkpiece& wp = doc->GetWorkpiece();
    const double x = wp.m_xSize, height = wp.m_height;
    const int material = wp.m_material;
    std::unique_ptr<QMenu> popup{m_app->MainFrame()->FramePopup(2)};
    ASSERT_NE(popup, nullptr);
    QAction* setting = popup->actions().value(0);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->text(), kt::FromCp936(MenuText("WPSETTING")));
    int opened = 0;
    bool accept = false;
    driver.answer = [&](QDialog& d) {
        auto* dialog = dynamic_cast<CMillingSettingDlg*>(&d);
        if (!dialog) return false;
        ++opened;
        EXPECT_FALSE(dialog->windowTitle().isEmpty());
        EXPECT_EQ(dialog->RegisterList()->count(), 6);  // the SIEMENS registers
        if (!accept) {
            dialog->Edit(1020)->setText("10");
            dialog->reject();
            return true;
        }
        dialog->SelectShape(1);
        EXPECT_FALSE(dialog->Picture()->pixmap().isNull());
        dialog->Edit(1021)->setText("80");
        dialog->Edit(1022)->setText("30");
        dialog->MaterialList()->setCurrentIndex(material == 5 ? 6 : 5);
        dialog->accept();
        return true;
    };
    setting->trigger();
    EXPECT_TRUE(RunEventsUntil([&] { return opened == 1; }, 10));
    EXPECT_EQ(wp.m_xSize, x);
    EXPECT_EQ(wp.m_height, height);
    EXPECT_EQ(wp.m_material, material);
    // A cut blank not saved yet goes only when the student says so.
    MachiningFileState* files = GetMachiningFileState();
    ASSERT_NE(files, nullptr);
    files->workpieceToSave = 1;
    accept = true;
    m_boxes.Clear();
    m_boxes.QueueAnswer(kt::IDNO);
    setting->trigger();
    EXPECT_TRUE(RunEventsUntil([&] { return opened == 2; }, 10));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown().front().text, GetMainLangText("FILE", "REPLACEWORKPIECE"));
    EXPECT_EQ(wp.m_round, 0);
    EXPECT_EQ(wp.m_xSize, x);
    EXPECT_EQ(wp.m_material, material);
    m_boxes.QueueAnswer(kt::IDYES);
    setting->trigger();
    EXPECT_TRUE(RunEventsUntil([&] { return opened == 3; }, 10));
    EXPECT_EQ(wp.m_round, 1);
    EXPECT_EQ(wp.m_xSize, 80);
    EXPECT_EQ(wp.m_height, 30);
    EXPECT_EQ(wp.m_material, material == 5 ? 6 : 5);
    driver.answer = nullptr;
}

// The reference stick from the Machining menu, jogged against the blank's side with the 1 mm
// gauge as the panels jog: the status bar tells the gauge's fit after every jog. Then the edge
// finder beside the blank: refused while the spindle stands, mounted and eccentric once it turns.
TEST_F(LumoAppTest, SettingToolsFromTheMachiningMenuTellTheGaugesFitAndTheFindersConcentricity) {
    ModalDriver driver;
    CLumoMillingView* view = StartDemoForJogs(driver);
    ASSERT_NE(view, nullptr) << m_app->AbandonReason();
    CProgramRun* run = view->Run();
    CLumoMillingDoc* doc = view->GetDocument();
    CMainFrame* main = m_app->MainFrame();
    doc->m_pCutter = nullptr;
    doc->m_dPlaceAngle = 0;
    // No clamps beside the blank, where the stick and the finder go.
    doc->GetWorktable().m_fixture.kind = CWorktable::BLOCK;
    doc->GetWorktable().m_fixture.layout = -1;
    g_SpindleState = 0;
    const CMillingWorkpiece& wp = doc->GetWorkpiece();
    const CLathe& m = doc->GetMachine();
    auto& tool = doc->m_translator.m_ptCurrent;
    // The nose at `gap` from the blank's x = 0 face for a part of radius r reaching `below`.
    auto standBeside = [&](double gap, double r, double below) {
        tool[0] = doc->m_dPlaceX - m.m_size[0] / 2 - wp.m_xSize / 2 - r - gap;
        tool[1] = doc->m_dPlaceY - m.m_size[1] / 2;
        tool[2] = wp.m_height - 10 + below - m.m_size[2];
        doc->m_vTableShift[0] = -(m.m_size[0] / 2 + tool[0]);
        doc->m_vTableShift[2] = m.m_size[1] / 2 + tool[1];
    };
    QMenu* machining = main->MenuAt(3);
    ASSERT_NE(machining, nullptr);
    auto item = [&](int id) -> QAction* {
        emit machining->aboutToShow();
        for (QAction* a : machining->actions())
            if (a->data().toInt() == id) return a;
        return nullptr;
    };
    ASSERT_NE(item(30132), nullptr);
    ASSERT_NE(item(30126), nullptr);
    EXPECT_EQ(item(30126)->text(), kt::FromCp936(MenuText("SELPROBE")));
    auto status = [&] { return main->StatusBar()->Message(); };
    auto jogX = [&](long um) {
        kt::SendMessage(view, 1026, 0, um);
        EXPECT_TRUE(RunEventsUntil([&] { return !run->ManualBusy(); }, 30));
        RunEventsUntil([] { return false; }, 0.2);
    };

    // The dialog's stick (100 x 20) and gauge (1 mm), 3 mm too far off: loose.
    standBeside(1 + 3, 10, 100);
    const int dialogs = driver.others;
    item(30126)->trigger();
    EXPECT_EQ(driver.others, dialogs + 1);
    EXPECT_EQ(g_RefStickMounted.load(), 1);
    EXPECT_EQ(status(), GetMainLangText("TOOL", "FEELER1"));
    EXPECT_EQ(item(30126)->text(), kt::FromCp936(MenuText("UNMOUNTPROBE")));
    {
        // The workpiece button's pop-up offers the same.
        std::unique_ptr<QMenu> popup{main->FramePopup(2)};
        ASSERT_NE(popup, nullptr);
        const QList<QAction*> actions = popup->actions();
        ASSERT_EQ(actions.size(), 6);
        EXPECT_EQ(actions[3]->data().toInt(), 30126);
        EXPECT_EQ(actions[3]->text(), kt::FromCp936(MenuText("UNMOUNTPROBE")));
        EXPECT_EQ(actions[4]->text(), kt::FromCp936(MenuText("SELEDGEFINDER")));
        // The button opens it at the cursor, and the parameter button its own.
        for (const auto& [button, first] : {std::pair{30074, 30125}, std::pair{30093, 30134}}) {
            int shown = 0;
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    shown = open->actions().value(0) ? open->actions()[0]->data().toInt() : -1;
                    open->close();
                    closer.stop();
                }
            });
            closer.start(50);
            m_app->MachiningFrame()->ToolsBar()->ActionFor(button)->trigger();
            EXPECT_EQ(shown, first) << button;
        }
    }
    jogX(3000);
    EXPECT_EQ(status(), GetMainLangText("TOOL", "FEELER2"));
    Shot("setting_stick_fits");
    jogX(500);
    EXPECT_EQ(status(), GetMainLangText("TOOL", "FEELER3"));
    jogX(-2000);
    EXPECT_EQ(status(), GetMainLangText("TOOL", "FEELER1"));
    // The finder is refused while the stick is in; choosing the stick again takes it out.
    const size_t boxes = m_boxes.Shown().size();
    item(30131)->trigger();
    EXPECT_EQ(m_boxes.Shown().size(), boxes + 1);
    EXPECT_EQ(g_EdgeFinderMounted.load(), 0);
    item(30126)->trigger();
    EXPECT_EQ(g_RefStickMounted.load(), 0);
    EXPECT_EQ(status(), "");

    // The finder's tip (radius 3, 65 under the nose) with its axis 2.5 mm off the face.
    standBeside(2.5, 0, 65);
    item(30131)->trigger();
    EXPECT_EQ(g_EdgeFinderMounted.load(), 0);
    EXPECT_EQ(m_boxes.Shown().back().text, GetMainLangText("TOOL", "EDGEUSAGE"));
    // Turning, the tip is pushed off the axis by the face it overlaps.
    g_SpindleState = 1;
    item(30131)->trigger();
    EXPECT_EQ(g_EdgeFinderMounted.load(), 1);
    EXPECT_EQ(status(), GetMainLangText("TOOL", "EDGEDISCONCEN"));
    EXPECT_EQ(item(30131)->text(), kt::FromCp936(MenuText("UNMOUNTFINDER")));
    Shot("setting_edge_finder");
    item(30131)->trigger();
    EXPECT_EQ(g_EdgeFinderMounted.load(), 0);
    // Half a millimetre clear of the face the swinging tip still touches it: eccentric.
    standBeside(3.5, 0, 65);
    item(30131)->trigger();
    EXPECT_EQ(g_EdgeFinderMounted.load(), 1);
    EXPECT_EQ(status(), GetMainLangText("TOOL", "EDGECONCENX100"));
    item(30131)->trigger();
    EXPECT_EQ(g_EdgeFinderMounted.load(), 0);

    // The coolant coming on starts the drops at the cutter afresh; on again changes nothing.
    auto active = [&] {
        int n = 0;
        for (const CLumoParticleSys& p : view->Chips().Particles()) n += p.active ? 1 : 0;
        return n;
    };
    doc->SetCoolant(0);
    doc->RestartChips();
    ASSERT_EQ(active(), CLumoMachiningLiquid::kCount);
    doc->SetCoolant(1);
    RunEventsUntil([] { return false; }, 0.1);
    EXPECT_EQ(active(), 0);
    doc->RestartChips();
    doc->SetCoolant(1);
    RunEventsUntil([] { return false; }, 0.1);
    EXPECT_GT(active(), 0);
    doc->SetCoolant(0);
    g_SpindleState = 0;
    InstallCountingRunHub(false);
    SetCurrentMachineKind(MACHINE_NONE);
}

// The machining frame's title names the program of the controller shown, after every change, and
// so on activation, which takes it from the NC file: the lathe after the mill named the mill's
// O0005 while it worked on its own O0001, the HNC-21T with no program of its own the mill's.
// The tool library's magazine is the machining centre's; on a lathe its spindle change moved the
// lathe's tool along Z behind the lathe's own position. The Machining menu offers it on the mills only.
TEST_F(LumoAppTest, TheMachiningMenuOffersTheToolLibraryOnTheMillsOnly) {
    CopyShippedToolsAndSinumerikPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    ASSERT_NE(OpenMillWithProgram("O0005\nG91G00X0.\nM30\n%\n", 5), nullptr);
    CMainFrame* main = m_app->MainFrame();
    ASSERT_NE(main, nullptr);
    const struct {
        const char* controller;
        bool offered;
    } rows[] = {{"FANUC 0i Mate-TC", false}, {"FANUC 0i Mate-MC", true}, {"HNC-21T", false}, {"SINUMERIK 802S", true}};
    for (const auto& row : rows) {
        ASSERT_TRUE(ChooseController(row.controller));
        QMenu* machining = main->MenuAt(3);
        ASSERT_NE(machining, nullptr);
        emit machining->aboutToShow();
        // So are the clamping, the reference stick and the edge finder.
        for (int id : {30205, 30132, 30126, 30131}) {
            QAction* item = nullptr;
            for (QAction* a : machining->actions())
                if (a->data().toInt() == id) item = a;
            ASSERT_NE(item, nullptr) << row.controller << " " << id;
            EXPECT_EQ(item->isEnabled(), row.offered) << row.controller << " " << id;
        }
        // And the workpiece setting of the workpiece button's pop-up.
        std::unique_ptr<QMenu> popup{main->FramePopup(2)};
        ASSERT_NE(popup, nullptr);
        ASSERT_FALSE(popup->actions().isEmpty());
        EXPECT_EQ(popup->actions()[0]->data().toInt(), 30125);
        EXPECT_EQ(popup->actions()[0]->isEnabled(), row.offered) << row.controller;
    }
    SetCurrentMachineKind(MACHINE_NONE);
}

TEST_F(LumoAppTest, TheMachiningTitleNamesTheProgramOfTheControllerShown) {
    CopyShippedToolsAndSinumerikPrograms();
    ModalDriver driver;
    ASSERT_TRUE(StartStandAlone(driver, 1)) << m_app->AbandonReason();
    const fs::path bin = fs::path(m_root) / "bin";
    fs::create_directories(bin / "FANUC");
    std::ofstream(bin / "FANUC" / "O0001.cnc") << "O0001(SHAFT)\nG00X42.Z2.\n%";
    std::ofstream(bin / "prglib.lib") << "1\nFANUC\\O0001.cnc#(SHAFT)\n";
    ASSERT_NE(OpenMillWithProgram("O0005\nG91G00X0.\nM30\n%\n", 5), nullptr);
    CChildFrame* frame = m_app->MachiningFrame();
    ASSERT_NE(frame, nullptr);
    auto title = [&](const char* controller) {
        if (!ChooseController(controller)) return std::string("no ") + controller;
        const std::string shown = frame->windowTitle().toStdString();
        frame->OnMDIActivate();
        const std::string activated = frame->windowTitle().toStdString();
        return shown == activated ? shown : shown + " / " + activated;
    };
    ASSERT_EQ(title("FANUC 0i Mate-MC"), "O0005.cnc");
    const struct {
        const char* controller;
        const char* program;
    } others[] = {{"FANUC 0i Mate-TC", "O0001.cnc"},
                  {"SINUMERIK 802S", "DEMO1.MPF"},
                  {"SINUMERIK 802C", "DEMO1.MPF"},
                  {"HNC-21T", CChildFrame::kDefaultTitle},
                  // The 802D opened first takes its own demonstration in place of the 802S's.
                  {"SINUMERIK 802D", "POCKDEMO.MPF"}};
    for (const auto& other : others) {
        EXPECT_EQ(title(other.controller), other.program);
        EXPECT_EQ(title("FANUC 0i Mate-MC"), "O0005.cnc") << "after " << other.controller;
    }
    // The lathe's folder has no program directory of its own: after a SINUMERIK, whose directory
    // the reload left in the slots, the lathe took DEMO1.MPF for its program.
    for (const char* other : {"FANUC 0i Mate-TC", "HNC-21T", "FANUC 0i Mate-MC", "SINUMERIK 802S", "SINUMERIK 802D"}) {
        ASSERT_TRUE(ChooseController(other));
        EXPECT_EQ(title("FANUC 0i Mate-TC"), "O0001.cnc") << "after " << other;
        EXPECT_NE(g_WorkFilePath.find("O0001.cnc"), std::string::npos) << g_WorkFilePath << " after " << other;
    }
    SetCurrentMachineKind(MACHINE_NONE);
}
