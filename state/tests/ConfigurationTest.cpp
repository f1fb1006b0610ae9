// The data folder, "general.ini" and the controller configuration with its ranges and clamps.
#include "state/StateParams.h"
#include "state/tests/StateFixture.h"

#include "common/IniFile.h"
#include "common/IniStore.h"
#include "platform/Codepage.h"
#include "state/DataFolder.h"
#include "state/LanguageFiles.h"
#include "state/MachiningLink.h"

#include <functional>

namespace {

using ConfigurationTest = StateFixture;

TEST_F(ConfigurationTest, DataFolderIsCommonBesideOrAboveTheProgramFolder) {
    namespace fs = std::filesystem;
    // The two candidates for this path are a/b/common beside bin and a/common one level higher.
    std::string program = m_root + "/a/b/bin";
    fs::create_directories(program);
    EXPECT_EQ(FindDataFolder(program), "");
    fs::create_directories(m_root + "/a/b/common");
    EXPECT_EQ(FindDataFolder(program), m_root + "/a/b/common");
    // A trailing slash must not count as a level of its own, or the search would begin one folder
    // too low.
    EXPECT_EQ(FindDataFolder(program + "/"), m_root + "/a/b/common");
    fs::create_directories(m_root + "/a/common");
    EXPECT_EQ(FindDataFolder(program), m_root + "/a/common");  // the grandparent's wins
    EXPECT_EQ(FindDataFolder("bin"), "");
}

TEST_F(ConfigurationTest, GeneralSettingsFollowTheBrandingMode) {
    // OEM 0 ignores the title and company in the file, 1 takes both but not the joint image, and 2
    // takes the joint image and falls back to the built-in title when TITLE is empty. 3 is out of
    // range and reads as 0; with language 0 the built-in title is the Chinese one in code page
    // 936.
    struct Case {
        const char* file;
        int language;
        int oem;
        std::string title, company, jointImage;
    } cases[] = {
        {"OEM=0\r\nTITLE=Other\r\nCOMPANY=Partner\r\n", 1, 0, "KTCNC Machine Simulation v1.0", "KorvelSoft Technology Co., Ltd.", ""},
        {"OEM=1\r\nTITLE=Partner CNC\r\nCOMPANY=Partner\r\nJOINTIMAGE=logo\r\n", 1, 1, "Partner CNC", "Partner", ""},
        {"OEM=2\r\nTITLE=\r\nJOINTIMAGE=logo\r\n", 1, 2, "KTCNC Machine Simulation v1.0", "KorvelSoft Technology Co., Ltd.", "logo"},
        {"OEM=3\r\nTITLE=Other\r\n", 0, 0, kt::Utf8ToCp936("KTCNC数控机床仿真系统 v1.0"), "KorvelSoft Technology Co., Ltd.", ""},
    };
    for (const Case& c : cases) {
        Write(Common() + "/general.ini", std::string("[GENERAL]\r\n") + c.file);
        // The language has to be set before the state is constructed, because the constructor
        // picks the built-in title by it.
        g_LanguageIndex = c.language;
        CStateParams s;
        EXPECT_EQ(GetDataDirectory(), Common());
        EXPECT_EQ(s.GetBrandingMode(), c.oem) << c.file;
        EXPECT_EQ(s.m_title, c.title) << c.file;
        EXPECT_EQ(s.m_company, c.company) << c.file;
        EXPECT_EQ(s.m_jointImage, c.jointImage) << c.file;
        EXPECT_EQ(g_LanguageIndex, c.language);
    }
}

// One key of the controller configuration, the text written for it and the value it reads as.
struct ClampCase {
    const char* section;
    const char* key;
    const char* text;  // nullptr: the key is missing
    int expected;
    // A function rather than a member pointer, since the values sit in the state, in its settings,
    // in an array element or in a global.
    std::function<int(const CStateParams&)> read;
};

int Panel(const CStateParams& s) { return s.m_panelSelection; }

TEST_F(ConfigurationTest, ClampTable) {
    // The helpers capture the member pointer by value, so the reader they return stays usable, and
    // convert to int so that members of different types compare alike.
    auto set = [](auto member) { return [member](const CStateParams& s) { return int(s.*member); }; };
    auto cfg = [](auto member) { return [member](const CStateParams& s) { return int(s.m_settings.*member); }; };
    auto deduction = [](int i) { return [i](const CStateParams& s) { return s.m_settings.deductions[size_t(i)]; }; };
    // How a bad value is corrected depends on the key. Some go to the nearest limit: MachineStep
    // 25 gives 20 and SCALEFULLMARK 10 gives 20. Others go back to the default: a CAM width of 1
    // or 2001 gives 320. The deductions mix both, since 21 becomes 20 but -1 becomes 2 and not 0.
    // SOFTVERSION must match as a whole word, regardless of case. ACTIndex is read twice, for the
    // tool changer type and for the starting tool, which is 13 for type 1.
    const ClampCase cases[] = {
        {"GENERAL", "UNITSYSTEM", "1", 1, set(&CStateParams::m_unitSystem)},
        {"GENERAL", "UNITSYSTEM", "2", 0, set(&CStateParams::m_unitSystem)},
        {"GENERAL", "ISPRGPROTECT", nullptr, 1, set(&CStateParams::m_programProtect)},
        {"GENERAL", "ISPRGPROTECT", "0", 0, set(&CStateParams::m_programProtect)},
        {"GENERAL", "ISPRGMUTEX", "-3", 1, set(&CStateParams::m_singleInstance)},
        {"GENERAL", "CONTROL", "-1", 0, [](const CStateParams&) { return g_ControlVariant; }},
        {"GENERAL", "CONTROL", "3", 3, [](const CStateParams&) { return g_ControlVariant; }},
        {"GENERAL", "PANEL", "-5", 0, Panel},
        {"GENERAL", "ISHAVECTRLTIP", nullptr, 0, set(&CStateParams::m_controlTip)},
        {"OPERATION", "CloseDoor", nullptr, 1, set(&CStateParams::m_closeDoorRequired)},
        {"GENERAL", "BDOPTION", "7", 2, set(&CStateParams::m_bdOption)},
        {"GENERAL", "BDOPTION", "-7", 0, set(&CStateParams::m_bdOption)},
        {"GENERAL", "MACINDEX", "-2", 0, set(&CStateParams::m_machineModelIndex)},
        {"GENERAL", "SOFTVERSION", "kestrova", 1, cfg(&ControllerSettings::welcomeBranding)},
        {"GENERAL", "SOFTVERSION", "Kestrova2", 0, cfg(&ControllerSettings::welcomeBranding)},
        {"GENERAL", "LASTOINDEX", "-1", 0, cfg(&ControllerSettings::lastProgramIndex)},
        {"GENERAL", "ToleranceStep", "9", 5, cfg(&ControllerSettings::toleranceStep)},
        {"GENERAL", "ToleranceStep", nullptr, 1, cfg(&ControllerSettings::toleranceStep)},
        {"GENERAL", "PrecisionDisp", "0", 1, cfg(&ControllerSettings::precisionDisplay)},
        {"GENERAL", "PrecisionDisp", "4", 3, cfg(&ControllerSettings::precisionDisplay)},
        {"GENERAL", "DiameterOffset", nullptr, 1, set(&CStateParams::m_diameterOffset)},
        {"GENERAL", "MachineStep", "0", 5, cfg(&ControllerSettings::machineStep)},
        {"GENERAL", "MachineStep", "25", 20, cfg(&ControllerSettings::machineStep)},
        {"GENERAL", "MachineStep", "7", 7, cfg(&ControllerSettings::machineStep)},
        {"GENERAL", "ACTSpeed", "11", 10, cfg(&ControllerSettings::toolChangeSpeed)},
        {"GENERAL", "WheelEnable", "-1", 1, cfg(&ControllerSettings::wheelEnable)},
        {"OPERATION", "CoolantOffInACT", nullptr, 1, cfg(&ControllerSettings::coolantOffInToolChange)},
        {"OPERATION", "SpindleOffInACT", nullptr, 1, cfg(&ControllerSettings::spindleOffInToolChange)},
        {"OPERATION", "ACTIndex", "1", 13, [](const CStateParams& s) { return int(s.m_currentTool); }},
        {"OPERATION", "ACTIndex", "2", 0, set(&CStateParams::m_toolChangerType)},
        {"GENERAL", "PRGBRACKET", "-1", 0, cfg(&ControllerSettings::programBracket)},
        {"GENERAL", "CTRLVTAXISREV", "1", 1, cfg(&ControllerSettings::axisKeyReversal)},
        {"OUTPUT", "BUFFERSIZE", nullptr, 2000, cfg(&ControllerSettings::bufferSize)},
        {"OUTPUT", "BUFFERSIZE", "1999", 2000, cfg(&ControllerSettings::bufferSize)},
        {"OUTPUT", "BUFFERSIZE", "5000", 5000, cfg(&ControllerSettings::bufferSize)},
        {"OUTPUT", "SCALEWARNCOMM", "-1", 2, deduction(0)},
        {"OUTPUT", "SCALEWARNPRGM", "21", 20, deduction(1)},
        {"OUTPUT", "SCALEWARNOPER", "0", 0, deduction(2)},
        {"OUTPUT", "SCALEERRORCOMM", nullptr, 3, deduction(3)},
        {"OUTPUT", "SCALEERRORPRGM", "50", 20, deduction(4)},
        {"OUTPUT", "SCALEERROROPER", "-9", 3, deduction(5)},
        {"OUTPUT", "SCALEFULLMARK", "10", 20, cfg(&ControllerSettings::fullMark)},
        {"OUTPUT", "SCALEFULLMARK", "250", 200, cfg(&ControllerSettings::fullMark)},
        {"OUTPUT", "SCALEFULLMARK", nullptr, 100, cfg(&ControllerSettings::fullMark)},
        {"CAM", "WIDTH", "1", 320, cfg(&ControllerSettings::camWidth)},
        {"CAM", "WIDTH", "2001", 320, cfg(&ControllerSettings::camWidth)},
        {"CAM", "WIDTH", "2", 2, cfg(&ControllerSettings::camWidth)},
        {"CAM", "HEIGHT", "0", 200, cfg(&ControllerSettings::camHeight)},
        {"CAM", "ISPLAYFILE", "-1", 1, cfg(&ControllerSettings::camPlayFile)},
        {"CAM", "ISFLASHRECT", nullptr, 1, cfg(&ControllerSettings::camFlashRect)},
        {"TRACECOLOR", "ISG00DASHED", "-1", 1, set(&CStateParams::m_g00Dashed)},
        {"TRACECOLOR", "ISG00DASHED", "0", 0, set(&CStateParams::m_g00Dashed)},
    };
    for (const ClampCase& c : cases) {
        // The file always exists with at least one key, so a missing key is tested and not a
        // missing file. For GENERAL rows the section name then occurs twice, and the reader has to
        // find the key under the second heading.
        std::string file = "[GENERAL]\r\nOTHER=1\r\n";
        if (c.text) file += std::string("[") + c.section + "]\r\n" + c.key + "=" + c.text + "\r\n";
        WriteConfig(file);
        // A new state per row reads the file just written. It also writes the configuration back
        // when it ends, so the next row starts by replacing the file.
        CStateParams s;
        EXPECT_EQ(c.read(s), c.expected) << c.section << "/" << c.key << "=" << (c.text ? c.text : "(missing)");
    }
}

TEST_F(ConfigurationTest, ColoursFallBackAndClamp) {
    WriteConfig(
        "[OUTPUT]\r\nCOLORERROR=0 0 0\r\nCOLORWARNING=1 2 3\r\nCOLORMONITOR=9 9 9\r\n"
        "[TRACECOLOR]\r\nTOOL03=2 -1 0.5 3\r\nTOOL04=0.1 nan\r\n"
        "[MACCOLOR]\r\nTOOL25=0.2 0.3 0.4 -0.1\r\n");
    CStateParams s;
    const ControllerSettings& c = s.m_settings;
    EXPECT_EQ(c.colours[ControllerSettings::COLOUR_ERROR], ControllerSettings::kErrorColour);
    // The first part goes into the lowest byte, so 1 2 3 reads as 0x030201.
    EXPECT_EQ(c.colours[ControllerSettings::COLOUR_WARNING], 0x030201u);
    EXPECT_EQ(c.colours[ControllerSettings::COLOUR_MESSAGE], ControllerSettings::kMessageColour);  // missing
    EXPECT_EQ(c.colours[ControllerSettings::COLOUR_MONITOR], 0x090909u);
    // TOOL keys count from 1 and the array from 0, so TOOL03 is element 2. The first three parts
    // go to the nearest limit, 2 to 1 and -1 to 0, but a fourth part outside 0 to 1 becomes 0.5,
    // both for 3 here and for -0.1 in TOOL25.
    EXPECT_EQ(c.traceColours[2], (std::array<float, 4>{1.0f, 0.0f, 0.5f, 0.5f}));
    // The text has only two parts: 0.1 is kept, nan reads as 0 and the missing ones become 1 and
    // 0.5.
    EXPECT_EQ(c.traceColours[3], (std::array<float, 4>{0.1f, 0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(c.traceColours[0], ControllerSettings::kTraceColour);
    EXPECT_EQ(c.machiningColours[24], (std::array<float, 4>{0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(c.DeductionForKind(KIND_ERROR_OPER), 3);
    EXPECT_EQ(c.DeductionForKind(KIND_WARNING_PRGM), 2);
    EXPECT_EQ(c.DeductionForKind(13), 0);
    EXPECT_EQ(c.DeductionForKind(KIND_NOTICE), 0);
}

// A black chosen for the messages, warnings or errors comes back black at the next start, while
// a file with three zero parts, as written before, still reads as the defaults.
TEST_F(ConfigurationTest, AChosenBlackMessageColourStaysBlack) {
    using C = ControllerSettings;
    WriteConfig("[OUTPUT]\r\nCOLORWARNING=000 000 000\r\n");
    {
        // The inner scope ends this state so that it writes its colours to the file, which the
        // second state then reads.
        CStateParams s;
        EXPECT_EQ(s.m_settings.colours[C::COLOUR_WARNING], C::kWarningColour);
        s.m_settings.colours[C::COLOUR_MESSAGE] = 0;
        s.m_settings.colours[C::COLOUR_ERROR] = 0;
    }
    CStateParams s;
    for (C::Colour c : {C::COLOUR_MESSAGE, C::COLOUR_ERROR}) {
        const unsigned read = s.m_settings.colours[c];
        // Plain zero would read as unset, so black has to come back as nearly black. The mask
        // allows each part to be 0 or 1, and the second condition rules out all three being 0:
        // 0x010101 passes, 0x020000 and 0 do not.
        EXPECT_TRUE((read & 0xFEFEFE) == 0 && read != 0) << c << ": 0x" << std::hex << read << ", not black";
    }
    EXPECT_EQ(s.m_settings.colours[C::COLOUR_WARNING], C::kWarningColour);
}

TEST_F(ConfigurationTest, UnitSystemGoesToTheSharedLibraryOnlyFromAFile) {
    // Static, so that the hook, a lambda without captures, can reach it. The value -1 stands for
    // "not called".
    static int handed;
    handed = -1;
    SetLumoDllUnitHook([](int unit) { return handed = unit; });
    {
        CStateParams s;
        EXPECT_EQ(handed, -1);
        s.m_unitSystem = 1;
        s.m_programProtect = 0;
    }  // the configuration is written at the end, but its folder does not exist yet
    EXPECT_FALSE(std::filesystem::exists(InBin("fanuc0im/config.ini")));
    WriteConfig("[GENERAL]\r\nUNITSYSTEM=1\r\n");
    { CStateParams s; }
    SetLumoDllUnitHook(nullptr);
    EXPECT_EQ(handed, 1);
}

TEST_F(ConfigurationTest, WrittenConfigurationReadsBackTheSame) {
    WriteConfig("[GENERAL]\r\nPANEL=4\r\nSOFTVERSION=Kestrova\r\nUNKNOWN=kept\r\n");
    {
        CStateParams s;
        s.m_settings.fullMark = 150;
        s.m_settings.deductions[4] = 7;
        s.m_settings.traceColours[9] = {0.25f, 0.5f, 0.75f, 1.0f};
        s.m_settings.colours[ControllerSettings::COLOUR_MONITOR] = 0x112233;
        s.m_unitSystem = 1;
        s.m_toolChangerType = 1;
        s.m_g00Dashed = 0;
        s.m_settings.camWidth = 640;
    }
    CIniFile written(InBin("fanuc0im/config.ini"));
    ASSERT_TRUE(written.ReadFile());
    EXPECT_EQ(written.GetValue("GENERAL", "UNKNOWN"), "kept");
    EXPECT_EQ(written.GetValue("GENERAL", "PANEL"), "4");  // read only, left as it was
    // 0x112233 is written lowest byte first, in three digits each: 0x33 is 051, 0x22 is 034 and
    // 0x11 is 017.
    EXPECT_EQ(written.GetValue("OUTPUT", "COLORMONITOR"), "051 034 017");
    CStateParams s;
    EXPECT_EQ(s.m_settings.fullMark, 150);
    EXPECT_EQ(s.m_settings.deductions[4], 7);
    EXPECT_EQ(s.m_settings.traceColours[9], (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(s.m_unitSystem, 1);
    EXPECT_EQ(s.m_toolChangerType, 1);
    // Not set above: the starting tool follows from the tool changer type, 13 for type 1.
    EXPECT_EQ(s.m_currentTool, 13);
    EXPECT_EQ(s.m_g00Dashed, 0);
    EXPECT_EQ(s.m_settings.camWidth, 640);
    EXPECT_EQ(s.m_settings.welcomeBranding, 1);
}

TEST_F(ConfigurationTest, UnreadableConfigurationIsNotWrittenOver) {
    // The length is given because the text holds a zero byte, at which a plain conversion would
    // stop after 20 of the 23 bytes.
    const std::string damaged("[GENERAL]\r\nPANEL=4\r\n\0\r\n", 23);
    WriteConfig(damaged);
    {
        CStateParams s;
        EXPECT_FALSE(s.WriteControllerConfig());
    }
    // By now both the explicit write and the one at the end of the state have been tried, and
    // neither may have changed a byte.
    std::string data;
    ASSERT_TRUE(kt::ReadWholeFile(InBin("fanuc0im/config.ini"), data));
    EXPECT_EQ(data, damaged);
}

TEST_F(ConfigurationTest, ShippedInstallationReadsAsItsDefaults) {
    namespace fs = std::filesystem;
    fs::create_directories(InBin("fanuc0im"));
    // The shipped files are copied because the state writes its configuration when it ends and
    // would otherwise change the originals.
    fs::copy_file(KT_DIST_DIR "/bin/fanuc0im/config.ini", InBin("fanuc0im/config.ini"));
    fs::copy(KT_DIST_DIR "/common", Common(), fs::copy_options::recursive);
    g_LanguageIndex = 1;
    CStateParams s;
    EXPECT_EQ(s.GetBrandingMode(), 0);
    EXPECT_EQ(s.m_title, "KTCNC Machine Simulation v1.0");
    const ControllerSettings defaults;
    EXPECT_EQ(s.m_settings.bufferSize, 2000);
    EXPECT_EQ(s.m_settings.deductions, defaults.deductions);
    EXPECT_EQ(s.m_settings.colours, defaults.colours);
    EXPECT_EQ(s.m_settings.traceColours, defaults.traceColours);
    EXPECT_EQ(s.m_settings.machiningColours, defaults.machiningColours);
    EXPECT_EQ(s.m_settings.machineStep, 5);
    EXPECT_EQ(s.m_currentTool, 25);

    LoadLanguageFiles();
    EXPECT_EQ(g_LangMain.GetValueNoMark("APPMSG", "LOGOUT"), "Logged out");
    // LoadLanguageFiles picks the files by this index, so the same key gives the Chinese text
    // after the second load, held in code page 936.
    g_LanguageIndex = 0;
    LoadLanguageFiles();
    EXPECT_EQ(kt::Cp936ToUtf8(g_LangMain.GetValueNoMark("APPMSG", "LOGOUT")), "退出系统");
    // With true the English CNC file is loaded although the language index is 0.
    LoadCncLanguageFile(true);
    EXPECT_EQ(g_LangCnc.GetPath(), Common() + "/lang/lang_en_cnc.ini");
    // These files are globals and would keep their texts for the tests that follow.
    g_LangCnc.Reset();
    g_LangStart.Reset();
    g_LangLab.Reset();
}

}  // namespace
