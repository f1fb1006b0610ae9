// The converter parameter table: built-in groups, cursor, value texts, range check, scaling.
#include "lab/devices/params/tests/ParamTestSupport.h"

#include <climits>

namespace {

// Builds tables with Group and checks what the record count selects, how the cursor moves, and how
// raw values are formatted, range checked and scaled. Indexes start at 0 while the printed codes
// start at 1, so index 50 is Cn-51. Most tests walk an array of cases and build a fresh table for
// each, so no case depends on the one before. Limits, defaults and current values are raw
// integers; the multiplier of a record relates them to the shown value.
struct GroupCase {
    int count;
    const char* firstName;
    const char* lastTitle;
    int curValue;  // every record after filling, but An-17 and the monitor items
};

// The count alone picks the group: 17 An, 39 Bn, 61 Cn, 67 Sn, 33 Un. An-17 is left out of the
// current value check because it starts at 600, as the next test confirms.
TEST(ConverterCatalogue, EachCountFillsItsGroupWithCodesAndCommonFlags) {
    const GroupCase cases[] = {
        {17, "An-01=", "An -17-", 0},
        {39, "Bn-01=", "Bn -39-", 0},
        {61, "Cn-01=", "Cn -61-", 0},
        {67, "Sn-01=", "Sn -67-", 0},
        {33, "Un-01=", "Un -33-", -1},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.firstName);
        const ConverterParamTable t = Group(c.count);
        EXPECT_EQ(t.GetCount(), c.count);
        EXPECT_EQ(t.GetCurrentIndex(), 0);
        EXPECT_EQ(Param(t, 0).parmName, c.firstName);
        EXPECT_EQ(Param(t, c.count - 1).title, c.lastTitle);
        for (int i = 0; i < c.count; ++i) {
            const ConverterParam& p = Param(t, i);
            EXPECT_EQ(p.needConnected, 1);
            EXPECT_EQ(p.is220, 1);
            if (!(c.count == 17 && i == 16)) {
                EXPECT_EQ(p.curValue, c.curValue) << i;
            }
        }
        // Records past the group stay as constructed.
        EXPECT_EQ(Param(t, c.count), ConverterParam{});
    }
}

// Limits and default are in raw units: Cn-09 with 60, 110, 73 and multiplier 10 stands for 6.0 to
// 11.0 A, default 7.3 A. A multiplier of -1 means none, and a width of -1 means no padding.
struct RowCase {
    int count, index;
    const char* tip;
    const char* remark;
    const char* unit;
    int minValue, maxValue, dftValue, unitMulti, bitNum;
};

