#pragma once
#include <string>

class CIniFile;

// The name the status line shows for an operating mode; null for the modes that leave the mode
// cell as it is (2-4, 6, 23, 24 and any mode not known).
namespace fanuc0i {
const char* ModeName(int mode);
// The modes the operator panels switch to (0, 1, 5, 7-22, 24, 25): a mode read from a file is
// taken only when it is one of them.
bool IsPanelMode(int mode);
// The operating mode a lab file's section keeps ("CURMODE"): the current mode unless the key
// holds a whole number that is a panel mode.
int ReadLabFileMode(CIniFile& file, const std::string& section, int current);
}
