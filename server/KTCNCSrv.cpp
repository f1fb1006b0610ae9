// KTCNCSrv: the teacher's exam server. The application object comes right after the QApplication
// (config.ini, data folder, general.ini, language texts), then the workpiece display's drawing
// object; the document reads monitor.ini and the user register, hosts the classroom server and
// writes monitor.ini back when it ends with the program. The window shows the server's log.
#include "graphics/LUMOGL.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/gui/WidgetMessageBox.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "sharedlib/core/LumoSetup.h"

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

#include <clocale>
#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Numbers in files and messages never follow the desktop's locale.
    std::setlocale(LC_NUMERIC, "C");
    kt::InstallWidgetMessageBoxSink();
    CServerApp theApp;
    std::shared_ptr<void> drawing = MakeGlobalLumoGL();
    // The shared library's own dialogs find their language files in the data folder.
    SetLanIniPath(g_szDataFolder.c_str());

    QMainWindow window;
    auto* log = new QPlainTextEdit(&window);
    log->setReadOnly(true);
    window.setCentralWidget(log);
    auto addLine = [log](const std::string& line) {
        QMetaObject::invokeMethod(log, [log, text = kt::FromCp936(line)] { log->appendPlainText(text); });
    };
    kt::DiagnosticSink previous = kt::SetDiagnosticSink(addLine);
    window.setWindowTitle(kt::FromCp936(theApp.GetServerName()));
    window.move(0, 0);
    window.resize(800, 600);
    window.show();

    int result = 0;
    {
        CServerDoc document;
        g_pServerDoc = &document;
        document.SetLogHook(addLine);
        // The classroom server on its port; a port that cannot be had is told, and the window stays.
        document.OnNewDocument();
        addLine(theApp.GetServerName());
        addLine(" ");
        addLine(" ");
        result = application.exec();
        g_pServerDoc = nullptr;
    }
    kt::SetDiagnosticSink(previous);
    return result;
}
