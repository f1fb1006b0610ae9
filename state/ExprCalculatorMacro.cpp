// FANUC macro variables and the condition forms of CExprCalculator.
#include "state/ExprCalculator.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr const char* kOutOfParamLimit = "Out of Param Limit";
// Sides closer than this count as equal in Holds: 5.00005 EQ 5 is true, and 5.00005 GT 5 is false.
constexpr double kTolerance = 0.0001;

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Tries the operators in table order, not in text order, and returns the 1-based position of the
// one found, or 0. "1LT2NE3" therefore splits at NE, into "1LT2" and "3". Longer symbols must come
// first in the table: if ">" stood before ">=", "A>=B" would split into "A" and "=B".
int Split(std::string_view text, const std::string_view (&operators)[6], std::string& left, std::string& right) {
    left.clear();
    right.clear();
    for (int k = 0; k < 6; ++k) {
        size_t at = text.find(operators[k]);
        // An operator at the very start has no left side, so the search moves on to the next
        // operator in the table.
        if (at == std::string_view::npos || at == 0) continue;
        std::string_view l = text.substr(0, at);
        std::string_view r = text.substr(at + operators[k].size());
        while (!l.empty() && kt::IsSpace(l.back())) l.remove_suffix(1);
        while (!r.empty() && kt::IsSpace(r.front())) r.remove_prefix(1);
        // Only the spaces beside the operator are gone. A left side made of spaces ends up empty
        // here, which EvaluateSides reports as an error of its own.
        left.assign(l);
        right.assign(r);
        return k + 1;
    }
    return 0;
}

// op is the number Split returned, so both operator tables must keep the order of these cases: not
// equal, at least, at most, greater, less, equal.
bool Holds(int op, double l, double r) {
    bool apart = std::fabs(l - r) >= kTolerance;
    switch (op) {
    case 1: return apart;
    case 2: return l >= r;
    case 3: return l <= r;
    case 4: return apart && l > r;
    case 5: return apart && l < r;
    case 6: return !apart;
    default: return false;
    }
}

}  // namespace

int CExprCalculator::SplitCondition(std::string_view text, std::string& left, std::string& right) {
    static const std::string_view operators[6] = {"<>", ">=", "<=", ">", "<", "=="};
    return Split(text, operators, left, right);
}

int CExprCalculator::SplitMacroCondition(std::string_view text, std::string& left, std::string& right) {
    // Same order of meanings as in SplitCondition, because Holds decides by position alone.
    static const std::string_view operators[6] = {"NE", "GE", "LE", "GT", "LT", "EQ"};
    return Split(text, operators, left, right);
}

// Replaces PI only where no ASCII letter or digit touches it: "2*PI" becomes "2*3.1415926", while
// the PI in "SPIN" stays. Texts of up to three characters return unchanged.
void CExprCalculator::ReplacePi(std::string& text) {
    if (text.size() <= 3 || text.find("PI") == std::string::npos) return;
    std::string out;
    out.reserve(text.size() + 16);
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == 'P' && i + 1 < n && text[i + 1] == 'I' && (i == 0 || !IsAsciiAlnum(text[i - 1])) &&
            (i + 2 >= n || !IsAsciiAlnum(text[i + 2]))) {
            out += "3.1415926";
            ++i;
        } else {
            out += text[i];
        }
    }
    text.swap(out);
}

