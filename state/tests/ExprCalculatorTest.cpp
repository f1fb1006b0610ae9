/*
 * Checks the expression calculator from plain arithmetic up to macro conditions. Evaluate takes
 * text with optional name=value definitions, which stay in the calculator, while the macro calls
 * take numbered variables from a vector for the # references. The condition calls compare two such
 * expressions and answer 1 or 0. Errors come back through a reference, empty on success, and the
 * returned number alone does not tell a failure. Their texts go through the global g_LangMain, so
 * the test that loads real language files has to reset it afterwards.
 */
#include "state/ExprCalculator.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Without a loaded language file the error texts are the keys themselves.

namespace {

struct ValueCase {
    const char* expression;
    double expected;
};

double Eval(const char* expression, std::string& error, const char* definitions = nullptr) {
    CExprCalculator calculator;
    return calculator.Evaluate(expression, definitions, error);
}

// The values let indexes chain: #5 is 1, #1 is 2.4 and rounds to 2, and #2 is 9, so #[#[#5]] gives
// 9.
std::vector<double> Variables() {
    std::vector<double> v(1000, 0.0);
    v[1] = 2.4;
    v[2] = 9;
    v[3] = 1.23456;
    v[4] = -5;
    v[5] = 1;
    v[8] = 8;
    return v;
}

}  // namespace

TEST(ExprCalculator, Values) {
    // FIX rounds down and TRUNC toward zero, so -2.5 gives -3 and -2.3 gives -2; ROUND takes
    // halves away from zero. ATAN[1]/[-1] is the angle of the quotient, -45 and not 135. 1AND2OR4
    // is 4 only when grouped from the left, as 1AND(2OR4) would be 0. FIX[49*1/49] needs the
    // product first: 49 times a rounded 1/49 falls just below 1 and would give 0.
    const ValueCase cases[] = {
        {"2*-3", -6}, {"-3+5", 2}, {"(+4)", 4}, {"2*+3", 6}, {"2+3*4", 14}, {"(2+3)*4", 20}, {" 7 - 2 ", 5},
        // Equal priorities group from the left.
        {"8/2/2", 2}, {"8-2-2", 4}, {"8/2*2", 8}, {"2/-4/2", -0.25}, {"1AND2OR4", 4},
        {"SIN30", 0.5}, {"SIN[30]", 0.5}, {"-SIN30", -0.5}, {"COS[60]", 0.5}, {"TAN[45]", 1},
        {"ATAN[1]/[1]", 45}, {"ATAN[1]", 45}, {"ATAN[1]/[-1]", -45}, {"ASIN[0.5]", 30}, {"ACOS[0.5]", 60},
        {"LOG[8,2]", 3}, {"SQRT[16]", 4}, {"ABS[-3]", 3}, {"EXP[0]", 1}, {"LN[1]", 0},
        {"POW[2,3]", 8}, {"POW[2,-1]", 0.5}, {"POW[1+1,2]", 4}, {"POW[-2,3]", -8},
        {"ROUND[-2.5]", -3}, {"ROUND[-2.7]", -3}, {"ROUND[2.5]", 3}, {"ROUND[2.49]", 2},
        {"FIX[-2.5]", -3}, {"FUP[2.1]", 3}, {"TRUNC[2.1]", 2}, {"TRUNC[2.3]", 2}, {"TRUNC[-2.3]", -2},
        {"6AND3", 2}, {"6OR3", 7}, {"6XOR3", 5}, {"6 AND 3", 2}, {" 6 XOR 3 ", 5},
        {"[1+2]", 3}, {"(1+2)", 3}, {"[[1]+[2]]*2", 6}, {"1.2.3", 1.2}, {".5", 0.5}, {"5.", 5},
        // "*" and "/" share one level: a*b/c is (a*b)/c.
        {"FIX[49*1/49]", 1}, {"FIX[3*1/3]", 1}, {"2*6/3", 4}, {"12/3*2/4", 2}, {"SQRT[0]", 0},
    };
    for (const ValueCase& c : cases) {
        // The old text shows that a successful evaluation empties the error.
        std::string error = "stale";
        EXPECT_NEAR(Eval(c.expression, error), c.expected, 1e-9) << c.expression;
        EXPECT_EQ(error, "") << c.expression;
    }
}

