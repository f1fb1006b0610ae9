// The FANUC connection units in builder labs: supply by the "0V" core of their supply cable, the
// hand-wheel voltages on JA3, the link to a controller unit and the turret outputs handed on.
#include "lab/devices/systems/FanucIOUnits.h"
#include "lab/devices/tests/LabBuilder.h"

#include <gtest/gtest.h>

namespace {

// The FX-50BB-F terminal board as the I/O unit reaches it: it records the signals it is given.
class CBoardDouble : public CTestElem, public ILabOutputSignalBoard {
public:
    CBoardDouble() { plug = Add("CB", "CB", "F1/I", ""); }
    const char* GetRuntimeClass() const override { return "CEDeviceSinBridgeFX_50BB_F"; }
    void SetOutputSignal(const tag_IOOutputSignal& signal) override { signals.push_back(signal.text); }
    Sock* plug;
    std::vector<std::string> signals;
};

struct IOLab : CLabBuilder {
    IOLab() { EXPECT_TRUE(RegisterFanucIOUnits()); }
    CEDevicePLine* Feed(CLibElem* unit, const char* plug, std::vector<std::pair<const char*, const char*>> cores) {
        auto* supply = Supply24V();
        std::vector<std::pair<Sock*, std::string>> ends;
        for (const auto& [terminal, core] : cores) ends.push_back({Terminal(supply, terminal), core});
        return CableTo(unit, plug, ends);
    }
};

TEST(FanucIOUnits, PoweredFromTheSupplyCable) {
    const struct {
        std::vector<std::pair<const char*, const char*>> cores;
        bool lineOn;
        int powered;
    } rows[] = {
        {{{"+V", "24V"}, {"-V", "0V"}}, true, 1},
        {{{"-V", "0V"}, {"+V", "24V"}}, true, 1},  // the pins go by the core name
        {{{"+V", "24V"}}, true, 0},
        {{{"+V", "24V"}, {"-V", "0V"}, {"-V", "0V"}}, true, 0},
        {{{"+V", "24V"}, {"-V", "0V"}}, false, 0},
    };
    for (const char* type : {"Fanuc_SDU1", "FANUC_IO"}) {
        for (size_t i = 0; i < std::size(rows); ++i) {
            SCOPED_TRACE(testing::Message() << type << " row " << i);
            IOLab lab;
            CLibElem* unit = lab.Place(type);
            ASSERT_NE(unit, nullptr);
            lab.Feed(unit, std::string(type) == "Fanuc_SDU1" ? "CP11A" : "POWER1", rows[i].cores);
            lab.SwitchLine(rows[i].lineOn);
            lab.Evaluate();
            EXPECT_EQ(unit->IsPowered(), rows[i].powered);
            if (!rows[i].powered) continue;
            // Switched off, the unit goes unpowered in the next evaluation.
            lab.SwitchLine(false);
            lab.Evaluate();
            EXPECT_EQ(unit->IsPowered(), 0);
        }
    }
}

// JA3 puts 5 V on the hand wheel's "+5V" core and 0 V on the others while the unit is powered;
// a cable of three cores gets nothing.
TEST(FanucIOUnits, HandWheelVoltages) {
    for (int cores : {4, 3}) {
        SCOPED_TRACE(cores);
        IOLab lab;
        auto* unit = lab.Place<CEDeviceIOFanucMould>("FANUC_IO");
        lab.Feed(unit, "POWER1", {{"+V", "24V"}, {"-V", "0V"}});
        const char* names[] = {"+5V", "0V", "HA1", "HB1"};
        std::vector<CLibElem*> blocks;
        std::vector<std::pair<Sock*, std::string>> ends;
        for (int i = 0; i < cores; ++i) {
            blocks.push_back(lab.Place("UK_35N"));
            ends.push_back({DeviceLab::Terminal(blocks.back(), "1"), names[i]});
        }
        lab.CableTo(unit, "JA3", ends);
        lab.Evaluate();
        ASSERT_EQ(unit->IsPowered(), 1);
        for (int i = 0; i < cores; ++i) {
            Sock* s = DeviceLab::Terminal(blocks[size_t(i)], "2");
            if (cores == 4) EXPECT_NEAR(s->GetRatedValue(), i == 0 ? 5.0 : 0.0, 1e-9) << names[i];
            else EXPECT_TRUE(s->IsUnconstrained()) << names[i];
        }
        if (cores != 4) continue;
        EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(blocks[0], "2"), DeviceLab::Terminal(blocks[1], "2")), 5.0, 1e-9);
        lab.SwitchLine(false);
        lab.Evaluate();
        EXPECT_EQ(unit->IsPowered(), 0);
        EXPECT_TRUE(DeviceLab::Terminal(blocks[0], "1")->IsUnconstrained());
    }
}

TEST(FanucIOUnits, LinkedToAFanucUnitOnly) {
    const struct {
        const char* system;
        const char* connector;
        int linked;
    } rows[] = {{"FANUC0IMATEMC_H", "JD1A", 1}, {"FANUC0IMATETC_H", "JD1A", 1}, {"FANUC0IMATETC_H", "JA2", 0}, {"HNC21T", "XS20", 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.system << " " << r.connector);
        IOLab lab;
        CLibElem* system = lab.Place(r.system);
        auto* unit = lab.Place<CEDeviceIOFanucMould>("FANUC_IO");
        lab.CableTo(system, r.connector, {{DeviceLab::Terminal(unit, "JD1B"), "JD1B"}});
        EXPECT_EQ(unit->IsLinkedToSystem(), r.linked);
    }
    IOLab lab;
    EXPECT_EQ(lab.Place<CEDeviceIOFanucMould>("FANUC_IO")->IsLinkedToSystem(), 0);
}

// The lathe unit's turret outputs reach the terminal board through the I/O unit on its JD1A
// cable and the unit's CB105 cable; a board elsewhere, or none, gets nothing.
TEST(FanucIOUnits, TurretOutputsReachTheBoardOnCB105) {
    for (const char* connector : {"CB105", "CB104"}) {
        SCOPED_TRACE(connector);
        IOLab lab;
        auto* lathe = lab.Place<CEDeviceSystemFanuc0iMateTC>("FANUC0IMATETC_H");
        auto* unit = lab.Place<CEDeviceIOFanucMould>("FANUC_IO");
        lab.CableTo(lathe, "JD1A", {{DeviceLab::Terminal(unit, "JD1B"), "JD1B"}});
        lathe->ForwardToIOUnit({3, "T03", 1});  // no board yet
        auto* board = Place<CBoardDouble>(lab.model);
        lab.CableTo(unit, connector, {{board->plug, "CB"}});
        lathe->ForwardToIOUnit({1, "T01", 1});
        EXPECT_EQ(board->signals, std::string(connector) == "CB105" ? std::vector<std::string>{"T01"} : std::vector<std::string>{});
    }
}

}  // namespace
