/*
 * Describes six export signatures in one table, fills a call's arguments from it and compares the
 * values loaded from them with the same table. A column index c ties everything together: it picks
 * the entry of Row::pos, the entry of Columns() and the test values from Sentinel. A test sizes an
 * Args by the column's count, lets FillArgs write the values and the pointers to them, has them
 * loaded, and then calls ExpectLoaded with the same rows, c and args. Expected scalars are
 * computed again from Sentinel instead of being stored, so filling and checking agree only while
 * both use the same column.
 */
#pragma once
// The argument lists of the selection exports written out as their table is, for the tests: one
// row per value with its argument number in each export (0: not an argument), and how to fill a
// call's arguments with a value of their own each and check where they arrived.
#include "sharedlib/dialogs/MacColorRecord.h"
#include "sharedlib/dialogs/ParamTreeRules.h"
#include "sharedlib/dialogs/SelectExportLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace selecttable {

using lumo::CParamTreeValues;
using lumo::MacColorRecord;

// Columns: mill SIEMENS, mill FANUC, mill centre, lathe, lathe FANUC, lathe SIEMENS.

enum class Kind { Int, Double, Records, Floats3, Bytes6, Bytes3, ByValue };

// An aggregate filled by position in Rows(), so the order of the members is part of every
// initialiser there. Rows with null accessors hold values that do not fit one double; ExpectLoaded
// compares such arrays by their Kind instead.
struct Row {
    const char* value;
    // Argument numbers count from 1, which leaves 0 free for absence; the storage index is the
    // number minus 1. Within a column the numbers run from 1 to the column's count without gaps or
    // repeats, so FillArgs sets every pointer of the call exactly once.
    std::array<int, 6> pos;
    Kind kind;
    // The value in the argument's form, read from and written into the dialog's values.
    std::function<double(const CParamTreeValues&, bool lathe)> get;
    // Takes the value as the argument carries it, so a converting row has to undo here what its
    // getter does.
    std::function<void(CParamTreeValues&, bool lathe, double)> set;
    bool fanucOnly = false;
    bool inOnly = false;
};

// Builds both accessors from one function that returns a reference to the int member, so reading
// and writing cannot drift apart to different members.
template <typename Field>
inline Row IntRow(const char* value, std::array<int, 6> pos, Field field, bool fanucOnly = false) {
    // The const_cast lets the getter use the accessor that wants mutable values; it only reads
    // through the reference, so the const object stays unchanged.
    return {value, pos, Kind::Int,
            [field](const CParamTreeValues& v, bool lathe) { return double(field(const_cast<CParamTreeValues&>(v), lathe)); },
            [field](CParamTreeValues& v, bool lathe, double x) { field(v, lathe) = int(x); }, fanucOnly};
}

