/*
 * Checks the lifetime of the shell's global objects: a CShellGlobals builds its slots in a fixed
 * order, publishes some of them through plain pointers and accessor functions, and releases them
 * in reverse when it goes out of scope. The tests steer it through two static hooks, an observer
 * told of each build and release, and a factory for a slot, both set before the object is
 * constructed. Outside that lifetime the accessors are expected to give null. A last test covers
 * the bit mask tables.
 */
#include "app/startup/ShellGlobals.h"

#include "AppFixture.h"
#include "common/GlobalInfor.h"
#include "common/HTTPCommunicating.h"
#include "common/WinMacroRecorder.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "state/StateParams.h"

#include <string>
#include <vector>

namespace {

class ShellGlobalsTest : public AppFixture {
protected:
    // The hooks are static and the first test's observer captures its locals by reference. Left in
    // place, it would be called by the next test's CShellGlobals on variables that are gone, so
    // the observer and every slot's factory are emptied before the base teardown.
    void TearDown() override {
        CShellGlobals::SetObserver({});
        for (int i = 0; i < int(ShellGlobal::Count); ++i) CShellGlobals::SetFactory(ShellGlobal(i), {});
        AppFixture::TearDown();
    }
};

TEST_F(ShellGlobalsTest, BuiltInOrderAndDestroyedInReverse) {
    std::vector<std::string> log;
    bool textsEmptyBeforeState = false;
    CShellGlobals::SetObserver([&](ShellGlobal which, bool built) {
        log.push_back(std::string(built ? "+" : "-") + std::string(ShellGlobalName(which)));
        if (which == ShellGlobal::ControllerState && built)
            textsEmptyBeforeState = g_LangMain.GetPath().empty() && g_LangLab.GetNumValues("COMMON") < 0;
    });
    // Later subsystems install their globals as factories; the order holds for them too.
    CShellGlobals::SetFactory(ShellGlobal::GLDrawing, [] { return std::make_shared<int>(1); });
    CShellGlobals::SetFactory(ShellGlobal::Application, [] { return std::make_shared<int>(2); });
    CShellGlobals::SetFactory(ShellGlobal::ProgramBuffer, [] { return std::make_shared<int>(3); });
    CShellGlobals::SetFactory(ShellGlobal::PlcList2, [] { return std::make_shared<int>(4); });
    // A leftover in the global text table. The observer looks at the moment ControllerState is
    // reported built and expects the whole COMMON section gone by then, which shows as a negative
    // count, not as 0.
    g_LangLab.SetValue("COMMON", "LEFTOVER", "x", true);
    {
        CShellGlobals globals;
        ASSERT_TRUE(globals.IsActive());
        EXPECT_EQ(CShellGlobals::Instance(), &globals);
        EXPECT_EQ(g_pStateParams, globals.GetAs<CStateParams>(ShellGlobal::ControllerState));
        EXPECT_EQ(g_pGlobalInfor, globals.GetAs<CGlobalInfor>(ShellGlobal::DisplaySettings));
        EXPECT_EQ(g_pMacroRecorder, globals.GetAs<CWinMacroRecorder>(ShellGlobal::MacroRecorder));
        EXPECT_NE(GetLaunchParams(), nullptr);
        EXPECT_NE(GetMachiningFileState(), nullptr);
        EXPECT_EQ(*globals.GetAs<std::string>(ShellGlobal::ParamTag), "sysparam");
        EXPECT_EQ(globals.Get(ShellGlobal::Hnc21tState), nullptr);  // nobody installed it

        // second is destroyed before globals, and the log compared below has each slot once in
        // each direction, so an inactive object must neither build nor release anything.
        CShellGlobals second;  // only one set of globals at a time
        EXPECT_FALSE(second.IsActive());
        EXPECT_EQ(second.Get(ShellGlobal::ControllerState), nullptr);
    }
    EXPECT_EQ(CShellGlobals::Instance(), nullptr);
    EXPECT_EQ(g_pStateParams, nullptr);
    EXPECT_EQ(GetLaunchParams(), nullptr);
    EXPECT_TRUE(textsEmptyBeforeState);

    // Only slots that received an object are reported: Hnc21tState and PlcList1 have no factory
    // here and are missing. The four installed factories appear between the built-in objects at
    // their slots' places, not in the order of installation.
    const std::vector<std::string> built = {
        "GLDrawing", "MeasureSettings", "LaunchParams", "Application", "MainTexts", "FanucScreenTexts",
        "SignInTexts", "Fanuc0iMTexts", "LabTexts", "ControllerState", "DisplaySettings", "MachiningFiles",
        "ProgramBuffer", "MacroRecorder", "PlcList2", "ParamTag"};
    std::vector<std::string> expected;
    for (const std::string& name : built) expected.push_back("+" + name);
    for (auto it = built.rbegin(); it != built.rend(); ++it) expected.push_back("-" + *it);
    EXPECT_EQ(log, expected);
}

TEST_F(ShellGlobalsTest, FactoryTakesThePlaceOfTheBuiltInObject) {
    auto files = std::make_shared<MachiningFileState>();
    files->ncPath = "given";
    CShellGlobals::SetFactory(ShellGlobal::MachiningFiles, [files] { return files; });
    CShellGlobals globals;
    ASSERT_NE(GetMachiningFileState(), nullptr);
    EXPECT_EQ(GetMachiningFileState()->ncPath, "given");
}

TEST_F(ShellGlobalsTest, ACutBlankIsAWorkpieceToSaveUntilItIsWritten) {
    CShellGlobals globals;
    ASSERT_NE(GetMachiningFileState(), nullptr);
    EXPECT_FALSE(AnyMachiningFileToSave(*GetMachiningFileState()));
    // A run cut the blank: the save dialogs and the close check offer it, look as often as they may.
    g_WorkpieceChanged = 1;
    // Reading through GetMachiningFileState() turns the change flag into workpieceToSave. The flag
    // must be used up by that: if it were merely copied, the 0 written below would be back to 1 at
    // the next read.
    EXPECT_EQ(GetMachiningFileState()->workpieceToSave, 1);
    EXPECT_TRUE(AnyMachiningFileToSave(*GetMachiningFileState()));
    // Written: it stays saved until the next cut.
    GetMachiningFileState()->workpieceToSave = 0;
    EXPECT_EQ(GetMachiningFileState()->workpieceToSave, 0);
    g_WorkpieceChanged = 1;
    EXPECT_EQ(GetMachiningFileState()->workpieceToSave, 1);
}

TEST_F(ShellGlobalsTest, TheLadderListsAreTheTwoPlcSlotsInTheirOrder) {
    CShellGlobals::SetFactory(ShellGlobal::PlcList1, [] { return std::make_shared<int>(1); });
    CShellGlobals::SetFactory(ShellGlobal::PlcList2, [] { return std::make_shared<int>(2); });
    EXPECT_EQ(GetLadderSheet(), nullptr);
    {
        CShellGlobals globals;
        ASSERT_NE(GetLadderSheet(), nullptr);
        // The factories put plain ints into these slots, so the typed pointers may be compared as
        // addresses but not dereferenced.
        EXPECT_EQ(static_cast<void*>(GetLadderSheet()), globals.Get(ShellGlobal::PlcList1));
        EXPECT_EQ(static_cast<void*>(GetLadderSharedList()), globals.Get(ShellGlobal::PlcList2));
    }
    EXPECT_EQ(GetLadderSheet(), nullptr);
    EXPECT_EQ(GetLadderSharedList(), nullptr);
}

TEST_F(ShellGlobalsTest, AbandoningTheStartStopsTheControllerStateLoaders) {
    CShellGlobals globals;
    ASSERT_NE(g_pStateParams, nullptr);
    AbandonStart();
    EXPECT_EQ(g_StartAbandoned.load(), 1);
    EXPECT_EQ(g_pStateParams->m_cancelLoading, 1);
    // The flag belongs to the whole process; left at 1 it would tell later tests that the start
    // was abandoned.
    g_StartAbandoned = 0;
}

TEST(ShellBitTables, MasksAndComplements) {
    for (int i = 0; i < 8; ++i) {
        // Bit 3 gives 0x08 and the complement 0xF7. The cast below is needed because ~ works on
        // the full unsigned int and would give 0xFFFFFFF7.
        EXPECT_EQ(g_BitMask[size_t(i)], 1u << i);
        EXPECT_EQ(g_BitClearMask[size_t(i)], uint8_t(~(1u << i)));
    }
}

}  // namespace
