// The TECO 7200CX operator's parameter table: value texts by divisor, the fault texts and its
// parameter file.
#include "lab/devices/converters/Teco7200CXParams.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Teco7200CXParams, ValueTextsByDivisor) {
    CTeco7200CXParams p;
    struct Case {
        int entry;
        const char* text;
    };
    // 2: 600 / 10; 0: no divisor; 42: 100 / 100; 43: a negative value without divisor; 73 starts
    // at 0 below its default; 79 and -1 are no entry.
    const Case cases[] = {{2, "060.0"}, {0, "0002"}, {42, "01.00"}, {43, "0000"}, {73, "0000"}, {3, "220.0"}, {79, "0"}, {-1, "0"}};
    for (const Case& c : cases) EXPECT_EQ(p.FormatParamValue(c.entry), c.text) << c.entry;
    // The last real entry shown stays the current one.
    EXPECT_EQ(p.GetCurrentEntry(), 3);
    p.FormatParamValue(2);
    p.SetParamValue(550, -1);
    EXPECT_EQ(p.FormatParamValue(2), "055.0");
    p.SetParamValue(9, 79);
    EXPECT_EQ(p.Entry(73).defaultValue, 35);
    EXPECT_EQ(kt::Cp936ToUtf8(p.Entry(4).name), "最大电压输出频率(Fbase)");
    const char* faults[] = {"Uv1", "Uv", "ov", "Ol1", "ef", "gf", "e3", "e4", "e5", "e5"};
    for (int code = 0; code < 10; ++code) EXPECT_EQ(CTeco7200CXParams::GetFaultText(code), faults[code]);
    EXPECT_EQ(CTeco7200CXParams::GetFaultText(-1), "e5");
}

TEST(Teco7200CXParams, ParameterFileRoundTripAndDamage) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "teco7200cx_params";
    std::filesystem::create_directories(dir);
    SetAppDirectory(dir.string());
    CTeco7200CXParams saved;
    saved.SetParamValue(550, 2);
    ASSERT_EQ(saved.SaveParams("cx.ini"), 1);
    CIniFile written((dir / "cx.ini").string());
    ASSERT_TRUE(written.ReadFile());
    EXPECT_EQ(written.GetValueI(CTeco7200CXParams::kSection, "PARAM_220VOLAGE2"), 1);
    EXPECT_EQ(written.GetValueI(CTeco7200CXParams::kSection, "PARAM_CURVALUE2"), 550);
    CTeco7200CXParams loaded;
    ASSERT_EQ(loaded.LoadParams("cx.ini"), 1);
    EXPECT_EQ(loaded.FormatParamValue(2), "055.0");
    EXPECT_EQ(loaded.Entry(4).name, saved.Entry(4).name);
    // A divisor of 0 counts as none; a damaged number keeps its value.
    written.SetValue(CTeco7200CXParams::kSection, "PARAM_DECMULTI2", "0");
    written.SetValue(CTeco7200CXParams::kSection, "PARAM_CURVALUE3", "");
    ASSERT_TRUE(written.WriteFile());
    ASSERT_EQ(loaded.LoadParams("cx.ini"), 1);
    EXPECT_EQ(loaded.FormatParamValue(2), "0550");
    EXPECT_EQ(loaded.FormatParamValue(3), "220.0");
    // No file: 0, the table as it was.
    EXPECT_EQ(loaded.LoadParams("missing.ini"), 0);
    EXPECT_EQ(loaded.FormatParamValue(2), "0550");
    SetAppDirectory("");
    std::filesystem::remove_all(dir);
}

}  // namespace
