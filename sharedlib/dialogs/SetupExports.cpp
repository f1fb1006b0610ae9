/*
 * Exported entry points that run the set-up dialogs modally around the caller's pointers. Pointers
 * are checked first, then a CModuleState is created, the dialog's fields are loaded, and results
 * go back only when RunModal succeeds. The two milling exports differ in their register slots,
 * placement flag and write-back rule, and share RunMillingSetting for the rest. A static
 * initialiser also registers a lathe blank dialog for use from elsewhere in the library.
 */
#include "sharedlib/dialogs/SetupExports.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ClampDefineDlg.h"
#include "sharedlib/dialogs/DialogExports.h"
#include "sharedlib/dialogs/ModuleState.h"
#include "sharedlib/dialogs/WPMaterialDlg.h"
#include "sharedlib/dialogs/WorkpieceBarDlg.h"
#include "sharedlib/dialogs/WorkpieceDlg.h"
#include "sharedlib/dialogs/WPGradeStdSetDg.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// The caller's pointers as both milling exports pass them on. All are required except record,
// which may be null.
struct MillingArgs {
    // 0 is a box; other values are handled as a cylinder.
    int* shape;
    double* length;
    double* width;
    double* height;
    int* material;
    int* registerIndex;
    int* activate;
    int* replace;
    WorkpieceFileRecord* record;
    // Slots index the dialog's m_registers: 0 to 3 are G54 to G57, 4 and 5 are G58 and G59, 6 is
    // the fixed point.
    std::vector<std::pair<int, double*>> registers;  // slot, caller's 3 doubles
};

// Returns 1 after OK and 0 on a null pointer or cancel; nothing is written to the caller before
// OK.
int RunMillingSetting(const MillingArgs& a, const lumo::MillingPlacement& placement, bool fanuc) {
    if (!a.shape || !a.length || !a.width || !a.height || !a.material || !a.registerIndex || !a.activate ||
        !a.replace)
        return 0;
    // Every register is checked before the dialog is built, since each one is read as three
    // doubles below.
    for (const auto& reg : a.registers)
        if (!reg.second) return 0;
    // Declared before the dialog, so it is destroyed after it.
    CModuleState state;
    // Set before the dialog is constructed, so the constructor already runs under the right
    // control mode.
    lumo::SetSiemensMode(fanuc ? 0 : 1);
    CMillingSettingDlg dialog;
    dialog.m_placement = placement;
    dialog.m_nShape = *a.shape;
    // One argument feeds both shapes: a length of 80 presets the box length and the diameter to
    // 80, so the user can switch shape and still start from the caller's value. The height works
    // the same way.
    dialog.m_dLength = dialog.m_dDiameter = *a.length;
    dialog.m_dWidth = *a.width;
    dialog.m_dHeight = dialog.m_dCylHeight = *a.height;
    dialog.m_nMaterial = *a.material;
    dialog.m_nRegister = *a.registerIndex;
    if (a.record) dialog.m_record = *a.record;
    // Slots not in the list keep the dialog's own initial values and are not returned.
    for (const auto& [slot, values] : a.registers)
        dialog.m_registers[size_t(slot)] = {values[0], values[1], values[2]};
    if (!lumo::RunModal(dialog)) return 0;

    // FANUC callers keep their exact number when the change is within 0.0001: 100 edited to
    // 100.00005 stays 100, while a SIEMENS caller receives 100.00005.
    auto put = [fanuc](double* caller, double value) {
        if (fanuc) CLumoDialog::CopyBackIfChanged(caller, value);
        else *caller = value;
    };
    // Taken from the shape chosen in the dialog, not the one passed in. After a switch from box to
    // cylinder, length and height return the diameter and the cylinder height.
    const bool box = dialog.m_nShape == 0;
    *a.shape = dialog.m_nShape;
    put(a.length, box ? dialog.m_dLength : dialog.m_dDiameter);
    // Goes back for a cylinder too, from the same field it was loaded into.
    put(a.width, dialog.m_dWidth);
    put(a.height, box ? dialog.m_dHeight : dialog.m_dCylHeight);
    *a.material = dialog.m_nMaterial;
    *a.registerIndex = dialog.m_nRegister;
    *a.activate = dialog.m_nActivate;
    *a.replace = dialog.m_nReplace;
    if (a.record) *a.record = dialog.m_record;
    for (const auto& [slot, values] : a.registers)
        for (size_t i = 0; i < 3; ++i) put(&values[i], dialog.m_registers[size_t(slot)][i]);
    return 1;
}

// The path of the last workpiece file, cut to the caller's buffer (the dialogs take no longer one).
void CopyPath(char* buffer, const std::string& path) {
    // Leaves room for the terminator: at most LUMO_MAX_PATH - 1 bytes are copied, and an empty
    // path writes only the terminator.
    const size_t n = std::min(path.size(), size_t(LUMO_MAX_PATH - 1));
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
}

