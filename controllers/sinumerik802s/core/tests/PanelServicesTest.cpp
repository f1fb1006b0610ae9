// What the panel offers the lab and the run: PLC outputs, owner, switch inputs, program line,
// start key, coolant lamp, jog timers and the lab access pass-throughs that reach the panel.
#include "SinumerikFixture.h"

#include "controllers/sinumerik802s/core/MachineDataReaders.h"
#include "controllers/sinumerik802s/core/SinumerikLabAccess.h"
#include "controllers/sinumerik802s/core/SinumerikTimers.h"
#include "lab/core/LibElem.h"
#include "nc/LumoCFLBuffer.h"
#include "state/MachiningLink.h"

#include <climits>
#include <map>

namespace {

// Adds nothing to the fixture and does not load the shipped machine data, so a test that depends
// on an entry sets it itself.
class PanelServices : public SinumerikFixture {};

// Timers on a clock of their own: Advance fires every timer whose period has run out.
class CFakeClock : public ISinumerikTimers {
public:
    // The id doubles as the returned handle. Setting an id that is already running replaces its
    // entry and starts the period again from now.
    int SetTimer(int id, int periodMs) override {
        timers[id] = {periodMs, now + periodMs};
        return id;
    }
    // The id is recorded even if no such timer runs, so the killed list shows each request and not
    // just the successful ones.
    void KillTimer(int id) override {
        timers.erase(id);
        killed.push_back(id);
    }
    // Returns the ids that came due and calls no handler. They are grouped by ascending id, not
    // sorted by time, and an id appears once for each period that ran out. Periods must be greater
    // than 0, or the inner loop would not end.
    std::vector<int> Advance(int ms) {
        std::vector<int> fired;
        const int end = now + ms;
        for (auto& [id, t] : timers)
            for (; t.due <= end; t.due += t.period) fired.push_back(id);
        now = end;
        return fired;
    }
    struct Timer {
        // The period is a length in ms, while due is a point on this clock, comparable with now.
        int period, due;
    };
    std::map<int, Timer> timers;
    std::vector<int> killed;
    int now = 0;
};

// Only the machine zero matters here. Its three values differ in size and sign, so a swapped axis
// or a wrong sign would show in the result.
class CMachineZeroDocument : public IMillingDocument {
public:
    double GetWorkX() const override { return 0; }
    double GetWorkY() const override { return 0; }
    double GetWorkZ() const override { return 0; }
    double GetMirrorX() const override { return 0; }
    double GetMirrorZ() const override { return 0; }
    bool LocateBlock(int, int*) override { return false; }
    void LoadRunProgram(int) override {}
    void GetMachineZero(double xyz[3]) const override {
        xyz[0] = 10.0;
        xyz[1] = -20.0;
        xyz[2] = 0.5;
    }
};

// Offers the two calls ShowIfChanged makes and counts each setVisible, so a needless call is
// noticed even when the visibility ends up the same.
class CVisibleWindow {
public:
    bool isHidden() const { return hidden; }
    void setVisible(bool visible) {
        hidden = !visible;
        ++changes;
    }
    bool hidden = true;
    int changes = 0;
};

}  // namespace

