// The HNC-21T tool tables: what the rows show, editing in place with the standard tool and the
// trial cut, numbers that are not numbers, and the moves over the pages.
#include "controllers/hnc21t/pages/HncToolTables.h"

#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using hnc21t::CHNC21PageToolCompensate;
using hnc21t::CHNC21PageToolLib;
using hnc21t::CHNC21PageToolOffset;
using hnc21t::HncToolTable;

namespace {

void Type(HncToolTable& t, const std::string& text) {
    t.OnEnter();
    for (size_t i = 0; i < 20; ++i) t.EditBackspace();
    for (char c : text) t.OnChar(c);
}

class HncToolTablesTest : public Hnc21tFixture {
protected:
    void SetUp() override {
        Hnc21tFixture::SetUp();
        m_state = std::make_unique<CStateParams_HNC21T>();
    }
    void TearDown() override {
        m_state.reset();
        Hnc21tFixture::TearDown();
    }
    CStateParams_HNC21T& S() { return *m_state; }
    std::unique_ptr<CStateParams_HNC21T> m_state;
    CHNC21PageToolOffset::TrialReference m_ref;
    std::unique_ptr<CHNC21PageToolOffset> Offsets() {
        return std::make_unique<CHNC21PageToolOffset>(S(), [this] { return m_ref; });
    }
};

}  // namespace

TEST_F(HncToolTablesTest, OffsetsAreShownAndEnteredRelativeToTheStandardTool) {
    S().m_standardTool = -1;
    auto t = Offsets();
    EXPECT_EQ(t->StandardTool(), -1);
    t->CursorDown(), t->CursorDown(), t->CursorDown();
    Type(*t, "12.5");
    EXPECT_EQ(t->OnEnter(), HncToolTable::EnterResult::Stored);
    EXPECT_DOUBLE_EQ(S().m_xOffset[3], 12.5);
    EXPECT_EQ(t->CellText(1, 3), "12.500");

    // Entry 0 the standard tool at 10, entry 5 at 14.
    S().m_xOffset = {};
    S().m_xOffset[0] = 10.0, S().m_xOffset[5] = 14.0;
    t->CursorUp(), t->CursorUp(), t->CursorUp();
    t->SelectStandardTool();
    EXPECT_EQ(S().m_standardTool, 0);
    EXPECT_EQ(t->Look(2, 0), hnc21t::CellLook::Standard);
    EXPECT_EQ(t->CellText(1, 5), "4.000");
    EXPECT_EQ(t->CellText(1, 0), "10.000");
    for (int i = 0; i < 5; ++i) t->CursorDown();
    Type(*t, "6");
    t->OnEnter();
    EXPECT_DOUBLE_EQ(S().m_xOffset[5], 16.0);

    // The standard tool from 10 to 11 carries all 99 others.
    for (int i = 0; i < 5; ++i) t->CursorUp();
    Type(*t, "11");
    t->OnEnter();
    EXPECT_DOUBLE_EQ(S().m_xOffset[0], 11.0);
    EXPECT_DOUBLE_EQ(S().m_xOffset[5], 17.0);
    EXPECT_DOUBLE_EQ(S().m_xOffset[99], 1.0);
    EXPECT_DOUBLE_EQ(S().m_xOffset[100], 0.0);
    EXPECT_EQ(t->CellText(1, 5), "6.000");

    // A second F5 clears the mark.
    t->SelectStandardTool();
    EXPECT_EQ(S().m_standardTool, -1);
    EXPECT_EQ(t->CellText(1, 5), "17.000");
}

TEST_F(HncToolTablesTest, TheTrialCutSetsTheOffsets) {
    m_ref = {50.0, 30.0, 0.0, 10.0};
    auto t = Offsets();
    for (int i = 0; i < 4; ++i) t->ColumnRight();
    Type(*t, "30");
    t->OnEnter();
    EXPECT_DOUBLE_EQ(S().m_trialDiameter[0], 30.0);
    EXPECT_DOUBLE_EQ(S().m_xOffset[0], 70.0);
    t->ColumnRight();
    t->ColumnRight();  // stops at the trial length
    EXPECT_EQ(t->Column(), 5);
    Type(*t, "5");
    t->OnEnter();
    EXPECT_DOUBLE_EQ(S().m_zOffset[0], 15.0);
}