// Filling a group does not copy defaults into current values: Bn-02 has the default 100 but starts
// at 0. The expected texts are converted first because the tables hold CP936 bytes, while these
// literals are UTF-8.
TEST(ConverterCatalogue, RowsTheRulesRead) {
    const RowCase cases[] = {
        {17, 0, "频率指令 1", "频率指令 1", "Hz", 0, 40000, 0, 100, 5},
        {17, 16, "寸动指令", "寸动频率指令", "Hz", 0, 40000, 600, 100, 5},
        {39, 1, "减速时间1", "减速时间1", "s", 0, 60000, 100, 10, 5},
        {39, 11, "显示：频率指令", "监控设定 1", "", 1, 18, 1, -1, 2},
        {39, 35, "时间 16", "自动运转模式第十六段时间", "s", 0, 60000, 0, 10, 5},
        {61, 1, "最大输出频率", "最大输出频率", "Hz", 500, 4000, 600, 10, 4},
        {61, 2, "最大电压", "最大电压", "V", 2, 4500, 4400, 10, 4},
        {61, 3, "最大电压频率", "最大电压时之频率", "Hz", 1, 4000, 600, 10, 4},
        {61, 4, "中间输出频率", "中间输出频率", "Hz", 1, 4000, 30, 10, 4},
        {61, 5, "中间电压", "中间输出频率时之电压", "V", 2, 4500, 298, 10, 4},
        {61, 6, "最低输出频率", "最低输出频率", "Hz", 1, 2550, 15, 10, 4},
        {61, 7, "最低电压", "最低输出频率时之电压", "V", 2, 4500, 158, 10, 4},
        {61, 8, "马达额定电流", "马达额定电流设定", "A", 60, 110, 73, 10, 5},
        {61, 9, "马达无载电流", "马达无载电流设定", "%", 0, 99, 30, -1, 2},
        {61, 11, "马达线间电阻", "马达线间电阻", "Ω", 0, 65535, 2735, 1000, 5},
        {61, 17, "频率指令上限", "频率指令上限单位", "%", 0, 109, 100, -1, 3},
        {61, 18, "频率指令下限", "频率指令下限单位", "%", 0, 109, 0, -1, 3},
        {61, 50, "ASR上限", "ASR正上限值", "%", 1, 100, 1, 50, 3},
        {67, 1, "V/F曲线", "V/F曲线选择", "", 0, 15, 1, -1, 2},
        {67, 5, "减速停止", "停止方法选择", "", 0, 3, 0, -1, 1},
        {67, 59, "自动运转停止", "自动运转模式动作选择16", "", 0, 2, 0, -1, 1},
        {33, 0, "频率指令", "频率指令", "Hz", 0, 99999999, -1, 100, -1},
        {33, 10, "输入端子状态", "输入端子状态", "", 0, 1, -1, -1, 8},
        {33, 32, "马达转速", "PG回授时之马达转速", "rpm", 0, 99999999, -1, -1, -1},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << "/" << c.index);
        const ConverterParamTable t = Group(c.count);
        const ConverterParam& p = Param(t, c.index);
        EXPECT_EQ(p.tip, Gbk(c.tip));
        EXPECT_EQ(p.remark, Gbk(c.remark));
        EXPECT_EQ(p.unit, Gbk(c.unit));
        EXPECT_EQ(p.minValue, c.minValue);
        EXPECT_EQ(p.maxValue, c.maxValue);
        EXPECT_EQ(p.dftValue, c.dftValue);
        EXPECT_EQ(p.unitMulti, c.unitMulti);
        EXPECT_EQ(p.bitNum, c.bitNum);
    }
    EXPECT_EQ(Param(Group(17), 16).curValue, 600);
}

TEST(ConverterCatalogue, FaultHistoryShowsTheFaultAndOnlyMotorPolesStepByTwo) {
    const ConverterParamTable un = Group(33);
    EXPECT_EQ(Param(un, 17).title, Gbk("过电流"));
    EXPECT_EQ(Param(un, 20).title, Gbk("变频器过载"));
    EXPECT_EQ(Param(un, 21).title, "Un -22-");
    for (int count : {17, 39, 61, 67, 33}) {
        const ConverterParamTable t = Group(count);
        // Index 45 of the 61 records is Cn-46. The && binds tighter than the ?:, so every other
        // record of the five groups must have step 1.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(Param(t, i).unitMin, count == 61 && i == 45 ? 2 : 1) << count << "/" << i;
    }
}

// No group has 20 records, so the call succeeds but fills nothing: the 123 at index 4 survives,
// while the cursor goes from 1 back to 0. The comparison runs over the whole capacity, since
// records beyond the new count must stay as well.
TEST(ConverterCatalogue, OtherCountsMoveOnlyCursorAndCount) {
    ConverterParamTable t = Group(61);
    t.SetValue(4, 123);
    t.SelectNext();
    const ConverterParamTable before = t;
    ASSERT_TRUE(t.InitDescriptors(20));
    EXPECT_EQ(t.GetCount(), 20);
    EXPECT_EQ(t.GetCurrentIndex(), 0);
    for (int i = 0; i < ConverterParamTable::kCapacity; ++i) EXPECT_EQ(Param(t, i), Param(before, i)) << i;
    // A count the table cannot hold changes nothing.
    for (int bad : {0, -1, 71}) {
        ConverterParamTable u = before;
        EXPECT_FALSE(u.InitDescriptors(bad));
        EXPECT_EQ(u, before) << bad;
    }
}

