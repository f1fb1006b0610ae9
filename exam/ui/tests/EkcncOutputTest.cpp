// The output and score window on a hidden window over a message list made here: score periods and
// deductions, the message view by day, stepping, the buffer's trim, guarded deletion, the exports
// and the report's fragment.
#include "exam/ui/EkcncOutput.h"

#include "exam/ui/tests/OutputWindowFixture.h"
#include "common/PasswordCheck.h"
#include "platform/MessageBox.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/TrueColorToolBar.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QToolTip>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace output_window_test;

TEST_F(OutputWindow, ScorePeriodsAreCutAtRunningNumberZeroAndEachKindCostsItsDeduction) {
    OutputScoring scoring;
    scoring.deductions = {1, 2, 4, 8, 16, 32};
    scoring.fullMark = 50;
    Open({Record(3, 0, "left by a trim", Day(-1) + " 08:00"), Record(0, 0, "run 1", Day(-1) + " 09:00"),
          Record(1, 21, "program error", Day(-1) + " 09:01"), Record(0, 0, "run 2", Day(0) + " 10:00"),
          Record(1, 10, "w0", Day(0) + " 10:01"), Record(2, 11, "w1", Day(0) + " 10:02"),
          Record(3, 12, "w2", Day(0) + " 10:03"), Record(4, 13, "w3", Day(0) + " 10:04"),
          Record(5, 19, "w9", Day(0) + " 10:05"), Record(6, 20, "e0", Day(0) + " 10:06"),
          Record(7, 22, "e2", Day(0) + " 10:07"), Record(8, 23, "e3", Day(0) + " 10:08"),
          Record(9, 29, "e9", Day(0) + " 10:09"), Record(10, 30, "notice", Day(0) + " 10:10")},
         scoring);
    // Three periods: the two runs and this one, which the entry message started.
    EXPECT_EQ(m_window->m_nPeriodCount, 3);
    EXPECT_EQ(m_window->m_nSelectedPeriod, 3);
    m_window->OnModeChanged(CEkcncOutput::SCORE_MODE);
    EXPECT_EQ(m_window->Lines().size(), 1u);
    EXPECT_EQ(m_window->SummaryText(), "Current:50/50");

    m_window->OnPrevious();
    const std::vector<std::string> period2 = m_window->Lines();
    ASSERT_EQ(period2.size(), 11u);
    const std::string expected[] = {Day(0) + " 10:00 run 2", Day(0) + " 10:01 -1 w0", Day(0) + " 10:02 -2 w1",
                              Day(0) + " 10:03 -4 w2", Day(0) + " 10:04 w3",   Day(0) + " 10:05 w9",
                              Day(0) + " 10:06 -8 e0", Day(0) + " 10:07 -32 e2", Day(0) + " 10:08 e3",
                              Day(0) + " 10:09 e9",    Day(0) + " 10:10 notice"};
    for (size_t i = 0; i < period2.size(); ++i) EXPECT_EQ(period2[i], expected[i]);
    // 1 + 2 + 4 + 8 + 32 = 47 off 50.
    EXPECT_EQ(m_window->SummaryText(), "Earlier:3/50");
    const std::vector<unsigned> colours = m_window->LineColours();
    EXPECT_EQ(colours[0], scoring.colours[0]);
    EXPECT_EQ(colours[4], scoring.colours[1]);
    EXPECT_EQ(colours[9], scoring.colours[2]);
    EXPECT_EQ(colours[10], scoring.colours[3]);

    // A period whose deductions pass the full mark scores 0, never below.
    m_window->OnPrevious();
    EXPECT_EQ(m_window->Lines(), (std::vector<std::string>{Day(-1) + " 09:00 run 1", Day(-1) + " 09:01 -16 program error"}));
    scoring.deductions[4] = 70;
    m_window->SetScoring(scoring);
    m_window->StepPeriodView();
    EXPECT_EQ(m_window->SummaryText(), "Earlier:0/50");
    // Before the first period: what a trim left; Previous stops there.
    m_window->OnPrevious();
    m_window->OnPrevious();
    EXPECT_EQ(m_window->m_nSelectedPeriod, 0);
    EXPECT_EQ(m_window->Lines(), std::vector<std::string>{Day(-1) + " 08:00 left by a trim"});
    for (int i = 0; i < 5; ++i) m_window->OnNext();
    EXPECT_EQ(m_window->m_nSelectedPeriod, 3);
    EXPECT_EQ(m_window->ToolTipOf(CEkcncOutput::ID_PREVIOUS), "previous period");
}

