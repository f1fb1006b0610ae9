// The FANUC operator panels in builder labs: key presses and releases on the contact states, the
// contacts re-joined at a press, the QRF supply pairs and the VT3 panel fed from an I/O unit.
#include "lab/devices/systems/FanucIOUnits.h"
#include "lab/devices/systems/FanucOperatorPanels.h"
#include "lab/devices/tests/LabBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

using States = std::map<int, int>;
constexpr int kRelease = 100;

struct PanelLab : CLabBuilder {
    PanelLab() { EXPECT_TRUE(RegisterFanucOperatorPanels()); }
};

void SetStates(CLibElem* e, const States& s) {
    for (const auto& [k, v] : s) e->GetStatusFeets()[k] = v;
}

TEST(FanucOperatorPanels, KeyPressesAndReleases) {
    const struct {
        const char* type;
        States prior;
        std::vector<int> presses;  // kRelease + k releases key k
        int value;
        States expected;
    } rows[] = {
        {"FANUC0iMateMC_Solvane_Rovak", {}, {}, 0, {{0, 1}, {12, 0}, {13, 1}, {29, 1}}},  // rest states
        {"FANUC0iMateMC_Solvane_Rovak", {}, {0}, 0, {{0, 0}, {29, 0}}},
        {"FANUC0iMateMC_Solvane_Rovak", {}, {0, 0}, 0, {{0, 1}, {29, 1}}},
        {"FANUC0iMateMC_Solvane_Rovak", {{7, 1}, {8, 1}}, {6}, 0, {{6, 1}, {7, 0}, {8, 0}}},
        {"FANUC0iMateMC_Solvane_Rovak", {{7, 1}}, {6, 6}, 0, {{6, 1}, {7, 0}}},
        {"FANUC0iMateMC_Solvane_Rovak", {{12, 1}}, {1}, 0, {{1, 1}, {12, 1}}},
        {"FANUC0iMateMC_Solvane_Rovak", {{12, 1}}, {1, 1}, 0, {{1, 0}, {12, 0}}},
        {"FANUC0iMateMC_Solvane_Rovak", {}, {12}, 0, {{12, 1}, {13, 1}}},
        {"FANUC0iMateMC_Solvane_Rovak", {}, {12, kRelease + 12}, 0, {{12, 0}, {13, 1}}},
        {"FANUC0iMateMC_Solvane_Rovak", {}, {13}, 0, {{12, 0}, {13, 0}}},
        {"FANUC0iMateMC_Solvane_Rovak", {}, {13, kRelease + 13}, 0, {{13, 1}}},
        {"FANUC0iMateMC_Solvane_Rovak", {}, {9, 9}, 0, {{9, 1}}},
        {"FANUC0iMateMC_Solvane_Rovak", {}, {9, kRelease + 9}, 0, {{9, 0}}},
        {"FANUC0iMateMC_Solvane_Rovak", {}, {15, kRelease + 15}, 0, {{15, 1}}},  // a latching key stays
        {"FANUC0iMateMC_Solvane_Rovak", {}, {23}, 5, {{23, 5}}},
        {"FANUC0iMateMC_Solvane_Rovak", {}, {0, kRelease}, 0, {{0, 1}, {29, 1}}},
        {"FANUC0iDM_QRF_P01_C243M", {}, {1, 23}, 5, {{1, 0}, {23, 0}}},  // keys the QRF panels lack
        {"FANUC0iDM_QRF_P01_C243M", {}, {12}, 0, {{12, 1}, {13, 1}}},
        {"FANUC0iDT_QRF_P01_C243T", {{7, 1}}, {8}, 0, {{7, 0}, {8, 1}}},
        {"FANUC0iMateTC_VT3", {}, {}, 0, {{0, 1}, {13, 1}, {29, 1}}},
        {"FANUC0iMateTC_VT3", {}, {0}, 0, {{0, 0}, {29, 0}}},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(testing::Message() << rows[i].type << " row " << i);
        PanelLab lab;
        CLibElem* panel = lab.Place(rows[i].type);
        ASSERT_NE(panel, nullptr);
        SetStates(panel, rows[i].prior);
        for (int k : rows[i].presses) {
            if (k >= kRelease) panel->ReleaseKey(k - kRelease);
            else panel->PressKey(k, rows[i].value);
        }
        for (const auto& [k, v] : rows[i].expected) EXPECT_EQ(panel->GetStatusFeets()[k], v) << "S[" << k << "]";
    }
}

TEST(FanucOperatorPanels, KeysOutsideTheStatesAreIgnored) {
    PanelLab lab;
    CLibElem* panel = lab.Place("FANUC0iMateMC_Solvane_Rovak");
    ASSERT_NE(panel, nullptr);
    std::vector<int> before(panel->GetStatusFeets(), panel->GetStatusFeets() + CLibElem::kContactCount);
    for (int k : {-1, 60, 1000, -1000}) {
        panel->PressKey(k, 1);
        panel->ReleaseKey(k);
        EXPECT_EQ(panel->GetKeyState(k), 0);
        tag_KeyLinkInfo info;
        EXPECT_EQ(panel->GetKeyLink(k, info), 0);
        EXPECT_EQ(info.eid, -1);
    }
    EXPECT_EQ(std::vector<int>(panel->GetStatusFeets(), panel->GetStatusFeets() + CLibElem::kContactCount), before);
    // A stored value beyond the key range reads as 0.
    panel->PressKey(23, 5);
    EXPECT_EQ(panel->GetKeyState(23), 0);
}

