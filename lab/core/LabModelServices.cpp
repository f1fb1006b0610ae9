/*
 * Keeps the unowned pointer to the active model and answers the pin-pair query through it,
 * normalising the result to 0 or 1.
 */
#include "lab/core/LabModelServices.h"

namespace {
CLabModelServices* g_active = nullptr;
}

CLabModelServices* CLabModelServices::Active() { return g_active; }

void CLabModelServices::SetActive(CLabModelServices* model) { g_active = model; }

int IsLabCableLinked(const int pins[2]) {
    if (!g_active || pins[0] < 0 || pins[1] < 0) return 0;
    return g_active->IsLabCableLinked(pins[0], pins[1]) ? 1 : 0;
}
