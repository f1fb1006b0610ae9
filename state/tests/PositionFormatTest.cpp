/*
 * Checks how axis positions are computed for each machine kind and printed as fixed-width text.
 * Pure cases pass their inputs directly to the formatter or the computation. The last test goes
 * through the live controller state instead, which the four position sets read without being given
 * it, until a provider replaces that source.
 */
#include "state/PositionFormat.h"

#include "StateFixture.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <clocale>

namespace {

using Xyz = AxisPositionInputs::Xyz;

class PositionFormatTest : public StateFixture {
protected:
    void TearDown() override {
        // An installed provider stays in force until it is replaced, so it is taken out here;
        // otherwise a later test would read its positions instead of the state's.
        SetAxisPositionProvider({});
        StateFixture::TearDown();
    }
};

TEST_F(PositionFormatTest, LengthInMillimetresAndInches) {
    struct Case {
        double mm;
        int unit;
        const char* text;
    };
    // Units 1 and 3 print inches with four decimals, unit 0 millimetres with three. The width of
    // nine is a minimum: 123456.000 takes ten. Tiny values print as zero without a minus sign, as
    // -0.0005 does. In inches 0.00254 mm, about 0.0001, is still zero, while -0.00255 mm shows as
    // -0.0001.
    const Case cases[] = {
        {0.0004, 0, "    0.000"},   {-0.0005, 0, "    0.000"},  {0.001, 0, "    0.001"},
        {-0.001, 0, "   -0.001"},   {100.0, 0, "  100.000"},   {-1234.5678, 0, "-1234.568"},
        {123456.0, 0, "123456.000"}, {25.4, 1, "   1.0000"},   {0.001, 1, "   0.0000"},
        {-0.00255, 1, "  -0.0001"}, {0.00254, 1, "   0.0000"}, {-25.4, 3, "  -1.0000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatLengthIn(c.mm, c.unit), c.text) << c.mm << " " << c.unit;
}

TEST_F(PositionFormatTest, LengthIgnoresACommaLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it returned. The
    // old locale is put back before the check, so that nothing after it runs with a decimal comma.
    std::string keep = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale";
    std::string text = FormatLengthIn(60.25, 0);
    std::setlocale(LC_NUMERIC, keep.c_str());
    EXPECT_EQ(text, "   60.250");
}

// The fields hold different numbers, so a position built from the wrong pair shows in the result.
// Only tool 3 is given offsets: 1.5 in the first pair of tables and 2.25 in the second.
AxisPositionInputs Inputs(int kind) {
    AxisPositionInputs in;
    in.machineKind = kind;
    in.P = {60, 20, 30};
    in.O = {10, 5, 3};
    in.S = {7, 8, 9};
    in.R = {10, 12, 15};
    in.Q = {100, 200, 300};
    in.M = {1, 2, 3};
    in.W = {4, 5, 6};
    in.L = {2, 1, 4};
    in.tool = 3;
    in.firstGeometry[3] = 1.0;
    in.firstWear[3] = 0.5;
    in.secondGeometry[3] = 2.0;
    in.secondWear[3] = 0.25;
    return in;
}

TEST_F(PositionFormatTest, PositionsByMachineKind) {
    struct Case {
        int kind;
        PositionSet set;
        Xyz expected;
    };
    // Kind 2 gives P - W, P - M, Q - M and R - S, for X 56, 59, 99 and 3. A lathe doubles X before
    // the offset: (60 - 10) * 2 - 1.5 = 98.5, and Z is 30 - 3 - 2.25 = 24.75; its relative X is
    // (60 - 2) * 2 = 116. A mill takes the tool off the relative Z only, 9 - 1.5 = 7.5. Kind 0
    // doubles X in the distance to go but not in the machine position.
    const Case cases[] = {
        // SINUMERIK 802S
        {2, PositionSet::Absolute, {56, 15, 24}},
        {2, PositionSet::Relative, {59, 18, 27}},
        {2, PositionSet::Machine, {99, 198, 297}},
        {2, PositionSet::DistanceToGo, {3, 4, 6}},
        // FANUC lathe: diameters, the tool offsets off the absolute position, the relative one
        // from the page's own origin
        {4, PositionSet::Absolute, {98.5, 15, 24.75}},
        {4, PositionSet::Relative, {116, 19, 26}},
        {4, PositionSet::Machine, {198, 0, 297}},
        {4, PositionSet::DistanceToGo, {6, 4, 6}},
        {5, PositionSet::Relative, {116, 19, 26}},
        {8, PositionSet::Absolute, {98.5, 15, 24.75}},
        // FANUC mill: tool length off Z
        {6, PositionSet::Absolute, {50, 15, 27}},
        {6, PositionSet::Relative, {7, 8, 7.5}},
        {6, PositionSet::Machine, {99, 198, 297}},
        {6, PositionSet::DistanceToGo, {3, 4, 6}},
        // No machine kind
        {0, PositionSet::Relative, {0, 8, 0}},
        {0, PositionSet::Machine, {99, 0, 297}},
        {0, PositionSet::DistanceToGo, {6, 4, 6}},
    };
    for (const Case& c : cases) {
        Xyz v = ComputeAxisPositions(Inputs(c.kind), c.set);
        EXPECT_DOUBLE_EQ(v.x, c.expected.x) << c.kind << " " << int(c.set);
        EXPECT_DOUBLE_EQ(v.y, c.expected.y) << c.kind << " " << int(c.set);
        EXPECT_DOUBLE_EQ(v.z, c.expected.z) << c.kind << " " << int(c.set);
    }
}

TEST_F(PositionFormatTest, ToolsWithoutOffsetsTakeNothingOff) {
    // These numbers have no offset entry and must count as offset 0, not index the tables: the
    // mill keeps Z 9 and the lathe X (60 - 10) * 2 = 100.
    for (int tool : {0, 100, 255, -1}) {
        AxisPositionInputs mill = Inputs(7);
        mill.tool = tool;
        EXPECT_DOUBLE_EQ(ComputeAxisPositions(mill, PositionSet::Relative).z, 9.0) << tool;
        AxisPositionInputs lathe = Inputs(5);
        lathe.tool = tool;
        Xyz v = ComputeAxisPositions(lathe, PositionSet::Absolute);
        EXPECT_DOUBLE_EQ(v.x, 100.0) << tool;
        EXPECT_DOUBLE_EQ(v.z, 27.0) << tool;
        EXPECT_EQ(ComputeAxisPositions(lathe, PositionSet::Relative).x, 116.0) << tool;
        EXPECT_DOUBLE_EQ(lathe.TX(tool), 0.0);
    }
}

TEST_F(PositionFormatTest, SetsFormatTheControllerStateInItsUnits) {
    CStateParams state;
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    state.SetMachinePosition(60.0, 0.0, -25.4);
    // The temporary array lives until the end of this statement, so the pointer is good for the
    // call only.
    state.UpdatePositionsFromMachine(std::array<double, 3>{-10.0, 0.0, 0.0}.data());
    state.m_currentTool = 2;
    state.m_fanucOffsets.xGeometry[2] = 4.0;
    std::string x, y, z;
    FormatAxisPositions1(x, y, z);
    EXPECT_EQ(x, "   96.000");  // (P.X - O.X) x 2 with the work origin 10, less offset 2's X
    EXPECT_EQ(z, "  -25.400");
    FormatAxisPositions2(x, y, z);
    EXPECT_EQ(x, "  120.000");  // from the relative origin 0
    // The relative set now counts from this origin: (60 - 10) * 2 = 100 and -25.4 + 5.4 = -20.
    state.SetLatheOrigin(10.0, -5.4);
    FormatAxisPositions2(x, y, z);
    EXPECT_EQ(x, "  100.000");
    EXPECT_EQ(z, "  -20.000");
    FormatAxisPositions3(x, y, z);
    EXPECT_EQ(x, "    0.000");
    // The unit is read at each call, so the same state now prints inches: 60 * 2 / 25.4 = 4.7244.
    state.m_unitSystem = 1;
    FormatAxisPositions4(x, y, z);
    EXPECT_EQ(x, "   4.7244");
    EXPECT_EQ(y, "   0.0000");
    EXPECT_EQ(z, "  -1.0000");
    std::string one;
    FormatLength(25.4, one);
    EXPECT_EQ(one, "   1.0000");

    // The provider's values stand in for the state's, kind included: as a mill, X stays 1 and is
    // not doubled.
    SetAxisPositionProvider([](AxisPositionInputs& in) {
        in.machineKind = 6;
        in.P = {1, 2, 3};
    });
    FormatAxisPositions1(x, y, z);
    EXPECT_EQ(x, "    1.000");  // millimetres: the provider gave no unit mode
}

}  // namespace
