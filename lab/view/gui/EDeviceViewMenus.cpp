// The lab view's context menus (element, wire, cable, terminal, probe position) and its quick
// selection list of overlapping wires.
#include "common/GlobalIni.h"
#include "lab/core/LabShell.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceQuickSelectDlg.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/LabFrameShell.h"
#include "lab/view/gui/LibDlgBar.h"
#include "platform/Codepage.h"

#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace {

// Menu kinds of the lab's pop-up menus.
constexpr int kWireMenu = 0, kElementMenu = 1, kCableMenu = 3, kTerminalMenu = 4;
// First of four consecutive ids, 21101 to 21104, for positions 1 to 4.
constexpr int kProbePositionCommand = 21101;

// One runner is shared by all views. While it is empty, RunContextMenu shows the menu itself.
std::function<QAction*(QMenu&, QPoint)>& MenuRunner() {
    static std::function<QAction*(QMenu&, QPoint)> runner;
    return runner;
}

// Entries are matched by the command id in their data. An id the menu lacks is ignored, and
// nothing is ever enabled here.
void Disable(QMenu& menu, std::initializer_list<int> commands) {
    for (QAction* action : menu.actions())
        for (int command : commands)
            if (action->data().toInt() == command) action->setEnabled(false);
}

}  // namespace

void CEDeviceView::SetMenuRunner(std::function<QAction*(QMenu&, QPoint)> runner) { MenuRunner() = std::move(runner); }

// The list is a single instance made on first use. The new pointer is not kept, so this relies on
// the constructor registering itself for Instance().
CEDeviceQuickSelectDlg* CEDeviceView::QuickSelect() {
    if (!CEDeviceQuickSelectDlg::Instance()) new CEDeviceQuickSelectDlg(this);
    return CEDeviceQuickSelectDlg::Instance();
}

// Hovering passes false, which hides the window but keeps the rows that ShowArmedWireList may
// still show. It asks Instance() directly so that hiding never creates the list.
void CEDeviceView::HideQuickSelect(bool empty) {
    CEDeviceQuickSelectDlg* list = CEDeviceQuickSelectDlg::Instance();
    if (!list) return;
    if (list->isVisible()) list->hide();
    if (empty) list->ClearRows();
}

// Blocks until the menu closes. The chosen action belongs to the menu, so the caller must keep the
// menu alive until this returns.
void CEDeviceView::RunContextMenu(QMenu& menu, QPoint client) {
    const QPoint screen = mapToGlobal(client);
    // "调试" opens its window where the menu was.
    SetContextMenuPoint(screen);
    Redraw();
    QAction* chosen = MenuRunner() ? MenuRunner()(menu, screen) : menu.exec(screen);
    unsetCursor();
    setFocus();
    // A dismissed menu gives null. The enabled test matters for an installed runner, which could
    // hand back a greyed entry.
    if (!chosen || !chosen->isEnabled()) return;
    const int command = chosen->data().toInt();
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    if (frame && frame->OnCommand(command)) return;
    // The probe's corner is the view's own business when no frame takes it.
    if (command >= kProbePositionCommand && command < kProbePositionCommand + 4) {
        // Turns the id back into a position: 21103 - 21101 + 1 = 3.
        m_model.SetProbePosition(command - kProbePositionCommand + 1);
        Redraw();
    }
}

// Takes view coordinates and a pick kind: 1 element, 2 wire, 4 terminal. Any other kind opens
// nothing; cable matters only for kind 2.
void CEDeviceView::ShowContextMenu(int x, int y, int kind, int cable) {
    int menuKind = -1;
    if (kind == 1) menuKind = kElementMenu;
    else if (kind == 2) menuKind = cable ? kCableMenu : kWireMenu;
    else if (kind == 4) menuKind = kTerminalMenu;
    if (menuKind < 0) return;
    std::unique_ptr<QMenu> menu(CLabFrameShell::Get().BuildLabMenu(menuKind, nullptr));
    if (!menu) return;
    const bool exam = CLabFrameShell::Get().IsExamScreen();
    const bool variant0 = CLabShell::Get().IsLabVariant0();
    if (kind == 2) {
        double point[3];
        ClientToWorld(QPoint(x, y), point);
        // Entry 9206 stays usable only when the click lies on a bend of the wire.
        if (!m_model.HitWireKnot(point, 0)) Disable(*menu, {9206});
        if (!exam) Disable(*menu, {30186, 9200});
        else if (variant0) Disable(*menu, {30186});
        else Disable(*menu, {9200});
    } else if (kind == 1) {
        // A student may not delete a faulty device, so in variant 0 replacing is the student's repair.
        const bool student = exam && CLabShell::Get().IsStudentFaultExercise();
        // A student in variant 0 of the exam screen matches none of these branches and keeps every
        // entry as built.
        if (!exam) Disable(*menu, {30185, 9202});
        else if (!variant0) Disable(*menu, {9204, 9202});
        else if (!student) Disable(*menu, {30185});
    }
    RunContextMenu(*menu, QPoint(x, y));
}

void CEDeviceView::ShowProbeMenu(QPoint client, int position) {
    QMenu menu;
    menu.setObjectName(QStringLiteral("MeterPos"));
    // Entry 2 reads the text PROBEPOS2 and carries 21102, which RunContextMenu maps back to 2.
    for (int n = 1; n <= 4; ++n) {
        const std::string key = "PROBEPOS" + std::to_string(n);
        QAction* action = menu.addAction(kt::FromCp936(g_LangMain.GetValueNoMark("POPMENU", key)));
        action->setData(kProbePositionCommand + n - 1);
        action->setCheckable(true);
        action->setChecked(n == position);
    }
    RunContextMenu(menu, client);
}

