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

}  // namespace

CModuleState::CModuleState() { ++Depth(); }
CModuleState::~CModuleState() { --Depth(); }
bool CModuleState::Active() { return Depth() > 0; }

namespace lumo {

bool RunModal(QDialog& dialog) {
    LastResult() = 0;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    CModuleState scope;
    LastResult() = dialog.exec();
    return LastResult() == QDialog::Accepted;
}

int LastModalResult() { return LastResult(); }

QPixmap LibraryBitmap(int resourceId) {
    const QString path = QStringLiteral(":/lumodll/%1.png").arg(resourceId);
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

}  // namespace lumo
