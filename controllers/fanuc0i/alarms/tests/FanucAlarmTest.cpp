// The alarm text table: reading "alarmlist.ini" (blank and missing entries, damaged counts, no
// file), lookups by number and the language chosen by parameter 3190 bit 6.
#include "controllers/fanuc0i/alarms/FanucAlarm.h"

#include "state/tests/DeviceDataFixture.h"

#include "common/AppGlobals.h"
#include "platform/Codepage.h"

namespace {

class FanucAlarmTest : public DeviceDataFixture {
protected:
    std::string WriteList(const std::string& text) {
        Write(Common() + "/alarmlist.ini", text);
        SetDataDirectory(Common());
        return Common() + "/alarmlist.ini";
    }
    void TearDown() override {
        g_pStateParams = m_savedState;
        DeviceDataFixture::TearDown();
    }
    CStateParams* m_savedState = g_pStateParams;
};

TEST_F(FanucAlarmTest, ReadsEntriesInOrderSkippingBlankNames) {
    WriteList("[NUM]\nCOUNT=4\nNAME001=073 \nNAME002=  \nNAME003= 2001\nNAME004=ps0100\n"
              "[ENU]\n073=ILLEGAL PROGRAM NUMBER\n2001=EMERGENCY STOP\n"
              "[CHS]\n073= program\n");
    g_pStateParams = nullptr;
    CFanucAlarm table;
    ASSERT_EQ(table.Entries().size(), 3u);
    EXPECT_EQ(table.Entries()[0].number, "073");
    EXPECT_EQ(table.Entries()[1].number, "2001");
    EXPECT_EQ(table.Entries()[0].chinese, " program");  // texts are kept as written
    EXPECT_EQ(table.Entries()[1].chinese, "");

    struct Case {
        const char* number;
        int found;
        const char* text;
    } cases[] = {{"073", 1, "ILLEGAL PROGRAM NUMBER"}, {"73", 0, "kept"}, {"2001", 1, "EMERGENCY STOP"},
                 {"PS0100", 1, ""}, {"002", 0, "kept"}, {"", 0, "kept"}};
    for (const Case& c : cases) {
        std::string text = "kept";
        EXPECT_EQ(table.GetAlarmText(c.number, text), c.found) << c.number;
        EXPECT_EQ(text, c.text) << c.number;
    }
}

TEST_F(FanucAlarmTest, DamagedOrMissingFilesGiveAnEmptyTable) {
    const char* lists[] = {"[NUM]\nCOUNT=0\nNAME001=073\n", "[NUM]\nCOUNT=x\nNAME001=073\n",
                           "[NUM]\nCOUNT=-5\nNAME001=073\n", "[ENU]\n073=A\n"};
    for (const char* text : lists) {
        CFanucAlarm table(WriteList(text));
        EXPECT_TRUE(table.Entries().empty()) << text;
    }
    CFanucAlarm none(Common() + "/none.ini");
    std::string text = "kept";
    EXPECT_EQ(none.GetAlarmText("073", text), 0);
    EXPECT_EQ(text, "kept");

    // A huge count reads no further than the table can hold.
    CFanucAlarm huge(WriteList("[NUM]\nCOUNT=2000000000\nNAME001=1\nNAME9999=2\nNAME10000=3\n"));
    ASSERT_EQ(huge.Entries().size(), 2u);
    EXPECT_EQ(huge.Entries()[1].number, "2");
}

TEST_F(FanucAlarmTest, FirstOfTwoEqualNumbersAndLanguageByParameter) {
    InstallShipped();
    CStateParams state;
    Load(state);
    g_pStateParams = &state;
    CFanucAlarm table(WriteList("[NUM]\nCOUNT=2\nNAME001=071\nNAME002=071\n[ENU]\n071=DATA NOT FOUND\n"
                                "[CHS]\n071=CHINESE\n"));
    std::string text;
    // As the screens: the bit at 1 keeps the program's language, at 0 English.
    struct Case {
        int language, bit;
        const char* text;
    } cases[] = {{0, 0, "DATA NOT FOUND"}, {0, 1, "CHINESE"}, {1, 0, "DATA NOT FOUND"}, {1, 1, "DATA NOT FOUND"}};
    const int language = g_LanguageIndex;
    for (const Case& c : cases) {
        g_LanguageIndex = c.language;
        state.SetParamBit(3190, 6, c.bit, -1, 1);
        EXPECT_EQ(table.GetAlarmText("071", text), 1);
        EXPECT_EQ(text, c.text) << c.language << " " << c.bit;
    }
    g_LanguageIndex = language;

    state.AddAlarm(71, 0, -1);
    table.ClearAlarms();
    EXPECT_EQ(state.HasAlarmsOfType(0), 0);
}

TEST_F(FanucAlarmTest, ShippedListHasEveryAlarmTheUnitsRaise) {
    InstallShipped();
    CStateParams state;
    Load(state);
    g_pStateParams = &state;
    CFanucAlarm table(std::string(KT_DIST_DIR) + "/common/alarmlist.ini");
    std::string text;
    for (const char* number : {"021", "052", "055", "057", "070", "071", "073", "074", "077", "100", "203", "204",
                               "417", "466", "506", "507", "1011", "2001", "9012"}) {
        text.clear();
        EXPECT_EQ(table.GetAlarmText(number, text), 1) << number;
        EXPECT_FALSE(text.empty()) << number;
    }
    state.SetParamBit(3190, 6, 0, -1, 1);
    table.GetAlarmText("2001", text);
    EXPECT_EQ(text, "EMERGENCY STOP");
    state.SetParamBit(3190, 6, 1, -1, 1);
    table.GetAlarmText("071", text);
    EXPECT_EQ(text, kt::Utf8ToCp936("未找到数据"));
}

}  // namespace
