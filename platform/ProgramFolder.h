#pragma once
// The folder of the running program, which the layer's resources are found beside and every
// subsystem reads (through common/AppGlobals.h).
#include <string>

// The folder of the running program, without a trailing separator.
std::string GetAppDirectory();
// Replaces the program folder (the application does it once at start-up; tests use it to point
// the program at a fixture installation). An empty text returns to the running program's folder.
void SetAppDirectory(std::string folder);
