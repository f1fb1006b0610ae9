#include "app/startup/gui/LumoApp.h"

#include "app/documents/KTAssemblyDoc.h"
#include "app/documents/LabDocument.h"
#include "app/documents/LumoMillingDoc.h"
#include "models3d/MacViewDoc.h"
#include "app/documents/gui/DocumentView.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/documents/gui/MacViewFrameHostWidgets.h"
#include "ui/SaveSelectDlg.h"
#include "app/documents/gui/MachiningServices.h"
#include "app/documents/gui/MacViewShellWidgets.h"
#include "app/documents/gui/MultiDocTemplate.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/ToolBarTable.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "app/startup/AppLog.h"
#include "app/startup/AppQueries.h"
#include "app/startup/AuxLibraries.h"
#include "app/startup/ClassroomStart.h"
#include "app/startup/ExamResume.h"
#include "app/startup/LanguageList.h"
#include "app/startup/LanguageTexts.h"
#include "app/startup/LaunchFile.h"
#include "app/startup/QmFileTypeAccess.h"
#include "app/startup/ShellGlobals.h"
#include "app/startup/SingleInstance.h"
#include "app/startup/StartupChoices.h"
#include "app/startup/gui/ShellWelcomeWorkspace.h"
#include "app/startup/gui/ShellWorkspace.h"
#include "app/startup/gui/SignInDlg.h"
#include "app/startup/gui/WelcomePageSlot.h"
#include "app/welcome/WelcomeWorkspace.h"
#include "common/AppGlobals.h"
#include "common/HTTPCommunicating.h"
#include "exam/ui/EkcncPaperDlg.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/ExeDisplayDlg.h"
#include "assembly/gui/KTAssemblyFrame.h"
#include "assembly/gui/LibThTabBnDlg.h"
#include "assembly/gui/KTAssemblyView.h"
#include "models3d/gui/MacViewChildFrame3D.h"
#include "models3d/gui/MacViewView.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/DialogExports.h"
#include "sharedlib/core/Registry.h"
#include "state/DataFolder.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/TrueColorToolBar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include <unistd.h>

namespace {

CLumoApp* g_app = nullptr;

// The message-box sink of the program, handed to the shared library too.
kt::MessageBoxSink* CurrentSink() {
    kt::MessageBoxSink* sink = kt::SetMessageBoxSink(nullptr);
    kt::SetMessageBoxSink(sink);
    return sink;
}

std::string JoinedCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& a : arguments) {
        if (!line.empty()) line += ' ';
        line += a;
    }
    return line;
}

// A program chosen in a controller's directory names its file through the work file path: that
// file, not the project's, is the one to load and compile.
int CheckNcFileFoundHook() {
    if (!g_app) return 0;
    MachiningFileState* files = GetMachiningFileState();
    if (files && !g_WorkFilePath.empty()) files->ncPath = g_WorkFilePath;
    return g_app->CheckNcFileFound(0);
}

}  // namespace

CLumoApp* GetLumoApp() { return g_app; }

CLumoApp::CLumoApp() {
    if (!g_app) g_app = this;
    // The program's full path under the product key, as the installers of the suite look for it.
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    if (!program.empty() && program.size() < 255) {
        lumo::CRegistry key;
        key.SetRootKey(lumo::HKEY_LOCAL_MACHINE);
        if (key.SetKey("Software\\KorvelSoft\\KTCNC\\KTMAC", 1)) key.WriteString("PathName", program);
    }
    const std::string folder = GetAppDirectory();
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
        // Relative paths are joined on the program folder everywhere; the current folder is a convenience.
    }
    SetCheckNcFileHook(&CheckNcFileFoundHook);
}

