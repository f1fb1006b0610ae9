#include "nc/FanucCodeClass.h"
#include "nc/FanucProgramWord.h"

#include "FanucTestSupport.h"

using FanucWordServicesTest = FanucTest;

TEST_F(FanucWordServicesTest, Tokens) {
    const std::pair<const char*, int> counts[] = {
        {"G01X10.Z5.", 3}, {"G01X10(NOTE)", 2}, {"", 0}, {"   ", 0}, {"G01 (X1", 0},
        {"G01 X10", 1}, {"IF[#1GT0]GOTO10", 2}, {"#1=#2+1", 2}, {"N10G01X1,C2", 5},
    };
    for (const auto& [line, count] : counts) EXPECT_EQ(FanucCodeClass::CountTokens(line), count) << line;

    struct Range {
        const char* line;
        int n, result, start, end;
    };
    const Range ranges[] = {
        {"G01X10.Z5.", 0, 1, 0, 2},  {"G01X10.Z5.", 1, 1, 3, 6},   {"G01X10.Z5.", 2, 1, 7, 9},
        {"G01X10.Z5.", 3, 1, 10, 10}, {"G01X10.Z5.", 5, 0, 0, 0},   {"", 0, 2, 0, 0},
        {"GOTO10", 0, 1, 0, 5},       {"g01x1", 1, 1, 3, 4},
        // The walk counts the comment as one token.
        {"G01(A)X1", 1, 1, 6, 7},
    };
    for (const Range& r : ranges) {
        int start = -1, end = -1;
        EXPECT_EQ(FanucCodeClass::GetTokenRange(r.line, r.n, start, end), r.result) << r.line << " " << r.n;
        if (r.result == 0) continue;
        EXPECT_EQ(start, r.start) << r.line << " " << r.n;
        EXPECT_EQ(end, r.end) << r.line << " " << r.n;
    }
}

TEST_F(FanucWordServicesTest, WordsAndSearch) {
    std::string letters[10], values[10];
    int count = -1;
    FanucCodeClass::GetWordLetters("n10g01x10.5 (C)", letters, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(letters[0] + letters[1] + letters[2], "NGX");
    FanucCodeClass::SplitWords("N10G01X10.5", values, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(values[0], "10");
    EXPECT_EQ(values[1], "01");
    EXPECT_EQ(values[2], "10.5");
    FanucCodeClass::SplitWords("#1=[#2+1]", values, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(values[0], "1=[#2+1]");

    // Only the first ten of twelve words; a bracket error leaves the count alone.
    FanucCodeClass::GetWordLetters("A1B2C3D4E5F6H7I8J9K10L11M12", letters, count);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(letters[9], "K");
    count = 42;
    FanucCodeClass::SplitWords("G01 (X1", values, count);
    EXPECT_EQ(count, 42);
    FanucCodeClass::SplitWords("  ", values, count);
    EXPECT_EQ(count, 0);
    // The walk stops at an address that is not allowed.
    FanucCodeClass::GetWordLetters("G01IF[#1]X1", letters, count);
    EXPECT_EQ(count, 1);

    struct Search {
        const char* line;
        int start;
        const char* word;
        bool forward;
        int result;
    };
    const Search searches[] = {
        {"G01X10.X10.", 5, "X10.", false, 2}, {"G01X10.X10.", 0, "X10.", true, 1},
        {"G01X10.X10.", 3, "X10.", true, -1}, {"G01X10.X10.", 1, "X10.", false, 1},
        {"G01X10.X10.", 0, "X10.", false, -1}, {"G01 (X1", 0, "X1", true, 0},
        {"G01 (X1", 0, "X1", false, 0},        {"", 0, "X1", true, -1},
        {"g01 x10. z5.", 0, "Z5.", true, 2},   {"G01X10.%X10.", 0, "X10.", false, -1},
        {"G01X10.(X10.)Z1", 0, "Z1", true, 2},
    };
    for (const Search& s : searches) {
        int result = s.forward ? FanucCodeClass::FindWordPositionEx(s.line, s.start, s.word)
                               : FanucCodeClass::FindWordPosition(s.line, s.start, s.word);
        EXPECT_EQ(result, s.result) << s.line << " " << s.start << " " << s.word;
    }
}

TEST_F(FanucWordServicesTest, ProgramWordCheck) {
    SetCurrentMachineKind(MACHINE_HNC21T);
    EXPECT_EQ(CheckProgramWord("O123456"), 1);
    SetCurrentMachineKind(MACHINE_802C);
    EXPECT_EQ(CheckProgramWord("G1."), 1);

    const std::pair<const char*, int> cases[] = {
        {"", 1},       {"O", 1},      {"O1234", 1},   {"O12345", 0},   {"O12A", 0},   {"O1;2", 0},
        {"G", 1},      {"GO", 1},     {"GOT", 1},     {"GOTO10", 1},   {"G1", 1},     {"G01", 1},
        {"G01.", 1},   {"G1.", 0},    {"G1.5", 0},    {"G150", 1},     {"G54.1", 1},  {"G149", 0},
        {"G54.3", 0},  {"G123.4", 0}, {"G01X10", 1},  {"G0*1", 0},     {"G02.2", 1},  {"G2.2", 0},
        {"G1.;", 0},   {"G0123", 0},  {"X12.5", 1},   {"M03", 1},      {"G01;", 1},
    };
    for (int kind : {MACHINE_FANUC_TC, MACHINE_FANUC_MD}) {
        SetCurrentMachineKind(kind);
        for (const auto& [text, result] : cases) EXPECT_EQ(CheckProgramWord(text), result) << text << " " << kind;
    }
    // The key-in buffer ends at its NUL.
    EXPECT_EQ(CheckProgramWord(std::string_view("O12\0ABC", 7)), 1);
}
