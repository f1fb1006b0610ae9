// The cabinet cables of the shipped library laid as the lab view lays them: picked by name from
// the link catalogue, then plug by plug into the devices' terminals, and the devices' rules on
// the cores they carry.
#include "lab/devices/contacts/Relays.h"
#include "lab/devices/systems/FanucBiSv20.h"
#include "lab/devices/systems/FanucIOUnits.h"
#include "lab/devices/systems/FanucOperatorPanels.h"
#include "lab/devices/systems/FanucServoAmplifier.h"
#include "lab/devices/systems/SystemBoards.h"
#include "lab/devices/tests/LabBuilder.h"
#include "lab/view/LabLibraryFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct CableLab : CLabBuilder {
    // Picks the cable and puts its ends into the terminals in catalogue order (left ends, then
    // right ones). Null unless every plug went in and the cable joined the lab with the last.
    CEDevicePLine* Lay(const std::string& cable, const std::vector<Sock*>& terminals) {
        const double at[3] = {0.0, 0.0, 0.0};
        if (!model.UpdateCablePreview(cable, at)) return nullptr;
        for (size_t i = 0; i < terminals.size(); ++i) {
            const int plugged = model.PlugPendingCable(terminals[i]->GetId());
            if (plugged != (i + 1 == terminals.size() ? 2 : 1)) {
                ADD_FAILURE() << cable << ": end " << i + 1 << " refused by " << terminals[i]->GetName();
                return nullptr;
            }
        }
        return model.GetLines().back().get();
    }
    // Each cable of the rows laid with all its ends plugged, then taken away again so that the
    // connectors stay free for the next row.
    struct Laid {
        const char* cable;
        std::vector<Sock*> ends;
    };
    void LayEach(const std::vector<Laid>& rows) {
        for (const auto& c : rows) {
            SCOPED_TRACE(c.cable);
            CEDevicePLine* cable = Lay(c.cable, c.ends);
            ASSERT_NE(cable, nullptr);
            EXPECT_TRUE(cable->AreAllEndsPlugged());
            ASSERT_EQ(model.DeleteLink(cable->GetLineId()), 1);
        }
    }
    // A 24 V supply cable on the supply's -V ("0V") and +V ("24V").
    CEDevicePLine* Feed(const char* cable, CLibElem* device, const char* connector) {
        if (!supply) supply = Supply24V();
        return Lay(cable, {Terminal(device, connector), Terminal(supply, "-V"), Terminal(supply, "+V")});
    }
    std::vector<CLibElem*> Blocks(int count) {
        std::vector<CLibElem*> blocks;
        for (int i = 0; i < count; ++i) blocks.push_back(Place("UK_35N"));
        return blocks;
    }
    static std::vector<Sock*> Ones(CLibElem* plugOwner, const char* plug, const std::vector<CLibElem*>& blocks) {
        std::vector<Sock*> ends{Terminal(plugOwner, plug)};
        for (CLibElem* b : blocks) ends.push_back(Terminal(b, "1"));
        return ends;
    }
    CEDevicePowerS_150_24* supply = nullptr;
};

// Every cable the library bar offers is a component of the library with its bar picture, its ends
// and a frame for each end in and out of its terminal; its tool tip names it as the bar does.
TEST(CabinetCables, EveryOfferedCableIsAComponent) {
    CableLab lab;
    const std::string folder = std::string(KT_DIST_DIR) + "/bin/lib";
    int offered = 0;
    for (int kind : {CLabLibraryFiles::kFanucCable, CLabLibraryFiles::kHncCable}) {
        for (const tag_WireLine& line : CLabLibraryFiles::ReadWireLines(folder + "/line.ini", kind)) {
            SCOPED_TRACE(line.name);
            ++offered;
            EXPECT_FALSE(line.text.empty());
            EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + line.image));
            std::unique_ptr<CEDevicePLine> cable = lab.model.CreateCable(line.name);
            ASSERT_NE(cable, nullptr);
            const size_t ends = cable->GetLeftEnds().size() + cable->GetRightEnds().size();
            EXPECT_FALSE(cable->GetLeftEnds().empty());
            EXPECT_FALSE(cable->GetRightEnds().empty());
            ASSERT_NE(cable->GetPlugElem(), nullptr);
            EXPECT_EQ(cable->GetPlugElem()->GetPicture()->GetFrameCount(), int(2 * ends));
            EXPECT_EQ(lab.model.GetCableLinkKind(cable.get()), line.text);
        }
    }
    EXPECT_EQ(offered, 30);
}

