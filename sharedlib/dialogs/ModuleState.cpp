#include "sharedlib/dialogs/ModuleState.h"

#include <QApplication>
#include <QDialog>
#include <QFile>

namespace {

int& Depth() {
    static int depth = 0;
    return depth;
}

int& LastResult() {
    static int result = 0;
    return result;
}

// The window a dialog without a parent belongs to, as a dialog of the platform takes the active
// window: the active one, else a shown window kept above the others (a page covering the screen),
// else any shown window. Without it the dialog may open below such a window and take no input.
QWidget* DialogOwner(const QDialog& dialog) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dialog) return modal;
    if (QWidget* active = QApplication::activeWindow(); active && active != &dialog) return active;
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &dialog || !w->isVisible() || (w->windowFlags() & Qt::Popup) == Qt::Popup) continue;
        if (w->windowFlags() & Qt::WindowStaysOnTopHint) return w;
        if (!shown) shown = w;
    }
    return shown;
}

}  // namespace

CModuleState::CModuleState() { ++Depth(); }
CModuleState::~CModuleState() { --Depth(); }
bool CModuleState::Active() { return Depth() > 0; }

namespace lumo {

bool RunModal(QDialog& dialog) {
    LastResult() = 0;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    CModuleState scope;
    QWidget* owner = dialog.parentWidget() ? nullptr : DialogOwner(dialog);
    const Qt::WindowFlags flags = dialog.windowFlags();
    if (owner) dialog.setParent(owner, flags | Qt::Dialog);
    LastResult() = dialog.exec();
    // The dialog is the caller's; its owner must not delete it later.
    if (owner) dialog.setParent(nullptr, flags);
    return LastResult() == QDialog::Accepted;
}

int LastModalResult() { return LastResult(); }

QPixmap LibraryBitmap(int resourceId) {
    const QString path = QStringLiteral(":/lumodll/%1.png").arg(resourceId);
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

}  // namespace lumo
