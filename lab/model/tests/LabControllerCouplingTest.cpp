// The lab's controller coupling: lab signal codes to PMC bits, the commanded spindle speed with
// its override, jog keys, NC power, I/O-link units and panel signals through the I/O-link path.
#include "lab/model/tests/LabCouplingTestSupport.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks the shared code table against a list written out by hand, so moving a code to another bit
// has to be done in both places.
TEST(LabSignalCodes, EveryCodeNamesItsPmcBits) {
    struct Row {
        int code;
        char letter;
        int byte;
        int bit;
    };
    const Row used[] = {{0, 'G', 8, 4},    {5, 'G', 46, 3},   {6, 'G', 70, 4},   {8, 'G', 70, 5},   {9, 'G', 7, 2},
                        {10, 'G', 8, 5},   {14, 'G', 100, 0}, {15, 'G', 100, 1}, {16, 'G', 100, 2}, {17, 'G', 102, 0},
                        {18, 'G', 102, 1}, {19, 'G', 102, 2}, {20, 'X', 12, 6},  {23, 'G', 18, 0},  {24, 'G', 18, 1},
                        {25, 'G', 43, 2},  {26, 'G', 43, 1},  {27, 'G', 43, 0},  {28, 'G', 43, 7},  {30, 'G', 114, 0},
                        {31, 'G', 114, 1}, {32, 'G', 114, 2}, {33, 'G', 116, 0}, {34, 'G', 116, 1}, {35, 'G', 116, 2}};
    int found = 0;
    // Starts below the first code and runs one past the last, so both ends of the range are
    // probed. The count of 25 equals the rows above, which shows that no further code is in use.
    for (int code = -1; code <= kLabSignalCodeCount; ++code)
        if (FindLabSignalCode(code)) ++found;
    EXPECT_EQ(found, 25);
    for (const Row& r : used) {
        SCOPED_TRACE(r.code);
        // A new CRT for each row, because some codes clear others and bits left from an earlier
        // row could hide or cause a failure.
        CFakeCrt pmc(CLabControllerWindow::kFanuc0iM);
        WriteLabSignal(pmc, r.code, 1);
        EXPECT_EQ(pmc.GetPmcBit(r.letter, r.byte, r.bit), 1);
        EXPECT_EQ(ReadLabSignal(pmc, r.code), 1);
        WriteLabSignal(pmc, r.code, 0);
        EXPECT_EQ(ReadLabSignal(pmc, r.code), 0);
    }
    CFakeCrt pmc(CLabControllerWindow::kFanuc0iM);
    for (int unused : {1, 2, 3, 4, 7, 11, 12, 13, 21, 22, 29, 36, -1}) {
        WriteLabSignal(pmc, unused, 1);
        EXPECT_EQ(ReadLabSignal(pmc, unused), 0) << unused;
    }
    // Writing an unused code must not even store a 0, which would leave an entry in the map.
    EXPECT_TRUE(pmc.bits.empty());
    // The memory protect keys go together; spindle directions exclude each other; cycle start
    // ends feed hold.
    WriteLabSignal(pmc, 5, 1);
    // Code 5 writes G46.3 to G46.6 together and reads 1 only while all four are set, so clearing
    // G46.5 alone turns it off.
    for (int bit = 3; bit <= 6; ++bit) EXPECT_EQ(pmc.GetPmcBit('G', 46, bit), 1);
    pmc.SetPmcBit('G', 46, 5, 0);
    EXPECT_EQ(ReadLabSignal(pmc, 5), 0);
    // Code 8 sets G70.5; code 6 then sets G70.4 and clears G70.5. In the same way code 9 clears
    // the G8.5 that code 10 has set.
    WriteLabSignal(pmc, 8, 1);
    WriteLabSignal(pmc, 6, 1);
    EXPECT_EQ(ReadLabSignal(pmc, 8), 0);
    WriteLabSignal(pmc, 10, 1);
    WriteLabSignal(pmc, 9, 1);
    EXPECT_EQ(ReadLabSignal(pmc, 10), 0);
}

