// The FANUC parameter table: loading the device data file, bit and integer access, reset, the
// spindle cache, and damaged files or numbers out of range.
#include "state/tests/DeviceDataFixture.h"

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <cstring>

namespace {

class FanucParamTableTest : public DeviceDataFixture {};

TEST_F(FanucParamTableTest, ShippedFileLoadsEveryParameter) {
    InstallShipped();
    CStateParams s;
    // Before loading, a lookup finds nothing and answers -1 rather than failing.
    EXPECT_FALSE(s.IsDeviceDataReady());
    EXPECT_EQ(s.FindParamInfo(3190), -1);
    Load(s);
    EXPECT_TRUE(s.IsDeviceDataReady());
    EXPECT_TRUE(m_boxes.Shown().empty());
    // Equal counts show that no entry of the file was dropped as invalid.
    EXPECT_EQ(int(s.ParamInfos().size()), kt::AtoI(s.DeviceData().GetValue("GENERAL", "NUM")));
    // Every parameter the controller state and the FANUC screens read is there.
    for (int number : {1006, 1023, 1320, 1321, 1815, 1820, 1821, 1883, 2000, 2001, 2020, 2022, 2023, 2024, 2084,
                       2085, 2165, 3103, 3112, 3190, 3741, 3751, 4000, 4002, 4010, 4133})
        EXPECT_GE(s.FindParamInfo(number), 0) << number;
    // FindParamInfo gives a position in ParamInfos, not a parameter number, so its result is what
    // indexes the list.
    const tag_paramInfo& servo = s.ParamInfos()[size_t(s.FindParamInfo(2000))];
    EXPECT_EQ(servo.dataType, PARAM_BIN);
    EXPECT_EQ(servo.layout, (std::array<int32_t, 3>{4, 3, 8}));
    EXPECT_EQ(s.GetParamDisplayText(2000, 1), "00001010");
    // The value of parameter 2020 on an axis is itself the number under which the motor name is
    // looked up.
    EXPECT_EQ(s.GetServoMotorName(kt::AtoI(s.GetParamDisplayText(2020, 2))), "BiS4/4000");
}

TEST_F(FanucParamTableTest, BitsAndIntegers) {
    InstallText("poweron.ini");
    CStateParams s;
    Load(s);
    // The rightmost digit is bit 0, so "00001010" has bits 1 and 3 set. Axis -1 addresses a
    // parameter that has a single value and no axes.
    ASSERT_EQ(s.SetParamText(3103, -1, "00001010"), 1);
    int v = -1;
    // The return value tells whether the bit could be read and the bit itself goes to v. Bit 8
    // returns 0 and also sets v to 0, so v alone cannot tell a clear bit from a refused one.
    EXPECT_EQ(s.GetParamBit(3103, 0, v, -1, 1), 1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(s.GetParamBit(3103, 1, v, -1, 1), 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(s.GetParamBit(3103, 8, v, -1, 1), 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(s.GetParamBit(3103, -1, v, -1, 1), 0);
    s.SetParamText(3103, -1, "00000000");
    s.SetParamBit(3103, 3, 1, -1, 1);
    EXPECT_EQ(s.GetParamDisplayText(3103, -1), "00001000");
    // A bit number above 7 is ignored, and the byte keeps its former value.
    s.SetParamBit(3103, 9, 1, -1, 1);
    EXPECT_EQ(s.GetParamDisplayText(3103, -1), "00001000");

    // Per-axis values: the axis of the parameter, the count taken from its layout when negative.
    s.SetParamBit(2000, 7, 1, 2, 3);
    // Bit 7 is the leftmost digit. Axis 0 is still all zeros, so the write did not spill over to
    // it.
    EXPECT_EQ(s.GetParamDisplayText(2000, 2), "10001010");
    EXPECT_EQ(s.GetParamDisplayText(2000, 0), "00000000");
    std::string texts[3];
    // The caller's array must hold a text for each axis; the return value is the type name.
    EXPECT_EQ(s.GetParamValues(2165, -1, texts), "INT");
    EXPECT_EQ(texts[1], "10");
    int ints[3] = {0, 0, 0};
    EXPECT_EQ(s.GetParamInts(1023, ints, 3), 1);
    EXPECT_EQ(ints[2], 7);
    // The value comes before the axis here: 3 is stored on axis 2 of 3, and axis 1 keeps its 2.
    s.SetParamInt(1023, 3, 2, 3);
    EXPECT_EQ(s.GetParamDisplayText(1023, 2), "3");
    EXPECT_EQ(s.GetParamDisplayText(1023, 1), "2");

    // A value that is not a whole byte has no bits to set; eight binary digits only.
    s.SetParamText(4000, -1, "101");
    s.SetParamBit(4000, 0, 0, -1, 1);
    EXPECT_EQ(s.GetParamDisplayText(4000, -1), "101");
    EXPECT_EQ(s.GetParamBit(4000, 0, v, -1, 1), 0);
    // These are one digit too short, one too long, and eight characters with one that is not
    // binary.
    for (const char* bad : {"0000000", "000000001", "0000000a"}) {
        s.SetParamBits(4000, bad, 0);
        EXPECT_EQ(s.GetParamDisplayText(4000, -1), "101") << bad;
    }
    // A negative index is refused even with valid digits, while 5 is accepted below although this
    // parameter has a single value, and the digits land in that value.
    s.SetParamBits(4000, "11110000", -1);
    EXPECT_EQ(s.GetParamDisplayText(4000, -1), "101");
    s.SetParamBits(4000, "11110000", 5);
    EXPECT_EQ(s.GetParamDisplayText(4000, -1), "11110000");
}

TEST_F(FanucParamTableTest, NumbersOutOfRangeAndUnknownParametersChangeNothing) {
    InstallText("poweron.ini");
    CStateParams s;
    Load(s);
    // The count is taken before the calls so that a setter which added a key for an unknown number
    // would show up at the end.
    const int values = s.DeviceData().GetNumValues("GENERAL");
    int v = 7, ints[3] = {5, 5, 5};
    std::string texts[3];
    // 9999 differs from the others: its number is in range but has no entry in the table.
    for (int number : {-1, 10000, 123456, 9999}) {
        EXPECT_EQ(s.GetParamValues(number, 1, texts), "") << number;
        EXPECT_EQ(s.GetParamInts(number, ints, 3), 0) << number;
        EXPECT_EQ(s.GetParamBit(number, 0, v, -1, 1), 0) << number;
        s.SetParamBit(number, 0, 1, -1, 1);
        s.SetParamInt(number == 9999 ? -5 : number, 1, -1, 1);
    }
    // A failed read leaves the caller's array as it was, so the return value has to be checked
    // before the numbers are used.
    EXPECT_EQ(ints[0], 5);
    EXPECT_EQ(s.DeviceData().GetNumValues("GENERAL"), values);
    EXPECT_EQ(s.FindParamInfo(10000), -1);
}

TEST_F(FanucParamTableTest, ResetCopiesInitialOrDefaultValues) {
    InstallText("poweron.ini");
    CStateParams s;
    Load(s);
    s.SetParamText(3190, -1, "11111111");
    s.SetParamText(1023, 0, "9");
    // The argument 1 selects the initial values and 0 the defaults. Parameter 3190 has both,
    // 00000000 and 01000000, which is how the two resets are told apart.
    s.ResetParameterValues(1);
    EXPECT_EQ(s.GetParamDisplayText(3190, -1), "00000000");
    EXPECT_EQ(s.GetParamDisplayText(1023, 0), "9");  // no initial value: left as it was
    s.ResetParameterValues(0);
    EXPECT_EQ(s.GetParamDisplayText(3190, -1), "01000000");
    EXPECT_EQ(s.GetParamDisplayText(1023, 0), "1");
}

TEST_F(FanucParamTableTest, SpindleCheckWritesBackOnlyWhatChanged) {
    InstallText("poweron.ini");
    CStateParams s;
    Load(s);
    s.SetParamInt(4133, 0, -1, 1);
    EXPECT_EQ(s.CheckSpindleParams(), 1);  // nothing cached yet: nothing to restore
    EXPECT_EQ(s.GetParamDisplayText(4133, -1), "0");
    s.SetParamInt(4133, 332, -1, 1);
    // The cache is a snapshot of the current values, so 332 has to be set before it is taken in
    // order to survive the restore below.
    s.CacheSpindleParams();
    EXPECT_EQ(s.CheckSpindleParams(), 1);
    s.SetParamBit(4010, 0, 0, -1, 1);
    // 0 means a difference was found and the cached value has been put back; 1 means there was
    // nothing to restore. Clearing bit 0 of 4010 is such a difference, and the byte reads 00000001
    // again afterwards.
    EXPECT_EQ(s.CheckSpindleParams(), 0);
    EXPECT_EQ(s.GetParamDisplayText(4010, -1), "00000001");
    EXPECT_EQ(s.GetParamDisplayText(4002, -1), "00000001");
    EXPECT_EQ(s.GetParamDisplayText(4000, -1), "00000000");
    EXPECT_EQ(s.GetParamDisplayText(4133, -1), "332");
}

TEST_F(FanucParamTableTest, DamagedFilesGiveTheMessageAndAnEmptyTable) {
    InstallShipped();
    const std::string good = Read(DataPath());
    const std::string cases[] = {
        "",                            // empty
        good.substr(0, good.size() / 2),  // truncated
        std::string("\xFF\xFF\xFF\x7F", 4) + good.substr(4),  // a count far beyond the data
        "[GENERAL]\r\nNUM=3\r\n",      // text, not the binary form
    };
    for (const std::string& data : cases) {
        Write(DataPath(), data);
        m_boxes.Clear();
        CStateParams s;
        Load(s);
        // The ready flag is set even after a failed load, so it shows that loading was tried, not
        // that there are parameters. An empty ParamInfos is what marks the failure.
        EXPECT_TRUE(s.IsDeviceDataReady());
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        // The box text is held in code page 936, so the UTF-8 literal is converted before
        // comparing.
        EXPECT_EQ(m_boxes.Shown()[0].text, kt::Utf8ToCp936("配置文件出错，请核实后重启软件！"));
        EXPECT_TRUE(s.ParamInfos().empty());
        EXPECT_EQ(s.FindParamInfo(2000), -1);
        EXPECT_EQ(s.GetParamDisplayText(2000, 0), "");
        Load(s);  // loaded once only
        EXPECT_EQ(m_boxes.Shown().size(), 1u);
    }
    // A missing file is treated like a damaged one and shows one message.
    std::filesystem::remove(DataPath());
    m_boxes.Clear();
    CStateParams missing;
    Load(missing);
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

TEST_F(FanucParamTableTest, CountsAndLayoutsAreCheckedBeforeUse) {
    // Builds a binary data file from readable text: the text is parsed from src.ini, then the path
    // alone is switched, which keeps the parsed values, and SaveBinary writes them where the
    // loader looks.
    auto install = [&](const std::string& text) {
        CIniFile ini(InBin("src.ini"));
        Write(InBin("src.ini"), text);
        ASSERT_TRUE(ini.ReadFile());
        std::filesystem::create_directories(InBin("Infor"));
        ini.SetPath(DataPath());
        ASSERT_TRUE(ini.SaveBinary());
    };
    // NUM decides how many entries are read, so with 0 the entry for 2000 is not taken and the
    // table is empty, without counting as not ready.
    install("[GENERAL]\r\nNUM=0\r\n0=2000\r\n2000DTYPE=BIN\r\n");
    {
        CStateParams s;
        Load(s);
        EXPECT_TRUE(s.IsDeviceDataReady());
        EXPECT_TRUE(s.ParamInfos().empty());
    }
    // A count beyond the entries, numbers out of range, a missing index key, a layout without commas.
    install("[GENERAL]\r\nNUM=2000000000\r\n0=20000\r\n1=-3\r\n3=1320\r\n20000DTYPE=INT\r\n1320DTYPE=int\r\n"
            "1320L=33\r\n");
    CStateParams s;
    Load(s);
    // Index 0 names 20000 and index 1 names -3, both out of range, and index 2 is missing; index 3
    // still loads 1320. A gap is therefore skipped and does not end the list, and the huge count
    // does no harm. The layout "33" has no commas and falls back to 1,1,1.
    ASSERT_EQ(s.ParamInfos().size(), 1u);
    EXPECT_EQ(s.ParamInfos()[0].number, 1320);
    EXPECT_EQ(s.ParamInfos()[0].layout, (std::array<int32_t, 3>{1, 1, 1}));
    // Type names are matched without regard to case, and an unknown one counts as an integer.
    EXPECT_EQ(s.ParamTypeCode("hex"), PARAM_HEX);
    EXPECT_EQ(s.ParamTypeCode("REAL"), PARAM_INT);
}

TEST_F(FanucParamTableTest, LanguageBitChoosesTheScreenTexts) {
    std::filesystem::copy(KT_DIST_DIR "/common", Common(), std::filesystem::copy_options::recursive);
    InstallText("poweron.ini");
    g_LanguageIndex = 0;
    CStateParams s;
    Load(s);
    s.ApplyLanguageParam(1);  // bit 1: the program's own language
    EXPECT_EQ(kt::FileNamePart(g_LangCnc.GetPath()), "lang_cn_cnc.ini");
    // Bit 6 of 3190 chooses the language; once it is cleared the English texts are loaded.
    s.SetParamBit(3190, 6, 0, -1, 1);
    g_LangCnc.SetPath("");
    s.ApplyLanguageParam(0);
    EXPECT_EQ(kt::FileNamePart(g_LangCnc.GetPath()), "lang_en_cnc.ini");
    // The emptied path serves as a probe: a reload would set it again, so finding it still empty
    // proves that the second call did nothing.
    g_LangCnc.SetPath("");
    s.ApplyLanguageParam(0);  // unchanged: nothing reloaded
    EXPECT_EQ(g_LangCnc.GetPath(), "");
    // g_LangCnc is global, so it is reset to keep this test's texts from reaching the next one.
    g_LangCnc.Reset();
}

// Changed values go back into the device data file in its own form, to be read at the next start;
// an unchanged table leaves the file alone, and a file that did not load is never written over.
TEST_F(FanucParamTableTest, ChangedValuesAreWrittenBackForTheNextStart) {
    InstallShipped();
    {
        CStateParams s;
        Load(s);
        const std::string before = Read(DataPath());
        Write(DataPath(), before + "x");  // a file the table no longer matches: unchanged, not rewritten
        // The result is true although nothing was written, so it does not tell whether the file
        // changed.
        EXPECT_TRUE(s.SaveDeviceData());
        EXPECT_EQ(Read(DataPath()), before + "x");
        ASSERT_EQ(s.SetParamText(1320, 0, "5000"), 1);
        EXPECT_TRUE(s.SaveDeviceData());
        CIniFile onDisk(DataPath());
        ASSERT_TRUE(onDisk.LoadBinaryFile());
        // The key carries the axis letter, X for axis 0; a parameter without axes has none, as in
        // "3741U".
        EXPECT_EQ(onDisk.GetValue("GENERAL", "1320[X]U"), "5000");
        s.SetParamBit(3190, 6, 0, -1, 1);  // written when the program ends
    }
    // This must come after the block above. No SaveDeviceData call follows the change to 3190, so
    // it reaches the file only when s goes out of scope.
    CStateParams next;
    Load(next);
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(next.GetParamDisplayText(1320, 0), "5000");
    EXPECT_EQ(next.GetParamDisplayText(3190, -1), "00000000");
    EXPECT_EQ(next.GetParamDisplayText(2000, 1), "00001010");

    Write(DataPath(), "damaged");
    {
        CStateParams damaged;
        Load(damaged);
        damaged.SetParamText(1320, 0, "1");
        EXPECT_TRUE(damaged.SaveDeviceData());
    }
    // Read after the block, so the check covers both the explicit save and the end of the object's
    // life.
    EXPECT_EQ(Read(DataPath()), "damaged");
}

TEST_F(FanucParamTableTest, MaintenanceFiles) {
    InstallText("poweron.ini");
    CStateParams s;
    Load(s);
    s.SetParamDouble(3741, 12.5, -1, 1);
    // The number is stored as text with three decimals, padded on the left to eight characters.
    // Reading it back has to skip those spaces, and the exported copy keeps them.
    EXPECT_EQ(s.GetParamDisplayText(3741, -1), "  12.500");
    EXPECT_DOUBLE_EQ(s.GetParamDouble(3741, -1), 12.5);
    // With true the initial value is returned, the one ResetParameterValues(1) copies.
    EXPECT_EQ(s.GetParamDefaultText(3190, -1, true), "00000000");
    EXPECT_TRUE(s.ExportDeviceData());
    CIniFile copy(InBin("Infor/fanuc0idata2.dat"));
    ASSERT_TRUE(copy.LoadBinaryFile());
    EXPECT_EQ(copy.GetValue("GENERAL", "3741U"), "  12.500");
    EXPECT_TRUE(s.WriteDeviceDataMarker());
    // The marker is a four-byte little-endian length, 9, followed by the nine characters of the
    // name. The explicit 13 is needed because the literal contains zero bytes, at which the string
    // would otherwise end.
    EXPECT_EQ(Read(InBin("Infor/fanuc0idata3.dat")), std::string("\x09\0\0\0fanuc0iMC", 13));
    EXPECT_EQ(s.GetSpindleMotorName(332), "BiI3/10000");
}

}  // namespace
