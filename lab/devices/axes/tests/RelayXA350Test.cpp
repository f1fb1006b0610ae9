// The XA-350 board in a SINUMERIK 802C lab: its relays by spindle direction, machine data, X200
// and supply; the PLC outputs 10 and 11; the nine inputs to the panel; the first board only; the
// inputs of an axis layout; the contact rules and the lab-file marker.
#include "lab/devices/axes/RelayXA350.h"
#include "lab/devices/axes/tests/AxisLab.h"
#include "common/IniFile.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

// An 802C unit and a board on one 24 V supply, X200 wired to SIGNALOUT1 and 24 V on the commons
// of Q0-Q2; SIGNALIN1/2 to X100/X101 only when asked (the PLC outputs then drive the coils).
struct BoardLab : AxisLab {
    explicit BoardLab(bool x200 = true, bool signalIn = false, bool boardSupplied = true) {
        unit = Add<CEDeviceSystemSIEMENS802C>("SIEMENS802C");
        board = Add<CEDeviceRelayXA_350>("XA_350");
        EXPECT_NE(unit, nullptr);
        EXPECT_NE(board, nullptr);
        const auto [plus, minus] = Supply24();
        Connect(plus, Terminal(unit, "P24"));
        Connect(minus, Terminal(unit, "M"));
        if (boardSupplied) {
            Connect(plus, Terminal(board, "24V"));
            Connect(minus, Terminal(board, "0V"));
        }
        if (x200) Connect(Terminal(unit, "X200"), Terminal(board, "SIGNALOUT1"));
        if (signalIn) {
            Connect(Terminal(board, "SIGNALIN1"), Terminal(unit, "X100"));
            Connect(Terminal(board, "SIGNALIN2"), Terminal(unit, "X101"));
        }
        for (const char* c : {"Q0.C", "Q1.C", "Q2.C"}) Connect(plus, Terminal(board, c));
        EXPECT_NE(panel, nullptr);
    }
    // NO and NC of relay k by their terminals: 1 carrying 24 V, 0 not.
    std::pair<int, int> Relay(int k) {
        const std::string q = "Q" + std::to_string(k);
        return {Carries24(Terminal(board, q + ".NO")) ? 1 : 0, Carries24(Terminal(board, q + ".NC")) ? 1 : 0};
    }
    CEDeviceSystemSIEMENS802C* unit = nullptr;
    CEDeviceRelayXA_350* board = nullptr;
};

TEST(RelayXA350, RelaysFollowTheSpindleWhileConnectedSuppliedAndEnabled) {
    struct Case {
        int direction;
        int item4, item6Clear;
        bool x200, supplied;
        std::pair<int, int> q0, q1;
    };
    const Case cases[] = {
        {1, 1, 1, true, true, {1, 0}, {0, 1}},
        {2, 1, 1, true, true, {0, 1}, {1, 0}},
        {0, 1, 1, true, true, {0, 1}, {0, 1}},
        {1, 1, 0, true, true, {0, 1}, {0, 1}},   // 14512[6] set: released
        {2, 0, 1, true, true, {0, 1}, {0, 1}},   // 14512[4] clear: released
        {1, 1, 1, true, false, {0, 1}, {0, 1}},  // no supply: released
        {1, 1, 1, false, true, {0, 0}, {0, 0}},  // not on X200: every contact open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " 14512[4] " << c.item4 << " [6] clear "
                                        << c.item6Clear << " X200 " << c.x200 << " supplied " << c.supplied);
        BoardLab lab(c.x200, false, c.supplied);
        lab.panel->item4 = c.item4;
        lab.panel->item6Clear = c.item6Clear;
        lab.model.SetSpindleDirection(c.direction, 1);
        EXPECT_EQ(lab.board->GetCoil(0), c.direction == 1 ? 1 : 0);
        EXPECT_EQ(lab.board->GetCoil(1), c.direction == 2 ? 1 : 0);
        EXPECT_EQ(lab.Relay(0), c.q0);
        EXPECT_EQ(lab.Relay(1), c.q1);
        EXPECT_EQ(lab.Relay(2), c.x200 ? std::make_pair(0, 1) : std::make_pair(0, 0));
    }
}

