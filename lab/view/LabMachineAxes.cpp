#include "lab/view/LabMachineAxes.h"

namespace {
CLabMachineAxes* g_axes = nullptr;
}  // namespace

CLabMachineAxes* CLabMachineAxes::Get() { return g_axes; }

void CLabMachineAxes::Install(CLabMachineAxes* axes) { g_axes = axes; }
