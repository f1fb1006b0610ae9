// The lamps, the fan, the pumps and the alarm lamps read their two supply terminals; the cases feed
// the terminals directly and ask the rule.
#include "lab/devices/loads/Lights.h"
#include "lab/devices/loads/Lubrication.h"
#include "lab/devices/loads/Machines.h"
#include "lab/core/LabModelServices.h"
#include "lab/devices/loads/tests/LoadLab.h"
#include "lab/model/LabDeviceRegistry.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// One supply case: level and source name for the first and second terminal, and whether the device
// should work. The names count as much as the levels: 230 V from L1 and from L2 lights a JY37_1,
// while L1 and l1 count as one source and leave it dark. The fan's rows leave the type empty
// because that test builds one fixed device.
struct Case {
    const char* type;
    double a;
    const char* sourceA;
    double b;
    const char* sourceB;
    bool on;
};

// Both terminals of `e` (the first two inputs) fed; `kind` "P" or "PD".
void FeedTwo(LoadLab& lab, CLibElem* e, const Case& c, const char* kind) {
    // Counts the terminals fed so far and so picks the a or the b half of the case. Sockets not in
    // link state 0 are passed over, and further inputs after the second stay unfed.
    int n = 0;
    for (Sock* s : e->GetSockets()) {
        if (!s->IsLinkState0()) continue;
        const double v = n ? c.b : c.a;
        // The text has six decimals, so 230.00005 arrives as "230.000050" and the small difference
        // in the alarm lamp case survives. A difference below a millionth would be lost.
        lab.Put(s, std::to_string(v).c_str(), n ? c.sourceB : c.sourceA, kind);
        if (++n == 2) break;
    }
}

// Supply kind by lamp type. A lamp fed with the other kind can't read its terminals, so a new DC
// lamp has to be listed here or its lit rows fail. The std::string makes == compare the text and
// not the pointers.
const char* KindOf(const char* type) {
    const std::string t = type;
    return t == "AD11B_22_41Y" || t == "ME_2CA" || t == "XB6E" ? "PD" : "P";
}

// Several rows sit in pairs around a limit: B22 lights at 6.4 V and not at 6.5 V, JY20 at 37.9 V
// and not at 38.1 V, AD11B_22_41Y at 24.9 V and not at 25.0 V. Between two sources the rules
// differ by type: 24 V on both terminals lights AD11B_22_41Y, while ME_2CA needs a difference such
// as 24 V against 12 V.
TEST(Lamps, LightingRules) {
    const Case cases[] = {
        {"JY37_1", 220, "L1", 0, "N", true},       {"JY37_1", 220, "L1", 0.5, "N", false},
        {"JY37_1", 380, "L1", 0, "N", true},       {"JY37_1", 230, "L1", 230, "L2", true},
        {"JY37_1", 230, "L1", 230, "l1", false},   {"AD38_16A", 380, "L1", 0, "N", true},
        {"AD38_16A", 410, "L1", 0, "N", true},     {"AD38_16A", 220, "L1", 0, "N", false},
        {"AD38_16A", 220, "L1", 220, "L2", true},  {"AD38_16A", 380, "L1", 380, "L2", true},
        {"AD38_16A", 400, "L1", 400, "L2", true},  {"AD38_16A", 380, "L1", 380, "l1", false},
        {"AD38_16A", 345, "L1", 345, "L2", false}, {"AD11B_22_41Y", 24.9, "+V", 0, "-V", true},
        {"AD11B_22_41Y", 25.0, "+V", 0, "-V", false}, {"AD11B_22_41Y", 24, "A", 24, "B", true},
        {"WH00351", 24, "T1", 0, "T0", true},      {"WH00351", 22.9, "T1", 0, "T0", false},
        {"JY20", 37.9, "T1", 0, "T0", true},       {"JY20", 38.1, "T1", 0, "T0", false},
        {"B22", 6.4, "T6", 0, "T0", true},         {"B22", 6.5, "T6", 0, "T0", false},
        {"B22", 6, "T6", 0, "T0", true},           {"ME_2CA", 24, "+V", 12, "X", true},
        {"ME_2CA", 24, "+V", 24, "X", false},      {"XB6E", 24, "+V", 0, "-V", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.a) + "/" + std::to_string(c.b));
        LoadLab lab;
        auto* lamp = lab.Add<CEDeviceLampElem>(c.type);
        ASSERT_NE(lamp, nullptr);
        FeedTwo(lab, lamp, c, KindOf(c.type));
        EXPECT_EQ(lamp->IsLit(), c.on);
        // IsLit gives the rule's answer from the terminals; UpdateIndicator(0) carries it into the
        // picture, frame 2 lit and frame 1 dark.
        lamp->UpdateIndicator(0);
        EXPECT_EQ(lamp->GetDisplayState(), c.on ? 2 : 1);
        // The all-off update darkens every lamp.
        lamp->UpdateIndicator(1);
        EXPECT_EQ(lamp->GetDisplayState(), 1);
    }
}

