/*
 * Scans FANUC program lines by character position and rewrites them in place where asked. A word
 * is read in two steps: ReadAddressEx finds the address and where its value begins, then
 * FindValueEnd takes that address as prefix and finds the value's last character. CheckBrackets,
 * IsSkippedBlock and NormalizeMacroText change the caller's string, so positions found before them
 * no longer hold. The control-line checks use 0 both for "not such a line" and for an error, and
 * only the error text tells the two apart. The one state read from outside, apart from the
 * language texts, is the block skip switch.
 */
#include "nc/FanucLexer.h"

#include "common/GlobalIni.h"
#include "nc/FanucParserState.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"
#include "state/FanucPanelSwitches.h"
#include "state/ProgramNames.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kMaxVariable = 7999;

// Plain ASCII on purpose of the comparisons here: bytes outside a to z pass unchanged, whatever
// the locale.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
// Positions are ints, so a longer line is scanned only up to the largest int.
int Length(std::string_view line) { return int(std::min<size_t>(line.size(), 0x7fffffff)); }

std::string FormatLine(const char* key, std::initializer_list<kt::FormatArg> args) {
    return kt::FormatText(g_LangMain.GetValueNoMark("CNCCODE", key), args);
}

// Accepts one letter, a lone comma, a computed variable such as "#[#1+2]=", or a numbered one such
// as "#100=". What stands between the brackets is not examined.
bool IsValidAddress(std::string_view a) {
    int n = 0;
    if (a.size() == 1) return IsLetter(a[0]) || a[0] == ',';
    if (a.size() > 3 && a.substr(0, 2) == "#[" && a.substr(a.size() - 2) == "]=") return true;
    return FanucLexer::IsVariableAddress(a, n);
}

// The integer value of the trimmed text after a keyword, and whether any text follows it.
bool NumberAfter(std::string_view line, size_t keywordEnd, int& value) {
    std::string rest = TrimText(line.substr(std::min(keywordEnd, line.size())));
    if (rest.empty()) return false;
    value = kt::AtoI(rest);
    return true;
}

}  // namespace

bool FanucLexer::IsVariableAddress(std::string_view a, int& n) {
    if (a.size() < 3 || a.front() != '#' || a.back() != '=') return false;
    std::string_view digits = a.substr(1, a.size() - 2);
    // Four digits at most keep the sum far from overflow. A leading zero is refused because "%d"
    // would not print it: "#0=" passes, "#01=" does not. n is written only on success.
    if (digits.empty() || digits.size() > 4 || (digits.size() > 1 && digits[0] == '0')) return false;
    int value = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxVariable) return false;
    n = value;
    return true;
}

std::string FanucLexer::CncText(const char* key, std::string_view line) { return FormatLine(key, {line}); }

FanucLexer::Address FanucLexer::ReadAddressEx(std::string_view line, int start, FanucDialect dialect) {
    Address result;
    const int length = Length(line);
    bool blankSkipped = false;
    int i = std::max(start, 0);
    result.wordStart = i;
    for (; i < length; ++i) {
        char c = Upper(line[size_t(i)]);
        // A '%' ends the scan even after letters were collected, and valueStart then keeps its
        // initial 0.
        if (c == '%') {
            result.kind = AddressKind::Percent;
            return result;
        }
        // One blank is tolerated in the whole scan, before or inside the address, so "G 01" gives
        // G with its value at 2. A second blank ends the scan, and two leading blanks therefore
        // yield None.
        if (c == ' ') {
            if (blankSkipped) break;
            blankSkipped = true;
            if (result.text.empty()) result.wordStart = i + 1;
            continue;
        }
        // A '#' after a letter begins the value: "X#1" gives X with valueStart 1. Inside an
        // address that itself began with '#', it belongs to the text, as do digits, brackets and
        // operators up to the '='.
        if (c == '#') {
            if (!result.text.empty() && result.text[0] != '#') break;
        } else if (c == '=' || c == ',') {
            result.text += c;
            ++i;
            break;
        } else if (!IsLetter(c) && (result.text.empty() || result.text[0] != '#')) {
            break;
        }
        result.text += c;
    }
    result.valueStart = i;
    if (result.text.empty()) return result;
    if (IsValidAddress(result.text)) {
        result.kind = AddressKind::Valid;
        return result;
    }
    // "GX10" becomes the address G with its value starting at the X, while the lathe dialect
    // reports it as invalid. A '#' text without its '=' is invalid in both.
    if (dialect == FanucDialect::Milling && IsLetter(result.text[0])) {
        // The milling control reads only the first letter as the address.
        result.text.resize(1);
        result.valueStart = result.wordStart + 1;
        result.kind = AddressKind::Valid;
        return result;
    }
    result.kind = AddressKind::Invalid;
    result.errText = FormatLine("LINEERROR1", {line, result.text});
    return result;
}

