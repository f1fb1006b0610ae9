// The shipped data of the general lab's supply chain: every type string creates its class from its
// component folder with the terminals the rules read, the terminals on a 0 V conductor accept 0 V,
// the library bar offers every type with a name and a category in both languages, and every
// class goes through the lab file.
#include "lab/devices/general/Breakers.h"
#include "lab/devices/general/MainSwitches.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

const std::set<std::string> kClasses = {
    "CEDeviceBreakerDZ47", "CEDeviceBoxRS232", "CEDeviceSwitchDisconnectorHR_31", "CEDeviceSwitchDisconnectorXSTE",
    "CEDeviceSwitchKey", "CEDeviceTransfomerBK50", "CEDeviceTransfomerGA85", "CEDeviceTransfomerJBK100VA",
    "CEDeviceTransfomerJBK3", "CEDeviceTransfomerJBK3_400", "CEDeviceTransfomerJBK3_630",
    "CEDeviceTransfomerJBK3_630_630VA", "CEDeviceTransfomerJBK4", "CEDeviceTransfomerJBK5_1000",
    "CEDeviceTransfomerSG_200_4KVA", "CEDeviceTransfomerJBK5_1000VA", "CEDeviceTransfomerSG_1P5",
    "CEDeviceTransfomerSG_2P5", "CEDeviceTransfomerJBK5_400", "CEDeviceTransfomerSG_1P5_200",
    "CEDeviceTransfomerSG_3P5_200", "CEDeviceTransfomerSSG_3P5_200", "CEDevicePowerS_150_24", "CEDeviceGround",
    "CEDeviceGroundSUK_25JD", "CEDeviceHandwheelZSSY1468",
};

std::vector<const tag_LabDeviceType*> GeneralTypes() {
    std::vector<const tag_LabDeviceType*> types;
    for (const tag_LabDeviceType& t : CLabDeviceRegistry::GetTypes())
        if (kClasses.count(t.className)) types.push_back(&t);
    return types;
}

bool IsSwitching(const std::string& className) {
    return className == "CEDeviceBreakerDZ47" || className == "CEDeviceSwitchKey" ||
           className.rfind("CEDeviceSwitchDisconnector", 0) == 0;
}

TEST(GeneralDevices, EveryTypeCreatesItsClassFromItsShippedFolder) {
    DeviceLab lab;
    for (const std::string& c : kClasses) EXPECT_TRUE(CLabDeviceRegistry::IsRegistered(c)) << c;
    const auto types = GeneralTypes();
    ASSERT_EQ(types.size(), 91u);
    for (const tag_LabDeviceType* t : types) {
        SCOPED_TRACE(t->typeName);
        CLibElem* e = lab.Add(t->typeName);
        ASSERT_NE(e, nullptr) << (lab.host.messages.empty() ? "" : lab.host.messages.back());
        // The box keeps the base's class name: nothing of it is its own.
        EXPECT_STREQ(e->GetRuntimeClass(), std::string(t->className) == "CEDeviceBoxRS232" ? "CLibElem" : t->className);
        EXPECT_EQ(e->GetFrameCount(), IsSwitching(t->className) ? 2 : 1);
        EXPECT_GT(e->GetSocketCount(), 1);
        EXPECT_FALSE(e->GetName().empty());
        EXPECT_EQ(e->GetDisplayState(), 1);
        std::set<std::string> names;
        for (const Sock* s : e->GetSockets()) EXPECT_TRUE(names.insert(s->GetName()).second) << s->GetName();
    }
    EXPECT_TRUE(lab.host.messages.empty());
}

