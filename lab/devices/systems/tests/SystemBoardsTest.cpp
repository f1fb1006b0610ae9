// The TS40 relay board of the SINUMERIK labs and the HB217121 terminal board of the FANUC I/O
// connectors, evaluated in labs built by type string.
#include "lab/devices/systems/SystemBoards.h"
#include "lab/devices/tests/LabBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// An 802C unit on one supply and the TS40 on another, with the signal wires X200 -> SIGNALOUT1,
// SIGNALIN1 -> X100 and SIGNALIN2 -> X101.
struct RelayLab : CLabBuilder {
    // Without `fed` the lab holds only devices of the library (the supplies go).
    explicit RelayLab(bool cabled = true, bool fed = true) {
        UseWindow(CLabControllerWindow::kSiemens802S);
        unit = Place("SIEMENS802C");
        board = Place<CEDeviceRelayTS_40>("OSTRA_TS40_MFD");
        if (fed) {
            auto* unitSupply = Supply24V();
            Wire(unitSupply, "+V", unit, "P24");
            Wire(unitSupply, "-V", unit, "M");
            auto* boardSupply = Supply24V(&boardLine);
            Wire(boardSupply, "+V", board, "24V");
            Wire(boardSupply, "-V", board, "0V");
        }
        if (cabled) Wire(unit, "X200", board, "SIGNALOUT1");
        Wire(board, "SIGNALIN1", unit, "X100");
        Wire(board, "SIGNALIN2", unit, "X101");
    }
    CControllerWindowDouble* Panel() { return Window(CLabControllerWindow::kSiemens802S); }
    // NO and NC of relay k as the board's joins report them.
    std::pair<int, int> Contacts(int k) {
        const std::string q = "Q" + std::to_string(k);
        Sock* c = Terminal(board, q + ".C");
        return {board->AreSocketsJoined(c, Terminal(board, q + ".NO")), board->AreSocketsJoined(c, Terminal(board, q + ".NC"))};
    }
    CLibElem* unit = nullptr;
    CEDeviceRelayTS_40* board = nullptr;
    CTestSource* boardLine = nullptr;
};

TEST(RelayBoardTS40, RelaysFollowPlcOutputsTenAndEleven) {
    using P = std::pair<int, int>;
    const P picked{1, 0}, released{0, 1}, open{0, 0};
    const struct {
        int out10, out11;
        bool supplied, cabled, enabled;
        P q0, q1, q2;
    } rows[] = {
        {1, 0, true, true, true, picked, released, picked},
        {0, 1, true, true, true, released, picked, released},
        {1, 1, true, true, true, released, released, picked},
        {0, 0, true, true, true, released, released, released},
        {1, 0, false, true, true, released, released, released},  // no 24 V: released
        {1, 0, true, true, false, released, released, released},  // machine data do not enable
        {1, 0, true, false, true, open, open, open},              // not on X200: all open
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.out10 << r.out11 << " supplied " << r.supplied << " cabled " << r.cabled
                                        << " enabled " << r.enabled);
        RelayLab lab(r.cabled);
        CControllerWindowDouble* panel = lab.Panel();
        ASSERT_NE(panel, nullptr);
        panel->plcOutputs[10] = r.out10;
        panel->plcOutputs[11] = r.out11;
        panel->md14512Item4 = r.enabled;
        lab.boardLine->supplyOn = r.supplied;
        lab.Evaluate();
        EXPECT_EQ(lab.Contacts(0), r.q0);
        EXPECT_EQ(lab.Contacts(1), r.q1);
        EXPECT_EQ(lab.Contacts(2), r.q2);
        EXPECT_EQ(lab.Contacts(3), r.cabled ? released : open);
        // NO and NC of one relay are never joined.
        EXPECT_EQ(lab.board->AreSocketsJoined(DeviceLab::Terminal(lab.board, "Q3.NO"), DeviceLab::Terminal(lab.board, "Q3.NC")), 0);
    }
}

// The nine inputs reach the PLC in its order while the board is supplied; exactly 24 V counts.
TEST(RelayBoardTS40, InputsInThePlcOrder) {
    const char* const order[9] = {"I0.2", "I0.4", "I0.0", "I1.3", "I1.4", "I1.2", "I0.3", "I0.5", "I0.1"};
    const struct {
        const char* volts;
        bool supplied;
        int expected;
    } rows[] = {{"24", true, 1}, {"23.9", true, 0}, {"24", false, 0}};
    for (int i = 0; i < 9; ++i) {
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << order[i] << " at " << r.volts << " supplied " << r.supplied);
            RelayLab lab;
            lab.Connect(lab.Source("SQ", r.volts, "PD"), DeviceLab::Terminal(lab.board, order[i]));
            lab.boardLine->supplyOn = r.supplied;
            lab.Evaluate();
            ASSERT_EQ(lab.Panel()->plcInputs.size(), 9u);
            for (int j = 0; j < 9; ++j) EXPECT_EQ(lab.Panel()->plcInputs[size_t(j)], j == i ? r.expected : 0) << order[j];
        }
    }
}

