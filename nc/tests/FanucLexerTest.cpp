/*
 * Feeds short program lines to the lexer and compares what it cuts out of them, for a lathe and a
 * milling control. An address is read first, its value is then measured from the index the address
 * ended at, and whole tokens are cut in a separate pass. Other tests cover the clean-up of a line
 * in place (comments, block skip, short macro words) and the checks of macro control lines.
 * Positions are zero-based indexes into the line as passed, blanks included, and an end is the
 * index of the last character that belongs. Where the dialects disagree, the same line stands in a
 * table once for each.
 */
#include "nc/FanucLexer.h"

#include "FanucTestSupport.h"

namespace {

constexpr FanucDialect kLathe = FanucDialect::Lathe;
constexpr FanucDialect kMill = FanucDialect::Milling;

}  // namespace

using FanucLexerTest = FanucTest;

// The address comes back without its blank and in capitals, but valueStart still counts in the
// original line. "G01 X1" read from 3 skips the blank there, finds X at 4 and gives 5. The
// variable rows pin the limits: #7999 is accepted, #8000 and the leading zero of #01 are not.
TEST_F(FanucLexerTest, ReadAddress) {
    struct Case {
        const char* line;
        int start;
        FanucDialect dialect;
        FanucLexer::AddressKind kind;
        const char* address;
        int valueStart;
    };
    using K = FanucLexer::AddressKind;
    const Case cases[] = {
        {"G 01", 0, kLathe, K::Valid, "G", 2},
        {"X-12.5", 0, kLathe, K::Valid, "X", 1},
        {"#1=5", 0, kLathe, K::Valid, "#1=", 3},
        {"#7999=5", 0, kLathe, K::Valid, "#7999=", 6},
        {"#0=5", 0, kLathe, K::Valid, "#0=", 3},
        {"#[#1+2]=5", 0, kLathe, K::Valid, "#[#1+2]=", 8},
        {",C2.", 0, kLathe, K::Valid, ",", 1},
        {"x1", 0, kLathe, K::Valid, "X", 1},
        {"G01 X1", 3, kLathe, K::Valid, "X", 5},
        {"G X", 0, kLathe, K::Invalid, "GX", 3},
        {"#8000=1", 0, kLathe, K::Invalid, "#8000=", 6},
        {"#01=1", 0, kLathe, K::Invalid, "#01=", 4},
        {"#1", 0, kLathe, K::Invalid, "#1", 2},
        {"IF[#1EQ1]GOTO5", 0, kLathe, K::Invalid, "IF", 2},
        {"X=1", 0, kLathe, K::Invalid, "X=", 2},
        {"12", 0, kLathe, K::None, "", 0},
        {"G01  X1", 3, kLathe, K::None, "", 0},  // a second blank ends the address
        {"", 0, kLathe, K::None, "", 0},
        {"%", 0, kLathe, K::Percent, "", 0},
        {"G01%", 3, kLathe, K::Percent, "", 0},
        // The milling control takes the first letter of an unknown address.
        {"IF[#1EQ1]GOTO5", 0, kMill, K::Valid, "I", 1},
        {"GX1", 0, kMill, K::Valid, "G", 1},
        {"#8000=1", 0, kMill, K::Invalid, "#8000=", 6},
    };
    for (const Case& c : cases) {
        FanucLexer::Address a = FanucLexer::ReadAddressEx(c.line, c.start, c.dialect);
        EXPECT_EQ(a.kind, c.kind) << c.line;
        // For None and Percent neither text nor valueStart is compared, so the "" and 0 in those
        // rows are only fillers.
        if (c.kind == K::Valid || c.kind == K::Invalid) {
            EXPECT_EQ(a.text, c.address) << c.line;
            EXPECT_EQ(a.valueStart, c.valueStart) << c.line;
        }
        // An error text must be present exactly when the kind is Invalid; the other kinds have to
        // leave it empty.
        EXPECT_EQ(a.errText.empty(), c.kind != K::Invalid) << c.line;
    }
    FanucLexer::Address bad = FanucLexer::ReadAddressEx("G X", 0, kLathe);
    // The message holds the line as passed and then the address with its blank removed, so "G X"
    // and "GX" both appear.
    EXPECT_EQ(bad.errText, "LINEERROR1<G X|GX>");

    // The int form: a '%' gives 1 without touching valueStart.
    int valueStart = 77;
    // Starts with old text so that the check below proves the call empties it.
    std::string errText = "stale";
    EXPECT_EQ(FanucLexer::ReadAddress("%", 0, valueStart, errText, kLathe), 1);
    EXPECT_EQ(valueStart, 77);
    EXPECT_EQ(errText, "");
}