void CExprCalculator::SubstituteVariables(std::string_view text, std::span<const double> variables,
                                          std::string& out) const {
    // #n takes the value in the shortest fixed form that reads back exactly; a negative value is bracketed so that it follows an
    // operator safely (2-#1 with #1 = -5 is 2-(0-5.000)). #1000 and up stay and fail as unknown.
    const size_t defined = std::min<size_t>(variables.size(), kVariableCount);
    // out is emptied before text is read, so text must not be a view into out.
    out.clear();
    out.reserve(text.size() + 32);
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        // A '#' with no digit after it is copied as it stands, so "#[" is not resolved here;
        // FindIndirection has to run first.
        if (text[i] != '#' || i + 1 >= n || !IsDigit(text[i + 1])) {
            out += text[i++];
            continue;
        }
        size_t j = i + 1;
        size_t number = 0;
        while (j < n && IsDigit(text[j])) {
            // Accumulation stops once number reaches kVariableCount, so a long run of digits
            // cannot overflow, while j still moves past the whole run. Leading zeros do no harm:
            // #007 is #7.
            if (number < kVariableCount) number = number * 10 + size_t(text[j] - '0');
            ++j;
        }
        // This also covers a span shorter than the variable table: with 10 values, #10 is already
        // undefined.
        if (number >= defined) {
            out.append(text.substr(i, j - i));
        } else {
            // Fixed notation has no exponent, so extreme values get long: the largest double takes
            // 309 digits and the smallest ones more than 320 decimals. The buffer holds either.
            char buffer[400];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), variables[number], std::chars_format::fixed);
            std::string_view value(buffer, ec == std::errc() ? size_t(end - buffer) : 0);
            if (!value.empty() && value.front() == '-') {
                // The value brings its own minus sign, so -2.5 is written as (0-2.5).
                out += "(0";
                out += value;
                out += ')';
            } else {
                out += value;
            }
        }
        i = j;
    }
}

// Works out the number inside "#[...]". It calls FindIndirection for nested brackets, and
// FindIndirection calls it back, each level on a shorter text. With #1 = 3, "#1+2" becomes "3+2"
// and index 5. On false, index is untouched and the reason is in m_error.
bool CExprCalculator::EvaluateMacroIndex(std::string_view inner, std::span<const double> variables, int& index) {
    std::string text(inner);
    if (!FindIndirection(text, variables)) return false;
    std::string substituted;
    SubstituteVariables(text, variables, substituted);
    double value = EvaluateText(substituted, "");
    if (!m_error.empty()) return false;
    // Rounded half away from zero: #[-1] is out of range, not #0.
    double rounded = std::round(value);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The cast below would be undefined for NaN or a value beyond int.
    if (!(rounded >= 0 && rounded <= kMaxMacroIndex)) {
        m_error = kOutOfParamLimit;
        return false;
    }
    index = static_cast<int>(rounded);
    return true;
}

// Rewrites "#[...]" as "#n", working out nested ones first. With #1 = 4, "#[#[1]+1]" has the inner
// text "#[1]+1", which becomes "#1+1", then 5, so the result is "#5". On false, text may already
// be partly rewritten.
bool CExprCalculator::FindIndirection(std::string& text, std::span<const double> variables) {
    size_t from = 0;
    size_t at;
    while ((at = text.find("#[", from)) != std::string::npos) {
        int depth = 0;
        size_t close = std::string::npos;
        // Starts on the opening bracket itself, so depth is 1 after the first step and returns to
        // 0 at its partner.
        for (size_t i = at + 1; i < text.size(); ++i) {
            if (text[i] == '[') {
                ++depth;
            } else if (text[i] == ']' && --depth == 0) {
                close = i;
                break;
            }
        }
        if (close == std::string::npos) return true;  // left for the bracket check
        std::string pattern = text.substr(at, close + 1 - at);
        int index = 0;
        // Drops the leading "#[" and the closing "]": "#[12]" has 5 characters, and the 2 from
        // position 2 are "12".
        if (!EvaluateMacroIndex(std::string_view(pattern).substr(2, pattern.size() - 3), variables, index)) return false;
        std::string replacement(1, '#');
        replacement += kt::FormatInt(index);
        size_t pos = at;
        // Identical patterns further on get the same number in this pass, so a repeated index is
        // evaluated once.
        while ((pos = text.find(pattern, pos)) != std::string::npos) {
            text.replace(pos, pattern.size(), replacement);
            pos += replacement.size();
        }
        from = at;
    }
    return true;
}

// Shared core of the macro evaluations. It does not clear earlier errors, so the caller does that
// first. A result of 0 is a real value only if m_error is empty.
double CExprCalculator::MacroValue(std::string_view expression, std::span<const double> variables) {
    if (expression.size() > kMaxTextLength) {
        SetError("MATHERROR17");
        return 0;
    }
    std::string text(expression);
    // Must come before SubstituteVariables, which recognises '#' only when a digit follows.
    if (!FindIndirection(text, variables)) return 0;
    ReplacePi(text);
    SubstituteVariables(text, variables, m_scratch);
    double value = EvaluateText(m_scratch, "");
    return m_error.empty() ? value : 0;
}

