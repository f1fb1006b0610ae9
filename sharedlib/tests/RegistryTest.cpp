/*
 * Runs CRegistry against a real store file in a temporary folder: typed values written by one
 * object and read back by another, the limits on values and keys, and stores that can't be parsed.
 * The fixture points XDG_CONFIG_HOME at a folder of its own for each test, so a test starts
 * without a store, and the objects within it share one file. SetUp has to run before the first
 * CRegistry is used.
 */
#include "TestSupport.h"

#include "sharedlib/core/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using lumo::CRegistry;
using lumotest::ReadFile;
using lumotest::TempDir;
using lumotest::WriteFile;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", config.Str().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    std::string Store() const { return config / "KTMAC/registry.ini"; }
    TempDir config;
};

TEST_F(RegistryTest, ValuesPersistInTheUsersStore) {
    {
        // This object is gone before the second one reads, so the values checked below have to
        // come from the file.
        CRegistry reg;
        EXPECT_EQ(reg.GetRootKey(), lumo::HKEY_CURRENT_USER);
        ASSERT_EQ(reg.CreateKey("Software\\KorvelSoft CNC: CNC Machine Simulation\\Settings"), 1);
        EXPECT_EQ(reg.WriteString("PathName", "/opt/ktmac/bin"), 1);
        EXPECT_EQ(reg.WriteInt("Mode", -2), 1);
        EXPECT_EQ(reg.WriteBool("Flag", 1), 1);
        EXPECT_EQ(reg.WriteColor("Back", 0x00FF8040u), 1);
        EXPECT_EQ(reg.WriteFloat("Scale", 1.25), 1);
        EXPECT_EQ(reg.WriteDateTime("When", {45000.5, 0}), 1);
        EXPECT_EQ(reg.WritePoint("Pos", {10, -20}), 1);
        EXPECT_EQ(reg.WriteSize("Size", {640, 480}), 1);
        EXPECT_EQ(reg.WriteRect("Frame", {1, 2, 3, 4}), 1);
        lumo::LOGFONTA font;
        font.lfHeight = -12;
        std::strcpy(font.lfFaceName, "Terminus");
        EXPECT_EQ(reg.WriteFont("Font", font), 1);
    }
    EXPECT_NE(ReadFile(Store()).find("[HKEY_CURRENT_USER\\Software\\KorvelSoft CNC: CNC Machine Simulation\\Settings]"),
              std::string::npos);

    CRegistry reg;
    ASSERT_EQ(reg.SetKey("software\\korvelsoft cnc: cnc machine simulation\\SETTINGS", 0), 1);  // any case
    EXPECT_EQ(reg.ReadString("pathname", "x"), "/opt/ktmac/bin");
    EXPECT_EQ(reg.ReadInt("Mode", 0), -2);
    EXPECT_EQ(reg.ReadBool("Flag", 0), 1);
    EXPECT_EQ(reg.ReadColor("Back", 0), 0x00FF8040u);
    EXPECT_EQ(reg.ReadFloat("Scale", 0), 1.25);
    EXPECT_EQ(reg.ReadDateTime("When", {}).m_dt, 45000.5);
    lumo::POINT p;
    lumo::SIZE s;
    lumo::RECT r;
    lumo::LOGFONTA f;
    // Each read returns 1 on success, so the sum is 4 only if all four worked.
    ASSERT_EQ(reg.ReadPoint("Pos", p) + reg.ReadSize("Size", s) + reg.ReadRect("Frame", r) + reg.ReadFont("Font", f), 4);
    EXPECT_EQ(p.y, -20);
    EXPECT_EQ(s.cx, 640);
    EXPECT_EQ(r.bottom, 4);
    EXPECT_STREQ(f.lfFaceName, "Terminus");
    EXPECT_EQ(f.lfHeight, -12);
    EXPECT_EQ(reg.GetDataType("Back"), lumo::REG_BINARY);
    // The size of the Windows LOGFONTA: five 4-byte fields, eight single bytes and a face name of
    // 32 bytes, 20 + 8 + 32 = 60.
    EXPECT_EQ(reg.GetDataSize("Font"), 60);
    // An 8-byte double for the date and 4 bytes for the status.
    EXPECT_EQ(reg.GetDataSize("When"), 12);
    EXPECT_EQ(reg.GetDataType("PathName"), lumo::REG_SZ);
    // The size of a string includes its terminating zero: 14 characters + 1.
    EXPECT_EQ(reg.GetDataSize("PathName"), 15);
    EXPECT_EQ(reg.GetValueCount(), 10);
    EXPECT_EQ(reg.DeleteValue("Mode"), 1);
    EXPECT_EQ(reg.DeleteValue("Mode"), 0);
    EXPECT_EQ(reg.ValueExists("Mode"), 0);
    EXPECT_EQ(reg.GetValueCount(), 9);
}