// The prefix is the address already read, and it decides how the value is taken: 5 after "#1=" is
// an expression, 10 after "X" a plain number. A number ends before a blank, an expression includes
// it. In "X1 Z2" the end is 1, the digit itself, while in "#1=5 X4" it is 4, the blank after the
// 5.
TEST_F(FanucLexerTest, FindValueEnd) {
    struct Case {
        const char* line;
        const char* prefix;
        int start;
        FanucDialect dialect;
        int result, end, isExpr;
    };
    const Case cases[] = {
        {"X-12.5Y3", "X", 1, kLathe, 1, 5, 0},
        {"X10", "X", 1, kLathe, 1, 2, 0},
        {"X1 Z2", "X", 1, kLathe, 1, 1, 0},  // a blank ends a number
        {"#1=#2*3 X4", "#1=", 3, kLathe, 1, 7, 1},
        {"#1=5 X4", "#1=", 3, kLathe, 1, 4, 1},  // after an assignment always an expression
        {"#1=SIN[30]", "#1=", 3, kLathe, 1, 9, 1},
        {"#3=1+2", "#3=", 3, kMill, 1, 5, 1},
        {"X[#1+2]Z3", "X", 1, kLathe, 1, 6, 1},  // ']' then a letter ends it
        {"X#1Z3", "X", 1, kLathe, 1, 2, 1},
        {"X[#1 + 2]", "X", 1, kLathe, 1, 8, 1},  // blanks after operators do not end it
        {"#1=#2 AND #3", "#1=", 3, kLathe, 1, 5, 1},
        {"XA", "X", 1, kLathe, 0, -9, 0},  // not a number
        {"X5", "", 1, kLathe, 0, -9, 0},
        // Only the milling expression ends at a comma.
        {"X[#1],C2", "X", 1, kLathe, 1, 7, 1},
        {"X[#1],C2", "X", 1, kMill, 1, 4, 1},
    };
    for (const Case& c : cases) {
        // Start values that no successful row expects. The failing rows want end still at -9 but
        // isExpr at 0, so a failure leaves the one alone and writes the other.
        int end = -9, isExpr = -1;
        EXPECT_EQ(FanucLexer::FindValueEnd(c.line, c.prefix, c.start, end, isExpr, c.dialect), c.result) << c.line;
        EXPECT_EQ(end, c.end) << c.line;
        EXPECT_EQ(isExpr, c.isExpr) << c.line;
    }
}

TEST_F(FanucLexerTest, ClosingBracketsAndTokens) {
    int pos = -1;
    // The search starts behind the opening bracket, at depth one. The "(" at 3 and the ")" at 5
    // cancel out, so the "]" at 6 is the match.
    EXPECT_EQ(FanucLexer::FindClosingBracket("[1+(2)]X", 1, pos), 1);
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(FanucLexer::FindClosingBracket("[1+(2}X", 1, pos), 0);  // kinds are not told apart
    // With no match pos does not keep the 6 from before; it becomes 1, the start that was passed.
    EXPECT_EQ(pos, 1);

    struct Case {
        const char* line;
        int start;
        FanucDialect dialect;
        int result, end;
    };
    // The result is 0 when the token runs to the end of the line and 1 when more follows, except
    // that a "%" gives 1 even as the last character. A bracketed condition belongs to its keyword:
    // IF[#1GT0] is one token ending at 8. A start at the very end, as for "XY" from 2, gives 0
    // with the end equal to the start.
    const Case cases[] = {
        {"G01X10.Z5.", 0, kLathe, 1, 2},
        {"G01X10.Z5.", 3, kLathe, 1, 6},
        {"G01X10.Z5.", 7, kLathe, 0, 9},
        {"IF[#1GT0]GOTO10", 0, kLathe, 1, 8},
        {"IF[#1GT0]GOTO10", 9, kLathe, 0, 14},
        {"#1=5", 0, kLathe, 1, 1},
        {"=5", 0, kLathe, 0, 1},
        {"X1,C2", 0, kLathe, 1, 1},
        {",C2", 0, kLathe, 1, 0},
        {"%", 0, kLathe, 1, 0},
        {"X[1", 1, kLathe, 0, 2},
        {"XY10Z5", 0, kLathe, 1, 3},
        // The milling token of several letters that are no keyword is the first character.
        {"XY10Z5", 0, kMill, 1, 0},
        {"SIN10", 0, kMill, 0, 4},
        {"XY", 0, kMill, 1, 0},
        {"XY", 2, kMill, 0, 2},
        {"X10Y5", 0, kMill, 1, 2},
    };
    for (const Case& c : cases) {
        int end = -9;
        // The start goes into the message because the same line occurs with several starts.
        EXPECT_EQ(FanucLexer::FindTokenEnd(c.line, c.start, end, c.dialect), c.result) << c.line << " " << c.start;
        EXPECT_EQ(end, c.end) << c.line << " " << c.start;
    }
}

