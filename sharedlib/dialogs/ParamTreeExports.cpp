/*
 * Exposes the parameter dialogs as plain functions that take pointers to the caller's variables.
 * Most of them pack their arguments into an array of untyped pointers and pass it to RunTree with
 * a layout describing that array. RunTree sets the machine modes, loads the dialog, runs it and
 * writes the results back after OK. SetOperationTestParam follows the same steps by itself with a
 * smaller dialog. The modes must be set before a dialog opens, because the tree picks its pages
 * from them.
 */
#include "sharedlib/dialogs/ParamTreeExports.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ModuleState.h"
#include "sharedlib/dialogs/OperationTestParSetDlg.h"
#include "sharedlib/dialogs/ParamSettingTreeDlg.h"
#include "sharedlib/dialogs/SelectExportLayout.h"

#include <QApplication>

namespace {

// Copies the arguments into the tree dialog, runs it and copies them back after OK.
// cancelResult: what a dialog that ran and was cancelled returns (the values stay as passed in).
int RunTree(const lumo::SelectLayout& layout, void* const* args, int okResult, int failResult, int cancelResult) {
    // Checked before anything else, so a refused call leaves the modes untouched and shows
    // nothing.
    if (!lumo::AllArgsGiven(layout, args)) return failResult;
    // No widget application: no dialog runs at all.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return failResult;
    // Declared before the dialog and so destroyed after it; keep this order, and keep it ahead of
    // the mode changes.
    CModuleState state;
    const int lathe = lumo::LayoutLatheMode(layout, args, lumo::GetLatheMode());
    const int siemens = lumo::LayoutSiemensMode(layout, args, lumo::GetSiemensMode());
    // The dialog reads the global modes when it initialises, so both must be set before RunModal.
    // Otherwise it could build mill pages for a lathe call.
    lumo::SetLatheMode(lathe);
    lumo::SetSiemensMode(siemens);
    CParamSettingTreeDlg dialog;
    // Loading comes before RunModal because the pages are created from m_values during
    // initialisation.
    lumo::LoadSelectArgs(layout, args, siemens, dialog.m_values);
    // Returning before the store keeps the caller's variables as they were, even if Default had
    // already changed dialog.m_values.
    if (!lumo::RunModal(dialog)) return cancelResult;
    // Uses the same layout and Siemens mode as the load, so each value goes back the way it came.
    lumo::StoreSelectArgs(layout, dialog.m_values, siemens, args);
    return okResult;
}

// Short form in which cancelling counts as failure: the Select functions return -1 for both, the
// colour functions 0.
int RunTree(const lumo::SelectLayout& layout, void* const* args, int okResult, int failResult) {
    return RunTree(layout, args, okResult, failResult, failResult);
}

constexpr int kSelectOk = 1;
// Covers a cancelled dialog, a missing argument and a missing widget application alike; the caller
// cannot tell them apart.
constexpr int kSelectFailed = -1;

}  // namespace

int SelectMillCenterForSIEMENS(int* machiningStep, int* displayAcceleration, int* displayPrecision, int* background,
    int* closeDoor, int* coolantPause, int* spindleStop, int* toolChangeSpeed, int* panelTips, int* singleInstance,
    int* magazineType) {
    // The order must match the layout entry by entry. The pointers lose their types here, so the
    // compiler cannot notice a swapped or wrongly typed argument.
    void* args[] = {machiningStep, displayAcceleration, displayPrecision, background, closeDoor, coolantPause,
                    spindleStop, toolChangeSpeed, panelTips, singleInstance, magazineType};
    return RunTree(lumo::MillCenterForSiemensLayout(), args, kSelectOk, kSelectFailed);
}

int SelectMillCeneterForFANUC(int* programProtect, int* machiningStep, int* displayAcceleration,
    int* displayPrecision, int* background, int* closeDoor, int* coolantPause, int* spindleStop,
    int* pulseProgramming, int* toolChangeSpeed, int* panelTips, int* singleInstance, int* magazineType,
    int* monitorColour, int* generalColour, int* warningColour, int* errorColour, int* generalWarning,
    int* programmingWarning, int* operationWarning, int* generalError, int* programmingError, int* operationError,
    int* totalScore, int* bufferSize, float* colourRecords, int* g00Dashed, unsigned char* viewBackgrounds,
    unsigned char* gcodeViewColour) {
    // Starts with programProtect, so positions differ from the Siemens list: machiningStep is at
    // index 1 here and at 0 there. The array also mixes int, float and unsigned char pointers,
    // which only the layout can tell apart.
    void* args[] = {programProtect, machiningStep, displayAcceleration, displayPrecision, background, closeDoor,
                    coolantPause, spindleStop, pulseProgramming, toolChangeSpeed, panelTips, singleInstance,
                    magazineType, monitorColour, generalColour, warningColour, errorColour, generalWarning,
                    programmingWarning, operationWarning, generalError, programmingError, operationError, totalScore,
                    bufferSize, colourRecords, g00Dashed, viewBackgrounds, gcodeViewColour};
    return RunTree(lumo::MillCenterForFanucLayout(), args, kSelectOk, kSelectFailed);
}