TEST(ExprCalculator, ErrorKeysAndResults) {
    // A division by zero or a negative root does not end the evaluation: the failed operation
    // counts as 0, so 1/0+5 gives 5 and SQRT[-4]+1 gives 1. An unknown name ends with -1 and
    // malformed text with 0. A sign may follow * but not + or -, so 2*-3 above is -6 while 2+-3 is
    // MATHERROR16.
    struct Case {
        const char* expression;
        const char* error;
        double result;
    } cases[] = {
        {"1/0", "MATHERROR1", 0},          {"1/0+5", "MATHERROR1", 5},       {"LOG[-8,2]", "MATHERROR2", 0},
        {"LOG[8,0.5]", "MATHERROR3", 0},   {"POW[0,-1]", "MATHERROR4", 0},   {"SQRT[-4]+1", "MATHERROR5", 1},
        {"ASIN[2]", "MATHERROR6", 0},      {"ACOS[2]", "MATHERROR7", 0},     {"LN[-1]", "MATHERROR2", 0},
        {"[1+2", "BRACKETERROR3", 0},      {"((", "BRACKETERROR3", 0},       {")(", "BRACKETERROR3", 0},
        {"1+2)", "BRACKETERROR3", 0},      {"2+FOO", "MATHERROR10 FOO", -1}, {"2*PI", "MATHERROR10 PI", -1},
        {"sin30", "MATHERROR10 sin30", -1}, {"R1+1", "MATHERROR10 R1", -1},  {"2=3", "MATHERROR10 =3", -1},
        // Malformed: an operand or an operator is missing.
        {"2+-3", "MATHERROR16", 0}, {"2--3", "MATHERROR16", 0}, {"SIN", "MATHERROR16", 0},
        {"", "MATHERROR16", 0},     {"   ", "MATHERROR16", 0},  {"()", "MATHERROR16", 0},
        {"(1)(2)", "MATHERROR16", 0}, {"*3", "MATHERROR16", 0}, {"3-", "MATHERROR16", 0},
        {"1,2", "MATHERROR16", 0},  {"POW[2]", "MATHERROR16", 0},
        // Results beyond the range of a double, or no number at all.
        {"EXP[1000]", "MATHERROR18", 0}, {"POW[10,400]", "MATHERROR18", 0}, {"EXP[1000]-EXP[1000]", "MATHERROR18", 0},
        {"1+EXP[1000]OR1", "MATHERROR18", 0}, {"[EXP[1000]]AND0", "MATHERROR18", 0}, {"1E5", "MATHERROR10 E5", -1},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_DOUBLE_EQ(Eval(c.expression, error), c.result) << c.expression;
        EXPECT_EQ(error, c.error) << c.expression;
    }
    std::string error;
    EXPECT_EQ(Eval(std::string(10000, '1').c_str(), error), 0);
    EXPECT_EQ(error, "MATHERROR17");
    std::string longest = "1";
    while (longest.size() < 999) longest += "+0";
    // 999 characters are still accepted, while the condition test sees 1000 refused.
    EXPECT_EQ(longest.size(), 999u);
    EXPECT_EQ(Eval(longest.c_str(), error), 1);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Eval(std::string(400, '9').c_str(), error), 0);  // a literal past the range of a double
    EXPECT_EQ(error, "MATHERROR18");
}