// A text that is not one complete number keeps the stored value; Esc drops the edit.
TEST_F(HncToolTablesTest, AnInvalidNumberOrEscKeepsTheStoredValue) {
    S().m_standardTool = -1;
    S().m_xOffset[0] = 2.5;
    auto t = Offsets();
    for (const char* text : {"", ".", "1-2", "1,5", "+", "-."}) {
        Type(*t, text);
        EXPECT_EQ(t->OnEnter(), HncToolTable::EnterResult::NotANumber) << text;
        EXPECT_DOUBLE_EQ(S().m_xOffset[0], 2.5) << text;
        EXPECT_EQ(t->CellText(1, 0), "2.500") << text;
        EXPECT_EQ(t->Editing(), 0);
    }
    Type(*t, "-1.25");
    EXPECT_EQ(t->EditText(), "-1.25");
    EXPECT_EQ(t->OnEnter(), HncToolTable::EnterResult::Stored);
    EXPECT_DOUBLE_EQ(S().m_xOffset[0], -1.25);

    CHNC21PageToolLib lib(S());
    S().m_toolNumber[0] = 3;
    lib.ShowTable();
    Type(lib, "12");
    t->CursorDown();  // another page's moves do not touch it
    EXPECT_EQ(lib.OnEsc(), 0);
    EXPECT_EQ(lib.CellText(1, 0), "3");
    EXPECT_EQ(S().m_toolNumber[0], 3);
    EXPECT_EQ(lib.OnEsc(), 1);
    Type(lib, "12");
    lib.OnEnter();
    EXPECT_EQ(lib.CellText(1, 0), "12");
}

TEST_F(HncToolTablesTest, TheCompensationShowsTheRadiusInSixDecimals) {
    CHNC21PageToolCompensate t(S());
    t.CursorDown(), t.CursorDown();
    Type(t, "0.4");
    t.OnEnter();
    EXPECT_DOUBLE_EQ(S().m_noseRadius[2], 0.4);
    EXPECT_EQ(t.CellText(1, 2), "0.400000");
    EXPECT_EQ(t.CellText(0, 2), "#0002");
    t.ColumnRight();
    t.ColumnRight();
    EXPECT_EQ(t.Column(), 1);
    Type(t, "7");
    t.OnEnter();
    EXPECT_EQ(S().m_tipDirection[2], 7);
}

// The moves over the pages of each table: its last page, the row kept or reset, the ends.
TEST_F(HncToolTablesTest, MovesStopAtTheTablesEnds) {
    CHNC21PageToolLib lib(S());
    lib.CursorUp();
    EXPECT_EQ(lib.Entry(), 0);
    for (int i = 0; i < 5; ++i) lib.PageDown();
    for (int i = 0; i < 4; ++i) lib.CursorDown();
    EXPECT_EQ(lib.Page(), 5);
    lib.PageDown();
    EXPECT_EQ(lib.Page(), 6);
    EXPECT_EQ(lib.Row(), 1);
    EXPECT_EQ(lib.CellText(0, 0), "#0078");
    EXPECT_EQ(lib.CellText(0, 1), "#0079");
    for (int row = 2; row < 13; ++row) EXPECT_EQ(lib.CellText(0, row), "") << row;
    lib.CursorDown();
    lib.PageDown();
    EXPECT_EQ(lib.Entry(), 79);
    lib.PageUp();
    EXPECT_EQ(lib.Page(), 5);
    EXPECT_EQ(lib.Row(), 1);

    auto t = Offsets();
    for (int i = 0; i < 8; ++i) t->PageDown();
    EXPECT_EQ(t->Page(), 7);
    EXPECT_EQ(t->Row(), 0);
    EXPECT_EQ(t->CellText(0, 8), "#0099");
    EXPECT_EQ(t->CellText(0, 9), "");
    for (int i = 0; i < 12; ++i) t->CursorDown();
    EXPECT_EQ(t->Entry(), 99);
    // Row 12 of page 6 lies beyond entry 99 on page 7: the row becomes 7.
    t->PageUp();
    for (int i = 0; i < 4; ++i) t->CursorDown();
    EXPECT_EQ(t->Entry(), 90);
    t->PageDown();
    EXPECT_EQ(t->Page(), 7);
    EXPECT_EQ(t->Row(), 7);
    t->CursorDown();
    EXPECT_EQ(t->Row(), 8);
    t->CursorDown();
    EXPECT_EQ(t->Entry(), 99);
}

// A KTMAC that is killed never destroys its state: what was entered must be on disk already.
TEST_F(HncToolTablesTest, EveryStoredEntryIsOnDiskBeforeTheStateEnds) {
    S().m_standardTool = -1;
    auto t = Offsets();
    t->CursorDown();
    Type(*t, "7.25");
    ASSERT_EQ(t->OnEnter(), HncToolTable::EnterResult::Stored);
    t->CursorDown();
    t->SelectStandardTool();
    CHNC21PageToolCompensate compensate(S());
    Type(compensate, "0.4");
    ASSERT_EQ(compensate.OnEnter(), HncToolTable::EnterResult::Stored);

    CStateParams_HNC21T reread;
    ASSERT_TRUE(reread.LoadOffsets());
    EXPECT_DOUBLE_EQ(reread.m_xOffset[1], 7.25);
    EXPECT_EQ(reread.m_standardTool, 2);
    EXPECT_DOUBLE_EQ(reread.m_noseRadius[0], 0.4);
}
