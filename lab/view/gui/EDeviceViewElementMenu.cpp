// The element's context menu of the lab view and its command 9205 ("调试"), which opens the
// window of the selected device: the controller of a CNC unit.
#include "lab/view/gui/EDeviceView.h"

#include "lab/view/gui/LabFrameShell.h"

#include <QMenu>

#include <memory>

namespace {

constexpr int kDebugElementCommand = 9205;

}  // namespace

void CEDeviceView::ShowElementMenu(QPoint client) {
    std::unique_ptr<QMenu> menu(CLabFrameShell::Get().BuildLabMenu(1, nullptr));
    if (!menu) return;
    // Only the open command works in this view so far; the other entries show what is to come.
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) action->setEnabled(action->data().toInt() == kDebugElementCommand);
    Redraw();
    QAction* chosen = menu->exec(mapToGlobal(client));
    if (chosen && chosen->data().toInt() == kDebugElementCommand) {
        SetContextMenuPoint(mapToGlobal(client));
        OnDebugElement();
    }
    setFocus();
}
