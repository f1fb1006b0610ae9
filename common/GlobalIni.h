#pragma once
// The program's global INI objects. They start empty; the application shell and the controllers
// load them.
#include "common/IniFile.h"

extern CIniFile g_LangMain;         // main language texts
extern CIniFile g_LangStart;        // start and sign-in dialogs
extern CIniFile g_LangLab;          // wiring lab, device bar and device frames
extern CIniFile g_LangCnc;          // FANUC 0i and 0i-M controller screens
extern CIniFile g_LangFanucPages;   // FANUC 0i page texts (lathe and mill files merge)
extern CIniFile g_MeasureIni;       // working object of the measurement-standard conversion
