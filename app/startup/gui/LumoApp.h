#pragma once
// The application object of KTMAC: its start-up (InitInstance), the file commands of the
// machining simulation with their file state, the exit preparation and the small commands of
// its own. One instance exists while the program runs (GetLumoApp).
//
// The work is split by concern: LumoApp.cpp (construction and start-up), LumoAppFiles.cpp (File
// New, Open, Save and the checks that load each kind of file), LumoAppExit.cpp (exit preparation,
// window switch, tip of the day).
#include "app/frame/ExitPreparation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CChildFrame;
class CDocument;
class CLabDocument;
class CLumoMillingDoc;
class CLumoMillingView;
class CMainFrame;
class CMultiDocTemplate;
class CShellWelcomeWorkspace;
class CShellWorkspace;
class CSingleInstance;
class QMdiSubWindow;
class QWidget;
namespace kt {
class MessageBoxSink;
}

class CLumoApp : public IExitPreparation {
public:
    CLumoApp();
    ~CLumoApp() override;
    CLumoApp(const CLumoApp&) = delete;
    CLumoApp& operator=(const CLumoApp&) = delete;

    // The start-up. arguments: the program's arguments without the program itself. True lets the
    // event loop run; false means the start was given up (the start-abandoned flag is set and the
    // caller ends the program after a second, without blocking the event loop).
    bool InitInstance(const std::vector<std::string>& arguments);
    // Why the start-up gave up (for the log and the tests): the step's short name.
    const std::string& AbandonReason() const { return m_abandonReason; }
    int StepsDone() const { return m_stepsDone; }

    // Commands of the application (the main frame hands them over).
    bool OnCommand(int id);
    void OnAppAbout();
    void OnAppExit();

    // File commands.
    void OnFileNew();
    void OnNewNcFile();
    void OnFileOpen();
    // Opens one chosen file as File Open does after its dialog; false when its kind failed to load.
    bool OpenChosenFile(const std::string& path);
    void OnFileSave();
    // The machining document's project save (30114) and save as (30102): the NC, workpiece and
    // tool paths as the project's three lines; a project without a name (or save as) asks for one.
    void OnProjectSave(bool askName);
    // Help > Help: the teacher is told in the classroom, then the library opens the help document.
    void OnHelpDocument();
    // The workpiece to the teacher (30161): the candidate's texts are asked first.
    void OnUploadWorkpiece();
    // Writes the empty assembly file of File Save; false when it cannot be created.
    static bool WriteEmptyAssemblyFile(const std::string& path);
    int OpenProjectFile();
    int CheckNcFileFound(int selectAsMain);
    int CheckWpFileFound();
    int CheckToolFileFound();
    int CheckFixtureFileFound();
    // "<program folder>/temp.tmp".
    static std::string WorkFilePath();

    // Exit preparation and the small commands.
    int ConfirmExit() override;
    void PrepareForcedExit() override;
    void OnWindowSwitch();
    void ArrangeSiemensCrt();
    short WindowSwitchMode() const { return m_windowSwitchMode; }
    void ShowTipOfDayAtStart();

    // The templates and the standing documents, views and frames.
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    CMultiDocTemplate* LabTemplate() const { return m_labTemplate; }
    CMultiDocTemplate* MachiningTemplate() const { return m_machiningTemplate; }
    CMultiDocTemplate* ModelViewTemplate() const { return m_modelViewTemplate; }
    CMultiDocTemplate* WelcomeTemplate() const { return m_welcomeTemplate; }
    CMultiDocTemplate* AssemblyTemplate() const { return m_assemblyTemplate; }
    CLumoMillingDoc* MachiningDocument() const { return m_machiningDoc; }
    CLumoMillingView* MachiningView() const { return m_machiningView; }
    CChildFrame* MachiningFrame() const { return m_machiningFrame; }
    QMdiSubWindow* LabFrame() const { return m_labFrame; }
    QMdiSubWindow* ModelViewFrame() const { return m_modelViewFrame; }
    QMdiSubWindow* WelcomeFrame() const { return m_welcomeFrame; }
    // The assembly lab's frame, made with its document the first time it is asked for (null when
    // it cannot be made); AssemblyFrameIfMade never makes it.
    QMdiSubWindow* AssemblyFrame();
    QMdiSubWindow* AssemblyFrameIfMade() const { return m_assemblyFrame; }
    QWidget* LabView() const { return m_labView; }

    // Tests: the file chosen by the open and save dialogs instead of asking (empty: cancelled).
    void SetFileChooser(std::function<std::string(bool save)> chooser);

private:
    bool GiveUp(const char* reason);
    bool RunSignIn(const std::vector<std::string>& arguments, int& modeChoice, bool& shown);
    void CreateTemplates();
    bool CreateMainFrame();
    void HandLibraryTheSettings();
    void StartSpindleAnimation();
    void ReportFileProblem(const char* key);
    void ReportFileText(const std::string& text);
    // The check-and-load of the workpiece, tool and fixture files: missing file, load, flags.
    int CheckKindFileFound(const std::string& path, const char* missingKey, int& loaded, int& toSave,
                           const std::function<bool()>& load);
    std::string ChooseFile(bool save, const std::string& filter, const std::string& defaultExtension);
    void OnMembersSaveAs();
    // Before the command New, which forgets the files' changes: what is to be saved is offered.
    // False when the user cancelled or a file chosen was not saved.
    bool OfferFilesBeforeNew();
    void SetMainTitle();
    // The steps of the exit preparation after nothing runs any more.
    void FinishExitPreparation();

    short m_windowSwitchMode = 0;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    CMultiDocTemplate* m_labTemplate = nullptr;
    CMultiDocTemplate* m_machiningTemplate = nullptr;
    CMultiDocTemplate* m_modelViewTemplate = nullptr;
    CMultiDocTemplate* m_welcomeTemplate = nullptr;
    CMultiDocTemplate* m_assemblyTemplate = nullptr;
    std::unique_ptr<CSingleInstance> m_instance;
    std::unique_ptr<CShellWorkspace> m_workspace;
    std::unique_ptr<CShellWelcomeWorkspace> m_welcomeWorkspace;
    std::unique_ptr<CMainFrame> m_mainFrame;

    CLumoMillingDoc* m_machiningDoc = nullptr;
    CLumoMillingView* m_machiningView = nullptr;
    CChildFrame* m_machiningFrame = nullptr;
    QMdiSubWindow* m_labFrame = nullptr;
    QMdiSubWindow* m_modelViewFrame = nullptr;
    QMdiSubWindow* m_welcomeFrame = nullptr;
    QMdiSubWindow* m_assemblyFrame = nullptr;
    QWidget* m_labView = nullptr;
    QWidget* m_welcomeView = nullptr;

    std::function<std::string(bool save)> m_chooser;
    // The library's message-box sink before the program handed it its own.
    kt::MessageBoxSink* m_previousLibrarySink = nullptr;
    bool m_librarySinkSet = false;
    std::string m_abandonReason;
    int m_stepsDone = 0;
};

// The About box with a body the caller composed (the library's dialog, in the current language).
void ShowAboutBox(const std::string& body);
// The assembly lab's About: version and build time only.
void ShowAboutBoxShort();

// The application object while it exists, else null.
CLumoApp* GetLumoApp();