// A terminal that may sit on the 0 V conductor lists 0 among its ratings (the ratings accept 0 V
// only against a 0 rating); a 24 V output does not.
TEST(GeneralDevices, TerminalsOnTheZeroVoltConductorAcceptZero) {
    DeviceLab lab;
    struct Case {
        const char* type;
        std::vector<const char*> zero, notZero;
    };
    const Case cases[] = {
        {"HR_31", {"N"}, {"U", "V", "W"}},
        {"XSTE", {"N"}, {"U", "V", "W"}},
        {"SwitchKey", {"1", "2"}, {}},
        {"BK50", {"0", "1", "2"}, {"110V1", "24V2"}},
        {"JBK3", {"380U", "380V"}, {"220V1", "220V2"}},
        {"ZSSY1468", {"0V"}, {"+5V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CLibElem* e = lab.Add(c.type);
        ASSERT_NE(e, nullptr);
        for (const char* name : c.zero) EXPECT_TRUE(DeviceLab::Terminal(e, name)->IsAllowedValue(0.0)) << name;
        for (const char* name : c.notZero) EXPECT_FALSE(DeviceLab::Terminal(e, name)->IsAllowedValue(0.0)) << name;
    }
    // Every pole of every breaker, and the inputs and the 0 V output of every supply.
    for (const tag_LabDeviceType* t : GeneralTypes()) {
        const std::string c = t->className;
        if (c != "CEDeviceBreakerDZ47" && c != "CEDevicePowerS_150_24") continue;
        SCOPED_TRACE(t->typeName);
        CLibElem* e = lab.Add(t->typeName);
        ASSERT_NE(e, nullptr);
        if (c == "CEDevicePowerS_150_24") {
            for (const char* name : {"L", "N", "-V"}) EXPECT_TRUE(DeviceLab::Terminal(e, name)->IsAllowedValue(0.0)) << name;
            EXPECT_FALSE(DeviceLab::Terminal(e, "+V")->IsAllowedValue(0.0));
            EXPECT_TRUE(DeviceLab::Terminal(e, "PE")->IsSignalKind5());
        } else {
            for (const Sock* s : e->GetSockets()) EXPECT_TRUE(s->IsAllowedValue(0.0)) << s->GetName();
        }
    }
}

// The library bar of the general lab: categories named in both languages, each entry a component
// of its category's class with a display name in both languages; every type is offered.
TEST(GeneralDevices, LibraryBarOffersEveryTypeInBothLanguages) {
    std::set<std::string> offered;
    for (const char* language : {"en", "cn"}) {
        SCOPED_TRACE(language);
        DeviceLab lab(language);
        CIniFile library(std::string(KT_DIST_DIR) + "/bin/lib/lib_u.ini");
        ASSERT_TRUE(library.ReadFile());
        const int count = library.GetValueI("ELEMENT", "NUM");
        ASSERT_GE(count, 7);
        for (int n = 1; n <= count; ++n) {
            const std::string category = library.GetValue("ELEMENT", "NAME" + std::to_string(n));
            EXPECT_NE(g_LangLab.GetValue("LIB_ELEMENT_ELEMENT", "DISPLAY" + std::to_string(n)), "") << category;
            const int entries = library.GetValueI(category, "NUM");
            EXPECT_GT(entries, 0) << category;
            for (int k = 1; k <= entries; ++k) {
                const std::string key = library.GetValue(category, "ELEM" + std::to_string(k));
                EXPECT_NE(lab.model.ReadComponentNames(category, key), "") << category << " " << key;
                offered.insert(key);
            }
        }
    }
    for (const tag_LabDeviceType* t : GeneralTypes()) EXPECT_TRUE(offered.count(t->typeName)) << t->typeName;
}

// Each class written into a lab file and read back: its type, place and "PARAM" come back, and
// every switch is off again.
TEST(GeneralDevices, EveryClassGoesThroughTheLabFile) {
    const std::string path = testing::TempDir() + "general_devices.ltl";
    std::map<std::string, const tag_LabDeviceType*> one;  // one type of each class
    for (const tag_LabDeviceType* t : GeneralTypes()) one.emplace(t->className, t);
    ASSERT_EQ(one.size(), kClasses.size());
    {
        DeviceLab lab;
        for (const auto& [name, t] : one) ASSERT_NE(lab.Add(t->typeName), nullptr) << t->typeName;
        for (const auto& e : lab.model.GetElements()) {
            if (auto* b = dynamic_cast<CEDeviceBreakerDZ47*>(e.get())) b->Toggle();
            if (auto* k = dynamic_cast<CEDeviceSwitchKey*>(e.get())) k->Toggle();
            if (auto* m = dynamic_cast<CEDeviceSwitchDisconnector*>(e.get())) m->Toggle();
        }
        ASSERT_TRUE(lab.model.SaveModel(path));
    }
    // What the classes write after the base keys.
    const std::map<std::string, std::string> params = {
        {"CEDeviceSwitchDisconnectorHR_31", "SwitchDisconnectorHR_31"},
        {"CEDeviceSwitchDisconnectorXSTE", "SwitchDisconnectorHR_31"},
        {"CEDeviceTransfomerGA85", "TransfomerGA85"},
        {"CEDeviceTransfomerJBK100VA", "TransfomerJBK3"},
        {"CEDeviceTransfomerJBK3", "TransfomerJBK3"},
        {"CEDeviceTransfomerJBK3_400", "CEDeviceTransfomerJBK3_400"},
        {"CEDeviceTransfomerJBK4", "TransfomerJBK4"},
        {"CEDeviceTransfomerJBK5_1000", "CEDeviceTransfomerJBK5_1000"},
        {"CEDeviceTransfomerJBK5_1000VA", "CEDeviceTransfomerJBK5_1000VA"},
        {"CEDeviceTransfomerSG_1P5", "CEDeviceTransfomerSG_1P5"},
        {"CEDeviceTransfomerSG_2P5", "CEDeviceTransfomerSG_2P5"},
        {"CEDeviceTransfomerJBK5_400", "CEDeviceTransfomerJBK5_400"},
        {"CEDeviceTransfomerSG_1P5_200", "CEDeviceTransfomerSG_1P5_200"},
        {"CEDeviceTransfomerSG_3P5_200", "CEDeviceTransfomerSG_3P5_200"},
        {"CEDeviceGround", "Ground"},
        {"CEDeviceGroundSUK_25JD", "Ground"},
        {"CEDeviceHandwheelZSSY1468", "HandwheelZSSY1468"},
    };
    CIniFile saved(path);
    ASSERT_TRUE(saved.ReadFile());
    int i = 0;
    for (const auto& [name, t] : one) {
        const std::string section = "DEVICE" + std::to_string(i++);
        SCOPED_TRACE(section + " " + name);
        EXPECT_EQ(saved.GetValue("GENERAL", section), t->typeName);
        const auto param = params.find(name);
        EXPECT_EQ(saved.GetValue(section, "PARAM"), param == params.end() ? "" : param->second);
        EXPECT_EQ(saved.FindValue(saved.FindKey(section), "ISUNIACTION") >= 0, name == "CEDeviceBreakerDZ47");
    }
    DeviceLab lab;
    ASSERT_TRUE(lab.model.LoadModel(path)) << (lab.host.messages.empty() ? "" : lab.host.messages.back());
    ASSERT_EQ(lab.model.GetElements().size(), one.size());
    for (const auto& e : lab.model.GetElements()) {
        SCOPED_TRACE(e->GetTypeName());
        EXPECT_EQ(e->GetDisplayState(), 1);
        EXPECT_EQ(e->IsPowered(), 0);
        if (auto* b = dynamic_cast<CEDeviceBreakerDZ47*>(e.get())) {
            EXPECT_EQ(b->IsOn(), 0);
        }
        if (auto* k = dynamic_cast<CEDeviceSwitchKey*>(e.get())) {
            EXPECT_EQ(k->IsOn(), 0);
        }
        if (auto* m = dynamic_cast<CEDeviceSwitchDisconnector*>(e.get())) {
            EXPECT_EQ(m->IsOn(), 0);
        }
        for (int k = 0; k < CLibElem::kContactCount; ++k) EXPECT_EQ(e->GetStatusFeets()[k], 0) << k;
    }
}

}  // namespace
