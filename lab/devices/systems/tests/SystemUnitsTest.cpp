// The FANUC 0i Mate and HNC-21T units in a lab: their types, the window they take over and hand
// back, power from the supply cable's cores pass by pass, the JA40 spindle output and the
// released connectors.
#include "lab/devices/systems/SystemFanuc0iMate.h"
#include "lab/devices/systems/SystemHNC21T.h"
#include "lab/devices/tests/LabBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Family = CLabControllerWindow::Family;

Family FamilyOfKind(int kind) {
    return kind == 4 || kind == 5 ? CLabControllerWindow::kFanuc0iT
           : kind == 8           ? CLabControllerWindow::kHnc21T
                                 : CLabControllerWindow::kFanuc0iM;
}

struct UnitLab : CLabBuilder {
    UnitLab() {
        for (Family f : {CLabControllerWindow::kFanuc0iT, CLabControllerWindow::kFanuc0iM, CLabControllerWindow::kHnc21T})
            UseWindow(f);
    }
    // A supply whose +V and -V reach the unit's supply connector on the cores "24V" and "0V".
    CEDevicePowerS_150_24* Feed(CLibElem* unit, const char* plug, const char* coreA = "24V", const char* coreB = "0V") {
        auto* supply = Supply24V();
        power = CableTo(unit, plug, {{Terminal(supply, "+V"), coreA}, {Terminal(supply, "-V"), coreB}});
        return supply;
    }
    // Terminal blocks on the JA40 cable's cores ("4", "5", then "6" ...), their terminals "1".
    std::vector<CLibElem*> SpindleBlocks(CLibElem* unit, int cores) {
        std::vector<CLibElem*> blocks;
        std::vector<std::pair<Sock*, std::string>> ends;
        for (int i = 0; i < cores; ++i) {
            blocks.push_back(Place("UK_35N"));
            ends.push_back({Terminal(blocks.back(), "1"), std::to_string(4 + i)});
        }
        CableTo(unit, "JA40", ends);
        return blocks;
    }
    CEDevicePLine* power = nullptr;
};

TEST(SystemUnits, TypesMakeTheirClassKindAndKeyLayout) {
    struct Row {
        const char* type;
        const char* className;
        int kind;
        int keyLayout;
    };
    const Row rows[] = {
        {"FANUC0IMATETC_V", "CEDeviceSystemFanuc0iMateTC", 4, 3}, {"FANUC0IMATETC_H", "CEDeviceSystemFanuc0iMateTC", 4, 3},
        {"FANUC0IMATETD_H", "CEDeviceSystemFanuc0iMateTC", 5, 8}, {"FANUC0IMATETD2_H", "CEDeviceSystemFanuc0iMateTC", 5, 8},
        {"FANUC0IMATEMC_H", "CEDeviceSystemFanuc0iMateMC", 6, 3}, {"FANUC0IMATEMD_H", "CEDeviceSystemFanuc0iMateMC", 7, 5},
        {"HNC21T", "CEDeviceSystemHNC21T", 8, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        UnitLab lab;
        g_CrtKeyLayout = -1;
        CLibElem* unit = lab.Place(r.type);
        ASSERT_NE(unit, nullptr);
        EXPECT_STREQ(unit->GetRuntimeClass(), r.className);
        EXPECT_EQ(GetCurrentMachineKind(), r.kind);
        EXPECT_EQ(unit->GetSystemKind(), r.kind);
        EXPECT_EQ(g_CrtKeyLayout, r.keyLayout);
        // The window is made hidden, switched off and served by the unit; the open command shows it.
        CControllerWindowDouble* w = lab.Window(FamilyOfKind(r.kind));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->owner, unit);
        EXPECT_FALSE(w->shown);
        ASSERT_FALSE(w->power.empty());
        EXPECT_EQ(w->power.back(), 0);
        EXPECT_TRUE(unit->ShowPanel());
        EXPECT_TRUE(w->shown);
        // A lab holds one unit; the first keeps its window.
        EXPECT_EQ(lab.Add("FANUC0IMATEMC_H"), nullptr);
        EXPECT_EQ(lab.host.messages.back(), g_LangMain.GetValueNoMark("CEDeviceLabModel", "TOOMUCHSYSTEM"));
        EXPECT_EQ(w->owner, unit);
        EXPECT_TRUE(w->shown);
    }
}