CLumoApp::~CLumoApp() {
    SetCheckNcFileHook(nullptr);
    // The members' saving must not ask a chooser of an application that is gone.
    if (m_chooser) CMachiningServices::SetSaveChooser({});
    if (m_librarySinkSet) lumo::SetMessageBoxSink(m_previousLibrarySink);
    if (GetExitPreparation() == this) SetExitPreparation(nullptr);
    if (m_workspace) SetFrameWorkspace(nullptr);
    if (m_welcomeWorkspace && &GetWelcomeWorkspace() == m_welcomeWorkspace.get()) SetWelcomeWorkspace(&m_welcomeWorkspace->Others());
    // A welcome page still covering the screen is a window of its own, not one of the frame's
    // (until the frames go, the view is there).
    if (m_welcomeView && m_welcomeView->isWindow()) delete m_welcomeView;
    // The frames go with the main window, before the documents of the templates.
    m_mainFrame.reset();
    m_templates.clear();
    if (g_app == this) {
        g_app = nullptr;
        CLibThTabBnDlg::SetAboutAction(nullptr);
    }
}

bool CLumoApp::GiveUp(const char* reason) {
    m_abandonReason = reason;
    AbandonStart();
    WriteLogLine(std::string("start given up: ") + reason);
    if (m_mainFrame) m_mainFrame->hide();
    return false;
}

bool CLumoApp::RunSignIn(const std::vector<std::string>& arguments, int& modeChoice, bool& shown) {
    shown = false;
    CHTTPCommunicating* launch = GetLaunchParams();
    CSignInDlg dialog(g_pStateParams);
    LaunchValues values;
    if (launch) launch->GetLaunchValues(values);
    dialog.SetLaunchParameters(values);
    const bool webExam = g_pStateParams && g_pStateParams->m_webExam;
    if (g_PlatformFlag || webExam) {
        dialog.SaveSignIn();
        modeChoice = dialog.GetModeChoice();
        return true;
    }
    (void)arguments;
    shown = true;
    if (dialog.exec() != QDialog::Accepted) return false;
    modeChoice = dialog.GetModeChoice();
    return true;
}

bool CLumoApp::InitInstance(const std::vector<std::string>& arguments) {
    m_stepsDone = 0;
    CStateParams* state = g_pStateParams;
    CHTTPCommunicating* launch = GetLaunchParams();
    if (!state || !launch) return GiveUp("globals");
    const std::string data = GetDataDirectory();
    const std::string commandLine = JoinedCommandLine(arguments);

    // Launch parameters: the data folder, the platform's library, the command line.
    launch->SetBaseFolder(data);
    if (!launch->IsLibraryLoaded()) launch->BindExamLibrary(CHTTPCommunicating::ExamLibraryPathSetting());
    g_PlatformFlag = 0;
    launch->ParseLaunchParams(commandLine);
    // A launch that passes the password in a pipe or a file of its own: taken once, here.
    launch->TakeLaunchPassword();
    if (!commandLine.empty() && launch->IsPlatformExam()) g_PlatformFlag = 1;
    m_stepsDone = 3;

    CQmFileTypeAccess::RegisterProgramDocuments(QCoreApplication::applicationFilePath().toStdString());
    const LaunchFileResult launchFile = ReadLaunchFile(arguments, *state);
    if (!launchFile.problem.empty()) kt::MessageBox(launchFile.problem, {}, kt::MB_OK | kt::MB_ICONWARNING);
    m_stepsDone = 5;

    int modeChoice = 0;
    bool signInShown = false;
    if (!RunSignIn(arguments, modeChoice, signInShown)) return GiveUp("sign-in");
    m_stepsDone = 7;

    state->m_runMode = DecideRunMode(state->m_webExam, g_PlatformFlag, modeChoice, g_LanguageIndex);
    {
        CLanguageList languages;
        if (languages.Read()) state->m_docFolder = languages.GetDocFolder(g_LanguageIndex);
    }
    // What the user typed is the login; the remembered one (where a password is kept only on
    // request) serves the starts that show no sign-in.
    if (!signInShown) TakeRememberedLogin(kt::JoinPath(data, "tmp", "user.ini"), *state);
    if (g_PlatformFlag) PrepareOutsidePlatformExam(data, commandLine, *launch);
    m_stepsDone = 11;

    m_instance = std::make_unique<CSingleInstance>();
    if (m_instance->AlreadyRunning() && state->m_singleInstance != 0) return GiveUp("second copy");
    m_stepsDone = 12;

    // Sockets need no start-up of their own here: the classroom client makes its connection.
    LoadLanguageFiles();
    LoadToolkitTranslations();
    HandLibraryTheSettings();
    m_stepsDone = 16;

    CreateTemplates();
    if (!CreateMainFrame()) return GiveUp("main frame");
    m_stepsDone = 18;

    OnFileNew();
    if (!m_machiningDoc) {
        kt::MessageBox(GetMainLangText("STARTUP", "NOMACHINING"), {}, kt::MB_OK | kt::MB_ICONERROR);
        return GiveUp("machining document");
    }
    m_machiningDoc->StopCoolantStreams();
    m_machiningDoc->BuildDisplayLists();
    m_stepsDone = 20;

    if (state->m_webExam) ShowWebExamLayout();
    // Maximised; also where no window manager is there to maximise it.
    if (QScreen* screen = m_mainFrame->screen()) m_mainFrame->setGeometry(screen->availableGeometry());
    m_mainFrame->showMaximized();
    m_mainFrame->update();
    m_mainFrame->activateWindow();
    // The welcome page covering the screen stays the first screen, also where no window manager
    // keeps it above the main window shown after it.
    if (m_welcomeView && m_welcomeView->isWindow() && m_welcomeView->isVisible()) {
        m_welcomeView->raise();
        m_welcomeView->activateWindow();
    }
    TranslateMainMenu(g_LanguageIndex, 2);
    m_stepsDone = 23;

    if (state->m_runMode == 1) {
        m_mainFrame->HoldClassroomRule(true);
        const int loggedIn = LogInToClassroom(state->m_signInValue);
        m_mainFrame->HoldClassroomRule(false);
        if (!loggedIn) return GiveUp("classroom login");
    }
    m_stepsDone = 25;

    if (!g_PlatformFlag) ShowTipOfDayAtStart();
    OpenAppLog();
    // The web exam's experiment page beside the lab (the lab opens the launch file itself).
    if (state->m_webExam)
        if (CEDeviceFrame* lab = CEDeviceFrame::GetActive()) lab->ShowWebExamPage();
    OfferExamResume(state->m_runMode, g_LanguageIndex);
    m_stepsDone = 32;
    return true;
}

