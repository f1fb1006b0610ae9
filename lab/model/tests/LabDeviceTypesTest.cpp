// The device type table: every type string resolves to its own entry in any letter case, the rows
// that set process-wide values or pass an argument, and unknown strings and classes.
#include "lab/core/LibElem.h"
#include "lab/model/LabDeviceRegistry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

// Digits and punctuation pass through unchanged, so "CJX2_9(F4_22)" with upper false becomes
// "cjx2_9(f4_22)".
std::string Recase(const std::string& text, bool upper) {
    std::string out = text;
    // The cast to unsigned char is needed because toupper and tolower are undefined for negative
    // values, which a plain char may hold.
    for (char& c : out) c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Lookups are compared by address, not by content. If two entries had names differing only in
// letter case, both could not be found as themselves and the test would fail. A type added to the
// table also has to be counted in the totals below.
TEST(LabDeviceTypes, EveryTypeResolvesToItsEntryInAnyCase) {
    const auto& types = CLabDeviceRegistry::GetTypes();
    ASSERT_EQ(types.size(), 228u);
    std::set<std::string> classes;
    std::set<int> rows;
    // Row numbers start at 1, so 0 lets the first entry pass. Equal neighbours are allowed because
    // several types can share a row.
    int lastRow = 0;
    for (const tag_LabDeviceType& t : types) {
        SCOPED_TRACE(t.typeName);
        EXPECT_EQ(CLabDeviceRegistry::FindType(t.typeName), &t);
        EXPECT_EQ(CLabDeviceRegistry::FindType(Recase(t.typeName, true)), &t);
        EXPECT_EQ(CLabDeviceRegistry::FindType(Recase(t.typeName, false)), &t);
        EXPECT_GE(t.row, lastRow);  // rows in order, each class's types together
        lastRow = t.row;
        classes.insert(t.className);
        rows.insert(t.row);
    }
    // There are three fewer classes than rows because two classes serve several rows:
    // CEDeviceSystemFanuc0iMateTC has rows 43, 45 and 47, and CEDeviceSystemFanuc0iMateMC has rows
    // 44 and 46.
    EXPECT_EQ(classes.size(), 136u);
    EXPECT_EQ(rows.size(), 139u);
    // With 139 distinct numbers, a lowest of 1 and a highest of 139 leave no room for a gap.
    EXPECT_EQ(*rows.begin(), 1);
    EXPECT_EQ(*rows.rbegin(), 139);

    // Near misses: the start of a type name, a blank before or after, a class name in place of a
    // type, and one character too many. The lookup must match the whole string and trim nothing.
    for (const char* unknown : {"", "DZ47", "HR_31 ", " HR_31", "MULTIMETER_PROBE", "CEDeviceBreakerDZ47", "dz47_63_c1x"})
        EXPECT_EQ(CLabDeviceRegistry::FindType(unknown), nullptr) << unknown;
}

TEST(LabDeviceTypes, RowsOfTheTable) {
    struct Case {
        const char* type;
        int row;
        const char* className;
        // The cases below are filled by position, so these five must keep their order; two swapped
        // integers would still compile.
        int argument, machineKind, crtKeyLayout, tdGeneration, controlNumber;
        bool system;
    };
    // In these cases IsSystem is true exactly where machineKind is not -1. A control number alone
    // does not make a system: rows 26 and 27 carry 45 and are still ordinary devices.
    const Case cases[] = {
        {"7200CX", 1, "CEDeviceConverter7200CX", 0, -1, -1, -1, -1, false},
        {"a81l_0001_0184", 12, "CEDeviceReactorA81L_0001_0155", 0, -1, -1, -1, -1, false},
        {"Halden", 15, "CEDeviceSinBridgeSolvane_1", 0, -1, -1, -1, -1, false},
        {"dz47_63_c1", 19, "CEDeviceBreakerDZ47", 0, -1, -1, -1, -1, false},
        {"Delixi_CDB6s_D6_1", 19, "CEDeviceBreakerDZ47", 0, -1, -1, -1, -1, false},
        {"SIEMENS_3VU1340_1ME00", 19, "CEDeviceBreakerDZ47", 0, -1, -1, -1, -1, false},
        {"FANUC0iDT_QRF_P01_C243T", 26, "CEDeviceOperatorCtrlFaunc0iMateTD_QRF_P01_C243T", 0, -1, -1, -1, 45, false},
        {"FANUC0iDM_QRF_P01_C243M", 27, "CEDeviceOperatorCtrlFaunc0iMateMD_QRF_P01_C243M", 0, -1, -1, -1, 45, false},
        // Stored labs rely on this one creating the 3TB40 class.
        {"SIEMENS_3RT5017_1AN21", 31, "CEDeviceContactorSIEMENS_3TB40", 0, -1, -1, -1, -1, false},
        {"CJX2_9(F4_22)", 34, "CEDeviceContactorCJX2_9_F4_22", 0, -1, -1, -1, -1, false},
        {"Fanuc_BiSV_20", 37, "CEdeviceServoAmplifierFanucBISV_20", 0, -1, -1, -1, -1, false},
        {"SIEMENS802C", 42, "CEDeviceSystemSIEMENS802C", 0, 1, -1, -1, -1, true},
        {"SIEMENS802S", 42, "CEDeviceSystemSIEMENS802C", 0, 2, -1, -1, -1, true},
        {"FANUC0IMATETC_V", 43, "CEDeviceSystemFanuc0iMateTC", 0, 4, 3, -1, -1, true},
        {"FANUC0IMATEMC_H", 44, "CEDeviceSystemFanuc0iMateMC", 0, 6, 3, -1, -1, true},
        {"FANUC0IMATETC_H", 45, "CEDeviceSystemFanuc0iMateTC", 0, 4, 3, -1, -1, true},
        {"FANUC0IMATEMD_H", 46, "CEDeviceSystemFanuc0iMateMC", 0, 7, 5, -1, 45, true},
        {"FANUC0IMATETD_H", 47, "CEDeviceSystemFanuc0iMateTC", 0, 5, 8, 1, 45, true},
        {"FANUC0IMATETD2_H", 47, "CEDeviceSystemFanuc0iMateTC", 0, 5, 8, 2, 45, true},
        {"HNC21T", 48, "CEDeviceSystemHNC21T", 0, 8, -1, -1, -1, true},
        {"JZX54P_FL", 55, "EDeviceRelayJZX54P_FL", 0, -1, -1, -1, -1, false},
        {"YVP132S1_2_S", 85, "CEDeviceSpindleMotorIDS1_100", 0, -1, -1, -1, -1, false},
        {"YVP132S1_2_Y", 85, "CEDeviceSpindleMotorIDS1_100", 1, -1, -1, -1, -1, false},
        {"1TL0001_0DB32_1FA4_Z_W08_P75", 86, "CEDeviceSpindleMotorYVP112M_1", 1, -1, -1, -1, -1, false},
        {"Y80M1_2_Y", 87, "CEDeviceSpindleMotorY80M1_2", 1, -1, -1, -1, -1, false},
        {"FanucBIS3_12000", 88, "CEDeviceSpindleACMotorFanucBIS3_10000", 0, -1, -1, -1, -1, false},
        {"GM7103_4SB61_S", 90, "CEDeviceSpindleMotorGM7103_4SB61", 0, -1, -1, -1, -1, false},
        {"GM7103_4SB61_Y", 90, "CEDeviceSpindleMotorGM7103_4SB61", 1, -1, -1, -1, -1, false},
        {"JBK5_1000V", 105, "CEDeviceTransfomerJBK5_1000", 0, -1, -1, -1, -1, false},
        {"SSG_200_3p5KVA", 112, "CEDeviceTransfomerSSG_3P5_200", 0, -1, -1, -1, -1, false},
        {"FanucBISC4_4000_B_B407", 117, "CEDeviceACServoMotorFanucBIS", 0, -1, -1, -1, -1, false},
        {"S_201_24", 131, "CEDevicePowerS_150_24", 0, -1, -1, -1, -1, false},
        {"Magazine_Mill", 136, "CEDeviceMagazineFanuc0iMCMill", 0, -1, -1, -1, -1, false},
        {"Fanuc_SDU1", 139, "CEDeviceInterConnUnitFanucSDU1", 0, -1, -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const tag_LabDeviceType* t = CLabDeviceRegistry::FindType(c.type);
        // A missing type ends the whole test here, because the checks below dereference the entry.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->row, c.row);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(t->className, c.className);
        EXPECT_EQ(t->argument, c.argument);
        EXPECT_EQ(t->machineKind, c.machineKind);
        EXPECT_EQ(t->crtKeyLayout, c.crtKeyLayout);
        EXPECT_EQ(t->tdGeneration, c.tdGeneration);
        EXPECT_EQ(t->controlNumber, c.controlNumber);
        EXPECT_EQ(t->IsSystem(), c.system);
    }
    int systems = 0, breakers = 0;
    for (const tag_LabDeviceType& t : CLabDeviceRegistry::GetTypes()) {
        systems += t.IsSystem() ? 1 : 0;
        breakers += std::string(t.className) == "CEDeviceBreakerDZ47" ? 1 : 0;
    }
    // The nine system types are all among the cases above, in rows 42 to 48, so a new one would
    // show up here first.
    EXPECT_EQ(systems, 9);
    EXPECT_EQ(breakers, 61);
}

// The smallest element that can be created. It keeps the argument it was built with, which shows
// which table entry reached the creator.
class CPlainDevice : public CLibElem {
public:
    explicit CPlainDevice(int argument) : argument(argument) {}
    int argument;
};

// The registry is reached through static calls, so what is registered here is shared with the
// other tests of the process. The test needs the motor class to be unregistered at its start and
// leaves it that way.
TEST(LabDeviceTypes, RegistrationByClassName) {
    const tag_LabDeviceType& motor = *CLabDeviceRegistry::FindType("Y90S_6_Y");
    EXPECT_FALSE(CLabDeviceRegistry::IsRegistered(motor.className));
    EXPECT_EQ(CLabDeviceRegistry::Create(motor), nullptr);  // not built yet: nothing, no crash

    // The creator receives the table entry, so one function can build every type of a class and
    // read the differences from the entry.
    auto creator = [](const tag_LabDeviceType& t) { return std::make_unique<CPlainDevice>(t.argument); };
    EXPECT_FALSE(CLabDeviceRegistry::Register("CEDeviceSpindleMotorY90S_7", creator));  // no such class in the table
    EXPECT_FALSE(CLabDeviceRegistry::Register(motor.className, nullptr));
    ASSERT_TRUE(CLabDeviceRegistry::Register(motor.className, creator));
    // The class was registered once, through the "Y90S_6_Y" entry, and that also serves its
    // sibling type. The two entries differ in their argument, 0 here and 1 for motor.
    auto star = CLabDeviceRegistry::Create(*CLabDeviceRegistry::FindType("y90s_6_s"));
    auto delta = CLabDeviceRegistry::Create(motor);
    ASSERT_NE(star, nullptr);
    ASSERT_NE(delta, nullptr);
    // The static_cast holds because the creator registered above builds nothing but CPlainDevice.
    EXPECT_EQ(static_cast<CPlainDevice&>(*star).argument, 0);
    EXPECT_EQ(static_cast<CPlainDevice&>(*delta).argument, 1);
    // Without this the creator would stay registered after the test, and a repeated run in the
    // same process would fail at the first IsRegistered check.
    CLabDeviceRegistry::Unregister(motor.className);
    EXPECT_EQ(CLabDeviceRegistry::Create(motor), nullptr);
}

}  // namespace
