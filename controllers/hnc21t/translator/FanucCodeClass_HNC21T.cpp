/*
 * Reads a program line word by word into the fields of one block. CheckBlock runs the loop:
 * ReadAddress takes the address, FindValueEnd marks the value, which is evaluated or parsed, and
 * ApplyWord stores it, passing G words to ApplyG and other letters to ApplyLetter. Words act from
 * left to right, since the last G code (m_nLastG) decides what the letters after it mean, on later
 * lines too. The remaining methods work on the raw text: they cut comments, handle the skip slash
 * and recognise the control lines.
 */
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"

#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "nc/FanucCodeClass.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"
#include "state/ExprCalculator.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/ProgramNames.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace {

constexpr size_t kMaxNumberText = 127;

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// The integer part of a value that an int field can hold; false for NaN or a value beyond.
bool IntOf(double v, int& out) {
    // The bounds lie one beyond the int range because the cast cuts the fraction: 2147483647.9
    // still gives 2147483647. NaN fails both comparisons, and casting a value outside the range
    // would be undefined.
    if (!(v > double(INT_MIN) - 1.0 && v < double(INT_MAX) + 1.0)) return false;
    out = int(v);
    return true;
}

void Report(const std::string& text) {
    AddOutputError(text, 1, 1);
    kt::MessageBox(text, {}, kt::MB_OK);
}

// Reports the line as a code error, with the calculator's message on a second line when there is
// one.
void ReportCode(const std::string& line, const std::string& detail = {}) {
    std::string text = kt::FormatText(HncText(HncTextId::CodeError), {line});
    if (!detail.empty()) text += "\n" + detail;
    Report(text);
}

// "#n=" with n 0 .. 7999 written as digits only.
bool VariableAddress(const std::string& address, int& n) {
    // Three to six characters run from "#0=" to "#7999=", so at most four digits are read and n
    // cannot overflow. n may be changed even when the answer is false.
    if (address.size() < 3 || address.size() > 6 || address.front() != '#' || address.back() != '=') return false;
    n = 0;
    for (size_t i = 1; i + 1 < address.size(); ++i) {
        if (!IsDigit(address[i])) return false;
        n = n * 10 + (address[i] - '0');
    }
    return n < FanucCodeClass_HNC21T::kVariables;
}

// Looks at the two ends only, as in "#[#1+2]=". CheckBlock evaluates what stands between them.
bool IndirectAddress(const std::string& address) {
    return address.size() > 3 && address.compare(0, 2, "#[") == 0 && address.compare(address.size() - 2, 2, "]=") == 0;
}

}  // namespace

// A new block starts from the machine's present tool, speed, feed, diameter mode, coolant and
// gear, so a line that names none of them carries them on. Without a state the members keep their
// own initial values.
FanucCodeClass_HNC21T::FanucCodeClass_HNC21T() {
    if (const CStateParams_HNC21T* state = g_pStateParamsHNC21T) {
        m_cToolNo = state->m_currentTool.load();
        m_dS = state->m_programmedSpeed;
        m_dF = state->m_programmedFeed;
        m_nDiamG = state->m_modal[CStateParams_HNC21T::DIAMETER];
        m_nCoolant = state->m_coolantCode;
        m_nGear = state->m_gear;
    }
    m_nSpindle = g_RunFlag.load();
    // s_lastG is shared by all blocks, so making any block sets it back to 0.
    FanucCodeClass::s_lastG = 0;
}