TEST(ConverterParamTable, CursorWrapsAtBothEndsAndStaysWithinTheCount) {
    ConverterParamTable t = Group(17);
    t.SelectPrevious();
    EXPECT_EQ(t.GetCurrentIndex(), 16);
    EXPECT_EQ(t.GetCurrentTitle(), "An -17-");
    EXPECT_EQ(t.GetCurrentParmName(), "An-17=");
    EXPECT_EQ(t.GetCurrentUnit(), "Hz");
    EXPECT_EQ(t.GetCurrentTip(), Gbk("寸动指令"));
    t.SelectNext();
    EXPECT_EQ(t.GetCurrentIndex(), 0);
    t.SetCurrentValue(777);
    EXPECT_EQ(t.GetRawValue(0), 777);

    // A smaller stored count pulls a cursor beyond it back.
    for (int i = 0; i < 12; ++i) t.SelectNext();
    ASSERT_TRUE(t.SetCount(10));
    // The cursor stood at 12, outside the ten records left, and goes to 0 rather than to the new
    // last record. The step back then lands on 9, so wrapping follows the new count and not the 17
    // before it.
    EXPECT_EQ(t.GetCurrentIndex(), 0);
    t.SelectPrevious();
    EXPECT_EQ(t.GetCurrentIndex(), 9);

    ConverterParamTable empty;  // no group yet: the cursor has nowhere to go
    // With a count of 0, a plain wrap to count - 1 would leave the cursor at -1, an index without
    // a record.
    empty.SelectPrevious();
    EXPECT_EQ(empty.GetCurrentIndex(), 0);
    empty.SelectNext();
    EXPECT_EQ(empty.GetCurrentIndex(), 0);
}

// The decimals are the digits of the multiplier less one: 100 gives 2, 50 gives 1, INT_MAX with
// its ten digits gives 9. Multipliers of 0 and -1 give 0 decimals.
struct TextCase {
    int value, bitNum, unitMulti;
    const char* text;
    int decimals;
};

// The sign takes up one place of the width, so -5 in five places is "-0005". A width smaller than
// the number cuts nothing off: INT_MIN keeps its full text at width 3.
TEST(ConverterParamTable, ValueTextIsPaddedToItsDigitsWithinBounds) {
    const TextCase cases[] = {
        {5000, 5, 100, "05000", 2},  // An-01 at 50.00 Hz
        {-5, 5, 10, "-0005", 1},
        {123, -1, -1, "123", 0},  // monitor items: no padding
        {7, 0, 1000, "7", 3},
        {42, -999999, 50, "42", 1},  // a panel file without BITNUM
        {42, 1000000, 0, "0000000042", 0},  // widths are held to ten digits; 0 is no multiplier
        {INT_MIN, 3, INT_MAX, "-2147483648", 9},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        ConverterParamTable t = Group(17);
        // FindParam gives access to the record inside the table, so the writes below take effect
        // at once and without a check.
        ConverterParam& p = *t.FindParam(3);
        p.curValue = c.value;
        p.bitNum = c.bitNum;
        p.unitMulti = c.unitMulti;
        int digits = 0, decimals = -1;
        EXPECT_EQ(t.FormatValueText(3, digits, decimals), c.text);
        // The width comes back as stored, even where the text was held to ten digits: 1000000 is
        // answered for "0000000042".
        EXPECT_EQ(digits, c.bitNum);
        EXPECT_EQ(decimals, c.decimals);
        int value = 0;
        t.GetValueAndDecimals(3, value, decimals);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(decimals, c.decimals);
    }
    // A negative index formats the record at the cursor.
    ConverterParamTable cn = Group(61);
    cn.SetValue(50, 64);
    // Fifty steps from 0 put the cursor on index 50, Cn-51, whose width of 3 turns 64 into "064".
    for (int i = 0; i < 50; ++i) cn.SelectNext();
    int digits = 0, decimals = 0;
    EXPECT_EQ(cn.FormatValueText(-1, digits, decimals), "064");
    EXPECT_EQ(decimals, 1);  // Cn-51's multiplier 50
}

