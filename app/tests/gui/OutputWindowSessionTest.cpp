// The output window as the classroom session reaches it: the teacher's begin-test and end-test
// notices step its score periods.
#include "app/classroom/ClassroomSession.h"
#include "exam/ui/tests/OutputWindowFixture.h"

namespace {

using namespace output_window_test;

// The classroom's begin-test and end-test notices reach the window through the session: a begin
// moves the shown period along when it was the current one, an end adds a period only.
TEST_F(OutputWindow, TestNoticesStepThePeriodCountersThroughTheSession) {
    Open({Record(0, 0, "run 1", Day(0) + " 09:00")});
    CClassroomSession session((m_folder / "trusted").string());
    ASSERT_TRUE(session.HasOutputWindow());
    EXPECT_EQ(session.OutputDateText(), Day(0));
    m_window->OnModeChanged(CEkcncOutput::SCORE_MODE);
    ASSERT_EQ(m_window->m_nPeriodCount, 2);
    session.AdvanceOutputTestRun(true);
    EXPECT_EQ(m_window->m_nPeriodCount, 3);
    EXPECT_EQ(m_window->m_nSelectedPeriod, 3);
    session.RedrawOutput();
    EXPECT_TRUE(m_window->Lines().empty());
    EXPECT_EQ(m_window->SummaryText(), "Current:100/100");
    session.AdvanceOutputTestRun(false);
    EXPECT_EQ(m_window->m_nPeriodCount, 4);
    EXPECT_EQ(m_window->m_nSelectedPeriod, 3);
    session.RedrawOutput();
    EXPECT_EQ(m_window->m_nSelectedPeriod, 3);
    EXPECT_EQ(m_window->SummaryText(), "Earlier:100/100");
    m_window->OnPrevious();
    session.AdvanceOutputTestRun(true);
    EXPECT_EQ(m_window->m_nPeriodCount, 5);
    EXPECT_EQ(m_window->m_nSelectedPeriod, 2);
    session.RedrawOutput();
    EXPECT_EQ(m_window->Lines(), std::vector<std::string>{Entry()});
    m_window.reset();
    EXPECT_FALSE(session.HasOutputWindow());
}

}  // namespace
