/*
 * Maps untyped arrays of argument pointers to the fields of CParamTreeValues and back. Each
 * SelectLayout lists, in order, what the pointer at each index means, and whether the lathe and
 * Siemens modes are fixed, taken from an argument or kept. LoadSelectArgs and StoreSelectArgs walk
 * that list with the same steps: IntField, then ColourField, then a switch for values that need
 * conversion. AllArgsGiven has to pass first, as loading, storing and reading a mode dereference
 * the pointers unchecked.
 */
#include "sharedlib/dialogs/SelectExportLayout.h"

#include "sharedlib/dialogs/MacColorRecord.h"
#include "sharedlib/dialogs/ParamTreeRules.h"

#include <cstdint>

namespace lumo {
namespace {

using A = SelectArg;

std::vector<SelectArg> Join(std::initializer_list<std::vector<SelectArg>> parts) {
    std::vector<SelectArg> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The twelve output values in their argument order.
const std::vector<SelectArg> kOutputArgs{A::MonitorColour, A::GeneralColour, A::WarningColour, A::ErrorColour,
    A::GeneralWarning, A::ProgrammingWarning, A::OperationWarning, A::GeneralError, A::ProgrammingError,
    A::OperationError, A::TotalScore, A::BufferSize};

// The entries must stand in the order of the caller's pointers: the pointer at index i is read as
// whatever entry i names, so an entry inserted or moved shifts the meaning of those after it. This
// list has no ProgramProtect or PulseProgramming, which Siemens mode skips anyway.
const SelectLayout kMillCenterForSiemens{"SelectMillCenterForSIEMENS", false, 0, 1,
    {A::MachiningStep, A::DisplayAcceleration, A::DisplayPrecision, A::Background, A::CloseDoor, A::CoolantPause,
     A::SpindleStop, A::ToolChangeSpeed, A::PanelTips, A::SingleInstance, A::MagazineType}};

// Join copies kOutputArgs while this constant is being initialised, so kOutputArgs must stay
// defined above it. The result has 13 + 12 + 4 = 29 entries.
const SelectLayout kMillCenterForFanuc{"SelectMillCeneterForFANUC", false, 0, 0,
    Join({{A::ProgramProtect, A::MachiningStep, A::DisplayAcceleration, A::DisplayPrecision, A::Background, A::CloseDoor,
     A::CoolantPause, A::SpindleStop, A::PulseProgramming, A::ToolChangeSpeed, A::PanelTips, A::SingleInstance,
     A::MagazineType}, kOutputArgs, {A::MillRecords, A::G00Dashed, A::ViewBackgrounds, A::GCodeViewColour}})};

// Both modes come from the last two arguments, indices 27 and 28; ModeOf reads them, while load
// and store pass over them.
const SelectLayout kMillCenter{"SelectMillCenter", false, SelectLayout::kFromArg, SelectLayout::kFromArg,
    Join({{A::ProgramProtect, A::MachiningStep, A::DisplayAcceleration, A::DisplayPrecision, A::Background, A::CloseDoor,
     A::CoolantPause, A::SpindleStop, A::PulseProgramming, A::ToolChangeSpeed, A::PanelTips, A::SingleInstance,
     A::MagazineType}, kOutputArgs, {A::MillRecords, A::G00Dashed, A::LatheMode, A::SiemensMode}})};

// Takes the turret as an index and eight tool records, where kLathe2ForFanuc takes
// TurretPositions, which need converting, and kTurnTools records.
const SelectLayout kLathe{"SelectLathe", true, SelectLayout::kFromArg, SelectLayout::kFromArg,
    Join({{A::ProgramProtect, A::MachiningStep, A::DisplayAcceleration, A::DisplayPrecision, A::StartAngle, A::EndAngle,
     A::Background, A::ToolPost, A::TurretIndex, A::PulseProgramming, A::CloseDoor, A::ToolChangeSpeed,
     A::ClampingSpeed, A::PanelTips, A::SingleInstance}, kOutputArgs, {A::TurnRecords8, A::DefaultWorkpiece,
     A::UseMetalColour, A::G00Dashed, A::LatheMode, A::SiemensMode}})};

const SelectLayout kLathe2ForFanuc{"SelectLathe2ForFANUC", true, 1, 0,
    Join({{A::ProgramProtect, A::MachiningStep, A::DisplayAcceleration, A::DisplayPrecision, A::StartAngle, A::EndAngle,
     A::Background, A::ToolPost, A::TurretPositions, A::PulseProgramming, A::CloseDoor, A::ToolChangeSpeed,
     A::ClampingSpeed, A::PanelTips, A::SingleInstance}, kOutputArgs, {A::TurnRecords12, A::DefaultWorkpiece,
     A::UseMetalColour, A::G00Dashed, A::ViewBackgrounds, A::GCodeViewColour}})};

const SelectLayout kLathe2ForSiemens{"SelectLathe2ForSIEMENS", true, 1, 1,
    {A::MachiningStep, A::DisplayAcceleration, A::DisplayPrecision, A::StartAngle, A::EndAngle, A::Background,
     A::ToolPost, A::TurretIndex, A::CloseDoor, A::ToolChangeSpeed, A::ClampingSpeed, A::PanelTips,
     A::SingleInstance}};

// kKept makes ModeOf return the current mode, since this list and the two after it have no mode
// argument.
const SelectLayout kMsgOutput{"MsgOutputParSet", false, SelectLayout::kKept, SelectLayout::kKept, kOutputArgs};
const SelectLayout kMillMacColor{"MillMacColorSet", false, SelectLayout::kKept, SelectLayout::kKept,
    {A::MillRecords, A::G00Dashed}};
const SelectLayout kTurnMacColor{"TurnMacColorSet", true, SelectLayout::kKept, SelectLayout::kKept,
    {A::TurnRecords8, A::DefaultWorkpiece, A::UseMetalColour, A::G00Dashed}};

int* Int(void* arg) { return static_cast<int*>(arg); }
double* Double(void* arg) { return static_cast<double*>(arg); }
MacColorRecord* Records(void* arg) { return static_cast<MacColorRecord*>(arg); }
std::uint8_t* Bytes(void* arg) { return static_cast<std::uint8_t*>(arg); }

// A fixed mode wins at once. For kFromArg the list is searched for modeArg, and any nonzero value
// counts as 1, so 5 gives 1; a list without that entry keeps the current mode.
int ModeOf(int fixed, const SelectLayout& layout, SelectArg modeArg, void* const* args, int current) {
    if (fixed == SelectLayout::kKept) return current;
    if (fixed != SelectLayout::kFromArg) return fixed;
    for (size_t i = 0; i < layout.args.size(); ++i)
        if (layout.args[i] == modeArg) return *Int(args[i]) != 0 ? 1 : 0;
    return current;
}

// The integer value an argument carries, by reference into the values (const or not).
template <typename Values>
auto IntField(SelectArg arg, Values& v, bool lathe) -> decltype(&v.speed.machiningStep) {
    // The result points at the field itself, as int* for values being loaded and const int* for
    // const values being stored. Null means that the argument is no plain integer, and the caller
    // goes on to ColourField and its own switch.
    switch (arg) {
    case A::MachiningStep: return &v.speed.machiningStep;
    case A::DisplayPrecision: return &v.speed.displayPrecision;
    // Some settings exist for both machine kinds; the layout's lathe flag chooses the record, so
    // the mill's copy stays untouched when a lathe layout is loaded.
    case A::ProgramProtect: return lathe ? &v.latheOper.programProtect : &v.millOper.programProtect;
    case A::CloseDoor: return lathe ? &v.latheOper.closeDoor : &v.millOper.closeDoor;
    case A::ToolChangeSpeed: return lathe ? &v.latheOper.toolChangeSpeed : &v.millOper.toolChangeSpeed;
    case A::CoolantPause: return &v.millOper.coolantPause;
    case A::SpindleStop: return &v.millOper.spindleStop;
    case A::MagazineType: return &v.millOper.magazineType;
    case A::PulseProgramming: return &v.gcode.pulseProgramming;
    case A::PanelTips: return &v.envir.panelTips;
    case A::ToolPost: return &v.latheOper.toolPost;
    case A::TurretIndex: return &v.latheOper.turretKind;
    case A::ClampingSpeed: return &v.latheOper.clampingSpeed;
    case A::GeneralWarning: return &v.output.deductions[0];
    case A::ProgrammingWarning: return &v.output.deductions[1];
    case A::OperationWarning: return &v.output.deductions[2];
    case A::GeneralError: return &v.output.deductions[3];
    case A::ProgrammingError: return &v.output.deductions[4];
    case A::OperationError: return &v.output.deductions[5];
    case A::TotalScore: return &v.output.totalScore;
    case A::BufferSize: return &v.output.bufferSize;
    case A::UseMetalColour: return &v.turnColors.useMetalColour;
    case A::G00Dashed: return lathe ? &v.turnColors.g00Dashed : &v.millColors.g00Dashed;
    default: return nullptr;
    }
}

template <typename Values>
auto ColourField(SelectArg arg, Values& v) -> decltype(&v.envir.background) {
    switch (arg) {
    case A::Background: return &v.envir.background;
    case A::MonitorColour: return &v.output.monitorColour;
    case A::GeneralColour: return &v.output.generalColour;
    case A::WarningColour: return &v.output.warningColour;
    case A::ErrorColour: return &v.output.errorColour;
    default: return nullptr;
    }
}

// In Siemens mode, load leaves these two settings alone and store leaves the caller's variables
// alone.
bool FanucOnly(SelectArg arg) { return arg == A::ProgramProtect || arg == A::PulseProgramming; }

template <size_t N>
void RecordsIn(const MacColorRecord* records, int count, std::array<kt::COLORREF, N>& path,
               std::array<kt::COLORREF, N>& workpiece) {
    // Stops at the smaller of count and N, so 8 records for a longer array fill its first 8 slots
    // and leave the later ones as they were.
    for (int i = 0; i < count && i < int(N); ++i) {
        path[size_t(i)] = ColorFromFloats(records[i].path);
        workpiece[size_t(i)] = ColorFromFloats(records[i].workpiece);
    }
}

template <size_t N>
void RecordsOut(const std::array<kt::COLORREF, N>& path, const std::array<kt::COLORREF, N>& workpiece, int count,
                MacColorRecord* records) {
    // The caller's array must have room for the smaller of count and N records.
    for (int i = 0; i < count && i < int(N); ++i) {
        ColorToFloats(path[size_t(i)], records[i].path);
        ColorToFloats(workpiece[size_t(i)], records[i].workpiece);
    }
}

}  // namespace

// The layouts are built by dynamic initialisation, so a static initialiser in another source file
// cannot count on them being ready when it calls these accessors.
const SelectLayout& MillCenterForSiemensLayout() { return kMillCenterForSiemens; }
const SelectLayout& MillCenterForFanucLayout() { return kMillCenterForFanuc; }
const SelectLayout& MillCenterLayout() { return kMillCenter; }
const SelectLayout& LatheLayout() { return kLathe; }
const SelectLayout& Lathe2ForFanucLayout() { return kLathe2ForFanuc; }
const SelectLayout& Lathe2ForSiemensLayout() { return kLathe2ForSiemens; }
const SelectLayout& MsgOutputLayout() { return kMsgOutput; }
const SelectLayout& MillMacColorLayout() { return kMillMacColor; }
const SelectLayout& TurnMacColorLayout() { return kTurnMacColor; }

// Holds the six Select layouts only; the MsgOutput layout and the two MacColor layouts are reached
// through their own accessors.
const std::vector<const SelectLayout*>& AllSelectLayouts() {
    static const std::vector<const SelectLayout*> all{&kMillCenterForSiemens, &kMillCenterForFanuc, &kMillCenter,
                                                      &kLathe, &kLathe2ForFanuc, &kLathe2ForSiemens};
    return all;
}

int LayoutLatheMode(const SelectLayout& layout, void* const* args, int current) {
    return ModeOf(layout.latheMode, layout, A::LatheMode, args, current);
}

int LayoutSiemensMode(const SelectLayout& layout, void* const* args, int current) {
    return ModeOf(layout.siemensMode, layout, A::SiemensMode, args, current);
}

// Pointers that a Siemens call would skip are checked as well.
bool AllArgsGiven(const SelectLayout& layout, void* const* args) {
    if (!args) return false;
    for (size_t i = 0; i < layout.args.size(); ++i)
        if (!args[i]) return false;
    return true;
}

void LoadSelectArgs(const SelectLayout& layout, void* const* args, int siemensMode, CParamTreeValues& v) {
    bool turnRecords8 = false;
    for (size_t i = 0; i < layout.args.size(); ++i) {
        SelectArg arg = layout.args[i];
        void* p = args[i];
        if (FanucOnly(arg) && siemensMode != 0) continue;
        if (int* field = IntField(arg, v, layout.lathe)) {
            *field = *Int(p);
            continue;
        }
        if (kt::COLORREF* colour = ColourField(arg, v)) {
            *colour = kt::COLORREF(*Int(p));
            continue;
        }
        switch (arg) {
        // The caller's scale runs the other way: 2 is kept as 4, and StoreSelectArgs turns 4 back
        // into 2 by the same subtraction.
        case A::DisplayAcceleration: v.speed.displayAcceleration = 6 - *Int(p); break;
        // The stored flag has the opposite sense: 0 from the caller becomes 1, and any nonzero
        // value becomes 0.
        case A::SingleInstance: v.envir.multipleInstances = *Int(p) == 0 ? 1 : 0; break;
        case A::StartAngle: v.envir.startAngle = *Double(p); break;
        case A::EndAngle: v.envir.endAngle = *Double(p); break;
        case A::TurretPositions: v.latheOper.turretKind = TurretIndexFromPositions(*Int(p)); break;
        case A::MillRecords: RecordsIn(Records(p), kMillTools, v.millColors.path, v.millColors.workpiece); break;
        case A::TurnRecords8:
            RecordsIn(Records(p), 8, v.turnColors.path, v.turnColors.workpiece);
            // The layouts place DefaultWorkpiece after the records, so filling the remaining tools
            // waits until the loop has read it.
            turnRecords8 = true;
            break;
        case A::TurnRecords12: RecordsIn(Records(p), kTurnTools, v.turnColors.path, v.turnColors.workpiece); break;
        case A::DefaultWorkpiece: v.turnColors.defaultWorkpiece = ColorFromFloats(static_cast<float*>(p)); break;
        case A::ViewBackgrounds:
            // Two arguments share viewColors.bytes: 0 to 5 hold these backgrounds, 6 to 8 the
            // G-code view colour.
            for (int b = 0; b < 6; ++b) v.viewColors.bytes[size_t(b)] = Bytes(p)[b];
            break;
        case A::GCodeViewColour:
            for (int b = 0; b < 3; ++b) v.viewColors.bytes[size_t(6 + b)] = Bytes(p)[b];
            break;
        default: break;
        }
    }
    // Tools beyond the records passed show the workpiece default of the page.
    if (turnRecords8)
        for (size_t t = 8; t < size_t(kTurnTools); ++t) v.turnColors.workpiece[t] = v.turnColors.defaultWorkpiece;
}

// Mirrors LoadSelectArgs and needs the same layout and siemensMode, so that a load followed by a
// store gives plain integers back unchanged. A flag may come back normalised: a SingleInstance of
// 5 returns as 1.
void StoreSelectArgs(const SelectLayout& layout, const CParamTreeValues& v, int siemensMode, void* const* args) {
    for (size_t i = 0; i < layout.args.size(); ++i) {
        SelectArg arg = layout.args[i];
        void* p = args[i];
        if (FanucOnly(arg) && siemensMode != 0) continue;
        if (const int* field = IntField(arg, v, layout.lathe)) {
            *Int(p) = *field;
            continue;
        }
        if (const kt::COLORREF* colour = ColourField(arg, v)) {
            *Int(p) = int(*colour);
            continue;
        }
        switch (arg) {
        case A::DisplayAcceleration: *Int(p) = 6 - v.speed.displayAcceleration; break;
        case A::SingleInstance: *Int(p) = v.envir.multipleInstances == 0 ? 1 : 0; break;
        case A::StartAngle: *Double(p) = v.envir.startAngle; break;
        case A::EndAngle: *Double(p) = v.envir.endAngle; break;
        // The field holds an index, so it is converted back for the layout that lists
        // TurretPositions.
        case A::TurretPositions: *Int(p) = TurretPositionsFromIndex(v.latheOper.turretKind); break;
        case A::MillRecords: RecordsOut(v.millColors.path, v.millColors.workpiece, kMillTools, Records(p)); break;
        // Only the first eight tools go back; the colours that the load filled in for later tools
        // stay in v.
        case A::TurnRecords8: RecordsOut(v.turnColors.path, v.turnColors.workpiece, 8, Records(p)); break;
        case A::TurnRecords12: RecordsOut(v.turnColors.path, v.turnColors.workpiece, kTurnTools, Records(p)); break;
        case A::ViewBackgrounds:
            for (int b = 0; b < 6; ++b) Bytes(p)[b] = v.viewColors.bytes[size_t(b)];
            break;
        case A::GCodeViewColour:
            for (int b = 0; b < 3; ++b) Bytes(p)[b] = v.viewColors.bytes[size_t(6 + b)];
            break;
        default: break;  // in-only and by-value arguments
        }
    }
}

}  // namespace lumo