// The spindle and the coolant are passed on to the board in every evaluation: the coolant
// relay follows the machine's coolant at the next evaluation, the spindle relays staying as set.
TEST(RelayXA350, EveryEvaluationPassesTheSpindleAndCoolantOn) {
    CStateParams state;
    CStateParams* previous = g_pStateParams;
    g_pStateParams = &state;
    state.m_machineEnable = 1;
    state.m_emergencyStop = 0;
    state.m_coolantOn = 0;
    BoardLab lab;
    lab.model.SetSpindleDirection(1, 1);
    for (const int coolant : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "coolant " << coolant);
        state.m_coolantOn = coolant;
        lab.Update(0);
        EXPECT_EQ(lab.Relay(0), std::make_pair(1, 0));
        EXPECT_EQ(lab.Relay(2), coolant ? std::make_pair(1, 0) : std::make_pair(0, 1));
    }
    g_pStateParams = previous;
}

// Cabled to X100/X101 as well, the board's coils follow the PLC outputs 10 and 11 in every pass.
TEST(RelayXA350, PlcOutputsDriveTheCoils) {
    struct Case {
        int o10, o11;
        int coils[3];
    };
    const Case cases[] = {{0, 0, {0, 0, 0}}, {1, 0, {1, 0, 1}}, {0, 1, {0, 1, 0}}, {1, 1, {0, 0, 1}}};
    BoardLab lab(true, true);
    lab.Update(0);
    EXPECT_TRUE(lab.board->IsSignalOutWired());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "o10 " << c.o10 << " o11 " << c.o11);
        lab.panel->o10 = c.o10;
        lab.panel->o11 = c.o11;
        lab.Update(0);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(lab.board->GetCoil(k), c.coils[k]) << k;
        EXPECT_EQ(lab.Relay(0), c.coils[0] ? std::make_pair(1, 0) : std::make_pair(0, 1));
        EXPECT_EQ(lab.Relay(2), c.coils[2] ? std::make_pair(1, 0) : std::make_pair(0, 1));
    }
}

// Only the first board in element order follows the spindle.
TEST(RelayXA350, OnlyTheFirstBoardFollowsTheSpindle) {
    BoardLab lab;
    auto* second = lab.Add<CEDeviceRelayXA_350>("XA_350");
    ASSERT_NE(second, nullptr);
    lab.model.SetSpindleDirection(2, 0);
    EXPECT_EQ(lab.board->GetCoil(1), 1);
    EXPECT_EQ(second->GetCoil(1), 0);
}

TEST(RelayXA350, InputsReachThePanelAt24Volts) {
    struct Case {
        const char* input;
        const char* volts;
        int flag;  // the index set, -1 none
    };
    const Case cases[] = {{"I0.4", "24.005", 1}, {"I0.4", "23.9", -1}, {"I0.2", "24", 0}, {"I1.2", "24", 5},
                          {"I0.1", "24", 8},     {"I1.3", "24", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << " at " << c.volts);
        BoardLab lab;
        lab.Feed(lab.board, c.input, "LIMIT", c.volts, "PD");
        lab.Update(0);
        std::vector<int> expected(9, 0);
        if (c.flag >= 0) expected[c.flag] = 1;
        int flags[9];
        lab.board->GetPlcInputs(flags);
        EXPECT_EQ(std::vector<int>(flags, flags + 9), expected);
        EXPECT_GT(lab.panel->inputCalls, 0);
        EXPECT_EQ(lab.panel->inputs, expected);
        // Without the board's supply every input reads 0.
        lab.board->SetDamaged(1);
        lab.board->GetPlcInputs(flags);
        EXPECT_EQ(std::vector<int>(flags, flags + 9), std::vector<int>(9, 0));
    }
}

