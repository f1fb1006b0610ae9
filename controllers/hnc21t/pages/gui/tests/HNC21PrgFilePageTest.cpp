// The HNC-21T program file page's window over the state's program list: the cells of a page,
// the selected row white on blue as the selection crosses to the next page.
#include "controllers/hnc21t/pages/gui/HNC21PrgFilePage.h"

#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"
#include "ui/ColorStaticST.h"

#include <QFont>

#include <gtest/gtest.h>

#include <memory>

namespace {

class HNC21PrgFilePageTest : public Hnc21tFixture {
protected:
    void SetUp() override {
        Hnc21tFixture::SetUp();
        m_state = std::make_unique<CStateParams_HNC21T>();
        m_state->m_programCount = 14;
        for (int i = 0; i < 14; ++i) {
            m_state->m_programNames[size_t(i)] = "P" + std::to_string(i) + ".cnc";
            m_state->m_programSizes[size_t(i)] = 100 + i;
            m_state->m_programDates[size_t(i)] = "2026-12-1";
        }
    }
    void TearDown() override {
        m_state.reset();
        Hnc21tFixture::TearDown();
    }
    std::unique_ptr<CStateParams_HNC21T> m_state;
    QFont m_font;
};

bool Selected(const CHNC21PrgFilePage& page, int row) {
    return page.Cell(row, 0)->CurrentBkColor() == kt::RGB(0, 0, 255) && page.Cell(row, 2)->CurrentTextColor() == kt::RGB(255, 255, 255);
}

}  // namespace

TEST_F(HNC21PrgFilePageTest, TheSelectedRowIsWhiteOnBlueAcrossPages) {
    CHNC21PrgFilePage page(nullptr, {&m_font, &m_font, &m_font, &m_font, &m_font});
    EXPECT_EQ(page.Cell(12, 0)->GetText(), "P12.cnc");
    EXPECT_EQ(page.Cell(12, 1)->GetText(), "112");
    EXPECT_TRUE(Selected(page, 0));
    for (int i = 0; i < 12; ++i) page.MoveSelectionDown();
    EXPECT_TRUE(Selected(page, 12));
    EXPECT_FALSE(Selected(page, 0));
    EXPECT_EQ(page.Cell(0, 0)->CurrentBkColor(), kt::RGB(0, 0, 0));
    EXPECT_EQ(page.Cell(0, 0)->CurrentTextColor(), kt::RGB(255, 255, 0));
    page.MoveSelectionDown();
    EXPECT_EQ(page.GetSelectedIndex(), 13);
    EXPECT_EQ(page.Cell(0, 0)->GetText(), "P13.cnc");
    EXPECT_EQ(page.Cell(1, 0)->GetText(), "");
    EXPECT_TRUE(Selected(page, 0));
    page.MoveSelectionDown();
    EXPECT_EQ(page.GetSelectedIndex(), 13);
    // A program added while the page was hidden shows when it comes back.
    m_state->m_programNames[14] = "P14.cnc";
    m_state->m_programCount = 15;
    page.show();
    EXPECT_EQ(page.Cell(1, 0)->GetText(), "P14.cnc");
}
