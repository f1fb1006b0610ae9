// The TECO keypad's target parameter set: the shipped file, bounded counts, and the match of a
// keypad's groups against the targets.
#include "lab/devices/converters/TecoWorkParams.h"
#include "lab/devices/converters/tests/D700PanelTestSupport.h"

#include <filesystem>
#include <fstream>

namespace {

struct Groups {
    Groups() { SetUpTables(an, bn, cn, sn); }
    bool Matches(const CTecoWorkParams& w) { return w.Matches(an, bn, cn, sn); }
    ConverterParamTable an, bn, cn, sn;
};

std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (std::filesystem::path(KT_BINARY_DIR) / "tests" / name).string();
    std::ofstream(path) << text;
    return path;
}

TEST(TecoWorkParams, ShippedTargetsMatchTheExerciseSetUp) {
    CTecoWorkParams w;
    ASSERT_TRUE(w.Load(KT_SOURCE_DIR "/data/bin/SIEMENS802C.txt"));
    ASSERT_EQ(w.Records().size(), 9u);
    EXPECT_EQ(w.Records().front().group, 'B');
    EXPECT_EQ(w.Records().back().number, 9);
    EXPECT_EQ(w.Records().back().intTarget, 90);
    struct Case {
        const char* name;
        char group;
        int index, value;
        bool matches;
    };
    const Case cases[] = {
        {"as set up", 'C', 8, 90, true},
        {"Cn-09 9.1 A", 'C', 8, 91, false},
        {"Bn-02 3.1 s", 'B', 1, 31, false},
        {"an entry without target", 'B', 0, 55, true},
        {"Cn-05 above Cn-04", 'C', 4, 700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Groups g;
        (c.group == 'B' ? g.bn : g.cn).SetValue(c.index, c.value);
        EXPECT_EQ(g.Matches(w), c.matches);
    }
}

TEST(TecoWorkParams, FilesAndTheirLimits) {
    CTecoWorkParams w;
    // Unreadable or empty: no targets, and nothing matches.
    EXPECT_FALSE(w.Load(KT_BINARY_DIR "/tests/no_such_work_params.txt"));
    EXPECT_TRUE(w.Records().empty());
    Groups g;
    EXPECT_FALSE(g.Matches(w));
    // Counts beyond a table's entries are cut; negative ones are none.
    ASSERT_TRUE(w.Load(Write("work_counts.txt", "[GENERAL]\nAN_NUM=2000000000\nBN_NUM=-5\n")));
    EXPECT_EQ(w.Records().size(), size_t(CTecoWorkParams::kMaxPerGroup));
    // A shown-value target, a skipped record, and Cn-06 passed over where Cn-05 equals Cn-07.
    ASSERT_TRUE(w.Load(Write("work_real.txt",
                             "[GENERAL]\nCN_NUM=3\n[CN_PARAM]\nISI0=0\nVAL0=9\nIND0=9\nISV0=0\n"
                             "ISI1=1\nVAL1=1\nIND1=10\nISV1=1\nISI2=1\nVAL2=7\nIND2=6\nISV2=0\n")));
    Groups real;
    EXPECT_FALSE(real.Matches(w));  // Cn-06 is 29.8 V, not 0.7
    real.cn.SetValue(4, 15);        // Cn-05 = Cn-07: Cn-06 no longer counts
    real.cn.SetValue(5, 20);
    real.cn.SetValue(7, 10);
    EXPECT_TRUE(real.Matches(w));
    real.cn.SetValue(8, 100);  // 10.0 A against the shown target 9 (9.1 A still reads 9)
    EXPECT_FALSE(real.Matches(w));
}

}  // namespace
