/*
 * Keeps a probe's terminal and shown state in step and draws its element, if it has one.
 */
#include "lab/model/MeterProbe.h"

#include "lab/view/LabRenderer.h"

void MeterProbe::Attach(int id) {
    socketId = id;
    connected[0] = connected[1] = id > 0 ? 1 : 0;
}

void MeterProbe::Detach() {
    element.reset();
    Attach(0);
    held = 0;
}

void MeterProbe::SetModified(int value) {
    if (element) element->SetModified(value);
}

void MeterProbe::Draw(CLabRenderer& renderer) {
    if (!IsActive() || !element) return;
    renderer.PushTranslate(0, 0, kRaise);
    element->Draw(renderer);
    renderer.PopFrame();
}

void MeterProbe::DrawForPicking(CLabRenderer& renderer) {
    if (!element) return;
    // Set before drawing so that the shapes carry this name; Draw may still draw nothing.
    renderer.SetPickName(kPickKind, element->GetEID());
    Draw(renderer);
}