void CLumoApp::HandLibraryTheSettings() {
    kt::MessageBoxSink* previous = lumo::SetMessageBoxSink(CurrentSink());
    if (!m_librarySinkSet) {
        m_previousLibrarySink = previous;
        m_librarySinkSet = true;
    }
    SetLanIniPath(GetDataDirectory().c_str());
    SetLUMODllLanguage(g_LanguageIndex);
    SetMerixLanguage(g_LanguageIndex);
    SetLUMODllUnit(g_pStateParams ? g_pStateParams->m_unitSystem : 0);
}

void CLumoApp::CreateTemplates() {
    auto add = [this](int resource, CMultiDocTemplate::DocumentFactory doc, CMultiDocTemplate::FrameFactory frame,
                      CMultiDocTemplate::ViewFactory view) {
        m_templates.push_back(std::make_unique<CMultiDocTemplate>(resource, std::move(doc), std::move(frame), std::move(view)));
        return m_templates.back().get();
    };
    auto plainFrame = [] { return new QMdiSubWindow; };
    m_machiningTemplate = add(
        128,
        [] {
            CMachiningServices::InstallOnce();
            return std::make_unique<CLumoMillingDoc>();
        },
        [] { return new CChildFrame; },
        [](CDocument* document) -> QWidget* { return new CLumoMillingView(static_cast<CLumoMillingDoc*>(document)); });
    m_modelViewTemplate = add(
        393, [] { CMacViewShellWidgets::InstallOnce(); return std::make_unique<CMacViewDoc>(); },
        [] {
            CMacViewFrameHostWidgets::InstallOnce();
            return new CMacViewChildFrame3D;
        },
        [](CDocument* document) -> QWidget* { return new CMacViewView(static_cast<CMacViewDoc*>(document)); });
    m_labTemplate = add(
        394, [] { return std::make_unique<CLabDocument>(); }, [] { return new CEDeviceFrame; },
        [](CDocument* document) -> QWidget* { return new CEDeviceView(&static_cast<CLabDocument*>(document)->Catalogues()); });
    m_welcomeTemplate = add(
        128, [] { return std::make_unique<CDocument>(); }, plainFrame, [](CDocument*) -> QWidget* {
            IWelcomePage* page = GetWelcomePage();
            return page ? page->CreateView(nullptr) : new QWidget;
        });
    // The lab's help menu offers the application's about box.
    CLibThTabBnDlg::SetAboutAction([] {
        if (g_app) g_app->OnCommand(57664);
    });
    m_assemblyTemplate = add(
        395, [] { return std::make_unique<CKTAssemblyDoc>(); }, [] { return new CKTAssemblyFrame; },
        [](CDocument* document) -> QWidget* { return new CKTAssemblyView(static_cast<CKTAssemblyDoc*>(document)); });
}