// Both CRTs exist during the whole test, so only the machine kind decides which one is addressed.
// A signal sent to the wrong one would show up in its bits or key log.
TEST(LabControllerCoupling, PanelSignalsGoToTheCrtOfTheMachineKind) {
    LabFixture f;
    EXPECT_EQ(GetPanelSignal(6), 0);  // kind 0
    CFakeCrt m(CLabControllerWindow::kFanuc0iM);
    CFakeCrt t(CLabControllerWindow::kFanuc0iT);
    SetCurrentMachineKind(7);
    SetPanelSignal(6, 1);
    EXPECT_EQ(GetPanelSignal(8), 0);
    EXPECT_EQ(GetPanelSignal(6), 1);
    EXPECT_TRUE(t.bits.empty());
    EXPECT_EQ(GetPanelSignal(7), 0);
    SetPanelSignal(7, 1);
    EXPECT_EQ(m.keyWrites.size(), 1u);  // unused codes never reach the CRT
    SetCurrentMachineKind(4);
    EXPECT_EQ(GetPanelSignal(6), 0);
    SetPanelSignal(30, 1);
    EXPECT_EQ(t.GetPmcBit('G', 114, 0), 1);
    // These kinds use neither CRT: the write is dropped and the read gives 0, although code 6 is
    // still set on the M CRT.
    for (int kind : {1, 2, 8}) {
        SetCurrentMachineKind(kind);
        SetPanelSignal(0, 1);
        EXPECT_EQ(GetPanelSignal(6), 0);
    }
    EXPECT_EQ(t.keyWrites.size(), 1u);
}

TEST(LabControllerCoupling, SpindleSpeedIsTheCommandedSpeedTimesOverride) {
    LabFixture f;
    const auto scratch = std::filesystem::temp_directory_path() / "kt_lab_coupling_state";
    std::filesystem::create_directories(scratch);
    SetAppDirectory(scratch.string());
    {
        // The inner block ends the life of the state while the scratch directory is still the
        // application directory, so files it may touch there stay out of the test data.
        CStateParams state;
        g_pStateParams = &state;
        CFakeCrt t(CLabControllerWindow::kFanuc0iT);
        CFakeCrt hnc(CLabControllerWindow::kHnc21T);
        struct Row {
            int kind;
            int speed;
            int override;
            int expected;
        };
        // The override is a percentage and the result is cut towards zero: 1200 * 85 / 100 = 1020,
        // 999 * 33 / 100 = 329.67 gives 329, and -999 gives -329, not -330.
        for (const Row& r : {Row{4, 1200, 85, 1020}, Row{4, 999, 33, 329}, Row{5, -999, 33, -329}, Row{6, 1000, 50, 0},
                             Row{8, 1200, 100, 0}, Row{1, 1200, 100, 0}}) {
            SCOPED_TRACE(r.kind);
            SetCurrentMachineKind(r.kind);
            // Reset for each row, so a kind that stores no speed reads 0 and not the speed of the
            // row before.
            state.SetSpindleSpeed(0.0);
            state.m_spindleOverride = r.override;
            SetControllerSpindleSpeed(r.speed);
            EXPECT_EQ(GetControllerSpindleSpeed(), r.expected);  // kind 6 has no M CRT here
        }
        // For kind 8 the speed goes to the CRT through SetCommandedSpindleSpeed and not into the
        // shared state.
        EXPECT_EQ(hnc.commanded, 1200.0);
        EXPECT_EQ(state.m_spindleSpeed, 0.0);  // the HNC-21T keeps its own speed
    }
    g_pStateParams = nullptr;
    SetAppDirectory(KT_TEST_DATA_DIR "/lab");
}