TEST_F(PanelServices, PlcOutputsMapOntoTheTwoImages) {
    struct Row {
        int n;
        int image;  // 0 the first image, 1 the second
        int byte, bit;
    };
    // Outputs 1 to 9 run through the first image, starting at bit 0 of byte 0, so 8 is bit 7 and 9
    // moves on to byte 1. Outputs 0, 10 and 11 share byte 0 of the second image.
    const Row rows[] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 1}, {5, 0, 0, 4}, {8, 0, 0, 7},
                        {9, 0, 1, 0}, {10, 1, 0, 1}, {11, 1, 0, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        CTestPanel p;
        p.SetPlcOutput(row.n, 1);
        // Reading all outputs back shows that no two numbers share a bit.
        for (int n = 0; n < CSinumerikPanelCore::kPlcOutputs; ++n) EXPECT_EQ(p.GetPlcOutput(n), n == row.n ? 1 : 0) << n;
        const auto& image = row.image == 0 ? p.m_byPlcOutput : p.m_byPlcOutputEx;
        const auto& other = row.image == 0 ? p.m_byPlcOutputEx : p.m_byPlcOutput;
        // Compares the whole byte: output 5 is bit 4, so the byte must be 16 with no other bit
        // set.
        EXPECT_EQ(image[size_t(row.byte)], 1 << row.bit);
        EXPECT_EQ(other, (std::array<uint8_t, 128>{}));
        p.SetPlcOutput(row.n, 0);
        EXPECT_EQ(p.GetPlcOutput(row.n), 0);
        EXPECT_EQ(image[size_t(row.byte)], 0);
    }
    // Numbers outside 0..11 read 0 and write nothing.
    for (int n : {-1, 12, 127, INT_MIN}) {
        // The fixture's panel has had no output set so far, so the all-zero images checked after
        // the loop prove that these calls wrote nothing.
        panel->SetPlcOutput(n, 1);
        EXPECT_EQ(panel->GetPlcOutput(n), 0);
    }
    EXPECT_EQ(panel->m_byPlcOutput, (std::array<uint8_t, 128>{}));
    EXPECT_EQ(panel->m_byPlcOutputEx, (std::array<uint8_t, 128>{}));
}

TEST_F(PanelServices, OwnerDeviceIsSetOnce) {
    CLibElem first, second;
    EXPECT_EQ(panel->GetOwnerDevice(), nullptr);
    EXPECT_EQ(panel->SetOwnerDevice(&first), 1);
    // A refused call returns 0 and keeps the first owner; it does not replace it.
    EXPECT_EQ(panel->SetOwnerDevice(&second), 0);
    EXPECT_EQ(panel->GetOwnerDevice(), &first);
}

TEST_F(PanelServices, EffectiveSwitchInputsNeedLabPanelAndEnable) {
    Store().Set("COMMDATA", "14512[0]", "HEX", "11111111");
    Store().Set("COMMDATA", "14512[1]", "HEX", "11100111");  // Y reference cam (bit 3) and Y- (bit 4) disabled
    const int lab[9] = {1, 1, 0, 1, 1, 1, 1, 0, 1};
    panel->SetLabSwitchStates(lab);
    // An input counts when the lab switch, this panel flag and the enable bit are all 1. Entries 1
    // and 8 fail here, 2 and 7 fail in the lab states, 3 and 4 are disabled by the data, which
    // leaves 0, 5 and 6.
    panel->m_bRefApproach = {1, 0, 1, 1, 1, 1, 1, 1, 0};
    int out[9];
    panel->GetEffectiveSwitchInputs(out);
    EXPECT_EQ(std::vector<int>(out, out + 9), (std::vector<int>{1, 0, 0, 0, 0, 1, 1, 0, 0}));
    // The three answers agree with entries 0, 3 and 6 of the array above.
    EXPECT_EQ(panel->IsXRefCamInput(), 1);
    EXPECT_EQ(panel->IsYRefCamInput(), 0);
    EXPECT_EQ(panel->IsZRefCamInput(), 1);
    // Not ready: no input is effective.
    state->m_emergencyStop = 1;
    panel->GetEffectiveSwitchInputs(out);
    EXPECT_EQ(std::vector<int>(out, out + 9), std::vector<int>(9, 0));
}

