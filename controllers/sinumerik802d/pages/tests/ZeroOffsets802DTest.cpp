// The 802D zero offsets page over the controller's frames: edits take effect only when activated,
// the base frame's change moves the current position, G58/G59 keep their doubles, the typed cells
// survive a cursor move, and the cursor stays on the editable rows.
#include "controllers/sinumerik802d/pages/ZeroOffsets802D.h"

#include "controllers/sinumerik802d/pages/tests/ControllerFolderFixture.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <memory>

using namespace sinumerik802d;

namespace {

struct Host : ZeroOffsetsHost {
    std::array<double, 3> CurrentPosition() const override { return current; }
    std::array<double, 3> MachinePosition() const override { return {1, 2, 3}; }
    void SetCurrentPosition(const std::array<double, 3>& xyz) override { current = xyz; }
    void ProgramModified() override { ++modified; }
    std::array<double, 3> current{5, 6, 7};
    int modified = 0;
};

class ZeroOffsets802DTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<CStateParams>();
        page = std::make_unique<ZeroOffsets802D>(host, state.get());
        std::array<std::array<sinumerik::InputField802D*, 6>, 11> c{};
        for (int r = 0; r < 11; ++r)
            for (int k = 0; k < 6; ++k) c[size_t(r)][size_t(k)] = &cells[size_t(r)][size_t(k)];
        page->Bind(c);
        page->RefreshTable();
    }
    void Type(const std::string& keys) {
        for (char ch : keys) page->InsertChar(ch);
    }
    std::string Text(int r, int c) { return cells[size_t(r)][size_t(c)].m_strText; }
    const CLumoWorkCoord& W() { return state->m_workCoord; }

    Host host;
    std::unique_ptr<CStateParams> state;
    std::unique_ptr<ZeroOffsets802D> page;
    std::array<std::array<sinumerik::InputField802D, 6>, 11> cells;
};

TEST_F(ZeroOffsets802DTest, EditsTakeEffectOnlyWhenActivated) {
    page->CellDown();  // G54 X
    Type("12");
    EXPECT_TRUE(page->Edited());
    EXPECT_EQ(W().GetF(CLumoWorkCoord::GROUP_G54, 0), 0.0f);
    page->RefreshTable();
    EXPECT_EQ(Text(1, 0), "0.000");

    page->CellUp();  // base X 0 -> 10
    Type("10");
    page->ActivateOffsets();
    EXPECT_EQ(W().GetF(CLumoWorkCoord::GROUP_BASE, 0), 10.0f);
    EXPECT_EQ(host.current[0], 15);
    EXPECT_EQ(host.current[1], 6);
    EXPECT_EQ(state->m_updateFlags[0].load(), 1);
    EXPECT_EQ(host.modified, 1);
    EXPECT_FALSE(page->Edited());
}

// Activated offsets are on disk at once: a KTMAC ended by a signal never writes them at its end.
TEST_F(ZeroOffsets802DTest, ActivatedOffsetsAreOnDiskAtOnce) {
    const ControllerFolder802D folder(*state);
    page->CellDown();  // G54 X
    Type("12");
    page->ActivateOffsets();
    {
        CStateParams fresh;
        fresh.SetControllerFolder("802sem");
        ASSERT_TRUE(fresh.LoadRegisters());
        EXPECT_EQ(fresh.m_workCoord.GetF(CLumoWorkCoord::GROUP_G54, 0), 12.0f);
        fresh.SetControllerFolder("");
    }
}

TEST_F(ZeroOffsets802DTest, G59KeepsItsDoubleAndUnstoredColumnsStayZero) {
    for (int i = 0; i < 6; ++i) page->CellDown();
    EXPECT_EQ(page->m_row, 6);
    Type("0.1234567");
    page->ActivateOffsets();
    EXPECT_EQ(W().GetD(CLumoWorkCoord::DGROUP_SECOND, 0), 0.1234567);
    for (int i = 0; i < 3; ++i) page->NextAxis();  // G59 rotation X: shown, never stored
    Type("45");
    page->ActivateOffsets();
    EXPECT_EQ(Text(6, 3), "0.000");
    // Activating another cell leaves the frame's full value, not the three decimals shown.
    EXPECT_EQ(W().GetD(CLumoWorkCoord::DGROUP_SECOND, 0), 0.1234567);
    page->CellDown();
    EXPECT_EQ(page->m_row, 6);  // rows 7..10 cannot be reached
}

// The base frame and G54-G57 hold floats: a typed number beyond single precision keeps the stored
// offset, where it became an infinite offset in register.lib and an infinite current position.
TEST_F(ZeroOffsets802DTest, AnOffsetBeyondSinglePrecisionKeepsTheStoredOne) {
    Type("10");  // base X
    page->CellDown();
    Type("12");  // G54 X
    page->ActivateOffsets();
    const std::string huge(40, '9');
    Type(huge);
    page->CellUp();
    Type(huge);
    page->ActivateOffsets();
    EXPECT_EQ(W().GetF(CLumoWorkCoord::GROUP_BASE, 0), 10.0f);
    EXPECT_EQ(W().GetF(CLumoWorkCoord::GROUP_G54, 0), 12.0f);
    EXPECT_EQ(host.current[0], 15);
    EXPECT_EQ(Text(0, 0), "10.000");
}

TEST_F(ZeroOffsets802DTest, NextAxisKeepsTypedCellsAndWrapsToX) {
    for (int i = 0; i < 5; ++i) page->NextAxis();
    EXPECT_EQ(page->m_column, 5);
    Type("3");
    page->NextAxis();
    EXPECT_EQ(page->m_column, 0);
    EXPECT_EQ(Text(0, 5), "3.000");
    EXPECT_TRUE(page->Edited());
}

TEST_F(ZeroOffsets802DTest, TotalRowAddsTheFrames) {
    state->m_workCoord.SetF(CLumoWorkCoord::GROUP_BASE, 0, 1);
    state->m_workCoord.SetF(CLumoWorkCoord::GROUP_G54, 0, 2);
    state->m_workCoord.SetD(CLumoWorkCoord::DGROUP_SECOND, 0, 4);
    state->m_workCoord.SetF(CLumoWorkCoord::GROUP_EXTRA, 0, 8);
    page->RefreshTable();
    EXPECT_EQ(Text(10, 0), "15.000");
    EXPECT_EQ(Text(8, 0), "0.000");
    EXPECT_EQ(Text(9, 4), "");
    // WCS X is the current X less length 2 of T, D.
    std::string m;
    state->m_siemensOffsets.AddTool(3, 120, m);
    state->m_siemensOffsets.m_dLength[0][0][CSIMENS802SOffset::L2_GEOMETRY] = 4;
    state->m_currentTool = 3;
    state->m_currentEdge = 1;
    page->RefreshPositions();
    EXPECT_EQ(page->Positions()[0], "    1.000");
    EXPECT_EQ(page->Positions()[3], "    1.000");
}

}  // namespace
