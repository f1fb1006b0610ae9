/*
 * Checks how the multimeter prints a reading at a switch position, how positions map to groups and
 * angles, and which mode, label and unit belong to them. The tests share no state and can run in
 * any order. Positions are turned into angles and back again, so the two mappings are held to
 * agree.
 */
#include "lab/multimeter/MeterRanges.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace meter;

// Digits that do not fit are cut off, not rounded up: 999.9 at position 24 reads 0999, while 1000
// is over the range and reads 0L.
TEST(MeterRanges, FormatReadingByRange) {
    struct Case {
        int position;
        double value;
        bool overRange;
        const char* text;
    } cases[] = {
        {24, 220, false, "0220"},   {24, 0, false, "0000"},     {24, -220, false, "-220"},   {24, 999.9, false, "0999"},
        {24, 1000, false, "0L"},    {24, 0, true, "0L"},        {25, 220, false, "0L"},      {25, 150.25, false, "150.2"},
        {26, 12.5, false, "12.50"}, {26, -3.2, false, "-3.20"}, {27, 1.5, false, "1.500"},   {27, 0.5, false, ".500"},
        {27, -0.5, false, "-.500"}, {27, 2.0, false, "0L"},     {27, -2.5, false, "0L"},     {28, 0.5, false, "00.5"},
        {23, 3.25, false, "3.25"},  {23, 10, false, "0L"},      {19, 12, false, "12.0"},     {20, 1.25, false, "1.250"},
        {5, 7, false, "0007"},      {5, 11, false, "0011"},     {5, 0, false, "0L"},         {6, 0, false, "0L"},
        {7, 25, false, "0L"},       {8, 100, false, "0L"},      {9, 100, false, "100.0"},    {15, 5, false, "5.00"},
        // Resistance ranges always show the over-range mark with their point.
        {0, 0, false, ".0L"},       {1, 5, false, "0L."},       {2, 5, false, "0.L"},        {3, 1, false, ".0L"},
        {4, 0, false, ".0L"},       {29, 3, false, "0.L"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatReading(c.position, PositionGroup(c.position), c.value, c.overRange), c.text)
            << "position " << c.position << " value " << c.value;
}

TEST(MeterRanges, SwitchAnglesAndGroups) {
    // Group 2 spans the wrap of the dial: position 29 and positions 0 to 4.
    const int groups[kPositions] = {2, 2, 2, 2, 2, 8, 6, 5, 7, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 2};
    for (int n = 0; n < kPositions; ++n) {
        EXPECT_EQ(PositionGroup(n), groups[n]) << n;
        EXPECT_EQ(PositionAtAngle(PositionAngle(n)), n) << n;
        // Positions lie 12 degrees apart, so 5.9 to either side still belongs to the position.
        EXPECT_EQ(PositionAtAngle(PositionAngle(n) + 5.9), n) << n;
        EXPECT_EQ(PositionAtAngle(PositionAngle(n) - 5.9), n) << n;
        // Exactly between two positions: neither.
        EXPECT_EQ(PositionAtAngle(PositionAngle(n) + 6.0), -1) << n;
    }
    // Angles start at 90 for position 0, grow by 12 and wrap at 180: position 8 is 90 + 96 = 186,
    // given as -174.
    EXPECT_DOUBLE_EQ(PositionAngle(8), -174);
    EXPECT_EQ(PositionAtAngle(179.9), 7);
    EXPECT_EQ(PositionAtAngle(-179.9), 8);
    EXPECT_EQ(PositionAtAngle(180.0), -1);
    // A press straight above the knob's centre is position 0, to its right the border of 22 and 23.
    EXPECT_EQ(PositionAtAngle(PressAngle(101, 14 - 50, 100, 0)), 0);
    EXPECT_EQ(PositionAtAngle(PressAngle(101 + 50, 14, 100, 0)), -1);
    // 50 to the left and 5 up is about 174.3 degrees, close to the 174 of position 7.
    EXPECT_EQ(PositionAtAngle(PressAngle(101 - 50, 14 - 5, 100, 0)), 7);
}

TEST(MeterRanges, ModesAndLabels) {
    EXPECT_EQ(ModeForGroup(kFrequency, 1), kModeFreq);
    EXPECT_EQ(ModeForGroup(kCapacitance, 0), kModeBat);
    EXPECT_EQ(ModeForGroup(kInductance, 1), kModeBat);
    EXPECT_EQ(ModeForGroup(kVoltage, 1), kModeAc);
    EXPECT_EQ(ModeForGroup(kCurrent, 0), kModeDc);
    EXPECT_EQ(ModeForGroup(kResistance, 1), kModeNone);
    EXPECT_STREQ(LabelForGroup(kVoltage, 1), "AC");
    EXPECT_STREQ(LabelForGroup(kCurrent, 0), "DC");
    EXPECT_STREQ(LabelForGroup(kInductance, 0), "BAT");
    EXPECT_STREQ(LabelForGroup(kFrequency, 0), "FREQ");
    // No label is a null pointer, while a position without a unit gives an empty string.
    EXPECT_EQ(LabelForGroup(kContinuity, 0), nullptr);
    EXPECT_STREQ(PositionUnit(0), "MΩ");
    EXPECT_STREQ(PositionUnit(5), "");
    EXPECT_DOUBLE_EQ(PositionFullScale(23), 10);
}