// Clears what belongs to a single line. What is not listed here lasts into the next line: the
// motion code, the last G code, feed, speed, tool and offsets, and the cycle fields such as
// m_dCycleR and m_dTaperI. A new field must be added here if its value may not outlive its line.
void FanucCodeClass_HNC21T::ResetLineFields() {
    m_dDwell = 0.0;
    m_nNonModalG = 0;
    m_dR = 0.0;
    // An arc's centre is its own line's: carried over it would cut the next arc about another point.
    m_dI = m_dK = 0.0;
    m_nCycleG = 0;
    m_dC = 0.0;
    m_nHasT = 0;
    m_dRL = 0.0;
    m_nCompChanged = 0;
    m_dRC = 0.0;
    m_nKind = 0;
    m_dCycleE = 0.0;
    m_dThreadK = 0.0;
    m_dCycleF = 0.0;
    m_nM9x = 0;
    m_nWorkGiven = 0;
    m_nCallP = 0;
    m_nCallL = 0;
    m_nProgNo = 0;
    m_bHasU = m_bHasW = m_bHasX = m_bHasZ = 0;
    // M00 is a real code, so "no M word" has to be -1 and not 0.
    m_nM = -1;
    // 54 is also what a written G54 stores; m_nWorkGiven tells the two apart.
    m_nWorkG = 54;
}

// 80 stands for no drilling cycle. The cycle that was active moves to m_nPrevDrillG, so a second
// cancel in a row leaves 80 in both. The non-modal code of the line is cleared as well.
void FanucCodeClass_HNC21T::CancelDrillingMode() {
    m_nPrevDrillG = m_nDrillG;
    m_dDrillDepth = 0.0;
    m_nDrillG = 80;
    m_nNonModalG = 0;
    m_nDrillRepeat = 0;
}

// Returns 1 when the line is read to its end and 0 after reporting an error. Words applied before
// the faulty one stay applied, in the block's fields and in the variables; nothing is rolled back.
// Of the line's fields only m_nKind is cleared here, the others by ResetLineFields.
int FanucCodeClass_HNC21T::CheckBlock(std::string line, std::span<double> variables) {
    CExprCalculator calculator;
    m_nKind = 0;
    line = TrimText(line);
    if (line.empty() || line.front() == '%') return 1;
    int pos = 0;
    for (;;) {
        int addressEnd = pos;
        std::string address, msg;
        if (!ReadAddress(line, pos, addressEnd, address, msg)) {
            // An empty message means that no further address was found, which is the normal end of
            // the line. A message means an address that could not be read.
            if (msg.empty()) return 1;
            ReportCode(line);
            return 0;
        }
        address = TrimText(address);
        if (IndirectAddress(address)) {
            std::string error;
            const double index = calculator.EvaluateMacroRadians(
                std::string_view(address).substr(2, address.size() - 4), variables, error);
            if (!error.empty()) {
                ReportCode(line, error);
                return 0;
            }
            // An index outside the table would write beside it.
            const double rounded = index + 0.5;
            // The test is written so that NaN fails it too. Adding 0.5 and cutting rounds to the
            // nearest index: 2.6 becomes 3.1 and then 3.
            if (!(rounded >= 0.0 && rounded < double(kVariables))) {
                ReportCode(line);
                return 0;
            }
            // Rewritten as a plain address, so that ApplyWord needs to know only the "#n=" form:
            // "#[#1+2]=" with #1 at 5 becomes "#7=".
            address = kt::FormatText("#%d=", {int(rounded)});
        }
        int valueEnd = addressEnd - 1, expr = 0;
        const int found = FindValueEnd(line, address, addressEnd, valueEnd, expr);
        std::string text;
        // valueEnd is the last character of the value, hence the + 1. With no value it lies before
        // addressEnd and text stays empty, which the number branch below refuses.
        if (valueEnd >= addressEnd && size_t(addressEnd) < line.size())
            text = TrimText(std::string_view(line).substr(size_t(addressEnd), size_t(valueEnd - addressEnd + 1)));
        double value = 0.0;
        int scaled = 0;
        if (found && expr) {
            std::string error;
            value = calculator.EvaluateMacroRadians(text, variables, error);
            if (!error.empty()) {
                ReportCode(line, error);
                return 0;
            }
        } else {
            // The whole text must be one number. FindValueEnd gathers any run of digits, signs and
            // points, so "1-2" arrives here in one piece and is refused because parsing stops
            // after the 1.
            if (!found || text.empty() || text.size() > kMaxNumberText ||
                kt::ParseDoublePrefix(text, value) != text.size()) {
                ReportCode(line);
                return 0;
            }
            // Only a number written without a decimal point takes the scale: at a scale of 0.001,
            // X20000 and X20. both give 20. The result of an expression is never scaled.
            scaled = text.find('.') == std::string::npos ? 1 : 0;
        }
        if (!ApplyWord(address, value, scaled, variables)) {
            ReportCode(line);
            return 0;
        }
        // The address has at least one character and the value ends no earlier than it does, so
        // each turn moves forward and the loop ends.
        pos = valueEnd + 1;
    }
}

