// The servo-drive parameter and monitor tables: built-in rows, shown values and texts, the
// lab-file values and the descriptor sections.
#include "lab/devices/params/DnParam.h"
#include "lab/devices/params/PnParam.h"
#include "lab/devices/params/tests/ParamTestSupport.h"

#include <climits>
#include <cmath>

namespace {

// Checks the Pn parameter table and the Dn monitor table, whose records share the type
// tag_DRVPARAM. It covers the built-in rows, the conversion between raw and shown values, the
// display texts, and two stored forms. Current values go into a lab section such as the one named
// here, and a missing one keeps the table's own; whole records go into PN_PARAM and DN_PARAM,
// where a missing key takes the reader's result. Both forms demand the exact record count.
// Formatting a Pn value also selects that parameter, which later calls without an index depend on.
const char* const kSection = "DEVICE7";

// Default and current value are listed apart because they can differ in a new table: Pn010 has the
// default 11 but starts at 0.
struct PnRowCase {
    int i, dftValue, curValue, minValue, maxValue;
};

TEST(CPnParam, BuiltInRows) {
    const PnRowCase cases[] = {
        {0, 0, 0, 0, 100000},  {1, 40, 40, 16, 500},        {10, 11, 0, 0, 1125},
        {12, 1001, 1001, 0, 1114}, {28, 10, 10, 10, 10000}, {43, 100, 100, 0, 300},
        {44, 0, 0, 0, 100000},
    };
    const CPnParam pn;
    EXPECT_EQ(pn.GetCurIndex(), -1);
    for (const PnRowCase& c : cases) {
        SCOPED_TRACE(c.i);
        const tag_DRVPARAM& p = *pn.FindParam(c.i);
        EXPECT_EQ(p.dftValue, c.dftValue);
        EXPECT_EQ(p.curValue, c.curValue);
        EXPECT_EQ(p.minValue, c.minValue);
        EXPECT_EQ(p.maxValue, c.maxValue);
        EXPECT_EQ(p.needConn, 1);
        EXPECT_EQ(p.decMulti, -1.0);
        EXPECT_EQ(p.remark, "");
    }
    EXPECT_EQ(pn.FindParam(45), nullptr);
}

struct PnTextCase {
    int i, value;
    const char* text;
    int selectedAfter;
};

// Each case needs a new table, since formatting leaves a selection behind and the outside indexes
// must show it still at -1. The sign counts toward the five places: -5 gives "-0005".
TEST(CPnParam, ValueTextsSelectTheParameterShown) {
    const PnTextCase cases[] = {
        {10, 12, "h0012", 10}, {13, 7, "h0007", 13}, {0, 40, "00040", 0},
        {3, -5, "-0005", 3},   {45, 1, "0", -1},     {-1, 1, "0", -1},
    };
    for (const PnTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        CPnParam pn;
        pn.SetValue(c.value, c.i);
        EXPECT_EQ(pn.GetValueText(c.i), c.text);
        EXPECT_EQ(pn.GetCurIndex(), c.selectedAfter);
    }
}

TEST(CPnParam, SetValueWithoutIndexNeedsASelectionAndResetRestoresDefaults) {
    CPnParam pn;
    const CPnParam fresh;
    pn.SetValue(7, -1);
    for (int i = 0; i < CPnParam::kCount; ++i) EXPECT_EQ(*pn.FindParam(i), *fresh.FindParam(i)) << i;
    // Called for its side effect: it selects Pn003, so the next SetValue with index -1 has a
    // target and stores 7 there.
    pn.GetValueText(3);
    pn.SetValue(7, -1);
    EXPECT_EQ(pn.GetValue(3), 7);
    pn.SetValue(9, 45);  // no such parameter
    // Pn010 is read because its starting value 0 differs from its default 11, which makes the
    // effect of the reset visible two lines on.
    EXPECT_EQ(pn.GetValue(10), 0);
    pn.ResetToDefaults();
    EXPECT_EQ(pn.GetValue(10), 11);
    EXPECT_EQ(pn.GetValue(3), 0);
}

struct ShownCase {
    double decMulti;
    int curValue, shownInt;
    double shown;
    double x;
    int stored;
};

// The division is real, unlike that of the converter tables: 125 at 10 shows 12.5. Zero, negative
// and NaN multipliers leave the value undivided, and the tiny 1e-300 drives the quotient past the
// int range, so the integer form is held at INT_MAX.
TEST(DrvParam, ShownValuesDivideByTheMultiplierAndZeroCountsAsNone) {
    const ShownCase cases[] = {
        {10.0, 125, 12, 12.5, 12.7, 127},
        {-1.0, 125, 125, 125.0, 12.7, 12},
        {0.0, 125, 125, 125.0, 12.7, 12},
        {97.5, -200, -2, -200 / 97.5, -1.5, -146},
        {1e-300, 5, INT_MAX, 5e300, 1.0, 0},
        {NAN, 5, 5, 5.0, 2.9, 2},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.decMulti);
        tag_DRVPARAM p;
        p.decMulti = c.decMulti;
        p.curValue = c.curValue;
        EXPECT_DOUBLE_EQ(p.GetShownValue(), c.shown);
        EXPECT_EQ(p.GetShownInt(), c.shownInt);
        p.SetValueScaled(c.x);
        EXPECT_EQ(p.curValue, c.stored);
    }
}

