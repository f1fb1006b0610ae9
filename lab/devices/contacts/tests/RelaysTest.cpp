// The control relays (coil tests A and B, changeover contacts and their partners), the SC-N3 held
// pulled in, the DeXi module and the JR36-20 thermal relay, on their shipped folders.
#include "lab/devices/contacts/Relays.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

namespace {

TEST(Relays, CoilTests) {
    struct Case {
        const char* type;
        const char* a;
        const char* b;  // empty: no value
        int energised;
    };
    const Case cases[] = {
        {"H_163P_F", "24", "0", 1},        {"H_163P_F", "0", "24", 1},       {"H_163P_F", "24.6", "0.3", 1},
        {"H_163P_F", "12", "12", 0},       {"H_163P_F", "24", "-0.5", 0},    {"H_163P_F", "48", "24", 0},
        {"H_163P_F", "24", "", 0},         {"IDEC_RU2S_D24", "0", "24", 1},  {"HH62P_FL", "23.5", "0", 1},
        {"IDEC_RU2S_D24", "220", "0", 0},  {"JZX54P_FL", "24", "0", 1},      {"JZX54P_FL", "0", "24", 1},
        {"JZX54P_FL", "24.001", "0", 0},   {"JZX54P_FL", "48", "24", 1},     {"JZX54P_FL", "24", "24", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.a + " " + c.b);
        DeviceLab lab;
        CLibElem* relay = lab.Add(c.type);
        ASSERT_NE(relay, nullptr);
        const std::string type = c.type;
        const char* coil[2] = {"L1", "L2"};
        if (type == "JZX54P_FL") coil[0] = "A1", coil[1] = "A2";
        if (type != "H_163P_F" && type != "JZX54P_FL") coil[0] = "P1", coil[1] = "P2";
        lab.Put(DeviceLab::Terminal(relay, coil[0]), c.a, "+24", "PD");
        if (*c.b) lab.Put(DeviceLab::Terminal(relay, coil[1]), c.b, "0V", "PD");
        relay->SetOverloaded(0);
        const auto* changeover = dynamic_cast<CEDeviceRelayChangeover*>(relay);
        const auto* jzx = dynamic_cast<EDeviceRelayJZX54P_FL*>(relay);
        EXPECT_EQ(changeover ? changeover->GetCoilState() : jzx->GetCoilState(), c.energised);
        EXPECT_EQ(relay->IsCoilTerminal(DeviceLab::Terminal(relay, coil[0])), 1);
    }
}

// The common joins the NO contact while the coil is energised and the NC one otherwise; a relay
// that does not work joins nothing, released or not.
TEST(Relays, ChangeoverContactsFollowTheCoil) {
    struct Case {
        const char* type;
        const char* commons[4];
        int groups;
    };
    const Case cases[] = {
        {"H_163P_F", {"1", "2"}, 2},
        {"IDEC_RU2S_D24", {"C1", "C2"}, 2},
        {"HH52P_FL", {"C1", "C2"}, 2},
        {"JZX54P_FL", {"COM1", "COM2", "COM3", "COM4"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DeviceLab lab;
        CLibElem* relay = lab.Add(c.type);
        ASSERT_NE(relay, nullptr);
        auto set = [&](int on) {
            if (auto* r = dynamic_cast<CEDeviceRelayChangeover*>(relay)) r->SetCoilState(on);
            if (auto* r = dynamic_cast<EDeviceRelayJZX54P_FL*>(relay)) r->SetCoilState(on);
        };
        const struct {
            int on, damaged;
        } states[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& s : states) {
            relay->SetDamaged(s.damaged);
            set(s.on);
            for (int g = 1; g <= c.groups; ++g) {
                SCOPED_TRACE("group " + std::to_string(g) + " on " + std::to_string(s.on) + " damaged " + std::to_string(s.damaged));
                Sock* common = DeviceLab::Terminal(relay, c.commons[g - 1]);
                Sock* no = DeviceLab::Terminal(relay, "NO" + std::to_string(g));
                Sock* nc = DeviceLab::Terminal(relay, "NC" + std::to_string(g));
                // The partner follows the position (with every contact open, the JZX's common
                // looks for its NC one closed and so names NO); the contacts' own partner is the
                // common.
                const bool jzx = std::string(c.type) == "JZX54P_FL";
                EXPECT_EQ(relay->GetPartnerSocket(common), s.damaged ? (jzx ? no : nc) : s.on ? no : nc);
                EXPECT_EQ(relay->GetPartnerSocket(no), common);
                EXPECT_EQ(relay->GetPartnerSocket(nc), common);
                EXPECT_EQ(relay->AreSocketsJoined(common, no), s.on && !s.damaged ? 1 : 0);
                EXPECT_EQ(relay->AreSocketsJoined(common, nc), !s.on && !s.damaged ? 1 : 0);
            }
        }
        relay->SetDamaged(0);
        relay->ResetState();
        EXPECT_EQ(relay->AreSocketsJoined(DeviceLab::Terminal(relay, c.commons[0]), DeviceLab::Terminal(relay, "NC1")), 1);
    }
}

// In a lab: a 24 V coil through the evaluation, the common's value on the NO contact.
TEST(Relays, EvaluatedCoilSwitchesTheCircuit) {
    DeviceLab lab;
    auto* relay = lab.Add<CEDeviceRelayH_163P_F>("H_163P_F");
    ASSERT_NE(relay, nullptr);
    lab.Connect(lab.Source("+24", "24", "PD"), DeviceLab::Terminal(relay, "L1"));
    lab.Connect(lab.Source("0V", "0", "PD"), DeviceLab::Terminal(relay, "L2"));
    lab.Connect(lab.Source("L1", "220"), DeviceLab::Terminal(relay, "1"));
    lab.Update();
    EXPECT_EQ(relay->GetCoilState(), 1);
    EXPECT_EQ(DeviceLab::Terminal(relay, "NO1")->GetExpectedName(), "L1");
    EXPECT_TRUE(DeviceLab::Terminal(relay, "NC1")->IsUnconstrained());
    EXPECT_EQ(relay->GetDisplayState(), 1);  // relays show no state
}

TEST(Relays, IdecRetestsItsCoilAfterAPassWhenAValueChanged) {
    DeviceLab lab;
    auto* relay = lab.Add<CEDeviceRelayIDEC_RU2S_D24>("IDEC_RU2S_D24");
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->GetPartnerSocket(DeviceLab::Terminal(relay, "P1")), nullptr);
    lab.Put(DeviceLab::Terminal(relay, "P1"), "24", "+24", "PD");
    lab.Put(DeviceLab::Terminal(relay, "P2"), "0", "0V", "PD");
    EXPECT_EQ(relay->GetCoilState(), 0);
    relay->AfterPass();
    EXPECT_EQ(relay->GetCoilState(), 1);
    // The joined test reads the names: a common and a contact of the other group are not joined.
    EXPECT_EQ(relay->AreSocketsJoined(DeviceLab::Terminal(relay, "NO1"), DeviceLab::Terminal(relay, "C1")), 1);
    EXPECT_EQ(relay->AreSocketsJoined(DeviceLab::Terminal(relay, "C2"), DeviceLab::Terminal(relay, "NO1")), 0);
    EXPECT_EQ(relay->AreSocketsJoined(DeviceLab::Terminal(relay, "NO1"), DeviceLab::Terminal(relay, "NC1")), 0);
}

TEST(Relays, JzxTakesTheUnpoweredStepAndKeepsItsTerminals) {
    DeviceLab lab;
    auto* relay = lab.Add<EDeviceRelayJZX54P_FL>("JZX54P_FL");
    ASSERT_NE(relay, nullptr);
    lab.Connect(lab.Source("L1", "220"), DeviceLab::Terminal(relay, "COM3"));
    lab.Update();
    EXPECT_EQ(relay->IsPowered(), 0);
    EXPECT_EQ(DeviceLab::Terminal(relay, "NC3")->GetExpectedName(), "L1");
    EXPECT_TRUE(DeviceLab::Terminal(relay, "NO3")->IsUnconstrained());
}

// SC-N3 right after placing and while it works: poles closed, 13-14 and 43-44 open, 21-22 and
// 31-32 closed; damaged, all open.
TEST(Relays, ScN3IsHeldPulledIn) {
    DeviceLab lab;
    auto* relay = lab.Add<CEDeviceRelaySC_N3>("SC_N3");
    ASSERT_NE(relay, nullptr);
    const struct {
        const char* a;
        const char* b;
        int closed;
    } contacts[] = {{"1L1", "2T1", 1}, {"3L2", "4T2", 1}, {"5L3", "6T3", 1}, {"13NO", "14NO", 0},
                    {"21NC", "22NC", 1}, {"31NC", "32NC", 1}, {"43NO", "44NO", 0}};
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 1) relay->SetOverloaded(0);
        if (pass == 2) {
            relay->SetDamaged(1);
            relay->SetOverloaded(0);
        }
        for (const auto& c : contacts) {
            SCOPED_TRACE(std::string(c.a) + " pass " + std::to_string(pass));
            Sock *a = DeviceLab::Terminal(relay, c.a), *b = DeviceLab::Terminal(relay, c.b);
            EXPECT_EQ(relay->GetPartnerSocket(a), b);
            EXPECT_EQ(relay->AreSocketsJoined(a, b), pass == 2 ? 0 : c.closed);
        }
    }
}

