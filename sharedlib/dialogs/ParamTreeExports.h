#pragma once
// The exports that open the parameter tree dialog, and the operation-test scores. Every argument
// is in and out unless noted; lengths are not among them. Colours are 0x00BBGGRR values; colour
// records are 8 floats per tool (see MacColorRecord.h). Values go back only after OK.
#include "sharedlib/core/LumoExport.h"

// Milling centre, SIEMENS control: speed page, environment and milling operation options.
// 1 after OK, -1 otherwise.
LUMO_EXPORT int SelectMillCenterForSIEMENS(int* machiningStep, int* displayAcceleration, int* displayPrecision,
    int* background, int* closeDoor, int* coolantPause, int* spindleStop, int* toolChangeSpeed, int* panelTips,
    int* singleInstance, int* magazineType);

// Milling centre, FANUC control: as above with program protection and pulse programming, the
// output values, 25 colour records, the G00 switch, the machine-view backgrounds (6 bytes) and
// the G-code view colour (3 bytes). 1 after OK, -1 otherwise.
LUMO_EXPORT int SelectMillCeneterForFANUC(int* programProtect, int* machiningStep, int* displayAcceleration,
    int* displayPrecision, int* background, int* closeDoor, int* coolantPause, int* spindleStop,
    int* pulseProgramming, int* toolChangeSpeed, int* panelTips, int* singleInstance, int* magazineType,
    int* monitorColour, int* generalColour, int* warningColour, int* errorColour, int* generalWarning,
    int* programmingWarning, int* operationWarning, int* generalError, int* programmingError, int* operationError,
    int* totalScore, int* bufferSize, float* colourRecords, int* g00Dashed, unsigned char* viewBackgrounds,
    unsigned char* gcodeViewColour);

// Milling centre with the modes passed by value; program protection and pulse programming are
// used with FANUC (siemensMode 0) only. 1 after OK, -1 otherwise.
LUMO_EXPORT int SelectMillCenter(int* programProtect, int* machiningStep, int* displayAcceleration,
    int* displayPrecision, int* background, int* closeDoor, int* coolantPause, int* spindleStop,
    int* pulseProgramming, int* toolChangeSpeed, int* panelTips, int* singleInstance, int* magazineType,
    int* monitorColour, int* generalColour, int* warningColour, int* errorColour, int* generalWarning,
    int* programmingWarning, int* operationWarning, int* generalError, int* programmingError, int* operationError,
    int* totalScore, int* bufferSize, float* colourRecords, int* g00Dashed, int latheMode, int siemensMode);

// Lathe with the modes passed by value: sector angles in degrees, turret as the radio index
// (0 four, 1 eight, 2 twelve, 3 sixteen positions), 8 colour records, the default workpiece
// colour (three floats, in only). 1 after OK, -1 otherwise.
LUMO_EXPORT int SelectLathe(int* programProtect, int* machiningStep, int* displayAcceleration,
    int* displayPrecision, double* startAngle, double* endAngle, int* background, int* toolPost, int* turretKind,
    int* pulseProgramming, int* closeDoor, int* toolChangeSpeed, int* clampingSpeed, int* panelTips,
    int* singleInstance, int* monitorColour, int* generalColour, int* warningColour, int* errorColour,
    int* generalWarning, int* programmingWarning, int* operationWarning, int* generalError, int* programmingError,
    int* operationError, int* totalScore, int* bufferSize, float* colourRecords, float* defaultWorkpiece,
    int* useMetalColour, int* g00Dashed, int latheMode, int siemensMode);

// Lathe, FANUC control: turret as the number of positions (4, 8, 12, 16), 12 colour records, the
// machine-view backgrounds and the G-code view colour. 1 after OK, -1 otherwise.
LUMO_EXPORT int SelectLathe2ForFANUC(int* programProtect, int* machiningStep, int* displayAcceleration,
    int* displayPrecision, double* startAngle, double* endAngle, int* background, int* toolPost,
    int* turretPositions, int* pulseProgramming, int* closeDoor, int* toolChangeSpeed, int* clampingSpeed,
    int* panelTips, int* singleInstance, int* monitorColour, int* generalColour, int* warningColour,
    int* errorColour, int* generalWarning, int* programmingWarning, int* operationWarning, int* generalError,
    int* programmingError, int* operationError, int* totalScore, int* bufferSize, float* colourRecords,
    float* defaultWorkpiece, int* useMetalColour, int* g00Dashed, unsigned char* viewBackgrounds,
    unsigned char* gcodeViewColour);

// Lathe, SIEMENS control: turret as the radio index. 1 after OK, -1 otherwise.
LUMO_EXPORT int SelectLathe2ForSIEMENS(int* machiningStep, int* displayAcceleration, int* displayPrecision,
    double* startAngle, double* endAngle, int* background, int* toolPost, int* turretKind, int* closeDoor,
    int* toolChangeSpeed, int* clampingSpeed, int* panelTips, int* singleInstance);

// The milling colours alone: 25 records and the G00 switch. 1 after OK, else 0.
LUMO_EXPORT int MillMacColorSet(float* colourRecords, int* g00Dashed);
// The turning colours alone: 8 records, the default workpiece colour (three floats, in only) and
// both switches. 1 after OK, else 0.
LUMO_EXPORT int TurnMacColorSet(float* colourRecords, float* defaultWorkpiece, int* useMetalColour, int* g00Dashed);
// The output values alone: the four text colours, the six deductions (0 to 20), the total score
// (20 to 200) and the buffer size. 1 whenever the dialog ran: after OK with the values chosen,
// after Cancel with the values as they came; 0 when it could not run (nothing written).
LUMO_EXPORT int MsgOutputParSet(int* monitorColour, int* generalColour, int* warningColour, int* errorColour,
    int* generalWarning, int* programmingWarning, int* operationWarning, int* generalError, int* programmingError,
    int* operationError, int* totalScore, int* bufferSize);
// The seven score values of an operation test. 1 after OK, else 0 (nothing written).
LUMO_EXPORT int SetOperationTestParam(int* generalWarning, int* programmingWarning, int* operationWarning,
    int* generalError, int* programmingError, int* operationError, int* totalScore);