// The window outlives a FANUC unit but never keeps a deleted one as its owner: the next unit
// placed serves it, and a drag preview or a refused unit leaves it alone.
TEST(SystemUnits, TheWindowGoesToTheNextUnitAndNeverKeepsADeletedOne) {
    for (const char* type : {"FANUC0IMATETC_H", "FANUC0IMATEMC_H", "HNC21T"}) {
        SCOPED_TRACE(type);
        UnitLab lab;
        CLibElem* first = lab.Place(type);
        ASSERT_NE(first, nullptr);
        const Family family = FamilyOfKind(first->GetSystemKind());
        CControllerWindowDouble* w = lab.Window(family);
        ASSERT_NE(w, nullptr);
        const double at[3] = {2500, 2500, 0};
        ASSERT_EQ(lab.model.AddEDevice(at, type, 1), 1);
        lab.model.DestroyGhost();
        EXPECT_EQ(w->owner, first);

        ASSERT_EQ(lab.model.DeleteDevice(first->GetEID()), 1);
        EXPECT_EQ(w->owner, nullptr);
        EXPECT_FALSE(w->shown);
        CLibElem* next = lab.Place(type);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(lab.Window(family), w);  // kept, not made again
        EXPECT_EQ(w->owner, next);
        EXPECT_TRUE(next->ShowPanel());
    }
}

// A lathe spindle key after the first unit went reaches the unit in the lab (ASan sees a call
// into a deleted unit).
TEST(SystemUnits, SpindleKeysReachTheUnitInTheLab) {
    UnitLab lab;
    ASSERT_EQ(lab.model.DeleteDevice(lab.Place("FANUC0IMATETC_H")->GetEID()), 1);
    auto* unit = lab.Place<CEDeviceSystemFanuc0iMateTC>("FANUC0IMATETC_H");
    ASSERT_NE(unit, nullptr);
    auto* owner = dynamic_cast<CEDeviceSystemFanuc0iMateTC*>(lab.Window(CLabControllerWindow::kFanuc0iT)->owner);
    ASSERT_EQ(owner, unit);
    owner->SetSpindleDirection(1);
    EXPECT_EQ(unit->IsSpindleOutputChanged(), 1);
}

TEST(SystemUnits, PowerFromTheSupplyCable) {
    enum Cabling { kGood, kSwapped, kOneCore, kTwoWires, kSupplyOff };
    const struct {
        Cabling cabling;
        int powered;
    } rows[] = {{kGood, 1}, {kSwapped, 1}, {kOneCore, 0}, {kTwoWires, 0}, {kSupplyOff, 0}};
    for (const char* type : {"FANUC0IMATEMC_H", "FANUC0IMATETD_H", "HNC21T"}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << type << " cabling " << row.cabling);
            UnitLab lab;
            CLibElem* unit = lab.Place(type);
            const char* plug = unit->GetSystemKind() == 8 ? "XS1" : "POWER";
            CEDevicePowerS_150_24* supply = nullptr;
            if (row.cabling == kOneCore) {
                supply = lab.Supply24V();
                lab.CableTo(unit, plug, {{DeviceLab::Terminal(supply, "+V"), "24V"}});
            } else if (row.cabling == kSwapped) {
                // The "0V" core decides the pin, whichever end of the list it is.
                supply = lab.Supply24V();
                lab.CableTo(unit, plug, {{DeviceLab::Terminal(supply, "-V"), "0V"}, {DeviceLab::Terminal(supply, "+V"), "24V"}});
            } else {
                supply = lab.Feed(unit, plug);
            }
            if (row.cabling == kTwoWires) lab.Connect(DeviceLab::Terminal(supply, "+V"), DeviceLab::Terminal(unit, plug));
            if (row.cabling == kSupplyOff) lab.SwitchLine(false);
            lab.Evaluate();
            EXPECT_EQ(unit->IsPowered(), row.powered);
            CControllerWindowDouble* w = lab.Window(FamilyOfKind(unit->GetSystemKind()));
            ASSERT_FALSE(w->power.empty());
            EXPECT_EQ(w->power.back(), row.powered);
        }
    }
}

