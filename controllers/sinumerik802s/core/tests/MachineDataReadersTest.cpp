// The machine-data readers over the shipped machine data and over edited data.
#include "SinumerikFixture.h"

#include "controllers/sinumerik802s/core/MachineDataReaders.h"

#include <functional>

namespace {

// Each test starts from the shipped data, and a test that needs another value replaces single
// entries through Store().Set before it calls a reader.
class MachineDataReaders : public SinumerikFixture {
protected:
    void SetUp() override {
        SinumerikFixture::SetUp();
        // A fatal failure in here makes the test framework skip the test body, so no reader is
        // judged against data that did not load.
        LoadShipped();
    }
    // Also called from inside a test body. There the ASSERT leaves just this helper: the failure
    // is recorded and the calling test goes on.
    void LoadShipped() {
        Store().m_ini.SetPath(std::string(KT_SOURCE_DIR) + "/data/bin/Infor/dialdata.ini.utf8");
        ASSERT_TRUE(Store().m_ini.ReadFile());
    }
};

// This helper and the three after it give readers with out-parameters the plain int() shape the
// truth table needs. The table compares the return code alone, so the written values are dropped
// here and checked by the tests further down.
int Enables() {
    int enables[9];
    return GetPlcInputEnables(enables);
}
int Polarity() {
    int mode = 0;
    return GetSpindleOutputPolarity(mode);
}
int Speeds() {
    double actual = -1, maximum = -1;
    return GetSpindleOutputSpeeds(actual, maximum);
}
int Directions() {
    int dirs[3];
    return GetAxisMotionDirections(dirs);
}

}  // namespace