// A press re-joins its contact at once: cycle start puts the 24 V on "232", which the window
// then reads as live; the release does not take it away.
TEST(FanucOperatorPanels, PressJoinsTheKeyContact) {
    PanelLab lab;
    CLibElem* panel = lab.Place("FANUC0iMateMC_Solvane_Rovak");
    ASSERT_NE(panel, nullptr);
    CLibElem* supply = lab.Supply24V();
    lab.Wire(supply, "+V", panel, "24V");
    lab.SwitchLine(true);
    lab.Evaluate();
    ASSERT_NEAR(lab.Read(panel, "24V"), 24.0, 1e-9);
    tag_KeyLinkInfo info;
    ASSERT_EQ(panel->GetKeyLink(9, info), 1);
    EXPECT_EQ(info.hasValue, 0);
    EXPECT_EQ(info.eid, panel->GetEID());
    EXPECT_EQ(info.socketId, DeviceLab::Terminal(panel, "232")->GetId());
    panel->PressKey(9, 0);
    EXPECT_NEAR(lab.Read(panel, "232"), 24.0, 1e-9);
    ASSERT_EQ(panel->GetKeyLink(9, info), 1);
    EXPECT_EQ(info.hasValue, 1);
    panel->ReleaseKey(9);
    EXPECT_NEAR(lab.Read(panel, "232"), 24.0, 1e-9);
    // The emergency-stop key opens "24V"-"258" when pressed.
    panel->PressKey(0, 0);
    panel->PressKey(0, 0);
    EXPECT_NEAR(lab.Read(panel, "258"), 24.0, 1e-9);
    panel->PressKey(0, 0);
    EXPECT_TRUE(DeviceLab::Terminal(panel, "258")->IsUnconstrained());
    // The lathe VT3 panel has no terminal for cycle stop; the QRF panels none at all.
    std::vector<CEDeviceLinkSocket*> sockets;
    lab.Place("FANUC0iMateTC_VT3")->GetKeySockets(10, sockets);
    EXPECT_TRUE(sockets.empty());
    lab.Place("FANUC0iDM_QRF_P01_C243M")->GetKeySockets(9, sockets);
    EXPECT_TRUE(sockets.empty());
}

// Exactly one of the two supply pairs of the QRF milling panel may be fed, at 24 V from a
// switched-on 24 V supply.
TEST(FanucOperatorPanels, QrfSupplyPairs) {
    const struct {
        bool first, second;
        bool lineOn;
        int supplied;
    } rows[] = {{true, false, true, 1}, {false, true, true, 1}, {true, true, true, 0}, {false, false, true, 0}, {false, true, false, 0}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        PanelLab lab;
        auto* panel = lab.Place<CEDeviceFanucOperatorPanel>("FANUC0iDM_QRF_P01_C243M");
        ASSERT_NE(panel, nullptr);
        CLibElem* supply = lab.Supply24V();
        if (rows[i].first) {
            lab.Wire(supply, "+V", panel, "XT1.11");
            lab.Wire(supply, "-V", panel, "XT1.12");
        }
        if (rows[i].second) {
            lab.Wire(supply, "+V", panel, "XT1.21");
            lab.Wire(supply, "-V", panel, "XT1.22");
        }
        lab.SwitchLine(rows[i].lineOn);
        lab.Evaluate();
        lab.Evaluate();
        EXPECT_EQ(panel->CheckPanelSupply(), rows[i].supplied);
        EXPECT_EQ(panel->IsPowered(), rows[i].lineOn && (rows[i].first || rows[i].second) ? 1 : 0);
    }
    // 19 V over 0 V is not a 24 V supply.
    PanelLab lab;
    CLibElem* panel = lab.Place("FANUC0iDM_QRF_P01_C243M");
    lab.Put(DeviceLab::Terminal(panel, "XT1.21"), "19", "P19", "PD");
    lab.Put(DeviceLab::Terminal(panel, "XT1.22"), "0", "M", "PD");
    EXPECT_EQ(panel->CheckPanelSupply(), 0);
}

// The TD panel finds its supply-side contacts only once a power decision named the supply pair.
TEST(FanucOperatorPanels, TurningQrfRecordsItsSupplyTerminal) {
    PanelLab lab;
    auto* panel = lab.Place<CEDeviceFanucOperatorPanel>("FANUC0iDT_QRF_P01_C243T");
    ASSERT_NE(panel, nullptr);
    CEDeviceLinkSocket *a = nullptr, *b = nullptr;
    panel->GetContactPair(6, a, b);
    EXPECT_EQ(a, nullptr);
    CLibElem* supply = lab.Supply24V();
    lab.Wire(supply, "+V", panel, "XT1.21");
    lab.Wire(supply, "-V", panel, "XT1.22");
    lab.SwitchLine(true);
    lab.Evaluate();
    lab.Evaluate();
    EXPECT_EQ(panel->GetSupplyTerminalName(), "XT1.21");
    EXPECT_EQ(panel->IsPowered(), 1);
    panel->GetContactPair(8, a, b);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetNameRef(), "XT1.21");
    EXPECT_EQ(b->GetNameRef(), "XT3.62");
}