inline std::vector<Row> Rows() {
    // Some rows convert between argument and stored value. Display acceleration is mirrored around
    // 6: an argument of 102 corresponds to a stored -96, and 6 - (-96) reads as 102 again. Single
    // instance is the inverse of multipleInstances. The two turret rows share turretKind, so no
    // column may number both of them.
    std::vector<Row> rows = {
        IntRow("machining step", {1, 2, 2, 2, 2, 1}, [](CParamTreeValues& v, bool) -> int& { return v.speed.machiningStep; }),
        {"display acceleration", {2, 3, 3, 3, 3, 2}, Kind::Int,
         [](const CParamTreeValues& v, bool) { return 6.0 - v.speed.displayAcceleration; },
         [](CParamTreeValues& v, bool, double x) { v.speed.displayAcceleration = 6 - int(x); }},
        IntRow("display precision", {3, 4, 4, 4, 4, 3}, [](CParamTreeValues& v, bool) -> int& { return v.speed.displayPrecision; }),
        {"background", {4, 5, 5, 7, 7, 6}, Kind::Int,
         [](const CParamTreeValues& v, bool) { return double(v.envir.background); },
         [](CParamTreeValues& v, bool, double x) { v.envir.background = kt::COLORREF(x); }},
        IntRow("program protect", {0, 1, 1, 1, 1, 0},
               [](CParamTreeValues& v, bool lathe) -> int& { return lathe ? v.latheOper.programProtect : v.millOper.programProtect; }, true),
        IntRow("close door", {5, 6, 6, 11, 11, 9},
               [](CParamTreeValues& v, bool lathe) -> int& { return lathe ? v.latheOper.closeDoor : v.millOper.closeDoor; }),
        IntRow("coolant pause", {6, 7, 7, 0, 0, 0}, [](CParamTreeValues& v, bool) -> int& { return v.millOper.coolantPause; }),
        IntRow("spindle stop", {7, 8, 8, 0, 0, 0}, [](CParamTreeValues& v, bool) -> int& { return v.millOper.spindleStop; }),
        IntRow("tool-change speed", {8, 10, 10, 12, 12, 10},
               [](CParamTreeValues& v, bool lathe) -> int& { return lathe ? v.latheOper.toolChangeSpeed : v.millOper.toolChangeSpeed; }),
        IntRow("pulse programming", {0, 9, 9, 10, 10, 0}, [](CParamTreeValues& v, bool) -> int& { return v.gcode.pulseProgramming; }, true),
        IntRow("panel tips", {9, 11, 11, 14, 14, 12}, [](CParamTreeValues& v, bool) -> int& { return v.envir.panelTips; }),
        {"single instance", {10, 12, 12, 15, 15, 13}, Kind::Int,
         [](const CParamTreeValues& v, bool) { return v.envir.multipleInstances ? 0.0 : 1.0; },
         [](CParamTreeValues& v, bool, double x) { v.envir.multipleInstances = x == 0 ? 1 : 0; }},
        IntRow("magazine type", {11, 13, 13, 0, 0, 0}, [](CParamTreeValues& v, bool) -> int& { return v.millOper.magazineType; }),
        {"start angle", {0, 0, 0, 5, 5, 4}, Kind::Double,
         [](const CParamTreeValues& v, bool) { return v.envir.startAngle; },
         [](CParamTreeValues& v, bool, double x) { v.envir.startAngle = x; }},
        {"end angle", {0, 0, 0, 6, 6, 5}, Kind::Double,
         [](const CParamTreeValues& v, bool) { return v.envir.endAngle; },
         [](CParamTreeValues& v, bool, double x) { v.envir.endAngle = x; }},
        IntRow("tool post", {0, 0, 0, 8, 8, 7}, [](CParamTreeValues& v, bool) -> int& { return v.latheOper.toolPost; }),
        IntRow("turret as index", {0, 0, 0, 9, 0, 8}, [](CParamTreeValues& v, bool) -> int& { return v.latheOper.turretKind; }),
        {"turret as positions", {0, 0, 0, 0, 9, 0}, Kind::Int,
         [](const CParamTreeValues& v, bool) { return double(lumo::TurretPositionsFromIndex(v.latheOper.turretKind)); },
         [](CParamTreeValues& v, bool, double x) { v.latheOper.turretKind = lumo::TurretIndexFromPositions(int(x)); }},
        IntRow("clamping speed", {0, 0, 0, 13, 13, 11}, [](CParamTreeValues& v, bool) -> int& { return v.latheOper.clampingSpeed; }),
        {"monitor colour", {0, 14, 14, 16, 16, 0}, Kind::Int,
         [](const CParamTreeValues& v, bool) { return double(v.output.monitorColour); },
         [](CParamTreeValues& v, bool, double x) { v.output.monitorColour = kt::COLORREF(x); }},
        {"general colour", {0, 15, 15, 17, 17, 0}, Kind::Int,
         [](const CParamTreeValues& v, bool) { return double(v.output.generalColour); },
         [](CParamTreeValues& v, bool, double x) { v.output.generalColour = kt::COLORREF(x); }},
        {"warning colour", {0, 16, 16, 18, 18, 0}, Kind::Int,
         [](const CParamTreeValues& v, bool) { return double(v.output.warningColour); },
         [](CParamTreeValues& v, bool, double x) { v.output.warningColour = kt::COLORREF(x); }},
        {"error colour", {0, 17, 17, 19, 19, 0}, Kind::Int,
         [](const CParamTreeValues& v, bool) { return double(v.output.errorColour); },
         [](CParamTreeValues& v, bool, double x) { v.output.errorColour = kt::COLORREF(x); }},
    };
    const char* const deductions[] = {"general warning", "programming warning", "operation warning",
                                      "general error", "programming error", "operation error"};
    // Six consecutive arguments: 18 to 23 in the mill columns and 20 to 25 in the lathe ones,
    // directly before the total score at 24 and 26. The order of the names must follow the order
    // of output.deductions, because k selects both.
    for (int k = 0; k < 6; ++k)
        rows.push_back(IntRow(deductions[k], {0, 18 + k, 18 + k, 20 + k, 20 + k, 0},
                              [k](CParamTreeValues& v, bool) -> int& { return v.output.deductions[size_t(k)]; }));
    rows.push_back(IntRow("total score", {0, 24, 24, 26, 26, 0}, [](CParamTreeValues& v, bool) -> int& { return v.output.totalScore; }));
    rows.push_back(IntRow("buffer size", {0, 25, 25, 27, 27, 0}, [](CParamTreeValues& v, bool) -> int& { return v.output.bufferSize; }));
    rows.push_back({"colour records", {0, 26, 26, 28, 28, 0}, Kind::Records, nullptr, nullptr});
    rows.push_back({"default workpiece colour", {0, 0, 0, 29, 29, 0}, Kind::Floats3, nullptr, nullptr, false, true});
    rows.push_back(IntRow("use metal colour", {0, 0, 0, 30, 30, 0}, [](CParamTreeValues& v, bool) -> int& { return v.turnColors.useMetalColour; }));
    rows.push_back(IntRow("G00 dashed", {0, 27, 27, 31, 31, 0},
                          [](CParamTreeValues& v, bool lathe) -> int& { return lathe ? v.turnColors.g00Dashed : v.millColors.g00Dashed; }));
    // The last two arguments differ by export: these byte arrays take 28 and 29, or 32 and 33,
    // where the other mill or lathe column has its two modes. That is why both columns of such a
    // pair have the same count.
    rows.push_back({"view backgrounds", {0, 28, 0, 0, 32, 0}, Kind::Bytes6, nullptr, nullptr});
    rows.push_back({"G-code view colour", {0, 29, 0, 0, 33, 0}, Kind::Bytes3, nullptr, nullptr});
    rows.push_back({"lathe mode", {0, 0, 28, 32, 0, 0}, Kind::ByValue, nullptr, nullptr, false, true});
    rows.push_back({"SIEMENS mode", {0, 0, 29, 33, 0, 0}, Kind::ByValue, nullptr, nullptr, false, true});
    return rows;
}