TEST(Lamps, OneTerminalOrAnotherKindStaysDark) {
    LoadLab lab;
    auto* xb = lab.Add<CEDeviceLampElem>("XB6E");
    auto* jy = lab.Add<CEDeviceLampElem>("JY37_1");
    lab.Put(DeviceLab::Terminal(xb, "X1"), "24", "+V", "PD");
    EXPECT_FALSE(xb->IsLit());
    // AC lamp fed with DC: the read fails.
    lab.Put(DeviceLab::Terminal(jy, "X1"), "220", "L1", "PD");
    lab.Put(DeviceLab::Terminal(jy, "X2"), "0", "N", "PD");
    EXPECT_FALSE(jy->IsLit());
    // A damaged JY37-1 stays dark; the other lamps light all the same.
    auto* b22 = lab.Add<CEDeviceLampElem>("B22");
    lab.Put(DeviceLab::Terminal(b22, "X1"), "6", "T6");
    lab.Put(DeviceLab::Terminal(b22, "X2"), "0", "T0");
    // These are the values of a lit row in the lighting table, so it is the damage that has to
    // keep this lamp dark below.
    lab.Put(DeviceLab::Terminal(jy, "X1"), "220", "L1");
    lab.Put(DeviceLab::Terminal(jy, "X2"), "0", "N");
    jy->SetDamaged(1);
    b22->SetDamaged(1);
    jy->SetLit(jy->IsLit());
    b22->SetLit(b22->IsLit());
    EXPECT_EQ(jy->GetDisplayState(), 1);
    EXPECT_EQ(b22->GetDisplayState(), 2);
}

// The fan needs a mains phase against 0 V: 24 V or 100 V against 0 V no longer turn it.
TEST(Fan, SupplyRule) {
    // The accepted levels against 0 V form separate bands: 220 V turns the fan, 245 V does not,
    // 380 V and 405 V do again. The other side must be near zero, as 380 V against 100 V fails,
    // and two differing names don't help at 24 V.
    const Case cases[] = {
        {"", 220, "L1", 220, "L2", true}, {"", 220, "L1", 220, "l1", false}, {"", 220, "L1", 0, "N", true},
        {"", 245, "L1", 0, "N", false},   {"", 380, "L1", 0, "N", true},     {"", 405, "L1", 0, "N", true},
        {"", 100, "L1", 0, "N", false},   {"", 24, "L1", 0, "N", false},     {"", 380, "L1", 100, "N", false},
        {"", 24, "A", 24, "B", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.b));
        LoadLab lab;
        auto* fan = lab.Add<CEDeviceFanMU1125M_41>("MU1125M_41");
        ASSERT_NE(fan, nullptr);
        FeedTwo(lab, fan, c, "P");
        EXPECT_EQ(fan->IsSupplied(), c.on);
    }
}

TEST(Fan, TurnsAFrameARedrawAndStops) {
    LoadLab lab;
    auto* fan = lab.Add<CEDeviceFanMU1125M_41>("MU1125M_41");
    lab.Feed(fan, "1", "L1", "220");
    lab.Feed(fan, "2", "N", "0");
    // Unlike the rule cases, the terminals are wired here and the evaluation itself starts the
    // fan.
    lab.Update(0);
    EXPECT_EQ(fan->IsFanRunning(), 1);
    EXPECT_EQ(fan->GetFrameCount(), 4);
    CNullRenderer r;
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        fan->Draw(r);
        frames.push_back(fan->GetDisplayState());
    }
    // Draw steps before the frame is read, so from frame 1 the first reading is 2, and frame 4
    // wraps to 1.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2}));
    fan->SetRunning(0);
    EXPECT_EQ(fan->GetDisplayState(), 1);
    // Broken, it keeps what it did.
    fan->SetRunning(1);
    fan->SetDamaged(1);
    fan->SetRunning(0);
    EXPECT_EQ(fan->IsFanRunning(), 1);
}

TEST(Pumps, MotorRule) {
    // A single 220 V phase against 0 V does not run the MLZ_15_1_5, but 220 V on two different
    // phases does. For the AP822 the lower limit lies between 345 V and 350 V, and 20 V on the
    // other side is already too much.
    const Case cases[] = {
        {"MLZ_15_1_5", 380, "L1", 0, "N", true},  {"MLZ_15_1_5", 220, "L1", 0, "N", false},
        {"MLZ_15_1_5", 220, "L1", 220, "L2", true}, {"MLZ_15_1_5", 410, "L1", 0, "N", true},
        {"AP822", 350, "L1", 0, "N", true},       {"AP822", 345, "L1", 0, "N", false},
        {"AP822", 380, "L1", 20, "N", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.a) + "/" + std::to_string(c.b));
        LoadLab lab;
        auto* pump = lab.Add<CEDeviceOilPump>(c.type);
        ASSERT_NE(pump, nullptr);
        FeedTwo(lab, pump, c, "P");
        EXPECT_EQ(pump->IsMotorOn(), c.on);
        pump->UpdateIndicator(0);
        EXPECT_EQ(pump->GetDisplayState(), c.on ? 2 : 1);
    }
}

