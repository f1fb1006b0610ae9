// The I/O terminal boards and the ME1 in builder labs: the FX-50BB-F between the PMC bits and its
// pins, its power through an I/O unit or a live ME1, the HNC-21T boards' supply, inputs and
// outputs, and the CE56/CE57 boards' supply check.
#include "lab/devices/systems/FanucIOBoardME1.h"
#include "lab/devices/systems/IOTerminalBoards.h"
#include "lab/devices/tests/LabBuilder.h"
#include "lab/model/LabIOBoardSignals.h"

#include "common/GlobalIni.h"

#include <gtest/gtest.h>

namespace {

using Family = CLabControllerWindow::Family;

struct BoardLab : CLabBuilder {
    // The supply's +V and -V onto two terminals or into a unit's supply cable.
    CEDevicePowerS_150_24* FeedCable(CLibElem* unit, const char* plug) {
        auto* supply = Supply24V();
        CableTo(unit, plug, {{Terminal(supply, "+V"), "24V"}, {Terminal(supply, "-V"), "0V"}});
        return supply;
    }
    CEDevicePowerS_150_24* FeedPins(CLibElem* board, const char* plus, const char* minus) {
        auto* supply = Supply24V();
        Wire(supply, "+V", board, plus);
        Wire(supply, "-V", board, minus);
        return supply;
    }
    void Link(CLibElem* from, const char* plug, CLibElem* to, const char* terminal) {
        CableTo(from, plug, {{Terminal(to, terminal), terminal}});
    }
    // A DC level of its own wired to the terminal.
    void Level(CLibElem* e, const char* terminal, const char* volts) { Connect(Source("DC", volts, "PD"), Terminal(e, terminal)); }
    // A wire to a terminal block that carries nothing.
    void Open(CLibElem* e, const char* terminal) { Connect(DeviceLab::Terminal(Place("UK_35N"), "1"), Terminal(e, terminal)); }
};

// A lathe lab: the TC unit, its I/O unit powered and cabled JD1A to JD1B, the FX-50BB-F on CB105.
struct LatheBoardLab : BoardLab {
    LatheBoardLab() {
        SetCurrentMachineKind(4);
        UseWindow(CLabControllerWindow::kFanuc0iT);
        lathe = Place<CEDeviceSystemFanuc0iMateTC>("FANUC0IMATETC_H");
        unit = Place<CEDeviceIOFanucMould>("FANUC_IO");
        FeedCable(unit, "POWER1");
        Link(lathe, "JD1A", unit, "JD1B");
        fx = Place<CEDeviceSinBridgeFX_50BB_F>("FX_50BB_F");
        Link(unit, "CB105", fx, "SSet");
    }
    CControllerWindowDouble& Crt() { return *Window(CLabControllerWindow::kFanuc0iT); }

