// The shipped data of the contact devices: every type string creates its class from its component
// folder, the library bar offers them with names in both languages, and every class goes through
// the lab file and comes back released.
#include "lab/devices/contacts/Buttons.h"
#include "lab/devices/contacts/Contactors.h"
#include "lab/devices/contacts/TimeRelays.h"
#include "lab/devices/general/PowerSupply.h"
#include "lab/devices/tests/DeviceLab.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Each class with the "PARAM" it writes ("" none) and its picture's frames.
struct ClassData {
    const char* param;
    int frames;
};
const std::map<std::string, ClassData> kClasses = {
    {"CEDeviceContactorCJX2_9_F4", {"ContactorT1C10901", 2}},
    {"CEDeviceContactorCJX2_9_F4_22", {"ContactorT1C10901", 2}},
    {"CEDeviceContactorSIEMENS_3TB40", {"ContactorT1C10901", 1}},
    {"CEDeviceContactorSIEMENS_3RT5017_1AN22", {"ContactorT1C10901", 1}},
    {"CEDeviceContactorT1C10901", {"ContactorT1C10901", 1}},
    {"CEDeviceBtnLAYGreen", {"BtnLAY7GLRed", 2}},
    {"CEDeviceBtnLAYRed", {"BtnLAY7GLRed", 2}},
    {"CEDeviceButtonAH165_SF", {"ButtonAH165_SF", 2}},
    {"CEDeviceEmergencyStopLJ001_1", {"EmergencyStopLJ001_1", 2}},
    {"CEDeviceRelayH_163P_F", {"RelayH_163P_F", 1}},
    {"CEDeviceRelayIDEC_RU2S_D24", {"RelayH_163P_F", 1}},
    {"EDeviceRelayJZX54P_FL", {"RelaySC_N3", 1}},
    {"CEDeviceRelaySC_N3", {"RelaySC_N3", 1}},
    {"CEDeviceRelayDeXi1", {"", 1}},
    {"CEDeviceRelayJR36_20", {"RelaySC_N3", 1}},
    {"CEDeviceRelayTimeJS7_1A", {"RelayTimeJS7-1A", 2}},
    {"CEDeviceRelayTimeJS7_2A", {"RelayTimeJS7-2A", 2}},
    {"CEDeviceJunctionL1", {"JunctionL1", 1}},
    {"CEDeviceJunctionS1", {"JunctionS1", 1}},
    {"CEDeviceJunctionUK_35N", {"JunctionUK_35N", 1}},
    {"CEDeviceReactorA81L_0001_0155", {"", 1}},
    {"CEDeviceResistanceR1J", {"ResistanceR1J", 1}},
    {"CEDeviceResistanceC703090009_7_5", {"ResistanceC703090009_7_5", 1}},
};

std::vector<const tag_LabDeviceType*> ContactTypes() {
    std::vector<const tag_LabDeviceType*> types;
    for (const tag_LabDeviceType& t : CLabDeviceRegistry::GetTypes())
        if (kClasses.count(t.className)) types.push_back(&t);
    return types;
}

TEST(ContactDevices, EveryTypeCreatesItsClassFromItsShippedFolder) {
    DeviceLab lab;
    for (const auto& [c, data] : kClasses) EXPECT_TRUE(CLabDeviceRegistry::IsRegistered(c)) << c;
    EXPECT_FALSE(CLabDeviceRegistry::Register("CEDeviceContactorSIEMENS_3RT5017_1AN21", nullptr));
    const auto types = ContactTypes();
    ASSERT_EQ(types.size(), 31u);
    for (const tag_LabDeviceType* t : types) {
        SCOPED_TRACE(t->typeName);
        CLibElem* e = lab.Add(t->typeName);
        ASSERT_NE(e, nullptr) << (lab.host.messages.empty() ? "" : lab.host.messages.back());
        EXPECT_STREQ(e->GetRuntimeClass(), t->className);
        EXPECT_EQ(e->GetFrameCount(), kClasses.at(t->className).frames);
        EXPECT_GT(e->GetSocketCount(), 1);
        EXPECT_EQ(e->GetDisplayState(), 1);
        std::set<std::string> names;
        for (const Sock* s : e->GetSockets()) EXPECT_TRUE(names.insert(s->GetName()).second) << s->GetName();
        EXPECT_FALSE(e->GetName().empty());
    }
    EXPECT_TRUE(lab.host.messages.empty());
}

