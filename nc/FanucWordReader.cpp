/*
 * Carries a word from its address to its value for the FANUC line checks. ResolveIndirect first
 * turns a computed variable address into a plain one, ReadValue then reads the number or evaluates
 * the expression behind it, and SetVariable stores a result in the caller's macro array. The
 * functions keep no state between calls; errors come back as a result and text, which
 * ReportLineError can show.
 */
#include "nc/FanucWordReader.h"

#include "common/GlobalIni.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"
#include "state/ExprCalculator.h"
#include "state/OutputMessages.h"
#include "state/ProgramNames.h"

#include <cmath>
#include <limits>

namespace {

bool IsNumberText(std::string_view text) {
    if (text.empty() || text.size() > FanucWordReader::kMaxNumberText) return false;
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    double value = 0.0;
    // The right characters are not enough: the conversion must use up the whole text, so 1-2 is
    // refused.
    return kt::ParseDoublePrefix(text, value) == text.size();
}

}  // namespace

int FanucWordReader::IntPart(double value) {
    if (std::isnan(value)) return 0;
    // The limits are compared as doubles before the cast, because converting a double outside the
    // int range is undefined.
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(value);
}

bool FanucWordReader::ResolveIndirect(std::string& address, std::span<const double> macroVars,
                                      std::string& evalError) {
    // Other addresses pass through unchanged and count as success.
    if (address.size() <= 3 || address.compare(0, 2, "#[") != 0 || address.compare(address.size() - 2, 2, "]=") != 0)
        return true;
    CExprCalculator calculator;
    evalError.clear();
    // Cuts off the # and the = but keeps the brackets: #[1+2]= is evaluated as [1+2].
    double index = calculator.EvaluateMacro(std::string_view(address).substr(1, address.size() - 2), macroVars,
                                            evalError);
    if (!evalError.empty()) return false;
    // A variable outside #0 ... #7999 is the evaluator's range alarm, as it is when read.
    const double rounded = std::round(index);
    // Written as a negated range test so that NaN fails it too. An index of 2.5 rounds to 3.
    if (!(rounded >= 0 && rounded <= CExprCalculator::kMaxMacroIndex)) {
        evalError = "Out of Param Limit";
        return false;
    }
    address = kt::FormatText("#%d=", {int(rounded)});
    return true;
}

FanucWordReader::Result FanucWordReader::ReadValue(std::string_view line, const std::string& address,
                                                   int valueStart, std::span<const double> macroVars,
                                                   FanucDialect dialect, Value& out) {
    int isExpr = 0;
    // Starts as an empty range, one before the value, in case the lexer finds no end.
    int end = valueStart - 1;
    bool found = FanucLexer::FindValueEnd(line, address, valueStart, end, isExpr, dialect) != 0;
    out.end = end;
    std::string text;
    if (found && end >= valueStart && size_t(valueStart) < line.size())
        text = TrimText(line.substr(size_t(valueStart), size_t(end - valueStart + 1)));
    if (!found || !isExpr) {
        // When no value was found the text is still empty, so that case ends here as BadNumber as
        // well.
        if (!IsNumberText(text)) return Result::BadNumber;
        kt::ParseDoublePrefix(text, out.value);
        out.noDecimalPoint = text.find('.') == std::string::npos ? 1 : 0;
        return Result::Ok;
    }
    CExprCalculator calculator;
    out.evalError.clear();
    out.value = calculator.EvaluateMacro(text, macroVars, out.evalError);
    // An expression counts as written with a decimal point, so DwellSeconds takes its result as
    // seconds, not milliseconds.
    out.noDecimalPoint = 0;
    return out.evalError.empty() ? Result::Ok : Result::EvalError;
}

void FanucWordReader::SetVariable(const std::string& address, double value, std::span<double> macroVars) {
    int n = 0;
    if (FanucLexer::IsVariableAddress(address, n) && size_t(n) < macroVars.size()) macroVars[size_t(n)] = value;
}

void FanucWordReader::ReportLineError(const std::string& line, const std::string& evaluatorText) {
    std::string format = g_LangMain.GetValueNoMark("CNCCODE", "LINEERROR2");
    std::string message = evaluatorText.empty() ? kt::FormatText(format, {line})
                                                : kt::FormatText(format + "\n%s", {line, evaluatorText});
    AddOutputError(message, 1, 1);
    kt::MessageBox(message, {}, kt::MB_OK);
}