TEST_F(OutputWindow, TheMessageViewShowsOneDayAndSwitchingToTheShownModeDoesNotRefill) {
    Open({Record(0, 0, "yesterday", Day(-1) + " 09:00"), Record(1, 20, "today", Day(0) + " 09:00")});
    EXPECT_EQ(m_window->Lines(), (std::vector<std::string>{Day(0) + " 09:00 today", m_window->Lines().back()}));
    EXPECT_EQ(m_window->Lines().back().substr(17), "Entered: KTCNC Lab");
    EXPECT_EQ(m_window->SummaryText(), "Shown:" + Day(0) + "   Today:" + Day(0));
    m_window->OnPrevious();
    EXPECT_EQ(m_window->Lines(), std::vector<std::string>{Day(-1) + " 09:00 yesterday"});
    EXPECT_EQ(m_window->SummaryText(), "Shown:" + Day(-1) + "   Today:" + Day(0));
    m_window->OnPrevious();
    EXPECT_TRUE(m_window->Lines().empty());
    m_window->OnNext();
    m_window->OnNext();
    m_window->OnNext();
    EXPECT_EQ(m_window->m_szShownDate, Day(1));
    // The shown mode chosen again: what the list box holds stays, however the list changed.
    m_window->OnPrevious();
    g_OutputMessages.Append(Record(5, 0, "unseen", Day(0) + " 11:00"));
    m_window->OnModeChanged(CEkcncOutput::MESSAGE_MODE);
    EXPECT_EQ(m_window->Lines().size(), 2u);
    // A new record of the shown day appears at once; one of another day does not.
    g_OutputMessages.Append(Record(6, 0, "seen", Day(0) + " 11:01"));
    m_window->Refresh();
    EXPECT_EQ(m_window->Lines().back(), Day(0) + " 11:01 seen");
    g_OutputMessages.Append(Record(7, 0, "other day", Day(2) + " 11:01"));
    m_window->Refresh();
    EXPECT_EQ(m_window->Lines().size(), 3u);
}

TEST_F(OutputWindow, TheRecordPastTheBufferTrimsAQuarterBeforeItShows) {
    std::vector<CEkcncError> records;
    for (int i = 0; i < 1999; ++i) records.push_back(Record(i + 1, 0, "m" + std::to_string(i), Day(0) + " 09:00"));
    Open(records);  // 2000 with the entry message
    m_window->OnModeChanged(CEkcncOutput::SCORE_MODE);
    const int periods = m_window->m_nPeriodCount;
    g_OutputMessages.Append(Record(2000, 21, "the 2001st", Day(0) + " 09:01"));
    m_window->Refresh();
    EXPECT_EQ(g_OutputMessages.Size(), 1501u);
    EXPECT_EQ(g_OutputMessages.Snapshot().front().GetText(), "m500");
    EXPECT_EQ(m_window->Lines().back(), Day(0) + " 09:01 -3 the 2001st");
    EXPECT_EQ(m_window->SummaryText(), "Current:97/100");
    EXPECT_EQ(m_window->m_nPeriodCount, periods);
}