int SelectMillCenter(int* programProtect, int* machiningStep, int* displayAcceleration, int* displayPrecision,
    int* background, int* closeDoor, int* coolantPause, int* spindleStop, int* pulseProgramming,
    int* toolChangeSpeed, int* panelTips, int* singleInstance, int* magazineType, int* monitorColour,
    int* generalColour, int* warningColour, int* errorColour, int* generalWarning, int* programmingWarning,
    int* operationWarning, int* generalError, int* programmingError, int* operationError, int* totalScore,
    int* bufferSize, float* colourRecords, int* g00Dashed, int latheMode, int siemensMode) {
    // The two modes arrive by value, so the addresses of the parameters are stored, at indices 27
    // and 28. They stay valid because RunTree finishes before this function returns, and a write
    // through them would reach only these local copies.
    void* args[] = {programProtect, machiningStep, displayAcceleration, displayPrecision, background, closeDoor,
                    coolantPause, spindleStop, pulseProgramming, toolChangeSpeed, panelTips, singleInstance,
                    magazineType, monitorColour, generalColour, warningColour, errorColour, generalWarning,
                    programmingWarning, operationWarning, generalError, programmingError, operationError, totalScore,
                    bufferSize, colourRecords, g00Dashed, &latheMode, &siemensMode};
    return RunTree(lumo::MillCenterLayout(), args, kSelectOk, kSelectFailed);
}

int SelectLathe(int* programProtect, int* machiningStep, int* displayAcceleration, int* displayPrecision,
    double* startAngle, double* endAngle, int* background, int* toolPost, int* turretKind, int* pulseProgramming,
    int* closeDoor, int* toolChangeSpeed, int* clampingSpeed, int* panelTips, int* singleInstance,
    int* monitorColour, int* generalColour, int* warningColour, int* errorColour, int* generalWarning,
    int* programmingWarning, int* operationWarning, int* generalError, int* programmingError, int* operationError,
    int* totalScore, int* bufferSize, float* colourRecords, float* defaultWorkpiece, int* useMetalColour,
    int* g00Dashed, int latheMode, int siemensMode) {
    // startAngle and endAngle are double pointers at indices 4 and 5 among int pointers. In lathe
    // mode the dialog will not close with OK while the angle check refuses them. The modes go
    // last, again as addresses of by-value parameters.
    void* args[] = {programProtect, machiningStep, displayAcceleration, displayPrecision, startAngle, endAngle,
                    background, toolPost, turretKind, pulseProgramming, closeDoor, toolChangeSpeed, clampingSpeed,
                    panelTips, singleInstance, monitorColour, generalColour, warningColour, errorColour,
                    generalWarning, programmingWarning, operationWarning, generalError, programmingError,
                    operationError, totalScore, bufferSize, colourRecords, defaultWorkpiece, useMetalColour,
                    g00Dashed, &latheMode, &siemensMode};
    return RunTree(lumo::LatheLayout(), args, kSelectOk, kSelectFailed);
}