// The HNC-21T board cables go from the unit's XS connectors into the boards' SSet.
TEST(CabinetCables, HncBoardCablesPlugIn) {
    CableLab lab;
    CLibElem* hnc = lab.Place("HNC21T");
    CLibElem* inputs = lab.Place("HC5301_8");
    CLibElem* outputs = lab.Place("HC5301_9");
    auto T = DeviceLab::Terminal;
    lab.LayEach({
        {"HNC_CABLE_XS10", {T(hnc, "XS10"), T(inputs, "SSet")}},  {"HNC_CABLE_XS11", {T(hnc, "XS11"), T(inputs, "SSet")}},
        {"HNC_CABLE_XS20", {T(hnc, "XS20"), T(outputs, "SSet")}}, {"HNC_CABLE_XS21", {T(hnc, "XS21"), T(outputs, "SSet")}},
    });
}

// Each cable goes into the connectors it is named after; a plug of the wrong gender or name and a
// bare core on a connector are refused and leave the cable pending.
TEST(CabinetCables, PlugsGoIntoTheirConnectorsOnly) {
    CableLab lab;
    CLibElem* unit = lab.Place("FANUC0IMATEMC_H");
    CLibElem* io = lab.Place("FANUC_IO");
    CLibElem* mes = lab.Place("FANUC_MES_1A");
    CLibElem* amp = lab.Place("Fanuc_BiSVSP_20_7p5");
    CLibElem* motor = lab.Place("FanucBIS8_3000");
    CLibElem* panel = lab.Place("FANUC0iMateTC_VT3");
    CLibElem* board = lab.Place("Solvane_HB217121");
    CLibElem* bisv = lab.Place("Fanuc_BiSV_20");
    CLibElem* next = lab.Place("Fanuc_BiSV_20");
    CLibElem* fx = lab.Place("FX_50BB_F");
    CLibElem* me1 = lab.Place("FANUC_ME_1");
    const auto blocks = lab.Blocks(2);
    Sock* b1 = DeviceLab::Terminal(blocks[0], "1");
    Sock* b2 = DeviceLab::Terminal(blocks[1], "1");
    auto T = DeviceLab::Terminal;
    lab.LayEach({
        {"FANUC_CABLE_POWER", {T(unit, "POWER"), b1, b2}},     {"FANUC_CABLE_POWER", {T(mes, "POWER"), b1, b2}},
        {"FANUC_CABLE_POWER1", {T(io, "POWER1"), b1, b2}},     {"FANUC_CABLE_JA40", {T(unit, "JA40"), b1, b2}},
        {"FANUC_CABLE_IOLINK", {T(unit, "JD1A"), T(io, "JD1B")}}, {"FANUC_CABLE_FSSB", {T(unit, "COP10A"), T(amp, "COP10B")}},
        {"FANUC_CABLE_CXA2C", {T(amp, "CXA2C"), b1, b2}},      {"FANUC_CABLE_CX3", {T(amp, "CX3"), b1, b2}},
        {"FANUC_CABLE_CX4", {T(amp, "CX4"), b1, b2}},          {"FANUC_CABLE_MOTOR_Z", {T(amp, "Z"), T(motor, "POWER")}},
        {"FANUC_CABLE_CODER_JF3", {T(amp, "JF3"), T(motor, "Signal")}},
        {"FANUC_CABLE_JA3", {T(io, "JA3"), b1, b2, b1, b2}},   {"FANUC_CABLE_JA3", {T(mes, "JA3"), b1, b2, b1, b2}},
        {"FANUC_CABLE_CB104", {T(io, "CB104"), T(panel, "CB104")}},
        {"FANUC_CABLE_SSET_CE56", {T(board, "SSet"), T(mes, "CE56")}},
        {"FANUC_CABLE_SSET_CE57", {T(board, "SSet"), T(mes, "CE57")}},
        {"FANUC_SVM_CX19B", {T(bisv, "CXA19B"), b1, b2}},      {"FANUC_SVM_CX29", {T(bisv, "CX29"), b1, b2}},
        {"FANUC_SVM_CX30", {T(bisv, "CX30"), b1, b2}},        {"FANUC_SVM_CX19A", {T(next, "CXA19B"), T(bisv, "CXA19A")}},
        {"FANUC_CABLE_FSSB", {T(bisv, "COP10A"), T(next, "COP10B")}},
        {"FANUC_CABLE_SSET_CB105", {T(fx, "SSet"), T(io, "CB105")}}, {"FANUC_CABLE_SSET_CB106", {T(fx, "SSet"), T(io, "CB106")}},
        {"FANUC_CABLE_SSET_CB107", {T(fx, "SSet"), T(io, "CB107")}}, {"FANUC_CABLE_SSET_CE56", {T(fx, "SSet"), T(me1, "CE56")}},
        {"FANUC_CABLE_POWER", {T(me1, "POWER"), b1, b2}},       {"FANUC_CABLE_IOLINK", {T(me1, "JD1A"), T(io, "JD1B")}},
    });
    const struct {
        const char* cable;
        Sock* first;
        Sock* refused;
    } refusals[] = {
        {"FANUC_CABLE_IOLINK", T(unit, "JD1A"), T(unit, "JD36A")},   // another connector's name
        {"FANUC_CABLE_IOLINK", T(unit, "JD1A"), T(io, "JD1A")},      // male where JD1B is female
        {"FANUC_CABLE_MOTOR_X", T(amp, "X"), T(amp, "Y")},           // the X cable's far plug is POWER
        {"FANUC_CABLE_CX4", T(amp, "CX4"), T(unit, "POWER")},        // a bare core on a connector
        {"FANUC_SVM_CX19A", T(next, "CXA19B"), T(bisv, "CXA19B")},  // the far plug is CXA19A
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.cable);
        const double at[3] = {0.0, 0.0, 0.0};
        ASSERT_TRUE(lab.model.UpdateCablePreview(r.cable, at));
        ASSERT_EQ(lab.model.PlugPendingCable(r.first->GetId()), 1);
        EXPECT_EQ(lab.model.PlugPendingCable(r.refused->GetId()), 0);
        lab.model.UpdateCablePreview("", at);  // drops the pending cable
    }
    // The first plug of a cable does not go into a terminal of another kind either.
    const double at[3] = {0.0, 0.0, 0.0};
    ASSERT_TRUE(lab.model.UpdateCablePreview("FANUC_CABLE_JA40", at));
    EXPECT_EQ(lab.model.PlugPendingCable(b1->GetId()), 0);
}

