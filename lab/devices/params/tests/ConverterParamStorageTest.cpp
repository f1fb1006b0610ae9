// The stored forms of the converter tables: current values in a lab-file section, whole records
// in a panel definition file.
#include "lab/devices/params/ConverterParamStorage.h"
#include "lab/devices/params/tests/ParamTestSupport.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Saves converter tables into CIniFile objects, loads them back and compares the result with
// tables built by Group. Two stored forms are covered: current values in one lab section next to
// their count, and whole records in one section each, with the counts under GENERAL. A load that
// finds no value treats it differently in each form: the lab form keeps the table's own value,
// while the panel form takes what the reader returns for an absent key. The same list of bad
// counts drives the refusal test of both forms.
const char* const kSection = "DEVICE3";

// The 62 keys are the count plus 61 values. Setting the last record alone to 100 shows that index
// 60 is still written and that the keys number the records from 0.
TEST(ConverterParamValues, SaveWritesTheCountAndOneKeyPerRecord) {
    ConverterParamTable cn = Group(61);
    cn.SetValue(60, 100);
    CIniFile ini;
    EXPECT_EQ(SaveConverterParamValues(cn, kSection, "CN", ini), 1);
    EXPECT_EQ(ini.GetNumValues(kSection), 62);
    EXPECT_EQ(ini.GetValue(kSection, "CN_NUM"), "61");
    EXPECT_EQ(ini.GetValue(kSection, "CN_PARAM_CURVALUE0"), "0");
    EXPECT_EQ(ini.GetValue(kSection, "CN_PARAM_CURVALUE60"), "100");
}

// The table shrinks from 61 records to the stored 10. -999999 is also what the reader gives for an
// absent number, so storing it counts as missing: record 3 keeps 66 just as record 2, whose key is
// deleted, keeps 55. Record 10 stays 0 because its key lies past the count.
TEST(ConverterParamValues, LoadTakesTheStoredCountAndKeepsValuesThatAreAbsent) {
    ConverterParamTable cn = Group(61);
    cn.SetValue(2, 55);
    cn.SetValue(3, 66);
    CIniFile ini;
    ini.SetValueI(kSection, "CN_NUM", 10);
    for (int i = 0; i < 10; ++i) ini.SetValueI(kSection, "CN_PARAM_CURVALUE" + std::to_string(i), 100 + i);
    ini.DeleteValue(kSection, "CN_PARAM_CURVALUE2");
    ini.SetValueI(kSection, "CN_PARAM_CURVALUE3", -999999);
    ini.SetValueI(kSection, "CN_PARAM_CURVALUE10", 7);  // beyond the stored count

    EXPECT_EQ(LoadConverterParamValues(cn, kSection, "CN", ini), ParamLoad::Loaded);
    EXPECT_EQ(cn.GetCount(), 10);
    EXPECT_EQ(cn.GetRawValue(0), 100);
    EXPECT_EQ(cn.GetRawValue(2), 55);
    EXPECT_EQ(cn.GetRawValue(3), 66);
    EXPECT_EQ(cn.GetRawValue(9), 109);
    EXPECT_EQ(cn.GetRawValue(10), 0);
}

// An empty count is treated like a missing key, Absent. Text that is no number, and numbers below
// 1 or too large for the table, are Damaged.
struct CountCase {
    const char* stored;  // nullptr: no count key
    ParamLoad result;
};

// Counts a table cannot hold would write past it or break its cursor.
const CountCase kCountCases[] = {
    {nullptr, ParamLoad::Absent}, {"", ParamLoad::Absent}, {"-1", ParamLoad::Damaged},
    {"0", ParamLoad::Damaged},    {"71", ParamLoad::Damaged}, {"2147483647", ParamLoad::Damaged},
    {"many", ParamLoad::Damaged},
};

TEST(ConverterParamValues, CountsOutsideTheTableAreRefusedAndChangeNothing) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        ConverterParamTable an = Group(17);
        const ConverterParamTable before = an;
        CIniFile ini;
        if (c.stored) ini.SetValue(kSection, "AN_NUM", c.stored);
        // A usable value sits beside the refused count, so a load that read on regardless would
        // put 4000 into An-01 and fail the comparison below.
        ini.SetValueI(kSection, "AN_PARAM_CURVALUE0", 4000);
        EXPECT_EQ(LoadConverterParamValues(an, kSection, "AN", ini), c.result);
        EXPECT_EQ(an, before);
    }
}

