// Circuit breakers: the pole of a terminal from either name form, every shipped breaker joining
// exactly its poles, the auxiliary pole of the 3VU1340, damaged and tripped breakers, what the
// lab file keeps, and the operable part.
#include "lab/core/LabShell.h"
#include "lab/devices/general/Breakers.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::unique_ptr<CEDeviceBreakerDZ47> BreakerWith(const std::vector<std::string>& names, bool auxiliary = false) {
    auto b = std::make_unique<CEDeviceBreakerDZ47>(auxiliary);
    std::string text;
    for (const std::string& n : names) text += "ROUND " + n + " P B - 380/220/0 " + n + " 0 0 0 6\n";
    EXPECT_TRUE(b->LoadLinkSocketsFromText(text));
    return b;
}

// The joined pairs, as "a-b" in terminal order.
std::vector<std::string> Joined(CEDeviceBreakerDZ47& b) {
    std::vector<std::string> pairs;
    for (Sock* x : b.GetSockets())
        for (Sock* y : b.GetSockets())
            if (x != y && x->GetId() < y->GetId() && b.AreSocketsJoined(x, y)) pairs.push_back(x->GetName() + "-" + y->GetName());
    return pairs;
}

TEST(Breakers, PoleOfATerminalName) {
    const std::map<std::string, int> cases = {
        {"1.1", 1}, {"1.2", 1}, {"2.1", 2}, {"12.2", 12}, {"3.", 3}, {"1", 1}, {"2", 1}, {"3", 2}, {"4", 2},
        {"5", 3}, {"7", 4}, {"8", 4}, {"9L", 5}, {"0", 0}, {"A1", 0}, {"", 0}, {".1", 0}, {"L.1", 0},
    };
    for (const auto& [name, pole] : cases) EXPECT_EQ(CEDeviceBreakerDZ47::PoleOfName(name), pole) << name;
}

TEST(Breakers, BothNameFormsJoinTheirPolesWhileOn) {
    {
        auto b = BreakerWith({"1.1", "2.1", "1.2", "2.2"});
        EXPECT_EQ(b->GetPoleCount(), 2);
        EXPECT_TRUE(Joined(*b).empty());
        EXPECT_EQ(b->GetPartnerSocket(b->GetSocket(0)), b->GetSocket(2));
        EXPECT_EQ(b->GetPartnerSocket(b->GetSocket(3)), b->GetSocket(1));
        b->Toggle();
        EXPECT_EQ(Joined(*b), (std::vector<std::string>{"1.1-1.2", "2.1-2.2"}));
    }
    {
        // Names without "." pair by their first digit, but have no partner across the contact.
        auto b = BreakerWith({"1", "2", "3", "4"});
        b->Toggle();
        EXPECT_EQ(Joined(*b), (std::vector<std::string>{"1-2", "3-4"}));
        for (Sock* s : b->GetSockets()) EXPECT_EQ(b->GetPartnerSocket(s), nullptr) << s->GetName();
        Sock *first = nullptr, *second = nullptr;
        b->GetContactPair(0, first, second);
        EXPECT_EQ(first, nullptr);
    }
    {
        // Names of neither form give no pole and are never joined.
        auto b = BreakerWith({"L1", "T1", "A.1", "A.2"});
        b->Toggle();
        EXPECT_TRUE(Joined(*b).empty());
        int index = 7;
        EXPECT_EQ(b->GetContactGroup(b->GetSocket(0), index), 0);
        EXPECT_EQ(index, -1);
    }
}