// Both the end of the line and a bad address return 0; errText is empty for the first and filled
// for the second. It is overwritten on each call, so an earlier message does not survive.
int FanucLexer::ReadAddress(std::string_view line, int start, int& valueStart, std::string& errText,
                            FanucDialect dialect) {
    Address a = ReadAddressEx(line, start, dialect);
    errText = a.errText;
    if (a.kind == AddressKind::Percent) return 1;
    if (a.kind == AddressKind::None) return 0;
    valueStart = a.valueStart;
    return a.kind == AddressKind::Valid ? 1 : 0;
}

// end is the index of the value's last character, so an empty value ends at start - 1. A return of
// 0 leaves end untouched. In "X10.5Z3" the value from 1 ends at 4.
int FanucLexer::FindValueEnd(std::string_view line, std::string_view prefix, int start, int& end, int& isExpr,
                             FanucDialect dialect) {
    isExpr = 0;
    if (prefix.empty()) return 0;
    const int length = Length(line);
    start = std::max(start, 0);
    // Looks past blanks and signs at the first telling character: "-#1" and "-[#1+2]" are
    // expressions, "-5" is a number.
    for (int i = start; i < length; ++i) {
        char c = line[size_t(i)];
        if (c == ' ' || c == '+' || c == '-') continue;
        if (c == '[' || c == '#') isExpr = 1;
        break;
    }
    // After an assignment address (#1=) the value is an expression, whatever it starts with.
    if (prefix.back() == '=') isExpr = 1;
    if (isExpr) {
        bool lastBlank = false;
        char previous = 0;  // the previous non-blank character
        for (int i = start; i < length; ++i) {
            char c = Upper(line[size_t(i)]);
            if (c == ' ') {
                lastBlank = true;
                continue;
            }
            bool ender = IsLetter(c) || (dialect == FanucDialect::Milling && c == ',');
            // Function names also consist of letters, so a letter ends the expression only after a
            // digit, a ']' or a blank that does not follow an operator. In "#2+ SIN[30]X5" the S
            // continues the value because of the '+', and the X ends it because of the ']'.
            if (ender && ((lastBlank && !IsOperator(previous)) || IsDigit(previous) || previous == ']')) {
                end = i - 1;
                return 1;
            }
            previous = c;
            lastBlank = false;
        }
        end = length - 1;
        return 1;
    }
    if (start < length) {
        char first = line[size_t(start)];
        if (!IsDigit(first) && first != ' ' && first != '+' && first != '-' && first != '.') return 0;
    }
    int i = start;
    while (i < length) {
        char c = line[size_t(i)];
        if (!IsDigit(c) && c != '+' && c != '-' && c != '.') break;
        ++i;
    }
    end = i - 1;
    return 1;
}

// start is the position after the opening bracket: for "[1+[2]]" and start 1 the answer is 6. The
// three kinds of bracket share one depth count and are not matched by kind. On failure pos holds
// start.
int FanucLexer::FindClosingBracket(std::string_view line, int start, int& pos) {
    const int length = Length(line);
    int depth = 0;
    pos = start;
    for (int i = std::max(start, 0); i < length; ++i) {
        char c = line[size_t(i)];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) {
                pos = i;
                return 1;
            }
            --depth;
        }
    }
    return 0;
}

// Compares the whole word as given, so the letters must already be upper-cased. The two-letter
// entries are short forms that NormalizeMacroText expands.
bool FanucLexer::IsMacroKeyword(std::string_view letters) {
    static constexpr std::array<std::string_view, 37> kWords = {
        "DO", "GOTO", "THEN", "END", "WHILE", "IF", "SIN", "ASIN", "COS", "ACOS", "TAN", "ATAN", "SQRT",
        "ABS", "ROUND", "FIX", "FUP", "LN", "EXP", "WH", "GO", "AN", "XO", "SI", "AS", "CO", "AC", "TA",
        "AT", "SQ", "AB", "EN", "EX", "TH", "FI", "FU", "RO"};
    return std::find(kWords.begin(), kWords.end(), letters) != kWords.end();
}

