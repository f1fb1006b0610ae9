// Renovo: the update manager. The one argument is "<version>:<language>"; without it, or while
// another copy runs, it ends at once and shows nothing.
#include "companions/renovo/RenovoDlg.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/gui/WidgetMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QNetworkInformation>
#include <QStandardPaths>

#include <clocale>

int main(int argc, char** argv) {
    const renovo::Arguments arguments = renovo::ParseArguments(argc > 1 ? argv[1] : nullptr);
    if (!arguments.ok) return 0;
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    kt::InstallWidgetMessageBoxSink();

    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    QLockFile lock(runtime + QStringLiteral("/KorvelSoft Renovo.lock"));
    lock.setStaleLockTime(0);  // a copy that died leaves its lock behind
    if (!lock.tryLock(0)) return 0;

    // Only a platform that says it is offline stops the update; an unknown state counts as online.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability) &&
        QNetworkInformation::instance()->reachability() == QNetworkInformation::Reachability::Disconnected) {
        kt::MessageBox(arguments.english ? "There is not an Internet connection.\nPlease check your Internet connection!"
                                         : kt::Utf8ToCp936("无法检测到网络连接,请检查您的网络设置！"));
        return 0;
    }

    renovo::CRenovoDlg::Setup setup;
    setup.programFolder = QCoreApplication::applicationDirPath().toStdString();
    renovo::CRenovoDlg dialog(arguments, setup);
    dialog.show();
    dialog.exec();
    return 0;
}
