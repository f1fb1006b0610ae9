/*
 * Checks how one line of placement text becomes a transformation, through a table of accepted and
 * rejected entries. Accepted ones are judged by where a probe point lands, so parser and
 * transformation are tested together. Two more tests cover what a rejected entry leaves behind and
 * the independence from the locale's decimal sign.
 */
#include "models3d/PlacementEntry.h"

#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using kt::PlacementError;

struct Case {
    std::string value;
    bool allowScale;
    PlacementError error;
    gp_Pnt probe;  // where (1, 2, 3) lands when the entry is accepted
};

TEST(PlacementEntry, MovesAProbePointOrRejectsTheEntry) {
    // ROT takes a point, a direction and an angle in degrees. Half a turn about X through z = 10
    // sends (1, 2, 3) to y = -2 and z = 10 + 7 = 17. SCALE takes a centre and a factor, so a
    // centre at the probe point leaves it in place. A direction of 1e-320 is not exactly zero but
    // is still too short to normalise.
    const std::vector<Case> cases = {
        {"TRANS 10 0 -5", false, PlacementError::None, {11, 2, -2}},
        {"TRANS   10\t0 -5  ", false, PlacementError::None, {11, 2, -2}},
        {"TRANS 1.5e1 0 0 trailing words", false, PlacementError::None, {16, 2, 3}},
        // 90 degrees about Z through the origin, then about X through (0, 0, 10).
        {"ROT 0 0 0 0 0 1 90", false, PlacementError::None, {-2, 1, 3}},
        {"ROT 0 0 10 2 0 0 180", false, PlacementError::None, {1, -2, 17}},
        {"ROT 0 0 0 0 0 5 90", false, PlacementError::None, {-2, 1, 3}},  // direction normalised
        {"SCALE 1 2 3 2", true, PlacementError::None, {1, 2, 3}},
        {"SCALE 0 0 0 2", true, PlacementError::None, {2, 4, 6}},
        {"SCALE 0 0 0 2", false, PlacementError::UnknownWord, {}},
        {"SCALE 0 0 0 0", true, PlacementError::ZeroScale, {}},
        {"trans 1 2 3", false, PlacementError::UnknownWord, {}},
        {" TRANS 1 2 3", false, PlacementError::UnknownWord, {}},
        {"MOVE 1 2 3", false, PlacementError::UnknownWord, {}},
        {"", false, PlacementError::UnknownWord, {}},
        {"TRANS 1 2", false, PlacementError::MissingNumber, {}},
        {"TRANS", false, PlacementError::MissingNumber, {}},
        {"TRANS 1,5 2 3", false, PlacementError::MissingNumber, {}},
        {"TRANS 1 nan 3", false, PlacementError::MissingNumber, {}},
        {"TRANS 1 inf 3", false, PlacementError::MissingNumber, {}},
        {"ROT 0 0 0 0 0 1", false, PlacementError::MissingNumber, {}},
        {"ROT 0 0 0 0 0 0 90", false, PlacementError::ZeroDirection, {}},
        {"ROT 0 0 0 1e-320 0 0 90", false, PlacementError::ZeroDirection, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        kt::PlacementStep step;
        ASSERT_EQ(kt::ParsePlacementEntry(c.value, c.allowScale, step), c.error);
        // A rejected entry has no transformation to probe.
        if (c.error != PlacementError::None) continue;
        const gp_Pnt p = gp_Pnt(1, 2, 3).Transformed(kt::PlacementTransform(step));
        EXPECT_NEAR(p.X(), c.probe.X(), 1e-9);
        EXPECT_NEAR(p.Y(), c.probe.Y(), 1e-9);
        EXPECT_NEAR(p.Z(), c.probe.Z(), 1e-9);
    }
}

TEST(PlacementEntry, ARejectedEntryLeavesTheStepAsItWas) {
    kt::PlacementStep step;
    ASSERT_EQ(kt::ParsePlacementEntry("TRANS 4 5 6", false, step), PlacementError::None);
    // All seven numbers are readable and only the direction is refused, so 1 2 3 would show up in
    // the step if it were filled while parsing.
    EXPECT_EQ(kt::ParsePlacementEntry("ROT 1 2 3 0 0 0 5", false, step), PlacementError::ZeroDirection);
    EXPECT_EQ(step.kind, kt::PlacementKind::Translation);
    EXPECT_EQ(step.v[0], 4);
    EXPECT_EQ(step.v[2], 6);
}

TEST(PlacementEntry, CommaLocaleKeepsThePoint) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the next setlocale call may overwrite the returned text.
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no comma locale";
    kt::PlacementStep step;
    const PlacementError error = kt::ParsePlacementEntry("TRANS 2.5 0 0", false, step);
    // Put back before the assertion, which leaves the test when it fails and would carry the comma
    // locale into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(error, PlacementError::None);
    EXPECT_EQ(step.v[0], 2.5);
}

}  // namespace
