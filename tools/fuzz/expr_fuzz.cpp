// LINK: state
// The evaluator on arbitrary texts: the first line is the expression, the rest the definitions.
#include "state/ExprCalculator.h"

#include <cmath>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t cut = text.find('\n');
    std::string expression = text.substr(0, cut);
    std::string definitions = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    static const std::vector<double> variables = [] {
        std::vector<double> v(1000);
        for (size_t i = 0; i < v.size(); ++i) v[i] = (double(i % 17) - 8.5) * std::pow(10.0, double(i % 7) - 3);
        v[7] = 1e300;
        v[9] = 1.0 / 3;
        return v;
    }();
    CExprCalculator calculator;
    std::string error;
    double values[] = {
        calculator.Evaluate(expression, definitions.c_str(), error),
        double(calculator.EvaluateCondition(expression, definitions.c_str(), error)),
        calculator.EvaluateMacro(expression, variables, error),
        double(calculator.EvaluateMacroCondition(expression, variables, error)),
        calculator.EvaluateMacroRadians(expression, variables, error),
    };
    for (double v : values)
        if (!std::isfinite(v)) __builtin_trap();  // every overflow is an error with a value of 0
    return 0;
}