TEST(ExprCalculator, Definitions) {
    CExprCalculator calculator;
    std::string error;
    // R1 must not be replaced inside R10, or the sum would be 50+5 and not 12.
    EXPECT_EQ(calculator.Evaluate("R10+R1", "R1=5;R10=7", error), 12);
    EXPECT_EQ(error, "");
    // The definitions stay for a call without new ones, until Reset.
    EXPECT_EQ(calculator.Evaluate("R10*2", nullptr, error), 14);
    // Blanks and the empty entry are skipped. The negative value has to act as one operand, since
    // 2--5 as plain text would be malformed; the result is 2+5.
    EXPECT_EQ(calculator.Evaluate("2-R1", " R1 = -5.000;; R2=3.000", error), 7);
    EXPECT_EQ(calculator.Evaluate("R2-R1", nullptr, error), 8);
    calculator.Reset();
    EXPECT_EQ(calculator.Evaluate("R2", nullptr, error), -1);
    EXPECT_EQ(error, "MATHERROR10 R2");

    // An empty value and one that is no plain number have separate keys; another name does not
    // count as a plain number.
    EXPECT_EQ(calculator.Evaluate("R1", "R1=", error), -1);
    EXPECT_EQ(error, "MATHERROR8");
    EXPECT_EQ(calculator.Evaluate("R1", "R1=R2", error), -1);
    EXPECT_EQ(error, "MATHERROR9");
    EXPECT_EQ(calculator.Evaluate("R1", "R1=1 2", error), -1);
    EXPECT_EQ(error, "MATHERROR9");

    // A value holding its own name doubles the text at every definition: bounded like the input.
    std::string growing;
    // Forty doublings would ask for 2 to the power 40 characters, so the bound has to hold while
    // definitions are applied, not only on the input.
    for (int i = 0; i < 40; ++i) growing += "a=aa;";
    EXPECT_EQ(calculator.Evaluate("a", growing.c_str(), error), -1);
    EXPECT_EQ(error, "MATHERROR17");
    // Many replacements of one name in one pass.
    std::string sum = "R1";
    while (sum.size() < 990) sum += "+R1";
    // Each further term adds three characters, so the text ends at 992 characters with 331 names,
    // and (992+1)/3 is their sum.
    EXPECT_EQ(calculator.Evaluate(sum, "R1=1", error), double(sum.size() + 1) / 3);
    EXPECT_EQ(error, "");
}

TEST(ExprCalculator, DefinitionTextHelpers) {
    EXPECT_EQ(CExprCalculator::WrapNegativeValues("R1=-5.000;R2=3.000"), "R1=(0-5.000);R2=3.000");
    EXPECT_EQ(CExprCalculator::WrapNegativeValues("R1=1;R2=-2;R3=-3"), "R1=1;R2=(0-2);R3=(0-3)");
    EXPECT_EQ(CExprCalculator::WrapNegativeValues("R1=2"), "R1=2");
    EXPECT_TRUE(CExprCalculator::IsPlainValue(" (0-5.000) "));
    EXPECT_FALSE(CExprCalculator::IsPlainValue(""));
    EXPECT_FALSE(CExprCalculator::IsPlainValue("1.#INF"));
    EXPECT_FALSE(CExprCalculator::IsPlainValue("1*2"));
    std::string text = "2*PI+PI1+[PI]";
    CExprCalculator::ReplacePi(text);
    EXPECT_EQ(text, "2*3.1415926+PI1+[3.1415926]");
    text = "PI";
    CExprCalculator::ReplacePi(text);
    // A text that is PI alone is left as it is, which fits the macro test: MATHERROR10 for PI but
    // 6.2831852 for 2*PI.
    EXPECT_EQ(text, "PI");
}