QMdiSubWindow* CLumoApp::AssemblyFrame() {
    if (m_assemblyFrame || !m_assemblyTemplate || !m_mainFrame) return m_assemblyFrame;
    CDocument* document = m_assemblyTemplate->OpenDocumentFile({}, false, m_mainFrame.get());
    if (!document) return nullptr;
    document->SetTitle("Assembly Lab");
    // The main window's assembly bars show the lab's command states.
    CKTAssemblyFrame::SetCommandStateSink([main = QPointer<CMainFrame>(m_mainFrame.get())](int id, bool enabled, bool checkable, bool checked) {
        if (!main) return;
        for (int index : AssemblyBars()) {
            CTrueColorToolBar* bar = main->ToolBar(index);
            QAction* action = bar ? bar->ActionFor(id) : nullptr;
            if (!action) continue;
            action->setEnabled(enabled);
            action->setCheckable(checkable);
            if (checkable) action->setChecked(checked);
        }
    });
    m_assemblyFrame = m_assemblyTemplate->Frame(document);
    if (auto* frame = qobject_cast<CKTAssemblyFrame*>(m_assemblyFrame)) {
        QObject::connect(frame, &CKTAssemblyFrame::ExitRequested, frame, [] { GetFrameWorkspace().ExitToWelcome(); });
        frame->UpdateCommands();
    }
    return m_assemblyFrame;
}

bool CLumoApp::CreateMainFrame() {
    m_mainFrame = std::make_unique<CMainFrame>();
    if (m_mainFrame->OnCreate(false) != 0) return false;
    m_workspace = std::make_unique<CShellWorkspace>(*this);
    SetFrameWorkspace(m_workspace.get());
    m_welcomeWorkspace = std::make_unique<CShellWelcomeWorkspace>(*this, GetWelcomeWorkspace());
    SetWelcomeWorkspace(m_welcomeWorkspace.get());
    SetExitPreparation(this);
    return true;
}

