/*
 * Defines the shared INI objects once; including files see declarations only.
 */
#include "common/GlobalIni.h"

CIniFile g_LangMain;
CIniFile g_LangStart;
CIniFile g_LangLab;
CIniFile g_LangCnc;
CIniFile g_LangFanucPages;
CIniFile g_MeasureIni;