// Returns 1 when the token ends by a rule before the line is used up, with end as its last
// character, and 0 when it takes all the rest. "G01X10" from 0 ends at 2, since the X follows a
// digit.
int FanucLexer::FindTokenEnd(std::string_view line, int start, int& end, FanucDialect dialect) {
    const int length = Length(line);
    start = std::max(start, 0);
    const bool milling = dialect == FanucDialect::Milling;
    // In the milling dialect, several letters form one token only if they make a macro keyword;
    // otherwise the token shrinks to its first character.
    auto lettersEnd = [&](const std::string& letters) { return letters.size() == 1 || IsMacroKeyword(letters); };
    std::string letters;
    char previous = 0;
    for (int i = start; i < length; ++i) {
        char c = Upper(line[size_t(i)]);
        if (c == '%' || c == '/' || c == ']' || c == ')' || c == '}') {
            end = i;
            return 1;
        }
        // The '=' closes the variable before it: "#1=5" gives "#1" first. A scan that starts at
        // the '=' then takes everything up to the end of the line.
        if (c == '=') {
            if (previous) {
                end = i - 1;
                return 1;
            }
            end = length - 1;
            return 0;
        }
        if (c == ',') {
            end = previous ? i - 1 : i;
            return 1;
        }
        if (c == '(' || c == '[' || c == '{') {
            int pos = 0;
            if (FindClosingBracket(line, i + 1, pos)) {
                end = pos;
                return 1;
            }
            end = length - 1;
            return 0;
        }
        if ((IsLetter(c) || c == '#') && (IsDigit(previous) || previous == '.')) {
            end = (!milling || lettersEnd(letters)) ? i - 1 : start;
            return 1;
        }
        previous = c;
        if (IsLetter(c)) {
            letters += c;
            // These words take the rest of the line with them, so "GOTO10" is a single token.
            if (letters == "DO" || letters == "GOTO" || letters == "THEN" || letters == "END") {
                end = length - 1;
                return 0;
            }
        }
    }
    if (!milling || lettersEnd(letters)) {
        end = length - 1;
        return 0;
    }
    // The token is cut to one character, and the 1 tells that more follows; only a start at the
    // line's end gives 0.
    end = start;
    return start != length ? 1 : 0;
}

// The line is changed only on success. A surplus ')' sets errPos to its zero-based index in the
// trimmed copy, while the message counts from 1; a missing ')' leaves errPos as it was.
int FanucLexer::CheckBrackets(std::string& line, std::string& errText, int& errPos) {
    size_t lead = line.find_first_not_of(" \t\r\n");
    std::string copy = TrimText(line);
    if (copy.empty() || copy == "%") {
        errPos = -2;
        return 1;
    }
    // Each comment goes on its own, from its "(" to the ")" that closes it: the words between two
    // comments stay.
    std::vector<std::pair<int, int>> comments;
    int depth = 0, opened = -1;
    for (int i = 0; i < Length(copy); ++i) {
        char c = copy[size_t(i)];
        if (c != '(' && c != ')') continue;
        // Only the outermost pair is recorded, so "(A(B))" is one comment. "G01(A)X1(B)" records 3
        // to 5 and 8 to 10 and becomes "G01X1"; erasing from the back keeps the earlier positions
        // valid.
        if (c == '(' && depth++ == 0) opened = i;
        if (c == ')' && --depth == 0) comments.emplace_back(opened, i);
        if (depth < 0) {
            errText = FormatLine("BRACKETERROR1", {copy, i + 1});
            errPos = i;
            return 0;
        }
    }
    if (depth != 0) {
        errText = FormatLine("BRACKETERROR2", {copy});
        return 0;
    }
    // Positions count in the trimmed copy; leading blanks of the caller's line are stepped over.
    for (size_t k = comments.size(); k-- > 0;)
        line.erase(lead + size_t(comments[k].first), size_t(comments[k].second - comments[k].first + 1));
    return 1;
}

int FanucLexer::IsSkippedBlock(std::string& line) {
    std::erase(line, ' ');
    line = TrimText(line);
    // With the switch on, the '/' stays in the line and 1 is returned; with it off, one '/' is
    // removed and the block counts as a normal one. Blanks must go first, or a '/' after a leading
    // blank would not be at index 0.
    if (line.empty() || line[0] != '/') return 0;
    // The operator panels' BDT switch.
    if (g_FanucPanelSwitches.blockSkip.load()) return 1;
    line.erase(0, 1);
    return 0;
}