TEST_F(OutputWindow, DeletionNeedsTheTeachersPasswordInAClassroomAndAsksItOnce) {
    const std::vector<CEkcncError> records = {Record(0, 0, "old run", Day(-1) + " 09:00"),
                                              Record(1, 21, "costly", Day(0) + " 09:00")};
    // The teacher's server sends a salted check of the password; an older one, the password.
    const std::string check = MakePasswordCheck("secret");
    ASSERT_FALSE(check.empty());
    struct Case {
        bool classroom;
        std::string sent;
        const char* typed;
        bool removed;
        int prompts;
        std::vector<std::string> boxes;
    } cases[] = {
        {true, "", "", false, 0, {"wrong password"}},          // the server sent none
        {false, "", "", true, 0, {"delete day?"}},              // stand-alone: the confirmation only
        {true, check, "guess", false, 1, {"wrong password"}},
        {true, check, check.c_str(), false, 1, {"wrong password"}},  // the check is not the password
        {true, check, "", false, 1, {}},                     // the prompt cancelled
        {true, "secret", "secret", true, 1, {"delete day?"}},
        {true, check, "secret", true, 1, {"delete day?"}},
    };
    for (const Case& c : cases) {
        g_OutputMessages.Clear();
        m_boxes.Clear();
        m_prompts = 0;
        m_rule = {c.classroom, c.sent};
        m_typed = c.typed;
        Open(records);
        m_boxes.QueueAnswer(kt::IDYES);
        m_window->OnDelete();
        std::vector<std::string> shown;
        for (const auto& box : m_boxes.Shown()) shown.push_back(box.text);
        EXPECT_EQ(shown, c.boxes) << c.sent << "/" << c.typed;
        EXPECT_EQ(m_prompts, c.prompts) << c.sent << "/" << c.typed;
        EXPECT_EQ(Texts().size(), c.removed ? 1u : 3u) << c.sent << "/" << c.typed;
        if (c.removed) {
            EXPECT_EQ(Texts(), std::vector<std::string>{"old run"});
            EXPECT_EQ(m_window->m_szShownDate, Day(-1));
        }
    }
    // The right password once: the next deletion asks only the confirmation.
    m_boxes.Clear();
    m_boxes.QueueAnswer(kt::IDYES);
    m_window->OnDelete();
    EXPECT_EQ(m_prompts, 1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(OutputWindow, DeletingAScorePeriodRemovesItsRecordsAndTheCountNeverGoesBelowZero) {
    m_rule = {false, ""};
    Open({Record(0, 0, "run 1", Day(-1) + " 09:00"), Record(1, 21, "e", Day(-1) + " 09:01"),
          Record(0, 0, "run 2", Day(0) + " 09:00")});
    m_window->OnModeChanged(CEkcncOutput::SCORE_MODE);
    m_window->OnPrevious();
    m_window->OnPrevious();
    EXPECT_EQ(m_window->m_nSelectedPeriod, 1);
    m_boxes.QueueAnswer(kt::IDYES);
    m_window->OnDelete();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"run 2", "Entered: KTCNC Lab"}));
    EXPECT_EQ(m_window->m_nPeriodCount, 2);
    EXPECT_EQ(m_window->m_nSelectedPeriod, 0);
    // Empty periods deleted again and again: the count stops at 0.
    for (int i = 0; i < 4; ++i) {
        m_boxes.QueueAnswer(kt::IDYES);
        m_window->OnDelete();
    }
    EXPECT_EQ(m_window->m_nPeriodCount, 0);
    EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(OutputWindow, ExportsWriteCp936LinesWithCrLfAndAFailedOneIsTold) {
    Open({Record(0, 20, "\xB4\xED\xCE\xF3 error", Day(0) + " 09:00"), Record(1, 0, "plain", Day(0) + " 09:01")});
    const std::string path = (m_folder / "out.txt").string();
    m_window->SetSaveChooser([&] { return path; });
    ASSERT_TRUE(m_window->OnSaveShown());
    EXPECT_EQ(Slurp(path), Day(0) + " 09:00 \xB4\xED\xCE\xF3 error\r\n" + Day(0) + " 09:01 plain\r\n" + Entry() +
                               "\r\nToday:" + Day(0) + "\r\n");
    m_window->OnModeChanged(CEkcncOutput::SCORE_MODE);
    ASSERT_TRUE(m_window->OnSaveShown());
    EXPECT_EQ(Slurp(path), Entry() + "\r\nCurrent:100/100\r\n");
    ASSERT_TRUE(m_window->OnSaveAll());
    EXPECT_EQ(Slurp(path),
              Day(0) + " 09:00 -3 \xB4\xED\xCE\xF3 error\r\n" + Day(0) + " 09:01 plain\r\n" + Entry() + "\r\n");
    m_window->OnModeChanged(CEkcncOutput::MESSAGE_MODE);
    ASSERT_TRUE(m_window->OnSaveAll());
    EXPECT_EQ(Slurp(path),
              Day(0) + " 09:00 \xB4\xED\xCE\xF3 error\r\n" + Day(0) + " 09:01 plain\r\n" + Entry() + "\r\n");
    const std::string missing = (m_folder / "no/such/out.txt").string();
    m_window->SetSaveChooser([&] { return missing; });
    EXPECT_FALSE(m_window->OnSaveAll());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "cannot write " + missing);
}

