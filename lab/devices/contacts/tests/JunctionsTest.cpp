// Terminal blocks and the devices without a switch: which terminal a value reaches through them,
// on the shipped strips and on terminal lists that show the rules' corners.
#include "lab/devices/contacts/Junctions.h"
#include "lab/devices/contacts/Passives.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// A device of the class placed with the terminals given ("B B - -" each).
template <class T>
T* WithTerminals(DeviceLab& lab, std::initializer_list<const char*> names) {
    std::string text;
    for (const char* n : names) text += std::string("ROUND ") + n + " B B - - " + n + " 0 0 0 4\n";
    auto e = std::make_unique<T>();
    EXPECT_TRUE(e->LoadLinkSocketsFromText(text));
    e->Simulate();
    return static_cast<T*>(lab.model.AddElement(std::move(e)));
}

// The terminals of the element that carry phase L1 after an evaluation with L1 on `entry`.
std::set<std::string> Reached(DeviceLab& lab, CLibElem* e, const char* entry) {
    lab.Connect(lab.Source("L1", "220"), DeviceLab::Terminal(e, entry));
    lab.Update();
    std::set<std::string> names;
    for (const Sock* s : e->GetSockets())
        if (s->GetExpectedName() == "L1") names.insert(s->GetName());
    return names;
}

TEST(Junctions, ValuesReachTheFirstOtherTerminalOfTheirGroup) {
    using Names = std::set<std::string>;
    struct Case {
        const char* what;
        std::function<CLibElem*(DeviceLab&)> make;
        const char* entry;
        Names reached;
    };
    const Case cases[] = {
        {"L1 shipped", [](DeviceLab& lab) { return lab.Add("L1"); }, "1.1", {"1.1", "1.2"}},
        {"L1 shipped, two digits", [](DeviceLab& lab) { return lab.Add("L1"); }, "10.2", {"10.1", "10.2"}},
        {"S1 shipped", [](DeviceLab& lab) { return lab.Add("S1"); }, "6.1", {"6.1", "6.2"}},
        {"UK 35 N shipped", [](DeviceLab& lab) { return lab.Add("UK_35N"); }, "2", {"1", "2"}},
        {"three in a group, from the first",
         [](DeviceLab& lab) { return WithTerminals<CEDeviceJunctionL1>(lab, {"1.1", "1.2", "1.3", "2.1"}); }, "1.1",
         {"1.1", "1.2"}},
        {"three in a group, from the third",
         [](DeviceLab& lab) { return WithTerminals<CEDeviceJunctionS1>(lab, {"1.1", "1.2", "1.3", "2.1"}); }, "1.3",
         {"1.1", "1.2", "1.3"}},
        {"1.1 and 10.1 apart", [](DeviceLab& lab) { return WithTerminals<CEDeviceJunctionL1>(lab, {"10.1", "1.1", "10.2"}); },
         "1.1", {"1.1"}},
        {"UK 35 N from its first", [](DeviceLab& lab) { return WithTerminals<CEDeviceJunctionUK_35N>(lab, {"A", "B", "C"}); },
         "A", {"A", "B"}},
        {"UK 35 N from its third", [](DeviceLab& lab) { return WithTerminals<CEDeviceJunctionUK_35N>(lab, {"A", "B", "C"}); },
         "C", {"A", "B", "C"}},
        {"reactor winding 1-2", [](DeviceLab& lab) { return lab.Add("A81L_0001_0155"); }, "1", {"1", "2"}},
        {"reactor winding 6-5", [](DeviceLab& lab) { return lab.Add("A81L_0001_0184"); }, "6", {"5", "6"}},
        {"C703090009-7-5", [](DeviceLab& lab) { return lab.Add("C703090009_7_5"); }, "1", {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int damaged : {0, 1}) {
            DeviceLab lab;
            CLibElem* e = c.make(lab);
            ASSERT_NE(e, nullptr);
            e->SetDamaged(damaged);
            EXPECT_EQ(Reached(lab, e, c.entry), damaged ? Names{c.entry} : c.reached) << "damaged " << damaged;
        }
    }
}

// The partner of each terminal, whether or not the block works: the first other one of its group.
TEST(Junctions, PartnersByGroup) {
    DeviceLab lab;
    auto* strip = WithTerminals<CEDeviceJunctionL1>(lab, {"1.1", "1.2", "1.3", "2.1", "x"});
    const struct {
        const char* terminal;
        const char* partner;
    } cases[] = {{"1.1", "1.2"}, {"1.2", "1.1"}, {"1.3", "1.1"}, {"2.1", nullptr}, {"x", nullptr}};
    for (int damaged : {0, 1}) {
        strip->SetDamaged(damaged);
        for (const auto& c : cases) {
            Sock* p = strip->GetPartnerSocket(DeviceLab::Terminal(strip, c.terminal));
            EXPECT_EQ(p ? p->GetName() : "none", c.partner ? c.partner : "none") << c.terminal;
        }
    }
    strip->SetDamaged(0);
    EXPECT_EQ(strip->AreSocketsJoined(DeviceLab::Terminal(strip, "1.3"), DeviceLab::Terminal(strip, "1.2")), 1);
}

// R1J: a value crossing it arrives at 220/380 of itself, unless the far end already holds more.
TEST(Resistors, R1JScalesTheValueItPasses) {
    struct Case {
        const char* other;  // what the far end holds already ("" nothing)
        double expected;
        bool damaged;
    };
    const Case cases[] = {{"", 220.0, false}, {"230", 230.0, false}, {"200", 220.0, false}, {"", -10000.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.other) + (c.damaged ? " damaged" : ""));
        DeviceLab lab;
        CLibElem* r = lab.Add("R1J");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->IsVoltageDivider(), 1);
        r->SetDamaged(c.damaged);
        lab.Connect(lab.Source("L1", "380"), DeviceLab::Terminal(r, "1"));
        if (*c.other) lab.Connect(lab.Source("L2", c.other), DeviceLab::Terminal(r, "2"));
        lab.Update();
        EXPECT_DOUBLE_EQ(DeviceLab::Terminal(r, "2")->GetRatedValue(), c.expected);
    }
}

}  // namespace