// The return value tells whether the jog keys can be read for this kind and axis, and d carries
// the direction. True with d = 0 means that no key is held, so callers need both. The start value
// 7 is one that no call gives.
TEST(LabControllerCoupling, JogDirectionFollowsTheJogKeysOfTheKind) {
    LabFixture f;
    int d = 7;
    SetCurrentMachineKind(5);
    EXPECT_FALSE(GetJogDirection(0, d));  // no T CRT
    CFakeCrt t(CLabControllerWindow::kFanuc0iT);
    t.SetPanelKey(16, 1);  // jog + of axis 3
    EXPECT_TRUE(GetJogDirection(1, d));
    EXPECT_EQ(d, 1);
    EXPECT_TRUE(GetJogDirection(2, d));
    EXPECT_EQ(d, 0);
    // Only axis indexes 0 to 2 exist.
    EXPECT_FALSE(GetJogDirection(3, d));
    t.SetPanelKey(17, 1);  // jog - of axis 1
    EXPECT_TRUE(GetJogDirection(0, d));
    EXPECT_EQ(d, -1);
    SetCurrentMachineKind(6);
    EXPECT_FALSE(GetJogDirection(0, d));
    CFakeCrt m(CLabControllerWindow::kFanuc0iM);
    // The key layout differs between the CRTs: index 1 has its plus key at code 15 on the M CRT
    // but at 16 on the T CRT, as the lathe's second axis uses the keys of axis 3.
    m.SetPanelKey(15, 1);
    m.SetPanelKey(18, 1);  // + wins over -
    EXPECT_TRUE(GetJogDirection(1, d));
    EXPECT_EQ(d, 1);
    m.SetPanelKey(19, 1);
    EXPECT_TRUE(GetJogDirection(2, d));
    EXPECT_EQ(d, -1);
    struct Row {
        int kind;
        bool result;
    };
    for (const Row& r : {Row{1, false}, Row{3, false}, Row{8, false}, Row{0, true}}) {
        SetCurrentMachineKind(r.kind);
        EXPECT_EQ(GetJogDirection(0, d), r.result) << r.kind;
        // The direction is set to 0 even when the call returns false, so an old -1 cannot live on
        // in the caller's variable.
        EXPECT_EQ(d, 0);
    }
    CFakeSinumerikPanel panel;
    SetCurrentMachineKind(2);
    EXPECT_TRUE(GetJogDirection(0, d));
}

TEST(LabControllerCoupling, ControllerPowerAndSystemQueries) {
    LabFixture f;
    CFakeCrt m(CLabControllerWindow::kFanuc0iM);
    CFakeCrt hnc(CLabControllerWindow::kHnc21T);
    SetCurrentMachineKind(7);
    SetControllerPower(1);
    SetCurrentMachineKind(8);
    SetControllerPower(0);
    SetCurrentMachineKind(4);
    // The kind asks for a T CRT, which is absent here, so the call must do nothing and not fall
    // back to one of the two present. The power logs below hold one entry each.
    SetControllerPower(1);  // no T CRT
    EXPECT_EQ(m.power, std::vector<int>{1});
    EXPECT_EQ(hnc.power, std::vector<int>{0});
    auto* mc = Place<CNamedElem>(f.model, "CEDeviceSystemFanuc0iMateMC");
    auto* other = Place<CNamedElem>(f.model, "CEDeviceSystemSIEMENS802C");
    EXPECT_TRUE(IsFanucSystemEid(mc->GetEID()));
    EXPECT_FALSE(IsFanucSystemEid(other->GetEID()));
    // Only FANUC BIS motors of the axis stop.
    auto* x = Place<CFakeFanucMotor>(f.model, 0);
    auto* z = Place<CFakeFanucMotor>(f.model, 2);
    // The argument is the axis index, so only the motor built with axis 2 receives a run command,
    // and with direction 0.
    f.model.StopServoMotors(2);
    EXPECT_EQ(x->stops, 0);
    EXPECT_EQ(z->stops, 1);
    EXPECT_EQ(z->run, 0);
}

