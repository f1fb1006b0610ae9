// The MSG page without its window: the alarm text table, what posting records, the lists and
// history it shows and its soft keys.
#include "controllers/fanuc0i/core/Fanuc0iAlarmPageModel.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

using namespace fanuc0i;

namespace {

// Gives each test a fresh state and a model over a small alarm list in a temporary file, which is
// removed after the test.
class AlarmPage : public ::testing::Test {
protected:
    void SetUp() override {
        // The list holds the odd cases: NAME002 is blank, NAME003 ends in a space and 073 is named
        // twice, so COUNT=6 leaves five entries. The stream is a temporary, closed at the end of
        // this statement, so the file is complete before the model is made.
        std::ofstream(m_path) << "[NUM]\nCOUNT=6\nNAME001=073\nNAME002=\nNAME003=2001 \nNAME004=417\nNAME005=100\n"
                                 "NAME006=073\n[ENU]\n073=IN USE\n2001=EMERGENCY STOP\n417=AXIS %d WRONG\n100=PWE\n"
                                 "[CHS]\n073=CHINESE\n";
        state = std::make_unique<CStateParams>();
        // A fixed clock lets the history test compare a whole time text.
        state->m_alarmClock = [] {
            AlarmTime t;
            t.year = 2026, t.month = 3, t.day = 4, t.hour = 5, t.minute = 6, t.second = 7;
            return t;
        };
        model = std::make_unique<CFanuc0iAlarmPageModel>(m_path);
    }
    void TearDown() override { std::remove(m_path.c_str()); }
    std::string m_path = "/tmp/kt-alarmlist-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ini";
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<CFanuc0iAlarmPageModel> model;
};

TEST_F(AlarmPage, TableSkipsBlankNamesAndTrimsNumbers) {
    CFanucAlarm table(m_path);
    ASSERT_EQ(table.Entries().size(), 5u);
    std::string text = "kept";
    EXPECT_EQ(table.GetAlarmText("2001", text), 1);
    EXPECT_EQ(text, "EMERGENCY STOP");
    EXPECT_EQ(table.GetAlarmText("073", text), 1);
    EXPECT_EQ(text, "IN USE");  // the first of two entries, English while 3190 bit 6 is not set
    text = "kept";
    // Numbers are matched as texts here: "73" does not find "073".
    EXPECT_EQ(table.GetAlarmText("73", text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(CFanucAlarm("/nonexistent/alarmlist.ini").Entries().empty());
}

TEST_F(AlarmPage, PostingRecordsKnownNumbersInTheirList) {
    // The int 73 is posted as the entry "073", although the text "73" finds nothing in the table.
    EXPECT_TRUE(model->AddAlarm(*state, 73, -1));
    auto rows = model->Rows(*state);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].number, "073");
    EXPECT_EQ(rows[0].text, "IN USE");

    EXPECT_TRUE(model->AddAlarm(*state, 2001, -1));
    // Posting 2001 turns the page to the message list, whose rows leave out 073 even though the
    // state still holds both alarms.
    EXPECT_EQ(model->Mode(), CFanuc0iAlarmPageModel::kMessage);
    rows = model->Rows(*state);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].number, "2001");

    // A number without an entry is refused: it changes neither the mode nor the stored list, which
    // stays at two.
    for (int unknown : {999, -5}) {
        EXPECT_FALSE(model->AddAlarm(*state, unknown, -1));
        EXPECT_EQ(model->Mode(), CFanuc0iAlarmPageModel::kMessage);
    }
    EXPECT_EQ(state->m_alarmList.size(), 2u);
}

TEST_F(AlarmPage, SubNumberFillsTheTextOnlyFromOne) {
    // Only the sub number 2 replaces %d; -1 and 0 leave it standing. The same number posted three
    // times gives three rows, so repeats are not merged.
    model->AddAlarm(*state, 417, 2);
    model->AddAlarm(*state, 417, -1);
    model->AddAlarm(*state, 417, 0);
    const auto rows = model->Rows(*state);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "AXIS 2 WRONG");
    EXPECT_EQ(rows[1].text, "AXIS %d WRONG");
    EXPECT_EQ(rows[2].text, "AXIS %d WRONG");
}

TEST_F(AlarmPage, SoftKeysWalkTheModesAndClearTheHistory) {
    model->AddAlarm(*state, 73, -1);
    model->AddAlarm(*state, 100, -1);
    std::array<std::string, 5> keys;
    std::array<std::string, 2> side;
    EXPECT_EQ(model->SoftKeys(keys, side), 1);
    EXPECT_EQ(keys[0], "ALARM");
    EXPECT_STREQ(model->TitleKey(), "TITLEALMMESSAGE");

    EXPECT_TRUE(model->OnSoftKey(*state, 3));
    EXPECT_EQ(model->SoftKeys(keys, side), 3);
    EXPECT_EQ(keys[4], "(OPRT)");
    EXPECT_EQ(side[1], "+");
    EXPECT_EQ(model->RowHeight(), 28);
    auto rows = model->Rows(*state);
    ASSERT_EQ(rows.size(), 2u);
    // In the history the number column counts rows from 1 instead of showing the alarm number. The
    // text takes two lines, the time and the alarm, and the row height is 28 where the alarm list
    // has 14.
    EXPECT_EQ(rows[0].number, "1");
    EXPECT_EQ(rows[0].text, "2026-03-04 05:06:07\r\nIN USE");

    EXPECT_TRUE(model->OnSoftKey(*state, 5));
    EXPECT_EQ(model->SoftKeys(keys, side), 0);
    EXPECT_EQ(keys[2], "CLEAR");
    EXPECT_STREQ(model->TitleKey(), "TITLEOPERATOR");
    // With the operation keys showing, the first key is refused, the third empties the history and
    // the second goes back to the alarm list.
    EXPECT_FALSE(model->OnSoftKey(*state, 1));
    EXPECT_TRUE(model->OnSoftKey(*state, 3));
    EXPECT_TRUE(model->Rows(*state).empty());
    EXPECT_EQ(state->m_alarmList.size(), 2u);  // the alarms themselves stay
    EXPECT_TRUE(model->OnSoftKey(*state, 2));
    EXPECT_EQ(model->Mode(), CFanuc0iAlarmPageModel::kAlarm);
    EXPECT_EQ(model->RowHeight(), 14);

    // Drops 073 and keeps 100, so the list shrinks by one instead of being emptied.
    state->ClearResettableAlarms();
    rows = model->Rows(*state);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].number, "100");
}

}  // namespace