// Each reader with the shipped machine data: controller ready, powered with the machine enable
// off, another machine kind (FANUC, HNC-21T, none), and every read failing.
TEST_F(MachineDataReaders, TruthTable) {
    // One reader with the return code expected from it in each of four situations. A row with 1
    // under otherKind and 0 under failedRead belongs to a reader that answers yes for foreign
    // machines but no when its own data cannot be read.
    struct Row {
        const char* name;
        // std::function lets plain readers, the wrappers above and the lambdas that bind an axis
        // number share one column.
        std::function<int()> reader;
        int ready, notReady, otherKind, failedRead;
    };
    const Row rows[] = {
        {"IsSpindleOutputConfigured", IsSpindleOutputConfigured, 1, 0, 1, 0},
        {"IsXAxisConfigured", IsXAxisConfigured, 1, 0, 1, 0},
        {"IsYAxisConfigured", IsYAxisConfigured, 1, 0, 1, 0},
        {"IsZAxisConfigured", IsZAxisConfigured, 1, 0, 1, 0},
        {"IsXPlusKeyAssigned", IsXPlusKeyAssigned, 1, 0, 1, 0},
        {"IsXMinusKeyAssigned", IsXMinusKeyAssigned, 1, 0, 1, 0},
        {"IsYPlusKeyAssigned", IsYPlusKeyAssigned, 1, 0, 1, 0},
        {"IsYMinusKeyAssigned", IsYMinusKeyAssigned, 1, 0, 1, 0},
        {"IsZPlusKeyAssigned", IsZPlusKeyAssigned, 1, 0, 1, 0},
        {"IsZMinusKeyAssigned", IsZMinusKeyAssigned, 1, 0, 1, 0},
        {"IsJogEnabled", IsJogEnabled, 1, 0, 0, 0},
        {"IsAxisOutputConfigured(0)", [] { return IsAxisOutputConfigured(0); }, 1, 0, 0, 0},
        {"IsAxisOutputConfigured(1)", [] { return IsAxisOutputConfigured(1); }, 1, 0, 0, 0},
        {"IsAxisOutputConfigured(2)", [] { return IsAxisOutputConfigured(2); }, 1, 0, 0, 0},
        {"IsAxisOutputConfigured(3)", [] { return IsAxisOutputConfigured(3); }, 0, 0, 0, 0},
        {"IsXRefApproachPlus", IsXRefApproachPlus, 1, 0, 1, 0},
        {"IsYRefApproachPlus", IsYRefApproachPlus, 1, 0, 1, 0},
        {"IsZRefApproachPlus", IsZRefApproachPlus, 1, 0, 1, 0},
        {"IsXReferencingEnabled", IsXReferencingEnabled, 1, 0, 1, 0},
        {"IsYReferencingEnabled", IsYReferencingEnabled, 1, 0, 1, 0},
        {"IsZReferencingEnabled", IsZReferencingEnabled, 1, 0, 1, 0},
        {"IsXPlusHwLimitActive", IsXPlusHwLimitActive, 1, 0, 1, 0},
        {"IsXMinusHwLimitActive", IsXMinusHwLimitActive, 1, 0, 1, 0},
        {"IsYPlusHwLimitActive", IsYPlusHwLimitActive, 1, 0, 1, 0},
        {"IsYMinusHwLimitActive", IsYMinusHwLimitActive, 1, 0, 1, 0},
        {"IsZPlusHwLimitActive", IsZPlusHwLimitActive, 1, 0, 1, 0},
        {"IsZMinusHwLimitActive", IsZMinusHwLimitActive, 1, 0, 1, 0},
        {"IsMachineEnableAllowed", IsMachineEnableAllowed, 1, 0, 1, 0},
        {"IsMD14512Item4Set", IsMD14512Item4Set, 1, 0, 1, 0},
        {"IsMD14512Item6Clear", IsMD14512Item6Clear, 1, 0, 1, 0},
        {"IsCoolantKeyEnabled", IsCoolantKeyEnabled, 1, 0, 1, 0},
        {"IsSpindleCwKeyEnabled", IsSpindleCwKeyEnabled, 1, 0, 1, 0},
        // 14512[16] keeps its standard value 0 in the shipped data: bit 2 clear.
        {"IsSpindleCcwKeyEnabled", IsSpindleCcwKeyEnabled, 0, 0, 0, 0},
        {"IsEmergencyStopKeyEnabled", IsEmergencyStopKeyEnabled, 1, 1, 1, 0},
        {"GetPlcInputEnables", Enables, 1, 0, 1, 0},
        {"GetSpindleOutputPolarity", Polarity, 1, 0, 1, 0},
        {"GetSpindleOutputSpeeds", Speeds, 1, 0, 1, 0},
        {"GetAxisMotionDirections", Directions, 1, 0, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before ended with failing reads, and IsMachineEnableAllowed even switches the
        // machine enable off when it refuses, so each row needs a newly prepared state.
        MakeReady();
        EXPECT_EQ(row.reader(), row.ready);
        state->m_machineEnable = 0;
        EXPECT_EQ(row.reader(), row.notReady);
        for (int kind : {MACHINE_FANUC_TC, MACHINE_HNC21T, MACHINE_NONE}) {
            // Repeated for each kind because the step before left the machine enable off, and a
            // reader may change the state while it answers.
            MakeReady();
            SetCurrentMachineKind(kind);
            EXPECT_EQ(row.reader(), row.otherKind) << "kind " << kind;
        }
        // This has to undo the last kind of the loop too. With MACHINE_NONE still set, most rows
        // would answer 1 and not the 0 expected for a failed read.
        MakeReady();
        Store().failReads = true;
        EXPECT_EQ(row.reader(), row.failedRead);
        Store().failReads = false;
    }
}

TEST_F(MachineDataReaders, ReadyNeedsEnableReleasedStopPowerAndPanel) {
    struct Case {
        const char* what;
        // Breaks exactly one condition of a ready controller, so a reader that turns to 0 does so
        // because of that condition.
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"machine enable off", [this] { state->m_machineEnable = 0; }},
        {"emergency stop pressed", [this] { state->m_emergencyStop = 1; }},
        {"controller off", [this] { state->SetPowerOn(0); }},
        {"no panel", [this] { panel.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may have destroyed the panel or changed the state, so each round builds its own
        // panel, data and ready state.
        panel = std::make_unique<CTestPanel>();
        LoadShipped();
        MakeReady();
        // Proves that the reader answers 1 before the change. Without this, a 0 afterwards could
        // have some other cause.
        ASSERT_EQ(IsXPlusHwLimitActive(), 1);
        c.spoil();
        EXPECT_EQ(IsXPlusHwLimitActive(), 0);
        EXPECT_EQ(IsJogEnabled(), 0);
        // The emergency-stop key needs only the panel.
        EXPECT_EQ(IsEmergencyStopKeyEnabled(), panel ? 1 : 0);
    }
}

// The entries are typed HEX, yet their text is taken in base 2. Read in base 16, "10000000" would
// set bit 28 and leave bit 7 clear, and the first two checks would fail.
TEST_F(MachineDataReaders, BitDataReadTheirTextAsBinary) {
    // A 1 and seven 0s is 128: bit 7 set, bit 0 clear.
    Store().Set("COMMDATA", "14512[2]", "HEX", "10000000");
    EXPECT_EQ(IsEmergencyStopKeyEnabled(), 1);
    EXPECT_EQ(IsXPlusHwLimitActive(), 1);
    // "1" is 1: bit 0 set, bit 7 clear.
    Store().Set("COMMDATA", "14512[2]", "HEX", "1");
    EXPECT_EQ(IsEmergencyStopKeyEnabled(), 0);
    EXPECT_EQ(IsXPlusHwLimitActive(), 0);
    EXPECT_EQ(IsZPlusHwLimitActive(), 1);

    // "00000100" is 4, so bit 2 is set. The same bit enables the counterclockwise key and selects
    // polarity mode 1; with all bits clear the mode is 2.
    Store().Set("COMMDATA", "14512[16]", "HEX", "00000100");
    EXPECT_EQ(IsSpindleCcwKeyEnabled(), 1);
    int mode = 0;
    EXPECT_EQ(GetSpindleOutputPolarity(mode), 1);
    EXPECT_EQ(mode, 1);
    Store().Set("COMMDATA", "14512[16]", "HEX", "00000000");
    EXPECT_EQ(GetSpindleOutputPolarity(mode), 1);
    EXPECT_EQ(mode, 2);
    state->m_machineEnable = 0;
    // The reader itself delivers 1 or 2 here, so a 7 that survives the call shows that a refused
    // read leaves the argument alone.
    mode = 7;
    EXPECT_EQ(GetSpindleOutputPolarity(mode), 0);
    EXPECT_EQ(mode, 7);
}

// The reader is more than a query: when it refuses, it also sets m_machineEnable to 0. Callers
// must expect the state to change.
TEST_F(MachineDataReaders, MachineEnableIsClearedWhenRefused) {
    EXPECT_EQ(IsMachineEnableAllowed(), 1);
    EXPECT_EQ(state->m_machineEnable, 1);
    // Bit 7 is the only clear bit in this text.
    Store().Set("COMMDATA", "14512[1]", "HEX", "01111111");
    EXPECT_EQ(IsMachineEnableAllowed(), 0);
    EXPECT_EQ(state->m_machineEnable, 0);
    // The refusal above switched the enable off. It must be on again, or the last check would pass
    // without the reader doing anything.
    MakeReady();
    Store().Set("COMMDATA", "14512[1]", "HEX", "");
    EXPECT_EQ(IsMachineEnableAllowed(), 0);
    EXPECT_EQ(state->m_machineEnable, 0);
}

TEST_F(MachineDataReaders, PlcInputEnablesFollowTheAxisSwitchOrder) {
    // Entries 0 to 2 come from this item: bits 0 and 2 are set, which gives 1, 0, 1. The remaining
    // six come from 14512[1], where bits 3 and 4 give the two 1s at entries 3 and 4.
    Store().Set("COMMDATA", "14512[0]", "HEX", "00000101");
    Store().Set("COMMDATA", "14512[1]", "HEX", "00011000");
    int enables[9];
    EXPECT_EQ(GetPlcInputEnables(enables), 1);
    EXPECT_EQ(std::vector<int>(enables, enables + 9), (std::vector<int>{1, 0, 1, 1, 1, 0, 0, 0, 0}));
    // The fourth entry is the first of 14512[1]: what came before stays.
    Store().Set("COMMDATA", "14512[1]", "HEX", "");
    EXPECT_EQ(GetPlcInputEnables(enables), 0);
    // Entries 3 and 4 still held 1 from the first call, so their 0 shows that a failed read clears
    // them and does not leave old values behind.
    EXPECT_EQ(std::vector<int>(enables, enables + 9), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MachineDataReaders, AxisMotionDirectionsTakeOnlyPlusOrMinusOne) {
    Store().Set("AXISYDATA", "32100", "INT", "2");
    Store().Set("AXISZDATA", "32100", "INT", "-1");
    // 9 is no possible result, so each entry compared below must have been written by the reader.
    int dirs[3] = {9, 9, 9};
    EXPECT_EQ(GetAxisMotionDirections(dirs), 1);
    // The Y value 2 is neither 1 nor -1 and becomes 0, but the call still succeeds. Only data that
    // cannot be read makes it return 0.
    EXPECT_EQ(std::vector<int>(dirs, dirs + 3), (std::vector<int>{1, 0, -1}));
    Store().Set("AXISYDATA", "32100", "INT", "");
    EXPECT_EQ(GetAxisMotionDirections(dirs), 0);
    // Reading ends at the empty Y entry: X keeps its 1, and Z is 0 although its data still says
    // -1.
    EXPECT_EQ(std::vector<int>(dirs, dirs + 3), (std::vector<int>{1, 0, 0}));
}

TEST_F(MachineDataReaders, SpindleOutputSpeedsByMode) {
    struct Case {
        int mode;
        int spindle;
        const char* jogText;
        int result;
        double actual;
    };
    const Case cases[] = {
        {0, 1, "", 1, 0.0},      // Jog with an empty JOG speed field
        {0, 1, "800", 1, 800.0},  // Jog takes the field
        {1, 1, "800", 1, 500.0},  // Auto: S 1000 at 50 %
        {3, 0, "", 1, 0.0},      // MDA with the spindle stopped
        {2, 1, "", 0, 500.0},    // a mode this panel never sets
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Set anew in each round because the Jog case with "800" overwrites the programmed speed.
        // Otherwise the Auto case would compute 800 at 50 % = 400 and not 500.
        state->SetSpindleSpeed(1000.0);
        state->m_spindleOverride = 50;
        g_OperatingMode = c.mode;
        g_SpindleState = c.spindle;
        panel->jogSpeedText = c.jogText;
        double actual = -1, maximum = -1;
        EXPECT_EQ(GetSpindleOutputSpeeds(actual, maximum), c.result);
        EXPECT_DOUBLE_EQ(actual, c.actual);
        // The maximum is delivered in every case, even for mode 2, where the call returns 0.
        EXPECT_DOUBLE_EQ(maximum, 3000.0);
    }
    // The JOG speed also became the programmed speed.
    g_OperatingMode = 0;
    panel->jogSpeedText = "800";
    double actual = 0, maximum = 0;
    GetSpindleOutputSpeeds(actual, maximum);
    EXPECT_DOUBLE_EQ(state->m_spindleSpeed, 800.0);

    // Not ready: untouched. A maximum that is not FLOAT: both 0.
    state->m_machineEnable = 0;
    actual = maximum = -1;
    EXPECT_EQ(GetSpindleOutputSpeeds(actual, maximum), 0);
    EXPECT_EQ(actual, -1);
    MakeReady();
    // The number is the same as before and only the type differs, so it is the type check that
    // makes the read fail.
    Store().Set("AXISSPDATA", "32260[0]", "INT", "3000");
    EXPECT_EQ(GetSpindleOutputSpeeds(actual, maximum), 0);
    EXPECT_EQ(actual, 0.0);
    EXPECT_EQ(maximum, 0.0);
}

// Uses the store as SetUp leaves it, with the shipped data read and no entry edited.
TEST_F(MachineDataReaders, ShippedControllerIsNotActivated) { EXPECT_FALSE(Store().IsActivated()); }