int SelectLathe2ForFANUC(int* programProtect, int* machiningStep, int* displayAcceleration, int* displayPrecision,
    double* startAngle, double* endAngle, int* background, int* toolPost, int* turretPositions,
    int* pulseProgramming, int* closeDoor, int* toolChangeSpeed, int* clampingSpeed, int* panelTips,
    int* singleInstance, int* monitorColour, int* generalColour, int* warningColour, int* errorColour,
    int* generalWarning, int* programmingWarning, int* operationWarning, int* generalError, int* programmingError,
    int* operationError, int* totalScore, int* bufferSize, float* colourRecords, float* defaultWorkpiece,
    int* useMetalColour, int* g00Dashed, unsigned char* viewBackgrounds, unsigned char* gcodeViewColour) {
    // Index 8 holds turretPositions, where SelectLathe passes turretKind. The turret page itself
    // works with a button index from 0 to 3, and RunTree converts nothing on its own, so the
    // layout passed must suit this argument. The modes are not arguments here; the last two places
    // hold the view colour bytes.
    void* args[] = {programProtect, machiningStep, displayAcceleration, displayPrecision, startAngle, endAngle,
                    background, toolPost, turretPositions, pulseProgramming, closeDoor, toolChangeSpeed,
                    clampingSpeed, panelTips, singleInstance, monitorColour, generalColour, warningColour,
                    errorColour, generalWarning, programmingWarning, operationWarning, generalError,
                    programmingError, operationError, totalScore, bufferSize, colourRecords, defaultWorkpiece,
                    useMetalColour, g00Dashed, viewBackgrounds, gcodeViewColour};
    return RunTree(lumo::Lathe2ForFanucLayout(), args, kSelectOk, kSelectFailed);
}

int SelectLathe2ForSIEMENS(int* machiningStep, int* displayAcceleration, int* displayPrecision, double* startAngle,
    double* endAngle, int* background, int* toolPost, int* turretKind, int* closeDoor, int* toolChangeSpeed,
    int* clampingSpeed, int* panelTips, int* singleInstance) {
    // Thirteen entries, with no program protection or pulse programming among them.
    void* args[] = {machiningStep, displayAcceleration, displayPrecision, startAngle, endAngle, background, toolPost,
                    turretKind, closeDoor, toolChangeSpeed, clampingSpeed, panelTips, singleInstance};
    return RunTree(lumo::Lathe2ForSiemensLayout(), args, kSelectOk, kSelectFailed);
}

int MillMacColorSet(float* colourRecords, int* g00Dashed) {
    // Runs the whole parameter tree, not a single colour page, but gives it just these two places
    // to return results. Edits to other pages are lost with the dialog.
    void* args[] = {colourRecords, g00Dashed};
    return RunTree(lumo::MillMacColorLayout(), args, 1, 0);
}

int TurnMacColorSet(float* colourRecords, float* defaultWorkpiece, int* useMetalColour, int* g00Dashed) {
    // g00Dashed sits at index 3 here but at index 1 in MillMacColorSet, so the two arrays cannot
    // share a layout.
    void* args[] = {colourRecords, defaultWorkpiece, useMetalColour, g00Dashed};
    return RunTree(lumo::TurnMacColorLayout(), args, 1, 0);
}

int MsgOutputParSet(int* monitorColour, int* generalColour, int* warningColour, int* errorColour,
    int* generalWarning, int* programmingWarning, int* operationWarning, int* generalError, int* programmingError,
    int* operationError, int* totalScore, int* bufferSize) {
    // A result of 0 means that an argument or the widget application was missing. Since OK and
    // cancel both give 1, the caller can detect a cancel only by finding its values unchanged,
    // which an OK without edits looks like too.
    void* args[] = {monitorColour, generalColour, warningColour, errorColour, generalWarning, programmingWarning,
                    operationWarning, generalError, programmingError, operationError, totalScore, bufferSize};
    // Unlike the other exports, a cancelled run also answers 1 (with the values as they came).
    return RunTree(lumo::MsgOutputLayout(), args, 1, 0, 1);
}

int SetOperationTestParam(int* generalWarning, int* programmingWarning, int* operationWarning, int* generalError,
    int* programmingError, int* operationError, int* totalScore) {
    // Order matters: entry i is paired with m_scoreValues[i] in both copy loops, and the list must
    // be at least as long as that array.
    int* values[] = {generalWarning, programmingWarning, operationWarning, generalError, programmingError,
                     operationError, totalScore};
    // All seven pointers are tested before the modes change or a value is read, so one null
    // pointer gives 0 with no other effect.
    for (int* value : values)
        if (!value) return 0;
    CModuleState state;
    // Both modes are set to 0 whatever was active before, ahead of building the dialog.
    lumo::SetLatheMode(0);
    lumo::SetSiemensMode(0);
    COperationTestParSetDlg dialog;
    for (size_t i = 0; i < dialog.m_scoreValues.size(); ++i) dialog.m_scoreValues[i] = *values[i];
    // A cancel returns before the second loop, so the caller's scores keep their old values.
    if (!lumo::RunModal(dialog)) return 0;
    for (size_t i = 0; i < dialog.m_scoreValues.size(); ++i) *values[i] = dialog.m_scoreValues[i];
    return 1;
}
