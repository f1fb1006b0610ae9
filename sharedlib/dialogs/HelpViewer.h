// A window of the program's own for its HTML pages (the help, the machining report): it needs no
// browser on the machine, and in an exam it keeps the student in the program.
#pragma once

#include "sharedlib/core/LumoExport.h"

#include <string>

class QWidget;

namespace lumo {

// Shows the file (replacing what an open help window shows) and raises the window; false when
// the file cannot be read.
LUMO_API bool ShowHelpFile(const std::string& path);

// The help window while it is open, else nullptr.
LUMO_API QWidget* HelpWindow();

}  // namespace lumo
