// KTCNCSrv: the teacher's exam server. The application object comes right after the QApplication
// (config.ini, data folder, general.ini, language texts); a second server ends at once. Then the
// workpiece display's drawing object, the document (monitor.ini, the user register, the classroom
// server), the main window with its log and the file servers. The document writes monitor.ini
// back when it ends with the program; the file servers stop, HTTP first.
#include "graphics/LUMOGL.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/gui/WidgetMessageBox.h"
#include "server/core/FileServers.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/gui/MainFrame.h"
#include "sharedlib/core/LumoSetup.h"

#include <QApplication>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Numbers in files and messages never follow the desktop's locale.
    std::setlocale(LC_NUMERIC, "C");
    kt::InstallWidgetMessageBoxSink();
    CServerApp theApp;
    if (!theApp.CreateMutex()) {
        kt::MessageBox("Failed to CreateMutex");
        return 1;
    }
    std::shared_ptr<void> drawing = MakeGlobalLumoGL();
    // The shared library's own dialogs find their language files in the data folder.
    SetLanIniPath(g_szDataFolder.c_str());

    int result = 0;
    {
        CServerDoc document;
        g_pServerDoc = &document;
        CMainFrame frame(document);
        CServerView* view = frame.LogView();
        auto addLine = [view](const std::string& line) { view->AppendLine(line); };
        kt::DiagnosticSink previous = kt::SetDiagnosticSink(addLine);
        document.SetLogHook(addLine);
        // What the file servers tell at their start follows the start-up lines, so that the
        // fingerprint stays the fourth line.
        std::vector<std::string> fileServerLines;
        SetFileServerLog([&fileServerLines](const std::string& line) { fileServerLines.push_back(line); });
        // The classroom server on its port; a port that cannot be had is told, and the window stays.
        document.OnNewDocument();
        frame.setWindowTitle(kt::FromCp936(theApp.GetServerName()));
        frame.move(0, 0);
        frame.resize(800, 600);
        frame.show();
        StartHttpServer();
        StartFtpServer();
        frame.ActivateLogPane();
        frame.TranslateServerMenu();
        addLine(theApp.GetServerName());
        addLine(" ");
        addLine(" ");
        // The students pin this certificate; the teacher reads it out to them.
        if (const std::string line = document.FingerprintLine(); !line.empty()) addLine(line);
        for (const std::string& line : fileServerLines) addLine(line);
        SetFileServerLog(addLine);
        result = application.exec();
        StopHttpServer();
        StopFtpServer();
        SetFileServerLog({});
        kt::SetDiagnosticSink(previous);
        document.SetLogHook({});
        g_pServerDoc = nullptr;
    }
    return result;
}
