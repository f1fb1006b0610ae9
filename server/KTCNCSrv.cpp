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
#include "platform/gui/WidgetMessageBox.h"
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

#include <clocale>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    // A platform's password left the argument memory before the libraries started.
    const CLaunchArguments* early = EarlyLaunchArguments();
    const CLaunchArguments launchArguments = early ? *early : CLaunchArguments(argc, argv);
    QApplication application(argc, argv);
    // Numbers in files and messages never follow the desktop's locale.
    std::setlocale(LC_NUMERIC, "C");
    kt::InstallWidgetMessageBoxSink();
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