// Reads one address from start, in capitals and without blanks, and sets end to the first
// character of the value. Letters are gathered until something else comes, while an address that
// begins with '#' takes everything up to its '='. In "X#5=" only the X is the address, in "#5=10"
// it is "#5=". Returns 0 with an empty msg when there is no address, and with a message when it
// has no valid form, as "GX" has none.
int FanucCodeClass_HNC21T::ReadAddress(const std::string& line, int start, int& end, std::string& address,
                                       std::string& msg) {
    msg.clear();
    address.clear();
    int blanks = 0;
    int i = start < 0 ? 0 : start;
    const int n = int(line.size());
    for (; i < n; ++i) {
        const char c = Upper(line[size_t(i)]);
        if (c == '%') {
            address = "%";
            end = i + 1;
            return 1;
        }
        if (c == ' ') {
            if (++blanks >= 2) break;
            continue;
        }
        if (c == '=') {
            address += c;
            ++i;
            break;
        }
        if (IsLetter(c) || (c == '#' && address.empty()) || (!address.empty() && address.front() == '#')) {
            address += c;
            continue;
        }
        break;
    }
    end = i;
    if (address.empty()) return 0;
    int variable = 0;
    if ((address.size() == 1 && IsLetter(address[0])) || address == "RC=" || address == "RL=" ||
        IndirectAddress(address) || VariableAddress(address, variable))
        return 1;
    msg = kt::FormatText(HncText(HncTextId::WordWrong), {line, address});
    return 0;
}

// Sets end to the last character of the value that begins at start, and expr when it has to be
// evaluated: behind an address ending in '=', or when '#' or '[' follows any blanks and signs.
// Returns 0 only when the first character can begin no value. In "X-12.5Z3" start is 1 and end is
// 5, so the next word is read from the Z.
int FanucCodeClass_HNC21T::FindValueEnd(const std::string& line, const std::string& address, int start, int& end,
                                        int& expr) {
    expr = 0;
    const int n = int(line.size());
    int i = start < 0 ? 0 : start;
    while (i < n && (line[size_t(i)] == ' ' || line[size_t(i)] == '+' || line[size_t(i)] == '-')) ++i;
    if (i < n && (line[size_t(i)] == '#' || line[size_t(i)] == '[')) expr = 1;
    if (expr || (!address.empty() && address.back() == '=')) {
        expr = 1;
        char previous = 0;     // the character before the current one
        char lastNonBlank = 0;  // the last non-blank before the current one
        for (; i < n; ++i) {
            const char c = line[size_t(i)];
            // A letter may be part of a function name or the start of the next word. After a digit
            // or ']' it starts a word, so "[SIN[30]]Z5" ends before the Z. After a blank it does
            // too, unless an operator came before: in "#2 + SIN[30]" the S belongs to the
            // expression.
            if (IsLetter(Upper(c))) {
                const bool afterValue = IsDigit(previous) || previous == ']';
                const bool afterBlank = previous == ' ' && lastNonBlank != '*' && lastNonBlank != '+' &&
                                        lastNonBlank != '-' && lastNonBlank != '/';
                if (afterValue || afterBlank) break;
            }
            if (c != ' ') lastNonBlank = c;
            previous = c;
        }
        end = i - 1;
        return 1;
    }
    // Back to the start, because the look for an expression has passed over the signs, which
    // belong to the number.
    i = start < 0 ? 0 : start;
    auto numberChar = [&](int at) {
        const char c = line[size_t(at)];
        return IsDigit(c) || c == '+' || c == '-' || c == '.';
    };
    // end is set just before start, so the caller sees an empty value. An address at the very end
    // of the line gets past this test and is refused by CheckBlock for its empty text.
    if (i < n && !numberChar(i) && line[size_t(i)] != ' ') {
        end = i - 1;
        return 0;
    }
    while (i < n && line[size_t(i)] == ' ') ++i;
    while (i < n && numberChar(i)) ++i;
    end = i - 1;
    return 1;
}