// The milling unit puts 10 V on JA40's core "5" against core "4" while it is powered; two terminal
// blocks carry the cores to the meter.
TEST(SystemUnits, MillingSpindleOutputFollowsThePower) {
    UnitLab lab;
    auto* unit = lab.Place<CEDeviceSystemFanuc0iMateMC>("FANUC0IMATEMC_H");
    lab.Feed(unit, "POWER");
    const std::vector<CLibElem*> blocks = lab.SpindleBlocks(unit, 2);
    CLibElem *a = blocks[0], *b = blocks[1];
    lab.Evaluate();
    ASSERT_EQ(unit->IsPowered(), 1);
    EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(b, "2"), DeviceLab::Terminal(a, "2")), 10.0, 1e-6);
    lab.SwitchLine(false);
    lab.Evaluate();
    EXPECT_EQ(unit->IsPowered(), 0);
    EXPECT_TRUE(DeviceLab::Terminal(a, "1")->IsUnconstrained());
    EXPECT_TRUE(DeviceLab::Terminal(b, "1")->IsUnconstrained());
    EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(b, "2"), DeviceLab::Terminal(a, "2")), 0.0, 1e-6);
    lab.SwitchLine(true);
    lab.Evaluate();
    EXPECT_NEAR(lab.Measure(DeviceLab::Terminal(b, "2"), DeviceLab::Terminal(a, "2")), 10.0, 1e-6);
}

// The lathe panel's spindle keys: each new direction changes core "5" once; the same key again
// keeps the level and clears the changed mark; an unknown direction changes no level.
TEST(SystemUnits, LatheSpindleDirections) {
    UnitLab lab;
    auto* unit = lab.Place<CEDeviceSystemFanuc0iMateTC>("FANUC0IMATETC_H");
    lab.Feed(unit, "POWER");
    const std::vector<CLibElem*> blocks = lab.SpindleBlocks(unit, 2);
    CLibElem* b = blocks[1];
    const struct {
        int direction;
        int changed;
        double volts;
    } steps[] = {{1, 1, 10.0}, {1, 0, 10.0}, {2, 1, -10.0}, {2, 0, -10.0}, {0, 1, 0.0}, {3, 1, 0.0}, {2, 1, -10.0}, {0, 1, 0.0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.direction);
        unit->SetSpindleDirection(s.direction);
        EXPECT_EQ(unit->IsSpindleOutputChanged(), s.changed);
        lab.Evaluate();
        EXPECT_NEAR(DeviceLab::Terminal(b, "1")->GetRatedValue(), s.volts, 1e-9);
    }
}

TEST(SystemUnits, SpindleCableWithThreeCoresDrivesNothing) {
    UnitLab lab;
    auto* unit = lab.Place<CEDeviceSystemFanuc0iMateMC>("FANUC0IMATEMC_H");
    lab.Feed(unit, "POWER");
    const std::vector<CLibElem*> blocks = lab.SpindleBlocks(unit, 3);
    lab.Evaluate();
    ASSERT_EQ(unit->IsPowered(), 1);
    for (CLibElem* e : blocks) EXPECT_TRUE(DeviceLab::Terminal(e, "1")->IsUnconstrained());
}

// Without power the unit's connectors let go of the cables' far ends.
TEST(SystemUnits, ConnectorsAreReleasedWithoutPower) {
    UnitLab lab;
    auto* unit = lab.Place<CEDeviceSystemFanuc0iMateMC>("FANUC0IMATEMC_H");
    lab.Feed(unit, "POWER");
    auto* amplifier = Place<CTestElem>(lab.model);
    Sock* far = amplifier->Add("JA7B", "CB", "F1/I", "");
    lab.CableTo(unit, "JA7A", {{far, "JA7B"}});
    lab.Evaluate();
    ASSERT_EQ(unit->IsPowered(), 1);
    EXPECT_FALSE(far->IsUnconstrained());
    EXPECT_EQ(far->GetPinSlot(0), DeviceLab::Terminal(unit, "JA7A")->GetId());
    lab.SwitchLine(false);
    lab.Evaluate();
    EXPECT_TRUE(far->IsUnconstrained());
    EXPECT_TRUE(DeviceLab::Terminal(unit, "JA7A")->IsUnconstrained());
}

