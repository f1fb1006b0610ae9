// Random and truncated expressions through every entry point: the sanitizers must stay silent and
// every failure must come with an error text.
#include "state/ExprCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// The pieces are joined with no separator, so a random text can split or fuse tokens: "#" then "1"
// reads like "#1", and "#[" may never be closed. The byte above 0x7F is negative where char is
// signed, which matters to character classification.
const char* const kPieces[] = {"#",   "#[",  "[",   "]",    "(",   ")",  ",",    "+",   "-",   "*",    "/",
                               "1",   "2.5", "0",   ".",    "#1",  "#2", "#999", "R1",  "PI",  "SIN",  "COS",
                               "TAN", "ATAN", "ASIN", "POW", "LOG", "LN", "SQRT", "ROUND", "AND", "XOR", "OR",
                               " ",   ">",   "<",   "=",    "GT",  "EQ", "=",    ";",   "\t",  "\xB0", "E"};

const char* const kTypical[] = {"#1*2+SIN[30]", "#[#2+1]*ATAN[1]/[2]", "POW[#1,2]+LOG[8,2]", "#1 GT [#2*2]",
                                "R1*2-R2/3>=R3", "ROUND[#3*100]/100", "[[#1+#2]*[#3-#4]]/2", "ATAN[#1]/[#2]"};

}  // namespace

TEST(ExprFuzz, RandomAndTruncatedTextsNeverCrash) {
    // The seed is fixed and the numbers are reduced with % rather than a distribution, so each run
    // builds the same texts and a failure can be repeated.
    std::mt19937 random(20261226);
    std::vector<double> vars(1000);
    // The values run from -8.5 to 7.5 in whole steps, so none is zero or an integer.
    for (size_t i = 0; i < vars.size(); ++i) vars[i] = double(i % 17) - 8.5;
    std::vector<std::string> texts;
    for (int n = 0; n < 4000; ++n) {
        std::string text;
        int count = int(random() % 24);
        for (int k = 0; k < count; ++k) text += kPieces[random() % std::size(kPieces)];
        texts.push_back(text);
    }
    // The prefixes run from the empty text to the whole one; the 12 characters of "#1 GT [#2*2]"
    // give 13 texts.
    for (const char* typical : kTypical)
        for (size_t cut = 0; cut <= std::string(typical).size(); ++cut) texts.emplace_back(typical, cut);
    texts.push_back(std::string(1200, '['));
    texts.push_back(std::string(999, '-'));
    // Each round adds 4 characters, "#[1]" and then "#[#[1]1]". Since size + 3 < limit means size
    // + 4 <= limit, the text never exceeds the limit.
    std::string nested;
    while (nested.size() + 3 < CExprCalculator::kMaxTextLength) nested = "#[" + nested + "1]";
    texts.push_back(nested);
    texts.push_back(std::string(333, '(') + "1" + std::string(333, ')'));

    for (const std::string& text : texts) {
        CExprCalculator calculator;
        std::string error;
        double value = calculator.Evaluate(text, "R1=2;R2=-3;R3=4.5", error);
        if (!error.empty()) {
            // Failures other than operator refusals (MATHERROR1 to 7) give 0 or -1.
            bool refusal = error.rfind("MATHERROR", 0) == 0 && error.size() == 10 && error[9] >= '1' && error[9] <= '7';
            if (!refusal) {
                EXPECT_TRUE(value == 0 || value == -1) << text << " -> " << error;
            }
        }
        value = calculator.EvaluateMacro(text, vars, error);
        // The error string still holds the first call's text here, so a success that returned a
        // non-zero value without clearing it would fail too.
        if (!error.empty()) {
            EXPECT_EQ(value, 0) << text;
        }
        calculator.EvaluateMacroRadians(text, vars, error);
        int holds = calculator.EvaluateCondition(text, nullptr, error);
        EXPECT_TRUE(holds == 0 || holds == 1);
        holds = calculator.EvaluateMacroConditionRadians(text, vars, error);
        if (!error.empty()) {
            EXPECT_EQ(holds, 0) << text;
        }
    }
    // The angle mode outlives a calculator, so the radian calls must have put it back.
    EXPECT_EQ(GetExprAngleMode(), 0);
}
