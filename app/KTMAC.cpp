// KTMAC: the main program. The global objects come right after the QApplication, then the
// application object and its start-up; a start that was given up ends a second later, with the
// event loop running meanwhile. The welcome page, the desktop's input-macro recorder and the
// classroom client are put in their slots, and the lab's device families registered with the
// device factory, before the start-up needs them.
#include "app/ProgramWindows.h"
#include "app/classroom/ClassroomSession.h"
#include "app/classroom/KTDocument.h"
#include "ui/PanelToolTips.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "app/recorder/gui/MacroRecorderSetup.h"
#include "app/startup/AppQueries.h"
#include "app/startup/AppFolders.h"
#include "app/startup/ClassroomStart.h"
#include "app/startup/ControllerWindows.h"
#include "app/startup/LanguageTexts.h"
#include "app/startup/ShellGlobals.h"
#include "app/startup/gui/LabShellOfApp.h"
#include "app/startup/gui/LabWorkspace.h"
#include "app/startup/gui/LumoApp.h"
#include "app/startup/gui/ShellStart.h"
#include "app/welcome/gui/WelcomePageAdapter.h"
#include "app/welcome/gui/WelcomeView.h"
#include "common/HTTPCommunicating.h"
#include "controllers/fanuc0i/Fanuc0iPmcSubPages.h"
#include "controllers/fanuc0i/ladder/PLCEleList.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/sinumerik802d/C802DControllerWindows.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "exam/paper/EkcncPaper.h"
#include "exam/paper/ResumeFile.h"
#include "platform/gui/TestDriver.h"
#include "state/StateParams.h"
#include "exam/ui/EkcncPaperDlg.h"
#include "app/classroom/gui/OutputWindowLink.h"
#include "app/classroom/gui/PaperDialogLink.h"
#include "app/startup/ExamResume.h"
#include "sharedlib/core/LumoSetup.h"
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/LabSound.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/view/gui/ExeDisplayDlg.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/view/gui/EDeviceView.h"
#include "graphics/LUMOGL.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Paths.h"
#include "platform/gui/WidgetMessageBox.h"
#include "sharedlib/media/DirectSound.h"
#include "state/ClassroomLink.h"
#include "state/DataFolder.h"
#include "state/ProgramLink.h"

#include <QApplication>
#include <QIcon>
#include <QMdiSubWindow>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>