// The library bar's categories of these devices: each entry a component of its category's class;
// every type but the reactors and resistors (which come with the converters) is offered.
TEST(ContactDevices, LibraryBarOffersThemInBothLanguages) {
    CIniFile library(std::string(KT_DIST_DIR) + "/bin/lib/lib_u.ini");
    ASSERT_TRUE(library.ReadFile());
    std::map<std::string, int> position;  // category -> its number in the bar
    for (int n = 1; n <= library.GetValueI("ELEMENT", "NUM"); ++n) position[library.GetValue("ELEMENT", "NAME" + std::to_string(n))] = n;
    std::set<std::string> offered;
    for (const char* language : {"en", "cn"}) {
        SCOPED_TRACE(language);
        DeviceLab lab(language);
        for (const char* category : {"Contactor", "Relay", "Button", "Junction"}) {
            ASSERT_TRUE(position.count(category)) << category;
            EXPECT_NE(g_LangLab.GetValue("LIB_ELEMENT_ELEMENT", "DISPLAY" + std::to_string(position[category])), "");
            for (int k = 1; k <= library.GetValueI(category, "NUM"); ++k) {
                const std::string key = library.GetValue(category, "ELEM" + std::to_string(k));
                EXPECT_NE(lab.model.ReadComponentNames(category, key), "") << category << " " << key;
                offered.insert(key);
            }
        }
        EXPECT_EQ(g_LangLab.GetValue("LIB_ELEMENT_ELEMENT", "DISPLAY3"), language == std::string("en") ? "Contactors" : kt::Utf8ToCp936("接触器"));
        // Every type has a display name in the language, whether offered or not.
        for (const tag_LabDeviceType* t : ContactTypes()) {
            int classIndex = 0, itemIndex = 0;
            std::string folder, name;
            EXPECT_TRUE(lab.model.LookupComponent(t->typeName, classIndex, itemIndex, folder, name));
            EXPECT_NE(name, "") << t->typeName;
        }
    }
    for (const tag_LabDeviceType* t : ContactTypes()) {
        const std::string c = t->className;
        const bool passive = c.find("Reactor") != std::string::npos || c.find("Resistance") != std::string::npos;
        EXPECT_EQ(offered.count(t->typeName), passive ? 0u : 1u) << t->typeName;
    }
}