TEST_F(OutputWindow, TheReportFragmentShowsBothViewsWithTheTextsEscaped) {
    Open({Record(0, 21, "G01 X<5 & Y>2", Day(0) + " 09:00")});
    std::string html;
    m_window->BuildHtmlFragment(html);
    const std::string messages = "<caption><b><font color=\"#00BB00\">Messages</font><br></b></caption>\n";
    const std::string scores = "<caption><b><font color=\"#00BB00\">Scores</font><br></b></caption>\n";
    EXPECT_EQ(html, messages + Day(0) + " 09:00 G01 X&lt;5 &amp; Y&gt;2<br>\n" + Entry() + "<br>\n<br>\n" + scores +
                        Entry() + "<br>\nCurrent:100/100<br>\n");
    EXPECT_EQ(m_window->m_nMode, CEkcncOutput::MESSAGE_MODE);
}

// Without a scoring of its own the window reads the program's settings at each use: deductions
// the teacher's server sent later count at once.
TEST_F(OutputWindow, DeductionsFollowTheProgramsSettings) {
    CStateParams state;
    for (const CEkcncError& record : {Record(0, 0, "run", Day(0) + " 09:00"), Record(1, 21, "e", Day(0) + " 09:01")})
        g_OutputMessages.Append(record);
    m_window = std::make_unique<CEkcncOutput>();
    m_window->OnInitDialog();
    m_window->OnModeChanged(CEkcncOutput::SCORE_MODE);
    m_window->OnPrevious();
    EXPECT_EQ(m_window->SummaryText(), "Earlier:97/100");
    state.m_settings.deductions[ControllerSettings::ERROR_PRGM] = 7;
    state.m_settings.fullMark = 50;
    m_window->StepPeriodView();
    EXPECT_EQ(m_window->SummaryText(), "Earlier:43/50");
    m_window.reset();
}

TEST_F(OutputWindow, ItsButtonsShowTheirTipsWhileTheMainWindowHasTheFocus) {
    // The window slides out at the screen's edge; the main window keeps the focus meanwhile.
    Open({});
    m_window->show();
    m_window->Extend();
    QWidget main;
    main.show();
    main.activateWindow();
    (void)QTest::qWaitForWindowActive(&main, 1000);  // best effort: without a window manager no window may be active
    auto* bar = m_window->findChild<CTrueColorToolBar*>();
    ASSERT_NE(bar, nullptr);
    QWidget* button = bar->widgetForAction(bar->ActionFor(CEkcncOutput::ID_PREVIOUS));
    ASSERT_NE(button, nullptr);
    QToolTip::hideText();
    // On a real display the pointer may still rest on the button, where an earlier run left it:
    // a move to where it is brings no motion and no tip, so it comes from elsewhere.
    QTest::mouseMove(&main, main.rect().center());
    QTest::mouseMove(button, button->rect().center());
    QElapsedTimer waited;
    waited.start();
    while (!QToolTip::isVisible() && waited.elapsed() < 3000) QTest::qWait(20);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "prev");
    QToolTip::hideText();
}

}  // namespace