TEST(ConverterPanelParams, EveryGroupComesBackEqual) {
    struct Prefixed {
        const char* prefix;
        int count;
    };
    CIniFile ini;
    const Prefixed groups[] = {{"AN", 17}, {"BN", 39}, {"CN", 61}, {"SN", 67}, {"UN", 33}};
    // The five groups go into one file before the first is read back, so a group that wrote over
    // another's sections or count would show. The -77 in each last record is no built-in value and
    // proves that current values are stored too.
    for (const Prefixed& g : groups) {
        ConverterParamTable t = Group(g.count);
        t.SetValue(g.count - 1, -77);
        EXPECT_EQ(SaveConverterPanelParams(t, g.prefix, ini), 1);
    }
    EXPECT_EQ(ini.GetNumValues("CN_PARAM_60"), 14);
    EXPECT_EQ(ini.GetValue("CN_PARAM_60", "TITLE"), "Cn -61-");
    for (const Prefixed& g : groups) {
        SCOPED_TRACE(g.prefix);
        ConverterParamTable expected = Group(g.count);
        expected.SetValue(g.count - 1, -77);
        ConverterParamTable loaded;
        EXPECT_EQ(LoadConverterPanelParams(loaded, g.prefix, ini), ParamLoad::Loaded);
        EXPECT_EQ(loaded, expected);
    }
}

// The table loaded into already has a unit and a width of 5 for Cn-09, yet both are replaced:
// absent text becomes empty and an absent number -999999. The negative width then means no
// padding, and the multiplier 0 means none, so 73 is shown as "73" without a division by zero.
TEST(ConverterPanelParams, AbsentKeysLoadAsTheFileReaderGivesThemAndStaySafeToShow) {
    ConverterParamTable cn = Group(61);
    CIniFile ini;
    SaveConverterPanelParams(cn, "CN", ini);
    ini.DeleteValue("CN_PARAM_8", "UNIT");
    ini.DeleteValue("CN_PARAM_8", "BITNUM");
    ini.SetValueI("CN_PARAM_8", "CRTVALUE", 73);
    ini.SetValueI("CN_PARAM_8", "UNITMULTI", 0);

    ConverterParamTable loaded = Group(61);
    ASSERT_EQ(LoadConverterPanelParams(loaded, "CN", ini), ParamLoad::Loaded);
    const ConverterParam& p = Param(loaded, 8);
    EXPECT_EQ(p.unit, "");
    EXPECT_EQ(p.bitNum, -999999);
    EXPECT_EQ(p.remark, Gbk("马达额定电流设定"));
    int digits = 0, decimals = -1;
    EXPECT_EQ(loaded.FormatValueText(8, digits, decimals), "73");
    EXPECT_EQ(decimals, 0);
    EXPECT_EQ(loaded.GetScaledValue(8), 73.0);
}

TEST(ConverterPanelParams, CountsOutsideTheTableAreRefusedAndChangeNothing) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        ConverterParamTable sn = Group(67);
        const ConverterParamTable before = sn;
        CIniFile ini;
        // The records are complete here and the count alone is altered, so the refusal can come
        // from nothing but the count.
        SaveConverterPanelParams(Group(67), "SN", ini);
        if (c.stored) ini.SetValue("GENERAL", "SN_NUM", c.stored);
        else ini.DeleteValue("GENERAL", "SN_NUM");
        EXPECT_EQ(LoadConverterPanelParams(sn, "SN", ini), c.result);
        EXPECT_EQ(sn, before);
    }
}

TEST(ConverterPanelParams, AFileOnDiskComesBackEqual) {
    // The process id in the name keeps test processes running at the same time from sharing the
    // file.
    const std::string path = "/tmp/kt_panel_" + std::to_string(getpid()) + ".ini";
    ConverterParamTable bn = Group(39);
    {
        CIniFile ini(path);
        SaveConverterPanelParams(bn, "BN", ini);
        ASSERT_TRUE(ini.WriteFile());
    }
    // A second object reads the file, so the records must come from the disk and not from the
    // memory of the one that wrote them.
    CIniFile ini(path);
    ASSERT_TRUE(ini.ReadFile());
    ConverterParamTable loaded;
    EXPECT_EQ(LoadConverterPanelParams(loaded, "BN", ini), ParamLoad::Loaded);
    EXPECT_EQ(loaded, bn);
    std::remove(path.c_str());
}

}  // namespace
