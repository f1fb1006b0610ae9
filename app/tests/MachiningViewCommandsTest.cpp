// The machining view's switches and mouse tools as its commands set them, and the states the
// frame's buttons take from them.
#include "app/documents/MachineColour.h"
#include "app/documents/MachiningCamera.h"
#include "app/documents/MachiningViewCommands.h"
#include "common/AppGlobals.h"
#include "machining/document/SettingToolCommands.h"
#include "machining/run/ProgramRun.h"

#include <gtest/gtest.h>

namespace {

int Checked(const CMachiningViewCommands& c, int id, bool running = false) {
    CCmdUI ui(id);
    EXPECT_TRUE(c.OnUpdateCommand(ui, running)) << id;
    return ui.GetCheck();
}

}  // namespace

TEST(MachiningViewCommands, TogglesFlipTheirSwitchAndTheButtonFollows) {
    struct Case {
        int id;
        bool MachiningViewSwitches::*flag;
        bool initially;
    } cases[] = {
        {30084, &MachiningViewSwitches::blank, false},   {30085, &MachiningViewSwitches::axes, true},
        {30086, &MachiningViewSwitches::tool, true},     {30088, &MachiningViewSwitches::toolPath, true},
        {30089, &MachiningViewSwitches::workpiece, true}, {30110, &MachiningViewSwitches::magazine, true},
        {30115, &MachiningViewSwitches::pocketNumbers, false}, {30129, &MachiningViewSwitches::coolant, true},
        {30130, &MachiningViewSwitches::transparent, false},
    };
    CMachiningCamera camera;
    for (const Case& k : cases) {
        CMachiningViewCommands c;
        EXPECT_EQ(c.Switches().*k.flag, k.initially) << k.id;
        EXPECT_EQ(Checked(c, k.id), int(k.initially)) << k.id;
        ASSERT_TRUE(c.OnCommand(k.id, camera)) << k.id;
        EXPECT_EQ(c.Switches().*k.flag, !k.initially) << k.id;
        EXPECT_EQ(Checked(c, k.id), int(!k.initially)) << k.id;
        // Only its own switch moved.
        CMachiningViewCommands fresh;
        int others = 0;
        for (const Case& o : cases) others += (c.Switches().*o.flag != fresh.Switches().*o.flag);
        EXPECT_EQ(others, 1) << k.id;
    }
    // The transparent tool is checked only while tools are shown.
    CMachiningViewCommands c;
    c.OnCommand(30087, camera);
    EXPECT_EQ(Checked(c, 30087), 1);
    c.OnCommand(30086, camera);
    EXPECT_EQ(Checked(c, 30087), 0);
}

TEST(MachiningViewCommands, MouseToolsBedModeSpeedAndSoundSwitches) {
    CMachiningCamera camera;
    CMachiningViewCommands c;
    EXPECT_EQ(c.MouseTool(), 30076);
    // The bar's tools and the context menu's zoom, pan and rotate: one checked at a time.
    for (const auto& [command, tool] : {std::pair{30079, 30079}, {30077, 30077}, {30118, 30078}, {30119, 30077},
                                       {30120, 30076}, {30079, 30079}, {30079, 30079}}) {
        ASSERT_TRUE(c.OnCommand(command, camera));
        EXPECT_EQ(c.MouseTool(), tool) << command;
        for (int id = 30076; id <= 30079; ++id) EXPECT_EQ(Checked(c, id), int(id == tool)) << command << " " << id;
    }
    for (int expected : {1, 2, 0, 1}) {
        c.OnCommand(30109, camera);
        EXPECT_EQ(c.Switches().bedMode, expected);
    }
    for (int id : {30040, 30042, 30041}) {
        c.OnCommand(id, camera);
        EXPECT_EQ(g_RunSpeed.load(), id - 30041);
        for (int other = 30040; other <= 30042; ++other) EXPECT_EQ(Checked(c, other), int(other == id));
    }
    for (int id : {30103, 30104}) {
        const int before = Checked(c, id);
        c.OnCommand(id, camera);
        EXPECT_EQ(Checked(c, id), 1 - before) << id;
        c.OnCommand(id, camera);
        EXPECT_EQ(Checked(c, id), before) << id;
    }
    EXPECT_FALSE(c.OnCommand(30999, camera));
    CCmdUI unknown(30999);
    EXPECT_FALSE(c.OnUpdateCommand(unknown, false));
}

