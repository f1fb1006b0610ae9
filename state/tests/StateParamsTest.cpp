// The controller-state object: its values after construction, its accessors, feeds, positions
// and the words it copies from running tool-path points.
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "state/tests/StateFixture.h"

#include "platform/Codepage.h"

namespace {

// Fixed document whose values all differ, so an expected 11.0 can be traced to GetMirrorX alone.
// LocateBlock answers ten times the block number, and loaded records every LoadRunProgram call in
// order, which lets a test prove that a repeated program was not loaded again.
class FakeDocument : public IMillingDocument {
public:
    double GetWorkX() const override { return 1.0; }
    double GetWorkY() const override { return 2.0; }
    double GetWorkZ() const override { return 3.0; }
    double GetMirrorX() const override { return 11.0; }
    double GetMirrorZ() const override { return 33.0; }
    bool LocateBlock(int blockNumber, int* pointIndex) override {
        *pointIndex = blockNumber * 10;
        return true;
    }
    void LoadRunProgram(int index) override { loaded.push_back(index); }
    std::vector<int> loaded;
};

class StateParamsTest : public StateFixture {
protected:
    void TearDown() override {
        // The fake documents are locals of the test bodies and are gone by now, so the global
        // pointer must not survive into the next test.
        SetMillingDocument(nullptr);
        g_RunFlag = 0;
        g_SpindleState = 0;
        // The override hides the base version, which would otherwise not run and would leave the
        // temporary tree and the other globals behind.
        StateFixture::TearDown();
    }
};

TEST_F(StateParamsTest, DefaultsHoldWithoutAnyFile) {
    // Starts at a value other than 0, so the check for 0 further down proves that the constructor
    // changed it.
    g_LanguageIndex = 1;
    CStateParams s;
    EXPECT_EQ(s.m_emergencyStop, 1);
    EXPECT_EQ(s.IsPowerOn(), 0);
    EXPECT_EQ(s.m_currentTool, 25);
    EXPECT_EQ(s.m_spindleOverride, 100);
    EXPECT_DOUBLE_EQ(s.m_feedOverride, 1.0);
    EXPECT_EQ(s.m_selectedProgram, -1);
    EXPECT_EQ(s.m_mainProgram, -1);
    EXPECT_EQ(s.m_currentRunProgram, -1);
    EXPECT_EQ(s.GetDocumentMode(), 1);
    EXPECT_EQ(s.m_handWheelActive, 1);
    EXPECT_EQ(s.m_siemensRunWords[2], 1);
    EXPECT_FLOAT_EQ(s.m_fixedFeed, 50.0f);
    EXPECT_EQ(s.m_coolantOn, 1);
    EXPECT_EQ(s.m_lastCoolantCode, 9);
    EXPECT_EQ(s.m_toolWord, 8);
    EXPECT_EQ(s.m_siemensError, "No Error");
    EXPECT_EQ(s.IsInList200(-1), 1);
    for (int i = 0; i < CStateParams::kAxes; ++i) EXPECT_EQ(s.GetAxisObject(i), 0);

    ModalState m = s.GetModalState();
    EXPECT_EQ(m.motion, 1);
    EXPECT_EQ(m.plane, 17);
    EXPECT_EQ(m.radiusComp, 40);
    EXPECT_EQ(m.zeroOffset, 500);
    EXPECT_EQ(m.exactStop, 60);
    EXPECT_EQ(m.stopCriterion, 601);
    EXPECT_EQ(m.unit, 71);
    EXPECT_EQ(m.distance, 90);
    EXPECT_EQ(m.feedMode, 94);  // a mill starts in feed per minute
    EXPECT_EQ(m.cornerMode, 450);

    // No general.ini: the fallback title, and the language goes back to Chinese.
    EXPECT_EQ(s.m_title, "KorvelSoft CNC");
    EXPECT_EQ(s.GetBrandingMode(), 0);
    EXPECT_EQ(g_LanguageIndex, 0);
    EXPECT_TRUE(GetDataDirectory().empty());
    // No configuration: the values of a missing file.
    EXPECT_EQ(s.m_settings.bufferSize, 10000);
    EXPECT_EQ(s.m_settings.spindleOffInToolChange, 0);
    EXPECT_EQ(s.m_settings.fullMark, 100);
    EXPECT_EQ(s.m_singleInstance, 1);
}

TEST_F(StateParamsTest, ModesAndIndexedAccessorsStayInRange) {
    CStateParams s;
    // Pairs of requested and stored mode. Values outside the range do not go to the nearest end:
    // -1 is stored as 3, the same as 7.
    for (auto [mode, stored] : {std::pair{-1, 3}, {0, 0}, {2, 2}, {3, 3}, {7, 3}}) {
        s.SetDocumentMode(mode);
        EXPECT_EQ(s.GetDocumentMode(), stored) << mode;
    }
    // The exercise value is kept as given, here 5, while the document mode only follows whether it
    // is zero: 5 gives mode 1 and 0 gives mode 0.
    s.SetExerciseMode(5);
    EXPECT_EQ(s.IsExerciseMode(), 5);
    EXPECT_EQ(s.GetDocumentMode(), 1);
    s.SetExerciseMode(0);
    EXPECT_EQ(s.GetDocumentMode(), 0);

    // The value comes first and the index second. Each axis gets its index plus one, so the writes
    // to 9 and -1 would be noticed if they landed on a neighbour.
    for (int i = 0; i < CStateParams::kAxes; ++i) s.SetAxisValue(i + 1, i);
    s.SetAxisValue(99, 9);
    s.SetAxisValue(99, -1);
    for (int i = 0; i < CStateParams::kAxes; ++i) EXPECT_EQ(s.GetAxisValue(i), i + 1);
    EXPECT_EQ(s.GetAxisValue(9), 0);
    // Index 8 is the last one that takes a value; the same write to index 9 is ignored and reads
    // back as 0.
    s.SetAxisObject(1, 8);
    s.SetAxisObject(1, 9);
    EXPECT_EQ(s.GetAxisObject(8), 1);
    EXPECT_EQ(s.GetAxisObject(9), 0);
    s.ClearAxisObjects();
    EXPECT_EQ(s.GetAxisObject(8), 0);

    // Here the index comes first, unlike SetAxisValue. Index 2 keeps its 4, while index 3 still
    // reads 0 after the same write.
    s.SetAxisServoFlag(2, 4);
    s.SetAxisServoFlag(3, 4);
    EXPECT_EQ(s.GetAxisServoFlag(2), 4);
    EXPECT_EQ(s.GetAxisServoFlag(3), 0);

    EXPECT_FALSE(s.IsAnyAxisFlagSet());
    // One non-zero entry is enough for IsAnyAxisFlagSet to answer true.
    s.m_updateFlags[3] = 1;
    EXPECT_TRUE(s.IsAnyAxisFlagSet());
    s.SetAllAxisFlags(0);
    EXPECT_FALSE(s.IsAnyAxisFlagSet());

    g_AlarmPending = 1;
    // A reset request does two things: it clears the global alarm flag and raises the request flag
    // of this object.
    s.RequestReset();
    EXPECT_EQ(g_AlarmPending, 0);
    EXPECT_EQ(s.m_resetRequest, 1);

    s.AddRunTime(1.5);
    s.AddRunTime(2.0);
    EXPECT_DOUBLE_EQ(s.GetCycleTime(), 3.5);
    s.AddCycleTimeToTotal();
    EXPECT_DOUBLE_EQ(s.GetCycleTime(), 0.0);
    EXPECT_DOUBLE_EQ(s.GetTotalRunTime(), 7.0);
}

TEST_F(StateParamsTest, FeedsAndSpindleSpeeds) {
    CStateParams s;
    // Set directly, without a modal update, so the feed mode is still the initial 94 and the speed
    // of 500 must not enter the result.
    s.m_programmedFeed = 0.2f;
    s.m_programmedSpeed = 500.0f;
    EXPECT_FLOAT_EQ(s.GetActualFeed(0), 0.2f);  // a mill starts in feed per minute
    ToolPathPoint perRevolution;
    perRevolution.modal.feedMode = 95;
    perRevolution.feed = 0.2f;
    perRevolution.speed = 500.0f;
    s.UpdateModalState(perRevolution);
    // 0.2 per revolution times 500 revolutions gives 100 per minute.
    EXPECT_FLOAT_EQ(s.GetActualFeed(0), 100.0f);  // feed per revolution: F x S

    ToolPathPoint perMinute;
    perMinute.modal.feedMode = 94;
    perMinute.feed = 120.0f;
    perMinute.speed = 800.0f;
    s.UpdateModalState(perMinute);
    // The feed override is a factor, so 120 x 0.5 = 60. The spindle override further down is a
    // percentage instead.
    s.m_feedOverride = 0.5;
    EXPECT_FLOAT_EQ(s.GetActualFeed(0), 60.0f);
    // With this word set, argument 1 selects the fixed feed of 50, which the override of 0.5 does
    // not scale. Argument 0 keeps reporting the programmed feed.
    s.m_siemensRunWords[1] = 1;
    EXPECT_FLOAT_EQ(s.GetActualFeed(1), 50.0f);
    EXPECT_FLOAT_EQ(s.GetActualFeed(0), 60.0f);
    // This word forces the feed for argument 1 to zero and wins over the fixed feed chosen above.
    s.m_siemensRunWords[4] = 1;
    EXPECT_FLOAT_EQ(s.GetActualFeed(1), 0.0f);

    // The actual speed follows the spindle, not the run: between single blocks and under the
    // panel's keys it turns with no run.
    s.m_spindleOverride = 50;
    EXPECT_FLOAT_EQ(s.GetRunningSpindleSpeed(), 0.0f);  // the spindle stands
    // The run flag alone must not produce a speed while the spindle state is 0.
    g_RunFlag = 1;
    EXPECT_FLOAT_EQ(s.GetRunningSpindleSpeed(), 0.0f);
    g_RunFlag = 0;
    // Both non-zero spindle states give the same reading: 800 x 50 / 100 = 400.
    for (int turning : {1, 2}) {
        g_SpindleState = turning;
        EXPECT_FLOAT_EQ(s.GetRunningSpindleSpeed(), 400.0f) << turning;
    }
    s.SetSpindleSpeed(1000.0);
    // The override of 50 percent is still in force, so 1000 becomes 500 whether or not the spindle
    // turns.
    EXPECT_DOUBLE_EQ(s.GetSpindleSpeedWithOverride(), 500.0);
}

// The FANUC-M executor marks a block without S with 4294967296; the spindle readouts of every
// controller showed that number while such a block ran.
TEST_F(StateParamsTest, PointWithoutSWordKeepsTheSpeedInForce) {
    using Copy = void (*)(CStateParams&, const ToolPathPoint&);
    // The lambdas capture nothing and so convert to plain function pointers, which lets both ways
    // of copying a point run through the same checks.
    const struct {
        const char* name;
        Copy copy;
    } paths[] = {
        {"run block", [](CStateParams& s, const ToolPathPoint& p) { s.UpdateFromSiemensBlock(p); }},
        {"MDI point", [](CStateParams& s, const ToolPathPoint& p) { s.UpdateModalState(p); }},
    };
    for (const auto& path : paths) {
        CStateParams s;
        ToolPathPoint withS;
        withS.speed = 1000.0f;
        // The first point puts 1000 in force; without it there would be no earlier speed for the
        // second point to keep.
        path.copy(s, withS);
        ToolPathPoint withoutS;
        // The marker is 2 to the power 32, which a float holds exactly, so it can be recognised by
        // comparison.
        withoutS.speed = 4294967296.0f;
        withoutS.feed = 0.1f;
        withoutS.modal.feedMode = 95;
        path.copy(s, withoutS);
        EXPECT_FLOAT_EQ(s.m_programmedSpeed, 1000.0f) << path.name;
        EXPECT_DOUBLE_EQ(s.GetSpindleSpeedWithOverride(), 1000.0) << path.name;
        EXPECT_FLOAT_EQ(s.GetActualFeed(0), 100.0f) << path.name;  // F x the S in force
        // GetRunningSpindleSpeed answers 0 for a standing spindle, so it has to turn for this
        // check. It is stopped again before the next path.
        g_SpindleState = 1;
        EXPECT_FLOAT_EQ(s.GetRunningSpindleSpeed(), 1000.0f) << path.name;
        g_SpindleState = 0;
    }
}

TEST_F(StateParamsTest, PositionUpdateSubtractsTheSiemensZeroPointOnly) {
    FakeDocument doc;
    SetMillingDocument(&doc);
    CStateParams s;
    const double offset[3] = {100.0, 200.0, 300.0};
    // The fake document has its work zero at X = 1.0. For MACHINE_802S it is subtracted, 10 - 1 =
    // 9, while MACHINE_FANUC_TC keeps 10.
    struct Case {
        int kind;
        double relX;
    } cases[] = {{MACHINE_802S, 9.0}, {MACHINE_FANUC_TC, 10.0}};
    for (const Case& c : cases) {
        SetCurrentMachineKind(c.kind);
        s.SetMachinePosition(10.0, 20.0, 30.0);
        s.UpdatePositionsFromMachine(offset);
        StatePositions p = s.GetPositions();
        EXPECT_DOUBLE_EQ(p.relative[0], c.relX) << c.kind;
        // Absolute is built on relative plus the passed offset, so X is 109 in the first case and
        // 110 in the second.
        EXPECT_DOUBLE_EQ(p.absolute[0], c.relX + 100.0);
        EXPECT_DOUBLE_EQ(p.prevMachine[2], 30.0);
    }
    // Taken while the machine kind is still MACHINE_FANUC_TC, so no zero point is subtracted in
    // the rest of this test.
    StatePositions before = s.GetPositions();
    s.SetMachinePosition(12.0, 20.0, 30.0);
    // The update moves the old relative position to prevRelative before it computes the new one.
    // Without an offset argument, absolute equals the machine value of 12.
    s.UpdatePositions();
    StatePositions p = s.GetPositions();
    EXPECT_DOUBLE_EQ(p.prevRelative[0], before.relative[0]);
    EXPECT_DOUBLE_EQ(p.absolute[0], 12.0);
    const double absolute[3] = {1.0, 2.0, 3.0};
    s.UpdatePositionsWithAbsolute(absolute);
    EXPECT_DOUBLE_EQ(s.GetPositions().absolute[1], 2.0);
    const double machine[6] = {5.0, 6.0, 7.0, 0, 0, 0};
    // The passed array replaces the stored machine position: Z is 7 + 300 = 307, not 30 + 300.
    s.UpdatePositionsFromMachineAt(machine, offset);
    EXPECT_DOUBLE_EQ(s.GetPositions().absolute[2], 307.0);
}

TEST_F(StateParamsTest, RunningBlocksSetCoolantRunProgramAndMirror) {
    FakeDocument doc;
    SetMillingDocument(&doc);
    CStateParams s;
    ToolPathPoint p;
    p.feed = 0.3f;
    p.speed = 1200.0f;
    p.tool = 4;
    p.modal.motion = 2;
    p.workOffset[1] = -7.5;
    p.blockNumber = 40;
    p.programIndex = 3;
    // M9 switches the coolant off. The object starts with the coolant on, so a result of 0 can
    // only come from this block.
    p.mCode = 9;
    s.UpdateFromSiemensBlock(p);
    EXPECT_EQ(s.m_coolantOn, 0);
    EXPECT_EQ(s.m_currentTool, 4);
    EXPECT_EQ(s.m_blockNumber, 40);
    EXPECT_EQ(s.GetModalState().motion, 2);
    EXPECT_DOUBLE_EQ(s.GetGlobalWorkOffset(1), -7.5);
    EXPECT_EQ(s.m_currentRunProgram, 3);
    p.mCode = 8;
    s.UpdateFromSiemensBlock(p);  // same program: not loaded again
    EXPECT_EQ(s.m_coolantOn, 1);
    EXPECT_EQ(s.m_lastCoolantCode, 8);
    EXPECT_EQ(s.m_prevRunProgram, 3);
    // An index outside the directory must not reach LoadRunProgram. The list below therefore holds
    // one entry for three blocks: the first loads 3, the second repeats it and the third is
    // refused.
    p.programIndex = 5000;  // not an entry of the directory
    s.UpdateFromSiemensBlock(p);
    EXPECT_EQ(doc.loaded, std::vector<int>{3});

    ToolPathPoint limit;
    limit.speed = 3000.0f;
    // The group is the character '2', not the number 2. It makes the point a limit, so the 3000
    // must leave the 1200 of the earlier blocks alone.
    limit.group = '2';  // spindle limit, not a speed
    limit.mirror = ToolPathPoint::MIRROR_X;
    s.UpdateModalState(limit);
    EXPECT_FLOAT_EQ(s.m_programmedSpeed, 1200.0f);
    EXPECT_EQ(s.m_mirrorX, 1);
    EXPECT_DOUBLE_EQ(s.m_mirrorPositionX, 11.0);
    limit.mirror = ToolPathPoint::MIRROR_XZ;
    s.UpdateModalState(limit);
    EXPECT_EQ(s.m_mirrorZ, 1);
    // A mirror value that is none of the known constants changes nothing; only MIRROR_OFF clears
    // both flags.
    limit.mirror = 5;
    s.UpdateModalState(limit);
    EXPECT_EQ(s.m_mirrorZ, 1);
    limit.mirror = ToolPathPoint::MIRROR_OFF;
    s.UpdateModalState(limit);
    EXPECT_EQ(s.m_mirrorX + s.m_mirrorZ, 0);

    // With -1 as main program the search leaves the found point at 0. Index 0 is a valid program,
    // so the second search reaches the document and gets 7 x 10 = 70.
    s.m_mainProgram = -1;
    s.LocateSearchBlock(7);
    EXPECT_EQ(s.m_foundPoint, 0);
    s.m_mainProgram = 0;
    s.LocateSearchBlock(7);
    EXPECT_EQ(s.m_foundPoint, 70);
}

TEST_F(StateParamsTest, ToolOffsetsAndZeroOffsets) {
    g_LangMain.SetValue("LUMOCLFCommandSiemens", "TOOLSPYNONE", "T%d %s missing");
    CStateParams s;
    // The count has to cover slot 2, because a lookup by tool number only searches slots below the
    // count.
    s.m_siemensOffsets.m_nToolCount = 3;
    s.m_siemensOffsets.m_nToolNumber[2] = 7;
    s.m_siemensOffsets.m_dLength[2][2][CSIMENS802SOffset::L2_GEOMETRY] = 10.0;
    s.m_siemensOffsets.m_dLength[2][2][CSIMENS802SOffset::L2_WEAR] = 0.25;
    s.m_siemensOffsets.m_dRadius[2][2][CSIMENS802SOffset::R_WEAR] = 4.0;
    double v = -1.0;
    std::string message;
    // The edge is counted from 1 here, while the arrays count from 0: edge 3 reads index 2. The
    // result is geometry plus wear, 10 + 0.25.
    EXPECT_EQ(s.GetToolLength2(7, 3, v, message), 1);
    EXPECT_DOUBLE_EQ(v, 10.25);
    EXPECT_EQ(s.GetToolRadius(7, 3, v, message), 1);
    EXPECT_DOUBLE_EQ(v, 4.0);
    EXPECT_EQ(s.GetToolLength1(7, 10, v, message), 1);  // no such edge
    EXPECT_DOUBLE_EQ(v, 0.0);
    EXPECT_TRUE(message.empty());
    // An unknown tool returns 0 with a message, whereas an unknown edge above returned 1 with
    // value 0 and no message.
    EXPECT_EQ(s.GetToolLength3(8, 1, v, message), 0);
    EXPECT_DOUBLE_EQ(v, 0.0);
    EXPECT_EQ(message, "T8 %s missing");  // a stray conversion in the text stays as it is

    const double a[3] = {1, 2, 3}, b[3] = {10, 20, 30}, c[3] = {100, 200, 300}, d[3] = {1000, 2000, 3000},
                 e[3] = {5, 5, 5};
    // Seeds the cleared group, so that the zero read after SetZeroOffsets shows that the call
    // really resets it.
    s.m_workCoord.SetF(CLumoWorkCoord::GROUP_CLEARED, 0, 9.0f);
    s.m_workCoord.SetD(CLumoWorkCoord::DGROUP_SECOND, 1, 0.5);
    s.SetZeroOffsets(a, b, c, d, e);
    EXPECT_FLOAT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_CLEARED, 0), 0.0f);
    EXPECT_FLOAT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_PROGRAMMED, 2), 5.0f);
    // For axis 1 the sum is 2 + 20 + 200 + 2000 plus the 0.5 set beforehand, which is 2222.5. The
    // programmed offset of 5 is stored but not part of this total. Index 3 is no axis and gives 0.
    EXPECT_FLOAT_EQ(s.GetTotalZeroOffset(1), 2222.5f);
    EXPECT_FLOAT_EQ(s.GetTotalZeroOffset(3), 0.0f);
}

}  // namespace
