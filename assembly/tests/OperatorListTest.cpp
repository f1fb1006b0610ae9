// The operation record in its settings section: the type read whatever its letter case, the names
// read and written only for the types that have them, the values held in memory only.
#include "assembly/OperatorList.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(OperatorList, ReadTakesTheTypeAndItsNames) {
    const struct {
        const char* typeText;
        int type;
        const char* name1;
        const char* name2;
    } cases[] = {
        {"DEVICE", 0, "", ""},
        {"devicein", 1, "", ""},
        {"line", 2, "a", ""},
        {"LineOrd", 3, "a", "b"},
        {"PARAM", 4, "", ""},
        {"WIRE", 4, "", ""},  // unknown: the type held before stays
        {"", 4, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeText);
        CIniFile ini;
        for (auto [key, value] : {std::pair{"ID", "17"}, {"TYPE", c.typeText}, {"NAME1", "a"}, {"NAME2", "b"}, {"DESC", "d"}})
            ini.SetValue("OP", key, value);
        // The record held a parameter before, so a text that names no type shows as 4.
        ini.SetValue("PREV", "TYPE", "PARAM");
        COperatorList record;
        record.Read("PREV", ini);
        EXPECT_EQ(record.Read("OP", ini), 1);
        EXPECT_EQ(record.GetId(), 17);
        EXPECT_EQ(record.GetType(), c.type);
        EXPECT_EQ(record.GetName1(), c.name1);
        EXPECT_EQ(record.GetName2(), c.name2);
        EXPECT_EQ(record.GetDesc(), "d");
    }
}

TEST(OperatorList, WriteThenReadGivesTheRecordBack) {
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        // Only the line kinds can be set directly; every type comes in through a section.
        COperatorList record;
        CIniFile source;
        const char* const texts[] = {"DEVICE", "DEVICEIN", "LINE", "LINEORD", "PARAM"};
        source.SetValue("S", "TYPE", texts[type]);
        source.SetValue("S", "NAME1", "n1");
        source.SetValue("S", "NAME2", "n2");
        source.SetValue("S", "DESC", "desc=with equals");
        source.SetValueI("S", "ID", 40 + type);
        record.Read("S", source);

        CIniFile ini;
        EXPECT_EQ(record.Write("R", ini), 1);
        EXPECT_EQ(ini.GetValue("R", "TYPE"), texts[type]);
        COperatorList back;
        back.Read("R", ini);
        EXPECT_EQ(back.GetId(), 40 + type);
        EXPECT_EQ(back.GetType(), type);
        EXPECT_EQ(back.GetTypeName(), texts[type]);
        EXPECT_EQ(back.GetName1(), record.GetName1());
        EXPECT_EQ(back.GetName2(), record.GetName2());
        EXPECT_EQ(back.GetDesc(), "desc=with equals");
    }
}

TEST(OperatorList, LineKeysStandInWriteOrder) {
    CIniFile ini;
    ini.SetValue("S", "TYPE", "LINEORD");
    COperatorList record;
    record.Read("S", ini);
    record.Write("NEW", ini);
    std::vector<std::string> keys;
    for (int i = 0; i < ini.GetNumValues("NEW"); ++i) keys.push_back(ini.GetKeyName(1, i));
    EXPECT_EQ(keys, (std::vector<std::string>{"ID", "NAME1", "NAME2", "TYPE", "DESC"}));
}

TEST(OperatorList, ValuesAndTypeNames) {
    COperatorList record;
    int out[COperatorList::kMaxValues] = {};
    EXPECT_EQ(record.GetValues(out), 0);
    EXPECT_EQ(record.GetTypeName(), "DEVICE");

    const int twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(record.SetValues(twelve, 12, 1), 10);
    EXPECT_EQ(record.IsLine(), 1);
    EXPECT_EQ(record.GetTypeName(), "LINE");
    EXPECT_EQ(record.GetValues(out), 1);
    EXPECT_EQ(out[9], 10);

    EXPECT_EQ(record.SetValues(twelve, -3, 0), 0);
    EXPECT_EQ(record.GetType(), 0);
    EXPECT_EQ(record.IsLine(), 0);
    EXPECT_EQ(record.GetValues(out), 0);

    // "OTHER" is only an answer, never a type to read.
    CIniFile ini;
    ini.SetValue("S", "TYPE", "OTHER");
    record.Read("S", ini);
    EXPECT_EQ(record.GetType(), 0);
}

TEST(OperatorList, PointDistance) {
    EXPECT_DOUBLE_EQ(PointDistance2D({1, 2}, {4, 6}), 5.0);
    EXPECT_DOUBLE_EQ(PointDistance2D({-3, 0}, {-3, 0}), 0.0);
    EXPECT_DOUBLE_EQ(PointDistance2D({0, -1}, {0, 2}), 3.0);
}

}  // namespace
