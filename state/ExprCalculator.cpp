#include "state/ExprCalculator.h"

#include "common/GlobalIni.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"
#include "state/ExprText.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

constexpr std::string_view kSection = "CNCCODE";
constexpr const char* kOutOfRange = "MATHERROR18";

// The language text of a key; the key itself when the language file lacks it, so that a missing
// text never turns an error into success.
std::string CncCodeText(const char* key, bool plainLookup) {
    std::string text = plainLookup ? g_LangMain.GetValue(std::string(kSection), key)
                                   : g_LangMain.GetValueNoMark(std::string(kSection), key);
    if (text.empty()) text = key;
    return text;
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Replaces every "from" in one pass; false (text unchanged) when the result would be longer than
// limit, so that a value holding its own name cannot grow the text without end.
bool ReplaceAll(std::string& text, std::string_view from, std::string_view to, size_t limit) {
    if (from.empty()) return true;
    size_t pos = text.find(from);
    if (pos == std::string::npos) return true;
    std::string out;
    size_t last = 0;
    for (; pos != std::string::npos; pos = text.find(from, last)) {
        out.append(text, last, pos - last);
        out.append(to);
        last = pos + from.size();
        if (out.size() > limit) return false;
    }
    out.append(text, last, std::string::npos);
    if (out.size() > limit) return false;
    text.swap(out);
    return true;
}

// The longest leading number of a run of digits and points (1.2.3 reads as 1.2; "." as 0).
double ParseNumberRun(const char* first, const char* last) {
    double value = 0;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) return kt::AtoF(std::string_view(first, size_t(last - first)));
    if (ec != std::errc()) return 0;
    return value;
}

bool IsOpening(const ExprOperator* op) { return op->priority == 0 && (op->name[0] == '(' || op->name[0] == '['); }

}  // namespace

CExprCalculator::CExprCalculator() : m_table(ExprOperatorTable()) {}

CExprCalculator::~CExprCalculator() = default;

void CExprCalculator::Reset() {
    m_definitions.clear();
    m_error.clear();
}

void CExprCalculator::ClearErrors() {
    m_error.clear();
    ClearExprOperatorError();
}

void CExprCalculator::SetError(const char* key) {
    bool plain = std::string_view(key) == "MATHERROR8" || std::string_view(key) == "MATHERROR9";
    m_error = CncCodeText(key, plain);
}

void CExprCalculator::SetWordError(std::string_view word) {
    std::string format = g_LangMain.GetValue(std::string(kSection), "MATHERROR10");
    if (format.empty()) format = "MATHERROR10 %s";
    m_error = kt::FormatText(format, {word});
}

double CExprCalculator::Evaluate(std::string_view expression, const char* definitions, std::string& error) {
    error.clear();
    ClearErrors();
    double result = 0;
    if (expression.size() > kMaxTextLength) SetError("MATHERROR17");
    else result = EvaluateText(expression, definitions);
    error = m_error;
    return result;
}

double CExprCalculator::EvaluateText(std::string_view expression, const char* definitions) {
    m_operatorStack.clear();
    m_numberStack.clear();
    m_postfix.clear();
    m_expression.assign(expression);
    if (!PrepareBrackets()) return 0;
    if (definitions != nullptr) m_definitions = definitions;
    if (!ApplyDefinitions()) return -1;
    switch (ToPostfix()) {
    case Step::Ok: break;
    case Step::WordError: return -1;
    case Step::BracketError:
    case Step::Malformed: return 0;
    }
    double result = 0;
    if (!EvaluatePostfix(result)) return 0;
    return result;
}