bool CLumoApp::OnCommand(int id) {
    switch (id) {
    case 57664: OnAppAbout(); return true;
    case 57600:
        if (OfferFilesBeforeNew()) OnFileNew();
        return true;
    case 57601:
    // The lab's Open (menu and tool bar) opens lab and fault templates through File Open for now.
    case 9005:
    case 4442: OnFileOpen(); return true;
    case 57603: OnFileSave(); return true;
    case 30099: OnNewNcFile(); return true;
    case 30150:
    case 30107: OnWindowSwitch(); return true;
    case 57665: OnAppExit(); return true;
    case 30114: OnProjectSave(false); return true;
    case 30102:
        // The machining view's save as: each chosen member under a new path.
        if (m_machiningView) OnMembersSaveAs();
        else OnProjectSave(true);
        return true;
    case 30167: OnHelpDocument(); return true;
    case 30133:  // the classroom's exercise window
        if (g_pStateParams && g_pStateParams->m_runMode == 1) {
            if (CExeDisplayDlg* window = CExeDisplayDlg::Get(m_mainFrame.get())) {
                window->show();
                window->raise();
            }
        } else {
            kt::MessageBox(GetMainLangText("APPMSG", "NETWORKVERSION"), {}, kt::MB_OK | kt::MB_ICONINFORMATION);
        }
        return true;
    case 30136:  // the classroom's exam paper
        if (g_pStateParams && g_pStateParams->m_runMode == 1) {
            if (CEkcncPaperDlg* dialog = CEkcncPaperDlg::Get()) {
                dialog->setEnabled(true);
                dialog->show();
                dialog->raise();
            }
        } else {
            kt::MessageBox(GetMainLangText("APPMSG", "NETWORKVERSION"), {}, kt::MB_OK | kt::MB_ICONINFORMATION);
        }
        return true;
    case 30161: OnUploadWorkpiece(); return true;
    // The lab's file commands (bar 11 and the lab menu) until the lab view is there.
    case 4441:
    case 4443:
    case 4444:
    case 30175:
    case 9000:
    case 9001:
    case 30191:
        if (GetWelcomeWorkspace().HasLab()) return false;
        SetStatusText(GetMainLangText("APPMSG", "LABNOTYET"), 1);
        kt::MessageBox(GetMainLangText("APPMSG", "LABNOTYET"), {}, kt::MB_OK | kt::MB_ICONINFORMATION);
        return true;
    // The machining document's own commands. The parameter and workpiece buttons open their
    // pop-ups of menu 343 at the cursor.
    case 30093:
    case 30074:
        if (m_mainFrame && m_machiningView)
            if (std::unique_ptr<QMenu> menu{m_mainFrame->FramePopup(id == 30093 ? 4 : 2)}) menu->exec(QCursor::pos());
        return true;
    case 30125:
        if (m_machiningView) m_machiningView->OnWorkpieceSetting();
        return true;
    case 30124:
        if (m_machiningView) m_machiningView->OnPlaceWorkpiece();
        return true;
    case 30127:
        if (m_machiningView) m_machiningView->OnCoolantAdjust();
        return true;
    case 30134:
        if (m_machiningView) m_machiningView->OnMachineParameters();
        return true;
    case 30205:
        if (m_machiningView) m_machiningView->OnToolLibrary();
        return true;
    case 30132:
        if (m_machiningView) m_machiningView->OnWorkpieceClamping();
        return true;
    case 30126:
        if (m_machiningView) m_machiningView->OnRefStickSelect();
        return true;
    case 30131:
        if (m_machiningView) m_machiningView->OnEdgeFinderSelect();
        return true;
    case 30112:  // save the project: choose what to save when anything changed
        if (const MachiningFileState* f = GetMachiningFileState();
            f && AnyMachiningFileToSave(*f)) {
            CSaveSelectDlg dialog(1, m_mainFrame.get());
            dialog.exec();
        }
        return true;
    case 50: {  // the machining document's tip of the day: always shown
        int force = 1;
        SetAboutelLanguage(g_LanguageIndex);
        OnTipOfDay(&force);
        return true;
    }
    default:
        // The menu's view commands reach the machining view while it shows.
        if (m_machiningView && m_machiningView->isVisible() &&
            ((id >= 30121 && id <= 30123) || id == 30108 || id == 30113 || id == 30135 || id == 30160 || id == 30100 ||
             id == 30147 || id == 30148 || id == 30152 || id == 30149 || id == 30101 || id == 30029 ||
             (id >= 30034 && id <= 30039)))
            return m_machiningView->OnViewCommand(id) != 0;
        // The model view's tool bars and commands act on its frame while it shows.
        if (auto* model = qobject_cast<CMacViewChildFrame3D*>(m_modelViewFrame); model && model->isVisible())
            return model->OnCommand(id);
        // So do the assembly lab's bars on the lab.
        if (auto* lab = qobject_cast<CKTAssemblyFrame*>(m_assemblyFrame); lab && lab->isVisible()) return lab->OnCommand(id);
        return false;
    }
}

void CLumoApp::OnAppAbout() {
    CStateParams* state = g_pStateParams;
    ShowAboutBox(BuildAboutBody(state ? state->m_runMode : 2, state ? state->m_signInValue : std::string()));
}

void ShowAboutBox(const std::string& body) {
    CStateParams* state = g_pStateParams;
    SetLanIniPath(GetDataDirectory().c_str());
    SetLUMODllLanguage(g_LanguageIndex);
    SetMerixLanguage(g_LanguageIndex);
    OnCncAbout(state ? state->Title() : GetClientProductName(), body, state ? state->m_support : std::string(),
               state ? state->m_company : std::string(), state ? state->m_http : std::string());
}

void ShowAboutBoxShort() { ShowAboutBox(BuildShortAboutBody()); }

void CLumoApp::OnAppExit() {
    if (m_mainFrame) m_mainFrame->RequestEndProgram();
}
