// The 802D tool and workpiece measurements: lengths and diameters against the reference offsets,
// refused tools and edges, the stored values and their change flags, and the workpiece offsets.
#include "controllers/sinumerik802d/pages/Measure802D.h"

#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "controllers/sinumerik802d/pages/tests/ControllerFolderFixture.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

using namespace sinumerik802d;

namespace {

class Measure802D : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_en_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        std::string message;
        ASSERT_TRUE(state.m_siemensOffsets.AddTool(3, 120, message));
        ASSERT_TRUE(state.m_siemensOffsets.AddEdge(0, message));  // D1 and D2
        for (auto& flag : state.m_updateFlags) flag = 0;
    }
    void TearDown() override { g_LangMain.Reset(); }
    double Length1(int edge) { return state.m_siemensOffsets.m_dLength[0][size_t(edge - 1)][CSIMENS802SOffset::L1_GEOMETRY]; }
    double Radius(int edge) { return state.m_siemensOffsets.m_dRadius[0][size_t(edge - 1)][CSIMENS802SOffset::R_GEOMETRY]; }

    // T3's length on the edge, touched 50 above the work zero from machine Z 250.
    static ToolMeasurement LengthOn(int edge) {
        ToolMeasurement m;
        m.tool = 3;
        m.edge = edge;
        m.machine = {0, 0, 250};
        m.value1 = 50;
        return m;
    }

    CStateParams state;
};

TEST_F(Measure802D, LengthAndDiameterFromTheMachinePosition) {
    ToolMeasurement m = LengthOn(2);
    double shown = 0;
    std::string error;
    ASSERT_EQ(MeasureTool(state, m, shown, error), 1);
    EXPECT_DOUBLE_EQ(shown, 200);
    EXPECT_DOUBLE_EQ(Length1(2), 200);
    EXPECT_DOUBLE_EQ(Length1(1), 0) << "only the measured edge";
    EXPECT_EQ(state.m_updateFlags[1].load(), 1) << "the tool offsets changed";
    // Against the basic offset Z 20.
    state.m_workCoord.SetF(CLumoWorkCoord::GROUP_BASE, 2, 20.0f);
    m.reference1 = 1;
    MeasureTool(state, m, shown, error);
    EXPECT_DOUBLE_EQ(shown, 180);
    // Diameter: touching at X0 100 from machine X 105.
    m = {};
    m.tool = 3;
    m.mode = 1;
    m.machine = {105, 0, 0};
    m.value1 = 100;
    ASSERT_EQ(MeasureTool(state, m, shown, error), 1);
    EXPECT_DOUBLE_EQ(shown, 10);
    EXPECT_DOUBLE_EQ(Radius(1), 5);
}

TEST_F(Measure802D, AToolOrEdgeNotInTheTableStoresNothing) {
    struct Case {
        int tool, edge;
        const char* error;
    } cases[] = {
        {7, 1, "Tool T7 is not in the tool magazine."},
        {3, 0, "The edge D must lie between 1 and the tool's number of edges."},
        {3, 3, "The edge D must lie between 1 and the tool's number of edges."},
    };
    for (const Case& c : cases) {
        ToolMeasurement m;
        m.tool = c.tool;
        m.edge = c.edge;
        m.machine = {0, 0, 250};
        double shown = -1;
        std::string error;
        EXPECT_EQ(MeasureTool(state, m, shown, error), -1) << c.tool << " D" << c.edge;
        EXPECT_EQ(error, c.error);
        EXPECT_DOUBLE_EQ(shown, -1);
        EXPECT_DOUBLE_EQ(Length1(1), 0);
        EXPECT_EQ(state.m_updateFlags[1].load(), 0);
    }
}

TEST_F(Measure802D, ValuesThatGiveNoFiniteLengthOrDiameterStoreNothing) {
    // The fields take any number of digits: a diameter from 1e200 overflowed its square and stored
    // an infinite radius, which every later run and list read; one beyond a double is refused.
    state.m_workCoord.SetD(CLumoWorkCoord::DGROUP_FIRST, 2, -1.5e308);
    const struct {
        int mode, reference;
        double value;
    } cases[] = {{1, 0, -1e308}, {0, 6, -1.5e308}};
    for (const auto& c : cases) {
        ToolMeasurement m = LengthOn(1);
        m.mode = c.mode;
        m.reference1 = c.reference;
        m.value1 = c.value;
        double shown = -1;
        std::string error;
        EXPECT_EQ(MeasureTool(state, m, shown, error), -1) << c.value;
        EXPECT_EQ(error, "The value is too large: the length or diameter it gives cannot be stored.");
        EXPECT_DOUBLE_EQ(shown, -1);
        EXPECT_DOUBLE_EQ(Length1(1), 0);
        EXPECT_DOUBLE_EQ(Radius(1), 0);
        EXPECT_EQ(state.m_updateFlags[1].load(), 0);
    }
    // A large diameter that a double holds is measured.
    ToolMeasurement m = LengthOn(1);
    m.mode = 1;
    m.value1 = 1e200;
    double shown = 0;
    std::string error;
    ASSERT_EQ(MeasureTool(state, m, shown, error), 1);
    EXPECT_DOUBLE_EQ(shown, 2e200);
    EXPECT_DOUBLE_EQ(Radius(1), 1e200);
}

