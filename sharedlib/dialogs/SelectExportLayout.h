#pragma once
// The argument lists of the exports that open the parameter tree dialog: which value each
// argument carries, in argument order, and how the arguments move into the dialog's values and
// back. Arguments are pointers to 32-bit integers unless the value says otherwise.
#include "sharedlib/dialogs/ParamTreeValues.h"

#include <string_view>
#include <vector>

namespace lumo {

enum class SelectArg {
    MachiningStep,
    DisplayAcceleration,  // passed as 6 minus the slider position
    DisplayPrecision,
    Background,           // environment background colour
    ProgramProtect,       // FANUC only: taken and returned only when SIEMENS mode is 0
    CloseDoor,
    CoolantPause,
    SpindleStop,
    ToolChangeSpeed,
    PulseProgramming,     // FANUC only
    PanelTips,
    SingleInstance,       // passed as the negation of the multiple-instances option
    MagazineType,
    StartAngle,           // double
    EndAngle,             // double
    ToolPost,
    TurretIndex,          // the radio index
    TurretPositions,      // the number of positions
    ClampingSpeed,
    MonitorColour,
    GeneralColour,
    WarningColour,
    ErrorColour,
    GeneralWarning,
    ProgrammingWarning,
    OperationWarning,
    GeneralError,
    ProgrammingError,
    OperationError,
    TotalScore,
    BufferSize,
    MillRecords,          // 25 colour records
    TurnRecords8,         // 8 colour records; tools 9 to 12 keep the defaults
    TurnRecords12,        // 12 colour records
    DefaultWorkpiece,     // three floats, in only
    UseMetalColour,
    G00Dashed,            // of the colour page of the export's machine
    ViewBackgrounds,      // six bytes, in and out
    GCodeViewColour,      // three bytes, in and out
    LatheMode,            // by value
    SiemensMode,          // by value
};

struct LUMO_API SelectLayout {
    std::string_view name;
    bool lathe;        // the pages of a turning machine
    int latheMode;     // set before the dialog is built: 0 or 1, kFromArg or kKept
    int siemensMode;   // likewise
    static constexpr int kFromArg = -1;  // the by-value argument
    static constexpr int kKept = -2;     // as the previous export left it
    std::vector<SelectArg> args;
};

LUMO_API const SelectLayout& MillCenterForSiemensLayout();
LUMO_API const SelectLayout& MillCenterForFanucLayout();
LUMO_API const SelectLayout& MillCenterLayout();
LUMO_API const SelectLayout& LatheLayout();
LUMO_API const SelectLayout& Lathe2ForFanucLayout();
LUMO_API const SelectLayout& Lathe2ForSiemensLayout();
LUMO_API const std::vector<const SelectLayout*>& AllSelectLayouts();
// The exports that use the dialog for one page group only (the modes are kept).
LUMO_API const SelectLayout& MsgOutputLayout();
LUMO_API const SelectLayout& MillMacColorLayout();
LUMO_API const SelectLayout& TurnMacColorLayout();

// The modes an export runs with: the fixed ones, those of its by-value arguments, or the current.
LUMO_API int LayoutLatheMode(const SelectLayout& layout, void* const* args, int current);
LUMO_API int LayoutSiemensMode(const SelectLayout& layout, void* const* args, int current);
// Every argument present (null pointers are refused).
LUMO_API bool AllArgsGiven(const SelectLayout& layout, void* const* args);
// Caller's arguments into the values, and the values back into the arguments (in-only and
// by-value arguments are not written).
LUMO_API void LoadSelectArgs(const SelectLayout& layout, void* const* args, int siemensMode, CParamTreeValues& values);
LUMO_API void StoreSelectArgs(const SelectLayout& layout, const CParamTreeValues& values, int siemensMode, void* const* args);

}  // namespace lumo