TEST_F(LanguageTextsTest, RangeCheckNamesTheIndexOrTheValueFault) {
    ConverterParamTable t = Group(61);
    // The old text must be gone after a check that passes, so a caller may reuse one string for
    // several checks.
    std::string message = "stale";
    t.SetValue(8, 73);
    EXPECT_EQ(t.CheckValueRange(message, 8), 1);
    EXPECT_EQ(message, "");
    t.SetValue(8, 111);  // stored unchanged above the limit
    EXPECT_EQ(t.GetRawValue(8), 111);
    EXPECT_EQ(t.CheckValueRange(message, 8), 0);
    EXPECT_EQ(message, "Parameter value out of range");
    t.SetValue(8, 59);
    EXPECT_EQ(t.CheckValueRange(message, 8), 0);
    // The check goes by the count, not by the storage: index 61 has a record but lies past the 61
    // in use. A negative index is refused here, whereas FormatValueText takes it to mean the
    // cursor.
    for (int index : {-1, 61, 69}) {
        EXPECT_EQ(t.CheckValueRange(message, index), 0);
        EXPECT_EQ(message, "Parameter number out of range");
    }
}

// The first pair is read and the second written: raw 127 at multiplier 50 reads as 127 / 50 = 2.0,
// and writing 12.7 stores 12.7 * 50 = 635.
struct ScaleCase {
    int unitMulti, raw;
    double scaled;
    double x;
    int stored;
};

// Reading drops the fraction and writing keeps it, so a round trip loses digits: 12.7 at
// multiplier 10 is stored as 127 and would read back as 12.0. Both directions cut toward zero, and
// a product beyond the int range is held at its end, as 1e12 * 1000 becomes INT_MAX.
TEST(ConverterParamTable, ScaledValuesUseIntegerDivisionAndZeroCountsAsNone) {
    const ScaleCase cases[] = {
        {50, 127, 2.0, 12.7, 635},  // Cn-51
        {10, 125, 12.0, 12.7, 127},
        {10, -125, -12.0, -12.7, -127},
        {-1, 125, 125.0, 12.7, 12},
        {0, 125, 125.0, 12.7, 12},
        {1000, 2735, 2.0, 1e12, INT_MAX},
        {100, 0, 0.0, -1e12, INT_MIN},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unitMulti << " " << c.raw);
        ConverterParamTable t = Group(61);
        t.FindParam(50)->unitMulti = c.unitMulti;
        t.SetValue(50, c.raw);
        EXPECT_EQ(t.GetScaledValue(50), c.scaled);
        t.SetScaledValue(50, c.x);
        EXPECT_EQ(t.GetRawValue(50), c.stored);
    }
}

TEST(ConverterParamTable, IndexesOutsideTheRecordsReadZeroAndWriteNothing) {
    ConverterParamTable t = Group(17);
    const ConverterParamTable before = t;
    // Index 70 is the first one past the storage. Unlike in FormatValueText, -1 does not stand for
    // the cursor in these calls; it is simply outside.
    for (int index : {-1, 70, INT_MAX}) {
        t.SetValue(index, 5);
        t.SetScaledValue(index, 5.0);
        EXPECT_EQ(t.GetRawValue(index), 0);
        EXPECT_EQ(t.GetScaledValue(index), 0.0);
        EXPECT_EQ(t.FindParam(index), nullptr);
    }
    EXPECT_EQ(t, before);
}

TEST(ConverterParamTable, CopiesAreWholeAndIndependent) {
    ConverterParamTable a = Group(39);
    // Stepping back from 0 moves the cursor to 38, so the copy has to carry the cursor along with
    // the records.
    a.SelectPrevious();
    ConverterParamTable b;
    b = a;
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.GetCurrentIndex(), 38);
    b.SetValue(0, 9);
    // The texts belong to each table as well: changing one through the copy's record must not
    // reach the source.
    b.FindParam(1)->tip = "x";
    EXPECT_EQ(a.GetRawValue(0), 0);
    EXPECT_EQ(Param(a, 1).tip, Gbk("减速时间1"));
}

}  // namespace
