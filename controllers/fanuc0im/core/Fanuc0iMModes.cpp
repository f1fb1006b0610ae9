#include "controllers/fanuc0im/core/Fanuc0iMModes.h"

#include "common/IniFile.h"
#include "controllers/fanuc0i/core/Fanuc0iModeNames.h"

namespace fanuc0im {

// The lathe's names, less its second JOG mode (26), which the mill does not have.
const char* ModeStatusText(int mode) { return mode == 26 ? nullptr : fanuc0i::ModeName(mode); }

bool ReadSavedMode(CIniFile& file, const std::string& section, int& mode) {
    if (file.FindKey(section) < 0) return false;
    const int saved = file.GetValueI(section, "CURMODE");
    if (!IsListedMode(saved)) return false;
    mode = saved;
    return true;
}

void WriteSavedMode(CIniFile& file, const std::string& section, int mode) { file.SetValueI(section, "CURMODE", mode); }

}  // namespace fanuc0im
