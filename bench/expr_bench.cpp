// Expressions per second of the evaluator: a mix of typical macro expressions and conditions, and
// the simple expression on its own.
#include "state/ExprCalculator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

enum class Kind { Macro, MacroCondition, Definitions, Condition };

struct Sample {
    Kind kind;
    const char* text;
};

const Sample kMix[] = {
    {Kind::Macro, "#1*2+SIN[30]"},
    {Kind::Macro, "#[#2+1]*3-#4/2"},
    {Kind::Macro, "SQRT[#1*#1+#2*#2]"},
    {Kind::Macro, "ATAN[#2]/[#1]+COS[#3]"},
    {Kind::Macro, "ROUND[#3*100]/100+FIX[#5]"},
    {Kind::Macro, "[#1+#2]*[#3-#4]/2"},
    {Kind::Macro, "POW[#1,2]+2*PI*#5"},
    {Kind::MacroCondition, "#1 GT [#2*2]"},
    {Kind::MacroCondition, "#[#5] LE 10"},
    {Kind::Definitions, "R1*2-R2/3+R10"},
    {Kind::Condition, "R1*2>=R2+R10"},
};

std::vector<double> Variables() {
    std::vector<double> v(1000, 0.0);
    for (int i = 0; i < 1000; ++i) v[size_t(i)] = 0.5 * (i % 23) + 1;
    return v;
}

void EvaluateOne(const Sample& s, const std::vector<double>& vars, std::string& error) {
    CExprCalculator calculator;  // as the interpreters do: one calculator per check
    switch (s.kind) {
    case Kind::Macro: benchmark::DoNotOptimize(calculator.EvaluateMacro(s.text, vars, error)); break;
    case Kind::MacroCondition: benchmark::DoNotOptimize(calculator.EvaluateMacroCondition(s.text, vars, error)); break;
    case Kind::Definitions:
        benchmark::DoNotOptimize(calculator.Evaluate(s.text, "R10=3.000;R2=-7.500;R1=4.250", error));
        break;
    case Kind::Condition:
        benchmark::DoNotOptimize(calculator.EvaluateCondition(s.text, "R10=3.000;R2=-7.500;R1=4.250", error));
        break;
    }
}

// 100,000 expressions of the mix per iteration.
void BM_TypicalMix(benchmark::State& state) {
    const std::vector<double> vars = Variables();
    std::string error;
    constexpr int kCount = 100000;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) EvaluateOne(kMix[size_t(i) % std::size(kMix)], vars, error);
    }
    state.counters["expressions/s"] =
        benchmark::Counter(double(state.iterations()) * kCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypicalMix)->Unit(benchmark::kMillisecond);

void BM_Simple(benchmark::State& state) {
    const std::vector<double> vars = Variables();
    std::string error;
    for (auto _ : state) {
        CExprCalculator calculator;
        benchmark::DoNotOptimize(calculator.EvaluateMacro("#1*2+SIN[30]", vars, error));
    }
    state.counters["expressions/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Simple);

}  // namespace

BENCHMARK_MAIN();