void FanucLexer::NormalizeMacroText(std::string& line) {
    struct Pair {
        std::string_view shortForm, fullForm;
    };
    static constexpr std::array<Pair, 18> kPairs = {{{"WH[", "WHILE["}, {"GO", "GOTO"},  {"AN", "AND"},
                                                     {"XO", "XOR"},     {"SI", "SIN"},   {"AS", "ASIN"},
                                                     {"CO", "COS"},     {"AC", "ACOS"},  {"TA", "TAN"},
                                                     {"AT", "ATAN"},    {"SQ", "SQRT"},  {"AB", "ABS"},
                                                     {"EN", "END"},     {"EX", "EXP"},   {"TH", "THEN"},
                                                     {"FI", "FIX"},     {"FU", "FUP"},   {"RO", "ROUND"}}};
    // Short forms stand outside comments, as words of their own: no letter before or after them
    // (a "(ROUGH PASS)" or the EN of THEN is left alone).
    std::vector<bool> comment(line.size(), false);
    for (size_t i = 0, depth = 0; i < line.size(); ++i) {
        if (line[i] == '(') ++depth;
        // Marked after the '(' is counted and before the ')' is, so both parentheses belong to the
        // comment.
        comment[i] = depth > 0;
        if (line[i] == ')' && depth > 0) --depth;
    }
    auto isLetter = [&line](size_t i) { return i < line.size() && IsLetter(Upper(line[i])); };
    auto wholeAt = [&](size_t at, std::string_view form) {
        if (comment[at]) return false;
        if (at > 0 && isLetter(at - 1)) return false;
        // A form ending in '[' already closes its word. Others need a non-letter behind them: the
        // GO in "GO10" is replaced, the one in "GOTO10" is not.
        return form.back() == '[' || !isLetter(at + form.size());
    };
    auto occurs = [&](std::string_view form, bool whole) {
        for (size_t at = line.find(form); at != std::string::npos; at = line.find(form, at + 1))
            if (whole ? wholeAt(at, form) : !comment[at]) return true;
        return false;
    };
    for (size_t k = 0; k < kPairs.size(); ++k) {
        const Pair& p = kPairs[k];
        if (!occurs(p.shortForm, true)) continue;
        // A full form anywhere outside a comment keeps this pair from being applied to the line.
        // "WH[" needs no such test, as "WHILE[" does not contain it.
        if (k > 0 && occurs(p.fullForm, false)) continue;
        if (p.fullForm == "AND" && occurs("TAN", false)) continue;
        std::string out;
        // The comment marks are rebuilt along with the text, because a replacement shifts all that
        // follows: "GO10" grows by two characters as "GOTO10". The next pair then tests the new
        // line with marks that still fit.
        std::vector<bool> outComment;
        size_t from = 0;
        for (size_t at = line.find(p.shortForm); at != std::string::npos; at = line.find(p.shortForm, at + 1)) {
            if (at < from || !wholeAt(at, p.shortForm)) continue;
            out.append(line, from, at - from).append(p.fullForm);
            outComment.insert(outComment.end(), comment.begin() + long(from), comment.begin() + long(at));
            outComment.insert(outComment.end(), p.fullForm.size(), false);
            from = at + p.shortForm.size();
        }
        out.append(line, from);
        outComment.insert(outComment.end(), comment.begin() + long(from), comment.end());
        line = std::move(out);
        comment = std::move(outComment);
    }
}

// Both words must be present: "WHILE[#1LT5]DO2" returns 1 with loopId 2. A number outside 1 to 3
// is an error but has already been written to loopId, so use it only after a 1.
int FanucLexer::CheckWhileDo(std::string_view line, int& loopId, std::string& errText) {
    errText.clear();
    size_t w = line.find("WHILE"), d = line.find("DO");
    if (w == std::string_view::npos && d == std::string_view::npos) return 0;
    if (w != std::string_view::npos && d != std::string_view::npos && NumberAfter(line, d + 2, loopId)) {
        if (loopId >= 1 && loopId <= 3) return 1;
        errText = FormatLine("WHILEERROR2", {line});
        return 0;
    }
    errText = FormatLine("WHILEERROR1", {line});
    return 0;
}

// Follows the same return rule as CheckWhileDo: "END2" gives 1 and loopId 2, a missing number or
// one outside 1 to 3 gives 0 with a text.
int FanucLexer::CheckEnd(std::string_view line, int& loopId, std::string& errText) {
    errText.clear();
    size_t e = line.find("END");
    if (e == std::string_view::npos) return 0;
    if (!NumberAfter(line, e + 3, loopId)) {
        errText = FormatLine("WHILEERROR3", {line});
        return 0;
    }
    if (loopId >= 1 && loopId <= 3) return 1;
    errText = FormatLine("WHILEERROR4", {line});
    return 0;
}

// Searches a copy without blanks, so "GOTO" followed only by blanks still counts as having no
// target, while the message shows the line as it came. The condition in the brackets is not
// examined.
int FanucLexer::CheckIf(std::string_view line, std::string& errText) {
    errText.clear();
    std::string copy(line);
    std::erase(copy, ' ');
    size_t go = copy.find("GOTO");
    if (copy.find("IF[") == std::string::npos) return go != std::string::npos ? 1 : 0;
    if (go != std::string::npos && go + 4 == copy.size()) {
        errText = FormatLine("IFERROR1", {line});
        return 0;
    }
    size_t then = copy.find("THEN");
    if (then != std::string::npos && then + 4 == copy.size()) {
        errText = FormatLine("IFERROR2", {line});
        return 0;
    }
    return 1;
}