bool CExprCalculator::PrepareBrackets() {
    std::string& text = m_expression;
    constexpr size_t npos = std::string::npos;

    // ATAN[a]/[b] is the arc tangent of a / b: bracket the quotient as one argument.
    size_t at = 0;
    while ((at = text.find("ATAN", at)) != npos) {
        size_t firstOpen = npos, lastClose = npos, separator = npos;
        int opens = 0, closes = 0;
        for (size_t i = at + 4; i < text.size(); ++i) {
            char c = text[i];
            if (c == '[') {
                if (firstOpen == npos) firstOpen = i;
                ++opens;
            } else if (c == ']') {
                ++closes;
                lastClose = i;
                if (separator != npos && opens == closes) break;
            } else if (c == '/') {
                if (firstOpen != npos && lastClose != npos && firstOpen < lastClose && opens == closes) {
                    separator = i;
                    opens = closes = 0;
                    lastClose = npos;
                }
            }
        }
        at += 4;
        if (separator != npos && lastClose != npos && firstOpen < separator && separator < lastClose) {
            text.insert(lastClose + 1, 1, ']');
            text.insert(firstOpen, 1, '[');
        }
    }

    int opens = 0, closes = 0;
    for (char& c : text) {
        if (c == '[' || c == '(') {
            c = '(';
            ++opens;
        } else if (c == ']' || c == ')') {
            c = ')';
            ++closes;
        }
    }
    if (opens != closes) {
        SetError("BRACKETERROR3");
        return false;
    }
    return true;
}

