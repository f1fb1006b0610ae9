#include "common/IniFile.h"
#include "lab/core/FaultItem.h"
#include "lab/core/FaultParam.h"
#include "lab/core/FaultReasonItem.h"

#include <gtest/gtest.h>

namespace {

TEST(FaultParam, NameSplitsIntoDatumNumberAndAxisOrGroup) {
    struct Case { const char* name; const char* number; const char* axis; };
    const Case cases[] = {
        {"MD32000[X]", "32000", "X"},
        {"MD35100[SP]", "35100", "SP"},
        {"MD30130[0][X]", "30130[0]", "X"},
        {"MD14512[16]", "14512[16]", ""},
        {"MD32000[A]", "32000[A]", ""},
        {"MD32000[x]", "32000[x]", ""},  // only upper-case axis letters
        {"MD30200", "", ""},
        {"MD32000[Z", "32000", ""},       // no closing bracket
        {"MD[", "[", ""},                 // bracket at the very end: no axis letter
        {"MDN1[X]", "N1", "X"},           // MD wins over N
        {"CN-02", "-02", "CN"},
        {"pn1420", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CFaultParam param;
        param.Set(5, c.name, "d", "SIEMENS802C");
        EXPECT_EQ(param.GetNumber(), c.number) << c.name;
        EXPECT_EQ(param.GetAxis(), c.axis) << c.name;
        EXPECT_EQ(param.GetName(), c.name);
        EXPECT_EQ(param.GetId(), 5);
    }
}

TEST(FaultParam, AxisTest) {
    CFaultParam sp;
    sp.Set(1, "MD35100[Sp]", "", "");  // lower-case p after the S still counts as an axis text
    EXPECT_EQ(sp.GetAxis(), "Sp");
    EXPECT_EQ(sp.IsAxis(3), 1);
    EXPECT_EQ(sp.IsAxis(4), 0);
    EXPECT_EQ(sp.IsAxis(-1), 0);
    CFaultParam x;
    x.Set(1, "MD32000[X]", "", "");
    EXPECT_EQ(x.IsAxis(0), 1);
    EXPECT_EQ(x.IsAxis(1), 0);
    EXPECT_EQ(CFaultParam().GetId(), -1);
}

TEST(FaultItem, ReasonListHoldsAtMostTheCountWithEmptyEntriesInPlace) {
    CFaultItem item;
    CFaultReasonItem a, b;
    item.AddReason(&a);  // a fresh item has a count of 0
    EXPECT_TRUE(item.GetReasons().empty());
    int ids[CFaultItem::kMaxReasons];
    int count = -5;
    item.GetReasonIds(ids, count);
    EXPECT_EQ(count, 0);

    // Two reason ids: an unresolved one stays an empty entry in its place.
    CIniFile library;
    library.SetValue("FAULT_0", "NUM", "2");
    library.SetValue("FAULT_0", "FAULT_0", "5");
    library.SetValue("FAULT_0", "FAULT_1", "6");
    item.Read("FAULT_0", library);
    item.AddReason(nullptr);
    item.AddReason(&b);
    item.AddReason(&a);
    EXPECT_EQ(item.GetReasons(), (std::vector<CFaultReasonItem*>{nullptr, &b}));
}

}  // namespace
