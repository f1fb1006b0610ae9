#pragma once
// The set-up dialogs of a machining exercise: the milling workpiece and its work offsets, the
// clamp, the lathe blanks and materials, and the grading standard of the teacher's server. Each
// export copies the caller's values in, runs its dialog modally and copies them back only after
// OK. Lengths are millimetres; null pointers give the failure result and show nothing.
#include "sharedlib/core/LumoExport.h"
#include "sharedlib/dialogs/MillingSettingDlg.h"

// The milling workpiece (box or cylinder; the length also carries the diameter and the height the
// cylinder height), its material, the register index (0 = G500) and the work offsets G54..G57
// and the fixed point (3 doubles each), placed by the clamp values. Every value is written back
// after OK (1); otherwise 0 and nothing changes.
LUMO_EXPORT int MillingSettingForSIEMENS(int* shape, double* length, double* width, double* height, int* material,
                                         int* registerIndex, double machineX, double machineY, double machineZ,
                                         int* activateRegister, int* replaceWorkpiece, WorkpieceFileRecord* record,
                                         double* g54, double* g55, double* g56, double* g57, double* fixedPoint,
                                         double* clampXY, double angle, int clampType, double viceBase,
                                         double viceSeat, double viceOffset, double plateThickness);
// The same for FANUC controls: registers G54..G59 (register index 0 = G53) and clamp type 3 (a
// vice with one height); doubles are written back only when they changed by more than 0.0001.
LUMO_EXPORT int MillingSettingForFANUC(int* shape, double* length, double* width, double* height, int* material,
                                       int* registerIndex, double machineX, double machineY, double machineZ,
                                       int* activateRegister, int* replaceWorkpiece, WorkpieceFileRecord* record,
                                       double* g54, double* g55, double* g56, double* g57, double* g58, double* g59,
                                       double* clampXY, double angle, int clampType, double viceBase,
                                       double viceSeat, double viceOffset, double plateThickness);

// The grading standard of uploaded workpieces: points lost per percent of overcut and undercut,
// by area and by volume (0..50 each), and the total score (10..200). All five are written back
// after OK (1); otherwise 0 and nothing changes.
LUMO_EXPORT int WPGradeStdSet(double* areaOvercut, double* volumeOvercut, double* areaUndercut, double* volumeUndercut,
                              int* totalScore);

// How the milling workpiece is held: kind 0 strap clamps on the table, 1 on a process plate,
// 2 in a vice; the arrangement 0..4 of the straps; the plate's size; the workpiece's vertical and
// horizontal offsets in the vice. After OK (1) the kind and the arrangement are written, and each
// of the five doubles only when it changed by more than 0.0001; otherwise 0 and nothing changes.
LUMO_EXPORT int SetMillingClamp(int* kind, int* arrangement, double workpieceLength, double workpieceWidth,
                                double workpieceHeight, double* plateLength, double* plateWidth, double* plateHeight,
                                double viceLength, double viceWidth, double viceHeight, double viceBedHeight,
                                double* offsetVertical, double* offsetHorizontal);

// The lathe blank: length, bore depth, outer and inner diameter (0: a solid bar), material,
// fixture (0 jaws outside, 1 inside), tailstock radius and use, change-workpiece request, the
// path of the last workpiece file read (pathBuffer holds LUMO_MAX_PATH bytes; "" when none),
// tailstock radius hidden (> 0: no radius asked), steady rest. 1 after OK, else 0 with nothing
// written. Lengths and the tailstock radius (only with the tailstock) are written only when they
// changed by more than 0.0001.
LUMO_EXPORT int WorkpieceSetting(double* length, double* boreDepth, double* diameter, double* innerDiameter,
                                 int* material, int* fixture, double* tailstockRadius, int* tailstock,
                                 int* changeWorkpiece, char* pathBuffer, int tailstockRadiusHidden, int* steadyRest);
// A plain bar blank: length, diameter, material and the workpiece file's path (pathBuffer holds
// LUMO_MAX_PATH bytes); the last argument has no effect. 1 after OK, else 0.
LUMO_EXPORT int WorkpieceBarSetting(double* length, double* diameter, int* material, char* pathBuffer, int unused);
// Shows the material names of a material file; the result is always 0.
LUMO_EXPORT int GetWPMaterial(const char* materialFile);