// The line is edited in place. Only the brackets and what they enclose go, so the blanks on both
// sides stay and two remain between X1 and Z2. On success errPos keeps its old value, here 99.
TEST_F(FanucLexerTest, CheckBracketsRemovesTheComment) {
    std::string line = "G01 X1 (CHECK) Z2";
    std::string errText;
    int errPos = 99;
    EXPECT_EQ(FanucLexer::CheckBrackets(line, errText, errPos), 1);
    EXPECT_EQ(line, "G01 X1  Z2");
    EXPECT_EQ(errPos, 99);

    line = "G01 X1 )";
    EXPECT_EQ(FanucLexer::CheckBrackets(line, errText, errPos), 0);
    // The message counts from one and errPos from zero: the same ")" is 8 in the text and 7 in
    // errPos.
    EXPECT_EQ(errText, "BRACKETERROR1<G01 X1 )|8>");
    EXPECT_EQ(errPos, 7);
    EXPECT_EQ(line, "G01 X1 )");

    line = "G01 (X1";
    // Set again because the call before left 7 here; the check below then shows that an unclosed
    // bracket reports no position.
    errPos = 99;
    EXPECT_EQ(FanucLexer::CheckBrackets(line, errText, errPos), 0);
    EXPECT_EQ(errText, "BRACKETERROR2<G01 (X1>");
    EXPECT_EQ(errPos, 99);

    // A line with nothing but blanks or a "%" is no error. It is told apart by errPos -2 alone, as
    // the result is 1 like that of any good line.
    for (const char* empty : {"", "   ", " % "}) {
        line = empty;
        errPos = 0;
        EXPECT_EQ(FanucLexer::CheckBrackets(line, errText, errPos), 1);
        EXPECT_EQ(errPos, -2);
    }
    // Comments go one by one: the words between them stay.
    for (const auto& [in, out] : {std::pair<const char*, const char*>{"(A)G01(B)X1", "G01X1"},
                                  {"G01 X1 (A) Z2 (B)", "G01 X1  Z2 "},
                                  {"(A(B)C)X1(D)", "X1"}}) {
        line = in;
        EXPECT_EQ(FanucLexer::CheckBrackets(line, errText, errPos), 1) << in;
        EXPECT_EQ(line, out) << in;
    }
    // Leading blanks of the caller's line do not shift the cut.
    line = "  G01(A)X1";
    EXPECT_EQ(FanucLexer::CheckBrackets(line, errText, errPos), 1);
    EXPECT_EQ(line, "  G01X1");
}

// The call also rewrites the line. With the switch off, the slash and all blanks are removed and
// the block is kept, so "/ G00 X0" comes back as "G00X0".
TEST_F(FanucLexerTest, BlockSkip) {
    std::string line = "/ G00 X0";
    EXPECT_EQ(FanucLexer::IsSkippedBlock(line), 0);
    EXPECT_EQ(line, "G00X0");
    // The switch is global state, so the checks that need it off have to come before this. With it
    // on, a slash counts even behind leading blanks, while lines without one are still kept.
    g_FanucPanelSwitches.blockSkip = 1;
    line = " / G00 X0";
    EXPECT_EQ(FanucLexer::IsSkippedBlock(line), 1);
    line = "G00 X0";
    EXPECT_EQ(FanucLexer::IsSkippedBlock(line), 0);
    EXPECT_EQ(line, "G00X0");
    line = "  ";
    EXPECT_EQ(FanucLexer::IsSkippedBlock(line), 0);
}