TEST_F(RegistryTest, TypesLimitsAndDefaults) {
    CRegistry reg;
    // A root that is not supported is refused and the current one stays selected.
    EXPECT_EQ(reg.SetRootKey(lumo::HKEY_CURRENT_CONFIG), 0);
    EXPECT_EQ(reg.GetRootKey(), lumo::HKEY_CURRENT_USER);
    ASSERT_EQ(reg.CreateKey("Software\\Test"), 1);
    EXPECT_EQ(reg.WriteDword("D", 7), 1);
    EXPECT_EQ(reg.GetDataType("D"), lumo::REG_BINARY);
    // 254 characters is the longest string accepted. One more is refused as a whole, not cut, so
    // S255 does not exist afterwards.
    EXPECT_EQ(reg.WriteString("S254", std::string(254, 'a')), 1);
    EXPECT_EQ(reg.ReadString("S254", ""), std::string(254, 'a'));
    EXPECT_EQ(reg.WriteString("S255", std::string(255, 'a')), 0);
    EXPECT_EQ(reg.ValueExists("S255"), 0);
    EXPECT_EQ(reg.ReadInt("missing", 42), 42);
    EXPECT_EQ(reg.ReadString("D", "default"), "default");  // binary, not a string
    EXPECT_EQ(reg.WriteFloat("F", 0.5), 1);
    EXPECT_EQ(reg.ReadInt("F", 9), 9);  // 8 bytes do not fit an int
    // The name holds characters that structure the store's own lines, and the value a line break
    // and a percent sign; both must come back unchanged.
    EXPECT_EQ(reg.WriteString("odd=name;[x]", "line\nbreak%"), 1);
    EXPECT_EQ(reg.ReadString("odd=name;[x]", ""), "line\nbreak%");
    EXPECT_EQ(reg.GetDataSize("missing"), -1);
    EXPECT_EQ(reg.GetDataType("missing"), 0u);
    EXPECT_EQ(reg.RenameValue("D", "E"), 0);
    EXPECT_EQ(reg.ValueExists("D"), 1);

    // Writing needs an existing key; a missing key reads as the defaults.
    EXPECT_EQ(reg.SetKey("Software\\Missing", 0), 0);
    // A failed SetKey keeps the key selected before, so later calls still work on Software\Test.
    EXPECT_EQ(reg.GetCurrentKey(), "Software\\Test");
    CRegistry other;
    other.SetRootKey(lumo::HKEY_LOCAL_MACHINE);
    EXPECT_EQ(other.SetKey("Software\\Test", 0), 0);  // another root
    // The root passed here counts, not the one set on the object, which is HKEY_LOCAL_MACHINE.
    EXPECT_EQ(other.KeyExists("Software\\Test", lumo::HKEY_CURRENT_USER), 1);
    // The path is bad\\path once the literal is read: the doubled separator leaves an empty key
    // name, which is refused.
    EXPECT_EQ(reg.CreateKey("bad\\\\path"), 0);
    EXPECT_EQ(reg.ClearKey(), 1);
    EXPECT_EQ(reg.GetCurrentKey(), "");
}

TEST_F(RegistryTest, KeysAndSubKeys) {
    CRegistry reg;
    ASSERT_EQ(reg.CreateKey("A\\B\\C"), 1);
    ASSERT_EQ(reg.CreateKey("A\\D"), 1);
    EXPECT_EQ(reg.KeyExists("A\\B"), 1);  // made on the way
    ASSERT_EQ(reg.SetKey("A", 0), 1);
    EXPECT_EQ(reg.GetSubKeyCount(), 2);
    EXPECT_EQ(reg.GetValueCount(), 0);
    // Deleting a key that does not exist counts as success, unlike DeleteValue, which returns 0
    // for a missing value.
    EXPECT_EQ(reg.DeleteKey("A\\Missing"), 1);
    EXPECT_EQ(reg.DeleteKey("A\\B"), 0);  // still has C
    EXPECT_EQ(reg.DeleteKey("A\\B\\C"), 1);
    EXPECT_EQ(reg.DeleteKey("A\\B"), 1);
    EXPECT_EQ(reg.KeyExists("A\\B"), 0);
    EXPECT_EQ(reg.GetSubKeyCount(), 1);
    // An empty path selects the root itself, and values can be stored there too.
    ASSERT_EQ(reg.SetKey("", 0), 1);
    EXPECT_EQ(reg.WriteInt("AtRoot", 1), 1);
    EXPECT_EQ(reg.ReadInt("AtRoot", 0), 1);
}

TEST_F(RegistryTest, ADamagedStoreIsNeverOverwritten) {
    // In order: no store format at all, an odd number of hex digits, a type that is no number, a
    // bad percent escape, one name twice in different case, and a value before any key.
    const std::string damaged[] = {"not a registry\n", "[HKEY_CURRENT_USER]\nv=3:abc\n", "[HKEY_CURRENT_USER]\nv=x:00\n",
                                   "[HKEY_CURRENT_USER]\nv=1:%zz\n", "[HKEY_CURRENT_USER]\nv=1:a\nV=1:b\n", "v=1:a\n"};
    for (const std::string& text : damaged) {
        WriteFile(Store(), text);
        CRegistry reg;
        // The read falls back to the default as for a missing value; only GetLastResult tells that
        // the store is damaged.
        EXPECT_EQ(reg.ReadInt("v", 5), 5);
        EXPECT_EQ(reg.GetLastResult(), CRegistry::kBadStore);
        EXPECT_EQ(reg.WriteInt("v", 1), 0);
        EXPECT_EQ(reg.CreateKey("Software"), 0);
        EXPECT_EQ(ReadFile(Store()), text);
    }
}

}  // namespace
