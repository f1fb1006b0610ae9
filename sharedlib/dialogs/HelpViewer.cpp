#include "sharedlib/dialogs/HelpViewer.h"

#include "platform/gui/WidgetMessageBox.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace lumo {
namespace {

QPointer<QDialog>& Window() {
    static QPointer<QDialog> window;
    return window;
}

}  // namespace

bool ShowHelpFile(const std::string& path) {
    const QString name = QString::fromLocal8Bit(path.c_str());
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return false;
    file.close();
    QPointer<QDialog>& window = Window();
    if (!window) {
        window = new QDialog(nullptr, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("HelpWindow"));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* browser = new QTextBrowser(window);
        // Web addresses in the help go to the system's browser; the help's own pages stay here.
        browser->setOpenExternalLinks(true);
        layout->addWidget(browser);
        window->resize(820, 640);
        // Over the window in front (the welcome page stays on top of the others).
        kt::OwnDialog(*window, nullptr);
    }
    auto* browser = window->findChild<QTextBrowser*>();
    browser->setSearchPaths({QFileInfo(name).absolutePath()});
    browser->setSource(QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()));
    const QString title = browser->document()->metaInformation(QTextDocument::DocumentTitle);
    window->setWindowTitle(title.isEmpty() ? QFileInfo(name).fileName() : title);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

QWidget* HelpWindow() { return Window().data(); }

}  // namespace lumo