// Stores one word and returns 0 if its value does not fit. v is the value as written and sv the
// scaled one; counts, codes and program numbers must use v.
int FanucCodeClass_HNC21T::ApplyWord(const std::string& address, double v, int scaled, std::span<double> variables) {
    // Every scaled use takes the scale once.
    const double sv = scaled ? v * m_dScale : v;
    const bool letter = address.size() == 1 && IsLetter(address[0]);
    // After G65 or M98 the letters are arguments, so this test has to come before the others: an M
    // or G word here is stored and not carried out. A goes to variable 0, B to 1 and P to 15,
    // unscaled, with P and L also kept as the call's own numbers. Words written before the G65 or
    // M98 are ordinary ones.
    if (letter && (m_nNonModalG == 65 || m_nM == 98)) {
        if (address[0] == 'P' && !IntOf(v, m_nCallP)) return 0;
        if (address[0] == 'L' && !IntOf(v, m_nCallL)) return 0;
        const size_t n = size_t(address[0] - 'A');
        if (n < variables.size()) variables[n] = v;
        return 1;
    }
    if (address == "O" || address == "%") {
        if (!IntOf(v, m_nProgNo)) return 0;
        // A program number starts at 1; 0, a fraction below 1 and negative values are refused.
        return v < 1.0 ? 0 : 1;
    }
    if (address == "RC=") {
        m_dRC = v;
        return 1;
    }
    if (address == "RL=") {
        m_dRL = v;
        return 1;
    }
    if (address == "N") return IntOf(v, m_nSeqNo) ? 1 : 0;
    if (address == "A") return 1;
    if (address == "G") {
        int g = 0;
        if (!IntOf(v, g)) return 0;
        // Set for each G code, even one ApplyG does nothing with, because ApplyLetter chooses the
        // meaning of the following letters by it.
        m_nLastG = g;
        FanucCodeClass::s_lastG = g;
        ApplyG(g);
        return 1;
    }
    if (letter) return ApplyLetter(address[0], v, sv) ? 1 : 0;
    int n = 0;
    if (VariableAddress(address, n)) {
        // A number beyond the caller's table is dropped without an error.
        if (size_t(n) < variables.size()) variables[size_t(n)] = v;
        return 1;
    }
    return 1;
}

// Sets the modes that a G code switches and leaves its coordinates and parameters to the letters
// that follow. m_nKind becomes 2 for G70 to G75 and G83 to G89, 3 for G76 and 4 for G80 to G82. A
// code without a case changes nothing here.
void FanucCodeClass_HNC21T::ApplyG(int g) {
    switch (g) {
    case 0: case 1: case 32: case 33: case 34:
        m_nArcDir = 0;
        m_nMotionG = g;
        CancelDrillingMode();
        break;
    case 2:
        m_nArcDir = 1;
        m_nMotionG = 2;
        break;
    case 3:
        m_nArcDir = -1;
        m_nMotionG = 3;
        CancelDrillingMode();
        break;
    case 4: case 9: case 10: case 11: case 53:
        m_nArcDir = 0;
        m_nNonModalG = g;
        break;
    case 17: case 18: case 19:
        m_nMotionG = 0;
        break;
    case 20: case 21:
        m_nMotionG = 0;
        m_nArcDir = 0;
        m_nUnitG = g;
        break;
    case 27: case 28: case 29: case 30: case 31:
        m_nArcDir = 0;
        m_nMotionG = 0;
        m_nNonModalG = g;
        break;
    case 36: case 37:
        m_nDiamG = g;
        break;
    case 40: case 41: case 42:
        // The flag lasts for this line, while m_nCompG stays in force for the lines after it.
        m_nCompChanged = 1;
        m_nCompG = g;
        m_nArcDir = 0;
        break;
    case 54: case 55: case 56: case 57: case 58: case 59:
        m_nWorkGiven = 1;
        m_nWorkG = g;
        break;
    case 65:
        m_nNonModalG = 65;
        break;
    case 70: case 71: case 72: case 73: case 74: case 75:
        m_nKind = 2;
        m_nCycleG = g;
        break;
    case 76:
        m_nKind = 3;
        m_nCycleG = 76;
        break;
    case 77: case 78:
        m_nCycleG = g;
        break;
    case 80: case 81: case 82:
        m_nKind = 4;
        m_dTaperI = 0.0;
        m_nMotionG = g;
        break;
    case 83: case 84: case 85: case 86: case 87: case 88: case 89:
        m_nPrevDrillG = m_nDrillG;
        m_nDrillG = g;
        m_nKind = 2;
        // These fields are not cleared per line, so a new cycle has to drop them or it would work
        // with the last cycle's values for words it leaves out.
        m_dCycleR = 0.0;
        m_dThreadI = 0.0;
        m_nCycleP = 0;
        m_nCycleQ = 0;
        m_nThreadC = 0;
        break;
    case 90: case 91:
        m_nDistG = g;
        break;
    case 92:
        m_nArcDir = 0;
        m_nMotionG = 0;
        m_nNonModalG = 92;
        break;
    case 94: case 95:
        m_nFeedModeG = g;
        break;
    default:
        break;
    }
}

