/*
 * Exercises CFaultLibrary on small ini files written into a temporary application directory, and
 * at the end on the shipped data. A fixture test writes the files it needs, calls LoadFaultLibrary
 * and reads the outcome through the getters, so writing has to come before loading. Which fault
 * file is read depends on the global language index, and all paths start from the global
 * application directory. Both are process-wide, so the fixture, and the shipped-data test for
 * itself, set them back at the end.
 */
#include "lab/model/FaultLibrary.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class FaultLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that go on at the same time out of each other's files.
        // Tests of one process share the path one after the other, which works because TearDown
        // removes the tree.
        m_dir = fs::temp_directory_path() / ("kt_faultlib_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "lib");
        fs::create_directories(m_dir / "Infor");
        SetAppDirectory(m_dir.string());
        m_savedLanguage = g_LanguageIndex;
    }
    void TearDown() override {
        g_LanguageIndex = m_savedLanguage;
        SetAppDirectory("");
        fs::remove_all(m_dir);
    }
    // Binary mode keeps each "\n" as given on every platform. The temporary stream closes at the
    // end of the statement, so the file is complete before a following load opens it.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(m_dir / relative, std::ios::binary) << text;
    }

    fs::path m_dir;
    int m_savedLanguage = 0;
};

// Sample with deliberate oddities: a type in lower case, a NAME2 on a plain line and a NAME1 on a
// SHORT that must not be taken over, a fault naming the unknown reason 42, a fault with NUM=25 but
// no ids, and a parameter without PDESC.
const char* const kLibrary =
    "[GENERAL]\nREASONNUM=3\nFAULTNUM=2\nPARAMNUM=2\n"
    "[REASON_0]\nID=7\nTYPE=line\nNAME1=L1\nNAME2=L2\nDESC=Broken wire\n"
    "[REASON_1]\nID=8\nTYPE=LINEORD\nNAME1=U\nNAME2=V\nDESC=Phases swapped\n"
    "[REASON_2]\nID=9\nTYPE=SHORT\nNAME1=A\nDESC=Other\n"
    "[FAULT_0]\nNO=F1\nTYPE=servo\nDESC=Motor stands\nNUM=3\nFAULT_0=8\nFAULT_1=42\nFAULT_2=7\n"
    "[FAULT_1]\nNO=F2\nTYPE=lamp\nNUM=25\n"
    "[PARAMDEV_0]\nNAME=SIEMENS802C\nNUM=2\nPAMID_0=1\nPARAM_0=MD32000[X]\nPDESC_0=Speed\n"
    "PAMID_1=2\nPARAM_1=MD14512[16]\n"
    "[PARAMDEV_1]\nNAME=7200MA\nNUM=1\nPAMID_0=3\nPARAM_0=CN-02\nPDESC_0=Frequency\n";