// TestDll's workpiece-blank dialog.
const bool kWorkpieceRunnerInstalled = [] {
    // Runs during static initialisation, when the library is loaded. The three values are
    // references, so cancelling leaves them as they were; after OK they are assigned without the
    // 0.0001 threshold.
    lumo::SetWorkpieceDialogRunner([](double& length, double& diameter, double& inner) {
        CModuleState state;
        CWorkpieceDlg dialog;
        dialog.m_dLength = length;
        dialog.m_dDiameter = diameter;
        dialog.m_dInner = inner;
        if (!lumo::RunModal(dialog)) return;
        length = dialog.m_dLength;
        diameter = dialog.m_dDiameter;
        inner = dialog.m_dInner;
    });
    return true;
}();

}  // namespace

int MillingSettingForSIEMENS(int* shape, double* length, double* width, double* height, int* material,
                             int* registerIndex, double machineX, double machineY, double machineZ,
                             int* activateRegister, int* replaceWorkpiece, WorkpieceFileRecord* record, double* g54,
                             double* g55, double* g56, double* g57, double* fixedPoint, double* clampXY, double angle,
                             int clampType, double viceBase, double viceSeat, double viceOffset,
                             double plateThickness) {
    // Checked here because PlacementFromClamp receives clampXY before RunMillingSetting makes its
    // own checks.
    if (!clampXY) return 0;
    // Slots 4 and 5 are left out, as this export has no G58 or G59; the fixed point goes to slot
    // 6.
    MillingArgs args{shape, length, width, height, material, registerIndex, activateRegister, replaceWorkpiece, record,
                     {{0, g54}, {1, g55}, {2, g56}, {3, g57}, {6, fixedPoint}}};
    return RunMillingSetting(args,
        lumo::PlacementFromClamp(machineX, machineY, machineZ, clampXY, angle, clampType, viceBase, viceSeat,
                                 viceOffset, plateThickness, false),
        false);
}

int MillingSettingForFANUC(int* shape, double* length, double* width, double* height, int* material,
                           int* registerIndex, double machineX, double machineY, double machineZ,
                           int* activateRegister, int* replaceWorkpiece, WorkpieceFileRecord* record, double* g54,
                           double* g55, double* g56, double* g57, double* g58, double* g59, double* clampXY,
                           double angle, int clampType, double viceBase, double viceSeat, double viceOffset,
                           double plateThickness) {
    // Must precede the placement call below, which takes this pointer.
    if (!clampXY) return 0;
    // Uses slots 0 to 5 without a gap; there is no fixed point here, so slot 6 is not touched.
    MillingArgs args{shape, length, width, height, material, registerIndex, activateRegister, replaceWorkpiece, record,
                     {{0, g54}, {1, g55}, {2, g56}, {3, g57}, {4, g58}, {5, g59}}};
    return RunMillingSetting(args,
        lumo::PlacementFromClamp(machineX, machineY, machineZ, clampXY, angle, clampType, viceBase, viceSeat,
                                 viceOffset, plateThickness, true),
        true);
}

// All five values are assigned directly after OK, even when the user changed nothing.
int WPGradeStdSet(double* areaOvercut, double* volumeOvercut, double* areaUndercut, double* volumeUndercut,
                  int* totalScore) {
    if (!areaOvercut || !volumeOvercut || !areaUndercut || !volumeUndercut || !totalScore) return 0;
    CModuleState state;
    CWPGradeStdSetDg dialog;
    dialog.m_dAreaOvercut = *areaOvercut;
    dialog.m_dVolumeOvercut = *volumeOvercut;
    dialog.m_dAreaUndercut = *areaUndercut;
    dialog.m_dVolumeUndercut = *volumeUndercut;
    dialog.m_nTotal = *totalScore;
    if (!lumo::RunModal(dialog)) return 0;
    *areaOvercut = dialog.m_dAreaOvercut;
    *volumeOvercut = dialog.m_dVolumeOvercut;
    *areaUndercut = dialog.m_dAreaUndercut;
    *volumeUndercut = dialog.m_dVolumeUndercut;
    *totalScore = dialog.m_nTotal;
    return 1;
}

