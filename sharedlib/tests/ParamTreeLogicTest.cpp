// The parameter tree's rules without windows: colour records, conversions, range checks, default
// tables and the argument lists of its exports.
#include "sharedlib/core/IniFile.h"
#include "sharedlib/dialogs/MacColorRecord.h"
#include "sharedlib/dialogs/ParamTreeRules.h"
#include "sharedlib/dialogs/SelectExportLayout.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

using lumo::CParamTreeValues;
using lumo::MacColorRecord;

namespace {

TEST(MacColorRecordTest, ComponentsBecomeBytesAndComeBack) {
    struct Case {
        float in;
        int byte;
    };
    const Case cases[] = {{1.0f, 255}, {0.5f, 127}, {0.0f, 0}, {0.999f, 254}, {127.0f / 255.0f, 127},
                          // Outside 0..1 only the low 8 bits of the truncated product stay.
                          {2.0f, 254}, {-0.5f, 129},
                          // Garbage that int arithmetic cannot hold shows black instead of undefined.
                          {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 0},
                          {1e30f, 0}};
    for (const Case& c : cases) EXPECT_EQ(lumo::ComponentToByte(c.in), c.byte) << c.in;

    float rgb[3] = {1.0f, 0.5f, 0.0f};
    kt::COLORREF colour = lumo::ColorFromFloats(rgb);
    EXPECT_EQ(colour, kt::RGB(255, 127, 0));
    float back[3] = {9, 9, 9};
    lumo::ColorToFloats(colour, back);
    EXPECT_EQ(back[0], 1.0f);
    EXPECT_EQ(back[1], 127.0f / 255.0f);
    EXPECT_EQ(back[2], 0.0f);
}

TEST(ParamTreeRulesTest, TurretAndBufferConversions) {
    const std::pair<int, int> turret[] = {{4, 0}, {8, 1}, {12, 2}, {16, 3}, {6, 1}, {0, 1}, {-4, 1}, {100, 1}};
    for (auto [positions, index] : turret) EXPECT_EQ(lumo::TurretIndexFromPositions(positions), index) << positions;
    const std::pair<int, int> back[] = {{0, 4}, {1, 8}, {2, 12}, {3, 16}, {-1, 8}, {4, 8}};
    for (auto [index, positions] : back) EXPECT_EQ(lumo::TurretPositionsFromIndex(index), positions) << index;

    const std::pair<int, int> sizes[] = {{0, 0},     {2000, 0},  {2001, 1},  {3000, 1}, {5000, 1}, {10000, 2},
                                         {12000, 3}, {15000, 3}, {15001, 4}, {25000, 4}, {-5, 0}};
    for (auto [size, index] : sizes) EXPECT_EQ(lumo::BufferSizeIndex(size), index) << size;
    const std::pair<int, int> entries[] = {{0, 2000}, {1, 5000}, {2, 10000}, {3, 15000}, {4, 20000}, {-1, 10000}, {5, 10000}};
    for (auto [index, size] : entries) EXPECT_EQ(lumo::BufferSizeFromIndex(index), size) << index;
}

TEST(ParamTreeRulesTest, ScoreRangesAndAngleChecks) {
    using Scores = std::array<int, lumo::kScoreValues>;
    const std::pair<Scores, int> scores[] = {
        {{2, 2, 2, 3, 3, 3, 100}, -1}, {{0, 0, 0, 0, 0, 0, 20}, -1}, {{20, 20, 20, 20, 20, 20, 200}, -1},
        {{2, 2, 2, 3, 3, 3, 10}, 6},   {{2, 2, 2, 3, 3, 3, 201}, 6}, {{2, 21, 2, 3, 3, 3, 100}, 1},
        {{2, 2, 2, 3, 3, -1, 100}, 5}, {{-1, 2, 2, 3, 3, 3, 5}, 0}};
    for (const auto& [values, bad] : scores) EXPECT_EQ(lumo::FirstScoreOutOfRange(values), bad);

    struct Angles {
        double start, end;
        const char* key;
    };
    const Angles angles[] = {{120, 360, ""}, {0, 0.5, ""}, {120, 100, "DEGREELIM"}, {120, 120, "DEGREELIM"},
                             {0, 400, "ANGLEDEGREE"}, {-1, 100, "ANGLEDEGREE"}, {400, 100, "ANGLEDEGREE"},
                             {std::nan(""), 100, "ANGLEDEGREE"}};
    for (const Angles& a : angles) EXPECT_EQ(lumo::AngleErrorKey(a.start, a.end), a.key) << a.start << " " << a.end;
}

TEST(ParamTreeRulesTest, DefaultTables) {
    CParamTreeValues values;
    // Path colours of the milling page: 13 named, then cyan up to tool 25.
    EXPECT_EQ(values.millColors.path[0], kt::RGB(255, 0, 0));
    EXPECT_EQ(values.millColors.path[9], kt::RGB(128, 128, 128));
    EXPECT_EQ(values.millColors.path[12], kt::RGB(255, 255, 128));
    for (int t = 13; t < lumo::kMillTools; ++t) EXPECT_EQ(values.millColors.path[size_t(t)], kt::RGB(0, 255, 255));
    for (kt::COLORREF c : values.millColors.workpiece) EXPECT_EQ(c, kt::RGB(128, 25, 128));
    // Turning differs from tool 10 on.
    EXPECT_EQ(values.turnColors.path[9], kt::RGB(0, 128, 128));
    EXPECT_EQ(values.turnColors.path[10], kt::RGB(128, 0, 128));
    EXPECT_EQ(values.turnColors.path[11], kt::RGB(128, 128, 0));
    values.turnColors.defaultWorkpiece = kt::RGB(1, 2, 3);
    lumo::ResetTurnWorkpieceColors(values.turnColors);
    for (kt::COLORREF c : values.turnColors.workpiece) EXPECT_EQ(c, kt::RGB(1, 2, 3));

    lumo::ApplyPageDefaults(values, true);
    EXPECT_EQ(values.envir.background, kt::RGB(0, 64, 0));
    EXPECT_EQ(values.envir.startAngle, 120);
    EXPECT_EQ(values.envir.endAngle, 360);
    EXPECT_EQ(values.speed.machiningStep, 5);
    EXPECT_EQ(values.speed.displayAcceleration, 5);
    EXPECT_EQ(values.latheOper.turretKind, 1);
    EXPECT_EQ(values.latheOper.programProtect, 0);
    EXPECT_EQ(values.millOper.magazineType, -1);  // the milling page is not the mode's
    lumo::ApplyPageDefaults(values, false);
    EXPECT_EQ(values.millOper.magazineType, 0);
    EXPECT_EQ(values.millOper.coolantPause, 1);

    CParamTreeValues::Output output;
    output.deductions = {9, 9, 9, 9, 9, 9};
    output.bufferSize = 2000;
    output.errorColour = 0;
    lumo::ResetOutputDefaults(output);
    EXPECT_EQ(lumo::ScoresOf(output), (std::array<int, 7>{2, 2, 2, 3, 3, 3, 100}));
    EXPECT_EQ(output.bufferSize, 10000);
    EXPECT_EQ(output.errorColour, kt::RGB(192, 0, 0));
    EXPECT_EQ(output.generalColour, kt::RGB(0, 128, 128));
    EXPECT_EQ(output.warningColour, kt::RGB(128, 128, 0));
    EXPECT_EQ(output.monitorColour, kt::RGB(0, 0, 0));
}

TEST(ParamTreeRulesTest, ViewColourDefaultsTakeTheSettingsFile) {
    CParamTreeValues::ViewColors colors;
    colors.bytes.fill(1);
    lumo::ResetViewColors(colors, nullptr);
    EXPECT_EQ(colors.bytes, (std::array<std::uint8_t, 9>{205, 225, 247, 125, 190, 254, 255, 255, 255}));

    lumotest::TempDir dir;
    lumotest::WriteFile(dir / "general.ini", "[DEFAULT]\nMACBGCOLOR2=10 20 30\n");
    lumo::CIniFile settings(dir / "general.ini");
    ASSERT_TRUE(settings.ReadFile());
    lumo::ResetViewColors(colors, &settings);
    EXPECT_EQ(colors.bytes, (std::array<std::uint8_t, 9>{205, 225, 247, 10, 20, 30, 255, 255, 255}));
}

// ---- The argument lists of the selection exports, written out as their table is: one row per
// value, the argument number in each export (0: not an argument). Columns: mill SIEMENS, mill
// FANUC, mill centre, lathe, lathe FANUC, lathe SIEMENS.

enum class Kind { Int, Double, Records, Floats3, Bytes6, Bytes3, ByValue };

struct Row {
    const char* value;
    std::array<int, 6> pos;
    Kind kind;
    // The value in the argument's form, read from and written into the dialog's values.
    std::function<double(const CParamTreeValues&, bool lathe)> get;
    std::function<void(CParamTreeValues&, bool lathe, double)> set;
    bool fanucOnly = false;
    bool inOnly = false;
};

template <typename Field>
Row IntRow(const char* value, std::array<int, 6> pos, Field field, bool fanucOnly = false) {
    return {value, pos, Kind::Int,
            [field](const CParamTreeValues& v, bool lathe) { return double(field(const_cast<CParamTreeValues&>(v), lathe)); },
            [field](CParamTreeValues& v, bool lathe, double x) { field(v, lathe) = int(x); }, fanucOnly};
}

std::vector<Row> Rows() {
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
    rows.push_back({"view backgrounds", {0, 28, 0, 0, 32, 0}, Kind::Bytes6, nullptr, nullptr});
    rows.push_back({"G-code view colour", {0, 29, 0, 0, 33, 0}, Kind::Bytes3, nullptr, nullptr});
    rows.push_back({"lathe mode", {0, 0, 28, 32, 0, 0}, Kind::ByValue, nullptr, nullptr, false, true});
    rows.push_back({"SIEMENS mode", {0, 0, 29, 33, 0, 0}, Kind::ByValue, nullptr, nullptr, false, true});
    return rows;
}

// Storage for one call's arguments.
struct Args {
    explicit Args(size_t n) : ints(n), doubles(n), bytes(n), ptrs(n) {}
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<std::array<std::uint8_t, 6>> bytes;
    std::vector<MacColorRecord> records = std::vector<MacColorRecord>(25);
    float floats3[3] = {0, 0, 0};
    std::vector<void*> ptrs;
};

// A record component that is an exact byte, different per tool, component and round.
float Component(int tool, int k, int round) { return float((tool * 9 + k * 2 + round * 5) % 256) / 255.0f; }

struct Column {
    const lumo::SelectLayout* layout;
    size_t count;
    int records;  // colour records passed
    bool lathe;
};

TEST(SelectExportLayoutTest, EveryArgumentMapsToItsFieldAndBack) {
    const std::vector<Row> rows = Rows();
    const Column columns[] = {{&lumo::MillCenterForSiemensLayout(), 11, 0, false},
                              {&lumo::MillCenterForFanucLayout(), 29, 25, false},
                              {&lumo::MillCenterLayout(), 29, 25, false},
                              {&lumo::LatheLayout(), 33, 8, true},
                              {&lumo::Lathe2ForFanucLayout(), 33, 12, true},
                              {&lumo::Lathe2ForSiemensLayout(), 13, 0, true}};
    ASSERT_EQ(lumo::AllSelectLayouts().size(), std::size(columns));
    for (size_t c = 0; c < std::size(columns); ++c) {
        const Column& column = columns[c];
        const lumo::SelectLayout& layout = *column.layout;
        SCOPED_TRACE(std::string(layout.name));
        ASSERT_EQ(lumo::AllSelectLayouts()[c], column.layout);
        ASSERT_EQ(layout.args.size(), column.count);
        EXPECT_EQ(layout.lathe, column.lathe);
        // The table names every argument exactly once.
        std::multiset<int> named;
        for (const Row& row : rows)
            if (row.pos[c]) named.insert(row.pos[c]);
        ASSERT_EQ(named.size(), column.count);
        for (size_t p = 1; p <= column.count; ++p) EXPECT_EQ(named.count(int(p)), 1u) << "argument " << p;

        // In: each argument a value of its own.
        Args args(column.count);
        auto sentinel = [&](const Row& row, int round) -> double {
            const int p = row.pos[c];
            if (std::string(row.value) == "single instance") return (p + round) % 2;
            if (std::string(row.value) == "turret as positions") return round ? 4 : 12;
            if (std::string(row.value) == "turret as index") return round ? 3 : 2;
            if (row.kind == Kind::Double) return p + 0.25 + round * 100;
            return 100 + p + round * 1000;
        };
        for (const Row& row : rows) {
            const int p = row.pos[c];
            if (!p) continue;
            const size_t i = size_t(p - 1);
            switch (row.kind) {
            case Kind::Int: args.ints[i] = int(sentinel(row, 0)); args.ptrs[i] = &args.ints[i]; break;
            case Kind::ByValue: args.ints[i] = 0; args.ptrs[i] = &args.ints[i]; break;  // lathe and SIEMENS 0
            case Kind::Double: args.doubles[i] = sentinel(row, 0); args.ptrs[i] = &args.doubles[i]; break;
            case Kind::Records:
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
                for (int k = 0; k < 6; ++k) args.bytes[i][size_t(k)] = std::uint8_t(p * 3 + k);
                args.ptrs[i] = args.bytes[i].data();
                break;
            }
        }
        ASSERT_TRUE(lumo::AllArgsGiven(layout, args.ptrs.data()));
        const int siemens = lumo::LayoutSiemensMode(layout, args.ptrs.data(), 1);
        EXPECT_EQ(siemens, c == 0 || c == 5 ? 1 : 0);
        EXPECT_EQ(lumo::LayoutLatheMode(layout, args.ptrs.data(), 1), column.lathe && c != 3 ? 1 : 0);

        CParamTreeValues values;
        lumo::LoadSelectArgs(layout, args.ptrs.data(), siemens, values);
        for (const Row& row : rows) {
            const int p = row.pos[c];
            if (!p || !row.get) continue;
            EXPECT_EQ(row.get(values, column.lathe), sentinel(row, 0)) << row.value << " (argument " << p << ")";
        }
        for (const Row& row : rows) {
            const int p = row.pos[c];
            if (!p) continue;
            const size_t i = size_t(p - 1);
            if (row.kind == Kind::Records) {
                for (int t = 0; t < column.records; ++t) {
                    float path[3] = {Component(t, 0, 0), Component(t, 1, 0), Component(t, 2, 0)};
                    float work[3] = {Component(t, 3, 0), Component(t, 4, 0), Component(t, 5, 0)};
                    EXPECT_EQ(column.lathe ? values.turnColors.path[size_t(t)] : values.millColors.path[size_t(t)],
                              lumo::ColorFromFloats(path)) << "tool " << t + 1;
                    EXPECT_EQ(column.lathe ? values.turnColors.workpiece[size_t(t)] : values.millColors.workpiece[size_t(t)],
                              lumo::ColorFromFloats(work)) << "tool " << t + 1;
                }
            } else if (row.kind == Kind::Floats3) {
                EXPECT_EQ(values.turnColors.defaultWorkpiece, kt::RGB(10, 11, 12));
            } else if (row.kind == Kind::Bytes6) {
                for (int k = 0; k < 6; ++k) EXPECT_EQ(values.viewColors.bytes[size_t(k)], args.bytes[i][size_t(k)]);
            } else if (row.kind == Kind::Bytes3) {
                for (int k = 0; k < 3; ++k) EXPECT_EQ(values.viewColors.bytes[size_t(6 + k)], args.bytes[i][size_t(k)]);
            }
        }

        // Out: change every value in the dialog's values; each argument takes its new value.
        for (const Row& row : rows)
            if (row.pos[c] && row.set) row.set(values, column.lathe, sentinel(row, 1));
        for (int t = 0; t < lumo::kMillTools; ++t) values.millColors.path[size_t(t)] = kt::RGB(t, 1, 2);
        for (int t = 0; t < lumo::kTurnTools; ++t) values.turnColors.workpiece[size_t(t)] = kt::RGB(3, t, 4);
        values.turnColors.defaultWorkpiece = kt::RGB(99, 99, 99);
        values.viewColors.bytes = {9, 8, 7, 6, 5, 4, 3, 2, 1};
        for (MacColorRecord& record : args.records) record.reserved1 = record.reserved2 = 42.0f;
        lumo::StoreSelectArgs(layout, values, siemens, args.ptrs.data());
        for (const Row& row : rows) {
            const int p = row.pos[c];
            if (!p) continue;
            const size_t i = size_t(p - 1);
            switch (row.kind) {
            case Kind::Int: EXPECT_EQ(args.ints[i], int(sentinel(row, 1))) << row.value; break;
            case Kind::ByValue: EXPECT_EQ(args.ints[i], 0) << row.value; break;
            case Kind::Double: EXPECT_EQ(args.doubles[i], sentinel(row, 1)) << row.value; break;
            case Kind::Records:
                for (int t = 0; t < 25; ++t) {
                    const MacColorRecord& r = args.records[size_t(t)];
                    EXPECT_EQ(r.reserved1, 42.0f);
                    EXPECT_EQ(r.reserved2, 42.0f);
                    if (t >= column.records) {  // beyond the records passed: untouched
                        EXPECT_EQ(r.path[0], Component(t, 0, 0));
                        continue;
                    }
                    if (column.lathe) {
                        EXPECT_EQ(r.workpiece[1], float(t) / 255.0f) << "tool " << t + 1;
                    } else {
                        EXPECT_EQ(r.path[0], float(t) / 255.0f) << "tool " << t + 1;
                        EXPECT_EQ(r.path[1], 1.0f / 255.0f);
                    }
                }
                break;
            case Kind::Floats3: EXPECT_EQ(args.floats3[0], 10.0f / 255.0f) << "in only"; break;
            case Kind::Bytes6: EXPECT_EQ(args.bytes[i], (std::array<std::uint8_t, 6>{9, 8, 7, 6, 5, 4})); break;
            case Kind::Bytes3:
                EXPECT_EQ(args.bytes[i][0], 3);
                EXPECT_EQ(args.bytes[i][2], 1);
                break;
            }
        }
    }
}

TEST(SelectExportLayoutTest, FanucOnlyValuesStayOutInSiemensMode) {
    const lumo::SelectLayout& layout = lumo::MillCenterLayout();
    std::vector<int> ints(29, 7);
    std::vector<MacColorRecord> records(25);
    std::vector<void*> args(29);
    for (size_t i = 0; i < 29; ++i) args[i] = &ints[i];
    args[25] = records.data();
    ints[27] = 0;  // lathe
    ints[28] = 1;  // SIEMENS
    const int siemens = lumo::LayoutSiemensMode(layout, args.data(), 0);
    ASSERT_EQ(siemens, 1);
    CParamTreeValues values;
    lumo::LoadSelectArgs(layout, args.data(), siemens, values);
    EXPECT_EQ(values.millOper.programProtect, 1);  // the page's own value
    EXPECT_EQ(values.gcode.pulseProgramming, 0);
    values.millOper.programProtect = 0;
    values.gcode.pulseProgramming = 1;
    lumo::StoreSelectArgs(layout, values, siemens, args.data());
    EXPECT_EQ(ints[0], 7);
    EXPECT_EQ(ints[8], 7);
    EXPECT_EQ(ints[1], 7);  // machining step: back as it came
}

TEST(SelectExportLayoutTest, EightTurningRecordsLeaveTheLastToolsAtTheirDefaults) {
    const lumo::SelectLayout& layout = lumo::TurnMacColorLayout();
    std::vector<MacColorRecord> records(8);
    for (MacColorRecord& r : records) r = {{1, 1, 1}, 0, {0, 0, 0}, 0};
    float defaultColour[3] = {0.0f, 1.0f, 0.0f};
    int metal = 1, g00 = 1;
    void* args[] = {records.data(), defaultColour, &metal, &g00};
    CParamTreeValues values;
    lumo::LoadSelectArgs(layout, args, 0, values);
    for (int t = 0; t < 8; ++t) EXPECT_EQ(values.turnColors.path[size_t(t)], kt::RGB(255, 255, 255));
    for (int t = 8; t < lumo::kTurnTools; ++t) {
        EXPECT_EQ(values.turnColors.path[size_t(t)], lumo::TurnPathDefault(t));
        EXPECT_EQ(values.turnColors.workpiece[size_t(t)], kt::RGB(0, 255, 0));
    }
    EXPECT_EQ(values.turnColors.useMetalColour, 1);
    EXPECT_EQ(values.turnColors.g00Dashed, 1);
    EXPECT_EQ(values.millColors.g00Dashed, 0);
    void* missing[] = {records.data(), nullptr, &metal, &g00};
    EXPECT_FALSE(lumo::AllArgsGiven(layout, missing));
}

}  // namespace