TEST(ExprCalculator, MacroVariables) {
    const std::vector<double> vars = Variables();
    // An index is rounded before the range check: -0.4 becomes 0 and is accepted, while #1*10000
    // is 24000, beyond the 1000 entries. A computed index out of range has its own text, but a
    // literal #1500 is reported as an unknown name. Unlike Evaluate, a macro with an error returns
    // 0, so 1/0+5 is not 5.
    struct Case {
        const char* expression;
        double expected;
        const char* error;
    } cases[] = {
        {"#[#1]", 9, ""},          {"#1", 2.4, ""},           {"#3", 1.23456, ""},
        {"#8/2/2", 2, ""},         {"2-#4", 7, ""},           {"#4*#4", 25, ""},
        {"#[#[#5]]", 9, ""},       {"#[-0.4]+1", 1, ""},      {"#[2.5]", 1.23456, ""},  // the index rounds to 3
        {"#[-1]+1", 0, "Out of Param Limit"},  // rounds to -1, not to #0
        {"2*PI", 6.2831852, ""},   {"#12+#1", 2.4, ""},
        {"#[#1*10000]", 0, "Out of Param Limit"},             {"#[-2]", 0, "Out of Param Limit"},
        {"#[1/0]", 0, "MATHERROR1"}, {"1/0+5", 0, "MATHERROR1"},
        {"PI", 0, "MATHERROR10 PI"}, {"2PI", 0, "MATHERROR10 PI"}, {"#1500+1", 0, "MATHERROR10 #1500"},
        {"#[1", 0, "BRACKETERROR3"}, {"#", 0, "MATHERROR10 #"},
    };
    for (const Case& c : cases) {
        CExprCalculator calculator;
        std::string error;
        double value = calculator.EvaluateMacro(c.expression, vars, error);
        EXPECT_NEAR(value, c.expected, 1e-9) << c.expression;
        EXPECT_EQ(error, c.error) << c.expression;
    }
}

// Variables go into the text in a form that reads back to the same double.
TEST(ExprCalculator, MacroVariablesKeepTheirWholeValue) {
    std::vector<double> vars(10, 0.0);
    vars[1] = 0.0004;
    vars[2] = 1.0 / 3;
    // 1E5 is refused as a number above, so 1e300 and -1e-20 test values whose short form would
    // need an exponent.
    vars[3] = 1e300;
    vars[4] = -1e-20;
    vars[5] = 0.1;
    struct Case {
        const char* expression;
        double expected;
        const char* error;
    } cases[] = {
        {"#1*1000", 0.4, ""}, {"1/#1", 2500, ""}, {"#2*3", 1, ""},
        {"#3*#3", 0, "MATHERROR18"}, {"#3/#3", 1, ""}, {"#5+#5+#5", 0.1 + 0.1 + 0.1, ""},
    };
    for (const Case& c : cases) {
        CExprCalculator calculator;
        std::string error;
        double value = calculator.EvaluateMacro(c.expression, vars, error);
        EXPECT_DOUBLE_EQ(value, c.expected) << c.expression;
        EXPECT_EQ(error, c.error) << c.expression;
    }
    CExprCalculator calculator;
    std::string error;
    EXPECT_EQ(calculator.EvaluateMacro("#4", vars, error), -1e-20);
    EXPECT_EQ(error, "");
}

TEST(ExprCalculator, Conditions) {
    // == and <> treat a difference of 0.00005 as none but 0.001 as one, while <= is stricter:
    // 3<=2.99999 does not hold. An error inside a side follows MATHERROR14 for the left and
    // MATHERROR15 for the right. An operator at the very start counts as none found, whereas a
    // blank before it makes an empty left side.
    struct Case {
        const char* condition;
        int holds;
        const char* error;
    } cases[] = {
        {"3>=3", 1, ""},          {"3>3.00005", 0, ""},       {"3==3.00005", 1, ""},     {"3<>3.00005", 0, ""},
        {"3<>3.001", 1, ""},      {"2<3", 1, ""},             {"3<=2.99999", 0, ""},     {"R1*2 > R2", 1, ""},
        {"3=3", 0, "MATHERROR11"}, {">3", 0, "MATHERROR11"},  {" >3", 0, "MATHERROR12"}, {"3> ", 0, "MATHERROR13"},
        {"1/0>2", 0, "MATHERROR14 ,MATHERROR1"},              {"2>FOO", 0, "MATHERROR15 ,MATHERROR10 FOO"},
    };
    for (const Case& c : cases) {
        CExprCalculator calculator;
        std::string error;
        EXPECT_EQ(calculator.EvaluateCondition(c.condition, "R1=5;R2=9", error), c.holds) << c.condition;
        EXPECT_EQ(error, c.error) << c.condition;
    }
    std::string error;
    CExprCalculator calculator;
    EXPECT_EQ(calculator.EvaluateCondition(std::string(1000, '1'), nullptr, error), 0);
    EXPECT_EQ(error, "MATHERROR17");
}