// Storage for one call's arguments.
struct Args {
    // n must be at least the column's count, since each argument uses the slot of its own number.
    // After filling, ptrs points into this object's storage: do not resize the vectors, and do not
    // copy or move the object, as floats3 lies inside it and its pointer would stay with the
    // source.
    explicit Args(size_t n) : ints(n), doubles(n), bytes(n), ptrs(n) {}
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<std::array<std::uint8_t, 6>> bytes;
    // Always 25, the largest number any column passes, so FillArgs can fill them without knowing
    // the column.
    std::vector<MacColorRecord> records = std::vector<MacColorRecord>(25);
    float floats3[3] = {0, 0, 0};
    std::vector<void*> ptrs;
};

// A record component that is an exact byte, different per tool, component and round.
inline float Component(int tool, int k, int round) { return float((tool * 9 + k * 2 + round * 5) % 256) / 255.0f; }

struct Column {
    const lumo::SelectLayout* layout;
    // Equals the highest argument number in this column of Rows().
    size_t count;
    int records;  // colour records passed
    bool lathe;
};

inline const std::vector<Column>& Columns() {
    // Same order as the entries of Row::pos; swapping two columns here would check one export
    // against another's argument numbers.
    static const std::vector<Column> columns{{&lumo::MillCenterForSiemensLayout(), 11, 0, false},
                                             {&lumo::MillCenterForFanucLayout(), 29, 25, false},
                                             {&lumo::MillCenterLayout(), 29, 25, false},
                                             {&lumo::LatheLayout(), 33, 8, true},
                                             {&lumo::Lathe2ForFanucLayout(), 33, 12, true},
                                             {&lumo::Lathe2ForSiemensLayout(), 13, 0, true}};
    return columns;
}

// The value of a row's argument in column c: round 0 goes in, round 1 comes back.
inline double Sentinel(const Row& row, size_t c, int round) {
    // Callers skip rows where this is 0; the general formula below would still return 100 for
    // them.
    const int p = row.pos[c];
    // The getter can only yield 0 or 1, so the flag follows the parity of the argument number and
    // flips with the round: argument 10 gives 0, then 1.
    if (std::string(row.value) == "single instance") return (p + round) % 2;
    // The getter returns what TurretPositionsFromIndex makes of the stored index, so the value has
    // to be a position count which that function can return.
    if (std::string(row.value) == "turret as positions") return round ? 4 : 12;
    if (std::string(row.value) == "turret as index") return round ? 3 : 2;
    // A quarter is exact in binary, so EXPECT_EQ may compare doubles directly, and a value cut to
    // an int would show. Argument 5 gives 5.25, then 105.25.
    if (row.kind == Kind::Double) return p + 0.25 + round * 100;
    // Argument 14 gives 114, then 1114. With at most 33 arguments the two rounds cannot overlap,
    // and a swapped pair of arguments shows up as a wrong number.
    return 100 + p + round * 1000;
}

