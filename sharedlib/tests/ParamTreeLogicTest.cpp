// The parameter tree's rules without windows: colour records, conversions, range checks, default
// tables and the argument lists of its exports.
#include "sharedlib/core/IniFile.h"
#include "sharedlib/dialogs/MacColorRecord.h"
#include "sharedlib/dialogs/ParamTreeRules.h"
#include "sharedlib/dialogs/SelectExportLayout.h"

#include "SelectArgTable.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

using lumo::CParamTreeValues;
using lumo::MacColorRecord;
using namespace selecttable;

namespace {

// Pins the product with 255 as truncated, not rounded, and as cut to its low 8 bits.
TEST(MacColorRecordTest, ComponentsBecomeBytesAndComeBack) {
    struct Case {
        float in;
        int byte;
    };
    // 0.5 gives 127.5 and so 127. Outside the range the product wraps: 2.0 gives 510, or 0x1FE,
    // whose low byte is 254, and -0.5 truncates to -127, whose low byte is 129.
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
    // The 9s lie outside the component range, so a component that ColorToFloats failed to write
    // would show.
    float back[3] = {9, 9, 9};
    lumo::ColorToFloats(colour, back);
    EXPECT_EQ(back[0], 1.0f);
    // The trip through bytes loses precision: 0.5 comes back as 127/255. From there it is stable,
    // since the case list above maps 127/255 to byte 127 again.
    EXPECT_EQ(back[1], 127.0f / 255.0f);
    EXPECT_EQ(back[2], 0.0f);
}

TEST(ParamTreeRulesTest, TurretAndBufferConversions) {
    // Only 4, 8, 12 and 16 have an index of their own. The other counts tried, zero and negative
    // ones included, fall back to index 1, which is the 8-position turret; the reverse table falls
    // back to the same 8.
    const std::pair<int, int> turret[] = {{4, 0}, {8, 1}, {12, 2}, {16, 3}, {6, 1}, {0, 1}, {-4, 1}, {100, 1}};
    for (auto [positions, index] : turret) EXPECT_EQ(lumo::TurretIndexFromPositions(positions), index) << positions;
    const std::pair<int, int> back[] = {{0, 4}, {1, 8}, {2, 12}, {3, 16}, {-1, 8}, {4, 8}};
    for (auto [index, positions] : back) EXPECT_EQ(lumo::TurretPositionsFromIndex(index), positions) << index;

    // The upper bounds are inclusive: 2000 is still index 0 while 2001 is index 1, and 15000 is
    // index 3 while 15001 is index 4. A negative size lands in the lowest class.
    const std::pair<int, int> sizes[] = {{0, 0},     {2000, 0},  {2001, 1},  {3000, 1}, {5000, 1}, {10000, 2},
                                         {12000, 3}, {15000, 3}, {15001, 4}, {25000, 4}, {-5, 0}};
    for (auto [size, index] : sizes) EXPECT_EQ(lumo::BufferSizeIndex(size), index) << size;
    // The way back returns a fixed size for each class, so a size may change on a round trip: 3000
    // becomes index 1 and then 5000, and 25000 becomes index 4 and then 20000. A bad index gives
    // 10000, not the lowest size.
    const std::pair<int, int> entries[] = {{0, 2000}, {1, 5000}, {2, 10000}, {3, 15000}, {4, 20000}, {-1, 10000}, {5, 10000}};
    for (auto [index, size] : entries) EXPECT_EQ(lumo::BufferSizeFromIndex(index), size) << index;
}

TEST(ParamTreeRulesTest, ScoreRangesAndAngleChecks) {
    using Scores = std::array<int, lumo::kScoreValues>;
    // The result is the index of the first bad value, or -1 when all pass. The first six accept 0
    // and 20 but not -1 or 21; the seventh accepts 20 and 200 but not 10 or 201. In the last row
    // both index 0 and index 6 are bad, and 0 is reported.
    const std::pair<Scores, int> scores[] = {
        {{2, 2, 2, 3, 3, 3, 100}, -1}, {{0, 0, 0, 0, 0, 0, 20}, -1}, {{20, 20, 20, 20, 20, 20, 200}, -1},
        {{2, 2, 2, 3, 3, 3, 10}, 6},   {{2, 2, 2, 3, 3, 3, 201}, 6}, {{2, 21, 2, 3, 3, 3, 100}, 1},
        {{2, 2, 2, 3, 3, -1, 100}, 5}, {{-1, 2, 2, 3, 3, 3, 5}, 0}};
    for (const auto& [values, bad] : scores) EXPECT_EQ(lumo::FirstScoreOutOfRange(values), bad);

    struct Angles {
        double start, end;
        const char* key;
    };
    // The range check must come before the order check: 400 to 100 breaks both rules and is
    // reported as ANGLEDEGREE. Equal angles count as a wrong order. NaN compares false with
    // everything, so a range test that only looks for values too low or too high would let it
    // through.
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
    // A colour found in no default table proves that the reset copies defaultWorkpiece to the
    // tools and not a fixed colour.
    values.turnColors.defaultWorkpiece = kt::RGB(1, 2, 3);
    lumo::ResetTurnWorkpieceColors(values.turnColors);
    for (kt::COLORREF c : values.turnColors.workpiece) EXPECT_EQ(c, kt::RGB(1, 2, 3));

    // The flag picks which operation page gets its defaults: true fills latheOper and leaves
    // millOper at -1. The check for that -1 has to run before the second call below, which works
    // on the same object and sets it to 0.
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
    // Start from values that differ from the defaults, so that the reset has something to
    // overwrite.
    output.deductions = {9, 9, 9, 9, 9, 9};
    output.bufferSize = 2000;
    output.errorColour = 0;
    lumo::ResetOutputDefaults(output);
    // ScoresOf puts the six deductions first and the seventh score last, the same array type that
    // FirstScoreOutOfRange takes. These defaults are also the first passing row of the range test,
    // so a reset dialog validates.
    EXPECT_EQ(lumo::ScoresOf(output), (std::array<int, 7>{2, 2, 2, 3, 3, 3, 100}));
    EXPECT_EQ(output.bufferSize, 10000);
    EXPECT_EQ(output.errorColour, kt::RGB(192, 0, 0));
    EXPECT_EQ(output.generalColour, kt::RGB(0, 128, 128));
    EXPECT_EQ(output.warningColour, kt::RGB(128, 128, 0));
    EXPECT_EQ(output.monitorColour, kt::RGB(0, 0, 0));
}

TEST(ParamTreeRulesTest, ViewColourDefaultsTakeTheSettingsFile) {
    CParamTreeValues::ViewColors colors;
    // With every byte at 1, a byte that the reset skips cannot pass for a default.
    colors.bytes.fill(1);
    // Without a settings object the built-in nine bytes apply.
    lumo::ResetViewColors(colors, nullptr);
    EXPECT_EQ(colors.bytes, (std::array<std::uint8_t, 9>{205, 225, 247, 125, 190, 254, 255, 255, 255}));

    lumotest::TempDir dir;
    // Only the second colour is in the file. It replaces bytes 3 to 5, and the two colours without
    // a key keep their built-in values.
    lumotest::WriteFile(dir / "general.ini", "[DEFAULT]\nMACBGCOLOR2=10 20 30\n");
    lumo::CIniFile settings(dir / "general.ini");
    ASSERT_TRUE(settings.ReadFile());
    lumo::ResetViewColors(colors, &settings);
    EXPECT_EQ(colors.bytes, (std::array<std::uint8_t, 9>{205, 225, 247, 10, 20, 30, 255, 255, 255}));
}

// Runs each layout through a full load and store. A row describes one dialog value, and its pos[c]
// is the 1-based argument number in layout c, with 0 meaning that the layout lacks it.
TEST(SelectExportLayoutTest, EveryArgumentMapsToItsFieldAndBack) {
    const std::vector<Row> rows = Rows();
    const std::vector<Column>& columns = Columns();
    // Must stop the test on failure, because the loop indexes both lists with the same c. The
    // order of the two lists has to agree as well, which the pointer comparison below checks.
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
        // The size alone would accept 1, 2, 2, 4 for four arguments. Together with a count of one
        // for each number from 1 up, it rules out gaps, duplicates and strays.
        ASSERT_EQ(named.size(), column.count);
        for (size_t p = 1; p <= column.count; ++p) EXPECT_EQ(named.count(int(p)), 1u) << "argument " << p;

        // In: each argument a value of its own.
        Args args(column.count);
        FillArgs(rows, c, args);
        ASSERT_TRUE(lumo::AllArgsGiven(layout, args.ptrs.data()));
        // The last argument is 1 here and in the lathe query, so a result of 0 cannot be that
        // argument handed through.
        const int siemens = lumo::LayoutSiemensMode(layout, args.ptrs.data(), 1);
        EXPECT_EQ(siemens, c == 0 || c == 5 ? 1 : 0);
        EXPECT_EQ(lumo::LayoutLatheMode(layout, args.ptrs.data(), 1), column.lathe && c != 3 ? 1 : 0);

        CParamTreeValues values;
        lumo::LoadSelectArgs(layout, args.ptrs.data(), siemens, values);
        ExpectLoaded(rows, c, values, args);

        // Out: change every value in the dialog's values; each argument takes its new value.
        for (const Row& row : rows)
            if (row.pos[c] && row.set) row.set(values, column.lathe, Sentinel(row, c, 1));
        // Each tool gets its own colour, with the tool index in red for milling and in green for
        // turning. A record stored at the wrong tool then shows in the component checked below.
        for (int t = 0; t < lumo::kMillTools; ++t) values.millColors.path[size_t(t)] = kt::RGB(t, 1, 2);
        for (int t = 0; t < lumo::kTurnTools; ++t) values.turnColors.workpiece[size_t(t)] = kt::RGB(3, t, 4);
        // Differs from the 10/255 that the caller's default colour starts with, so writing this
        // input-only argument back would be noticed.
        values.turnColors.defaultWorkpiece = kt::RGB(99, 99, 99);
        values.viewColors.bytes = {9, 8, 7, 6, 5, 4, 3, 2, 1};
        // The reserved floats belong to the caller; 42 must survive the store.
        for (MacColorRecord& record : args.records) record.reserved1 = record.reserved2 = 42.0f;
        lumo::StoreSelectArgs(layout, values, siemens, args.ptrs.data());
        for (const Row& row : rows) {
            const int p = row.pos[c];
            if (!p) continue;
            const size_t i = size_t(p - 1);
            switch (row.kind) {
            case Kind::Int: EXPECT_EQ(args.ints[i], int(Sentinel(row, c, 1))) << row.value; break;
            // A by-value argument offers no caller variable to write to, so its int slot must
            // still be 0.
            case Kind::ByValue: EXPECT_EQ(args.ints[i], 0) << row.value; break;
            case Kind::Double: EXPECT_EQ(args.doubles[i], Sentinel(row, c, 1)) << row.value; break;
            case Kind::Records:
                // Goes through all 25 records even when the layout passes fewer, to catch writes
                // past column.records.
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
            // The six-byte argument takes bytes 0 to 5 of the view colours and the three-byte one
            // takes bytes 6 to 8, hence 3 and 1 at its ends.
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
    // 7 marks every slot, so a value that was wrongly loaded or stored stands out from the 0 and 1
    // used below.
    std::vector<int> ints(29, 7);
    std::vector<MacColorRecord> records(25);
    std::vector<void*> args(29);
    for (size_t i = 0; i < 29; ++i) args[i] = &ints[i];
    args[25] = records.data();
    ints[27] = 0;  // lathe
    ints[28] = 1;  // SIEMENS
    // The fallback is 0, so the 1 must come from the layout's own argument at index 28.
    const int siemens = lumo::LayoutSiemensMode(layout, args.data(), 0);
    ASSERT_EQ(siemens, 1);
    CParamTreeValues values;
    lumo::LoadSelectArgs(layout, args.data(), siemens, values);
    EXPECT_EQ(values.millOper.programProtect, 1);  // the page's own value
    EXPECT_EQ(values.gcode.pulseProgramming, 0);
    // Both fields now differ from the page's values and from 7. If the store let them out, ints[0]
    // and ints[8] would no longer be 7.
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
    // White path and black workpiece, unlike the green default below, so each turning colour shows
    // where it came from.
    for (MacColorRecord& r : records) r = {{1, 1, 1}, 0, {0, 0, 0}, 0};
    float defaultColour[3] = {0.0f, 1.0f, 0.0f};
    int metal = 1, g00 = 1;
    void* args[] = {records.data(), defaultColour, &metal, &g00};
    CParamTreeValues values;
    lumo::LoadSelectArgs(layout, args, 0, values);
    for (int t = 0; t < 8; ++t) EXPECT_EQ(values.turnColors.path[size_t(t)], kt::RGB(255, 255, 255));
    // Tools without a record take their path from the built-in table, but their workpiece from the
    // default colour passed by the caller.
    for (int t = 8; t < lumo::kTurnTools; ++t) {
        EXPECT_EQ(values.turnColors.path[size_t(t)], lumo::TurnPathDefault(t));
        EXPECT_EQ(values.turnColors.workpiece[size_t(t)], kt::RGB(0, 255, 0));
    }
    EXPECT_EQ(values.turnColors.useMetalColour, 1);
    EXPECT_EQ(values.turnColors.g00Dashed, 1);
    EXPECT_EQ(values.millColors.g00Dashed, 0);
    // One null pointer is enough for a refusal. The check belongs before LoadSelectArgs, as in the
    // layout test above.
    void* missing[] = {records.data(), nullptr, &metal, &g00};
    EXPECT_FALSE(lumo::AllArgsGiven(layout, missing));
}

}  // namespace