// Short macro words are written out in place. Text that already holds the long form must come
// through unchanged: GOTO10 does not grow a second ending, and the AN inside TAN is not taken for
// AND.
TEST_F(FanucLexerTest, NormalizeMacroText) {
    const std::pair<const char*, const char*> cases[] = {
        {"WH[#1LT10]DO1", "WHILE[#1LT10]DO1"},
        {"TAN[#1]", "TAN[#1]"},
        {"#1=#2AN#3", "#1=#2AND#3"},
        {"GO10", "GOTO10"},
        {"GOTO10", "GOTO10"},
        {"#1=SQ[4]+AB[#2]", "#1=SQRT[4]+ABS[#2]"},
        {"#1=RO[#2]", "#1=ROUND[#2]"},
        // Only whole short forms outside comments: no END inside THEN, comments as written.
        {"IF[#1EQ1]THEN#2=1", "IF[#1EQ1]THEN#2=1"},
        {"IF[#1EQ1]TH#2=1", "IF[#1EQ1]THEN#2=1"},
        {"EN1", "END1"},
        {"G01 X10. (ROUGH PASS)", "G01 X10. (ROUGH PASS)"},
        {"(ROUGH) #1=SI[30] (SI)", "(ROUGH) #1=SIN[30] (SI)"},
        {"#1=CO[#2]+AC[#3]", "#1=COS[#2]+ACOS[#3]"},
    };
    for (const auto& [in, out] : cases) {
        std::string line = in;
        FanucLexer::NormalizeMacroText(line);
        EXPECT_EQ(line, out) << in;
    }
}

// Both checks share a signature, so one table drives them through a function pointer. Result 0 has
// two meanings that only the error text separates: empty means the line is of another sort, as
// G01X1, and filled means it is malformed. The rows accept loop numbers 1, 2 and 3 and refuse 0
// and 4.
TEST_F(FanucLexerTest, MacroControlLines) {
    struct Case {
        const char* line;
        int (*check)(std::string_view, int&, std::string&);
        int result, loop;
        const char* error;
    };
    const Case cases[] = {
        {"WHILE[#1LT5]DO2", FanucLexer::CheckWhileDo, 1, 2, ""},
        {"WHILE[#1LT5]DO4", FanucLexer::CheckWhileDo, 0, 4, "WHILEERROR2<WHILE[#1LT5]DO4>"},
        {"WHILE[#1LT5]DO", FanucLexer::CheckWhileDo, 0, -1, "WHILEERROR1<WHILE[#1LT5]DO>"},
        {"DO1", FanucLexer::CheckWhileDo, 0, -1, "WHILEERROR1<DO1>"},
        {"G01X1", FanucLexer::CheckWhileDo, 0, -1, ""},
        {"END1", FanucLexer::CheckEnd, 1, 1, ""},
        {"END 3", FanucLexer::CheckEnd, 1, 3, ""},
        {"END", FanucLexer::CheckEnd, 0, -1, "WHILEERROR3<END>"},
        {"END0", FanucLexer::CheckEnd, 0, 0, "WHILEERROR4<END0>"},
        {"G01X1", FanucLexer::CheckEnd, 0, -1, ""},
    };
    for (const Case& c : cases) {
        int loop = -1;
        std::string error = "stale";
        EXPECT_EQ(c.check(c.line, loop, error), c.result) << c.line;
        // A number that was read is handed out even when it is refused: DO4 fails but still sets
        // loop to 4. Where none was read, loop is -1.
        EXPECT_EQ(loop, c.loop) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
    // An IF needs a target after GOTO or a statement after THEN. Blanks between the parts do no
    // harm, and a GOTO without any IF is accepted too.
    const std::tuple<const char*, int, const char*> ifCases[] = {
        {"IF[#1EQ1]GOTO", 0, "IFERROR1<IF[#1EQ1]GOTO>"},
        {"IF[#1EQ1]THEN", 0, "IFERROR2<IF[#1EQ1]THEN>"},
        {"IF [#1EQ1] GOTO10", 1, ""},
        {"IF[#1EQ1]THEN#2=1", 1, ""},
        {"GOTO10", 1, ""},
        {"G01X1", 0, ""},
    };
    for (const auto& [line, result, error] : ifCases) {
        std::string text = "stale";
        EXPECT_EQ(FanucLexer::CheckIf(line, text), result) << line;
        EXPECT_EQ(text, error) << line;
    }
}

TEST_F(FanucLexerTest, MacroKeywords) {
    // Short forms such as RO and WH count as keywords next to the long ones, but a mere beginning
    // such as GOT does not.
    for (const char* word : {"DO", "GOTO", "WHILE", "LN", "EXP", "RO", "WH"}) EXPECT_TRUE(FanucLexer::IsMacroKeyword(word));
    for (const char* word : {"", "X", "XY", "GOT", "POW"}) EXPECT_FALSE(FanucLexer::IsMacroKeyword(word));
}