// The meter's continuity test between every two terminals of a contactor or relay, released and
// with its coil fed (24 V from a supply, or two 380 V phases): only the two ends of each closed
// contact conduct, never two closed contacts nor a coil terminal and a contact.
TEST(ContactDevices, ContinuityOnlyAcrossEachClosedContact) {
    struct Case {
        const char* type;
        const char* coil[2];  // none: the device has no coil to feed
        bool fromSupply;      // 24 V from an S-150-24, else two 380 V phases
        const char* released;
        const char* energised;
    };
    const Case cases[] = {
        {"CJX2_9(F4)", {"A1", "AA4"}, false, "AA4-AB4 61NC-62NC", "AA4-AB4 1L1-2T1 3L2-4T2 5L3-6T3 13NO-14NO 53NO-54NO"},
        {"CJX2_9(F4_22)", {"A1", "AA2"}, false, "AA2-AB2 61NC-62NC 71NC-72NC",
         "AA2-AB2 1L1-2T1 3L2-4T2 5L3-6T3 3NO-4NO 53NO-54NO 83NO-84NO"},
        {"SIEMENS_3RT5017_1AN21", {"A1", "A2"}, false, "", "1L1-2T1 3L2-4T2 5L3-6T3 13NO-14NO"},
        {"SIEMENS_3RT5017_1AN22", {"A1", "A2"}, false, "21NC-22NC", "1L1-2T1 3L2-4T2 5L3-6T3"},
        {"T1C10901", {"A1", "A2"}, false, "21NC-22NC", "1L1-2T1 3L2-4T2 5L3-6T3 13NO-14NO"},
        {"H_163P_F", {"L1", "L2"}, true, "1-NC1 2-NC2", "1-NO1 2-NO2"},
        {"IDEC_RU2S_D24", {"P1", "P2"}, true, "C1-NC1 C2-NC2", "C1-NO1 C2-NO2"},
        {"JR36_20", {nullptr, nullptr}, false, "1L1-1T1 2L2-2T2 3L3-3T3 NC51-NC61", nullptr},
        {"SC_N3", {nullptr, nullptr}, false, "1L1-2T1 3L2-4T2 5L3-6T3 21NC-22NC 31NC-32NC", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DeviceLab lab;
        CLibElem* k = lab.Add(c.type);
        ASSERT_NE(k, nullptr);
        std::vector<CTestSource*> feeds;
        if (c.fromSupply) {
            feeds.push_back(Place<CTestSource>(lab.model, "P", "220", "L"));
            auto* supply = lab.Add<CEDevicePowerS_150_24>("S_150_24");
            lab.Connect(feeds[0]->out, DeviceLab::Terminal(supply, "L"));
            lab.Connect(lab.Source("N", "0"), DeviceLab::Terminal(supply, "N"));
            lab.Connect(DeviceLab::Terminal(supply, "+V"), DeviceLab::Terminal(k, c.coil[0]));
            lab.Connect(DeviceLab::Terminal(supply, "-V"), DeviceLab::Terminal(k, c.coil[1]));
        } else if (c.coil[0]) {
            for (int i = 0; i < 2; ++i) {
                feeds.push_back(Place<CTestSource>(lab.model, "P", "380", i ? "L2" : "L1"));
                lab.Connect(feeds[i]->out, DeviceLab::Terminal(k, c.coil[i]));
            }
        }
        auto conducting = [&] {
            lab.meter.function = CLabMultiMeter::kContinuity;
            std::string pairs;
            const auto& all = k->GetSockets();
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j)
                    if (lab.Measure(all[i], all[j]) != 0.0) pairs += (pairs.empty() ? "" : " ") + all[i]->GetName() + "-" + all[j]->GetName();
            return pairs;
        };
        for (int fed : {0, 1}) {
            if (fed && !c.energised) break;
            for (CTestSource* f : feeds) f->supplyOn = fed;
            lab.Update(0);
            EXPECT_EQ(conducting(), fed ? c.energised : c.released) << "fed " << fed;
        }
    }
}