void CEDeviceView::ReleaseRightSelectMode(QPoint client, bool ctrl) {
    int kind = 0, id = -1;
    // With Ctrl the selected wire gets its menu wherever the pointer is; nothing is picked anew.
    if (ctrl) {
        int selKind = -1, selId = -1;
        m_model.GetSelection(selKind, selId);
        if (selKind == 2) ShowContextMenu(client.x(), client.y(), 2, m_model.IsWireCable(selId));
        return;
    }
    // The order decides when things overlap: a wire wins over the device behind it, and a probe is
    // tried last.
    if (PickNearest(client.x(), client.y(), 2, kind, id) && kind == 2) {
        m_model.TakeModifiedFlags();
        m_model.SelectItem(2, id);
        ShowContextMenu(client.x(), client.y(), 2, m_model.IsWireCable(id));
    } else if (ShowElementMenuAt(client)) {
    } else if (PickNearest(client.x(), client.y(), 8, kind, id) && kind == 8) {
        int position = 0;
        if (m_model.GetProbePosition(id, position)) ShowProbeMenu(client, position);
    } else {
        m_model.TakeModifiedFlags();
    }
}

// True means that an element was hit, not that a menu opened, so callers stop looking for other
// targets.
bool CEDeviceView::ShowElementMenuAt(QPoint client) {
    int kind = 0, id = -1;
    if (!PickNearest(client.x(), client.y(), 1, kind, id) || kind != 1) return false;
    double point[3];
    ClientToWorld(client, point);
    if (m_model.IsSelected(1, id)) {
        m_model.GetGrabOffset(point, 1, id, m_grabOffset);
    } else {
        m_model.TakeModifiedFlags();
        m_model.SelectItem(1, id);
    }
    // A click at exactly (0, 0) selects the element but opens no menu.
    if (client != QPoint(0, 0)) ShowContextMenu(client.x(), client.y(), 1, 0);
    return true;
}

void CEDeviceView::ReleaseRightWireMode(QPoint client, bool ctrl) {
    if (ctrl) {
        // Only the last bend goes; the wire stays pending and can be drawn on.
        m_model.RemoveLastBend(m_model.GetPendingWireId());
        return;
    }
    // The unfinished wire goes as a whole.
    m_model.DiscardPendingWire();
    int kind = 0, id = -1;
    // Beside the terminals the device's own menu.
    if (!PickNearest(client.x(), client.y(), 4, kind, id) || kind != 4) {
        ShowElementMenuAt(client);
        return;
    }
    CEDeviceLinkSocket* socket = m_model.FindSocket(id);
    if (!socket) return;
    m_model.SetRememberedSocket(socket);
    const WireList& wires = socket->GetWires();
    // The terminal menu works on the selected wire, so a lone wire is selected first. Several
    // wires go to the list for the user to pick from, and a terminal without wires opens nothing.
    if (wires.size() == 1) {
        m_model.TakeModifiedFlags();
        m_model.SelectItem(2, wires.front()->GetLineId());
        ShowContextMenu(client.x(), client.y(), 4, 0);
    } else if (wires.size() > 1) {
        CEDeviceQuickSelectDlg* list = QuickSelect();
        list->ClearRows();
        list->move(mapToGlobal(client));
        list->SetKind(4);
        for (const CEDevicePLine* wire : wires) {
            std::string first, second;
            wire->GetEndNames(first, second);
            list->AddRow(wire->GetLineId(), first, second);
        }
        list->show();
    }
}

// Only fills the list; showing it is left to ShowArmedWireList. Old rows and the running timer go
// first, even when there are too few hits.
void CEDeviceView::ListWiresUnderPointer(const tag_LabPickResult& hits, QPoint client) {
    CEDeviceQuickSelectDlg* list = QuickSelect();
    list->ClearRows();
    list->move(mapToGlobal(client));
    list->SetKind(2);
    m_timers.KillHoverTimer();
    if (hits.all.size() < 2) return;
    // Hits of other kinds count in the test above but add no row: a wire over a device gives two
    // hits and one row, so the timer does not start.
    for (const tag_LabPickHit& hit : hits.all) {
        std::string first, second;
        if (hit.kind == 2 && m_model.GetWireEndTexts(hit.id, first, second)) list->AddRow(hit.id, first, second);
    }
    // Held still for a while over several wires, the next click lists them.
    if (list->GetRowCount() > 1) m_timers.StartHoverTimer();
}

// False lets ReleaseSelectMode treat the click as an ordinary one. Once the hover state is -1 the
// click is used up here, even if the pointer has left the wires and the rows are only cleared.
bool CEDeviceView::ShowArmedWireList(QPoint client) {
    if (m_timers.GetHoverState() != -1) return false;
    int kind = 0, id = -1;
    CEDeviceQuickSelectDlg* list = QuickSelect();
    if (PickNearest(client.x(), client.y(), 2, kind, id) && kind == 2 && list->GetRowCount() > 0) list->show();
    else list->ClearRows();
    m_timers.KillHoverTimer();
    unsetCursor();
    return true;
}