int main(int argc, char** argv) {
    // An outside platform's password left the argument memory before the libraries started.
    const CLaunchArguments* early = EarlyLaunchArguments();
    const CLaunchArguments launchArguments = early ? *early : CLaunchArguments(argc, argv);
    QApplication application(argc, argv);
    kt::InstallWidgetMessageBoxSink();
    // The test build's programs can be driven by a test; a release has no driver.
    kt::StartTestDriver();
    CShellGlobals::SetFactory(ShellGlobal::GLDrawing, MakeGlobalLumoGL);
    // The shell's program buffer is the one the translator and the panels' editors read.
    CShellGlobals::SetFactory(ShellGlobal::ProgramBuffer, [] {
        SetProgramBuffer(&g_ProgramBuffer);
        return std::shared_ptr<void>(&g_ProgramBuffer, [](void*) {});
    });
    // The HNC-21T state comes after the common state and goes before it.
    CShellGlobals::SetFactory(ShellGlobal::Hnc21tState, [] { return std::make_shared<CStateParams_HNC21T>(); });
    // The HNC-21T run and edit buffers live for the whole process; their slots only name them.
    CShellGlobals::SetFactory(ShellGlobal::Hnc21RunBuffer, [] { return std::shared_ptr<void>(&g_HncRunBuffer, [](void*) {}); });
    CShellGlobals::SetFactory(ShellGlobal::Hnc21EditBuffer, [] { return std::shared_ptr<void>(&g_HncEditBuffer, [](void*) {}); });
    CShellGlobals::SetFactory(ShellGlobal::Sinumerik802DProgramBuffer, [] {
        auto* buffer = new CLumoCFLBuffer_802DM;
        Set802DProgramBuffer(buffer);
        return std::shared_ptr<void>(buffer, [](void* p) {
            Set802DProgramBuffer(nullptr);
            delete static_cast<CLumoCFLBuffer_802DM*>(p);
        });
    });
    InstallMacroRecorderFactory();
    CShellGlobals::SetFactory(ShellGlobal::ExamPaper, MakeGlobalPaper);
    // The PMC ladder pages' two element lists, each with the program folder's element templates.
    CShellGlobals::SetFactory(ShellGlobal::PlcList1, [] { return std::make_shared<CPLCEleList>(); });
    CShellGlobals::SetFactory(ShellGlobal::PlcList2, [] { return std::make_shared<CPLCEleList>(); });
    RegisterGeneralLabDevices();
    RegisterContactLabDevices();
    InstallControllerWindows();
    // The exit preparation closes the 802D set while it exists.
    C802DControllerWindows::SetLifeListener([](bool open) {
        SetControllerWindowCloser(ClosableControllerWindow::Sinumerik802D,
                                  open ? std::function<void()>([] { C802DControllerWindows::Close(); }) : nullptr);
    });
    RegisterLoadLabDevices();
    RegisterSystemLabDevices();
    RegisterAxisLabDevices();
    RegisterConverterLabDevices();
    InstallDevicePanels();
    CLabSound::SetMaker(LabSoundMakerOf<CDirectSound>());
    std::unique_ptr<CShellGlobals> globals = StartShell();
    fanuc0i::SetPmcProjectLists(GetLadderSheet(), GetLadderSharedList());
    // The program's own icon on its windows, in place of the toolkit's.
    application.setWindowIcon(
        QIcon(QString::fromStdString(kt::ResolvePath(kt::JoinPath(GetDataDirectory(), "pic/kvlo.ico")))));
    InstallWelcomePage();
    InstallLabWorkspace();
    int result = 0;
    {
        CClassroomSession classroom;
        classroom.loggedIn = [](const std::string& server) { SetScreenSharingTeacher(server); };
        classroom.statusSink = [](const std::string& text, int mode) { SetStatusText(text, mode); };
        classroom.closeRequest = [] {
            QTimer::singleShot(0, [] {
                if (CMainFrame* frame = GetMainFrame()) frame->ForceEndProgram();
            });
        };
        classroom.mainWindowState = [](bool minimize) {
            if (CMainFrame* frame = GetMainFrame()) minimize ? frame->showMinimized() : frame->showMaximized();
        };
        classroom.exerciseArrived = [](const std::string& path, int fill) {
            if (CExeDisplayDlg* window = CExeDisplayDlg::Get(GetMainFrame())) window->SetPendingFile(path, fill);
        };
        classroom.exerciseText = [] {
            if (CExeDisplayDlg* window = CExeDisplayDlg::Get(GetMainFrame())) window->ShowElementText();
        };
        // The exam paper's dialog, made hidden with the client document, re-captioned on a language switch.
        classroom.paperDialog = [] {
            if (CEkcncPaperDlg* dialog = CEkcncPaperDlg::Get()) {
                // Each login its own resume file.
                const std::string login = g_pStateParams ? g_pStateParams->m_userName : std::string();
                AdoptSharedResumeFile(GetTmpDirectory(), login);
                dialog->SetResumePath(ResumeFilePath(GetTmpDirectory(), login));
                char answered[LUMO_MAX_PATH] = {};
                GetAnsweredPaperDirPath(answered);
                dialog->SetAnsweredPaperFolders(GetTmpDirectory(), answered);
            }
        };
        ConnectPaperDialog(classroom);
        kt::AddTestDriverCommand("papername", [](const std::vector<std::string>& arguments) {
            CEkcncPaperDlg::SetNextPaperName(arguments.size() > 1 ? arguments[1] : std::string());
            return std::string();
        });
        // An exam paper or an exercise from the teacher stays in front of the welcome page,
        // whichever comes first. The covering page is a window of its own.
        const auto leaveWelcomePage = [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* page = qobject_cast<CWelcomeView*>(window); page && page->IsCoveringScreen()) page->GoToMainWindow();
        };
        CEkcncPaperDlg::SetBeforeShowing(leaveWelcomePage);
        CExeDisplayDlg::SetBeforeShowing(leaveWelcomePage);
        CWelcomeView::SetAfterCovering([] {
            CEkcncPaperDlg* dialog = CEkcncPaperDlg::Existing();
            if (dialog && dialog->isVisible()) QTimer::singleShot(0, dialog, [dialog] { dialog->ShowInFront(); });
        });
        ConnectOutputWindow();
        AddLanguageListener([] {
            if (CEkcncPaperDlg* dialog = CEkcncPaperDlg::Existing()) dialog->LoadCaptions();
        });
        CExeDisplayDlg::SetAnswerSender([&classroom](int type, const std::string& text) {
            if (!classroom.Document()) return false;
            classroom.SendText(text, type);
            return true;
        });
        SetClassroomStart(&classroom);
        classroom.SetLabShell(LabClassroomShell());
        SetMacroRecorderShell(&classroom);
        // In a classroom the panels' tips show only while the teacher allows them.
        CPanelToolTips::SetPermission([&classroom] {
            const KTDocument* doc = classroom.Document();
            return !doc || doc->GetControlTipsAllowed() != 0;
        });
        CLumoApp app;
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i) arguments.push_back(launchArguments.Original(argv[i]));
        if (app.InitInstance(arguments)) {
            result = application.exec();
        } else {
            QTimer::singleShot(1000, &application, [] { QCoreApplication::exit(1); });
            application.exec();
            result = 1;
        }
        CPanelToolTips::SetPermission(nullptr);
        SetMacroRecorderShell(nullptr);
        SetClassroomStart(nullptr);
        CExeDisplayDlg::SetAnswerSender(nullptr);
        CExeDisplayDlg::SetBeforeShowing(nullptr);
        SetExamResume(nullptr);
        delete CEkcncPaperDlg::Existing();
    }
    SetProgramBuffer(nullptr);
    fanuc0i::SetPmcProjectLists(nullptr, nullptr);
    globals.reset();
    return result;
}
