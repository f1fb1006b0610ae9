// The installed panel definition file that the converter keypads read is the built-in catalogue
// at its defaults.
#include "lab/devices/params/ConverterParamStorage.h"
#include "lab/devices/params/tests/ParamTestSupport.h"

namespace {

TEST(ConverterPanelFile, InstalledFileHoldsTheCatalogueAtItsDefaults) {
    CIniFile ini(std::string(KT_DIST_DIR) + "/bin/Infor/TECO7200MA.ini");
    ASSERT_TRUE(ini.ReadFile());
    struct Prefixed {
        const char* prefix;
        int count;
    };
    for (const Prefixed& g : {Prefixed{"AN", 17}, Prefixed{"BN", 39}, Prefixed{"CN", 61}, Prefixed{"SN", 67}}) {
        SCOPED_TRACE(g.prefix);
        ConverterParamTable expected = Group(g.count);
        for (int i = 0; i < g.count; ++i) expected.SetValue(i, Param(expected, i).dftValue);
        ConverterParamTable loaded;
        ASSERT_EQ(LoadConverterPanelParams(loaded, g.prefix, ini), ParamLoad::Loaded);
        EXPECT_EQ(loaded, expected);
    }
    // Texts are the program's CP936 bytes.
    EXPECT_EQ(ini.GetValue("CN_PARAM_8", "TIP"), Gbk("马达额定电流"));
}

}  // namespace