TEST_F(PanelServices, ProgramLineIsClampedIntoTheProgram) {
    struct Case {
        const char* text;
        int n;
        int line;
    };
    // Lines count from 0, so in a text of ten lines a request for 10 ends at 9, the last one. A
    // negative number gives 0, and INT_MAX also gives 0, not the last line.
    const Case cases[] = {
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 10, 9}, {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 4, 4},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", -5, 0}, {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", INT_MAX, 0},
        {"", 3, 0},  // an empty text has one empty line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ASSERT_EQ(g_ProgramBuffer.SetText(c.text), 1);
        // 77 lies outside each of these texts, so the expected line must have been written by the
        // call.
        panel->m_nProgramLine = 77;
        panel->SetProgramLine(c.n);
        EXPECT_EQ(panel->GetProgramLine(), c.line);
    }
    // A buffer that was never counted has no line: 0, never below.
    CTestPanel fresh;
    // The buffer is global, so its count is saved here and put back after the check.
    const int count = g_ProgramBuffer.m_nLineCount;
    g_ProgramBuffer.m_nLineCount = 0;
    fresh.SetProgramLine(5);
    EXPECT_EQ(fresh.GetProgramLine(), 0);
    g_ProgramBuffer.m_nLineCount = count;
    // Switched off: nothing changes.
    state->SetPowerOn(0);
    panel->SetProgramLine(2);
    EXPECT_EQ(panel->GetProgramLine(), 0);
    // The text would outlive this test, so the shared buffer is left empty.
    g_ProgramBuffer.SetText("");
}

// The lock starts a new cycle; the run time already holds each second of the last one, once.
TEST_F(PanelServices, StartKeyLockRestartsTheCycleTimeUnlessSingleBlock) {
    // The time goes into both the total and the cycle. Locking the key then clears the cycle
    // alone.
    state->AddRunTime(12.5);
    panel->LockStartKey();
    EXPECT_EQ(panel->IsStartKeyEnabled(), 0);
    double total = 0, cycle = 0;
    state->GetRunTimes(total, cycle);
    EXPECT_DOUBLE_EQ(total, 12.5);
    EXPECT_DOUBLE_EQ(cycle, 0.0);
    panel->EnableStartKey();
    EXPECT_EQ(panel->IsStartKeyEnabled(), 1);

    // In single block the lock has no effect: the key stays enabled, the cycle keeps its 3.0 and
    // the total is 12.5 + 3.0 = 15.5.
    g_SinumerikSingleBlock = 1;
    state->AddRunTime(3.0);
    panel->LockStartKey();
    EXPECT_EQ(panel->IsStartKeyEnabled(), 1);
    state->GetRunTimes(total, cycle);
    EXPECT_DOUBLE_EQ(total, 15.5);
    EXPECT_DOUBLE_EQ(cycle, 3.0);
    // Holds one 0 from the first lock and one 1 from enabling the key; the ignored lock added
    // nothing.
    EXPECT_EQ(panel->startKey, (std::vector<int>{0, 1}));
}

TEST_F(PanelServices, CoolantLampFollowsTheCoolantCode) {
    for (auto [code, lamp] : {std::pair{8, 0}, {7, 0}, {9, 1}}) {
        state->m_lastCoolantCode = uint8_t(code);
        panel->RefreshCoolantLamp();
        EXPECT_EQ(panel->GetCoolantLampState(), lamp) << code;
    }
    // Each refresh reports to the panel, also when the lamp does not change: codes 8 and 7 produce
    // two 0s in a row.
    EXPECT_EQ(panel->lamp, (std::vector<int>{0, 0, 1}));
}

TEST_F(PanelServices, OverTravelAxesOfTheJogDirection) {
    struct Case {
        int direction;
        int flagged;  // over-travel flag set at this index, -1 none
        std::vector<int> out;
    };
    // Directions 1 and 2 belong to axis 0, 4 to axis 1 and 8 to axis 2. The flag must sit at the
    // index equal to the direction, so direction 2 with flag 1 reports nothing. Values such as 3
    // or 6 name no single axis and give none even when flagged, and 9 and INT_MIN must not be used
    // as an index.
    const Case cases[] = {
        {2, 2, {0, -1, -1}}, {1, 1, {0, -1, -1}}, {4, 4, {-1, 1, -1}}, {8, 8, {-1, -1, 2}},
        {-1, 2, {-1, -1, -1}}, {2, 1, {-1, -1, -1}}, {0, 0, {-1, -1, -1}}, {3, 3, {-1, -1, -1}},
        {6, 6, {-1, -1, -1}}, {9, -1, {-1, -1, -1}}, {INT_MIN, -1, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        panel->m_bOverTravel = {};
        if (c.flagged >= 0) panel->m_bOverTravel[size_t(c.flagged)] = 1;
        panel->m_nJogDirection = c.direction;
        // 5 is neither an axis number nor -1, so entries the call failed to write would stand out.
        int out[3] = {5, 5, 5};
        GetOverTravelAxes(out);
        EXPECT_EQ(std::vector<int>(out, out + 3), c.out);
    }
    // Other kinds, or no panel: none.
    panel->m_nJogDirection = 2;
    panel->m_bOverTravel[2] = 1;
    SetCurrentMachineKind(MACHINE_HNC21T);
    int out[3];
    GetOverTravelAxes(out);
    EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{-1, -1, -1}));
    SetCurrentMachineKind(MACHINE_802S);
    GetOverTravelAxes(out);
    EXPECT_EQ(out[0], 0);
    panel.reset();
    GetOverTravelAxes(out);
    EXPECT_EQ(out[0], -1);
}

