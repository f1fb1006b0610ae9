// The typed getters and setters that only the program's INI class has.
#include "common/IniFile.h"
#include "common/tests/IniSharedTests.h"

#include <gtest/gtest.h>
#include <vector>

namespace kt_test {
namespace {

constexpr int X = 12345;  // an old content that a getter without preset keeps

class IniTyped : public ::testing::Test {
protected:
    void SetUp() override {
        const char* lines[][2] = {
            {"one", "1 2 3"},         {"six", "1 2 3 4 5 6"}, {"comma", "1,2,3"}, {"commaBlank", "1 ,2, 3"},
            {"empty", ""},            {"signs", "+4 -5\t6"},  {"junk", "x 1 2"},  {"elem", "1 2 3 4 A B 5"},
            {"elemShort", "1 2"},     {"link", "7 8 L1 L2 9"}, {"word", "3 4 W1 W2"}, {"wordOne", "3 4 W1"},
            {"floats", "0.5 1e1"},    {"chinese", "1 2 3 4 \xd6\xd0 \xce\xc4 5"},
        };
        for (auto& l : lines) ini.SetValue("S", l[0], l[1]);
    }
    CIniFile ini;
};

TEST_F(IniTyped, IntegerArraysReadWithTheirPresets) {
    using Getter = int (CIniFile::*)(std::string, std::string, int*);
    struct Getters {
        const char* what;
        Getter get;
        int count;
        int preset;
    };
    const Getters getters[] = {
        {"3I", &CIniFile::GetValue3I, 3, 0},
        {"3IComma", &CIniFile::GetValue3IComma, 3, 0},
        {"4I", &CIniFile::GetValue4I, 4, 0},
        {"4IRecord", &CIniFile::GetValue4IRecord, 4, -99999},
        {"6I", &CIniFile::GetValue6I, 6, -99999},
    };
    struct Case {
        const char* getter;
        const char* name;
        int result;
        std::vector<int> read;  // the fields read; the rest keep the preset
    };
    const Case cases[] = {
        {"3I", "one", 1, {1, 2, 3}},          {"3I", "six", 1, {1, 2, 3}},
        {"3I", "signs", 1, {4, -5, 6}},       {"3I", "junk", 1, {}},
        {"3I", "empty", 1, {}},               {"3I", "none", 0, {}},
        {"3IComma", "comma", 1, {1, 2, 3}},   {"3IComma", "one", 1, {1}},
        {"3IComma", "commaBlank", 1, {1}},    {"3IComma", "empty", 0, {}},
        {"3IComma", "none", 0, {}},           {"4I", "one", 1, {1, 2, 3}},
        {"4I", "six", 1, {1, 2, 3, 4}},       {"4IRecord", "one", 1, {1, 2, 3}},
        {"4IRecord", "none", 0, {}},          {"6I", "one", 1, {1, 2, 3}},
        {"6I", "six", 1, {1, 2, 3, 4, 5, 6}}, {"6I", "floats", 1, {0}},
    };
    for (const Case& c : cases) {
        for (const Getters& g : getters) {
            if (std::string(g.what) != c.getter) continue;
            int out[6] = {X, X, X, X, X, X};
            EXPECT_EQ((ini.*g.get)("S", c.name, out), c.result) << g.what << " " << c.name;
            std::vector<int> expected = c.read;
            expected.resize(size_t(g.count), g.preset);
            EXPECT_EQ(std::vector<int>(out, out + g.count), expected) << g.what << " " << c.name;
            EXPECT_EQ(out[g.count < 6 ? g.count : 5], g.count < 6 ? X : expected[5]) << "wrote past the array";
        }
    }
}

TEST_F(IniTyped, AnEmptyCommaValueLeavesNoErrorText) {
    int v[3];
    ini.SetLang(1);
    EXPECT_EQ(ini.GetValue3IComma("S", "empty", v), 0);
    EXPECT_EQ(ini.GetErrorText(), "");
    EXPECT_EQ(ini.GetValue3IComma("T", "empty", v), 0);
    EXPECT_EQ(ini.GetErrorText(), kEnKey);
}

TEST_F(IniTyped, RecordsReadIntegersAndWords) {
    struct Case {
        const char* name;
        int result;
        std::vector<int> ints;
        std::string w1, w2;
    };
    constexpr int M = -999999;
    const Case elem[] = {
        {"elem", 1, {1, 2, 3, 4, 5}, "A", "B"},
        {"elemShort", 1, {1, 2, M, M, M}, "", ""},
        {"chinese", 1, {1, 2, 3, 4, 5}, "\xd6\xd0", "\xce\xc4"},
        {"none", 0, {M, M, M, M, M}, "old1", "old2"},  // words untouched when nothing is read
    };
    for (const Case& c : elem) {
        int n[5] = {X, X, X, X, X};
        std::string w1 = "old1", w2 = "old2";
        EXPECT_EQ(ini.GetValueElemSpec("S", c.name, n, w1, w2), c.result) << c.name;
        EXPECT_EQ(std::vector<int>(n, n + 5), c.ints) << c.name;
        EXPECT_EQ(w1 + "|" + w2, c.w1 + "|" + c.w2) << c.name;
    }
    const Case link[] = {
        {"link", 1, {7, 8, 9}, "L1", "L2"},
        {"one", 1, {1, 2, M}, "3", ""},
        {"none", 0, {M, M, M}, "old1", "old2"},
    };
    for (const Case& c : link) {
        int n[3] = {X, X, X};
        std::string w1 = "old1", w2 = "old2";
        EXPECT_EQ(ini.GetValueLinkSpec("S", c.name, n, w1, w2), c.result) << c.name;
        EXPECT_EQ(std::vector<int>(n, n + 3), c.ints) << c.name;
        EXPECT_EQ(w1 + "|" + w2, c.w1 + "|" + c.w2) << c.name;
    }
    const Case word[] = {
        {"word", 1, {3, 4}, "W1", "W2"},
        {"wordOne", 1, {3, 4}, "W1", ""},
        {"none", 0, {M, M}, "old1", "old2"},
    };
    for (const Case& c : word) {
        int n[2] = {X, X};
        std::string w1 = "old1", w2 = "old2";
        EXPECT_EQ(ini.GetValueWordSpec("S", c.name, n, w1, w2), c.result) << c.name;
        EXPECT_EQ(std::vector<int>(n, n + 2), c.ints) << c.name;
        EXPECT_EQ(w1 + "|" + w2, c.w1 + "|" + c.w2) << c.name;
    }
}

TEST_F(IniTyped, FloatPairsKeepWhatIsNotRead) {
    float f[2] = {9, 9};
    EXPECT_EQ(ini.GetValue2F("S", "floats", f), 1);
    EXPECT_FLOAT_EQ(f[0], 0.5f);
    EXPECT_FLOAT_EQ(f[1], 10.0f);
    EXPECT_EQ(ini.GetValue2F("S", "junk", f), 1);
    EXPECT_FLOAT_EQ(f[0], 0.5f);
    EXPECT_EQ(ini.GetValue2F("S", "none", f), 0);
    EXPECT_EQ(ini.GetErrorText(), kCnValue);
}

TEST(IniTypedSetters, WriteTheValueLines) {
    CommaLocale comma;
    ASSERT_TRUE(comma.Ok()) << "the de_DE.UTF-8 locale is missing; tools/install-deps.sh generates it";
    CIniFile ini;
    const double d[4] = {1.5, -0.25, 1e6, 0};
    const float f[2] = {0.1f, -3};
    const int n[6] = {1, -2, 3, 40, 500, -6000};
    ini.SetValue2V("S", "2V", d);
    ini.SetValue3V("S", "3V", d);
    ini.SetValue4V("S", "4V", d);
    ini.SetValue2F("S", "2F", f);
    ini.SetValue3I("S", "3I", n);
    ini.SetValue4I("S", "4I", n);
    ini.SetValue4IRecord("S", "4IR", n);
    ini.SetValue6I("S", "6I", n);
    ini.SetValueLinkSpec("S", "link", n, "A", "B");
    ini.SetValueElemSpec("S", "elem", n, "A", "B");
    EXPECT_EQ(Dump(ini),
              "[S]<2V>=<1.500000 -0.250000><3V>=<1.500000 -0.250000 1000000.000000>"
              "<4V>=<1.500000 -0.250000 1000000.000000 0.000000><2F>=<0.100000 -3.000000>"
              "<3I>=<1 -2 3><4I>=<1 -2 3 40><4IR>=<1 -2 3 40><6I>=<1 -2 3 40 500 -6000>"
              "<link>=<1 -2 A B 3><elem>=<1 -2 3 40 A B 500>");

    EXPECT_FALSE(ini.SetValue3I("T", "3I", n, false));
    EXPECT_FALSE(ini.SetValueElemSpec("S", "none", n, "A", "B", false));
    EXPECT_EQ(ini.GetNumKeys(), 1);

    // What the setters write, the getters read back.
    int back[5];
    std::string w1, w2;
    EXPECT_EQ(ini.GetValueElemSpec("S", "elem", back, w1, w2), 1);
    EXPECT_EQ(std::vector<int>(back, back + 5), (std::vector<int>{1, -2, 3, 40, 500}));
    double v[4];
    ini.GetValue4V("S", "4V", v);
    EXPECT_EQ(std::vector<double>(v, v + 4), std::vector<double>(d, d + 4));
}

}  // namespace
}  // namespace kt_test