    CEDeviceSystemFanuc0iMateTC* lathe;
    CEDeviceIOFanucMould* unit;
    CEDeviceSinBridgeFX_50BB_F* fx;
};

TEST(IOTerminalBoards, PinTableOfTheLatheController) {
    const struct {
        const char* pin;
        const char* address;
    } rows[] = {{"A02", "X3.0"}, {"b03", "X3.3"}, {"A10", "X9.0"}, {"A20", "Y3.0"}, {"B23", "Y3.7"}, {"A04", nullptr}, {"A14", nullptr}};
    for (const auto& r : rows) {
        const char* address = FanucPinAddress(r.pin);
        EXPECT_STREQ(address ? address : "", r.address ? r.address : "") << r.pin;
    }
}

// Wired at 0 V an input sets its X bit; at 24 V or without a value it clears it; unwired it
// leaves the bit alone. The Y bits put 24 V or 0 V on their pins, every pass.
TEST(IOTerminalBoards, FxExchangesPmcBitsThroughTheIOUnit) {
    LatheBoardLab lab;
    lab.Evaluate();
    ASSERT_NE(lab.Window(CLabControllerWindow::kFanuc0iT), nullptr);
    auto& crt = lab.Crt();
    crt.pmc = {{"X3.2", 1}, {"X3.3", 1}, {"Y3.0", 1}};
    lab.Level(lab.fx, "A02", "0");
    lab.Level(lab.fx, "B02", "24");
    lab.Open(lab.fx, "A03");
    lab.Evaluate();
    ASSERT_EQ(lab.fx->IsBoardPowered(), 1);
    ASSERT_EQ(lab.fx->IsSystemLinked(), 1);
    EXPECT_EQ(lab.fx->GetConnectorName(), "CB105");
    EXPECT_EQ(lab.fx->GetLinkedElement(), lab.unit->GetEID());
    const struct {
        const char* address;
        int bit;
    } inputs[] = {{"X3.0", 1}, {"X3.1", 0}, {"X3.2", 0}, {"X3.3", 1}};
    for (const auto& r : inputs) EXPECT_EQ(crt.pmc[r.address], r.bit) << r.address;
    EXPECT_GT(crt.refreshes, 0);
    // A set Y bit drives its pin at 24 V; a clear one releases it (0 V level, not driven).
    auto released = [&](const char* pin) {
        Sock* s = DeviceLab::Terminal(lab.fx, pin);
        return s->GetColorIndex() == 0 && s->GetLevel(0) == 0.0 && s->GetRatedValue() < -1000.0;
    };
    EXPECT_NEAR(lab.Read(lab.fx, "A20"), 24.0, 1e-9);
    EXPECT_TRUE(released("B20"));
    crt.pmc["Y3.0"] = 0;
    crt.pmc["Y3.1"] = 1;
    lab.Evaluate();
    EXPECT_TRUE(released("A20"));
    EXPECT_NEAR(lab.Read(lab.fx, "B20"), 24.0, 1e-9);
    // The I/O unit switched off: nothing is exchanged, the bits keep their values.
    lab.SwitchLine(false);
    lab.Evaluate();
    EXPECT_EQ(lab.fx->IsBoardPowered(), 0);
    crt.pmc["X3.0"] = 0;
    lab.Evaluate();
    EXPECT_EQ(crt.pmc["X3.0"], 0);
}

// The turret outputs the lathe unit hands on reach the board's pins while it is linked: a pin at
// 24 V is released by an off; a pin that carries no value takes nothing.
TEST(IOTerminalBoards, FxTakesTurretOutputsByPinName) {
    LatheBoardLab lab;
    lab.Evaluate();
    lab.Crt().pmc["Y3.0"] = 1;
    lab.Evaluate();
    ASSERT_EQ(lab.fx->IsSystemLinked(), 1);
    Sock* a20 = DeviceLab::Terminal(lab.fx, "A20");
    ASSERT_NEAR(a20->GetRatedValue(), 24.0, 1e-9);
    lab.lathe->ForwardToIOUnit({1, "A20", 1});
    EXPECT_NEAR(a20->GetRatedValue(), 24.0, 1e-9);
    lab.lathe->ForwardToIOUnit({1, "a20", 0});
    EXPECT_EQ(a20->GetColorIndex(), 0);
    EXPECT_NEAR(a20->GetLevel(0), 0.0, 1e-9);
    // Without an entry in the pin table an output is released every pass and carries nothing.
    Sock* a16 = DeviceLab::Terminal(lab.fx, "A16");
    ASSERT_LT(a16->GetRatedValue(), -1000.0);
    lab.lathe->ForwardToIOUnit({1, "A16", 1});
    EXPECT_EQ(a16->GetColorIndex(), 0);
    EXPECT_NEAR(a16->GetLevel(0), 0.0, 1e-9);
}

// On an I/O unit the board is powered with the unit and linked while the unit reaches the CNC; on
// an ME1 it is powered while the ME1 is live and the operator panel on, and never linked.
TEST(IOTerminalBoards, FxPowerThroughTheIOUnitOrTheME1) {
    const struct {
        const char* name;
        bool me1, supplied, linked, panelOn;
        int powered, systemLinked;
    } rows[] = {
        {"I/O unit linked", false, true, true, false, 1, 1},
        {"I/O unit alone", false, true, false, false, 1, 0},
        {"I/O unit off", false, false, true, false, 0, 0},
        {"ME1 live, panel on", true, true, true, true, 1, 0},
        {"ME1 live, panel off", true, true, true, false, 0, 0},
        {"ME1 not linked", true, true, false, true, 0, 0},
        {"ME1 off", true, false, true, true, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BoardLab lab;
        SetCurrentMachineKind(6);
        lab.UseWindow(CLabControllerWindow::kFanuc0iM);
        CLibElem* mill = lab.Place("FANUC0IMATEMC_H");
        CLibElem* io = lab.Place(r.me1 ? "FANUC_ME_1" : "FANUC_IO");
        auto* fx = lab.Place<CEDeviceSinBridgeFX_50BB_F>("FX_50BB_F");
        lab.FeedCable(io, r.me1 ? "POWER" : "POWER1");
        lab.SwitchLine(r.supplied);
        if (r.linked) lab.Link(mill, "JD1A", io, "JD1B");
        lab.Link(io, r.me1 ? "CE56" : "CB105", fx, "SSet");
        lab.Evaluate();
        lab.Window(CLabControllerWindow::kFanuc0iM)->panelOn = r.panelOn ? 1 : 0;
        lab.Evaluate();
        EXPECT_EQ(fx->IsBoardPowered(), r.powered);
        EXPECT_EQ(fx->IsSystemLinked(), r.systemLinked);
    }
}

// The ME1: powered from its POWER cable, chained to the CNC along JD1B, outputs withdrawn off.
TEST(IOTerminalBoards, ME1PowerAndUpstreamLink) {
    BoardLab lab;
    CLibElem* mill = lab.Place("FANUC0IMATEMC_H");
    auto* first = lab.Place<CEDeviceIOBoardFanucME1>("FANUC_ME_1");
    auto* second = lab.Place<CEDeviceIOBoardFanucME1>("FANUC_ME_1");
    lab.FeedCable(first, "POWER");
    EXPECT_EQ(first->GetUpstreamJD1A(), nullptr);
    lab.Link(mill, "JD1A", first, "JD1B");
    lab.Link(first, "JD1A", second, "JD1B");
    lab.Evaluate();
    EXPECT_EQ(first->IsPowered(), 1);
    EXPECT_EQ(second->IsPowered(), 0);
    EXPECT_EQ(first->GetUpstreamJD1A(), DeviceLab::Terminal(mill, "JD1A"));
    EXPECT_EQ(second->GetUpstreamJD1A(), DeviceLab::Terminal(first, "JD1A"));
    EXPECT_EQ(first->IsLinkedToSystem(), 1);
    EXPECT_EQ(second->IsLinkedToSystem(), 0);  // unpowered
    DeviceLab::Terminal(first, "JD1B")->GetWire(0)->SetBroken(1);
    EXPECT_EQ(first->GetUpstreamJD1A(), nullptr);
    EXPECT_EQ(first->IsLinkedToSystem(), 0);
}

// The lathe cabinet's ME1 hangs behind the I/O unit on the TC's JD1A: linked while that unit is
// powered and on the controller's link.
TEST(IOTerminalBoards, AnME1BehindTheLinkedIOUnitIsLinked) {
    BoardLab lab;
    CLibElem* lathe = lab.Place("FANUC0IMATETC_H");
    CLibElem* io = lab.Place("FANUC_IO");
    auto* me1 = lab.Place<CEDeviceIOBoardFanucME1>("FANUC_ME_1");
    lab.FeedCable(io, "POWER1");
    lab.FeedCable(me1, "POWER");
    lab.Link(io, "JD1A", me1, "JD1B");
    lab.Evaluate();
    EXPECT_EQ(me1->IsLinkedToSystem(), 0) << "the I/O unit is not on the controller";
    lab.Link(lathe, "JD1A", io, "JD1B");
    lab.Evaluate();
    ASSERT_EQ(io->IsPowered(), 1);
    EXPECT_EQ(me1->IsLinkedToSystem(), 1);
    DeviceLab::Terminal(io, "JD1B")->GetWire(0)->SetBroken(1);
    EXPECT_EQ(me1->IsLinkedToSystem(), 0);
}

// A panel key reaches the controller only through a bridge board (FX-50BB-F or TRAUB) on a live
// ME1 linked to the MC.
TEST(IOTerminalBoards, PanelKeyFollowsOnlyThroughALiveME1) {
    for (const char* type : {"FX_50BB_F", "TRAUB_TRZJ1_50"})
        for (bool supplied : {true, false}) {
            SCOPED_TRACE(testing::Message() << type << " " << supplied);
            BoardLab lab;
            SetCurrentMachineKind(6);
            lab.UseWindow(CLabControllerWindow::kFanuc0iM);
            CLibElem* mill = lab.Place("FANUC0IMATEMC_H");
            auto* me1 = lab.Place<CEDeviceIOBoardFanucME1>("FANUC_ME_1");
            CLibElem* bridge = lab.Place(type);
            lab.FeedCable(me1, "POWER");
            lab.SwitchLine(supplied);
            lab.Link(mill, "JD1A", me1, "JD1B");
            lab.Link(me1, "CE56", bridge, "SSet");
            CLibElem* block = lab.Place("UK_35N");
            lab.Wire(block, "1", bridge, "A02");
            lab.Evaluate();
            EXPECT_EQ(lab.model.IsFedThroughIOBoard(DeviceLab::Terminal(block, "1")), supplied ? 1 : 0);
            EXPECT_EQ(lab.model.IsBridgeChainedToMC(bridge), 1);
        }
}

// ---- HNC-21T boards -------------------------------------------------------------------------

struct HncBoardLab : BoardLab {
    HncBoardLab() {
        SetCurrentMachineKind(8);
        UseWindow(CLabControllerWindow::kHnc21T);
        hnc = Place<CEDeviceSystemHNC21T>("HNC21T");
    }
    CControllerWindowDouble& Window() { return *CLabBuilder::Window(CLabControllerWindow::kHnc21T); }
    CEDeviceSystemHNC21T* hnc;
};

TEST(IOTerminalBoards, HncBoardSupply) {
    const struct {
        const char* name;
        const char *plus, *minus;
        bool secondSupply;
        int powered;
    } rows[] = {
        {"24V1 and GND1", "24V1", "GND1", false, 1},
        {"24V2 and GND1", "24V2", "GND1", false, 1},
        {"24V1 and GND2", "24V1", "GND2", false, 1},
        {"two supplies", "24V1", "GND1", true, 0},
        {"24 V only", "24V1", nullptr, false, 0},
    };
    for (const char* type : {"HC5301_8", "HC5301_9"})
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << type << " " << r.name);
            HncBoardLab lab;
            CLibElem* board = lab.Place(type);
            auto* supply = lab.Supply24V();
            lab.Wire(supply, "+V", board, r.plus);
            if (r.minus) lab.Wire(supply, "-V", board, r.minus);
            if (r.secondSupply) {
                auto* other = lab.Supply24V();
                lab.Wire(other, "+V", board, "24V2");
                lab.Wire(other, "-V", board, "GND2");
            }
            lab.Evaluate();
            EXPECT_EQ(board->IsPowered(), r.powered);
        }
}