// The coil wired the usual way, from a phase (a 24 V line for the control relays) to the 0 V
// conductor, in either polarity: the device pulls in (a time relay once its delay has run) and
// drops when the phase goes.
TEST(ContactDevices, CoilFromAPhaseToZeroVoltsPullsIn) {
    struct Case {
        const char* type;
        const char* live;  // the coil terminal on the phase; the other one is on 0 V
        const char* zero;
        const char* level;
        const char* kind;  // of both sources
        const char* no[2];
        bool delayed;
    };
    const Case cases[] = {
        {"CJX2_9(F4)", "A1", "AA4", "380", "P", {"1L1", "2T1"}, false},
        {"CJX2_9(F4_22)", "AA2", "A1", "380", "P", {"53NO", "54NO"}, false},
        {"T1C10901", "A1", "A2", "220", "P", {"13NO", "14NO"}, false},
        {"SIEMENS_3TB40", "A2", "A1", "220", "P", {"13NO", "14NO"}, false},
        {"SIEMENS_3RT5017_1AN22", "A1", "A2", "220", "P", {"1L1", "2T1"}, false},
        {"H_163P_F", "L1", "L2", "24", "PD", {"1", "NO1"}, false},
        {"IDEC_RU2S_D24", "P2", "P1", "24", "PD", {"C1", "NO1"}, false},
        {"JZX54P_FL", "A1", "A2", "24", "PD", {"COM1", "NO1"}, false},
        {"JS7_1A", "A1", "A2", "380", "P", {"NO1", "NO2"}, true},
        {"JS7_2A", "A2", "A1", "220", "P", {"NO1", "NO2"}, true},
        {"JS7_1A", "A1", "A2", "220", "P", {"NO1", "NO2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.live + " on " + c.level);
        DeviceLab lab;
        CLibElem* k = lab.Add(c.type);
        ASSERT_NE(k, nullptr);
        auto* phase = Place<CTestSource>(lab.model, c.kind, c.level, "L1");
        lab.Connect(phase->out, DeviceLab::Terminal(k, c.live));
        lab.Connect(lab.Source("N", "0", c.kind), DeviceLab::Terminal(k, c.zero));
        Sock *a = DeviceLab::Terminal(k, c.no[0]), *b = DeviceLab::Terminal(k, c.no[1]);
        lab.Update();
        if (c.delayed) {
            EXPECT_EQ(k->AreSocketsJoined(a, b), 0);
            lab.host.RunUntil(5000);
            EXPECT_EQ(k->GetDisplayState(), 2);
            lab.host.RunUntil(6000);
        }
        EXPECT_EQ(k->AreSocketsJoined(a, b), 1);
        phase->supplyOn = 0;
        lab.Update();
        EXPECT_EQ(k->AreSocketsJoined(a, b), 0);
    }
}

// One device of every type in a lab file: the "PARAM" of its class after the base keys, and read
// back every switch is released and every contactor and relay at rest.
TEST(ContactDevices, EveryTypeGoesThroughTheLabFile) {
    const std::string path = testing::TempDir() + "contact_devices.ltl";
    const auto types = ContactTypes();
    {
        DeviceLab lab;
        for (const tag_LabDeviceType* t : types) ASSERT_NE(lab.Add(t->typeName), nullptr) << t->typeName;
        // Press, pull in and switch over what can be before saving.
        for (const auto& e : lab.model.GetElements()) {
            if (auto* b = dynamic_cast<CEDeviceBtnLAY*>(e.get())) b->Toggle();
            if (auto* b = dynamic_cast<CEDeviceButtonAH165_SF*>(e.get())) b->Toggle();
            if (auto* s = dynamic_cast<CEDeviceEmergencyStopLJ001_1*>(e.get())) s->Toggle();
            if (auto* k = dynamic_cast<CEDeviceContactor*>(e.get())) k->SetCoilState(1);
            if (auto* r = dynamic_cast<CEDeviceTimeRelay*>(e.get())) r->SetSwitched(1);
            EXPECT_TRUE(e->GetDisplayState() == 1 || e->GetFrameCount() == 2);
        }
        ASSERT_TRUE(lab.model.SaveModel(path));
    }
    CIniFile saved(path);
    ASSERT_TRUE(saved.ReadFile());
    for (size_t i = 0; i < types.size(); ++i) {
        const std::string section = "DEVICE" + std::to_string(i);
        SCOPED_TRACE(section + " " + types[i]->typeName);
        EXPECT_EQ(saved.GetValue("GENERAL", section), types[i]->typeName);
        EXPECT_EQ(saved.GetValue(section, "PARAM"), kClasses.at(types[i]->className).param);
    }
    DeviceLab lab;
    ASSERT_TRUE(lab.model.LoadModel(path)) << (lab.host.messages.empty() ? "" : lab.host.messages.back());
    ASSERT_EQ(lab.model.GetElements().size(), types.size());
    for (const auto& e : lab.model.GetElements()) {
        SCOPED_TRACE(e->GetTypeName());
        EXPECT_EQ(e->GetDisplayState(), 1);
        const auto* lay = dynamic_cast<CEDeviceBtnLAY*>(e.get());
        const auto* ah = dynamic_cast<CEDeviceButtonAH165_SF*>(e.get());
        const auto* stop = dynamic_cast<CEDeviceEmergencyStopLJ001_1*>(e.get());
        EXPECT_EQ(lay ? lay->IsPressed() : ah ? ah->IsPressed() : 0, 0);
        EXPECT_EQ(stop ? stop->IsClosed() : 1, 1);
        if (auto* r = dynamic_cast<CEDeviceTimeRelay*>(e.get())) {
            EXPECT_EQ(r->IsSwitched(), 0);
            EXPECT_EQ(r->GetStatusFeets()[0], 0);
            EXPECT_EQ(r->GetStatusFeets()[1], 1);
        }
        if (auto* k = dynamic_cast<CEDeviceContactor*>(e.get())) {
            EXPECT_EQ(k->GetCoilState(), 0);
            EXPECT_EQ(k->AreSocketsJoined(DeviceLab::Terminal(k, "1L1"), DeviceLab::Terminal(k, "2T1")), 0);
        }
    }
    // The loaded lab evaluates: nothing fed, nothing pulled in or timing.
    lab.Update();
    EXPECT_TRUE(lab.host.requests.empty());
}

}  // namespace
