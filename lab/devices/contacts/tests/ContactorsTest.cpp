// Contactors: the coil windows of each class, and the contacts and partners of every shipped
// contactor released, pulled in and damaged.
#include "lab/devices/contacts/Contactors.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// The 3RT5017-1AN21 class, which no type string creates, on its shipped terminal list.
std::unique_ptr<CEDeviceContactorSIEMENS_3RT5017_1AN21> Make1AN21() {
    // The path is built from KT_DIST_DIR, so the list comes from the distribution folder and not
    // from a copy in the test.
    std::ifstream in(std::string(KT_DIST_DIR) + "/bin/Component/Contactor/SIEMENS_3RT5017_1AN21/linksocket.txt");
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a string holding the file's text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto c = std::make_unique<CEDeviceContactorSIEMENS_3RT5017_1AN21>();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns a pointer.
    EXPECT_TRUE(c->LoadLinkSocketsFromText(text));
    c->Simulate();
    return c;
}

// Values are put straight on the two coil terminals and the coil test is asked directly, with no
// lab.Update() between, so only the class's own rule decides the result.
TEST(Contactors, CoilWindowsPerClass) {
    struct Case {
        const char* type;  // "1AN21": the class that no type creates
        // A value at or below -9999 is not put on its terminal at all. In the row 380, -10000 only
        // A1 gets a value, and the coil must stay off.
        double a, b;       // A1 and the second coil terminal; < -9999 no value
        bool sameSource;
        int energised;
    };
    // Neighbouring rows bracket the edges of a window and the differences between classes. Against
    // 0, CJX2_9(F4) pulls in at 235 but not at 242, while the 1AN21 class still does at 242. With
    // 110 on both terminals T1C10901 pulls in and SIEMENS_3TB40 does not.
    const Case cases[] = {
        {"CJX2_9(F4)", 220, 220, false, 1},  {"CJX2_9(F4)", 220, 220, true, 0},   {"CJX2_9(F4)", 0, 235, false, 1},
        {"CJX2_9(F4)", 0, 242, false, 0},    {"CJX2_9(F4)", 24, 0, false, 0},     {"CJX2_9(F4)", 220, 380, false, 0},
        {"CJX2_9(F4)", 380, 380, false, 1},  {"CJX2_9(F4)", 380, -10000, false, 0}, {"CJX2_9(F4)", 0, 200, false, 0},
        {"CJX2_9(F4_22)", 235, 0, false, 1}, {"CJX2_9(F4_22)", 0, 242, false, 0}, {"1AN21", 0, 242, false, 1},
        {"1AN21", 200, 200, false, 1},       {"SIEMENS_3TB40", 200, 0, false, 1}, {"SIEMENS_3TB40", 0, 242, false, 1},
        {"SIEMENS_3TB40", 110, 0.5, false, 1}, {"SIEMENS_3TB40", 0.5, 110, false, 1}, {"SIEMENS_3TB40", 110, 110, false, 0},
        {"SIEMENS_3TB40", 200, 200, false, 1}, {"SIEMENS_3TB40", 220, 24, false, 0}, {"CJX2510", 110, 0.5, false, 1},
        {"SIEMENS_3RT5017_1AN22", 220, 0, false, 1}, {"SIEMENS_3RT5017_1AN22", 200, 0, false, 0},
        {"SIEMENS_3RT5017_1AN22", 200, 200, false, 0}, {"SIEMENS_3RT5017_1AN22", 220, 220, true, 0},
        {"T1C10901", 200, 0, false, 0},      {"T1C10901", 200, 200, false, 1},    {"T1C10901", 110, 110, false, 1},
        {"T1C10901", 0, 110, false, 1},      {"T1C10901", 220, 24, false, 0},     {"T1C10901", 380, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
        // A new lab for each row keeps values put for one row from reaching the next.
        DeviceLab lab;
        // Owns the contactor made outside the lab until the row ends. It must be declared before
        // k, which only borrows the pointer; it stays null for the other types.
        std::unique_ptr<CEDeviceContactorSIEMENS_3RT5017_1AN21> own;
        CEDeviceContactor* k = std::string(c.type) == "1AN21" ? (own = Make1AN21()).get() : lab.Add<CEDeviceContactor>(c.type);
        ASSERT_NE(k, nullptr);
        // rfind(..., 0) == 0 tests for a prefix. CJX2510 lacks the prefix CJX2_9 and so uses A2,
        // while the two CJX2_9 types take their second coil terminal from AA4 or AA2.
        const char* second = std::string(c.type).rfind("CJX2_9", 0) == 0 ? (std::string(c.type) == "CJX2_9(F4)" ? "AA4" : "AA2") : "A2";
        const double values[2] = {c.a, c.b};
        const char* names[2] = {"A1", second};
        // A1 is fed from L1 and the second terminal from L2, unless sameSource puts both on L1.
        // That is why 220 and 220 energises CJX2_9(F4) in one row and not in the next: equal
        // numbers count only between different phases.
        for (int i = 0; i < 2; ++i)
            if (values[i] > -9999)
                lab.Put(DeviceLab::Terminal(k, names[i]), std::to_string(values[i]).c_str(), c.sameSource || i == 0 ? "L1" : "L2");
        EXPECT_EQ(k->IsCoilEnergized(), c.energised);
    }
}

// NO is joined while the coil is pulled in, NC while it is released. Closed marks a fixed link
// that stays joined whatever the coil or the damage does.
enum Role { NO, NC, Closed };
struct Contact {
    const char* a;
    const char* b;
    Role role;
};

const Contact kPoles[] = {{"1L1", "2T1", NO}, {"3L2", "4T2", NO}, {"5L3", "6T3", NO}};

// Returns a fresh vector with the three main poles first, so a row lists only what its type adds
// to them.
std::vector<Contact> Poles(std::initializer_list<Contact> more) {
    std::vector<Contact> all(std::begin(kPoles), std::end(kPoles));
    all.insert(all.end(), more);
    return all;
}

// Every contact of every shipped contactor: its two terminals partner each other, and they are
// joined as the role says while released, pulled in, and damaged pulled in or released (a damaged
// contactor opens its NC contacts too).
TEST(Contactors, ContactsAndPartnersOfTheShippedFolders) {
    struct Case {
        const char* type;
        std::vector<Contact> contacts;
        // Also settles the terminal count. In the rows with 2 the second coil terminal is already
        // listed in the Closed contact, so only A1 is extra: CJX2_9(F4) has 7 contacts and 2 * 7 +
        // 1 = 15 terminals. SIEMENS_3TB40, with 1, has 2 * 7 + 2 = 16.
        int frames;
        int passive;
    };
    const std::vector<Contact> twoAndTwo = Poles({{"13NO", "14NO", NO}, {"21NC", "22NC", NC}, {"31NC", "32NC", NC}, {"43NO", "44NO", NO}});
    const std::vector<Contact> oneAndOne = Poles({{"13NO", "14NO", NO}, {"21NC", "22NC", NC}});
    const Case cases[] = {
        {"CJX2_9(F4)", Poles({{"AA4", "AB4", Closed}, {"13NO", "14NO", NO}, {"53NO", "54NO", NO}, {"61NC", "62NC", NC}}), 2, 1},
        {"CJX2_9(F4_22)",
         Poles({{"3NO", "4NO", NO}, {"53NO", "54NO", NO}, {"61NC", "62NC", NC}, {"71NC", "72NC", NC}, {"83NO", "84NO", NO},
                {"AA2", "AB2", Closed}}),
         2, 1},
        {"SIEMENS_3TB40", twoAndTwo, 1, 0},
        {"SIEMENS_3TB39", twoAndTwo, 1, 0},
        {"DELIXI_CDC9i_25", oneAndOne, 1, 0},
        {"SIEMENS_3RT5017_1AN21", Poles({{"13NO", "14NO", NO}}), 1, 0},
        {"CJX2510", Poles({{"13NO", "14NO", NO}}), 1, 0},
        {"SIEMENS_3RT5017_1AN20", Poles({}), 1, 0},
        {"SIEMENS_3RT5017_1AN22", Poles({{"21NC", "22NC", NC}}), 1, 1},
        {"T1C10901", oneAndOne, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DeviceLab lab;
        auto* k = lab.Add<CEDeviceContactor>(c.type);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->GetFrameCount(), c.frames);
        EXPECT_EQ(k->IsPassive(), c.passive);
        EXPECT_EQ(k->GetPartnerSocket(DeviceLab::Terminal(k, "A1")), nullptr);
        // Every terminal but the coil's belongs to one of the listed contacts.
        EXPECT_EQ(k->GetSocketCount(), int(2 * c.contacts.size()) + (c.frames == 2 ? 1 : 2));
        // The order is part of the test: damage comes while pulled in, the release follows while
        // damaged, and the last state repeats the first to show that a repair brings the NC
        // contacts back.
        const struct {
            int on, damaged;
        } states[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        for (const auto& s : states) {
            k->SetDamaged(s.damaged);
            // The coil state is set by hand, so neither supply values nor an evaluation play a
            // part here.
            k->SetCoilState(s.on);
            // Picture 2 needs a type with two frames, a pulled-in coil and no damage; each other
            // combination shows 1.
            EXPECT_EQ(k->GetDisplayState(), c.frames == 2 && s.on && !s.damaged ? 2 : 1);
            for (const Contact& contact : c.contacts) {
                SCOPED_TRACE(std::string(contact.a) + " on " + std::to_string(s.on) + " damaged " + std::to_string(s.damaged));
                Sock *a = DeviceLab::Terminal(k, contact.a), *b = DeviceLab::Terminal(k, contact.b);
                // A name missing from the terminal list ends the test here, before null pointers
                // reach the calls below.
                ASSERT_TRUE(a && b);
                EXPECT_EQ(k->GetPartnerSocket(a), b);
                EXPECT_EQ(k->GetPartnerSocket(b), a);
                // The order of the choices matters. Closed comes first, so damage cannot open it;
                // damage comes next and overrides both coil roles. An NC contact with the coil off
                // gives 1, but 0 once damaged.
                const int closed = contact.role == Closed ? 1 : s.damaged ? 0 : contact.role == NO ? s.on : !s.on;
                EXPECT_EQ(k->AreSocketsJoined(a, b), closed);
                EXPECT_EQ(k->AreSocketsJoined(b, a), closed);
            }
        }
        // Terminals of two contacts are never joined, though both contacts are closed.
        k->SetCoilState(1);
        // With the coil on, poles 1L1-2T1 and 3L2-4T2 are both closed, so a 0 here shows that the
        // pairing is checked as well as the position.
        EXPECT_EQ(k->AreSocketsJoined(DeviceLab::Terminal(k, "1L1"), DeviceLab::Terminal(k, "4T2")), 0);
        k->SetCoilState(0);
        EXPECT_EQ(k->AreSocketsJoined(DeviceLab::Terminal(k, "1L1"), DeviceLab::Terminal(k, "4T2")), 0);
    }
}

// In an evaluated lab every auxiliary contact passes a value while it is closed and withdraws it
// when it opens: the coil fed from two phases and dropped again.
TEST(Contactors, AuxiliaryContactsPassAndWithdrawAValue) {
    struct Case {
        const char* type;
        const char* coil2;
        std::vector<Contact> contacts;
    };
    const Case cases[] = {
        {"CJX2_9(F4)", "AA4", {{"13NO", "14NO", NO}, {"53NO", "54NO", NO}, {"61NC", "62NC", NC}}},
        {"CJX2_9(F4_22)", "AA2", {{"3NO", "4NO", NO}, {"61NC", "62NC", NC}, {"71NC", "72NC", NC}, {"83NO", "84NO", NO}}},
        {"SIEMENS_3TB40", "A2", {{"13NO", "14NO", NO}, {"21NC", "22NC", NC}, {"31NC", "32NC", NC}, {"43NO", "44NO", NO}}},
        {"SIEMENS_3RT5017_1AN22", "A2", {{"21NC", "22NC", NC}}},
        {"T1C10901", "A2", {{"13NO", "14NO", NO}, {"21NC", "22NC", NC}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DeviceLab lab;
        auto* k = lab.Add<CEDeviceContactor>(c.type);
        ASSERT_NE(k, nullptr);
        // Kept as a CTestSource pointer so that its supply can be switched between evaluations.
        auto* coil = Place<CTestSource>(lab.model, "P", "380", "L1");
        lab.Connect(coil->out, DeviceLab::Terminal(k, "A1"));
        // This phase stays on throughout; removing the value on A1 alone must drop the coil.
        lab.Connect(lab.Source("L2", "380"), DeviceLab::Terminal(k, c.coil2));
        // The contacts carry 220 while the coil is fed with 380, so a coil value appearing on a
        // contact would fail the comparison.
        for (const Contact& contact : c.contacts)
            lab.Connect(lab.Source((std::string("X") + contact.a).c_str(), "220"), DeviceLab::Terminal(k, contact.a));
        // The closing 0 is the withdrawal step: a NO contact's far terminal must go from 220 back
        // to kNoValue, and an NC one must regain its 220.
        for (int on : {0, 1, 0}) {
            coil->supplyOn = on;
            lab.Update(0);
            // Stops the test if the coil did not follow its supply, since the contact values
            // expected below are derived from on.
            ASSERT_EQ(k->GetCoilState(), on);
            for (const Contact& contact : c.contacts) {
                const bool closed = contact.role == NO ? on : !on;
                EXPECT_EQ(DeviceLab::Terminal(k, contact.b)->GetRatedValue(), closed ? 220.0 : CEDeviceLinkSocket::kNoValue)
                    << contact.b << " coil " << on;
            }
        }
    }
}

// The 3RT5017-1AN21 class: its rules on its shipped folder, and its own "PARAM".
TEST(Contactors, The3RT5017_1AN21ClassIsCompleteButNotPlaceable) {
    DeviceLab lab;
    EXPECT_FALSE(CLabDeviceRegistry::IsRegistered("CEDeviceContactorSIEMENS_3RT5017_1AN21"));
    // The type string of the same name leads to the 3TB40 class, which is why Make1AN21 constructs
    // this one directly.
    EXPECT_STREQ(CLabDeviceRegistry::FindType("SIEMENS_3RT5017_1AN21")->className, "CEDeviceContactorSIEMENS_3TB40");
    auto k = Make1AN21();
    k->SetCoilState(1);
    EXPECT_EQ(k->AreSocketsJoined(DeviceLab::Terminal(k.get(), "13NO"), DeviceLab::Terminal(k.get(), "14NO")), 1);
    // Asked from the load side, so the lookup must also work from the second terminal of a pole.
    EXPECT_EQ(k->GetPartnerSocket(DeviceLab::Terminal(k.get(), "2T1")), DeviceLab::Terminal(k.get(), "1L1"));
    // The coil is on at this point, yet the picture stays 1.
    EXPECT_EQ(k->GetDisplayState(), 1);
    CIniFile file;
    k->WriteData("DEVICE0", file);
    EXPECT_EQ(file.GetValue("DEVICE0", "PARAM"), "SIEMENS_3RT5017_1AN21");
    k->ResetState();
    EXPECT_EQ(k->GetCoilState(), 1);  // the reset leaves this class's coil flag
    // The NO contact is open although the coil flag still reads 1, so after a reset the flag alone
    // does not tell the contacts' position.
    EXPECT_EQ(k->AreSocketsJoined(DeviceLab::Terminal(k.get(), "13NO"), DeviceLab::Terminal(k.get(), "14NO")), 0);
}

}  // namespace