TEST_F(PanelServices, RelativeMachinePositionAndModes) {
    panel->m_vecMachinePos = {100.0, 50.0, -3.0};
    double out[3];
    panel->GetRelativeMachinePosition(out);
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{100.0, 50.0, -3.0}));
    CMachineZeroDocument document;
    SetMillingDocument(&document);
    panel->GetRelativeMachinePosition(out);
    // The document is a local object, so it has to be deregistered before the test returns.
    SetMillingDocument(nullptr);
    // The machine zero is subtracted per axis: 100 - 10 = 90, 50 - (-20) = 70 and -3 - 0.5 = -3.5.
    // Without a document the position came back unchanged.
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{90.0, 70.0, -3.5}));

    // Mode 0 is Jog, and 1 and 3 count as Auto or MDA. Modes 2 and 9 belong to neither group, so
    // one answer is not simply the opposite of the other.
    for (auto [mode, jog, auto_] : {std::tuple{0, 1, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}, {9, 0, 0}}) {
        g_OperatingMode = mode;
        EXPECT_EQ(panel->IsJogMode(), jog) << mode;
        EXPECT_EQ(panel->IsAutoOrMdaMode(), auto_) << mode;
    }
}

TEST_F(PanelServices, JogTimersRepeatEveryHalfSecondBySlot) {
    CFakeClock clock;
    // The panel keeps using this local clock and kills its timers on destruction, so it must be
    // gone before the clock is. The reset at the end of the test sees to that.
    panel->SetTimers(&clock);
    // The first argument asks for a running timer to be killed first, and the second is the slot,
    // which is also the timer id. Slot 3 is still empty, so nothing is killed yet.
    panel->StartJogTimer(1, 3);
    EXPECT_EQ(panel->m_nJogTimer[3], 3);
    EXPECT_TRUE(clock.Advance(499).empty());
    EXPECT_EQ(clock.Advance(1), (std::vector<int>{3}));
    // The clock stands at 500 and moves to 1500, which passes the due times 1000 and 1500.
    EXPECT_EQ(clock.Advance(1000), (std::vector<int>{3, 3}));
    // A restart kills the running timer first.
    panel->StartJogTimer(1, 3);
    EXPECT_EQ(clock.killed, (std::vector<int>{3}));
    // Without kill the slot is only forgotten; the timer runs on.
    panel->KillJogTimer(0, 3);
    EXPECT_EQ(panel->m_nJogTimer[3], 0);
    EXPECT_EQ(clock.timers.count(3), 1u);
    panel->StartJogTimer(0, 6);
    panel->KillJogTimer(1, 6);
    EXPECT_EQ(clock.timers.count(6), 0u);
    // Slots outside 1..6 are ignored.
    for (int slot : {0, 7, -1}) {
        panel->StartJogTimer(1, slot);
        panel->KillJogTimer(1, slot);
    }
    // What remains is timer 3, which was forgotten without a kill. Timer 6 was killed, and the
    // invalid slots created none.
    EXPECT_EQ(clock.timers.size(), 1u);
    // The panel kills what it still holds when it goes.
    panel->StartJogTimer(1, 1);
    panel->StartJogTimer(1, 5);
    clock.killed.clear();
    panel.reset();
    // Timer 3 is missing although it still runs, because its slot was set to 0 and the panel no
    // longer knows of it.
    EXPECT_EQ(clock.killed, (std::vector<int>{1, 5}));
}