TEST(Pumps, AP822BindsItsTerminals) {
    LoadLab lab;
    auto* pump = lab.Add<CEDeviceOilAP822>("AP822");
    ASSERT_NE(pump, nullptr);
    // All four roles must find a terminal, and creation must then stay without a message; the pump
    // double further down covers the opposite case.
    for (int role = 0; role < 4; ++role) EXPECT_NE(pump->GetBound(role), nullptr);
    EXPECT_TRUE(lab.host.messages.empty());
}

TEST(AlarmLamps, SupplyAndFlashing) {
    // One phase of 220 V against 0 V is not enough here, though it lights a JY37_1. Equal levels
    // are compared with a tolerance: 230 V and 230.00005 V still count as a pair.
    const Case cases[] = {
        {"JSL_3D", 220, "L1", 220, "L1", false}, {"JSL_3D", 220, "L1", 220, "L2", true},
        {"JSL_3D", 0, "N", 380, "L1", true},     {"JSL_3D", 0, "N", 345, "L1", false},
        {"JSL_3D", 220, "L1", 0, "N", false},    {"TL_703L", 230, "L1", 230.00005, "L2", true},
        {"TL_703L", 0, "N", 410, "L1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.a) + "/" + std::to_string(c.b));
        LoadLab lab;
        auto* lamp = lab.Add<CEDeviceAlarmLamp>(c.type);
        ASSERT_NE(lamp, nullptr);
        FeedTwo(lab, lamp, c, "P");
        EXPECT_EQ(lamp->IsSupplied(), c.on);
    }
    LoadLab lab;
    auto* lamp = lab.Add<CEDeviceAlarmLamp>("JSL_3D");
    lab.Feed(lamp, "220U", "N", "0");
    lab.Feed(lamp, "220W", "L1", "380");
    lab.Update(0);
    ASSERT_TRUE(lamp->IsSupplied());
    lamp->SetAlarm(1);
    EXPECT_EQ(lamp->IsAlarmActive(), 1);
    // A frame a redraw through all four, wrapping to the dark one.
    CNullRenderer r;
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        lamp->Draw(r);
        frames.push_back(lamp->GetDisplayState());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2}));
    // The last drawing left frame 2, so the return to frame 1 comes from clearing the alarm.
    lamp->SetAlarm(0);
    EXPECT_EQ(lamp->GetDisplayState(), 1);
    // A damaged lamp ignores the alarm.
    lamp->SetDamaged(1);
    lamp->SetAlarm(1);
    EXPECT_EQ(lamp->IsAlarmActive(), 0);
    EXPECT_EQ(lamp->GetDisplayState(), 1);
}

}  // namespace

namespace {

// A pump whose terminals are never all found: it reports so on every creation.
class CPumpWithoutTerminals final : public CEDeviceOilPump {
public:
    // The class name equals the key the test registers, so this double stands in for the AP822
    // both when a lab file is read and when one is placed.
    CPumpWithoutTerminals() : CEDeviceOilPump("CEDeviceOilAP822", "OilMLZ_15_1_5") {}
    void Simulate() override {
        // Without an active lab no message is shown.
        if (CLabModelServices* lab = CLabModelServices::Active()) lab->ShowDeviceMessage("terminals not found");
    }
};

// Reading a lab with two such pumps shows the message once, after the read; placing one shows it
// at once.
TEST(Pumps, TerminalMessageOnceAfterALabRead) {
    LoadLab lab;
    // The file is saved with the real pumps before the maker is swapped. Registering the double
    // earlier would raise messages on these two placements as well.
    lab.Add("AP822");
    lab.Add("AP822");
    const std::string path = ::testing::TempDir() + "two_pumps.ltl";
    ASSERT_TRUE(lab.model.SaveModel(path));
    ASSERT_TRUE(CLabDeviceRegistry::Register("CEDeviceOilAP822", [](const tag_LabDeviceType&) {
        return std::make_unique<CPumpWithoutTerminals>();
    }));
    // Starting from an empty list, the two pumps read must leave a count of 1, and the one placed
    // afterwards raises it to 2.
    lab.host.messages.clear();
    EXPECT_TRUE(lab.model.LoadModel(path));
    EXPECT_EQ(std::count(lab.host.messages.begin(), lab.host.messages.end(), "terminals not found"), 1);
    lab.Add("AP822");
    EXPECT_EQ(std::count(lab.host.messages.begin(), lab.host.messages.end(), "terminals not found"), 2);
    // Puts the real makers back, since the registration isn't tied to this lab. A failed ASSERT
    // above skips this line, but constructing a LoadLab registers them again.
    EXPECT_TRUE(RegisterLoadLabDevices());
}

}  // namespace