std::string CExprCalculator::WrapNegativeValues(std::string_view text) {
    if (text.find('-') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    while (true) {
        size_t minus = text.find('-');
        if (minus == std::string_view::npos) break;
        out.append(text.substr(0, minus));
        out += "(0";
        size_t semicolon = text.find(';', minus);
        if (semicolon == std::string_view::npos) {
            out.append(text.substr(minus));
            out += ')';
            return out;
        }
        out.append(text.substr(minus, semicolon - minus));
        out += ");";
        text.remove_prefix(semicolon + 1);
    }
    out.append(text);
    return out;
}

bool CExprCalculator::IsPlainValue(std::string_view value) {
    if (value.empty()) return false;
    while (!value.empty() && kt::IsSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && kt::IsSpace(value.back())) value.remove_suffix(1);
    return value.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ +*/") == std::string_view::npos;
}

bool CExprCalculator::ApplyDefinitions() {
    std::string_view work = TrimLeadingBlanks(m_expression.c_str());
    if (m_definitions.empty()) {
        m_expression.assign(TrimBlanks(work));
        return true;
    }
    std::string expression(work);
    std::string definitions = WrapNegativeValues(TrimLeadingBlanks(m_definitions.c_str()));

    std::vector<std::pair<std::string_view, std::string_view>> items;
    std::string_view rest = definitions;
    while (!rest.empty()) {
        size_t cut = rest.find(';');
        std::string_view piece = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (piece.empty()) continue;
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        size_t equals = piece.find('=');
        std::string_view name, value = piece;
        if (equals != std::string_view::npos) {
            name = piece.substr(0, equals);
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
            value = piece.substr(equals + 1);
        }
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        if (!IsPlainValue(value)) {
            SetError(value.empty() ? "MATHERROR8" : "MATHERROR9");
            return false;
        }
        items.emplace_back(name, value);
    }

    // Longest name first, so that R1 never replaces the front of R10; the earliest of equal length.
    while (!items.empty()) {
        size_t longest = 0;
        for (size_t i = 1; i < items.size(); ++i)
            if (items[i].first.size() > items[longest].first.size()) longest = i;
        if (!ReplaceAll(expression, items[longest].first, items[longest].second, kMaxTextLength)) {
            SetError("MATHERROR17");
            return false;
        }
        items.erase(items.begin() + std::ptrdiff_t(longest));
    }
    m_expression.assign(TrimBlanks(expression));
    return true;
}

CExprCalculator::Step CExprCalculator::ToPostfix() {
    RemoveBlanks(m_expression);
    NormalizeExprSigns(m_expression);
    m_operatorStack.clear();
    m_postfix.clear();

    const char* s = m_expression.data();
    const size_t n = m_expression.size();
    size_t i = 0;
    while (i < n) {
        if (IsNumberChar(s[i])) {
            size_t j = i + 1;
            while (j < n && IsNumberChar(s[j])) ++j;
            const double value = ParseNumberRun(s + i, s + j);
            if (!std::isfinite(value)) {  // a literal beyond the range of a double
                SetError(kOutOfRange);
                return Step::Malformed;
            }
            m_postfix.push_back({value, nullptr});
            i = j;
            continue;
        }
        const ExprOperator* op = nullptr;
        size_t length = 0;
        for (const ExprOperator& row : m_table) {
            if (row.name[0] != s[i]) continue;
            size_t k = 1;
            while (row.name[k] != '\0' && i + k < n && row.name[k] == s[i + k]) ++k;
            if (row.name[k] == '\0') {
                op = &row;
                length = k;
                break;
            }
        }
        if (op == nullptr) {
            std::string_view remaining(s + i, n - i);
            size_t end = remaining.find_first_of(" ;,=+-*/()");
            SetWordError(end == 0 || end == std::string_view::npos ? remaining : remaining.substr(0, end));
            return Step::WordError;
        }
        i += length;

        if (op->priority == 0) {
            if (IsOpening(op)) {
                m_operatorStack.push_back(op);
            } else if (op->name[0] == ',') {
                // The first argument of POW or LOG is complete: apply its operators now.
                while (!m_operatorStack.empty() && !IsOpening(m_operatorStack.back())) {
                    m_postfix.push_back({0, m_operatorStack.back()});
                    m_operatorStack.pop_back();
                }
            } else {
                while (!m_operatorStack.empty() && !IsOpening(m_operatorStack.back())) {
                    m_postfix.push_back({0, m_operatorStack.back()});
                    m_operatorStack.pop_back();
                }
                if (m_operatorStack.empty()) {  // a ")" before its "(", as in ")("
                    SetError("BRACKETERROR3");
                    return Step::BracketError;
                }
                m_operatorStack.pop_back();
            }
            continue;
        }
        // Infix operators of equal priority group from the left (8/2/2 is 2); prefix operators
        // (signs and functions) nest.
        while (!m_operatorStack.empty()) {
            const ExprOperator* top = m_operatorStack.back();
            if (IsOpening(top)) break;
            if (top->priority < op->priority || (top->priority == op->priority && !op->infix)) break;
            m_postfix.push_back({0, top});
            m_operatorStack.pop_back();
        }
        m_operatorStack.push_back(op);
    }
    while (!m_operatorStack.empty()) {
        if (IsOpening(m_operatorStack.back())) {
            SetError("BRACKETERROR3");
            return Step::BracketError;
        }
        m_postfix.push_back({0, m_operatorStack.back()});
        m_operatorStack.pop_back();
    }
    return Step::Ok;
}

bool CExprCalculator::EvaluatePostfix(double& result) {
    m_numberStack.clear();
    for (const PostfixToken& token : m_postfix) {
        if (token.op == nullptr) {
            m_numberStack.push_back(token.value);
            continue;
        }
        const size_t count = token.op->operandCount;
        if (m_numberStack.size() < count || token.op->function == nullptr) {
            SetError("MATHERROR16");
            return false;
        }
        double args[3] = {0, 0, 0};
        for (size_t k = 0; k < count; ++k) args[k] = m_numberStack[m_numberStack.size() - count + k];
        m_numberStack.resize(m_numberStack.size() - count);
        const double value = token.op->function(count > 0 ? &args[0] : nullptr, count > 1 ? &args[1] : nullptr,
                                                count > 2 ? &args[2] : nullptr);
        // Overflow to infinity, or no number at all (EXP[1000]-EXP[1000]): an error, never a value.
        if (!std::isfinite(value)) {
            SetError(kOutOfRange);
            return false;
        }
        m_numberStack.push_back(value);
    }
    // Nothing to evaluate, or values left without an operator between them ("(1)(2)").
    if (m_numberStack.size() != 1) {
        SetError("MATHERROR16");
        return false;
    }
    result = m_numberStack.back();
    if (const char* refusal = ExprOperatorError()) SetError(refusal);
    return true;
}
