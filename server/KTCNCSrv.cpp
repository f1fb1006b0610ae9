// KTCNCSrv: the teacher's exam server. The application object comes right after the QApplication
// (config.ini, data folder, general.ini, language texts); a second server ends at once. Then the
// workpiece display's drawing object, the document (monitor.ini, the user register, the classroom
// server), the main window with its log and the file servers. The document writes monitor.ini
// back when it ends with the program; the file servers stop, HTTP first.
#include "graphics/LUMOGL.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/gui/WidgetMessageBox.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/gui/MainFrame.h"
#include "server/core/gui/ServerStartup.h"
#include "sharedlib/core/LumoSetup.h"

#include <QApplication>

#include <clocale>
#include <memory>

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
        kt::DiagnosticSink previous = kt::SetDiagnosticSink([view](const std::string& line) { view->AppendLine(line); });
        StartServer(theApp, document, frame);
        result = application.exec();
        StopServer();
        kt::SetDiagnosticSink(previous);
        document.SetLogHook({});
        g_pServerDoc = nullptr;
    }
    return result;
}
