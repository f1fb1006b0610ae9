#pragma once
// The dialog exports of libMerix.so. Each builds its dialog without an owner, runs it modally and
// copies values back only as stated. Not for a file that sees the shared library's exports of the
// same names.
#include "auxlibs/merix/Merix.h"

extern "C" {
// The password: the buffer (at least 257 bytes) presets the entry; after OK (1) it holds the
// entry, at most 256 bytes, and its zero. Cancel: 0, buffer untouched.
MERIX_API int GetUserPassword(char* buffer);
// The edge finder as its place in the sorted list (0 "ME-1020", 1 "ME-420", 2 "ME-610"), in and
// out; 1 after OK, else 0 with the index untouched.
MERIX_API int GetEdgeFinder(int* index);
// The seven values of an SRDCN turning tool (a, b, L, h, d, s, d1), in and out after OK (1).
MERIX_API int GetSRDCNToolParam(double* a, double* b, double* L, double* h, double* d, double* s, double* d1);
// Diameter and length of the chosen drill, written after OK (1); Cancel: 0, nothing written.
MERIX_API int GetDrillsParam(double* diameter, double* length);
// 8 records as MillMacColorSet's, the part's metal colour (three floats, in only: what the part
// default button sets), the use-metal-colour and dotted rapid-path flags; written back after OK (1).
MERIX_API int TurnMacColorSet(float* colourRecords, float* metalColour, int* useMetalColour, int* g00Dashed);
// Grading of an uploaded workpiece: area and volume overcut, area and volume undercut, full score
// (10 to 200); all five come back whenever the dialog ran (1); 0 when nothing could be shown.
MERIX_API int WPGradeStdSet(double* areaOvercut, double* volumeOvercut, double* areaUndercut, double* volumeUndercut,
                            int* totalScore);
// Shows the materials of a material file (INI: [MATERIAL] NUM, then NAME of MATERIAL1..n, as
// many as the file holds); always 0.
MERIX_API int GetWPMaterial(const char* path);
// The information window: text colours (monitor, general, warning, error), six deductions (0 to
// 20), the full score (20 to 200) and the message-buffer size; all twelve come back whenever the
// dialog ran (1), unchanged after Cancel; 0 when nothing could be shown.
MERIX_API int MsgOutputParSet(int* monitorColour, int* generalColour, int* warningColour, int* errorColour,
    int* generalWarning, int* programmingWarning, int* operationWarning, int* generalError, int* programmingError,
    int* operationError, int* totalScore, int* bufferSize);
// 25 records of eight floats (path red, green, blue, untouched, part red, green, blue,
// untouched) and the dotted rapid-path flag; all written back after OK (1), else 0.
MERIX_API int MillMacColorSet(float* colourRecords, int* g00Dashed);
}