// The workpiece and vice sizes come by value and only inform the dialog; kind, arrangement, plate
// size and offsets are the results.
int SetMillingClamp(int* kind, int* arrangement, double workpieceLength, double workpieceWidth, double workpieceHeight,
                    double* plateLength, double* plateWidth, double* plateHeight, double viceLength, double viceWidth,
                    double viceHeight, double viceBedHeight, double* offsetVertical, double* offsetHorizontal) {
    if (!kind || !arrangement || !plateLength || !plateWidth || !plateHeight || !offsetVertical || !offsetHorizontal)
        return 0;
    CModuleState state;
    CClampDefineDlg dialog;
    dialog.m_nKind = *kind;
    dialog.m_nArrangement = *arrangement;
    dialog.m_dWpLength = workpieceLength;
    dialog.m_dWpWidth = workpieceWidth;
    dialog.m_dWpHeight = workpieceHeight;
    dialog.m_dPlateLength = *plateLength;
    dialog.m_dPlateWidth = *plateWidth;
    dialog.m_dPlateHeight = *plateHeight;
    dialog.m_dViceLength = viceLength;
    dialog.m_dViceWidth = viceWidth;
    dialog.m_dViceHeight = viceHeight;
    dialog.m_dBedHeight = viceBedHeight;
    dialog.m_dOffsetV = *offsetVertical;
    dialog.m_dOffsetH = *offsetHorizontal;
    if (!lumo::RunModal(dialog)) return 0;
    *kind = dialog.m_nKind;
    *arrangement = dialog.m_nArrangement;
    // Small differences, such as rounding on the way through the dialog, leave the caller's
    // doubles untouched.
    CLumoDialog::CopyBackIfChanged(plateLength, dialog.m_dPlateLength);
    CLumoDialog::CopyBackIfChanged(plateWidth, dialog.m_dPlateWidth);
    CLumoDialog::CopyBackIfChanged(plateHeight, dialog.m_dPlateHeight);
    CLumoDialog::CopyBackIfChanged(offsetVertical, dialog.m_dOffsetV);
    CLumoDialog::CopyBackIfChanged(offsetHorizontal, dialog.m_dOffsetH);
    return 1;
}

// tailstockRadius is required even when the tailstock is off. pathBuffer is output only: its old
// content is not read, and it stays as it was on cancel.
int WorkpieceSetting(double* length, double* boreDepth, double* diameter, double* innerDiameter, int* material,
                     int* fixture, double* tailstockRadius, int* tailstock, int* changeWorkpiece, char* pathBuffer,
                     int tailstockRadiusHidden, int* steadyRest) {
    if (!length || !boreDepth || !diameter || !innerDiameter || !material || !fixture || !tailstockRadius ||
        !tailstock || !changeWorkpiece || !pathBuffer || !steadyRest)
        return 0;
    CModuleState state;
    CWorkpieceDlg dialog;
    dialog.m_dLength = *length;
    dialog.m_dBoreDepth = *boreDepth;
    dialog.m_dDiameter = *diameter;
    dialog.m_dInner = *innerDiameter;
    dialog.m_nMaterial = *material;
    dialog.m_nFixture = *fixture;
    dialog.m_dTailRadius = *tailstockRadius;
    dialog.m_bTailstock = *tailstock != 0;
    dialog.m_nTailRadiusHidden = tailstockRadiusHidden;
    dialog.m_nSteadyRest = *steadyRest;
    if (!lumo::RunModal(dialog)) return 0;
    *material = dialog.m_nMaterial;
    CLumoDialog::CopyBackIfChanged(length, dialog.m_dLength);
    CLumoDialog::CopyBackIfChanged(boreDepth, dialog.m_dBoreDepth);
    CLumoDialog::CopyBackIfChanged(diameter, dialog.m_dDiameter);
    CLumoDialog::CopyBackIfChanged(innerDiameter, dialog.m_dInner);
    *fixture = dialog.m_nFixture;
    *tailstock = dialog.m_bTailstock ? 1 : 0;
    *changeWorkpiece = dialog.m_nChangeWp;
    *steadyRest = dialog.m_nSteadyRest;
    // Written after every OK, so an old path in the buffer is replaced by an empty string when no
    // file was read.
    CopyPath(pathBuffer, dialog.m_strFile);
    // A radius edited from 10 to 12 is dropped if the tailstock is then switched off: the caller
    // keeps 10.
    if (dialog.m_bTailstock) CLumoDialog::CopyBackIfChanged(tailstockRadius, dialog.m_dTailRadius);
    return 1;
}

// Follows WorkpieceSetting with fewer values; pathBuffer is again filled only after OK.
int WorkpieceBarSetting(double* length, double* diameter, int* material, char* pathBuffer, int unused) {
    if (!length || !diameter || !material || !pathBuffer) return 0;
    CModuleState state;
    CWorkpieceBarDlg dialog;
    dialog.m_dLength = *length;
    dialog.m_dDiameter = *diameter;
    dialog.m_nMaterial = *material;
    dialog.m_nUnused = unused;
    if (!lumo::RunModal(dialog)) return 0;
    *material = dialog.m_nMaterial;
    CLumoDialog::CopyBackIfChanged(length, dialog.m_dLength);
    CLumoDialog::CopyBackIfChanged(diameter, dialog.m_dDiameter);
    CopyPath(pathBuffer, dialog.m_strFile);
    return 1;
}

int GetWPMaterial(const char* materialFile) {
    if (!materialFile) return 0;
    CModuleState state;
    CWPMaterialDlg dialog(materialFile);
    // The outcome is ignored because the dialog has nothing to hand back.
    lumo::RunModal(dialog);
    return 0;
}
