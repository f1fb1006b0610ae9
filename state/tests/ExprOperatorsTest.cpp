/*
 * Checks the operator table through direct calls to its functions, and the text helpers that
 * blanks and signs go through. The operators take pointers to their operands and return a value; a
 * refusal returns 0 and leaves a key that ExprOperatorError gives until it is cleared. That key
 * and the angle mode are shared by the tests, so they clear the one and set the other before
 * relying on them.
 */
#include "state/ExprOperators.h"
#include "state/ExprText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Throws on an unknown name, so a misspelt operator fails its test instead of yielding a bad
// reference.
const ExprOperator& Row(const char* name) {
    for (const ExprOperator& op : ExprOperatorTable())
        if (std::strcmp(op.name, name) == 0) return op;
    throw std::runtime_error(name);
}

// A one-operand function gets a null second pointer, so it must not read it. Brackets have no
// function and cannot be applied here.
double Apply(const char* name, double a, double b = 0) {
    const ExprOperator& op = Row(name);
    return op.function(&a, op.operandCount > 1 ? &b : nullptr, nullptr);
}

}  // namespace

TEST(ExprOperators, TableHoldsTheRowsInLookupOrder) {
    const char* names[] = {"+",    "-",    "*",     "/",    "(",    ")",    "[",    "]",     "SIN",   "COS",
                           "TAN",  "SQRT", "POW",   "LOG",  "ABS",  "TRUNC", "ASIN", "ACOS", "ATAN", "LN",
                           "FUP",  "FIX",  "ROUND", "EXP",  "OR",   "XOR",  "AND",  ","};
    auto table = ExprOperatorTable();
    // The size must be asserted before the loop, because a longer table would index past the end
    // of names.
    ASSERT_EQ(table.size(), 28u);
    for (size_t i = 0; i < table.size(); ++i) EXPECT_STREQ(table[i].name, names[i]) << i;
    EXPECT_EQ(Row("+").priority, 1);
    EXPECT_EQ(Row("*").priority, 3);
    EXPECT_EQ(Row("/").priority, 3);  // one level with "*"
    EXPECT_EQ(Row("XOR").priority, 6);
    EXPECT_EQ(Row("POW").operandCount, 2);
    EXPECT_EQ(Row("(").function, nullptr);
}

TEST(ExprOperators, ValueFunctions) {
    // "-" takes one operand and negates it, so 2 gives -2. The rounding rows differ on negative
    // numbers: for -2.3 TRUNC and FUP give -2 but FIX gives -3, and ROUND takes -2.5 away from
    // zero to -3. Bitwise operands lose their fraction first: 5.9 OR 2 is 5 | 2 = 7. NAN counts as
    // 0.
    struct Case {
        const char* op;
        double a, b, expected;
    } cases[] = {
        {"+", 2, 3, 5},        {"-", 2, 0, -2},        {"*", 2, 3, 6},         {"/", 6, 4, 1.5},
        {"ABS", -3, 0, 3},     {"TRUNC", 2.3, 0, 2},   {"TRUNC", -2.3, 0, -2}, {"FUP", 2.3, 0, 3},
        {"FUP", -2.3, 0, -2},  {"FIX", 2.3, 0, 2},     {"FIX", -2.3, 0, -3},   {"ROUND", 2.49, 0, 2},
        {"ROUND", 2.5, 0, 3},  {"ROUND", -2.5, 0, -3}, {"ROUND", -2.7, 0, -3}, {"ROUND", -2.2, 0, -2},
        {"OR", 5.9, 2, 7},     {"AND", 6, 3, 2},       {"XOR", 6, 3, 5},       {"XOR", 0, 3, 3},
        {"XOR", 5, 3, 6},      {"OR", -1.9, 0, -1},    {"LN", 1, 0, 0},        {"EXP", 0, 0, 1},
        {"SQRT", 16, 0, 4},    {"POW", 2, 3, 8},       {"POW", -2, 3, -8},     {"LOG", 8, 2, 3},
        {"ASIN", 0.5, 0, 30},  {"ACOS", 0.5, 0, 60},   {"ATAN", 1, 0, 45},
        // Bitwise operands beyond 32 bits saturate instead of overflowing the conversion.
        {"OR", 1e20, 0, 2147483647.0}, {"AND", -1e20, -1, -2147483648.0}, {"OR", NAN, 1, 1},
    };
    SetExprAngleMode(0);
    for (const Case& c : cases) {
        ClearExprOperatorError();
        EXPECT_NEAR(Apply(c.op, c.a, c.b), c.expected, 1e-9) << c.op << " " << c.a << " " << c.b;
        EXPECT_EQ(ExprOperatorError(), nullptr) << c.op;
    }
}