// Every supply cable powers the device it is laid to, and only while the supply is on.
TEST(CabinetCables, SupplyCablesPowerTheirDevices) {
    const struct {
        const char *device, *cable, *connector;
    } rows[] = {{"FANUC0IMATEMC_H", "FANUC_CABLE_POWER", "POWER"}, {"FANUC0IMATETC_H", "FANUC_CABLE_POWER", "POWER"},
                {"HNC21T", "HNC_CABLE_XS1", "XS1"},               {"FANUC_IO", "FANUC_CABLE_POWER1", "POWER1"},
                {"FANUC_MES_1A", "FANUC_CABLE_POWER", "POWER"},    {"Fanuc_BiSVSP_20_7p5", "FANUC_CABLE_CXA2C", "CXA2C"},
                {"Fanuc_BiSVSP_20", "FANUC_CABLE_CXA2C", "CXA2C"}, {"Fanuc_BiSV_20", "FANUC_SVM_CX19B", "CXA19B"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.device);
        CableLab lab;
        for (auto f : {CLabControllerWindow::kFanuc0iT, CLabControllerWindow::kFanuc0iM, CLabControllerWindow::kHnc21T}) lab.UseWindow(f);
        CLibElem* device = lab.Place(r.device);
        ASSERT_NE(device, nullptr);
        ASSERT_NE(lab.Feed(r.cable, device, r.connector), nullptr);
        lab.Evaluate();
        EXPECT_EQ(device->IsPowered(), 1);
        lab.SwitchLine(false);
        lab.Evaluate();
        EXPECT_EQ(device->IsPowered(), 0);
    }
}