// A wired N or P pin hands its level to the PLC input of its name; both of a pair wired hand over
// nothing; a wired pin without a value is an open input (0).
TEST(IOTerminalBoards, HncInputBoardHandsOverItsPins) {
    HncBoardLab lab;
    auto* board = lab.Place<CEDeviceSinBridgeHC5301_8>("HC5301_8");
    lab.FeedPins(board, "24V1", "GND1");
    lab.Link(lab.hnc, "XS10", board, "SSet");
    lab.Level(board, "P3", "24");
    lab.Level(board, "N3", "24");
    lab.Level(board, "P4", "24");
    lab.Level(board, "N5", "0");
    lab.Open(board, "N6");
    lab.Evaluate();
    ASSERT_EQ(board->IsBoardPowered(), 1);
    const std::map<std::string, int> expected = {{"XS10.P4", 1}, {"XS10.N5", 0}, {"XS10.N6", 0}};
    EXPECT_EQ(lab.Window().hncInputs, expected);
    int element = -1;
    std::string connector;
    ASSERT_EQ(board->GetConnectorPartner(element, connector), 1);
    EXPECT_EQ(connector, "XS10");
    EXPECT_EQ(element, lab.hnc->GetEID());
}

// Every mapped output follows its bit, also back from 24 V to 0 V; an unmapped one is released;
// one the unit set directly keeps its level; "NC" pins are never polled.
TEST(IOTerminalBoards, HncOutputBoardFollowsThePlcBits) {
    HncBoardLab lab;
    auto* board = lab.Place<CEDeviceSinBridgeHC5301_9>("HC5301_9");
    lab.FeedPins(board, "24V1", "GND1");
    lab.Link(lab.hnc, "XS20", board, "SSet");
    auto& w = lab.Window();
    w.hncOutputs = {{"XS20.N1", 1}, {"XS20.P2", 0}, {"XS20.N3", 0}};
    lab.Evaluate();
    ASSERT_EQ(board->IsBoardPowered(), 1);
    EXPECT_NEAR(lab.Read(board, "N1"), 24.0, 1e-9);
    EXPECT_NEAR(lab.Read(board, "P2"), 0.0, 1e-9);
    EXPECT_EQ(DeviceLab::Terminal(board, "N4")->GetColorIndex(), 0);
    w.hncOutputs["XS20.N1"] = 0;
    w.hncOutputs["XS20.P2"] = 1;
    lab.Evaluate();
    EXPECT_NEAR(lab.Read(board, "N1"), 0.0, 1e-9);
    EXPECT_NEAR(lab.Read(board, "P2"), 24.0, 1e-9);
    // Set by the unit: the poll leaves it at 24 V although its bit is 0.
    EXPECT_EQ(lab.hnc->IsConnectorLinked("XS20", "N3", 1), 1);
    lab.Evaluate();
    EXPECT_NEAR(lab.Read(board, "N3"), 24.0, 1e-9);
    EXPECT_EQ(board->SetOutputTerminal("N3", 24.0), 0);  // already there
    EXPECT_EQ(board->SetOutputTerminal("NX", 24.0), 0);
}