TEST(CPnParam, LabFileValuesNeedTheFullCountAndKeepWhatIsMissing) {
    CPnParam saved;
    // Each value names its own index, so a key written or read for the wrong parameter would show.
    for (int i = 0; i < CPnParam::kCount; ++i) saved.SetValue(1000 + i, i);
    CIniFile ini;
    saved.SaveDriveParamValues(kSection, ini);
    EXPECT_EQ(ini.GetNumValues(kSection), 46);
    EXPECT_EQ(ini.GetValue(kSection, "PN_PARAM_NUM"), "45");
    EXPECT_EQ(ini.GetValue(kSection, "PARAM_CURVALUE44"), "1044");

    CPnParam loaded;
    ini.DeleteValue(kSection, "PARAM_CURVALUE3");
    EXPECT_EQ(loaded.LoadDriveParamValues(kSection, ini), 1);
    EXPECT_EQ(loaded.GetValue(3), 0);  // kept, not -999999
    EXPECT_EQ(loaded.GetValue(4), 1004);
    EXPECT_EQ(loaded.GetValue(44), 1044);

    // All 45 values are present in these files, yet a count one off or empty must stop the load
    // before the first of them: Pn001 keeps its built-in 40 instead of the stored 1001.
    for (const char* count : {"44", "", "46"}) {
        CIniFile other;
        saved.SaveDriveParamValues(kSection, other);
        other.SetValue(kSection, "PN_PARAM_NUM", count);
        CPnParam pn;
        EXPECT_EQ(pn.LoadDriveParamValues(kSection, other), 0) << count;
        EXPECT_EQ(pn.GetValue(1), 40) << count;
    }
    CIniFile none;
    CPnParam pn;
    EXPECT_EQ(pn.LoadDriveParamValues(kSection, none), 0);
}

// Both sections live in one file, each holding its count and eight keys per record: 361 keys for
// Pn and 193 for Dn.
TEST(DrvDescriptors, BothTablesComeBackEqualAndNeedTheirExactCount) {
    CIniFile ini;
    CPnParam pn;
    pn.SetValue(33, 5);
    pn.SaveDescriptors(ini);
    const CDnParam dn;
    dn.SaveDescriptors(ini);
    EXPECT_EQ(ini.GetNumValues("PN_PARAM"), 1 + 8 * 45);
    EXPECT_EQ(ini.GetNumValues("DN_PARAM"), 1 + 8 * 24);

    CPnParam pnLoaded;
    // Moves Pn001 away from its built-in value, so the equality below holds only if the load
    // really overwrites it.
    pnLoaded.SetValue(1, 33);
    EXPECT_TRUE(pnLoaded.LoadDescriptors(ini));
    for (int i = 0; i < CPnParam::kCount; ++i) EXPECT_EQ(*pnLoaded.FindParam(i), *pn.FindParam(i)) << i;

    ini.SetValue("DN_PARAM", "PARAM_CURVALUE0", "4321");
    CDnParam dnLoaded;
    EXPECT_TRUE(dnLoaded.LoadDescriptors(ini));
    EXPECT_EQ(dnLoaded.GetValueText(0), "4321");
    for (int i = 1; i < CDnParam::kCount; ++i) EXPECT_EQ(*dnLoaded.FindParam(i), *dn.FindParam(i)) << i;

    // 24 is the right count for the Dn table, but the Pn table must still refuse it and keep the
    // 77 set beforehand.
    ini.SetValueI("PN_PARAM", "PN_PARAM_NUM", 24);
    CPnParam untouched;
    untouched.SetValue(77, 1);
    EXPECT_FALSE(untouched.LoadDescriptors(ini));
    EXPECT_EQ(untouched.GetValue(1), 77);
}

// Absent keys do not fall back to the built-in row: the multiplier becomes 0.0, the limit -999999
// and the text empty. Since 0.0 counts as no multiplier, raw 195 shows as "195".
TEST(DrvDescriptors, AMissingMultiplierShowsTheRawValue) {
    CIniFile ini;
    const CDnParam built;
    built.SaveDescriptors(ini);
    ini.SetValueI("DN_PARAM", "PARAM_CURVALUE13", 195);
    ini.DeleteValue("DN_PARAM", "PARAM_DECMULTI13");
    ini.DeleteValue("DN_PARAM", "PARAM_REMARK13");
    ini.DeleteValue("DN_PARAM", "PARAM_MAXVALUE13");
    CDnParam dn;
    ASSERT_TRUE(dn.LoadDescriptors(ini));
    EXPECT_EQ(dn.FindParam(13)->decMulti, 0.0);
    EXPECT_EQ(dn.FindParam(13)->maxValue, -999999);
    EXPECT_EQ(dn.FindParam(13)->remark, "");
    EXPECT_EQ(dn.GetValueText(13), "195");
}

TEST(CDnParam, MonitorTextsOfAFreshTable) {
    const CDnParam dn;
    // The loop runs one index past each end, -1 and 24, which must answer "0" like the quiet
    // monitors.
    for (int i = -1; i <= CDnParam::kCount; ++i) {
        const char* expected = i == 0 ? "1000" : i == 1 ? "20" : i == 11 ? "300" : "0";
        EXPECT_EQ(dn.GetValueText(i), expected) << i;
    }
    EXPECT_EQ(dn.FindParam(0)->remark, Gbk("当前转速"));
    EXPECT_EQ(dn.FindParam(14)->decMulti, 390.0);
    EXPECT_EQ(dn.FindParam(4)->minValue, -10000);
    EXPECT_EQ(dn.FindParam(23)->maxValue, 1000000);
}

}  // namespace