// The MC unit on its laid supply cable: 10 V between the JA40 cores "5" and "4" on terminal
// blocks, none once the supply is off.
TEST(CabinetCables, SpindleOutputOnTheLaidJa40Cable) {
    CableLab lab;
    lab.UseWindow(CLabControllerWindow::kFanuc0iM);
    CLibElem* unit = lab.Place("FANUC0IMATEMC_H");
    ASSERT_NE(lab.Feed("FANUC_CABLE_POWER", unit, "POWER"), nullptr);
    const auto blocks = lab.Blocks(2);
    ASSERT_NE(lab.Lay("FANUC_CABLE_JA40", CableLab::Ones(unit, "JA40", blocks)), nullptr);
    lab.Evaluate();
    ASSERT_EQ(unit->IsPowered(), 1);
    EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(blocks[1], "2"), DeviceLab::Terminal(blocks[0], "2")), 10.0, 1e-6);
    lab.SwitchLine(false);
    lab.Evaluate();
    EXPECT_EQ(unit->IsPowered(), 0);
    EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(blocks[1], "2"), DeviceLab::Terminal(blocks[0], "2")), 0.0, 1e-6);
}

// An MC cabinet of laid cables: the amplifier on CXA2C and the FSSB link puts 24 V on the CX4
// "24V" core; a relay coil fed through the CX3 MCC contact pulls in, and drops when CXA2C is
// unplugged.
TEST(CabinetCables, AmplifierCablesCarryTheEmergencyStopSupplyAndTheMccContact) {
    CableLab lab;
    lab.UseWindow(CLabControllerWindow::kFanuc0iM);
    CLibElem* unit = lab.Place("FANUC0IMATEMC_H");
    auto* amp = lab.Place<CEDeviceServoAmplifierFanucBiSVSP_20_7P5>("Fanuc_BiSVSP_20_7p5");
    auto* relay = lab.Place<CEDeviceRelayH_163P_F>("H_163P_F");
    ASSERT_NE(relay, nullptr);
    ASSERT_NE(lab.Feed("FANUC_CABLE_POWER", unit, "POWER"), nullptr);
    CEDevicePLine* control = lab.Feed("FANUC_CABLE_CXA2C", amp, "CXA2C");
    ASSERT_NE(control, nullptr);
    ASSERT_NE(lab.Lay("FANUC_CABLE_FSSB", {DeviceLab::Terminal(unit, "COP10A"), DeviceLab::Terminal(amp, "COP10B")}), nullptr);
    const auto esp = lab.Blocks(2);
    ASSERT_NE(lab.Lay("FANUC_CABLE_CX4", CableLab::Ones(amp, "CX4", esp)), nullptr);
    const auto mcc = lab.Blocks(2);
    ASSERT_NE(lab.Lay("FANUC_CABLE_CX3", CableLab::Ones(amp, "CX3", mcc)), nullptr);
    lab.Wire(lab.supply, "+V", mcc[0], "2");
    lab.Wire(mcc[1], "2", relay, "L1");
    lab.Wire(relay, "L2", lab.supply, "-V");
    lab.Evaluate();
    ASSERT_EQ(amp->IsPowered(), 1);
    EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(esp[0], "2"), DeviceLab::Terminal(lab.supply, "-V")), 24.0, 1e-6);
    EXPECT_EQ(relay->GetCoilState(), 1);
    ASSERT_EQ(lab.model.DeleteLink(control->GetLineId()), 1);
    lab.Evaluate();
    EXPECT_EQ(amp->IsPowered(), 0);
    EXPECT_EQ(relay->GetCoilState(), 0);
}

// A TC cabinet: the I/O unit on its laid POWER1 cable puts 5 V on the hand wheel cable's "+5V"
// core against "0V", gone with the supply; the VT3 panel on the laid CB104 cable is powered with
// the unit, and the I/O link cable links the unit to the controller.
TEST(CabinetCables, IoUnitCablesInALatheCabinet) {
    CableLab lab;
    lab.UseWindow(CLabControllerWindow::kFanuc0iT);
    CLibElem* lathe = lab.Place("FANUC0IMATETC_H");
    auto* io = lab.Place<CEDeviceIOFanucMould>("FANUC_IO");
    CLibElem* panel = lab.Place("FANUC0iMateTC_VT3");
    ASSERT_NE(lab.Feed("FANUC_CABLE_POWER1", io, "POWER1"), nullptr);
    ASSERT_NE(lab.Lay("FANUC_CABLE_IOLINK", {DeviceLab::Terminal(lathe, "JD1A"), DeviceLab::Terminal(io, "JD1B")}), nullptr);
    ASSERT_NE(lab.Lay("FANUC_CABLE_CB104", {DeviceLab::Terminal(io, "CB104"), DeviceLab::Terminal(panel, "CB104")}), nullptr);
    const auto wheel = lab.Blocks(4);
    ASSERT_NE(lab.Lay("FANUC_CABLE_JA3", CableLab::Ones(io, "JA3", wheel)), nullptr);
    lab.Evaluate();
    ASSERT_EQ(io->IsPowered(), 1);
    EXPECT_EQ(io->IsLinkedToSystem(), 1);
    EXPECT_EQ(panel->IsPowered(), 1);
    EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(wheel[0], "2"), DeviceLab::Terminal(wheel[1], "2")), 5.0, 1e-6);
    lab.SwitchLine(false);
    lab.Evaluate();
    EXPECT_EQ(io->IsPowered(), 0);
    EXPECT_EQ(panel->IsPowered(), 0);
    EXPECT_TRUE(DeviceLab::Terminal(wheel[0], "1")->IsUnconstrained());
}