// error is empty on success; otherwise it holds the message and the return value is 0.
double CExprCalculator::EvaluateMacro(std::string_view expression, std::span<const double> variables,
                                      std::string& error) {
    error.clear();
    ClearErrors();
    double value = MacroValue(expression, variables);
    error = m_error;
    return value;
}

double CExprCalculator::EvaluateMacroRadians(std::string_view expression, std::span<const double> variables,
                                             std::string& error) {
    // Lives until the return, so the index expressions inside "#[...]" are evaluated in radians as
    // well.
    ScopedExprAngleMode radians(1);
    return EvaluateMacro(expression, variables, error);
}

// Common path of the four condition forms: split the text, evaluate both sides, compare. "#1 GT 5"
// with #1 = 7 gives operator 4, sides 7 and 5, and result 1. A result of 0 means either false or
// failed, so callers must look at error. The first failing check decides the message, and the
// right side is not evaluated once the left has failed.
template <typename SideEvaluator>
int CExprCalculator::EvaluateSides(std::string_view condition, SplitFunction split, SideEvaluator evaluate,
                                   std::string& error) {
    error.clear();
    ClearErrors();
    int result = 0;
    std::string left, right;
    // -1 marks an overlong text; Split itself returns only 0 to 6.
    int op = condition.size() > kMaxTextLength ? -1 : split(condition, left, right);
    std::string sideError;
    double l = 0, r = 0;
    if (op < 0) SetError("MATHERROR17");
    else if (op == 0) SetError("MATHERROR11");
    else if (left.empty()) SetError("MATHERROR12");
    else if (right.empty()) SetError("MATHERROR13");
    else if (l = evaluate(left, sideError); !sideError.empty()) SetError("MATHERROR14");
    else if (r = evaluate(right, sideError); !sideError.empty()) SetError("MATHERROR15");
    else result = Holds(op, l, r) ? 1 : 0;
    // Adds the side's own message after the one that tells which side failed.
    if (!sideError.empty()) m_error += " ," + sideError;
    error = m_error;
    return result;
}

int CExprCalculator::EvaluateCondition(std::string_view condition, const char* definitions, std::string& error) {
    // Without new definitions the sides see the ones this calculator already holds.
    if (definitions != nullptr) m_definitions = definitions;
    // The lambda keeps only this pointer, so m_definitions must not change until both sides are
    // evaluated.
    const char* effective = m_definitions.c_str();
    return EvaluateSides(condition, SplitCondition, [effective](const std::string& side, std::string& sideError) {
        CExprCalculator calculator;
        return calculator.Evaluate(side, effective, sideError);
    }, error);
}

int CExprCalculator::EvaluateMacroCondition(std::string_view condition, std::span<const double> variables,
                                            std::string& error) {
    return EvaluateSides(condition, SplitMacroCondition, [variables](const std::string& side, std::string& sideError) {
        // Each side gets a calculator of its own, so its errors come back through sideError and do
        // not overwrite this object's m_error.
        CExprCalculator calculator;
        return calculator.EvaluateMacro(side, variables, sideError);
    }, error);
}

// Takes the symbol operators, and its sides read variables with angles in radians.
int CExprCalculator::EvaluateConditionVars(std::string_view condition, std::span<const double> variables,
                                           std::string& error) {
    return EvaluateSides(condition, SplitCondition, [variables](const std::string& side, std::string& sideError) {
        CExprCalculator calculator;
        return calculator.EvaluateMacroRadians(side, variables, sideError);
    }, error);
}

int CExprCalculator::EvaluateMacroConditionRadians(std::string_view condition, std::span<const double> variables,
                                                   std::string& error) {
    // The angle mode belongs to the thread, not to a calculator, so it also reaches the
    // calculators created for the two sides.
    ScopedExprAngleMode radians(1);
    return EvaluateMacroCondition(condition, variables, error);
}
