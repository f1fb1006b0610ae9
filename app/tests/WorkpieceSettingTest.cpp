// The workpiece-setting dialog's values on the machining document: the origin it shows is the
// register's place on the blank as the document stands it, and its OK replaces the blank and
// writes and selects the registers.
#include "app/documents/LumoMillingDoc.h"
#include "app/startup/ShellGlobals.h"
#include "sharedlib/dialogs/MillingOrigin.h"
#include "state/StateParams.h"

#include "AppFixture.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr double kPi = 3.141592653589793;

class WorkpieceSettingTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        m_shared = g_pStateParams;
        g_pStateParams = &m_state;
        m_doc.m_machine.m_origin[0] = -310, m_doc.m_machine.m_origin[1] = -140, m_doc.m_machine.m_origin[2] = -25;
        m_doc.m_workpiece.SetBlank(0, 120, 80, 40);
    }
    void TearDown() override {
        g_pStateParams = m_shared;
        AppFixture::TearDown();
    }
    // The machine point of a point of the blank: along its own turned axes from its front left
    // corner, and down from its top face.
    std::array<double, 3> OnBlank(double x, double y, double down) const {
        const CMillingWorkpiece& wp = m_doc.m_workpiece;
        const double t = m_doc.m_dPlaceAngle * kPi / 180, u = x - wp.m_xSize / 2, v = y - wp.m_ySize / 2;
        return {std::cos(t) * u - std::sin(t) * v + m_doc.m_dPlaceX - m_doc.m_machine.m_size[0] / 2,
                std::sin(t) * u + std::cos(t) * v + m_doc.m_dPlaceY - m_doc.m_machine.m_size[1] / 2,
                wp.m_height - m_doc.m_machine.m_size[2] - down};
    }
    // The register that holds a machine point.
    lumo::Vec3 Register(const std::array<double, 3>& p) const {
        const double* o = m_doc.m_machine.m_origin;
        return {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
    }
    static lumo::MillingPlacement Placement(const MillingSettingValues& v, bool fanuc) {
        return lumo::PlacementFromClamp(v.machine[0], v.machine[1], v.machine[2], v.clampXY, v.angle, v.clampType,
                                        v.viceBase, v.viceSeat, v.viceOffset, v.plateThickness, fanuc);
    }

    CStateParams m_state;
    CStateParams* m_shared = nullptr;
    CShellGlobals m_globals;
    CLumoMillingDoc m_doc;
};

#define EXPECT_NEAR3(a, x, y, z)                                                                                       \
    do {                                                                                                               \
        EXPECT_NEAR((a)[0], x, 1e-3);                                                                                  \
        EXPECT_NEAR((a)[1], y, 1e-3);                                                                                  \
        EXPECT_NEAR((a)[2], z, 1e-3);                                                                                  \
    } while (0)

TEST_F(WorkpieceSettingTest, TheOriginShownIsTheRegistersPlaceFromTheBlanksTopCorner) {
    const struct {
        double x, y, angle;
        int clamp;
    } placements[] = {{0, 0, 0, 0}, {35, -20, 30, 1}, {-10, 15, -120, 2}, {12, 8, 90, 3}};
    m_doc.m_machine.m_worktable.m_fixture.viceAdjust1 = 7, m_doc.m_machine.m_worktable.m_fixture.viceAdjust2 = 4;
    for (const auto& c : placements)
        for (bool fanuc : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.angle << " " << c.clamp << " " << fanuc);
            m_doc.m_dPlaceX = c.x, m_doc.m_dPlaceY = c.y, m_doc.m_dPlaceAngle = c.angle;
            m_doc.m_machine.m_worktable.m_fixture.kind = c.clamp;
            const MillingSettingValues v = m_doc.WorkpieceSetting(fanuc);
            EXPECT_EQ(v.angle, c.angle);
            EXPECT_EQ(v.clampType, c.clamp);
            // The points as the document stands the blank: the corner, and 10, 20 along it, 5 down.
            const auto corner = OnBlank(0, 0, 0), inside = OnBlank(10, 20, 5);
            double at[3];
            m_doc.ToWorkpieceFrame(corner.data(), at);
            EXPECT_NEAR3(at, 0, 40, 80);
            m_doc.ToWorkpieceFrame(inside.data(), at);
            EXPECT_NEAR3(at, 10, 35, 60);
            const lumo::MillingPlacement p = Placement(v, fanuc);
            EXPECT_NEAR3(lumo::RegisterToOrigin(p, Register(corner), v.height), 0, 0, 0);
            EXPECT_NEAR3(lumo::RegisterToOrigin(p, Register(inside), v.height), 10, 20, -5);
        }
}

TEST_F(WorkpieceSettingTest, TheDialogOpensOnTheBlankAndTheRegisters) {
    m_doc.m_workpiece.m_material = 4;
    for (int i = 0; i < CStateParams::kSettableOffsets; ++i) m_state.SetSettableOffset(i, float(i + 1));
    m_state.SetMillWorkOffset(6, 2, -7.5);
    m_state.SetZeroOffsetCode(56);
    const MillingSettingValues s = m_doc.WorkpieceSetting(false), f = m_doc.WorkpieceSetting(true);
    for (const MillingSettingValues& v : {s, f}) {
        EXPECT_EQ(v.shape, 0);
        EXPECT_EQ(v.length, 120);
        EXPECT_EQ(v.width, 80);
        EXPECT_EQ(v.height, 40);
        EXPECT_EQ(v.material, 4);
        EXPECT_EQ(v.registerIndex, 3);
        EXPECT_NEAR3(v.registers[1], 4, 5, 6);
        EXPECT_NEAR3(v.registers[3], 10, 11, 12);
    }
    EXPECT_EQ(f.registers[5][2], -7.5);
    EXPECT_EQ(s.registers[5][2], 0);
}