// Every shipped breaker, switched on, joins the two clamps of each pole and nothing else; its
// contact pairs are its poles and each clamp's partner is the other clamp of its pole.
TEST(Breakers, EveryShippedBreakerJoinsExactlyItsPoles) {
    DeviceLab lab;
    int breakers = 0;
    for (const tag_LabDeviceType& t : CLabDeviceRegistry::GetTypes()) {
        if (std::string(t.className) != "CEDeviceBreakerDZ47") continue;
        SCOPED_TRACE(t.typeName);
        ++breakers;
        auto* b = lab.Add<CEDeviceBreakerDZ47>(t.typeName);
        ASSERT_NE(b, nullptr);
        const bool auxiliary = std::string(t.typeName) == "SIEMENS_3VU1340_1ME00";
        const int poles = b->GetPoleCount();
        ASSERT_EQ(b->GetSocketCount(), 2 * poles);
        ASSERT_GE(poles, auxiliary ? 5 : 1);
        std::vector<std::string> expected;
        for (int k = 1; k <= poles; ++k) {
            Sock *first = nullptr, *second = nullptr;
            b->GetContactPair(k - 1, first, second);
            ASSERT_TRUE(first && second) << k;
            EXPECT_EQ(CEDeviceBreakerDZ47::PoleOfName(first->GetName()), k);
            EXPECT_EQ(CEDeviceBreakerDZ47::PoleOfName(second->GetName()), k);
            EXPECT_EQ(b->GetPartnerSocket(first), second);
            EXPECT_EQ(b->GetPartnerSocket(second), first);
            if (!auxiliary || k < poles) expected.push_back(first->GetName() + "-" + second->GetName());
        }
        // Off: only the auxiliary contact is closed.
        EXPECT_EQ(Joined(*b), auxiliary ? std::vector<std::string>{"5.1-5.2"} : std::vector<std::string>{});
        b->Toggle();
        EXPECT_EQ(b->GetDisplayState(), 2);
        EXPECT_EQ(Joined(*b), expected);
    }
    EXPECT_EQ(breakers, 61);
}

// A switched-on pole carries the supply across; switched off, the far side loses it.
TEST(Breakers, PolesPassTheSupplyInTheLab) {
    DeviceLab lab;
    Sock* l1 = lab.Source("L1", "380");
    Sock* l2 = lab.Source("L2", "380");
    auto* b = lab.Add<CEDeviceBreakerDZ47>("DZ47_63_C10");
    ASSERT_NE(b, nullptr);
    lab.Connect(l1, DeviceLab::Terminal(b, "1.1"));
    lab.Connect(l2, DeviceLab::Terminal(b, "2.1"));
    lab.Update();
    EXPECT_TRUE(DeviceLab::Terminal(b, "1.2")->IsUnconstrained());
    b->Toggle();
    lab.Update();
    EXPECT_DOUBLE_EQ(DeviceLab::Terminal(b, "1.2")->GetRatedValue(), 380.0);
    EXPECT_EQ(DeviceLab::Terminal(b, "1.2")->GetExpectedName(), "L1");
    EXPECT_EQ(DeviceLab::Terminal(b, "2.2")->GetExpectedName(), "L2");
    EXPECT_DOUBLE_EQ(lab.Measure(DeviceLab::Terminal(b, "1.2"), DeviceLab::Terminal(b, "2.2")), 380.0);
    b->Toggle();
    lab.Update();
    EXPECT_TRUE(DeviceLab::Terminal(b, "1.2")->IsUnconstrained());
    EXPECT_TRUE(DeviceLab::Terminal(b, "2.2")->IsUnconstrained());
}

TEST(Breakers, AuxiliaryPoleOfTheMotorProtectionBreaker) {
    auto b = BreakerWith({"1.1", "1.2", "2.1", "2.2", "3.1", "3.2", "4.1", "4.2", "5.1", "5.2"}, true);
    b->SetAuxiliaryInitial();
    const int* feets = b->GetStatusFeets();
    auto states = [&] { return std::vector<int>(feets, feets + 5); };
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, 0, 1}));
    b->Toggle();
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 1, 1, 0}));
    b->Toggle();
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, 0, 1}));
    // A trip opens the main poles and sets the auxiliary one to the trip value.
    b->Toggle();
    b->SetOverloaded(1);
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, 0, 1}));
    b->SetOverloaded(0);
    b->ResetState();
    EXPECT_EQ(b->IsOn(), 0);
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, 0, 1}));
    // As the lab file reads it: off, with the auxiliary contact closed.
    b->Toggle();
    b->SetOnFromDisplayState(1);
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, 0, 1}));
}