// Goes from a dead link to a live one, then breaks one part of the chain at a time and repairs it,
// so each refusal has a single cause.
TEST(LabIOLink, PanelSignalsReachTheControllerOnlyThroughALiveIOLink) {
    IOLinkLab lab(6);
    CFakeCrt crt(CLabControllerWindow::kFanuc0iM);
    EXPECT_EQ(lab.f.model.IsBridgeChainedToMC(lab.bridge), 1);
    // The board unpowered: the input is forced to 0.
    crt.SetPanelKey(9, 1);
    // SetPanelKey logs its own writes, so the one used for the setup is removed before the log is
    // compared.
    crt.keyWrites.clear();
    lab.board->SetPowered(0);
    EXPECT_EQ(SyncPanelSignal(lab.Record(1)), 0);
    EXPECT_EQ(crt.keyWrites, (std::vector<std::pair<int, int>>{{9, 0}}));
    // Powered and linked: copied once, then only confirmed.
    lab.board->SetPowered(1);
    EXPECT_EQ(SyncPanelSignal(lab.Record(1)), 1);
    // The second call finds the controller already at 1 and writes nothing, which is why the log
    // holds one {9, 1} and not two.
    EXPECT_EQ(SyncPanelSignal(lab.Record(1)), 1);
    EXPECT_EQ(crt.keyWrites, (std::vector<std::pair<int, int>>{{9, 0}, {9, 1}}));
    EXPECT_EQ(GetPanelSignal(9), 1);
    // A disabled bridge, a broken I/O-link cable, a wrong terminal id: not fed.
    lab.bridge->enabled = 0;
    EXPECT_EQ(lab.f.model.SyncPanelSignal(lab.Record(1)), 0);
    // A broken chain does more than block new values: the input that was 1 is taken back to 0.
    EXPECT_EQ(GetPanelSignal(9), 0);
    lab.bridge->enabled = 1;
    lab.link->SetFault();
    EXPECT_EQ(lab.f.model.SyncPanelSignal(lab.Record(1)), 0);
    lab.link->ClearFault();
    EXPECT_EQ(lab.f.model.SyncPanelSignal({9, -5, lab.panel->GetEID(), 1}), 0);
    // With everything repaired the same record is accepted again, so the refusals have left no
    // lasting state.
    EXPECT_EQ(lab.f.model.SyncPanelSignal(lab.Record(1)), 1);
    // The HNC-21T has no such inputs.
    SetCurrentMachineKind(8);
    crt.keyWrites.clear();
    EXPECT_EQ(lab.f.model.SyncPanelSignal(lab.Record(0)), 0);
    EXPECT_TRUE(crt.keyWrites.empty());
}

// The search from a panel terminal to the bridge follows single wires and closed contacts, but not
// multi-core cables.
TEST(LabIOLink, ABridgeReachedOverAMultiCoreCableDoesNotFeed) {
    IOLinkLab lab(6);
    CFakeCrt crt(CLabControllerWindow::kFanuc0iM);
    Sock* cabled = lab.panel->Add("233", "B", "B");
    Cable(lab.f.model, {cabled}, {lab.bridge->terminals["B02"]});
    EXPECT_EQ(lab.f.model.IsFedThroughIOBoard(cabled), 0);
    EXPECT_EQ(lab.f.model.IsFedThroughIOBoard(lab.key), 1);
    // Through a closed contact of another device the bridge is still reached.
    auto* relay = Place<CTestButton>(lab.f.model, 1);
    Sock* far = lab.panel->Add("234", "B", "B");
    Wire(lab.f.model, far, relay->a);
    Wire(lab.f.model, relay->b, lab.bridge->terminals["B03"]);
    EXPECT_EQ(lab.f.model.IsFedThroughIOBoard(far), 1);
    // Opening the contact cuts the only path from terminal 234 to the bridge.
    relay->Set(0);
    EXPECT_EQ(lab.f.model.IsFedThroughIOBoard(far), 0);
    EXPECT_EQ(lab.f.model.IsIOBoardLive(lab.bridge->GetEID()), 0);  // not an I/O board
}

// Follows the chain from the system through each board's onward socket, so the units are listed in
// the order of the cables.
TEST(LabIOLink, RegistersTheBoardsBehindTheMillSystem) {
    IOLinkLab lab(6);
    CFakeCrt crt(CLabControllerWindow::kFanuc0iM);
    auto* second = Place<CFakeME1>(lab.f.model);
    Cable(lab.f.model, {lab.board->jd1a}, {second->jd1b});
    lab.f.model.RegisterIOLinkUnits();
    EXPECT_EQ(crt.units, (std::vector<CLibElem*>{lab.board, second}));
    // A board whose JD1B cable is broken is not registered, nor any behind it.
    lab.link->SetFault();
    lab.f.model.RegisterIOLinkUnits();
    // Registering clears the old list before it searches, once per call. Without that, the two
    // boards of the first call would still be listed after the cable broke.
    EXPECT_TRUE(crt.units.empty());
    EXPECT_EQ(crt.clears, 2);
}

}  // namespace