TEST(ExprOperators, RefusalsGiveZeroAndTheirKey) {
    // A divisor need not be exactly zero to be refused: 5e-8 is enough. For LOG the second operand
    // is the base; a negative one gives the same key as a bad argument, while 0.5 and 1 have their
    // own.
    struct Case {
        const char* op;
        double a, b;
        const char* key;
    } cases[] = {
        {"/", 1, 0, "MATHERROR1"},     {"/", 1, 5e-8, "MATHERROR1"}, {"LOG", -8, 2, "MATHERROR2"},
        {"LOG", 8, -2, "MATHERROR2"},  {"LOG", 0, 2, "MATHERROR2"},  {"LOG", 8, 0.5, "MATHERROR3"},
        {"LOG", 8, 1, "MATHERROR3"},   {"POW", 0, -1, "MATHERROR4"}, {"POW", -8, 0.5, "MATHERROR4"},
        {"SQRT", -1, 0, "MATHERROR5"}, {"ASIN", 2, 0, "MATHERROR6"}, {"ACOS", -1.5, 0, "MATHERROR7"},
        {"LN", -1, 0, "MATHERROR2"},   {"LN", 0, 0, "MATHERROR2"},
    };
    for (const Case& c : cases) {
        ClearExprOperatorError();
        EXPECT_EQ(Apply(c.op, c.a, c.b), 0.0) << c.op;
        ASSERT_NE(ExprOperatorError(), nullptr) << c.op;
        EXPECT_STREQ(ExprOperatorError(), c.key) << c.op << " " << c.a << " " << c.b;
    }
    ClearExprOperatorError();
}

TEST(ExprOperators, AngleModeAppliesToSinCosTanOnly) {
    SetExprAngleMode(0);
    EXPECT_NEAR(Apply("SIN", 90), 1, 1e-12);
    EXPECT_NEAR(Apply("COS", 60), 0.5, 1e-12);
    EXPECT_NEAR(Apply("TAN", 45), 1, 1e-12);
    {
        // The guard sets radians for this block and restores the former mode when it ends, which
        // the check after the block confirms. The inverse functions still answer in degrees.
        ScopedExprAngleMode radians(1);
        EXPECT_NEAR(Apply("SIN", 90), std::sin(90.0), 1e-12);
        EXPECT_NEAR(Apply("COS", 1), std::cos(1.0), 1e-12);
        EXPECT_NEAR(Apply("ATAN", 1), 45, 1e-12);
        EXPECT_NEAR(Apply("ACOS", 0.5), 60, 1e-12);
    }
    EXPECT_EQ(GetExprAngleMode(), 0);
    EXPECT_NEAR(Apply("ATAN", 1), 45, 1e-12);
}

TEST(ExprText, TrimAndRemoveBlanks) {
    EXPECT_EQ(TrimLeadingBlanks(nullptr), nullptr);
    EXPECT_STREQ(TrimLeadingBlanks("  A+1 "), "A+1 ");
    // A text of blanks alone gives an empty string, not null.
    EXPECT_STREQ(TrimLeadingBlanks("   "), "");
    std::string text = " 1 + 2\t* 3 ";
    RemoveBlanks(text);
    // RemoveBlanks takes out spaces only; the tab stays.
    EXPECT_EQ(text, "1+2\t*3");
}

TEST(ExprText, NormalizeExprSigns) {
    // Subtraction becomes the addition of a negated value: "4-2" turns into "4+-2", and "5--2"
    // into "5+-+-2". A leading sign gets a 0 to act on. After "*" or "/" a minus stays and a plus
    // is dropped; after "(" or "," a minus stays and a plus becomes "0+".
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"-3*2", "0+-3*2"}, {"4-2", "4+-2"},   {"2*-3", "2*-3"}, {"(-1)", "(-1)"},        {"+4", "0+4"},
        {"(+5)", "(0+5)"},  {"2*+3", "2*3"},   {"8/+2", "8/2"},  {"5--2", "5+-+-2"},      {"2+3", "2+3"},
        {"POW(2,-1)", "POW(2,-1)"}, {"LOG(8,+2)", "LOG(8,0+2)"}, {"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        NormalizeExprSigns(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}