// The pairing with the unit: the inputs of the axes a layout lacks cleared, and the limit inputs
// (never the reference ones) by layout.
TEST(RelayXA350, InputsAndLimitsByAxisLayout) {
    BoardLab lab;
    lab.Feed(lab.board, "I0.4", "XM", "24", "PD");
    lab.Feed(lab.board, "I1.4", "YM", "24", "PD");
    lab.Feed(lab.board, "I1.3", "YR", "24", "PD");
    lab.Update(0);
    struct Case {
        int layout;
        std::vector<int> flags;
        int limit;
    };
    const Case cases[] = {{0, {0, 1, 0, 0, 0, 0, 0, 0, 0}, 1},
                          {1, {0, 0, 0, 1, 1, 0, 0, 0, 0}, 1},
                          {2, {0, 1, 0, 1, 1, 0, 0, 0, 0}, 1},
                          {-1, {0, 1, 0, 1, 1, 0, 0, 0, 0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(SendRelayBoardInputs(lab.model, c.layout));
        EXPECT_EQ(lab.panel->inputs, c.flags);
        EXPECT_EQ(SendRelayBoardLimitInputs(lab.model, c.layout), c.limit);
    }
    EXPECT_EQ(lab.board->HasActiveLimitInput(0), 1);
    EXPECT_EQ(lab.board->HasActiveLimitInput(1), 1);
}

TEST(RelayXA350, ReferenceInputsAreNoLimits) {
    BoardLab reference;
    reference.Feed(reference.board, "I1.3", "YR", "24", "PD");
    reference.Feed(reference.board, "I0.2", "XR", "24", "PD");
    reference.Update(0);
    for (int group : {0, 1, 2}) EXPECT_EQ(reference.board->HasActiveLimitInput(group), 0) << group;
}

TEST(RelayXA350, ContactRules) {
    AxisLab lab;
    auto* board = lab.Add<CEDeviceRelayXA_350>("XA_350");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->IsPassive(), 1);
    Sock* c = DeviceLab::Terminal(board, "Q3.C");
    Sock* no = DeviceLab::Terminal(board, "Q3.NO");
    Sock* nc = DeviceLab::Terminal(board, "Q3.NC");
    EXPECT_EQ(board->GetPartnerSocket(c), nc);
    EXPECT_EQ(board->GetPartnerSocket(no), c);
    EXPECT_EQ(board->GetPartnerSocket(nc), c);
    EXPECT_EQ(board->AreSocketsJoined(c, nc), 1);
    EXPECT_EQ(board->AreSocketsJoined(c, no), 0);
    EXPECT_EQ(board->AreSocketsJoined(no, nc), 0);
    EXPECT_EQ(board->AreSocketsJoined(c, DeviceLab::Terminal(board, "Q4.NC")), 0);
    Sock *a = nullptr, *b = nullptr;
    board->GetContactPair(6, a, b);
    EXPECT_EQ((std::set<Sock*>{a, b}), (std::set<Sock*>{c, no}));
    board->GetContactPair(7, a, b);
    EXPECT_EQ((std::set<Sock*>{a, b}), (std::set<Sock*>{c, nc}));
    board->GetStatusFeets()[6] = 1;
    EXPECT_EQ(board->GetPartnerSocket(c), no);
    EXPECT_EQ(board->AreSocketsJoined(no, c), 1);
    EXPECT_EQ(board->AreSocketsJoined(no, nc), 0);
    board->ResetState();
    EXPECT_EQ(board->GetPartnerSocket(c), nc);
    EXPECT_EQ(board->GetPartnerSocket(DeviceLab::Terminal(board, "I0.0")), nullptr);
}

TEST(RelayXA350, LabFileMarker) {
    const std::string path = testing::TempDir() + "xa350_lab.ini";
    {
        AxisLab lab;
        ASSERT_NE(lab.Add("XA_350"), nullptr);
        ASSERT_TRUE(lab.model.SaveModel(path));
    }
    CIniFile file(path);
    ASSERT_TRUE(file.ReadFile());
    EXPECT_EQ(file.GetValue("DEVICE0", "PARAM"), "RelayXA_350");
    AxisLab lab;
    std::string error;
    ASSERT_TRUE(lab.model.LoadModel(path, &error)) << error;
    ASSERT_EQ(lab.model.GetElements().size(), 1u);
    EXPECT_NE(dynamic_cast<CEDeviceRelayXA_350*>(lab.model.GetElements()[0].get()), nullptr);
    std::remove(path.c_str());
}

}  // namespace

