// The element's context menu of the lab view and its command 9205 ("调试"), which opens the
// window of the selected device: the controller of a CNC unit.
#include "lab/view/gui/EDeviceView.h"

#include "common/GlobalIni.h"
#include "lab/core/LibElem.h"
#include "lab/view/gui/LabFrameShell.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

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
    if (chosen && chosen->data().toInt() == kDebugElementCommand) OnDebugElement();
    setFocus();
}

bool CEDeviceView::OnDebugElement() {
    int kind = -1, id = -1;
    m_model.GetSelection(kind, id);
    CLibElem* element = kind == 1 ? m_model.FindElement(id) : nullptr;
    if (!element) return false;
    if (element->ShowPanel()) return true;
    // A unit whose controller is not part of this installation yet says so.
    if (element->IsSystem())
        ShowMessage(kt::FormatText(g_LangMain.GetValueNoMark("CEDeviceView", "CONTROLLERNOTYET"), {element->GetName()}), "",
                    kt::MB_OK);
    return false;
}