// Puts a letter's value into the field that fits the last G code and sets m_nKind accordingly: 1
// for a plain move, 2 for a cycle, 3 for G76, 4 for G80 to G82. The last word to set the kind
// wins, so each branch has to name the same kind as its G code. Returns false only where a number
// does not fit its field; an unknown letter is accepted.
bool FanucCodeClass_HNC21T::ApplyLetter(char letter, double v, double sv) {
    const int cg = m_nLastG;
    const bool drilling = DrillingModal();
    const bool plainMove = (cg >= 0 && cg <= 3) || cg == 28 || cg == 29 || (cg >= 32 && cg <= 34) ||
                           (cg >= 40 && cg <= 43) || (cg >= 53 && cg <= 59) || cg == 92;
    const bool rough = cg >= 71 && cg <= 73;
    const bool single = cg >= 80 && cg <= 82;
    // The end point of a peck cycle keeps the line a cycle, whatever word comes last.
    const bool peck = cg == 74 || cg == 75;
    switch (letter) {
    case 'C':
        if (cg == 76) return IntOf(v, m_nThreadC);
        m_dC = sv;
        return true;
    case 'X':
        if (plainMove) {
            m_nKind = 1;
            m_dX = m_dXCopy = sv;
        } else if (rough) {
            // X and Z of G71 to G73 have fields of their own, and m_dX and m_dZ stay as they were.
            m_dRoughX = sv;
            m_nKind = 2;
        } else if (cg == 76) {
            m_nKind = 3;
            m_dX = m_dXCopy = sv;
        } else if (single) {
            m_nKind = 4;
            m_bHasX = 1;
            m_dXCopy = sv;
        } else if (!drilling) {
            m_nKind = peck ? 2 : 1;
        } else {
            m_nKind = 2;
            m_dX = sv;
            m_bHasX = 1;
        }
        // In a G04 line X is a time and must not reach m_dX, where it would be taken for a
        // position.
        if (m_nNonModalG == 4) {
            m_dDwell = sv / 1000.0;
        } else if (!rough) {
            m_dX = sv;
            m_bHasX = 1;
        }
        return true;
    case 'Z':
        if (plainMove || cg == 76) {
            m_nKind = cg == 76 ? 3 : 1;
            m_dZ = m_dZCopy = sv;
            m_bHasZ = 1;
        } else if (rough) {
            m_dRoughZ = sv;
            m_nKind = 2;
        } else if (single) {
            m_nKind = 4;
            m_dZCopy = sv;
            m_bHasZ = 1;
        } else if (!drilling) {
            m_nKind = peck ? 2 : 1;
            m_dZ = sv;
            m_bHasZ = 1;
        } else {
            m_nKind = 2;
            // While a drilling cycle is active Z is its depth, and m_dZ is left alone.
            m_dDrillDepth = sv;
        }
        return true;
    case 'I':
        if (cg == 76) {
            m_dThreadI = sv;
        } else if (cg == 80 || cg == 82) {
            m_dTaperI = sv;
            m_nKind = 4;
        } else {
            m_dI = sv;
        }
        return true;
    case 'K':
        if (cg == 76) {
            m_nKind = 3;
            m_dThreadK = sv;
        } else if (cg == 81) {
            m_dThreadK = sv;
        } else if (!drilling) {
            m_dK = sv;
        } else {
            m_nKind = 2;
            // In a drilling cycle K is the number of repeats and has to fit an int.
            return IntOf(v, m_nDrillRepeat);
        }
        return true;
    case 'L':
        if (m_nM == 98) return IntOf(v, m_nCallL);
        m_nKind = 2;
        return true;
    case 'U':
        if (rough) {
            m_dCycleDepth = sv;
            m_nKind = 2;
        } else if (cg == 74 || cg == 75) {
            m_dX = sv;
            m_nKind = 2;
            m_bHasX = 1;
        } else if (cg == 76) {
            m_dCycleDepth = sv;
            m_nKind = 3;
        } else if (cg == 82) {
            m_dXCopy = sv;
            m_nKind = 4;
            m_bHasX = m_bHasU = 1;
        } else if (m_nNonModalG == 4) {
            m_dDwell = sv / 1000.0;
        } else {
            // U shares m_dX with X; m_bHasU is what tells that it came from a U word. W does the
            // same with m_dZ and m_bHasW.
            m_dX = sv;
            m_nKind = drilling ? 2 : 1;
            m_bHasX = m_bHasU = 1;
        }
        return true;
    case 'W':
        if (cg == 71 || cg == 72) {
            // U and W of G71 and G72 share this field, so the later word counts. G73 needs both at
            // once, which is why its W goes elsewhere.
            m_dCycleDepth = sv;
            m_nKind = 2;
        } else if (cg == 73) {
            // G73's total Z allowance.
            m_dThreadK = sv;
            m_nKind = 2;
        } else if (cg == 82) {
            m_dZCopy = sv;
            m_nKind = 4;
            m_bHasZ = m_bHasW = 1;
        } else if (!drilling) {
            m_dZ = sv;
            m_nKind = peck ? 2 : 1;
            m_bHasZ = m_bHasW = 1;
        } else {
            m_nKind = 2;
            m_dDrillDepth = sv;
            m_bHasW = 1;
        }
        return true;
    case 'R':
        if (cg == 2 || cg == 3) {
            m_nKind = 1;
            m_dR = sv;
        } else if (rough) {
            // ResetLineFields clears m_dR but not m_dCycleR, so the cycle still has its R on later
            // lines.
            m_dR = m_dCycleR = sv;
        } else if (cg == 76) {
            m_nKind = 3;
            m_dCycleR = sv;
        } else if (cg == 74 || cg == 75) {
            m_nKind = 2;
            m_dCycleR = sv;
        } else if (!drilling) {
            m_dR = sv;
        } else {
            m_nKind = 2;
            m_dCycleR = sv;
        }
        return true;
    case 'P':
        if (m_nM == 98) return IntOf(v, m_nCallP);
        if (m_nNonModalG == 4) {
            // P gives the time in thousandths and takes no scale: P2000 is 2.0.
            m_dDwell = v / 1000.0;
            return true;
        }
        if (drilling) {
            m_nKind = 2;
            return IntOf(sv, m_nCycleP);
        }
        if (cg == 74 || cg == 75) {
            m_nKind = 2;
            // P and Q of G74 and G75 are written in thousandths and kept as whole numbers: P3000
            // gives 3.
            return IntOf(v / 1000.0, m_nCycleP);
        }
        m_nKind = cg == 76 ? 3 : 2;
        return IntOf(v, m_nCycleP);
    case 'Q':
        if (cg == 74 || cg == 75) {
            m_nKind = 2;
            return IntOf(v / 1000.0, m_nCycleQ);
        }
        if (cg == 76) {
            m_nKind = 3;
            m_dThreadQ = v;
            return true;
        }
        m_nKind = 2;
        return IntOf(v, m_nCycleQ);
    case 'E':
        if (cg == 71 || cg == 76) m_dCycleE = v;
        return true;
    case 'F':
        if ((cg >= 32 && cg <= 34) || cg == 76 || cg == 82) {
            // The lead has its own field, so that the feed in m_dF is still there for the moves
            // after the thread.
            m_fThreadLead = float(v);
        } else if (!(cg >= 71 && cg <= 75)) {
            m_nHasF = 1;
            m_dF = v;
        } else if (cg <= 73) {
            // The cycle's feed is kept apart too, leaving m_dF and m_nHasF untouched.
            m_dCycleF = v;
        }
        return true;
    case 'S':
        m_dS = v;
        return true;
    case 'T': {
        int t = 0;
        if (!IntOf(v, t)) return false;
        // Above 99 the last two digits are the offset number and the rest is the tool: T0101 is
        // read as 101 and gives tool 1 with offset 1, T1203 tool 12 with offset 3. T5 changes the
        // tool and keeps the offsets.
        if (t > 99) {
            // The tool number is a byte: a longer T word names no tool.
            if (t / 100 > 255) return false;
            m_cPrevXOffsetNo = m_cXOffsetNo;
            m_cPrevZOffsetNo = m_cZOffsetNo;
            m_cToolNo = uint8_t(t / 100);
            m_cXOffsetNo = m_cZOffsetNo = uint8_t(t % 100);
        } else {
            if (t < 0) return false;
            m_cToolNo = uint8_t(t);
        }
        m_nTWord = t;
        m_nHasT = 1;
        return true;
    }
    case 'D': {
        int d = 0;
        if (!IntOf(v, d) || d < 0) return false;
        // The old offset numbers are saved before they are overwritten. D changes the offset
        // without the tool, and only its last two digits count: D105 gives 5.
        m_cPrevXOffsetNo = m_cXOffsetNo;
        m_cPrevZOffsetNo = m_cZOffsetNo;
        m_cXOffsetNo = m_cZOffsetNo = uint8_t(d % 100);
        return true;
    }
    case 'M': {
        int m = 0;
        if (!IntOf(v, m)) return false;
        // Only the last M code of a line stays in m_nM, while spindle, coolant and gear each keep
        // their own: "M03 M08" leaves m_nM at 8, the spindle at 1 and the coolant at 8.
        m_nM = m;
        switch (m) {
        case 3: m_nSpindle = 1; break;
        case 4: m_nSpindle = 2; break;
        case 5: case 19: m_nSpindle = 0; break;
        case 7: case 8: case 9: m_nCoolant = m; break;
        // The program's end also does the work of M05 and M09.
        case 30:
            m_nCoolant = 9;
            m_nSpindle = 0;
            break;
        case 41: case 42: m_nGear = m; break;
        case 94: m_nM9x = 94; break;
        // 192 marks M95 and M97 given on the same line, in either order.
        case 95: m_nM9x = m_nM9x == 97 ? 192 : 95; break;
        case 97: m_nM9x = m_nM9x == 95 ? 192 : 97; break;
        default: break;
        }
        return true;
    }
    default:
        return true;
    }
}

