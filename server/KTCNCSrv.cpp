// KTCNCSrv: the teacher's exam server. The application object comes right after the QApplication
// (config.ini, data folder, general.ini, language texts); a second server ends at once. Then the
// workpiece display's drawing object, the document (monitor.ini, the user register, the classroom
// server), the main window with its log and the file servers. The document writes monitor.ini
// back when it ends with the program; the file servers stop, HTTP first. Started by an exam
// platform ("-Version true"), the server grades one examinee and ends without a window.
#include "common/HTTPCommunicating.h"
#include "graphics/LUMOGL.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/gui/TestDriver.h"
#include "platform/gui/WidgetMessageBox.h"
#include "server/admin/UserRegister.h"
#include "server/admin/gui/TestDataDlg.h"
#include "server/admin/gui/UserManagement.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerLanguage.h"
#include "server/core/ServerPaths.h"
#include "server/core/WebExamRun.h"
#include "server/core/gui/MainFrame.h"
#include "server/core/gui/MonitorDlg.h"
#include "server/core/gui/ServerStartup.h"
#include "server/grading/gui/AnswerDialogs.h"
#include "server/grading/gui/ScoreStandard.h"
#include "server/grading/gui/WPUploadedDlg.h"
#include "server/papers/QuestionFiles.h"
#include "server/papers/gui/ExamLibDlg.h"
#include "server/papers/gui/ExeManager.h"
#include "server/papers/gui/FaultFileDlg.h"
#include "server/papers/gui/PaperDialogs.h"
#include "sharedlib/core/LumoSetup.h"

#include <QApplication>
#include <QTimer>

#include <clocale>
#include <memory>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    // A platform's password left the argument memory before the libraries started.
    const CLaunchArguments* early = EarlyLaunchArguments();
    const CLaunchArguments launchArguments = early ? *early : CLaunchArguments(argc, argv);
    QApplication application(argc, argv);
    // Numbers in files and messages never follow the desktop's locale.
    std::setlocale(LC_NUMERIC, "C");
    kt::InstallWidgetMessageBoxSink();
    // The test build's programs can be driven by a test; a release has no driver.
    kt::StartTestDriver();
    CServerApp theApp;
    InstallServerToolkitTranslations(g_nLanguage);
    if (!theApp.CreateMutex()) {
        kt::MessageBox("Failed to CreateMutex");
        return 1;
    }
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + launchArguments.Original(argv[i]);
    RegisterWorkpieceGrading();
    if (RunWebExamLaunch(theApp.m_HTTPCommunicating, commandLine, g_szDataFolder,
                         CHTTPCommunicating::ExamLibraryPathSetting()))
        return 0;
    std::shared_ptr<void> drawing = MakeGlobalLumoGL();
    // The shared library's own dialogs find their language files in the data folder.
    SetLanIniPath(g_szDataFolder.c_str());

    int result = 0;
    {
        // What the document finds while it loads waits for the log window.
        ServerStartOptions start;
        kt::DiagnosticSink previous =
            kt::SetDiagnosticSink([&start](const std::string& line) { start.earlyLines.push_back(line); });
        CServerDoc document;
        g_pServerDoc = &document;
        start.port = theApp.m_nClassroomPort;
        document.m_FileServerSettings.ftpPort = theApp.m_nFtpPort;
        document.m_FileServerSettings.httpPort = theApp.m_nHttpPort;
        // The register's accounts were written for the default ports.
        if (theApp.m_nFtpPort != 8082 || theApp.m_nHttpPort != 8083) document.WriteFileServerConfigs();
        document.InstallFileServers();
        RegisterUserAdministration(document);
        RegisterExamDataCommands(document);
        CMainFrame frame(document);
        RegisterPaperCommands(document, &frame);
        RegisterAnswerLibraryCommand(document, &frame);
        RegisterScoreStandardCommand(document, &frame);
        RegisterWorkpieceLibraryCommand(document, &frame);
        RegisterExamLibCommand(document, &frame, theApp.m_nOemFlag > 0);
        RegisterFaultFileCommands(document, &frame);
        RegisterOperationTestCommands(document, &frame);
        RegisterMonitorDialog(document, &frame);
        RegisterExeManagerCommand(document, &frame, theApp.m_nOemFlag > 0);
        // Papers published for an earlier exam are no longer given out.
        ClearPublished(GetExamFolder());
        // A test drives the teacher's menu commands as the menu does.
        kt::AddTestDriverCommand("command", [&document](const std::vector<std::string>& arguments) {
            if (arguments.size() < 2) throw std::runtime_error("command needs its number");
            const int command = kt::TestDriverNumber(arguments[1]);
            QTimer::singleShot(0, [&document, command] { document.OnCommand(command); });
            return std::string();
        });
        kt::AddTestDriverCommand("online", [](const std::vector<std::string>&) {
            std::string names;
            for (const auto& user : g_UserList)
                if (!user->m_strAddress.empty()) names += (names.empty() ? "" : " ") + user->Get(CEkcncUser::USER_NAME);
            return names;
        });
        CServerView* view = frame.LogView();
        kt::SetDiagnosticSink([view](const std::string& line) { view->AppendLine(line); });
        StartServer(theApp, document, frame, start);
        result = application.exec();
        StopServer();
        ClearPublished(GetExamFolder());
        kt::SetDiagnosticSink(previous);
        document.RemoveFileServers();
        document.SetLogHook({});
        g_pServerDoc = nullptr;
    }
    return result;
}