TEST_F(PanelServices, ShowIfChangedTouchesOnlyAChange) {
    CVisibleWindow w;
    // The window starts hidden, so a request to hide it makes no call.
    CSinumerikPanelCore::ShowIfChanged(&w, 0);
    EXPECT_EQ(w.changes, 0);
    CSinumerikPanelCore::ShowIfChanged(&w, 1);
    // Any value other than 0 means visible, so 5 after 1 is no change and the count stays at 1.
    CSinumerikPanelCore::ShowIfChanged(&w, 5);
    EXPECT_FALSE(w.hidden);
    EXPECT_EQ(w.changes, 1);
    CSinumerikPanelCore::ShowIfChanged(&w, 0);
    EXPECT_TRUE(w.hidden);
    EXPECT_EQ(w.changes, 2);
    // A null window is ignored. The cast is needed because a bare nullptr has no window type to
    // deduce.
    CSinumerikPanelCore::ShowIfChanged(static_cast<CVisibleWindow*>(nullptr), 1);
}

TEST_F(PanelServices, LabAccessReachesThePanel) {
    // Motor values go to the panel for kind 1 only; the spindle state always.
    const int axes[3] = {1, -1, 0};
    SetLabMotorStates(axes, 2, 7);
    EXPECT_EQ(g_SpindleState, 2);
    EXPECT_EQ(panel->m_nAxisMotorState, (std::array<int, 3>{1, -1, 0}));
    EXPECT_EQ(panel->m_nLabSpindleValue, 7);
    EXPECT_EQ(GetLabSpindleState(), 2);
    state->m_machineEnable = 0;
    // g_SpindleState still holds 2; the reader masks it while the machine enable is off.
    EXPECT_EQ(GetLabSpindleState(), 0);
    SetCurrentMachineKind(MACHINE_802S);
    const int other[3] = {5, 5, 5};
    SetLabMotorStates(other, 1, 0);
    // With this kind the spindle state is taken over, but the axis values 5 do not reach the
    // panel, which keeps 1, -1, 0.
    EXPECT_EQ(g_SpindleState, 1);
    EXPECT_EQ(panel->m_nAxisMotorState, (std::array<int, 3>{1, -1, 0}));

    // Coolant output: enable, released stop and coolant; neither power nor panel.
    MakeReady();
    state->m_coolantOn = 1;
    // Power stays off for the rest of this block, so the 1 that follows shows that power is not a
    // condition.
    state->SetPowerOn(0);
    EXPECT_EQ(IsCoolantOutputOn(), 1);
    state->m_emergencyStop = 1;
    EXPECT_EQ(IsCoolantOutputOn(), 0);
    state->m_emergencyStop = 0;
    state->m_coolantOn = 0;
    EXPECT_EQ(IsCoolantOutputOn(), 0);

    // Displayed speeds: only the fields that are shown.
    double actual = -1, set = -1;
    panel->speedShown[1] = true;
    // Field 0 has text but is not marked as shown, so its speed is reported as 0 and not 120.
    panel->speedText[0] = "120";
    panel->speedText[1] = "1500.5";
    GetDisplayedSpindleSpeeds(actual, set);
    EXPECT_EQ(actual, 0.0);
    EXPECT_EQ(set, 1500.5);

    // Without the panel or the window they need: neutral.
    panel.reset();
    // Reset to -1 so that the zeros below must come from the call and not from the earlier check.
    actual = set = -1;
    GetDisplayedSpindleSpeeds(actual, set);
    EXPECT_EQ(actual, 0.0);
    EXPECT_EQ(set, 0.0);
    SetCurrentMachineKind(MACHINE_HNC21T);
    EXPECT_EQ(IsHncTerminalOnXS30(12), 0);
    EXPECT_EQ(IsFaultFileUploading(), 0);
}