// Cuts the comment out of a line. Returns 0 with a message for brackets that do not pair, else 1.
// errorColumn becomes -2 for a blank line or a lone '%', and is otherwise left as the caller set
// it unless a closing bracket comes too early.
int FanucCodeClass_HNC21T::CheckBrackets(std::string& line, std::string& msg, int& errorColumn) {
    msg.clear();
    // Most lines hold no comment: nothing to cut, and no copy to make.
    // (Plain loops: find_first_of with a set searches the set once per character.)
    if (std::none_of(line.begin(), line.end(), [](char c) { return c == '(' || c == ')' || c == ';'; })) {
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        size_t first = 0, last = line.size();
        while (first < last && blank(line[first])) ++first;
        while (last > first && blank(line[last - 1])) --last;
        if (first == last || (last - first == 1 && line[first] == '%')) errorColumn = -2;
        return 1;
    }
    const std::string copy = TrimText(line);
    if (copy.empty() || copy == "%") {
        errorColumn = -2;
        return 1;
    }
    // From the semicolon on everything is comment, so brackets are not checked in such a line.
    if (const size_t semicolon = line.find(';'); semicolon != std::string::npos) {
        line.erase(semicolon);
        return 1;
    }
    int depth = 0;
    size_t first = std::string::npos, last = std::string::npos;
    for (size_t i = 0; i < copy.size(); ++i) {
        const char c = copy[i];
        if (c != '(' && c != ')') continue;
        if (first == std::string::npos) first = i;
        last = i;
        depth += c == '(' ? 1 : -1;
        // A closing bracket without its opening one. For "G1)X2" the message says column 3,
        // counted from 1, and errorColumn is 2, counted from 0. Nested brackets are allowed.
        if (depth < 0) {
            msg = kt::FormatText(HncText(HncTextId::BracketColumn), {copy, int(i) + 1});
            errorColumn = int(i);
            return 0;
        }
    }
    if (depth != 0) {
        msg = kt::FormatText(HncText(HncTextId::BracketsUnpaired), {copy});
        return 0;
    }
    // The positions count in the trimmed copy, so the comment is cut from it.
    if (first != std::string::npos) line = copy.substr(0, first) + copy.substr(last + 1);
    return 1;
}