TEST(SystemUnits, HncTerminalQueries) {
    UnitLab lab;
    auto* unit = lab.Place<CEDeviceSystemHNC21T>("HNC21T");
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(lab.host.messages.empty());  // every XS terminal is there
    const struct {
        const char* name;
        int index;
    } rows[] = {{"XS30", 0}, {"XS31", 2}, {"XS1", -1}, {"XS20", -1}};
    for (const auto& r : rows) {
        const int id = DeviceLab::Terminal(unit, r.name)->GetId();
        EXPECT_EQ(unit->GetConnectorIndex(id), r.index) << r.name;
        EXPECT_EQ(unit->GetSocketNameById(id), r.name);
    }
    EXPECT_EQ(unit->GetConnectorIndex(-5), -1);
    EXPECT_EQ(unit->GetSocketNameById(-5), "");
    // Nothing is wired to the output connectors; XS22 never switches.
    for (const char* c : {"XS20", "XS21", "XS22", "XS99"}) EXPECT_EQ(unit->IsConnectorLinked(c, "N1", 1), 0) << c;
}

// A unit whose terminal list lacks a connector says so once when placed, and once after a lab
// holding such units is read.
TEST(SystemUnits, MissingHncTerminalIsReportedOnce) {
    UnitLab lab;
    auto* unit = lab.Place<CEDeviceSystemHNC21T>("HNC21T");
    ASSERT_NE(unit, nullptr);
    const std::string text = g_LangMain.GetValueNoMark("LABMODEL", "HNC21TSOCKETS");
    ASSERT_FALSE(text.empty());
    // The list without XS12, as a damaged component folder would give it.
    std::string list;
    for (const Sock* s : unit->GetSockets())
        if (s->GetName() != "XS12") list += "RECT " + s->GetName() + " CB M1/O " + s->GetName() + " 0 " + s->GetName() + " 0 0 0 10 10\n";
    CEDeviceSystemHNC21T lone;
    ASSERT_TRUE(lone.LoadLinkSocketsFromText(list));
    const size_t before = lab.host.messages.size();
    lone.Simulate();
    ASSERT_EQ(lab.host.messages.size(), before + 1);
    EXPECT_EQ(lab.host.messages.back(), text);
}

TEST(SystemUnits, ControllerDataTravelsInTheLabFile) {
    for (const char* type : {"FANUC0IMATETC_H", "FANUC0IMATEMC_H", "FANUC0IMATETD_H"}) {
        SCOPED_TRACE(type);
        const std::string path = testing::TempDir() + "fanuc_unit_lab.ini";
        {
            UnitLab lab;
            CLibElem* unit = lab.Place(type);
            lab.Window(FamilyOfKind(unit->GetSystemKind()))->data = "saved";
            ASSERT_TRUE(lab.model.SaveModel(path));
        }
        CIniFile file(path);
        ASSERT_TRUE(file.ReadFile());
        bool written = false;
        for (int i = 0; i < file.GetNumKeys(); ++i)
            written = written || file.GetValue(file.GetSectionName(i), "CONTROLLERDATA") == "saved";
        // The TD keeps nothing of its controller in the lab file.
        EXPECT_EQ(written, std::string(type) != "FANUC0IMATETD_H");
        UnitLab lab;
        std::string error;
        ASSERT_TRUE(lab.model.LoadModel(path, &error)) << error;
        ASSERT_EQ(lab.model.GetElements().size(), 1u);
        CLibElem* loaded = lab.model.GetElements().front().get();
        CControllerWindowDouble* w = lab.Window(FamilyOfKind(loaded->GetSystemKind()));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->owner, loaded);
        // Read before the unit had its window, handed over when it took it.
        EXPECT_EQ(w->data, written ? "saved" : "kept");
        std::remove(path.c_str());
    }
}

}  // namespace
