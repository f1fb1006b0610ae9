#include "sharedlib/dialogs/BuiltInEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

CBuiltInEdit::CBuiltInEdit(QWidget* parent) : kt::MessageWindow<QLineEdit>(parent) {}

void CBuiltInEdit::Paste(kt::WPARAM wParam, kt::LPARAM lParam) {
    if (parentWidget()) kt::PostMessage(parentWidget(), WM_PASTE, wParam, lParam);
    paste();
}

kt::LRESULT CBuiltInEdit::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (message == WM_PASTE) Paste(wParam, lParam);
    return 0;
}

void CBuiltInEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        Paste();
        event->accept();
        return;
    }
    kt::MessageWindow<QLineEdit>::keyPressEvent(event);
}

void CBuiltInEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's own paste goes through Paste as well.
    if (auto* action = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        action->disconnect();
        connect(action, &QAction::triggered, this, [this] { Paste(); });
    }
    menu->exec(event->globalPos());
    delete menu;
}