// ---- CE56/CE57 boards -----------------------------------------------------------------------

TEST(IOTerminalBoards, CE5xBoardsPoweredOnTheirConnector) {
    const struct {
        const char* connector;
        const char *plus, *minus;
        int powered;
    } rows[] = {
        {"CE56", "B01", "A14", 1}, {"CE57", "B01", "B14", 1}, {"CE56", "B01", "B14", 0},
        {"CE57", "B01", "A14", 0}, {"CE58", "B01", "A14", 0},
    };
    for (const char* type : {"Halden", "TRAUB_TRZJ1_50"})
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << type << " on " << r.connector << " " << r.plus << "/" << r.minus);
            BoardLab lab;
            auto* holder = ::Place<CTestElem>(lab.model);
            holder->Add(r.connector, "CB", "F50/B", "");
            CLibElem* board = lab.Place(type);
            lab.FeedPins(board, r.plus, r.minus);
            lab.CableTo(holder, r.connector, {{DeviceLab::Terminal(board, "SSet"), "SSet"}});
            lab.Evaluate();
            EXPECT_EQ(board->IsPowered(), r.powered);
            auto* b = dynamic_cast<CTerminalBoardElem*>(board);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->GetConnectorName(), r.connector);
            EXPECT_EQ(b->GetConnectorPartnerElement(), holder);
        }
}