// The VT3 panel takes the power of the I/O unit whose "CB104" its own "CB104" is cabled to.
TEST(FanucOperatorPanels, Vt3FedFromTheIOUnitCB104) {
    for (const char* far : {"CB104", "CB105"}) {
        SCOPED_TRACE(far);
        PanelLab lab;
        EXPECT_TRUE(RegisterFanucIOUnits());
        CLibElem* unit = lab.Place("FANUC_IO");
        CLibElem* panel = lab.Place("FANUC0iMateTC_VT3");
        ASSERT_NE(panel, nullptr);
        CLibElem* supply = lab.Supply24V();
        lab.CableTo(unit, "POWER1", {{DeviceLab::Terminal(supply, "+V"), "24V"}, {DeviceLab::Terminal(supply, "-V"), "0V"}});
        lab.CableTo(panel, "CB104", {{DeviceLab::Terminal(unit, far), far}});
        lab.SwitchLine(true);
        lab.Evaluate();
        lab.Evaluate();
        ASSERT_EQ(unit->IsPowered(), 1);
        EXPECT_EQ(panel->IsPowered(), std::string(far) == "CB104" ? 1 : 0);
    }
}

}  // namespace

// Every device row of the FANUC libraries resolves to a component of its category's class with a
// name in both languages: a row of another class is never offered by the library bar.
TEST(FanucOperatorPanels, FanucLibraryRowsAreOffered) {
    for (const char* language : {"en", "cn"}) {
        for (const char* file : {"lib_F0iDM.ini", "lib_F0iCT.ini"}) {
            SCOPED_TRACE(testing::Message() << language << " " << file);
            DeviceLab lab(language);
            CIniFile library(std::string(KT_DIST_DIR) + "/bin/lib/" + file);
            ASSERT_TRUE(library.ReadFile());
            std::set<std::string> offered;
            for (int n = 1; n <= library.GetValueI("ELEMENT", "NUM"); ++n) {
                if (library.GetValue("ELEMENT", "TYPE" + std::to_string(n)) == "UNUSED") continue;
                const std::string category = library.GetValue("ELEMENT", "NAME" + std::to_string(n));
                EXPECT_NE(g_LangLab.GetValue("LIB_ELEMENT_ELEMENT", "DISPLAY" + std::to_string(n)), "") << category;
                for (int k = 1; k <= library.GetValueI(category, "NUM"); ++k) {
                    const std::string key = library.GetValue(category, "ELEM" + std::to_string(k));
                    EXPECT_NE(lab.model.ReadComponentNames(category, key), "") << category << " " << key;
                    offered.insert(key);
                }
            }
            for (const char* type : {"Fanuc_BiSVSP_20_7p5", std::string(file) == "lib_F0iDM.ini" ? "FANUC0iMateMC_Solvane_Rovak" : "FANUC0iMateTC_VT3"})
                EXPECT_TRUE(offered.count(type)) << type;
        }
    }
}

// Each pass puts the VT3 panel's stop, machine-lock and key-switch contacts as its window reads
// them: the stop released, machine lock, program protect.
TEST(FanucOperatorPanels, Vt3ContactsFollowThePanelWindowEveryPass) {
    struct Window : IFanucPanelWindow {
        std::map<int, int>* signals = nullptr;
        void ShowAt(int, int) override {}
        int QuerySignal(int code) const override { return (*signals)[code]; }
    };
    std::map<int, int> signals = {{0, 1}, {1, 0}, {5, 1}};
    CEDeviceFanucOperatorPanel::SetWindowMaker([&signals](CEDeviceFanucOperatorPanel&) {
        auto window = std::make_unique<Window>();
        window->signals = &signals;
        return std::unique_ptr<IFanucPanelWindow>(std::move(window));
    });
    PanelLab lab;
    CLibElem* panel = lab.Place("FANUC0iMateTC_VT3");
    ASSERT_TRUE(panel->ShowPanel());
    for (const States& now : {States{{0, 1}, {1, 0}, {5, 1}}, States{{0, 0}, {1, 1}, {5, 0}}}) {
        signals = now;
        panel->GetStatusFeets()[0] = panel->GetStatusFeets()[29] = 1 - now.at(0);
        panel->SetOverloaded(0);
        EXPECT_EQ(panel->GetStatusFeets()[0], now.at(0));
        EXPECT_EQ(panel->GetStatusFeets()[29], now.at(0));
        EXPECT_EQ(panel->GetStatusFeets()[1], now.at(1));
        EXPECT_EQ(panel->GetStatusFeets()[5], now.at(5));
    }
    CEDeviceFanucOperatorPanel::SetWindowMaker(nullptr);
}