TEST(Relays, DeXiIsNeverPoweredAndJoinsNothing) {
    DeviceLab lab;
    CLibElem* module = lab.Add("DeXi_1");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetSocketCount(), 8);
    lab.Update();
    EXPECT_EQ(module->IsPowered(), 0);
    for (const Sock* s : module->GetSockets()) EXPECT_EQ(module->GetPartnerSocket(const_cast<Sock*>(s)), nullptr);
}

// JR36-20: poles and 95-96 joined, 97-98 open while it works; a teacher's damage opens them all
// and the load behind it loses its supply.
TEST(Relays, ThermalRelayPassesUntilDamaged) {
    DeviceLab lab;
    auto* relay = lab.Add<CEDeviceRelayJR36_20>("JR36_20");
    ASSERT_NE(relay, nullptr);
    const struct {
        const char* a;
        const char* b;
        const char* markings;
        int closed;
    } contacts[] = {{"1L1", "1T1", "1/L1 2/T1", 1}, {"2L2", "2T2", "3/L2 4/T2", 1}, {"3L3", "3T3", "5/L3 6/T3", 1},
                    {"NC51", "NC61", "95 96", 1},    {"NO72", "NO82", "97 98", 0}};
    // A main pole and the NC contact fed: what passes them follows the damage.
    lab.Connect(lab.Source("L1", "380"), DeviceLab::Terminal(relay, "1L1"));
    lab.Connect(lab.Source("L2", "380"), DeviceLab::Terminal(relay, "NC51"));
    for (int damaged : {0, 1}) {
        relay->SetDamaged(damaged);
        lab.Update();
        EXPECT_EQ(DeviceLab::Terminal(relay, "1T1")->IsUnconstrained(), damaged == 1);
        EXPECT_EQ(DeviceLab::Terminal(relay, "NC61")->IsUnconstrained(), damaged == 1);
        for (const auto& c : contacts) {
            SCOPED_TRACE(std::string(c.a) + " damaged " + std::to_string(damaged));
            Sock *a = DeviceLab::Terminal(relay, c.a), *b = DeviceLab::Terminal(relay, c.b);
            EXPECT_EQ(a->GetLabel() + " " + b->GetLabel(), c.markings);
            EXPECT_EQ(relay->GetPartnerSocket(a), b);
            EXPECT_EQ(relay->GetPartnerSocket(b), a);
            EXPECT_EQ(relay->AreSocketsJoined(a, b), damaged ? 0 : c.closed);
        }
    }
}

}  // namespace