TEST(ExprCalculator, MacroConditions) {
    const std::vector<double> vars = Variables();
    struct Case {
        const char* condition;
        int holds;
        const char* error;
    } cases[] = {
        {"#1GT2", 1, ""}, {"#1 EQ 2.4", 1, ""}, {"#2 LT #1", 0, ""}, {"#[#1] GE 9", 1, ""}, {"#1 NE 2.4", 0, ""},
        {"#1 LE [#2-#8]", 0, ""}, {"#1 = 2", 0, "MATHERROR11"}, {"#1 GT #[-5]", 0, "MATHERROR15 ,Out of Param Limit"},
    };
    for (const Case& c : cases) {
        CExprCalculator calculator;
        std::string error;
        EXPECT_EQ(calculator.EvaluateMacroCondition(c.condition, vars, error), c.holds) << c.condition;
        EXPECT_EQ(error, c.error) << c.condition;
    }
}

// The HNC-21T entry points take radians for their own evaluation only.
TEST(ExprCalculator, RadianModeDoesNotLeak) {
    const std::vector<double> vars = Variables();
    CExprCalculator calculator;
    std::string error;
    // 30 radians have a sine of about -0.988, so the condition below holds; in degrees the sine is
    // 0.5 and it does not.
    EXPECT_NEAR(calculator.EvaluateMacroRadians("SIN[30]", vars, error), std::sin(30.0), 1e-12);
    // ATAN still answers in degrees: the mode changes how the argument of SIN is read.
    EXPECT_NEAR(calculator.EvaluateMacroRadians("ATAN[1]", vars, error), 45, 1e-12);
    EXPECT_EQ(calculator.EvaluateMacroConditionRadians("SIN[30] LT 0", vars, error), 1);
    EXPECT_EQ(GetExprAngleMode(), 0);
    EXPECT_NEAR(calculator.EvaluateMacro("SIN[30]", vars, error), 0.5, 1e-12);
    EXPECT_NEAR(calculator.Evaluate("SIN[30]", nullptr, error), 0.5, 1e-12);
    EXPECT_EQ(calculator.EvaluateMacroCondition("SIN[30] LT 0", vars, error), 0);
}

TEST(ExprCalculator, LanguageTextsForEveryKey) {
    const char* keys[] = {"BRACKETERROR3", "MATHERROR1",  "MATHERROR2",  "MATHERROR3",  "MATHERROR4",  "MATHERROR5",
                          "MATHERROR6",    "MATHERROR7",  "MATHERROR8",  "MATHERROR9",  "MATHERROR10", "MATHERROR11",
                          "MATHERROR12",   "MATHERROR13", "MATHERROR14", "MATHERROR15", "MATHERROR16", "MATHERROR17",
                          "MATHERROR18"};
    for (const char* file : {"lang_cn_main.ini", "lang_en_main.ini"}) {
        // Reset first, so that texts of the previous file cannot hide a key missing from this one.
        g_LangMain.Reset();
        g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/" + file);
        ASSERT_TRUE(g_LangMain.ReadFile()) << file;
        for (const char* key : keys) EXPECT_FALSE(g_LangMain.GetValue("CNCCODE", key).empty()) << file << " " << key;
        // The unknown name is formatted into this text, so it must hold exactly one conversion.
        EXPECT_EQ(kt::CountConversions(g_LangMain.GetValue("CNCCODE", "MATHERROR10")), 1) << file;

        std::string error;
        Eval("2+FOO", error);
        EXPECT_EQ(error, kt::FormatText(g_LangMain.GetValue("CNCCODE", "MATHERROR10"), {"FOO"}));
        CExprCalculator calculator;
        calculator.EvaluateCondition("1/0>1", nullptr, error);
        EXPECT_EQ(error, g_LangMain.GetValue("CNCCODE", "MATHERROR14") + " ," + g_LangMain.GetValue("CNCCODE", "MATHERROR1"));
    }
    // The other tests expect bare keys, so the loaded texts must not stay in the global object.
    g_LangMain.Reset();
    g_LangMain.SetPath("");
}