// Three BiSV 20 amplifiers chained on their 24 V: the first on the supply cable serves axis 0,
// the next ones 1 and 2, each putting 24 V on its CX30 "24V" core and closing its CX29 contact;
// the teacher's contact fault opens one contact only; cutting the supply cable unpowers the chain
// and takes the 24 V off the emergency-stop loops.
TEST(CabinetCables, BiSvAmplifiersChainedOnTheir24V) {
    CableLab lab;
    lab.UseWindow(CLabControllerWindow::kFanuc0iT);
    lab.Place("FANUC0IMATETC_H");
    std::vector<CEdeviceServoAmplifierFanucBISV_20*> amps;
    for (int i = 0; i < 3; ++i) amps.push_back(lab.Place<CEdeviceServoAmplifierFanucBISV_20>("Fanuc_BiSV_20"));
    ASSERT_NE(amps.back(), nullptr);
    CEDevicePLine* supply = lab.Feed("FANUC_SVM_CX19B", amps[0], "CXA19B");
    ASSERT_NE(supply, nullptr);
    for (int i = 1; i < 3; ++i)
        ASSERT_NE(lab.Lay("FANUC_SVM_CX19A", {DeviceLab::Terminal(amps[i], "CXA19B"), DeviceLab::Terminal(amps[i - 1], "CXA19A")}),
                  nullptr);
    std::vector<std::vector<CLibElem*>> esp, mcc;
    std::vector<CEDeviceRelayH_163P_F*> relays;
    for (auto* amp : amps) {
        esp.push_back(lab.Blocks(2));
        ASSERT_NE(lab.Lay("FANUC_SVM_CX30", CableLab::Ones(amp, "CX30", esp.back())), nullptr);
        mcc.push_back(lab.Blocks(2));
        ASSERT_NE(lab.Lay("FANUC_SVM_CX29", CableLab::Ones(amp, "CX29", mcc.back())), nullptr);
        relays.push_back(lab.Place<CEDeviceRelayH_163P_F>("H_163P_F"));
        lab.Wire(lab.supply, "+V", mcc.back()[0], "2");
        lab.Wire(mcc.back()[1], "2", relays.back(), "L1");
        lab.Wire(relays.back(), "L2", lab.supply, "-V");
    }
    auto espVolts = [&](int i) { return lab.Measure(DeviceLab::Terminal(esp[i][0], "2"), DeviceLab::Terminal(lab.supply, "-V")); };
    for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(amps[i]->IsPowered(), 1);
        EXPECT_EQ(amps[i]->GetAxis(), i);
        int matched = 7;
        EXPECT_EQ(amps[i]->GetMotorAxis(tag_MotorAxisQuery{}, matched), i);
        EXPECT_EQ(matched, 7);
        EXPECT_NEAR(espVolts(i), 24.0, 1e-6);
        EXPECT_EQ(relays[i]->GetCoilState(), 1);
    }
    amps[1]->GetStatusFeets()[0] = 0;
    lab.Evaluate();
    EXPECT_EQ(amps[1]->IsPowered(), 1);
    EXPECT_EQ(relays[1]->GetCoilState(), 0);
    EXPECT_EQ(relays[0]->GetCoilState(), 1);
    EXPECT_EQ(relays[2]->GetCoilState(), 1);
    ASSERT_EQ(lab.model.DeleteLink(supply->GetLineId()), 1);
    for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(amps[i]->IsPowered(), 0);
        EXPECT_EQ(amps[i]->GetAxis(), -1);
        EXPECT_TRUE(DeviceLab::Terminal(esp[i][0], "1")->IsUnconstrained());
        EXPECT_EQ(relays[i]->GetCoilState(), 0);
    }
}

}  // namespace