TEST_F(FaultLibraryTest, LoadsReasonsFaultsAndParametersAndResolvesReasonIds) {
    Write("lib/fault_CN.ini", kLibrary);
    CFaultLibrary library;
    library.LoadFaultLibrary();
    ASSERT_EQ(library.GetReasons().size(), 3u);
    const CFaultReasonItem& line = *library.GetReasons()[0];
    EXPECT_EQ(line.GetKind(), CFaultReasonItem::kLine);
    EXPECT_EQ(line.GetName1(), "L1");
    EXPECT_EQ(line.GetName2(), "");  // only LINEORD reads the second name
    EXPECT_EQ(library.GetReasons()[1]->GetName2(), "V");
    EXPECT_EQ(library.GetReasons()[2]->GetKind(), CFaultReasonItem::kDevice);
    EXPECT_EQ(library.GetReasons()[2]->GetName1(), "");

    ASSERT_EQ(library.GetFaultItems().size(), 2u);
    const CFaultItem& servo = *library.GetFaultItems()[0];
    EXPECT_EQ(servo.GetKind(), CFaultItem::kServo);
    EXPECT_EQ(servo.GetDeviceType(), "ServoMotorTSB1310B_3NHA");
    EXPECT_EQ(servo.GetReasonCount(), 3);
    // Id 42 names no reason: its entry is empty, and entry k is the reason of id k throughout.
    int ids[CFaultItem::kMaxReasons];
    int count = 0;
    servo.GetReasonIds(ids, count);
    ASSERT_EQ(count, 3);
    // The entry of an unknown id stays in the list as null instead of being dropped. Ids 8, 42, 7
    // give reason 8, null, reason 7; without the null, reason 7 would slide to index 1 and no
    // longer match its id. Code that walks this list has to expect null.
    ASSERT_EQ(servo.GetReasons().size(), 3u);
    for (int k = 0; k < count; ++k) EXPECT_EQ(servo.GetReasons()[k], library.FindReasonById(ids[k])) << k;
    EXPECT_EQ(servo.GetReasons()[0]->GetId(), 8);
    EXPECT_EQ(servo.GetReasons()[1], nullptr);
    EXPECT_EQ(servo.GetReasons()[2]->GetId(), 7);
    const CFaultItem& other = *library.GetFaultItems()[1];
    EXPECT_EQ(other.GetKind(), CFaultItem::kOther);
    EXPECT_EQ(other.GetDeviceType(), "");
    EXPECT_EQ(other.GetIndex(), 1);
    // The sample asks for NUM=25 and the count comes back as 20, so an oversized reason count is
    // cut and the fault is still loaded.
    EXPECT_EQ(other.GetReasonCount(), 20);

    // Parameters of all devices share one flat list in file order: two of SIEMENS802C, then one of
    // 7200MA, hence index 2 for CN-02.
    ASSERT_EQ(library.GetFaultParams().size(), 3u);
    EXPECT_EQ(library.GetFaultParams()[0]->GetSystemName(), "SIEMENS802C");
    EXPECT_EQ(library.GetFaultParams()[2]->GetAxis(), "CN");
    // The argument is matched with PAMID, not with the list index: 2 finds the entry of PAMID_1=2,
    // while index 2 would be CN-02.
    EXPECT_EQ(library.GetFaultParamText(2), "MD14512[16]");
    EXPECT_EQ(library.GetFaultParamText(99), "");
    EXPECT_EQ(library.FindReasonById(9), library.GetReasons()[2].get());
    EXPECT_EQ(library.FindReasonById(1), nullptr);
}

TEST_F(FaultLibraryTest, LanguageChoosesTheFileAndAReloadReplaces) {
    Write("lib/fault_CN.ini", "[GENERAL]\nREASONNUM=2\n");
    Write("lib/fault_EN.ini", "[GENERAL]\nREASONNUM=1\n");
    CFaultLibrary library;
    g_LanguageIndex = 0;
    library.LoadFaultLibrary();
    EXPECT_EQ(library.GetReasons().size(), 2u);
    g_LanguageIndex = 1;
    library.LoadFaultLibrary();
    EXPECT_EQ(library.GetReasons().size(), 1u);
    // With index 2 the count stays 1 and does not go back to the 2 reasons of fault_CN.ini.
    g_LanguageIndex = 2;
    library.LoadFaultLibrary();
    EXPECT_EQ(library.GetReasons().size(), 1u);
}

TEST_F(FaultLibraryTest, MissingOrDamagedLibraryKeepsWhatWasLoaded) {
    Write("lib/fault_CN.ini", kLibrary);
    CFaultLibrary library;
    library.LoadFaultLibrary();
    ASSERT_EQ(library.GetReasons().size(), 3u);

    // Each text announces more entries than the loader accepts: reasons, faults, parameters of one
    // device, and last parameters spread over two devices, 6000 + 6000 = 12000.
    const char* const damaged[] = {
        "[GENERAL]\nREASONNUM=2000000000\n",
        "[GENERAL]\nFAULTNUM=99999999\n",
        "[GENERAL]\nPARAMNUM=1\n[PARAMDEV_0]\nNUM=2147483647\n",
        "[GENERAL]\nPARAMNUM=3\n[PARAMDEV_0]\nNUM=6000\n[PARAMDEV_1]\nNUM=6000\n",
    };
    // The same library object goes through all rounds, so a single load that cleared the lists
    // before checking the counts would fail here and in the rounds after it.
    for (const char* text : damaged) {
        Write("lib/fault_CN.ini", text);
        library.LoadFaultLibrary();
        EXPECT_EQ(library.GetReasons().size(), 3u) << text;
        EXPECT_EQ(library.GetFaultParams().size(), 3u) << text;
        EXPECT_NE(library.GetErrorText(), "") << text;
    }
    fs::remove(m_dir / "lib/fault_CN.ini");
    library.LoadFaultLibrary();
    EXPECT_EQ(library.GetFaultItems().size(), 2u);
}

