/*
 * Keeps the registered window's pointer in one file-local variable, null at first.
 */
#include "lab/view/gui/LabFaultHint.h"

namespace {
CLabFaultHint* g_window = nullptr;
}  // namespace

CLabFaultHint* CLabFaultHint::Get() { return g_window; }

void CLabFaultHint::Install(CLabFaultHint* window) { g_window = window; }