// Each argument of column c a value of its own; the modes passed by value are 0.
inline void FillArgs(const std::vector<Row>& rows, size_t c, Args& args) {
    auto sentinel = [c](const Row& row, int round) { return Sentinel(row, c, round); };
    for (const Row& row : rows) {
        const int p = row.pos[c];
        // Without this, p - 1 would become a huge index once converted to size_t.
        if (!p) continue;
        const size_t i = size_t(p - 1);
        switch (row.kind) {
        case Kind::Int: args.ints[i] = int(sentinel(row, 0)); args.ptrs[i] = &args.ints[i]; break;
        // The pointer still leads to the int here, so the caller has to read the value through it
        // to pass it.
        case Kind::ByValue: args.ints[i] = 0; args.ptrs[i] = &args.ints[i]; break;  // lathe and SIEMENS 0
        case Kind::Double: args.doubles[i] = sentinel(row, 0); args.ptrs[i] = &args.doubles[i]; break;
        case Kind::Records:
            // Components 0 to 2 are the path and 3 to 5 the workpiece: tool 0 gets bytes 0, 2, 4
            // and 6, 8, 10, tool 1 gets 9, 11, 13 and 15, 17, 19. No byte repeats among the 25
            // tools of a round.
            for (int t = 0; t < 25; ++t)
                for (int k = 0; k < 3; ++k) {
                    args.records[size_t(t)].path[k] = Component(t, k, 0);
                    args.records[size_t(t)].workpiece[k] = Component(t, k + 3, 0);
                }
            args.ptrs[i] = args.records.data();
            break;
        case Kind::Floats3:
            for (int k = 0; k < 3; ++k) args.floats3[k] = float(10 + k) / 255.0f;
            args.ptrs[i] = args.floats3;
            break;
        case Kind::Bytes6:
        case Kind::Bytes3:
            // All six bytes of the slot are written for either kind; ExpectLoaded reads just three
            // for Bytes3. Argument 28 gives 84 to 89.
            for (int k = 0; k < 6; ++k) args.bytes[i][size_t(k)] = std::uint8_t(p * 3 + k);
            args.ptrs[i] = args.bytes[i].data();
            break;
        }
    }
}

// The values loaded from FillArgs' arguments are where the table says.
inline void ExpectLoaded(const std::vector<Row>& rows, size_t c, const CParamTreeValues& values, const Args& args) {
    const Column& column = Columns()[c];
    auto sentinel = [c](const Row& row, int round) { return Sentinel(row, c, round); };
    for (const Row& row : rows) {
        const int p = row.pos[c];
        // Rows without a getter wait for the second loop; the modes passed by value are not
        // compared in either.
        if (!p || !row.get) continue;
        EXPECT_EQ(row.get(values, column.lathe), sentinel(row, 0)) << row.value << " (argument " << p << ")";
    }
    for (const Row& row : rows) {
        const int p = row.pos[c];
        if (!p) continue;
        const size_t i = size_t(p - 1);
        if (row.kind == Kind::Records) {
            // Only as many records as the export passes, for example 8 of the 25 filled ones for
            // the lathe column.
            for (int t = 0; t < column.records; ++t) {
                float path[3] = {Component(t, 0, 0), Component(t, 1, 0), Component(t, 2, 0)};
                float work[3] = {Component(t, 3, 0), Component(t, 4, 0), Component(t, 5, 0)};
                EXPECT_EQ(column.lathe ? values.turnColors.path[size_t(t)] : values.millColors.path[size_t(t)],
                          lumo::ColorFromFloats(path)) << "tool " << t + 1;
                EXPECT_EQ(column.lathe ? values.turnColors.workpiece[size_t(t)] : values.millColors.workpiece[size_t(t)],
                          lumo::ColorFromFloats(work)) << "tool " << t + 1;
            }
        } else if (row.kind == Kind::Floats3) {
            // The floats were 10, 11 and 12 divided by 255, so they must load as exactly these
            // bytes.
            EXPECT_EQ(values.turnColors.defaultWorkpiece, kt::RGB(10, 11, 12));
        } else if (row.kind == Kind::Bytes6) {
            // Compared with args itself, so the bytes must still be as FillArgs left them when
            // this runs.
            for (int k = 0; k < 6; ++k) EXPECT_EQ(values.viewColors.bytes[size_t(k)], args.bytes[i][size_t(k)]);
        } else if (row.kind == Kind::Bytes3) {
            // Both byte arguments load into one array: the view backgrounds take bytes 0 to 5 and
            // this colour follows at 6 to 8.
            for (int k = 0; k < 3; ++k) EXPECT_EQ(values.viewColors.bytes[size_t(6 + k)], args.bytes[i][size_t(k)]);
        }
    }
}

}  // namespace selecttable