// A lab with the unit and the board keeps both, the board's PARAM and the unit's machine data.
TEST(RelayBoardTS40, LabWithTheUnitSavesAndLoadsBack) {
    const std::string path = testing::TempDir() + "ts40_lab.ini";
    {
        RelayLab lab(true, false);
        lab.Panel()->data = "802c data";
        ASSERT_TRUE(lab.model.SaveModel(path));
    }
    CIniFile file(path);
    ASSERT_TRUE(file.ReadFile());
    int params = 0;
    for (int i = 0; i < file.GetNumKeys(); ++i) params += file.GetValue(file.GetSectionName(i), "PARAM") == "RelayXA_350";
    EXPECT_EQ(params, 1);
    CLabBuilder lab;
    lab.UseWindow(CLabControllerWindow::kSiemens802S);
    std::string error;
    ASSERT_TRUE(lab.model.LoadModel(path, &error)) << error;
    int units = 0, boards = 0;
    for (const auto& e : lab.model.GetElements()) {
        units += dynamic_cast<CEDeviceSystemSIEMENS802C*>(e.get()) != nullptr;
        boards += dynamic_cast<CEDeviceRelayTS_40*>(e.get()) != nullptr;
    }
    EXPECT_EQ(units, 1);
    EXPECT_EQ(boards, 1);
    ASSERT_NE(lab.Window(CLabControllerWindow::kSiemens802S), nullptr);
    EXPECT_EQ(lab.Window(CLabControllerWindow::kSiemens802S)->data, "802c data");
    std::remove(path.c_str());
}

// The HB217121 on a CE56 or CE57 connector, its A01 and A14 fed from the two outputs of a 24 V
// supply; A14 reads 24.5 V. CE56 tolerates it, CE57 asks for exactly 24 V.
TEST(TerminalBoardHB217121, PoweredFromTheConnectorItIsCabledTo) {
    const struct {
        const char* connector;
        const char* a14;
        int wires;
        int powered;
    } rows[] = {{"CE56", "24.5", 1, 1}, {"CE57", "24.5", 1, 0}, {"CE56", "24", 1, 1}, {"CE58", "24", 1, 0}, {"CE56", "24", 2, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.connector << " A14 " << r.a14 << " wires " << r.wires);
        CLabBuilder lab;
        auto* board = lab.Place<CEDeviceSinBridgeSolvane_HB217121>("Solvane_HB217121");
        ASSERT_NE(board, nullptr);
        auto* io = Place<CTestElem>(lab.model);
        Sock* plug = io->Add(r.connector, "CB", "F50/B", "");
        Sock* sset = DeviceLab::Terminal(board, "SSet");
        for (int i = 0; i < r.wires; ++i) ::Cable(lab.model, {sset}, {plug});
        sset->Initialize();
        auto* supply = lab.Supply24V();
        lab.Evaluate();
        // A01 holds its own 24 V from +V, A14 the return at the test's level from -V's net.
        Sock* a01 = DeviceLab::Terminal(board, "A01");
        Sock* a14 = DeviceLab::Terminal(board, "A14");
        a01->SetValue(DeviceLab::Terminal(supply, "+V"), 0, 1, 24.0);
        a14->SetValue(DeviceLab::Terminal(supply, "-V"), 0, 1, std::stod(r.a14));
        board->UpdatePowerState();
        EXPECT_EQ(board->IsPowered(), r.powered);
        EXPECT_EQ(board->GetPeerSocket(), r.wires == 1 ? r.connector : "");
        EXPECT_EQ(board->GetPeerElemId(), r.wires == 1 ? io->GetEID() : -1);
    }
}

TEST(TerminalBoardHB217121, JoinsNoTerminals) {
    CLabBuilder lab;
    auto* board = lab.Place<CEDeviceSinBridgeSolvane_HB217121>("Solvane_HB217121");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->AreSocketsJoined(DeviceLab::Terminal(board, "A01"), DeviceLab::Terminal(board, "A02")), 0);
    lab.Connect(lab.Source("P", "24", "PD"), DeviceLab::Terminal(board, "A01"));
    lab.Evaluate();
    EXPECT_TRUE(DeviceLab::Terminal(board, "A02")->IsUnconstrained());
}

}  // namespace
