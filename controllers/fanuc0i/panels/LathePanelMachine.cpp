/*
 * Carries the lathe panels' jog, reference, start, MDI and frame requests to the current program
 * run, the lathe unit or the current document. The target is looked up anew at each request, and
 * with none there the request is dropped and the calls with a result give 0; the program start
 * instead leaves that case to the global StartProgramRun.
 */
#include "controllers/fanuc0i/panels/LathePanelMachine.h"

#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "state/ControllerGlobals.h"

#include <QKeyEvent>
#include <QLabel>

int CLathePanelMachine::SendJog(int axis, long step) {
    CProgramRun* run = GetProgramRun();
    return run ? run->Jog(axis, step) : 0;
}

int CLathePanelMachine::SendReferenceReturn(int axis) {
    CProgramRun* run = GetProgramRun();
    return run ? run->ReturnReference(axis, [](int) {}) : 0;
}

int CLathePanelMachine::StartRun() {
    // A cycle start ends a refused file operation's alarm.
    g_FanucPendingAlarm = -1;
    return ::StartProgramRun();
}

int CLathePanelMachine::StartMdi() {
    CFanuc0iCRT* crt = CFanuc0iCRT::Instance();
    return crt ? crt->StartMdiRun() : 0;
}

void CLathePanelMachine::RequestFrame() {
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->RequestViewFrame();
}

void ShowPanelPicture(QWidget* widget, const QImage& image) {
    auto* label = qobject_cast<QLabel*>(widget);
    // qobject_cast gives null both for a null widget and for one that is no QLabel, so neither is
    // touched.
    if (!label) return;
    if (image.isNull()) label->clear();
    else label->setPixmap(QPixmap::fromImage(image));
}

bool IsPanelCloseKey(const QKeyEvent* event) {
    const int key = event->key();
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}
