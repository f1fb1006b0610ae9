#pragma once
// The steps the FANUC line checks share between reading an address and applying the word: the
// indirect variable address "#[expr]=", the value (a plain number or a macro expression) and the
// report of a refused line.
#include "nc/FanucLexer.h"

#include <span>
#include <string>

class FanucWordReader {
public:
    static constexpr size_t kMaxNumberText = 127;

    enum class Result { Ok, BadNumber, EvalError };
    struct Value {
        double value = 0.0;
        int noDecimalPoint = 0;
        int end = -1;  // last character of the value
        std::string evalError;
    };

    // "#[expr]=" becomes "#n=" with n the rounded value of expr; false with the evaluator's text.
    static bool ResolveIndirect(std::string& address, std::span<const double> macroVars, std::string& evalError);
    // A number must be the whole value text, at most kMaxNumberText characters, of digits, signs
    // and one decimal point at most where the conversion takes it; an expression is evaluated.
    static Result ReadValue(std::string_view line, const std::string& address, int valueStart,
                            std::span<const double> macroVars, FanucDialect dialect, Value& out);
    // The macro variable of a "#n=" address (n within the array) takes the value; others nothing.
    static void SetVariable(const std::string& address, double value, std::span<double> macroVars);
    // LINEERROR2 with the line (and the evaluator's text) into the output list and a message box.
    static void ReportLineError(const std::string& line, const std::string& evaluatorText = {});
    // A dwell given by X or U: seconds, or milliseconds when written without a decimal point.
    static double DwellSeconds(double written, int noDecimalPoint) {
        return noDecimalPoint ? written / 1000.0 : written;
    }
    // The integer part of a value, bounded to the int range (NaN gives 0).
    static int IntPart(double value);
};
