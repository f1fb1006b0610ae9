// KTMAC: the main program. The global objects come right after the QApplication, then the
// application object and its start-up; a start that was given up ends a second later, with the
// event loop running meanwhile.
#include "app/startup/ShellGlobals.h"
#include "app/startup/gui/LumoApp.h"
#include "app/startup/gui/ShellStart.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/gui/WidgetMessageBox.h"
#include "state/ProgramLink.h"

#include <QApplication>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    kt::InstallWidgetMessageBoxSink();
    CShellGlobals::SetFactory(ShellGlobal::ProgramBuffer, [] {
        auto buffer = std::make_shared<CLumoCFLBuffer>();
        SetProgramBuffer(buffer.get());
        return std::shared_ptr<void>(buffer, buffer.get());
    });
    std::unique_ptr<CShellGlobals> globals = StartShell();
    int result = 0;
    {
        CLumoApp app;
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
        if (app.InitInstance(arguments)) {
            result = application.exec();
        } else {
            QTimer::singleShot(1000, &application, [] { QCoreApplication::exit(1); });
            application.exec();
            result = 1;
        }
    }
    SetProgramBuffer(nullptr);
    globals.reset();
    return result;
}
