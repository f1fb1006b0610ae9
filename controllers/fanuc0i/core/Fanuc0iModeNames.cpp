/*
 * Maps operating mode numbers to status names and checks a mode read from a lab file before it is
 * accepted.
 */
#include "controllers/fanuc0i/core/Fanuc0iModeNames.h"

#include "common/IniFile.h"

namespace fanuc0i {

const char* ModeName(int mode) {
    switch (mode) {
    case 0: case 26: return "JOG";
    case 1: case 16: case 17: return "MEM";
    case 5: return "RMT";
    case 7: case 13: case 14: case 15: return "MDI";
    case 8: case 18: case 19: case 20: case 21: case 22: return "INC";
    case 9: return "HND";
    case 10: return "RJOG";
    case 11: return "REF";
    case 12: return "THND";
    case 25: return "EDIT";
    default: return nullptr;
    }
}

// Differs from the named modes: 24 is accepted here but has no name, while 26 has a name but is
// refused.
bool IsPanelMode(int mode) { return mode == 0 || mode == 1 || mode == 5 || (mode >= 7 && mode <= 22) || mode == 24 || mode == 25; }

int ReadLabFileMode(CIniFile& file, const std::string& section, int current) {
    const std::string text = file.GetValue(section, "CURMODE");
    // At most three digits reach std::stoi, so it can neither throw nor overflow; "007" is read as
    // 7.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return current;
    const int mode = std::stoi(text);
    return IsPanelMode(mode) ? mode : current;
}

}  // namespace fanuc0i
