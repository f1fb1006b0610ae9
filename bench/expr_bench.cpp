// Expressions per second of the evaluator: a mix of typical macro expressions and conditions, and
// the simple expression on its own; then the same arithmetic parsed and evaluated from its text by
// our evaluator and by muparser, printed side by side.
#include "SideBySide.h"
#include "state/ExprCalculator.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Chooses which of the calculator's four entry points a sample goes through in EvaluateOne. The
// Macro kinds read numbered variables (#1) from a vector, the other two read names (R1) from a
// definitions string. A new kind needs its own case there, since the switch has no default.
enum class Kind { Macro, MacroCondition, Definitions, Condition };

struct Sample {
    Kind kind;
    const char* text;
};

// Eleven samples taken in turn by index modulo the array size. 100,000 is not a multiple of 11, so
// the first ten run 9,091 times an iteration and the last 9,090. Adding or removing a line changes
// the mix, and rates from before and after no longer compare.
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
    // Values cycle from 1 to 12 in steps of 0.5, so none is zero and a division by a variable
    // stays finite: v[1] is 1.5, v[2] is 2, v[23] is 1 again.
    for (int i = 0; i < 1000; ++i) v[size_t(i)] = 0.5 * (i % 23) + 1;
    return v;
}

void EvaluateOne(const Sample& s, const std::vector<double>& vars, std::string& error) {
    CExprCalculator calculator;  // as the interpreters do: one calculator per check
    switch (s.kind) {
    // The result is used nowhere else; DoNotOptimize keeps the compiler from dropping the call
    // being timed.
    case Kind::Macro: benchmark::DoNotOptimize(calculator.EvaluateMacro(s.text, vars, error)); break;
    case Kind::MacroCondition: benchmark::DoNotOptimize(calculator.EvaluateMacroCondition(s.text, vars, error)); break;
    case Kind::Definitions:
        // With these values the sample comes to 8.5 + 2.5 + 3 = 14.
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
    // kIsRate divides the total by the measured time, so the counter must hold all expressions of
    // all iterations, not those of one.
    state.counters["expressions/s"] =
        benchmark::Counter(double(state.iterations()) * kCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypicalMix)->Unit(benchmark::kMillisecond);

void BM_Simple(benchmark::State& state) {
    const std::vector<double> vars = Variables();
    std::string error;
    for (auto _ : state) {
        // Built inside the loop, so its construction is part of the measured time, as in the mix.
        CExprCalculator calculator;
        benchmark::DoNotOptimize(calculator.EvaluateMacro("#1*2+SIN[30]", vars, error));
    }
    state.counters["expressions/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Simple);

// One expression in the two syntaxes: ours ([] for function arguments) and muparser's.
struct PeerPair {
    const char* ours;
    const char* peer;
};
// Both texts of a pair must give the same value for the R values below; SameValues checks this
// before anything is timed. POW[R1,2] stands beside R1^2, for example.
const PeerPair kPeerMix[] = {
    {"(1.5+2.25)*4-7/2", "(1.5+2.25)*4-7/2"},
    {"R1*2-R2/3+R10", "R1*2-R2/3+R10"},
    {"SQRT[R1*R1+R10*R10]", "sqrt(R1*R1+R10*R10)"},
    {"ABS[R2]+POW[R1,2]/4", "abs(R2)+R1^2/4"},
    {"((R1+R2)*(R10-R1))/2-R2*R2", "((R1+R2)*(R10-R1))/2-R2*R2"},
};
const char* const kDefinitions = "R10=3.000;R2=-7.500;R1=4.250";
// Each of the five pairs runs 2,000 times an iteration. The label printed in main states this
// number as text and has to change with it.
constexpr int kPeerCount = 10000;

void BM_ParseAndEvaluate_Ours(benchmark::State& state) {
    std::string error;
    // One calculator serves the whole run, matching the single parser on the muparser side. The
    // definitions string is still handed over with every call.
    CExprCalculator calculator;
    for (auto _ : state) {
        for (int i = 0; i < kPeerCount; ++i)
            benchmark::DoNotOptimize(calculator.Evaluate(kPeerMix[size_t(i) % std::size(kPeerMix)].ours, kDefinitions, error));
    }
    state.counters["expressions/s"] =
        benchmark::Counter(double(state.iterations()) * kPeerCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseAndEvaluate_Ours)->Unit(benchmark::kMillisecond);

void BM_ParseAndEvaluate_Muparser(benchmark::State& state) {
    // The same values as kDefinitions. DefineVar keeps the addresses, so these variables must live
    // as long as the parser evaluates.
    double r1 = 4.25, r2 = -7.5, r10 = 3;
    mu::Parser parser;
    parser.DefineVar("R1", &r1);
    parser.DefineVar("R2", &r2);
    parser.DefineVar("R10", &r10);
    for (auto _ : state) {
        for (int i = 0; i < kPeerCount; ++i) {
            // Setting the expression discards muparser's compiled form; without it, later Eval
            // calls would skip the parsing.
            parser.SetExpr(kPeerMix[size_t(i) % std::size(kPeerMix)].peer);  // parsed again from the text
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
    state.counters["expressions/s"] =
        benchmark::Counter(double(state.iterations()) * kPeerCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseAndEvaluate_Muparser)->Unit(benchmark::kMillisecond);

// Both sides must compute the same values, or the comparison means nothing.
bool SameValues() {
    double r1 = 4.25, r2 = -7.5, r10 = 3;
    mu::Parser parser;
    parser.DefineVar("R1", &r1);
    parser.DefineVar("R2", &r2);
    parser.DefineVar("R10", &r10);
    for (const PeerPair& p : kPeerMix) {
        std::string error;
        CExprCalculator calculator;
        double ours = calculator.Evaluate(p.ours, kDefinitions, error);
        parser.SetExpr(p.peer);
        // An error reported by our side counts as a difference too. The tolerance is absolute,
        // which suits results of this size: the last pair gives 2.03125 - 56.25 = -54.21875.
        if (!error.empty() || std::fabs(ours - parser.Eval()) > 1e-9) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the options it knows, so whatever is left is a mistyped
    // one.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!SameValues()) {
        std::fprintf(stderr, "our evaluator and muparser give different values\n");
        return 1;
    }
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The two names must match the registered benchmark functions, and the call comes after the
    // run because the reporter gets its timings from it.
    reporter.Print({{"parse and evaluate 10,000 expressions", "BM_ParseAndEvaluate_Ours",
                     "BM_ParseAndEvaluate_Muparser", "muparser"}});
    benchmark::Shutdown();
    return 0;
}