TEST_F(WorkpieceSettingTest, OkReplacesTheBlankOnlyWhenAsked) {
    m_doc.m_workpiece.CutFlat({50, 35, 50}, {50, 35, 50}, 10);
    const std::vector<double> cut = m_doc.m_workpiece.m_heights;
    int replaced = 0;
    m_doc.m_onWorkpieceReplaced = [&] { ++replaced; };
    MachiningFileState& files = *GetMachiningFileState();
    const MillingSettingValues opened = m_doc.WorkpieceSetting(false);
    MillingSettingValues chosen = opened;
    chosen.shape = 1, chosen.length = 80, chosen.width = 30, chosen.height = 30, chosen.material = 7;
    chosen.replace = 0;
    m_doc.TakeWorkpieceSetting(opened, chosen, false);
    EXPECT_EQ(m_doc.m_workpiece.m_heights, cut);
    EXPECT_EQ(m_doc.m_workpiece.m_round, 0);
    EXPECT_EQ(m_doc.m_workpiece.m_material, 0);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(files.workpieceToSave, 0);

    chosen.replace = 1;
    m_doc.TakeWorkpieceSetting(opened, chosen, false);
    const CMillingWorkpiece& wp = m_doc.m_workpiece;
    EXPECT_EQ(std::tuple(wp.m_round, wp.m_xSize, wp.m_ySize, wp.m_height, wp.m_material),
              std::tuple(1, 80.0, 80.0, 30.0, 7));
    EXPECT_TRUE(std::all_of(wp.m_heights.begin(), wp.m_heights.end(), [](double h) { return h == 30; }));
    EXPECT_EQ(m_doc.m_machine.m_worktable.m_fixture.boardLength, 130);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(files.workpieceToSave, 1);
    EXPECT_EQ(files.projectToSave, 1);
}

TEST_F(WorkpieceSettingTest, OkWritesTheRegistersAndSelectsTheChosenOne) {
    const struct {
        bool fanuc;
        int index, activate, code;
    } cases[] = {
        {false, 2, 1, 55}, {false, 0, 1, 500}, {false, 5, 1, 54}, {false, 3, 0, 54},
        {true, 6, 1, 59},  {true, 0, 1, 53},   {true, 5, 0, 54},
    };
    const auto& origin = m_doc.m_machine.m_origin;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fanuc << " " << c.index << " " << c.activate);
        for (int i = 0; i < CStateParams::kSettableOffsets; ++i) m_state.SetSettableOffset(i, 0);
        m_state.SetMillWorkOffset(5, 0, 0), m_state.SetMillWorkOffset(6, 0, 0);
        m_doc.SelectWorkOrigin(54);
        const MillingSettingValues opened = m_doc.WorkpieceSetting(c.fanuc);
        MillingSettingValues chosen = opened;
        chosen.replace = 0, chosen.activate = c.activate, chosen.registerIndex = c.index;
        chosen.registers[0] = {1.5, -2.5, 3.5};
        chosen.registers[1] = {4, 5, 6};
        chosen.registers[5] = {7, 8, 9};
        m_doc.TakeWorkpieceSetting(opened, chosen, c.fanuc);
        EXPECT_EQ(m_state.GetModalState().zeroOffset, c.code);
        EXPECT_EQ(m_state.GetSettableOffset(1), -2.5f);
        EXPECT_EQ(m_state.GetSettableOffset(5), 6.0f);
        EXPECT_EQ(m_state.GetMillWorkOffset(6, 0), c.fanuc ? 7 : 0);
        // The active register with its new values (G53 and G500 none).
        const int slot = c.code >= 54 && c.code <= 59 ? c.code - 54 : -1;
        const lumo::Vec3 active = slot < 0 ? lumo::Vec3{} : chosen.registers[size_t(slot)];
        EXPECT_NEAR3(m_doc.m_vWorkOrigin, origin[0] + active[0], origin[1] + active[1], origin[2] + active[2]);
    }
}

TEST_F(WorkpieceSettingTest, ARegisterSetOnANewBlankIsOnThatBlank) {
    m_doc.m_dPlaceX = 20, m_doc.m_dPlaceY = -10, m_doc.m_dPlaceAngle = 30;
    // The dialog with G54 at 10, 20 on the blank, 5 down, of a new blank 100 x 60 x 30, as its OK
    // reads the origin back; a cylinder's G54 keeps its place over the axis.
    const struct {
        int replace, shape;
        double x, y;  // on the blank there is after it
    } cases[] = {{1, 0, 10, 20}, {0, 0, 10, 20}, {1, 1, 0, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.replace << " " << c.shape);
        m_doc.m_workpiece.SetBlank(0, 120, 80, 40);
        const MillingSettingValues opened = m_doc.WorkpieceSetting(false);
        const lumo::Vec3 g55 = opened.registers[1];
        MillingSettingValues chosen = opened;
        chosen.shape = c.shape, chosen.length = 100, chosen.width = 60, chosen.height = 30, chosen.replace = c.replace;
        chosen.registers[0] = lumo::OriginToRegister(Placement(opened, false), {10, 20, -5}, chosen.height);
        m_doc.TakeWorkpieceSetting(opened, chosen, false);
        const lumo::Vec3 expected = Register(OnBlank(c.x, c.y, 5));
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(m_state.GetSettableOffset(a), expected[size_t(a)], 1e-3) << a;
        // One the dialog left stays where it was.
        for (int a = 0; a < 3; ++a) EXPECT_EQ(m_state.GetSettableOffset(3 + a), g55[size_t(a)]);
    }
}

}  // namespace