TEST(MachiningViewCommands, ToolPathToolsToggleWithPickingAndLeaveTheNormalTool) {
    CMachiningCamera camera;
    CMachiningViewCommands c;
    EXPECT_EQ(c.PathTool(), 30025);
    // Choosing the active tool again picks (0); choosing it while picking brings it back.
    for (const auto& [command, tool] : {std::pair{30025, 0}, {30025, 30025}, {30024, 30024}, {30027, 30027},
                                       {30026, 30026}, {30026, 0}, {30027, 30027}}) {
        ASSERT_TRUE(c.OnCommand(command, camera));
        EXPECT_EQ(c.PathTool(), tool) << command;
        for (int id = 30024; id <= 30027; ++id) EXPECT_EQ(Checked(c, id), int(id == tool)) << command << " " << id;
    }
    EXPECT_EQ(c.MouseTool(), 30076);
    for (const auto& [pathTool, drag] :
         {std::pair{30024, 30078}, {30025, 30077}, {30026, 30076}, {30027, 30079}, {0, 0}, {30028, 0}})
        EXPECT_EQ(CMachiningViewCommands::DragToolOfPathTool(pathTool), drag) << pathTool;
}

TEST(MachiningViewCommands, QuickSimulationAndOpenAreRefusedWhileRunningAndZoomStepsStopAtTheLimit) {
    CMachiningViewCommands c;
    for (int id : {30090, 57601, 30074})
        for (bool running : {false, true}) {
            CCmdUI ui(id);
            ASSERT_TRUE(c.OnUpdateCommand(ui, running)) << id;
            EXPECT_EQ(ui.IsEnabled(), !running) << id;
        }
    // The tool library and the workpiece setting: refused while running, and on the lathes, whose
    // turret and bar they are not.
    for (int kind : {MACHINE_NONE, MACHINE_802S, MACHINE_FANUC_MC, MACHINE_FANUC_TC, MACHINE_FANUC_TD, MACHINE_HNC21T})
        for (bool running : {false, true})
            for (int id : {30205, 30125}) {
                SetCurrentMachineKind(kind);
                CCmdUI ui(id);
                ASSERT_TRUE(c.OnUpdateCommand(ui, running)) << kind;
                const bool lathe = kind == MACHINE_FANUC_TC || kind == MACHINE_FANUC_TD || kind == MACHINE_HNC21T;
                EXPECT_EQ(ui.IsEnabled(), !running && !lathe) << id << " " << kind << " " << running;
            }
    // The clamping, the reference stick and the edge finder are the mill's; on a lathe a stick or
    // finder mounted on the mill can only be taken out.
    for (int kind : {MACHINE_802S, MACHINE_FANUC_MC, MACHINE_FANUC_TC, MACHINE_FANUC_TD, MACHINE_HNC21T})
        for (const auto& [stick, finder] : {std::pair{0, 0}, {1, 0}, {0, 2}}) {
            SetCurrentMachineKind(kind);
            g_RefStickMounted = stick, g_EdgeFinderMounted = finder;
            const bool lathe = kind == MACHINE_FANUC_TC || kind == MACHINE_FANUC_TD || kind == MACHINE_HNC21T;
            for (const auto& [id, mounted] : {std::pair{30132, false}, {30126, stick != 0}, {30131, finder != 0}}) {
                CCmdUI ui(id);
                ASSERT_TRUE(c.OnUpdateCommand(ui, false)) << id;
                EXPECT_EQ(ui.IsEnabled(), !lathe || mounted) << kind << " " << id << " " << stick << finder;
            }
        }
    g_RefStickMounted = g_EdgeFinderMounted = 0;
    SetCurrentMachineKind(MACHINE_NONE);
    CMachiningCamera camera;
    camera.SetFront();
    camera.Fit({-50, -50, -1}, {50, 50, 1}, 1.0, 100, 100);
    ASSERT_TRUE(c.OnCommand(30106, camera));
    EXPECT_NEAR(camera.Height(), 80, 1e-9);
    // The next command's steps stop once one would pass 50 units.
    ASSERT_TRUE(c.OnCommand(30116, camera));
    EXPECT_GE(camera.Height(), CMachiningCamera::kMinHeight);
    EXPECT_LT(camera.Height(), 80 * 0.97);
    ASSERT_TRUE(c.OnCommand(30117, camera));
    ASSERT_TRUE(c.OnCommand(30105, camera));
    EXPECT_GT(camera.Height(), 80);
    // The preset views.
    c.OnCommand(30123, camera);
    EXPECT_DOUBLE_EQ(camera.Pitch(), 90);
    c.OnCommand(30122, camera);
    EXPECT_DOUBLE_EQ(camera.Yaw(), 90);
    c.OnCommand(30121, camera);
    EXPECT_DOUBLE_EQ(camera.Yaw(), 0);
    EXPECT_DOUBLE_EQ(camera.Pitch(), 0);
}

TEST(MachineColour, ConvertsToAndFromAColourValueByTruncation) {
    CMachineColour colour;
    EXPECT_EQ(colour.Get(), 25 << 8);  // 0.1 * 255 = 25.5
    for (int value : {0x00000000, 0x00FFFFFF, 0x00804020, 0x00010203}) {
        colour.Set(value);
        EXPECT_EQ(colour.Get(), value) << std::hex << value;
    }
    colour.Set(0x7F0000FF);  // the high byte is no colour
    EXPECT_FLOAT_EQ(colour.Rgb()[0], 1.0f);
    EXPECT_FLOAT_EQ(colour.Rgb()[2], 0.0f);
}
