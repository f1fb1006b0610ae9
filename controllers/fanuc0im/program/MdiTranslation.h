#pragma once
// The MDI program of the milling unit translated for a run: the FANUC-M executor over the MDI
// text on a buffer of its own (the EDIT program buffer is left alone), its points densified with
// the simulation quality (clamped 1-5). An empty or refused translation gives 0 and no points;
// the executor has said why. A move beyond the travel of the current document's machine is
// refused, as the run refuses it, before the path is densified.
#include "state/ToolPathPointStore.h"

#include <string>

namespace fanuc0im {

int TranslateMdiProgram(const std::string& text, ToolPathPointStore& points);

}  // namespace fanuc0im