// Returns 1 for a line to be left out: it begins with '/' and block skip is on. Otherwise the
// slash is removed and the rest runs, so "/ G00 X20" becomes "G00X20". The line loses its spaces
// whatever the answer.
int FanucCodeClass_HNC21T::IsSkippedLine(std::string& line) {
    // Spaces out and the ends trimmed, in place: no copy per line.
    line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    auto blank = [](char c) { return c == '\t' || c == '\r' || c == '\n'; };
    size_t first = 0, last = line.size();
    while (first < last && blank(line[first])) ++first;
    while (last > first && blank(line[last - 1])) --last;
    line.erase(last);
    line.erase(0, first);
    if (line.empty() || line.front() != '/') return 0;
    if (g_pStateParamsHNC21T && g_pStateParamsHNC21T->m_blockSkip) return 1;
    line.erase(0, 1);
    return 0;
}

// Returns 0 both for a line without WHILE and for one with too little after it; only the second
// sets msg, so a caller has to look at both. At least three characters must follow the word, as in
// "WHILE[1]". The search knows capitals only.
int FanucCodeClass_HNC21T::IsWhileLine(const std::string& line, std::string& msg) {
    msg.clear();
    const size_t at = line.find("WHILE");
    if (at == std::string::npos) return 0;
    if (at + 7 < line.size()) return 1;
    msg = kt::FormatText(HncText(HncTextId::WhileWrong), {line});
    return 0;
}

int FanucCodeClass_HNC21T::IsIfLine(const std::string& line, std::string& msg) {
    msg.clear();
    // ENDIF contains IF and has to be ruled out first.
    if (line.find("ENDIF") != std::string::npos) return 0;
    const size_t at = line.find("IF");
    if (at == std::string::npos) return 0;
    // At least three characters must follow IF: "IF[1]" passes, "IF[1" sets the message.
    if (at + 4 < line.size()) return 1;
    msg = kt::FormatText(HncText(HncTextId::IfWrong), {line});
    return 0;
}

// The word counts wherever it stands in the line. As with ELSE and ENDIF below, there is no
// malformed case, and msg is only cleared.
int FanucCodeClass_HNC21T::IsEndwLine(const std::string& line, std::string& msg) {
    msg.clear();
    return line.find("ENDW") != std::string::npos ? 1 : 0;
}

int FanucCodeClass_HNC21T::IsElseLine(const std::string& line, std::string& msg) {
    msg.clear();
    return line.find("ELSE") != std::string::npos ? 1 : 0;
}

int FanucCodeClass_HNC21T::IsEndifLine(const std::string& line, std::string& msg) {
    msg.clear();
    return line.find("ENDIF") != std::string::npos ? 1 : 0;
}