TEST_F(FaultLibraryTest, StandardValuesByDeviceType) {
    Write("Infor/paramstd.ini",
          "[SIEMENS802C]\nAXISXDATA::32000D=10000\nCOMMDATA::14512[16]D=0\n[7200MA]\nCN-02=50.0\n"
          "[TSDA30B_TSB102B27H]\nPA01=3\n[OTHER]\nX=1\n");
    CFaultLibrary library;
    library.LoadFaultLibrary();  // no fault library: the standards are read all the same
    struct Case { const char* type; const char* part1; const char* part2; const char* value; };
    // The device type decides how the two parts become a key. For SIEMENS802C, AXISXDATA and 32000
    // find "AXISXDATA::32000D"; for the TSDA30B drive, PA and 01 are simply joined to PA01. Type
    // OTHER has X=1 in the file and still gives an empty text, as its type has no key rule.
    const Case cases[] = {
        {"SIEMENS802C", "AXISXDATA", "32000", "10000"},
        {"SIEMENS802C", "COMMDATA", "14512[16]", "0"},
        {"SIEMENS802C", "AXISYDATA", "32000", ""},
        {"7200MA", "CN-", "02", "50.0"},
        {"TSDA30B_TSB102B27H", "PA", "01", "3"},
        {"OTHER", "X", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(library.GetParamStandardValue(c.type, c.part1, c.part2), c.value) << c.type << " " << c.part1;
}

TEST(ShippedFaultLibrary, BothLanguagesLoadWithEveryReasonResolved) {
    SetAppDirectory(std::string(KT_DIST_DIR) + "/bin");
    int saved = g_LanguageIndex;
    for (int language : {0, 1}) {
        g_LanguageIndex = language;
        CFaultLibrary library;
        library.LoadFaultLibrary();
        ASSERT_GE(library.GetReasons().size(), 10u) << language;
        ASSERT_GE(library.GetFaultItems().size(), 5u) << language;
        for (const auto& fault : library.GetFaultItems()) {
            EXPECT_EQ(static_cast<int>(fault->GetReasons().size()), fault->GetReasonCount()) << fault->GetNo();
            // A null entry would be a reason id in the shipped file that no REASON section
            // defines.
            for (const CFaultReasonItem* reason : fault->GetReasons()) EXPECT_NE(reason, nullptr) << fault->GetNo();
            EXPECT_NE(fault->GetDesc(), "") << fault->GetNo();
        }
        // Here the first part comes without the dash, while the small sample passes "CN-"; both
        // forms must find the CN-xx keys.
        EXPECT_EQ(library.GetParamStandardValue("7200MA", "CN", "09"), "90");
        for (const auto& param : library.GetFaultParams()) {
            EXPECT_NE(param->GetNumber(), "") << param->GetName();
            if (param->GetSystemName() == "SIEMENS802C" && !param->GetAxis().empty()) {
                // Builds the section name that the standard values use, for example axis X gives
                // AXISXDATA. Parameters without an axis are passed over.
                std::string section = param->GetAxis() == "SP" ? "AXISSPDATA" : "AXIS" + param->GetAxis() + "DATA";
                EXPECT_NE(library.GetParamStandardValue("SIEMENS802C", section, param->GetNumber()), "")
                    << param->GetName();
            }
        }
    }
    g_LanguageIndex = saved;
    SetAppDirectory("");
}

}  // namespace