// A TRAUB board whose terminal list lacks one of its five named terminals says so; the Halden
// board never does.
TEST(IOTerminalBoards, TraubReportsAMissingTerminal) {
    BoardLab lab;
    const std::string text = g_LangMain.GetValueNoMark("LABMODEL", "TRAUBTERMINALS");
    ASSERT_FALSE(text.empty());
    std::string list;
    for (const char* name : {"SSet", "A01", "B01", "B14"}) list += std::string("RECT ") + name + " S B - 0 " + name + " 0 0 0 10 10\n";
    CEDeviceSinBridgeTRAUB_TRZJ1_50 traub;
    CEDeviceSinBridgeSolvane_1 halden;
    ASSERT_TRUE(traub.LoadLinkSocketsFromText(list));
    ASSERT_TRUE(halden.LoadLinkSocketsFromText(list));
    const size_t before = lab.host.messages.size();
    halden.Simulate();
    EXPECT_EQ(lab.host.messages.size(), before);
    traub.Simulate();
    ASSERT_EQ(lab.host.messages.size(), before + 1);
    EXPECT_EQ(lab.host.messages.back(), text);
    // The real board has all five.
    lab.Place("TRAUB_TRZJ1_50");
    EXPECT_EQ(lab.host.messages.size(), before + 1);
}

// The shared slots: the first terminal's partner is the second, any other's is the first.
TEST(IOTerminalBoards, PartnerIsTheFirstOtherTerminal) {
    BoardLab lab;
    for (const char* type : {"FX_50BB_F", "Halden", "HC5301_8"}) {
        SCOPED_TRACE(type);
        CLibElem* board = lab.Place(type);
        const auto& s = board->GetSockets();
        ASSERT_GE(s.size(), 3u);
        EXPECT_EQ(board->GetPartnerSocket(s[0]), s[1]);
        EXPECT_EQ(board->GetPartnerSocket(s[2]), s[0]);
    }
    CLibElem* out = lab.Place("HC5301_9");
    EXPECT_EQ(out->GetPartnerSocket(out->GetSockets()[0]), nullptr);
}

}  // namespace
