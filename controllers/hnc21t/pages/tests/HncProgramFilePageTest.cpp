// The HNC-21T program file page's rows and selection over the state's program list: pages of
// thirteen, the moves at the ends of a page and of the list, and the selected program's folder.
#include "controllers/hnc21t/pages/HncProgramFilePage.h"

#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using hnc21t::ProgramFilePage;

class HncProgramFilePageTest : public Hnc21tFixture {
protected:
    void SetUp() override {
        Hnc21tFixture::SetUp();
        m_state = std::make_unique<CStateParams_HNC21T>();
    }
    void TearDown() override {
        m_state.reset();
        Hnc21tFixture::TearDown();
    }
    // Programs P0.cnc, P1.cnc, ... of 100 + i bytes, listed without their files.
    void List(int count) {
        CStateParams_HNC21T& s = *m_state;
        s.m_programCount = count;
        for (int i = 0; i < count; ++i) {
            s.m_programNames[size_t(i)] = "P" + std::to_string(i) + ".cnc";
            s.m_programSizes[size_t(i)] = 100 + i;
            s.m_programDates[size_t(i)] = "2026-12-" + std::to_string(1 + i % 28);
            s.m_programPaths[size_t(i)] = "HNC21/P" + std::to_string(i) + ".cnc";
        }
    }
    ProgramFilePage Page(int count) {
        List(count);
        ProgramFilePage page;
        page.UpdatePageCount(count);
        page.Fill(*m_state);
        return page;
    }
    std::unique_ptr<CStateParams_HNC21T> m_state;
};

}  // namespace

TEST_F(HncProgramFilePageTest, PagesOfThirteenRows) {
    const struct {
        int programs, pages;
    } cases[] = {{0, 1}, {1, 1}, {13, 1}, {14, 2}, {26, 2}, {27, 3}};
    for (const auto& c : cases) {
        ProgramFilePage page = Page(c.programs);
        EXPECT_EQ(page.PageCount(), c.pages) << c.programs;
        EXPECT_EQ(page.GetSelectedIndex(), 0);
        for (int r = 0; r < ProgramFilePage::kRows; ++r)
            EXPECT_EQ(page.Rows()[size_t(r)].name.empty(), r >= c.programs) << c.programs << " row " << r;
    }
    ProgramFilePage page = Page(14);
    EXPECT_EQ(page.Rows()[12].name, "P12.cnc");
    EXPECT_EQ(page.Rows()[12].size, "112");
    EXPECT_EQ(page.Rows()[12].date, "2026-12-13");
    page.NextPage(*m_state);
    EXPECT_EQ(page.Rows()[0].name, "P13.cnc");
    EXPECT_TRUE(page.Rows()[1].name.empty() && page.Rows()[1].size.empty() && page.Rows()[1].date.empty());
    // A list that shrank keeps the page inside it.
    page.UpdatePageCount(3);
    EXPECT_EQ(page.Page(), 0);
}

TEST_F(HncProgramFilePageTest, TheSelectionMovesAcrossPagesAndStopsAtTheEnds) {
    ProgramFilePage page = Page(14);
    page.MoveSelectionUp(*m_state);  // row 0 of page 0
    EXPECT_EQ(page.GetSelectedIndex(), 0);
    for (int i = 0; i < 12; ++i) page.MoveSelectionDown(*m_state);
    EXPECT_EQ(page.Row(), 12);
    page.MoveSelectionDown(*m_state);  // row 12 onto the next page
    EXPECT_EQ(page.Page(), 1);
    EXPECT_EQ(page.Row(), 0);
    EXPECT_EQ(page.GetSelectedIndex(), 13);
    page.MoveSelectionDown(*m_state);  // the last program
    EXPECT_EQ(page.GetSelectedIndex(), 13);
    page.MoveSelectionUp(*m_state);  // row 0 of page 1 back to row 12 of page 0
    EXPECT_EQ(page.Page(), 0);
    EXPECT_EQ(page.Row(), 12);
    page.PreviousPage(*m_state);  // the first page: nothing
    EXPECT_EQ(page.GetSelectedIndex(), 12);

    // Row 12 of the last page, and the last program on a short page, go nowhere.
    ProgramFilePage full = Page(26);
    full.NextPage(*m_state);
    for (int i = 0; i < 12; ++i) full.MoveSelectionDown(*m_state);
    EXPECT_EQ(full.GetSelectedIndex(), 25);
    full.MoveSelectionDown(*m_state);
    EXPECT_EQ(full.GetSelectedIndex(), 25);
    full.NextPage(*m_state);
    EXPECT_EQ(full.Page(), 1);

    // Next page from row 9 onto a page of fewer than ten programs: row 0; the row stays on a
    // page that has it, and going back keeps it.
    ProgramFilePage shortNext = Page(20);
    for (int i = 0; i < 9; ++i) shortNext.MoveSelectionDown(*m_state);
    shortNext.NextPage(*m_state);
    EXPECT_EQ(shortNext.Page(), 1);
    EXPECT_EQ(shortNext.Row(), 0);
    ProgramFilePage longNext = Page(25);
    for (int i = 0; i < 9; ++i) longNext.MoveSelectionDown(*m_state);
    longNext.NextPage(*m_state);
    EXPECT_EQ(longNext.GetSelectedIndex(), 22);
    longNext.PreviousPage(*m_state);
    EXPECT_EQ(longNext.GetSelectedIndex(), 9);
}

TEST_F(HncProgramFilePageTest, TheFolderOfTheSelectedProgramWhenItsFileOpens) {
    List(2);
    Write(InBin("HNC21/P1.cnc"), "%1\nM30\n");
    ProgramFilePage page;
    page.UpdatePageCount(2);
    page.Fill(*m_state);  // P0 has no file: the field keeps its text
    EXPECT_EQ(page.Directory(), "c:\\111");
    page.MoveSelectionDown(*m_state);
    EXPECT_EQ(page.Directory(), m_state->ProgramFile(1).substr(0, m_state->ProgramFile(1).rfind('/')));
    EXPECT_EQ(page.Directory().substr(page.Directory().rfind('/') + 1), "HNC21");
    page.MoveSelectionUp(*m_state);
    EXPECT_EQ(page.Directory().substr(page.Directory().rfind('/') + 1), "HNC21");
}