namespace {

// An 802C cabinet as a student wires it: the main switch feeds a 24 V supply that feeds the unit,
// the board and three LJ20C5-P sensors on I0.0, I0.2 and I0.4; X200 to SIGNALOUT1; 24 V on Q0.C.
// No controller runs, so the relays stay released; in a SINUMERIK lab the sensors detect.
struct Cabinet {
    explicit Cabinet(AxisLab& lab) {
        auto* main = lab.Add("HR_31");
        auto* supply = lab.Add("S_150_24");
        unit = lab.Add<CEDeviceSystemSIEMENS802C>("SIEMENS802C");
        board = lab.Add<CEDeviceRelayXA_350>("XA_350");
        EXPECT_TRUE(main && supply && unit && board);
        lab.Connect(DeviceLab::Terminal(main, "U"), DeviceLab::Terminal(supply, "L"));
        lab.Connect(DeviceLab::Terminal(main, "N"), DeviceLab::Terminal(supply, "N"));
        Sock* plus = DeviceLab::Terminal(supply, "+V");
        Sock* minus = DeviceLab::Terminal(supply, "-V");
        lab.Connect(plus, DeviceLab::Terminal(unit, "P24"));
        lab.Connect(minus, DeviceLab::Terminal(unit, "M"));
        lab.Connect(plus, DeviceLab::Terminal(board, "24V"));
        lab.Connect(minus, DeviceLab::Terminal(board, "0V"));
        lab.Connect(DeviceLab::Terminal(unit, "X200"), DeviceLab::Terminal(board, "SIGNALOUT1"));
        lab.Connect(plus, DeviceLab::Terminal(board, "Q0.C"));
        const char* inputs[3] = {"I0.0", "I0.2", "I0.4"};
        for (const char* input : inputs) {
            auto* sensor = lab.Add("LJ20C5_P");
            EXPECT_NE(sensor, nullptr);
            sensors.push_back(sensor);
            lab.Connect(plus, DeviceLab::Terminal(sensor, "BN"));
            lab.Connect(minus, DeviceLab::Terminal(sensor, "BU"));
            lab.Connect(DeviceLab::Terminal(sensor, "BK"), DeviceLab::Terminal(board, input));
        }
        main->ToggleSwitch();
        this->minus = minus;
    }
    CEDeviceSystemSIEMENS802C* unit = nullptr;
    CEDeviceRelayXA_350* board = nullptr;
    std::vector<CLibElem*> sensors;
    Sock* minus = nullptr;
};

TEST(RelayXA350, CabinetWithoutARunningController) {
    AxisLab lab;
    Cabinet cabinet(lab);
    ASSERT_NE(lab.panel, nullptr);
    lab.panel->item4 = 0;  // the controller is not running: its machine data read as 0
    lab.Update(0);
    EXPECT_EQ(cabinet.unit->IsPowered(), 1);
    for (CLibElem* sensor : cabinet.sensors) {
        EXPECT_EQ(sensor->GetDisplayState(), 2);
        EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(sensor, "BK"), cabinet.minus), 24.0, 0.01);
    }
    EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(cabinet.board, "Q0.NC"), cabinet.minus), 24.0, 0.01);
    EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(cabinet.board, "Q0.NO"), cabinet.minus), 0.0, 0.01);
    // I0.2 the X reference, I0.4 X minus, I0.0 X plus.
    EXPECT_EQ(lab.panel->inputs, (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0}));

    // Read back, the cabinet works the same once its main switch is on again.
    const std::string path = testing::TempDir() + "xa350_cabinet.ltl";
    ASSERT_TRUE(lab.model.SaveModel(path));
    AxisLab again;
    std::string error;
    ASSERT_TRUE(again.model.LoadModel(path, &error)) << error;
    std::remove(path.c_str());
    CLibElem* board = nullptr;
    Sock* minus = nullptr;
    for (const auto& e : again.model.GetElements()) {
        if (e->IsMainSwitch()) e->ToggleSwitch();
        if (dynamic_cast<CEDeviceRelayXA_350*>(e.get())) board = e.get();
        if (IsDeviceClass(*e, "CEDevicePowerS_150_24")) minus = e->FindSocketByNameNoCase("-V");
    }
    // The first lab's panel serves the loaded unit.
    ASSERT_TRUE(board && minus);
    again.Update(0);
    EXPECT_NEAR(again.Measure(DeviceLab::Terminal(board, "Q0.NC"), minus), 24.0, 0.01);
    EXPECT_NEAR(again.Measure(DeviceLab::Terminal(board, "Q0.NO"), minus), 0.0, 0.01);
}

}  // namespace
