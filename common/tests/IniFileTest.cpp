/*
 * Runs the shared INI suite on the program's ::CIniFile by way of a traits struct, then tests what
 * the suite leaves out: the unescaped form of a value, the bounded line reader and the global
 * objects. The tests here stand alone, except that the globals live as long as the process, so a
 * test that fills one must empty it again.
 */
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "common/tests/IniSharedTests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kt_test {
namespace {

struct ProgramIni {
    using Ini = CIniFile;
    static constexpr int kMissingInt = -999999;
    // WriteFile returns a result here, so the suite also demands false from a failed write.
    static constexpr bool kWriteReports = true;
    static bool Write(Ini& ini) { return ini.WriteFile(); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Program, IniShared, ProgramIni);

TEST(IniFile, NoMarkTurnsBackslashNIntoABlankAndALineFeed) {
    struct Case {
        std::string value, text;
    };
    // A backslash is no escape for another one: of two backslashes and an n, the first stays and
    // the second is replaced together with the n.
    const Case cases[] = {
        {"one\\ntwo", "one \ntwo"},
        {"\\n\\n", " \n \n"},
        {"a\\r\\nb", "a\\r \nb"},
        {"c:\\temp\\x \\t", "c:\\temp\\x \\t"},
        {"\\\\n", "\\ \n"},
        {"", ""},
    };
    CIniFile ini;
    for (const Case& c : cases) {
        ini.SetValue("S", "k", c.value);
        EXPECT_EQ(ini.GetValueNoMark("S", "k"), c.text) << c.value;
        EXPECT_EQ(ini.GetValue("S", "k"), c.value);
    }
}

TEST(IniFile, ReadLineSplitsAStreamIntoBoundedLines) {
    struct Line {
        int result;
        std::string text;
    };
    const std::string longLine(1500, 'x');
    // The size counts the closing zero, so a buffer of 4 takes "abc" from "abcdef"; the rest of
    // that line is dropped and the next call gives "gh". At the end the result is -1 and the
    // buffer holds an empty string.
    const struct {
        const char* name;
        std::string stream;
        size_t size;
        std::vector<Line> lines;
    } cases[] = {
        {"no newline", "abc", 1024, {{0, "abc"}, {-1, ""}}},
        {"two newlines", "\n\n", 1024, {{0, ""}, {0, ""}, {-1, ""}}},
        {"CR LF", "a\r\nb", 1024, {{0, "a\r"}, {0, "b"}, {-1, ""}}},
        {"empty", "", 1024, {{-1, ""}}},
        {"1023 characters", std::string(1023, 'y') + "\nz", 1024, {{0, std::string(1023, 'y')}, {0, "z"}, {-1, ""}}},
        {"1500 characters", longLine + "\nnext\n", 1024, {{0, longLine.substr(0, 1023)}, {0, "next"}, {-1, ""}}},
        {"a small buffer", "abcdef\ngh", 4, {{0, "abc"}, {0, "gh"}, {-1, ""}}},
    };
    for (const auto& c : cases) {
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        std::fwrite(c.stream.data(), 1, c.stream.size(), stream);
        // Moves back to the start, which C also requires between writing to a stream and reading
        // from it.
        std::rewind(stream);
        // The buffer lies inside a larger one whose guard bytes must stay.
        std::vector<char> memory(c.size + 16, '#');
        char* buffer = memory.data() + 8;
        for (const Line& line : c.lines) {
            EXPECT_EQ(CIniFile::ReadLine(stream, buffer, c.size), line.result) << c.name;
            EXPECT_EQ(std::string(buffer), line.text) << c.name;
        }
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(memory[i], '#') << c.name;
            EXPECT_EQ(memory[memory.size() - 1 - i], '#') << c.name;
        }
        std::fclose(stream);
    }
}

TEST(IniFile, GlobalObjectsStartEmptyAndAreDistinct) {
    CIniFile* globals[] = {&g_LangMain, &g_LangStart, &g_LangLab, &g_LangCnc, &g_LangFanucPages, &g_MeasureIni};
    for (CIniFile* g : globals) {
        EXPECT_EQ(g->GetNumKeys(), 0);
        EXPECT_EQ(g->GetPath(), "");
    }
    g_LangMain.SetValue("S", "k", "v");
    EXPECT_EQ(g_LangStart.GetNumKeys(), 0);
    EXPECT_EQ(g_LangMain.GetValueNoMark("S", "k"), "v");
    // The globals outlive this test, so a value left here would break the check for empty objects
    // when the tests are repeated in one process.
    g_LangMain.Reset();
}

}  // namespace
}  // namespace kt_test
