#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/documents/gui/ToolCutterLibDlg.h"
#include "common/AppGlobals.h"
#include "models3d/machine/MillingCutter.h"

#include <QEventLoop>
#include <QTimer>

void CLumoMillingView::OnToolLibrary() {
    if (!m_document || g_RunFlag.load() || (m_run && m_run->IsActive())) return;
    // The library's magazine is the machining centre's: on a lathe its spindle change would
    // move the lathe's tool along Z behind the lathe's own position and renumber its turret.
    const int kind = GetCurrentMachineKind();
    if (kind == 4 || kind == 5 || kind == 8) return;
    RunToolLibraryDialog(*m_document, ToolLibraryMachine(), [this] { update(); }, this);
}

ToolLibMachine CLumoMillingView::ToolLibraryMachine() {
    ToolLibMachine machine;
    machine.raiseStep = [this](bool moved) {
        if (moved) MachineSound(1);
        UpdateControllerPositionsWithOffset(0, 0, 0);
        repaint();
    };
    machine.raiseDone = [this] {
        UpdateControllerPositions();
        repaint();
        MachineSound(0);
    };
    machine.animateChange = [this](int from, int to) {
        if (!m_run || !m_run->StartToolChange(from, to)) return;
        // The frames are drawn while the change plays on the run thread.
        QEventLoop loop;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!m_run->IsActive()) loop.quit();
        });
        poll.start(10);
        loop.exec();
    };
    // The tools' display lists belong to this view's context: built and freed with it current.
    // Built again every time: a tool modified in the library keeps its record, and lists built
    // before would still show its old shape.
    machine.prepareTool = [this](CMillingCutter& tool) {
        if (!m_glReady) return;
        makeCurrent();
        tool.BuildDisplayLists();
        doneCurrent();
    };
    machine.releaseRecords = [this](const std::function<void()>& release) {
        if (m_glReady) makeCurrent();
        release();
        if (m_glReady) doneCurrent();
    };
    return machine;
}