// A measured length and a measured work offset are on disk at once.
TEST_F(Measure802D, MeasuredValuesAreOnDiskAtOnce) {
    const ControllerFolder802D folder(state);
    const ToolMeasurement m = LengthOn(1);
    double shown = 0;
    std::string error, bytes;
    ASSERT_EQ(MeasureTool(state, m, shown, error), 1);
    CSIMENS802SOffset table;
    ASSERT_TRUE(kt::ReadWholeFile(folder.File("offsetdat.lib"), bytes));
    ASSERT_TRUE(table.ReadFileBytes(bytes));
    EXPECT_DOUBLE_EQ(table.m_dLength[0][0][CSIMENS802SOffset::L1_GEOMETRY], Length1(1));
    StoreZeroOffset(state, 1, 0, 290);  // G54 X
    CStateParams fresh;
    fresh.SetControllerFolder("802sem");
    ASSERT_TRUE(fresh.LoadRegisters());
    EXPECT_FLOAT_EQ(fresh.GetSettableOffset(0), 290.0f);
    fresh.SetControllerFolder("");
}

TEST_F(Measure802D, WorkpieceOffsetsGoToTheChosenFrame) {
    double offset = 0;
    ASSERT_TRUE(WorkpieceOffset(0, 0, 10, {300, 0, 0}, offset));
    EXPECT_DOUBLE_EQ(offset, 290);
    ASSERT_TRUE(WorkpieceOffset(0, 1, 10, {300, 0, 0}, offset));
    EXPECT_DOUBLE_EQ(offset, 310);
    ASSERT_TRUE(WorkpieceOffset(2, 1, 5, {0, 0, -40}, offset));
    EXPECT_DOUBLE_EQ(offset, -45) << "Z takes no direction";
    EXPECT_FALSE(WorkpieceOffset(3, 0, 5, {}, offset));

    StoreZeroOffset(state, 1, 0, 290);  // G54 X
    EXPECT_FLOAT_EQ(state.GetSettableOffset(0), 290.0f);
    EXPECT_EQ(state.m_updateFlags[0].load(), 1);
    StoreZeroOffset(state, 5, 1, 0.1234567890123);  // G58 Y, a double
    EXPECT_DOUBLE_EQ(state.m_workCoord.GetD(CLumoWorkCoord::DGROUP_FIRST, 1), 0.1234567890123);
    StoreZeroOffset(state, 0, 2, 7);
    EXPECT_FLOAT_EQ(state.m_workCoord.GetF(CLumoWorkCoord::GROUP_BASE, 2), 7.0f);
    // A result beyond single precision (a position typed as 1e40) keeps the float frames' offsets,
    // where it stored an infinite one.
    state.m_updateFlags[0] = 0;
    StoreZeroOffset(state, 1, 0, -1e40);
    StoreZeroOffset(state, 0, 2, 1e40);
    EXPECT_FLOAT_EQ(state.GetSettableOffset(0), 290.0f);
    EXPECT_FLOAT_EQ(state.m_workCoord.GetF(CLumoWorkCoord::GROUP_BASE, 2), 7.0f);
    EXPECT_EQ(state.m_updateFlags[0].load(), 0);
    struct Ref {
        int k;
        double want;
    } refs[] = {{0, 0}, {1, 7}, {2, 0}, {6, 0}, {7, 0}};
    for (const Ref& r : refs) EXPECT_DOUBLE_EQ(ReferenceOffset(state, r.k, 2), r.want) << r.k;
    EXPECT_DOUBLE_EQ(ReferenceOffset(state, 2, 0), 290);
    EXPECT_DOUBLE_EQ(ReferenceOffset(state, 6, 1), 0.1234567890123);
}

}  // namespace