// A lab saved with the motor protection breaker off and reopened: fed from the main switch, its
// auxiliary contact passes the phase as it did before, the main poles nothing.
TEST(Breakers, ReopenedMotorProtectionBreakerKeepsItsAuxiliaryContactClosed) {
    const std::string path = testing::TempDir() + "breaker_aux.ltl";
    auto fedThroughAuxiliary = [](DeviceLab& lab) {
        CLibElem *qs = nullptr, *b = nullptr;
        for (const auto& e : lab.model.GetElements()) (e->GetTypeName() == "HR_31" ? qs : b) = e.get();
        EXPECT_TRUE(qs && b);
        if (!qs || !b) return false;
        qs->ToggleSwitch();
        lab.Update();
        EXPECT_DOUBLE_EQ(DeviceLab::Terminal(qs, "V")->GetRatedValue(), 380.0);
        EXPECT_EQ(DeviceLab::Terminal(b, "1.2")->GetRatedValue(), CEDeviceLinkSocket::kNoValue);
        return DeviceLab::Terminal(b, "5.2")->GetRatedValue() == 380.0;
    };
    {
        DeviceLab lab;
        CLibElem* qs = lab.Add("HR_31");
        CLibElem* b = lab.Add("SIEMENS_3VU1340_1ME00");
        ASSERT_TRUE(qs && b);
        lab.Connect(DeviceLab::Terminal(qs, "U"), DeviceLab::Terminal(b, "1.1"));
        lab.Connect(DeviceLab::Terminal(qs, "V"), DeviceLab::Terminal(b, "5.1"));
        ASSERT_TRUE(fedThroughAuxiliary(lab));
        ASSERT_TRUE(lab.model.SaveModel(path));
    }
    DeviceLab lab;
    ASSERT_TRUE(lab.model.LoadModel(path));
    EXPECT_TRUE(fedThroughAuxiliary(lab));
}

TEST(Breakers, DamagedBreakerSwitchesItsPictureButJoinsNothing) {
    auto b = BreakerWith({"1.1", "1.2"});
    b->SetDamaged(1);
    b->Toggle();
    EXPECT_EQ(b->GetDisplayState(), 2);
    EXPECT_EQ(b->GetStatusFeets()[0], 0);
    b->Toggle();
    EXPECT_EQ(b->GetDisplayState(), 1);
    EXPECT_EQ(b->GetStatusFeets()[0], 0);
    b->SetDamaged(0);
    b->Toggle();
    EXPECT_EQ(b->GetStatusFeets()[0], 1);
    b->SetOverloaded(1);
    EXPECT_EQ(b->GetStatusFeets()[0], 0);
}

class CLogShell : public CLabShell {
public:
    CLogShell() { Install(this); }
    ~CLogShell() override { Install(nullptr); }
    void WriteLog(const std::string& text) const override { lines.push_back(text); }
    mutable std::vector<std::string> lines;
};

// The section keeps ISUNIACTION and loses the position; writing leaves its log lines.
TEST(Breakers, LabFileKeepsUniActionAndLosesThePosition) {
    CLogShell shell;
    auto b = BreakerWith({"1.1", "1.2"});
    b->SetEID(-1);
    CIniFile file(testing::TempDir() + "breaker.ltl");
    ASSERT_EQ(b->WriteData("DEVICE0", file), 1);
    EXPECT_EQ(shell.lines, (std::vector<std::string>{"Before CLibElem::WriteData(sTitle,file)",
                                                     "After CLibElem::WriteData(sTitle,file)",
                                                     "for loop for m_statusFeets in CEDeviceBreakerDZ47::WriteData",
                                                     "Exit from CEDeviceBreakerDZ47::WriteData"}));
    EXPECT_EQ(file.GetValue("DEVICE0", "ISUNIACTION"), "0");
    file.SetValue("DEVICE0", "ISUNIACTION", "3");
    b->Toggle();
    ASSERT_EQ(b->ReadData("DEVICE0", file), 1);
    EXPECT_EQ(b->GetUniAction(), 3);
    EXPECT_EQ(b->IsOn(), 0);
    EXPECT_EQ(b->GetStatusFeets()[0], 0);
    CIniFile again(testing::TempDir() + "breaker2.ltl");
    b->WriteData("DEVICE0", again);
    EXPECT_EQ(again.GetValue("DEVICE0", "ISUNIACTION"), "3");
}

TEST(Breakers, OperatedFromTheViewAndShownInTheStatusList) {
    auto b = BreakerWith({"1.1", "1.2"});
    const double at[3] = {0, 0, 0};
    int id = 0, duration = 0;
    EXPECT_EQ(b->GetOnOffState(), 2);
    EXPECT_EQ(b->HitTestControl(at, id, duration, 0), 1);
    EXPECT_EQ(b->IsOn(), 0);
    EXPECT_EQ(b->HitTestControl(at, id, duration, 1), 1);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(duration, -1);
    EXPECT_EQ(b->IsOn(), 1);
    EXPECT_EQ(b->GetOnOffState(), 1);
    // The box has no operable part and no switch state.
    CEDeviceBoxRS232 box;
    EXPECT_EQ(box.HitTestControl(at, id, duration, 1), 0);
    EXPECT_EQ(box.GetOnOffState(), 0);
}

}  // namespace
